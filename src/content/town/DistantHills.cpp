#include "content/town/DistantHills.h"

#include "content/town/model/GroundModel.h"
#include "content/town/plan/Hillside.h"
#include "content/town/plan/Planar.h"
#include "content/town/plan/Terrain.h"
#include "content/town/plan/Wilds.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

#include <cmath>
#include <span>

namespace content::town {
namespace {

constexpr int kDirections = 120;
/// Of the far plane: inside it, and where the fog has all but hidden the ground that is drawn.
constexpr float kRingShare = 0.9f;
/// A view that reaches this far draws the hills themselves.
constexpr float kLongestCut = 700;
/// A camera that sees less than the shortest view distance is a close-up, with no horizon to stand in for.
constexpr float kShortestCut = 110;
constexpr float kMarch = 0.05f;   ///< Of the distance, between the heights looked at along each direction.
constexpr float kFarthest = 2400; ///< Past the edge of the survey the land is the sea.
constexpr float kSeaLevel = -5;
constexpr float kMoved = 0.06f; ///< Of the reach, that the camera goes before the skyline is worked out again.
constexpr float kHaze = 0.3f;   ///< Of the fog's colour over the nearer hills.
constexpr float kRelight = 2;   ///< Seconds.
constexpr float kCanopy = 13;   ///< Metres that the woods stand over the ground.
constexpr float kRooftops = 6;  ///< And the favela's houses.
/// The favela's brick and paint, seen from afar.
constexpr uint32_t kFavela = 0xbc8670;
/// At night, where the face of a ridge is the favela's, its lit windows: up to this many in each direction's column,
/// each this share of the ring's radius wide and high, in the warm and cold lights of homes.
constexpr int kWindowsAcross = 9;
constexpr float kWindowWidth = 0.0042f, kWindowHeight = 0.0032f;
constexpr uint32_t kWindowLights[] = {0xffb060, 0xffc478, 0xffdcaa, 0xd0e0ff, 0xffa048};
constexpr float kWindowGlow = 2.2f;
/// Where the favela covers a ridge's face, its houses: rows stepped up the face, each a few fronts across a
/// direction's column, mostly bare brick and some painted, before a band of the darker roofs and walls behind them.
/// Nearer than the ring and drawn before it, so the pixels that they cover are shaded once.
constexpr int kHouseRows = 7, kHousesAcross = 3;
/// The least rise of a row over its distance, as the eye sees it: a face that rises less has fewer rows.
constexpr float kRowRise = 0.012f;
constexpr uint32_t kHousePaints[] = {0xb8694c, 0xc47a55, 0xa85a42, 0xbf7352, 0xb06048, 0xc98a62, 0xe6c24a,
                                     0x45b5ad, 0xe27d9c, 0xe9e4d8, 0x74a6d8, 0x79bf6a, 0xa37bc9, 0xd9d2c4};
constexpr uint32_t kRoofs = 0x6e5c52;
/// The top row breaks the ridge's line: each house rises this share of a row over it or stops short of it, and some
/// carry a tank in one of these colours.
constexpr float kOverRidge[] = {-0.35f, 0.7f};
constexpr float kTankShare = 0.45f;
constexpr uint32_t kTankPaints[] = {0x2f74b8, 0x2a2a2c, 0x3b8fd0, 0xcfcac0};
constexpr float kHousesFrom = 0.12f; ///< Of the face from its foot, where the lowest row stands.
/// The towers beyond the ring, out to where the longest view's fog has hidden them: their walls under the haze, a floor
/// every `kStorey`, windows this share of it high and this wide every `kWindowEvery` across, lit by chance as the
/// town's are, in the same rooms' lights (warm lamps, cold tubes, a television's blue: kept in step with the shares and
/// colours that assets/shaders/Town/Surface.glsl picks its rooms by). Stood just before the ring, the
/// windows before their tower.
constexpr float kTowersReach = 780;
constexpr float kTowerAt = 0.9995f, kTowerWindowsAt = 0.999f;
constexpr float kStorey = 3, kWindowTall = 0.4f, kWindowWide = 1.2f, kWindowEvery = 2.5f;
/// Of the town's night light for its windows, what its surface gives lit glass.
constexpr float kTowerGlass = 0.76f;
constexpr float kTowerWindowsLit = 0.55f;
constexpr uint32_t kTowerWall = 0xe8e0d0;
struct Room {
    float share;
    Color light;
};
constexpr Room kRooms[] = {
    {0.5f, {1, 0.9f, 0.72f}}, {0.26f, {0.8f, 1, 1.3f}}, {0.14f, {0.45f, 0.62f, 1.25f}}, {0.1f, {1.35f, 1.1f, 0.75f}}};
/// Of the ring's radius: the windows before the houses, and each row before its roofs and they before the row above,
/// as the houses up a slope stand behind those below.
constexpr float kWindowsAt = 0.99f, kHousesAt = 0.992f, kRowDepth = 0.0008f;
const PropertyId kEmissionColor{"_EmissionColor"};

float heightAt(const Terrain& terrain, Vec2 point) {
    const bool surveyed = point.x > Terrain::kMin.x && point.y > Terrain::kMin.y && point.x < Terrain::kMax.x &&
                          point.y < Terrain::kMax.y;
    if (!surveyed) return kSeaLevel;
    const float built = builtUpAt(point);
    return std::max(terrain.heightAt(point), kSeaLevel) +
           std::max(woodedAt(point) * kCanopy * (1 - built), built * kRooftops);
}

/// What falls on the hills: the sky's light all round, and the sun's by how squarely it meets a slope.
struct Daylight {
    Vec3 toSun;
    Color sun;
    Color ambient;

    static Daylight now() {
        const Environment& environment = Environment::current();
        const Ambient& sky = environment.ambient;
        const Color around = sky.mode == AmbientMode::Flat ? sky.flat : lerp(sky.equator, sky.sky, 0.5f);
        Daylight light{{0, 1, 0}, Color::black(), around * sky.intensity};
        if (const Ref<Light> sun = environment.sun) {
            light.toSun = -sun->transform()->forward();
            light.sun = sun->color * (sun->intensity * (sun->enabled() ? 1.f : 0.f));
        }
        return light;
    }
};

/// The light that falls on the slope at a point.
Color fallingAt(const Terrain& terrain, Vec2 point, const Daylight& light) {
    constexpr float kStep = 6;
    const Vec3 normal = cross(Vec3{0, heightAt(terrain, point + Vec2{0, kStep}) - heightAt(terrain, point), kStep},
                              Vec3{kStep, heightAt(terrain, point + Vec2{kStep, 0}) - heightAt(terrain, point), 0})
                            .normalized();
    constexpr float kAmbientShare = 0.95f, kSunShare = 0.45f;
    return light.ambient * kAmbientShare + light.sun * (kSunShare * math::clamp01(dot(normal, light.toSun)));
}

/// The ground's own colour, under the light as it falls on the slope there.
Color litColorAt(const Terrain& terrain, Vec2 point, const Daylight& light) {
    const Color ground = lerp(lerp(groundColorAt(terrain, point), Color::hex(0x3e6e34), woodedAt(point) * 0.8f),
                              Color::hex(kFavela), builtUpAt(point) * 0.9f);
    return (ground * fallingAt(terrain, point, light)).withAlpha(1);
}

/// How far the camera shows the land: to its far plane, or to where the fog has hidden it.
float reachOf(const Camera& camera) {
    constexpr float kFogShare = 0.95f; ///< Of the view distance, where the fog that hides a cut view is whole.
    const Fog& fog = Environment::current().fog;
    return std::min(camera.farPlane,
                    fog.enabled && fog.mode == FogMode::Linear ? fog.end / kFogShare : math::kInfinity);
}

} // namespace

Ref<Camera> screenCamera() {
    // The enabled ones are listed already, so no search of the scene is needed.
    Ref<Camera> shown;
    for (const Ref<Camera>& camera : Camera::all())
        if (camera && !camera->target() &&
            (!shown || std::pair(camera->depth, camera.id()) > std::pair(shown->depth, shown.id())))
            shown = camera;
    return shown;
}

void DistantHills::onCreate() {
    m_mesh = Mesh::create("Morros distantes");
    const Asset<Material> material = Material::create(Shader::require("Unlit"), "Morros distantes");
    material->setFloat("_Fog", 0);
    material->makeTwoSided();
    m_renderer = MeshRenderer::addTo(*object(), m_mesh, {material});
    m_renderer->setShadowMode(ShadowMode::Off);
    m_renderer->setReceivesShadows(false);
    m_renderer->setEnabled(false);
}

void DistantHills::onLateUpdate() {
    const Ref<Camera> shown = screenCamera();
    const float reach = shown ? reachOf(*shown) : math::kInfinity;
    const bool needed = m_terrain && reach < kLongestCut && reach >= kShortestCut;
    m_renderer->setEnabled(needed);
    if (!needed) return;
    const Vec3 eye = shown->transform()->position();
    // Again as the camera moves, and now and then as the day goes by.
    if ((eye - m_builtAt).length() > kMoved * reach || reach != m_builtReach ||
        std::abs(Time::now() - m_builtWhen) > kRelight)
        rebuild(eye, reach);
    transform()->setPosition(m_builtAt);
}

void DistantHills::rebuild(Vec3 eye, float reach) {
    const Terrain& terrain = *m_terrain;
    const float ring = reach * kRingShare;
    const Daylight light = Daylight::now();
    const Color haze = Environment::current().fog.color.withAlpha(1);

    // Where the drawn view ends (the foot), the highest that the land rises beyond it (the top), and its colour there.
    struct Column {
        float foot, top, distance;
        Color color;
    };
    std::vector<Column> columns(kDirections);
    const Vec2 from{eye.x, eye.z};
    for (int index = 0; index < kDirections; ++index) {
        const Vec2 way = directionOf(360.f * index / kDirections);
        Column& column = columns[index];
        column.foot = column.top = (heightAt(terrain, from + way * ring) - eye.y) / ring;
        column.distance = ring;
        for (float along = ring * (1 + kMarch); along < kFarthest; along *= 1 + kMarch) {
            const float rise = (heightAt(terrain, from + way * along) - eye.y) / along;
            if (rise > column.top) column.top = rise, column.distance = along;
        }
        // The face below the ridge, which is what shows of a hill, rather than its crest alone.
        column.color = Color::black();
        for (const float share : {1.f, 0.92f, 0.84f})
            column.color =
                column.color + litColorAt(terrain, from + way * (column.distance * share), light) * (1.f / 3);
    }
    // Smoothed across the directions, so that the hills do not stand in stripes.
    std::vector<Color> smooth(kDirections);
    for (int index = 0; index < kDirections; ++index) {
        Color sum = Color::black();
        for (int offset = -2; offset <= 2; ++offset)
            sum = sum + columns[(index + offset + kDirections) % kDirections].color * float(3 - std::abs(offset));
        smooth[index] = (sum * (1.f / 9)).withAlpha(1);
    }

    MeshData& mesh = m_mesh->edit();
    mesh.clear();
    std::vector<uint32_t>& triangles = mesh.triangles();
    // The ring goes last, behind what stands on its face.
    std::vector<uint32_t> ringTriangles;
    std::vector<float> hazeOf(kDirections);
    for (int index = 0; index <= kDirections; ++index) {
        const int at = index % kDirections;
        const Column& column = columns[at];
        const Vec2 way = directionOf(360.f * at / kDirections);
        const Vec3 flat{way.x * ring, 0, way.y * ring};
        // Further ridges are hazier; the foot melts into the fog that hides the ground's end.
        const float further = math::clamp01((column.distance - ring) / 1200);
        hazeOf[at] = kHaze * (0.7f + 0.6f * further);
        const Color hill = lerp(smooth[at], haze, hazeOf[at]);
        const float shoulder = column.foot + (column.top - column.foot) * 0.3f;
        mesh.positions.insert(mesh.positions.end(),
                              {flat + Vec3{0, column.foot * ring - 1, 0}, flat + Vec3{0, shoulder * ring, 0},
                               flat + Vec3{0, column.top * ring, 0}});
        mesh.colors.insert(mesh.colors.end(), {haze, lerp(hill, haze, 0.3f), hill});
        mesh.normals.insert(mesh.normals.end(), 3, Vec3{-way.x, 0, -way.y});
        mesh.uvs.insert(mesh.uvs.end(), {{0, 0}, {0, 0.3f}, {0, 1}});
        if (index == 0) continue;
        const auto first = static_cast<uint32_t>(mesh.positions.size() - 6);
        for (const uint32_t row : {0u, 1u})
            ringTriangles.insert(ringTriangles.end(), {first + row, first + row + 1, first + row + 4, first + row,
                                                       first + row + 4, first + row + 3});
    }
    const auto quad = [&](Vec2 way, Vec2 left, Vec2 right, float bottom, float top, Color color) {
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        mesh.positions.insert(mesh.positions.end(), {Vec3{left.x, bottom, left.y}, Vec3{right.x, bottom, right.y},
                                                     Vec3{right.x, top, right.y}, Vec3{left.x, top, left.y}});
        mesh.colors.insert(mesh.colors.end(), 4, color);
        mesh.normals.insert(mesh.normals.end(), 4, Vec3{-way.x, 0, -way.y});
        mesh.uvs.insert(mesh.uvs.end(), 4, Vec2{0, 1});
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    // The favela's windows, lit as the town's are: a little nearer than the ring, so they stand on its face.
    const Vec4 night = m_town ? m_town->vector(kEmissionColor) : Vec4();
    const float shine = math::clamp01((night.x + night.y + night.z) / 3);
    for (int index = 0; shine > 0.01f && index < kDirections; ++index) {
        const Column& column = columns[index];
        const Vec2 way = directionOf(360.f * index / kDirections);
        const Vec2 face = from + way * (column.distance * 0.92f);
        const float built = builtUpAt(face);
        if (built < 0.3f || column.top <= column.foot) continue;
        // Drawn from the place they stand at, so that they stay put while the eye moves a little.
        const auto cellX = static_cast<int64_t>(std::floor(face.x / 25)),
                   cellZ = static_cast<int64_t>(std::floor(face.y / 25));
        Rng rng(static_cast<uint64_t>(cellX * 7919 + cellZ * 104729) ^ 0x5eed);
        const float shoulder = column.foot + (column.top - column.foot) * 0.3f;
        for (int window = 0; window < kWindowsAcross; ++window) {
            const float across = rng.range(-0.5f, 0.5f), up = rng.range(0.1f, 0.85f);
            const uint32_t light = kWindowLights[rng.rangeInt(0, static_cast<int>(std::size(kWindowLights)) - 1)];
            if (!rng.chance(built)) continue;
            const float angle = 360.f * (static_cast<float>(index) + across) / kDirections;
            const Vec2 at = directionOf(angle) * (ring * kWindowsAt);
            const Vec2 side = rightOf(directionOf(angle)) * (ring * kWindowWidth / 2);
            const float y = (shoulder + (column.top - shoulder) * up) * ring, half = ring * kWindowHeight / 2;
            // Brighter than paint, as the town's lit glass is, so that the night's grading leaves them warm.
            const Color color = (Color::hex(light) * (kWindowGlow * shine)).withAlpha(1);
            const auto first = static_cast<uint32_t>(mesh.positions.size());
            for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}})
                mesh.positions.push_back(Vec3{at.x + side.x * corner.x, y + half * corner.y, at.y + side.y * corner.x});
            mesh.colors.insert(mesh.colors.end(), 4, color);
            mesh.normals.insert(mesh.normals.end(), 4, Vec3{-way.x, 0, -way.y});
            mesh.uvs.insert(mesh.uvs.end(), 4, Vec2{0, 1});
            triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    // The houses, behind the windows: each row's fronts rise from its foot to about the next row's, flat-topped, so
    // that the rows step up the face, with the roofs' band above them. Only the top row stands over the ridge, each
    // house to its own height and under its own roof, some with a tank, so that the skyline is not one ruled line.
    for (int index = 0; index < kDirections; ++index) {
        const Column& column = columns[index];
        const Vec2 way = directionOf(360.f * index / kDirections);
        const Vec2 face = from + way * (column.distance * 0.92f);
        const float built = builtUpAt(face);
        if (built < 0.3f || column.top <= column.foot) continue;
        const Column& before = columns[(index + kDirections - 1) % kDirections];
        const Column& after = columns[(index + 1) % kDirections];
        // The face's top and foot across the column, as the ring's quads run between the directions.
        const auto across = [&](float share, auto of) {
            return share < 0 ? math::lerp(of(column), of(before), -share) : math::lerp(of(column), of(after), share);
        };
        const auto topOf = [](const Column& c) { return c.top; };
        const auto cellX = static_cast<int64_t>(std::floor(face.x / 25)),
                   cellZ = static_cast<int64_t>(std::floor(face.y / 25));
        Rng rng(static_cast<uint64_t>(cellX * 6271 + cellZ * 91813) ^ 0xfa7e1a);
        const Color falling = fallingAt(terrain, face, light);
        const auto paint = [&](uint32_t hex, float shade) {
            return lerp((Color::hex(hex) * falling * shade).withAlpha(1), haze, hazeOf[index]);
        };
        const auto footOf = [](const Column& c) { return c.foot + (c.top - c.foot) * kHousesFrom; };
        const auto at = [&](float share, float radius) {
            return directionOf(360.f * (static_cast<float>(index) + share) / kDirections) * (ring * radius);
        };
        const int rows = std::clamp(static_cast<int>((column.top - footOf(column)) / kRowRise), 1, kHouseRows);
        for (int row = 0; row < rows; ++row) {
            const float lowShare = static_cast<float>(row) / rows, highShare = static_cast<float>(row + 1) / rows;
            const float fronts = kHousesAt + kRowDepth * static_cast<float>(row), roofs = fronts + kRowDepth / 2;
            // The low rows melt into the haze as the face does towards its foot.
            const float low = math::clamp01(1 - (lowShare + 0.5f / rows) * (1 - kHousesFrom) / 0.3f) * 0.6f;
            const bool skyline = row == rows - 1;
            float left = -0.5f, lowestRoof = math::kInfinity, highestRoof = -math::kInfinity;
            for (int house = 0; house <= kHousesAcross && left < 0.5f; ++house) {
                // Every other row starts half a house over, so that the fronts do not stand in columns.
                const float width = rng.range(0.7f, 1.3f) / kHousesAcross * (house == 0 && row % 2 ? 0.5f : 1.f);
                const float right = std::min(left + width, 0.5f), middle = (left + right) / 2;
                const uint32_t wall = kHousePaints[rng.rangeInt(0, static_cast<int>(std::size(kHousePaints)) - 1)];
                const float shade = rng.range(0.8f, 1.05f), tall = rng.range(0.7f, 1.1f);
                const bool standing = rng.chance(0.6f + 0.4f * built);
                const float base = across(middle, footOf), top = across(middle, topOf);
                const float crest = std::min(across(left, topOf), across(right, topOf));
                const float foot = base + (top - base) * lowShare;
                const float rowHeight = (top - base) * (highShare - lowShare);
                const float over = skyline ? rng.range(kOverRidge[0], kOverRidge[1]) : 0.f;
                const float roofline = skyline ? crest + rowHeight * over
                                               : std::min(base + (top - base) * lowShare + rowHeight * tall, crest);
                const float eaves = roofline - (roofline - foot) * 0.2f;
                const bool tank = skyline && rng.chance(kTankShare);
                if (!standing || roofline <= foot) {
                    left = right;
                    continue;
                }
                quad(way, at(left, fronts), at(right, fronts), foot * ring, eaves * ring,
                     lerp(paint(wall, shade), haze, low));
                if (skyline) {
                    quad(way, at(left, roofs), at(right, roofs), eaves * ring, roofline * ring,
                         lerp(paint(kRoofs, shade), haze, low));
                    if (tank) {
                        const float from = math::lerp(left, right, rng.range(0.15f, 0.6f));
                        const uint32_t fibre =
                            kTankPaints[rng.rangeInt(0, static_cast<int>(std::size(kTankPaints)) - 1)];
                        quad(way, at(from, roofs), at(std::min(from + 0.12f, right), roofs), roofline * ring,
                             (roofline + rowHeight * 0.3f) * ring, lerp(paint(fibre, 1), haze, low));
                    }
                } else {
                    lowestRoof = std::min(lowestRoof, eaves);
                    highestRoof = std::max(highestRoof, roofline);
                }
                left = right;
            }
            if (highestRoof > lowestRoof)
                quad(way, at(-0.5f, roofs), at(0.5f, roofs), lowestRoof * ring, highestRoof * ring,
                     lerp(paint(kRoofs, 1), haze, low));
        }
    }
    // At night, the towers that stand beyond the ring, where the land before them lets them show over it; by day the
    // haze hides them as it does the town's walls.
    for (const Tower& tower : std::span(m_towers).first(shine > 0.01f ? m_towers.size() : 0)) {
        const Vec2 offset = Vec2{tower.foot.x, tower.foot.z} - from;
        const float distance = offset.length();
        if (distance <= ring || distance > kTowersReach) continue;
        const Vec2 way = offset / distance;
        float hidden = (tower.foot.y - eye.y) / distance;
        for (float along = ring; along < distance; along *= 1 + kMarch)
            hidden = std::max(hidden, (heightAt(terrain, from + way * along) - eye.y) / along);
        const float top = (tower.foot.y + tower.height - eye.y) / distance;
        if (top <= hidden) continue;
        const Vec2 side = rightOf(way) * (ring * tower.halfWidth / distance);
        const Vec2 middle = way * (ring * kTowerAt);
        const int at = static_cast<int>(std::lround(headingOf(way) / 360 * kDirections)) % kDirections;
        const Color wall = lerp((Color::hex(kTowerWall) * fallingAt(terrain, from + offset, light)).withAlpha(1), haze,
                                math::clamp01(hazeOf[at] + 0.3f));
        quad(way, middle - side, middle + side, hidden * ring, (top + 1 / distance) * ring, wall);
        // Drawn from the tower's own seed, so that its rooms stay lit as the eye moves.
        Rng rng(tower.seed ^ 0x70e1e5u);
        const int across = std::max(2, static_cast<int>(2 * tower.halfWidth / kWindowEvery));
        const Vec2 windows = way * (ring * kTowerWindowsAt);
        const float scale = ring / distance;
        for (int floor = 0; floor < tower.storeys; ++floor) {
            const float bottom = tower.foot.y + tower.height - kStorey * static_cast<float>(floor + 1);
            const float low = (bottom + kStorey * (0.5f - kWindowTall / 2) - eye.y) * scale;
            const float high = low + kStorey * kWindowTall * scale;
            // Rooms lit side by side are one run of glass, in the first one's light: a quad for each run.
            int from = -1;
            Color run;
            const auto shut = [&](int to) {
                if (from < 0) return;
                const auto centreOf = [&](int window) {
                    return (static_cast<float>(window) + 0.5f) / static_cast<float>(across) * 2 - 1;
                };
                const float inset = 1 - kWindowWide / (2 * tower.halfWidth), half = kWindowWide / (2 * tower.halfWidth);
                quad(way, windows + side * (centreOf(from) * inset - half),
                     windows + side * (centreOf(to - 1) * inset + half), low, high, run);
                from = -1;
            };
            for (int window = 0; window < across; ++window) {
                const float pick = rng.range(0.f, 1.f), bright = rng.range(0.7f, 1.3f);
                if (!rng.chance(kTowerWindowsLit) || low < hidden * ring) {
                    shut(window);
                    continue;
                }
                if (from >= 0) continue;
                float upTo = 0;
                Color room = std::end(kRooms)[-1].light;
                for (const Room& kind : kRooms)
                    if ((upTo += kind.share) > pick) {
                        room = kind.light;
                        break;
                    }
                from = window;
                // As bright as the town's own lit glass: the ring's colours are painted, its light is linear.
                const auto painted = [&](float light, float tint) {
                    return std::pow(std::max(light * tint * kTowerGlass * bright, 0.f), 1 / 2.2f);
                };
                run = Color(painted(night.x, room.r), painted(night.y, room.g), painted(night.z, room.b), 1);
            }
            shut(across);
        }
    }
    triangles.insert(triangles.end(), ringTriangles.begin(), ringTriangles.end());
    m_builtAt = eye;
    m_builtReach = reach;
    m_builtWhen = Time::now();
}

} // namespace content::town
