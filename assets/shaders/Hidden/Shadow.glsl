// Casts the shadow of every material whose shader has no ShadowCaster pass of its own.
#pragma property texture _BaseMap white
#pragma property vector _BaseMap_ST 1 1 0 0
#pragma property float _Cutoff 0.5
#pragma keywords _ALPHATEST_ON
// The depth that the town's pieces lay before their colour, which must leave the same hole along his line of sight.
// Only that pass ever opens the hole, so the code names the cut alone: without it the pass is the shadows' very
// program, linked once for both.
#pragma pass SceneDepth
#include "include/vertex.glsl"

#ifdef SIGHT_CUT
#define CUTS_THE_SIGHT
VARYING vec3 v_position;
#endif

#ifdef _ALPHATEST_ON
VARYING vec2 v_uv;
#endif

#ifdef VERTEX
void main() {
#ifdef _ALPHATEST_ON
    v_uv = a_uv0.xy * _BaseMap_ST.xy + _BaseMap_ST.zw;
#endif
#ifdef CUTS_THE_SIGHT
    v_position = toWorld(a_position);
    gl_Position = toClip(v_position);
#else
    gl_Position = toClip(toWorld(a_position));
#endif
}
#else
#include "include/cutout.glsl"
#include "include/sight.glsl"

void main() {
#ifdef CUTS_THE_SIGHT
    clearTheSight(v_position);
#endif
#ifdef _ALPHATEST_ON
    cutOut(texture(_BaseMap, v_uv).a, _Cutoff, _BaseMap, v_uv);
#endif
}
#endif
