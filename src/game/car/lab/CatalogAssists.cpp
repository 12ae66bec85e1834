// Nothing in this file is translated: the tuning lab is a developer's tool, in the car package's own words.
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/addons/Vekt_Limiter.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"
#include "game/car/lab/Vekt_FeatureLabText.h"
#include "game/car/settings/Vekt_BehaviorType.h"

namespace {

using Ctx = Vekt_FeatureLabContext;
constexpr auto kCat = Vekt_FeatureLabCategory::Assists;

// The stability getters and setters below follow this pointer without testing it, so their entries
// must carry this condition.
bool hasStability(const Ctx& c) {
    return bool(c.V()->Stability());
}
// Plays the same part for the input component, which a car may lack even when it has stability, or
// the reverse.
bool hasInputs(const Ctx& c) {
    return bool(c.V()->Inputs());
}
// Both links are tested in order: without the add-ons part, Limiter() is not called at all.
bool hasLimiter(const Ctx& c) {
    const Ref<Vekt_OtherAddons> addons = c.V()->OtherAddonsManager();
    return addons && addons->Limiter();
}

// Shared by the entries that need no longer explanation. The text only describes the need; the
// predicate passed beside it does the testing.
const char* const kNeedsStability = "Requires the optional Vekt_Stability component.";
const char* const kNeedsInputs = "Requires the optional Vekt_Input component.";

} // namespace

// Appends the entries in a fixed order, most strengths directly after their switch. The lambdas
// capture nothing and reach the car through the context given at each call, so an entry holds no
// pointer to a particular car and keeps no copy of a setting. Reads therefore show changes made
// elsewhere too.
void Vekt_FeatureLabCatalog::BuildAssists(Vekt_FeatureLabEntries& list) {
    list.push_back(T(
        "abs", kCat, "ABS",
        "Anti-lock braking. Stops the wheels locking up under hard braking so you keep steering control. Off = wheels "
        "can lock and skid.",
        [](const Ctx& c) { return c.V()->Stability()->ABS; }, [](const Ctx& c, bool v) { c.V()->Stability()->ABS = v; },
        hasStability,
        "The stability part is an optional child of the car: Vekt_MainComponent.Stability looks it up among the "
        "car's children on first use and returns null when it is absent.",
        ""));
    // The setter stores what it is given without clamping. The limits 0 and 1 are handed to the
    // entry, so a caller that uses the setter directly has to keep within them.
    list.push_back(S(
        "abs-intensity", kCat, "ABS Strength",
        "How strongly the anti-lock system releases the brakes when a wheel starts to lock. 0 = barely helps, 1 = "
        "full assist.",
        [](const Ctx& c) { return c.V()->Stability()->ABSIntensity; },
        [](const Ctx& c, float v) { c.V()->Stability()->ABSIntensity = v; }, "", "0.##", 0, 1, hasStability,
        kNeedsStability, ""));
    list.push_back(T(
        "esp", kCat, "Stability Control (ESP)",
        "Electronic stability. Brakes individual wheels to stop the car spinning out or plowing wide in corners.",
        [](const Ctx& c) { return c.V()->Stability()->ESP; }, [](const Ctx& c, bool v) { c.V()->Stability()->ESP = v; },
        hasStability, kNeedsStability, ""));
    // Strength and switch are separate fields: changing this does not turn ESP on, and turning ESP
    // off does not lose the strength.
    list.push_back(S(
        "esp-intensity", kCat, "ESP Strength",
        "How hard stability control fights a slide. Low = subtle nudges, high = firm corrections. Also scales the "
        "engine power cut in Normal mode.",
        [](const Ctx& c) { return c.V()->Stability()->ESPIntensity; },
        [](const Ctx& c, float v) { c.V()->Stability()->ESPIntensity = v; }, "", "0.##", 0, 1, hasStability,
        kNeedsStability, ""));
    // Both lambdas pass the mode as a bare number, so the labels must stand in the order of
    // ESPMode's values. Choosing the second label means 1, which the setter casts to ESPMode(1). A
    // mode added to the enum needs its label at the matching position, and the cast itself does
    // not check the range.
    list.push_back(E(
        "esp-mode", kCat, "ESP Mode",
        "Normal cuts engine power during corrections. Sport keeps power on and only brakes wheels, letting the car "
        "slide a little more before help arrives.",
        {"Normal", "Sport"}, [](const Ctx& c) { return int32_t(c.V()->Stability()->espMode); },
        [](const Ctx& c, int32_t v) { c.V()->Stability()->espMode = Vekt_Stability::ESPMode(v); }, hasStability,
        kNeedsStability, ""));
    // Kept apart from the ESP strength, so the correction and the speed it costs can be tuned
    // separately.
    list.push_back(S(
        "esp-preserve-speed", kCat, "ESP Speed Preservation",
        "How much speed the car keeps while stability control brakes. 0 = realistic (corrections slow you down), 1 = "
        "arcade (no speed loss).",
        [](const Ctx& c) { return c.V()->Stability()->preserveSpeedFactor; },
        [](const Ctx& c, float v) { c.V()->Stability()->preserveSpeedFactor = v; }, "", "0.##", 0, 1, hasStability,
        kNeedsStability, ""));
    list.push_back(T(
        "tcs", kCat, "Traction Control (TCS)",
        "Cuts power when the driven wheels spin up under throttle, keeping launches and corner exits clean.",
        [](const Ctx& c) { return c.V()->Stability()->TCS; }, [](const Ctx& c, bool v) { c.V()->Stability()->TCS = v; },
        hasStability, kNeedsStability, ""));
    // Writes only the intensity. With TCS switched off the number is still stored and is there
    // when the switch goes back on.
    list.push_back(S(
        "tcs-intensity", kCat, "TCS Strength",
        "How aggressively traction control trims power when the wheels spin. Higher = cleaner grip, lower = more "
        "wheelspin allowed.",
        [](const Ctx& c) { return c.V()->Stability()->TCSIntensity; },
        [](const Ctx& c, float v) { c.V()->Stability()->TCSIntensity = v; }, "", "0.##", 0, 1, hasStability,
        kNeedsStability, ""));
    list.push_back(T(
        "steering-helper", kCat, "Steering Helper",
        "Gently steers the car back into line when the rear starts to slide — like an invisible co-driver on the "
        "wheel.",
        [](const Ctx& c) { return c.V()->Stability()->steeringHelper; },
        [](const Ctx& c, bool v) { c.V()->Stability()->steeringHelper = v; }, hasStability, kNeedsStability, ""));
    // Belongs to the steering helper alone; the counter-steering further down has its own amount
    // on the input component.
    list.push_back(S(
        "steering-helper-strength", kCat, "Steering Helper Strength",
        "How much the steering helper corrects your line. Higher = more stable but less lively feel.",
        [](const Ctx& c) { return c.V()->Stability()->steerHelperStrength; },
        [](const Ctx& c, float v) { c.V()->Stability()->steerHelperStrength = v; }, "", "0.##", 0, 1, hasStability,
        kNeedsStability, ""));
    list.push_back(T(
        "traction-helper", kCat, "Traction Helper",
        "Stiffens the front tires' side grip when the car leans hard, reducing wobble and fishtailing at speed.",
        [](const Ctx& c) { return c.V()->Stability()->tractionHelper; },
        [](const Ctx& c, bool v) { c.V()->Stability()->tractionHelper = v; }, hasStability, kNeedsStability, ""));
    // Pairs with the switch above through a separate field, so comparing the car with and without
    // the helper does not disturb the chosen strength.
    list.push_back(S(
        "traction-helper-strength", kCat, "Traction Helper Strength",
        "How much extra front-tire side grip the helper adds under load. Higher = calmer and more planted at speed.",
        [](const Ctx& c) { return c.V()->Stability()->tractionHelperStrength; },
        [](const Ctx& c, float v) { c.V()->Stability()->tractionHelperStrength = v; }, "", "0.##", 0, 1, hasStability,
        kNeedsStability, ""));
    // Unlike the plain switches, turning this one off also has to repair a value on the rigid
    // body. Clearing the flag alone would leave the car with the last damping the helper wrote.
    list.push_back(T(
        "angular-drag-helper", kCat, "Spin Damping Helper",
        "Damps fast rotation as speed rises so the car resists sudden spins. Turning it off restores normal rotation "
        "damping.",
        [](const Ctx& c) { return c.V()->Stability()->angularDragHelper; },
        [](const Ctx& c, bool v) {
            // The flag is cleared before the damping is reset, so the helper is already off when
            // the preset's value goes in.
            c.V()->Stability()->angularDragHelper = v;
            // While the helper is on it writes the damping itself, so there is nothing to set
            // here.
            if (v) return;
            // The helper had been writing the damping; off hands it back to the preset.
            const Vekt_BehaviorType* preset = c.V()->GetVehicleBehaviorType();
            // A car may have no behaviour preset, and 0.1 then stands in. A preset with an
            // angularDrag of 0.5 gives 0.5, whatever the helper had raised the damping to.
            c.V()->Rigid()->setAngularDamping(preset ? preset->angularDrag : 0.1f);
        },
        hasStability,
        "Requires the optional Vekt_Stability component; the car's rigid body is always there once the car exists.",
        ""));
    // Stores the strength and leaves the rigid body alone, so moving it while the helper is off
    // does not upset the damping restored by the switch.
    list.push_back(S(
        "angular-drag-helper-strength", kCat, "Spin Damping Strength",
        "How much rotation damping is added as speed rises. Higher = harder to spin the car out.",
        [](const Ctx& c) { return c.V()->Stability()->angularDragHelperStrength; },
        [](const Ctx& c, float v) { c.V()->Stability()->angularDragHelperStrength = v; }, "", "0.##", 0, 1,
        hasStability, kNeedsStability, ""));
    // From here on most settings sit on the input component, so the condition changes to
    // hasInputs. Using hasStability by mistake would let these lambdas follow a null pointer on a
    // car that has stability but no input part.
    list.push_back(T(
        "counter-steering", kCat, "Auto Counter-Steer",
        "Automatically steers slightly against a slide for you, making drifts easier to hold and recover.",
        [](const Ctx& c) { return c.V()->Inputs()->counterSteering; },
        [](const Ctx& c, bool v) { c.V()->Inputs()->counterSteering = v; }, hasInputs,
        "Vekt_Input is an optional child component; Vekt_MainComponent.Inputs returns null when absent.", ""));
    list.push_back(S(
        "counter-steer-factor", kCat, "Counter-Steer Amount",
        "How much automatic opposite-lock is applied during a slide. 0 = none, 1 = strong correction.",
        [](const Ctx& c) { return c.V()->Inputs()->counterSteerFactor; },
        [](const Ctx& c, float v) { c.V()->Inputs()->counterSteerFactor = v; }, "", "0.##", 0, 1, hasInputs,
        kNeedsInputs, ""));
    list.push_back(T(
        "steering-limiter", kCat, "Steering Limiter",
        "Limits how far you can steer at speed so the front tires don't scrub and tuck. Only active above 15 km/h.",
        [](const Ctx& c) { return c.V()->Inputs()->steeringLimiter; },
        [](const Ctx& c, bool v) { c.V()->Inputs()->steeringLimiter = v; }, hasInputs, kNeedsInputs, ""));
    // Reads the live field rather than a remembered choice, so if cruise control is cancelled
    // during driving, the next read shows it as off.
    list.push_back(T(
        "cruise-control", kCat, "Cruise Control",
        "Holds your chosen speed with automatic throttle. Cancels itself the moment you press the brake.",
        [](const Ctx& c) { return c.V()->Inputs()->cruiseControl; },
        [](const Ctx& c, bool v) { c.V()->Inputs()->cruiseControl = v; }, hasInputs, kNeedsInputs, ""));
    // The limits are speeds, 10 to 240, not the 0 to 1 of the strengths above. Setting a target
    // does not switch cruise control on.
    list.push_back(S(
        "cruise-target-speed", kCat, "Cruise Target Speed",
        "The speed cruise control tries to hold. It only adds throttle — above target it simply coasts back down.",
        [](const Ctx& c) { return c.V()->Inputs()->cruiseTargetSpeed; },
        [](const Ctx& c, float v) { c.V()->Inputs()->cruiseTargetSpeed = v; }, "km/h", "0.##", 10, 240, hasInputs,
        kNeedsInputs, ""));
    list.push_back(T(
        "hill-start-assist", kCat, "Hill-Start Assist",
        "Holds the brakes for you when stopped on a slope, releasing as you step on the throttle. Works in forward "
        "gears.",
        [](const Ctx& c) { return c.V()->Inputs()->hillStartAssist; },
        [](const Ctx& c, bool v) { c.V()->Inputs()->hillStartAssist = v; }, hasInputs, kNeedsInputs, ""));
    // Has a getter and no setter. It reads whether the hold is at work, not whether the assist is
    // switched on, so it can be off while the switch above is on.
    list.push_back(R(
        "hill-hold-lamp", kCat, "Hill Hold Active",
        "Lights up while hill-start assist is actively holding the car on a slope.",
        [](const Ctx& c) { return Vekt_FeatureLabText::Flag(c.V()->Inputs()->hillHoldActive); }, hasInputs,
        kNeedsInputs, ""));
    // Follows two links, the add-ons part and then the limiter, with no test of its own.
    // hasLimiter checks exactly those two, in the same order.
    list.push_back(R(
        "speed-limiter-status", kCat, "Speed Limiter Active",
        "Shows when the per-gear speed limiter is actively holding the car below its cap for the current gear.",
        [](const Ctx& c) { return Vekt_FeatureLabText::Flag(c.V()->OtherAddonsManager()->Limiter()->limitingNow); },
        hasLimiter,
        "Vekt_Limiter is an optional addon reached only via Vekt_OtherAddons — no Limiter accessor exists on the "
        "controller itself; both links can be null.",
        ""));
    // Independent of the pedal swap below: each writes its own flag, and neither setter touches
    // the other.
    list.push_back(T(
        "auto-reverse", kCat, "Auto Reverse",
        "With an automatic gearbox, holding the brake at a stop shifts into reverse, and pressing forward again "
        "shifts back out.",
        [](const Ctx& c) { return c.V()->Inputs()->autoReverse; },
        [](const Ctx& c, bool v) { c.V()->Inputs()->autoReverse = v; }, hasInputs, kNeedsInputs, ""));
    list.push_back(T(
        "inverse-throttle-on-reverse", kCat, "Swap Pedals In Reverse",
        "While reversing, swaps the pedals so throttle means go faster backwards and brake slows you down. Automatic "
        "gearbox only.",
        [](const Ctx& c) { return c.V()->Inputs()->inverseThrottleBrakeOnReverse; },
        [](const Ctx& c, bool v) { c.V()->Inputs()->inverseThrottleBrakeOnReverse = v; }, hasInputs, kNeedsInputs, ""));
    // Worked out from the handbrake at each read rather than taken from the stability part: a
    // handbrake of 0.25 shows 0.75, and a full pull shows 0. The clamp keeps the figure within 0
    // and 1 should the input stray, so 1.2 shows 0 and not -0.2.
    list.push_back(R(
        "assist-authority", kCat, "Assist Authority",
        "How much authority the driving assists have right now. Pulling the handbrake fades ABS, ESP, TCS and "
        "helpers toward zero — by design.",
        [](const Ctx& c) { return Vekt_FeatureLabText::Number(math::clamp01(1 - c.V()->handbrakeInput_V)); },
        hasStability,
        "The factor only shapes behavior when Vekt_Stability exists; the source field handbrakeInput_V lives on the "
        "controller and is always present.",
        ""));
}
