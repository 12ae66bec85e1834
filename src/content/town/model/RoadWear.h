#pragma once

#include "content/town/look/Wear.h"
#include "content/town/model/Pen.h"

#include <vector>

namespace content::town {

struct Stretch;
struct TownPlan;

/// A mark of wear lying flat on a stretch: from one distance along it to another, between two offsets to the right
/// of its centre line.
struct RoadMark {
    WearMark mark;
    float fromAlong;
    float toAlong;
    float left;
    float right;
    /// Turned end for end, or mirrored across, so that one picture looks different each time.
    bool flipAlong = false;
    bool flipAcross = false;
};

/// Where the road's wear lies: mended patches, cracks, manholes and drips along each stretch, and the oil and rubber
/// that waiting cars leave before each junction. Kept within the lanes and clear of the markers on the road.
std::vector<RoadMark> roadWear(const TownPlan& plan, const Stretch& stretch);

/// How far a point in the world lies from a mark on the stretch, over the ground.
float gapToMark(const Stretch& stretch, const RoadMark& mark, Vec2 point);

/// Draws one of them, just under the road's paint.
void drawRoadMark(const Pen& pen, const Stretch& stretch, const RoadMark& mark);

} // namespace content::town
