// The sun's flare on a canvas. u runs 0..1 for a glow, 2..3 for a ring and 4..5 for a disc.
#include "include/canvas.glsl"

#ifdef FRAGMENT
void main() {
    float shape = floor(v_uv.x * 0.5 + 0.25);
    float radius = length(vec2(v_uv.x - 2.0 * shape, v_uv.y) * 2.0 - 1.0);
    float glow = 2.0 * pow(saturate(1.0 - radius), 1.5);
    float ring = smoothstep(1.0, 0.85, radius) * (0.5 + 1.5 * smoothstep(0.55, 0.85, radius));
    float disc = 1.6 * smoothstep(1.0, 0.7, radius);
    float cover = shape < 0.5 ? glow : shape < 1.5 ? ring : disc;
    o_color = paintedOutput(vec4(mix(v_color.rgb, vec3(1.0), 0.45), saturate(v_color.a * cover)));
}
#endif
