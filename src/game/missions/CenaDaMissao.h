#pragma once

#include "engine/Prelude.h"

namespace KelsaMissoes {

/// A mission's cut-scene.
class CenaDaMissao : public Behaviour {
public:
    static bool CameraNaTela();
    static bool Rodando();
};

} // namespace KelsaMissoes
