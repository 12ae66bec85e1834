/*
 * Models four country sites, a lighthouse, a beach ramp, a wood and a pasture, and lists where the
 * wood's trees stand. The model functions work in the site's own frame, with x across and z
 * running back from its front, and ask `work.ground` for the height wherever something must follow
 * the terrain. `timberTrees` draws nothing: it returns world positions, taking its heights from
 * the plan's terrain. Its rows begin at z = 17, behind the hut and log piles that `modelWood`
 * places.
 */
#include "content/town/TownPlan.h"
#include "content/town/sites/SiteModels.h"

namespace content::town {
namespace {

/// Posts and two rails that follow the ground.
void addRailFence(const SiteWork& work, Vec2 from, Vec2 to) {
    constexpr float kSpan = 3.5f;
    const Finish wood = paint(0xe8e0d0, Surface::Planks);
    // A 10 m fence gets round(2.86) = 3 spans of 3.33 m. At least one span keeps the division
    // below from being by zero when the ends are close.
    const int spans = std::max(1, math::roundToInt(distance(from, to) / kSpan));
    Vec3 previous = work.ground(from.x, from.y);
    for (int span = 0; span <= spans; ++span) {
        const Vec2 point = lerp(from, to, static_cast<float>(span) / static_cast<float>(spans));
        const Vec3 foot = work.ground(point.x, point.y);
        // The post starts 0.3 m under the ground and ends 1.4 m above it, so no gap shows at its
        // foot on a slope.
        work.sketch.shell.box(Block::standing(foot - Vec3{0, 0.3f, 0}, {0.15f, 1.7f, 0.15f}), wood);
        if (span > 0) {
            for (const float y : {0.6f, 1.15f}) {
                work.sketch.shell.rod(previous + Vec3{0, y, 0}, foot + Vec3{0, y, 0}, 0.06f, wood);
            }
            // One box per span, centred between two posts. It stays level while the rails slope,
            // and its sunken base covers small dips.
            work.sketch.at((previous + foot) / 2, headingOf(to - from))
                .collide(Block::standing({0, -0.3f, 0}, {0.15f, 1.6f, distance(previous, foot)}));
        }
        previous = foot;
    }
}

// Rows of 5, 4 and 3 logs. Each row shifts by 0.22 m and rises by 0.38 m, which puts centres about
// 0.44 m apart, twice the log's radius, so the logs rest in the grooves below.
void addLogPile(const Sketch& sketch) {
    for (int row = 0; row < 3; ++row) {
        for (int log = 0; log < 5 - row; ++log) {
            const Vec3 end{0.44f * (static_cast<float>(log) + static_cast<float>(row) / 2) - 0.9f,
                           0.2f + 0.38f * static_cast<float>(row), -1.5f};
            sketch.shell.tube(end, end.withZ(1.5f), 0.22f, 0.22f, 7, paint(0x86684c, Surface::Bark));
            sketch.shell.disc(end, 0.22f, 7, paint(0xe0bc84, Surface::Plaster));
            // The cap at the far end is turned by 180 degrees so that it faces outwards like the
            // near one.
            sketch.at(end.withZ(1.5f), 180).shell.disc({}, 0.22f, 7, paint(0xe0bc84, Surface::Plaster));
        }
    }
    // One box stands for the whole pile rather than one per log.
    sketch.collide(Block::standing({}, {2.1f, 1.1f, 3}));
}

} // namespace

void modelLighthouse(SiteWork& work) {
    constexpr float kBandHeight = 4.4f;
    constexpr int kBands = 5;
    const Sketch& sketch = work.sketch;
    const Vec3 foot{0, 0, 16};
    const Vec3 gallery = foot.withY(kBandHeight * kBands);
    const Finish red = paint(0xd03a30, Surface::Plaster);
    work.pave(paint(0xd0c4ac, Surface::Cobbles));
    work.wallIn(4, {-5, 5}, 0.8f, kWhiteTrim);
    // The same tower goes to both pens, so its outline stays the same from afar. The railing and
    // porch are left out of the distant one.
    for (const Pen& pen : {sketch.shell, sketch.distant}) {
        for (int band = 0; band < kBands; ++band) {
            const auto level = static_cast<float>(band);
            // Each band narrows by 0.24 m and starts at the radius where the one below ended. The
            // fifth ends at 1.8 m, just where the gallery's profile begins.
            pen.lathe(foot,
                      {{3 - 0.24f * level, kBandHeight * level}, {2.76f - 0.24f * level, kBandHeight * (level + 1)}},
                      14, band % 2 == 0 ? kWhiteTrim : red);
        }
        pen.lathe(gallery, {{1.8f, -0.6f}, {2.8f, 0}, {2.8f, 0.2f}, {0, 0.21f}}, 14, kWhiteTrim);
        pen.lathe(gallery, {{1.35f, 0.2f}, {1.35f, 3}}, 10, {Surface::OfficeFacade});
        pen.lathe(gallery, {{0, 2.95f}, {1.7f, 3}, {0.9f, 3.9f}, {0, 4.6f}}, 10, red);
    }
    // Ten straight panels form the ring. At 2.7 m they stand just inside the edge of the 2.8 m
    // floor, on its top at 0.2 m.
    for (float angle = 0; angle < 360; angle += 36) {
        sketch.shell.screen(gallery + raised(directionOf(angle) * 2.7f, 0.2f),
                            gallery + raised(directionOf(angle + 36) * 2.7f, 0.2f), {0, 1.1f, 0}, 2, Cutout::Railing,
                            kDarkMetal.tint);
    }
    // The tower's front is at z = 13, so a porch reaching back to 14 is sunk into the curved wall
    // and leaves no gap.
    const Block porch{{-1.1f, 0, 12.4f}, {1.1f, 2.8f, 14}};
    sketch.solid(porch, kWhiteTrim);
    Wall(sketch, porch, Side::Front).door(0, {1.2f, 2.3f}, {Surface::ArchedDoor, red.tint});
    // A 5 m square for a round foot 6 m wide: its sides lie half a metre inside the wall and its
    // corners about as far outside.
    sketch.collide(Block::standing(foot, {5, gallery.y, 5}));
}

void modelBeachRamp(SiteWork& work) {
    constexpr float kStep = 2;
    // On past the site, down the beach and under the sea, so that a car can back a trailer in until its boat floats.
    constexpr float kUnderWater = 1.3f, kLongest = 140;
    const Vec3 lift{0, 0.05f, 0};
    // Ground heights are relative to the site's front, so the front's own height is added before
    // comparing with the sea level.
    const auto dry = [&](float z) {
        return work.ground(0, z).y + work.site.front.position.y > kSeaLevel - kUnderWater;
    };
    // Strips inside the site are laid whatever their height. Beyond it, a strip is laid while its
    // near edge is less than 1.3 m under water, and the 140 m cap ends the loop where the ground
    // never gets that low.
    for (float z = 0; z + kStep < kLongest && (z + kStep < work.site.depth || dry(z)); z += kStep) {
        work.sketch.shell.face({work.ground(-3, z) + lift, work.ground(-3, z + kStep) + lift,
                                work.ground(3, z + kStep) + lift, work.ground(3, z) + lift},
                               paint(0xd4ccb8, Surface::Paving));
    }
}

void modelWood(SiteWork& work) {
    const Sketch hut = work.sketch.at(work.ground(-16, 9));
    // The body goes 0.6 m into the ground to close gaps on a slope. The front wall below is cut
    // off at 0, so that its door and window are measured from the ground instead.
    const Block body = Block::standing({0, -0.6f, 0}, {5, 3.2f, 4});
    addBody(hut, body, kTimber);
    addGableRoof(hut, body, 1.2f, paint(0xa87850, Surface::Corrugated), kTimber);
    const Wall front(hut, body.between(0, body.max.y), Side::Front);
    front.door(-1.2f, {0.9f, 2}, paint(0x6a4a34, Surface::WoodenDoor));
    front.window(1, 1, {1.3f, 0.9f}, paint(0x1f8a5a, Surface::ShutteredWindow));
    addSignpost(work.sketch, work.ground(-7, 2.5f), 2.8f, 1.4f, signFor("Lenha"));
    addLogPile(work.sketch.at(work.ground(-10, 9), 10));
    addLogPile(work.sketch.at(work.ground(17, 6), 80));
}

std::vector<Vec3> timberTrees(const TownPlan& plan) {
    const Site& wood = plan.site(SiteKind::Wood);
    // A fixed seed of its own, so repeated calls for the same plan return the same trees.
    Rng rng(77);
    std::vector<Vec3> trees;
    for (float z = 17; z < wood.depth - 2; z += 7.5f) {
        for (float x = -19; x < 10; x += 7) {
            // Rows are 7.5 m apart and trees 7 m, so a stray of 1.6 m each still leaves 3.8 m
            // between neighbours. It is added in world space, where the turn of the site makes no
            // difference to a circle.
            const Vec2 stray = rng.insideCircle() * 1.6f;
            trees.push_back(plan.terrain.groundAt(planar(wood.front.toWorld({x, 0, z})) + stray));
        }
    }
    return trees;
}

void modelPasture(SiteWork& work) {
    const float half = work.half() - 1;
    const float back = work.site.depth - 1;
    // The line runs all the way round but is not closed: the 6 m between its first and last points
    // is the way in.
    const Vec2 corners[] = {{-3, 4}, {-half, 4}, {-half, back}, {half, back}, {half, 4}, {3, 4}};
    for (size_t i = 1; i < std::size(corners); ++i) {
        addRailFence(work, corners[i - 1], corners[i]);
    }
    const Sketch stable = work.sketch.at(work.ground(24, 50));
    const Finish boards = paint(0xb04c38, Surface::Planks);
    // The walls reach 1.5 m down, as the stable stands level on ground that may fall away under
    // it.
    const Block room{{-5, -1.5f, -3.5f}, {5, 3.6f, 3.5f}};
    addRoom(stable, room, {-2.2f, 2.2f}, 4.5f, boards, kTimber);
    addGableRoof(stable, room.grown(0.2f), 2.2f, kClayTiles, boards);
    for (const Vec2 spot : {Vec2{15, 47}, Vec2{13, 49}, Vec2{-20, 40}}) {
        work.sketch.shell.lathe(work.ground(spot.x, spot.y), {{1, -0.2f}, {1.05f, 0.8f}, {0.6f, 1.6f}, {0, 1.95f}}, 8,
                                paint(0xe0c068, Surface::Ground));
    }
    work.plant(Species::Broadleaf, -18, 48, 1.6f);
    work.plant(Species::Ipe, 22, 18, 1.3f);
}

} // namespace content::town
