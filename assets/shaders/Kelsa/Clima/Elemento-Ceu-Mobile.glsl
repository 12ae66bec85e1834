// Birds and contrails.
#pragma property float _Alpha 0
#pragma blend alpha
#include "include/streak.glsl"

#ifdef FRAGMENT
void main() { o_color = vec4(v_color.rgb * 1.3, v_color.a * _Alpha); }
#endif
