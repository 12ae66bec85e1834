// Navigation lights. a_uv0 is the corner; a_uv1 is (phase, flashes a second, lit share, size in metres).
#pragma property float _Intensidade 0.45
#pragma property vector _Compensacao 1 1 1 1
#pragma property float _FracaoDaDistancia 0.0017
#pragma queue 3000
#pragma blend additive
#pragma depth_write off
#pragma cull off
#include "include/vertex.glsl"

VARYING vec2 v_corner;
VARYING vec3 v_light;

#ifdef VERTEX
void main() {
    vec3 centre = toWorld(a_position);
    float range = distance(centre, u_cameraPosition.xyz);
    float lit = step(fract(u_time.x * a_uv1.y - a_uv1.x), a_uv1.z);
    float radius = lit * max(a_uv1.w, 4.0 * a_uv1.w * range * _FracaoDaDistancia);
    // Pulled towards the camera, or the wing it sits on would cut it in half.
    vec3 position = centre + (towardsCamera(centre) + cameraRight() * a_uv0.x + cameraUp() * a_uv0.y) * radius;
    v_corner = a_uv0.xy;
    v_light = toLinear(a_color.rgb) * _Compensacao.rgb * _Intensidade * sqrt(fogVisibility(centre));
    gl_Position = toClip(position);
}
#else
void main() {
    float glow = saturate(1.0 - dot(v_corner, v_corner));
    o_color = vec4(v_light, glow * glow);
}
#endif
