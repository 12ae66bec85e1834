#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Shapes.h"
#include "engine/math/Vec.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace content {

using engine::Bounds;
using engine::Color;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Color color{1.f, 1.f, 1.f, 1.f}; ///< As painted (sRGB); multiplies the material's colour.
};

/// Geometry being modelled: a plain value, so any thread may build one. Triangles are grouped in numbered slots, one
/// for each material. A triangle faces the side from which its corners run clockwise, along cross(b - a, c - a).
///
/// Edits work in place and chain: `body.add(box({1, 1, 2}, 0.05f).tint(red).move({0, 0.5f, 0}), kPaintSlot);`
class MeshBuilder {
public:
    using Index = std::uint32_t;

    std::vector<Vertex> vertices;
    std::vector<std::vector<Index>> slots;

    Index addVertex(const Vertex& vertex);
    void addTriangle(Index a, Index b, Index c, int slot = 0);
    void addQuad(Index a, Index b, Index c, Index d, int slot = 0);
    /// A flat convex face with vertices of its own; its UVs are metres along the first edge and across it.
    MeshBuilder& addFace(const std::vector<Vec3>& corners, int slot = 0, Color color = {1.f, 1.f, 1.f, 1.f});
    /// Appends `other`, each of its slots to the slot of the same number.
    MeshBuilder& add(const MeshBuilder& other);
    /// Appends all of `other` to one slot.
    MeshBuilder& add(const MeshBuilder& other, int slot);

    MeshBuilder& move(Vec3 offset);
    MeshBuilder& rotate(Quat rotation);
    /// Euler angles in degrees, about the origin.
    MeshBuilder& rotate(float x, float y, float z);
    /// A negative factor mirrors; the faces still point outwards.
    MeshBuilder& scale(Vec3 factors);
    MeshBuilder& scale(float factor);
    /// Moves every vertex freely. Normals are left as they were: follow with `smoothNormals`.
    MeshBuilder& deform(const std::function<Vec3(Vec3)>& moveTo);
    /// Adds the mirror image across x = 0.
    MeshBuilder& addMirrorX();
    /// Turns every face round.
    MeshBuilder& flip();
    /// Adds the faces' backs, `thickness` behind them.
    MeshBuilder& addBackFaces(float thickness = 0.f);
    /// Pushes every vertex along its normal.
    MeshBuilder& inflate(float distance);
    MeshBuilder& toSlot(int slot);

    /// Multiplies the vertex colours.
    MeshBuilder& tint(Color color);
    MeshBuilder& tint(const std::function<Color(const Vertex&)>& colorOf);
    /// Gives every vertex the same UV, to pick one texel of a palette.
    MeshBuilder& setUv(Vec2 uv);
    /// Squeezes the 0..1 UV square into a rectangle of an atlas.
    MeshBuilder& remapUv(Vec2 min, Vec2 max);
    /// Projects UVs along the axis nearest to each normal, one repeat every `metresPerRepeat`; v is up on walls.
    MeshBuilder& boxUv(float metresPerRepeat = 1.f);

    /// Recomputes normals across vertices that share a position, keeping edges sharper than `creaseDegrees` hard.
    /// Zero gives flat faces. Triangles without area are dropped.
    MeshBuilder& smoothNormals(float creaseDegrees = 50.f);
    /// Drops the triangles whose centre and unit normal pass the test.
    MeshBuilder& removeFaces(const std::function<bool(Vec3 centre, Vec3 normal)>& test);
    /// Drops the vertices that no triangle uses.
    MeshBuilder& compact();

    bool empty() const { return triangleCount() == 0; }
    int triangleCount() const;
    Bounds bounds() const;

private:
    std::vector<Index>& slotAt(int slot);
    void append(const MeshBuilder& other, int intoSlot);
    void reverseWinding();
};

} // namespace content
