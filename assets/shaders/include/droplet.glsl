// Round droplets lit by the sky, with a bright rim where the sun catches them; a stretched particle reads as a
// streak of spray. Shared by the car wash's tools and the jet ski. With DROPLET_FOAM, a particle lying flat is foam
// on the water instead: soft at its edge and broken up by a pattern fixed to the water, so that overlapping ones
// run together into one sheet rather than showing each disc; and spray is a fading streak.
#include "include/vertex.glsl"

VARYING vec2 v_uv;
VARYING vec4 v_color;
VARYING vec3 v_light;
#ifdef DROPLET_FOAM
VARYING vec3 v_world;
VARYING float v_flat;
#endif

#ifdef VERTEX
void main() {
    vec3 position = toWorld(a_position);
    v_uv = a_uv0.xy;
    v_light = u_ambientSky.rgb * 0.9 + u_sunColor.rgb * 0.45;
    v_color = toLinear(a_color) * _BaseColor * vec4(1.0, 1.0, 1.0, fogVisibility(position));
#ifdef DROPLET_FOAM
    v_world = position;
    // Particles are built in world space: a flat one faces straight up or down.
    v_flat = step(0.999, abs(a_normal.y));
#endif
    gl_Position = toClip(position);
}
#else
#ifdef DROPLET_FOAM
float foamHash(vec2 cell) {
    return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}

float foamNoise(vec2 at) {
    vec2 cell = floor(at);
    vec2 f = fract(at);
    f = f * f * (3.0 - 2.0 * f);
    float a = foamHash(cell), b = foamHash(cell + vec2(1.0, 0.0));
    float c = foamHash(cell + vec2(0.0, 1.0)), d = foamHash(cell + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
#endif

void main() {
    vec2 fromCentre = v_uv * 2.0 - 1.0;
    float r2 = dot(fromCentre, fromCentre);
    float body = saturate(1.0 - r2);
#ifdef DROPLET_FOAM
    if (v_flat > 0.5) {
        // Two octaves, the finer one for the lace at the foam's edge.
        float lace = foamNoise(v_world.xz * 3.1) * 0.65 + foamNoise(v_world.xz * 9.7 + 17.0) * 0.35;
        float soft = smoothstep(0.0, 0.7, body);
        float foam = smoothstep(0.3, 0.7, lace + soft * 0.35 - 0.15);
        vec3 white = v_color.rgb * v_light * (0.92 + 0.16 * foam);
        o_color = vec4(white, v_color.a * soft * mix(0.35, 1.0, foam));
        return;
    }
    // Spray is stretched along its flight, its head at the top of the picture's u: a streak full at the head and
    // thinning out behind, rather than a ring-lit oval.
    float ahead = max(v_uv.x - 0.7, 0.0) / 0.3;
    float drop = saturate(1.0 - fromCentre.y * fromCentre.y - ahead * ahead);
    float streak = drop * smoothstep(0.0, 0.75, v_uv.x);
    o_color = vec4(v_color.rgb * v_light * (0.9 + 0.25 * v_uv.x), v_color.a * streak);
    return;
#endif
    float rim = smoothstep(0.35, 0.85, r2) * body;
    vec3 colour = v_color.rgb * v_light * (0.85 + 0.6 * rim);
    o_color = vec4(colour, v_color.a * body * (0.7 + 0.3 * body));
}
#endif
