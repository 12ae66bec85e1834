// Pictures and text, on the screen or in the world, unlit.
// Masks are always honoured: with none, _MaskCount is 0 and leaves the coverage alone, and one program serves both.
#define _MASKED
#pragma property float _Backlit 0
#include "include/canvas.glsl"

#ifdef FRAGMENT
void main() {
    vec4 color = graphicColor();
    o_color = paintedOutput(vec4(color.rgb, color.a * clipCoverage()));
#ifndef OVERLAY
    o_color.rgb *= mix(1.0, u_grade.x, _Backlit);
#endif
}
#endif
