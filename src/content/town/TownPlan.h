#pragma once

#include "content/town/plan/Hillside.h"
#include "content/town/plan/Landform.h"
#include "content/town/plan/Lanes.h"
#include "content/town/plan/Lots.h"
#include "content/town/plan/RoadNetwork.h"
#include "content/town/plan/Roadside.h"
#include "content/town/plan/Sites.h"
#include "content/town/plan/StreetLife.h"
#include "content/town/plan/Terrain.h"

#include <functional>

namespace content::town {

/// What a plan being worked out tells of the parts it has laid, on its own thread, so that work needing only those
/// can start before it ends. What it tells of stays as it is.
struct PlanProgress {
    /// The roads, before the terrain is cut round them.
    std::function<void(const RoadNetwork&)> roadsLaid;
    /// The terrain's heights, once the last lot is levelled, and the stairways.
    std::function<void(const Terrain&, const std::vector<Stairway>&)> groundSettled;
};

/// The town as plain data. Its meshes, colliders, lanes, navigation and map picture are all made from this, so they
/// cannot disagree.
struct TownPlan {
    /// The square that the map picture covers, in world x and z. The top of the picture is +z.
    static constexpr Vec2 kMapMin{-760, -200};
    static constexpr Vec2 kMapMax{840, 1400};
    /// Unseen walls keep everyone inside these corners.
    static constexpr Vec2 kFenceMin{-770, -150};
    static constexpr Vec2 kFenceMax{830, 1340};

    /// Works the whole plan out, the same every time. Use `townPlan()` to share one.
    explicit TownPlan(const PlanProgress& progress = {});

    /// Throws std::out_of_range when there is none.
    const Place& place(std::string_view name) const;
    const Site& site(SiteKind kind) const;

    Landform land;
    RoadNetwork roads;
    std::vector<Lane> lanes;
    std::vector<Site> sites;
    Terrain terrain;
    std::vector<Lot> lots;
    std::vector<Stairway> stairways;
    Roadside roadside;

    std::vector<Place> places;
    std::vector<Gate> gates;
    std::vector<Barrier> barriers;
    /// On the pavement before each door, facing it, and named as the delivery job expects its markers.
    std::vector<Place> restaurants;
    std::vector<Place> addresses;
    /// Kerbside spots where a bike to steal may stand.
    std::vector<Place> bikeSpots;
    /// The ten lamp posts that the electrician climbs.
    std::vector<size_t> servicePoles;
    /// The cars at the kerbs and the clutter of the frontages and yards.
    StreetLife streetLife;
};

/// Made on first use, from any thread; only the first caller's progress hears of it.
const TownPlan& townPlan(const PlanProgress& progress = {});

} // namespace content::town
