// The default sky: a gradient that follows the sun from noon to night, with drifting clouds and stars.
#pragma property color _ZenithColor 0.15 0.5 0.88 1
#pragma property color _HorizonColor 0.72 0.86 0.95 1
#pragma property float _CloudCover 0.48
#pragma property float _CloudSpeed 0.0015
#include "include/sky.glsl"

#ifdef FRAGMENT
#include "include/noise.glsl"

const vec3 NIGHT_ZENITH = vec3(0.014, 0.024, 0.05);
const vec3 NIGHT_HORIZON = vec3(0.06, 0.07, 0.1);
const vec3 SUNSET = vec3(1.0, 0.36, 0.12);

vec3 clearSky(vec3 direction, float day, float dusk) {
    float low = 1.0 - saturate(direction.y);
    low *= low;
    float sunward = saturate(dot(direction, u_skySun.xyz) * 0.5 + 0.5);
    vec3 horizon = mix(NIGHT_HORIZON, _HorizonColor.rgb, day);
    horizon = mix(horizon, SUNSET, dusk * (0.2 + 0.7 * sunward * sunward));
    return mix(mix(NIGHT_ZENITH, _ZenithColor.rgb, day), horizon, low * low);
}

vec3 sun(vec3 direction, float dusk) {
    float away = 1.0 - dot(direction, u_skySun.xyz);
    float glow = 0.12 * exp2(-away * 14.0) + 0.6 * exp2(-away * 420.0);
    float disc = 24.0 * smoothstep(0.00024, 0.00016, away);
    return mix(vec3(1.0, 0.94, 0.82), SUNSET, dusk) * (glow + disc) * smoothstep(-0.12, 0.0, u_skySun.y);
}

float stars(vec3 direction) {
    vec3 cell = direction * 150.0;
    float brightness = saturate(hash(floor(cell)) * 60.0 - 59.0);
    return brightness * smoothstep(0.4, 0.0, length(fract(cell) - 0.5)) * saturate(direction.y * 4.0);
}

// The colour and the opacity of a flat layer of cloud, shaded by how it thickens towards the sun.
vec4 clouds(vec3 direction, float day, float dusk) {
    vec2 place = direction.xz / (max(direction.y, 0.0) + 0.16) * 0.11 + u_time.x * _CloudSpeed;
    float body = textureLod(u_noise, place, 0.0).r;
    float sunward = textureLod(u_noise, place * 0.985 + u_skySun.xz * 0.008, 0.0).r;
    float thickness = body + (textureLod(u_noise, mat2(3.7, 2.9, -2.9, 3.7) * place, 0.0).r - 0.5) * 0.2;
    float edge = 0.76 - 0.45 * _CloudCover;
    float light = saturate(0.75 + (body - sunward) * 5.0 - (thickness - edge) * 2.4);
    vec3 lit = mix(vec3(1.35, 1.33, 1.3), SUNSET * 1.1 + 0.12, dusk);
    vec3 shaded = mix(vec3(0.5, 0.6, 0.76), vec3(0.26, 0.2, 0.3), dusk);
    vec3 color = mix(NIGHT_HORIZON * (0.8 + light), mix(shaded, lit, light), day);
    return vec4(color, smoothstep(edge, edge + 0.12, thickness) * smoothstep(0.01, 0.16, direction.y));
}

void main() {
    vec3 direction = skyDirection();
    float day = smoothstep(-0.2, 0.18, u_skySun.y);
    float dusk = smoothstep(0.32, 0.02, abs(u_skySun.y));
    vec3 color = clearSky(direction, day, dusk) + sun(direction, dusk) + stars(direction) * (1.0 - day);
    vec4 cloud = clouds(direction, day, dusk);
    o_color = vec4(applyHorizonFog(mix(color, cloud.rgb, cloud.a), direction), 1.0);
}
#endif
