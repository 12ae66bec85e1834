// A tyre's track on loose ground: the ground itself pressed and churned darker, in its own colour, rather than rubber
// laid on it. A factor on what lies under it, so that the ground's own light, by day, by night and wet, stays its own.
// The mark's strength comes in the vertex colour's alpha, its darkest shade in _BaseColor.
#pragma property texture _BaseMap white
#pragma property color _BaseColor 0.6 0.5 0.4 1
#pragma queue 2460
#pragma blend multiply
#pragma depth_write off
#pragma cull off
// Drawn straight into the screen, the factor is written in painted colours.
#define PAINTS_ITSELF
#include "include/vertex.glsl"
#include "include/noise.glsl"

VARYING vec3 v_position;
VARYING vec2 v_uv;
VARYING float v_strength;

#ifdef VERTEX
void main() {
    v_position = toWorld(a_position);
    v_uv = a_uv0.xy;
    v_strength = a_color.a * _BaseColor.a * fogVisibility(v_position);
    gl_Position = toClip(v_position);
}
#else
void main() {
    // Clods thrown up along the rut, so that it reads as loose ground dug up and not as a painted stripe.
    float clods = 0.7 + 0.3 * hash(floor(v_position.xz * 9.0));
    float strength = saturate(v_strength * texture(_BaseMap, v_uv).a * clods);
    vec3 factor = mix(vec3(1.0), _BaseColor.rgb, strength);
#ifdef DIRECT
    factor = toPainted(factor);
#endif
    o_color = vec4(factor, 1.0);
}
#endif
