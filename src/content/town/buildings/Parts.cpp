/*
 * Builds the shared pieces of the town's buildings from simple shapes: bodies, roofs, wall
 * fittings, fences and furniture. A body and its roof take the same block, and the roof starts
 * from `block.max.y`. A `Wall` turns one side of a block into a frame of its own, with x along the
 * wall and negative z leading out of it, so its methods need not know which way it faces. Several
 * functions repeat a simpler form in `distant`, and collision is a separate call.
 */
#include "content/town/buildings/Parts.h"

#include "content/town/buildings/Weathering.h"
#include "content/town/model/StreetLifeModels.h"

namespace content::town {
namespace {

/// Flat things on a wall stand this far proud of it, and of each other.
constexpr float kLayer = kPatchLayer;

constexpr float kRoofPitch = 0.42f;
constexpr float kFascia = 0.14f;

constexpr uint32_t kHousePaints[] = {0xf7e9c4, 0xf6d276, 0xf2b184, 0xee9c94, 0xa9d6bc, 0x9ccbe6, 0xf7f4ec,
                                     0xcfe09a, 0xf7f4ec, 0xd5b8de, 0x7fc4c0, 0xf0c9a0, 0xe88a60};
constexpr uint32_t kAccentPaints[] = {0x2a62b0, 0x1f8a5a, 0xc8382e, 0xe8a420, 0x7a4a2c, 0x1c8c9c, 0x8c2c48};

/// A frame at `from` whose x runs towards `to`.
Sketch alongLine(const Sketch& sketch, Vec2 from, Vec2 to) {
    // Heading 0 looks along z and a frame's x lies 90 degrees further on, so taking 90 off leaves
    // x, not z, running along the line.
    return sketch.at(raised(from, 0), headingOf(to - from) - 90);
}

// Shrinks the eaves by half their shorter side, which leaves a ridge without width: 8 by 6 m gives
// a ridge 2 m long that stands 1.26 m above the eaves. Of the heights in `eaves`, only `max.y`
// counts.
void hipFaces(const Pen& pen, const Block& eaves, const Finish& finish) {
    const float half = std::min(eaves.size().x, eaves.size().z) / 2;
    const Block ridge = eaves.grown(-half);
    const auto corner = [](const Block& of, size_t index, float y) {
        return Vec3{index % 4 == 1 || index % 4 == 2 ? of.max.x : of.min.x, y, index % 4 >= 2 ? of.max.z : of.min.z};
    };
    const float top = eaves.max.y + half * kRoofPitch;
    for (size_t side = 0; side < 4; ++side) {
        const Vec3 left = corner(eaves, side, eaves.max.y);
        const Vec3 right = corner(eaves, side + 1, eaves.max.y);
        // Along a short side both ends of the ridge are one point, so a triangle replaces the
        // quad. Over a square plan all four sides are triangles.
        if (distance(corner(ridge, side, top), corner(ridge, side + 1, top)) < 0.01f) {
            pen.face({left, corner(ridge, side, top), right}, finish);
        } else {
            pen.face({left, corner(ridge, side, top), corner(ridge, side + 1, top), right}, finish);
        }
    }
}

} // namespace

Color housePaint(Rng& rng) {
    return pickColor(rng, kHousePaints);
}

Color accentPaint(Rng& rng) {
    return pickColor(rng, kAccentPaints);
}

Wall::Wall(const Sketch& of, const Block& block, Side side)
    : sketch(of), width(side == Side::Front || side == Side::Back ? block.size().x : block.size().z),
      height(block.size().y) {
    // The order of `Side` matters, as each value is a quarter turn on from the last. Right gives
    // -90, where inward is -x, so that wall lands at `max.x`.
    const float turn = -90 * static_cast<float>(side);
    const Vec3 inward = raised(directionOf(turn), 0);
    sketch = of.at(block.centre().withY(block.min.y) - inward * block.size() / 2, turn);
}

std::vector<float> Wall::bays(float pitch) const {
    // Rounds down, then stretches the bays to fill the wall: 10 m at a pitch of 3 gives middles at
    // -3.33, 0 and 3.33. A wall narrower than the pitch still gets one bay, at 0.
    const int count = std::max(1, static_cast<int>(width / pitch));
    std::vector<float> middles;
    for (int bay = 0; bay < count; ++bay) {
        middles.push_back(width * ((static_cast<float>(bay) + 0.5f) / static_cast<float>(count) - 0.5f));
    }
    return middles;
}

void Wall::patch(Vec2 min, Vec2 max, const Finish& finish, int layer) const {
    sketch.shell.panel(min, max, -kLayer * static_cast<float>(layer), finish);
}

void Wall::window(float x, float sill, Vec2 size, const Finish& finish) const {
    const float left = x - size.x / 2 - 0.08f;
    const float right = x + size.x / 2 + 0.08f;
    // The pane on layer 3 lies in front of the larger white panel on layer 2, which shows round it
    // as a frame.
    patch({x - size.x / 2, sill}, {x + size.x / 2, sill + size.y}, finish, 3);
    sketch.detail.panel({left, sill}, {right, sill + size.y + 0.09f}, -2 * kLayer, kWhiteTrim);
    sketch.detail.panel({left, sill - 0.08f}, {right, sill}, -0.13f, kWhiteTrim);
    sketch.detail.floor({left, -0.13f}, {right, 0}, sill, kWhiteTrim);
    sketch.detail.ceiling({left, -0.13f}, {right, 0}, sill - 0.08f, kWhiteTrim);
    addSillStreaks(*this, left, right, sill - 0.08f);
}

void Wall::windows(int firstStorey, float pitch, Vec2 size, const Finish& finish) const {
    // A storey needs more than 2.4 m of wall above its floor: a wall of 7 m gets rows for floors
    // at 0 and 3, not 6. Window heads line up 2.25 m above the floor, whatever the size.
    for (float floor = kStorey * static_cast<float>(firstStorey); floor + 2.4f < height; floor += kStorey) {
        for (const float x : bays(pitch)) {
            window(x, floor + 2.25f - size.y, size, finish);
        }
    }
}

void Wall::door(float x, Vec2 size, const Finish& finish) const {
    patch({x - size.x / 2, 0}, {x + size.x / 2, size.y}, finish, 3);
    sketch.detail.panel({x - size.x / 2 - 0.1f, 0}, {x + size.x / 2 + 0.1f, size.y + 0.1f}, -2 * kLayer, kWhiteTrim);
}

void Wall::ledge(float y, float thickness, float reach, const Finish& finish) const {
    // The ends stop 1 cm short so that they do not share a plane with the adjoining walls, and the
    // back sinks 5 cm in so that no gap shows.
    sketch.shell.slab({{-width / 2 + 0.01f, y, -reach}, {width / 2 - 0.01f, y + thickness, 0.05f}}, finish);
}

void Wall::sign(float x, float y, Vec2 size, const Sign& sign) const {
    constexpr float kThickness = 0.14f;
    // Half the lettering's width, which is held to 5.5 times the board's height: a board of 4 by
    // 0.5 m carries 2.75 m of it, centred.
    const float lettered = std::min(size.x, size.y * 5.5f) / 2;
    sketch.shell.slab({{x - size.x / 2, y, -kThickness}, {x + size.x / 2, y + size.y, 0.02f}},
                      {Surface::Plain, sign.background});
    sketch.shell.panel({x - lettered, y + 0.02f}, {x + lettered, y + size.y - 0.02f}, -kThickness - kLayer,
                       sign.lettering);
}

void Wall::awning(float x, float y, float span, Color color) const {
    const Finish cloth{Surface::Stripes, color};
    const Vec3 left{x - span / 2, y - 0.55f, -1.4f};
    const Vec3 right = left.withX(x + span / 2);
    const Vec3 toWall{0, 0.55f, 1.4f};
    const Vec3 hem{0, -0.2f, 0};
    sketch.shell.face({left, left + toWall, right + toWall, right}, cloth);
    // The same corners in reverse order, so that the cloth also shows from below.
    sketch.shell.face({right, right + toWall, left + toWall, left}, cloth);
    sketch.shell.face({left + hem, left, right, right + hem}, cloth);
    sketch.detail.face({right + hem, right, left, left + hem}, cloth);
    for (const Vec3 end : {left, right}) {
        sketch.detail.rod(end, end + Vec3{0, -0.25f, 1.4f}, 0.025f, kSteel);
    }
}

void Wall::balcony(float x, float y, float span, Color rail) const {
    constexpr float kReach = 0.9f;
    const Vec3 left{x - span / 2, y, -kReach};
    const Vec3 right{x + span / 2, y, -kReach};
    sketch.shell.slab({left.withY(y - 0.14f), right.withZ(0.02f)}, kWhiteTrim);
    for (const auto& [from, to] : {std::pair{left.withZ(0), left}, {left, right}, {right, right.withZ(0)}}) {
        sketch.shell.screen(from, to, {0, 1.05f, 0}, 1.6f, Cutout::Railing, rail);
    }
}

void Wall::airConditioner(float x, float y) const {
    sketch.detail.slab({{x - 0.4f, y, -0.32f}, {x + 0.4f, y + 0.52f, 0}}, paint(0xe8e8e4));
    sketch.detail.disc({x - 0.12f, y + 0.26f, -0.33f}, 0.2f, 8, paint(0x55585c, Surface::Shutter));
}

void addBody(const Sketch& sketch, const Block& block, const Finish& finish) {
    addWeatheredWalls(sketch, block, finish);
    sketch.collide(block);
    sketch.hides(block);
    const bool brick = finish.surface == Surface::Brick;
    // Only a body that starts at exactly 0 has its distant walls sunk 0.6 m; others keep their own
    // bottom. The facade surface replaces the brick one, so a fixed colour stands in for brick.
    sketch.distant.walls(block.between(block.min.y == 0 ? -0.6f : block.min.y, block.max.y),
                         {Surface::DistantFacade, brick ? Color::hex(0xd48a5c) : finish.tint});
}

void addYard(const Sketch& sketch, Vec2 min, Vec2 max, const Finish& finish) {
    const Block block{raised(min, -kFooting), raised(max, 0)};
    sketch.shell.walls(block, kBareConcrete);
    sketch.shell.floor(min, max, 0, finish);
    sketch.collide(block);
}

void addHipRoof(const Sketch& sketch, const Block& block, float overhang, const Finish& finish) {
    const Block eaves = block.grown(overhang).between(block.max.y - 0.04f, block.max.y + kFascia);
    sketch.shell.walls(eaves, kWhiteTrim);
    sketch.shell.ceiling(eaves.min.xz(), eaves.max.xz(), eaves.min.y, kWhiteTrim.darker(0.85f));
    hipFaces(sketch.shell, eaves, finish);
    // `hipFaces` reads no height but `max.y`, so the 0 has no effect. Without a fascia to stand
    // on, the distant roof starts 14 cm lower, right on the walls.
    hipFaces(sketch.distant, eaves.between(0, block.max.y), finish);
}

void addGableRoof(const Sketch& sketch, const Block& block, float rise, const Finish& roof, const Finish& gable) {
    constexpr float kOverhang = 0.45f;
    // Each pass draws the slope on its own +x side and the gable at its own -z end; the half turn
    // supplies the other slope and gable.
    for (const float turn : {0.f, 180.f}) {
        const Sketch half = sketch.at(block.centre().withY(block.max.y), turn);
        const Vec3 reach = block.size() / 2;
        // Carries the slope on past the wall. A width of 8 m and a rise of 2 fall 0.5 per metre,
        // so the eave is at 0.14 - 0.225 = -0.085 from the walls' top. The width must not be 0.
        const Vec3 eave{reach.x + kOverhang, kFascia - rise * kOverhang / reach.x, -reach.z - kOverhang};
        const Vec3 ridge{0, rise + kFascia, eave.z};
        const Vec3 under{0, -kFascia, 0};
        const Vec3 length{0, 0, -2 * eave.z};
        for (const Pen& pen : {half.shell, half.distant}) {
            pen.face({{-reach.x, 0, -reach.z}, {0, rise, -reach.z}, {reach.x, 0, -reach.z}}, gable);
            pen.face({eave, ridge, ridge + length, eave + length}, roof);
        }
        half.shell.face({eave + length + under, ridge + length + under, ridge + under, eave + under},
                        roof.darker(0.7f));
        half.shell.face({eave + under, eave, eave + length, eave + length + under}, kWhiteTrim);
        half.shell.face({ridge + under, ridge, eave, eave + under}, kWhiteTrim);
        half.shell.face({eave + length + under, eave + length, ridge + length, ridge + length + under}, kWhiteTrim);
    }
}

void addShedRoof(const Sketch& sketch, const Block& block, const Finish& roof) {
    constexpr float kPitch = 3;
    const Vec3 reach = block.size().flat() / 2 + Vec3{0.25f, 0, 0.35f};
    // The sheet tilts about its middle, so it is lifted by its drop over half the depth, which
    // keeps the low edge 6 cm above the walls. A block 4 m deep has a reach of 2.35 m and a lift
    // of about 0.18 m.
    const float thickness = 0.06f + reach.z * math::tanDeg(kPitch);
    const Pose tilt{block.centre().withY(block.max.y + thickness), Quat::euler(kPitch, 0, 0)};
    sketch.shell.at(tilt).slab({-reach, reach.withY(0.06f)}, roof);
    sketch.shell.box(block.grown(-0.04f).between(block.max.y, block.max.y + 0.06f), kBareConcrete);
    sketch.distant.floor(block.min.xz(), block.max.xz(), block.max.y, roof);
}

void addFlatRoof(const Sketch& sketch, const Block& block, const Finish& parapet) {
    constexpr float kParapet = 0.6f;
    const Block outer = block.between(block.max.y, block.max.y + kParapet);
    sketch.shell.walls(outer, parapet);
    // Swapping the corners in x turns the walls inwards.
    sketch.shell.walls({outer.min.withX(outer.max.x), outer.max.withX(outer.min.x)}, parapet);
    sketch.shell.floor(block.min.xz(), block.max.xz(), block.max.y + 0.1f, kBareConcrete);
    sketch.distant.floor(block.min.xz(), block.max.xz(), block.max.y, kBareConcrete);
}

void addCanopy(const Sketch& sketch, const Block& roof, const Finish& finish, const Finish& posts) {
    sketch.shell.box(roof, finish);
    sketch.shell.ceiling(roof.min.xz(), roof.max.xz(), roof.min.y, kWhiteTrim);
    sketch.distant.box(roof, finish);
    sketch.collide(roof);
    // Posts thicken with the canopy's height: 3 m gives 16.5 cm, and below about 1.8 m the minimum
    // of 10 cm holds. Their middles stand two thicknesses in from the slab's edges.
    const float thickness = std::max(0.1f, roof.min.y * 0.055f);
    const Block feet = roof.grown(-2 * thickness);
    for (const float x : {feet.min.x, feet.max.x}) {
        for (const float z : {feet.min.z, feet.max.z}) {
            const Block post = Block::standing({x, 0, z}, {thickness, roof.min.y, thickness});
            sketch.shell.walls(post, posts);
            sketch.collide(post);
        }
    }
}

float hiddenSheetHeight(const Block& block, float z) {
    // Both lie between the slab of `addFlatRoof` at 0.1 and its parapet's top at 0.6, so the sheet
    // covers one and stays below the other. Halfway back it is 0.33 m up; outside the block, the
    // nearer end's height holds.
    constexpr float kFront = 0.5f, kBack = 0.16f;
    return std::lerp(kFront, kBack, std::clamp((z - block.min.z) / block.size().z, 0.f, 1.f));
}

void addHiddenSheetRoof(const Sketch& sketch, const Block& block, const Finish& parapet, const Finish& sheet) {
    addFlatRoof(sketch, block, parapet);
    const Vec2 min = block.min.xz(), max = block.max.xz();
    const float front = block.max.y + hiddenSheetHeight(block, min.y);
    const float back = block.max.y + hiddenSheetHeight(block, max.y);
    sketch.shell.face({{min.x, front, min.y}, {min.x, back, max.y}, {max.x, back, max.y}, {max.x, front, min.y}},
                      sheet);
}

void addWaterTank(const Sketch& sketch, Vec3 foot) {
    addVariedWaterTank(sketch, foot);
}

void addDish(const Pen& pen, Vec3 foot) {
    const Vec3 hub = foot + Vec3{0, 1, 0};
    pen.rod(foot, hub, 0.03f, kSteel);
    pen.at({hub, Quat::euler(-55, 30, 0)}).lathe({}, {{0, -0.02f}, {0.42f, 0.12f}, {0, 0.03f}}, 8, paint(0xdcdcd8));
}

void addGardenWall(const Sketch& sketch, Vec2 from, Vec2 to, float height, const Finish& finish) {
    constexpr float kHalfThickness = 0.1f;
    const Sketch line = alongLine(sketch, from, to);
    const Block wall{{0, 0, -kHalfThickness}, {distance(from, to), height, kHalfThickness}};
    addWeatheredWalls(line, wall, finish);
    line.shell.floor(wall.min.xz(), wall.max.xz(), wall.max.y, finish);
    line.collide(wall);
    for (const Side side : {Side::Front, Side::Back}) {
        // `line` follows this wall, so `sketch` is passed as the street, along whose x the
        // graffiti are chosen. The side salts the seed to set the draws of the two faces apart.
        addStreetArt(Wall(line, wall, side), sketch, finish, 0, wearSeed(line, static_cast<float>(side)));
    }
    line.detail.box(wall.grown(0.035f).between(height - 0.02f, height + 0.06f), kWhiteTrim);
}

void addFence(const Sketch& sketch, Vec2 from, Vec2 to, float height, Cutout kind, Color color) {
    const Sketch line = alongLine(sketch, from, to);
    const float length = distance(from, to);
    line.shell.screen({}, {length, 0, 0}, {0, height, 0}, kind == Cutout::Railing ? 1.7f : 2.4f, kind, color);
    line.collide({{0, 0, -0.06f}, {length, height, 0.06f}});
}

void addSignpost(const Sketch& sketch, Vec3 foot, float width, float clearance, const Sign& sign) {
    const Vec2 size{width, width / 4};
    // Each pass adds a board that faces its own way and one post near its +x end. The half turn
    // brings the second post to the other end, and the boards meet back to back over `foot`.
    for (const float turn : {0.f, 180.f}) {
        const Sketch side = sketch.at(foot, turn);
        Wall(side, Block::standing({}, {width, clearance, 0.04f}), Side::Front).sign(0, clearance, size, sign);
        side.solid(Block::standing({width * 0.46f, -0.5f, 0}, {0.14f, clearance + 0.5f, 0.14f}), kSteel);
    }
}

void addParasol(const Pen& pen, Vec3 foot, Color color) {
    pen.rod(foot, foot + Vec3{0, 2.2f, 0}, 0.03f, kWhiteTrim);
    pen.lathe(foot, {{1.3f, 1.85f}, {1.25f, 2}, {0.7f, 2.26f}, {0, 2.38f}}, 8, {Surface::Stripes, color});
    pen.lathe(foot, {{0, 2.25f}, {1.28f, 1.88f}}, 8, {Surface::Plain, color});
}

void addTable(const Pen& pen, Vec3 foot, Color color) {
    const Finish plastic{Surface::Plain, color};
    pen.lathe(foot, {{0.24f, 0}, {0.04f, 0.08f}, {0.04f, 0.68f}}, 4, plastic);
    pen.slab(Block::standing(foot.withY(foot.y + 0.68f), {0.72f, 0.04f, 0.72f}), plastic);
    for (const float turn : {90.f, 270.f}) {
        // A chair is built at positive z of its own frame with its back furthest out, so both
        // turns leave it facing the table from opposite ends of x.
        const Pen chair = pen.at(poseOf({foot, turn}));
        chair.box({{-0.21f, 0.38f, 0.45f}, {0.21f, 0.44f, 0.85f}}, plastic);
        chair.box({{-0.21f, 0, 0.85f}, {0.21f, 0.84f, 0.89f}}, plastic);
        chair.walls({{-0.21f, 0, 0.46f}, {0.21f, 0.38f, 0.49f}}, plastic);
    }
}

} // namespace content::town
