#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// The dialogue card of a road block.
class PainelDaBlitz : public Behaviour {
public:
    static bool Aberto();
};

} // namespace ZavivuvAzuv
