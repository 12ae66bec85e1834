#pragma once

#include "engine/Prelude.h"

namespace KelsaCelular {

/// The phone's selfie camera.
class SelfieDoCelular : public Behaviour {
public:
    static bool Ativa();
};

} // namespace KelsaCelular
