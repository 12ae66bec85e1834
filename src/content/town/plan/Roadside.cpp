/*
 * Walks the stretches that are not dirt, right side then left, setting lamp posts and, between
 * them, props and plants chosen by district; the junctions then get traffic lights or stop signs.
 * Lamp posts, props and plants get their position from one helper, which returns nothing inside
 * the areas kept clear for sites, road blocks and the tunnel; traffic lights are placed directly.
 * One generator with a fixed seed serves the whole walk, so the result repeats, and an added or
 * reordered draw changes what comes after it.
 */
#include "content/town/plan/Roadside.h"

#include "content/town/plan/Lots.h"
#include "content/town/plan/RoadNetwork.h"
#include "content/town/plan/Terrain.h"

#include <algorithm>
#include <cmath>

namespace content::town {
namespace {

constexpr uint64_t kSeed = 7102;
constexpr float kLampSpacing = 32;
constexpr float kCountryLampSpacing = 48;
/// Poles stand this far behind the kerb.
constexpr float kPoleInset = 0.55f;
constexpr float kBeachReach = 62;

// Also read by the Furnisher's constructor, so moving a block here moves the area kept clear round
// it.
constexpr Placement kRoadBlocks[] = {
    {{-188.91f, -2.763f, 280}, 180.2f}, {{-169.98f, -2.763f, 647.41f}, 347.4f}, {{-465.59f, 1.69f, 970.13f}, 112.8f},
    {{-80, -2.81f, 2.29f}, 90},         {{256.8f, 11.081f, 139.9f}, 0.2f},      {{286.01f, 10.089f, 765.5f}, 180},
};

class Furnisher {
public:
    Furnisher(const RoadNetwork& roads, const Terrain& terrain, const std::vector<Site>& sites)
        : m_roads(roads), m_terrain(terrain) {
        for (const Site& site : sites) {
            // A site's whole width is kept clear, except for the stadium, where only 24 of its 116
            // metres are, so lamps and trees can stand along the rest of its front.
            const float drive = site.kind == SiteKind::Stadium ? 24 : site.width;
            m_keepClear.push_back({planar(site.front.position), directionOf(site.front.heading), drive, 12});
        }
        for (const Placement& block : kRoadBlocks) {
            m_keepClear.push_back({planar(block.toWorld({6, 0, -4})), directionOf(block.heading), 14, 38});
        }
        const Vec2 tunnelMiddle{(kTunnel.westX + kTunnel.eastX) / 2, kTunnel.z};
        m_keepClear.push_back({tunnelMiddle, {1, 0}, 60, kTunnel.eastX - kTunnel.westX + 16});
    }

    Roadside furnish() && {
        for (const Stretch& stretch : m_roads.stretches) {
            if (stretch.kind != RoadKind::Dirt) {
                furnishSide(stretch, true);
                furnishSide(stretch, false);
            }
        }
        for (size_t index = 0; index < m_roads.junctions.size(); ++index) {
            signal(index);
        }
        return std::move(m_roadside);
    }

private:
    /// A spot `inset` metres behind the kerb on the section's right, facing the road; none where it would be in the
    /// way.
    std::optional<Placement> spot(const Stretch& stretch, const RoadSection& side, float inset) const {
        Vec3 position = side.at(stretch.profile.halfWidth + inset, kKerbHeight);
        // Past the pavement the kerb's height no longer applies, so the spot is put on the
        // terrain; without a pavement that holds for any positive inset.
        if (inset > stretch.profile.pavementWidth) {
            position = m_terrain.groundAt(planar(position));
        }
        if (std::ranges::any_of(m_keepClear,
                                [&](const Footprint& area) { return area.distanceTo(planar(position)) <= 0; })) {
            return std::nullopt;
        }
        return Placement{position, headingOf(-rightOf(side.forward))};
    }

    uint32_t seed() { return m_rng.next(); }

    // A refused spot draws no seed, so changing a keep-clear area also shifts the random choices
    // made after it. `turn` is in degrees from facing the road: 180 looks away from it.
    void addProp(PropKind kind, const std::optional<Placement>& where, float turn = 0) {
        if (where) {
            m_roadside.props.push_back({kind, where->at({}, turn), seed()});
        }
    }

    void addPlant(Species species, const std::optional<Placement>& where, float scale) {
        if (where) {
            m_roadside.plants.push_back({species, where->position, scale * m_rng.range(0.85f, 1.15f), seed()});
        }
    }

    // Wide roads get unwired boulevard lamps and street trees on both sides. Narrow ones get wired
    // utility poles on the right and street trees on the left, which keeps the two apart.
    void furnishSide(const Stretch& stretch, bool rightSide) {
        const bool wide = stretch.profile.lanesEachWay > 1;
        const bool rural = districtAt(planar(stretch.sectionAt(stretch.length() / 2).centre)) == District::Countryside;
        const float usable = stretch.length() - 2 * kCrossingDepth - 2;
        // Rounding to whole bays puts a post at both ends of the usable length: a stretch of 111 m
        // leaves 100, giving round(3.125) = 3 bays of 33.3 m in town and 2 of 50 m in the country.
        // The minimum of one keeps `sideAt` from dividing by zero.
        const int bays =
            std::max(1, static_cast<int>(std::round(usable / (rural ? kCountryLampSpacing : kLampSpacing))));
        const auto sideAt = [&](float bay) {
            const RoadSection section = stretch.sectionAt(kCrossingDepth + 1 + usable * bay / static_cast<float>(bays));
            return rightSide ? section : section.reversed();
        };
        // Kept when a spot is refused, so the next pole's wire spans the gap; it starts empty for
        // each side of a stretch, so no wire joins two streets.
        std::optional<size_t> previous;
        for (int bay = 0; bay <= bays; ++bay) {
            const float inset = stretch.profile.pavementWidth > 0 ? kPoleInset : 2.2f;
            const std::optional<Placement> foot = spot(stretch, sideAt(static_cast<float>(bay)), inset);
            if (foot && (wide || rightSide)) {
                m_roadside.lampPosts.push_back({*foot, wide ? LampPost::Style::Boulevard : LampPost::Style::Utility,
                                                wide ? std::nullopt : previous});
                previous = m_roadside.lampPosts.size() - 1;
            }
            for (int third = 1; third < 3 && bay < bays; ++third) {
                furnishBay(stretch, sideAt(static_cast<float>(bay) + static_cast<float>(third) / 3),
                           wide || !rightSide);
            }
        }
    }

    void furnishPromenade(const Stretch& stretch, const RoadSection& side) {
        const float pavement = stretch.profile.pavementWidth;
        addPlant(Species::Palm, spot(stretch, side, pavement - 0.7f), 1.1f);
        const RoadSection ahead{side.centre + raised(side.forward * 3, 0), side.forward};
        if (m_rng.chance(0.6f)) {
            addProp(m_rng.chance(0.7f) ? PropKind::Bench : PropKind::Bin, spot(stretch, ahead, pavement - 0.7f), 180);
        }
        for (int row = 0; row < 2; ++row) {
            if (m_rng.chance(0.5f)) {
                addProp(PropKind::Parasol, spot(stretch, row == 0 ? side : ahead, m_rng.range(19.f, 36.f)), 180);
            }
        }
        if (m_rng.chance(0.06f)) {
            addProp(PropKind::Boat, spot(stretch, side, 42), m_rng.range(-30.f, 30.f));
        }
    }

    void furnishBay(const Stretch& stretch, const RoadSection& side, bool roomForTrees) {
        // Sampled 8 m beyond the outer edge, so that the land on this side decides and not the
        // road.
        const Vec2 behind = planar(side.at(stretch.profile.outerWidth() + 8));
        const District district = districtAt(behind);
        if (district == District::Seafront && m_terrain.sampleAt(behind).inland < kBeachReach) {
            furnishPromenade(stretch, side);
            return;
        }
        // One draw is compared with rising limits, so what one test turns down passes to the next:
        // on MansionHill, 0.07 is a billboard on a wide road far enough inland, but a palm on a
        // narrow one.
        const float roll = m_rng.value();
        const bool wide = stretch.profile.lanesEachWay > 1;
        if (district == District::Countryside || district == District::MansionHill) {
            if (roll < 0.05f) {
                addProp(PropKind::SpeedSign, spot(stretch, side, 1.8f), -90);
            } else if (roll < 0.09f && wide && m_terrain.sampleAt(behind).inland > kBeachReach) {
                addProp(PropKind::Billboard, spot(stretch, side, 11), -55);
            } else if (district == District::MansionHill && roll < 0.6f) {
                addPlant(Species::Palm, spot(stretch, side, 2.6f), 1.15f);
            }
        } else if (district == District::Favela) {
            if (roll < 0.1f) {
                addProp(PropKind::Bin, spot(stretch, side, 0.9f));
            }
        } else if (roll < 0.06f && wide) {
            addProp(PropKind::BusStop, spot(stretch, side, kBusStopKerb));
        } else if (roll < 0.14f) {
            // On a wide road the bus stop has already taken rolls below 0.06, so a skip gets 2%
            // there and 8% on narrow roads; bins get 6% on both.
            addProp(roll < 0.08f ? PropKind::Skip : PropKind::Bin, spot(stretch, side, roll < 0.08f ? 1.2f : 0.6f));
        } else if (roomForTrees && roll < (district == District::Houses || wide ? 0.72f : 0.5f)) {
            const bool palms = district == District::Seafront || stretch.name == "Av. Central";
            const bool ipes = stretch.name == "Rua dos Ipês";
            // Drawn on palm streets too, though palms win below. Where neither street name nor
            // seafront decides, trees come out as 48% Broadleaf, 16% Mango, 16% Sapling, 11% Ipe
            // and 9% Flamboyant.
            const bool flowering = ipes || m_rng.chance(0.2f);
            // The avenue has its royal palms; elsewhere some street trees are old and broad, some newly planted.
            const float kind = m_rng.value();
            const Species species = palms         ? (stretch.name == "Av. Central" ? Species::RoyalPalm : Species::Palm)
                                    : flowering   ? (ipes || kind < 0.55f ? Species::Ipe : Species::Flamboyant)
                                    : kind < 0.6f ? Species::Broadleaf
                                    : kind < 0.8f ? Species::Mango
                                                  : Species::Sapling;
            addPlant(species, spot(stretch, side, 0.8f), palms ? 1.f : 0.72f);
        }
    }

    void signal(size_t index) {
        const Junction& junction = m_roads.junctions[index];
        for (const JunctionArm& arm : junction.arms) {
            const Stretch& stretch = m_roads.stretchOf(arm);
            const RoadSection arriving = stretch.travelled(arm.starts, kCrossingDepth).reversed();
            const float halfWidth = stretch.profile.halfWidth;
            const float heading = headingOf(arriving.forward);
            if (junction.hasLights) {
                // Arms more than about 45 degrees off the first arm's line get phase 1. An
                // opposite arm has a dot near -1 and shares phase 0, so facing approaches are
                // green together.
                const bool crosswise = std::abs(dot(arm.mouth.forward, junction.arms[0].mouth.forward)) < 0.7f;
                // The mouth looks out of the junction, so an arriving driver's right is its
                // negative side. The stop line covers the arriving half: with a half width of 7 it
                // is 7 wide, centred 3.5 from the middle.
                m_roadside.trafficLights.push_back({{arm.mouth.at(-halfWidth - kPoleInset, kKerbHeight), heading},
                                                    {arriving.at(halfWidth / 2), heading},
                                                    halfWidth,
                                                    index,
                                                    crosswise ? 1 : 0});
            } else if (stretch.kind > junction.kind && stretch.kind != RoadKind::Dirt && junction.arms.size() > 2) {
                // Depends on the order of RoadKind: an arm gets a sign only if its kind ranks
                // after the junction's and more than two arms meet.
                addProp(PropKind::StopSign, spot(stretch, arm.mouth.reversed(), kPoleInset), -90);
            }
        }
    }

    const RoadNetwork& m_roads;
    const Terrain& m_terrain;
    std::vector<Footprint> m_keepClear;
    Rng m_rng{kSeed};
    Roadside m_roadside;
};

} // namespace

std::span<const Placement> roadBlockPlaces() {
    return kRoadBlocks;
}

Roadside furnishRoadside(const RoadNetwork& roads, const Terrain& terrain, const std::vector<Site>& sites) {
    return Furnisher(roads, terrain, sites).furnish();
}

} // namespace content::town
