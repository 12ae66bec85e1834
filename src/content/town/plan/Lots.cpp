/*
 * Divides the land along the town's roads and on the favela's hill into building lots. One
 * surveyor walks both sides of each stretch, draws a design that suits the district and claims
 * ground for it in the shared occupancy. Two later passes wall off leftover frontage and fill the
 * hillside, so they get only the ground the earlier ones left. Once all lots stand, the last step
 * marks their open sides and picks the restaurants. Everything draws from one random sequence, so
 * an added, dropped or reordered draw changes the lots after it.
 */
#include "content/town/plan/Lots.h"

#include "content/town/plan/Occupancy.h"
#include "content/town/plan/RoadNetwork.h"
#include "content/town/plan/Terrain.h"
#include "engine/core/Jobs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace content::town {
namespace {

constexpr uint64_t kSeed = 7101;
/// Lots may seem to overlap by this much, since the occupancy is only known to the metre.
constexpr float kRasterSlack = 0.55f;
constexpr float kBeachWidth = 62;
/// Lots reach this far past the end of a stretch, up to the corner of the block.
constexpr float kCornerReach = 2;
constexpr float kTallestStep = 0.9f;
/// Fewer lots than this are not worth waking a worker for.
constexpr int kLotsAShare = 512;
/// The camera circles the mansion within this radius.
constexpr float kMansionClearance = 92;
constexpr Vec2 kMansion{613, 661};
constexpr Vec2 kChurchSquare{100, 350};
constexpr Vec2 kDowntown{10, 230};
constexpr Vec2 kFavelaMin{365, 995};
constexpr Vec2 kFavelaMax{735, 1305};
constexpr Vec2 kRestaurantSpots[std::size(kRestaurantNames)] = {
    {320, 402}, {150, 182}, {200, 552}, {540, 1046}, {70, 290}, {-30, 520}, {20, 252}, {-112, 230},
};

// A lot before it has a place. Its width may still be stretched or narrowed to fit the frontage,
// and its depth cut to 0.8 of itself.
struct LotDesign {
    LotKind kind;
    float width;
    float depth;
    int storeys;
    /// Left empty after the lot.
    float gap = 0;
};

// Good for one town, as finish() moves the lots out. It only refers to the terrain and occupancy,
// which must outlive it.
class Surveyor {
public:
    Surveyor(const Terrain& terrain, Occupancy& occupancy) : m_terrain(terrain), m_occupancy(occupancy) {}

    void lineRoad(const Stretch& stretch, bool rightSide) {
        const float end = stretch.length() + kCornerReach;
        for (float along = -kCornerReach; along < end;) {
            std::optional<LotDesign> design = designAt(stretch, sideOf(stretch, rightSide, along));
            if (!design) {
                along += 10;
                continue;
            }
            const float room = end - along;
            // A lot without a gap also takes a remainder too narrow for another of its kind. With
            // 16 m of room, a 14 m shop would leave 2 m, less than its least 5 m, so it becomes 16
            // m wide; with 20 m of room it stays at 14.
            if (design->width > room || (design->gap == 0 && room - design->width < narrowest(design->kind))) {
                design->width = room;
            }
            // squeezeIn() may narrow the design, so the walk moves on by the width really built.
            // After a refusal it moves 1 m and draws a new design there.
            along += squeezeIn(stretch, rightSide, along, *design) ? design->width + design->gap : 1;
        }
    }

    /// Walls off the frontage that is left between the town's buildings.
    void closeGaps(const Stretch& stretch, bool rightSide) {
        const float end = stretch.length() + kCornerReach;
        for (float along = -kCornerReach; along < end;) {
            const Vec2 behind = planar(sideOf(stretch, rightSide, along).at(stretch.profile.outerWidth() + 8));
            const District district = districtAt(behind);
            // Relies on the order of District: Seafront, Centre, Houses and Yards come first and
            // get walls, except on the beach.
            const bool builtUp = district <= District::Yards && m_terrain.sampleAt(behind).inland > kBeachWidth;
            LotDesign design{LotKind::Vacant, std::min(14.f, end - along), 6, 0};
            along += builtUp && squeezeIn(stretch, rightSide, along, design) ? design.width : 1;
        }
    }

    /// Packs the hillside between the favela's roads with shacks that face downhill.
    void fillFavela() {
        constexpr float kPitch = 2.5f;
        for (float z = kFavelaMin.y; z < kFavelaMax.y; z += kPitch) {
            for (float x = kFavelaMin.x; x < kFavelaMax.x; x += kPitch) {
                const Vec2 point{x + m_rng.range(-1.f, 1.f), z + m_rng.range(-1.f, 1.f)};
                const Vec2 fromMiddle = point - (kFavelaMin + kFavelaMax) / 2;
                const Vec2 reach = (kFavelaMax - kFavelaMin) / 2;
                // Offsets are scaled by half the area's size, so a length of 1 is an ellipse
                // touching its sides. The noise moves the limit between 0.83 and 1.07, which makes
                // the outline ragged: at x 735, z 1150 the length is 1, which passes only where
                // the noise exceeds about 0.42.
                if (Vec2{fromMiddle.x / reach.x, fromMiddle.y / reach.y}.length() <
                    0.95f + 0.12f * landNoise(point / 30)) {
                    placeOnHill(point);
                }
            }
        }
    }

    std::vector<Lot> finish() && {
        // A neighbour's front stands within 40 m, so within a square of that side or one beside it.
        constexpr float kReach = 40;
        // Rounds down, since a bare cast would put x -30 and x 30 into the same column; -30
        // belongs to column -1.
        const auto squareOf = [](Vec2 point) {
            return std::pair{static_cast<int>(std::floor(point.x / kReach)),
                             static_cast<int>(std::floor(point.y / kReach))};
        };
        // Points into m_lots, which must not grow from here on. Vacant lots are left out, so a
        // side with only a wall beside it counts as open.
        std::map<std::pair<int, int>, std::vector<const Lot*>> built;
        for (const Lot& lot : m_lots)
            if (lot.kind != LotKind::Vacant) built[squareOf(planar(lot.front.position))].push_back(&lot);
        // Each lot only reads the others here, so they are looked at across the cores.
        Jobs::parallelFor(
            static_cast<int>(m_lots.size()),
            [&](int index) {
                Lot& lot = m_lots[static_cast<size_t>(index)];
                const auto isOpen = [&](float side) {
                    // A point 1.5 m beyond the side, a third of the way back. It lies outside the
                    // lot's own footprint, so a lot cannot block itself.
                    const Vec2 beside = planar(lot.front.toWorld({side * (lot.width / 2 + 1.5f), 0, lot.depth / 3}));
                    const auto [x, z] = squareOf(beside);
                    for (int row = z - 1; row <= z + 1; ++row) {
                        for (int column = x - 1; column <= x + 1; ++column) {
                            const auto near = built.find({column, row});
                            if (near == built.end()) continue;
                            for (const Lot* other : near->second) {
                                if (distance(planar(other->front.position), beside) < kReach &&
                                    other->footprint().distanceTo(beside) <= 0)
                                    return false;
                            }
                        }
                    }
                    return true;
                };
                lot.openLeft = isOpen(-1);
                lot.openRight = isOpen(1);
            },
            kLotsAShare);
        for (size_t index = 0; index < std::size(kRestaurantSpots); ++index) {
            // A lot that does not fit counts as 1000 m farther away, so it is chosen only if every
            // fitting one is at least that much more distant. There must be at least one lot.
            Lot& lot = *std::ranges::min_element(m_lots, {}, [&](const Lot& candidate) {
                const bool fits = candidate.onRoad && candidate.kind != LotKind::Tower &&
                                  candidate.kind != LotKind::Vacant && candidate.step < 0.25f && candidate.width > 7;
                return distance(planar(candidate.front.position), kRestaurantSpots[index]) + (fits ? 0.f : 1000.f);
            });
            lot.kind = LotKind::Shop;
            lot.restaurant = static_cast<int>(index);
        }
        return std::move(m_lots);
    }

private:
    /// Runs straight on past the ends of the stretch.
    static RoadSection sideOf(const Stretch& stretch, bool rightSide, float along) {
        // If the section found lies at 0 and along is -2, the centre moves 2 m back and keeps its
        // height. The shift uses the stretch's own direction, so it comes before the reversal.
        RoadSection section = stretch.sectionAt(along);
        section.centre += raised(section.forward * (along - section.along), 0);
        return rightSide ? section : section.reversed();
    }

    static float narrowest(LotKind kind) {
        switch (kind) {
        case LotKind::Tower:
        case LotKind::Farmhouse: return 17;
        case LotKind::Villa: return 22;
        case LotKind::Kiosk: return 9;
        case LotKind::Shed: return 12;
        case LotKind::House: return 8;
        case LotKind::Vacant: return 2 + 2 * kRasterSlack;
        default: return 5;
        }
    }

    LotDesign shop(int tallest) {
        return {LotKind::Shop, m_rng.range(8.f, 14.f), m_rng.range(14.f, 20.f), m_rng.rangeInt(1, tallest + 1)};
    }
    LotDesign tower(int lowest, int tallest) {
        return {LotKind::Tower, m_rng.range(20.f, 27.f), m_rng.range(21.f, 25.f), m_rng.rangeInt(lowest, tallest + 1)};
    }
    LotDesign house() {
        return {LotKind::House, m_rng.range(10.f, 14.5f), m_rng.range(18.f, 23.f), m_rng.chance(0.3f) ? 2 : 1};
    }
    LotDesign shack() {
        return {LotKind::Shack, m_rng.range(5.5f, 8.5f), m_rng.range(6.f, 8.5f), m_rng.rangeInt(1, 4),
                m_rng.chance(0.2f) ? 1.6f : 0};
    }

    LotDesign centreDesign(const Stretch& stretch, Vec2 point) {
        if (distance(point, kChurchSquare) < 85 && !m_rng.chance(0.15f)) {
            return {LotKind::Townhouse, m_rng.range(8.f, 12.f), 16, m_rng.chance(0.7f) ? 2 : 1};
        }
        // Goes from 0 at 230 m from downtown to 1 at 60 m. At 1, an avenue gets a tower in 40% of
        // draws and a shop otherwise; at 0 there are no towers, and houses and shops are equally
        // likely.
        const float downtown = easeBetween(230, 60, distance(point, kDowntown));
        if (m_rng.chance(downtown * (stretch.kind == RoadKind::Avenue ? 0.4f : 0.15f))) {
            return tower(6, 14);
        }
        return m_rng.chance(0.5f * (1 - downtown)) ? house() : shop(downtown > 0.3f ? 4 : 2);
    }

    // Judges the ground 8 m behind the road's outer edge, not the road itself. Without a design,
    // lineRoad() asks again 10 m on.
    std::optional<LotDesign> designAt(const Stretch& stretch, const RoadSection& side) {
        const Vec2 point = planar(side.at(stretch.profile.outerWidth() + 8));
        if (m_terrain.sampleAt(point).inland < kBeachWidth) {
            const bool promenade = districtAt(point) == District::Seafront;
            return promenade ? std::optional<LotDesign>({LotKind::Kiosk, 9, 9, 1, m_rng.range(45.f, 70.f)})
                             : std::nullopt;
        }
        switch (districtAt(point)) {
        case District::Seafront: return m_rng.chance(0.8f) ? tower(5, 13) : shop(2);
        case District::Centre: return centreDesign(stretch, point);
        case District::Houses: return m_rng.chance(stretch.kind == RoadKind::Avenue ? 0.6f : 0.08f) ? shop(2) : house();
        case District::Yards:
            return m_rng.chance(0.25f) ? shop(1) : LotDesign{LotKind::Shed, m_rng.range(16.f, 26.f), 25, 2, 1};
        case District::Favela: return m_rng.chance(0.1f) ? LotDesign{LotKind::Shop, 7.5f, 8, 2} : shack();
        case District::MansionHill:
            return m_rng.chance(0.4f) && distance(point, kMansion) > kMansionClearance
                       ? std::optional<LotDesign>({LotKind::Villa, 25, 24, 2, 14})
                       : std::nullopt;
        case District::Countryside: break;
        }
        const bool farm = stretch.kind != RoadKind::Highway && m_rng.chance(0.07f);
        return farm ? std::optional<LotDesign>({LotKind::Farmhouse, 18, 17, 1, 50}) : std::nullopt;
    }

    /// Narrows the design until it fits with its left or right edge at `along`.
    bool squeezeIn(const Stretch& stretch, bool rightSide, float along, LotDesign& design) {
        // A 20 m tower is tried at 20, 19.25, 18.5, 17.75 and 17 m. A narrower front also spans
        // less of a slope, which can bring the step under its limit. After a failure the width
        // left in the design is too small to use.
        for (; design.width >= narrowest(design.kind); design.width -= 0.75f) {
            if (placeOnRoad(stretch, rightSide, along + design.width / 2, design)) {
                return true;
            }
        }
        return false;
    }

    bool placeOnRoad(const Stretch& stretch, bool rightSide, float middle, const LotDesign& design) {
        const RoadSection side = sideOf(stretch, rightSide, middle);
        const bool paved = stretch.profile.pavementWidth > 0;
        const float outwards = stretch.profile.outerWidth() + (paved ? 0.f : 3.f);
        const float heading = headingOf(rightOf(side.forward));
        // Negative beside a pavement, where neighbours may touch; elsewhere a metre round the lot
        // must be free.
        const float clearance = paved ? -kRasterSlack : 1;
        // Where the block is shallow a lot gives up its back yard. Most lots tried are refused for the ground
        // already taken, which is asked first: where a lot stands on the map does not hang on its floor's height.
        const auto isFree = [&](const Placement& placement, float share) {
            return m_occupancy.isFree(Plot{placement, design.width, design.depth * share}.footprint().grown(clearance));
        };
        if (const Placement onTheGround{side.at(outwards), heading};
            !isFree(onTheGround, 1) && !isFree(onTheGround, 0.8f))
            return false;
        // The floor is level with the higher end of the frontage, so that no door is buried.
        const float step = std::max(stretch.sectionAt(middle - design.width / 2).centre.y,
                                    stretch.sectionAt(middle + design.width / 2).centre.y) -
                           side.centre.y;
        // On an even slope the step is the rise over half the width: 6% along a 14 m front gives
        // 0.42 m. On a crest both ends are lower than the middle and the step is negative, so the
        // floor keeps to the middle's height.
        const Vec3 front = side.at(outwards, kKerbHeight + std::max(step, 0.f));
        if (!(step < kTallestStep)) return false;
        const Placement placement{front, heading};
        // The shorter depth also helps where the ground at the back is 3 m or more above or below
        // the floor: a lot 20 m deep is then tried at 16 m.
        for (const float share : {1.f, 0.8f}) {
            const Plot plot{placement, design.width, design.depth * share};
            if (!isFree(placement, share)) continue;
            const float riseBehind = m_terrain.heightAt(planar(placement.toWorld({0, 0, plot.depth}))) - front.y;
            if (std::abs(riseBehind) < 3 && claim(plot, design, true, clearance)) {
                m_lots.back().step = std::max(step, 0.f);
                return true;
            }
        }
        return false;
    }

    void placeOnHill(Vec2 point) {
        const LotDesign design = shack();
        // Height differences over 40 m along both axes give the way uphill with little say for
        // small bumps. The lot runs uphill from its front, so the front faces down.
        const Vec2 uphill{m_terrain.heightAt(point + Vec2{20, 0}) - m_terrain.heightAt(point - Vec2{20, 0}),
                          m_terrain.heightAt(point + Vec2{0, 20}) - m_terrain.heightAt(point - Vec2{0, 20})};
        const Placement front{m_terrain.groundAt(point) + Vec3{0, 0.5f, 0}, headingOf(uphill) + m_rng.range(-9.f, 9.f)};
        claim({front, design.width + 1, design.depth + 1}, design, false, 0.7f);
    }

    // Ground is taken and a lot added only here, so the two stay in step. The grown area is tested
    // but the plain one taken, so the clearance itself is not used up. A refusal changes nothing.
    bool claim(const Plot& plot, const LotDesign& design, bool onRoad, float clearance) {
        if (!m_occupancy.isFree(plot.footprint().grown(clearance))) {
            return false;
        }
        m_occupancy.take(plot.footprint());
        m_lots.push_back({plot, design.kind, design.storeys, m_rng.next(), onRoad});
        return true;
    }

    const Terrain& m_terrain;
    Occupancy& m_occupancy;
    Rng m_rng{kSeed};
    std::vector<Lot> m_lots;
};

} // namespace

// The first match wins, so the order matters. The favela comes before the test for x above 465,
// which would turn its far part into countryside, and at (-130, 800) the countryside answers
// before the seafront can.
District districtAt(Vec2 point) {
    if (point.x > 338 && point.y > 990) {
        return District::Favela;
    }
    if (point.x > 465) {
        return point.y < 860 ? District::MansionHill : District::Countryside;
    }
    if (point.y > 865 || (point.y > 760 && point.x < 30) || (point.y > 680 && point.x > 335)) {
        return District::Countryside;
    }
    if (point.x < -122) {
        return District::Seafront;
    }
    if (point.y > 415) {
        return District::Houses;
    }
    return point.x > 285 && point.y > 190 && point.y < 365 ? District::Yards : District::Centre;
}

std::vector<Lot> divideLots(const RoadNetwork& roads, const Terrain& terrain, Occupancy& occupancy) {
    Surveyor surveyor(terrain, occupancy);
    // The stretches come widest first, so the main roads get the corner lots.
    for (const Stretch& stretch : roads.stretches) {
        surveyor.lineRoad(stretch, true);
        surveyor.lineRoad(stretch, false);
    }
    // Starts only when all stretches are lined, or a wall could take ground that a building on a
    // crossing road would have used.
    for (const Stretch& stretch : roads.stretches) {
        surveyor.closeGaps(stretch, true);
        surveyor.closeGaps(stretch, false);
    }
    surveyor.fillFavela();
    return std::move(surveyor).finish();
}

} // namespace content::town
