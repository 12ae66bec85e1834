// Ambient occlusion from depth alone, at half size. Its 4 x 4 pattern is averaged out by OcclusionBlur.
#pragma property float _Radius 0.7 // metres
#pragma property float _Strength 1
#include "include/fullscreen.glsl"

#ifdef FRAGMENT
#include "include/depth.glsl"

const int SAMPLES = 6;
const float FARTHEST = 70.0; // metres

// Of the two neighbours, the one on the same surface.
vec3 slope(vec3 centre, vec2 uv, vec2 texel) {
    vec3 ahead = viewPosition(uv + texel) - centre, behind = centre - viewPosition(uv - texel);
    return abs(ahead.z) < abs(behind.z) ? ahead : behind;
}

void main() {
    vec2 uv = snapped(v_uv - 0.25 * u_screen.zw);
    vec3 centre = viewPosition(uv);
    vec3 normal = normalize(cross(slope(centre, uv, vec2(0.0, u_screen.w)), slope(centre, uv, vec2(u_screen.z, 0.0))));

    vec2 cell = mod(floor(gl_FragCoord.xy), 4.0);
    float pattern = (cell.x * 4.0 + cell.y + 0.5) / 16.0;
    float radius = min(_Radius, centre.z * 0.12);
    vec2 reach = 0.5 * radius / centre.z * vec2(u_projection[0][0], u_projection[1][1]);
    vec2 heading = vec2(cos(pattern * 44.0), sin(pattern * 44.0));
    const mat2 GOLDEN_TURN = mat2(-0.7374, 0.6755, -0.6755, -0.7374);

    float covered = 0.0;
    for (int i = 0; i < SAMPLES; ++i) {
        heading = GOLDEN_TURN * heading;
        vec3 offset = viewPosition(snapped(uv + heading * reach * (float(i) + pattern) / float(SAMPLES))) - centre;
        float squared = dot(offset, offset) + 1e-5;
        float rise = (dot(offset, normal) - 0.001 * centre.z) * inversesqrt(squared);
        covered += saturate(rise - 0.12) * saturate(1.0 - squared / (4.0 * radius * radius));
    }
    float fade = saturate(2.0 - 2.0 * centre.z / FARTHEST);
    o_color = vec4(1.0 - min(1.7 * _Strength * fade * covered / float(SAMPLES), 0.7));
}
#endif
