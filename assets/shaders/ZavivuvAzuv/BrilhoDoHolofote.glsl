// The glare of the police helicopter's searchlight at its lamp, on a quad turned to the camera with UVs 0..1. It
// grows with distance, so the lamp still dazzles from the street.
#pragma property vector _Cor 1 0.95 0.8 1
#pragma property float _Forca 0
#pragma queue 3031
#pragma blend additive
#pragma depth_write off
#pragma cull off
#include "include/vertex.glsl"

VARYING vec2 v_corner;
VARYING vec3 v_light;

#ifdef VERTEX
void main() {
    vec3 centre = toWorld(vec3(0.0));
    float scale = length(directionToWorld(vec3(1.0, 0.0, 0.0)));
    float range = distance(centre, u_cameraPosition.xyz);
    float radius = scale * max(0.9, range * 0.028);
    v_corner = a_uv0.xy * 2.0 - 1.0;
    v_light = _Cor.rgb * _Forca * u_grade.x * fogVisibility(centre);
    vec3 position = centre + towardsCamera(centre) * 0.8 + (cameraRight() * v_corner.x + cameraUp() * v_corner.y) * radius;
    gl_Position = toClip(position);
}
#else
void main() {
    float reach = dot(v_corner, v_corner);
    float edge = saturate(1.0 - reach);
    // A hot centre, a soft halo and a faint horizontal streak.
    float streak = exp2(-abs(v_corner.y) * 40.0) * saturate(1.0 - abs(v_corner.x));
    float glow = 3.0 * exp2(-reach * 60.0) + 0.5 * edge * edge * exp2(-reach * 6.0) + 0.6 * streak;
    o_color = vec4(v_light * glow, 1.0);
}
#endif
