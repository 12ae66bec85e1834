/*
 * Builds the town's public places, one model function for each site. Paving, floor paint and
 * planting go through the SiteWork, while buildings and props are drawn with its sketch. Props
 * such as goals, floodlights and bell towers are drawn round their own origin in a sketch the
 * caller has already moved and turned, so another copy is just another placement. Pen drawing and
 * collision are separate calls, so a shape drawn with a pen alone adds nothing solid. The largest
 * shapes also go to the distant pen, without their small detail. A building's front is its low-z
 * side.
 */
#include "content/town/model/PropModels.h"
#include "content/town/sites/SiteModels.h"

namespace content::town {
namespace {

const Finish kChalk = paint(0xfafaf4);

// The goal mouth lies at z 0, centred on x. The net climbs from the ground at z 1.4 to the
// crossbar, so +z is behind the goal and the caller must turn the sketch to suit. Only the posts
// collide; the bar and net are just drawn.
void addGoal(const Sketch& sketch, float width, float height) {
    for (const float x : {-width / 2, width / 2}) {
        sketch.shell.rod({x, 0, 0}, {x, height, 0}, 0.07f, kChalk);
        sketch.collide(Block::standing({x, 0, 0}, {0.14f, height, 0.14f}));
    }
    sketch.shell.rod({-width / 2, height, 0}, {width / 2, height, 0}, 0.07f, kChalk);
    sketch.shell.screen({-width / 2, 0, 1.4f}, {width / 2, 0, 1.4f}, {0, height, -1.4f}, 2, Cutout::ChainLink,
                        Color::white());
}

/// One straight piece of the stand, in a frame whose z points away from the pitch.
void addStand(const Sketch& sketch, Vec3 innerLeft, Vec3 innerRight, Vec3 outerLeft, Vec3 outerRight, int index) {
    constexpr float kFrontHeight = 1.6f;
    constexpr float kBackHeight = 13;
    // Integer division changes the colour every second piece: 0 and 1 are green, 2 and 3 yellow, 4
    // and 5 green again.
    const Finish seats = paint(index / 2 % 2 == 0 ? 0x1f9a52 : 0xf2c620, Surface::Seats);
    const Vec3 topLeft = outerLeft.withY(kBackHeight);
    const Vec3 topRight = outerRight.withY(kBackHeight);
    // The roof covers the outer 60% of the depth. With the outer edge at x 52 and the inner at x
    // 35, its lip hangs at 41.8. The lip is 18.5 high against 16 at the back, so the roof rises
    // towards the pitch.
    const Vec3 roofLeft = lerp(outerLeft, innerLeft, 0.6f).withY(kBackHeight + 5.5f);
    const Vec3 roofRight = lerp(outerRight, innerRight, 0.6f).withY(kBackHeight + 5.5f);
    const Vec3 eave{0, 3, 0};
    // Only the large faces go to both pens. Columns, front wall and facade below are left to the
    // shell, so a change of outline belongs inside this loop.
    for (const Pen& pen : {sketch.shell, sketch.distant}) {
        pen.face({innerLeft.withY(kFrontHeight), topLeft, topRight, innerRight.withY(kFrontHeight)}, seats);
        pen.face({outerRight, topRight, topLeft, outerLeft}, paint(0xe8e4d8, Surface::Concrete), 0.8f);
        pen.face({topRight + eave, roofRight, roofLeft, topLeft + eave}, paint(0xf8f8f4, Surface::Corrugated));
        // The same four corners in reverse order give the roof an underside, which spectators and
        // players look up at.
        pen.face({topLeft + eave, roofLeft, roofRight, topRight + eave}, kWhiteTrim);
    }
    sketch.shell.face({innerLeft, innerLeft.withY(kFrontHeight), innerRight.withY(kFrontHeight), innerRight},
                      {Surface::DrinkPoster});
    // Points from the pitch outwards. Each piece puts a column on its left edge only, because its
    // right edge is the next piece's left and would get a second one.
    const Vec3 out = (outerLeft - innerLeft).normalized();
    sketch.shell.tube(outerLeft + out * 0.3f, topLeft + eave + out * 1.2f, 0.55f, 0.35f, 4, kWhiteTrim);
    // The column leans and is 16 high, but a short upright block at its foot is enough to stop
    // anything on the ground.
    sketch.collide(Block::standing(outerLeft + out * 0.35f, {0.9f, 3, 0.9f}));
    sketch.shell.rod(topLeft + eave + out * 1.2f, roofLeft, 0.2f, kWhiteTrim);

    // A straight frame along the outer edge, centred between its ends, so that blocks and wall
    // patches can be given in plain numbers although the piece stands at an angle.
    const Sketch outside = sketch.at((outerLeft + outerRight) / 2, headingOf(planar(outerLeft - outerRight)) - 90);
    const float half = distance(outerLeft, outerRight) / 2;
    const Block mass{{-half, 0, 0}, {half, kBackHeight, 4}};
    outside.collide(mass);
    // A sloping stand is approximated by two blocks: 13 high for the first 4 of depth, then 3.6
    // high for the rest, stopping 0.5 short of the full depth. The lower one is only three
    // quarters as wide because the pieces narrow towards the pitch, and full width would stick
    // into the neighbours on a bend.
    outside.collide({{-half * 0.75f, 0, 4}, {half * 0.75f, kFrontHeight + 2, distance(outerLeft, innerLeft) - 0.5f}});
    const Wall wall(outside, mass, Side::Front);
    // The bands reuse the tint of the seats, so the colour blocks inside can be read from the
    // street as well.
    wall.patch({-half, 8.5f}, {half, 11.5f}, {Surface::OfficeFacade, seats.tint}, 2);
    wall.patch({-half, 5}, {half, 6}, {Surface::Plaster, seats.tint}, 2);
    wall.door(0, {3.2f, 3}, paint(0x3c8c5c, Surface::Shutter));
}

void addFloodlight(const Sketch& sketch) {
    const Block lamps{{-2.6f, 27, -0.5f}, {2.6f, 30, 0.2f}};
    for (const Pen& pen : {sketch.shell, sketch.distant}) {
        pen.tube({}, {0, 27, 0}, 0.6f, 0.3f, 5, kSteel);
        pen.slab(lamps, kDarkMetal);
    }
    // The lit panel covers the front of the lamp box only, so the caller's turn decides where the
    // light seems to point.
    Wall(sketch, lamps, Side::Front).patch({-2.4f, 0.2f}, {2.4f, 2.8f}, paint(0xfffbe8, Surface::Ceramic));
    // Only the lowest 8 of the 27 high mast is solid.
    sketch.collide(Block::standing({}, {1, 8, 1}));
}

// A square tower centred on the origin. All four sides are treated alike, so it can stand on
// either side of the church without being mirrored.
void addBellTower(const Sketch& sketch, const Finish& trim) {
    const Block shaft = Block::standing({}, {4.4f, 17, 4.4f});
    addBody(sketch, shaft, kWhiteTrim);
    for (const Side side : {Side::Front, Side::Right, Side::Back, Side::Left}) {
        const Wall wall(sketch, shaft, side);
        wall.patch({-0.9f, 12.6f}, {0.9f, 15.8f}, paint(0x40342c, Surface::ArchedDoor), 2);
        wall.patch({-0.6f, 6}, {0.6f, 8.2f}, paint(0x2a62b0, Surface::ArchedWindow), 2);
        // This is drawn in the wall's own frame, at its left end. Each side therefore supplies one
        // corner pilaster, and the four turns together cover all four corners.
        wall.sketch.shell.walls(Block::standing({-2.1f, 0, 0.1f}, {0.6f, 17, 0.6f}), trim);
    }
    for (const float y : {11.f, 16.8f}) {
        sketch.shell.slab(shaft.grown(0.4f).between(y, y + 0.5f), trim);
    }
    for (const Pen& pen : {sketch.shell, sketch.distant}) {
        // Profile points are radius and height above the shaft's top at 17. The last has radius 0,
        // which closes the cap in a point at 22.8.
        pen.lathe({0, 17, 0}, {{2, 0}, {2.2f, 1.2f}, {1.4f, 2.7f}, {0.35f, 3.7f}, {0, 5.8f}}, 8,
                  paint(0x5c9cd0, Surface::Ceramic));
    }
}

void addChurch(const Sketch& sketch) {
    const Finish ochre = paint(0xeab444, Surface::Plaster);
    const Block nave{{-6.5f, 0, 0}, {6.5f, 10.5f, 21}};
    addBody(sketch, nave, kWhiteTrim);
    addGableRoof(sketch, nave, 3.8f, kClayTiles, kWhiteTrim);
    const Wall front(sketch, nave, Side::Front);
    front.patch({-1.6f, 0}, {1.6f, 5}, paint(0x2a62b0, Surface::ArchedDoor), 2);
    for (const float x : {-3.6f, 0.f, 3.6f}) {
        front.patch({x - 0.85f, 6.2f}, {x + 0.85f, 9}, paint(0x2a62b0, Surface::ArchedWindow), 2);
    }
    front.ledge(10, 0.5f, 0.4f, ochre);
    // The rose window is two discs, each a little further out from the front at z 0. In one plane
    // they would flicker against each other and the wall.
    sketch.shell.disc({0, 12, -0.03f}, 1.05f, 14, ochre);
    sketch.shell.disc({0, 12, -0.06f}, 0.8f, 14, {Surface::BarredWindow});
    // The cross starts at 14.2, just under 10.5 + 3.8 = 14.3, so its foot is sunk in the ridge
    // instead of floating over it.
    sketch.shell.box(Block::standing({0, 14.2f, 0}, {0.28f, 2.8f, 0.28f}), ochre);
    sketch.shell.slab(Block::standing({0, 15.9f, 0}, {1.6f, 0.28f, 0.26f}), ochre);
    for (const Side side : {Side::Left, Side::Right}) {
        const Wall wall(sketch, nave, side);
        wall.patch({-wall.width / 2, 0}, {wall.width / 2, 1.2f}, ochre);
        for (const float x : wall.bays(4)) {
            wall.patch({x - 0.8f, 4.5f}, {x + 0.8f, 7.8f}, paint(0x2a62b0, Surface::ArchedWindow), 2);
        }
    }
    // A tower is 4.4 wide, so at x 8 it begins at 5.8 and bites 0.7 into the nave, whose wall is
    // at 6.5. That overlap leaves no slit between them. Its front stands 0.6 ahead of the nave's.
    addBellTower(sketch.at({-8, 0, 1.6f}), ochre);
    addBellTower(sketch.at({8, 0, 1.6f}), ochre);
}

void addFlagpole(const Sketch& sketch) {
    sketch.shell.rod({}, {0, 8, 0}, 0.06f, kWhiteTrim);
    // The flag is drawn once for each side, turned about its own centre so that both copies cover
    // the same place. Within a copy the diamond and disc step towards -z to lie on top of the
    // cloth.
    for (const float turn : {0.f, 180.f}) {
        const Pen flag = sketch.at({1.05f, 7.2f, 0}, turn).shell;
        flag.panel({-1, -0.7f}, {1, 0.7f}, 0, paint(0x169a48));
        flag.face({{-0.84f, 0, -0.01f}, {0, 0.54f, -0.01f}, {0.84f, 0, -0.01f}, {0, -0.54f, -0.01f}}, paint(0xffd82c));
        flag.disc({0, 0, -0.02f}, 0.33f, 12, paint(0x1c3c94));
    }
}

} // namespace

void modelStadium(SiteWork& work) {
    constexpr int kPieces = 36;
    constexpr Vec3 kMiddle{0, 0, 80};
    const Sketch& sketch = work.sketch;
    work.pave(paint(0xd2c8ba, Surface::Paving));
    const auto ring = [&](int index, Vec2 radii) {
        // Between an ellipse and a rectangle; half a piece round, so that the way in is centred.
        const Vec2 way = directionOf(180 + 360 * (static_cast<float>(index) + 0.5f) / kPieces);
        // The power of 0.75 pushes the corners out: at 45 degrees 0.71 becomes 0.77. The sign is
        // taken off first and put back after, since a fractional power of a negative number is
        // NaN.
        const auto bulge = [](float value) { return math::sign(value) * std::pow(std::abs(value), 0.75f); };
        return kMiddle + raised(Vec2{bulge(way.x), bulge(way.y)} * radii, 0);
    };
    const Vec2 inner{35, 46};
    const Vec2 outer{52, 62};
    // Draws 35 pieces between 36 points. The last point is not joined to the first, and that gap
    // is the way in.
    for (int piece = 0; piece + 1 < kPieces; ++piece) {
        addStand(sketch, ring(piece, inner), ring(piece + 1, inner), ring(piece, outer), ring(piece + 1, outer), piece);
    }
    for (const int end : {0, kPieces - 1}) {
        const Vec3 low = ring(end, inner);
        const Vec3 high = ring(end, outer);
        // At the entrance the outer ring is nearer the street, so high.z is the smaller value and
        // has to be the block's minimum. The passage is about 5.6 wide to each side of the middle
        // at its inner end.
        sketch.solid({{low.x - 0.3f, 0, high.z}, {low.x + 0.3f, 2.5f, low.z}}, kBareConcrete);
        // Closes the open cross-section of the stand. It is drawn in both orders because the two
        // ends face opposite ways and share this code.
        sketch.shell.face({low, low.withY(1.6f), high.withY(13), high}, kBareConcrete);
        sketch.shell.face({high, high.withY(13), low.withY(1.6f), low}, kBareConcrete);
    }
    Wall(sketch, {{-9, 0, 17.4f}, {9, 9, 19}}, Side::Front).sign(0, 8, {19, 3.6f}, signFor("Estádio Municipal"));

    for (int stripe = 0; stripe < 10; ++stripe) {
        // Ten stripes of 7.6 run from z 42 to 118, the same extent as the single distant lawn
        // below. Change both together.
        const float z = 42 + 7.6f * static_cast<float>(stripe);
        work.paintFloor({-26, z}, {26, z + 7.6f}, paint(stripe % 2 == 0 ? 0x5ca844 : 0x6cb84c, Surface::Ground));
    }
    sketch.distant.floor({-26, 42}, {26, 118}, 0.2f, kLawn);
    work.paintOutline({-23, 46}, {23, 80}, kChalk);
    // The halves overlap by 0.14, so their edges at z 80 read as one halfway line and not two.
    work.paintOutline({-23, 79.86f}, {23, 114}, kChalk);
    for (const float turn : {0.f, 180.f}) {
        const Sketch end = sketch.at(kMiddle, turn);
        // The sketch is centred on the pitch, so 34 puts the goals on the end lines at z 114 and
        // 46. The turn of 180 also keeps each net outside the field.
        addGoal(end.at({0, 0, 34}), 7.3f, 2.44f);
        addFloodlight(end.at({49, 0, 58}, 40));
        addFloodlight(end.at({-49, 0, 58}, -40));
    }
    work.paintOutline({-12, 46}, {12, 57}, kChalk);
    work.paintOutline({-12, 103}, {12, 114}, kChalk);
    for (const float x : {-44.f, -34.f, -24.f, -14.f, 14.f, 24.f, 34.f, 44.f}) {
        work.plant(Species::Palm, x, 8, 1.1f);
    }
}

void modelChurchSquare(SiteWork& work) {
    const Sketch& sketch = work.sketch;
    const Vec3 fountain{0, 0, 15};
    work.pave({Surface::Mosaic});
    addChurch(sketch.at({0, 0, 31}));
    sketch.shell.lathe(fountain, {{3.4f, 0}, {3.4f, 0.55f}, {3, 0.56f}, {3, 0.3f}}, 14, kWhiteTrim);
    // The water lies at 0.4, between the basin floor at 0.3 and the rim at 0.55.
    sketch.shell.lathe(fountain, {{3, 0.4f}, {0, 0.41f}}, 14, {Surface::Water});
    sketch.shell.lathe(fountain,
                       {{0.6f, 0.4f}, {0.25f, 1.4f}, {1.3f, 1.9f}, {0.2f, 1.95f}, {0.14f, 2.7f}, {0.6f, 3}, {0, 3.3f}},
                       10, kWhiteTrim);
    // A square stands in for the round basin: its sides are 0.6 inside the rim of 3.4, its corners
    // about 0.56 outside.
    sketch.collide(Block::standing(fountain, {5.6f, 0.55f, 5.6f}));
    for (const float side : {-1.f, 1.f}) {
        for (const float z : {17.f, 41.f}) {
            const Block bed = Block::standing({side * 21, 0, z}, {14, 0.14f, 16});
            sketch.solid(bed, kWhiteTrim);
            // The lawn is inset by 0.25 to leave a kerb showing, and lies 0.02 above the bed's top
            // so the two do not flicker.
            sketch.shell.floor(bed.grown(-0.25f).min.xz(), bed.grown(-0.25f).max.xz(), 0.16f, kLawn);
            work.plant(Species::Broadleaf, side * 23, z + 3, 1.2f);
            work.plant(Species::Ipe, side * 18, z - 4, 0.9f);
            work.plant(Species::Bush, side * 25, z - 5, 1);
        }
        for (const float z : {8.f, 16.f, 24.f}) {
            work.plant(Species::Palm, side * 10, z, 1.35f);
            modelBench(sketch.at({side * 13.2f, 0, z + 3}, side * -90));
        }
    }
    for (const float z : {8.f, 24.f}) {
        // The ends at x 10 and z 8 or 24 are palm positions from the loop above; move those palms
        // and the bunting hangs from nothing.
        sketch.shell.screen({-10, 5.5f, z}, {10, 5.5f, z}, {0, 0.45f, 0}, 2.5f, Cutout::Bunting, Color::white());
    }
}

void modelBank(SiteWork& work) {
    const Sketch& sketch = work.sketch;
    const Finish orange = paint(0xf07418);
    const Block body{{-12.5f, 0, 7}, {12.5f, 10.5f, 23}};
    work.pave(paint(0xe4ded0, Surface::Paving));
    addBody(sketch, body, paint(0xe8e4dc, Surface::Paving));
    addFlatRoof(sketch, body, orange);
    for (const Side side : {Side::Front, Side::Left, Side::Right}) {
        const Wall wall(sketch, body, side);
        wall.patch({-wall.width / 2 + 1, 4.4f}, {wall.width / 2 - 1, 10.2f}, {Surface::OfficeFacade, orange.tint});
    }
    const Wall front(sketch, body, Side::Front);
    front.patch({-6.4f, 0}, {6.4f, 3.2f}, {Surface::BalconyFacade});
    // The porch ends at z 7, exactly where the body's front begins, so the two must move together.
    const Block porch{{-7, 3.4f, 3.2f}, {7, 4.4f, 7}};
    addCanopy(sketch, porch, orange, kWhiteTrim);
    Wall(sketch, porch, Side::Front).sign(0, 0, {7, 1.5f}, signFor("Vidiz Uvo"));
    work.plant(Species::Palm, -11, 4.5f, 0.8f);
    work.plant(Species::Palm, 11.5f, 4.5f, 0.8f);
}

void modelPoliceStation(SiteWork& work) {
    const Sketch& sketch = work.sketch;
    const Finish navy = paint(0x1b2c50, Surface::Plaster);
    const Block body{{-24, 0, 10}, {-4, 7.2f, 26}};
    work.pave(paint(0xbfbcb4, Surface::Concrete));
    addBody(sketch, body, kWhiteTrim);
    addFlatRoof(sketch, body, navy);
    for (const Side side : {Side::Front, Side::Left, Side::Right, Side::Back}) {
        const Wall wall(sketch, body, side);
        wall.patch({-wall.width / 2, 0}, {wall.width / 2, 0.9f}, navy);
        // The front passes 1 where the other sides pass 0, as the entrance below takes up its
        // ground level.
        wall.windows(side == Side::Front ? 1 : 0, 3.2f, {1.8f, 1.1f}, {Surface::BarredWindow});
    }
    const Wall front(sketch, body, Side::Front);
    front.patch({-3.2f, 0}, {3.2f, 2.8f}, {Surface::BalconyFacade}, 2);
    front.ledge(2.85f, 0.16f, 1.6f, navy);
    front.sign(0, 5.7f, {7, 1.5f}, signFor("Polícia"));
    addFlagpole(sketch.at({-22, 0, 6}));

    // An open chain of points, not a closed loop: the fence starts at x 8.5 and ends at 15.5 on
    // the front line, which leaves a gateway 7 wide.
    const Vec2 yard[] = {{8.5f, 8}, {-1, 8}, {-1, 37.5f}, {25.5f, 37.5f}, {25.5f, 8}, {15.5f, 8}};
    for (size_t i = 1; i < std::size(yard); ++i) {
        addFence(sketch, yard[i - 1], yard[i], 2.6f, Cutout::ChainLink, Color::grey(0.75f));
    }
    addSignpost(sketch, {20, 0, 7.4f}, 4, 2.2f, signFor("Pátio"));
    for (float x = 1.5f; x < 22; x += 3) {
        // Bays are 3 apart but 3.14 wide, so neighbours share a line. Seven are drawn, from x 1.5
        // to 19.5.
        work.paintOutline({x, 30}, {x + 3.14f, 36}, kChalk);
    }
}

void modelFavelaSquare(SiteWork& work) {
    const Sketch& sketch = work.sketch;
    const Block bar{{-15, 0, 42.5f}, {-3, 3.9f, 47.8f}};
    work.pave(paint(0xb8ac98, Surface::Concrete));
    // A painted court, so that the open square reads as the neighbourhood's pitch rather than a bare slab.
    work.paintFloor({-8.5f, 6}, {8.5f, 34}, paint(0x4a8c74, Surface::Concrete), 2);
    work.paintOutline({-8, 6.5f}, {8, 33.5f}, kChalk);
    // An outline only 0.14 deep closes up into a single line, here halfway between the ends at 6.5
    // and 33.5.
    work.paintOutline({-8, 19.93f}, {8, 20.07f}, kChalk);
    work.paintOutline({-3, 6.5f}, {3, 10.5f}, kChalk);
    work.paintOutline({-3, 29.5f}, {3, 33.5f}, kChalk);
    work.paintOutline({-1.5f, 18.5f}, {1.5f, 21.5f}, kChalk);
    addBody(sketch, bar, paint(0x38a8d8, Surface::Plaster));
    addShedRoof(sketch, bar, kRoofSheet);
    const Wall front(sketch, bar, Side::Front);
    front.patch({-4.8f, 0}, {1.6f, 2.6f}, paint(0xf2c230, Surface::CafeWindow));
    front.patch({2.2f, 0.3f}, {5.6f, 2.6f}, {Surface::DrinkPoster});
    front.sign(-1.5f, 2.85f, {6, 1}, signFor("Bar do Tião"));
    for (const float x : {-14.f, -5.f}) {
        addTable(sketch.detail, {x, 0, 40}, Color::hex(0xf2c620));
    }
    addGardenWall(sketch, {-3, 47.6f}, {17, 47.6f}, 3.6f, kBareConcrete);
    // This block only gives the pictures a wall to be placed on; the garden wall above is built
    // separately over the same run.
    const Wall mural(sketch, {{-3, 0, 47.5f}, {17, 3.6f, 48}}, Side::Front);
    // Wall coordinates run from -10 to 10 here. Three pictures of 6.3 with gaps of 0.15 fill -9.6
    // to 9.6, leaving equal margins.
    float x = -9.6f;
    for (const Surface picture : {Surface::SunMural, Surface::TagMural, Surface::WaveMural}) {
        mural.patch({x, 0.2f}, {x + 6.3f, 3.4f}, {picture});
        x += 6.45f;
    }
    for (const float z : {12.f, 24.f, 36.f}) {
        for (const float side : {-16.f, 16.f}) {
            // The posts are solid and 6 high, and stand at the ends of the bunting strung at 5.5.
            sketch.solid(Block::standing({side, 0, z}, {0.16f, 6, 0.16f}), kTimber);
        }
        sketch.shell.screen({-16, 5.5f, z}, {16, 5.5f, z}, {0, 0.45f, 0}, 2.5f, Cutout::Bunting, Color::white());
    }
    work.plant(Species::Broadleaf, 13, 41, 1.1f);
    modelBench(sketch.at({15.5f, 0, 30}, 270));
}

void modelFootballPitch(SiteWork& work) {
    work.pave(paint(0xc89464, Surface::Ground));
    work.fenceIn(PitchGrounds::kYard, Cutout::ChainLink, Color::grey(0.7f));
    work.paintOutline({-15, 5}, {0.07f, 25}, kChalk);
    work.paintOutline({-0.07f, 5}, {15, 25}, kChalk);
    constexpr float x = PitchGrounds::kGoalX, z = PitchGrounds::kGoalZ;
    // The goals share their position and width with PitchGrounds. The turns differ by 180, so the
    // nets hang on opposite sides.
    addGoal(work.sketch.at({x, 0, z}, 90), PitchGrounds::kGoalWidth, 2);
    addGoal(work.sketch.at({-x, 0, z}, 270), PitchGrounds::kGoalWidth, 2);
}

} // namespace content::town
