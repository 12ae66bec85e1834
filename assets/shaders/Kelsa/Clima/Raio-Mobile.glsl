// A bolt of lightning: a white-hot core in a coloured glow, too bright for any fog.
#pragma blend additive
#include "include/streak.glsl"

#ifdef FRAGMENT
void main() {
    float middle = acrossStreak();
    o_color = vec4(v_color.rgb * (2.0 + 22.0 * middle * middle), v_color.a * middle);
}
#endif
