#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace engine {

/// What a shader reads from `u_noise` at `uv` on its finest level, filtered and repeated as the chip does it, so that
/// a mesh can carry in its vertices what a vertex program would otherwise read there. Any thread.
Color noiseAt(Vec2 uv);
/// Its red channel alone, the same to the bit, for what is built of many such reads.
float noiseRedAt(Vec2 uv);

} // namespace engine
