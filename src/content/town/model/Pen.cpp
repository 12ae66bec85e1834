#include "content/town/model/Pen.h"

#include "engine/render/Noise.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace content::town {
namespace {

/// Town/Surface multiplies the tint by this once it is linear, so that a stain that brightens still fits in a byte.
constexpr float kStainHeadroom = 1.14f;

/// Town/Surface's curve from painted to linear.
float toShaderLinear(float painted) {
    return painted * (painted * (painted * 0.3053f + 0.6822f) + 0.0125f);
}

/// Its inverse, by Newton's steps (the curve rises throughout), for the three channels side by side: each lane is
/// worked alone, step for step, so the compiler may take them together and every channel comes out the same.
std::array<float, 4> toShaderPainted(const std::array<float, 4>& linear) {
    std::array<float, 4> painted;
    for (size_t channel = 0; channel < 4; ++channel) painted[channel] = std::sqrt(std::max(linear[channel], 0.f));
    for (int step = 0; step < 5; ++step) {
        for (size_t channel = 0; channel < 4; ++channel) {
            const float slope = painted[channel] * (painted[channel] * 0.9159f + 1.3644f) + 0.0125f;
            painted[channel] -= (toShaderLinear(painted[channel]) - linear[channel]) / slope;
        }
    }
    return painted;
}

/// The tint with the broad stains that hide the atlas's repeats. They go into the vertices here rather than being
/// read by the vertex program at every vertex of every frame, which a software renderer does on the main thread.
Color staining(Color tint, Vec3 at) {
    const float stain = noiseRedAt((at.xz() + Vec2::one() * (at.y * 0.6f)) * 0.017f);
    const float factor = (0.86f + 0.28f * stain) / kStainHeadroom;
    const std::array<float, 4> painted = toShaderPainted(
        {toShaderLinear(tint.r) * factor, toShaderLinear(tint.g) * factor, toShaderLinear(tint.b) * factor, 0});
    return {std::max(painted[0], 0.f), std::max(painted[1], 0.f), std::max(painted[2], 0.f), tint.a};
}

/// `staining`, remembered for the corners just drawn: the faces that meet at a corner each give it a vertex of its
/// own, most often in the same tint, and the stain's steps are the dearest part of a vertex.
Color stained(Color tint, Vec3 at) {
    struct Recent {
        std::array<uint32_t, 8> key{};
        Color stained;
    };
    thread_local std::array<Recent, 256> recent{};
    std::array<uint32_t, 8> key{1};
    std::memcpy(&key[1], &at, sizeof at);
    std::memcpy(&key[4], &tint, sizeof tint);
    uint32_t hash = 2166136261u;
    for (const uint32_t word : key) hash = (hash ^ word) * 16777619u;
    Recent& slot = recent[(hash ^ (hash >> 16)) & 255];
    if (slot.key == key) return slot.stained;
    slot = {key, staining(tint, at)};
    return slot.stained;
}

/// Keeps a picture's edge from wrapping round to its other side.
constexpr float kEdgeInset = 0.002f;

Vec3 around(int side, int sides) {
    const float angle = math::kTau * static_cast<float>(side) / static_cast<float>(sides);
    return {std::cos(angle), 0, std::sin(angle)};
}

float shareOf(int part, int whole) {
    return static_cast<float>(part) / static_cast<float>(whole);
}

/// The UV of a point `share` of the way across a face that holds a whole number of repeats: `repeats` is its size
/// over its surface's.
Vec2 fittedUv(Vec2 share, Vec2 repeats, int strip) {
    Vec2 uv;
    for (int axis = 0; axis < 2; ++axis) {
        uv[axis] = math::lerp(kEdgeInset, std::max(1.f, std::round(repeats[axis])) - kEdgeInset, share[axis]);
    }
    if (strip >= 0) {
        uv.y = (static_cast<float>(strip) + math::lerp(0.04f, 0.96f, uv.y)) / kSignsPerCell;
    }
    return uv;
}

} // namespace

uint32_t Pen::append(Vec3 position, Vec3 normal, Vec2 uv, Color color) const {
    return appendPlaced(m_pose.transformPoint(position), m_pose.rotation * normal, uv, color);
}

uint32_t Pen::appendPlaced(Vec3 placed, Vec3 placedNormal, Vec2 uv, Color color) const {
    m_mesh->positions.push_back(placed);
    m_mesh->normals.push_back(placedNormal);
    m_mesh->uvs.push_back(uv);
    m_mesh->colors.push_back(color);
    return static_cast<uint32_t>(m_mesh->positions.size() - 1);
}

uint32_t Pen::vertex(Vec3 position, Vec3 normal, Vec2 uv, const Finish& finish) const {
    return placedVertex(m_pose.transformPoint(position), m_pose.rotation * normal, uv, finish);
}

uint32_t Pen::placedVertex(Vec3 placed, Vec3 placedNormal, Vec2 uv, const Finish& finish) const {
    // The shader reads the cell from the alpha, and draws lots for each whole repeat to light its window.
    constexpr int kAlwaysLit = 128;
    const bool alwaysLit = m_seed == 0 || finish.strip >= 0 || isShopWindow(finish.surface);
    const int code = static_cast<int>(finish.surface) + (alwaysLit ? kAlwaysLit : 0);
    return appendPlaced(placed, placedNormal, uv + Vec2{m_seed, 0},
                        stained(finish.tint, placed).withAlpha(static_cast<float>(code) / 255));
}

uint32_t Pen::shopLitVertex(Vec3 position, Vec3 normal, Vec2 uv, const Finish& finish, bool lit) const {
    // The shader reads a row past the atlas's last as the same cell lit by a shop, and the top bit as how much.
    constexpr int kShopLitRows = kAtlasRows * kAtlasColumns;
    constexpr int kFull = 128;
    static_assert(static_cast<int>(Surface::FlatsFacade) + kShopLitRows < kFull);
    const int code = static_cast<int>(finish.surface) + kShopLitRows + (lit ? kFull : 0);
    const Vec3 placed = m_pose.transformPoint(position);
    return appendPlaced(placed, m_pose.rotation * normal, uv + Vec2{m_seed, 0},
                        stained(finish.tint, placed).withAlpha(static_cast<float>(code) / 255));
}

uint32_t Pen::cutoutVertex(Vec3 position, Vec3 normal, Vec2 uv, Cutout cutout, Color tint) const {
    constexpr float kMargin = 0.008f;
    const int cell = static_cast<int>(cutout);
    const Vec2 inside = Vec2{kMargin, kMargin} + uv * (1 - 2 * kMargin);
    const Vec2 inAtlas =
        (Vec2(cell % kCutoutColumns, cell / kCutoutColumns) + inside) / Vec2(kCutoutColumns, kCutoutRows);
    return append(position, normal, inAtlas, tint);
}

void Pen::triangle(uint32_t a, uint32_t b, uint32_t c, int slot) const {
    std::vector<uint32_t>& indices = m_mesh->triangles(slot);
    indices.insert(indices.end(), {a, b, c});
}

void Pen::face(std::initializer_list<Vec3> corners, const Finish& finish, float footShade) const {
    const Vec3* corner = corners.begin();
    const Vec3 up = corner[1] - corner[0];
    const Vec3 across = corner[corners.size() - 1] - corner[0];
    const Vec3 normal = cross(up.normalized(), across.normalized()).normalized();
    const Vec3 uAxis = std::abs(normal.y) > 0.998f ? Vec3::right() : cross(normal, Vec3::up()).normalized();
    const Vec3 vAxis = cross(uAxis, normal);
    const auto first = static_cast<uint32_t>(m_mesh->positions.size());
    // What every corner shares, worked out once for the face.
    const Vec3 placedNormal = m_pose.rotation * normal;
    const bool byTheMetre = repeatsByTheMetre(finish.surface);
    const Vec2 repeat = repeatSize(finish.surface);
    const Vec2 repeats = byTheMetre ? Vec2{} : Vec2{across.length(), up.length()} / repeat;
    for (uint32_t i = 0; i < corners.size(); ++i) {
        const Vec2 uv = byTheMetre ? Vec2{dot(corner[i], uAxis), dot(corner[i], vAxis)} / repeat
                                   : fittedUv(Vec2(i >= 2, i == 1 || i == 2), repeats, finish.strip);
        placedVertex(m_pose.transformPoint(corner[i]), placedNormal, uv,
                     i == 0 || i + 1 == corners.size() ? finish.darker(footShade) : finish);
        if (i >= 2) {
            triangle(first, first + i - 1, first + i);
        }
    }
}

void Pen::panel(Vec2 min, Vec2 max, float z, const Finish& finish) const {
    face({{min.x, min.y, z}, {min.x, max.y, z}, {max.x, max.y, z}, {max.x, min.y, z}}, finish);
}

void Pen::floor(Vec2 min, Vec2 max, float y, const Finish& finish) const {
    face({{min.x, y, min.y}, {min.x, y, max.y}, {max.x, y, max.y}, {max.x, y, min.y}}, finish);
}

void Pen::ceiling(Vec2 min, Vec2 max, float y, const Finish& finish) const {
    floor({max.x, min.y}, {min.x, max.y}, y, finish);
}

void Pen::walls(const Block& block, const Finish& finish) const {
    const Vec3 feet[] = {block.min, block.min.withX(block.max.x), block.max.withY(block.min.y),
                         block.min.withZ(block.max.z)};
    for (size_t side = 0; side < 4; ++side) {
        const Vec3 left = feet[side];
        const Vec3 right = feet[(side + 1) % 4];
        face({left, left.withY(block.max.y), right.withY(block.max.y), right}, finish, kWallFootShade);
    }
}

void Pen::box(const Block& block, const Finish& finish) const {
    walls(block, finish);
    floor(block.min.xz(), block.max.xz(), block.max.y, finish);
}

void Pen::slab(const Block& block, const Finish& finish) const {
    box(block, finish);
    ceiling(block.min.xz(), block.max.xz(), block.min.y, finish);
}

void Pen::disc(Vec3 centre, float radius, int sides, const Finish& finish) const {
    const auto first = static_cast<uint32_t>(m_mesh->positions.size());
    for (uint32_t side = 0; side < static_cast<uint32_t>(sides); ++side) {
        const Vec2 way = around(-2 * static_cast<int>(side) - 1, 2 * sides).xz();
        vertex(centre + Vec3(way * radius), Vec3::back(), way * 0.49f + Vec2{0.5f, 0.5f}, finish);
        if (side >= 2) {
            triangle(first, first + side - 1, first + side);
        }
    }
}

void Pen::joinRings(uint32_t first, int rings, int sides) const {
    const auto stride = static_cast<uint32_t>(sides + 1);
    for (int ring = 0; ring + 1 < rings; ++ring) {
        for (int side = 0; side < sides; ++side) {
            const uint32_t low = first + static_cast<uint32_t>(ring) * stride + static_cast<uint32_t>(side);
            const uint32_t high = low + stride;
            // A ring drawn to a point leaves one triangle of each pair without area.
            if (!approximately(m_mesh->positions[high], m_mesh->positions[high + 1])) {
                triangle(low, high, high + 1);
            }
            if (!approximately(m_mesh->positions[low], m_mesh->positions[low + 1])) {
                triangle(low, high + 1, low + 1);
            }
        }
    }
}

void Pen::tube(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides, const Finish& finish) const {
    at({from, Quat::fromTo(Vec3::up(), to - from)})
        .lathe({}, {{fromRadius, 0}, {toRadius, distance(from, to)}}, sides, finish);
}

void Pen::lathe(Vec3 foot, std::initializer_list<Vec2> profile, int sides, const Finish& finish) const {
    const auto first = static_cast<uint32_t>(m_mesh->positions.size());
    const Vec2 repeat = repeatSize(finish.surface);
    const Vec2* points = profile.begin();
    const float repeatsRound = std::max(1.f, std::round(points[0].x * math::kTau / repeat.x));
    float run = 0;
    for (size_t i = 0; i < profile.size(); ++i) {
        const Vec2 before = points[i] - points[i == 0 ? 0 : i - 1];
        const Vec2 slope =
            (before.normalized() + (points[std::min(i + 1, profile.size() - 1)] - points[i]).normalized()).normalized();
        run += before.length();
        for (int side = 0; side <= sides; ++side) {
            const Vec3 out = around(side, sides);
            vertex(foot + (out * points[i].x).withY(points[i].y), (out * slope.y).withY(-slope.x),
                   {repeatsRound * shareOf(side, sides), -run / repeat.y}, finish);
        }
    }
    joinRings(first, static_cast<int>(profile.size()), sides);
}

void Pen::blob(Vec3 centre, Vec3 radii, int sides, int rings, const Finish& finish, Rng& rng) const {
    const auto first = static_cast<uint32_t>(m_mesh->positions.size());
    const Vec2 repeats = Vec2{radii.x * math::kTau, radii.y * math::kPi} / repeatSize(finish.surface);
    for (int ring = 0; ring <= rings; ++ring) {
        const float latitude = math::kPi * shareOf(ring, rings);
        const bool pole = ring == 0 || ring == rings;
        const float seamLump = pole ? 1 : rng.range(0.85f, 1.15f);
        for (int side = 0; side <= sides; ++side) {
            const Vec3 way =
                (around(2 * side + ring, 2 * sides) * (pole ? 0 : std::sin(latitude))).withY(-std::cos(latitude));
            const float lump = pole || side % sides == 0 ? seamLump : rng.range(0.85f, 1.15f);
            vertex(centre + way * radii * lump, way, repeats * Vec2{shareOf(side, sides), shareOf(ring, rings)},
                   finish.darker(0.85f + 0.15f * way.y));
        }
    }
    joinRings(first, rings + 1, sides);
}

void Pen::screen(Vec3 from, Vec3 to, Vec3 rise, float pitch, Cutout cutout, Color tint) const {
    const int panels = std::max(1, math::roundToInt(distance(from, to) / pitch));
    // Lit mostly from above, so that both of its sides look alike.
    const Vec3 normal = (Vec3::up() + cross(rise, to - from).normalized() * 0.3f).normalized();
    for (int i = 0; i < panels; ++i) {
        const Vec3 left = lerp(from, to, shareOf(i, panels));
        const Vec3 right = lerp(from, to, shareOf(i + 1, panels));
        const uint32_t first = cutoutVertex(left, normal, {0, 0}, cutout, tint);
        cutoutVertex(left + rise, normal, {0, 1}, cutout, tint);
        cutoutVertex(right + rise, normal, {1, 1}, cutout, tint);
        cutoutVertex(right, normal, {1, 0}, cutout, tint);
        triangle(first, first + 1, first + 2, kCutoutSlot);
        triangle(first, first + 2, first + 3, kCutoutSlot);
    }
}

} // namespace content::town
