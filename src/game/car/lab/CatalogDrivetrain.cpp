// Nothing in this file is translated: the tuning lab is a developer's tool, in the car package's own words.
#include "game/car/Vekt_CarController.h"
#include "game/car/addons/Vekt_Nos.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Clutch.h"
#include "game/car/drivetrain/Vekt_Differential.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"
#include "game/car/lab/Vekt_FeatureLabText.h"

#include <algorithm>

namespace {

using Ctx = Vekt_FeatureLabContext;
using GearState = Vekt_Gearbox::GearState;
constexpr auto kCat = Vekt_FeatureLabCategory::Drivetrain;

// The gearbox lambdas below follow c.V()->Gearbox() unchecked and rely on this test, so a new
// gearbox entry should pass it too.
bool hasGearbox(const Ctx& c) {
    return bool(c.V()->Gearbox());
}
bool hasClutch(const Ctx& c) {
    return bool(c.V()->Clutch());
}
// A car can have several differentials, so the question is whether the list has any at all.
// firstDifferential takes element 0 and depends on this being true.
bool hasDifferentials(const Ctx& c) {
    return !c.V()->Differentials().empty();
}
bool hasAxles(const Ctx& c) {
    return bool(c.V()->AxleManager());
}
// The manager is tested before it is asked for the NOS part, because either of the two may be
// missing. The readout takes the same path without checks.
bool hasNos(const Ctx& c) {
    const Ref<Vekt_OtherAddons> addons = c.V()->OtherAddonsManager();
    return addons && addons->Nos();
}

const char* const kNoGearbox = "Vehicle has no gearbox component.";
const char* const kNoDifferential = "Vehicle has no differential component.";

/// The first differential answers for all of them.
Ref<Vekt_Differential> firstDifferential(const Ctx& c) {
    // Good enough for display because the setters below write the same value to all differentials.
    // If they were set up differently beforehand, the entry shows the first one until the user
    // changes it.
    return c.V()->Differentials().at(0);
}

// Works the layout out from the power flags of the front and rear axles on each call, so a change
// to those flags shows up at once. A missing axle counts as not powered, which lets cars with
// fewer axles pass through without a special case.
std::string driveType(const Ctx& c) {
    const Ref<Vekt_CarController> car = c.V();
    const Ref<Vekt_Axle> front = car->FrontAxle();
    const Ref<Vekt_Axle> rear = car->RearAxle();
    const bool rearDriven = rear && rear->isPower;
    // The front axle is decided first: powered at both ends gives AWD, front alone gives FWD. Past
    // this line the front is known to be unpowered, so a powered rear can only mean RWD. A truck
    // driven by its middle axle alone fails both tests and ends up as "Custom".
    if (front && front->isPower) return rearDriven ? "AWD" : "FWD";
    if (rearDriven) return "RWD";
    // A middle axle of a longer truck, or the one axle of a car that has only one.
    return car->PoweredAxles().empty() ? "None" : "Custom";
}

std::string currentGear(const Ctx& c) {
    const Ref<Vekt_Gearbox> gearbox = c.V()->Gearbox();
    // The gear state is tested before shiftingNow, so P, N and R are shown even during a shift,
    // and only the forward gears can turn into "...".
    switch (gearbox->currentGearState.gearState) {
    case GearState::Park: return "P";
    case GearState::Neutral: return "N";
    case GearState::InReverseGear: return "R";
    // currentGear counts from zero, so 0 is printed as "1" and 4 as "5". During a shift the number
    // is hidden.
    default: return gearbox->shiftingNow ? "..." : std::to_string(gearbox->currentGear + 1);
    }
}

// Shared by the Shift Up and Shift Down entries. It reports only whether a shift is running, not
// whether the next one will be accepted, for example at the highest gear.
std::string shiftStatus(const Ctx& c) {
    return c.V()->Gearbox()->shiftingNow ? "SHIFTING" : "READY";
}

} // namespace

// Appends the gearbox, clutch, differential and NOS entries to the caller's list. The settings
// come first and write straight to fields of the live parts, with differential settings going to
// all differentials of the car. The readouts and shift buttons follow and share the small text
// functions above, so their wording stays the same across entries. Each entry has its own
// availability test, because a car may lack one part and still have the others.
void Vekt_FeatureLabCatalog::BuildDrivetrain(Vekt_FeatureLabEntries& list) {
    // The index is cast directly to TransmissionType and back, so the three labels must keep the
    // order of that enum. The setter only changes the field and does not touch the gear that is
    // engaged.
    list.push_back(E(
        "drivetrain-transmission-type", kCat, "Transmission Type",
        "How gears change: Manual (you shift), Automatic (shifts itself), or Automatic with a D/N/R/P selector like a "
        "real automatic car.",
        {"Manual", "Automatic", "Automatic (D/N/R/P)"},
        [](const Ctx& c) { return int32_t(c.V()->Gearbox()->transmissionType); },
        [](const Ctx& c, int32_t v) { c.V()->Gearbox()->transmissionType = Vekt_Gearbox::TransmissionType(v); },
        hasGearbox, kNoGearbox, ""));
    list.push_back(S(
        "drivetrain-shift-up-rpm", kCat, "Shift-Up RPM",
        "Engine speed where the automatic gearbox shifts to the next gear. Higher = revvier, sportier shifts; lower = "
        "relaxed early shifts.",
        [](const Ctx& c) { return c.V()->Gearbox()->shiftUpRPM; },
        [](const Ctx& c, float v) { c.V()->Gearbox()->shiftUpRPM = v; }, "RPM", "0.##", 3000, 8000, hasGearbox,
        kNoGearbox, ""));
    list.push_back(S(
        "drivetrain-shift-down-rpm", kCat, "Shift-Down RPM",
        "Engine speed where the automatic gearbox drops a gear. Higher = eager downshifts when slowing; lower = holds "
        "the current gear longer.",
        [](const Ctx& c) { return c.V()->Gearbox()->shiftDownRPM; },
        [](const Ctx& c, float v) { c.V()->Gearbox()->shiftDownRPM = v; }, "RPM", "0.##", 1000, 5000, hasGearbox,
        kNoGearbox, ""));
    // A share of the gear's speed range: 0.5 means the gear is used up to half of it. The limits
    // of 0.1 and 0.9 keep the slider away from both ends, none of the range and all of it.
    list.push_back(S(
        "drivetrain-shift-threshold", kCat, "Shift Threshold",
        "How much of each gear's speed range is used before shifting up. Higher = holds gears longer for a sportier "
        "feel; lower = short-shifts early.",
        [](const Ctx& c) { return c.V()->Gearbox()->shiftThreshold; },
        [](const Ctx& c, float v) { c.V()->Gearbox()->shiftThreshold = v; }, "×", "0.##", 0.1f, 0.9f, hasGearbox,
        kNoGearbox, ""));
    // Zero is allowed and asks for a shift that takes no time.
    list.push_back(S(
        "drivetrain-shift-time", kCat, "Shift Time",
        "How long a gear change takes. Lower = instant race-style shifts; higher = slow, deliberate shifts with a "
        "torque gap.",
        [](const Ctx& c) { return c.V()->Gearbox()->shiftingTime; },
        [](const Ctx& c, float v) { c.V()->Gearbox()->shiftingTime = v; }, "s", "0.##", 0, 1.5f, hasGearbox, kNoGearbox,
        ""));
    list.push_back(S(
        "drivetrain-clutch-inertia", kCat, "Clutch Inertia",
        "How quickly the automatic clutch engages and releases. Lower = snappy, aggressive engagement; higher = "
        "smooth and gradual.",
        [](const Ctx& c) { return c.V()->Clutch()->clutchInertia; },
        [](const Ctx& c, float v) { c.V()->Clutch()->clutchInertia = v; }, "×", "0.##", 0, 0.9f, hasClutch,
        "Vehicle has no clutch component.", ""));
    list.push_back(E(
        "drivetrain-differential-type", kCat, "Differential Type",
        "How engine power splits between left and right wheels. Open = easy cruising, Limited = balanced grip, "
        "Locked/Direct = both wheels spin together (drifty).",
        {"Open", "Limited Slip", "Fully Locked", "Direct"},
        [](const Ctx& c) { return int32_t(firstDifferential(c)->differentialType); },
        [](const Ctx& c, int32_t v) {
            // Writes to all differentials, not just the one the getter reads, so a car with
            // several driven axles does not end up with mixed types. The four labels follow the
            // order of the DifferentialType enum.
            for (const Ref<Vekt_Differential>& differential : c.V()->Differentials())
                differential->differentialType = Vekt_Differential::DifferentialType(v);
        },
        hasDifferentials, kNoDifferential, ""));
    list.push_back(S(
        "drivetrain-final-drive-ratio", kCat, "Final Drive Ratio",
        "Overall gearing multiplier. Higher = quicker acceleration but lower top speed; lower = taller gearing for a "
        "higher top speed.",
        [](const Ctx& c) { return firstDifferential(c)->finalDriveRatio; },
        [](const Ctx& c, float v) {
            // Otherwise the engine would work the ratio out again from its top speed.
            if (const Ref<Vekt_Engine> engine = c.V()->Engine()) engine->autoCalculateDifferentialRatio = false;
            // Runs after the engine's own calculation has been switched off. A car without an
            // engine skips that step and still gets the new ratio on all of its differentials.
            for (const Ref<Vekt_Differential>& differential : c.V()->Differentials()) differential->finalDriveRatio = v;
        },
        ":1", "0.##", 2, 6, hasDifferentials, kNoDifferential, ""));
    // driveType is passed as it stands, since it already takes the context and returns a text. It
    // copes with missing axles itself, so only the axle manager has to be there.
    list.push_back(
        R("drivetrain-drive-type", kCat, "Drive Type",
          "Which wheels are powered right now: front (FWD), rear (RWD), or all (AWD). Read live from the vehicle's "
          "drivetrain.",
          driveType, hasAxles, "Vehicle has no axle manager.", ""));
    list.push_back(
        R("drivetrain-gear-readout", kCat, "Current Gear",
          "The gear the vehicle is in right now: P, R, N, or the forward gear number. Shows '...' while a shift is in "
          "progress.",
          currentGear, hasGearbox, kNoGearbox, ""));
    // The status is only a text: the button calls ShiftUp even while it says "SHIFTING", and it is
    // up to the gearbox what to do with the request.
    list.push_back(A(
        "drivetrain-shift-up-action", kCat, "Shift Up",
        "Shift to the next gear. Works in any transmission mode; from reverse it goes to 1st.", "Shift Up",
        [](const Ctx& c) { c.V()->Gearbox()->ShiftUp(); }, shiftStatus, hasGearbox, kNoGearbox, ""));
    list.push_back(A(
        "drivetrain-shift-down-action", kCat, "Shift Down",
        "Drop one gear. At 1st gear this tries reverse instead, which only works near standstill.", "Shift Down",
        [](const Ctx& c) { c.V()->Gearbox()->ShiftDown(); }, shiftStatus, hasGearbox, kNoGearbox, ""));
    // The status explains beforehand why a press may do nothing, because a refused shift gives no
    // message of its own. The action always calls ShiftReverse and leaves the decision to the
    // gearbox.
    list.push_back(A(
        "drivetrain-shift-reverse-action", kCat, "Shift to Reverse",
        "Put the gearbox in reverse. Quietly refused while still rolling forward faster than about 20 km/h — slow "
        "down first.",
        "Shift to Reverse", [](const Ctx& c) { c.V()->Gearbox()->ShiftReverse(); },
        [](const Ctx& c) -> std::string {
            const Ref<Vekt_Gearbox> gearbox = c.V()->Gearbox();
            // Tested before the speed, so a car that is already reversing reads "IN REVERSE"
            // however fast it goes.
            if (gearbox->currentGearState.gearState == GearState::InReverseGear) return "IN REVERSE";
            // The limit comes from the gearbox, while the 20 km/h in the description is plain text
            // that has to be edited by hand if the limit changes. A speed exactly at the limit
            // still counts as ready.
            if (c.V()->speed > gearbox->maxSpeedToShiftReverse) return "TOO FAST";
            return "READY";
        },
        hasGearbox, kNoGearbox, ""));
    list.push_back(R(
        "drivetrain-nos-amount", kCat, "NOS Remaining",
        "How much nitrous boost is left, as a share of a full tank. Refills on its own after a short pause when "
        "boost is not being used.",
        [](const Ctx& c) {
            const Ref<Vekt_Nos> nos = c.V()->OtherAddonsManager()->Nos();
            // Shows the remaining time as a share of the full duration: 2.5 of 5 seconds gives
            // 0.5. The divisor is held at 0.01 or more, so a duration of zero does not cause a
            // division by zero.
            return Vekt_FeatureLabText::Number(nos->timer / std::max(nos->durationTime, 0.01f));
        },
        hasNos, "Vehicle has no NOS addon.", ""));
}
