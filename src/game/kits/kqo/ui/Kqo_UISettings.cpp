#include "game/kits/kqo/ui/Kqo_UISettings.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/kits/kqo/core/KqoGameSettings.h"

namespace KqoTPS::UI {

void Kqo_UISettings::ControlsUI::Setup(Behaviour& owner) {
    auto& screen = static_cast<Kqo_UISettings&>(owner);
    if (RotationSensitive) {
        RotationSensitive->setRange(MinRotationSensitive, MaxRotationSensitive);
        RotationSensitive->setValueSilently(KqoGameSettings::GetCameraSensitive());
        RotationSensitive->changed.add(&screen, &Kqo_UISettings::SensitivityChanged);
    }
    if (InvertVertical) {
        InvertVertical->setOnSilently(KqoGameSettings::GetInvertVertical());
        InvertVertical->changed.add(&screen, &Kqo_UISettings::InvertVerticalChanged);
    }
    if (InvertHorizontal) {
        InvertHorizontal->setOnSilently(KqoGameSettings::GetInvertHorizontal());
        InvertHorizontal->changed.add(&screen, &Kqo_UISettings::InvertHorizontalChanged);
    }
}

void Kqo_UISettings::onStart() {
    Controls.Setup(*this);
}

void Kqo_UISettings::SensitivityChanged(float value) {
    KqoGameSettings::SetCameraSensitive(value);
}

void Kqo_UISettings::InvertVerticalChanged(bool on) {
    KqoGameSettings::SetInvertVertical(on);
}

void Kqo_UISettings::InvertHorizontalChanged(bool on) {
    KqoGameSettings::SetInvertHorizontal(on);
}

void Kqo_UISettings::Close() {
    if (!object()->activeInHierarchy()) return;
    object()->setActive(false);
    OnClose.raise();
}

} // namespace KqoTPS::UI
