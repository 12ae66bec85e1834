// The film of water that each wave sends up the sand, and the dark band that it leaves.
#pragma blend alpha
#pragma depth_write off
#pragma queue 2901
#include "include/waves.glsl"

#ifdef FRAGMENT
void main() {
    float reach = _Runup * (0.55 + 0.45 * sin(breakerPhase() * 2.0 * PI)) + froth() * 0.8;
    float behindEdge = reach - v_fromShore;
    float water = smoothstep(0.0, 0.12, behindEdge);
    float foam = water * smoothstep(0.2, 0.6, exp2(-behindEdge * 2.5 / _FoamWidth) * (0.4 + 1.3 * froth())) * _FoamStrength;
    float wet = smoothstep(_Runup + 2.5, _Runup, v_fromShore) * 0.16;

    vec3 color = mix(mix(vec3(0.1, 0.07, 0.04), SHALLOWS * 0.7, water), FOAM, foam) * waterLight();
    float alpha = max(foam, mix(wet, 0.35, water)) * smoothstep(-0.8, 0.0, v_fromShore);
    o_color = vec4(applyFog(color, v_position), alpha);
}
#endif
