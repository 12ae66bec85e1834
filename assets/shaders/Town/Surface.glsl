// Everything solid in the town, from one atlas. UVs count repeats of a cell. The vertex alpha holds the number of
// the cell, plus 128 when its glass is lit every night rather than by chance. A cell's number plus the atlas's count
// of cells is the ground before a shop, which the shop lights at night where the 128 is set, fading between.
#pragma property texture _BaseMap white // a: takes no tint
#pragma property texture _EmissionMap black // r: glass, g: glows at night
#pragma property color _EmissionColor 0 0 0 1
#pragma keywords _EMISSION
// By day the windows' colour is black, and a software renderer would still pick every pixel's room and its light;
// where programs are spared, one serves the day and the night, the black adding nothing.
#pragma feature LIT_WINDOWS _EmissionColor 0 adds
// Dry, the rain's code adds nothing, and a software renderer would still darken and mirror every pixel by nothing.
#pragma feature WET _ChaoMolhado 0 adds
#pragma mergeable
#pragma depth_first
#define GRITTY
#include "include/vertex.glsl"
#include "include/lighting.glsl"
#include "include/noise.glsl"

VARYING vec3 v_position;
VARYING vec3 v_normal;
VARYING vec2 v_uv;
VARYING vec3 v_tint; // with the stains
// The cell's number twice over, and above it 0.25 to 1.75 for the alpha's top bit, which a shop's light fades across
// the pavement. A software renderer sets up every slot of four on every triangle, a flat one apart: interpolated with
// the rest, all fit in three.
VARYING float v_code;
#ifndef CHEAP
// Read at the corners, which is enough: the glass's panes are flat and mirror a blurred sky.
VARYING vec3 v_mirrored;
#endif

const float COLUMNS = 8.0;
const float ROWS = 9.0;
const float LIT_SHARE = 0.55;
const float LAMP_GLOW = 1.4;
const float WEATHERING = 0.36;
const float BOUNCE = 0.25;
const float STAIN_HEADROOM = 1.14;
// The striped cloth of awnings and sunshades: by night a shop's light falls on its underside.
const vec2 STRIPES_CELL = vec2(0.0, 2.0);
const float AWNING_GLOW = 0.5;
// A lit shop front's pool on the pavement: a warm white, and a gleam more on wet ground.
const vec3 SHOP_LIGHT = vec3(0.95, 0.78, 0.52);
const float SHOP_WET_GLEAM = 1.2;
const float SHOP_WET_MIRROR = 0.35;
const float SUN_BOUNCE = 0.09;
// Of a lit window's light, what is left where the fog that cuts the view short is whole; gone a ninth of the fog's
// depth further, just inside the view's end.
const float GLASS_IN_FOG = 0.6;
const float GLASS_FADE = GLASS_IN_FOG * 9.0;
// Wet ground is darker, as water fills the grit, and mirrors what is above it at a glance: by day the bright sky
// along the street, as a film of water would.
const float WET_DARKENING = 0.55;
const float WET_WALLS = 0.18;
const float WET_SHEEN = 1.25;
// Grass, earth and sand drink the rain rather than hold a film of it: paved ground alone mirrors the sky.
const vec2 GROUND_CELL = vec2(7.0, 0.0);
const float GROUND_SHEEN = 0.15;

// How wet the town's ground is, 0..1, for every shader at once: it follows the rain's puddles.
uniform float _ChaoMolhado;
// The street lamps' light between their pools, on what faces up, as the lamps round the camera give it; w: the height
// above which it fades out, over the next four metres.
uniform vec4 _EntreAsManchas;

#ifdef VERTEX
#ifndef CHEAP
uniform mediump samplerCube u_reflections;
uniform vec2 u_reflectionStrength;
// A roughness of 0.1 would read 0.8 of the way to the next level: on the level itself a software renderer reads one
// level, not two.
const float GLASS_MIP = 1.0;
#endif

void main() {
    v_position = toWorld(a_position);
    v_normal = normalToWorld(a_normal);
    // The broad stains that hide the repeats come in the colours, scaled under a byte's reach.
    v_tint = toLinear(a_color.rgb) * STAIN_HEADROOM;
    float code = floor(a_color.a * 255.0 + 0.5);
    float top = step(128.0, code);
    v_code = (code - 128.0 * top) * 2.0 + 0.25 + 1.5 * top;
    v_uv = a_uv0.xy;
#ifndef CHEAP
    vec3 mirror = reflect(-towardsCamera(v_position), normalize(v_normal));
    v_mirrored = textureLod(u_reflections, mirror, GLASS_MIP).rgb * u_reflectionStrength.x;
#endif
    gl_Position = toClip(v_position);
}
#else
#include "include/sight.glsl"
void main() {
    clearTheSight(v_position);
    // Within a triangle the cell is one, and the top bit all that may change between its corners.
    float number = floor(v_code * 0.5);
    float top = saturate((v_code - number * 2.0 - 0.25) * (1.0 / 1.5));
    float row = floor(number * (1.0 / COLUMNS));
    // A row past the atlas's last is the same cell lit by a shop, the top bit how much; elsewhere, lit every night.
    bool shopLit = row >= ROWS;
    vec2 cell = vec2(number - row * COLUMNS, shopLit ? row - ROWS : row);
    float alwaysLit = shopLit ? 0.0 : top;
    // The filter must stay inside the cell: its footprint is capped, and kept that far from the edges. The atlas
    // streams, so its cells are as wide as the levels on the chip make them.
    float cellPixels = float(textureSize(_BaseMap, 0).x) / COLUMNS;
    vec2 alongX = dFdx(v_uv), alongY = dFdy(v_uv);
    float footprint = sqrt(max(dot(alongX, alongX), dot(alongY, alongY)));
    float capped = min(footprint, 0.2);
    vec2 margin = vec2(min(0.5, capped * 1.5 + 0.5 / cellPixels));
    vec2 grid = vec2(COLUMNS, ROWS);
    vec2 uv = (cell + clamp(fract(v_uv), margin, 1.0 - margin)) / grid;
    // Without anisotropy the gradients only choose a level: given directly, software filters it far faster.
#ifdef ISOTROPIC
    float lod = log2(max(capped * cellPixels, 1e-6));
    vec4 base = textureLod(_BaseMap, uv, lod);
    vec3 mask = vec3(textureLod(_EmissionMap, uv, lod).rg, base.a);
#else
    float cap = capped / max(footprint, 1e-6);
    alongX *= cap / grid;
    alongY *= cap / grid;
    vec4 base = textureGrad(_BaseMap, uv, alongX, alongY);
    vec3 mask = vec3(textureGrad(_EmissionMap, uv, alongX, alongY).rg, base.a);
#endif
    vec3 painted = toLinear(base.rgb);

    vec3 albedo = painted * mix(v_tint, vec3(1.0), mask.b);

    vec3 normal = normalize(v_normal);
    // What faces up is weathered darker, or the noon sun would burn the pavements white.
    albedo *= 1.0 - WEATHERING * saturate(normal.y) * smoothstep(0.1, 0.5, luminance(albedo));
    // Glass and signs (untinted) stay as they are; what faces the sky soaks most.
    float level = smoothstep(0.75, 0.95, normal.y);
#ifdef WET
    float wet = _ChaoMolhado * (1.0 - mask.b) * (1.0 - mask.r);
#else
    const float wet = 0.0;
#endif
    // A shop's light on wet ground gleams off the water more than the darkened grit takes in.
    vec3 dry = albedo;
    albedo *= 1.0 - wet * mix(WET_WALLS, WET_DARKENING, level);
    Surface surface = plainSurface(v_position, normal, albedo);
    // Pale walls and pavements throw light on each other, which keeps the shady side of a street cheerful.
    vec3 bounced = u_ambientEquator.rgb * BOUNCE + u_sunColor.rgb * SUN_BOUNCE;
    surface.emission = albedo * bounced * (1.0 - 0.75 * saturate(normal.y));
    surface.emission += albedo * _EntreAsManchas.rgb * (level * saturate(1.0 + (_EntreAsManchas.w - v_position.y) * 0.25));
    // The glass and the wet ground mirror the same sky: a software renderer works out both sides of a branch, so the
    // ground shares what the glass costs.
    vec3 toEye = towardsCamera(v_position);
    float edge = 1.0 - saturate(dot(normal, toEye));
#ifdef CHEAP
    // The sky that the glass mirrors, without reading it. The night's ambient light is raised over the dark sky's, so
    // the wet ground mirrors less of it once the sun is down: by the sun itself, as the moon stands in its light.
    vec3 mirrored = mix(u_ambientEquator.rgb, u_ambientSky.rgb, saturate(reflect(-toEye, normal).y)) * 1.4;
    float skyLit = mix(0.12, 1.0, saturate(u_skySun.y * 8.0 + 0.4));
#else
    vec3 mirrored = v_mirrored;
    float skyLit = 1.0;
#endif
    float glance = edge * edge * edge;
    float film = wet * level * skyLit * mix(1.0, GROUND_SHEEN, step(distance(cell, GROUND_CELL), 0.5));
    surface.emission += mirrored * (mask.r * (0.1 + 0.45 * glance) + film * WET_SHEEN * (0.02 + glance * edge * edge));
    surface.emission += albedo * max(mask.g - mask.r, 0.0) * mask.b * LAMP_GLOW;
#if defined(_EMISSION) && defined(LIT_WINDOWS)
    // A window stretched over its face repeats nothing, so each building's came on all together: its wall's plane
    // tells one wall from another.
    vec2 window = floor(v_uv) * 7.0 + floor(normal.xz * 1.5 + 0.5) + floor(dot(v_position, normal) * 0.7) * 3.1;
    // Homes are lit each its own way: warm lamps, cold tubes, the blue of a television, some brighter than others.
    // Shops keep their own white light.
#ifdef CHEAP
    // One roll serves both: among the windows it lights, stretched, it picks their rooms as evenly as a second.
    float chance = hash(window);
    float lit = max(alwaysLit, step(chance, LIT_SHARE));
    float pick = saturate(chance / LIT_SHARE);
#else
    float lit = max(alwaysLit, step(hash(window), LIT_SHARE));
    float pick = hash(window + 19.7);
#endif
    vec3 room = pick < 0.5 ? vec3(1.0, 0.9, 0.72) : pick < 0.76 ? vec3(0.8, 1.0, 1.3) : pick < 0.9 ? vec3(0.45, 0.62, 1.25) : vec3(1.35, 1.1, 0.75);
    room *= 0.7 + 0.6 * fract(pick * 13.0);
    vec3 light = mix(room, vec3(1.0), alwaysLit);
    vec3 windows = _EmissionColor.rgb * light * mask.g * lit * mix(albedo, albedo * 0.6 + 0.16, mask.r);
    float cloth = step(distance(cell, STRIPES_CELL), 0.5);
    surface.emission += _EmissionColor.rgb * albedo * cloth * AWNING_GLOW * saturate(0.25 - normal.y);
    float fade = shopLit ? top : 0.0;
    float shop = fade * fade * (3.0 - 2.0 * fade);
    surface.emission += _EmissionColor.rgb * SHOP_LIGHT * dry * shop * (1.0 + SHOP_WET_GLEAM * wet);
    // Wet, the pavement also mirrors the lit glass behind it, most along the street at a glance.
    surface.emission += _EmissionColor.rgb * SHOP_LIGHT * shop * wet * level * glance * SHOP_WET_MIRROR;
    // A lit window shines through the haze that hides its wall, as the far towers' do where the view is cut short:
    // past the fog's start its glass keeps more of its light, fading out only as the view ends. A thick fog, the
    // rain's, hides it as it hides the wall.
    float range = distance(v_position, u_cameraPosition.xyz);
    float cut = range * u_fog.x + u_fog.y;
    float haze = exp2(-range * (u_fog.z + range * u_fog.w));
    float glass = saturate(min(GLASS_IN_FOG + (1.0 - GLASS_IN_FOG) * cut, GLASS_IN_FOG + GLASS_FADE * cut)) * haze;
    o_color = vec4(mix(u_fogColor.rgb, shade(surface).rgb, saturate(cut) * haze) + windows * glass, 1.0);
#else
    o_color = vec4(applyFog(shade(surface).rgb, v_position), 1.0);
#endif
}
#endif
