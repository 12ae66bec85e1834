#pragma once

#include "engine/Prelude.h"

namespace content {

/// The car wash's models under "LavaRapido/Modelos/": the pistol, the water lance, the foam cannon, the blower, the
/// pressure washer and the hose terminal, each with the named points the game aligns and holds them by, and the
/// two base materials under "LavaRapido/Materiais/".
void installCarWash();

} // namespace content
