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
// How far above its ground, in shares of its fade: under 1 it thins out, so that a cloud meets the road softly. A mesh
// with only two numbers a corner gives 1, and nothing fades.
VARYING float v_settled;

// How much of the night sky's blue a cloud keeps: smoke scatters all colours alike, and a grey cloud in the deep blue
// of the night's ambient light reads as a cold blue glow behind the car.
const float NIGHT_SKY_HUE = 0.2;
// The share of a street lamp's light that smoke throws towards the eye, and of the street's mean light beyond the
// lamps kept near the camera.
const float SMOKE_SCATTER = 0.3;
const float SMOKE_SCATTER_BEYOND = 0.12;

// The player's own lamps as `u_lamps` holds a lamp, scaled for what smoke throws back: his headlight, and his rear
// lamps' middle with a cone of no bounds; of no colour while off.
uniform vec4 _FarolNaFumaca[3];
uniform vec4 _LanternaNaFumaca[2];
// The headlights of the two lit traffic cars nearest the camera, as `_FarolNaFumaca`.
uniform vec4 _FaroisNaFumaca[6];
// The roof bars of the two police vehicles nearest the camera: each a red beam and a blue one turning, as
// `_FarolNaFumaca`.
uniform vec4 _GiroflexNaFumaca[12];

#ifdef VERTEX
vec3 vehicleLamp(vec4 place, vec4 color, vec3 axis, vec3 position) {
    vec3 offset = place.xyz - position;
    float squared = max(dot(offset, offset), 0.25);
    float edge = squared * place.w;
    float window = saturate(1.0 - edge * edge);
    float cone = saturate(dot(axis, offset * inversesqrt(squared)) + color.w);
    return color.rgb * (window * window * cone * cone / squared);
}

// What lights smoke and dust: the sky and the sun, and by night the street lamps near it, each by how far it hangs,
// so that a cloud under a lamp shows brighter than one between two; beyond the kept lamps, the street's mean light.
// A puff has four corners, so the loop over a handful of lamps is a small cost beside its pixels.
vec3 smokeLight(vec3 position) {
    vec3 sky = u_ambientSky.rgb + u_sunColor.rgb * 0.4;
    float night = saturate(1.0 - luminance(u_sunColor.rgb));
    sky = mix(sky, vec3(luminance(sky)), night * (1.0 - NIGHT_SKY_HUE));
    vec3 lamps = vec3(0.0);
    for (int i = 0; i < int(_QuantosPostes); ++i) {
        vec3 toLamp;
        lamps += streetLampAt(i, position, toLamp);
    }
    vec3 own = vehicleLamp(_FarolNaFumaca[0], _FarolNaFumaca[1], _FarolNaFumaca[2].xyz, position) +
               vehicleLamp(_LanternaNaFumaca[0], _LanternaNaFumaca[1], vec3(0.0), position) +
               vehicleLamp(_FaroisNaFumaca[0], _FaroisNaFumaca[1], _FaroisNaFumaca[2].xyz, position) +
               vehicleLamp(_FaroisNaFumaca[3], _FaroisNaFumaca[4], _FaroisNaFumaca[5].xyz, position) +
               vehicleLamp(_GiroflexNaFumaca[0], _GiroflexNaFumaca[1], _GiroflexNaFumaca[2].xyz, position) +
               vehicleLamp(_GiroflexNaFumaca[3], _GiroflexNaFumaca[4], _GiroflexNaFumaca[5].xyz, position) +
               vehicleLamp(_GiroflexNaFumaca[6], _GiroflexNaFumaca[7], _GiroflexNaFumaca[8].xyz, position) +
               vehicleLamp(_GiroflexNaFumaca[9], _GiroflexNaFumaca[10], _GiroflexNaFumaca[11].xyz, position);
    float beyond = saturate((distance(position, u_cameraPosition.xyz) - _PostesAlem.x) * _PostesAlem.y);
    vec3 street = _LuzDosPostes.rgb * MEAN_TINT * LAMP_SODIUM * (_PostesAlem.z * mix(1.0, beyond, 0.5));
    // By night a little light that the night's grade keeps, so that a burnout's cloud reads as a dim haze rather than
    // vanishing, and still does not glow.
    vec3 light = max(sky, vec3(0.2 * mix(1.0, u_grade.x, 0.5))) + lamps * SMOKE_SCATTER + street * SMOKE_SCATTER_BEYOND +
                 own;
    // The night's grade cools the whole picture, which leaves a bright grey cloud blue: its tint is undone, and its
    // dimming kept, so that the smoke stays as grey as it is lit.
    return light * mix(vec3(1.0), u_grade.yzw / max(u_grade.x, 0.001), night);
}

void main() {
    vec3 position = toWorld(a_position);
    v_uv = a_uv0.xy * _BaseMap_ST.xy + _BaseMap_ST.zw;
    vec3 light = (_Lighting > 0.5 ? smokeLight(position) : vec3(1.0)) * mix(vec3(1.0), u_grade.yzw, _Hot);
    v_settled = a_uv0.w;
    v_color = toLinear(a_color) * _BaseColor * vec4(light, fogVisibility(position));
    gl_Position = toClip(position);
}
#else
void main() {
    float settled = saturate(v_settled);
    settled *= settled * (3.0 - 2.0 * settled);
#ifdef BASE_MAP
    o_color = v_color * toLinear(texture(_BaseMap, v_uv));
    o_color.a *= settled;
#else
    vec2 fromCentre = v_uv * 2.0 - 1.0;
    float body = saturate(1.0 - dot(fromCentre, fromCentre));
    o_color = vec4(v_color.rgb, v_color.a * body * body * settled);
#endif
}
#endif
