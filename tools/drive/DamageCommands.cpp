#include "Commands.h"
#include "Driver.h"

#include "engine/physics/BoxCollider.h"
#include "engine/platform/Settings.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DamageMechanics.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/damage/Vekt_DetachablePart.h"
#include "game/car/lights/Vekt_Light.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/vehicles/Frota.h"

namespace drive {
namespace {

Ref<Vekt_CarController> drivenCar() {
    const Ref<Vekt_SceneManager> manager = KelsaVeiculos::Frota::GerenteVkt();
    return manager ? manager->activePlayerVehicle : nullptr;
}

Ref<Vekt_Damage> drivenDamage() {
    const Ref<Vekt_CarController> car = drivenCar();
    return car ? car->Damage() : nullptr;
}

/// A wall across the way the driven car points, for it to hit.
void carWall(const Step& step) {
    const Ref<Vekt_CarController> car = drivenCar();
    if (!car) throw StepFailed("no car is being driven");
    const Ref<BoxCollider> wall = SceneObject::create("Muro de teste")->add<BoxCollider>();
    wall->setSize({40, 4, 1});
    const Vec3 ahead = car->transform()->forward().flat().normalized();
    wall->transform()->setPosition(car->transform()->position() + ahead * step.number(0) + Vec3(0, 1, 0));
    wall->transform()->setRotation(Quat::look(ahead));
}

/// The free camera at a point in the driven car's own space, looking at its middle.
void carLook(Driver& driver, const Step& step) {
    const Ref<Vekt_CarController> car = drivenCar();
    if (!car) throw StepFailed("no car is being driven");
    const Vec3 eye = car->transform()->transformPoint(step.vector(0)), target = car->CenterPosition();
    driver.execute(fmt::format("look {} {} {} {} {} {} {}", eye.x, eye.y, eye.z, target.x, target.y, target.z,
                               step.number(3, 45)));
}

/// Puts the driven car back at a place, at rest, to run it into the same wall again.
void carPlace(const Step& step) {
    const Ref<Vekt_CarController> car = drivenCar();
    if (!car) throw StepFailed("no car is being driven");
    const Vec3 at = step.vector(0);
    Vekt::Transport(car, at, Quat::euler(0, step.number(3), 0), true);
}

/// Sets the four zones' health (0 to 100), as hits would have left them: front, rear, left, right.
void carZones(const Step& step) {
    const Ref<Vekt_Damage> damage = drivenDamage();
    if (!damage) throw StepFailed("no car with damage is being driven");
    damage->zoneHealth.resize(std::max<size_t>(damage->zoneHealth.size(), 4));
    for (int zone = 0; zone < 4; ++zone) damage->zoneHealth[size_t(zone)] = math::clamp(step.number(zone), 0, 100);
    damage->MarkDamaged();
}

/// Tears wheel N (from 0, in the car's own order of its wheels) off the driven car by the call a hard hit makes.
void carWheelOff(const Step& step) {
    const Ref<Vekt_Damage> damage = drivenDamage();
    if (!damage) throw StepFailed("no car with damage is being driven");
    const int index = math::toInt(step.number(0));
    if (index < 0 || size_t(index) >= damage->wheels.size() || !damage->wheels[size_t(index)])
        throw StepFailed(fmt::format("the car has wheels 0 to {}", int(damage->wheels.size()) - 1));
    const Ref<Vekt_WheelCollider> wheel = damage->wheels[size_t(index)];
    if (!wheel->IsAttached()) throw StepFailed(fmt::format("wheel {} is off already", index));
    damage->DetachWheel(wheel);
    if (wheel->IsAttached()) throw StepFailed(fmt::format("wheel {} stayed on", index));
}

void carRepair(const Step&) {
    const Ref<Vekt_CarController> car = drivenCar();
    if (!car || !car->Damage()) throw StepFailed("no car with damage is being driven");
    Vekt::Repair(car);
}

} // namespace

void addDamageCommands(Driver& driver) {
    driver.addCommand("carwall METRES", carWall);
    driver.addCommand("carrepair", carRepair);
    driver.addCommand("carwheeloff N", carWheelOff);
    driver.addCommand("carsave", [](const Step&) {
        const Ref<Vekt_Damage> damage = drivenDamage();
        if (!damage) throw StepFailed("no car with a damage part is being driven");
        damage->Save();
    });
    driver.addCommand("carload", [](const Step&) {
        const Ref<Vekt_Damage> damage = drivenDamage();
        if (!damage) throw StepFailed("no car with a damage part is being driven");
        damage->Load();
    });
    driver.addCommand("carplace X Y Z HEADING", carPlace);
    driver.addCommand("carzones FRONT REAR LEFT RIGHT", carZones);
    driver.addCommand("carlook X Y Z [FOV]", [&driver](const Step& step) { carLook(driver, step); });
    // The key that the driven car's damage record is stored under, and whether a record is stored there.
    driver.addField("cardamagesave", []() -> Json {
        const Ref<Vekt_Damage> damage = drivenDamage();
        if (!damage) return Json();
        Json field = Json::object();
        field.add("name", damage->saveName);
        field.add("stored", Settings::has(damage->saveName + "_DamageData"));
        return field;
    });
    driver.addField("carcontrol", []() -> Json {
        const Ref<Vekt_CarController> car = drivenCar();
        return car ? Json(car->canControl) : Json();
    });
    // 1 for a whole car, down to 0.
    driver.addField("carhealth", []() -> Json {
        const Ref<Vekt_Damage> damage = drivenDamage();
        return damage ? Json(1 - damage->GetOverallDamageRatio()) : Json();
    });
    // Metres that the body's deepest dent goes in.
    driver.addField("cardent", []() -> Json {
        const Ref<Vekt_Damage> damage = drivenDamage();
        if (!damage) return Json();
        float deepest = 0;
        for (size_t i = 0; i < damage->damagedMeshData.size() && i < damage->originalMeshData.size(); ++i)
            for (size_t v = 0; v < damage->damagedMeshData[i].meshVerts.size(); ++v)
                deepest = std::max(deepest, distance(damage->damagedMeshData[i].meshVerts[v],
                                                     damage->originalMeshData[i].meshVerts[v]));
        return deepest;
    });
    // Islands of the soft body that own the body's meshes; 0 while they build or when the budget stands the car down.
    driver.addField("carislands", []() -> Json {
        const Ref<Vekt_CarController> car = drivenCar();
        const Ref<Vekt_DeformationSolver> solver = car ? car->DeformationSolver() : nullptr;
        if (!solver) return Json();
        return solver->OwnsMeshes() ? solver->IslandCount() : 0;
    });
    driver.addField("carlampsbroken", []() -> Json {
        const Ref<Vekt_Damage> damage = drivenDamage();
        if (!damage) return Json();
        return int(
            std::ranges::count_if(damage->lights, [](const Ref<Vekt_Light>& lamp) { return lamp && lamp->broken; }));
    });
    driver.addField("carburning", []() -> Json {
        const Ref<Vekt_CarController> car = drivenCar();
        const Ref<Vekt_DamageMechanics> mechanics = car ? car->DamageMechanics() : nullptr;
        return mechanics ? Json(mechanics->IsOnFire()) : Json();
    });
    driver.addField("carwheelsoff", []() -> Json {
        const Ref<Vekt_Damage> damage = drivenDamage();
        if (!damage) return Json();
        return int(
            std::ranges::count_if(damage->wheels, [](const auto& wheel) { return wheel && !wheel->IsAttached(); }));
    });
    driver.addField("carpartsoff", []() -> Json {
        const Ref<Vekt_Damage> damage = drivenDamage();
        if (!damage) return Json();
        int off = 0;
        for (const Ref<Vekt_DetachablePart>& part : damage->parts) off += part && part->Broken();
        for (const Ref<Vekt_WheelCollider>& wheel : damage->wheels) off += wheel && !wheel->IsAttached();
        return off;
    });
}

} // namespace drive
