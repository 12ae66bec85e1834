/*
 * Reports how tuning has changed the ridden bike. The module and remap fields go by the bike's id
 * and ask what is recorded under it, while the rev cut, top speed and acceleration are read from
 * the components on the bike itself. Comparing the two groups shows whether a recorded change has
 * reached the bike.
 */
#include "Commands.h"
#include "Driver.h"

#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/bike/tuning/RemapDaMoto.h"

namespace drive {

namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;

// Null when no bike is mounted or the mounted one has no controller, so callers must check.
Ref<Brivo_Pro::BrivoBikeController> Controlador() {
    const Ref<LqmBikeDriveSource> ponte = LqmBikeDriveSource::Montada();
    return ponte ? ponte->get<Brivo_Pro::BrivoBikeController>() : nullptr;
}

} // namespace

// What the ridden bike's engine-control module and remap leave it with; each is null on foot.
void addModuleCommands(Driver& driver) {
    using KelsaZevova::ModuloZevova;
    driver.addField("module", [] {
        const std::string id = ModuloZevova::Id(LqmBikeDriveSource::Montada());
        if (id.empty()) return Json();
        // Installed is tested first, so "stored" means bought but not fitted.
        return Json(ModuloZevova::Instalado(std::string_view(id)) ? "installed"
                    : ModuloZevova::Comprado(id)                  ? "stored"
                                                                  : "none");
    });
    driver.addField("remap", [] {
        const std::string id = ModuloZevova::Id(LqmBikeDriveSource::Montada());
        return id.empty() ? Json() : Json(KelsaBikeIntegration::RemapDaMoto::Carregar(id).Remapada);
    });
    driver.addField("cut", [] {
        const Ref<LqmBikeDriveSource> ponte = LqmBikeDriveSource::Montada();
        // Also null on a bike that carries no rev cut component.
        const auto corte = ponte ? ponte->get<KelsaBikeIntegration::CorteDeGiro>() : nullptr;
        return corte ? Json(corte->Limite()) : Json();
    });
    driver.addField("maxkmh", [] {
        const auto moto = Controlador();
        // The setting is in metres per second: 20 reads as 72.
        return moto ? Json(moto->bikeSettings.maxSpeed * Brivo_Pro::kKmhPerMps) : Json();
    });
    driver.addField("accel", [] {
        const auto moto = Controlador();
        return moto ? Json(moto->bikeSettings.acceleration) : Json();
    });
}

} // namespace drive
