/*
 * Turns road centre lines into level junctions joined by sloping stretches, and finds the stretch
 * nearest a point. layOutRoads drives it: meeting points are found, roads are cut there into
 * spans, arms are sorted and set back, spans become stretches, and then junctions get their final
 * mouths and corners. Spans and stretches share one numbering, so an arm's index serves for both.
 * Each stage reads what the one before has settled, so the order matters.
 */
#include "content/town/plan/RoadNetwork.h"

#include "content/town/plan/Landform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content::town {
namespace {

/// A road this close to a meeting point takes part in it.
constexpr float kMeetingReach = 5;
constexpr float kSectionSpacing = 4;
constexpr float kCornerRadius = 5;
constexpr float kShortestSetback = 6;
// Gives a bend seven points. Keep it even, or squareOff puts no point on the apex itself.
constexpr int kCornerSteps = 6;
/// Sine of the least angle at which two arms make a corner; flatter ones just run into each other.
constexpr float kSquareCorner = 0.5f;
/// Length over which a road tips from a level junction into its slope.
constexpr float kSlopeEasing = 14;

/// A road between two meeting points, before the junctions have taken their share of it.
struct Span {
    const Road* road;
    float from;
    float to;
    float startSetback = kShortestSetback;
    float endSetback = kShortestSetback;
};

// Drops a newcomer less than 10 m from a known point, so the first to arrive wins: a road end 3 m
// from a crossing already found shares that crossing's junction.
void addMeeting(std::vector<Vec2>& meetings, Vec2 point) {
    if (std::ranges::none_of(meetings, [&](Vec2 known) { return distance(known, point) < 2 * kMeetingReach; })) {
        meetings.push_back(point);
    }
}

// Tests each segment of one line against each of the other. As a and b are whole segments and not
// unit vectors, lineCrossing answers in shares of a segment, and both shares must lie in 0..1 for
// the segments themselves to meet.
void addCrossings(std::vector<Vec2>& meetings, const std::vector<Vec2>& one, const std::vector<Vec2>& other) {
    for (size_t i = 1; i < one.size(); ++i) {
        for (size_t j = 1; j < other.size(); ++j) {
            const Vec2 a = one[i] - one[i - 1];
            const Vec2 b = other[j] - other[j - 1];
            // lineCrossing can't take parallel lines. Roads that join end to end in one direction
            // still get a meeting from their ends.
            if (std::abs(turnToRight(a, b)) < 1e-3f) {
                continue;
            }
            const float onOne = lineCrossing(one[i - 1], a, other[j - 1], b);
            const float onOther = lineCrossing(other[j - 1], b, one[i - 1], a);
            if (onOne >= 0 && onOne <= 1 && onOther >= 0 && onOther <= 1) {
                addMeeting(meetings, one[i - 1] + a * onOne);
            }
        }
    }
}

std::vector<Vec2> findMeetings(const std::vector<Road>& roads) {
    std::vector<Vec2> meetings;
    for (size_t i = 0; i < roads.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            addCrossings(meetings, roads[i].centreLine.points(), roads[j].centreLine.points());
        }
    }
    // Ends come after crossings, so that an end close to a crossing folds into it and doesn't
    // displace it.
    for (const Road& road : roads) {
        addMeeting(meetings, road.centreLine.points().front());
        addMeeting(meetings, road.centreLine.points().back());
    }
    return meetings;
}

size_t nearestJunction(const std::vector<Junction>& junctions, Vec2 point) {
    const auto gap = [&](const Junction& junction) { return distance(planar(junction.centre), point); };
    return static_cast<size_t>(std::ranges::min_element(junctions, {}, gap) - junctions.begin());
}

/// Cuts a road at its junctions, and gives each an arm whose mouth is still at the meeting point.
void cutRoad(const Road& road, std::vector<Junction>& junctions, std::vector<Span>& spans) {
    const Polyline& line = road.centreLine;
    std::vector<float> cuts{0, line.length()};
    for (const Junction& junction : junctions) {
        const Polyline::Nearest nearest = line.nearest(planar(junction.centre));
        const float fromEnds = std::min(nearest.along, line.length() - nearest.along);
        // A junction within 10 m of an end, measured along the road, is left to the cut already
        // there; another cut would leave hardly any room between setbacks of at least 6 m each.
        if (nearest.distance < kMeetingReach && fromEnds > 2 * kMeetingReach) {
            cuts.push_back(nearest.along);
        }
    }
    // A road that loops back on to itself passes its own last junction earlier on.
    const Vec2 end = line.points().back();
    // The last point is left out so that the search doesn't simply find the end itself. The loop
    // above takes one place per junction, so it can't cut at an earlier pass by the same one.
    const Polyline beforeEnd({line.points().begin(), line.points().end() - 1});
    if (line.points().size() > 2 && beforeEnd.nearest(end).distance < kMeetingReach) {
        const float along = beforeEnd.nearest(end).along;
        if (std::ranges::none_of(cuts, [&](float cut) { return std::abs(cut - along) < kMeetingReach; })) {
            cuts.push_back(along);
        }
    }
    std::ranges::sort(cuts);
    for (size_t i = 1; i < cuts.size(); ++i) {
        for (const bool starts : {true, false}) {
            const float along = starts ? cuts[i - 1] : cuts[i];
            const float outward = starts ? 1.f : -1.f;
            const Vec2 point = line.pointAt(along);
            // Looks 6 m into the span, nearer to where the mouth will be. At the far end it looks
            // back from the cut and flips the direction, so that both arms face away from their
            // junctions.
            const Vec2 direction = line.directionAt(along + outward * kShortestSetback) * outward;
            // The span is pushed after its arms, so its index is the present size of the list. The
            // height stays 0 until finishJunction; setBackArms works in plan only.
            junctions[nearestJunction(junctions, point)].arms.push_back(
                {static_cast<int>(spans.size()), starts, {raised(point, 0), direction}});
        }
        spans.push_back({&road, cuts[i - 1], cuts[i]});
    }
}

/// Moves each arm's mouth out until the kerbs of neighbouring arms have room for a rounded corner.
void setBackArms(const Junction& junction, std::vector<Span>& spans) {
    for (size_t i = 0; i < junction.arms.size(); ++i) {
        const JunctionArm& arm = junction.arms[i];
        const JunctionArm& next = junction.arms[(i + 1) % junction.arms.size()];
        const auto widthOf = [&](const JunctionArm& of) {
            return spans[static_cast<size_t>(of.stretch)].road->profile.halfWidth;
        };
        const auto require = [&](const JunctionArm& of, float setback) {
            Span& span = spans[static_cast<size_t>(of.stretch)];
            float& current = of.starts ? span.startSetback : span.endSetback;
            current = std::max(current, setback);
        };
        const Vec2 one = arm.mouth.forward;
        const Vec2 other = next.mouth.forward;
        // A sine under 0.5 takes in turns of less than 30 degrees, more than 150 and past 180.
        // Such arms only get a length to change width in: half-widths of 8.2 and 4.2 m give 6 + 2
        // * 4 = 14 m.
        if (turnToRight(one, other) < kSquareCorner) {
            const float taper = kShortestSetback + 2 * std::abs(widthOf(arm) - widthOf(next));
            require(arm, taper);
            require(next, taper);
            continue;
        }
        const Vec2 oneKerb = planar(arm.mouth.at(widthOf(arm)));
        const Vec2 otherKerb = planar(next.mouth.at(-widthOf(next)));
        // (1 + cos) / sin is the cotangent of half the angle; times the radius, it is how far from
        // the kerbs' crossing an arc touches them. That is 5 m at right angles and about 18.7 m at
        // 30 degrees. Wider angles keep the 5 m.
        const float leg = kCornerRadius * std::max(1.f, (1 + dot(one, other)) / turnToRight(one, other));
        // At a right angle between half-widths of 8.2 and 4.2 m, the wider arm goes back 4.2 + 5 =
        // 9.2 m and the narrower one 8.2 + 5 = 13.2 m.
        require(arm, lineCrossing(oneKerb, one, otherKerb, other) + leg);
        require(next, lineCrossing(otherKerb, other, oneKerb, one) + leg);
    }
}

/// Rises from 0 to 1 over `length`, steadily but for a level start and end.
float easedShare(float along, float length) {
    // On a short run the two easings meet in the middle. A length of 100 has an easing of 14 and a
    // total of 86, so 14 m along gives 7 / 86, about 0.08, and half way gives 0.5.
    const float easing = std::min(kSlopeEasing, length / 2);
    const auto covered = [&](float run) { return run < easing ? run * run / (2 * easing) : run - easing / 2; };
    const float total = length - easing;
    return along < length / 2 ? covered(along) / total : 1 - covered(length - along) / total;
}

Stretch layStretch(const Span& span, const std::vector<Junction>& junctions, const Landform& land) {
    const Polyline& line = span.road->centreLine;
    const float length = span.to - span.from - span.startSetback - span.endSetback;
    // A length of 50 m gives 13 steps, so 14 sections about 3.85 m apart.
    const int steps = std::max(2, static_cast<int>(std::ceil(length / kSectionSpacing)));
    const auto junctionLift = [&](float along) {
        return junctions[nearestJunction(junctions, line.pointAt(along))].centre.y - land.gradeAt(line.pointAt(along));
    };
    const float startLift = junctionLift(span.from);
    const float endLift = junctionLift(span.to);

    Stretch stretch{span.road->name, span.road->kind, span.road->profile, {}};
    for (int step = 0; step <= steps; ++step) {
        const float along = length * static_cast<float>(step) / static_cast<float>(steps);
        const float share = easedShare(along, length);
        // The ground is read from meeting point to meeting point, squeezed in between the mouths.
        // At share 0 or 1 the ground and the lift add up to the junction's height, so the road
        // opens level with it.
        const float height =
            land.gradeAt(line.pointAt(std::lerp(span.from, span.to, share))) + std::lerp(startLift, endLift, share);
        const float onRoad = span.from + span.startSetback + along;
        stretch.sections.push_back({raised(line.pointAt(onRoad), height), line.directionAt(onRoad), along});
    }
    return stretch;
}

/// Moves the points of a bend on to its two tangents, where the lots behind it end.
void squareOff(std::vector<Vec3>& bend, Vec2 inward, Vec2 outward) {
    const Vec3 start = bend.front();
    const Vec3 end = bend.back();
    const Vec3 apex = start + raised(inward * lineCrossing(planar(start), inward, planar(end), outward), 0);
    for (int step = 1; step < kCornerSteps; ++step) {
        // Runs over two legs: step 3 of 6 gives 1 and lands on the apex, and steps 4 and 5 go on
        // towards the end.
        const float share = 2 * static_cast<float>(step) / kCornerSteps;
        bend[step] = share < 1 ? lerp(start, apex, share) : lerp(apex, end, share - 1);
    }
}

JunctionCorner layCorner(const RoadNetwork& network, const JunctionArm& arm, const JunctionArm& next) {
    const RoadProfile& one = network.stretchOf(arm).profile;
    const RoadProfile& other = network.stretchOf(next).profile;
    const auto bend = [&](float oneOffset, float otherOffset) {
        std::vector<Vec3> points{arm.mouth.at(oneOffset)};
        const Vec3 end = next.mouth.at(-otherOffset);
        for (int step = 1; step < kCornerSteps; ++step) {
            const float share = static_cast<float>(step) / kCornerSteps;
            points.push_back(raised(
                bendBetween(planar(points[0]), -arm.mouth.forward, planar(end), next.mouth.forward, share), end.y));
        }
        points.push_back(end);
        return points;
    };
    constexpr float kNarrowestPavement = 0.6f;
    const auto backOffset = [&](const RoadProfile& of) {
        // Even a road without pavement gets a strip of 0.6 m, so the back stays clear of the kerb.
        return of.halfWidth + std::max(of.pavementWidth, kNarrowestPavement);
    };
    JunctionCorner corner{bend(one.halfWidth, other.halfWidth), bend(backOffset(one), backOffset(other)),
                          one.pavementWidth > 0 || other.pavementWidth > 0};
    // A narrow pavement has no room for a square corner behind its rounded kerb.
    if (turnToRight(arm.mouth.forward, next.mouth.forward) > kSquareCorner &&
        std::min(one.pavementWidth, other.pavementWidth) > kCornerRadius / 2) {
        squareOff(corner.back, -arm.mouth.forward, next.mouth.forward);
    }
    return corner;
}

// Settles all the mouths before laying a corner, as each corner reads the mouth of the next arm
// too.
void finishJunction(Junction& junction, RoadNetwork& network) {
    int avenues = 0;
    for (JunctionArm& arm : junction.arms) {
        Stretch& stretch = network.stretches[static_cast<size_t>(arm.stretch)];
        RoadSection& end = arm.starts ? stretch.sections.front() : stretch.sections.back();
        end.centre.y = junction.centre.y;
        arm.mouth = arm.starts ? end : end.reversed();
        avenues += stretch.kind == RoadKind::Avenue ? 1 : 0;
        // RoadKind lists the most important first, so the smallest value wins.
        junction.kind = std::min(junction.kind, stretch.kind);
    }
    for (size_t i = 0; i < junction.arms.size(); ++i) {
        junction.corners.push_back(layCorner(network, junction.arms[i], junction.arms[(i + 1) % junction.arms.size()]));
    }
    // Two avenues that cross give four avenue arms and one that ends on another gives three; an
    // avenue crossed by a street has two and gets no lights.
    junction.hasLights = avenues >= 3;
}

} // namespace

// Even spacing turns a distance straight into an index: 10 m into a 50 m stretch of 14 sections is
// 0.2 * 13 = 2.6, so 0.6 of the way from section 2 to section 3. Distances past either end are
// clamped. Needs at least two sections and a length above 0.
RoadSection Stretch::sectionAt(float along) const {
    const float place = std::clamp(along / length(), 0.f, 1.f) * static_cast<float>(sections.size() - 1);
    const size_t index = std::min(static_cast<size_t>(place), sections.size() - 2);
    const float share = place - static_cast<float>(index);
    const RoadSection& before = sections[index];
    const RoadSection& after = sections[index + 1];
    return {lerp(before.centre, after.centre, share), lerp(before.forward, after.forward, share).normalized(),
            std::lerp(before.along, after.along, share)};
}

// Splits each stretch into runs of up to eight sections, so 14 make runs of 8 and 6. Call it again
// after changing the stretches, as the runs hold indices and boxes that go stale.
void RoadNetwork::gatherSectionRuns() {
    constexpr size_t kRunLength = 8;
    // Wider than the centres by far more than rounding can move a distance.
    const Vec2 margin{0.05f, 0.05f};
    sectionRuns.clear();
    size_t order = 0;
    for (size_t index = 0; index < stretches.size(); ++index) {
        const std::vector<RoadSection>& sections = stretches[index].sections;
        for (size_t first = 0; first < sections.size(); first += kRunLength) {
            SectionRun run{index,
                           first,
                           std::min(first + kRunLength, sections.size()),
                           order + first,
                           planar(sections[first].centre),
                           planar(sections[first].centre)};
            for (size_t i = first; i < run.end; ++i) {
                run.low = minEach(run.low, planar(sections[i].centre));
                run.high = maxEach(run.high, planar(sections[i].centre));
            }
            run.low -= margin;
            run.high += margin;
            sectionRuns.push_back(run);
        }
        order += sections.size();
    }
}

// Finds the nearest section centre, then slides along the stretch to the point's own place. The
// network needs at least one section. The result points into stretches, so it lasts only while
// that vector is left alone.
RoadNetwork::Nearest RoadNetwork::nearest(Vec2 point) const {
    Nearest best;
    float bestGap = std::numeric_limits<float>::max();
    if (sectionRuns.empty()) {
        for (const Stretch& stretch : stretches) {
            for (const RoadSection& section : stretch.sections) {
                if (const float gap = distance(planar(section.centre), point); gap < bestGap) {
                    bestGap = gap;
                    best = {&stretch, section};
                }
            }
        }
    } else {
        // The run nearest the point first, so that most others are passed over by their boxes; an equal gap goes to
        // the section that a walk of every stretch in turn meets first.
        size_t bestOrder = 0;
        const auto boxGap = [&](const SectionRun& run) {
            // Squared distance to the box, and 0 inside it, where both differences are negative
            // and the outer maxEach replaces them.
            return maxEach(maxEach(run.low - point, point - run.high), Vec2{}).lengthSquared();
        };
        const auto walk = [&](const SectionRun& run) {
            const Stretch& stretch = stretches[run.stretch];
            for (size_t i = run.first; i < run.end; ++i) {
                const float gap = distance(planar(stretch.sections[i].centre), point);
                const size_t order = run.order + (i - run.first);
                if (gap < bestGap || (gap == bestGap && order < bestOrder)) {
                    bestGap = gap;
                    bestOrder = order;
                    best = {&stretch, stretch.sections[i]};
                }
            }
        };
        const auto nearestRun = std::ranges::min_element(sectionRuns, {}, boxGap);
        walk(*nearestRun);
        for (const SectionRun& run : sectionRuns) {
            // An equal gap still counts, since that run may hold an equally near section of
            // earlier order.
            if (&run != &*nearestRun && boxGap(run) <= bestGap * bestGap) walk(run);
        }
    }
    // Projects the point on the section's direction: 1.5 m ahead of a section at 20 m gives 21.5
    // m. The offset is then measured from this moved section.
    best.section =
        best.stretch->sectionAt(best.section.along + dot(best.section.forward, point - planar(best.section.centre)));
    best.offset = turnToRight(best.section.forward, point - planar(best.section.centre));
    return best;
}

RoadNetwork layOutRoads(const std::vector<Road>& roads, const Landform& land) {
    RoadNetwork network;
    for (const Vec2 meeting : findMeetings(roads)) {
        network.junctions.emplace_back().centre = raised(meeting, land.gradeAt(meeting));
    }
    std::vector<Span> spans;
    for (const Road& road : roads) {
        cutRoad(road, network.junctions, spans);
    }
    for (Junction& junction : network.junctions) {
        // Headings grow clockwise, the order in which setBackArms and the corners pair each arm
        // with the next.
        std::ranges::sort(junction.arms, {}, [](const JunctionArm& arm) { return headingOf(arm.mouth.forward); });
        setBackArms(junction, spans);
    }
    // One stretch per span in the same order keeps the arms' indices right. The setbacks at both
    // ends must be final by now.
    for (const Span& span : spans) {
        network.stretches.push_back(layStretch(span, network.junctions, land));
    }
    for (Junction& junction : network.junctions) {
        finishJunction(junction, network);
    }
    network.gatherSectionRuns();
    return network;
}

} // namespace content::town
