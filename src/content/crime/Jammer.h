#pragma once

#include "engine/Prelude.h"

namespace content {

/// The signal jammer: its model "Bloqueador/Bloqueador" with the screen "Tela" and the LEDs "Led_0" to "Led_19", its
/// five materials, its five sounds and its backpack icon.
void installJammer();

} // namespace content
