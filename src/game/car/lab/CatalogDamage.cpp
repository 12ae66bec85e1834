// Nothing in this file is translated: the tuning lab is a developer's tool, in the car package's own words.
#include "engine/core/Text.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/addons/Vekt_FuelTank.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DamageMechanics.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"

namespace {

using Ctx = Vekt_FeatureLabContext;
using Zone = Vekt_DamageZone;
using Stiffness = Vekt_DeformationSolver::BodyStiffnessPreset;
constexpr auto kCat = Vekt_FeatureLabCategory::Damage;

// Tests that the part exists, not that it is enabled. That matters for the master switch, which
// must stay usable while damage is turned off. Like the other tests here it follows c.V()
// unchecked, so it needs a context that has a vehicle.
bool hasDamage(const Ctx& c) {
    return bool(c.V()->Damage());
}
// Needs both the damage part and its zone tracking. The null check comes first so that the flag is
// only read from a part that exists; a car with damage but no tracking gives the same answer as a
// car without damage.
bool tracksZones(const Ctx& c) {
    const Ref<Vekt_Damage> damage = c.V()->Damage();
    return damage && damage->trackZoneHealth;
}
// The tank hangs below the add-ons manager, so both steps can come back null and are tested in
// order. The fuel lambdas walk the same chain without checks and rely on this test.
bool hasFuelTank(const Ctx& c) {
    const Ref<Vekt_OtherAddons> addons = c.V()->OtherAddonsManager();
    return addons && addons->FuelTank();
}
// True even when the solver is switched off, in contrast to solverRunning. The stiffness entry
// uses this weaker test, so the preset can still be changed on a solver that exists but is
// disabled.
bool hasSolver(const Ctx& c) {
    return bool(c.V()->DeformationSolver());
}
// A missing solver and a disabled one both count as not running. Besides serving as a guard, this
// is the getter of the Soft-Body Deformation toggle, so changing it also changes what that toggle
// shows.
bool solverRunning(const Ctx& c) {
    const Ref<Vekt_DeformationSolver> solver = c.V()->DeformationSolver();
    return solver && solver->isActiveAndEnabled();
}
// A test dent needs a running solver and also mesh deformation on the damage part. The two are set
// separately, which is why the message on the panel tests names both.
bool panelTestsAvailable(const Ctx& c) {
    const Ref<Vekt_Damage> damage = c.V()->Damage();
    return solverRunning(c) && damage && damage->meshDeformation;
}

/// A fraction as a whole percentage, halves to even.
std::string percent(float fraction) {
    // Rounding to a whole number means a half goes to the even neighbour: 0.125 becomes 12.5 and
    // prints as 12, while 0.375 becomes 37.5 and prints as 38. Values are not clamped, so a
    // fraction above 1 prints above 100. The caller adds the percent sign where it wants one.
    return std::to_string(math::roundToInt(fraction * 100));
}
// percent multiplies by 100, so GetZoneHealth has to give a fraction here. The raw zoneHealth
// array is on a scale of 0 to 100 points; passing one of its elements to percent would print a
// number a hundred times too large.
std::string zone(const Vekt_Damage& damage, Zone which) {
    return percent(damage.GetZoneHealth(which));
}

// Switches the damage part's flag and the part, making the part under the damage part's object when it is missing.
template <class Part>
void switchPart(const Ctx& c, bool Vekt_Damage::*flag, Ref<Part> (Vekt_MainComponent::*find)(), const char* name,
                bool on) {
    // The flag and the lookup arrive as member pointers, so the mechanics and the solver share
    // this one routine. Part is deduced from the lookup's return type, which keeps the type that
    // is created in step with the type that is searched for.
    const Ref<Vekt_CarController> car = c.V();
    const Ref<Vekt_Damage> damage = car->Damage();
    // Both the flag and the parent object for a new part come from the damage part, so without it
    // nothing is written or made.
    if (!damage) return;
    (*damage).*flag = on;
    // The lookup runs before anything is made, so a part already on the car is reused. With the
    // switch going off and no part present, the flag is the only thing that changes, and no object
    // is created just to be disabled.
    Ref<Part> part = ((*car).*find)();
    if (on && !part) {
        // The new part gets an object of its own below the damage part's object, and so moves with
        // it.
        const Ref<SceneObject> holder = SceneObject::create(name, damage->object());
        // Clearing the local position and rotation puts the holder exactly on its parent, so the
        // part adds no offset of its own.
        holder->transform()->setLocalPosition({});
        holder->transform()->setLocalRotation(Quat::identity());
        part = holder->add<Part>();
        // A newly made part is given its car before setEnabled is called on it below. Parts that
        // were already there skip this step.
        part->Initialize(car);
    }
    // Handles the found and the newly made part alike. Switching off disables the part but does
    // not remove it, so its settings are kept for the next time it is switched on.
    if (part) part->setEnabled(on);
}

// Builds one of the four panel tests, which differ only in texts and direction. The direction is
// captured by value because the action runs long after this function has returned. It sets no
// strength, so all four panels get their impact from the same InjectPanelTestImpact call.
std::shared_ptr<Vekt_FeatureLabAction> panelTest(const char* id, const char* name, const char* desc, const char* button,
                                                 Vec3 direction) {
    return Vekt_FeatureLabCatalog::A(
        id, kCat, name, desc, button,
        [direction](const Ctx& c) { Vekt_FeatureLabCatalog::InjectPanelTestImpact(c.V(), direction); },
        [](const Ctx& c) -> std::string {
            // Follows the solver without a null check, which holds only as long as
            // panelTestsAvailable is true for the car.
            const Vekt_DeformationSolver& solver = *c.V()->DeformationSolver();
            // The awake count only has meaning once the islands are built, so until then the text
            // says "building" instead of a number.
            if (!solver.IslandsBuilt()) return "building";
            return std::to_string(solver.AwakeIslandCount()) + " moving";
        },
        panelTestsAvailable, "Needs Soft-Body Deformation on, and Mesh Deformation enabled on Vekt_Damage.", "");
}

const char* const kNoDamage = "Vehicle has no Vekt_Damage component (optional add-on).";
const char* const kNoFuelTank = "Vehicle has no Fuel Tank add-on (Vekt_OtherAddons > Vekt_FuelTank).";
const char* const kNoZones = "Needs Vekt_Damage with Track Zone Health.";
const char* const kSolverOff = "Turn Soft-Body Deformation on first.";

} // namespace

// Appends the damage, fuel, demo world and soft-body entries to the caller's list. Reads and
// writes go to the vehicle's live parts, looked up again on each call. The two toggles for
// optional parts go through switchPart, which can create the part they switch; entries that depend
// on the solver then become available, because their tests look for it each time. Zone and panel
// tests let a maintainer see damage without crashing, and Repair undoes them.
void Vekt_FeatureLabCatalog::BuildDamage(Vekt_FeatureLabEntries& list) {
    list.push_back(T(
        "damage-enabled", kCat, "Collision Damage",
        "Master switch for crash damage. Off stops new dents, wheel and light damage; it does not smooth out dents "
        "you already have — use Repair Vehicle for that.",
        [](const Ctx& c) { return c.V()->Damage()->enabled(); },
        [](const Ctx& c, bool v) { c.V()->Damage()->setEnabled(v); }, hasDamage, kNoDamage, ""));
    list.push_back(S(
        "damage-deformation-multiplier", kCat, "Deformation Strength",
        "How strongly crashes dent the bodywork. 1 = subtle dents, 10 = full-strength deformation, 0 = no denting at "
        "all. Only affects new impacts.",
        [](const Ctx& c) { return c.V()->Damage()->deformationMultiplier; },
        [](const Ctx& c, float v) { c.V()->Damage()->deformationMultiplier = v; }, "x", "F1", 0, 10, hasDamage,
        kNoDamage, ""));
    // The repair goes through Vekt::Repair with the whole car, since it also covers tires and
    // detached parts, while the status reads the damage part's own repaired flag.
    list.push_back(A(
        "damage-repair", kCat, "Repair Vehicle",
        "Fixes everything in one click: body dents, broken lights, detached parts, and flat tires all return to "
        "factory condition.",
        "Repair Vehicle", [](const Ctx& c) { Vekt::Repair(c.V()); },
        [](const Ctx& c) -> std::string { return c.V()->Damage()->repaired ? "Intact" : "Damaged"; }, hasDamage,
        "Repair routes through Vekt_Damage; vehicle has no damage component.", ""));
    // Passes nullptr where the other actions give a status text; the Fuel Level entry below shows
    // the result of the refill.
    list.push_back(A(
        "fuel-refill", kCat, "Refuel Tank",
        "Fills the fuel tank back to 100% instantly. The engine burns fuel while running and shuts off when the tank "
        "runs dry.",
        "Refuel Tank", [](const Ctx& c) { c.V()->OtherAddonsManager()->FuelTank()->Refill(); }, nullptr, hasFuelTank,
        kNoFuelTank, ""));
    list.push_back(R(
        "fuel-level", kCat, "Fuel Level",
        "Fuel left in the tank, shown in liters and percent. It drains faster at high revs and full throttle.",
        [](const Ctx& c) {
            const Vekt_FuelTank& tank = *c.V()->OtherAddonsManager()->FuelTank();
            // The fill amount is a fraction, so 0.5 prints as "(50%)". The culture is named so
            // that the number is always formatted the English way.
            return text::number(tank.fuelTankCapacity, "F1", text::Culture::English) + " L (" +
                   percent(tank.fuelTankFillAmount) + "%)";
        },
        hasFuelTank, kNoFuelTank, ""));
    // Fixed help text that reads nothing from the car, so it has no availability test and no
    // reason text. The spike strip entry works the same way.
    list.push_back(R(
        "world-stations", kCat, "Demo World Stations",
        "Where to find the drive-in stations in the demo world and what each one does.",
        [](const Ctx&) -> std::string {
            return "Drive into the marked zones in the demo scene: GAS STATIONS refuel the tank over time, REPAIR "
                   "STATIONS fix all damage instantly, and CUSTOMIZATION STATIONS open the mod shop.";
        },
        nullptr, "", ""));
    list.push_back(R(
        "world-spike-strip", kCat, "Spike Strips & Flat Tires",
        "What spike strips do to your tires and how to recover from a flat.",
        [](const Ctx&) -> std::string {
            return "Spike strips puncture any tire that rolls over them — the wheel deflates and loses grip. "
                   "Re-inflate with the Inflate Tires control in the Wheels category, or press Repair Vehicle "
                   "(repair also re-inflates all tires).";
        },
        nullptr, "", ""));
    list.push_back(R(
        "damage-zone-health", kCat, "Zone Health",
        "Structural health of the four damage zones. Crashing the front lowers Front; mechanical consequences (power "
        "loss, fire) need the Damage Mechanics component.",
        [](const Ctx& c) {
            const Vekt_Damage& damage = *c.V()->Damage();
            // The right side is marked "Rt" because "R" already stands for the rear. With the
            // front at three quarters and the rest intact the line reads "F 75  R 100  L 100  Rt
            // 100".
            return "F " + zone(damage, Zone::Front) + "  R " + zone(damage, Zone::Rear) + "  L " +
                   zone(damage, Zone::Left) + "  Rt " + zone(damage, Zone::Right);
        },
        tracksZones, kNoZones, ""));
    // Reads as on only when the flag is set and the part both exists and is enabled. A flag left
    // on in a car without the part therefore shows as off, and switching it on makes the part and
    // brings all three conditions into line.
    list.push_back(T(
        "damage-mechanics-enabled", kCat, "Damage Mechanics",
        "Mechanical consequences of damage: engine power loss + overheating, steering pull from bent wheels, slow "
        "tire leaks, and fire. Off = purely cosmetic damage.",
        [](const Ctx& c) {
            const Ref<Vekt_DamageMechanics> mechanics = c.V()->DamageMechanics();
            return c.V()->Damage()->mechanicalDamage && mechanics && mechanics->enabled();
        },
        [](const Ctx& c, bool v) {
            switchPart(c, &Vekt_Damage::mechanicalDamage, &Vekt_MainComponent::DamageMechanics, "Vekt_DamageMechanics",
                       v);
        },
        hasDamage, "Vehicle has no Vekt_Damage component.", ""));
    list.push_back(R(
        "damage-fire-status", kCat, "Fire Status",
        "Whether the vehicle is burning. A fire kills the engine after a countdown unless you repair in time.",
        [](const Ctx& c) -> std::string {
            // The entry is only guarded by hasDamage, so the mechanics part may well be missing
            // and is tested before use. Fire is checked before heat, so a burning car shows the
            // fire's intensity and not the engine temperature.
            const Ref<Vekt_DamageMechanics> mechanics = c.V()->DamageMechanics();
            if (!mechanics) return "— (turn Damage Mechanics on)";
            if (mechanics->IsOnFire()) return "BURNING " + percent(mechanics->FireIntensity01()) + "%";
            return "Not burning (heat " + percent(mechanics->EngineHeat01()) + "%)";
        },
        hasDamage, "Needs Vekt_Damage.", ""));
    list.push_back(A(
        "damage-front-zone-test", kCat, "Damage Front Zone (Test)",
        "Knocks 25 points off the front zone's health so you can watch power loss, smoke stages, and fire without "
        "crashing. Repair Vehicle restores it.",
        "Damage Front −25",
        [](const Ctx& c) {
            Vekt_Damage& damage = *c.V()->Damage();
            // A reference into the array, so the assignment below changes the part's stored health
            // and not a copy.
            float& front = damage.zoneHealth.at(size_t(Zone::Front));
            // The health stays between 0 and 100 points: from full it goes 75, 50, 25, 0 over four
            // presses, and a zone at 10 stops at 0 instead of going to -15.
            front = math::clamp(front - 25, 0.0f, 100.0f);
            // The health was changed directly and not by a collision, so the damage part has to be
            // told that the car is no longer intact.
            damage.MarkDamaged();
        },
        [](const Ctx& c) { return "Front " + zone(*c.V()->Damage(), Zone::Front) + "/100"; }, tracksZones, kNoZones,
        ""));
    // The getter asks whether the solver is really running and does not read the
    // softBodyDeformation flag, while the setter changes the flag and the solver together.
    list.push_back(T(
        "damage-deformation-solver", kCat, "Soft-Body Deformation",
        "Panels flex, wobble and settle into a permanent dent instead of being pushed straight in. Off falls back to "
        "the classic per-vertex denting, which is cheaper.",
        solverRunning,
        [](const Ctx& c, bool v) {
            switchPart(c, &Vekt_Damage::softBodyDeformation, &Vekt_MainComponent::DeformationSolver,
                       "Vekt_DeformationSolver", v);
        },
        hasDamage,
        "Needs Vekt_Damage — the solver takes its mesh list, deformation radius and repair requests from it.", ""));
    // The four labels are matched to the preset enum by position. The setter checks for the solver
    // again and clamps the index to 0 to 3, so a value of 5 would select Custom, the last label,
    // and never an enum value outside the list.
    list.push_back(E(
        "damage-deformation-stiffness", kCat, "Body Stiffness",
        "How rigid the bodywork feels. Soft dents deeply and wobbles, Stiff resists and springs back hard. Custom "
        "leaves hand-tuned values alone.",
        {"Soft", "Standard", "Stiff", "Custom"},
        [](const Ctx& c) { return int32_t(c.V()->DeformationSolver()->stiffnessPreset); },
        [](const Ctx& c, int32_t v) {
            if (const Ref<Vekt_DeformationSolver> solver = c.V()->DeformationSolver())
                solver->ApplyStiffnessPreset(Stiffness(math::clamp(v, 0, 3)));
        },
        hasSolver, kSolverOff, ""));
    // The directions are unit vectors with z along the car and x across it: front is +z, rear is
    // -z, left is -x and right is +x.
    list.push_back(panelTest("damage-deformation-impact-front", "Dent Front Panel (Test)",
                             "Fires a medium test impact straight into the front bodywork so you can watch the panel "
                             "flex and keep the dent. Repair Vehicle pulls it back out.",
                             "Dent Front Panel", {0, 0, 1}));
    list.push_back(panelTest("damage-deformation-impact-rear", "Dent Rear Panel (Test)",
                             "Fires a medium test impact into the rear bodywork — the rear-end equivalent of the front "
                             "panel test. Repair Vehicle pulls it back out.",
                             "Dent Rear Panel", {0, 0, -1}));
    list.push_back(panelTest("damage-deformation-impact-left", "Dent Left Panel (Test)",
                             "Fires a medium test impact into the left flank so you can watch a side panel flex and "
                             "keep the dent. Repair Vehicle pulls it back out.",
                             "Dent Left Panel", {-1, 0, 0}));
    list.push_back(panelTest("damage-deformation-impact-right", "Dent Right Panel (Test)",
                             "Fires a medium test impact into the right flank so you can watch a side panel flex and "
                             "keep the dent. Repair Vehicle pulls it back out.",
                             "Dent Right Panel", {1, 0, 0}));
    list.push_back(R(
        "damage-deformation-state", kCat, "Soft-Body State",
        "How many body panels are still moving, out of how many the solver built, and how many simulated points they "
        "carry. 0 moving = everything has settled and the solver costs nothing.",
        [](const Ctx& c) -> std::string {
            const Vekt_DeformationSolver& solver = *c.V()->DeformationSolver();
            // Leaves before any counts are read, since they would describe a body that is still
            // being built.
            if (!solver.IslandsBuilt()) return "building...";
            int64_t points = 0;
            // Adds up the points of all islands, settled ones included. Three islands of 120, 80
            // and 200 points with one still moving give "1/3 moving, 400 pts".
            for (int i = 0; i < solver.IslandCount(); ++i) points += solver.GetIslandStats(i).particleCount;
            return std::to_string(solver.AwakeIslandCount()) + "/" + std::to_string(solver.IslandCount()) +
                   " moving, " + std::to_string(points) + " pts";
        },
        solverRunning, kSolverOff, ""));
}
