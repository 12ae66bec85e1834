#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// Runs the pursuit.
class CoordenadorDaPolicia : public Behaviour {
public:
    static bool Perseguindo();
    static Ref<Behaviour> Helicoptero();
};

} // namespace ZavivuvAzuv
