/*
 * Independent screen helpers that share no state: one copies the camera's rotation, one writes a
 * fixed credit on enable, one eases a label between two colours, and one copies a slider's value
 * into a label.
 */
#include "game/car/ui/dashboard/Vekt_UI_Widgets.h"

#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/car/Vekt_Version.h"

void Vekt_UI_3DText::onUpdate() {
    // Copying the rotation, not aiming at the camera's position, keeps the text parallel to the
    // view.
    if (const Ref<Camera> camera = Camera::main()) transform()->setRotation(camera->transform()->rotation());
}

void Vekt_UI_CreditsText::onEnable() {
    if (!text) text = get<Label>();
    // Names only: the same in every language.
    if (text) text->setText(std::string("Vekt ") + Vekt_Version::version + "\nKelsa Studio"); // not translated
}

void Vekt_UI_ButtonTextHighlighter::onCreate() {
    text = getInChildren<Label>(Inactive::Include);
    animator = getInChildren<Animator>(Inactive::Include);
    // The label's own colour replaces the white default, and Reset and onUpdate return to it.
    if (text) defaultTextColor = text->color();
}

void Vekt_UI_ButtonTextHighlighter::Reset() {
    hovering = false;
    if (text) text->setColor(defaultTextColor);
}

void Vekt_UI_ButtonTextHighlighter::onPointerEnter(PointerEvent&) {
    hovering = true;
    if (animator) animator->play(AnimationId(animator->currentState(0).nameHash), 0, 0, 0);
}

void Vekt_UI_ButtonTextHighlighter::onPointerExit(PointerEvent&) {
    hovering = false;
}

void Vekt_UI_ButtonTextHighlighter::onUpdate() {
    if (!text) return;
    // Unscaled time keeps the tint moving while the game is paused. At speed 10, a 0.02 s frame
    // covers 0.2 of the remaining difference.
    text->setColor(lerp(text->color(), hovering ? targetTextColor : defaultTextColor,
                        math::clamp01(Time::unscaledDelta() * speed)));
}

void Vekt_UISliderTextReader::onCreate() {
    if (!slider) slider = getInParent<Slider>(Inactive::Include);
    if (!text) text = getInChildren<Label>(Inactive::Include);
}

void Vekt_UISliderTextReader::onUpdate() {
    if (slider && text) text->setText(text::number(slider->value(), "F1"));
}
