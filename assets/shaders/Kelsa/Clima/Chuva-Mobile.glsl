// Streaks of rain, which take their light from the sky.
#pragma property color _BaseColor 0.92 0.92 0.92 0.46
#pragma blend alpha
#include "include/streak.glsl"

#ifdef FRAGMENT
void main() {
    vec4 drop = v_color * _BaseColor;
    float shape = saturate(acrossStreak() * 2.0) * sin(v_uv.x * PI);
    // A drop on the lens would fill the screen.
    float near = smoothstep(0.6, 2.0, distance(v_position, u_cameraPosition.xyz));
    o_color = vec4(drop.rgb * (0.5 + u_ambientSky.rgb * 1.5), drop.a * 1.5 * shape * near);
}
#endif
