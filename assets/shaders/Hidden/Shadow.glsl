// Casts the shadow of every material whose shader has no ShadowCaster pass of its own.
#pragma property texture _BaseMap white
#pragma property vector _BaseMap_ST 1 1 0 0
#pragma property float _Cutoff 0.5
#pragma keywords _ALPHATEST_ON
#include "include/vertex.glsl"

#ifdef _ALPHATEST_ON
VARYING vec2 v_uv;
#endif

#ifdef VERTEX
void main() {
#ifdef _ALPHATEST_ON
    v_uv = a_uv0.xy * _BaseMap_ST.xy + _BaseMap_ST.zw;
#endif
    gl_Position = toClip(toWorld(a_position));
}
#else
#include "include/cutout.glsl"

void main() {
#ifdef _ALPHATEST_ON
    cutOut(texture(_BaseMap, v_uv).a, _Cutoff, _BaseMap, v_uv);
#endif
}
#endif
