#pragma once

#include "engine/Prelude.h"

namespace engine {
class Label;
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
        /// The slider's value beside it, with one decimal.
        Ref<engine::Label> RotationSensitiveValue;

        /// Shows the stored values and stores each change.
        void Setup(Behaviour& owner);
        /// Shows the stored values again, as another screen may have changed them.
        void Show() const;
    };

    ControlsUI Controls;
    Event<> OnClose;

    void Close();

    void onStart();
    void onEnable();

private:
    void SensitivityChanged(float value);
    void InvertVerticalChanged(bool on);
    void InvertHorizontalChanged(bool on);
    bool m_Ready = false;
};

} // namespace KqoTPS::UI
