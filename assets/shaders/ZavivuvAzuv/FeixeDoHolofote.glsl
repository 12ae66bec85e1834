// The visible beam of the police helicopter's searchlight: two cones from the lamp to the lit ground. a_uv0.x runs
// from 0 at the lamp to 1 on the ground, a_uv0.y is 0 on the wide outer cone and 1 on the narrow core.
#pragma property vector _Cor 1.2 1.14 0.96 1
#pragma property float _Forca 0
#pragma queue 3030
#pragma blend additive
#pragma depth_write off
#pragma cull off
#include "include/vertex.glsl"

VARYING vec3 v_position;
VARYING vec3 v_normal;
VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
    v_position = toWorld(a_position);
    v_normal = a_normal;
    v_uv = a_uv0.xy;
    gl_Position = toClip(v_position);
}
#else
void main() {
    // Thickest where the eye looks through the middle of the cone, fading at its silhouette.
    float through = abs(dot(normalize(v_normal), towardsCamera(v_position)));
    float along = v_uv.x;
    // Haze is densest near the lamp; it thins on the way down and brightens again where it meets the ground.
    float fall = mix(1.0, 0.35, along) + 0.5 * smoothstep(0.8, 1.0, along);
    float start = smoothstep(0.0, 0.06, along);
    float core = v_uv.y;
    float shape = core > 0.5 ? pow(through, 2.0) * 0.9 : pow(through, 3.5) * 0.35;
    // A camera inside the beam, behind a rider who is being lit, would otherwise look at the cone's walls from
    // within and see the whole street washed out: the haze thins away close to the eye.
    float near = smoothstep(4.0, 16.0, distance(v_position, u_cameraPosition.xyz));
    vec3 light = _Cor.rgb * (_Forca * shape * fall * start * near * 0.22) * u_grade.x;
    o_color = vec4(light * fogVisibility(v_position), 1.0);
}
#endif
