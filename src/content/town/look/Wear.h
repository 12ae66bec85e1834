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
inline constexpr WearMark strip(int index, Surface cell = Surface::StreetArt) {
    return {cell, {0, (index + 0.04f) / 4}, {1, (index + 0.96f) / 4}};
}
inline constexpr int kPosterStrips = 2;
inline constexpr int kPostersInAStrip = 4;
inline constexpr int kAdvertStrip = 2;
/// A tag on its left half, a filled piece on its right.
inline constexpr int kGraffitiStrip = 3;

/// The graffiti marks: the street art's last strip in halves, then the graffiti cell's lower strips in halves and
/// its top strip in thirds.
inline constexpr int kGraffitiMarks = 11;
inline constexpr int kGraffitiHalves = 8;
inline WearMark graffiti(int index) {
    if (index < 2)
        return strip(kGraffitiStrip).across(0.5f * static_cast<float>(index), 0.5f * static_cast<float>(index + 1));
    if (index < kGraffitiHalves) {
        const auto half = static_cast<float>((index - 2) % 2);
        return strip((index - 2) / 2, Surface::Graffiti).across(0.5f * half, 0.5f * half + 0.5f);
    }
    const auto third = static_cast<float>(index - kGraffitiHalves);
    return strip(3, Surface::Graffiti).across(third / 3, (third + 1) / 3);
}
/// A mark's height over its width: a strip's picture is 256 by 59 pixels.
inline float graffitiShape(int index) {
    return index < kGraffitiHalves ? 0.46f : 0.69f;
}

} // namespace wear
} // namespace content::town
