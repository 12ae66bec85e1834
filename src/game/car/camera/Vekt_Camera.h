#pragma once

#include "game/car/Vekt_GenericComponent.h"

namespace engine {
struct PointerEvent;
}

class Vekt_CarController;

/// Follows the player's car.
class Vekt_Camera : public Vekt_GenericComponent {
public:
    static constexpr int kOrder = 5;

    bool orbitHolding = false;

    void SetTarget(Ref<Vekt_CarController> car);
    void RemoveTarget();
    /// On to the next view.
    void ChangeCamera();
    void OnDrag(const PointerEvent& drag);
};
