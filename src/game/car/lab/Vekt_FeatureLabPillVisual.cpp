/*
 * Moves a blend towards the switch's state on each late update and draws the knob's place and both
 * colours from it; nothing happens until Bind has given all three parts.
 */
#include "game/car/lab/Vekt_FeatureLabPillVisual.h"

#include "engine/ui/Picture.h"
#include "engine/ui/Toggle.h"
#include "game/car/lab/Vekt_FeatureLabUIFactory.h"

#include <cmath>

void Vekt_FeatureLabPillVisual::Bind(Ref<Toggle> targetToggle, Ref<Picture> trackImage, Ref<Picture> knobImage) {
    toggle = targetToggle;
    track = trackImage;
    knob = knobImage;
}

void Vekt_FeatureLabPillVisual::onLateUpdate() {
    if (!toggle || !track || !knob) return;
    const float target = toggle->isOn() ? 1.0f : 0.0f;
    if (blend < 0) {
        blend = target;
    } else {
        // At rest the pass ends here and leaves the pictures alone.
        if (std::abs(blend - target) <= 1e-6f * std::max({std::abs(blend), std::abs(target), 1.0f})) return;
        const float step = BlendSpeed * Time::unscaledDelta();
        blend = blend < target ? std::min(target, blend + step) : std::max(target, blend - step);
    }
    // Smoothstep eases both ends: a blend of 0.25 gives 0.156, which puts the knob at about -38.3.
    const float s = math::clamp01(blend * blend * (3 - 2 * blend));
    knob->uiRect()->setPosition({KnobXOff + (KnobXOn - KnobXOff) * s, 0});
    knob->setColor(lerp(KnobOff, Vekt_FeatureLabUIFactory::Accent, s));
    track->setColor(lerp(TrackOff, TrackOn, s));
}
