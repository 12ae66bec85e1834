/*
 * Builds the driving school from the plan that schoolYard() returns, so lines, plank, ramp and
 * stops are drawn where that plan puts them. The main function lays the ground, fence and office
 * first, then the course, then loose props and planting. Ramp and plank hand the same corner
 * points to the pen and to the floor collision, which keeps what is seen and what is ridden on in
 * step. Painted marks are thin faces lifted slightly above whatever they lie on.
 */
#include "content/town/plan/SchoolYard.h"
#include "content/town/sites/SiteModels.h"

namespace content::town {
namespace {

const Finish kYardTarmac = paint(0x6e6f73, Surface::Asphalt);
const Finish kYardYellow = paint(0xf6c830);
const Finish kStopWhite = paint(0xf4f2ec);
const Finish kRampConcrete = paint(0xb8b4aa, Surface::Concrete);
const Finish kConeOrange = paint(0xf4641c);
/// Above the floor's other paint.
constexpr float kPaintHeight = 0.036f;
/// How wide the stop lines are painted, past their mark.
constexpr float kStopLine = 0.3f;

/// A painted stripe from a to b on a floor at `y`; its ends reach a little on so that the runs of a curve meet.
void stripe(const Pen& pen, Vec2 a, Vec2 b, float width, float y, const Finish& finish) {
    // Half the width is added at each end: a stripe 0.2 wide from z 0 to 2 covers -0.1 to 2.1. The
    // points must differ, since the direction comes from their difference.
    const Vec2 along = (b - a).normalized() * (width / 2);
    const Vec2 side = rightOf(along);
    const Vec2 from = a - along;
    const Vec2 to = b + along;
    pen.face({raised(from - side, y), raised(to - side, y), raised(to + side, y), raised(from + side, y)}, finish);
}

// The profile runs along z from foot through crest and brow to end: up, level, down. The numbers
// have to rise in that order or the quads fold over.
void addRamp(SiteWork& work, const SchoolYard::Ramp& ramp) {
    const Pen& pen = work.sketch.shell;
    const float x0 = ramp.centreX - ramp.width / 2;
    const float x1 = ramp.centreX + ramp.width / 2;
    const float h = ramp.height;
    const Vec3 rise[] = {{x0, 0, ramp.foot}, {x0, h, ramp.crest}, {x1, h, ramp.crest}, {x1, 0, ramp.foot}};
    const Vec3 top[] = {{x0, h, ramp.crest}, {x0, h, ramp.brow}, {x1, h, ramp.brow}, {x1, h, ramp.crest}};
    const Vec3 fall[] = {{x0, h, ramp.brow}, {x0, 0, ramp.end}, {x1, 0, ramp.end}, {x1, h, ramp.brow}};
    // The arrays decay to pointers in the braced list, so quad points at the four corners. Each
    // quad is both drawn and made a floor, which lets the slopes be ridden instead of blocking
    // like a box.
    for (const auto& quad : {rise, top, fall}) {
        pen.face({quad[0], quad[1], quad[2], quad[3]}, kRampConcrete);
        work.collideFloor(quad[0], quad[1], quad[2], quad[3]);
    }
    // The two flanks list their corners in opposite directions so that each faces outwards.
    pen.face({{x0, 0, ramp.end}, {x0, h, ramp.brow}, {x0, h, ramp.crest}, {x0, 0, ramp.foot}}, kRampConcrete, 0.8f);
    pen.face({{x1, 0, ramp.foot}, {x1, h, ramp.crest}, {x1, h, ramp.brow}, {x1, 0, ramp.end}}, kRampConcrete, 0.8f);
    // White along the top edges, where the rider judges the width: only the yard's yellow lines fail him.
    for (const float x : {x0 + 0.06f, x1 - 0.06f}) {
        const float lift = 0.01f;
        pen.face({{x - 0.06f, lift, ramp.foot},
                  {x - 0.06f, h + lift, ramp.crest},
                  {x + 0.06f, h + lift, ramp.crest},
                  {x + 0.06f, lift, ramp.foot}},
                 kStopWhite);
        pen.face({{x - 0.06f, h + lift, ramp.crest},
                  {x - 0.06f, h + lift, ramp.brow},
                  {x + 0.06f, h + lift, ramp.brow},
                  {x + 0.06f, h + lift, ramp.crest}},
                 kStopWhite);
        pen.face({{x - 0.06f, h + lift, ramp.brow},
                  {x - 0.06f, lift, ramp.end},
                  {x + 0.06f, lift, ramp.end},
                  {x + 0.06f, h + lift, ramp.brow}},
                 kStopWhite);
    }
}

// The board lies along x, and a short bevel at each end leads up to its height. Without the bevels
// a wheel would meet a vertical step.
void addPlank(SiteWork& work, const SchoolYard& yard) {
    const Pen& pen = work.sketch.shell;
    const float h = yard.plankHeight;
    const Vec2 min = yard.plankMin;
    const Vec2 max = yard.plankMax;
    pen.box({raised(min, 0), raised(max, h)}, kTimber);
    constexpr float kBevel = 0.2f;
    const Vec3 start[] = {{min.x - kBevel, 0, min.y}, {min.x - kBevel, 0, max.y}, {min.x, h, max.y}, {min.x, h, min.y}};
    const Vec3 finish[] = {
        {max.x, h, min.y}, {max.x, h, max.y}, {max.x + kBevel, 0, max.y}, {max.x + kBevel, 0, min.y}};
    const Vec3 board[] = {{min.x, h, min.y}, {min.x, h, max.y}, {max.x, h, max.y}, {max.x, h, min.y}};
    for (const auto& quad : {start, finish, board}) {
        // This compares addresses, as the list holds pointers to the arrays. The board's top is
        // already drawn by the box, so only the bevels need faces, but all three need a floor.
        if (quad != board) pen.face({quad[0], quad[1], quad[2], quad[3]}, kTimber.darker(0.85f));
        work.collideFloor(quad[0], quad[1], quad[2], quad[3]);
    }
}

/// The octagon on its post, facing a rider who comes along `towards`.
void addStopSign(const Sketch& sketch, Vec2 foot, Vec2 towards) {
    const Sketch post = sketch.at(raised(foot, 0), headingOf(towards));
    post.solid(Block::standing({}, {0.07f, 2.35f, 0.07f}), kSteel);
    // Eight segments make the octagon. The red disc is 0.04 smaller and a little nearer the rider,
    // which leaves a white border, and the lettering stands further out still.
    post.shell.disc({0, 2.0f, -0.05f}, 0.42f, 8, paint(0xf4f2ec));
    post.shell.disc({0, 2.0f, -0.055f}, 0.38f, 8, paint(0xc92f27));
    // The back is a separate disc in a frame turned right round, so it shows plain steel to anyone
    // coming the other way.
    sketch.at(raised(foot, 0), headingOf(-towards)).shell.disc({0, 2.0f, -0.045f}, 0.42f, 8, kSteel);
    Wall(post, Block::standing({0, 1.6f, -0.065f}, {0.62f, 0.8f, 0.004f}), Side::Front)
        .sign(0, 0.33f, {0.6f, 0.15f}, signFor("PARE"));
}

} // namespace

// Stacks three bands whose radius and height match at each joint, 0.28 and 0.42, so no gap shows
// between the colours. It only draws; a caller that wants a solid cone must add the collision.
void addTrafficCone(const Pen& pen, Vec3 foot) {
    pen.lathe(foot, {{0.2f, 0}, {0.13f, 0.05f}, {0.085f, 0.28f}}, 8, kConeOrange);
    pen.lathe(foot, {{0.085f, 0.28f}, {0.06f, 0.42f}}, 8, kWhiteTrim);
    pen.lathe(foot, {{0.06f, 0.42f}, {0, 0.66f}}, 8, kConeOrange);
    pen.face({{-0.2f, 0.002f, -0.2f}, {-0.2f, 0.002f, 0.2f}, {0.2f, 0.002f, 0.2f}, {0.2f, 0.002f, -0.2f}},
             paint(0x2a2a2c));
}

void modelDrivingSchool(SiteWork& work) {
    const Sketch& sketch = work.sketch;
    const SchoolYard& yard = schoolYard();
    work.pave(kYardTarmac);
    work.fenceIn(SchoolGrounds::kYard, Cutout::ChainLink, Color::grey(0.8f));
    addOffice(sketch, {SchoolGrounds::kOfficeMin, SchoolGrounds::kOfficeMax}, paint(0xf7e9c4, Surface::Plaster),
              "Autoescola");
    addSignpost(sketch, SchoolGrounds::kSignpost, SchoolGrounds::kSignpostWidth, 2.6f, signFor("Autoescola"));
    addParkingBays(work, {-15.5f, 59.5f}, 4, {3, 5.5f});

    // The yard's edge is white; only its yellow lines fail the exam.
    work.paintOutline(yard.min + Vec2{0.5f, 0.5f}, yard.max - Vec2{0.5f, 0.5f}, kWhiteTrim);
    for (const std::vector<Vec2>& line : yard.lines) {
        // Starting at 1 pairs each point with the one before, so a line of fewer than two points
        // draws nothing.
        for (size_t i = 1; i < line.size(); ++i) {
            stripe(sketch.shell, line[i - 1], line[i], yard.lineWidth, kPaintHeight, kYardYellow);
        }
    }
    addPlank(work, yard);
    addRamp(work, yard.ramp);
    for (const SchoolYard::Stop& stop : yard.stops) {
        const Vec2 across = rightOf(stop.direction) * stop.halfWidth;
        // Shifting by half the line's width puts its near edge exactly on the stop point and all
        // the paint beyond it.
        const Vec2 middle = stop.point + stop.direction * (kStopLine / 2);
        // A stop can lie on the ramp, where paint at ground height would be buried in the
        // concrete.
        const float y = yard.ramp.heightAt(middle) + kPaintHeight;
        stripe(sketch.shell, middle - across, middle + across, kStopLine, y, kStopWhite);
        if (stop.kind == SchoolYard::StopKind::StopSign) {
            // The sign stands 0.7 outside the right end of the lane.
            addStopSign(sketch, stop.point + rightOf(stop.direction) * (stop.halfWidth + 0.7f), stop.direction);
        }
    }
    // The start box, and a spare stack of cones by the office.
    const Vec2 start = yard.route.front().second;
    work.paintOutline(start - Vec2{1.2f, 1.6f}, start + Vec2{1.2f, 1.6f}, kWhiteTrim);
    for (const Vec3 foot : {Vec3{5, 0, 60.5f}, Vec3{5.6f, 0, 60.9f}, Vec3{5.1f, 0, 61.4f}}) {
        addTrafficCone(sketch.detail, foot);
    }
    for (int step = 0; step < 4; ++step) {
        // Each cone is raised by only 0.09, so the four sit nested, with the top one's foot at
        // 0.27.
        addTrafficCone(sketch.detail, {6.4f, 0.09f * static_cast<float>(step), 60.6f});
    }

    work.paintFloor({8, 66}, {27.5f, 87.5f}, kLawn);
    // Tree positions come from SchoolGrounds, so the lawn painted above has to be adjusted by hand
    // if they move.
    work.plant(Species::Broadleaf, SchoolGrounds::kTrees[0].x, SchoolGrounds::kTrees[0].y, 1.1f);
    work.plant(Species::Ipe, SchoolGrounds::kTrees[1].x, SchoolGrounds::kTrees[1].y, 1);
}

} // namespace content::town
