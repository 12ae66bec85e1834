/*
 * Looks the shared car settings up by resource name on each call.
 */
#include "game/car/settings/Vekt_Settings.h"

Asset<Vekt_Settings> Vekt_Settings::Instance() {
    return Resources::load<Vekt_Settings>("Vekt_Settings");
}
