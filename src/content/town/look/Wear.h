#pragma once

#include "content/town/look/Surfaces.h"

namespace content::town {

/// One picture of wear within its cell of the atlas: its corners as UVs of the cell.
struct WearMark {
    Surface cell;
    Vec2 min;
    Vec2 max;

    /// A share of the mark across, from the left; a run of posters is a part of their strip.
    WearMark across(float from, float to) const {
        return {cell, {math::lerp(min.x, max.x, from), min.y}, {math::lerp(min.x, max.x, to), max.y}};
    }
};

namespace wear {

/// A pool of drips, as tall as it is wide on a mark 0.625 times as wide as it is long.
inline constexpr WearMark kOil{Surface::RoadWear, {0, 0}, {0.3125f, 0.5f}};
/// The band of drips down the middle of a lane where cars wait, laid out along it.
inline constexpr WearMark kDrips{Surface::RoadWear, {0.3125f, 0}, {0.5f, 0.5f}};
inline constexpr WearMark kCracks{Surface::RoadWear, {0.5f, 0}, {1, 0.5f}};
inline constexpr WearMark kMended{Surface::RoadWear, {0, 0.5f}, {0.5f, 1}};
inline constexpr WearMark kManhole{Surface::RoadWear, {0.5f, 0.5f}, {1, 1}};

inline constexpr WearMark kSillStreaks{Surface::WallWear, {0, 0}, {0.5f, 0.5f}};
/// The peeled side is on the right, at the corner.
inline constexpr WearMark kPeeling{Surface::WallWear, {0.5f, 0}, {1, 0.5f}};
/// The damp rises this far up the wall's foot, whose plaster repeats every 4 m as the cell's does.
inline constexpr float kDampHeight = 1;
/// The damp's quarter of the cell starts here, so a wall's foot reads it at this V plus its own.
inline constexpr float kDampRow = 0.5f;

/// Strips from the bottom, with the margins that keep a strip's neighbour out of it.
inline constexpr WearMark strip(int index) {
    return {Surface::StreetArt, {0, (index + 0.04f) / 4}, {1, (index + 0.96f) / 4}};
}
inline constexpr int kPosterStrips = 2;
inline constexpr int kPostersInAStrip = 4;
inline constexpr int kAdvertStrip = 2;
/// A tag on its left half, a filled piece on its right.
inline constexpr int kGraffitiStrip = 3;

} // namespace wear
} // namespace content::town
