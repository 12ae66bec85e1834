/*
 * Gives the size of one repeat for each surface, grouping those that share a size.
 */
#include "content/town/look/Surfaces.h"

namespace content::town {

Vec2 repeatSize(Surface surface) {
    // Answers for the whole range of shop windows at once, which is why the switch has no cases
    // for them.
    if (isShopWindow(surface)) return {3.2f, 3};
    switch (surface) {
    case Surface::Plaster:
    case Surface::Concrete:
    case Surface::Asphalt:
    case Surface::Water: return {4, 4};
    case Surface::Ground: return {3.5f, 3.5f};
    case Surface::Mosaic: return {4.5f, 4.5f};
    case Surface::Paving:
    case Surface::Stone:
    case Surface::Foliage: return {3, 3};
    case Surface::Brick:
    case Surface::RoofTiles:
    case Surface::Corrugated:
    case Surface::Cobbles: return {2.2f, 2.2f};
    case Surface::Plain:
    case Surface::Lamp:
    case Surface::Planks:
    case Surface::Ceramic:
    case Surface::Bark: return {1.6f, 1.6f};
    case Surface::Stripes: return {1, 1};
    case Surface::FlatsFacade:
    case Surface::OfficeFacade:
    case Surface::BalconyFacade:
    case Surface::DistantFacade:
    case Surface::Shutter: return {3.2f, 3};
    case Surface::Seats: return {5, 4};
    case Surface::Shelves: return {2, 2};
    // The stretched pictures and the signs end here, with a size no face reaches. A new repeating
    // surface needs its own case, or it lands here without a warning.
    default: return {math::kMaxFloat, math::kMaxFloat};
    }
}

} // namespace content::town
