#pragma once

#include "content/town/model/Patch.h"

#include <initializer_list>

/// The pieces that the town's buildings have in common. Fronts face -z.
namespace content::town {

inline constexpr float kStorey = 3;
/// How far under its floor a plot's footing goes.
inline constexpr float kFooting = 7;

inline const Finish kWhiteTrim = paint(0xf6f3ea, Surface::Plaster);
inline const Finish kBareConcrete = paint(0xb4b0a6, Surface::Concrete);
inline const Finish kClayTiles = paint(0xd9713f, Surface::RoofTiles);
inline const Finish kRoofSheet = paint(0xb0b2b0, Surface::Corrugated);
inline const Finish kSteel = paint(0x8c9298);
inline const Finish kDarkMetal = paint(0x33363b);
inline const Finish kTimber = paint(0x9a6f45, Surface::Planks);
inline const Finish kLawn = paint(0x74a848, Surface::Ground);

inline Color pickColor(Rng& rng, std::span<const uint32_t> palette) {
    return Color::hex(palette[rng.next() % palette.size()]);
}
template <class T> T pickOne(Rng& rng, std::initializer_list<T> choices) {
    return choices.begin()[rng.next() % choices.size()];
}

/// A sunny wall colour.
Color housePaint(Rng& rng);
/// A strong colour for doors, shutters and awnings.
Color accentPaint(Rng& rng);

enum class Side { Front, Right, Back, Left };

/// One outer wall of a block. Its sketch has the wall at z = 0 facing -z, x = 0 in its middle and y = 0 at its foot.
/// How far each layer of `Wall::patch` stands proud of its wall.
inline constexpr float kPatchLayer = 0.015f;

struct Wall {
    Wall(const Sketch& sketch, const Block& block, Side side);
    /// A wall of a body that `addBody` drew with that finish, from `foot` in this wall's frame: a plastered one
    /// weathers under its sills.
    Wall(const Sketch& sketch, const Block& block, Side side, const Finish& paint, float foot = 0)
        : Wall(sketch, block, side) {
        paintwork = paint;
        paintFoot = foot;
    }

    /// The x of the middle of each of the bays, about `pitch` wide, that fit.
    std::vector<float> bays(float pitch) const;

    void window(float x, float sill, Vec2 size, const Finish& finish) const;
    /// A window in each bay of the storeys from `firstStorey` up.
    void windows(int firstStorey, float pitch, Vec2 size, const Finish& finish) const;
    void door(float x, Vec2 size, const Finish& finish) const;
    /// A flat stripe or picture; `layer` orders those that overlap.
    void patch(Vec2 min, Vec2 max, const Finish& finish, int layer = 1) const;
    /// A moulding along the whole wall.
    void ledge(float y, float thickness, float reach, const Finish& finish) const;
    void sign(float x, float y, Vec2 size, const Sign& sign) const;
    void awning(float x, float y, float width, Color color) const;
    void balcony(float x, float y, float width, Color rail) const;
    void airConditioner(float x, float y) const;

    Sketch sketch;
    float width;
    float height;
    /// Unknown unless given.
    Finish paintwork{Surface::Plain};
    float paintFoot = 0;
};

/// Walls that collide, and their stand-in with painted windows.
void addBody(const Sketch& sketch, const Block& block, const Finish& finish);
/// The ground floor of a plot, on a footing deep enough for any slope.
void addYard(const Sketch& sketch, Vec2 min, Vec2 max, const Finish& finish);

/// Roofs sit on the top of `block`.
void addHipRoof(const Sketch& sketch, const Block& block, float overhang, const Finish& finish);
/// The ridge runs along z, so the gables face front and back.
void addGableRoof(const Sketch& sketch, const Block& block, float rise, const Finish& roof, const Finish& gable);
/// One sheet that falls towards the back.
void addShedRoof(const Sketch& sketch, const Block& block, const Finish& roof);
/// A slab sunk behind a parapet.
void addFlatRoof(const Sketch& sketch, const Block& block, const Finish& parapet);
/// A sheet that falls to the back behind a parapet, which hides it from the street.
void addHiddenSheetRoof(const Sketch& sketch, const Block& block, const Finish& parapet, const Finish& sheet);
/// How high over the top of `block` that sheet is, at `z`.
float hiddenSheetHeight(const Block& block, float z);
/// A flat roof on posts at its corners; `roof` is the slab itself.
void addCanopy(const Sketch& sketch, const Block& roof, const Finish& finish, const Finish& posts);

void addWaterTank(const Sketch& sketch, Vec3 foot);
void addDish(const Pen& pen, Vec3 foot);
/// A wall with a coping between two points given as x and z.
void addGardenWall(const Sketch& sketch, Vec2 from, Vec2 to, float height, const Finish& finish);
/// Railings or wire that collide.
void addFence(const Sketch& sketch, Vec2 from, Vec2 to, float height, Cutout kind, Color color);
/// A board on two posts.
void addSignpost(const Sketch& sketch, Vec3 foot, float width, float clearance, const Sign& sign);
void addParasol(const Pen& pen, Vec3 foot, Color color);
/// A plastic table with two chairs.
void addTable(const Pen& pen, Vec3 foot, Color color);

} // namespace content::town
