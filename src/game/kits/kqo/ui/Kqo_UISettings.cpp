/*
 * Links the slider and toggles of the controls page to KqoGameSettings, which keeps the values.
 * Setup adds the listeners once at the start, each change goes straight to the settings, and Show
 * copies them back with the silent setters, so that showing a value does not store it again. There
 * is no separate step to apply or cancel.
 */
#include "game/kits/kqo/ui/Kqo_UISettings.h"

#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/kits/kqo/core/KqoGameSettings.h"

namespace KqoTPS::UI {

void Kqo_UISettings::ControlsUI::Setup(Behaviour& owner) {
    // The cast is unchecked: the owner must be the Kqo_UISettings itself.
    auto& screen = static_cast<Kqo_UISettings&>(owner);
    if (RotationSensitive) {
        RotationSensitive->setRange(MinRotationSensitive, MaxRotationSensitive);
        RotationSensitive->changed.add(&screen, &Kqo_UISettings::SensitivityChanged);
    }
    if (InvertVertical) InvertVertical->changed.add(&screen, &Kqo_UISettings::InvertVerticalChanged);
    if (InvertHorizontal) InvertHorizontal->changed.add(&screen, &Kqo_UISettings::InvertHorizontalChanged);
    Show();
}

void Kqo_UISettings::ControlsUI::Show() const {
    const float sensitive = KqoGameSettings::GetCameraSensitive();
    if (RotationSensitive) RotationSensitive->setValueSilently(sensitive);
    if (RotationSensitiveValue) RotationSensitiveValue->setText(fmt::format("{:.1f}", sensitive)); // not translated
    if (InvertVertical) InvertVertical->setOnSilently(KqoGameSettings::GetInvertVertical());
    if (InvertHorizontal) InvertHorizontal->setOnSilently(KqoGameSettings::GetInvertHorizontal());
}

void Kqo_UISettings::onStart() {
    Controls.Setup(*this);
    m_Ready = true;
}

void Kqo_UISettings::onEnable() {
    // Until onStart has run Setup the slider has no range, so an earlier enabling shows nothing.
    if (m_Ready) Controls.Show();
}

void Kqo_UISettings::SensitivityChanged(float value) {
    KqoGameSettings::SetCameraSensitive(value);
    // The label reads the setting back, so it shows the value as kept.
    if (Controls.RotationSensitiveValue)
        Controls.RotationSensitiveValue->setText(
            fmt::format("{:.1f}", KqoGameSettings::GetCameraSensitive())); // not translated
}

void Kqo_UISettings::InvertVerticalChanged(bool on) {
    KqoGameSettings::SetInvertVertical(on);
}

void Kqo_UISettings::InvertHorizontalChanged(bool on) {
    KqoGameSettings::SetInvertHorizontal(on);
}

void Kqo_UISettings::Close() {
    // Only a visible screen raises OnClose, and it is already inactive when its listeners run.
    if (!object()->activeInHierarchy()) return;
    object()->setActive(false);
    OnClose.raise();
}

} // namespace KqoTPS::UI
