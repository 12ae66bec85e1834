#pragma once

#include "game/car/Vekt_GenericComponent.h"

namespace engine {
class RigidBody;
} // namespace engine

/// A trigger zone that slows the cars inside it.
class Vekt_SpeedLimiter : public Vekt_GenericComponent {
public:
    void onTriggerStay(Ref<Collider> other);
    void onTriggerExit(Ref<Collider> other);

private:
    /// Each car's own damping, to give back when it leaves.
    Transient<std::map<Ref<RigidBody>, float>> defaultDrag;
};
