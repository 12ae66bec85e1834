#pragma once

#include "content/kit/Curves.h"

namespace content {

/// Says how far a point is from a cut: negative on the side that is cut out.
using CutField = std::function<float(Vec3)>;

/// Cuts triangles along the field's zero, leaves the positive side in `mesh` and returns the negative side. Normals,
/// UVs and colours carry across, so the pieces still fit: doors, windows, wheel arches, stripes.
MeshBuilder cutOut(MeshBuilder& mesh, const CutField& field);
/// Cuts out what lies inside all the fields at once, keeping the corners where they meet sharp.
MeshBuilder cutOut(MeshBuilder& mesh, const std::vector<CutField>& fields);

/// Moves the whole triangles whose centre and unit normal pass the test out of `mesh`, and returns them.
MeshBuilder takeFaces(MeshBuilder& mesh, const std::function<bool(Vec3 centre, Vec3 normal)>& test);

/// Negative behind the plane.
CutField behindPlane(Vec3 point, Vec3 normal);
/// The fields whose common inside is a convex outline, drawn on the two axes and carried right through the model.
std::vector<CutField> insideOutline(const Outline& convex, Vec3 xAxis, Vec3 yAxis);

} // namespace content
