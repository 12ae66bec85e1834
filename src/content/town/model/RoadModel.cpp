#include "content/town/model/RoadModel.h"

#include "content/kit/Noise.h"
#include "content/town/TownPlan.h"
#include "content/town/model/RoadWear.h"

namespace content::town {
namespace {

const Finish kAsphalt = paint(0x6b6c70, Surface::Asphalt);
const Finish kEarth = paint(0xbd8a5a, Surface::Ground);
const Finish kKerb = paint(0xe4e1d8, Surface::Concrete);
const Finish kGutter = paint(0x9c9a94, Surface::Concrete);
const Finish kWhitePaint = paint(0xfffff8, Surface::Asphalt);
const Finish kYellowPaint = paint(0xffd23c, Surface::Asphalt);

/// Marks lie this far over what they are painted on.
constexpr float kPaintLift = 0.012f;
constexpr float kLineWidth = 0.14f;
constexpr float kKerbWidth = 0.2f;
constexpr float kGutterWidth = 0.35f;
/// The back of a pavement goes down into the ground by this much, as far out.
constexpr float kSkirt = 0.9f;
constexpr size_t kDistantSections = 5;

} // namespace

Finish pavementAt(const TownPlan& plan, Vec2 point) {
    switch (districtAt(point)) {
    case District::Seafront:
        return plan.terrain.sampleAt(point).inland < 64 ? Finish{Surface::Mosaic} : paint(0xe6dcc8, Surface::Paving);
    case District::Centre: return paint(0xd2c8ba, Surface::Paving);
    case District::Houses: return paint(0xc9c6bb, Surface::Paving);
    default: return paint(0xb9b4a8, Surface::Concrete);
    }
}

namespace {

Finish surfaceOf(RoadKind kind) {
    switch (kind) {
    case RoadKind::Dirt: return kEarth;
    case RoadKind::Alley: return paint(0x96918a, Surface::Cobbles);
    default: return kAsphalt;
    }
}

/// A band along the road from one section to the next. Its edges are given as offsets to the right and heights.
void band(const Pen& pen, const RoadSection& from, const RoadSection& to, Vec2 left, Vec2 right, const Finish& finish) {
    const Vec3 normal =
        cross(to.centre - from.centre, from.at(right.x, right.y) - from.at(left.x, left.y)).normalized();
    const auto corner = [&](const RoadSection& section, Vec2 edge, float across) {
        return pen.vertex(section.at(edge.x, edge.y), normal, Vec2{across, section.along} / repeatSize(finish.surface),
                          finish);
    };
    const float width = distance(left, right);
    const uint32_t first = corner(from, left, 0);
    corner(to, left, 0);
    corner(to, right, width);
    corner(from, right, width);
    pen.triangle(first, first + 1, first + 2);
    pen.triangle(first, first + 2, first + 3);
}

void line(const Pen& pen, const RoadSection& from, const RoadSection& to, float offset, float width,
          const Finish& finish) {
    band(pen, from, to, {offset - width / 2, kPaintLift}, {offset + width / 2, kPaintLift}, finish);
}

/// The kerb and pavement on the sections' right.
void modelSide(const TownPlan& plan, const Sketch& sketch, const Stretch& stretch, const RoadSection& from,
               const RoadSection& to) {
    const float kerb = stretch.profile.halfWidth;
    const float back = stretch.profile.outerWidth();
    if (stretch.profile.pavementWidth == 0) {
        band(sketch.shell, from, to, {kerb, 0}, {kerb + 2 * kSkirt, -0.3f}, kEarth);
        return;
    }
    const Finish pavement = pavementAt(plan, planar(from.at(back)));
    band(sketch.shell, from, to, {kerb, kKerbHeight}, {back, kKerbHeight}, pavement);
    band(sketch.shell, from, to, {kerb - 0.04f, 0}, {kerb, kKerbHeight}, kKerb);
    band(sketch.shell, from, to, {back, kKerbHeight}, {back + kSkirt, -kSkirt}, kGutter);
    const float top = kKerbHeight + kPaintLift / 2;
    band(sketch.detail, from, to, {kerb, top}, {kerb + kKerbWidth, top}, kKerb);
    line(sketch.detail, from, to, kerb - kGutterWidth / 2, kGutterWidth, kGutter);
}

bool hasCrossings(const Stretch& stretch) {
    return stretch.kind <= RoadKind::Street &&
           districtAt(planar(stretch.sectionAt(stretch.length() / 2).centre)) != District::Countryside;
}

/// Lane paint worn by the tyres, more in some places than others, but never so much that a line goes.
Finish worn(const Finish& paint, const RoadSection& section) {
    const float wear = 0.3f * hashNoise(math::toInt(section.centre.x), math::toInt(section.centre.z), 7);
    return {paint.surface, lerp(paint.tint, kAsphalt.tint, wear), paint.strip};
}

void markLanes(const Pen& pen, const Stretch& stretch, size_t index) {
    const RoadSection& from = stretch.sections[index - 1];
    const RoadSection& to = stretch.sections[index];
    const RoadProfile& profile = stretch.profile;
    const bool byCrossing = index == 1 || index + 1 == stretch.sections.size();
    if (stretch.kind == RoadKind::Dirt || stretch.kind == RoadKind::Alley || (byCrossing && hasCrossings(stretch))) {
        return;
    }
    const bool dash = index % 3 == 0;
    const Finish yellow = worn(kYellowPaint, from);
    const Finish white = worn(kWhitePaint, from);
    if (profile.lanesEachWay == 1 && dash) {
        line(pen, from, to, 0, kLineWidth, yellow);
    }
    for (const float side : {-1.f, 1.f}) {
        if (profile.lanesEachWay > 1) {
            line(pen, from, to, side * kLineWidth, kLineWidth, yellow);
            if (dash) {
                line(pen, from, to, side * kLaneWidth, kLineWidth, white);
            }
        }
        if (stretch.kind == RoadKind::Highway || stretch.kind == RoadKind::Country) {
            line(pen, from, to, side * (profile.laneOffset(profile.lanesEachWay - 1) + 1.85f), kLineWidth, white);
        }
    }
}

/// The ruts of a dirt road.
void addRuts(const Pen& pen, const Stretch& stretch, const RoadSection& from, const RoadSection& to) {
    if (stretch.kind != RoadKind::Dirt) return;
    for (const float offset : {-2.1f, -0.7f, 0.7f, 2.1f}) {
        line(pen, from, to, offset, 0.5f, kEarth.darker(0.93f));
    }
}

/// White posts along the open road, which give a rider a sense of speed. They bend rather than collide.
void addMarkerPosts(const Pen& pen, const Stretch& stretch, const RoadSection& section) {
    const District district = districtAt(planar(section.centre));
    if (stretch.kind == RoadKind::Dirt || (district != District::Countryside && district != District::MansionHill)) {
        return;
    }
    for (const float side : {-1.f, 1.f}) {
        const Block post =
            Block::standing(section.at(side * (stretch.profile.halfWidth + 0.8f), -0.2f), {0.13f, 1.15f, 0.13f});
        pen.box(post, kKerb);
        pen.walls(post.grown(0.006f).between(post.max.y - 0.28f, post.max.y - 0.1f), paint(0xd8302c));
    }
}

void modelStretch(const TownPlan& plan, Patch& patch, const Stretch& stretch) {
    const float halfWidth = stretch.profile.halfWidth;
    const Finish surface = surfaceOf(stretch.kind);
    bool inPatch = false;
    for (size_t i = 1; i < stretch.sections.size(); ++i) {
        const RoadSection& from = stretch.sections[i - 1];
        const RoadSection& to = stretch.sections[i];
        // A group of sections belongs to one patch, as its distant stand-in does.
        const size_t groupStart = (i - 1) / kDistantSections * kDistantSections;
        const size_t groupEnd = std::min(groupStart + kDistantSections, stretch.sections.size() - 1);
        if (!patch.contains(planar(stretch.sections[(groupStart + groupEnd) / 2].centre))) {
            continue;
        }
        inPatch = true;
        const Sketch sketch = patch.worldSketch(planar(from.centre));
        band(sketch.shell, from, to, {-halfWidth, 0}, {halfWidth, 0}, surface);
        modelSide(plan, sketch, stretch, from, to);
        modelSide(plan, sketch, stretch, to.reversed(), from.reversed());
        markLanes(sketch.shell, stretch, i);
        addRuts(sketch.detail, stretch, from, to);
        if (i == groupStart + kDistantSections / 2) {
            addMarkerPosts(sketch.shell, stretch, to);
        }
        if (i == groupEnd) {
            const RoadSection& start = stretch.sections[groupStart];
            const float back = stretch.profile.outerWidth();
            band(sketch.distant, start, to, {-halfWidth, 0}, {halfWidth, 0}, surface);
            if (back > halfWidth) {
                band(sketch.distant, start, to, {-back, -0.12f}, {back, -0.12f}, pavementAt(plan, planar(to.centre)));
            }
        }
    }
    if (!inPatch) return;
    for (const RoadMark& mark : roadWear(plan, stretch)) {
        const Vec3 middle = stretch.sectionAt((mark.fromAlong + mark.toAlong) / 2).at((mark.left + mark.right) / 2);
        if (patch.contains(planar(middle))) drawRoadMark(patch.worldSketch(planar(middle)).detail, stretch, mark);
    }
}

void markCrossing(const Pen& pen, const Stretch& stretch, const JunctionArm& arm, bool stopLine) {
    constexpr float kStripe = 0.45f;
    const auto outward = [&](float along) { return stretch.travelled(arm.starts, along); };
    const float reach = stretch.profile.halfWidth - 0.9f;
    const int stripes = math::roundToInt(reach / kStripe);
    for (int stripe = 0; stripe <= stripes; ++stripe) {
        line(pen, outward(0.2f), outward(3.1f),
             math::lerp(-reach, reach, static_cast<float>(stripe) / static_cast<float>(stripes)), kStripe, kWhitePaint);
    }
    if (stopLine) {
        line(pen, outward(kCrossingDepth - 0.4f), outward(kCrossingDepth), -reach / 2 - 0.3f, reach, kWhitePaint);
    }
}

void modelCorner(const TownPlan& plan, const Sketch& sketch, const JunctionCorner& corner) {
    const Vec3 lift{0, kKerbHeight, 0};
    const Finish pavement = pavementAt(plan, planar(corner.back[corner.back.size() / 2]));
    for (size_t i = 1; i < corner.kerb.size(); ++i) {
        // Walking from i to i - 1, the pavement is on the right.
        const Vec3 from = corner.kerb[i];
        const Vec3 to = corner.kerb[i - 1];
        const Vec3 fromOut = (corner.back[i] - from).normalized();
        const Vec3 toOut = (corner.back[i - 1] - to).normalized();
        if (!corner.paved) {
            const Vec3 drop{0, 0.3f, 0};
            sketch.shell.face({from, to, to + toOut * 2 * kSkirt - drop, from + fromOut * 2 * kSkirt - drop}, kEarth);
            continue;
        }
        const Vec3 fromBack = corner.back[i] + lift;
        const Vec3 toBack = corner.back[i - 1] + lift;
        const Vec3 drop{0, kSkirt + kKerbHeight, 0};
        sketch.shell.face({from + lift, to + lift, toBack, fromBack}, pavement);
        sketch.shell.face({from - fromOut * 0.04f, to - toOut * 0.04f, to + lift, from + lift}, kKerb);
        sketch.shell.face({fromBack, toBack, toBack + toOut * kSkirt - drop, fromBack + fromOut * kSkirt - drop},
                          kGutter);
        const Vec3 top{0, kKerbHeight + kPaintLift / 2, 0};
        const Vec3 paintLift{0, kPaintLift, 0};
        sketch.detail.face({from + top, to + top, to + top + toOut * kKerbWidth, from + top + fromOut * kKerbWidth},
                           kKerb);
        sketch.detail.face({from + paintLift - fromOut * kGutterWidth, to + paintLift - toOut * kGutterWidth,
                            to + paintLift, from + paintLift},
                           kGutter);
    }
}

void modelJunction(const TownPlan& plan, Patch& patch, const Junction& junction) {
    const Sketch sketch = patch.worldSketch(planar(junction.centre));
    const Finish surface = surfaceOf(junction.kind);
    for (size_t index = 0; index < junction.corners.size(); ++index) {
        const std::vector<Vec3>& kerb = junction.corners[index].kerb;
        const Vec3 nextKerb = junction.corners[(index + 1) % junction.corners.size()].kerb.front();
        for (size_t i = 0; i < kerb.size(); ++i) {
            sketch.shell.face({junction.centre, kerb[i], i + 1 < kerb.size() ? kerb[i + 1] : nextKerb}, surface);
        }
        sketch.distant.face({junction.centre, kerb.front(), kerb.back()}, surface);
        sketch.distant.face({junction.centre, kerb.back(), nextKerb}, surface);
        modelCorner(plan, sketch, junction.corners[index]);

        const Stretch& stretch = plan.roads.stretchOf(junction.arms[index]);
        if (hasCrossings(stretch)) {
            markCrossing(sketch.shell, stretch, junction.arms[index],
                         junction.hasLights || stretch.kind > junction.kind);
        }
    }
}

} // namespace

void modelRoads(const TownPlan& plan, Patch& patch) {
    for (const Stretch& stretch : plan.roads.stretches) {
        modelStretch(plan, patch, stretch);
    }
    for (const Junction& junction : plan.roads.junctions) {
        if (patch.contains(planar(junction.centre))) {
            modelJunction(plan, patch, junction);
        }
    }
}

} // namespace content::town
