// Bokeh: gathers a disc of neighbours, each of which counts as far as its own circle of confusion reaches.
#pragma property texture _MainTex black
#pragma property float _FocusDistance 10
#pragma property float _FarBlur 0 // radius at infinity, as a share of the picture's height
#include "include/fullscreen.glsl"

#ifdef FRAGMENT
#include "include/depth.glsl"

const int SAMPLES = 48;
const float WIDEST = 0.016;

float blurRadius(float depth) { return min(abs(1.0 - _FocusDistance / depth) * _FarBlur, WIDEST); }

void main() {
    float depth = viewDepth(v_uv);
    float ownRadius = blurRadius(depth);
    vec2 aspect = vec2(u_screen.y * u_screen.z, 1.0);
    vec4 sum = textureLod(_MainTex, v_uv, 0.0);
    for (int i = 1; i < SAMPLES; ++i) {
        float radius = sqrt(float(i) / float(SAMPLES)) * min(2.0 * _FarBlur, WIDEST);
        vec2 uv = snapped(v_uv + vec2(cos(float(i) * 2.39996), sin(float(i) * 2.39996)) * aspect * radius);
        float otherDepth = viewDepth(uv);
        // What lies behind must not bleed over something sharp.
        float reach = otherDepth > depth ? min(blurRadius(otherDepth), 2.0 * ownRadius) : blurRadius(otherDepth);
        float weight = smoothstep(radius - u_screen.w, radius + u_screen.w, reach);
        sum += mix(sum / float(i), min(textureLod(_MainTex, uv, 0.0), 16.0), weight);
    }
    o_color = sum / float(SAMPLES);
}
#endif
