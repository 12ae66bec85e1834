#pragma once

#include "content/town/model/Patch.h"

#include <optional>

namespace content::town {

struct Prop;
struct Stretch;
struct TownPlan;

/// Where a bus stop's bay is painted on the road: along its stretch, the way its buses go, from `nearEnd` to
/// `farEnd`, and from `inner` to `outer` metres right of the centre line.
struct BusBay {
    const Stretch* stretch = nullptr;
    bool forwards = true;
    float nearEnd = 0, farEnd = 0;
    float inner = 0, outer = 0;
};

/// The bay before a stop, where its kerb is straight and clear of the junctions.
std::optional<BusBay> busBayOf(const TownPlan& plan, const Prop& stop);

/// Draws the roads that lie in the patch, with their kerbs, pavements and marks.
void modelRoads(const TownPlan& plan, Patch& patch);
/// What the pavement is made of about a point on it.
Finish pavementAt(const TownPlan& plan, Vec2 point);

} // namespace content::town
