#pragma once

#include "engine/ui/PointerEvent.h"
#include "game/car/ui/Vekt_UIComponent.h"

namespace engine {
class Button;
} // namespace engine

/// A pedal or a steering button: its value rises while it is held, and falls when it is let go.
class Vekt_UIController : public Vekt_UIComponent, public PressListener {
public:
    float input = 0;       ///< 0..1
    float sensitivity = 5; ///< Rise in a second.
    float gravity = 5;     ///< Fall in a second.
    bool isPressing = false;

    void onPress(PointerEvent&) override { isPressing = true; }
    void onRelease(PointerEvent&) override { isPressing = false; }

    void onCreate();
    void onEnable() { LetGo(); }
    void onUpdate();
    void onDisable() { LetGo(); }

private:
    void LetGo();

    Ref<Button> button;
};
