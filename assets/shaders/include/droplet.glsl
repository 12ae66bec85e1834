// Round droplets lit by the sky, with a bright rim where the sun catches them; a stretched particle reads as a
// streak of spray. Shared by the car wash's tools and the jet ski.
#include "include/vertex.glsl"

VARYING vec2 v_uv;
VARYING vec4 v_color;
VARYING vec3 v_light;

#ifdef VERTEX
void main() {
    vec3 position = toWorld(a_position);
    v_uv = a_uv0.xy;
    v_light = u_ambientSky.rgb * 0.9 + u_sunColor.rgb * 0.45;
    v_color = toLinear(a_color) * _BaseColor * vec4(1.0, 1.0, 1.0, fogVisibility(position));
    gl_Position = toClip(position);
}
#else
void main() {
    vec2 fromCentre = v_uv * 2.0 - 1.0;
    float r2 = dot(fromCentre, fromCentre);
    float body = saturate(1.0 - r2);
    float rim = smoothstep(0.35, 0.85, r2) * body;
    vec3 colour = v_color.rgb * v_light * (0.85 + 0.6 * rim);
    o_color = vec4(colour, v_color.a * body * (0.7 + 0.3 * body));
}
#endif
