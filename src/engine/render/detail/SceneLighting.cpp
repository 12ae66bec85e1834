#include "engine/render/detail/SceneLighting.h"

#include "engine/render/Environment.h"
#include "engine/render/PostVolume.h"
#include "engine/render/Quality.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {

/// Sets the exposure of lit surfaces against the sky: in the noon sun a wall shows about the colour it was painted.
constexpr float kLightScale = 0.82f;
/// The share of sunlight that streets and roofs throw back.
constexpr Vec3 kGroundAlbedo(0.24f, 0.21f, 0.17f);
/// Once the sun has sunk `kMoonRise` (a sine), this share of the glow comes from one side, to give things shape.
constexpr float kMoonShare = 0.9f;
constexpr float kMoonRise = 0.2f;
/// A sun within `kTwilightHeight` (a sine) of the horizon misses the ground, which gets this many times the glow
/// instead.
constexpr float kTwilightShare = 1.5f;
constexpr float kTwilightHeight = 0.35f;
/// The haze scatters this share of the glow, so that distant things fade at night instead of going black.
constexpr float kHazeShare = 0.25f;
/// Where the sun's height in the sky is unknown, the sky is drawn for mid-morning.
constexpr Vec3 kDefaultSun(0.32f, 0.77f, -0.55f);

void fillFog(const Fog& fog, Vec3 glow, ViewUniforms& uniforms) {
    constexpr float kLog2E = std::numbers::log2e_v<float>;
    uniforms.fogColor = Vec4(maxEach(linearLight(fog.color), glow * kHazeShare), fog.enabled ? 1 : 0);
    uniforms.fog = {0, 1, 0, 0};
    if (!fog.enabled) return;
    const float depth = std::max(fog.end - fog.start, 0.01f);
    switch (fog.mode) {
    case FogMode::Linear: uniforms.fog = {-1 / depth, fog.end / depth, 0, 0}; break;
    case FogMode::Exponential: uniforms.fog.z = fog.density * kLog2E; break;
    case FogMode::ExponentialSquared: uniforms.fog.w = fog.density * fog.density * kLog2E; break;
    }
}

/// A surface sees a whole half of its surroundings, so each direction takes some of its neighbours' colour.
void fillAmbient(const Ambient& ambient, Vec3 bounce, Vec3 glow, float twilight, ViewUniforms& uniforms) {
    const bool flat = ambient.mode == AmbientMode::Flat;
    const auto light = [&](Color color) { return linearLight(flat ? ambient.flat : color) * ambient.intensity; };
    const Vec3 sky = light(ambient.sky);
    const Vec3 equator = light(ambient.equator);
    const Vec3 ground = light(ambient.ground) + bounce;
    const Vec3 afterglow = glow * (kTwilightShare * twilight);
    uniforms.ambientSky = Vec4(maxEach((sky * 0.85f + equator * 0.4f) * kLightScale, glow * 0.7f) + afterglow, 0);
    uniforms.ambientEquator =
        Vec4(maxEach((sky * 0.5f + equator * 0.4f + ground * 0.4f) * kLightScale, glow * 0.55f), 0);
    uniforms.ambientGround = Vec4(maxEach(lerp(ground, equator, 0.35f) * kLightScale, glow * 0.3f), 0);
}

constexpr float kGreatestBoost = 8;

float undo(float dimming, float most) {
    return 1 / math::clamp(dimming, 1 / most, 1);
}

/// How many times brighter than painted the grade's dimming leaves a picture, at most `kGreatestBoost`.
float brighteningUndoing(const PostEffects& effects) {
    return undo(effects.filter.toLinear().luma() * std::exp2(effects.exposure), kGreatestBoost);
}

/// Night is also graded dark, which would put out the glow that is meant to keep it readable. x undoes the grade's
/// dimming of the brightness, for glow and screens; yzw undo each channel of it, for hot light such as sparks and
/// flames, which would otherwise also take the night's blue tint and turn brown.
Vec4 gradeUndoneFor(const CameraSettings& camera) {
    constexpr float kGreatestHeat = 16;
    if (!camera.postProcessing) return {1, 1, 1, 1};
    const PostEffects effects = PostVolume::blended(camera.volumeMask);
    const Vec3 gain = linearLight(effects.filter) * std::exp2(effects.exposure);
    return {brighteningUndoing(effects), undo(gain.x, kGreatestHeat), undo(gain.y, kGreatestHeat),
            undo(gain.z, kGreatestHeat)};
}

/// What a dark street comes out as, which light added over it in one pass into the screen steps up from. Graded, a
/// night's street is this dark; ungraded, it keeps the light that the grade would have taken, and a glow or a
/// headlight's patch over it then adds a smaller step, as it does in the light buffer.
float darkStreetFor(const CameraSettings& camera) {
    constexpr float kGradedDarkStreet = 0.01f;
    if (camera.postProcessing) return kGradedDarkStreet;
    return kGradedDarkStreet * brighteningUndoing(PostVolume::blended(camera.volumeMask));
}

/// By day the ground under a patch of lamp light (a brake lamp's pool, the headlight's patch) is a sunlit street, which
/// comes out far lighter than a night's, and the patch stands out over it by far less: asphalt's share of the light
/// that falls on it, as the finish then grades it.
float litStreetFor(const ViewUniforms& uniforms) {
    constexpr float kAsphalt = 0.15f;
    const Vec3 light = uniforms.sunColor.xyz() * std::max(uniforms.sunDirection.y, 0.0f) + uniforms.ambientSky.xyz();
    return kAsphalt * dot(light * uniforms.finishGain.xyz(), Vec3(0.2126f, 0.7152f, 0.0722f));
}

/// Where, colour and cone, as `u_lamps` holds them.
std::array<Vec4, 3> valuesOf(const Light& light) {
    const Vec3 backwards = -light.transform()->forward();
    const Vec3 color = linearLight(light.color) * (light.intensity * kLightScale);
    std::array<Vec4, 3> values{light.type == LightType::Directional
                                   ? Vec4(backwards, 0)
                                   : Vec4(light.transform()->position(), 1 / math::square(light.range)),
                               Vec4(color, 1), Vec4()};
    if (light.type != LightType::Spot) return values;
    float outerHalf = light.spotAngle / 2, innerHalf = std::min(light.innerSpotAngle, light.spotAngle) / 2;
    if (light.cookie) {
        const Vec2 disc = light.cookieDisc();
        const float spread = math::tanDeg(outerHalf);
        outerHalf = math::atan2Deg(spread * disc.y, 1);
        innerHalf = std::min(innerHalf, math::atan2Deg(spread * disc.x, 1));
    }
    const float outer = math::cosDeg(outerHalf);
    const float scale = 1 / std::max(math::cosDeg(innerHalf) - outer, 0.001f);
    values[1].w = -outer * scale;
    values[2] = Vec4(backwards * scale, 0);
    return values;
}

float importanceOf(const Light& light, float distanceSquared) {
    constexpr float kPriorityStep = 1000;
    constexpr float kCloseSquared = 100;
    const float brightness = light.intensity * light.color.maxChannel() / (distanceSquared + kCloseSquared);
    return brightness * std::pow(kPriorityStep, static_cast<float>(light.priority));
}

} // namespace

void SceneLighting::fillDaylight(const CameraSettings& camera, ViewUniforms& uniforms) {
    const Environment& environment = Environment::current();
    const Light* sun = Light::sun();
    const Vec3 towardsSun = sun ? -sun->transform()->forward() : kDefaultSun;
    const Vec3 color = sun ? linearLight(sun->color) * std::max(sun->intensity, 0.0f) : Vec3();
    const float height = std::abs(towardsSun.y);
    uniforms.skySun = Vec4(towardsSun, 0);
    uniforms.sunDirection = Vec4(towardsSun.withY(height), sun ? math::clamp01(sun->shadowStrength) : 0);
    uniforms.grade = gradeUndoneFor(camera);
    if (camera.postProcessing)
        std::tie(uniforms.finishGain, uniforms.finishLook) = gradeOf(PostVolume::blended(camera.volumeMask));
    // Painted here, where the shaders would work the same out at every pixel.
    const float darkStreet = darkStreetFor(camera);
    uniforms.finishLook.z = darkStreet;
    uniforms.finishLook.w = Color::grey(darkStreet).toSrgb().r;
    const float boost = uniforms.grade.x;
    const Vec3 glow = linearLight(environment.ambient.glow) * boost;
    const Vec3 moonlight = glow * (kMoonShare * math::inverseLerp(0, kMoonRise, -towardsSun.y));
    uniforms.sunColor = Vec4(maxEach(color * kLightScale, moonlight), 0);
    const float twilight = sun ? 1 - math::inverseLerp(0, kTwilightHeight, height) : 0;
    fillAmbient(environment.ambient, color * kGroundAlbedo * (sun ? sun->bounce * height : 0), glow, twilight,
                uniforms);
    fillFog(environment.fog, glow, uniforms);
    // A glow may lie over anything, as dark as a lamp's own housing; a patch of lamp light lies on the ground.
    const float ground = std::max(darkStreet, litStreetFor(uniforms));
    uniforms.groundBehind = Vec4(ground, Color::grey(ground).toSrgb().r, 0, 0);
}

std::pair<Vec4, Vec4> SceneLighting::gradeOf(const PostEffects& effects) {
    return {Vec4(linearLight(effects.filter) * std::exp2(effects.exposure), 1 + effects.contrast / 100),
            Vec4(1 + effects.saturation / 100, effects.vignette, 0, 0)};
}

void SceneLighting::gather(const View& view, ViewUniforms& uniforms) {
    const Light* sun = Light::sun();
    m_sunMask = sun ? sun->layerMask : 0;
    reflectionIntensity = Environment::current().reflectionIntensity;
    fillDaylight(view.settings, uniforms);
    chooseLamps(view, sun);
    for (Lamp& lamp : m_lamps) lamp.values = valuesOf(*lamp.light);
}

int SceneLighting::lampsFor(int layer, const std::optional<Bounds>& bounds, std::span<Vec4> values) const {
    int count = 0;
    for (const Lamp& lamp : m_lamps) {
        const Light& light = *lamp.light;
        if (!(light.layerMask & Layers::bit(layer))) continue;
        if (light.type == LightType::Directional || !bounds ||
            bounds->distanceSquared(lamp.position) < math::square(light.range))
            std::ranges::copy(lamp.values, values.begin() + 3 * count++);
    }
    return count;
}

void SceneLighting::chooseLamps(const View& view, const Light* sun) {
    m_lamps.clear();
    for (const Light* light : RenderWorld::get().lights) {
        const bool isArea = light->type == LightType::Rectangle || light->type == LightType::Disc;
        const bool isDark = !(light->intensity > 0 && light->range > 0);
        if (light == sun || light->baked || isArea || isDark || !(light->layerMask & view.settings.layerMask)) continue;
        const Vec3 position = light->transform()->position();
        if (light->type == LightType::Directional)
            m_lamps.push_back({light, position, math::kMaxFloat});
        else if (view.frustum.touches({position, Vec3::one() * (2 * light->range)}))
            m_lamps.push_back({light, position, importanceOf(*light, (position - view.eye.position).lengthSquared())});
    }
    const auto limit = static_cast<size_t>(std::clamp(Quality::current().lampLimit, 0, kMostLamps));
    if (m_lamps.size() <= limit) return;
    std::ranges::nth_element(m_lamps, m_lamps.begin() + limit, std::greater(), &Lamp::importance);
    m_lamps.resize(limit);
}

} // namespace engine
