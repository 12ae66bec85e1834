// Averages 4 x 4 texels with four bilinear taps.
#pragma property texture _MainTex white
#pragma property vector _Texel 0 0 0 0
#include "include/fullscreen.glsl"

#ifdef FRAGMENT
float tap(float x, float y) { return textureLod(_MainTex, v_uv + vec2(x, y) * _Texel.xy, 0.0).r; }

void main() { o_color = vec4(0.25 * (tap(-1.5, -1.5) + tap(0.5, -1.5) + tap(-1.5, 0.5) + tap(0.5, 0.5))); }
#endif
