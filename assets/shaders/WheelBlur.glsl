// A spinning wheel seen as a blur: a disc of tyre and rim streaks, as opaque as _BlurIntensity.
#pragma property float _BlurIntensity 0
#pragma property color _TyreColor 0.05 0.05 0.055 1
#pragma property color _RimColor 0.36 0.37 0.39 1
#pragma queue 3000
#pragma depth_write off
#pragma blend alpha
#pragma cull off
#include "include/vertex.glsl"

VARYING vec2 v_uv;
VARYING vec3 v_position;

#ifdef VERTEX
void main() {
    v_uv = a_uv0.xy * 2.0 - 1.0;
    v_position = toWorld(a_position);
    gl_Position = toClip(v_position);
}
#else
void main() {
    float radius = length(v_uv);
    if (radius > 1.0) discard;
    float around = atan(v_uv.y, v_uv.x);
    // Streaks that smear round the wheel, stronger toward the tread.
    float streaks = 0.75 + 0.25 * sin(around * 9.0 + radius * 5.0);
    float tyre = smoothstep(0.64, 0.7, radius) * (1.0 - smoothstep(0.96, 1.0, radius));
    float rim = smoothstep(0.12, 0.2, radius) * (1.0 - smoothstep(0.64, 0.7, radius));
    vec3 colour = toLinear(_TyreColor).rgb * tyre + toLinear(_RimColor).rgb * rim * streaks;
    // A car's wheel turns a few hundred times a minute at town speeds, so the spokes smear out early; the streaks
    // only shade the smear, or the spokes would show through its darker bands.
    float strength = smoothstep(0.03, 0.3, _BlurIntensity);
    float alpha = strength * (0.9 * tyre + 0.95 * rim);
    o_color = linearOutput(vec4(colour / max(tyre + rim, 0.001), alpha * fogVisibility(v_position)));
}
#endif
