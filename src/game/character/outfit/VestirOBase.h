#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// Paints the wardrobe's clothes on the base model.
class VestirOBase : public Behaviour {};

} // namespace KelsaPersonagem
