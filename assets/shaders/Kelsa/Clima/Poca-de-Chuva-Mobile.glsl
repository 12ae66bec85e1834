// Puddles: they grow with the wetness, mirror the sky at a glance, and are ringed by drops. The ground under the
// water stays in view, darkened, so a lamp's pool still lights a puddle at night instead of leaving a black hole.
#pragma property float _Molhado 0
#pragma property float _Chuva 0
#pragma property float _ModoLeve 0
#pragma blend premultiplied
#pragma depth_bias 2
#define GLOSSY
#include "include/streak.glsl"
#include "include/lighting.glsl"
#include "include/noise.glsl"
#include "include/streetlamp.glsl"

// The street lamps nearest the camera (where, and how bright) and their light, which the still water mirrors sharply.
uniform vec4 _LampadasNaAgua[4];
uniform vec4 _CorNaAgua;
// The lit shop fronts nearest the camera, two vectors each: the glass's middle and half its width; its facing across
// the ground, half its height and 1 while it is lit. Their light, as the water mirrors it.
uniform vec4 _VitrinesNaAgua[8];
uniform vec4 _LuzDasVitrines;

#ifdef FRAGMENT
// The rippled water throws a light back over a streak drawn out towards the eye, as a wet street does: by how far the
// water's facing strays from halfway between the eye and the light, little across the line of sight and much along
// it, a hot core in a wider glow.
const vec2 STREAK_CORE = vec2(8000.0, 700.0); // across, along
const float STREAK_PEAK = 2.0;
const vec2 STREAK_GLOW = vec2(1500.0, 90.0);
const float STREAK_SOFT = 0.4;
// A shop's glass drawn out the same way, by this share of the way to it over its top.
const float SHOP_STREAK = 0.3;

// `along`: the way to the eye across the water.
float streak(vec3 normal, vec3 toEye, vec3 along, vec3 toLight) {
    vec3 halfway = normalize(toEye + toLight);
    vec3 stray = halfway - normal * dot(halfway, normal);
    float forth = dot(stray, along);
    vec2 spread = vec2(dot(stray, stray) - forth * forth, forth * forth);
    return exp2(-dot(spread, STREAK_CORE)) * STREAK_PEAK + exp2(-dot(spread, STREAK_GLOW)) * STREAK_SOFT;
}

// A lamp's image in the water and its soft glow, along the mirrored line of sight, and its streak.
vec3 mirroredLamps(vec3 mirrored, vec3 normal, vec3 toEye) {
    vec3 light = vec3(0.0);
    vec3 along = normalize(toEye - normal * dot(toEye, normal));
    for (int i = 0; i < 4; ++i) {
        vec3 toLamp = normalize(_LampadasNaAgua[i].xyz - v_position);
        float aligned = dot(mirrored, toLamp);
        float image = exp2((aligned - 1.0) * 3000.0) * 3.0 + exp2((aligned - 1.0) * 120.0) * 0.25;
        image += streak(normal, toEye, along, toLamp);
        light += lampTint(_LampadasNaAgua[i].xyz) * (_LampadasNaAgua[i].w * image);
    }
    return _CorNaAgua.rgb * light;
}

// A shop's glass in the water: where the mirrored line of sight meets its front, softened by the ripples, so that a
// puddle before a lit shop carries a warm patch of its light.
vec3 mirroredShops(vec3 mirrored) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        vec4 glass = _VitrinesNaAgua[2 * i];
        vec4 front = _VitrinesNaAgua[2 * i + 1];
        vec3 facing = vec3(front.x, 0.0, front.y);
        float towards = min(dot(mirrored, facing), -0.02);
        float reach = dot(glass.xyz - v_position, facing) / towards;
        vec3 met = v_position + mirrored * reach;
        float along = dot(met - glass.xyz, vec3(-facing.z, 0.0, facing.x));
        float across = abs(along) - glass.w;
        float blur = 0.15 + 0.04 * reach;
        // Over the glass's top the line of sight left the water nearer the eye: there the light is drawn out.
        float up = max((met.y - glass.y - front.z) / (blur + SHOP_STREAK * reach), (glass.y - front.z - met.y) / blur);
        float seen = step(0.0, reach) * step(dot(mirrored, facing), -0.02);
        // The frames between the panes stay dark.
        float pane = mix(0.35, 1.0, smoothstep(0.03, 0.09 + 0.01 * reach, abs(fract(along * 0.75) - 0.5)));
        light += _LuzDasVitrines.rgb * (front.w * seen * pane * saturate(1.0 - across / blur) * saturate(1.0 - up));
    }
    return light;
}

// The slope of one spreading ring in each cell of a grid.
vec2 ripples(vec2 place) {
    vec2 fromDrop = fract(place) - 0.5;
    float age = fract(u_time.x * 1.6 + hash(floor(place)));
    float ring = length(fromDrop) - age * 0.45;
    return fromDrop * sin(ring * 45.0) * smoothstep(0.1, 0.0, abs(ring)) * (1.0 - age);
}

// What the still water mirrors: the sky above, and low down the street's fronts and trees, dark and ragged against
// it, which is what tells a puddle from a pale patch of paint by day.
vec3 mirroredStreet(vec3 mirrored) {
    vec3 sky = reflectedLight(vec3(mirrored.x, abs(mirrored.y), mirrored.z), 0.05);
    vec2 around = mirrored.xz * inversesqrt(max(dot(mirrored.xz, mirrored.xz), 1e-4));
    float skyline = 0.05 + 0.15 * texture(u_noise, around * 0.23 + 0.5).a;
    vec3 fronts = mix(u_ambientGround.rgb, u_ambientEquator.rgb, 0.5) * 0.45;
    return mix(fronts, sky, smoothstep(skyline - 0.05, skyline + 0.05, mirrored.y));
}

void main() {
    vec2 slope = ripples(v_position.xz * 2.6);
    if (_ModoLeve < 0.5) slope += ripples(v_position.zx * 3.4 + 0.37);
    vec3 normal = normalize(vec3(slope.x * _Chuva, 1.0, slope.y * _Chuva));
    vec3 toEye = towardsCamera(v_position);
    float glance = 1.0 - saturate(dot(normal, toEye));
    vec3 mirrored = reflect(-toEye, normal);
    // Water mirrors little looking straight down, and nearly all at a glance: the lamps and lit shops, which stand out
    // of the dark. The daylight sky is only a sheen on it, rising steeply towards a glance, so that by day a puddle
    // reads darker than the wet road round it, not as a pale patch of paint.
    float mirror = 0.25 + 1.1 * glance * glance;
    float sheen = 0.08 + 0.65 * smoothstep(0.6, 0.95, glance);
    vec3 color = mirroredStreet(mirrored) * sheen + (mirroredLamps(mirrored, normal, toEye) + mirroredShops(mirrored)) * mirror;

    // Lamps near the player (the headlight among them) glint on the water.
    Shading glints = Shading(toEye, vec3(0.04), vec3(0.0), vec3(0.0));
    Surface water = plainSurface(v_position, normal, vec3(0.0));
    water.smoothness = 0.92;
    addLamps(glints, water);
    color += glints.specular;

    float depth = v_color.a + (texture(u_noise, v_position.xz * 0.15).r - 0.5) * 0.5 * saturate(v_color.a * 4.0);
    float shore = depth - 0.7 * (1.0 - _Molhado);
    // The puddles are laid round the player a few cells at a time: those far off fade in and out rather than pop.
    float far = distance(v_position, u_cameraPosition.xyz);
    float alpha = smoothstep(0.0, 0.2, shore) * saturate(_Molhado * 3.0) * 0.85 * (1.0 - smoothstep(24.0, 34.0, far));
    // Looking down one sees the ground through the water, darkened; at a glance the water is all mirror. Its edge is
    // a band of soaked ground, darker still, with little mirrored in it.
    float edge = smoothstep(0.22, 0.04, shore);
    float hides = mix(0.65, 0.92, saturate(mirror - 0.22)) + 0.08 * edge;
    color *= 1.0 - 0.7 * edge;
    o_color = vec4(applyFog(color, v_position) * alpha, alpha * hides);
}
#endif
