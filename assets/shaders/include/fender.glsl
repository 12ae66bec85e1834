// The damaged-fender look, shared by the fender's own shader and by whatever is laid over it (the dirt), so that the
// two bend and are cut alike. Declares the damage properties; the includer reads them as the fender does.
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
#pragma property float _ModoPlano 0
#pragma property vector _PlanoDoCorte 0 0 0 1000000

vec3 safeNormalize(vec3 v) {
    float l = length(v);
    return l <= 0.00001 ? vec3(0.0) : v / l;
}

#ifdef VERTEX
// The tip bent by its damage and dented, in the part's own space times its scale. The bend must match the one the
// game works out for the tip's contact point. Gives how far along the tip the point lies, 0..1.
float bendFender(inout vec3 p, inout vec3 n) {
    if (_ModoPlano >= 0.5) return 0.0;
    vec3 A = safeNormalize(_EixoDaPonta.xyz);
    vec3 D = safeNormalize(_DirecaoDaDobra.xyz - A * dot(_DirecaoDaDobra.xyz, A));
    float len = max(_FimDaPonta - _InicioDaPonta, 0.0001);
    float k = _ForcaDaDobra * _Dano + _DobraAoRaspar * _Pressao;
    float s = max(dot(p, A) - _InicioDaPonta, 0.0);
    float bend = clamp(s / len, 0.0, 1.0);
    // A shallow dent over the damaged tip, before the bend carries it along.
    p -= n * (_Amassado * _Dano * bend * (0.5 + 0.5 * sin(p.x * 90.0 + p.z * 70.0)));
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
    return bend;
}
#else
float ragged(vec3 p) {
    return fract(sin(dot(floor(p * 160.0), vec3(12.9898, 78.233, 37.719))) * 43758.5453);
}

// How far inside what is left, for a point of the part's space before the bend: below 0 it was scraped or cut away.
float fenderLeftOver(vec3 local) {
    if (_ModoPlano > 0.5) return _PlanoDoCorte.w - dot(_PlanoDoCorte.xyz, local);
    if (_Corte <= 0.0) return 1.0;
    vec3 A = safeNormalize(_EixoDaPonta.xyz);
    float len = max(_FimDaPonta - _InicioDaPonta, 0.0001);
    float cutAt = _FimDaPonta - len * _Corte + len * 0.4 * _Irregularidade * ragged(local);
    return cutAt - dot(local, A);
}
#endif
