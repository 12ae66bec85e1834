#pragma once

#include "content/town/buildings/Parts.h"
#include "content/town/plan/Lots.h"

namespace content::town {

/// Draws the lot's building into the patch, with a collider named as the game's ambience expects.
void modelLot(const Lot& lot, Patch& patch);

// One for each kind of lot, in the lot's frame.
void modelHouse(const Sketch& sketch, const Lot& lot, Rng& rng);
void modelTownhouse(const Sketch& sketch, const Lot& lot, Rng& rng);
void modelShack(const Sketch& sketch, const Lot& lot, Rng& rng);
void modelVilla(const Sketch& sketch, const Lot& lot, Rng& rng);
void modelFarmhouse(const Sketch& sketch, const Lot& lot, Rng& rng);
void modelShop(const Sketch& sketch, const Lot& lot, Rng& rng);
void modelTower(const Sketch& sketch, const Lot& lot, Rng& rng);
void modelShed(const Sketch& sketch, const Lot& lot, Rng& rng);
void modelVacantLot(const Sketch& sketch, const Lot& lot, Rng& rng);
void modelKiosk(const Sketch& sketch, const Lot& lot, Rng& rng);

/// A tower's shaft, in the lot's frame: its flats or offices stand over the shops' floor.
Block towerShaft(const Lot& lot);

/// The sides of a building on the lot that a passer-by can see, besides its front.
std::vector<Side> exposedSides(const Lot& lot);
/// A mural or an advert on a blank wall, if it has the room.
void addMural(const Wall& wall, float bottom, Rng& rng);

} // namespace content::town
