// A picture times a colour times the vertex colour, fogged but not lit.
#pragma property texture _BaseMap white
#pragma property vector _BaseMap_ST 1 1 0 0
#pragma property color _BaseColor 1 1 1 1
#pragma property float _Cutoff 0.5
#pragma property float _Surface 0
#pragma property float _Fog 1
#pragma keywords _ALPHATEST_ON
#pragma feature TRANSPARENT _Surface 0
#pragma mergeable
#include "include/vertex.glsl"

VARYING vec3 v_position;
VARYING vec2 v_uv;
VARYING vec4 v_color;

#ifdef VERTEX
void main() {
    v_position = toWorld(a_position);
    v_uv = a_uv0.xy * _BaseMap_ST.xy + _BaseMap_ST.zw;
    v_color = toLinear(a_color) * _BaseColor;
    gl_Position = toClip(v_position);
}
#else
#include "include/cutout.glsl"

void main() {
    vec4 color = v_color * toLinear(texture(_BaseMap, v_uv));
#ifdef _ALPHATEST_ON
    cutOut(color.a, _Cutoff, _BaseMap, v_uv);
#endif
    float visibility = mix(1.0, fogVisibility(v_position), _Fog);
#ifdef TRANSPARENT
    color.a *= visibility;
#else
    color = vec4(mix(u_fogColor.rgb, color.rgb, visibility), 1.0);
#endif
    o_color = linearOutput(color);
}
#endif
