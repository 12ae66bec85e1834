/*
 * Hands out the page templates as one asset, fetched by name and held in `instance`.
 */
#include "game/car/customization/Vekt_CustomizationSetups.h"

#include "game/car/util/KeptResource.h"

namespace {
Static<Asset<Vekt_CustomizationSetups>> instance;
}

Asset<Vekt_CustomizationSetups> Vekt_CustomizationSetups::Instance() {
    return loadAndKeep(instance, "Vekt_CustomizationSetups");
}
