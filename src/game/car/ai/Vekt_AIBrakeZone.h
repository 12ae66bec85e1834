#pragma once

#include "game/car/Vekt_GenericComponent.h"

namespace engine {
class BoxCollider;
} // namespace engine

/// A trigger box in which AI drivers keep to a speed.
class Vekt_AIBrakeZone : public Vekt_GenericComponent {
public:
    float targetSpeed = 50; ///< km/h

    void onCreate();
    void onTriggerStay(Ref<Collider> other);
    void onTriggerExit(Ref<Collider> other);

private:
    Ref<BoxCollider> trigger;
};
