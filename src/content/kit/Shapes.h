#pragma once

#include "content/kit/Curves.h"

/// The shapes that models are put together from. Each comes in slot 0, white, with normals and UVs, and faces outwards
/// whichever way round its outlines run.
namespace content {

enum class Caps { None, Start, End, Both };

/// Centred on the origin, UVs in metres. A bevel rounds the edges in `bevelSegments` steps (44 triangles for one).
MeshBuilder box(Vec3 size, float bevel = 0.f, int bevelSegments = 1);
MeshBuilder boxBetween(Vec3 corner, Vec3 opposite, float bevel = 0.f, int bevelSegments = 1);
/// A bar between two points: `section.x` wide (level) and `section.y` tall.
MeshBuilder beam(Vec3 from, Vec3 to, Vec2 section, float bevel = 0.f);
MeshBuilder cylinder(Vec3 from, Vec3 to, float radius, int sides = 12, Caps caps = Caps::Both);
MeshBuilder cone(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides = 12, Caps caps = Caps::Both);
MeshBuilder ellipsoid(Vec3 radii, int segments = 16, int rings = 8);
/// Lies flat, round the y axis.
MeshBuilder torus(float radius, float tubeRadius, int segments = 24, int sides = 8);
/// A rectangle in the xy plane that faces -z, with UVs 0..1.
MeshBuilder quad(Vec2 size);
/// An outline filled in the xy plane, facing -z, with UVs in metres.
MeshBuilder polygon(const Outline& outline);

/// Turns a profile of (radius, height) round the y axis. Faces point to the right of the direction of travel: upwards
/// for an outside, inwards along the top, downwards for an inside. U goes round, v along the profile.
MeshBuilder lathe(const Outline& profile, int segments = 16, float creaseDegrees = 40.f);
/// Gives an outline in the xy plane a depth along z, centred on z = 0, with rounded edges if `bevel` is above zero.
MeshBuilder extrude(const Outline& outline, float depth, float bevel = 0.f, float creaseDegrees = 40.f);
/// Raises a floor plan of (x, z) from `bottom` to `top`. UVs are in metres.
MeshBuilder prism(const Outline& plan, float bottom, float top, float bevel = 0.f);
/// Skins closed rings that all have the same number of points. U goes round, v along.
MeshBuilder loft(const std::vector<Path>& rings, Caps caps = Caps::Both, float creaseDegrees = 50.f);
/// Skins open rows of equal length. It faces the side from which a row runs to the right and the next row lies above.
MeshBuilder sheet(const std::vector<Path>& rows, float creaseDegrees = 50.f);
/// A `sheet` of columns x rows quads, whose points come from u and v in 0..1.
MeshBuilder surface(int columns, int rows, const std::function<Vec3(float u, float v)>& pointAt,
                    float creaseDegrees = 50.f);
/// Splines between a few rings or rows, `steps` segments between each two, ready for `loft` or `sheet`.
std::vector<Path> smoothRows(const std::vector<Path>& rows, int steps);

struct SweepOptions {
    Caps caps = Caps::Both;
    Ends ends = Ends::Open;
    Vec3 up{0.f, 1.f, 0.f};                      ///< Where the profile's y points at the start.
    bool upright = false;                        ///< Holds y towards `up` all the way (kerbs, rails).
    std::function<float(float along)> size = {}; ///< Scales the profile along the path, 0..1.
    float creaseDegrees = 50.f;
};

/// Carries a closed profile (x to the right of the direction of travel) along a path without twisting it.
MeshBuilder sweep(const Outline& profile, const Path& path, const SweepOptions& options = {});
MeshBuilder tube(const Path& path, float radius, int sides = 8, Caps caps = Caps::Both);

/// The rotation that stands the y axis along `direction`: aims a `lathe`, a `torus` or a `prism`.
Quat aimY(Vec3 direction);

} // namespace content
