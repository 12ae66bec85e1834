// One element of a lens flare: a glow, or a ghost with a soft rim. Positions arrive in clip space.
#pragma blend additive
#pragma depth_write off
#pragma depth_test always
#pragma cull off
#include "include/vertex.glsl"

VARYING vec3 v_shape; // xy: -1..1 across the element, z: 0 for a glow, 1 for a ghost
VARYING vec3 v_light;

#ifdef VERTEX
#include "include/depth.glsl"

const int PROBES = 12;

// The share of a small disc around the source (a_uv1: place on screen, depth, radius) that nothing hides.
float uncovered() {
    float seen = 0.0;
    for (int i = 0; i < PROBES; ++i) {
        float turn = float(i) * 2.4;
        vec2 offset = vec2(cos(turn) * u_screen.y * u_screen.z, sin(turn)) * sqrt((float(i) + 0.5) / float(PROBES));
        vec2 uv = a_uv1.xy + offset * a_uv1.w;
        if (uv == clamp(uv, 0.0, 1.0)) seen += step(a_uv1.z, viewDepth(uv));
    }
    return seen / float(PROBES);
}

void main() {
    v_shape = a_uv0.xyz;
    v_light = toLinear(a_color.rgb) * a_uv0.w * uncovered();
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
#else
void main() {
    float radius = length(v_shape.xy);
    float rest = saturate(1.0 - radius);
    float ghost = smoothstep(1.0, 0.8, radius) * (0.5 + 0.5 * radius * radius);
    o_color = vec4(v_light * mix(rest * rest * rest, ghost, v_shape.z), 1.0);
}
#endif
