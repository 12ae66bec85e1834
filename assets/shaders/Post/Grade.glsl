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
void main() {
    vec4 scene = textureLod(_MainTex, v_uv, 0.0);
    vec3 color = clamp(scene.rgb, 0.0, 1000.0) * _Gain.rgb;
    color *= textureLod(_Occlusion, v_uv, 0.0).r;
    color = gradeLook(color, _Saturation, _Contrast);

    vec2 fromCentre = (v_uv - 0.5) * 3.0 * _Vignette;
    color *= saturate(1.0 - dot(fromCentre, fromCentre));
    o_color = vec4(toPainted(toneMap(color)) + dither(gl_FragCoord.xy + _Origin.xy), saturate(scene.a));
}
#endif
