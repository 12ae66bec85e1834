// Sun, lamps, ambient light and reflections. Fill a Surface and call shade().
// Define GLOSSY before including this to get highlights and reflections, and GRITTY for asphalt and plaster.
#pragma lit
#include "include/common.glsl"
#include "include/shadows.glsl"

#ifdef FRAGMENT
struct Surface {
    vec3 position;
    vec3 normal;
    vec3 albedo;
    float alpha;
    float metallic;
    float smoothness;
    float occlusion;    // 1 in the open; dims what does not come straight from a light
    float translucency; // share of the light that comes through from behind
    float clearCoat;
    vec3 emission;
};

Surface plainSurface(vec3 position, vec3 normal, vec3 albedo) {
    return Surface(position, normal, albedo, 1.0, 0.0, 0.0, 1.0, 0.0, 0.0, vec3(0.0));
}

uniform mediump samplerCube u_reflections;
uniform vec2 u_reflectionStrength; // x: the sky's or the probe's intensity, y: the sun's share for this layer
uniform int u_lightCount;
// The lamps that reach the draw, in turn, three vectors each: where (w: 1 / range^2, or 0 for a direction), colour
// (w: the spot cone's offset) and the cone's axis times its scale. Indices into the view's lamps cost a software
// renderer two thirds of a lamp's work, fetched pixel by pixel.
uniform vec4 u_lamps[3 * MAX_LIGHTS];

const float REFLECTION_MIPS = 5.0;
const float VARNISH_REFLECTANCE = 0.04;
const float COAT_ROUGHNESS = 0.09;

vec3 reflectedLight(vec3 direction, float roughness) {
    float mip = roughness * (1.7 - 0.7 * roughness) * REFLECTION_MIPS;
    return textureLod(u_reflections, direction, mip).rgb * u_reflectionStrength.x;
}

float highlight(vec3 normal, vec3 toLight, vec3 toEye, float roughness) {
    vec3 halfway = normalize(toLight + toEye);
    float alignment = saturate(dot(normal, halfway));
    float grazing = dot(toLight, halfway);
    float width = max(roughness * roughness, 0.012);
    float spread = alignment * alignment * (width * width - 1.0) + 1.00001;
    return min(width * width / (spread * spread * max(0.1, grazing * grazing) * (4.0 * width + 2.0)), 200.0);
}

struct Shading {
    vec3 toEye;
    vec3 reflectance;
    vec3 diffuse;  // light that has arrived, before the albedo
    vec3 specular; // light that leaves
};

void addLight(inout Shading shading, Surface surface, vec3 toLight, vec3 light) {
    float facing = dot(surface.normal, toLight);
    shading.diffuse += light * mix(max(facing, 0.0), 0.4 + 0.6 * abs(facing), surface.translucency);
#ifdef GLOSSY
    vec3 gloss = shading.reflectance * highlight(surface.normal, toLight, shading.toEye, 1.0 - surface.smoothness);
#if defined(CLEAR_COAT) && !defined(CHEAP)
    gloss += surface.clearCoat * VARNISH_REFLECTANCE * highlight(surface.normal, toLight, shading.toEye, COAT_ROUGHNESS);
#endif
    shading.specular += light * gloss * max(facing, 0.0);
#endif
}

// One lamp as `u_lamps` holds it: where, colour and cone.
void addLamp(inout Shading shading, Surface surface, vec4 place, vec4 color, vec3 axis) {
    vec3 offset = place.w > 0.0 ? place.xyz - surface.position : place.xyz;
    float squared = max(dot(offset, offset), 0.01);
    vec3 toLight = offset * inversesqrt(squared);
    float edge = squared * place.w;
    float window = saturate(1.0 - edge * edge);
    float cone = saturate(dot(axis, toLight) + color.w);
#ifdef GRITTY
    // Grit throws a grazing light back, which is how a headlight shows the road far ahead.
    float lean = saturate(dot(surface.normal, toLight) * 60.0) * min(1.0, squared * 0.004);
    toLight = normalize(toLight + surface.normal * lean);
#endif
    addLight(shading, surface, toLight, color.rgb * (window * window * cone * cone / squared));
}

void addLamps(inout Shading shading, Surface surface) {
#ifdef LAMPS
    for (int i = 0; i < u_lightCount; ++i)
        addLamp(shading, surface, u_lamps[3 * i], u_lamps[3 * i + 1], u_lamps[3 * i + 2].xyz);
#endif
}

// A shader that defines STREET_LAMPS includes include/streetlamp.glsl first.
#ifdef STREET_LAMPS
// What the lamps' pools light below a vehicle throws some of it back up at its sides.
const float POOL_BOUNCE = 0.12;
const float AMBIENT_BOUNCE = 0.25;

// The street lamps over what is not the ground: a vehicle standing in a pool is lit by the lamp above it, not only by
// the night's ambient light.
void addStreetLamps(inout Shading shading, Surface surface) {
    for (int i = 0; i < int(_QuantosPostes); ++i) {
        vec3 toLamp;
        vec3 light = streetLampAt(i, surface.position, toLamp);
        addLight(shading, surface, toLamp, light);
        shading.diffuse += light * (POOL_BOUNCE * (0.6 - 0.4 * surface.normal.y));
    }
    shading.diffuse += streetLampsBeyond(surface.position, surface.normal);
    // Where the player's headlight is only a patch on the road, the vehicles in it still take its light.
    addLamp(shading, surface, _FarolNaRua[0], _FarolNaRua[1], _FarolNaRua[2].xyz);
    // Lit walls and pavements throw the night's light on what stands among them, as the town's own surface has it.
    float night = saturate(1.0 - luminance(u_sunColor.rgb));
    shading.diffuse += u_ambientEquator.rgb * (AMBIENT_BOUNCE * night * (1.0 - 0.75 * saturate(surface.normal.y)));
}
#endif

void addReflections(inout Shading shading, Surface surface) {
#ifdef GLOSSY
    vec3 mirrored = reflect(-shading.toEye, surface.normal);
    float edge = 1.0 - saturate(dot(surface.normal, shading.toEye));
    float fresnel = edge * edge * edge * edge;
    float gloss = surface.smoothness * surface.smoothness * (1.0 - surface.clearCoat);
    vec3 reflectance = mix(shading.reflectance, max(shading.reflectance, gloss * 0.8), fresnel);
    shading.specular += reflectedLight(mirrored, 1.0 - surface.smoothness) * reflectance * surface.occlusion;
#if defined(CLEAR_COAT) && !defined(CHEAP)
    float coat = surface.clearCoat * mix(VARNISH_REFLECTANCE, 0.45, fresnel);
    shading.specular += reflectedLight(mirrored, 0.0) * coat * surface.occlusion;
    shading.diffuse *= 1.0 - coat;
#endif
#endif
}

// The lit colour, before fog, ready for ordinary alpha blending.
vec4 shade(Surface surface) {
    Shading shading;
    shading.toEye = towardsCamera(surface.position);
    // Under a clear coat the paint has little sheen of its own.
    shading.reflectance = mix(vec3(VARNISH_REFLECTANCE * (1.0 - 0.8 * surface.clearCoat)), surface.albedo, surface.metallic);
    shading.diffuse = ambientLight(surface.normal) * surface.occlusion;
    shading.specular = vec3(0.0);

    // A leaf lit from behind must look for its shadow on the sunny side.
    float side = surface.translucency > 0.0 && dot(surface.normal, u_sunDirection.xyz) < 0.0 ? -1.0 : 1.0;
    float sun = u_reflectionStrength.y * sunVisibility(surface.position, surface.normal * side);
    addLight(shading, surface, u_sunDirection.xyz, u_sunColor.rgb * sun);
    addLamps(shading, surface);
#ifdef STREET_LAMPS
    addStreetLamps(shading, surface);
#endif
    addReflections(shading, surface);

    vec3 body = shading.diffuse * surface.albedo * (1.0 - surface.metallic) + surface.emission;
#ifdef TRANSPARENT
    // Glass mirrors as brightly however clear it is, until it is faded right out.
    vec3 mirrored = shading.specular * saturate(surface.alpha * 12.0);
    float alpha = saturate(surface.alpha + luminance(mirrored) * (1.0 - surface.alpha));
    return vec4((body * surface.alpha + mirrored) / max(alpha, 0.001), alpha);
#else
    return vec4(body + shading.specular, 1.0);
#endif
}
#endif
