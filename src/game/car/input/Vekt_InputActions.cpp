/*
 * Loads the action resource by its name and keeps one shared handle.
 */
#include "game/car/input/Vekt_InputActions.h"

#include "game/car/util/KeptResource.h"

namespace {
Static<Asset<Vekt_InputActions>> s_instance;
}

Asset<Vekt_InputActions> Vekt_InputActions::Instance() {
    return loadAndKeep(s_instance, "Vekt_InputActions");
}
