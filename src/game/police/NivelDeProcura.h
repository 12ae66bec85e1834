#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// How badly the police want the player.
class NivelDeProcura : public Behaviour {
public:
    static int Estrelas();
};

} // namespace ZavivuvAzuv
