// The vertex stage of a sky, drawn behind everything and into the reflections: gives skyDirection().
#pragma cull off
#pragma depth_write off
#include "include/common.glsl"

VARYING vec3 v_direction;

#ifdef VERTEX
void main() {
    vec2 corner = vec2((gl_VertexID & 1) * 4, (gl_VertexID & 2) * 2) - 1.0;
    // The third column holds a shifted lens's offset.
    vec2 spread = (corner - u_projection[2].xy) / vec2(u_projection[0][0], u_projection[1][1]);
    v_direction = vec3(mix(spread, corner * 0.5, u_cameraPosition.w), 1.0) * mat3(u_view);
    gl_Position = vec4(corner, 1.0, 1.0);
}
#else
vec3 skyDirection() { return normalize(v_direction); }

// Melts the foot of the sky into the fog, so that far things have no visible edge against it.
vec3 applyHorizonFog(vec3 color, vec3 direction) {
    float band = 1.0 - saturate(direction.y * 7.0);
    return mix(color, u_fogColor.rgb, band * band * u_fogColor.w);
}
#endif
