/*
 * Makes a square picture of tiling noise: two cloud fields, one value drawn afresh for each pixel,
 * and one broad field, each in its own channel. A single generator with a fixed seed feeds them
 * all, so the order of the calls decides the picture.
 */
#include "engine/render/detail/NoiseImage.h"

#include "engine/math/Rng.h"

namespace engine {
namespace {

constexpr int kSide = 256;

using Field = std::vector<float>;

/// Adds gradient noise that repeats after `cells` cells.
void addOctave(Field& field, int cells, float strength, Rng& random) {
    std::vector<Vec2> slopes(static_cast<size_t>(cells) * cells);
    for (Vec2& slope : slopes) slope = random.insideCircle().normalized();
    // `cells` must divide `kSide` evenly: 8 cells are 32 pixels wide.
    const int span = kSide / cells;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Vec2 within = Vec2(x % span + 0.5f, y % span + 0.5f) / static_cast<float>(span);
            const auto corner = [&](int right, int up) {
                // The remainder wraps the last cell's far corners to the first slopes, which makes
                // the edges meet.
                return dot(slopes[(y / span + up) % cells * cells + (x / span + right) % cells],
                           within - Vec2(right, up));
            };
            const float bottom = math::smoothLerp(corner(0, 0), corner(1, 0), within.x);
            const float top = math::smoothLerp(corner(0, 1), corner(1, 1), within.x);
            field[y * kSide + x] += strength * math::smoothLerp(bottom, top, within.y);
        }
    }
}

Field fractal(int coarsest, int finest, float strength, Rng& random) {
    // Starts at the middle grey, as the noise swings both ways.
    Field field(kSide * kSide, 0.5f);
    // Cells double while strength falls to 0.52 of itself: from 8 to 128 that is five octaves, at
    // 0.55, 0.286, 0.149 and so on.
    for (int cells = coarsest; cells <= finest; cells *= 2, strength *= 0.52f)
        addOctave(field, cells, strength, random);
    return field;
}

} // namespace

Image noiseImage() {
    Rng random(11);
    const Field clouds = fractal(8, 128, 0.55f, random);
    const Field otherClouds = fractal(4, 64, 0.55f, random);
    const Field broad = fractal(4, 4, 0.7f, random);
    Image image(kSide, kSide);
    for (size_t i = 0; i < clouds.size(); ++i)
        image.pixels()[i] = Color(clouds[i], otherClouds[i], random.value(), broad[i]);
    return image;
}

} // namespace engine
