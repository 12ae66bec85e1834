// Reads the scene's depth back as metres along the view.
#include "include/common.glsl"

uniform highp sampler2D _Depth;

// Depth is only exact at the middle of its own texels.
vec2 snapped(vec2 uv) { return (floor(uv * u_screen.xy) + 0.5) * u_screen.zw; }

float viewDepth(vec2 uv) { return viewDepthOf(textureLod(_Depth, uv, 0.0).r * 2.0 - 1.0); }

vec3 viewPosition(vec2 uv) { return viewPositionOf(uv, viewDepth(uv)); }
