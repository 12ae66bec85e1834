/*
 * Adds a LodDaMoto to every rideable's object, inactive ones included, at once and after each
 * scene load; removing the handler first keeps repeated calls from stacking it.
 */
#include "game/bike/physics/lod/LodsNaCena.h"

#include "framework/onfoot/abilities/RideableAbility.h"
#include "game/bike/physics/lod/LodDaMoto.h"

namespace KelsaLods {

void LodsNaCena::Ligar() {
    Scenes::loaded.remove(&AoCarregar);
    Scenes::loaded.add(&AoCarregar);
    Procurar();
}

void LodsNaCena::Procurar() {
    for (const auto& montaria : Find::all<onfoot::RideableAbility>(Inactive::Include))
        LodDaMoto::Por(montaria->object());
}

} // namespace KelsaLods
