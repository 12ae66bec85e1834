#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// A police rider's baton strike.
class AtaqueDaMotoPolicial : public Behaviour {
public:
    /// A strike knocked the player off his bike less than so many seconds ago.
    static bool DerrubadoHa(float segundos);
};

} // namespace ZavivuvAzuv
