#pragma once

#include "engine/Prelude.h"

class Vekt_CarController;

namespace KelsaControles {

/// The car that is registered as the player's, or null.
Ref<Vekt_CarController> CarroDoJogador();
/// He is getting into a car: its controls and layout come from then, not once the door has closed behind him.
bool EntrandoNoCarro();

} // namespace KelsaControles
