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
    // The smallest clearance of any finger to a grip or a blade, over every frame since the last reading.
    const auto gap = std::make_shared<float>(std::numeric_limits<float>::max());
    driver.beforeFrame.add([gap] {
        if (const Ref<ManetesDaMoto> m = hands()) *gap = std::min({*gap, m->FolgaDosDedos(0), m->FolgaDosDedos(1)});
    });
    driver.addField("fingergap", [gap] {
        const float value = *gap;
        *gap = std::numeric_limits<float>::max();
        return value == std::numeric_limits<float>::max() ? Json() : Json(value);
    });
    driver.addField("keyhand", [] { return ChaveDaMoto::PesoDaMaoNaChave(LqmBikeDriveSource::Montada()); });
}

} // namespace drive
