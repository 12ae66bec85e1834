// A bike's scraped plastic: the fender tip bent and cut short by its damage, or a fairing ground away beyond a plane.
// The bend must match the one the game works out for the tip's contact point, so the two never part.
#pragma property texture _BaseMap white
#pragma property vector _BaseMap_ST 1 1 0 0
#pragma property color _BaseColor 1 1 1 1
#pragma property float _Metallic 0
#pragma property float _Smoothness 0.2
#pragma property float _ClearCoat 0
#pragma property float _Cutoff 0.5
#pragma property float _Surface 0
#pragma property texture _MaskMap white
#pragma property color _CorDaBorda 0.55 0.55 0.55 0.8
#pragma property float _ArranhaoForca 0.8
#pragma property color _CorDoArranhao 0.5 0.5 0.5 1
#pragma property texture _ArranhaoMap grey
#pragma property float _CullDaFrente 2
#pragma property float _TamparBuracos 1
#pragma property color _CorDoMiolo 0.05 0.05 0.055 1
#pragma property color _CorDaEspuma 0.93 0.76 0.3 1
#pragma property vector _EspumaBase 0 0 0 1000000
#pragma property vector _EspumaFrente 0 0 1 0
#pragma property vector _EspumaLado 1 0 0 0
#pragma property vector _EspumaMedidas 0 0 0 0
#pragma property float _ETampa 0
#pragma property float _CostasInteiras 0
#pragma keywords _ALPHATEST_ON
#pragma feature MASK_MAP _MaskMap
#pragma feature GLOSSY _Smoothness 0.3
#pragma feature GLOSSY _Metallic 0
#pragma feature GLOSSY _ClearCoat 0
#pragma pass ShadowCaster
#pragma pass DepthOnly
#include "include/vertex.glsl"
#include "include/fender.glsl"
#ifndef PASS_ShadowCaster
#ifndef PASS_DepthOnly
#define COLOUR_PASS
#endif
#endif
#ifdef COLOUR_PASS
#include "include/lighting.glsl"
#endif

VARYING vec3 v_local; // the part's own space times its scale, before the bend
VARYING float v_bend; // how far along the tip, 0..1
#ifdef COLOUR_PASS
VARYING vec3 v_position;
VARYING vec3 v_normal;
VARYING vec2 v_uv;
VARYING vec4 v_color;
#endif

#ifdef VERTEX
float partScale() {
    mat3x4 rows = objectRows();
    return max(length(vec3(rows[0].x, rows[1].x, rows[2].x)), 1e-6);
}

void main() {
    float scale = partScale();
    vec3 p = a_position * scale;
    vec3 n = a_normal;
    v_local = p;
    v_bend = bendFender(p, n);
    vec3 world = toWorld(p / scale);
#ifdef COLOUR_PASS
    v_position = world;
    v_normal = normalToWorld(n);
    v_uv = a_uv0.xy * _BaseMap_ST.xy + _BaseMap_ST.zw;
    v_color = toLinear(a_color) * _BaseColor;
#endif
    gl_Position = toClip(world);
}
#else
#ifdef COLOUR_PASS
bool inFoam(vec3 p) {
    return dot(_EspumaBase.xyz, p) > _EspumaBase.w && abs(dot(_EspumaFrente.xyz, p) - _EspumaFrente.w) <= _EspumaMedidas.x &&
           abs(dot(_EspumaLado.xyz, p) - _EspumaLado.w) <= _EspumaMedidas.y;
}
#endif

void main() {
    float left = fenderLeftOver(v_local);
    if (left < 0.0) discard;
#ifdef COLOUR_PASS
    vec4 base = v_color * toLinear(texture(_BaseMap, v_uv));
#ifdef _ALPHATEST_ON
    if (base.a < _Cutoff) discard;
#endif
    vec3 normal = normalize(gl_FrontFacing ? v_normal : -v_normal);
    bool inside = (!gl_FrontFacing && _CullDaFrente < 0.5) || _ETampa > 0.5;
    float metallic = _Metallic, smoothness = _Smoothness;
#ifdef MASK_MAP
    vec4 mask = texture(_MaskMap, v_uv);
    metallic *= mask.r;
    smoothness *= mask.a;
#endif
    if (inside) {
        // The cap marks its foam quads in its texture coordinates; the fairing's inside asks the seat's box.
        bool foam = _ETampa > 0.5 ? v_uv.x > 0.5 : inFoam(v_local);
        base.rgb = foam ? _CorDaEspuma.rgb : _CorDoMiolo.rgb;
        metallic = 0.0;
        smoothness = 0.1;
    } else {
        // Scratches over what rubbed the road, and a pale edge along a cut.
        float rub = _ModoPlano > 0.5 ? clamp(1.0 - left / 0.03, 0.0, 1.0) : v_bend * _Dano;
        float grain = texture(_ArranhaoMap, v_local.xz * 9.0).r * ragged(v_local * 0.5);
        base.rgb = mix(base.rgb, _CorDoArranhao.rgb, clamp(rub * _ArranhaoForca * grain, 0.0, 1.0));
        float edge = (_ModoPlano > 0.5 || _Corte > 0.0) ? clamp(1.0 - left / 0.006, 0.0, 1.0) : 0.0;
        base.rgb = mix(base.rgb, _CorDaBorda.rgb, edge * _CorDaBorda.a);
        smoothness *= 1.0 - 0.7 * max(rub, edge);
    }
    Surface surface = plainSurface(v_position, normal, base.rgb);
    surface.alpha = base.a;
    surface.metallic = metallic;
    surface.smoothness = smoothness;
    surface.clearCoat = _ClearCoat;
    vec4 color = shade(surface);
    o_color = vec4(applyFog(color.rgb, v_position), color.a);
#endif
}
#endif
