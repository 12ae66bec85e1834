// Turns the scene's light into the picture: occlusion, grading, vignette and the tone curve.
#pragma property texture _MainTex black
#pragma property texture _Occlusion white // white, and so no darker, while occlusion is off: one program for both
#pragma property vector _Gain 1 1 1 1 // exposure times the colour filter
#pragma property float _Contrast 1
#pragma property float _Saturation 1
#pragma property float _Vignette 0
#pragma property vector _Origin 0 0 0 0 // where the target's first pixel lies in the frame, for a strip of it
#include "include/fullscreen.glsl"

#ifdef FRAGMENT
const float MID_GREY = 0.18;
const float KNEE = 0.72;

// Leaves colours alone up to the knee, then rolls off without shifting hue; only real glare bleaches to white.
vec3 toneMap(vec3 color) {
    float peak = max(max(color.r, color.g), max(color.b, 1e-5));
    float excess = max(peak - KNEE, 0.0);
    float mapped = min(peak, KNEE) + (1.0 - KNEE) * excess / (excess + 1.0 - KNEE);
    float bleach = 1.0 - 1.0 / (1.0 + 0.18 * (peak - mapped));
    return mix(color * (mapped / peak), vec3(mapped), bleach);
}

// Hides the steps in the sky's gradient.
float dither() { return (fract(dot(gl_FragCoord.xy + _Origin.xy, vec2(0.7548777, 0.5698403))) - 0.5) / 255.0; }

void main() {
    vec4 scene = textureLod(_MainTex, v_uv, 0.0);
    vec3 color = clamp(scene.rgb, 0.0, 1000.0) * _Gain.rgb;
    color *= textureLod(_Occlusion, v_uv, 0.0).r;
    float grey = max(luminance(color), 1e-5);
    color = max(mix(vec3(grey), color, _Saturation), 0.0) * pow(grey / MID_GREY, _Contrast - 1.0);

    vec2 fromCentre = (v_uv - 0.5) * 3.0 * _Vignette;
    color *= saturate(1.0 - dot(fromCentre, fromCentre));
    o_color = vec4(toPainted(toneMap(color)) + dither(), saturate(scene.a));
}
#endif
