/*
 * Finds the bike parts or car tuning that a workshop step should act on. Bikes are sought first
 * under the rider and then by distance, cars only through the vehicle manager's active one. Three
 * of the lookups just read and give null when nothing fits; the one that takes the driver may add
 * the tuning and run the game until it is ready.
 */
#include "WorkshopTargets.h"

#include "Driver.h"

#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/vehicles/Frota.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace drive {

using KelsaVadarez::PecasDaMoto;
using KelsaVadarez::TuningDoCarro;

namespace {
// Longest wait for the tuning to report itself prepared before the step fails.
constexpr float kSecondsForTheWheels = 10;
}

Ref<PecasDaMoto> riddenBikeParts() {
    // A ridden bike without parts is passed over, so bikeParts then goes on to search by distance.
    for (const auto& source : KelsaBikeIntegration::LqmBikeDriveSource::Ativas())
        if (source && source->Montado() && source->m_BikeController)
            if (const auto pecas = source->m_BikeController->get<PecasDaMoto>()) return pecas;
    return nullptr;
}

Ref<PecasDaMoto> bikeParts() {
    if (const Ref<PecasDaMoto> ridden = riddenBikeParts()) return ridden;
    const Ref<KelsaBikeIntegration::BikeDrive> drive = Find::first<KelsaBikeIntegration::BikeDrive>();
    if (!drive) return nullptr;
    const Vec3 player = drive->Locomocao().position();
    Ref<PecasDaMoto> nearest;
    // Starting at infinity sets no limit on range: the nearest active bike counts however far off
    // it is. At equal distances the first one listed is kept.
    float best = std::numeric_limits<float>::infinity();
    for (const Ref<PecasDaMoto>& pecas : PecasDaMoto::Todas())
        if (pecas && pecas->object()->activeInHierarchy())
            if (const float distance = (pecas->transform()->position() - player).length(); distance < best) {
                best = distance;
                nearest = pecas;
            }
    return nearest;
}

namespace {
Ref<Vekt_CarController> drivenCar() {
    const Ref<Vekt_SceneManager> manager = KelsaVeiculos::Frota::GerenteVkt();
    return manager ? manager->activePlayerVehicle : nullptr;
}
} // namespace

Ref<TuningDoCarro> drivenCarTuning() {
    const Ref<Vekt_CarController> car = drivenCar();
    return car ? car->get<TuningDoCarro>() : nullptr;
}

Ref<TuningDoCarro> drivenTuning(Driver& driver) {
    const Ref<Vekt_CarController> car = drivenCar();
    if (!car) return nullptr;
    const Ref<TuningDoCarro> tuning = car->getOrAdd<TuningDoCarro>();
    // Preparar is tried again as frames run, because wheels of a car just spawned may not be ready
    // at once. A timeout throws, while having no car returns null, so callers can tell the two
    // apart.
    if (!driver.runUntil([&] { return tuning && tuning->Preparar(); }, kSecondsForTheWheels))
        throw StepFailed("the car's wheels never got ready for the workshop");
    return tuning;
}

} // namespace drive
