#pragma once

#include "engine/Prelude.h"

namespace KelsaControles {

/// The root of the on-screen controls.
class ControlesDeToque : public Behaviour {};

} // namespace KelsaControles
