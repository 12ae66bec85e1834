/*
 * Answers path, ray, edge and nearest-point questions over the added meshes, and bends finished
 * paths round cylinders that the meshes know nothing of. Each question first loads the awaited
 * meshes unless they are held, then snaps its point to the nearest surface; a path's goal is
 * looked for on that same surface. All functions share one static state, and its single filter is
 * rewritten for each search, so calls must not overlap. Only findPath heeds the obstacles.
 */
#include "engine/navigation/Navigation.h"

#include "engine/core/Static.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>

namespace engine::Navigation {
namespace {

/// How far from the mesh the ends of a path or a ray may be.
constexpr float kSnapDistance = 6;
constexpr float kEdgeSearchRadius = 50;
// When a search runs out of these, Detour gives the way to the polygon nearest the goal so far,
// and findPath reports it as Partial.
constexpr int kSearchNodes = 16384;
constexpr int kMaxPathPolygons = 2048;
constexpr int kMaxCorners = 256;

/// A mesh that was added, with the memory for searching it.
struct Surface {
    Handle handle;
    Asset<NavMesh> mesh;
    // Declared after the mesh so that it is destroyed first, as it points into the mesh's tiles.
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query;
};

struct Obstacle {
    ObstacleHandle handle = 0;
    Vec3 base;
    float radius = 0;
    float height = 0;
    bool enabled = true;
};

/// A mesh added before it was loaded.
struct Awaited {
    Handle handle;
    std::function<Asset<NavMesh>()> load;
};

struct State {
    std::vector<Surface> surfaces; ///< By handle, whenever each was loaded.
    std::vector<Awaited> awaited;
    bool awaitedHeld = false;
    std::vector<Obstacle> obstacles;
    Handle lastHandle = 0;
    ObstacleHandle lastObstacle = 0;
    dtQueryFilter filter; ///< Keeps the area costs.
};

Static<State> s_state;

// A point on a surface and the polygon that holds it. The pointer leads into State::surfaces, so
// adding or removing a mesh ends its use.
struct Place {
    const Surface* surface = nullptr;
    dtPolyRef polygon = 0;
    Vec3 point;
};

bool isArea(int area) {
    return area >= 0 && area < NavGeometry::kAreaCount;
}

const dtQueryFilter* filterFor(AreaMask areas) {
    s_state.filter.setIncludeFlags(static_cast<unsigned short>(areas));
    return &s_state.filter;
}

/// Finds the truly nearest point. Detour's own search favours polygons straight above or below.
class NearestSearch final : public dtPolyQuery {
public:
    NearestSearch(const Surface& surface, Vec3 point, float reach)
        : m_surface(surface), m_point(point), m_reach(reach) {}

    void process(const dtMeshTile*, dtPoly**, dtPolyRef* polygons, int count) override {
        for (const dtPolyRef polygon : std::span(polygons, count)) {
            Vec3 closest;
            m_surface.query->closestPointOnPoly(polygon, &m_point.x, &closest.x, nullptr);
            // A tie passes, so of equally near points the last visited is kept, between surfaces
            // too, since locate passes the best distance on as reach.
            if (distance(closest, m_point) > m_reach) continue;
            m_reach = distance(closest, m_point);
            found = {&m_surface, polygon, closest};
        }
    }

    std::optional<Place> found;

private:
    const Surface& m_surface;
    Vec3 m_point;
    float m_reach;
};

// Detour gathers the polygons touching a box, and NearestSearch trims them to the sphere of radius
// reach. Written as !(reach >= 0), the test also refuses NaN.
std::optional<Place> locateOn(const Surface& surface, Vec3 point, float reach, AreaMask areas) {
    constexpr float kFarthest = 5000; // the search visits every tile within reach, present or not
    if (!point.isFinite() || !(reach >= 0)) return {};
    NearestSearch search(surface, point, reach);
    const Vec3 halfSize = Vec3::one() * std::min(reach, kFarthest);
    surface.query->queryPolygons(&point.x, &halfSize.x, filterFor(areas), &search);
    return search.found;
}

std::optional<Place> locate(Vec3 point, float reach, AreaMask areas) {
    std::optional<Place> nearest;
    for (const Surface& surface : s_state.surfaces) {
        if (const std::optional<Place> place = locateOn(surface, point, reach, areas)) {
            nearest = place;
            reach = distance(place->point, point);
        }
    }
    return nearest;
}

NavHit describe(const Place& place, Vec3 from, Vec3 normal = {}) {
    unsigned short area = 0;
    place.surface->mesh->tiles().getPolyFlags(place.polygon, &area);
    return {place.point, normal, distance(place.point, from), area};
}

/// Follows the mesh in a straight line. `end` becomes where that stops; true when it is short of `to`.
bool walk(Place& end, Vec3 to, AreaMask areas, Vec3& normal) {
    std::array<dtPolyRef, kMaxPathPolygons> crossed;
    int count = 0;
    float share = 0;
    const dtNavMeshQuery& query = *end.surface->query;
    query.raycast(end.polygon, &end.point.x, &to.x, filterFor(areas), &share, &normal.x, crossed.data(), &count,
                  int(crossed.size()));
    if (count > 0) end.polygon = crossed[count - 1];
    // Detour gives a huge share when nothing is hit, hence the cap. A share of 0.25 over 20 m
    // stops 5 m along.
    const Vec3 reached = lerp(end.point, to, std::min(share, 1.0f));
    // The ray runs flat, so the height is taken from the polygon it ended in.
    query.closestPointOnPoly(end.polygon, &reached.x, &end.point.x, nullptr);
    return share < 1;
}

Obstacle* findObstacle(ObstacleHandle handle) {
    for (Obstacle& obstacle : s_state.obstacles)
        if (obstacle.handle == handle) return &obstacle;
    return nullptr;
}

/// Flat distance from c to the segment a-b, and the nearest point of it.
float flatDistance(Vec3 a, Vec3 b, Vec3 c, Vec3& nearest) {
    const Vec3 ab = (b - a).flat();
    const float length = ab.lengthSquared();
    // Held to the segment's ends; with a and b one above the other there is no flat length, and a
    // is taken. From x = 0 to 10 with c at 4, t is 0.4.
    const float t = length > 1e-8f ? math::clamp(dot((c - a).flat(), ab) / length, 0.f, 1.f) : 0.f;
    nearest = a + (b - a) * t;
    return (c - nearest).flat().length();
}

/// The first switched-on obstacle that the segment passes through, leaving alone those that hold either end.
const Obstacle* blocking(Vec3 a, Vec3 b) {
    for (const Obstacle& o : s_state.obstacles) {
        if (!o.enabled) continue;
        const float low = std::min(a.y, b.y), high = std::max(a.y, b.y);
        // With a base at 2 and a height of 2, segments that reach into 1.5 to 4 are tested.
        if (high < o.base.y - 0.5f || low > o.base.y + o.height) continue;
        if ((a - o.base).flat().length() <= o.radius || (b - o.base).flat().length() <= o.radius) continue;
        Vec3 nearest;
        if (flatDistance(a, b, o.base, nearest) < o.radius) return &o;
    }
    return nullptr;
}

/// Two corners that take the segment a-b round the obstacle on one side, on the mesh; false when that side is
/// blocked.
bool sideStep(Vec3 a, Vec3 b, const Obstacle& o, float side, AreaMask areas, Vec3& first, Vec3& second) {
    constexpr float kMargin = 1.15f;
    Vec3 along = (b - a).flat();
    along = along.lengthSquared() > 1e-8f ? along.normalized() : Vec3::forward();
    const Vec3 across = Vec3{along.z, 0, -along.x} * side;
    const float reach = o.radius * kMargin;
    // For radius 1 at the origin, a way along +z and side 1, these are (1.15, 0, -1.15) and (1.15,
    // 0, 1.15).
    const Vec3 corners[] = {o.base + across * reach - along * reach, o.base + across * reach + along * reach};
    Vec3 placed[2];
    for (int i = 0; i < 2; ++i) {
        const std::optional<Place> place = locate(corners[i], o.radius, areas);
        if (!place) return false;
        placed[i] = place->point;
    }
    // An empty raycast means it got there, so any hit rules this side out. Only the mesh is
    // tested; another obstacle on these legs is met in the caller's next round.
    if (raycast(a, placed[0], areas) || raycast(placed[0], placed[1], areas) || raycast(placed[1], b, areas))
        return false;
    first = placed[0];
    second = placed[1];
    return true;
}

/// Bends the corners round the switched-on obstacles, a bounded number of times.
int avoidObstacles(std::span<Vec3> corners, int count, AreaMask areas) {
    constexpr int kMaxBends = 16;
    if (s_state.obstacles.empty()) return count;
    // Each bend adds two corners, so it needs room for two, and the search starts again at the
    // first corner because the new legs may cross other obstacles.
    for (int bend = 0; bend < kMaxBends && count + 2 <= int(corners.size()); ++bend) {
        int at = -1;
        const Obstacle* obstacle = nullptr;
        for (int i = 0; i + 1 < count && !obstacle; ++i)
            if ((obstacle = blocking(corners[i], corners[i + 1]))) at = i;
        if (!obstacle) break;

        const Vec3 a = corners[at], b = corners[at + 1];
        Vec3 nearest;
        flatDistance(a, b, obstacle->base, nearest);
        const Vec3 along = (b - a).flat();
        const Vec3 off = (nearest - obstacle->base).flat();
        // Round on the side the straight way already leans to.
        const float lean = along.x * off.z - along.z * off.x;
        // A way along +z that passes 0.3 to the +x side has off (0.3, 0, 0) and lean -0.3, so side
        // is 1 and sideStep's corners lie on +x.
        const float side = lean > 0 ? -1.f : 1.f;
        Vec3 first, second;
        if (!sideStep(a, b, *obstacle, side, areas, first, second) &&
            !sideStep(a, b, *obstacle, -side, areas, first, second))
            break;
        // The ranges overlap, so the copy runs from the back. With count 4 and at 1, corners 2 and
        // 3 move to 4 and 5.
        std::copy_backward(corners.begin() + at + 1, corners.begin() + count, corners.begin() + count + 2);
        corners[at + 1] = first;
        corners[at + 2] = second;
        count += 2;
    }
    return count;
}

void addSurface(Handle handle, Asset<NavMesh> mesh) {
    Surface surface{handle, std::move(mesh), {dtAllocNavMeshQuery(), dtFreeNavMeshQuery}};
    surface.query->init(&surface.mesh->tiles(), kSearchNodes);
    // In the order they were added, as the nearest of equals is the first searched.
    const auto after = std::ranges::find_if(s_state.surfaces, [&](const Surface& s) { return s.handle > handle; });
    s_state.surfaces.insert(after, std::move(surface));
}

/// Loads the meshes that were added before they were there, before any question is answered.
void settle() {
    while (!s_state.awaitedHeld && !s_state.awaited.empty()) {
        Awaited next = std::move(s_state.awaited.front());
        // Taken off the list before load runs, so a question asked inside load does not start it
        // again. A null result is dropped for good.
        s_state.awaited.erase(s_state.awaited.begin());
        if (Asset<NavMesh> mesh = next.load()) addSurface(next.handle, std::move(mesh));
    }
}

} // namespace

Handle add(Asset<NavMesh> mesh) {
    if (!mesh) return 0;
    addSurface(++s_state.lastHandle, std::move(mesh));
    return s_state.lastHandle;
}

Handle addWhenAsked(std::function<Asset<NavMesh>()> load) {
    if (!load) return 0;
    s_state.awaited.push_back({++s_state.lastHandle, std::move(load)});
    return s_state.lastHandle;
}

void holdAwaited(bool hold) {
    s_state.awaitedHeld = hold;
}

// Covers both lists, so an awaited mesh is dropped without loading. 0 matches nothing, since
// handles start at 1.
void remove(Handle handle) {
    std::erase_if(s_state.surfaces, [&](const Surface& surface) { return surface.handle == handle; });
    std::erase_if(s_state.awaited, [&](const Awaited& awaited) { return awaited.handle == handle; });
}

float areaCost(int area) {
    return isArea(area) ? s_state.filter.getAreaCost(area) : 1;
}

void setAreaCost(int area, float cost) {
    // Detour's estimate of the way left is nearly the straight distance, so a metre costing under
    // 1 could make it miss the cheapest path.
    if (isArea(area) && std::isfinite(cost)) s_state.filter.setAreaCost(area, std::max(cost, 1.0f));
}

std::optional<NavHit> nearestPoint(Vec3 point, float maxDistance, AreaMask areas) {
    settle();
    const std::optional<Place> place = locate(point, maxDistance, areas);
    if (!place) return {};
    return describe(*place, point);
}

bool findPath(Vec3 from, Vec3 to, NavPath& path, AreaMask areas) {
    settle();
    path.status = NavPath::Status::Invalid;
    path.corners.clear();
    const std::optional<Place> start = locate(from, kSnapDistance, areas);
    std::optional<Place> goal = start ? locateOn(*start->surface, to, kSnapDistance, areas) : std::nullopt;
    if (!goal) return false;

    const dtNavMeshQuery& query = *start->surface->query;
    std::array<dtPolyRef, kMaxPathPolygons> corridor;
    int length = 0;
    query.findPath(start->polygon, goal->polygon, &start->point.x, &goal->point.x, filterFor(areas), corridor.data(),
                   &length, int(corridor.size()));
    if (length == 0) return false;

    const bool arrives = corridor[length - 1] == goal->polygon;
    Vec3 end = goal->point;
    // Without a way through, Detour's corridor ends at the polygon nearest the goal; the straight
    // path then needs an end on that polygon.
    if (!arrives) query.closestPointOnPoly(corridor[length - 1], &goal->point.x, &end.x, nullptr);

    std::array<Vec3, kMaxCorners> corners;
    int count = 0;
    const dtStatus status = query.findStraightPath(&start->point.x, &end.x, corridor.data(), length, &corners[0].x,
                                                   nullptr, nullptr, &count, kMaxCorners);
    if (count == 0) return false;
    count = avoidObstacles(corners, count, areas);

    // After the first path this allocates nothing, as clear and assign keep the capacity and count
    // stays within kMaxCorners.
    path.corners.reserve(kMaxCorners);
    path.corners.assign(corners.begin(), corners.begin() + count);
    // A path with more corners than fit stops short of the goal, so it is Partial even when the
    // corridor arrives.
    const bool isWhole = arrives && !dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    path.status = isWhole ? NavPath::Status::Complete : NavPath::Status::Partial;
    return true;
}

std::optional<NavHit> raycast(Vec3 from, Vec3 to, AreaMask areas) {
    settle();
    std::optional<Place> place = locate(from, kSnapDistance, areas);
    // Empty would mean that the ray got there, so a start off the mesh gives a hit at from, with
    // distance 0.
    if (!place || !to.isFinite()) return NavHit{from};

    // A start exactly on the mesh's rim may count as outside its own polygon, so it is drawn in by a hair.
    constexpr float kHair = 0.01f;
    const dtMeshTile* tile = nullptr;
    const dtPoly* polygon = nullptr;
    place->surface->mesh->tiles().getTileAndPolyByRefUnsafe(place->polygon, &tile, &polygon);
    Vec3 middle;
    dtCalcPolyCenter(&middle.x, polygon->verts, polygon->vertCount, tile->verts);
    place->point = moveTowards(place->point, middle, kHair);

    Vec3 normal;
    if (!walk(*place, to, areas, normal)) return {};
    return describe(*place, from, normal);
}

ObstacleHandle addObstacle(Vec3 base, float radius, float height) {
    // Negative sizes become 0. A radius of 0 blocks nothing, as blocking asks for a distance below
    // it.
    s_state.obstacles.push_back({++s_state.lastObstacle, base, std::max(radius, 0.f), std::max(height, 0.f)});
    return s_state.lastObstacle;
}

void removeObstacle(ObstacleHandle handle) {
    std::erase_if(s_state.obstacles, [&](const Obstacle& obstacle) { return obstacle.handle == handle; });
}

void moveObstacle(ObstacleHandle handle, Vec3 base) {
    if (Obstacle* obstacle = findObstacle(handle); obstacle && base.isFinite()) obstacle->base = base;
}

void setObstacleEnabled(ObstacleHandle handle, bool enabled) {
    if (Obstacle* obstacle = findObstacle(handle)) obstacle->enabled = enabled;
}

std::optional<NavHit> nearestEdge(Vec3 from, AreaMask areas) {
    settle();
    const std::optional<Place> place = locate(from, kSnapDistance, areas);
    if (!place) return {};

    float gap = kEdgeSearchRadius;
    // Starts as a copy, so the hit's area is that of the start's polygon; only the point is
    // overwritten.
    Place edge = *place;
    Vec3 unused;
    place->surface->query->findDistanceToWall(place->polygon, &place->point.x, kEdgeSearchRadius, filterFor(areas),
                                              &gap, &edge.point.x, &unused.x);
    NavHit hit = describe(edge, from, (place->point - edge.point).flat().normalized());
    hit.distance = gap;
    return hit;
}

} // namespace engine::Navigation
