#pragma once

namespace KelsaUI {

class ConfiguracoesGraficas {
public:
    static bool Processo32Bits();
};

} // namespace KelsaUI
