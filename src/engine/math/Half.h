#pragma once

#include <cstdint>

namespace engine::math {

/// A 16-bit float as the graphics chip stores it, and back; the conversion rounds to nearest, even on a tie.
float fromHalf(uint16_t bits);
uint16_t toHalf(float value);

} // namespace engine::math
