// What shines at a street lamp. a_uv0.z: 0 for its halo, 1 for its cone, 2 for its lens; a_uv1: threshold, strength.
#pragma property vector _CorBrilho 1 0.8 0.56 0
#pragma property vector _CorCone 0.04 0.03 0.02 0
#pragma property float _Noite 0
#pragma property float _Raio 0.55
#pragma queue 3010
#pragma blend additive
#pragma depth_write off
#pragma cull off
#include "include/vertex.glsl"

VARYING vec3 v_position;
VARYING vec3 v_normal;
VARYING vec2 v_uv;
flat VARYING vec2 v_lamp; // what it is, and how bright

#ifdef VERTEX
void main() {
    v_position = toWorld(a_position);
    v_normal = normalToWorld(a_normal);
    v_uv = a_uv0.xy;
    v_lamp = vec2(a_uv0.z, a_uv1.y * saturate((_Noite - a_uv1.x) * 8.0) * fogVisibility(v_position));
    if (a_uv0.z < 0.5) {
        // Far halos grow, so that a street of lamps still twinkles from the hills.
        float radius = _Raio * max(2.0, distance(v_position, u_cameraPosition.xyz) * 0.018);
        v_position += (cameraRight() * v_uv.x + cameraUp() * v_uv.y) * radius + towardsCamera(v_position) * 0.6;
    }
    gl_Position = toClip(v_position);
}
#else
vec3 halo() {
    float reach = dot(v_uv, v_uv);
    float edge = saturate(1.0 - reach);
    return _CorBrilho.rgb * edge * edge * (0.12 * edge + 2.0 * exp2(-reach * 40.0));
}

// Thickest where the eye looks through its middle, and gone before it meets the ground or the camera.
vec3 cone() {
    float through = abs(dot(normalize(v_normal), towardsCamera(v_position)));
    float fall = 1.0 - v_uv.x;
    float near = smoothstep(1.0, 6.0, distance(v_position, u_cameraPosition.xyz));
    return _CorCone.rgb * vec3(1.5, 1.15, 0.6) * through * through * fall * (0.3 + fall) * near;
}

vec3 lens() { return _CorBrilho.rgb * smoothstep(1.0, 0.7, max(abs(v_uv.x), abs(v_uv.y))); }

void main() { o_color = vec4((v_lamp.x < 0.5 ? halo() : v_lamp.x < 1.5 ? cone() : lens()) * v_lamp.y, 1.0); }
#endif
