#pragma once

#include "engine/Prelude.h"
#include "engine/ui/PointerEvent.h"

namespace Brivo_Pro {

/// An on-screen button that is held rather than clicked.
class UiButton_Lqm_Pro : public Behaviour, public PressListener {
public:
    bool isPressed = false;
    Event<> onButtonDown;
    Event<> onButtonUp;

    void onPress(PointerEvent&) override {
        isPressed = true;
        onButtonDown.raise();
    }
    void onRelease(PointerEvent&) override {
        isPressed = false;
        onButtonUp.raise();
    }
};

} // namespace Brivo_Pro
