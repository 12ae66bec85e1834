#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// Puts the wardrobe's pieces on the base model.
class VestirAsPecas : public Behaviour {};

} // namespace KelsaPersonagem
