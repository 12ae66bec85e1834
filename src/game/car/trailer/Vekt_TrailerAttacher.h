#pragma once

#include "game/car/Vekt_Component.h"

namespace engine {
class BoxCollider;
} // namespace engine

class Vekt_TrailerController;

/// A hitch, on a car or on a trailer. When the two touch, the trailer couples.
class Vekt_TrailerAttacher : public Vekt_Component {
public:
    Ref<BoxCollider> trigger;
    /// The trailer that it touched or towed last.
    Ref<Vekt_TrailerController> attachedTrailer;

    /// The trailer that it is part of; null on a car.
    Ref<Vekt_TrailerController> Trailer();
    /// While assembling: gives it its trigger.
    void Reset();

    void onTriggerEnter(Ref<Collider> other);

private:
    Ref<Vekt_TrailerController> _trailer;
};
