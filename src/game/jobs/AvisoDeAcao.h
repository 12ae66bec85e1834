#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// The banner that prompts or refuses an action.
class AvisoDeAcao : public Behaviour {
public:
    static void Segurar(std::string_view mensagem, float segundos);
};

} // namespace KelsaTrabalhos
