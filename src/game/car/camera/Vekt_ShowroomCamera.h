#pragma once

#include "game/car/Vekt_GenericComponent.h"

namespace engine {
struct PointerEvent;
}

/// Circles a car on show.
class Vekt_ShowroomCamera : public Vekt_GenericComponent {
public:
    void OnDrag(const PointerEvent& drag);
};
