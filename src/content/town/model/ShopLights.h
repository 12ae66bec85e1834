#pragma once

#include "content/town/model/Patch.h"

#include <vector>

namespace content::town {

struct Lot;
struct TownPlan;

/// The glass of a lit shop front, which wet ground and puddles mirror at night.
struct ShopWindow {
    Vec3 centre;
    /// Out of the shop, across the pavement.
    Vec2 facing;
    float halfWidth = 0;
    float halfHeight = 0;
};

/// Every shop front that throws a pool on its pavement at night.
std::vector<ShopWindow> litShopWindows(const TownPlan& plan);

/// Lays the pool of light that a lit shop front throws on the pavement before it at night, over the pavement itself.
void modelShopLight(const TownPlan& plan, const Lot& lot, Patch& patch);

} // namespace content::town
