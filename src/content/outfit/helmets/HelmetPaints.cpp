// Nothing here is translated: paints are pictures, and the lettering is the brand.

#include "content/outfit/helmets/HelmetPaints.h"

#include "content/kit/Export.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace content::outfit {
namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 128;
constexpr float kFront = kWidth / 2.f;

using Style = HelmetLivery::Style;

/// A band along the meridian at u, over the crown and down the other side.
void meridian(Painter& p, float x, float halfWidth, float from, Color color) {
    p.rect({x - halfWidth, from}, {x + halfWidth, kHeight + 2.f}, color);
}

/// A swept graphic on each side, pointing forward.
void swoosh(Painter& p, float side, Color color, float lift) {
    const float x = kFront + side * 128;
    const float tip = kFront + side * 52;
    p.polygon({{x + side * 70, 34 + lift}, {tip, 58 + lift}, {x - side * 10, 70 + lift}, {x + side * 46, 54 + lift}},
              color);
}

void flame(Painter& p, float side, Color outer, Color inner) {
    for (int tongue = 0; tongue < 4; ++tongue) {
        const float y = 30.f + tongue * 11;
        const float x0 = kFront + side * 40, x1 = kFront + side * (150 + tongue * 18);
        p.polygon({{x0, y - 9}, {x1, y}, {x0, y + 9}}, outer);
        p.polygon({{x0, y - 4}, {x1 - side * 30, y}, {x0, y + 4}}, inner);
    }
}

Image paintLivery(const HelmetLivery& livery) {
    Painter p(kWidth, kHeight, livery.base);
    p.setTiling(true);
    switch (livery.style) {
    case Style::Stripes:
        for (const float x : {kFront, 0.f}) {
            meridian(p, x - 14, 6, 14, livery.accent);
            meridian(p, x + 14, 6, 14, livery.accent);
            meridian(p, x, 3, 14, livery.third);
        }
        break;
    case Style::Sides:
        swoosh(p, 1, livery.accent, 0);
        swoosh(p, -1, livery.accent, 0);
        swoosh(p, 1, livery.third, 14);
        swoosh(p, -1, livery.third, 14);
        p.rect({0, 8}, {kWidth, 13}, livery.accent);
        break;
    case Style::Flag:
        p.polygon({{kFront + 60, 64}, {kFront + 128, 30}, {kFront + 196, 64}, {kFront + 128, 98}}, livery.accent);
        p.polygon({{kFront - 60, 64}, {kFront - 128, 30}, {kFront - 196, 64}, {kFront - 128, 98}}, livery.accent);
        p.circle({kFront + 128, 64}, 22, livery.third);
        p.circle({kFront - 128, 64}, 22, livery.third);
        meridian(p, kFront, 5, 20, livery.accent);
        break;
    case Style::Flames:
        flame(p, 1, livery.accent, livery.third);
        flame(p, -1, livery.accent, livery.third);
        break;
    case Style::Plain:
        p.rect({0, 18}, {kWidth, 21}, livery.accent);
        p.rect({0, 24}, {kWidth, 25.5f}, livery.third);
        break;
    }
    // The maker's name across the back, where the shell is flat and no stripe runs.
    const Color letters = livery.style == Style::Plain ? livery.accent : livery.third;
    if (livery.style != Style::Stripes)
        for (const float x : {0.f, float(kWidth)}) p.text("KELSA", {x, 46}, 13, letters, 110, 0.2f);
    // A little sparkle of the gel coat, so that large flat colours are not dead.
    p.mottle(24, 0.005f, 7);
    return toImage(p);
}

} // namespace

Asset<Texture> helmetPaint(const HelmetLivery& livery) {
    Asset<Texture> texture =
        Texture::createPacked(kWidth, kHeight, [livery]() -> Result<Image> { return paintLivery(livery); });
    texture->setName(livery.name);
    return texture;
}

} // namespace content::outfit
