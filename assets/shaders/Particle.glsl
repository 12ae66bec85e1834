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
#include "include/streetlamp.glsl"

VARYING vec2 v_uv;
VARYING vec4 v_color;

// How much of the night sky's blue a cloud keeps: smoke scatters all colours alike, and a grey cloud in the deep blue
// of the night's ambient light reads as a cold blue glow behind the car.
const float NIGHT_SKY_HUE = 0.2;
// The share of the street lamps' mean light that smoke throws towards the eye.
const float SMOKE_SCATTER = 0.12;

#ifdef VERTEX
// What lights smoke and dust: the sky and the sun, and by night the mean light of the street lamps about the camera,
// which a cloud beside the player stands among. Lamp by lamp would cost every vertex of every puff a loop.
vec3 smokeLight() {
    vec3 sky = u_ambientSky.rgb + u_sunColor.rgb * 0.4;
    float night = saturate(1.0 - luminance(u_sunColor.rgb));
    sky = mix(sky, vec3(luminance(sky)), night * (1.0 - NIGHT_SKY_HUE));
    vec3 lamps = _LuzDosPostes.rgb * MEAN_TINT * LAMP_SODIUM * _PostesAlem.z;
    // By night a little light that the night's grade keeps, so that a burnout's cloud reads as a dim haze rather than
    // vanishing, and still does not glow.
    vec3 light = max(sky, vec3(0.2 * mix(1.0, u_grade.x, 0.5))) + lamps * SMOKE_SCATTER;
    // The night's grade cools the whole picture, which leaves a bright grey cloud blue: its tint is undone, and its
    // dimming kept, so that the smoke stays as grey as it is lit.
    return light * mix(vec3(1.0), u_grade.yzw / max(u_grade.x, 0.001), night);
}

void main() {
    vec3 position = toWorld(a_position);
    v_uv = a_uv0.xy * _BaseMap_ST.xy + _BaseMap_ST.zw;
    vec3 light = (_Lighting > 0.5 ? smokeLight() : vec3(1.0)) * mix(vec3(1.0), u_grade.yzw, _Hot);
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
