/*
 * Each update reads the active player car's damage, tyres and engine state and turns them into
 * opacity, colours and switched objects on a panel. In the show-on-collision mode, a hit event or
 * a change noticed between two updates refills one shared timer; the update turns that timer and
 * the critical state into a target opacity and steps the panel toward it. The hit handler is added
 * on enable and removed on disable. The last damage ratio, tyre states and fire state are kept so
 * that a change, not a lasting condition, refills the timer.
 */
#include "game/car/damage/display/Vekt_SportyDamageUI.h"

#include "engine/physics/Contact.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiGroup.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DamageMechanics.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

#include <cmath>

namespace {

constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr Color kRed{1, 0, 0, 1};

// Takes a null reference and skips an object already in the wanted state, so it can be called
// every update.
void show(const Ref<SceneObject>& object, bool on) {
    if (object && object->activeSelf() != on) object->setActive(on);
}

/// 0 to 1 and back, `rate` times over two seconds.
float pulse(float rate) {
    // A triangle wave folded at phase 1: phases 0.5, 1 and 1.5 give 0.5, 1 and 0.5. Rate 4 repeats
    // every half second.
    return 1 - math::abs(std::fmod(Time::unscaledNow() * rate, 2.0f) - 1);
}

} // namespace

void Vekt_SportyDamageUI::onStart() {
    if (healthGradient.colors.size() < 2)
        healthGradient = {{{{1, 0, 0, 1}, 0}, {{1, 0.92156863f, 0.015686275f, 1}, 0.5f}, {{0, 1, 1, 1}, 1}},
                          {{1, 0}, {1, 1}}};
    if (displayMode == DisplayMode::ShowOnCollision && canvasGroup) canvasGroup->setOpacity(0);
}

void Vekt_SportyDamageUI::onEnable() {
    Vekt_Events::OnVektCollision.add(this, &Vekt_SportyDamageUI::Vekt_Events_OnVektCollision);
}

void Vekt_SportyDamageUI::onDisable() {
    Vekt_Events::OnVektCollision.remove(this, &Vekt_SportyDamageUI::Vekt_Events_OnVektCollision);
}

void Vekt_SportyDamageUI::Vekt_Events_OnVektCollision(Ref<Vekt_CarController> car, const Contact& contact) {
    if (displayMode != DisplayMode::ShowOnCollision) return;
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    const Ref<Vekt_CarController> player = manager ? manager->activePlayerVehicle : nullptr;
    // A null player fails here even when the car is null too. The timer is refilled, not added to,
    // so repeated hits do not pile up time.
    if (player && player == car && contact.relativeVelocity.length() >= minCollisionForce)
        visibilityTimer = visibilityDuration;
}

// Missing or disabled mechanics rule out fire and heat, but a flat tyre still counts.
bool Vekt_SportyDamageUI::IsInCriticalState(Ref<Vekt_CarController> car) const {
    if (!car) return false;
    if (const Ref<Vekt_DamageMechanics> mechanics = car->DamageMechanics();
        mechanics && mechanics->enabled() &&
        (mechanics->IsOnFire() || mechanics->EngineHeat01() >= criticalHeatThreshold))
        return true;
    return std::ranges::any_of(car->AllWheelColliders(), [](const auto& wheel) { return wheel && wheel->deflated; });
}

void Vekt_SportyDamageUI::UpdateZoneGlow(Ref<Picture> image, float health) const {
    if (!image) return;
    if (health >= 0.99f) {
        image->setColor(normalColor);
        show(image->object(), normalColor.a > 0);
        return;
    }
    show(image->object(), true);
    Color color = healthGradient.evaluate(health);
    // The gradient's own alpha is replaced so that worse health glows stronger: 0.85 at health 0,
    // 0.5 at 0.5, about 0.16 near the cut-off.
    color.a = 0.85f - 0.7f * math::clamp01(health);
    image->setColor(color);
}

void Vekt_SportyDamageUI::Hide() {
    if (canvasGroup) show(canvasGroup->object(), false);
}

void Vekt_SportyDamageUI::onUpdate() {
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    const Ref<Vekt_CarController> car = manager ? manager->activePlayerVehicle : nullptr;
    // The car may still be null after this test; the damage test below catches that, so the code
    // after it can use the car freely.
    if (Vekt_PhotoMode::IsActive() || (manager && manager->disableUIWhenNoPlayerVehicle && !car) ||
        (car && (!car->canControl || !car->enabled() || !car->object()->activeInHierarchy())))
        return Hide();
    const Ref<Vekt_Damage> damage = car ? car->Damage() : nullptr;
    if (!damage || !damage->enabled()) return Hide();
    if (canvasGroup) show(canvasGroup->object(), true);

    const Ref<Vekt_DamageMechanics> mechanics = car->DamageMechanics();
    const std::vector<Ref<Vekt_WheelCollider>>& wheels = car->AllWheelColliders();
    if (displayMode == DisplayMode::ShowOnCollision) {
        const float ratio = damage->GetOverallDamageRatio();
        // A rise from 0.20 to 0.21 between updates triggers, one to 0.204 does not. The ratio is
        // stored after a fall too, so damage following a repair is measured from the lower mark.
        if (ratio > lastDamageRatio + 0.005f) visibilityTimer = visibilityDuration;
        lastDamageRatio = ratio;
        // On the first run, or when the number of wheels changes, the present states become the
        // baseline, so tyres already flat do not count as new.
        if (!lastFlatStates || lastFlatStates->size() != wheels.size()) {
            lastFlatStates.emplace();
            for (const Ref<Vekt_WheelCollider>& wheel : wheels) lastFlatStates->push_back(wheel && wheel->deflated);
        }
        for (size_t i = 0; i < wheels.size(); ++i) {
            if (!wheels[i]) continue;
            if (wheels[i]->deflated && !(*lastFlatStates)[i]) visibilityTimer = visibilityDuration;
            (*lastFlatStates)[i] = wheels[i]->deflated;
        }
        if (mechanics) {
            if (mechanics->IsOnFire() && !lastOnFireState) visibilityTimer = visibilityDuration;
            lastOnFireState = mechanics->IsOnFire();
        }
    }

    if (displayMode == DisplayMode::AlwaysOn) {
        targetAlpha = 1;
    } else {
        const bool critical = holdWhileCritical && IsInCriticalState(car);
        // The timer runs down during a critical state as well, so the panel may start to fade as
        // soon as that state ends.
        if (visibilityTimer > 0) visibilityTimer -= Time::unscaledDelta();
        targetAlpha = critical || visibilityTimer > 0 ? 1 : 0;
    }
    if (canvasGroup) {
        // The opacity lands exactly on the target once it is less than a step away, instead of
        // swinging around it. At a fadeSpeed of 3 a full fade takes a third of a second.
        const float step = fadeSpeed * Time::unscaledDelta(), alpha = canvasGroup->opacity();
        canvasGroup->setOpacity(math::abs(targetAlpha - alpha) < step ? targetAlpha
                                                                      : alpha + (targetAlpha > alpha ? step : -step));
    }

    UpdateZoneGlow(frontZoneGlow, damage->GetZoneHealth(Vekt_DamageZone::Front));
    UpdateZoneGlow(rearZoneGlow, damage->GetZoneHealth(Vekt_DamageZone::Rear));
    UpdateZoneGlow(leftZoneGlow, damage->GetZoneHealth(Vekt_DamageZone::Left));
    UpdateZoneGlow(rightZoneGlow, damage->GetZoneHealth(Vekt_DamageZone::Right));

    for (size_t i = 0; i < wheels.size() && i < wheelFlatIcons.size(); ++i) {
        const Ref<Picture>& icon = wheelFlatIcons[i];
        if (!icon) continue;
        const bool flat = wheels[i] && wheels[i]->deflated;
        show(icon->object(), flat);
        if (flat) {
            const float p = pulse(4);
            // Red stays at 1 while green and blue follow the pulse, so the icon swings between
            // yellow and red.
            icon->setColor({1, 0.92156863f * p, 0.015686275f * p, 1});
        }
    }

    if (mechanics && mechanics->enabled()) {
        if (tempSlider) {
            show(tempSlider->object(), true);
            tempSlider->setValue(mechanics->EngineHeat01());
            if (tempGaugeFill) tempGaugeFill->setColor(lerp(kYellow, kRed, mechanics->EngineHeat01()));
        }
        if (fireWarningBadge) {
            show(fireWarningBadge, mechanics->IsOnFire());
            if (mechanics->IsOnFire())
                if (const Ref<Picture> badge = fireWarningBadge->get<Picture>()) badge->setAlpha(pulse(3));
        }
        if (fireIntensitySlider) {
            show(fireIntensitySlider->object(), mechanics->IsOnFire());
            if (mechanics->IsOnFire()) fireIntensitySlider->setValue(mechanics->FireIntensity01());
        }
    } else {
        if (tempSlider) show(tempSlider->object(), false);
        show(fireWarningBadge, false);
        if (fireIntensitySlider) show(fireIntensitySlider->object(), false);
    }
}
