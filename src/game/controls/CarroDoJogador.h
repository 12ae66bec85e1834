#pragma once

#include "engine/Prelude.h"

class Vekt_CarController;

namespace KelsaControles {

/// The car that is registered as the player's, or null.
Ref<Vekt_CarController> CarroDoJogador();

} // namespace KelsaControles
