#include "engine/render/Noise.h"

#include "engine/render/detail/NoiseImage.h"

#include <cmath>
#include <vector>

namespace engine {
namespace {

/// Where `uv` falls among the texels, as the chip's linear filter takes them: texel centres lie half a texel in.
struct Footing {
    int x0, x1, y0, y1;
    float across, up;

    Footing(Vec2 uv, int width, int height) {
        const float x = uv.x * static_cast<float>(width) - 0.5f;
        const float y = uv.y * static_cast<float>(height) - 0.5f;
        const float left = std::floor(x);
        const float bottom = std::floor(y);
        across = x - left;
        up = y - bottom;
        const auto wrap = [](float at, int size) {
            // The picture's sides are powers of two, where a mask wraps as the remainder does, without its division.
            if ((size & (size - 1)) == 0) return static_cast<int>(at) & (size - 1);
            const int index = static_cast<int>(at) % size;
            return index < 0 ? index + size : index;
        };
        x0 = wrap(left, width), x1 = wrap(left + 1, width);
        y0 = wrap(bottom, height), y1 = wrap(bottom + 1, height);
    }
};

/// Made once, and only read after.
const Image& picture() {
    static const Image made = noiseImage();
    return made;
}

/// The red channel as the texels read it, so that a read need not turn four bytes into colours.
struct Reds {
    int width = picture().width();
    int height = picture().height();
    std::vector<float> values;

    Reds() {
        values.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column) values.push_back(Color(picture().at(column, row)).r);
    }
    float at(int column, int row) const { return values[static_cast<size_t>(row * width + column)]; }
};

} // namespace

Color noiseAt(Vec2 uv) {
    const Image& image = picture();
    const Footing at(uv, image.width(), image.height());
    const auto texel = [&](int column, int row) { return Color(image.at(column, row)); };
    return lerp(lerp(texel(at.x0, at.y0), texel(at.x1, at.y0), at.across),
                lerp(texel(at.x0, at.y1), texel(at.x1, at.y1), at.across), at.up);
}

float noiseRedAt(Vec2 uv) {
    static const Reds reds;
    const Footing at(uv, reds.width, reds.height);
    // As `lerp` takes each channel of a colour.
    const auto mix = [](float from, float to, float t) { return from + (to - from) * math::clamp01(t); };
    return mix(mix(reds.at(at.x0, at.y0), reds.at(at.x1, at.y0), at.across),
               mix(reds.at(at.x0, at.y1), reds.at(at.x1, at.y1), at.across), at.up);
}

} // namespace engine
