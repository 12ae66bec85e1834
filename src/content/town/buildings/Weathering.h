#pragma once

#include "content/town/buildings/Parts.h"
#include "content/town/look/Wear.h"

namespace content::town {

/// The four upright sides of a block, as `Pen::walls` draws them, with the damp that rises at the foot of a
/// plastered one from the ground, and now and then paint peeling at a corner.
void addWeatheredWalls(const Sketch& sketch, const Block& block, const Finish& finish);

/// The damp at the foot of a plastered patch that stands `over` proud of its wall.
void addDampFoot(const Wall& wall, const Finish& plaster, float over);
/// Posters, a painted advert or graffiti on a plastered wall, or nothing, as `seed` decides. `street` is a sketch
/// whose x runs along the street, as a lot's does. The wall's paint darkens from its top down to `foot`, which may
/// lie below the wall's own y = 0. `over` is the depth of a patch that the marks are pasted on.
void addStreetArt(const Wall& wall, const Sketch& street, const Finish& plaster, float foot, uint64_t seed,
                  float over = 0);

/// Which graffiti mark a wall takes, by where it stands along the street of `street`, so that the walls along a
/// street take them in turn.
int graffitiAt(const Sketch& street, const Wall& wall);

/// Grime washed down the wall from under a sill that runs from `left` to `right`, if the wall is plastered.
void addSillStreaks(const Wall& wall, float left, float right, float top);

/// A seed for the wear of whatever a sketch draws, from where it stands in the town.
uint64_t wearSeed(const Sketch& sketch, float salt = 0);

} // namespace content::town
