#pragma once

#include "engine/render/Mesh.h"

namespace engine {

/// How far `simplifySkin` may take a mesh.
struct SkinSimplifyOptions {
    int triangles = 0; ///< It stops once this many are left, or fewer.
    /// Farthest that the surface may move, in the mesh's units: it stops early rather than go beyond it.
    float tolerance = 0.005f;
    /// A vertex joins a neighbour only while the triangles left round it would blend, at its place and at that of
    /// every vertex joined into it before, bone weights that differ from its own by no more than this (half the sum of
    /// the differences of each bone's weight: 0 bound alike, 1 sharing no bone). A bent joint moves the surface by
    /// about this share of how far its bone carries it.
    float weightTolerance = 0.05f;
};

/// A lighter copy of a skinned mesh, made by moving vertices onto a neighbour that they may join, one edge at a time,
/// cheapest first. Every vertex left keeps its own position, normal, UVs, colours, shapes and bone weights, so the
/// weights still add up to one and nothing is left unbound. Open borders (such as those of the holes that clothes
/// cover), UV and normal seams, the edges between sub-meshes and whatever a blend shape moves stay as they are; the
/// sub-meshes keep their order and their triangles' winding.
MeshData simplifySkin(const MeshData& mesh, const SkinSimplifyOptions& options);

/// Half the sum of the differences of each bone's weight: 0 for the same binding, 1 for bindings with no bone in
/// common.
float boneWeightDistance(const BoneWeights& a, const BoneWeights& b);

} // namespace engine
