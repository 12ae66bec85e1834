/*
 * Paints the repeating materials of walls, roofs, ground and water by working out a colour for
 * each UV from noise and block patterns. paintMaterial picks the recipe; most build one grey or
 * coloured pass with paintGrey or shade, and some add a mottle on top. Block supplies the courses
 * for bricks, slabs, tiles and planks, while cellNoise supplies the irregular pieces. Most recipes
 * write colour alone; stripes, water and lamps also set the mask.
 */
#include "content/kit/Noise.h"
#include "content/town/look/Paintings.h"

namespace content::town {
namespace {

constexpr float kSide = Painting::kSide;

// Rounds the UV down to a pixel, so the grain is one value per pixel. Recipes pass different seeds
// to keep their grain from matching.
float grainAt(Vec2 uv, uint32_t seed) {
    return hashNoise(static_cast<int>(uv.x * kSide), static_cast<int>(uv.y * kSide), seed);
}

/// Fills the painting with the grey that `levelAt` gives for each UV.
template <class Level> void paintGrey(Painter& painter, Level levelAt) {
    painter.shade([&](Vec2 uv, Color) { return Color::grey(levelAt(uv)); });
}

/// Where a UV falls in courses of blocks, every other one shifted by `stagger` of a block.
struct Block {
    Block(Vec2 uv, int across, int courses, float stagger) {
        const int course = static_cast<int>(uv.y * static_cast<float>(courses));
        const float place = uv.x * static_cast<float>(across) + stagger * static_cast<float>(course % 2);
        inside = {math::repeat(place, 1), math::repeat(uv.y * static_cast<float>(courses), 1)};
        // The wrap gives both halves of a block cut by the right edge the same shade. With 7
        // across and a shift of 0.5, u = 0.99 in an odd course falls at 7.43, block 7, which wraps
        // to 0, the block that u = 0.01 also falls in.
        shade = hashNoise(static_cast<int>(place) % across, course, 3);
        // Turns the fraction to the nearest edge into pixels on each axis, so joints are equally
        // thick even when blocks are not square.
        const Vec2 fromEdge = minEach(inside, Vec2::one() - inside) * kSide / Vec2(across, courses);
        joint = std::min(fromEdge.x, fromEdge.y);
    }

    Vec2 inside;
    float shade;
    /// Pixels to the nearest joint.
    float joint;
};

void paintSlabs(Painter& painter, int across, int courses, float stagger, float jointLevel, float variety) {
    paintGrey(painter, [=](Vec2 uv) {
        const Block block(uv, across, courses, stagger);
        const float face = 1 - variety * block.shade - 0.05f * grainAt(uv, 1);
        // Joint colour up to 0.3 pixels from the edge, full face from 1.3. Deeper inside the
        // factor is far above 1, so this depends on lerp holding it at 1.
        return math::lerp(jointLevel, face, block.joint - 0.3f);
    });
}

void paintBrick(Painter& painter) {
    painter.shade([](Vec2 uv, Color) {
        const Block block(uv, 7, 10, 0.5f);
        const float ribs = 0.97f + 0.03f * std::sin(block.inside.y * 5 * math::kTau);
        const Color clay = lerp(Color::hex(0xc9683c), Color::hex(0xe39560), block.shade).scaledRgb(ribs);
        // Varying the width by noise makes the brick edges uneven. The 14 appears both as scale
        // and as last argument; change them together.
        const float mortarWidth = 0.2f + 2.2f * noise(uv * 14, 5, 14);
        return lerp(Color::hex(0xaaa398), clay, block.joint - mortarWidth).scaledRgb(0.95f + 0.07f * grainAt(uv, 2));
    });
    painter.mottle(4, 0.08f, 9);
}

void paintRoofTiles(Painter& painter) {
    paintGrey(painter, [](Vec2 uv) {
        const Block tile(uv, 10, 6, 0);
        // The small addition keeps the root's argument from dipping below zero when rounding
        // spoils the sine at a tile's edge.
        const float barrel = 0.6f + 0.4f * std::sqrt(std::sin(tile.inside.x * math::kPi) + 1e-3f);
        // Darkens the top fifth of each course, down to 0.65, as if the next course cast its shade
        // there.
        const float overlap = 1 - 0.35f * math::smooth01((tile.inside.y - 0.8f) * 5);
        return barrel * overlap * (0.84f + 0.16f * tile.shade);
    });
    painter.mottle(3, 0.1f, 4);
}

void paintStones(Painter& painter, int cells, float jointLevel) {
    paintGrey(painter, [=](Vec2 uv) {
        const NoiseCell stone = cellNoise(uv * static_cast<float>(cells), 7, cells);
        return math::lerp(jointLevel, 0.78f + 0.2f * stone.value - 0.06f * grainAt(uv, 3), stone.edge * 9);
    });
}

/// Black and white waves in small hand-set stones.
void paintMosaic(Painter& painter) {
    constexpr int kStones = 52;
    painter.shade([](Vec2 uv, Color) {
        const NoiseCell stone = cellNoise(uv * kStones, 2, kStones);
        const float wave = std::sin((uv.x * 2 + 0.24f * std::sin(uv.y * 2 * math::kTau)) * math::kTau);
        // The factor of 9 turns the smooth wave into a nearly hard edge: it goes from dark to
        // light while the wave moves between about -0.056 and 0.056. The tone is taken per pixel,
        // so an edge may cut through a stone.
        const Color tone = lerp(Color::hex(0x45474c), Color::hex(0xf1ebdd), wave * 9 + 0.5f);
        return tone.scaledRgb(math::lerp(0.78f, 0.92f + 0.08f * stone.value, stone.edge * 6));
    });
}

void paintAsphalt(Painter& painter) {
    paintGrey(painter, [](Vec2 uv) {
        const float chip = grainAt(uv, 4);
        // Only pixels whose grain exceeds 0.975 get the extra 0.1, which scatters a few bright
        // chips.
        return 0.8f + 0.09f * chip + (chip > 0.975f ? 0.1f : 0.f) + 0.05f * noise(uv * 64, 3, 64);
    });
    painter.mottle(5, 0.035f, 8);
}

void paintGround(Painter& painter) {
    paintGrey(painter, [](Vec2 uv) { return 0.76f + 0.17f * fractalNoise(uv * 20, 3, 6, 20) + 0.1f * grainAt(uv, 5); });
    painter.mottle(5, 0.05f, 2);
}

void paintFoliage(Painter& painter) {
    constexpr int kClumps = 14;
    paintGrey(painter, [](Vec2 uv) {
        const NoiseCell clump = cellNoise(uv * kClumps, 11, kClumps);
        return (1 - 0.45f * clump.distance) * (0.76f + 0.24f * clump.value);
    });
}

void paintWater(Painting& painting) {
    painting.color.shade([](Vec2 uv, Color) {
        return lerp(Color::hex(0x8fe6ee), Color::hex(0x27b2d6), 0.4f + cellNoise(uv * 7, 1, 7).edge * 4);
    });
    painting.mask.rect({}, {kSide, kSide}, {0.8f, 0.15f, 0});
}

} // namespace

void paintMaterial(Surface surface, Painting& painting) {
    Painter& painter = painting.color;
    switch (surface) {
    case Surface::Plaster:
        paintGrey(painter, [](Vec2 uv) {
            // The first noise ignores v, so it makes streaks that run straight down; the broad
            // second one fades them in and out.
            const float streaks = noise(Vec2{uv.x * 24, 0}, 4, 24) * noise(uv * 3, 5, 3);
            return 0.995f - 0.025f * streaks - 0.03f * grainAt(uv, 6);
        });
        painter.mottle(4, 0.03f, 1);
        break;
    case Surface::Concrete:
        paintGrey(painter, [](Vec2 uv) { return 0.95f - 0.07f * grainAt(uv, 7); });
        painter.mottle(5, 0.08f, 3, 4);
        break;
    case Surface::Corrugated:
        paintGrey(painter, [](Vec2 uv) {
            return (0.87f + 0.11f * std::sin(uv.x * 12 * math::kTau)) * (uv.y > 0.985f ? 0.7f : 1.f);
        });
        painter.mottle(3, 0.08f, 5);
        break;
    case Surface::Planks:
        paintGrey(painter, [](Vec2 uv) {
            // One plank to a course, with odd courses shifted by half, so their end joints fall
            // mid-width.
            const Block plank(uv, 1, 10, 0.5f);
            // Scaled 4 along the plank and 120 across it, which draws the noise out into long
            // fibres.
            const float grain = noise(Vec2{uv.x * 4, uv.y * 120}, 8, 4) * 0.1f;
            return math::lerp(0.45f, 1 - 0.16f * plank.shade - grain, plank.joint);
        });
        break;
    case Surface::Bark:
        paintGrey(painter, [](Vec2 uv) {
            return 0.72f + 0.2f * fractalNoise(uv * 16, 2, 9, 16) + 0.08f * math::repeat(uv.y * 8, 1);
        });
        break;
    case Surface::Stripes:
        // Covers the left half alone; the right half keeps the colour and mask it had.
        painter.rect({0, 0}, {kSide / 2, kSide}, Color::hex(0xfaf6ec));
        painting.mask.rect({0, 0}, {kSide / 2, kSide}, {0, 0, 1});
        break;
    case Surface::Brick: paintBrick(painter); break;
    case Surface::RoofTiles: paintRoofTiles(painter); break;
    case Surface::Asphalt: paintAsphalt(painter); break;
    case Surface::Ground: paintGround(painter); break;
    case Surface::Paving:
        paintSlabs(painter, 4, 4, 0, 0.68f, 0.07f);
        painter.mottle(4, 0.05f, 6);
        break;
    case Surface::Ceramic: paintSlabs(painter, 6, 6, 0, 0.76f, 0.05f); break;
    case Surface::Mosaic: paintMosaic(painter); break;
    case Surface::Cobbles: paintSlabs(painter, 9, 14, 0.5f, 0.55f, 0.22f); break;
    case Surface::Stone: paintStones(painter, 7, 0.5f); break;
    case Surface::Foliage: paintFoliage(painter); break;
    case Surface::Water: paintWater(painting); break;
    case Surface::Lamp:
        painter.rect({}, {kSide, kSide}, Color::hex(0xfff0cc));
        painting.mask.rect({}, {kSide, kSide}, {0, 1, 1});
        break;
    default: break;
    }
}

} // namespace content::town
