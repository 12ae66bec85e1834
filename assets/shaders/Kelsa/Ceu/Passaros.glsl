// A flock of flat silhouettes. a_uv0 is (how much the wing beat moves the vertex, the bird's phase).
#pragma property float _Alcance 300
#pragma property float _Brilho 1
#pragma queue 3000
#pragma blend alpha
#pragma depth_write off
#pragma cull off
#include "include/vertex.glsl"

VARYING vec4 v_color;

#ifdef VERTEX
void main() {
    float time = u_time.x + a_uv0.y * 10.0;
    float flapping = smoothstep(-0.6, 0.1, sin(time * 0.9)); // glides between bursts
    float lift = mix(0.08, 0.3 * sin(time * 17.0 - a_uv0.x), flapping);
    vec3 position = toWorld(a_position + vec3(0.0, a_uv0.x * lift, 0.0));
    float fade = 1.0 - smoothstep(0.6 * _Alcance, 0.85 * _Alcance, distance(position, u_cameraPosition.xyz));
    v_color = vec4(toLinear(a_color.rgb) * _Brilho, fade);
    gl_Position = toClip(position);
}
#else
void main() { o_color = v_color; }
#endif
