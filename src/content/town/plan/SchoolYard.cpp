#include "content/town/plan/SchoolYard.h"

#include "content/town/plan/RoadNetwork.h"
#include "content/town/plan/Sites.h"

#include <cmath>
#include <cstring>

namespace content::town {
namespace {

// The figure eight: two circles that touch, ridden between an island and an outer line.
constexpr Vec2 kLeftRing{-16, 40};
constexpr Vec2 kRightRing{-4, 40};
constexpr float kRingPath = 6;
constexpr float kIsland = 4;
constexpr float kOuter = 8;
/// Half the opening on the left ring's far side, where the rider enters and leaves, in degrees.
constexpr float kMouth = 55;

constexpr float kSlalomZ = 18;
constexpr float kSlalomStep = 6;
constexpr float kSlalomSway = 2;
constexpr float kSlalomFirst = -18;
constexpr int kSlalomCones = 4;

/// The lane that ends at the stop sign, ridden towards -x.
constexpr float kStopLaneZ = 51;
constexpr float kStopLaneHalf = 2.1f;

Vec2 onCircle(Vec2 centre, float radius, float degrees) {
    const float radians = degrees * math::kDegToRad;
    return centre + Vec2{std::cos(radians), std::sin(radians)} * radius;
}

std::vector<Vec2> circle(Vec2 centre, float radius) {
    std::vector<Vec2> points;
    for (int step = 0; step <= 72; ++step) {
        points.push_back(onCircle(centre, radius, static_cast<float>(step) * 5));
    }
    return points;
}

/// The outer line of one ring, in runs: left out where the other ring's line lies outside it, and at the mouth.
void addOuterLine(std::vector<std::vector<Vec2>>& lines, Vec2 centre, Vec2 other, bool mouth) {
    std::vector<Vec2> run;
    for (int step = 0; step <= 180; ++step) {
        const float degrees = static_cast<float>(step) * 2;
        const Vec2 point = onCircle(centre, kOuter, degrees);
        const bool open = (point - other).length() < kOuter || (mouth && std::abs(degrees - 180) < kMouth);
        if (!open) {
            run.push_back(point);
        } else if (!run.empty()) {
            if (run.size() > 1) lines.push_back(std::move(run));
            run.clear();
        }
    }
    if (run.size() > 1) lines.push_back(std::move(run));
}

SchoolYard layOut() {
    SchoolYard yard;
    yard.min = {-27, 9.5f};
    yard.max = {27, 58};
    yard.cell = 0.1f;
    yard.lineWidth = 0.2f;

    yard.lines.push_back(circle(kLeftRing, kIsland));
    yard.lines.push_back(circle(kRightRing, kIsland));
    addOuterLine(yard.lines, kLeftRing, kRightRing, true);
    addOuterLine(yard.lines, kRightRing, kLeftRing, false);
    yard.lines.push_back({{-2, kStopLaneZ - kStopLaneHalf}, {21, kStopLaneZ - kStopLaneHalf}});
    yard.lines.push_back({{-2, kStopLaneZ + kStopLaneHalf}, {26, kStopLaneZ + kStopLaneHalf}});

    yard.plankMin = {11, kSlalomZ - 0.4f};
    yard.plankMax = {19, kSlalomZ + 0.4f};
    yard.plankHeight = 0.04f;
    for (int cone = 0; cone < kSlalomCones; ++cone) {
        yard.cones.push_back({kSlalomFirst + kSlalomStep * static_cast<float>(cone), kSlalomZ});
    }
    yard.coneRadius = 0.35f;
    // Its line lies more than a stop's warning distance past the plank, so that the one does not talk over the other.
    yard.ramp = {.centreX = 24, .width = 3.5f, .foot = 26, .crest = 30, .brow = 33, .end = 37, .height = 0.5f};
    yard.stops.push_back({{24, 29}, {0, 1}, yard.ramp.width / 2, SchoolYard::StopKind::HillStart});
    yard.stops.push_back({{6, kStopLaneZ}, {-1, 0}, kStopLaneHalf, SchoolYard::StopKind::StopSign});

    // Into the figure eight from its mouth, round the lower half of the left ring, the whole right ring, the upper
    // half of the left ring and out; then between the cones, along the plank, up the ramp and round to the stop sign.
    std::vector<Vec2> points{{-22, 55}, {-22, 46}};
    for (const float degrees : {180.f, 225.f, 270.f, 315.f, 360.f}) {
        points.push_back(onCircle(kLeftRing, kRingPath, degrees));
    }
    for (const float degrees : {135.f, 90.f, 45.f, 0.f, -45.f, -90.f, -135.f, -180.f}) {
        points.push_back(onCircle(kRightRing, kRingPath, degrees));
    }
    for (const float degrees : {45.f, 90.f, 135.f, 180.f}) {
        points.push_back(onCircle(kLeftRing, kRingPath, degrees));
    }
    points.push_back({-22, 30});
    points.push_back({-22, 23});
    for (int cone = 0; cone < kSlalomCones; ++cone) {
        const float sway = cone % 2 == 0 ? -kSlalomSway : kSlalomSway;
        points.push_back(yard.cones[static_cast<size_t>(cone)] + Vec2{0, sway});
    }
    for (const Vec2 point :
         {Vec2{5, kSlalomZ}, Vec2{24, kSlalomZ}, Vec2{24, 44}, Vec2{24, kStopLaneZ}, Vec2{-4, kStopLaneZ}}) {
        points.push_back(point);
    }
    yard.route.emplace_back("InicioAulaMoto", points.front());
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        yard.route.emplace_back("PointTrajetoMoto" + std::to_string(i), points[i]);
    }
    yard.route.emplace_back("Fim", points.back());
    return yard;
}

Vec2 worldOf(const Placement& front, Vec2 site) {
    return planar(front.toWorld({site.x, 0, site.y}));
}

Vec2 turned(const Placement& front, Vec2 direction) {
    const Vec2 forward = directionOf(front.heading);
    return rightOf(forward) * direction.x + forward * direction.y;
}

float distanceToSegment(Vec2 point, Vec2 a, Vec2 b) {
    const Vec2 along = b - a;
    const float length = dot(along, along);
    const float share = length > 1e-12f ? std::clamp(dot(point - a, along) / length, 0.f, 1.f) : 0.f;
    return (point - (a + along * share)).length();
}

/// The map's grid laid over the world, which its sides follow: the yard is turned by a multiple of 90 degrees.
class Grid {
public:
    Grid(const Placement& front, const SchoolYard& yard) : m_front(front), m_cell(yard.cell) {
        const Vec2 a = worldOf(front, yard.min);
        const Vec2 b = worldOf(front, yard.max);
        m_origin = {std::min(a.x, b.x), std::min(a.y, b.y)};
        m_columns = static_cast<int>(std::lround(std::abs(a.x - b.x) / m_cell));
        m_rows = static_cast<int>(std::lround(std::abs(a.y - b.y) / m_cell));
        m_values.assign(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows), 0);
    }

    /// Sets `value` in every cell within `reach` of the site's point set `near` describes, over that box of the site.
    template <class Near> void mark(Vec2 siteMin, Vec2 siteMax, uint8_t value, Near near) {
        const Vec2 a = worldOf(m_front, siteMin);
        const Vec2 b = worldOf(m_front, siteMax);
        const int x0 = std::max(0, static_cast<int>(std::floor((std::min(a.x, b.x) - m_origin.x) / m_cell)) - 1);
        const int x1 =
            std::min(m_columns - 1, static_cast<int>(std::floor((std::max(a.x, b.x) - m_origin.x) / m_cell)) + 1);
        const int z0 = std::max(0, static_cast<int>(std::floor((std::min(a.y, b.y) - m_origin.y) / m_cell)) - 1);
        const int z1 =
            std::min(m_rows - 1, static_cast<int>(std::floor((std::max(a.y, b.y) - m_origin.y) / m_cell)) + 1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                if (near(siteOf(x, z))) m_values[static_cast<size_t>(x + z * m_columns)] = value;
            }
        }
    }

    Vec2 origin() const { return m_origin; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    const std::vector<uint8_t>& values() const { return m_values; }

private:
    /// The centre of a cell, in the site's frame.
    Vec2 siteOf(int x, int z) const {
        const Vec2 world =
            m_origin + Vec2{(static_cast<float>(x) + 0.5f) * m_cell, (static_cast<float>(z) + 0.5f) * m_cell};
        const Vec2 offset = world - planar(m_front.position);
        const Vec2 forward = directionOf(m_front.heading);
        return {dot(offset, rightOf(forward)), dot(offset, forward)};
    }

    Placement m_front;
    float m_cell;
    Vec2 m_origin;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<uint8_t> m_values;
};

class Writer {
public:
    void text(const char* four) { m_bytes.insert(m_bytes.end(), four, four + 4); }
    void integer(int32_t value) { put(&value); }
    void number(float value) { put(&value); }
    void point(Vec2 value) {
        number(value.x);
        number(value.y);
    }
    void byte(uint8_t value) { m_bytes.push_back(value); }
    std::vector<uint8_t> take() { return std::move(m_bytes); }

private:
    // The map is little-endian, as is every machine the game runs on.
    template <class T> void put(const T* value) {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, value, sizeof(T));
        m_bytes.insert(m_bytes.end(), raw, raw + sizeof(T));
    }

    std::vector<uint8_t> m_bytes;
};

} // namespace

float SchoolYard::Ramp::heightAt(Vec2 point) const {
    if (std::abs(point.x - centreX) > width / 2 || point.y < foot || point.y > end) return 0;
    if (point.y < crest) return height * (point.y - foot) / (crest - foot);
    if (point.y <= brow) return height;
    return height * (end - point.y) / (end - brow);
}

const SchoolYard& schoolYard() {
    static const SchoolYard yard = layOut();
    return yard;
}

std::vector<Place> schoolYardPlaces(const Placement& front) {
    std::vector<Place> places;
    const std::vector<std::pair<std::string, Vec2>>& route = schoolYard().route;
    for (size_t i = 0; i < route.size(); ++i) {
        const Vec2 ahead = i + 1 < route.size() ? route[i + 1].second - route[i].second : Vec2{0, 1};
        const Vec2 point = route[i].second;
        places.push_back({route[i].first, {front.toWorld({point.x, 0, point.y}), front.heading + headingOf(ahead)}});
    }
    return places;
}

std::vector<Place> schoolCarRoute(const Placement& front, const RoadNetwork& roads) {
    // Out of the gate to the kerb lane, then right at every corner round the block: no turn crosses the traffic.
    const Vec2 start = worldOf(front, {0, -5.1f});
    const Vec2 loop[] = {{252, 30}, {254, 4.39f}, {198, 4.39f}, {140, 4.39f}, {140, 47},
                         {140, 90}, {198, 90},    {254.3f, 90}, {252.5f, 75}};
    const auto onRoad = [&](Vec2 point) { return raised(point, roads.nearest(point).section.centre.y); };
    std::vector<Place> places;
    places.push_back({"Inicio/Chegada", {onRoad(start), 180}});
    for (size_t i = 0; i < std::size(loop); ++i) {
        const Vec2 next = i + 1 < std::size(loop) ? loop[i + 1] : start;
        places.push_back({"PointTrajetoCarro" + std::to_string(i + 1), {onRoad(loop[i]), headingOf(next - loop[i])}});
    }
    return places;
}

std::vector<uint8_t> schoolYardMap(const Placement& front) {
    const SchoolYard& yard = schoolYard();
    Grid grid(front, yard);
    grid.mark(yard.plankMin, yard.plankMax, 2, [&](Vec2 at) {
        return at.x >= yard.plankMin.x && at.x <= yard.plankMax.x && at.y >= yard.plankMin.y && at.y <= yard.plankMax.y;
    });
    // A cell counts as line when any of it lies under the paint.
    const float reach = yard.lineWidth / 2 + yard.cell / 2;
    for (const std::vector<Vec2>& line : yard.lines) {
        for (size_t i = 1; i < line.size(); ++i) {
            const Vec2 a = line[i - 1];
            const Vec2 b = line[i];
            const Vec2 low{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach};
            const Vec2 high{std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach};
            grid.mark(low, high, 1, [&](Vec2 at) { return distanceToSegment(at, a, b) <= reach; });
        }
    }

    Writer out;
    out.text("AENQ");
    out.integer(4);
    out.point(grid.origin());
    out.number(yard.cell);
    out.integer(grid.columns());
    out.integer(grid.rows());
    const Vec2 p = worldOf(front, yard.plankMin);
    const Vec2 q = worldOf(front, yard.plankMax);
    out.point({std::min(p.x, q.x), std::min(p.y, q.y)});
    out.point({std::max(p.x, q.x), std::max(p.y, q.y)});
    out.integer(static_cast<int32_t>(yard.cones.size()));
    out.number(yard.coneRadius);
    for (const Vec2 cone : yard.cones) {
        out.point(worldOf(front, cone));
    }
    out.integer(static_cast<int32_t>(yard.stops.size()));
    for (const SchoolYard::Stop& stop : yard.stops) {
        out.point(worldOf(front, stop.point));
        out.point(turned(front, stop.direction));
        out.number(stop.halfWidth);
        out.integer(static_cast<int32_t>(stop.kind));
    }
    const std::vector<uint8_t>& values = grid.values();
    for (size_t i = 0; i < values.size(); i += 4) {
        uint8_t packed = 0;
        for (size_t k = 0; k < 4 && i + k < values.size(); ++k) {
            packed = static_cast<uint8_t>(packed | values[i + k] << (2 * k));
        }
        out.byte(packed);
    }
    return out.take();
}

} // namespace content::town
