/*
 * Gives the lab's entries their way to the player car and the plain capture and restore of their
 * values. The context stores nothing: each accessor asks the scene manager or the run-time
 * settings anew. Toggles, sliders and enums capture through their getter and restore through their
 * setter, so a captured value must go back to an entry of the same kind, or std::get throws
 * std::bad_variant_access. Actions and readouts have nothing to capture.
 */
#include "game/car/lab/Vekt_FeatureLabEntry.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/settings/Vekt_RuntimeSettings.h"
#include "game/car/settings/Vekt_Settings.h"

// Existing(), not Instance(): asking must not make a scene manager in a scene that has none.
Ref<Vekt_CarController> Vekt_FeatureLabContext::V() const {
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    return manager ? manager->activePlayerVehicle : nullptr;
}

Vekt_Settings* Vekt_FeatureLabContext::S() const {
    return Vekt_RuntimeSettings::VektSettingsInstance().get();
}

Ref<Vekt_Camera> Vekt_FeatureLabContext::Cam() const {
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    return manager ? manager->activePlayerCamera : nullptr;
}

bool Vekt_FeatureLabEntry::IsAvailable(const Vekt_FeatureLabContext* ctx) const {
    // The car is tested first, so an availability test never runs without one; an entry that has
    // no test is available as soon as there is a car.
    if (!ctx || !ctx->V()) return false;
    if (!availability) return true;
    try {
        return availability(*ctx);
    } catch (...) {
        return false;
    }
}

std::optional<Vekt_FeatureLabValue> Vekt_FeatureLabToggle::CaptureValue(const Vekt_FeatureLabContext& ctx) const {
    return Vekt_FeatureLabValue(get(ctx));
}

void Vekt_FeatureLabToggle::RestoreValue(const Vekt_FeatureLabContext& ctx, const Vekt_FeatureLabValue& value) const {
    set(ctx, std::get<bool>(value));
}

std::optional<Vekt_FeatureLabValue> Vekt_FeatureLabSlider::CaptureValue(const Vekt_FeatureLabContext& ctx) const {
    return Vekt_FeatureLabValue(get(ctx));
}

void Vekt_FeatureLabSlider::RestoreValue(const Vekt_FeatureLabContext& ctx, const Vekt_FeatureLabValue& value) const {
    set(ctx, std::get<float>(value));
}

std::optional<Vekt_FeatureLabValue> Vekt_FeatureLabEnum::CaptureValue(const Vekt_FeatureLabContext& ctx) const {
    return Vekt_FeatureLabValue(get(ctx));
}

void Vekt_FeatureLabEnum::RestoreValue(const Vekt_FeatureLabContext& ctx, const Vekt_FeatureLabValue& value) const {
    set(ctx, std::get<int32_t>(value));
}

// No value means nothing to put back: callers that store captured values must skip an empty
// result, as running an action cannot be undone from here.
std::optional<Vekt_FeatureLabValue> Vekt_FeatureLabAction::CaptureValue(const Vekt_FeatureLabContext&) const {
    return std::nullopt;
}

void Vekt_FeatureLabAction::RestoreValue(const Vekt_FeatureLabContext&, const Vekt_FeatureLabValue&) const {}

std::optional<Vekt_FeatureLabValue> Vekt_FeatureLabReadout::CaptureValue(const Vekt_FeatureLabContext&) const {
    return std::nullopt;
}

void Vekt_FeatureLabReadout::RestoreValue(const Vekt_FeatureLabContext&, const Vekt_FeatureLabValue&) const {}
