// What every shader knows about the view, and the colour conversions. Mirrors ViewUniforms.h.

#define MAX_LIGHTS 16

layout(std140) uniform View {
    mat4 u_viewProjection;
    mat4 u_view;              // world to camera: x right, y up, z forward
    mat4 u_projection;
    vec4 u_cameraPosition;    // w: 1 for an orthographic camera
    vec4 u_time;              // seconds; x: scaled, y: unscaled
    vec4 u_screen;            // target size in pixels, and its inverse
    vec4 u_sunDirection;      // towards the light that shades the scene; w: shadow strength
    vec4 u_sunColor;          // linear, intensity included
    vec4 u_skySun;            // towards the sun itself, which may have set
    vec4 u_ambientSky;        // light that falls on a surface facing up,
    vec4 u_ambientEquator;    // sideways
    vec4 u_ambientGround;     // and down
    vec4 u_fogColor;          // w: 1 when there is fog
    vec4 u_fog;               // linear scale and offset, exponential and squared densities
    mat4 u_shadowSpace;       // world to the sun's frame: metres across, depth in 0..1
    mat4 u_cascadeTiles;      // a column a cascade: atlas offset, atlas scale, texel size in metres
    vec4 u_cascadeX;          // cascade centres and half sizes in the sun's frame
    vec4 u_cascadeY;
    vec4 u_cascadeReach;
    vec4 u_shadow;            // atlas size in texels, distance fade scale and offset, depth per metre
    vec4 u_grade;             // x: what keeps a screen that shines by itself as bright as painted under the grade;
                              // yzw: the same for each channel, for hot light that keeps its colour
    vec4 u_finishGain;        // where a shader finishes its own pixels (DIRECT): the grade's gain; w: contrast
    vec4 u_finishLook;        // x: saturation, y: vignette, z: how light a dark street comes out; w: that painted
    vec4 u_groundBehind;      // x: how light the ground under a patch of lamp light comes out; y: that painted
};

const float PI = 3.14159265;

float saturate(float value) { return clamp(value, 0.0, 1.0); }
vec3 saturate(vec3 value) { return clamp(value, 0.0, 1.0); }
float luminance(vec3 color) { return dot(color, vec3(0.2126, 0.7152, 0.0722)); }

// Textures and vertex colours arrive as painted (sRGB). Colour properties arrive linear.
vec3 toLinear(vec3 painted) { return painted * (painted * (painted * 0.3053 + 0.6822) + 0.0125); }
vec4 toLinear(vec4 painted) { return vec4(toLinear(painted.rgb), painted.a); }

// The curve's power is fitted from three square roots, which a software renderer takes far faster than a power: above
// the toe it stays within 0.02 of a step of 255 up to 1.
vec3 toPainted(vec3 linear) {
    vec3 x = max(linear, 0.0);
    vec3 root2 = sqrt(x), root4 = sqrt(root2), root8 = sqrt(root4);
    vec3 curve = 0.642369467 * root2 + 0.712106641 * root4 - 0.336868463 * root8 - 0.017564718 * x;
    return mix(curve, linear * 12.92, lessThan(linear, vec3(0.0031308)));
}

// A painted colour as the current target wants it: the overlay takes it as it is, the scene takes light.
vec4 paintedOutput(vec4 painted) {
#ifdef OVERLAY
    return painted;
#else
    return toLinear(painted);
#endif
}

// The same for a colour that is already linear.
vec4 linearOutput(vec4 linear) {
#ifdef OVERLAY
    return vec4(toPainted(linear.rgb), linear.a);
#else
    return linear;
#endif
}

vec3 cameraRight() { return vec3(u_view[0][0], u_view[1][0], u_view[2][0]); }
vec3 cameraUp() { return vec3(u_view[0][1], u_view[1][1], u_view[2][1]); }
vec3 cameraForward() { return vec3(u_view[0][2], u_view[1][2], u_view[2][2]); }

vec3 towardsCamera(vec3 worldPosition) {
    return normalize(mix(u_cameraPosition.xyz - worldPosition, -cameraForward(), u_cameraPosition.w));
}

// How much of a surface is left at that distance: 1 is clear, 0 is all fog. Additive shaders multiply by it.
float fogVisibility(vec3 worldPosition) {
    float range = distance(worldPosition, u_cameraPosition.xyz);
    return saturate(range * u_fog.x + u_fog.y) * exp2(-range * (u_fog.z + range * u_fog.w));
}

vec3 applyFog(vec3 color, vec3 worldPosition) { return mix(u_fogColor.rgb, color, fogVisibility(worldPosition)); }

vec3 ambientLight(vec3 normal) {
    vec3 pole = normal.y > 0.0 ? u_ambientSky.rgb : u_ambientGround.rgb;
    return mix(u_ambientEquator.rgb, pole, abs(normal.y));
}

const float MID_GREY = 0.18;
const float TONE_KNEE = 0.72;

// Leaves colours alone up to the knee, then rolls off without shifting hue; only real glare bleaches to white.
vec3 toneMap(vec3 color) {
    float peak = max(max(color.r, color.g), max(color.b, 1e-5));
    float excess = max(peak - TONE_KNEE, 0.0);
    float mapped = min(peak, TONE_KNEE) + (1.0 - TONE_KNEE) * excess / (excess + 1.0 - TONE_KNEE);
    float bleach = 1.0 - 1.0 / (1.0 + 0.18 * (peak - mapped));
    return mix(color * (mapped / peak), vec3(mapped), bleach);
}

// Saturation and contrast about the mid grey.
vec3 gradeLook(vec3 color, float saturation, float contrast) {
    float grey = max(luminance(color), 1e-5);
    return max(mix(vec3(grey), color, saturation), 0.0) * pow(grey / MID_GREY, contrast - 1.0);
}

// Hides the steps in the sky's gradient.
float dither(vec2 pixel) { return (fract(dot(pixel, vec2(0.7548777, 0.5698403))) - 0.5) / 255.0; }

#ifdef FRAGMENT
#if defined(DIRECT) || defined(COUNT)
// Drawn straight into the screen, with no light buffer to grade afterwards: main() writes light into o_color as
// always, and the compiler appends the main that grades it into the painted pixel. When counting what each shader
// costs, the appended main adds one step wherever it shades instead.
layout(location = 0) out vec4 o_painted;
vec4 o_color;
#define main shadeLight

// Light that is added to what lies behind it adds in painted colours here, where the curve would make a dim glow pale
// and bright; it is added instead as the step it makes over a dark night's street, as light ungraded leaves it.
#define DARK_BEHIND vec3(u_finishLook.z)
#define DARK_BEHIND_PAINTED vec3(u_finishLook.w)
// A patch of lamp light on the ground steps up from the ground as it comes out, which by day is a sunlit street.
#define GROUND_BEHIND vec3(u_groundBehind.x)
#define GROUND_BEHIND_PAINTED vec3(u_groundBehind.y)

vec4 finishLight(vec4 light) {
#ifdef PAINTS_ITSELF
    // A shader that writes painted colours itself in this pass, such as a factor on them.
    return light;
#else
    vec3 color = gradeLook(clamp(light.rgb, 0.0, 1000.0) * u_finishGain.rgb, u_finishLook.x, u_finishGain.w);
    vec2 fromCentre = (gl_FragCoord.xy * u_screen.zw - 0.5) * 3.0 * u_finishLook.y;
    color *= saturate(1.0 - dot(fromCentre, fromCentre));
#ifdef DIRECT_ADDS
    float share = max(light.a, 1e-3);
    vec3 step = toPainted(toneMap(DARK_BEHIND + color * share)) - DARK_BEHIND_PAINTED;
    return vec4(step / share, light.a);
#else
    return vec4(toPainted(toneMap(color)) + dither(gl_FragCoord.xy), light.a);
#endif
#endif
}
#else
layout(location = 0) out vec4 o_color;
#endif
#endif
