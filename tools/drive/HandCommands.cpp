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
    // The smallest clearance of any finger to a grip or a blade, over every frame since the last reading. Measuring
    // it costs a fiftieth of a riding frame, so it is only watched once a script has read it: the first reading
    // gives the clearance as the hands stand.
    struct Gap {
        float least = std::numeric_limits<float>::max();
        bool watched = false;
        void add() {
            if (const Ref<ManetesDaMoto> m = hands())
                least = std::min({least, m->FolgaDosDedos(0), m->FolgaDosDedos(1)});
        }
    };
    const auto gap = std::make_shared<Gap>();
    driver.beforeFrame.add([gap] {
        if (gap->watched) gap->add();
    });
    driver.addField("fingergap", [gap] {
        if (!std::exchange(gap->watched, true)) gap->add();
        const float value = std::exchange(gap->least, std::numeric_limits<float>::max());
        return value == std::numeric_limits<float>::max() ? Json() : Json(value);
    });
    driver.addField("keyhand", [] { return ChaveDaMoto::PesoDaMaoNaChave(LqmBikeDriveSource::Montada()); });
}

} // namespace drive
