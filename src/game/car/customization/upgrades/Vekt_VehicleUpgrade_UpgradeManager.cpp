/*
 * Keeps a car's four tuning parts and moves their levels between the loadout, the parts and the
 * save. The levels live in the parts, not here; the accessors find or make each part through
 * childPart. The Upgrade methods count up through levelUp and save when the level rose, while the
 * WithoutSave ones set a level through preview.
 */
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_UpgradeManager.h"

#include "game/car/customization/Vekt_CustomizationLoadout.h"
#include "game/car/customization/Vekt_VehicleUpgrade_Brake.h"
#include "game/car/customization/Vekt_VehicleUpgrade_Engine.h"
#include "game/car/customization/Vekt_VehicleUpgrade_Handling.h"
#include "game/car/customization/Vekt_VehicleUpgrade_Speed.h"

namespace {

// Tries the cached Ref, then a child of the manager, then makes a new child under the given name.
// The cache is the manager's own field, passed by reference, so the next call stops at the first
// try.
template <class Part> Ref<Part> childPart(Ref<Part>& cache, SceneObject& manager, const char* name) {
    if (!cache) cache = manager.getInChildren<Part>(Inactive::Include);
    if (!cache) {
        const Ref<SceneObject> child = SceneObject::create(name, manager.transform());
        // Puts the new part at the manager's own place, with no offset or turn.
        child->transform()->setLocalPosition(Vec3::zero());
        child->transform()->setLocalRotation(Quat::identity());
        cache = child->add<Part>();
    }
    return cache;
}

/// One level up when below 5.
template <class Part, class Get, class Set> bool levelUp(Ref<Part> part, Get get, Set set) {
    // Level 4 still passes and becomes 5. At 5 the result is false, which tells the caller that
    // there is nothing to save.
    if (!part || ((*part).*get)() > 4) return false;
    ((*part).*set)(((*part).*get)() + 1);
    part->UpdateStats();
    return true;
}

// Sets the level outright, so a preview can go down as well as up: with the part at 3, a level of
// 1 asks for 1 and not 4.
template <class Part, class Set> void preview(Ref<Part> part, Set set, int level) {
    if (level > 5 || !part) return;
    ((*part).*set)(level);
    part->UpdateStats();
}

} // namespace

Ref<Vekt_VehicleUpgrade_Engine> Vekt_VehicleUpgrade_UpgradeManager::Engine() {
    return childPart(engine, *object(), "Engine");
}
Ref<Vekt_VehicleUpgrade_Brake> Vekt_VehicleUpgrade_UpgradeManager::Brake() {
    return childPart(brake, *object(), "Brake");
}
Ref<Vekt_VehicleUpgrade_Handling> Vekt_VehicleUpgrade_UpgradeManager::Handling() {
    return childPart(handling, *object(), "Handling");
}
Ref<Vekt_VehicleUpgrade_Speed> Vekt_VehicleUpgrade_UpgradeManager::Speed() {
    return childPart(speed, *object(), "Speed");
}

int Vekt_VehicleUpgrade_UpgradeManager::EngineLevel() {
    // Asking for a level can add the child object, since the accessor makes a missing part.
    return Engine() ? Engine()->EngineLevel() : 0;
}
int Vekt_VehicleUpgrade_UpgradeManager::BrakeLevel() {
    return Brake() ? Brake()->BrakeLevel() : 0;
}
int Vekt_VehicleUpgrade_UpgradeManager::HandlingLevel() {
    return Handling() ? Handling()->HandlingLevel() : 0;
}
int Vekt_VehicleUpgrade_UpgradeManager::SpeedLevel() {
    return Speed() ? Speed()->SpeedLevel() : 0;
}

void Vekt_VehicleUpgrade_UpgradeManager::Initialize() {
    const Vekt_CustomizationLoadout* loadout = Loadout();
    // Leaves before any accessor runs, so without a loadout no parts are made here.
    if (!loadout) return;
    // A stored level below 0 is damaged, and would show and count up from there: it reads as the stock level. One
    // above 5 is ignored by the setters.
    const auto stored = [](int level) { return std::max(level, 0); };
    // Each part gets its level before its own Initialize, so that it starts from the stored one. A
    // stored -2 is passed on as 0, and 3 stays 3.
    Engine()->SetEngineLevel(stored(loadout->engineLevel));
    Engine()->Initialize();
    Brake()->SetBrakeLevel(stored(loadout->brakeLevel));
    Brake()->Initialize();
    Handling()->SetHandlingLevel(stored(loadout->handlingLevel));
    Handling()->Initialize();
    Speed()->SetSpeedLevel(stored(loadout->speedLevel));
    Speed()->Initialize();
}

void Vekt_VehicleUpgrade_UpgradeManager::UpgradeEngine() {
    // At the top level nothing changed, so the loadout is not written again.
    if (levelUp(Engine(), &Vekt_VehicleUpgrade_Engine::EngineLevel, &Vekt_VehicleUpgrade_Engine::SetEngineLevel))
        RefreshAndSave();
}
void Vekt_VehicleUpgrade_UpgradeManager::UpgradeBrake() {
    if (levelUp(Brake(), &Vekt_VehicleUpgrade_Brake::BrakeLevel, &Vekt_VehicleUpgrade_Brake::SetBrakeLevel))
        RefreshAndSave();
}
void Vekt_VehicleUpgrade_UpgradeManager::UpgradeHandling() {
    if (levelUp(Handling(), &Vekt_VehicleUpgrade_Handling::HandlingLevel,
                &Vekt_VehicleUpgrade_Handling::SetHandlingLevel))
        RefreshAndSave();
}
void Vekt_VehicleUpgrade_UpgradeManager::UpgradeSpeed() {
    if (levelUp(Speed(), &Vekt_VehicleUpgrade_Speed::SpeedLevel, &Vekt_VehicleUpgrade_Speed::SetSpeedLevel))
        RefreshAndSave();
}

void Vekt_VehicleUpgrade_UpgradeManager::UpgradeEngineWithoutSave(int level) {
    // The level stays in the part alone; a later Initialize sets it from the loadout again.
    preview(Engine(), &Vekt_VehicleUpgrade_Engine::SetEngineLevel, level);
}
void Vekt_VehicleUpgrade_UpgradeManager::UpgradeBrakeWithoutSave(int level) {
    preview(Brake(), &Vekt_VehicleUpgrade_Brake::SetBrakeLevel, level);
}
void Vekt_VehicleUpgrade_UpgradeManager::UpgradeHandlingWithoutSave(int level) {
    preview(Handling(), &Vekt_VehicleUpgrade_Handling::SetHandlingLevel, level);
}
void Vekt_VehicleUpgrade_UpgradeManager::UpgradeSpeedWithoutSave(int level) {
    preview(Speed(), &Vekt_VehicleUpgrade_Speed::SetSpeedLevel, level);
}

void Vekt_VehicleUpgrade_UpgradeManager::Restore() {
    // Each part undoes its own level; the manager holds no copy that would need a reset.
    Engine()->Restore();
    Brake()->Restore();
    Handling()->Restore();
    Speed()->Restore();
}
