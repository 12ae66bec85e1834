#pragma once

#include "engine/Prelude.h"

namespace engine {
class AnimatorGraph;
}

namespace content {

/// The player's animator: walking on "Base Layer", swings on "Upper Body Layer", and vehicles, the horse and falls on
/// "Full Body Layer". Its clips are the resources under "Clips/".
Asset<AnimatorGraph> buildPlayerGraph();

} // namespace content
