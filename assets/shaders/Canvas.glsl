// Pictures and text, on the screen or in the world, unlit.
#pragma keywords _MASKED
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
