#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// The arrest sequence.
class Captura : public Behaviour {
public:
    static bool Prendendo();
};

} // namespace ZavivuvAzuv
