// A police light bar's two lenses. Each vertex is the centre of a side (x = -1 or 1, red channel of its colour) and one
// of two layers (green channel: 0 the wide halo, 1 the hot core); a_uv0 is the corner of its camera-facing quad.
#pragma property vector _CorA 1 0.05 0.04 1
#pragma property vector _CorB 0.1 0.28 1 1
#pragma property vector _Forcas 0.16 0.16 0 0
#pragma property float _Meia 0.34
#pragma queue 3020
#pragma blend additive
#pragma depth_write off
#pragma cull off
#include "include/vertex.glsl"

VARYING vec2 v_corner;
VARYING vec3 v_light;
VARYING float v_core;

#ifdef VERTEX
void main() {
    float side = a_color.r;
    float core = a_color.g;
    // The lens sits two thirds of the way out, the halo reaching the bar's end.
    vec3 centre = toWorld(vec3(a_position.x * _Meia * 0.62, 0.05, 0.0));
    float range = distance(centre, u_cameraPosition.xyz);
    float strength = mix(_Forcas.x, _Forcas.y, side);
    vec3 color = mix(_CorA.rgb, _CorB.rgb, side);
    // A far bar keeps a few pixels, so a chase still reads from a block away.
    float least = range * 0.0035;
    float radius = core > 0.5 ? max(_Meia * 0.32, least) : max(_Meia * (0.7 + 1.5 * strength), 2.5 * least);
    vec3 position = centre + towardsCamera(centre) * 0.25 + (cameraRight() * a_uv0.x + cameraUp() * a_uv0.y) * radius;
    v_corner = a_uv0.xy;
    v_core = core;
    float flash = smoothstep(0.14, 1.21, strength);
    v_light = (core > 0.5 ? mix(color, vec3(1.0), 0.55) * (0.35 + 2.6 * flash) : color * (0.12 + 1.9 * flash * flash)) *
              u_grade.x * fogVisibility(centre);
    gl_Position = toClip(position);
}
#else
void main() {
    float reach = dot(v_corner, v_corner);
    float edge = saturate(1.0 - reach);
    float glow = v_core > 0.5 ? edge * edge * edge : edge * edge * (0.25 + 0.75 * exp2(-reach * 6.0));
    o_color = vec4(v_light * glow, 1.0);
}
#endif
