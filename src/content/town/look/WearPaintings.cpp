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

void sprayOnto(Painting& painting, const Painter& marks);

/// A spray-painted tag in tall narrow capitals, and beside it a piece in fat colour with a black outline.
void paintGraffiti(Painting& painting) {
    const float middle = static_cast<float>(wear::kGraffitiStrip) * kSide / 4 + kSide / 8;
    Painter tags(static_cast<int>(kSide), static_cast<int>(kSide), Color::hex(0, 0));
    tags.text("NÓIS", {kSide / 4, middle + 2}, 40, Color::hex(0x18161a), 112, 0.12f);
    tags.line({14, middle - 20}, {118, middle - 16}, 2.5f, Color::hex(0x18161a));
    tags.text("VK", {kSide * 0.75f, middle}, 46, Color::hex(0x18161a), 104, 0.46f);
    tags.text("VK", {kSide * 0.75f, middle}, 46, Color::hex(0x39c46a), 100, 0.3f);
    tags.text("VK", {kSide * 0.75f - 1, middle + 3}, 46, Color::hex(0xb6f0a0), 100, 0.08f);
    sprayOnto(painting, tags);
}

/// Spray paint's own mask: the marks keep their colours whatever the wall's.
void sprayOnto(Painting& painting, const Painter& marks) {
    painting.color.stamp(marks, 0, 0);
    Painter mask(static_cast<int>(kSide), static_cast<int>(kSide), Color::hex(0, 0));
    mask.shade([&](Vec2 uv, Color) {
        const Color ink = marks.pixel(static_cast<int>(uv.x * kSide), static_cast<int>(uv.y * kSide));
        return Color{0, 0, 1, ink.a};
    });
    painting.mask.stamp(mask, 0, 0);
}

/// Fat letters: a drop shadow, a dark outline, the fill and a glint along their tops.
void piece(Painter& marks, std::string_view text, Vec2 centre, float height, float maxWidth, uint32_t fill,
           uint32_t outline, uint32_t shadow) {
    marks.text(text, centre + Vec2{3, -3}, height, Color::hex(shadow), maxWidth, 0.5f);
    marks.text(text, centre, height, Color::hex(outline), maxWidth, 0.46f);
    marks.text(text, centre, height, Color::hex(fill), maxWidth - 4, 0.3f);
    marks.text(text, centre + Vec2{-1, 3}, height, Color::hex(0xffffff, 0.45f), maxWidth - 6, 0.07f);
}

/// A quick tag in one colour, run off in drips below.
void tag(Painter& marks, std::string_view text, Vec2 centre, float height, float maxWidth, uint32_t ink,
         uint64_t seed) {
    marks.text(text, centre, height, Color::hex(ink), maxWidth, 0.1f);
    Rng rng(seed);
    for (int drip = rng.rangeInt(2, 5); drip > 0; --drip) {
        const float x = centre.x + rng.range(-maxWidth / 2.5f, maxWidth / 2.5f);
        const float top = centre.y - height / 2 + 1;
        marks.line({x, top}, {x, top - rng.range(3, 10)}, 1.2f, Color::hex(ink, 0.85f));
    }
}

/// Eight pieces and tags of the town's crews, none like another or like the street art's own two.
void paintGraffitiCell(Painting& painting) {
    paintMaterial(Surface::Plaster, painting);
    Painter marks(static_cast<int>(kSide), static_cast<int>(kSide), Color::hex(0, 0));
    const auto half = [](int strip, int side) {
        return Vec2{kSide / 4 + static_cast<float>(side) * kHalf, static_cast<float>(strip) * kSide / 4 + kSide / 8};
    };
    piece(marks, "PAZ", half(0, 0), 40, 108, 0xf4c430, 0x18161a, 0xc8281e);
    // Tall and narrow, high up, in the black of the wall writers.
    marks.text("ZN SUL", half(0, 1) + Vec2{0, 2}, 44, Color::hex(0x141416), 116, 0.09f);
    marks.line(half(0, 1) + Vec2{-54, -22}, half(0, 1) + Vec2{50, -25}, 2, Color::hex(0x141416));
    piece(marks, "LOKO", half(1, 0), 40, 116, 0xd8dade, 0x101012, 0x3a3a44);
    piece(marks, "CRIA", half(1, 1), 40, 112, 0x2f6fd0, 0xf4f4f4, 0x141416);
    // A heart and the initials of a couple.
    const Vec2 heart = half(2, 0) + Vec2{-30, 0};
    marks.circle(heart + Vec2{-9, 6}, 11, Color::hex(0xd02838)).circle(heart + Vec2{9, 6}, 11, Color::hex(0xd02838));
    marks.polygon({heart + Vec2{-19.5f, 2}, heart + Vec2{0, -20}, heart + Vec2{19.5f, 2}}, Color::hex(0xd02838));
    marks.text("J+M", half(2, 0) + Vec2{24, 0}, 26, Color::hex(0x1d56a8), 62, 0.14f);
    piece(marks, "VILA", half(2, 1), 40, 112, 0xf07a20, 0x5a2a82, 0x18161a);
    for (const Vec2 star : {Vec2{-56, 22}, Vec2{54, -20}}) {
        const Vec2 at = half(2, 1) + star;
        marks.line(at - Vec2{5, 0}, at + Vec2{5, 0}, 1.5f, Color::hex(0xffffff));
        marks.line(at - Vec2{0, 5}, at + Vec2{0, 5}, 1.5f, Color::hex(0xffffff));
    }
    const float top = 3 * kSide / 4 + kSide / 8, third = kSide / 3;
    tag(marks, "DU", {third / 2, top}, 36, 70, 0xc42a22, 7);
    tag(marks, "RK", {third * 1.5f, top - 3}, 34, 64, 0x141416, 8);
    marks.line({third * 1.5f - 16, top + 19}, {third * 1.5f - 8, top + 27}, 2, Color::hex(0x141416))
        .line({third * 1.5f - 8, top + 27}, {third * 1.5f, top + 19}, 2, Color::hex(0x141416))
        .line({third * 1.5f, top + 19}, {third * 1.5f + 8, top + 27}, 2, Color::hex(0x141416))
        .line({third * 1.5f + 8, top + 27}, {third * 1.5f + 16, top + 19}, 2, Color::hex(0x141416));
    tag(marks, "TRIBO", {third * 2.5f, top}, 30, 76, 0x1d4fa0, 9);
    sprayOnto(painting, marks);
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
    case Surface::Graffiti: paintGraffitiCell(painting); break;
    default: break;
    }
}

} // namespace content::town
