#pragma once

#include "content/town/look/Surfaces.h"
#include "engine/render/Mesh.h"

#include <span>

namespace content::town {

/// How much darker walls are at their foot than at their top.
inline constexpr float kWallFootShade = 0.86f;

/// A box given by its lowest and highest corners.
struct Block {
    Vec3 min;
    Vec3 max;

    Vec3 size() const { return max - min; }
    Vec3 centre() const { return (min + max) / 2; }
    Block grown(float sideways) const { return {min - Vec3{sideways, 0, sideways}, max + Vec3{sideways, 0, sideways}}; }
    Block between(float bottom, float top) const { return {min.withY(bottom), max.withY(top)}; }
    /// Standing on `foot`, which is the middle of its underside.
    static Block standing(Vec3 foot, Vec3 size) {
        return {foot - size.flat() / 2, foot + size.flat() / 2 + Vec3{0, size.y, 0}};
    }
};

/// Draws shapes in a frame of its own straight into a mesh of the town's two materials. The town has over a million
/// vertices to make while it loads, so nothing is built apart and copied in.
class Pen {
public:
    static constexpr int kSolidSlot = 0;
    static constexpr int kCutoutSlot = 1;

    /// `seed`, a whole number, decides which of the windows it draws are lit at night; 0 lights them all.
    explicit Pen(MeshData& mesh, Pose pose = {}, float seed = 0) : m_mesh(&mesh), m_pose(pose), m_seed(seed) {}
    Pen at(const Pose& local) const { return Pen(*m_mesh, m_pose * local, m_seed); }

    /// `uv` counts repeats of the surface.
    uint32_t vertex(Vec3 position, Vec3 normal, Vec2 uv, const Finish& finish) const;
    /// Of ground that a shop's light falls on at night: in full where `lit`, and fading towards the vertices that
    /// are not. Only for surfaces repeated by the metre.
    uint32_t shopLitVertex(Vec3 position, Vec3 normal, Vec2 uv, const Finish& finish, bool lit) const;
    void triangle(uint32_t a, uint32_t b, uint32_t c, int slot = kSolidSlot) const;

    /// Flat and convex, clockwise from the bottom left as seen from its front. The two corners that begin and end it
    /// are darkened by `footShade`.
    void face(std::initializer_list<Vec3> corners, const Finish& finish, float footShade = 1) const;
    /// Upright, facing -z.
    void panel(Vec2 min, Vec2 max, float z, const Finish& finish) const;
    /// Level, facing up; `min` and `max` are x and z.
    void floor(Vec2 min, Vec2 max, float y, const Finish& finish) const;
    void ceiling(Vec2 min, Vec2 max, float y, const Finish& finish) const;
    /// The four upright sides, a little darker at the foot.
    void walls(const Block& block, const Finish& finish) const;
    /// Without an underside.
    void box(const Block& block, const Finish& finish) const;
    /// With one.
    void slab(const Block& block, const Finish& finish) const;
    /// An upright disc facing -z, with the picture stretched over it.
    void disc(Vec3 centre, float radius, int sides, const Finish& finish) const;

    /// Open at both ends.
    void tube(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides, const Finish& finish) const;
    void rod(Vec3 from, Vec3 to, float radius, const Finish& finish) const {
        tube(from, to, radius, radius, 4, finish);
    }
    /// Turns a profile of radii and heights, bottom first, about the upright through `foot`.
    void lathe(Vec3 foot, std::initializer_list<Vec2> profile, int sides, const Finish& finish) const;
    /// A lumpy ball that is darker underneath.
    void blob(Vec3 centre, Vec3 radii, int sides, int rings, const Finish& finish, Rng& rng) const;

    uint32_t cutoutVertex(Vec3 position, Vec3 normal, Vec2 uv, Cutout cutout, Color tint) const;
    /// A two-sided cut-out from its bottom edge up by `rise`, repeated about every `pitch` metres.
    void screen(Vec3 from, Vec3 to, Vec3 rise, float pitch, Cutout cutout, Color tint) const;

private:
    uint32_t append(Vec3 position, Vec3 normal, Vec2 uv, Color color) const;
    /// The same for a position and normal already placed in the mesh's frame.
    uint32_t appendPlaced(Vec3 placed, Vec3 placedNormal, Vec2 uv, Color color) const;
    /// `vertex` for a position and normal already placed in the mesh's frame.
    uint32_t placedVertex(Vec3 placed, Vec3 placedNormal, Vec2 uv, const Finish& finish) const;
    /// Joins `rings` rows of `sides` + 1 vertices, of which `first` is the first.
    void joinRings(uint32_t first, int rings, int sides) const;

    MeshData* m_mesh;
    Pose m_pose;
    float m_seed;
};

} // namespace content::town
