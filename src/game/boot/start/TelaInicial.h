#pragma once

#include "engine/Prelude.h"

namespace KelsaInicio {

class TelaInicial : public Behaviour {
public:
    static bool TermosAceitos();
};

} // namespace KelsaInicio
