#include "engine/render/Noise.h"

#include "engine/render/detail/NoiseImage.h"

#include <cmath>

namespace engine {

Color noiseAt(Vec2 uv) {
    // Made once, and only read after.
    static const Image picture = noiseImage();
    const int width = picture.width();
    const int height = picture.height();
    // Texel centres lie half a texel in, as the chip's linear filter takes them.
    const float x = uv.x * static_cast<float>(width) - 0.5f;
    const float y = uv.y * static_cast<float>(height) - 0.5f;
    const float left = std::floor(x);
    const float bottom = std::floor(y);
    const float across = x - left;
    const float up = y - bottom;
    const auto wrap = [](float at, int size) {
        const int index = static_cast<int>(at) % size;
        return index < 0 ? index + size : index;
    };
    const int x0 = wrap(left, width), x1 = wrap(left + 1, width);
    const int y0 = wrap(bottom, height), y1 = wrap(bottom + 1, height);
    const auto texel = [&](int column, int row) { return Color(picture.at(column, row)); };
    return lerp(lerp(texel(x0, y0), texel(x1, y0), across), lerp(texel(x0, y1), texel(x1, y1), across), up);
}

} // namespace engine
