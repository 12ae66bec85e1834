// A picture with transparency laid over a paint colour, so that the paint shows where the picture is clear.
#pragma property texture _MainTex white
#pragma property color _Cor 1 1 1 1
#include "include/fullscreen.glsl"

#ifdef FRAGMENT
void main() {
    vec4 imagem = texture(_MainTex, v_uv);
    o_color = vec4(mix(_Cor.rgb, imagem.rgb, imagem.a), 1.0);
}
#endif
