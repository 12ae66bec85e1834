/*
 * Drives a dashboard with several gauge styles from the player's car, replacing the base screen's
 * update while using its text and tank helpers. Each frame it settles whether the HUD should be
 * visible at all, and only then, if there is a car, writes the readouts. Every gauge style is fed
 * whether shown or not, so changing style only switches roots. Hiding the HUD remembers which
 * roots were active, and showing it restores exactly those. The chosen style is stored in the
 * settings and read back when the screen is enabled.
 */
#include "game/car/ui/Vekt_UI_ModernDashboard.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiRect.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/input/touch/Vekt_UI_MobileLayoutManager.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/replay/Vekt_Recorder.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/ui/hud/Vekt_UI_PageFader.h"

void Vekt_UI_ModernDashboard::Enabled() {
    Vekt_UIManager::Enabled();
    // The range matches the clamp in SetGaugeStyle and must change with it when a style is added.
    gaugeStyle = GaugeStyle(Settings::getIntWithin(gaugeStylePrefKey, int(gaugeStyle), 0, 3));
    ApplyGaugeStyle();
}

void Vekt_UI_ModernDashboard::FadeOutOrHide(const Ref<SceneObject>& panel) {
    if (!panel) return;
    // A panel with a fader is left for the fader to switch off; one without disappears at once.
    if (const Ref<Vekt_UI_PageFader> fader = panel->get<Vekt_UI_PageFader>())
        fader->FadeOutAndDisable();
    else
        panel->setActive(false);
}

void Vekt_UI_ModernDashboard::ToggleSettings() {
    // Ignored during layout editing, so that the settings cannot open over the editor.
    if (!settings || Vekt_UI_MobileLayoutManager::IsAnyEditing()) return;
    if (settings->activeSelf())
        CloseSettings();
    else
        settings->setActive(true);
}

void Vekt_UI_ModernDashboard::CloseSettings() {
    FadeOutOrHide(settings);
}

void Vekt_UI_ModernDashboard::CloseCustomization() {
    FadeOutOrHide(customization);
}

void Vekt_UI_ModernDashboard::OpenCustomization() {
    CloseSettings();
    if (customization) customization->setActive(true);
}

void Vekt_UI_ModernDashboard::QuitGame() {
    Loop::requestQuit();
}

void Vekt_UI_ModernDashboard::RestartScene() {
    Scenes::load(Scenes::active().name());
}

void Vekt_UI_ModernDashboard::SetGaugeStyle(int index) {
    // Keeps the cast valid and the stored number in range: 7 becomes 3, and -1 becomes 0.
    index = std::clamp(index, 0, 3);
    gaugeStyle = GaugeStyle(index);
    Settings::setInt(gaugeStylePrefKey, index);
    ApplyGaugeStyle();
}

void Vekt_UI_ModernDashboard::ApplyGaugeStyle() {
    // A style with no root of its own hides all of them: index 3 with three roots leaves no gauge.
    for (size_t k = 0; k < gaugeStyleRoots.size(); ++k) SetActive(gaugeStyleRoots[k], int(k) == int(gaugeStyle));
    // Set silently so that a change made from code does not come back as a choice by the player.
    if (gaugeStyleDropdown) gaugeStyleDropdown->setValueSilently(int(gaugeStyle));
}

void Vekt_UI_ModernDashboard::SetIndicator(const std::vector<Ref<Graphic>>& graphics, bool engaged) {
    Color color = indicatorIdleColor;
    if (engaged) {
        // A triangle wave on real time, so that it keeps pulsing in a pause.
        const float p = 1 - math::abs(std::fmod(Time::unscaledNow() * indicatorBlinkSpeed, 2.f) - 1);
        // Between 0.4 and 1, so an engaged lamp never fades fully to idle. A phase of 0 gives 0.4,
        // 0.5 gives 0.7 and 1 gives 1; the wave repeats every 2, so a blink speed of 4 means two
        // pulses a second.
        const float pulse = math::clamp01(0.4f + 0.6f * p);
        color = indicatorIdleColor + (indicatorActiveColor - indicatorIdleColor) * pulse;
    }
    for (const Ref<Graphic>& graphic : graphics)
        if (graphic) graphic->setColor(color);
}

void Vekt_UI_ModernDashboard::RefreshHUDVisibility(const Ref<Vekt_CarController>& car) {
    if (hudRoots.empty()) return;
    // Photo mode and the layout editor place the screen themselves. The hidden state is kept, so that a HUD hidden
    // before either began still comes back when the car can be driven again.
    if (Vekt_PhotoMode::IsActive() || Vekt_UI_MobileLayoutManager::IsAnyEditing()) return;
    const Ref<Vekt_SceneManager> manager = VektSceneManager();
    // A car that exists but cannot be driven, is disabled or is inactive counts as no car. Without
    // a manager, or with its option off, the HUD always stays.
    const bool wanted = (car && car->canControl && car->enabled() && car->object()->activeInHierarchy()) || !manager ||
                        !manager->disableUIWhenNoPlayerVehicle;
    if (wanted) {
        // Acts only on the change from hidden to shown, so a root switched off meanwhile by other
        // code is not forced back on every frame.
        if (!hudHidden) return;
        for (size_t k = 0; k < hudRoots.size(); ++k)
            if (hudRoots[k]) hudRoots[k]->setActive(k < hudCachedStates.size() ? bool(hudCachedStates[k]) : true);
        hudHidden = false;
        return;
    }
    // A second pass would record the roots as inactive, and the HUD would never return.
    if (hudHidden) return;
    if (hudCachedStates.size() != hudRoots.size()) hudCachedStates.assign(hudRoots.size(), false);
    for (size_t k = 0; k < hudRoots.size(); ++k) {
        if (!hudRoots[k]) continue;
        // Recorded before switching off, so a root that was already inactive stays so when the HUD
        // returns.
        hudCachedStates[k] = hudRoots[k]->activeSelf();
        if (hudRoots[k]->activeSelf()) hudRoots[k]->setActive(false);
    }
    hudHidden = true;
}

void Vekt_UI_ModernDashboard::AfterUpdate() {
    const Ref<Vekt_SceneManager> manager = VektSceneManager();
    const Ref<Vekt_CarController> car = manager ? manager->activePlayerVehicle : nullptr;
    carController = car;
    RefreshMobileDependentButtons();
    // Must run before the return below, since losing the car is what hides the HUD.
    RefreshHUDVisibility(car);
    if (!car) return;

    // The floor of 1 prevents division by zero, and the clamp holds the gauges at full scale above
    // maxRPM.
    const float t = math::clamp01(car->engineRPM / std::max(maxRPM, 1.f));
    // The fill is a share of the full circle, and starts after half of the arc's gap. If arcSweep
    // were 240 and arcGapHalf 60, half revs would fill (120 + 60) / 360 = 0.5 and put the needle
    // at 120 - 120 = 0 degrees.
    if (rpmFill) rpmFill->setFillAmount((t * arcSweep + arcGapHalf) / 360);
    const Vec3 needle{0, 0, 120 - arcSweep * t};
    if (needlePivot) needlePivot->transform()->setLocalEulerAngles(needle);
    if (analogNeedlePivot) analogNeedlePivot->transform()->setLocalEulerAngles(needle);
    // The digital bar has no gap, so it takes the share directly.
    if (digitalRpmFill) digitalRpmFill->setFillAmount(t);
    if (digitalRpmText) digitalRpmText->setText(text::number(car->engineRPM, "F0"));

    const Asset<Vekt_Settings>& vekt = VektSettings();
    const bool mph = vekt && vekt->useMPH;
    if (speedText) speedText->setText(SpeedText(*car));
    if (speedUnitText) speedUnitText->setText(mph ? "MPH" : "KM/H");
    if (gearText) gearText->setText(GearText(*car, "D"));

    // Without this part the lamps keep their last colour. While engaged they need this call every
    // frame, because the pulse is worked out anew each time.
    if (const Ref<Vekt_Stability> stability = car->Stability()) {
        SetIndicator(absIndicator, stability->ABSEngaged);
        SetIndicator(espIndicator, stability->ESPIndicatorEngaged);
        SetIndicator(tcsIndicator, stability->TCSEngaged);
    }
    if (const Ref<Vekt_Lights> lights = car->Lights()) {
        if (leftIndicatorImage) leftIndicatorImage->setColor(lights->indicatorsLeft ? iconOnColor : iconOffColor);
        if (rightIndicatorImage) rightIndicatorImage->setColor(lights->indicatorsRight ? iconOnColor : iconOffColor);
        if (headlightImage) headlightImage->setColor(lights->lowBeamHeadlights ? iconOnColor : iconOffColor);
    }
    const Ref<Vekt_Damage> damage = car->Damage();
    // A disabled damage part reads as no damage, like a missing one.
    if (damageFill) damageFill->setFillAmount(damage && damage->enabled() ? damage->GetOverallDamageRatio() : 0);
    if (fuelFill) fuelFill->setFillAmount(FuelAmount(*car));
    if (nosFill) nosFill->setFillAmount(NosAmount(*car));

    const Ref<Vekt_OtherAddons> addons = car->OtherAddonsManager();
    const Ref<Vekt_Recorder> recorder = addons ? addons->Recorder() : nullptr;
    // Unlike in the base screen, a car without a recorder switches both marks off.
    SetActive(recordingIndicator, recorder && recorder->mode == Vekt_Recorder::RecorderMode::Record);
    SetActive(replayingIndicator, recorder && recorder->mode == Vekt_Recorder::RecorderMode::Play);
    const Ref<Vekt_Gearbox> gearbox = car->Gearbox();
    const bool manual = gearbox && gearbox->transmissionType == Vekt_Gearbox::TransmissionType::Manual;
    SetActive(gearUpButton, manual);
    SetActive(gearDownButton, manual);
    SetActive(dnrpSelector, gearbox && gearbox->transmissionType == Vekt_Gearbox::TransmissionType::Automatic_DNRP);
}
