// The glow of a vehicle's lamp, on a quad whose coordinates run from -1 to 1.
#pragma property vector _Cor 1 1 1 0
#pragma property texture _Textura white
#pragma blend additive
#include "include/streak.glsl"

#ifdef FRAGMENT
void main() {
    float reach = dot(v_uv, v_uv);
    float edge = saturate(1.0 - reach);
    float glow = edge * edge * (0.12 * texture(_Textura, v_uv * 0.5 + 0.5).r + exp2(-reach * 18.0));
    o_color = vec4(_Cor.rgb * glow, fogVisibility(v_position));
}
#endif
