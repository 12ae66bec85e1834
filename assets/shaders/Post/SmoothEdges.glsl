// Fast approximate anti-aliasing: blurs along the edges that it finds in the finished picture.
#pragma property texture _MainTex black
#pragma property vector _Texel 0 0 0 0
#pragma property vector _Strip 1 0 0 0 // v.y across the target to the picture's rows, as v.y * x + y
#include "include/fullscreen.glsl"

#ifdef FRAGMENT
const float LONGEST_BLUR = 6.0; // texels

vec2 place() { return vec2(v_uv.x, v_uv.y * _Strip.x + _Strip.y); }
vec4 tap(vec2 offset) { return textureLod(_MainTex, place() + offset * _Texel.xy, 0.0); }
float brightness(vec4 color) { return dot(color.rgb, vec3(0.3, 0.59, 0.11)); }

// Whether the edge is still there a few texels to either side. The strokes of small lettering are not, and stay sharp.
bool runsOn(vec2 gradient) {
    vec2 across = 2.0 * gradient / max(length(gradient), 1e-5);
    vec2 along = 1.5 * vec2(-across.y, across.x);
    float ahead = brightness(tap(along + across) - tap(along - across));
    float behind = brightness(tap(across - along) - tap(-across - along));
    return min(ahead, behind) > 0.3 * length(gradient);
}

float at(ivec2 texel, int x, int y) { return brightness(texelFetch(_MainTex, texel + ivec2(x, y), 0)); }

void main() {
    ivec2 texel = ivec2(place() / _Texel.xy);
    vec4 centre = texelFetch(_MainTex, texel, 0);
    float middle = brightness(centre);
    float left = at(texel, -1, 0), right = at(texel, 1, 0), below = at(texel, 0, -1), above = at(texel, 0, 1);
    vec4 corners = 0.25 * vec4(at(texel, -1, -1) + left + below + middle, at(texel, 1, -1) + right + below + middle,
                               at(texel, -1, 1) + left + above + middle, at(texel, 1, 1) + right + above + middle);
    float darkest = min(brightness(centre), min(min(corners.x, corners.y), min(corners.z, corners.w)));
    float lightest = max(brightness(centre), max(max(corners.x, corners.y), max(corners.z, corners.w)));
    o_color = centre;
    if (lightest - darkest < max(0.035, lightest * 0.1)) return;

    vec2 gradient = vec2(dot(corners, vec4(-1.0, 1.0, -1.0, 1.0)), dot(corners, vec4(-1.0, -1.0, 1.0, 1.0)));
    if (!runsOn(gradient)) return;

    vec2 along = vec2(-gradient.y, gradient.x);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + 0.02 * lightest + 0.004), -LONGEST_BLUR, LONGEST_BLUR);

    vec4 narrow = 0.5 * (tap(along / 6.0) + tap(-along / 6.0));
    vec4 wide = 0.5 * narrow + 0.25 * (tap(along * 0.5) + tap(-along * 0.5));
    bool leftTheEdge = brightness(wide) < darkest || brightness(wide) > lightest;
    o_color = leftTheEdge ? narrow : wide;
}
#endif
