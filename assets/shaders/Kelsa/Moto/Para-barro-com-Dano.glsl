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
#pragma property float _Dano 0
#pragma property float _Pressao 0
#pragma property float _Corte 0
#pragma property vector _EixoDaPonta 0 -0.472 -0.881 0
#pragma property float _InicioDaPonta 0.182
#pragma property float _FimDaPonta 0.4125
#pragma property vector _DirecaoDaDobra 0 0.881 -0.472 0
#pragma property float _FibraNeutra 0
#pragma property float _ForcaDaDobra 0.9
#pragma property float _DobraAoRaspar 0.25
#pragma property float _Amassado 0.012
#pragma property float _Irregularidade 0.18
#pragma property color _CorDaBorda 0.55 0.55 0.55 0.8
#pragma property float _ArranhaoForca 0.8
#pragma property color _CorDoArranhao 0.5 0.5 0.5 1
#pragma property texture _ArranhaoMap grey
#pragma property float _CullDaFrente 2
#pragma property float _ModoPlano 0
#pragma property vector _PlanoDoCorte 0 0 0 1000000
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
#ifndef PASS_SHADOWCASTER
#ifndef PASS_DEPTHONLY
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

vec3 safeNormalize(vec3 v) {
    float l = length(v);
    return l <= 0.00001 ? vec3(0.0) : v / l;
}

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
    v_bend = 0.0;
    if (_ModoPlano < 0.5) {
        vec3 A = safeNormalize(_EixoDaPonta.xyz);
        vec3 D = safeNormalize(_DirecaoDaDobra.xyz - A * dot(_DirecaoDaDobra.xyz, A));
        float len = max(_FimDaPonta - _InicioDaPonta, 0.0001);
        float k = _ForcaDaDobra * _Dano + _DobraAoRaspar * _Pressao;
        float s = max(dot(p, A) - _InicioDaPonta, 0.0);
        v_bend = clamp(s / len, 0.0, 1.0);
        // A shallow dent over the damaged tip, before the bend carries it along.
        p -= n * (_Amassado * _Dano * v_bend * (0.5 + 0.5 * sin(p.x * 90.0 + p.z * 70.0)));
        if (k > 0.0001) {
            float theta = k * s / len;
            float m = dot(p, D) - _FibraNeutra;
            float sigma, tau;
            if (theta < 0.2) {
                float t2 = theta * theta;
                sigma = t2 * (t2 / 120.0 - 1.0 / 6.0);
                tau = theta * (0.5 - t2 / 24.0);
            } else {
                float h = sin(theta * 0.5);
                sigma = sin(theta) / theta - 1.0;
                tau = 2.0 * h * h / theta;
            }
            float c = cos(theta), si = sin(theta);
            p += A * (s * sigma - m * si) + D * (s * tau + m * (c - 1.0));
            float na = dot(n, A), nd = dot(n, D);
            n += A * (na * (c - 1.0) - nd * si) + D * (nd * (c - 1.0) + na * si);
        }
    }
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
float ragged(vec3 p) {
    return fract(sin(dot(floor(p * 160.0), vec3(12.9898, 78.233, 37.719))) * 43758.5453);
}

// How far inside what is left: below 0 it was scraped or cut away.
float leftOver() {
    if (_ModoPlano > 0.5) return _PlanoDoCorte.w - dot(_PlanoDoCorte.xyz, v_local);
    if (_Corte <= 0.0) return 1.0;
    vec3 A = safeNormalize(_EixoDaPonta.xyz);
    float len = max(_FimDaPonta - _InicioDaPonta, 0.0001);
    float cutAt = _FimDaPonta - len * _Corte + len * 0.4 * _Irregularidade * ragged(v_local);
    return cutAt - dot(v_local, A);
}

#ifdef COLOUR_PASS
bool inFoam(vec3 p) {
    return dot(_EspumaBase.xyz, p) > _EspumaBase.w && abs(dot(_EspumaFrente.xyz, p) - _EspumaFrente.w) <= _EspumaMedidas.x &&
           abs(dot(_EspumaLado.xyz, p) - _EspumaLado.w) <= _EspumaMedidas.y;
}
#endif

void main() {
    float left = leftOver();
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
