#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// The workshop's rolling road.
class Dinamometro : public Behaviour {
public:
    static bool NoDinamometro();
};

} // namespace KelsaBikeIntegration
