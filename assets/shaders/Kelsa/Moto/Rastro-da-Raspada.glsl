// The scuffed band that a scraping peg or fairing leaves on the road: a pale, scratched streak with dark rubbed
// edges, which fades out over its life.
#pragma property float _Agora 0
#pragma property float _Cabeca 0
#pragma property float _Segmentos 512
#pragma property float _Vida 90
#pragma property float _Clareia 1.9
#pragma property float _Escurece 0.55
#pragma property float _Forca 0.85
#pragma queue 2450
#pragma blend alpha
#pragma depth_write off
#pragma cull off
#include "include/vertex.glsl"

VARYING vec4 v_dados;
VARYING vec2 v_anel;
VARYING vec3 v_position;

#ifdef VERTEX
void main() {
    v_position = toWorld(a_position);
    v_dados = a_uv0;
    v_anel = a_uv1.xy;
    gl_Position = toClip(v_position);
}
#else
float hash(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

void main() {
    float age = _Agora - v_dados.z;
    float life = saturate(1.0 - age / _Vida);
    float across = abs(v_dados.y) / max(v_anel.y, 0.001);
    // Fine scratches along the strip, and a rubbed rim at its edges.
    float scratches = hash(vec2(floor(v_dados.y * 900.0), 0.0)) * 0.6 + 0.4;
    float grain = hash(floor(vec2(v_dados.x * 60.0, v_dados.y * 300.0)));
    float rim = smoothstep(0.55, 1.0, across);
    float body = 1.0 - smoothstep(0.8, 1.0, across);
    vec3 asphalt = vec3(0.22, 0.22, 0.23) * (u_ambientSky.rgb + u_sunColor.rgb * 0.6);
    vec3 pale = asphalt * _Clareia * (0.85 + 0.3 * scratches);
    vec3 dark = asphalt * _Escurece;
    vec3 color = mix(pale, dark, rim);
    float alpha = body * v_dados.w * _Forca * life * (0.55 + 0.45 * grain) * fogVisibility(v_position);
    if (v_dados.z < -100000.0) alpha = 0.0;
    o_color = vec4(color, alpha);
}
#endif
