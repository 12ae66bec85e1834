#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

/// Marks an object as a piece of the graphics page.
class MarcaDaTelaGraficos : public Behaviour {};

} // namespace KelsaUI
