// Mesh attributes and the way into the world, for plain, instanced, merged and skinned meshes alike.
#include "include/common.glsl"

#ifdef VERTEX
// The depth laid down first for the town by a plainer shader must match what the real one finds to the bit.
invariant gl_Position;

layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_tangent;
layout(location = 3) in vec4 a_color; // white when the mesh has none
layout(location = 4) in vec4 a_uv0;
layout(location = 5) in vec4 a_uv1;
layout(location = 6) in vec4 a_uv2;
layout(location = 7) in vec4 a_uv3;
layout(location = 8) in vec4 a_uv4;
layout(location = 9) in vec4 a_uv5;

#ifdef SKINNED
#define MAX_BONES 256
layout(location = 10) in vec4 a_bones;
layout(location = 11) in vec4 a_boneWeights;
layout(std140) uniform Bones { vec4 u_boneRows[MAX_BONES * 3]; };

mat3x4 weightedBone(float bone, float weight) {
    int row = int(bone) * 3;
    return mat3x4(u_boneRows[row], u_boneRows[row + 1], u_boneRows[row + 2]) * weight;
}

// SKINNED is how many of the four slots the mesh fills; those it leaves empty weigh nothing.
mat3x4 objectRows() {
#if SKINNED == 1
    return weightedBone(a_bones.x, a_boneWeights.x);
#elif SKINNED == 2
    return weightedBone(a_bones.x, a_boneWeights.x) + weightedBone(a_bones.y, a_boneWeights.y);
#else
    return weightedBone(a_bones.x, a_boneWeights.x) + weightedBone(a_bones.y, a_boneWeights.y) +
           weightedBone(a_bones.z, a_boneWeights.z) + weightedBone(a_bones.w, a_boneWeights.w);
#endif
}
#else
layout(location = 12) in vec4 a_objectRow0;
layout(location = 13) in vec4 a_objectRow1;
layout(location = 14) in vec4 a_objectRow2;

mat3x4 objectRows() { return mat3x4(a_objectRow0, a_objectRow1, a_objectRow2); }
#endif

vec3 toWorld(vec3 position) { return vec4(position, 1.0) * objectRows(); }
vec3 directionToWorld(vec3 direction) { return vec4(direction, 0.0) * objectRows(); }

// Through the cofactors, so that normals stay right under uneven and mirrored scales.
vec3 normalToWorld(vec3 normal) {
    mat3 rows = mat3(objectRows());
    mat3 cofactors = mat3(cross(rows[1], rows[2]), cross(rows[2], rows[0]), cross(rows[0], rows[1]));
    return normalize(normal * cofactors) * sign(dot(rows[0], cofactors[0]));
}

vec4 toClip(vec3 worldPosition) { return u_viewProjection * vec4(worldPosition, 1.0); }
#endif
