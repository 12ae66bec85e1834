// A stain of engine oil on the road: a dark, ragged blot with a faint sheen at its rim, whose opacity follows how
// much has dripped there and fades over its life.
#pragma property float _Agora 0
#pragma property float _Vida 240
#pragma queue 2450
#pragma blend alpha
#pragma depth_write off
#pragma cull off
#include "include/vertex.glsl"

VARYING vec4 v_dados;
VARYING float v_forca;
VARYING vec3 v_position;

#ifdef VERTEX
void main() {
    v_position = toWorld(a_position);
    v_dados = a_uv0;
    v_forca = a_uv1.x;
    gl_Position = toClip(v_position);
}
#else
float hash(float n) {
    return fract(sin(n) * 43758.5453);
}

// A ragged outline: a few bumps around the circle, placed by the stain's seed.
float edge(float angle, float seed) {
    float r = 0.78;
    r += 0.10 * sin(angle * 3.0 + seed * 1.7);
    r += 0.06 * sin(angle * 5.0 + seed * 3.1);
    r += 0.04 * sin(angle * 9.0 + seed * 0.7);
    return r;
}

void main() {
    if (v_dados.w < -50000.0) discard;
    float age = _Agora - v_dados.w;
    float life = saturate(1.0 - age / max(_Vida, 1.0));
    if (life <= 0.0) discard;
    vec2 corner = v_dados.xy;
    float seed = v_dados.z;
    float radius = length(corner);
    float angle = atan(corner.y, corner.x);
    float outline = edge(angle, seed);
    float inside = 1.0 - smoothstep(outline - 0.12, outline, radius);
    // Three splashes thrown just outside the blot, at angles and sizes of the stain's own.
    float droplet = 0.0;
    for (int i = 0; i < 3; i++) {
        float k = float(i);
        float a = hash(seed * 7.1 + k * 13.7) * 6.2832;
        float d = edge(a, seed) + 0.06 + 0.1 * hash(seed + k * 5.3);
        float size = 0.04 + 0.05 * hash(seed * 3.3 + k);
        droplet = max(droplet, 1.0 - smoothstep(size * 0.6, size, length(corner - vec2(cos(a), sin(a)) * d)));
    }
    float body = max(inside, droplet);
    if (body <= 0.0) discard;
    // Thicker in the middle, thinning towards the rim, where the sheen of the oil catches the light.
    float depth = mix(0.75, 1.0, 1.0 - saturate(radius / max(outline, 0.01)));
    float rim = smoothstep(outline - 0.25, outline - 0.05, radius) * inside;
    vec3 light = u_ambientSky.rgb + u_sunColor.rgb * 0.6;
    vec3 oil = vec3(0.012, 0.010, 0.008) * light;
    vec3 sheen = vec3(0.09, 0.07, 0.10) * light;
    vec3 color = mix(oil, sheen, rim * 0.6);
    // Fresh oil is nearly opaque; it soaks in and dries out over its life.
    float fade = life * life * (3.0 - 2.0 * life);
    float alpha = body * depth * saturate(v_forca) * fade * 0.95 * fogVisibility(v_position);
    o_color = vec4(color, alpha);
}
#endif
