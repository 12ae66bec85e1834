// Puddles: they grow with the wetness, mirror the sky at a glance, and are ringed by drops. The ground under the
// water stays in view, darkened, so a lamp's pool still lights a puddle at night instead of leaving a black hole.
#pragma property float _Molhado 0
#pragma property float _Chuva 0
#pragma property float _ModoLeve 0
#pragma blend premultiplied
#pragma depth_bias 2
#define GLOSSY
#include "include/streak.glsl"
#include "include/lighting.glsl"
#include "include/noise.glsl"
#include "include/streetlamp.glsl"

// The street lamps nearest the camera (where, and how bright) and their light, which the still water mirrors sharply.
uniform vec4 _LampadasNaAgua[4];
uniform vec4 _CorNaAgua;

#ifdef FRAGMENT
// A lamp's image in the water and its soft glow, along the mirrored line of sight.
vec3 mirroredLamps(vec3 mirrored) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        vec3 toLamp = normalize(_LampadasNaAgua[i].xyz - v_position);
        float aligned = dot(mirrored, toLamp);
        float image = exp2((aligned - 1.0) * 3000.0) * 3.0 + exp2((aligned - 1.0) * 120.0) * 0.25;
        light += lampTint(_LampadasNaAgua[i].xyz) * (_LampadasNaAgua[i].w * image);
    }
    return _CorNaAgua.rgb * light;
}

// The slope of one spreading ring in each cell of a grid.
vec2 ripples(vec2 place) {
    vec2 fromDrop = fract(place) - 0.5;
    float age = fract(u_time.x * 1.6 + hash(floor(place)));
    float ring = length(fromDrop) - age * 0.45;
    return fromDrop * sin(ring * 45.0) * smoothstep(0.1, 0.0, abs(ring)) * (1.0 - age);
}

void main() {
    vec2 slope = ripples(v_position.xz * 2.6);
    if (_ModoLeve < 0.5) slope += ripples(v_position.zx * 3.4 + 0.37);
    vec3 normal = normalize(vec3(slope.x * _Chuva, 1.0, slope.y * _Chuva));
    vec3 toEye = towardsCamera(v_position);
    float glance = 1.0 - saturate(dot(normal, toEye));
    vec3 mirrored = reflect(-toEye, normal);
    float mirror = 0.25 + 1.1 * glance * glance * glance;
    vec3 color = (reflectedLight(vec3(mirrored.x, abs(mirrored.y), mirrored.z), 0.05) + mirroredLamps(mirrored)) * mirror;

    // Lamps near the player (the headlight among them) glint on the water.
    Shading glints = Shading(toEye, vec3(0.04), vec3(0.0), vec3(0.0));
    Surface water = plainSurface(v_position, normal, vec3(0.0));
    water.smoothness = 0.92;
    addLamps(glints, water);
    color += glints.specular;

    float depth = v_color.a + (texture(u_noise, v_position.xz * 0.15).r - 0.5) * 0.5 * saturate(v_color.a * 4.0);
    float alpha = smoothstep(0.0, 0.2, depth - 0.7 * (1.0 - _Molhado)) * saturate(_Molhado * 3.0) * 0.8;
    // Looking down one sees the wet ground through the water; at a glance the water is all mirror.
    float hides = mix(0.3, 0.85, saturate(mirror - 0.25));
    o_color = vec4(applyFog(color, v_position) * alpha, alpha * hides);
}
#endif
