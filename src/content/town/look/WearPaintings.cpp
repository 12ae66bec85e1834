#include "content/kit/Noise.h"
#include "content/town/look/Paintings.h"
#include "content/town/look/Wear.h"

namespace content::town {
namespace {

constexpr float kSide = Painting::kSide;
constexpr float kHalf = kSide / 2;
constexpr Color kUntinted{0, 0, 1};

/// How far a pixel lies inside a quarter that starts at `corner`, from 0 at its rim to 1 at its middle.
float insideQuarter(Vec2 pixel, Vec2 corner) {
    const Vec2 local = (pixel - corner) / kHalf;
    return std::clamp(std::min({local.x, local.y, 1 - local.x, 1 - local.y}) * 2, 0.f, 1.f);
}

Vec2 pixelOf(Vec2 uv) {
    return uv * kSide;
}

/// Drips of sump oil where a car stands, darkest in the middle, with smaller drops about it.
Color oil(Vec2 uv, Color under) {
    constexpr Vec2 kSize{wear::kOil.max.x * kSide, wear::kOil.max.y * kSide};
    const Vec2 local = (pixelOf(uv) - kSize / 2) / (kSize / 2);
    const float wobble = 0.25f * noise(uv * 14, 31) + 0.15f * noise(uv * 40, 32);
    const float pool = math::smooth01((0.8f - local.length() - wobble) * 4);
    const NoiseCell drops = cellNoise(uv * 22, 33);
    const float near = math::smooth01((1.1f - local.length()) * 3);
    const float spots = drops.value > 0.8f ? math::smooth01((0.3f - drops.distance) * 8) * near : 0.f;
    const float stain = std::max(pool * (0.75f + 0.25f * noise(uv * 9, 34)), spots * 0.8f);
    return lerp(under, Color::hex(0x3a3a3e), 0.6f * stain);
}

/// The band down a lane where cars wait: soft across, fading at its ends, with the odd darker drip.
Color drips(Vec2 uv, Color under) {
    const float left = wear::kDrips.min.x, width = wear::kDrips.max.x - left;
    const float across = std::abs((uv.x - left) / width * 2 - 1);
    const float along = uv.y / wear::kDrips.max.y;
    const float ends = math::smooth01(std::min(along, 1 - along) * 5);
    const float band = math::smooth01((0.85f - across - 0.25f * noise(uv * Vec2{20, 6}, 35)) * 2.5f);
    const float blotches = 0.7f + 0.3f * noise(uv * Vec2{30, 12}, 36);
    return lerp(under, Color::hex(0x3a3a3e), ends * 0.3f * band * blotches);
}

/// A web of cracks where the surface has tired, fading out at its edge.
Color cracks(Vec2 uv, Color under) {
    const float reach = insideQuarter(pixelOf(uv), {kHalf, 0});
    const float patch = math::smooth01((reach - 0.1f - 0.4f * noise(uv * 10, 41)) * 4);
    const NoiseCell piece = cellNoise(uv * 18, 42);
    const float crack = 1 - math::smooth01(piece.edge * 9);
    const float worn = 1 + 0.05f * (piece.value - 0.5f);
    return lerp(under.scaledRgb(worn), Color::hex(0x34343a), 0.6f * crack * patch);
}

/// A mended rectangle: newer, darker and smoother, with tar run along its joins. Its grain is faint, since a trench's
/// long patch stretches it.
Color mended(Vec2 uv, Color under) {
    const Vec2 pixel = pixelOf(uv) - Vec2{0, kHalf};
    const float edge = std::min({pixel.x, pixel.y, kHalf - pixel.x, kHalf - pixel.y});
    const float tar = 1 - math::smooth01((edge - 1.5f - 2.5f * noise(uv * 30, 51)) / 1.5f);
    const Color fresh = lerp(Color::grey(0.85f), under, 0.3f).scaledRgb(0.88f + 0.05f * noise(uv * 20, 52));
    return lerp(fresh, Color::hex(0x2e2e32), 0.6f * tar);
}

void manhole(Painting& painting) {
    constexpr Vec2 kCentre{kHalf * 1.5f, kHalf * 1.5f};
    constexpr float kRadius = 50;
    Painter& color = painting.color;
    // The asphalt laid round the frame again, a shade darker.
    color.circle(kCentre, kRadius + 12, Color::hex(0x000000, 0.14f));
    painting.mask.circle(kCentre, kRadius + 1, kUntinted);
    color.circle(kCentre, kRadius + 1, Color::hex(0x3e3b37));
    color.circle(kCentre, kRadius - 5, Color::hex(0x5d5851));
    for (float ring = kRadius - 12; ring > 8; ring -= 9) {
        color.circle(kCentre, ring, Color::hex(0x4c4843)).circle(kCentre, ring - 3, Color::hex(0x5d5851));
    }
    for (int spoke = 0; spoke < 8; ++spoke) {
        const float angle = static_cast<float>(spoke) * 45 + 22.5f;
        const Vec2 way{math::cosDeg(angle), math::sinDeg(angle)};
        color.line(kCentre + way * 9, kCentre + way * (kRadius - 7), 2.5f, Color::hex(0x6a645c));
    }
    color.circle(kCentre, 8, Color::hex(0x4c4843));
    color.rect(kCentre - Vec2{20, 5}, kCentre + Vec2{20, 5}, Color::hex(0x5d5851), 2);
    color.text("ESGOTO", kCentre, 8, Color::hex(0x3a3733), 38);
    for (const float side : {-1.f, 1.f}) color.circle(kCentre + Vec2{side * 30, -14}, 2.5f, Color::hex(0x1e1c1a));
    // Rust at the rim, and the shine of tyres in the middle.
    color.mottle(6, 0.06f, 53);
}

void paintRoadWear(Painting& painting) {
    paintMaterial(Surface::Asphalt, painting);
    painting.color.shade([](Vec2 uv, Color under) {
        const bool right = uv.x >= 0.5f, top = uv.y >= 0.5f;
        if (!top) return right ? cracks(uv, under) : uv.x < wear::kOil.max.x ? oil(uv, under) : drips(uv, under);
        return right ? under : mended(uv, under);
    });
    manhole(painting);
}

/// Grime washed down from a sill: darker streaks that thin out below it.
Color sillStreaks(Vec2 uv, Color under) {
    const Vec2 pixel = pixelOf(uv);
    const float fromTop = (kHalf - pixel.y) / kHalf;
    const float sides = math::smooth01(std::min(pixel.x, kHalf - pixel.x) / 10);
    const float run = 0.2f + 0.8f * noise(Vec2{uv.x * 40, 0}, 61);
    const float patchy = math::smooth01((noise(Vec2{uv.x * 14, 0}, 63) - 0.2f) * 4);
    const float streak =
        math::smooth01((run - fromTop) * 3) * (0.4f + 0.6f * noise(Vec2{uv.x * 90, uv.y * 4}, 62)) * patchy;
    const float wash = 0.35f * math::smooth01((0.3f - fromTop) * 4);
    return lerp(under, Color::hex(0x5e5a52), std::min(1.f, streak * 0.85f + wash) * sides);
}

/// Paint flaking off a corner, on the right, down to the grey render and in places to the bricks.
void peeling(Painting& painting) {
    Painter& color = painting.color;
    for (int y = 0; y < static_cast<int>(kHalf); ++y) {
        for (int x = static_cast<int>(kHalf); x < static_cast<int>(kSide); ++x) {
            const Vec2 uv{(x + 0.5f) / kSide, (y + 0.5f) / kSide};
            const float toCorner = (kSide - static_cast<float>(x)) / kHalf;
            const float height = std::min(y, static_cast<int>(kHalf) - y) / (kHalf / 2);
            const float flaking =
                0.55f * math::smooth01(height * 1.4f) + 0.3f * fractalNoise(uv * 12, 3, 71) - toCorner;
            if (flaking <= 0) {
                // The lip of the paint left on the wall casts a hair of shadow.
                if (flaking > -0.03f) color.pixel(x, y) = color.pixel(x, y).scaledRgb(0.82f);
                continue;
            }
            const bool bricks = flaking > 0.22f + 0.1f * noise(uv * 30, 72);
            const int course = static_cast<int>(uv.y * 40);
            const float inBrick = math::repeat(uv.x * 14 + 0.5f * static_cast<float>(course % 2), 1);
            const bool joint = math::repeat(uv.y * 40, 1) < 0.18f || inBrick < 0.08f;
            const Color render = Color::hex(0xbdb6a8).scaledRgb(0.9f + 0.12f * noise(uv * 50, 73));
            const Color brick = joint ? Color::hex(0xa39c90) : Color::hex(0xb8643e).scaledRgb(0.9f + 0.2f * inBrick);
            color.pixel(x, y) = bricks ? brick : render;
            painting.mask.pixel(x, y) = kUntinted;
        }
    }
}

/// The plaster of the wall's foot, the same pixels as the cell `Plaster`, with the damp that rises from the ground.
void dampFoot(Painting& painting) {
    Painting plaster;
    paintMaterial(Surface::Plaster, plaster);
    const int first = static_cast<int>(wear::kDampRow * kSide);
    for (int y = first; y < static_cast<int>(kSide); ++y) {
        for (int x = 0; x < static_cast<int>(kSide); ++x) {
            const Vec2 uv{(x + 0.5f) / kSide, static_cast<float>(y - first) / kSide};
            // Up to 0.85 m of the metre that the wall's foot shows; it repeats along the wall as the plaster does.
            const float tide = 0.1f + 0.09f * fractalNoise(Vec2{uv.x * 6, 0}, 3, 81, 6) * 1.4f;
            const float wet = math::smooth01((tide - uv.y) * 40);
            const float rim = math::smooth01(1 - std::abs(tide - uv.y) * 120) * 0.5f;
            const float splash = math::smooth01((0.03f - uv.y) * 60) * (0.5f + 0.5f * hashNoise(x, y, 82));
            const float dark = 0.3f * wet * (0.6f + 0.6f * noise(uv * 20, 83, 20)) + 0.12f * rim + 0.2f * splash;
            painting.color.pixel(x, y) =
                lerp(plaster.color.pixel(x, y - first), Color::hex(0x6a6450), std::min(0.6f, dark));
        }
    }
}

void paintWallWear(Painting& painting) {
    paintMaterial(Surface::Plaster, painting);
    painting.color.shade(
        [](Vec2 uv, Color under) { return uv.x < 0.5f && uv.y < 0.5f ? sillStreaks(uv, under) : under; });
    peeling(painting);
    dampFoot(painting);
}

/// Paper on the wall, untinted, with a corner torn off.
void poster(Painting& painting, Vec2 min, Vec2 max, uint32_t paper, uint32_t ink, const char* title, const char* line,
            Rng& rng) {
    const Vec2 tear{rng.range(4, 12), rng.range(4, 12)};
    const Outline sheet =
        rng.chance(0.5f)
            ? Outline{min, {min.x, max.y}, {max.x - tear.x, max.y}, {max.x, max.y - tear.y}, {max.x, min.y}}
            : Outline{{min.x + tear.x, min.y}, {min.x, min.y + tear.y}, {min.x, max.y}, max, {max.x, min.y}};
    painting.color.polygon(sheet, Color::hex(paper));
    painting.mask.polygon(sheet, kUntinted);
    const float width = max.x - min.x, height = max.y - min.y;
    painting.color.text(title, {(min.x + max.x) / 2, max.y - height * 0.3f}, height * 0.26f, Color::hex(ink),
                        width * 0.86f, 0.2f);
    painting.color.text(line, {(min.x + max.x) / 2, min.y + height * 0.28f}, height * 0.14f, Color::hex(ink),
                        width * 0.84f, 0.16f);
    // Sun and rain fade the paper unevenly.
    painting.color.rect(min, max, Color::hex(0xffffff, rng.range(0.05f, 0.22f)));
}

struct PosterDesign {
    uint32_t paper;
    uint32_t ink;
    const char* title;
    const char* line;
};

// The town's own small events and trades.
constexpr PosterDesign kPosters[wear::kPosterStrips * wear::kPostersInAStrip] = {
    {0xf6d23a, 0xc8281e, "FORRÓ", "SÁBADO 22H"},          {0xf4f0e6, 0x1e1e22, "ALUGA-SE", "TRATAR 98841-2270"},
    {0xe8609a, 0x1e1e22, "PAGODE", "NA PRAÇA"},           {0x8ccbe8, 0x123a78, "AULAS DE VIOLÃO", "98702-3318"},
    {0xf4f0e6, 0xc8281e, "VENDE-SE", "CASA COM QUINTAL"}, {0x7cc466, 0x10301c, "FRETES", "E MUDANÇAS"},
    {0xf29a3a, 0x1e1e22, "BAILE", "DOMINGO NO CLUBE"},    {0xf4f0e6, 0x1d56a8, "PRECISA-SE", "MOTOBOY"},
};

void paintPosters(Painting& painting, int strip) {
    const float bottom = static_cast<float>(strip) * kSide / 4;
    Rng rng(static_cast<uint64_t>(91 + strip));
    const float pitch = kSide / wear::kPostersInAStrip;
    for (int i = 0; i < wear::kPostersInAStrip; ++i) {
        const PosterDesign& design = kPosters[strip * wear::kPostersInAStrip + i];
        const float left = static_cast<float>(i) * pitch;
        poster(painting, {left + rng.range(2, 5), bottom + rng.range(5, 9)},
               {left + pitch - rng.range(2, 5), bottom + kSide / 4 - rng.range(5, 9)}, design.paper, design.ink,
               design.title, design.line, rng);
    }
}

/// Lettering painted straight on the wall over a whitewashed board, as the gas and water men do.
void paintAdvert(Painting& painting) {
    const float bottom = static_cast<float>(wear::kAdvertStrip) * kSide / 4;
    const Vec2 min{6, bottom + 6}, max{kSide - 6, bottom + kSide / 4 - 6};
    painting.color.rect(min, max, Color::hex(0xf4f2ea), 3);
    painting.mask.rect(min, max, kUntinted, 3);
    painting.color.text("DISK GÁS E ÁGUA", {kSide / 2, bottom + 41}, 19, Color::hex(0xc8281e), 230, 0.22f);
    painting.color.text("3241-0817  ENTREGA RÁPIDA", {kSide / 2, bottom + 18}, 11, Color::hex(0x1d56a8), 220, 0.2f);
    painting.color.shade([&](Vec2 uv, Color under) {
        const float y = uv.y * kSide;
        if (y < min.y || y > max.y) return under;
        return lerp(under, Color::hex(0xd8d2c2), 0.35f * noise(uv * Vec2{30, 60}, 95));
    });
}

/// A spray-painted tag in tall narrow capitals, and beside it a piece in fat colour with a black outline.
void paintGraffiti(Painting& painting) {
    const float middle = static_cast<float>(wear::kGraffitiStrip) * kSide / 4 + kSide / 8;
    Painter tags(static_cast<int>(kSide), static_cast<int>(kSide), Color::hex(0, 0));
    tags.text("NÓIS", {kSide / 4, middle + 2}, 40, Color::hex(0x18161a), 112, 0.12f);
    tags.line({14, middle - 20}, {118, middle - 16}, 2.5f, Color::hex(0x18161a));
    tags.text("VK", {kSide * 0.75f, middle}, 46, Color::hex(0x18161a), 104, 0.46f);
    tags.text("VK", {kSide * 0.75f, middle}, 46, Color::hex(0x39c46a), 100, 0.3f);
    tags.text("VK", {kSide * 0.75f - 1, middle + 3}, 46, Color::hex(0xb6f0a0), 100, 0.08f);
    painting.color.stamp(tags, 0, 0);
    Painter mask(static_cast<int>(kSide), static_cast<int>(kSide), Color::hex(0, 0));
    mask.shade([&](Vec2 uv, Color) {
        const Color ink = tags.pixel(static_cast<int>(uv.x * kSide), static_cast<int>(uv.y * kSide));
        return Color{0, 0, 1, ink.a};
    });
    painting.mask.stamp(mask, 0, 0);
}

void paintStreetArt(Painting& painting) {
    paintMaterial(Surface::Plaster, painting);
    for (int strip = 0; strip < wear::kPosterStrips; ++strip) paintPosters(painting, strip);
    paintAdvert(painting);
    paintGraffiti(painting);
}

} // namespace

void paintWear(Surface surface, Painting& painting) {
    switch (surface) {
    case Surface::RoadWear: paintRoadWear(painting); break;
    case Surface::WallWear: paintWallWear(painting); break;
    case Surface::StreetArt: paintStreetArt(painting); break;
    default: break;
    }
}

} // namespace content::town
