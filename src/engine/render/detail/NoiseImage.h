#pragma once

#include "engine/render/Image.h"

namespace engine {

/// The tiling picture behind `u_noise` in include/noise.glsl.
Image noiseImage();

} // namespace engine
