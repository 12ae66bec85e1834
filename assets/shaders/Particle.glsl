// Particles, lines and trails. Without a picture a particle is a soft round dot.
#pragma property texture _BaseMap white
#pragma property vector _BaseMap_ST 1 1 0 0
#pragma property color _BaseColor 1 1 1 1
#pragma property float _Surface 1
#pragma property float _Lighting 0 // 1 for smoke and spray, which must not glow at night
#pragma property float _Hot 0 // 1 for sparks and flames, which the night's grade must neither dim nor tint
#pragma feature BASE_MAP _BaseMap
#pragma queue 3000
#pragma blend alpha
#pragma depth_write off
#pragma cull off
#include "include/vertex.glsl"

VARYING vec2 v_uv;
VARYING vec4 v_color;

#ifdef VERTEX
void main() {
    vec3 position = toWorld(a_position);
    // By night the town's lamps and a vehicle's own catch its smoke: a little light that the night's grade keeps, so
    // that a burnout's cloud reads as a dim haze rather than vanishing, and still does not glow.
    vec3 daylight = max(u_ambientSky.rgb + u_sunColor.rgb * 0.4, vec3(0.2 * mix(1.0, u_grade.x, 0.5)));
    v_uv = a_uv0.xy * _BaseMap_ST.xy + _BaseMap_ST.zw;
    vec3 light = mix(vec3(1.0), daylight, _Lighting) * mix(vec3(1.0), u_grade.yzw, _Hot);
    v_color = toLinear(a_color) * _BaseColor * vec4(light, fogVisibility(position));
    gl_Position = toClip(position);
}
#else
void main() {
#ifdef BASE_MAP
    o_color = v_color * toLinear(texture(_BaseMap, v_uv));
#else
    vec2 fromCentre = v_uv * 2.0 - 1.0;
    float body = saturate(1.0 - dot(fromCentre, fromCentre));
    o_color = vec4(v_color.rgb, v_color.a * body * body);
#endif
}
#endif
