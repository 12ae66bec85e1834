#pragma once

#include "engine/Prelude.h"

namespace engine {
class Slider;
class Toggle;
} // namespace engine

namespace KqoTPS::UI {

/// The kit's settings screen; its controls page shows and stores the camera's sensitivity and inversions.
class Kqo_UISettings : public Behaviour {
public:
    struct ControlsUI {
        float MinRotationSensitive = 0.1f;
        float MaxRotationSensitive = 10;
        Ref<engine::Slider> RotationSensitive;
        Ref<engine::Toggle> InvertVertical;
        Ref<engine::Toggle> InvertHorizontal;

        /// Shows the stored values and stores each change.
        void Setup(Behaviour& owner);
    };

    ControlsUI Controls;
    Event<> OnClose;

    void Close();

    void onStart();

private:
    void SensitivityChanged(float value);
    void InvertVerticalChanged(bool on);
    void InvertHorizontalChanged(bool on);
};

} // namespace KqoTPS::UI
