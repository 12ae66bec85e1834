/*
 * Turns a lot into geometry in a patch: modelLot looks up the name and modelling function for the
 * lot's kind, seeds a generator from the lot, and runs the function in a sketch placed at the
 * lot's front. The walled vacant lot is modelled here too, beside two helpers for listing exposed
 * sides and fitting murals. Builders take their choices from one generator in turn, so adding or
 * moving a draw changes the later choices for the same seed.
 */
#include "content/town/buildings/Buildings.h"

#include "content/town/buildings/Weathering.h"
#include "content/town/model/PlantModels.h"

namespace content::town {
namespace {

struct LotRecipe {
    const char* name;
    void (*model)(const Sketch&, const Lot&, Rng&);
};

LotRecipe recipeOf(LotKind kind) {
    switch (kind) {
    case LotKind::House: return {"Casa", modelHouse};
    case LotKind::Shop: return {"Loja", modelShop};
    case LotKind::Townhouse: return {"Casarao", modelTownhouse};
    case LotKind::Tower: return {"Predio", modelTower};
    case LotKind::Shack: return {"Barraco", modelShack};
    case LotKind::Shed: return {"Predio galpao", modelShed};
    case LotKind::Villa: return {"Casa do mirante", modelVilla};
    case LotKind::Farmhouse: return {"Casa do sitio", modelFarmhouse};
    case LotKind::Vacant: return {"Muro", modelVacantLot};
    case LotKind::Kiosk: break;
    }
    // Kiosk leaves the switch to land here, so every path returns a recipe without a default that
    // would silence compiler warnings about a missing kind.
    return {"Loja quiosque", modelKiosk};
}

} // namespace

void modelLot(const Lot& lot, Patch& patch) {
    const LotRecipe recipe = recipeOf(lot.kind);
    Rng rng(lot.seed);
    // A hair over the pavement, which the front of a lot on a bend overlaps.
    recipe.model(patch.sketch(lot.front.at({0, 0.012f, 0}), recipe.name, lot.seed), lot, rng);
    if (!lot.reachable) {
        // pop_back drops just the last obstacle in the patch and is undefined on an empty list, so
        // one must be there by now.
        patch.obstacles.pop_back();
    }
}

void modelVacantLot(const Sketch& sketch, const Lot& lot, Rng& rng) {
    const Block wall{{-lot.width / 2 + 0.02f, -2, 0.1f}, {lot.width / 2 - 0.02f, rng.range(1.9f, 2.4f), 0.3f}};
    const Finish finish = rng.chance(0.3f) ? Finish{Surface::Brick} : Finish{Surface::Plaster, housePaint(rng)};
    addWeatheredWalls(sketch, wall, finish);
    sketch.shell.floor(wall.min.xz(), wall.max.xz(), wall.max.y, finish);
    sketch.collide(wall);
    sketch.detail.box(wall.grown(0.03f).between(wall.max.y - 0.02f, wall.max.y + 0.06f), kWhiteTrim);
    const Wall street(sketch, wall.between(0, wall.max.y), Side::Front);
    if (lot.width > 3.5f && rng.chance(0.6f)) {
        addMural(street, 0.2f, rng);
    } else {
        addStreetArt(street, sketch, finish, wall.min.y, wearSeed(sketch));
    }
    if (lot.width > 3) {
        modelPlant(sketch.at({0, 0, 2}), pickOne(rng, {Species::Banana, Species::Banana, Species::Ipe}), 0.75f, rng);
    }
}

std::vector<Side> exposedSides(const Lot& lot) {
    std::vector<Side> sides;
    if (lot.openLeft) {
        sides.push_back(Side::Left);
    }
    if (lot.openRight) {
        sides.push_back(Side::Right);
    }
    return sides;
}

void addMural(const Wall& wall, float bottom, Rng& rng) {
    // A wall 2.4 high and 5 wide with bottom 0.2 gets a picture of 1.95 by 3.705. At 1.2 high or
    // 1.5 wide and below, nothing is drawn and no random number is used.
    const float height = std::min(wall.height - bottom - 0.25f, 3.6f);
    const float width = std::min(wall.width - 0.6f, height * 1.9f);
    if (height > 1.2f && width > 1.5f) {
        const Surface picture = pickOne(
            rng, {Surface::SunMural, Surface::WaveMural, Surface::TagMural, Surface::DrinkPoster, Surface::BikePoster});
        wall.patch({-width / 2, bottom}, {width / 2, bottom + height}, {picture}, 2);
    }
}

} // namespace content::town
