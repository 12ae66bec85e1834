// The standard surface: walls, paint, chrome, skin, glass and leaves.
#pragma property texture _BaseMap white
#pragma property vector _BaseMap_ST 1 1 0 0
#pragma property color _BaseColor 1 1 1 1
#pragma property float _Metallic 0
#pragma property float _Smoothness 0.2
#pragma property float _ClearCoat 0
#pragma property float _Translucency 0
#pragma property float _Cutoff 0.5
#pragma property float _Surface 0
#pragma property float _LuzDaRua 0 // 1: lit by the street lamps, as vehicles are
#pragma property texture _BumpMap normal
#pragma property float _BumpScale 1
#pragma property texture _MaskMap white // multiplies; r: metallic, g: occlusion, a: smoothness
#pragma property color _EmissionColor 0 0 0 1
#pragma property texture _EmissionMap white
#pragma keywords _ALPHATEST_ON _EMISSION _MAP_BY_VERTEX_ALPHA
#pragma feature BUMP_MAP _BumpMap
#pragma feature GLOSSY _Smoothness 0.3
#pragma feature GLOSSY _Metallic 0
#pragma feature GLOSSY _ClearCoat 0
#pragma feature CLEAR_COAT _ClearCoat 0
#pragma feature TRANSPARENT _Surface 0
#pragma feature STREET_LAMPS _LuzDaRua 0
#pragma mergeable
#include "include/vertex.glsl"
#include "include/streetlamp.glsl"
#include "include/lighting.glsl"

VARYING vec3 v_position;
VARYING vec3 v_normal;
VARYING vec2 v_uv;
VARYING vec4 v_color;

#ifdef VERTEX
void main() {
    v_position = toWorld(a_position);
    v_normal = normalToWorld(a_normal);
    v_uv = a_uv0.xy * _BaseMap_ST.xy + _BaseMap_ST.zw;
    v_color = toLinear(a_color) * _BaseColor;
    gl_Position = toClip(v_position);
}
#else
#include "include/cutout.glsl"
#include "include/sight.glsl"

// The street lamps' sodium light, scattered through a crown.
const vec3 LAMP_ON_LEAVES = vec3(0.75, 0.48, 0.2);

// The tangent frame comes from screen derivatives, so meshes need no tangents.
vec3 bumped(vec3 normal) {
    vec3 bump = texture(_BumpMap, v_uv).xyz * 2.0 - 1.0;
    vec3 acrossX = cross(normal, dFdx(v_position)), acrossY = cross(dFdy(v_position), normal);
    vec2 uvX = dFdx(v_uv), uvY = dFdy(v_uv);
    vec3 tangent = acrossY * uvX.x + acrossX * uvY.x, bitangent = acrossY * uvX.y + acrossX * uvY.y;
    float scale = inversesqrt(max(max(dot(tangent, tangent), dot(bitangent, bitangent)), 1e-30));
    scale *= sign(dot(dFdx(v_position), acrossY)) * _BumpScale;
    return normalize((tangent * bump.x + bitangent * bump.y) * scale + normal * bump.z);
}

void main() {
    clearTheSight(v_position);
    // The picture and the mask are read whether a material sets them or not: their white stand-ins multiply by one,
    // and a program for each combination held a megabyte or two of the driver's memory.
    vec4 base = v_color;
#ifdef _MAP_BY_VERTEX_ALPHA
    // Pieces that wear the picture and pieces of a colour of their own in one draw: the vertices' alpha says how much
    // of the picture shows.
    base = vec4(v_color.rgb * mix(vec3(1.0), toLinear(texture(_BaseMap, v_uv)).rgb, v_color.a), _BaseColor.a);
#else
    base *= toLinear(texture(_BaseMap, v_uv));
#endif
#ifdef _ALPHATEST_ON
    // Leaves, the cut-outs that let light through, carry in their vertices' alpha how little of the street lamps'
    // light reaches them rather than how much of them shows.
    float lamps = step(0.001, _Translucency) * (1.0 - v_color.a);
    base.a /= 1.0 - lamps;
    cutOut(base.a, _Cutoff, _BaseMap, v_uv);
#endif

    // Leaves keep their normal on both sides: it describes the crown, not the card.
    vec3 normal = normalize(gl_FrontFacing || _Translucency > 0.0 ? v_normal : -v_normal);
#ifdef BUMP_MAP
    normal = bumped(normal);
#endif

    Surface surface = plainSurface(v_position, normal, base.rgb);
    surface.alpha = base.a;
    surface.metallic = _Metallic;
    surface.smoothness = _Smoothness;
    surface.clearCoat = _ClearCoat;
    surface.translucency = _Translucency;
    vec4 mask = texture(_MaskMap, v_uv);
    surface.metallic *= mask.r;
    surface.occlusion = mask.g;
    surface.smoothness *= mask.a;
#ifdef _EMISSION
    surface.emission = _EmissionColor.rgb * toLinear(texture(_EmissionMap, v_uv).rgb);
#endif
#ifdef _ALPHATEST_ON
    // Without it a program without the lamps' loop leaves a crown by a lamp black, and the lamps' cones, pointing
    // down, miss most of it anyway; by day the sun drowns it.
    surface.emission += base.rgb * LAMP_ON_LEAVES * (lamps * saturate(1.0 - luminance(u_sunColor.rgb)));
#endif

    vec4 color = shade(surface);
    o_color = vec4(applyFog(color.rgb, v_position), color.a);
}
#endif
