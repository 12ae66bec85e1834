#pragma once

#include "content/town/model/Patch.h"

namespace content::town {

struct Lot;
struct TownPlan;

/// Lays the pool of light that a lit shop front throws on the pavement before it at night, over the pavement itself.
void modelShopLight(const TownPlan& plan, const Lot& lot, Patch& patch);

} // namespace content::town
