/*
 * Checks that the catalogue's entries are wired to the right members of the car. For the first
 * five tables a list of probes is walked: each entry is written through its own setter and the
 * member read straight off the car, so an entry that reads and writes the wrong member in
 * agreement with itself still fails. What a walk writes stays written, so later probes and the
 * checks after it build on that state. Other tests cover gearing, shifting, missing parts, the
 * number of entries of each kind, and the lab's reset.
 */
#include "CarTest.h"

#include "engine/core/Text.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/car/addons/Vekt_Limiter.h"
#include "game/car/addons/Vekt_Nos.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Clutch.h"
#include "game/car/drivetrain/Vekt_Differential.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/effects/Vekt_WheelBlur.h"
#include "game/car/handling/Vekt_AeroDynamics.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/lab/Vekt_FeatureLab.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"
#include "game/car/settings/Vekt_BehaviorType.h"
#include "game/car/settings/Vekt_RuntimeSettings.h"
#include "game/car/settings/Vekt_Settings.h"

namespace {

using Cat = Vekt_FeatureLabCategory;
using Car = Vekt_CarController;

/// The member an entry names, read straight off the car: a flag or an enumeration as a number, or a readout's text.
struct Probe {
    // Probes must stand in the catalogue's order, because walk compares the two id lists as they
    // are.
    const char* id;
    // Needed for toggles, sliders and enumerations, where walk calls it without a check; left null
    // for readouts and actions.
    std::function<float(Car&)> path;
    // Needed for readouts. For an action it is optional and gives the expected status; without it
    // only the button's label is checked.
    std::function<std::string(Car&)> text;
    /// Makes the entry available, when the walk's earlier writes have not.
    std::function<void(Car&)> prepare;
};

// The fixed culture keeps the decimal separator a point whatever the machine's locale, as in the
// "0.75" expected further down.
std::string number(float value) {
    return text::number(value, "", text::Culture::English);
}
std::string flag(bool value) {
    return std::string(text::boolean(value));
}

/// Each table, walked against the fully fitted test car: every entry is written through the lab and its path read
/// back from the car itself.
class FeatureLabTablesTest : public CarTest {
protected:
    // No lab is made here: the entries come straight from the catalogue and are called directly.
    void SetUp() override {
        spawn("Testes/CarroCompleto");
        entries = Vekt_FeatureLabCatalog::Build();
    }

    // An unknown id records a failure and gives null; the failure does not stop the test, so walk
    // checks the result before using it.
    std::shared_ptr<Vekt_FeatureLabEntry> entry(std::string_view id) const {
        for (const auto& each : entries)
            if (each->id == id) return each;
        ADD_FAILURE() << "no entry " << id;
        return nullptr;
    }
    // Also gives null when the id exists but its entry is of another kind, and no failure is
    // recorded for that. The kind asked for must match the catalogue.
    template <class Kind> std::shared_ptr<Kind> as(std::string_view id) const {
        return std::dynamic_pointer_cast<Kind>(entry(id));
    }

    // Checks the table's ids, then takes the probes one by one and tests each entry according to
    // its kind. Values are not put back afterwards. A failed ASSERT in here leaves walk but not
    // the test that called it, so the checks after the walk still run.
    void walk(Cat category, const std::vector<Probe>& probes) {
        std::vector<std::string> ids, expected;
        for (const auto& each : entries)
            if (each->category == category) ids.push_back(each->id);
        for (const Probe& probe : probes) expected.push_back(probe.id);
        // Catches an entry that is missing, extra or out of order, so a new entry in the table
        // needs a probe at the same place.
        EXPECT_EQ(ids, expected);

        for (const Probe& probe : probes) {
            SCOPED_TRACE(probe.id);
            const auto subject = entry(probe.id);
            if (!subject) continue;
            // Must come before the availability check, since its purpose is to make that check
            // pass.
            if (probe.prepare) probe.prepare(*car);
            ASSERT_TRUE(subject->IsAvailable(&ctx)) << subject->availabilityReason;
            EXPECT_FALSE(subject->name.empty() || subject->description.empty());
            if (const auto toggle = std::dynamic_pointer_cast<Vekt_FeatureLabToggle>(subject)) {
                const bool before = toggle->get(ctx);
                // The member is compared before and after the write. A path to some other flag
                // might agree once by chance, but it would not flip along with the toggle.
                EXPECT_EQ(probe.path(*car), before);
                toggle->set(ctx, !before);
                EXPECT_EQ(probe.path(*car), !before);
                EXPECT_EQ(toggle->get(ctx), !before);
            } else if (const auto slider = std::dynamic_pointer_cast<Vekt_FeatureLabSlider>(subject)) {
                EXPECT_LT(slider->min, slider->max);
                // A point off the middle of the range, with a second one in case the slider
                // already stands there. For 0 to 1 the target is 0.37, or 0.61 if the current
                // value is within 0.001 of 0.37. Without that, a setter that does nothing could
                // pass.
                float target = math::lerp(slider->min, slider->max, 0.37f);
                if (std::abs(target - slider->get(ctx)) < 1e-3f) target = math::lerp(slider->min, slider->max, 0.61f);
                slider->set(ctx, target);
                // The tolerance grows with the target: 0.001 for a target of 100. It allows for
                // rounding where a value is converted on its way in or out.
                EXPECT_NEAR(probe.path(*car), target, std::abs(target) * 1e-5f);
                EXPECT_NEAR(slider->get(ctx), target, std::abs(target) * 1e-5f);
            } else if (const auto choice = std::dynamic_pointer_cast<Vekt_FeatureLabEnum>(subject)) {
                // The next choice, wrapping at the end: with three labels, 2 goes to 0. With two
                // or more labels this differs from the standing one.
                const int32_t target = (choice->get(ctx) + 1) % int32_t(choice->labels.size());
                choice->set(ctx, target);
                EXPECT_EQ(probe.path(*car), target);
                EXPECT_EQ(choice->get(ctx), target);
            } else if (const auto readout = std::dynamic_pointer_cast<Vekt_FeatureLabReadout>(subject)) {
                EXPECT_EQ(readout->read(ctx), probe.text(*car));
            } else if (const auto action = std::dynamic_pointer_cast<Vekt_FeatureLabAction>(subject)) {
                // Actions are not invoked by the walk; tests that need their effect invoke them on
                // their own.
                EXPECT_FALSE(action->buttonLabel.empty());
                if (probe.text) {
                    ASSERT_TRUE(action->status);
                    EXPECT_EQ(action->status(ctx), probe.text(*car));
                }
            }
        }
    }

    int count(Cat category) const {
        return int(
            std::count_if(entries.begin(), entries.end(), [&](const auto& e) { return e->category == category; }));
    }

    Vekt_FeatureLabEntries entries;
    // Left as constructed: the entries reach the spawned car without it being put in here.
    Vekt_FeatureLabContext ctx;
};

TEST_F(FeatureLabTablesTest, Assists) {
    // The test car has no limiter of its own, and the speed limiter's status needs one to be
    // available and to be read by its probe.
    addAddon<Vekt_Limiter>();
    // The probes hold these helpers by reference, which works because walk has finished with them
    // before they go out of scope.
    const auto st = [](Car& c) { return c.Stability(); };
    const auto in = [](Car& c) { return c.Inputs(); };
    walk(Cat::Assists,
         {
             {"abs", [&](Car& c) { return float(st(c)->ABS); }},
             {"abs-intensity", [&](Car& c) { return st(c)->ABSIntensity; }},
             {"esp", [&](Car& c) { return float(st(c)->ESP); }},
             {"esp-intensity", [&](Car& c) { return st(c)->ESPIntensity; }},
             {"esp-mode", [&](Car& c) { return float(st(c)->espMode); }},
             {"esp-preserve-speed", [&](Car& c) { return st(c)->preserveSpeedFactor; }},
             {"tcs", [&](Car& c) { return float(st(c)->TCS); }},
             {"tcs-intensity", [&](Car& c) { return st(c)->TCSIntensity; }},
             {"steering-helper", [&](Car& c) { return float(st(c)->steeringHelper); }},
             {"steering-helper-strength", [&](Car& c) { return st(c)->steerHelperStrength; }},
             {"traction-helper", [&](Car& c) { return float(st(c)->tractionHelper); }},
             {"traction-helper-strength", [&](Car& c) { return st(c)->tractionHelperStrength; }},
             {"angular-drag-helper", [&](Car& c) { return float(st(c)->angularDragHelper); }},
             {"angular-drag-helper-strength", [&](Car& c) { return st(c)->angularDragHelperStrength; }},
             {"counter-steering", [&](Car& c) { return float(in(c)->counterSteering); }},
             {"counter-steer-factor", [&](Car& c) { return in(c)->counterSteerFactor; }},
             {"steering-limiter", [&](Car& c) { return float(in(c)->steeringLimiter); }},
             {"cruise-control", [&](Car& c) { return float(in(c)->cruiseControl); }},
             {"cruise-target-speed", [&](Car& c) { return in(c)->cruiseTargetSpeed; }},
             {"hill-start-assist", [&](Car& c) { return float(in(c)->hillStartAssist); }},
             {"hill-hold-lamp", nullptr, [&](Car& c) { return flag(in(c)->hillHoldActive); }},
             {"speed-limiter-status", nullptr,
              [](Car& c) { return flag(c.OtherAddonsManager()->Limiter()->limitingNow); }},
             {"auto-reverse", [&](Car& c) { return float(in(c)->autoReverse); }},
             {"inverse-throttle-on-reverse", [&](Car& c) { return float(in(c)->inverseThrottleBrakeOnReverse); }},
             {"assist-authority", nullptr, [](Car& c) { return number(math::clamp01(1 - c.handbrakeInput_V)); }},
         });
    EXPECT_EQ(count(Cat::Assists), 25);

    // Spin damping off hands the damping back to the preset.
    const auto spin = as<Vekt_FeatureLabToggle>("angular-drag-helper");
    // Worked out the same way as the expected result needs it: the preset's drag, or 0.1 when the
    // car has no preset.
    const Vekt_BehaviorType* preset = car->GetVehicleBehaviorType();
    const float presetDrag = preset ? preset->angularDrag : 0.1f;
    // Switching the helper on must leave this 3 alone; switching it off must replace it.
    car->Rigid()->setAngularDamping(3);
    spin->set(ctx, true);
    EXPECT_EQ(car->Rigid()->angularDamping(), 3);
    spin->set(ctx, false);
    EXPECT_FLOAT_EQ(car->Rigid()->angularDamping(), presetDrag);

    const auto authority = as<Vekt_FeatureLabReadout>("assist-authority");
    // The readout is 1 minus the handbrake, held between 0 and 1: 0.25 gives 0.75, while 1.5 would
    // give -0.5 and reads 0.
    car->handbrakeInput_V = 0.25f;
    EXPECT_EQ(authority->read(ctx), "0.75");
    car->handbrakeInput_V = 1.5f;
    EXPECT_EQ(authority->read(ctx), "0");

    // Setters store what they are given; only the panel keeps to the range.
    as<Vekt_FeatureLabSlider>("cruise-target-speed")->set(ctx, 400);
    EXPECT_EQ(car->Inputs()->cruiseTargetSpeed, 400);
}

TEST_F(FeatureLabTablesTest, Engine) {
    const auto en = [](Car& c) { return c.Engine(); };
    // Order matters in this table. The probe for automatic gearing flips it, and the top speed
    // right after it is available only with automatic gearing on, so that probe switches it on
    // again first.
    walk(Cat::Engine,
         {
             {"engine-max-torque", [&](Car& c) { return en(c)->maximumTorqueAsNM; }},
             {"engine-max-rpm", [&](Car& c) { return en(c)->maxEngineRPM; }},
             {"engine-min-rpm", [&](Car& c) { return en(c)->minEngineRPM; }},
             {"engine-rev-limiter", [&](Car& c) { return float(en(c)->engineRevLimiter); }},
             {"engine-launch-control", [&](Car& c) { return float(en(c)->launchControlEnabled); }},
             {"engine-launch-armed-lamp", nullptr, [&](Car& c) { return flag(en(c)->launchControlActive); }},
             {"engine-friction", [&](Car& c) { return en(c)->engineFriction; }},
             {"engine-inertia", [&](Car& c) { return en(c)->engineInertia; }},
             {"engine-auto-diff-ratio", [&](Car& c) { return float(en(c)->autoCalculateDifferentialRatio); }},
             {"engine-max-speed", [&](Car& c) { return en(c)->maximumSpeed; }, nullptr,
              [&](Car& c) { en(c)->autoCalculateDifferentialRatio = true; }},
             {"engine-rev-cut-lamp", nullptr, [&](Car& c) { return flag(en(c)->cutFuel); }},
         });
    EXPECT_EQ(count(Cat::Engine), 11);
}

// Kept apart from the walk, which leaves automatic gearing in the other state.
TEST_F(FeatureLabTablesTest, AutomaticGearingDecidesWhetherTheTopSpeedAndRedlineRegearTheCar) {
    const auto gearing = as<Vekt_FeatureLabToggle>("engine-auto-diff-ratio");
    const auto maxSpeed = entry("engine-max-speed");
    const auto redline = as<Vekt_FeatureLabSlider>("engine-max-rpm");
    const Ref<Vekt_Differential> differential = car->Differentials().at(0);

    // With automatic gearing off, the final drive belongs to whoever set it: a redline 1500 higher
    // must not move it, and the top speed cannot be offered.
    gearing->set(ctx, false);
    EXPECT_FALSE(maxSpeed->IsAvailable(&ctx));
    const float handTuned = differential->finalDriveRatio;
    redline->set(ctx, redline->get(ctx) + 1500);
    EXPECT_EQ(differential->finalDriveRatio, handTuned);

    // Written to the field directly, not through the entry; the new ratio is read only after the
    // toggle has been set.
    car->Engine()->maximumSpeed = 180;
    gearing->set(ctx, true); // re-gears at once
    EXPECT_TRUE(maxSpeed->IsAvailable(&ctx));
    const float at180 = differential->finalDriveRatio;
    EXPECT_NE(at180, handTuned);
    // Takes back the 1500 added above, so the redline is where the test found it and any change in
    // the ratio comes from this step.
    redline->set(ctx, redline->get(ctx) - 1500);
    EXPECT_LT(differential->finalDriveRatio, at180); // a lower redline needs shorter gearing for the same speed
}

TEST_F(FeatureLabTablesTest, Drivetrain) {
    // Set up before the walk, whose last probe expects the timer over the duration: 0.5 / 2 =
    // 0.25.
    const Ref<Vekt_Nos> nos = addAddon<Vekt_Nos>();
    nos->durationTime = 2;
    nos->timer = 0.5f;
    const auto gb = [](Car& c) { return c.Gearbox(); };
    // Park, neutral and reverse show their letter even during a shift; the dots appear only for
    // the remaining states. The gear index starts at 0, hence the 1 added.
    const auto gearText = [&](Car& c) -> std::string {
        switch (gb(c)->currentGearState.gearState) {
        case Vekt_Gearbox::GearState::Park: return "P";
        case Vekt_Gearbox::GearState::Neutral: return "N";
        case Vekt_Gearbox::GearState::InReverseGear: return "R";
        default: return gb(c)->shiftingNow ? "..." : std::to_string(gb(c)->currentGear + 1);
        }
    };
    const auto ready = [&](Car& c) -> std::string { return gb(c)->shiftingNow ? "SHIFTING" : "READY"; };
    // Differential members are read off the last differential, so on a car with several a setter
    // that stopped at the first would fail. Reverse is expected to be ready because the car has
    // not been driven.
    walk(Cat::Drivetrain,
         {
             {"drivetrain-transmission-type", [&](Car& c) { return float(gb(c)->transmissionType); }},
             {"drivetrain-shift-up-rpm", [&](Car& c) { return gb(c)->shiftUpRPM; }},
             {"drivetrain-shift-down-rpm", [&](Car& c) { return gb(c)->shiftDownRPM; }},
             {"drivetrain-shift-threshold", [&](Car& c) { return gb(c)->shiftThreshold; }},
             {"drivetrain-shift-time", [&](Car& c) { return gb(c)->shiftingTime; }},
             {"drivetrain-clutch-inertia", [](Car& c) { return c.Clutch()->clutchInertia; }},
             {"drivetrain-differential-type", [](Car& c) { return float(c.Differentials().back()->differentialType); }},
             {"drivetrain-final-drive-ratio", [](Car& c) { return c.Differentials().back()->finalDriveRatio; }},
             {"drivetrain-drive-type", nullptr,
              [](Car& c) -> std::string {
                  // The label follows which axles are powered, not a stored setting.
                  const bool front = c.FrontAxle()->isPower, rear = c.RearAxle()->isPower;
                  return front && rear ? "AWD" : front ? "FWD" : rear ? "RWD" : "None";
              }},
             {"drivetrain-gear-readout", nullptr, gearText},
             {"drivetrain-shift-up-action", nullptr, ready},
             {"drivetrain-shift-down-action", nullptr, ready},
             {"drivetrain-shift-reverse-action", nullptr, [](Car&) -> std::string { return "READY"; }},
             {"drivetrain-nos-amount", nullptr, [](Car&) -> std::string { return "0.25"; }},
         });
    EXPECT_EQ(count(Cat::Drivetrain), 14);
    // Writing the ratio by hand keeps the engine from working it out again.
    EXPECT_FALSE(car->Engine()->autoCalculateDifferentialRatio);
    // A duration of 0 must still give a finite number: the expected 50 is 0.5 divided by 0.01.
    nos->durationTime = 0;
    EXPECT_EQ(as<Vekt_FeatureLabReadout>("drivetrain-nos-amount")->read(ctx), "50");
}

TEST_F(FeatureLabTablesTest, TheShiftActionsLeaveTheDecisionToTheGearbox) {
    const Ref<Vekt_Gearbox> gearbox = car->Gearbox();
    // Manual, so the gearbox does not shift by itself between the checks. At 0.3 seconds a shift
    // is still under way right after invoke and is over once 0.5 seconds have run.
    gearbox->transmissionType = Vekt_Gearbox::TransmissionType::Manual;
    gearbox->shiftingTime = 0.3f;
    const auto up = as<Vekt_FeatureLabAction>("drivetrain-shift-up-action");
    const auto gear = as<Vekt_FeatureLabReadout>("drivetrain-gear-readout");
    const auto reverse = as<Vekt_FeatureLabAction>("drivetrain-shift-reverse-action");
    run(0.5);
    EXPECT_EQ(gear->read(ctx), "1");
    up->invoke(ctx);
    // Read with no frame after invoke: the status and the gear readout must show the shift at
    // once.
    EXPECT_EQ(up->status(ctx), "SHIFTING");
    EXPECT_EQ(gear->read(ctx), "...");
    run(0.5);
    EXPECT_EQ(gear->read(ctx), "2");

    ASSERT_TRUE(reach(30));
    // The status warns, but the action can still be invoked; it is the gearbox that refuses, and
    // the gear must not become reverse.
    EXPECT_EQ(reverse->status(ctx), "TOO FAST");
    reverse->invoke(ctx);
    run(0.5);
    EXPECT_NE(gear->read(ctx), "R");
}

TEST_F(FeatureLabTablesTest, PhysicsAndAero) {
    const auto ae = [](Car& c) { return c.AeroDynamics(); };
    const Vekt_Settings& settings = *Vekt_RuntimeSettings::VektSettingsInstance();
    // The number of presets is also the index of the "Off" choice that follows them.
    const int presets = int(settings.behaviorTypes.size());
    ASSERT_GE(presets, 2); // "Race" and "Drift"
    // The air drag's probe has to come before the one that flips "Cut Drag On Throttle", because
    // the drag is no longer available once that is on.
    walk(Cat::PhysicsAero,
         {
             {"phys-downforce", [&](Car& c) { return ae(c)->downForce; }},
             {"phys-downforce-applied", nullptr,
              [&](Car& c) {
                  // The speed is in km/h and negative speeds count by their size; the force grows
                  // with the square of the speed in m/s, and is 0 off the ground.
                  const float ms = std::abs(c.speed) / 3.6f;
                  return number(c.IsGrounded() ? ae(c)->downForce * ms * ms * 0.15f : 0);
              }},
             {"phys-air-drag", [](Car& c) { return c.Rigid()->linearDamping(); }},
             {"phys-ignore-drag-on-accel", [&](Car& c) { return float(ae(c)->ignoreRigidbodyDragOnAccelerate); }},
             {"phys-com-height", [&](Car& c) { return ae(c)->COM()->localPosition().y; }},
             {"phys-inertia-override", [&](Car& c) { return float(ae(c)->overrideInertiaTensor); }},
             {"phys-inertia-pitch", [&](Car& c) { return ae(c)->inertiaTensorScale.x; }},
             {"phys-inertia-yaw", [&](Car& c) { return ae(c)->inertiaTensorScale.y; }},
             {"phys-inertia-roll", [&](Car& c) { return ae(c)->inertiaTensorScale.z; }},
             {"phys-force-app-point", [](Car& c) { return c.AllWheelColliders()[0]->WheelCollider()->forceHeight(); }},
             {"phys-max-angular-velocity", [](Car& c) { return c.Rigid()->maxSpin(); }},
             {"phys-wheel-substeps", [](Car& c) { return float(c.wheelSubstepProfile); }},
             {"phys-behavior-preset",
              [&](Car&) {
                  // Fetched afresh from the shared settings. Without an override the expected
                  // choice is "Off", whatever index is still stored.
                  const Vekt_Settings& s = *Vekt_RuntimeSettings::VektSettingsInstance();
                  return float(s.overrideBehavior ? s.behaviorSelectedIndex : presets);
              }},
             {"phys-lock-manual-tuning", [](Car& c) { return float(c.ineffectiveBehavior); }},
             {"phys-mass", nullptr, [](Car& c) { return number(c.Rigid()->mass()); }},
         });
    EXPECT_EQ(count(Cat::PhysicsAero), 15);
    // Writing the substep profile must also raise this flag, not just store the profile.
    EXPECT_TRUE(car->overrideWheelSubstepProfile);

    // "Cut Drag On Throttle" is on now: the aerodynamics part owns the body's damping.
    EXPECT_FALSE(entry("phys-air-drag")->IsAvailable(&ctx));
    // The other inertia axes are kept, and the multiplier mode forced.
    car->AeroDynamics()->inertiaTensorMode = Vekt_AeroDynamics::InertiaTensorMode::AbsoluteOverride;
    as<Vekt_FeatureLabSlider>("phys-inertia-yaw")->set(ctx, 2);
    EXPECT_EQ(car->AeroDynamics()->inertiaTensorMode, Vekt_AeroDynamics::InertiaTensorMode::Multiplier);
    // The walk left the pitch scale at 37% of its range, 0.25 + 2.75 × 0.37 = 1.2675, and writing
    // the yaw must not disturb it.
    EXPECT_FLOAT_EQ(car->AeroDynamics()->inertiaTensorScale.x, math::lerp(0.25f, 3, 0.37f));

    // Presets then "Off"; past the last preset is "Off", which clears the override.
    const auto preset = as<Vekt_FeatureLabEnum>("phys-behavior-preset");
    // With two presets the indices 0 and 1 pick them and 2 means "Off".
    ASSERT_EQ(int(preset->labels.size()), presets + 1);
    EXPECT_EQ(preset->labels.back(), "Off");
    EXPECT_EQ(preset->labels[0], settings.behaviorTypes[0].behaviorName);
    preset->set(ctx, presets - 1);
    EXPECT_EQ(preset->get(ctx), presets - 1);
    preset->set(ctx, presets);
    EXPECT_FALSE(Vekt_RuntimeSettings::VektSettingsInstance()->overrideBehavior);
    EXPECT_EQ(preset->get(ctx), presets);
    // Choosing a preset after "Off" must bring the override back, or the getter would go on giving
    // the "Off" index.
    preset->set(ctx, 0);
    EXPECT_EQ(preset->get(ctx), 0);

    // On the ground at 36 km/h with a coefficient of 10: 10 × 10² × 0.15.
    car->AeroDynamics()->downForce = 10;
    // Set by hand and read before another frame runs, so the simulation does not get to replace
    // it.
    car->speed = 36;
    ASSERT_TRUE(car->IsGrounded());
    EXPECT_EQ(as<Vekt_FeatureLabReadout>("phys-downforce-applied")->read(ctx), "150");
}

TEST_F(FeatureLabTablesTest, Wheels) {
    // Values are mostly read off the last wheel: a setter that reached the first one alone would
    // fail there. The first serves for comparison in the checks after the walk.
    const auto first = [](Car& c) { return c.AllWheelColliders()[0]->WheelCollider(); };
    const auto last = [](Car& c) { return c.AllWheelColliders().back(); };
    // Adding the flag counts the flat wheels, so on this car the text runs from "0/4 flat" to "4/4
    // flat".
    const auto flats = [](Car& c) {
        int flat = 0;
        for (const auto& wheel : c.AllWheelColliders()) flat += wheel->deflated;
        return std::to_string(flat) + "/" + std::to_string(c.AllWheelColliders().size()) + " flat";
    };
    walk(Cat::Wheels,
         {
             {"wheels-suspension-spring", [&](Car& c) { return last(c)->WheelCollider()->suspension().spring; }},
             {"wheels-suspension-damper", [&](Car& c) { return last(c)->WheelCollider()->suspension().damper; }},
             {"wheels-suspension-distance", [&](Car& c) { return last(c)->WheelCollider()->travel(); }},
             {"wheels-suspension-target-pos",
              [&](Car& c) { return last(c)->WheelCollider()->suspension().targetPosition; }},
             {"wheels-grip", [&](Car& c) { return last(c)->grip; }},
             {"wheels-camber", [&](Car& c) { return last(c)->camber; }},
             {"wheels-deflate", nullptr, flats},
             {"wheels-inflate", nullptr, flats},
             {"wheels-draw-skid", [&](Car& c) { return float(last(c)->drawSkid); }},
         });
    EXPECT_EQ(count(Cat::Wheels), 9);
    // Besides the collider's spring, the wheel's stored base value must follow the slider.
    EXPECT_EQ(last(*car)->BaseSuspensionSpring, first(*car)->suspension().spring);

    const auto deflate = as<Vekt_FeatureLabAction>("wheels-deflate");
    const auto inflate = as<Vekt_FeatureLabAction>("wheels-inflate");
    // Pressed here because the walk only looks at the status. Deflating comes first, so that
    // inflating has something to undo.
    deflate->invoke(ctx);
    EXPECT_EQ(deflate->status(ctx), "4/4 flat");
    inflate->invoke(ctx);
    EXPECT_EQ(inflate->status(ctx), "0/4 flat");

    // This setter holds its value to at most 1, unlike the cruise speed, which keeps what it is
    // given beyond the slider's range.
    as<Vekt_FeatureLabSlider>("wheels-suspension-target-pos")->set(ctx, 1.3f);
    EXPECT_EQ(first(*car)->suspension().targetPosition, 1);

    // The spring keeps each wheel's own damper.
    last(*car)->SetSuspensionForces(first(*car)->suspension().spring, 1234);
    as<Vekt_FeatureLabSlider>("wheels-suspension-spring")->set(ctx, 60000);
    // The two wheels now differ in damper. A setter that copied one wheel's damper to the others
    // would break one of these two checks.
    EXPECT_EQ(last(*car)->WheelCollider()->suspension().damper, 1234);
    EXPECT_NE(first(*car)->suspension().damper, 1234);
}

} // namespace

namespace {

// Takes parts off the car one after another without putting them back, so each count also depends
// on the removals before it.
TEST_F(FeatureLabTablesTest, EntriesAreAvailableWhileThePartsTheyNameAreThere) {
    const auto available = [&](Cat category) {
        int n = 0;
        for (const auto& each : entries)
            if (each->category == category) n += each->IsAvailable(&ctx);
        return n;
    };
    // The part is destroyed first and the car's own reference then cleared, so that nothing below
    // goes through a reference to a destroyed part. The engine and the aerodynamics are taken off
    // in the same way.
    destroyNow(car->Stability());
    car->SetStability(nullptr);
    // Leaves 9, which is the number of assist entries whose members sit on the car's inputs.
    EXPECT_EQ(available(Cat::Assists), 25 - 15 - 1); // and the speed limiter, which this car lacks
    EXPECT_TRUE(entry("counter-steering")->IsAvailable(&ctx));

    destroyNow(car->Engine());
    car->SetEngine(nullptr);
    EXPECT_EQ(available(Cat::Engine), 0);

    destroyNow(car->AeroDynamics());
    car->SetAeroDynamics(nullptr);
    // The drag is the body's own damping, so it stays available without the aerodynamics part,
    // whose drag option can otherwise take it away.
    EXPECT_TRUE(entry("phys-air-drag")->IsAvailable(&ctx));
    EXPECT_FALSE(entry("phys-downforce")->IsAvailable(&ctx));
    EXPECT_FALSE(entry("phys-com-height")->IsAvailable(&ctx));

    // A first wheel without its collider: the suspension goes, the rest stays.
    destroyNow(car->OtherAddonsManager()->WheelBlur()); // which would miss that wheel on its way out
    destroyNow(car->AllWheelColliders()[0]->WheelCollider());
    // The four suspension sliders go; grip, camber, the two tyre actions and the skid marks do not
    // depend on the first wheel's collider.
    EXPECT_EQ(available(Cat::Wheels), 9 - 4);
    // Without the first wheel's collider the getter falls back to 0.1 and does not throw.
    EXPECT_EQ(as<Vekt_FeatureLabSlider>("phys-force-app-point")->get(ctx), 0.1f);
    // The write must get through even though one wheel has no collider to receive it.
    as<Vekt_FeatureLabEnum>("phys-wheel-substeps")->set(ctx, 2);
    EXPECT_EQ(car->wheelSubstepProfile, Vekt_WheelSubstepProfile::OffRoad);

    // An accessor whose part is gone throws, for its caller to catch.
    EXPECT_THROW(as<Vekt_FeatureLabSlider>("engine-max-torque")->get(ctx), std::exception);
    takeLog(LogLevel::Warning);
    takeLog(LogLevel::Error);
}

} // namespace

namespace {

// One row of expected or found counts. Rows are filled by position, so the order of these fields
// has to match the numbers in the table below.
struct Kinds {
    Cat category;
    int toggles, sliders, enums, actions, readouts;
};

// Each table's kinds, in the catalogue's order of tables: 147 entries, 43 toggles, 51 sliders, 8 enums, 25 actions
// and 20 readouts in all.
TEST(FeatureLabCatalogTest, EachTableHoldsItsKindsOfEntry) {
    // Needs no fixture: the list is built without a car in the scene.
    const Vekt_FeatureLabEntries entries = Vekt_FeatureLabCatalog::Build();
    EXPECT_EQ(entries.size(), 147u);
    Kinds total{};
    for (const Kinds& expected : {
             // A row's numbers add up to its table's size: 12 + 9 + 1 + 0 + 3 = 25 for the
             // assists, the count checked after that table's walk. A new entry therefore changes
             // its row, the totals and the 147.
             Kinds{Cat::Assists, 12, 9, 1, 0, 3},
             Kinds{Cat::Engine, 3, 6, 0, 0, 2},
             Kinds{Cat::Drivetrain, 0, 6, 2, 3, 3},
             Kinds{Cat::PhysicsAero, 3, 8, 2, 0, 2},
             Kinds{Cat::Wheels, 1, 6, 0, 2, 0},
             Kinds{Cat::Camera, 8, 9, 1, 2, 0},
             Kinds{Cat::Lights, 6, 0, 0, 0, 1},
             Kinds{Cat::AudioVfx, 3, 4, 0, 1, 1},
             Kinds{Cat::Damage, 3, 1, 1, 7, 6},
             Kinds{Cat::Systems, 4, 2, 1, 10, 2},
         }) {
        // The counts not named here start at 0.
        Kinds found{expected.category};
        for (const auto& entry : entries) {
            if (entry->category != expected.category) continue;
            // A cast that fails gives null and adds 0, so an entry raises the count of the kind it
            // really is, whatever its id or name suggests.
            found.toggles += bool(std::dynamic_pointer_cast<Vekt_FeatureLabToggle>(entry));
            found.sliders += bool(std::dynamic_pointer_cast<Vekt_FeatureLabSlider>(entry));
            found.enums += bool(std::dynamic_pointer_cast<Vekt_FeatureLabEnum>(entry));
            found.actions += bool(std::dynamic_pointer_cast<Vekt_FeatureLabAction>(entry));
            found.readouts += bool(std::dynamic_pointer_cast<Vekt_FeatureLabReadout>(entry));
        }
        // Adds what was found, not what was expected, so the totals check the catalogue itself.
        // The category has no meaning in a sum and is left at its default.
        total = {{},
                 total.toggles + found.toggles,
                 total.sliders + found.sliders,
                 total.enums + found.enums,
                 total.actions + found.actions,
                 total.readouts + found.readouts};
        SCOPED_TRACE(int(expected.category));
        EXPECT_EQ(found.toggles, expected.toggles);
        EXPECT_EQ(found.sliders, expected.sliders);
        EXPECT_EQ(found.enums, expected.enums);
        EXPECT_EQ(found.actions, expected.actions);
        EXPECT_EQ(found.readouts, expected.readouts);
    }
    // These add up to the 147 entries counted above; a category absent from the table would leave
    // them short.
    EXPECT_EQ(total.toggles, 43);
    EXPECT_EQ(total.sliders, 51);
    EXPECT_EQ(total.enums, 8);
    EXPECT_EQ(total.actions, 25);
    EXPECT_EQ(total.readouts, 20);
}

} // namespace

namespace {

TEST_F(FeatureLabTablesTest, ResetAllPutsBackWhatTheCarHadWhenItArrived) {
    const Ref<Vekt_FeatureLab> lab = SceneObject::create("Lab")->add<Vekt_FeatureLab>();
    // Called by hand to tell the lab of the car, before anything is changed: this is the state
    // that ResetAll has to return to.
    lab->OnVehicleChanged(car);
    run(0.1);
    std::map<std::string, Vekt_FeatureLabValue> before;
    // Keeps to the tables up to the wheels by comparing enumeration values, so reordering the
    // categories changes what is covered. Entries that are unavailable now, or have no value to
    // capture, are neither written nor compared.
    for (const auto& each : lab->Entries())
        if (each->category <= Cat::Wheels && each->IsAvailable(&ctx))
            if (auto value = each->CaptureValue(ctx)) before.emplace(each->id, *value);
    for (const auto& each : lab->Entries()) {
        // Availability is not asked again: an earlier write may have made an entry unavailable,
        // and it is still written and must still come back.
        if (!before.contains(each->id)) continue;
        // An entry matches one of these three casts at most, so it is changed once.
        if (const auto toggle = std::dynamic_pointer_cast<Vekt_FeatureLabToggle>(each))
            toggle->set(ctx, !toggle->get(ctx));
        if (const auto slider = std::dynamic_pointer_cast<Vekt_FeatureLabSlider>(each))
            slider->set(ctx, math::lerp(slider->min, slider->max, 0.37f));
        if (const auto choice = std::dynamic_pointer_cast<Vekt_FeatureLabEnum>(each))
            choice->set(ctx, (choice->get(ctx) + 1) % int32_t(choice->labels.size()));
    }
    // At least as many entries as were recorded must be reset. There may be more, since the lab
    // also holds the later tables. ResetAll has to run before the comparison below.
    EXPECT_GT(lab->ResetAll(), int(before.size()) - 1);
    // Automatic gearing too, which putting the final drive back had switched off again.
    for (const auto& [id, value] : before) EXPECT_TRUE(entry(id)->CaptureValue(ctx) == value) << id;
    takeLog(LogLevel::Warning);
}

} // namespace
