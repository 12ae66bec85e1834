// A sticker laid on a vehicle's body: the picture's own transparency over the paint, lit as the body is.
// Drawn after the solid body, in the order of its queue, so that later stickers cover earlier ones.
#pragma property texture _BaseMap white
#pragma property vector _BaseMap_ST 1 1 0 0
#pragma property color _BaseColor 1 1 1 1
#pragma property float _Metallic 0
#pragma property float _Smoothness 0.4
#pragma feature BASE_MAP _BaseMap
#pragma queue 2501
#pragma blend alpha
#pragma depth_write off
// Toward the eye, so that a sticker seen at a slant still draws over the paint it is lifted off.
#pragma depth_bias 2
#include "include/vertex.glsl"
#include "include/lighting.glsl"

VARYING vec3 v_position;
VARYING vec3 v_normal;
VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
    v_position = toWorld(a_position);
    v_normal = normalToWorld(a_normal);
    v_uv = a_uv0.xy * _BaseMap_ST.xy + _BaseMap_ST.zw;
    gl_Position = toClip(v_position);
}
#else
void main() {
    vec4 base = _BaseColor;
#ifdef BASE_MAP
    base *= toLinear(texture(_BaseMap, v_uv));
#endif
    // Seen through from inside a part, the sticker faces away and would light as its back.
    vec3 normal = normalize(gl_FrontFacing ? v_normal : -v_normal);
    Surface surface = plainSurface(v_position, normal, base.rgb);
    surface.alpha = base.a;
    surface.metallic = _Metallic;
    surface.smoothness = _Smoothness;
    // Shaded as a solid, then blended by the picture's own alpha: where it is clear, nothing of it shows, not even a
    // highlight.
    vec4 color = shade(surface);
    o_color = vec4(applyFog(color.rgb, v_position), base.a);
}
#endif
