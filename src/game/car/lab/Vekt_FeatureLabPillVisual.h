#pragma once

#include "engine/Prelude.h"

namespace engine {
class Picture;
class Toggle;
} // namespace engine

/// Shows a pill switch's state: its knob slides and both parts change colour over an eighth of a second of real
/// time, whatever the game's speed.
class Vekt_FeatureLabPillVisual : public Behaviour {
public:
    static inline const Color TrackOff{1, 1, 1, 0.12f};
    static inline const Color TrackOn{1, 0.478f, 0, 0.3f};
    static inline const Color KnobOff{0.55f, 0.57f, 0.62f, 1};
    static constexpr float KnobXOff = -43;
    static constexpr float KnobXOn = -13;
    static constexpr float BlendSpeed = 8;

    Ref<Toggle> toggle;
    Ref<Picture> track;
    Ref<Picture> knob;
    /// 0 off, 1 on; below 0 the next pass snaps to the switch's state.
    float blend = -1;

    void Bind(Ref<Toggle> targetToggle, Ref<Picture> trackImage, Ref<Picture> knobImage);

    void onEnable() { blend = -1; }
    void onLateUpdate();
};
