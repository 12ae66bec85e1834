#include "content/kit/CornerShading.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr int kRays = 10;
constexpr int kStepsPerRay = 8;
constexpr float kMostCells = 2e6f;
/// Rays start this many cells off the surface, clear of the cells that the surface itself fills.
constexpr float kLift = 1.5f;

/// A golden-angle spiral over the hemisphere round z.
std::array<Vec3, kRays> hemisphere() {
    constexpr float kGoldenAngle = 2.399963f;
    std::array<Vec3, kRays> rays;
    for (int i = 0; i < kRays; ++i) {
        const float radius = std::sqrt((i + 0.5f) / kRays);
        const float angle = kGoldenAngle * i;
        rays[i] = {radius * std::cos(angle), radius * std::sin(angle), std::sqrt(1.f - radius * radius)};
    }
    return rays;
}

} // namespace

CornerShading::CornerShading(const MeshBuilder& occluder, const CornerShadingOptions& options) : m_options(options) {
    const Bounds bounds = occluder.bounds();
    const Vec3 size = bounds.size();
    m_cellSize = std::max(options.reach / kStepsPerRay, std::cbrt(size.x * size.y * size.z / kMostCells));
    m_origin = bounds.min();
    const auto cells = [&](float length) { return static_cast<int>(length / m_cellSize) + 1; };
    m_size = {cells(size.x), cells(size.y), cells(size.z)};
    m_solid.assign(static_cast<size_t>(m_size[0]) * m_size[1] * m_size[2], 0);
    for (const auto& indices : occluder.slots) {
        const auto at = [&](size_t i) { return (occluder.vertices[indices[i]].position - m_origin) / m_cellSize; };
        for (size_t first = 0; first < indices.size(); first += 3) addTriangle(at(first), at(first + 1), at(first + 2));
    }
}

void CornerShading::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
    constexpr float kSamplesPerCell = 1.3f;
    const auto samples = [](float length) { return static_cast<int>(length * kSamplesPerCell) + 1; };
    const int rows = samples(std::max((b - a).length(), (c - a).length()));
    const float width = (c - b).length();
    for (int row = 0; row <= rows; ++row) {
        const float t = static_cast<float>(row) / rows;
        const int columns = samples(width * t);
        for (int column = 0; column <= columns; ++column) {
            const int cell = cellAt(a + (b - a) * t + (c - b) * (t * column / columns));
            if (cell >= 0) m_solid[cell] = 1;
        }
    }
}

int CornerShading::cellAt(Vec3 point) const {
    const bool inside = point.x >= 0.f && point.y >= 0.f && point.z >= 0.f && point.x < m_size[0] &&
                        point.y < m_size[1] && point.z < m_size[2];
    if (!inside) return -1;
    return (static_cast<int>(point.z) * m_size[1] + static_cast<int>(point.y)) * m_size[0] + static_cast<int>(point.x);
}

float CornerShading::occlusionAt(Vec3 position, Vec3 normal) const {
    static const std::array<Vec3, kRays> kHemisphere = hemisphere();
    const Vec3 side = cross(normal, std::abs(normal.y) < 0.9f ? Vec3{0.f, 1.f, 0.f} : Vec3{1.f, 0.f, 0.f}).normalized();
    const Vec3 across = cross(normal, side);
    const Vec3 start = (position - m_origin) / m_cellSize + normal * kLift;
    const float floor = (m_options.ground.value_or(-INFINITY) - m_origin.y) / m_cellSize;
    float blocked = 0.f;
    for (const Vec3 ray : kHemisphere) {
        const Vec3 direction = side * ray.x + across * ray.y + normal * ray.z;
        Vec3 point = start;
        for (int step = 0; step < kStepsPerRay; ++step) {
            point += direction;
            const int cell = cellAt(point);
            if (point.y >= floor && (cell < 0 || !m_solid[cell])) continue;
            blocked += 1.f - 0.5f * step / kStepsPerRay;
            break;
        }
    }
    return blocked / kRays;
}

void CornerShading::apply(MeshBuilder& mesh) const {
    mesh.tint([this](const Vertex& vertex) {
        const float light = 1.f - m_options.strength * occlusionAt(vertex.position, vertex.normal);
        return Color::grey(std::sqrt(light)); // vertex colours are sRGB, near enough the root of the light
    });
}

void bakeCornerShading(MeshBuilder& mesh, const CornerShadingOptions& options) {
    CornerShading(mesh, options).apply(mesh);
}

} // namespace content
