// A street lamp's pool. It is blended as a factor on the ground already drawn, so it writes the lamp's light as a
// multiple of the light that the ground had. a_uv0: place in the pool; a_uv1: strength, threshold; a_uv2: the lamp.
#pragma property vector _Cor 1 0.8 0.56 0
#pragma property float _Noite 0
#pragma property vector _SombraCentro 0 -100000 0 0
#pragma property vector _SombraEixo 0 0 1 0
#pragma property vector _SombraTamanho 0.45 0.45 0 0
#pragma queue 2800
#pragma blend additive
#pragma depth_write off
#pragma depth_bias 3
#pragma cull off
#include "include/vertex.glsl"
#include "include/streetlamp.glsl"

VARYING vec3 v_position;
VARYING vec3 v_pool;
flat VARYING vec3 v_lamp;
flat VARYING vec3 v_tint;

#ifdef VERTEX
void main() {
    v_position = toWorld(a_position);
    v_lamp = toWorld(a_uv2.xyz);
    v_tint = lampTint(v_lamp);
    v_pool = vec3(a_uv0.xy, a_uv1.x * saturate((_Noite - a_uv1.y) * 8.0) * fogVisibility(v_position));
    gl_Position = toClip(v_position);
}
#else
const vec3 SODIUM = vec3(3.0, 2.1, 0.9);
const float BODY_HEIGHT = 1.5;

// The player as a soft ellipse, smeared away from the lamp as far as his height throws it.
float shadow() {
    vec2 offset = v_position.xz - _SombraCentro.xz;
    if (dot(offset, offset) > 64.0 || abs(v_position.y - _SombraCentro.y) > 2.5) return 0.0;
    vec2 thrown = (_SombraCentro.xz - v_lamp.xz) * BODY_HEIGHT / max(v_lamp.y - v_position.y - BODY_HEIGHT, 1.0);
    offset -= thrown * saturate(dot(offset, thrown) / max(dot(thrown, thrown), 1e-4));
    vec2 local = vec2(dot(offset, _SombraEixo.xz), dot(offset, vec2(_SombraEixo.z, -_SombraEixo.x))) / _SombraTamanho.xy;
    return 0.85 * smoothstep(1.15, 0.45, length(local));
}

void main() {
    float reach = dot(v_pool.xy, v_pool.xy);
    float edge = saturate(1.0 - reach);
    vec3 light = _Cor.rgb * v_tint * SODIUM * v_pool.z * edge * edge / (1.0 + 2.5 * reach) * (1.0 - shadow());
    vec3 already = u_ambientSky.rgb + u_sunColor.rgb * max(u_sunDirection.y, 0.0);
    o_color = vec4(light / max(already, 0.02), 0.0);
}
#endif
