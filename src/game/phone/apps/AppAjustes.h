#pragma once

#include "game/phone/shell/AppDoCelular.h"

namespace KelsaUI {
class TelaConfiguracoes;
} // namespace KelsaUI

namespace KelsaCelular {

/// Leads to the game's settings screen.
class AppAjustes : public AppDoCelular {
public:
    Ref<KelsaUI::TelaConfiguracoes> m_Tela; ///< Looked for when empty.
    Ref<Button> m_BotaoAbrir;
    Ref<Label> m_Rodape;

    void AoHospedar() override;
    void AoAbrir() override;
    void AbrirAsConfiguracoes();
};

} // namespace KelsaCelular
