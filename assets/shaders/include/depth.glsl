// Reads the scene's depth back as metres along the view.
#include "include/common.glsl"

uniform highp sampler2D _Depth;

// Depth is only exact at the middle of its own texels.
vec2 snapped(vec2 uv) { return (floor(uv * u_screen.xy) + 0.5) * u_screen.zw; }

float viewDepth(vec2 uv) {
    float clip = textureLod(_Depth, uv, 0.0).r * 2.0 - 1.0;
    float perspective = u_projection[3][2] / (clip - u_projection[2][2]);
    float orthographic = (clip - u_projection[3][2]) / u_projection[2][2];
    return u_cameraPosition.w > 0.5 ? orthographic : perspective;
}

vec3 viewPosition(vec2 uv) {
    float depth = viewDepth(uv);
    vec2 spread = (uv * 2.0 - 1.0 - u_projection[2].xy) / vec2(u_projection[0][0], u_projection[1][1]);
    return vec3(spread * mix(depth, 1.0, u_cameraPosition.w), depth);
}
