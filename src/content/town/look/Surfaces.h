#pragma once

#include "engine/Prelude.h"

#include <string_view>

namespace content::town {

/// The cells of the atlas that everything solid in the town is drawn with, so that a whole block is one draw.
enum class Surface : uint8_t {
    // Repeated by the metre.
    Plain,
    Plaster,
    Brick,
    RoofTiles,
    Corrugated,
    Concrete,
    Asphalt,
    Ground,
    Paving,
    Mosaic,
    Cobbles,
    Planks,
    Stone,
    Ceramic,
    Foliage,
    Bark,
    Stripes,
    Water,
    /// Shines by day too.
    Lamp,
    // Repeated a whole number of times across a face.
    FlatsFacade,
    OfficeFacade,
    BalconyFacade,
    DistantFacade,
    /// Shop fronts, each with the inside of its own kind of shop.
    ShopWindow,
    ButcherWindow,
    FishWindow,
    CafeWindow,
    ClothesWindow,
    SalonWindow,
    WorkshopWindow,
    OfficeWindow,
    Shutter,
    Seats,
    Shelves,
    // Stretched over a face.
    SlidingWindow,
    ShutteredWindow,
    ArchedWindow,
    BarredWindow,
    WoodenDoor,
    MetalDoor,
    ArchedDoor,
    GarageDoor,
    Machine,
    SunMural,
    WaveMural,
    TagMural,
    StopSign,
    SpeedSign,
    DrinkPoster,
    BikePoster,
    /// Wear laid over a road, in quarters: an oil stain and a lane's drips, cracks, a mended patch and a manhole.
    RoadWear,
    /// Wear laid over a plastered wall: streaks under a sill and paint peeling at a corner below, and the damp of the
    /// wall's foot above, over the same plaster as `Plaster` so that it joins the wall without a seam.
    WallWear,
    /// Posters, a painted advert and graffiti on plaster, in strips as the signs are.
    StreetArt,
    /// More graffiti on plaster, in the same strips: halves on the lower three, thirds on the top one.
    Graffiti,
    /// The rest of the atlas holds the signs, `kSignsPerCell` to a cell.
    FirstSigns,
};

inline constexpr int kAtlasColumns = 8;
/// One row more than the columns: the shop insides and signs outgrew a square.
inline constexpr int kAtlasRows = 9;
inline constexpr int kCellPixels = 256;
inline constexpr int kSignsPerCell = 4;

/// A surface and the colour that it is painted. Glass keeps its own colour.
struct Finish {
    Surface surface = Surface::Plain;
    Color tint = Color::white();
    /// Which of a cell's signs, from the bottom; -1 for the whole cell.
    int strip = -1;

    Finish darker(float factor) const { return {surface, tint.scaledRgb(factor), strip}; }
};

inline Finish paint(uint32_t rgb, Surface surface = Surface::Plain) {
    return {surface, Color::hex(rgb)};
}
inline bool repeatsByTheMetre(Surface surface) {
    return surface < Surface::FlatsFacade;
}
/// The width and height of one repeat.
Vec2 repeatSize(Surface surface);

inline bool isShopWindow(Surface surface) {
    return surface >= Surface::ShopWindow && surface <= Surface::OfficeWindow;
}

/// A painted board, four times as wide as it is tall.
struct Sign {
    Finish lettering;
    Color background;
    /// What the window under it shows: the shelves of a grocer, the counter of a butcher or a fishmonger.
    Surface interior = Surface::ShopWindow;
};

/// Throws std::out_of_range for a text that has no sign.
Sign signFor(std::string_view text);
/// One of the ordinary shops' signs.
Sign shopSign(uint32_t pick);

/// The cells of the atlas of things with holes in them.
enum class Cutout : uint8_t {
    Leaves,
    Blossom,
    Frond,
    BananaLeaf,
    Grass,
    Railing,
    ChainLink,
    Laundry,
    Bunting,
    Truss,
    DistantTree,
    DistantPalm
};

inline constexpr int kCutoutCount = static_cast<int>(Cutout::DistantPalm) + 1;
inline constexpr int kCutoutColumns = 4;
/// As many as the cells fill: an empty row would cost a quarter of the atlas.
inline constexpr int kCutoutRows = (kCutoutCount + kCutoutColumns - 1) / kCutoutColumns;

} // namespace content::town
