/*
 * Draws the roads that lie in a patch: carriageways, kerbs, pavements, lane paint, junctions,
 * crossings and bus bays. Stretches are cut into groups of sections, and a group goes to the patch
 * that holds its middle section; a junction goes by its centre and a bus bay by its stop. Nearly
 * everything along a stretch is made of `band`, a quad between two sections, and the left side is
 * drawn by reversing the sections and reusing the code for the right. `pavementAt` and `busBayOf`
 * also serve callers outside.
 */
#include "content/town/model/RoadModel.h"

#include "content/kit/Noise.h"
#include "content/town/TownPlan.h"
#include "content/town/model/RoadWear.h"

#include <array>

namespace content::town {
namespace {

const Finish kAsphalt = paint(0x6b6c70, Surface::Asphalt);
const Finish kEarth = paint(0xbd8a5a, Surface::Ground);
const Finish kKerb = paint(0xe4e1d8, Surface::Concrete);
const Finish kGutter = paint(0x9c9a94, Surface::Concrete);
// Paint keeps the asphalt's surface and changes only the tint, so the road's grain shows through
// it.
const Finish kWhitePaint = paint(0xfffff8, Surface::Asphalt);
const Finish kYellowPaint = paint(0xffd23c, Surface::Asphalt);

/// Marks lie this far over what they are painted on.
constexpr float kPaintLift = 0.012f;
constexpr float kLineWidth = 0.14f;
constexpr float kKerbWidth = 0.2f;
constexpr float kGutterWidth = 0.35f;
/// The back of a pavement goes down into the ground by this much, as far out.
constexpr float kSkirt = 0.9f;
// From afar, up to this many bands are drawn as one.
constexpr size_t kDistantSections = 5;

} // namespace

Finish pavementAt(const TownPlan& plan, Vec2 point) {
    // The default also takes in the districts not named here, so a new district gets plain
    // concrete until it has a case.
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
    // One normal serves all four corners, so the band is shaded flat. It comes from the way ahead
    // and the width, so the two sections must not have the same centre.
    const Vec3 normal =
        cross(to.centre - from.centre, from.at(right.x, right.y) - from.at(left.x, left.y)).normalized();
    // The picture is laid in metres, by the distance from the left edge and the section's `along`,
    // then divided by the size of its repeat. Neighbouring bands share a section and so its
    // `along`, which lets the picture run on from one to the next.
    const auto corner = [&](const RoadSection& section, Vec2 edge, float across) {
        return pen.vertex(section.at(edge.x, edge.y), normal, Vec2{across, section.along} / repeatSize(finish.surface),
                          finish);
    };
    const float width = distance(left, right);
    // Only the first index is kept: the triangles count on the four corners being added one after
    // another in this order.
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
    // The verge reaches 2 * 0.9 = 1.8 m out and falls by 0.3. `modelCorner` uses the same figures,
    // so that the two meet at a junction's mouth.
    if (stretch.profile.pavementWidth == 0) {
        band(sketch.shell, from, to, {kerb, 0}, {kerb + 2 * kSkirt, -0.3f}, kEarth);
        return;
    }
    const Finish pavement = pavementAt(plan, planar(from.at(back)));
    band(sketch.shell, from, to, {kerb, kKerbHeight}, {back, kKerbHeight}, pavement);
    // The kerb's face leans: its foot is 4 cm further into the road than its top.
    band(sketch.shell, from, to, {kerb - 0.04f, 0}, {kerb, kKerbHeight}, kKerb);
    band(sketch.shell, from, to, {back, kKerbHeight}, {back + kSkirt, -kSkirt}, kGutter);
    // The kerb stone is a strip 6 mm over the pavement, drawn only in the detail, and the gutter
    // is a strip on the asphalt that ends at the kerb line.
    const float top = kKerbHeight + kPaintLift / 2;
    band(sketch.detail, from, to, {kerb, top}, {kerb + kKerbWidth, top}, kKerb);
    line(sketch.detail, from, to, kerb - kGutterWidth / 2, kGutterWidth, kGutter);
}

bool hasCrossings(const Stretch& stretch) {
    // This comparison, like those in `modelJunction` and `busBayOf`, relies on the order of the
    // values in `RoadKind`. The district at the middle of the stretch answers for both its ends.
    return stretch.kind <= RoadKind::Street &&
           districtAt(planar(stretch.sectionAt(stretch.length() / 2).centre)) != District::Countryside;
}

/// Lane paint worn by the tyres, more in some places than others, but never so much that a line goes.
Finish worn(const Finish& paint, const RoadSection& section) {
    // The noise depends on the position in whole metres, so a spot wears the same whenever it is
    // drawn. The factor of 0.3 limits how far the tint moves towards the asphalt's.
    const float wear = 0.3f * hashNoise(math::toInt(section.centre.x), math::toInt(section.centre.z), 7);
    return {paint.surface, lerp(paint.tint, kAsphalt.tint, wear), paint.strip};
}

void markLanes(const Pen& pen, const Stretch& stretch, size_t index) {
    const RoadSection& from = stretch.sections[index - 1];
    const RoadSection& to = stretch.sections[index];
    const RoadProfile& profile = stretch.profile;
    // The first and the last band are where crossings are painted, so lane lines stay off them if
    // the stretch has crossings.
    const bool byCrossing = index == 1 || index + 1 == stretch.sections.size();
    if (stretch.kind == RoadKind::Dirt || stretch.kind == RoadKind::Alley || (byCrossing && hasCrossings(stretch))) {
        return;
    }
    // One band in three is painted, at index 3, 6, 9 and so on, so a dash is as long as the
    // sections are apart.
    const bool dash = index % 3 == 0;
    const Finish yellow = worn(kYellowPaint, from);
    const Finish white = worn(kWhitePaint, from);
    if (profile.lanesEachWay == 1 && dash) {
        line(pen, from, to, 0, kLineWidth, yellow);
    }
    for (const float side : {-1.f, 1.f}) {
        if (profile.lanesEachWay > 1) {
            // With more than one lane each way the middle gets two solid lines. They are centred
            // at -0.14 and 0.14 and 0.14 wide, which leaves a gap of 0.14 between them.
            line(pen, from, to, side * kLineWidth, kLineWidth, yellow);
            if (dash) {
                line(pen, from, to, side * kLaneWidth, kLineWidth, white);
            }
        }
        if (stretch.kind == RoadKind::Highway || stretch.kind == RoadKind::Country) {
            // The edge line lies 1.85 m beyond the centre of the outermost lane.
            line(pen, from, to, side * (profile.laneOffset(profile.lanesEachWay - 1) + 1.85f), kLineWidth, white);
        }
    }
}

/// The ruts of a dirt road.
void addRuts(const Pen& pen, const Stretch& stretch, const RoadSection& from, const RoadSection& to) {
    if (stretch.kind != RoadKind::Dirt) return;
    // Two pairs of ruts, one on each side of the middle, with 1.4 m between the wheels of a pair.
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
        // The post starts 0.2 under the road's level and is 1.15 long, so it stands 0.95 over it.
        const Block post =
            Block::standing(section.at(side * (stretch.profile.halfWidth + 0.8f), -0.2f), {0.13f, 1.15f, 0.13f});
        pen.box(post, kKerb);
        // The red band is 6 mm bigger all round than the post, so that it lies over the white.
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
        // Groups share their end sections: bands 1 to 5 run from section 0 to 5, and bands 6 to 10
        // from 5 to 10. The last group may be shorter: with 13 sections it runs from 10 to 12.
        const size_t groupEnd = std::min(groupStart + kDistantSections, stretch.sections.size() - 1);
        // The test uses the group's middle section and not the band's own, so that near bands and
        // the distant one that replaces them are in the same patch.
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
        // Posts come once to a group, at its third section; a last group of a single band gets
        // none.
        if (i == groupStart + kDistantSections / 2) {
            addMarkerPosts(sketch.shell, stretch, to);
        }
        if (i == groupEnd) {
            const RoadSection& start = stretch.sections[groupStart];
            const float back = stretch.profile.outerWidth();
            band(sketch.distant, start, to, {-halfWidth, 0}, {halfWidth, 0}, surface);
            if (back > halfWidth) {
                // One wide band 12 cm under the carriageway stands in for both pavements, since
                // only its sides show past the asphalt.
                band(sketch.distant, start, to, {-back, -0.12f}, {back, -0.12f}, pavementAt(plan, planar(to.centre)));
            }
        }
    }
    if (!inPatch) return;
    // Wear marks don't follow the groups: a mark goes to the patch that holds its own middle.
    for (const RoadMark& mark : roadWear(plan, stretch)) {
        const Vec3 middle = stretch.sectionAt((mark.fromAlong + mark.toAlong) / 2).at((mark.left + mark.right) / 2);
        if (patch.contains(planar(middle))) drawRoadMark(patch.worldSketch(planar(middle)).detail, stretch, mark);
    }
}

void markCrossing(const Pen& pen, const Stretch& stretch, const JunctionArm& arm, bool stopLine) {
    constexpr float kStripe = 0.45f;
    const auto outward = [&](float along) { return stretch.travelled(arm.starts, along); };
    const float reach = stretch.profile.halfWidth - 0.9f;
    // A half width of 3.5 gives a reach of 2.6, and 2.6 / 0.45 rounds to 6. That makes 7 stripes
    // 0.87 apart, so the gaps are about as wide as the stripes. The count must not be 0, as it
    // divides below.
    const int stripes = math::roundToInt(reach / kStripe);
    for (int stripe = 0; stripe <= stripes; ++stripe) {
        line(pen, outward(0.2f), outward(3.1f),
             math::lerp(-reach, reach, static_cast<float>(stripe) / static_cast<float>(stripes)), kStripe, kWhitePaint);
    }
    if (stopLine) {
        // Seen on the way out of the junction, traffic coming in is on the left. With a reach of
        // 2.6 the line spans -2.9 to -0.3, so it stays on that side of the middle.
        line(pen, outward(kCrossingDepth - 0.4f), outward(kCrossingDepth), -reach / 2 - 0.3f, reach, kWhitePaint);
    }
}

void modelCorner(const TownPlan& plan, const Sketch& sketch, const JunctionCorner& corner) {
    const Vec3 lift{0, kKerbHeight, 0};
    // One finish serves the whole corner, taken at the middle of its back edge, so a corner
    // between two districts does not change halfway.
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
        // The pavement's back edge is `kKerbHeight` up, so this drop ends at `-kSkirt`, level with
        // the skirt that `modelSide` draws.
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
        // The corners form a ring. The triangle from one corner's last kerb point to the next
        // corner's first fills the mouth of the arm between them, and the modulo closes the ring.
        const Vec3 nextKerb = junction.corners[(index + 1) % junction.corners.size()].kerb.front();
        for (size_t i = 0; i < kerb.size(); ++i) {
            sketch.shell.face({junction.centre, kerb[i], i + 1 < kerb.size() ? kerb[i + 1] : nextKerb}, surface);
        }
        // From afar a corner's curve is replaced by the straight line between its ends.
        sketch.distant.face({junction.centre, kerb.front(), kerb.back()}, surface);
        sketch.distant.face({junction.centre, kerb.back(), nextKerb}, surface);
        modelCorner(plan, sketch, junction.corners[index]);

        const Stretch& stretch = plan.roads.stretchOf(junction.arms[index]);
        if (hasCrossings(stretch)) {
            // Cars get a stop line at lights, and also where the stretch's kind comes after the
            // junction's in `RoadKind`.
            markCrossing(sketch.shell, stretch, junction.arms[index],
                         junction.hasLights || stretch.kind > junction.kind);
        }
    }
}

/// A quad of paint on the asphalt, its corners given as metres to the right of the way the traffic goes and along it,
/// clockwise from the nearest on the left as seen from above.
void paintQuad(const Pen& pen, const Stretch& stretch, bool forwards, std::array<Vec2, 4> corners,
               const Finish& finish) {
    // `travelled` measures from the end where the traffic enters, so the same corners serve both
    // directions.
    const auto place = [&](Vec2 corner) { return stretch.travelled(forwards, corner.y).at(corner.x, kPaintLift); };
    pen.face({place(corners[0]), place(corners[1]), place(corners[2]), place(corners[3])}, finish);
}

/// The strokes of the bay's word, in a letter's box of 1 by 1: left to right across the lane and from the near end
/// along it, as a driver coming up reads it. A stroke is four corners as `paintQuad` takes them.
using Stroke = std::array<Vec2, 4>;
// Stroke widths as shares of a letter's box. At 0.34 by 2.2 m an upright is about 9 cm wide and a
// cross stroke about 20 cm, since the letters are stretched along the road.
constexpr float kAcross = 0.26f, kAlong = 0.09f;

constexpr Stroke bar(float left, float near, float right, float far) {
    // The corners go near left, far left, far right, near right; swapped arguments would turn the
    // quad over.
    return {{{left, near}, {left, far}, {right, far}, {right, near}}};
}

std::vector<Stroke> lettersOf(char letter) {
    const Stroke left = bar(0, 0, kAcross, 1), right = bar(1 - kAcross, 0, 1, 1);
    const Stroke bottom = bar(0, 0, 1, kAlong), top = bar(0, 1 - kAlong, 1, 1);
    const Stroke middle = bar(0, 0.5f - kAlong / 2, 1, 0.5f + kAlong / 2);
    switch (letter) {
    // The circumflex belongs to the letter O itself, so the word can be kept in plain one-byte
    // characters and read one `char` at a time.
    case 'O':
        return {left,
                right,
                bottom,
                top,
                // The circumflex, beyond the letter.
                {{{0.08f, 1.08f}, {0.4f, 1.3f}, {0.6f, 1.3f}, {0.28f, 1.08f}}},
                {{{0.4f, 1.3f}, {0.6f, 1.3f}, {0.92f, 1.08f}, {0.72f, 1.08f}}}};
    // The slanting stroke runs from the far left to the near right.
    case 'N': return {left, right, {{{1 - kAcross, 0}, {0, 1}, {kAcross, 1}, {1, 0}}}};
    case 'I': return {bar(0.5f - kAcross / 2, 0, 0.5f + kAcross / 2, 1)};
    case 'B':
        return {left,
                bar(0, 1 - kAlong, 0.8f, 1),
                bar(0, 0.5f - kAlong / 2, 0.8f, 0.5f + kAlong / 2),
                bar(0, 0, 0.8f, kAlong),
                bar(1 - kAcross, 0.5f + kAlong / 2, 1, 1 - kAlong),
                bar(1 - kAcross, kAlong, 1, 0.5f - kAlong / 2)};
    case 'U': return {left, right, bottom};
    case 'S': return {top, bar(0, 0.5f, kAcross, 1 - kAlong), middle, bar(1 - kAcross, kAlong, 1, 0.5f), bottom};
    // A letter without strokes is left blank, but `markBusBay` still moves on by its width.
    default: return {};
    }
}

/// The bay a bus stops in, boxed in yellow on the asphalt before its shelter, with the word across the lane, worn as
/// the lane paint is.
void markBusBay(const BusBay& bay, const Prop& stop, Patch& patch) {
    constexpr float kLetterWidth = 0.34f, kLetterGap = 0.09f, kLetterLength = 2.2f;
    const Stretch& stretch = *bay.stretch;
    const bool forwards = bay.forwards;
    const float middle = (bay.nearEnd + bay.farEnd) / 2, nearEnd = bay.nearEnd, farEnd = bay.farEnd;
    const float inner = bay.inner, outer = bay.outer;
    const Pen pen = patch.worldSketch(planar(stop.placement.position)).shell;
    // The wear is taken once, at the middle of the bay, so the box and the word fade alike.
    const Finish yellow = worn(kYellowPaint, stretch.travelled(forwards, middle));
    const float w = kLineWidth;
    paintQuad(pen, stretch, forwards, bar(inner, nearEnd, inner + w, farEnd), yellow);
    paintQuad(pen, stretch, forwards, bar(outer - w, nearEnd, outer, farEnd), yellow);
    // The end lines fit between the side lines and don't overlap them at the corners.
    paintQuad(pen, stretch, forwards, bar(inner + w, nearEnd, outer - w, nearEnd + w), yellow);
    paintQuad(pen, stretch, forwards, bar(inner + w, farEnd - w, outer - w, farEnd), yellow);

    // The word, in the detail: from afar it is a smear.
    const Pen detail = patch.worldSketch(planar(stop.placement.position)).detail;
    constexpr std::string_view kWord = "ONIBUS";
    // Six letters and five gaps: 6 * 0.34 + 5 * 0.09 = 2.49, which fits between the lines of the 3
    // m bay.
    const float wordWidth = kLetterWidth * kWord.size() + kLetterGap * (kWord.size() - 1);
    float left = (inner + outer - wordWidth) / 2;
    for (const char letter : kWord) {
        for (const Stroke& stroke : lettersOf(letter)) {
            Stroke placed;
            for (size_t i = 0; i < stroke.size(); ++i) {
                // The letter's unit box is scaled to metres and centred lengthwise on the bay,
                // reaching 1.1 m either way from its middle.
                placed[i] = {left + stroke[i].x * kLetterWidth,
                             middle - kLetterLength / 2 + stroke[i].y * kLetterLength};
            }
            paintQuad(detail, stretch, forwards, placed, yellow);
        }
        left += kLetterWidth + kLetterGap;
    }
}

} // namespace

std::optional<BusBay> busBayOf(const TownPlan& plan, const Prop& stop) {
    // Across the outer lane, or the shoulder, from just inside the gutter: clear of the lines beside it.
    constexpr float kBayWidth = 3;
    const RoadNetwork::Nearest road = plan.roads.nearest(planar(stop.placement.position));
    // A stop gets no bay if no road is found or if the nearest one's kind comes after `Street`.
    if (!road.stretch || road.stretch->kind > RoadKind::Street) return std::nullopt;
    const Stretch& stretch = *road.stretch;
    // The stop should stand `kBusStopKerb` behind the kerb line; more than 1 m off that, the
    // shelter doesn't belong to this road's kerb.
    if (std::abs(std::abs(road.offset) - stretch.profile.halfWidth - kBusStopKerb) > 1) return std::nullopt;
    // Traffic keeps to the right, so the stop is on the right of the way its buses go.
    const bool forwards = road.offset > 0;
    // The bay is measured along the way its buses go. On a 200 m stretch, a stop at 60 on the
    // backward side is at 140.
    const float middle = forwards ? road.section.along : stretch.length() - road.section.along;
    const float nearEnd = middle - kBusBay / 2, farEnd = middle + kBusBay / 2;
    // The whole bay must lie clear of the crossings' depth at both ends, or none is marked.
    if (nearEnd < kCrossingDepth || farEnd > stretch.length() - kCrossingDepth) return std::nullopt;
    const float outer = stretch.profile.halfWidth - kGutterWidth - 0.1f;
    // A half width of 7 puts the bay from 3.55 to 6.55. The result points into the plan's
    // stretches, so the plan must outlive it.
    return BusBay{&stretch, forwards, nearEnd, farEnd, outer - kBayWidth, outer};
}

void modelRoads(const TownPlan& plan, Patch& patch) {
    for (const Stretch& stretch : plan.roads.stretches) {
        modelStretch(plan, patch, stretch);
    }
    for (const Junction& junction : plan.roads.junctions) {
        if (patch.contains(planar(junction.centre))) {
            modelJunction(plan, patch, junction);
        }
    }
    // The same test serves two lists. `roadside.props` holds other kinds as well, hence the check
    // of the kind, and a stop without a bay is passed over.
    const auto markIn = [&](const Prop& stop) {
        if (stop.kind == PropKind::BusStop && patch.contains(planar(stop.placement.position))) {
            if (const std::optional<BusBay> bay = busBayOf(plan, stop)) markBusBay(*bay, stop, patch);
        }
    };
    std::ranges::for_each(plan.roadside.props, markIn);
    std::ranges::for_each(plan.streetLife.busStops, markIn);
}

} // namespace content::town
