#pragma once

#include "game/car/Vekt_GenericComponent.h"

/// A trigger that moves any car that enters it to another place.
class Vekt_TransportOnTrigger : public Vekt_GenericComponent {
public:
    Ref<Transform> transportToHere;
    bool resetVelocity = true;
    bool resetRotation = true;

    void onTriggerEnter(Ref<Collider> other);
};
