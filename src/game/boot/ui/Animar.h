#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

/// Drives `passo` from 0 to 1 over so many unscaled seconds, so that fades go on in the pause.
Routine Animar(float duracao, std::function<void(float)> passo);

} // namespace KelsaUI
