/*
 * Scatters plants and rocks by walking the terrain in 10 m squares, each trying one random point.
 * Points in the sea, near a kerb or on occupied ground are dropped. The beach can get a rock, and
 * further inland `growthAt` picks a plant from the district, the distance to the road and
 * `woodedAt`. One random stream runs through all squares and the draws per square vary, so a
 * change in one square alters those after it.
 */
#include "content/town/plan/Wilds.h"

#include "content/town/plan/Lots.h"
#include "content/town/plan/Occupancy.h"
#include "content/town/plan/Terrain.h"

#include <optional>

namespace content::town {
namespace {

constexpr uint64_t kSeed = 7103;
/// Each square of this side may grow one thing.
constexpr float kPitch = 10;
constexpr float kSandReach = 48;
constexpr float kScrubRadius = 32;

struct Growth {
    Species species;
    float scale;
};

// `roll` decides whether something grows and `pick` which species. Both are drawn first, so each
// call uses the same number of values whichever branch returns.
std::optional<Growth> growthAt(Vec2 point, const Terrain::Sample& ground, Rng& rng) {
    const float roll = rng.value();
    const float pick = rng.value();
    const District district = districtAt(point);
    // Comes before the district rules and ignores `roll`, so each free point around the bike gets
    // a bush.
    if (distance(point, planar(kAbandonedBike)) < kScrubRadius) {
        return Growth{Species::Bush, 1.5f};
    }
    if (ground.inland < kSandReach + 50 && district == District::Countryside) {
        return roll < 0.2f ? std::optional<Growth>({Species::Palm, 1.05f}) : std::nullopt;
    }
    // `fromRoad` stops at 31.2 m, where roads lose their reach, so 31 means about as far as it can
    // tell. A limit above 31.2 would never be met.
    const bool wild = district == District::Countryside || district == District::MansionHill || ground.fromRoad > 31;
    if (!wild) {
        // The limits add up: a pick of 0.6 falls between 0.55 and 0.75, giving Banana a 20 %
        // share.
        const Species species = pick < 0.4f    ? Species::Broadleaf
                                : pick < 0.55f ? Species::Mango
                                : pick < 0.75f ? Species::Banana
                                : pick < 0.85f ? Species::Palm
                                : pick < 0.9f  ? Species::RoyalPalm
                                : pick < 0.95f ? Species::Flamboyant
                                               : Species::Sapling;
        return roll < (district == District::Favela ? 0.2f : 0.45f) ? std::optional<Growth>({species, 1})
                                                                    : std::nullopt;
    }
    const bool roadside = ground.fromRoad < 30;
    // In full wood this is 0.57 by the road and 0.42 away from it. Trees off the road are fewer
    // but larger.
    if (roll < 0.02f + woodedAt(point) * (roadside ? 0.55f : 0.4f)) {
        const bool plantation = landNoise(point / 140 + Vec2{31, 7}) > 0.45f;
        const Species species = plantation     ? Species::Eucalyptus
                                : pick < 0.08f ? Species::Ipe
                                : pick < 0.12f ? Species::Flamboyant
                                : pick < 0.3f  ? Species::Mango
                                               : Species::Broadleaf;
        return Growth{species, roadside ? 1.25f : 1.6f};
    }
    // Uses the top end of the same roll. A tree needs at most 0.57, so the bushes' 30 % or 4 %
    // never competes with the trees' share.
    return roll > (roadside ? 0.7f : 0.96f) ? std::optional<Growth>({Species::Bush, 1}) : std::nullopt;
}

} // namespace

// Wide noise patches broken up by finer ones. Around `kWood` there is a wood whatever the noise
// says, full within 90 m and gone at 170 m.
float woodedAt(Vec2 point) {
    constexpr Vec2 kWood{-270, 1030};
    const float patches = landNoise(point / 170) + 0.4f * landNoise(point / 55);
    return std::max(easeBetween(-0.15f, 0.3f, patches), easeBetween(170, 90, distance(point, kWood)));
}

void plantWilds(const Terrain& terrain, const Occupancy& occupancy, Roadside& scenery) {
    Rng rng(kSeed);
    for (float z = Terrain::kMin.y; z < Terrain::kMax.y; z += kPitch) {
        for (float x = Terrain::kMin.x; x < Terrain::kMax.x; x += kPitch) {
            // A metre is kept free at each side of the square, so points of neighbouring squares
            // are at least 2 m apart.
            const Vec2 point{x + rng.range(1.f, kPitch - 1), z + rng.range(1.f, kPitch - 1)};
            const auto seed = rng.next();
            const Terrain::Sample ground = terrain.sampleAt(point);
            if (ground.inland < -10 || ground.fromRoad < 4 || !occupancy.isFree(point, 1.6f)) {
                continue;
            }
            if (ground.inland < kSandReach) {
                const bool rocky = point.y > 800 || point.y < -70;
                // The chance is drawn last, and only when the other tests pass, so reordering them
                // changes the random stream.
                if (rocky && ground.inland < 14 && landNoise(point / 45) > 0 && rng.chance(0.7f)) {
                    scenery.props.push_back(
                        {PropKind::Rock, {raised(point, ground.height), rng.range(0.f, 360.f)}, seed});
                }
            } else if (const std::optional<Growth> growth = growthAt(point, ground, rng)) {
                scenery.plants.push_back({growth->species, raised(point, ground.height),
                                          growth->scale * rng.range(0.8f, 1.2f), seed, ground.fromRoad});
            }
        }
    }
}

} // namespace content::town
