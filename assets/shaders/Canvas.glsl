// Pictures and text, on the screen or in the world, unlit.
#pragma keywords _MASKED
#include "include/canvas.glsl"

#ifdef FRAGMENT
void main() {
    vec4 color = graphicColor();
    o_color = paintedOutput(vec4(color.rgb, color.a * clipCoverage()));
}
#endif
