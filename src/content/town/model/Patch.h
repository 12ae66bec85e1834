#pragma once

#include "content/town/model/Pen.h"
#include "content/town/plan/Planar.h"

#include <deque>

namespace content::town {

/// One named thing that can be bumped into, as boxes. The game tells buildings and trees apart by these names.
struct Obstacle {
    struct Box {
        Pose pose;
        Vec3 size;
    };

    std::string name;
    Pose pose;
    /// In the world.
    std::vector<Box> boxes;
    /// Boxes whose four sides are drawn opaque at every distance: what stands behind them need not be drawn.
    std::vector<Box> opaque;
};

/// Pens for the three distances that a thing is seen from, and its colliders, all in one frame.
struct Sketch {
    /// Stands in for everything else from afar: a few triangles.
    Pen distant;
    /// The thing itself.
    Pen shell;
    /// Added to the shell from close by.
    Pen detail;
    Pose pose;
    Obstacle* obstacle = nullptr;

    /// The same sketch, moved and turned about the upright.
    Sketch at(Vec3 origin, float turn = 0) const;
    void collide(const Block& block) const;
    /// A block whose four walls every distance draws, so that it hides what is behind it.
    void hides(const Block& block) const;
    /// A box of the shell that also collides.
    void solid(const Block& block, const Finish& finish) const;
};

/// A part of the town that is drawn, culled and coarsened as one: a square of the map, or a site.
class Patch {
public:
    static constexpr float kSide = 100;

    /// Close-up geometry, in pieces small enough to leave out most of what is behind the player.
    struct Quarter {
        Vec2 centre;
        MeshData mesh;
    };

    /// A full-sized square of the map has four quarters; anything else has one.
    Patch(Vec2 centre, float side, bool quartered);

    bool contains(Vec2 point) const;
    /// Draws in world coordinates, with the detail going to the quarter that holds `near`.
    Sketch worldSketch(Vec2 near);
    /// Draws in the placement's frame, and collides as a new obstacle of that name.
    Sketch sketch(const Placement& placement, std::string name, uint32_t seed = 0);

    Vec2 centre;
    float side;
    MeshData distant;
    MeshData shell;
    /// The bare terrain, drawn with the shell. It takes shadows and casts none: nothing stands under it.
    MeshData ground;
    std::vector<Quarter> quarters;
    std::deque<Obstacle> obstacles;

private:
    MeshData& detailNear(Vec2 point);
};

/// Puts each sub-mesh's triangles in runs by the cell, of `across` a side (a power of two) of the square about
/// `centre`, that holds each one's middle, and gives the runs. The cells follow a curve that never jumps, so that those
/// a view sees together mostly lie together. The first `casting` indices of the solid sub-mesh, which cast a shadow,
/// stay first; the ground after them goes the other way round, so that it starts where they end.
std::vector<std::vector<Mesh::IndexRun>> inRuns(MeshData& mesh, Vec2 centre, float side, int across, size_t casting);

inline Pose poseOf(const Placement& placement) {
    return {placement.position, Quat::euler(0, placement.heading, 0)};
}

} // namespace content::town
