// The sun's cascaded shadow map.
#include "include/common.glsl"

#if defined(FRAGMENT) && defined(SHADOWS)
uniform highp sampler2DShadow u_shadowMap;

float shadowTap(vec2 texel, float depth) { return textureLod(u_shadowMap, vec3(texel / u_shadow.x, depth), 0.0); }

// Tent filters: each bilinear tap is placed so that it weighs two texels a side.
float filteredShadow(vec3 place) {
    vec2 texel = place.xy * u_shadow.x;
#if SHADOWS == 1
    return shadowTap(texel, place.z);
#else
    vec2 corner = floor(texel + 0.5);
    vec2 f = texel + 0.5 - corner;
    corner -= 0.5;
#if SHADOWS == 2
    vec2 w0 = 3.0 - 2.0 * f, w1 = 1.0 + 2.0 * f;
    vec2 p0 = corner + (2.0 - f) / w0 - 1.0, p1 = corner + f / w1 + 1.0;
    return (w0.y * (w0.x * shadowTap(p0, place.z) + w1.x * shadowTap(vec2(p1.x, p0.y), place.z)) +
            w1.y * (w0.x * shadowTap(vec2(p0.x, p1.y), place.z) + w1.x * shadowTap(p1, place.z))) / 16.0;
#else
    vec2 w0 = 4.0 - 3.0 * f, w2 = 1.0 + 3.0 * f;
    vec2 p0 = corner + (3.0 - 2.0 * f) / w0 - 2.0, p1 = corner + (3.0 + f) / 7.0, p2 = corner + f / w2 + 2.0;
    vec3 across = vec3(w0.x, 7.0, w2.x);
#define SHADOW_ROW(y) dot(across, vec3(shadowTap(vec2(p0.x, y), place.z), shadowTap(vec2(p1.x, y), place.z), shadowTap(vec2(p2.x, y), place.z)))
    return (w0.y * SHADOW_ROW(p0.y) + 7.0 * SHADOW_ROW(p1.y) + w2.y * SHADOW_ROW(p2.y)) / 144.0;
#endif
#endif
}

// 1 in full sun, less in shadow.
float sunVisibility(vec3 worldPosition, vec3 normal) {
    vec3 place = (u_shadowSpace * vec4(worldPosition, 1.0)).xyz;
    vec4 inside = step(max(abs(place.x - u_cascadeX), abs(place.y - u_cascadeY)), u_cascadeReach);
    vec4 covered = vec4(inside.x, max(inside.xxx, inside.yzw));
    covered.zw = max(covered.zw, vec2(covered.y, max(covered.y, covered.z)));
    vec4 tile = u_cascadeTiles * (covered - vec4(0.0, covered.xyz));

    // Stepping off the surface by about the filter's width keeps it from shadowing itself.
    float facing = dot(normal, u_sunDirection.xyz);
    float slope = sqrt(saturate(1.0 - facing * facing));
    place += mat3(u_shadowSpace) * normal * (tile.w * (0.4 + 0.65 * float(SHADOWS) * slope));
    float lit = filteredShadow(vec3(place.xy * tile.z + tile.xy, place.z - tile.w * u_shadow.w));

    float fade = saturate(distance(worldPosition, u_cameraPosition.xyz) * u_shadow.y + u_shadow.z);
    return mix(1.0, lit, u_sunDirection.w * fade * covered.w);
}
#else
float sunVisibility(vec3 worldPosition, vec3 normal) { return 1.0; }
#endif
