/*
 * Paints the picture for each `Cutout` on a transparent square, with y = 0 at the bottom.
 * `paintCutout` makes the painter and a random generator, then hands them to the painter of that
 * plant or cloth, or draws the railing, chain link or truss itself. Later shapes cover earlier
 * ones, so the order of drawing decides what lies in front. Many shapes use plain numbers such as
 * 128 for the middle, which suit a `kSide` of 256 only.
 */
#include "content/town/look/Paintings.h"

namespace content::town {
namespace {

constexpr float kSide = Painting::kSide;
constexpr Vec2 kMiddle{kSide / 2, kSide / 2};

// A six-cornered leaf that has its full `width` at 55% of the way to the tip and 85% of it at a
// quarter. `stem` and `tip` must differ, as their direction is normalized.
void leaf(Painter& painter, Vec2 stem, Vec2 tip, float width, Color color) {
    const Vec2 across = (tip - stem).normalized().perpendicular() * (width / 2);
    painter.polygon({stem, lerp(stem, tip, 0.25f) + across * 0.85f, lerp(stem, tip, 0.55f) + across, tip,
                     lerp(stem, tip, 0.55f) - across, lerp(stem, tip, 0.25f) - across * 0.85f},
                    color);
}

/// A round spray of leaves, darker where they lie deeper.
void paintSpray(Painter& painter, Rng& rng, int leaves, float length, float width) {
    for (int i = 0; i < leaves; ++i) {
        // Stems keep `length` + 3 away from the edge of the round, so a leaf pointing straight out
        // still ends 3 short of it.
        const Vec2 offset = rng.insideCircle() * (kSide / 2 - length - 3);
        const Vec2 way = (offset.normalized() + rng.insideCircle() * 1.1f).normalized();
        const float level = 0.62f + 0.3f * static_cast<float>(i) / static_cast<float>(leaves) + rng.range(0, 0.08f);
        leaf(painter, kMiddle + offset, kMiddle + offset + way * length, width, {level, level, level * 0.9f});
    }
}

void paintFrond(Painter& painter, Rng& rng) {
    for (float y = 14; y < kSide - 24; y += 7.5f) {
        // The angle runs from 0.25 to at most about 3.01, just under pi, so the sine stays
        // positive for the square root. Raising 0.88 or 0.25 could break that.
        const float reach = 122 * std::sqrt(std::sin(y / kSide * math::kPi * 0.88f + 0.25f));
        for (const float side : {-1.f, 1.f}) {
            leaf(painter, {128, y}, {128 + side * reach, y + 20}, 7.5f, Color::grey(rng.range(0.76f, 1)));
        }
    }
    painter.line({128, 0}, {128, kSide - 8}, 7, {1, 1, 0.7f});
}

void paintBananaLeaf(Painter& painter, Rng& rng) {
    constexpr float kStrip = 22;
    const auto reachAt = [](float y) { return 118 * std::sqrt(std::max(0.f, std::sin((y - 30) / 224 * math::kPi))); };
    for (float y = 30; y < kSide - kStrip; y += kStrip) {
        for (const float side : {-1.f, 1.f}) {
            // A torn strip ends 5 below the outer corner of the next one and leaves a notch; the
            // others reach 1 past it, so no gap shows between them.
            const float tear = rng.chance(0.4f) ? 5 : -1;
            painter.polygon({{128, y - 1},
                             {128 + side * reachAt(y), y + 4},
                             {128 + side * reachAt(y + kStrip), y + kStrip + 4 - tear},
                             {128, y + kStrip}},
                            Color::grey(rng.range(0.84f, 0.96f)));
        }
    }
    painter.line({128, 0}, {128, kSide - 10}, 9, {1, 1, 0.75f});
}

void paintGrass(Painter& painter, Rng& rng) {
    for (int blade = 0; blade < 46; ++blade) {
        const float root = rng.range(-62, 62);
        // Tips spread half as far again as the roots: a blade rooted 40 right of the middle leans
        // to 60, give or take 28.
        const Vec2 tip{128 + root * 1.5f + rng.range(-28, 28), rng.range(110, 250)};
        painter.polygon({{122 + root, 0}, tip, {134 + root, 0}}, Color::grey(rng.range(0.75f, 1)));
    }
}

/// A whole tree: clumps of leaves, lit from above, on a dark trunk.
void paintDistantTree(Painter& painter, Rng& rng) {
    painter.polygon({{119, 0}, {122, 120}, {134, 120}, {137, 0}}, {0.75f, 0.4f, 0.7f});
    constexpr int kClumps = 90;
    for (int clump = 0; clump < kClumps; ++clump) {
        const Vec2 offset = rng.insideCircle() * Vec2{104, 66};
        // Higher clumps are lighter: the offset of up to 66 either way shifts the level by about
        // 0.16.
        const float level = 0.76f + offset.y / 420 + rng.range(-0.05f, 0.07f);
        painter.circle(Vec2{128, 164} + offset, rng.range(11, 22), {level, level, level * 0.9f});
    }
}

void paintDistantPalm(Painter& painter) {
    constexpr Vec2 kTop{128, 196};
    painter.line({128, 0}, kTop, 9, {1, 0.6f, 1});
    for (float angle = -35; angle < 220; angle += 31) {
        const Vec2 way{math::cosDeg(angle), math::sinDeg(angle) * 0.55f};
        leaf(painter, kTop, kTop + way * 84, 20, Color::grey(0.9f));
        // The outer half of a frond starts at 58 of the inner one's 84, so they overlap, and its
        // tip drops by 26 to make the frond droop.
        leaf(painter, kTop + way * 58, kTop + way * 120 - Vec2{0, 26}, 16, Color::grey(0.8f));
    }
}

void paintLaundry(Painter& painter, Rng& rng) {
    painter.line({0, 236}, {kSide, 236}, 4, Color::grey(0.8f));
    for (float x = 8; x < kSide - 40; x += 48) {
        const float hue = rng.value();
        const Color cloth = Color::fromHsv(hue, rng.chance(0.3f) ? 0.05f : 0.65f, 0.95f);
        const float hem = rng.range(30, 110);
        // The wider second piece hangs only from 236 down to 186, above any hem, and so forms
        // sleeves.
        painter.rect({x + 7, hem}, {x + 35, 236}, cloth).rect({x, 186}, {x + 42, 236}, cloth);
    }
}

void paintBunting(Painter& painter) {
    constexpr uint32_t kColors[] = {0xf5d02c, 0x23a04c, 0x2c6cd8, 0xe8402c, 0xf8f4ec, 0xf07cb0};
    painter.line({0, 244}, {kSide, 244}, 12, Color::grey(0.85f));
    float x = 4;
    for (const uint32_t color : kColors) {
        painter.polygon({{x, 244}, {x + 30, 244}, {x + 15, 10}}, Color::hex(color));
        x += kSide / std::size(kColors);
    }
}

} // namespace

Painter paintCutout(Cutout cutout) {
    Painter painter(kCellPixels, kCellPixels, {0.8f, 0.8f, 0.8f, 0});
    // The seed comes from the enum's value, so a cutout looks the same on each run, but reordering
    // `Cutout` changes the random pictures.
    Rng rng(static_cast<uint64_t>(cutout) + 40);
    const Color white = Color::white();
    switch (cutout) {
    case Cutout::Leaves: paintSpray(painter, rng, 230, 27, 14); break;
    case Cutout::Blossom: paintSpray(painter, rng, 380, 15, 14); break;
    case Cutout::Frond: paintFrond(painter, rng); break;
    case Cutout::BananaLeaf: paintBananaLeaf(painter, rng); break;
    case Cutout::Grass: paintGrass(painter, rng); break;
    case Cutout::Laundry: paintLaundry(painter, rng); break;
    case Cutout::DistantTree: paintDistantTree(painter, rng); break;
    case Cutout::DistantPalm: paintDistantPalm(painter); break;
    case Cutout::Bunting: paintBunting(painter); break;
    case Cutout::Railing:
        // Twelve bars at a twelfth of the side keep their spacing when the picture repeats along a
        // fence.
        for (float x = 10; x < kSide; x += kSide / 12) {
            painter.line({x, 0}, {x, 250}, 6, white);
        }
        painter.rect({0, 14}, {kSide, 26}, white).rect({0, 222}, {kSide, 234}, white);
        break;
    case Cutout::ChainLink:
        // Starts a whole side to the left, because diagonals that begin outside the picture still
        // cross it and fill its corners.
        for (float x = -kSide; x < kSide; x += kSide / 8) {
            painter.line({x, 0}, {x + kSide, kSide}, 2, white).line({x + kSide, 0}, {x, kSide}, 2, white);
        }
        painter.rect({0, 0}, {8, kSide}, white).rect({0, 246}, {kSide, kSide}, white);
        break;
    case Cutout::Truss:
        painter.line({0, 0}, {kSide, kSide}, 14, white).line({kSide, 0}, {0, kSide}, 14, white);
        painter.stroke({{6, 6}, {6, 250}, {250, 250}, {250, 6}}, 22, white);
        break;
    }
    return painter;
}

} // namespace content::town
