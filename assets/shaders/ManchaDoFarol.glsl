// A patch of lamp light on whatever its rays met. a_uv1.x is how much arrives there.
#pragma property vector _Cor 1 1 1 0
#pragma property float _Radial 1   // 1: round, over -1..1; 0: a beam, -1..1 across and 0..1 along
#pragma property float _Apaga 0.55 // where along it a beam starts to fade
#pragma queue 2810
#pragma blend additive
#pragma depth_write off
#pragma depth_bias 2
#pragma cull off
#include "include/vertex.glsl"

VARYING vec3 v_patch;

#ifdef VERTEX
void main() {
    vec3 position = toWorld(a_position);
    v_patch = vec3(a_uv0.xy, a_uv1.x * fogVisibility(position));
    gl_Position = toClip(position);
}
#else
void main() {
    float pool = saturate(1.0 - dot(v_patch.xy, v_patch.xy));
    float beam = (1.0 - v_patch.x * v_patch.x) * smoothstep(0.0, 0.15, v_patch.y) * smoothstep(1.0, _Apaga, v_patch.y);
    float shape = mix(beam, pool, _Radial);
    o_color = vec4(_Cor.rgb * shape * shape * v_patch.z * 0.8, 1.0);
}
#endif
