/*
 * Hands out the one shared list of replacement wheels, loaded by name and kept.
 */
#include "game/car/settings/Vekt_ChangableWheels.h"

#include "game/car/util/KeptResource.h"

namespace {
Static<Asset<Vekt_ChangableWheels>> s_instance;
}

Asset<Vekt_ChangableWheels> Vekt_ChangableWheels::Instance() {
    return loadAndKeep(s_instance, "Vekt_ChangableWheels");
}
