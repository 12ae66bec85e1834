/*
 * Builds a strip mesh from world-space points that a subclass lists, and offers it for drawing.
 * Bounds and drawing both ask for the points afresh through currentPoints, which refills one
 * shared buffer, so a span from it holds only until the next call. The mesh is kept and refilled
 * by later draws.
 */
#include "engine/render/Ribbon.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/BoundsUnion.h"
#include "engine/scene/Transform.h"

namespace engine {

Ribbon::Ribbon() {
    setShadowMode(ShadowMode::Off);
}

void Ribbon::setWidths(float first, float last) {
    width = 1;
    widthCurve = Curve::linear(0, first, 1, last);
}

void Ribbon::setColors(Color first, Color last) {
    colors.colors = {{first, 0}, {last, 1}};
    colors.alphas = {{first.a, 0}, {last.a, 1}};
}

Bounds Ribbon::localBounds() const {
    return bounds().transformed(transform()->worldToLocal());
}

Bounds Ribbon::bounds() const {
    std::optional<Bounds> whole;
    for (const Point& point : currentPoints()) include(whole, {point.position, {}});
    if (!whole) return {transform()->position(), {}};
    // Without a curve the factor is 1. With one its largest key decides: width 2 with keys 0.5 and
    // 0.25 gives 1.
    float widest = widthCurve ? 0 : 1;
    if (widthCurve)
        for (const CurveKey& key : widthCurve->keys()) widest = std::max(widest, key.value);
    whole->expand(width * widest);
    return *whole;
}

void Ribbon::collectDraws(const Viewpoint& viewpoint, std::vector<MeshDraw>& draws) {
    const std::span<const Point> points = currentPoints();
    if (points.size() < 2) return;
    // Zero before the first point, after the last and across a gap, so a gap adds neither length
    // nor direction.
    const auto stepTo = [&](size_t i) {
        return i > 0 && i < points.size() && points[i].joined ? points[i].position - points[i - 1].position : Vec3();
    };
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += stepTo(i).length();

    if (!m_strip) m_strip = Mesh::create(name());
    MeshData& strip = m_strip->edit();
    strip.clear();
    float travelled = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        travelled += stepTo(i).length();
        // Points 0, 1 and 4 metres along get 0, 0.25 and 1. A strip without length stays at 0
        // instead of dividing by zero.
        const float share = length > 0 ? travelled / length : 0;
        const Vec3 place = points[i].position;
        const Vec3 facing = facesCamera ? (viewpoint.position - place).normalized() : -transform()->forward();
        // Summing the unit steps in and out halves the corner between them.
        const Vec3 along = stepTo(i).normalized() + stepTo(i + 1).normalized();
        const Vec3 across =
            cross(along, facing).normalized() * (width * (widthCurve ? widthCurve->evaluate(share) : 1));
        for (float v : {0.0f, 1.0f}) {
            strip.positions.push_back(place + across * (v - 0.5f));
            strip.normals.push_back(facing);
            strip.colors.push_back(colors.evaluate(share));
            strip.uvs.emplace_back(tilesTexture ? travelled : share, v);
        }
        if (i == 0 || !points[i].joined) continue;
        // Each point owns two vertices, so i = 2 gives the triangles 2, 3, 5 and 2, 5, 4.
        for (uint32_t corner : {0, 1, 3, 0, 3, 2})
            strip.triangles().push_back(2 * static_cast<uint32_t>(i - 1) + corner);
    }
    if (materials().empty()) {
        setMaterial(Material::particle("Ribbon"));
        material()->setBaseMap(Texture::white());
    }
    // Identity, since the vertices are already in the world.
    collectSlots(*m_strip.get(), Mat4::identity(), draws);
}

std::span<const Ribbon::Point> Ribbon::currentPoints() const {
    m_points.clear();
    listPoints(m_points);
    return m_points;
}

} // namespace engine
