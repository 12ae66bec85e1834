#pragma once

#include "content/kit/MeshBuilder.h"

namespace content {

/// A level of detail with about `triangles` triangles that keeps the shape, the UV seams and the slots. It stops early
/// rather than move the surface by more than `tolerance` of the model's size. With `keepBorders` the open edges of
/// every piece stay as they are, so that small flat pieces (letters, lenses) keep their outlines.
MeshBuilder simplified(const MeshBuilder& mesh, int triangles, float tolerance = 0.03f, bool keepBorders = false);

/// A far level of detail with at most `triangles` triangles. It merges separate pieces and ignores seams, so it suits
/// vertex-coloured models made of many small parts, not textured ones.
MeshBuilder silhouette(const MeshBuilder& mesh, int triangles);

} // namespace content
