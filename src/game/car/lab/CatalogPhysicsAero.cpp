// Nothing in this file is translated: the tuning lab is a developer's tool, in the car package's own words.
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Version.h"
#include "game/car/handling/Vekt_AeroDynamics.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"
#include "game/car/lab/Vekt_FeatureLabText.h"
#include "game/car/settings/Vekt_RuntimeSettings.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

#include <cmath>

namespace {

using Ctx = Vekt_FeatureLabContext;
using Aero = Vekt_AeroDynamics;
constexpr auto kCat = Vekt_FeatureLabCategory::PhysicsAero;

// Guards the entries that dereference the aerodynamics component, and appliedDownforce() as well,
// which reads its coefficient without a test.
bool hasAero(const Ctx& c) {
    return bool(c.V()->AeroDynamics());
}
// False both when the component is missing and when its override is off, so the three axis sliders
// need only this one test.
bool inertiaOverridden(const Ctx& c) {
    const Ref<Aero> aero = c.V()->AeroDynamics();
    return aero && aero->overrideInertiaTensor;
}
// Proves only that the list is not empty. Wheels in it can still be null or lack a collider, which
// is why the loops over them test each one.
bool hasWheels(const Ctx& c) {
    return !c.V()->AllWheelColliders().empty();
}
// Needs the settings and at least one preset. currentPreset and choosePreset dereference the
// settings untested and count on this having passed.
bool hasPresets(const Ctx& c) {
    const Vekt_Settings* settings = c.S();
    return settings && !settings->behaviorTypes.empty();
}

/// One axis of the multiplier on the engine's automatic inertia.
void setInertiaScale(const Ctx& c, int axis, float value) {
    // The component must exist, which inertiaOverridden has tested. The axis has to be 0, 1 or 2,
    // since it indexes the scale vector: the callers pass 0 for pitch, 1 for yaw and 2 for roll.
    const Ref<Aero> aero = c.V()->AeroDynamics();
    aero->inertiaTensorScale[axis] = value;
    // Sets the mode each time, so that the scale counts as a factor even if the component was in
    // another mode before. The other two axes keep their factors.
    aero->inertiaTensorMode = Aero::InertiaTensorMode::Multiplier;
    // Comes last because it takes no arguments: it can only pick up the new scale and mode from
    // the component.
    aero->RecomputeInertia();
}

// Works out a figure for display and applies no force itself. A car off the ground gives 0 before
// the coefficient is looked up.
float appliedDownforce(const Ctx& c) {
    const Ref<Vekt_CarController> car = c.V();
    if (!car->IsGrounded()) return 0;
    // Speed is divided by 3.6 to go from km/h to m/s. The sign is dropped, so reversing gives the
    // same figure as driving forwards.
    const float metresPerSecond = std::abs(car->speed) / 3.6f;
    // With downForce 10 at 108 km/h, which is 30 m/s, this gives 10 * 30 * 30 * 0.15 = 1350. At
    // 216 km/h the speed doubles and the result is four times as large, 5400.
    return car->AeroDynamics()->downForce * metresPerSecond * metresPerSecond * 0.15f;
}

// Stores the choice on the car, then hands the matching numbers to the physics through a single
// wheel. The choice is cast straight to the profile enum, so it must be one of the indices of the
// label list in phys-wheel-substeps.
void setWheelSubsteps(const Ctx& c, int32_t choice) {
    const Ref<Vekt_CarController> car = c.V();
    // The flag and the profile are stored before a wheel is looked for, so the choice stays on the
    // car even when no wheel has a live collider.
    car->overrideWheelSubstepProfile = true;
    car->wheelSubstepProfile = Vekt_WheelSubstepProfile(choice);
    // Turns the profile into a speed threshold and the step counts to use below and above it.
    const Vekt_WheelSubsteps steps = Vekt_CarController::GetWheelSubstepValues(car->wheelSubstepProfile);
    for (const Ref<Vekt_WheelCollider>& wheel : car->AllWheelColliders()) {
        // Skips null wheels and wheels without a collider, so the settings go to the first usable
        // wheel and not simply to the first in the list.
        if (!wheel || !wheel->WheelCollider()) continue;
        // The physics keeps sub-steps per body: one wheel sets them for the car.
        wheel->WheelCollider()->setSubSteps(steps.speedThreshold, steps.stepsBelow, steps.stepsAbove);
        // Ends the search after one wheel: the sub-steps now hold for the whole body, and
        // repeating the call for the others would gain nothing.
        return;
    }
}

/// The preset names then "Off", as they stand now; presets added later keep these labels.
std::vector<std::string> presetLabels() {
    // The position of a label is the number that choosePreset later receives, so the presets must
    // keep the order they have in the settings.
    std::vector<std::string> labels;
    if (const Asset<Vekt_Settings> settings = Vekt_RuntimeSettings::VektSettingsInstance())
        for (const Vekt_BehaviorType& preset : settings->behaviorTypes) labels.push_back(preset.behaviorName);
    // Added last, so its index equals the number of presets: with three presets they take 0 to 2
    // and "Off" takes 3. Without settings it is the only label, at 0.
    labels.push_back("Off");
    return labels;
}

// Returns an index into the labels of presetLabels. The preset count itself means "Off", which
// matches the place of that last label.
int32_t currentPreset(const Ctx& c) {
    const Vekt_Settings& settings = *c.S();
    const int32_t count = int32_t(settings.behaviorTypes.size());
    const int32_t index = settings.behaviorSelectedIndex;
    // The stored index counts only while the override is on and the index is in range. With four
    // presets and index 2 this gives 2. With the override off, or with an index of -1 or 7, it
    // gives 4, which is "Off".
    return settings.overrideBehavior && index >= 0 && index < count ? index : count;
}

void choosePreset(const Ctx& c, int32_t choice) {
    // Mirrors currentPreset: an index inside the preset list applies that preset, and anything
    // else clears it. With four presets, 3 applies the last one and 4, the "Off" label, goes to
    // the other branch.
    if (choice >= 0 && choice < int32_t(c.S()->behaviorTypes.size()))
        Vekt::SetBehavior(choice);
    else
        Vekt::ClearBehavior(); // the cars keep the values they have
}

} // namespace

// Appends the physics and aerodynamics entries in order. The readers and setters look their
// component up on each call, but presetLabels() runs once, here, so the settings have to hold
// their presets by the time the catalog is built.
void Vekt_FeatureLabCatalog::BuildPhysicsAero(Vekt_FeatureLabEntries& list) {
    list.push_back(S(
        "phys-downforce", kCat, "Downforce",
        "Presses the car onto the road as speed builds. Higher = more grip in fast corners; the push grows with the "
        "square of your speed.",
        [](const Ctx& c) { return c.V()->AeroDynamics()->downForce; },
        [](const Ctx& c, float v) { c.V()->AeroDynamics()->downForce = v; }, "", "0.##", 0, 100, hasAero,
        "Vekt_AeroDynamics is an optional child component; Vekt_MainComponent.AeroDynamics returns null when "
        "absent.",
        "Per-vehicle (active player vehicle)."));
    list.push_back(R(
        "phys-downforce-applied", kCat, "Applied Downforce",
        "How much downward force the car is getting right now. Grows with the square of your speed and drops to zero "
        "while airborne.",
        [](const Ctx& c) { return Vekt_FeatureLabText::Number(appliedDownforce(c)); }, hasAero,
        "Needs the aerodynamics component for the downForce coefficient.", ""));
    // Works on the rigid body and not on the aerodynamics component, so it does not need that
    // component to exist.
    list.push_back(S(
        "phys-air-drag", kCat, "Air Drag (Body Damping)",
        "Overall movement damping on the car body. Higher = the car coasts to a stop sooner and tops out at a lower "
        "speed.",
        [](const Ctx& c) { return c.V()->Rigid()->linearDamping(); },
        [](const Ctx& c, float v) { c.V()->Rigid()->setLinearDamping(v); }, "", "0.##", 0, 1,
        [](const Ctx& c) {
            const Ref<Aero> aero = c.V()->AeroDynamics();
            // Unlike hasAero, a missing component counts as available: there is then no throttle
            // fade that could overwrite the damping. Only a component with the fade switched on
            // closes the slider.
            return !aero || !aero->ignoreRigidbodyDragOnAccelerate;
        },
        "While Cut Drag On Throttle is on, the aerodynamics part rewrites the body's damping every physics step from "
        "its default drag and the throttle, so this slider would silently fight it: it is disabled.",
        ""));
    // Turning this on makes the air drag slider above unavailable, since that slider tests the
    // same flag.
    list.push_back(T(
        "phys-ignore-drag-on-accel", kCat, "Cut Drag On Throttle",
        "Fades body drag out while you hold the throttle, so acceleration feels punchier. Drag returns as you lift "
        "off the pedal.",
        [](const Ctx& c) { return c.V()->AeroDynamics()->ignoreRigidbodyDragOnAccelerate; },
        [](const Ctx& c, bool v) { c.V()->AeroDynamics()->ignoreRigidbodyDragOnAccelerate = v; }, hasAero,
        "Field lives on the optional Vekt_AeroDynamics component.", ""));
    list.push_back(S(
        "phys-com-height", kCat, "Center of Mass Height",
        "Raises or lowers the car's balance point. Lower = flatter, more stable cornering; higher = more body roll "
        "and easier rollovers.",
        [](const Ctx& c) { return c.V()->AeroDynamics()->COM()->localPosition().y; },
        [](const Ctx& c, float v) {
            const Ref<Aero> aero = c.V()->AeroDynamics();
            // Read first so that only the height changes. A marker at (0, 0.1, 0.2) with a new
            // height of 0.4 becomes (0, 0.4, 0.2).
            const Vec3 marker = aero->COM()->localPosition();
            aero->SetCOMOffset({marker.x, v, marker.z});
            // Inertia is taken about the centre of mass, so it is recomputed once the offset has
            // moved, not before.
            aero->RecomputeInertia();
        },
        "", "0.##", -0.5f, 1.5f, hasAero,
        "COM handling lives on Vekt_AeroDynamics; the COM property auto-creates a 'COM' child if missing, but the "
        "component itself may be absent.",
        ""));
    list.push_back(T(
        "phys-inertia-override", kCat, "Custom Rotation Inertia",
        "Takes manual control of how easily the car rotates. Turn on to use the Pitch/Yaw/Roll sliders below; off "
        "returns to the Kelsa engine's automatic value.",
        [](const Ctx& c) { return c.V()->AeroDynamics()->overrideInertiaTensor; },
        [](const Ctx& c, bool v) {
            const Ref<Aero> aero = c.V()->AeroDynamics();
            aero->overrideInertiaTensor = v;
            // Runs for off as well as on. Without it, switching the override off would change the
            // flag but leave the recompute, and with it the return to the automatic value, for
            // some later call.
            aero->RecomputeInertia();
        },
        hasAero, std::string("Inertia tuning (") + Vekt_Version::version + ") lives on Vekt_AeroDynamics.", ""));
    // The value is a factor on the automatic inertia, so 1 leaves the axis as it was and the span
    // runs from a quarter to three times. Yaw and roll below work the same way on their own axis.
    list.push_back(S(
        "phys-inertia-pitch", kCat, "Pitch Inertia (X)",
        "Resistance to nose-diving and squatting. Lower = livelier pitch under braking and throttle; higher = a "
        "calmer, heavier feel.",
        [](const Ctx& c) { return c.V()->AeroDynamics()->inertiaTensorScale.x; },
        [](const Ctx& c, float v) { setInertiaScale(c, 0, v); }, "x", "0.##", 0.25f, 3, inertiaOverridden,
        "inertiaTensorScale is consumed only while the override is active — slider is meaningless (inert) with the "
        "override off.",
        ""));
    list.push_back(S(
        "phys-inertia-yaw", kCat, "Yaw Inertia (Y)",
        "Resistance to turning left/right. Lower = snappier direction changes and easier spins; higher = more stable "
        "and slower to rotate.",
        [](const Ctx& c) { return c.V()->AeroDynamics()->inertiaTensorScale.y; },
        [](const Ctx& c, float v) { setInertiaScale(c, 1, v); }, "x", "0.##", 0.25f, 3, inertiaOverridden,
        "Consumed only while overrideInertiaTensor is on.", ""));
    list.push_back(S(
        "phys-inertia-roll", kCat, "Roll Inertia (Z)",
        "Resistance to leaning side to side in corners. Lower = quicker, livelier body lean; higher = slower, more "
        "damped roll.",
        [](const Ctx& c) { return c.V()->AeroDynamics()->inertiaTensorScale.z; },
        [](const Ctx& c, float v) { setInertiaScale(c, 2, v); }, "x", "0.##", 0.25f, 3, inertiaOverridden,
        "Consumed only while overrideInertiaTensor is on.", ""));
    // The reader shows the first wheel's height as the figure for the car, while the setter writes
    // every wheel that has a collider. Wheels that differed before are made equal by the first
    // change.
    list.push_back(S(
        "phys-force-app-point", kCat, "Tire Force Height",
        "Where tire forces push on the body. 0 = realistic body sway in corners; 0.25 = most stable with almost no "
        "lean.",
        [](const Ctx& c) {
            const Ref<WheelCollider> collider = c.V()->AllWheelColliders().at(0)->WheelCollider();
            // The 0.1 is only shown while the first wheel has no collider. Nothing is written to
            // the wheel.
            return collider ? collider->forceHeight() : 0.1f;
        },
        [](const Ctx& c, float v) {
            // This setting belongs to each collider, so the loop visits them all, whereas the
            // sub-steps stop after one wheel.
            for (const Ref<Vekt_WheelCollider>& wheel : c.V()->AllWheelColliders())
                if (wheel && wheel->WheelCollider()) wheel->WheelCollider()->setForceHeight(v);
        },
        "m", "0.##", 0, 0.25f, hasWheels,
        "Needs at least one Vekt_WheelCollider; the array getter re-scans children when empty.", ""));
    // The limit is in radians per second: 0.5 is about 29 degrees per second and 20 is a little
    // over three turns per second.
    list.push_back(S(
        "phys-max-angular-velocity", kCat, "Max Spin Rate",
        "Caps how fast the car can rotate overall. Lower stops violent spins after big hits; higher allows wilder "
        "spin-outs.",
        [](const Ctx& c) { return c.V()->Rigid()->maxSpin(); },
        [](const Ctx& c, float v) { c.V()->Rigid()->setMaxSpin(v); }, "rad/s", "0.##", 0.5f, 20, nullptr, "", ""));
    // The reader casts the profile enum to an index and the setter casts the index back, so the
    // labels have to stay in the order of the enum values. "OffRoad" is index 2 and must be the
    // profile with value 2.
    list.push_back(E(
        "phys-wheel-substeps", kCat, "Wheel Simulation Quality",
        "How finely the wheel physics is simulated. Realistic suits road cars, OffRoad helps on bumpy ground, "
        "HighSpeed for very fast racing.",
        {"Realistic", "Arcade", "OffRoad", "HighSpeed"},
        [](const Ctx& c) { return int32_t(c.V()->wheelSubstepProfile); }, setWheelSubsteps, hasWheels,
        "Sub-steps are set on a live wheel collider, and one wheel sets them for the whole car, since the physics "
        "engine keeps them per rigid body: the car needs at least one wheel.",
        "Per car: the physics engine keeps the setting per rigid body."));
    // The three parts share one numbering: presetLabels puts "Off" after the presets,
    // currentPreset reports the preset count for it, and choosePreset treats that number as a
    // request to clear. A change to one has to be made in all.
    list.push_back(
        E("phys-behavior-preset", kCat, "Handling Preset",
          "Applies a whole handling personality (grip, helpers, suspension feel) to every car in the scene. Off stops "
          "preset control but keeps current values.",
          presetLabels(), currentPreset, choosePreset, hasPresets,
          "Needs the behaviorTypes preset array on the runtime settings clone.", ""));
    // Only flips a flag on the car. Nothing is applied or restored here, so values that a preset
    // has already overwritten do not come back by turning it on.
    list.push_back(T(
        "phys-lock-manual-tuning", kCat, "Lock Manual Tuning",
        "Protects this car's slider tweaks from being overwritten when a handling preset is applied. Turn on before "
        "hand-tuning.",
        [](const Ctx& c) { return c.V()->ineffectiveBehavior; },
        [](const Ctx& c, bool v) { c.V()->ineffectiveBehavior = v; }, nullptr, "", ""));
    list.push_back(R(
        "phys-mass", kCat, "Vehicle Mass",
        "The car's total weight in kilograms. Heavier cars accelerate and stop more slowly but carry more momentum "
        "through impacts.",
        [](const Ctx& c) { return Vekt_FeatureLabText::Number(c.V()->Rigid()->mass()); }, nullptr, "", ""));
}
