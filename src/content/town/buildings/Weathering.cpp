#include "content/town/buildings/Weathering.h"

namespace content::town {
namespace {

/// Wear on a wall stands this far proud of it, behind anything that `Wall::patch` lays there; what is pasted or
/// painted on it a little further, over a corner's peeling.
constexpr float kPeelingLayer = 0.005f;
constexpr float kArtLayer = 0.01f;
constexpr float kPeelingChance = 0.4f;
/// Marks on a wall keep above the damp of its foot, which they would hide.
constexpr float kAboveTheDamp = wear::kDampHeight + 0.03f;

/// The paint of a wall that darkens from `foot` up to `top`, as `Pen::walls` shades it.
struct Paintwork {
    Finish finish;
    float foot;
    float top;

    Finish at(float y) const {
        return finish.darker(math::lerp(kWallFootShade, 1, std::clamp((y - foot) / (top - foot), 0.f, 1.f)));
    }
};

/// A band of an upright face from `left` to `right`, between two heights. Its plaster lies as `Pen::face` lays it,
/// so bands one over another join without a seam; `damp` reads the plaster from the damp's rows of `WallWear`.
void band(const Pen& pen, Vec3 left, Vec3 right, float bottom, float top, const Paintwork& paint, bool damp) {
    const Vec3 normal = cross(Vec3::up(), (right - left).normalized()).normalized();
    const Vec3 uAxis = cross(normal, Vec3::up()).normalized();
    const Vec3 vAxis = cross(uAxis, normal);
    const Vec2 repeat = repeatSize(Surface::Plaster);
    const Finish cell{damp ? Surface::WallWear : paint.finish.surface, paint.finish.tint};
    const auto corner = [&](Vec3 foot, float y) {
        const Vec3 point = foot.withY(y);
        const Vec2 uv = Vec2{dot(point, uAxis), dot(point, vAxis)} / repeat + Vec2{0, damp ? wear::kDampRow : 0};
        return pen.vertex(point, normal, uv, {cell.surface, paint.at(y).tint});
    };
    const uint32_t first = corner(left, bottom);
    corner(left, top);
    corner(right, top);
    corner(right, bottom);
    pen.triangle(first, first + 1, first + 2);
    pen.triangle(first, first + 2, first + 3);
}

/// A mark of wear flat on a wall, in the wall's frame.
void decal(const Wall& wall, Vec2 min, Vec2 max, float layer, const WearMark& mark, bool mirrored,
           const Paintwork& paint) {
    const Pen& pen = wall.sketch.detail;
    const float left = mirrored ? mark.max.x : mark.min.x, right = mirrored ? mark.min.x : mark.max.x;
    const auto corner = [&](float x, float y, Vec2 uv) {
        return pen.vertex({x, y, -layer}, Vec3::back(), uv, {mark.cell, paint.at(y).tint, -1});
    };
    const uint32_t first = corner(min.x, min.y, {left, mark.min.y});
    corner(min.x, max.y, {left, mark.max.y});
    corner(max.x, max.y, {right, mark.max.y});
    corner(max.x, min.y, {right, mark.min.y});
    pen.triangle(first, first + 1, first + 2);
    pen.triangle(first, first + 2, first + 3);
}

void peelAtACorner(const Wall& wall, const Paintwork& paint, Rng& rng) {
    const float bottom = rng.range(kAboveTheDamp, kAboveTheDamp + 0.5f);
    const Vec2 size{rng.range(0.45f, 0.8f), std::min(rng.range(0.6f, 1.3f), wall.height - 0.3f - bottom)};
    if (wall.width < 2 * size.x + 1 || size.y < 0.5f) return;
    const bool right = rng.chance(0.5f);
    const float x = right ? wall.width / 2 - size.x : -wall.width / 2;
    decal(wall, {x, bottom}, {x + size.x, bottom + size.y}, kPeelingLayer, wear::kPeeling, !right, paint);
}

} // namespace

void addSillStreaks(const Wall& wall, float left, float right, float top) {
    if (wall.paintwork.surface != Surface::Plaster) return;
    Rng rng(wearSeed(wall.sketch, left * 3 + top));
    const float bottom = std::max({top - rng.range(0.45f, 1), wall.paintFoot + kAboveTheDamp, 0.3f});
    if (top - bottom < 0.3f) return;
    decal(wall, {left, bottom}, {right, top}, kArtLayer, wear::kSillStreaks, rng.chance(0.5f),
          {wall.paintwork, wall.paintFoot, wall.height});
}

uint64_t wearSeed(const Sketch& sketch, float salt) {
    const Vec3 at = sketch.pose.position;
    return static_cast<uint64_t>(std::abs(at.x * 7919 + at.z * 104729 + salt * 613)) + 17;
}

void addWeatheredWalls(const Sketch& sketch, const Block& block, const Finish& finish) {
    const bool plastered = finish.surface == Surface::Plaster;
    const bool damp = plastered && block.min.y <= 0 && block.max.y >= 1.6f * wear::kDampHeight;
    if (!damp) {
        sketch.shell.walls(block, finish);
        return;
    }
    const Paintwork paint{finish, block.min.y, block.max.y};
    const Vec3 feet[] = {block.min, block.min.withX(block.max.x), block.max.withY(block.min.y),
                         block.min.withZ(block.max.z)};
    for (size_t side = 0; side < 4; ++side) {
        const Vec3 left = feet[side];
        const Vec3 right = feet[(side + 1) % 4];
        if (block.min.y < 0) band(sketch.shell, left, right, block.min.y, 0, paint, false);
        band(sketch.shell, left, right, 0, wear::kDampHeight, paint, true);
        band(sketch.shell, left, right, wear::kDampHeight, block.max.y, paint, false);
    }
    Rng rng(wearSeed(sketch, block.max.x + block.max.z));
    for (const Side side : {Side::Front, Side::Right, Side::Back, Side::Left}) {
        if (rng.chance(kPeelingChance)) {
            const Wall wall(sketch, block.between(0, block.max.y), side);
            peelAtACorner(wall, {finish, block.min.y, block.max.y}, rng);
        }
    }
}

void addDampFoot(const Wall& wall, const Finish& plaster, float over) {
    const float half = wall.width / 2;
    band(wall.sketch.shell, {-half, 0, -over}, {half, 0, -over}, 0, wear::kDampHeight, {plaster, 0, wall.height}, true);
}

void addStreetArt(const Wall& wall, const Sketch& street, const Finish& plaster, float foot, uint64_t seed,
                  float over) {
    if (plaster.surface != Surface::Plaster || wall.width < 1.6f || wall.height < 1.3f) return;
    const Paintwork paint{plaster, foot, wall.height};
    Rng rng(seed);
    const float roll = rng.value();
    const float room = wall.width - 0.4f;
    const auto place = [&](Vec2 size, float lowest, float highest, const WearMark& mark) {
        const float bottom = std::min(rng.range(lowest, highest), wall.height - size.y - 0.12f);
        if (bottom < kAboveTheDamp || size.x > room) return;
        const float x = rng.range(-room / 2, room / 2 - size.x);
        decal(wall, {x, bottom}, {x + size.x, bottom + size.y}, kArtLayer + over, mark, false, paint);
    };
    // A strip's picture is 256 by 59 pixels.
    constexpr float kStripShape = 0.23f;
    if (roll < 0.3f) {
        const float width = rng.range(0.55f, 0.7f);
        const int count = std::min(1 + static_cast<int>(rng.next() % 4u), static_cast<int>(room / width));
        if (count < 1) return;
        const int first = static_cast<int>(rng.next() % static_cast<uint32_t>(wear::kPostersInAStrip - count + 1));
        const WearMark strip = wear::strip(static_cast<int>(rng.next() % wear::kPosterStrips));
        const float share = 1.f / wear::kPostersInAStrip;
        place({width * static_cast<float>(count), width * kStripShape * wear::kPostersInAStrip}, 1.05f, 1.3f,
              strip.across(share * static_cast<float>(first), share * static_cast<float>(first + count)));
    } else if (roll < 0.45f) {
        const float width = std::min(room, rng.range(2.4f, 3.4f));
        if (width > 2) place({width, width * kStripShape}, 1.05f, 1.3f, wear::strip(wear::kAdvertStrip));
    } else if (roll < 0.82f) {
        const int which = graffitiAt(street, wall);
        const float width = which < wear::kGraffitiHalves ? rng.range(1, 1.5f) : rng.range(0.7f, 1);
        place({width, width * wear::graffitiShape(which)}, 1.05f, 1.2f, wear::graffiti(which));
    }
}

int graffitiAt(const Sketch& street, const Wall& wall) {
    // Every 3 m along the street the mark steps on by 4 of a prime number of them, so that it comes back only some
    // 30 m on, whichever way the walls face.
    constexpr float kStep = 3;
    const float along = dot(street.pose.rotation * Vec3::right(), wall.sketch.pose.position);
    const int step = static_cast<int>(std::floor(along / kStep)) % wear::kGraffitiMarks;
    return (4 * step % wear::kGraffitiMarks + wear::kGraffitiMarks) % wear::kGraffitiMarks;
}

} // namespace content::town
