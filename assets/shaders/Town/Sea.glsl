// The open sea: clear over the sand, deep blue further out, with breakers rolling in.
#pragma blend alpha
#pragma queue 2900
#include "include/waves.glsl"

#ifdef FRAGMENT
const vec3 DEEP = vec3(0.008, 0.17, 0.4);
const float BREAKER_SPACING = 15.0;

vec2 ripple(float scale, vec2 drift) { return texture(u_noise, v_position.xz * scale + drift * seaTime()).rg - 0.5; }

void main() {
    vec2 slope = ripple(0.012, vec2(0.006, 0.002)) + ripple(0.05, vec2(0.014, -0.008)) * 0.8 +
                 ripple(0.19, vec2(-0.02, 0.03)) * 0.5;
    vec3 normal = normalize(vec3(slope.x, 0.0, slope.y) * _NormalStrength * (0.3 + _WaveHeight * 1.5) + vec3(0.0, 1.0, 0.0));
    vec3 toEye = towardsCamera(v_position);

    float depth = 1.0 - exp2(-max(v_fromShore, 0.0) / 42.0);
    vec3 color = mix(SHALLOWS, DEEP, depth) * waterLight() * (0.7 + slope.x * 0.35);
    vec3 mirrored = reflect(-toEye, normal);
    mirrored.y = abs(mirrored.y) + 0.25;
    float fresnel = pow(1.0 - saturate(dot(normal, toEye)), 5.0);
    color = mix(color, reflectedLight(mirrored, 0.1), _ReflectionStrength * (0.2 + 1.6 * fresnel));
    color += u_sunColor.rgb * highlight(normal, u_sunDirection.xyz, toEye, 0.2) * 0.02;

    float behindCrest = fract(v_fromShore / BREAKER_SPACING + breakerPhase()) * BREAKER_SPACING;
    float crest = smoothstep(0.0, 0.3, behindCrest) * exp2(-behindCrest / _FoamWidth);
    float foam = smoothstep(0.15, 0.6, crest * (0.3 + 1.5 * froth()) * smoothstep(46.0, 14.0, v_fromShore)) * _FoamStrength;
    color = mix(color, FOAM * waterLight(), foam);

    float alpha = max(foam, mix(0.35, 1.0, smoothstep(0.0, 26.0, v_fromShore)));
    o_color = vec4(applyFog(color, v_position), alpha);
}
#endif
