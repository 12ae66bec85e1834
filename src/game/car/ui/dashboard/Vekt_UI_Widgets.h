#pragma once

#include "engine/ui/PointerEvent.h"
#include "game/car/ui/Vekt_UIComponent.h"

namespace engine {
class Animator;
class Label;
class Slider;
} // namespace engine

/// Keeps a text in the world turned to the viewer.
class Vekt_UI_3DText : public Vekt_UIComponent {
public:
    void onUpdate();
};

/// Writes who made the car screens.
class Vekt_UI_CreditsText : public Vekt_UIComponent {
public:
    Ref<Label> text;

    void onEnable();
};

/// Tints a button's text while the pointer is over it.
class Vekt_UI_ButtonTextHighlighter : public Vekt_UIComponent, public HoverListener {
public:
    Ref<Label> text;
    Ref<Animator> animator;
    Color defaultTextColor{1, 1, 1, 1};
    Color targetTextColor{0, 0, 0, 1};
    bool hovering = false;
    float speed = 10;

    void onPointerEnter(PointerEvent& event) override;
    void onPointerExit(PointerEvent& event) override;

    void onCreate();
    void onEnable() { Reset(); }
    void onDisable() { Reset(); }
    void onUpdate();

private:
    void Reset();
};

/// Shows a slider's value.
class Vekt_UISliderTextReader : public Vekt_UIComponent {
public:
    Ref<Slider> slider;
    Ref<Label> text;

    void onCreate();
    void onUpdate();
};
