// Copies a picture, resizing it.
#pragma property texture _MainTex white
#include "include/fullscreen.glsl"

#ifdef FRAGMENT
void main() { o_color = texture(_MainTex, v_uv); }
#endif
