/*
 * Turns the road network into three collision meshes. `roadColliders` adds the stretches and then
 * the junctions through one `RoadWelder`, whose three welders remember the corners they have
 * placed, so that a junction joins on to the stretches already in the same mesh. Carriageways and
 * verges go to the asphalt or dirt mesh by the kind of road, and kerbs and pavements go to a
 * third.
 */
#include "content/town/model/RoadColliders.h"

#include "content/town/plan/RoadNetwork.h"

#include <array>
#include <map>

namespace content::town {
namespace {

/// Kerbs and verges are ramps, so that a wheel rolls up them.
constexpr float kKerbRamp = 0.3f;
constexpr float kVergeRamp = 1.8f;
constexpr float kVergeDrop = 0.35f;
/// Where two meshes meet, each runs on under the other, which buries both their edges.
constexpr float kLipLength = 4;
// A fall of 6 cm over 4 m, a slope of 1.5%.
constexpr float kLipDrop = 0.06f;

/// Adds triangles to a mesh, sharing the corners that coincide.
class Welder {
public:
    explicit Welder(MeshData& mesh) : m_mesh(mesh) {}

    void triangle(Vec3 a, Vec3 b, Vec3 c) {
        for (const Vec3 corner : {a, b, c}) {
            // Corners are shared only if their coordinates are exactly equal, with no tolerance,
            // so neighbouring pieces must work out a common corner in the same way. The size
            // before the push is the index that a new corner gets.
            const auto [entry, added] = m_known.try_emplace({corner.x, corner.y, corner.z}, m_mesh.positions.size());
            if (added) {
                m_mesh.positions.push_back(corner);
            }
            m_mesh.triangles().push_back(entry->second);
        }
    }

    /// A strip from one row of points to the next; the rows run left to right.
    void strip(std::span<const Vec3> from, std::span<const Vec3> to) {
        // `to` must have at least as many points as `from`; its length is not checked.
        for (size_t i = 1; i < from.size(); ++i) {
            triangle(from[i - 1], to[i - 1], to[i]);
            triangle(from[i - 1], to[i], from[i]);
        }
    }

private:
    MeshData& m_mesh;
    std::map<std::array<float, 3>, uint32_t> m_known;
};

/// The way up a kerb and down behind the pavement.
std::array<Vec3, 4> pavementRow(Vec3 kerb, Vec3 back) {
    // The ramp starts 0.3 out on the road and 2 cm under it, so its edge is buried. The row makes
    // three bands: up to the kerb's top, level to the back, then down to 0.35 under the road.
    // `kerb` and `back` must differ, or there is no direction outwards.
    const Vec3 out = (back - kerb).normalized();
    return {kerb - out * kKerbRamp - Vec3{0, 0.02f, 0}, kerb + Vec3{0, kKerbHeight, 0}, back + Vec3{0, kKerbHeight, 0},
            back + out * kVergeRamp - Vec3{0, kVergeDrop, 0}};
}

std::array<Vec3, 2> vergeRow(Vec3 edge, Vec3 beyond) {
    return {edge, edge + (beyond - edge).normalized() * kVergeRamp - Vec3{0, kVergeDrop, 0}};
}

std::array<Vec3, 2> carriageway(const RoadSection& section, float halfWidth, float up = 0) {
    return {section.at(-halfWidth, up), section.at(halfWidth, up)};
}

class RoadWelder {
public:
    explicit RoadWelder(RoadColliders& meshes)
        : m_asphalt(meshes.asphalt), m_dirt(meshes.dirt), m_pavements(meshes.pavements) {}

    void addStretch(const Stretch& stretch) {
        const RoadProfile& profile = stretch.profile;
        Welder& surface = surfaceOf(stretch.kind);
        for (size_t i = 1; i < stretch.sections.size(); ++i) {
            const RoadSection& from = stretch.sections[i - 1];
            const RoadSection& to = stretch.sections[i];
            surface.strip(carriageway(from, profile.halfWidth), carriageway(to, profile.halfWidth));
            // The left side is the right side of the same road walked backwards, so both sections
            // are reversed and swapped.
            for (const auto& [start, end] : {std::pair{from, to}, {to.reversed(), from.reversed()}}) {
                // A road without a pavement still gets a point 1 m out, since `vergeRow` needs a
                // direction to follow.
                const float back = profile.halfWidth + std::max(profile.pavementWidth, 1.f);
                addEdge(surface, profile.pavementWidth > 0, start.at(profile.halfWidth), start.at(back),
                        end.at(profile.halfWidth), end.at(back));
            }
        }
    }

    void addJunction(const RoadNetwork& roads, const Junction& junction) {
        Welder& surface = surfaceOf(junction.kind);
        for (size_t index = 0; index < junction.corners.size(); ++index) {
            const JunctionCorner& corner = junction.corners[index];
            for (size_t i = 1; i < corner.kerb.size(); ++i) {
                surface.triangle(junction.centre, corner.kerb[i - 1], corner.kerb[i]);
                // From i to i - 1 the pavement is on the right, as `addEdge` expects.
                addEdge(surface, corner.paved, corner.kerb[i], corner.back[i], corner.kerb[i - 1], corner.back[i - 1]);
            }
            const JunctionArm& arm = junction.arms[index];
            const Stretch& stretch = roads.stretchOf(arm);
            const std::array<Vec3, 2> mouth = carriageway(arm.mouth, stretch.profile.halfWidth);
            surface.triangle(junction.centre, mouth[0], mouth[1]);
            // Within one mesh the shared corners at the mouth are enough. Between asphalt and dirt
            // the junction's mesh runs 4 m out under the stretch, and the stretch's mesh 4 m in
            // under the junction.
            if (Welder& other = surfaceOf(stretch.kind); &other != &surface) {
                const RoadSection inside{arm.mouth.centre - raised(arm.mouth.forward * kLipLength, 0),
                                         arm.mouth.forward};
                surface.strip(mouth, carriageway(stretch.travelled(arm.starts, kLipLength), stretch.profile.halfWidth,
                                                 -kLipDrop));
                other.strip(carriageway(inside, stretch.profile.halfWidth, -kLipDrop), mouth);
            }
        }
    }

private:
    // Only dirt roads have a mesh apart; alleys count as asphalt.
    Welder& surfaceOf(RoadKind kind) { return kind == RoadKind::Dirt ? m_dirt : m_asphalt; }

    /// What lies to the right of a road's edge, going from one point of it to the next.
    void addEdge(Welder& surface, bool paved, Vec3 from, Vec3 fromBack, Vec3 to, Vec3 toBack) {
        if (paved) {
            m_pavements.strip(pavementRow(from, fromBack), pavementRow(to, toBack));
        } else {
            surface.strip(vergeRow(from, fromBack), vergeRow(to, toBack));
        }
    }

    Welder m_asphalt;
    Welder m_dirt;
    Welder m_pavements;
};

} // namespace

RoadColliders roadColliders(const RoadNetwork& roads) {
    RoadColliders meshes;
    RoadWelder welder(meshes);
    for (const Stretch& stretch : roads.stretches) {
        welder.addStretch(stretch);
    }
    for (const Junction& junction : roads.junctions) {
        welder.addJunction(roads, junction);
    }
    return meshes;
}

} // namespace content::town
