/*
 * Reports the engine state of the bike being ridden to scripts, looking the bike up anew at each
 * reading.
 */
#include "Commands.h"
#include "Driver.h"

#include "game/bike/falls/MotorEstragado.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace drive {

void addEngineWearCommands(Driver& driver) {
    using KelsaBikeIntegration::LqmBikeDriveSource;
    using KelsaBikeIntegration::MotorEstragado;
    driver.addField("broken", []() -> Json {
        const Ref<LqmBikeDriveSource> moto = LqmBikeDriveSource::Montada();
        // Null on foot, so that a script can tell having no bike from an engine that is not
        // broken.
        if (!moto) return Json();
        return MotorEstragado::Estragado(moto);
    });
    // The limiter's punishment so far, 0..40; null on foot.
    driver.addField("enginewear", []() -> Json {
        const Ref<MotorEstragado> motor = MotorEstragado::Da(LqmBikeDriveSource::Montada());
        // Nothing to measure reads as null, not as 0, which would mean an unpunished engine.
        if (!motor) return Json();
        return motor->Castigo();
    });
    driver.addField("injection", []() -> Json {
        const Ref<LqmBikeDriveSource> moto = LqmBikeDriveSource::Montada();
        if (!moto) return Json();
        return MotorEstragado::LuzDaInjecao(moto);
    });
}

} // namespace drive
