// The vertex stage of a pass over the whole target: gives v_uv.
#pragma cull off
#pragma depth_write off
#pragma depth_test always
#include "include/common.glsl"

VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
    v_uv = vec2((gl_VertexID & 1) * 2, gl_VertexID & 2);
    gl_Position = vec4(v_uv * 2.0 - 1.0, 0.0, 1.0);
}
#endif
