#pragma once

#include "engine/Prelude.h"

namespace Dravo {

/// The car kit's demo camera: it trails the car, low and behind, and looks a little ahead of it.
class KitCarCamera : public Behaviour {
public:
    // After the car has been drawn where it is this frame.
    static constexpr int kOrder = 20000;

    Ref<Transform> target;
    float distance = 7.5f;
    float height = 2.6f;
    /// How quickly it catches up with where it should be, a second.
    float follow = 4;

    void onLateUpdate();
};

} // namespace Dravo
