// Nothing in this file is translated: the tuning lab is a developer's tool, in the car package's own words.
#include "engine/physics/WheelCollider.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

#include <algorithm>

namespace {

using Ctx = Vekt_FeatureLabContext;
using Wheels = std::vector<Ref<Vekt_WheelCollider>>;
constexpr auto kCat = Vekt_FeatureLabCategory::Wheels;

// Dereferences the car without a test, so a context that holds no car has to be ruled out before
// this or anything built on it is called. The availability checks below come through here as well.
const Wheels& wheelsOf(const Ctx& c) {
    return c.V()->AllWheelColliders();
}
/// The first wheel answers for all of them.
Ref<Vekt_WheelCollider> firstWheel(const Ctx& c) {
    // at() throws std::out_of_range on an empty list where operator[] would be undefined
    // behaviour. Availability checks therefore ask hasWheels before they touch the first wheel.
    return wheelsOf(c).at(0);
}
Ref<WheelCollider> firstCollider(const Ctx& c) {
    return firstWheel(c)->WheelCollider();
}

// Enough for entries that read and write fields of the wheel part itself, such as grip, camber and
// drawSkid.
bool hasWheels(const Ctx& c) {
    return !wheelsOf(c).empty();
}
// The order matters: with no wheels the && stops before firstCollider, whose at(0) would throw.
// With wheels present, the result is whether the first one yields a non-null collider.
bool hasSprungWheels(const Ctx& c) {
    return hasWheels(c) && firstCollider(c);
}

// Status text shared by the deflate and inflate actions, counted afresh on each call. Four wheels
// with one deflated give "1/4 flat"; an empty list gives "0/0 flat".
std::string flatCount(const Ctx& c) {
    const Wheels& wheels = wheelsOf(c);
    const auto flat = std::count_if(wheels.begin(), wheels.end(), [](const auto& wheel) { return wheel->deflated; });
    return std::to_string(flat) + "/" + std::to_string(wheels.size()) + " flat";
}

const char* const kNeedsCollider =
    "Needs at least one Vekt_WheelCollider with the physics engine's wheel collider behind it; both accessors are "
    "lazy, and AllWheelColliders can be an empty array on a malformed vehicle.";

} // namespace

// Value entries here are lopsided: the getter reads the first wheel, while the setter writes to
// each wheel in the list. Wheels that differed in a value are therefore equal in it after one set.
// The callbacks capture nothing and fetch the wheels from the context on each call, so they hold
// no reference to an earlier car.
void Vekt_FeatureLabCatalog::BuildWheels(Vekt_FeatureLabEntries& list) {
    list.push_back(S(
        "wheels-suspension-spring", kCat, "Suspension Spring",
        "Stiffness of the suspension springs on all wheels. Higher = firmer, sportier ride that resists body roll; "
        "lower = softer with more body movement.",
        [](const Ctx& c) { return firstCollider(c)->suspension().spring; },
        [](const Ctx& c, float v) {
            // Each wheel keeps its own damper.
            for (const Ref<Vekt_WheelCollider>& wheel : wheelsOf(c)) {
                // The new spring goes both into the wheel part's base field and into the call
                // below, so that the two carry the same number. The damper entry does the same
                // with its own base field.
                wheel->BaseSuspensionSpring = v;
                // One call takes both forces, spring first and damper second, so the damper has to
                // be read back and handed over with the new spring. A damper taken from the first
                // wheel would level out the others.
                wheel->SetSuspensionForces(v, wheel->WheelCollider()->suspension().damper);
            }
        },
        "N/m", "0", 10000, 150000, hasSprungWheels, kNeedsCollider, ""));
    list.push_back(S(
        "wheels-suspension-damper", kCat, "Suspension Damper",
        "How quickly suspension bounce settles. Higher = tight, controlled rebound after bumps; lower = floaty, "
        "boat-like body motion.",
        [](const Ctx& c) { return firstCollider(c)->suspension().damper; },
        [](const Ctx& c, float v) {
            for (const Ref<Vekt_WheelCollider>& wheel : wheelsOf(c)) {
                wheel->BaseSuspensionDamper = v;
                // Mirror image of the spring setter: here the spring is read from the same wheel
                // and passed through. Moving the damper from 3000 to 4000 on a wheel with a spring
                // of 50000 passes (50000, 4000).
                wheel->SetSuspensionForces(wheel->WheelCollider()->suspension().spring, v);
            }
        },
        "N·s/m", "0", 500, 10000, hasSprungWheels,
        "Needs at least one Vekt_WheelCollider with the physics engine's wheel collider present.", ""));
    list.push_back(S(
        "wheels-suspension-distance", kCat, "Suspension Travel",
        "How far each wheel's suspension can travel, in meters. Longer soaks up big bumps like an off-roader; "
        "shorter feels low and stiff like a race car.",
        [](const Ctx& c) { return firstCollider(c)->travel(); },
        [](const Ctx& c, float v) {
            // Travel goes straight to the engine collider; unlike spring and damper, no base field
            // is written along with it.
            for (const Ref<Vekt_WheelCollider>& wheel : wheelsOf(c)) wheel->WheelCollider()->setTravel(v);
        },
        "m", "0.00", 0.05f, 0.5f, hasSprungWheels,
        "Needs at least one Vekt_WheelCollider with the physics engine's wheel collider present.", ""));
    list.push_back(S(
        "wheels-suspension-target-pos", kCat, "Ride Height (Rest Position)",
        "Where the suspension rests within its travel. Higher raises the car up on its springs; lower lets it sit "
        "slammed and compressed.",
        [](const Ctx& c) { return firstCollider(c)->suspension().targetPosition; },
        [](const Ctx& c, float v) {
            for (const Ref<Vekt_WheelCollider>& wheel : wheelsOf(c)) {
                const Ref<WheelCollider> collider = wheel->WheelCollider();
                // A local copy of the whole struct: changing it does nothing to the wheel until
                // setSuspension hands it back. Starting from the current values keeps this wheel's
                // spring and damper, which a freshly built struct would lose.
                Suspension suspension = collider->suspension();
                // The clamp holds for callers that bypass the slider's range too: 1.2 is stored as
                // 1 and -0.1 as 0.
                suspension.targetPosition = math::clamp01(v);
                collider->setSuspension(suspension);
            }
        },
        "", "0.00", 0, 1, hasSprungWheels,
        "Needs at least one Vekt_WheelCollider with the physics engine's wheel collider present.", ""));
    list.push_back(S(
        "wheels-grip", kCat, "Tire Grip",
        "Tire grip multiplier for all wheels. 1 = normal, below 1 slides like ice, up to 2 = glued to the road.",
        [](const Ctx& c) { return firstWheel(c)->grip; },
        [](const Ctx& c, float v) {
            for (const Ref<Vekt_WheelCollider>& wheel : wheelsOf(c)) wheel->grip = v;
        },
        "x", "0.00", 0, 2, hasWheels,
        "Needs at least one Vekt_WheelCollider; grip is a field of the car package's wheel part, so no engine wheel "
        "collider is needed.",
        ""));
    list.push_back(S(
        "wheels-camber", kCat, "Camber (Visual)",
        "Tilts the wheel models inward or outward, in degrees, for stance/styling. Purely visual — it does not change "
        "grip or handling in this controller.",
        [](const Ctx& c) { return firstWheel(c)->camber; },
        [](const Ctx& c, float v) {
            for (const Ref<Vekt_WheelCollider>& wheel : wheelsOf(c)) wheel->camber = v;
        },
        "°", "0.0", -10, 10, hasWheels, "Needs at least one Vekt_WheelCollider.", ""));
    // Actions take a callback to run and a status text instead of a getter and setter pair. This
    // one and the inflate entry share flatCount, so both rows report the same number.
    list.push_back(A(
        "wheels-deflate", kCat, "Deflate Tires",
        "Pops all tires: wheels shrink and lose grip, making the car wobble and slide. Use Inflate Tires to undo.",
        "Deflate Tires",
        [](const Ctx& c) {
            // A detached or already flat wheel ignores it by itself.
            for (const Ref<Vekt_WheelCollider>& wheel : wheelsOf(c)) wheel->Deflate();
        },
        flatCount, hasWheels,
        "Needs at least one Vekt_WheelCollider; deflating does nothing on a detached wheel or one already flat, so "
        "the loop needs no guards.",
        ""));
    list.push_back(A(
        "wheels-inflate", kCat, "Inflate Tires", "Re-inflates any flat tires, restoring normal wheel size and grip.",
        "Inflate Tires",
        [](const Ctx& c) {
            // Works on a car with a mix of tires: with two of four flat, the call goes to all four
            // and only the flat ones can react.
            for (const Ref<Vekt_WheelCollider>& wheel : wheelsOf(c)) wheel->Inflate();
        },
        flatCount, hasWheels,
        "Needs at least one Vekt_WheelCollider. Inflate() no-ops on detached (disabled) wheels and on wheels that "
        "are not deflated.",
        ""));
    // The toggle shows the first wheel's flag. Switching it writes the same flag to each wheel, so
    // a car with mixed flags becomes uniform.
    list.push_back(T(
        "wheels-draw-skid", kCat, "Skidmarks",
        "Leave black rubber skidmarks on the road when tires slip. Turn off for a clean track.",
        [](const Ctx& c) { return firstWheel(c)->drawSkid; },
        [](const Ctx& c, bool v) {
            for (const Ref<Vekt_WheelCollider>& wheel : wheelsOf(c)) wheel->drawSkid = v;
        },
        hasWheels,
        "Needs at least one Vekt_WheelCollider. This is the ONLY skidmark switch — Vekt_SkidmarksManager has no "
        "global on/off API (only CleanSkidmarks()).",
        ""));
}
