#include "Commands.h"
#include "Driver.h"

#include "game/bike/hands/ChaveDaMoto.h"
#include "game/bike/hands/ManetesDaMoto.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace drive {
namespace {

using KelsaBikeIntegration::ChaveDaMoto;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBikeIntegration::ManetesDaMoto;

/// The hands of the bike he rides, if it has them.
Ref<ManetesDaMoto> hands() {
    const Ref<LqmBikeDriveSource> moto = LqmBikeDriveSource::Montada();
    return moto ? moto->get<ManetesDaMoto>() : nullptr;
}

} // namespace

void addHandCommands(Driver& driver) {
    driver.addField("clutch", [] {
        const Ref<ManetesDaMoto> m = hands();
        return m ? m->Embreagem : 0.0f;
    });
    driver.addField("brakelever", [] {
        const Ref<ManetesDaMoto> m = hands();
        return m ? m->Freio : 0.0f;
    });
    driver.addField("shiftfoot", [] {
        const Ref<ManetesDaMoto> m = hands();
        return m ? m->PeNoCambio : 0.0f;
    });
    driver.addField("keyhand", [] { return ChaveDaMoto::PesoDaMaoNaChave(LqmBikeDriveSource::Montada()); });
}

} // namespace drive
