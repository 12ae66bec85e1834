// Composes one finished texture of the base body or of a piece. The mask's red names each texel's island (0 to 30),
// or its group outright as 32 + group; 255 is no island, which keeps the base. A group with a replacement slot takes
// that image; a group with a colour is recoloured, keeping each texel's brightness against the group's reference.
#pragma property texture _MainTex white
#pragma property texture _Mascara white
#pragma property texture _Troca1 black
#pragma property texture _Troca2 black
#pragma property texture _Troca3 black
#pragma cull off
#pragma depth_write off
#pragma depth_test always
#include "include/vertex.glsl"

uniform vec4 _Cores[8];
uniform float _Referencia[8];
uniform float _PecaDaIlha[32];
uniform float _SlotDoGrupo[8];

VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
    v_uv = a_uv0.xy;
    gl_Position = toClip(toWorld(a_position));
}
#else
void main() {
    vec4 base = texture(_MainTex, v_uv);
    float island = floor(texture(_Mascara, v_uv).r * 255.0 + 0.5);
    vec3 color = base.rgb;
    if (island < 254.5) {
        int group = island >= 31.5 ? int(island) - 32 : int(_PecaDaIlha[int(island)] + 0.5);
        group = clamp(group, 0, 7);
        int slot = int(_SlotDoGrupo[group] + 0.5);
        if (slot == 1) {
            color = texture(_Troca1, v_uv).rgb;
        } else if (slot == 2) {
            color = texture(_Troca2, v_uv).rgb;
        } else if (slot == 3) {
            color = texture(_Troca3, v_uv).rgb;
        } else if (_Cores[group].a > 0.5) {
            float shade = luminance(toLinear(base.rgb)) / max(_Referencia[group], 0.01);
            color = toPainted(saturate(_Cores[group].rgb * shade));
        }
    }
    o_color = paintedOutput(vec4(color, 1.0));
}
#endif
