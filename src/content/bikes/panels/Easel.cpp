/*
 * Draws smooth-edged shapes, gradients, boxes and lettering into an image by working out a colour
 * and an opacity for each pixel. Everything ends in cover(), which blends that paint over what is
 * already there, so later calls lie on top of earlier ones. Meshes get their opacity from
 * Coverage, boxes from their distance to the edge, and text from a larger picture of the words. An
 * Easel holds a reference to the image, which must outlive it, and painting is clipped to the
 * image, not to the easel's own rectangle.
 */
#include "content/bikes/panels/Easel.h"

#include "engine/ui/Font.h"
#include "game/hud/panels/widgets/Mt.h"
#include "game/hud/panels/widgets/R1250.h"
#include "game/hud/panels/widgets/S1000.h"

#include <bit>

namespace content {

using namespace KelsaPainel;

namespace {

// Sixteen samples to a pixel just fill the uint16_t that Coverage keeps for each; a larger value
// needs a wider type there.
constexpr int kSamples = 4; // A pixel's side.
constexpr int kGlyphPixelsPerEm = 128;

/// The share of each pixel in an area that some triangles cover.
class Coverage {
public:
    // The corner is rounded down, so an area may reach one pixel more than its width suggests.
    // From 2.7 with a width of 3.4 it ends at 6.1, which is column 4 counted from 2, and int(3.4)
    // + 2 gives the five columns that takes.
    explicit Coverage(Rect area)
        : m_corner(std::floor(area.x), std::floor(area.y)), m_width(int(area.width) + 2),
          m_height(int(area.height) + 2), m_samples(size_t(m_width) * m_height) {}

    // Tests the centre of each sample in the triangle's bounds against its three sides.
    // Multiplying by the winding's sign makes either direction of corners work. Bits are set, not
    // counted, so triangles that overlap or share an edge don't thicken the paint. Corners must
    // lie within the constructor's area, as nothing checks the index.
    void addTriangle(Vec2 a, Vec2 b, Vec2 c) {
        for (Vec2* corner : {&a, &b, &c}) *corner = (*corner - m_corner) * kSamples;
        const float winding = math::sign(MeshXre::Cruz(b - a, c - a));
        for (int y = int(std::min({a.y, b.y, c.y})); y <= int(std::max({a.y, b.y, c.y})); ++y) {
            for (int x = int(std::min({a.x, b.x, c.x})); x <= int(std::max({a.x, b.x, c.x})); ++x) {
                const auto inside = [&](Vec2 from, Vec2 to) {
                    return winding * MeshXre::Cruz(to - from, Vec2{x + 0.5f, y + 0.5f} - from) >= 0;
                };
                if (inside(a, b) && inside(b, c) && inside(c, a))
                    m_samples[y / kSamples * m_width + x / kSamples] |= 1 << (y % kSamples * kSamples + x % kSamples);
            }
        }
    }

    float at(Vec2 pixel) const {
        const Vec2 place = pixel - m_corner;
        return float(std::popcount(m_samples[int(place.y) * m_width + int(place.x)])) / (kSamples * kSamples);
    }

private:
    Vec2 m_corner;
    int m_width, m_height;
    std::vector<uint16_t> m_samples;
};

// The font must exist under Fonts/, as the result is used at once.
GreyImage lettering(std::string_view words, const char* font) {
    return Font::find(std::string("Fonts/") + font)->paint(words, kGlyphPixelsPerEm);
}

} // namespace

Easel::Easel(Image& image, Rect pixels, Vec2 units) : m_image(image), m_pixels(pixels), m_units(units) {}

// The new units equal the part's size, so the scale stays the same and just the origin moves, to
// `centre`.
Easel Easel::part(Vec2 centre, Vec2 size) const {
    return {m_image, Rect::fromMinMax(toPixels(centre - size / 2), toPixels(centre + size / 2)), size};
}

void Easel::cover(Rect pixels, const std::function<Color(Vec2)>& paintAt) const {
    for (int y = math::max(int(pixels.y), 0); y < math::min(math::ceilToInt(pixels.yMax()), m_image.height()); ++y) {
        for (int x = math::max(int(pixels.x), 0); x < math::min(math::ceilToInt(pixels.xMax()), m_image.width()); ++x) {
            const Color paint = paintAt({x + 0.5f, y + 0.5f});
            // Also keeps the division below from being 0 / 0 where both paint and ground are
            // clear.
            if (paint.a <= 0) continue;
            const Color under = m_image.at(x, y);
            // The colour is weighted by the paint's share of the resulting opacity. Half-clear
            // paint on a clear pixel gives 0.5 / 0.5 = 1, its own pure colour; on an opaque pixel
            // it gives 0.5 / 1, an even mix.
            const float alpha = paint.a + under.a * (1 - paint.a);
            m_image.at(x, y) = Color32(lerp(under, paint, paint.a / alpha).withAlpha(alpha));
        }
    }
}

void Easel::shapes(Color color, const std::function<void(const Caneta&)>& draw) const {
    UiMesh mesh;
    draw({mesh, m_units, color});
    // From here the mesh is in pixels, as Coverage and cover() both need. Just positions and
    // indices are read, so colours given to the mesh's vertices have no effect; `color` alone
    // decides.
    for (UiVertex& vertex : mesh.vertices) vertex.position = toPixels(vertex.position);
    Coverage coverage(mesh.bounds());
    const auto corner = [&](size_t i) { return mesh.vertices[mesh.indices[i]].position; };
    for (size_t i = 0; i < mesh.indices.size(); i += 3) coverage.addTriangle(corner(i), corner(i + 1), corner(i + 2));
    cover(mesh.bounds(), [&](Vec2 pixel) { return color.withAlpha(color.a * coverage.at(pixel)); });
}

void Easel::shade(const std::function<Color(Vec2)>& colorAt) const {
    cover(m_pixels, [&](Vec2 pixel) { return colorAt((pixel - m_pixels.center()) * m_units / m_pixels.size()); });
}

void Easel::box(Rect area, Color color, float radius) const {
    // Taken from the width alone, so edges are equally soft all round where both axes share one
    // scale.
    const float pixelsPerUnit = m_pixels.width / m_units.x;
    part(area.center(), area.size()).shade([&](Vec2 point) {
        // Finds the signed distance to a rounded rectangle, negative inside. Opacity then falls
        // from 1 to 0 over one pixel across the edge: 0.5 on it, 0.25 a quarter of a pixel
        // outside.
        const Vec2 beyond = Vec2{math::abs(point.x), math::abs(point.y)} - area.size() / 2 + Vec2{radius, radius};
        const float outside = Vec2{math::max(beyond.x, 0), math::max(beyond.y, 0)}.length() +
                              math::min(math::max(beyond.x, beyond.y), 0) - radius;
        return color.withAlpha(color.a * math::clamp01(0.5f - outside * pixelsPerUnit));
    });
}

void Easel::disc(Vec2 centre, float radius, Color color) const {
    box({centre - Vec2{radius, radius}, Vec2{radius, radius} * 2}, color, radius);
}

void Easel::line(Vec2 from, Vec2 to, float weight, Color color) const {
    shapes(color, [&](const Caneta& pen) { MeshXre::Linha(pen.vh, from, to, weight, color); });
}

void Easel::text(std::string_view words, Vec2 centre, float height, Color color, const char* font) const {
    // The area is twice the easel's width, so the height decides the size unless the words are
    // longer than that.
    fitText(words, {centre - Vec2{m_units.x, height / 2}, {2 * m_units.x, height}}, color, font);
}

void Easel::fitText(std::string_view words, Rect area, Color color, const char* font) const {
    const GreyImage ink = lettering(words, font);
    const Vec2 inkSize(ink.width, ink.height);
    // Words too long for the area are squeezed sideways and keep their height: ink of 400 by 100
    // in an area of 30 by 10 wants a width of 40 and gets 30.
    const Vec2 size{math::min(area.width, area.height * inkSize.x / inkSize.y), area.height};
    const Rect pixels = Rect::fromMinMax(toPixels(area.center() - size / 2), toPixels(area.center() + size / 2));
    cover(pixels, [&](Vec2 pixel) {
        float sum = 0;
        for (int i = 0; i < kSamples * kSamples; ++i) {
            // Sample offsets are -0.375, -0.125, 0.125 and 0.375 from the pixel's centre on each
            // axis. Those that fall outside the ink count as empty, which softens the border.
            const Vec2 within = (Vec2(i % kSamples, i / kSamples) + Vec2{0.5, 0.5}) / kSamples - Vec2{0.5, 0.5};
            const Vec2 at = (pixel + within - pixels.min()) / pixels.size() * inkSize;
            if (Rect({}, inkSize).contains(at)) sum += ink.at(int(at.x), int(at.y));
        }
        return color.withAlpha(color.a * sum / (255 * kSamples * kSamples));
    });
}

void Easel::lamp(std::string_view name, Color color) const {
    const float height = m_units.y;
    if (name == "Neutro") return text("N", {}, 0.8f * height, color, "RobotoBlack");
    // Doesn't return, unlike Neutro: the letters go inside the symbol that the same name draws
    // below.
    if (name == "Abs") text("ABS", {}, 0.22f * height, color, "RobotoBlack");
    shapes(color, [&](const Caneta& pen) {
        if (name == "SetaEsq" || name == "SetaDir") SetaVevir::Desenhar(pen, name == "SetaDir");
        if (name == "Alto") SimboloXre::Desenhar(pen, SimboloXre::Tipo::FarolAlto);
        if (name == "Farol") SimboloR1250::Desenhar(pen, SimboloR1250::Tipo::FarolBaixo);
        if (name == "Combustivel") SimboloXre::Desenhar(pen, SimboloXre::Tipo::Bomba);
        if (name == "Abs") SimboloXre::Desenhar(pen, SimboloXre::Tipo::Abs);
        if (name == "Injecao") SimboloXre::Desenhar(pen, SimboloXre::Tipo::Motor);
        if (name == "Oleo") IconeMt::Desenhar(pen, AvisoMt::Oleo);
        if (name == "Temperatura") IconeMt::Desenhar(pen, AvisoMt::Temperatura);
        // TcOff gets the same symbol as Tc and then a slash across it. Both land in one mesh, so
        // the crossing is no thicker than the rest.
        if (name == "Tc" || name == "TcOff") AvisoDtcS1000::Desenhar(pen, false);
        if (name == "TcOff") pen.Caminho({{0.05, 0.95}, {0.95, 0.05}}, 0.09);
        if (name == "Cruzeiro") {
            pen.Arco({0.5, 0.45}, {0.42, 0.42}, 220, -40, 24, 0.08);
            pen.Caminho({{0.5, 0.42}, {0.28, 0.66}}, 0.1);
        }
    });
}

} // namespace content
