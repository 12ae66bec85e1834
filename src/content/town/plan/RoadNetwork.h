#pragma once

#include "content/town/plan/Roads.h"

namespace content::town {

class Landform;

/// A cut across a road. Roads are level from kerb to kerb.
struct RoadSection {
    Vec3 centre;
    Vec2 forward;
    /// Metres from the start of the stretch.
    float along = 0;

    /// The point `right` metres from the centre line and `up` metres over the surface.
    Vec3 at(float right, float up = 0) const { return centre + raised(rightOf(forward) * right, up); }
    RoadSection reversed() const { return {centre, -forward, along}; }
};

/// The piece of a road between two junctions.
struct Stretch {
    std::string_view name;
    RoadKind kind;
    RoadProfile profile;
    /// Evenly spaced, from the mouth of one junction to the mouth of the next.
    std::vector<RoadSection> sections;

    float length() const { return sections.back().along; }
    RoadSection sectionAt(float along) const;
    /// The section `along` metres in, facing the way of a driver who goes forwards or backwards through the stretch.
    RoadSection travelled(bool forwards, float along) const {
        return forwards ? sectionAt(along) : sectionAt(length() - along).reversed();
    }
};

/// Where a stretch opens into a junction.
struct JunctionArm {
    int stretch = 0;
    /// True when the stretch's first section is the one at this junction.
    bool starts = false;
    /// Faces away from the junction.
    RoadSection mouth;
};

/// The kerb between two neighbouring arms: from the right of one to the left of the next.
struct JunctionCorner {
    std::vector<Vec3> kerb;
    /// The back of the pavement, point for point with the kerb.
    std::vector<Vec3> back;
    bool paved = false;
};

/// A level place where roads meet.
struct Junction {
    Vec3 centre;
    /// Clockwise, seen from above; corner i follows arm i.
    std::vector<JunctionArm> arms;
    std::vector<JunctionCorner> corners;
    /// Of its most important arm.
    RoadKind kind = RoadKind::Dirt;
    bool hasLights = false;
};

/// The roads cut into stretches and junctions, and laid on the land.
struct RoadNetwork {
    struct Nearest {
        const Stretch* stretch = nullptr;
        RoadSection section;
        /// Signed distance from the centre line, positive to the section's right.
        float offset = 0;
    };

    /// Some sections of a stretch side by side, and the box round their centres: most of the town is far from any one
    /// point.
    struct SectionRun {
        size_t stretch = 0, first = 0, end = 0;
        /// How many sections of the stretches before come first.
        size_t order = 0;
        Vec2 low, high;
    };

    std::vector<Stretch> stretches;
    std::vector<Junction> junctions;
    /// Made once the stretches are laid; a network without them is searched section by section.
    std::vector<SectionRun> sectionRuns;

    const Stretch& stretchOf(const JunctionArm& arm) const { return stretches[static_cast<size_t>(arm.stretch)]; }
    /// The first of the nearest sections' centres, in the order of the stretches and their sections.
    Nearest nearest(Vec2 point) const;
    void gatherSectionRuns();
};

RoadNetwork layOutRoads(const std::vector<Road>& roads, const Landform& land);

} // namespace content::town
