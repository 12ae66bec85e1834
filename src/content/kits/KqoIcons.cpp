// The item panel's pictures of the on-foot kit's weapons: each one's side view in light tones, read at a glance on
// the panel's dark card.
#include "content/kits/KqoIcons.h"
#include "content/kit/Export.h"
#include "content/kit/Painter.h"
#include "engine/render/Texture.h"

#include <cmath>

namespace content::kqo {

using namespace engine;

namespace {

constexpr int kSize = 128;
constexpr Color kInk = Color::hex(0xeceae4), kShade = Color::hex(0xaeaaa1), kDeep = Color::hex(0x6d6a64);

/// Draws in a shape's own axes, centred on the picture and turned by `degrees`, so that a long weapon can lie
/// along the square's diagonal.
class Pen {
public:
    Pen(Painter& art, float degrees, float scale) : m_art(art), m_scale(scale) {
        const float radians = degrees * 3.14159265f / 180;
        m_cos = std::cos(radians);
        m_sin = std::sin(radians);
    }

    Vec2 at(Vec2 p) const {
        p *= m_scale;
        return Vec2{kSize / 2.f, kSize / 2.f} + Vec2{p.x * m_cos - p.y * m_sin, p.x * m_sin + p.y * m_cos};
    }
    Pen& shape(Outline outline, Color color) {
        for (Vec2& point : outline) point = at(point);
        m_art.polygon(outline, color);
        return *this;
    }
    Pen& box(Vec2 min, Vec2 max, Color color) { return shape({min, {max.x, min.y}, max, {min.x, max.y}}, color); }
    Pen& bar(Vec2 from, Vec2 to, float thickness, Color color) {
        m_art.line(at(from), at(to), thickness * m_scale, color);
        return *this;
    }
    Pen& dot(Vec2 centre, float radius, Color color) {
        m_art.circle(at(centre), radius * m_scale, color);
        return *this;
    }

private:
    Painter& m_art;
    float m_scale, m_cos, m_sin;
};

Painter blank() {
    return Painter(kSize, kSize, Color(1, 1, 1, 0));
}

} // namespace

Asset<Texture> pistolIcon() {
    Painter art = blank();
    Pen pen(art, 0, 1);
    // Slide over the frame, the grip raked back under it, the guard round the trigger.
    pen.shape({{-44, 4}, {-20, 4}, {-28, -44}, {-54, -40}}, kInk);
    for (int rib = 0; rib < 4; ++rib)
        pen.bar({-41.f - 2.f * float(rib), -8.f - 9.f * float(rib)},
                {-27.f - 2.f * float(rib), -8.f - 9.f * float(rib)}, 2.5f, kShade);
    pen.box({-46, -4}, {44, 8}, kShade);
    pen.box({-50, 6}, {48, 26}, kInk);
    for (int groove = 0; groove < 5; ++groove)
        pen.bar({-45.f + 4.f * float(groove), 9}, {-45.f + 4.f * float(groove), 23}, 2, kShade);
    pen.box({42, 26}, {46, 30}, kInk).box({-48, 26}, {-40, 30}, kInk);
    pen.dot({48, 16}, 3, kDeep);
    Outline guard{{-20, -2}, {-18, -18}, {2, -18}, {8, -4}};
    for (Vec2& point : guard) point = pen.at(point);
    art.stroke(guard, 4, kShade);
    pen.bar({-10, -4}, {-12, -13}, 3.5f, kInk);
    return toTexture(art);
}

Asset<Texture> rifleIcon() {
    Painter art = blank();
    // Muzzle to the upper right.
    Pen pen(art, 32, 0.5f);
    // Stock and butt pad, buffer tube, receiver with its rail, handguard, barrel and muzzle brake.
    pen.shape({{-120, 2}, {-72, 10}, {-72, -10}, {-120, -30}}, kInk);
    pen.box({-124, -32}, {-118, 4}, kShade);
    pen.box({-72, -2}, {-56, 8}, kShade);
    pen.box({-56, -12}, {20, 16}, kInk);
    pen.box({-50, 16}, {16, 22}, kShade);
    pen.box({20, -8}, {82, 14}, kShade);
    for (int vent = 0; vent < 5; ++vent) pen.box({26.f + 11.f * float(vent), 0}, {32.f + 11.f * float(vent), 6}, kDeep);
    pen.box({82, 0}, {112, 6}, kInk).box({112, -2}, {124, 8}, kShade);
    pen.box({70, 14}, {76, 26}, kShade);
    // The red-dot sight on the rail.
    pen.box({-36, 22}, {-8, 36}, kShade).dot({-22, 29}, 4, Color::hex(0xe0483c));
    // The pistol grip and the curved magazine.
    pen.shape({{-48, -12}, {-32, -12}, {-42, -44}, {-58, -40}}, kInk);
    pen.shape({{-20, -12}, {4, -12}, {12, -58}, {-10, -62}}, kShade);
    return toTexture(art);
}

Asset<Texture> macheteIcon() {
    Painter art = blank();
    // Handle at the lower left, the blade widening to its tip at the upper right.
    Pen pen(art, 40, 1);
    pen.box({-58, -7}, {-26, 7}, kShade);
    pen.dot({-50, 0}, 2.5f, kInk).dot({-36, 0}, 2.5f, kInk);
    pen.box({-27, -11}, {-22, 11}, kDeep);
    pen.shape({{-22, -5}, {40, -10}, {58, -4}, {60, 6}, {-22, 6}}, kInk);
    pen.bar({-18, 3}, {52, 3}, 2, kShade);
    return toTexture(art);
}

} // namespace content::kqo
