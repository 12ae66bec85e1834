#pragma once

#include "engine/math/Vec.h"

#include <cstdint>

/// Noise for recipes: pure functions of their arguments, all in 0..1. A `period` above zero makes the pattern repeat
/// after that many units, so `noise(uv * 8, seed, 8)` tiles.
namespace content {

/// An unrelated value for each lattice point.
float hashNoise(int x, int y, std::uint32_t seed = 0);
/// Smooth, with features about one unit across.
float noise(engine::Vec2 point, std::uint32_t seed = 0, int period = 0);
float noise(engine::Vec3 point, std::uint32_t seed = 0);
/// Octaves of `noise`, each twice as fine and half as strong.
float fractalNoise(engine::Vec2 point, int octaves, std::uint32_t seed = 0, int period = 0);

struct NoiseCell {
    float distance; ///< To the cell's centre.
    float edge;     ///< Zero on the border between two cells.
    float value;    ///< The same all over one cell.
};

/// Irregular cells, about one to a unit square: cobbles, cracks, leaves.
NoiseCell cellNoise(engine::Vec2 point, std::uint32_t seed = 0, int period = 0);

} // namespace content
