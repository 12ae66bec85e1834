// A patch of lamp light on whatever its rays met. a_uv1.x is how much arrives there.
#pragma property vector _Cor 1 1 1 0
#pragma property float _Radial 1   // 1: round, over -1..1; 0: a beam, -1..1 across and 0..1 along
#pragma property float _Apaga 0.55 // where along it a beam starts to fade
#pragma queue 2810
#pragma blend additive
// Drawn straight into the screen, over a lamp's pool its sum would clamp to white: its core covers part of what lies
// under it, as the tone curve would roll the two lights off together.
#pragma direct_blend premultiplied
#pragma depth_write off
#pragma depth_bias 2
#pragma cull off
// Drawn straight into the screen, the patch writes its painted step itself.
#define PAINTS_ITSELF
#include "include/vertex.glsl"

VARYING vec3 v_patch;
#ifdef DIRECT
flat VARYING vec3 v_light; // graded, and tinted by the asphalt that it falls on
#endif

#ifdef VERTEX
// The light buffer's levels light the asphalt's warm grey under the beam; here it is the patch alone.
const vec3 ASPHALT_TINT = vec3(1.5, 0.88, 0.5);

void main() {
    vec3 position = toWorld(a_position);
    v_patch = vec3(a_uv0.xy, a_uv1.x * fogVisibility(position));
#ifdef DIRECT
    v_light = _Cor.rgb * 0.8 * ASPHALT_TINT * u_finishGain.rgb;
#endif
    gl_Position = toClip(position);
}
#else
// How much of what lies under the brightest of the patch it covers.
const float COVER = 0.7;

void main() {
    float pool = saturate(1.0 - dot(v_patch.xy, v_patch.xy));
    float beam = (1.0 - v_patch.x * v_patch.x) * smoothstep(0.0, 0.15, v_patch.y) * smoothstep(1.0, _Apaga, v_patch.y);
    float shape = mix(beam, pool, _Radial);
#ifdef DIRECT
    vec3 step = toPainted(toneMap(GROUND_BEHIND + v_light * (shape * shape * v_patch.z))) - GROUND_BEHIND_PAINTED;
    o_color = vec4(step, COVER * saturate(luminance(step)));
#else
    o_color = vec4(_Cor.rgb * shape * shape * v_patch.z * 0.8, 1.0);
#endif
}
#endif
