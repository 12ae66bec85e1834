#pragma once

#include "content/town/model/Patch.h"

namespace content::town {

struct LampPost;

/// Gives the leaves and railings of the patch the light of the street lamps near them, which the cut-outs'
/// shader adds at night: in their colours' alpha, 1 where no lamp reaches and less the more of one does.
void lightCutoutsByLamps(std::span<const LampPost> lamps, Patch& patch);

} // namespace content::town
