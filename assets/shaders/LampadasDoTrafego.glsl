// A traffic car's eight lamps, each a bright core and a wide halo that face the camera.
// A vertex holds its side in x and its end in z; its colour holds the lamp's kind (in thirds) and the layer.
#pragma property color _CorFarol 1 1 1 1
#pragma property color _CorLanterna 1 0 0 1
#pragma property color _CorSeta 1 0.5 0 1
#pragma property vector _Forcas 0 0 0 0
#pragma property vector _Ganho 1 1 1 0 // undoes the night's grading
#pragma property vector _Frente 0.6 0.7 2 0
#pragma property vector _Tras 0.6 0.8 -2 0
#pragma property vector _Seta 0.75 0.7 0 0
#pragma queue 3000
#pragma blend additive
#pragma depth_write off
#pragma cull off
#include "include/vertex.glsl"

VARYING vec2 v_uv;
VARYING vec3 v_color;
VARYING vec3 v_position;

#ifdef VERTEX
const float kCoreRadius = 0.2;
const float kHaloRadius = 0.6;
const float kGrowthPerMetre = 0.012; // so that a far lamp still covers a few pixels
const float kClearOfBody = 0.45;

void main() {
    int kind = int(a_color.r * 3.0 + 0.5);
    float halo = a_color.g;
    float end = a_position.z;

    vec3 place = end > 0.0 ? _Frente.xyz : _Tras.xyz;
    if (kind >= 2) place.x = _Seta.x;
    if (kind >= 2 && end > 0.0) place.y = _Seta.y;
    vec3 centre = toWorld(vec3(place.x * a_position.x, place.yz));

    vec3 toEye = u_cameraPosition.xyz - centre;
    float range = length(toEye);
    toEye /= range;
    float facing = smoothstep(-0.2, 0.45, dot(toEye, normalize(directionToWorld(vec3(0.0, 0.0, end)))));
    float strength = _Forcas[kind] * facing;

    vec3 tint = kind == 0 ? _CorFarol.rgb : kind == 1 ? _CorLanterna.rgb : _CorSeta.rgb;
    float radius = mix(kCoreRadius, kHaloRadius, halo) * (1.0 + range * kGrowthPerMetre) * sqrt(min(strength * 2.0, 1.0));
    v_uv = a_uv0.xy;
    v_color = tint * _Ganho.rgb * strength * mix(3.0, 0.16, halo);
    v_position = centre + toEye * kClearOfBody + (cameraRight() * v_uv.x + cameraUp() * v_uv.y) * radius;
    gl_Position = toClip(v_position);
}
#else
void main() {
    float edge = saturate(1.0 - dot(v_uv, v_uv));
    o_color = vec4(v_color * edge * edge * edge, fogVisibility(v_position));
}
#endif
