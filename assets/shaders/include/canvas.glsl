// What a shader on a canvas needs: the whole vertex stage, the graphic's own colour, and its clipping.
// Declare the keyword _MASKED, or define it, to honour sprite masks.
#pragma property texture _BaseMap white
#pragma property texture _Map1 white
#pragma property texture _Map2 white
#pragma property texture _Map3 white
#pragma property texture _Glyphs black
#pragma property texture _Mask0 white
#pragma property texture _Mask1 white
#pragma property texture _Mask2 white
#pragma property float _MaskCount 0
// A software renderer runs every branch at every pixel: a batch's shader reads only the glyphs, pictures and masks
// that the batch sets. Where programs are spared, the letters, a picture and a mask share one: the white picture
// that stands in for none multiplies by one, no glyph is drawn without the atlas, and no mask is read under a count
// of none.
#pragma feature CANVAS_LETTERS _Glyphs adds
#pragma feature CANVAS_PICTURE _BaseMap adds
#pragma feature CANVAS_PICTURE2 _Map1
#pragma feature CANVAS_PICTURE3 _Map2
#pragma feature CANVAS_PICTURE4 _Map3
#pragma feature CANVAS_MASK _MaskCount 0.5 adds
#pragma feature CANVAS_MASK2 _MaskCount 1.5
#pragma feature CANVAS_MASK3 _MaskCount 2.5
#pragma queue 3000
#pragma blend alpha
#pragma depth_write off
#pragma cull off
#include "include/vertex.glsl"

VARYING vec2 v_uv;
VARYING vec4 v_color; // as painted
VARYING vec2 v_canvasPosition;
flat VARYING vec4 v_clip;
// x: 0 for plain colour, -1 to -4 for a texture slot, or the field value of a glyph's edge; y: a glyph's blur.
flat VARYING vec2 v_source;

#ifdef VERTEX
void main() {
    v_uv = a_uv0.xy;
    v_source = a_uv0.zw;
    v_clip = a_uv1;
    v_color = a_color;
    v_canvasPosition = a_position.xy;
    gl_Position = toClip(toWorld(a_position));
}
#else
// Mirrors GlyphAtlas.h: the change of the field across one texel of the atlas.
const float FIELD_PER_TEXEL = 1.0 / 18.0;
// Trilinear filtering alone leaves icons soft.
const float SHARPEN = 0.7;

// Four samples across the pixel, which keeps stems even when they are thinner than it.
float glyphCoverage(vec2 stepX, vec2 stepY) {
    // The atlas may be taller or shorter than it is wide, so its steps are counted in texels.
    vec2 texels = vec2(textureSize(_Glyphs, 0));
    float fieldPerPixel = 0.5 * (length(stepX * texels) + length(stepY * texels)) * FIELD_PER_TEXEL;
    float ramp = min(0.6 * fieldPerPixel + 2.0 * v_source.y, 2.0 * v_source.x - 0.12);
    // The margin around a glyph is narrow: at tiny sizes the samples must not leave it.
    float reach = min(0.25, 0.04 / max(fieldPerPixel, 1e-5) + 0.1);
    vec2 rising = (stepX + stepY) * reach;
    vec2 falling = (stepX - stepY) * reach;
    vec4 field = vec4(textureLod(_Glyphs, v_uv + rising, 0.0).r, textureLod(_Glyphs, v_uv - rising, 0.0).r,
                      textureLod(_Glyphs, v_uv + falling, 0.0).r, textureLod(_Glyphs, v_uv - falling, 0.0).r);
    float coverage = dot(clamp((field - v_source.x) / max(ramp, 1e-4) + 0.5, 0.0, 1.0), vec4(0.25));
#ifndef OVERLAY
    // The scene blends light, which would fatten bright letters and starve dark ones.
    coverage += coverage * (1.0 - coverage) * (1.0 - 2.0 * saturate(luminance(v_color.rgb)));
#endif
    return coverage;
}

// Without anisotropy the gradients only choose a level, and a software renderer filters far faster when given it.
vec4 sharpSample(sampler2D picture, vec2 stepX, vec2 stepY) {
#ifdef ISOTROPIC
    vec2 texels = vec2(textureSize(picture, 0));
    vec2 acrossX = stepX * texels, acrossY = stepY * texels;
    float widest = max(dot(acrossX, acrossX), dot(acrossY, acrossY));
    return textureLod(picture, v_uv, 0.5 * log2(max(widest, 1e-8)));
#else
    return textureGrad(picture, v_uv, stepX, stepY);
#endif
}

// The picture or glyph times the graphic's colour, as painted.
vec4 graphicColor() {
    vec2 stepX = dFdx(v_uv);
    vec2 stepY = dFdy(v_uv);
#ifdef CANVAS_LETTERS
    if (v_source.x > 0.0) return vec4(v_color.rgb, v_color.a * glyphCoverage(stepX, stepY));
#endif
    stepX *= SHARPEN;
    stepY *= SHARPEN;
    if (v_source.x > -0.5) return v_color;
#ifdef CANVAS_PICTURE4
    if (v_source.x < -3.5) return v_color * sharpSample(_Map3, stepX, stepY);
#endif
#ifdef CANVAS_PICTURE3
    if (v_source.x < -2.5) return v_color * sharpSample(_Map2, stepX, stepY);
#endif
#ifdef CANVAS_PICTURE2
    if (v_source.x < -1.5) return v_color * sharpSample(_Map1, stepX, stepY);
#endif
#ifdef CANVAS_PICTURE
    return v_color * sharpSample(_BaseMap, stepX, stepY);
#else
    return v_color; // a slot with no picture reads as white
#endif
}

#ifdef _MASKED
// Five a mask: two rows from the canvas to 0..1 across it, its stretched middle, and its outer and middle uv.
uniform vec4 _MaskShapes[15];

float maskCoverage(sampler2D picture, int first) {
    vec3 position = vec3(v_canvasPosition, 1.0);
    vec2 at = vec2(dot(_MaskShapes[first].xyz, position), dot(_MaskShapes[first + 1].xyz, position));
    vec4 middle = _MaskShapes[first + 2];
    vec4 outerUv = _MaskShapes[first + 3];
    vec4 middleUv = _MaskShapes[first + 4];
    vec2 low = clamp(at / max(middle.xy, 1e-5), 0.0, 1.0);
    vec2 centre = clamp((at - middle.xy) / max(middle.zw - middle.xy, 1e-5), 0.0, 1.0);
    vec2 high = clamp((at - middle.zw) / max(1.0 - middle.zw, 1e-5), 0.0, 1.0);
    vec2 uv = outerUv.xy + low * (middleUv.xy - outerUv.xy) + centre * (middleUv.zw - middleUv.xy) +
              high * (outerUv.zw - middleUv.zw);
    vec2 inside = clamp(min(at, 1.0 - at) / fwidth(at) + 0.5, 0.0, 1.0);
    return texture(picture, uv).a * inside.x * inside.y;
}
#endif

// How much of this pixel the clips and masks above the graphic leave; multiply alpha by it.
float clipCoverage() {
    vec2 depth = min(v_canvasPosition - v_clip.xy, v_clip.zw - v_canvasPosition);
    vec2 inside = clamp(depth / max(fwidth(v_canvasPosition), 1e-6) + 0.5, 0.0, 1.0);
    float coverage = inside.x * inside.y;
#if defined(_MASKED) && defined(CANVAS_MASK)
    // Its shapes are all zeros under a count of none, which would read as no coverage at all.
    if (_MaskCount > 0.5) coverage *= maskCoverage(_Mask0, 0);
#ifdef CANVAS_MASK2
    coverage *= maskCoverage(_Mask1, 5);
#endif
#ifdef CANVAS_MASK3
    coverage *= maskCoverage(_Mask2, 10);
#endif
#endif
    return coverage;
}
#endif
