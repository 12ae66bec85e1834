#pragma once

#include "content/kit/MeshBuilder.h"

namespace content {

/// Points in a plane. Closed outlines do not repeat their first point, and may run either way round.
using Outline = std::vector<Vec2>;
/// Points in space.
using Path = std::vector<Vec3>;

enum class Ends { Open, Closed };

Outline circleOutline(float radius, int segments);
/// Centred on the origin. Always 4 * (cornerSegments + 1) points, so that any two can be lofted.
Outline roundedRect(Vec2 size, float radius, int cornerSegments = 3);
/// An exponent of 2 is an ellipse; larger ones are ever squarer.
Outline superellipse(Vec2 size, float exponent, int segments);

/// A Catmull-Rom spline through the points, with `steps` segments between each two.
Path smoothPath(const Path& points, int steps, Ends ends = Ends::Open);
Outline smoothOutline(const Outline& points, int steps, Ends ends = Ends::Closed);
/// Replaces each corner by a bend of `steps` segments that starts up to `reach` before it: bent tubes, cut plates.
Path bendPath(const Path& points, float reach, int steps = 3, Ends ends = Ends::Open);
Outline bendOutline(const Outline& points, float reach, int steps = 3, Ends ends = Ends::Closed);
/// Moves a closed outline's edges outwards; a negative distance moves them in.
Outline offsetOutline(const Outline& outline, float distance);
/// Lays an outline in space: origin + x * xAxis + y * yAxis.
Path placeOutline(const Outline& outline, Vec3 origin, Vec3 xAxis = {1.f, 0.f, 0.f}, Vec3 yAxis = {0.f, 1.f, 0.f});

/// Positive when the outline runs anticlockwise with x to the right and y up.
float signedArea(const Outline& outline);
/// Triangles that fill a simple polygon, convex or not; each runs the same way round as the outline.
std::vector<MeshBuilder::Index> triangulate(const Outline& outline);
/// The y at `x` of a smooth curve through `keys` (sorted by x) that never overshoots them; level beyond its ends.
float sampleCurve(const Outline& keys, float x);

} // namespace content
