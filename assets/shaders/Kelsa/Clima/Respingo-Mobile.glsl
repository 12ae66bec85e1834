// A drop that bursts on the ground: a little crown of spray, its lower half hidden in the ground it stands on.
#pragma blend alpha
#include "include/streak.glsl"

#ifdef FRAGMENT
void main() {
    vec2 place = v_uv * 2.0 - 1.0;
    // A rim thrown up and out, in a few jets.
    float rim = smoothstep(0.25, 0.0, abs(length(place * vec2(1.0, 1.6)) - 0.7));
    float jets = 0.55 + 0.45 * cos(atan(place.y, place.x) * 7.0);
    float shape = rim * jets * step(0.0, place.y);
    // Lit as the rain's streaks are.
    vec3 light = (0.55 + u_ambientSky.rgb * 1.5) * mix(1.0, u_grade.x, 0.5);
    o_color = vec4(v_color.rgb * light, v_color.a * shape);
}
#endif
