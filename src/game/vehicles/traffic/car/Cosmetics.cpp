// Wheel models, light sources, sounds and paint: nothing here changes how the car drives.

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicles/traffic/Qzt_CarController.h"

namespace {

constexpr const char* kSourcesName = "All Audio Sources";
constexpr float kTailLightAtNight = 0.2f;
constexpr float kDarkBelow = 0.05f;
constexpr float kHonksBelowKmh = 10;
constexpr float kPatienceSeconds = 10;

Asset<Material> ownMaterialOf(const Ref<MeshRenderer>& renderer, int slot) {
    return renderer && slot >= 0 && slot < int(renderer->materials().size()) ? renderer->ownMaterial(slot) : nullptr;
}

/// Stronger from near and from straight ahead.
float flareStrength(const Qzt_CarController::Lights& lamp, Vec3 eye) {
    const Transform& source = *lamp.light->transform();
    const float offAxis = angle(source.forward(), eye - source.position());
    if (math::approximately(offAxis, 0)) return lamp.flareIntensity;
    return 10 / distance(source.position(), eye) * lamp.flareIntensity * (500 - 3 * offAxis) / 500 * 0.5f;
}

void shine(Qzt_CarController::Lights& lamp, float target) {
    Light& light = *lamp.light;
    light.intensity = math::lerp(light.intensity, target, Time::delta() * lamp.smoothness);
    if (light.intensity < kDarkBelow) light.intensity = 0;

    if (!lamp.shaderKeyword.empty()) {
        if (const Asset<Material> material = ownMaterialOf(lamp.meshRenderer, lamp.materialIndex)) {
            material->setKeyword(property::kEmissionKeyword, true);
            material->setColor(lamp.shaderKeyword, light.color * light.intensity);
        }
    }
    if (!lamp.flare) lamp.flare = light.get<LensFlare>();
    if (const Ref<Camera> camera = Camera::main(); camera && lamp.flare)
        lamp.flare->intensity = flareStrength(lamp, camera->transform()->position()) * light.intensity;
}

void keepPlaying(const Ref<SoundSource>& source, float volume, float pitch) {
    if (!source) return;
    source->setVolume(volume);
    source->setPitch(pitch);
    if (source->isActiveAndEnabled() && !source->isPlaying()) source->play();
}

} // namespace

Ref<SoundSource> Qzt_CarController::NewSource(const Asset<SoundClip>& clip, float volume, bool loops) {
    if (!clip) return nullptr;
    Ref<Transform> group = transform()->find(kSourcesName);
    if (!group) group = SceneObject::create(kSourcesName, this)->transform();

    const Ref<SoundSource> source = SceneObject::create(clip->name(), group)->add<SoundSource>();
    source->setClip(clip);
    source->setVolume(volume);
    source->setLooping(loops);
    source->setSpatialBlend(1);
    source->setMinDistance(minAudioRadius);
    source->setMaxDistance(maxAudioRadius);
    if (loops && source->isActiveAndEnabled()) source->play();
    return source;
}

void Qzt_CarController::AlignWheels() {
    if (!wheelAligning) return;
    for (const Wheel& wheel : wheels) {
        if (!wheel.wheelModel || !wheel.wheelCollider) continue;
        const Pose hub = wheel.wheelCollider->worldPose();
        wheel.wheelModel->setPose(hub.position, hub.rotation);
    }
}

float Qzt_CarController::TargetIntensity(const Lights& lamp) const {
    switch (lamp.lightType) {
    case LightType::Brake: return ShowsBrakeLights() ? lamp.intensity : isNight ? kTailLightAtNight : 0;
    case LightType::Indicator_L: return IndicatesLeft() ? lamp.intensity : 0;
    case LightType::Indicator_R: return IndicatesRight() ? lamp.intensity : 0;
    case LightType::Headlight: return isNight ? lamp.intensity : 0;
    }
    return 0;
}

void Qzt_CarController::UpdateLights() {
    for (Lights& lamp : lights) {
        if (!lamp.light) continue;
        if (lighting)
            shine(lamp, TargetIntensity(lamp));
        else
            lamp.light->intensity = 0;
    }
    if (!lighting) return;
    indicatorTimer += Time::delta();
    if (indicatorTimer > 1) indicatorTimer = 0;
}

void Qzt_CarController::OptimizeByDistance() {
    bool near = true;
    if (optimization) {
        const Ref<Camera> camera = Camera::main();
        if (!camera) return;
        near = distance(transform()->position(), camera->transform()->position()) <= distanceForLOD;
    }
    wheelAligning = lighting = sounding = near;
}

void Qzt_CarController::UpdateSounds() {
    if (!sounding) {
        for (const Ref<SoundSource>& source : {engineSoundOnSource, engineSoundOffSource, hornSource})
            if (source && source->isPlaying()) source->stop();
        return;
    }
    const float running = engineRunning ? 1 : 0;
    const float pitch = running * math::lerp(minAudioPitch, maxAudioPitch, currentEngineRPM / maxEngineRPM);
    keepPlaying(engineSoundOnSource, running * math::lerp(minAudioVolume, maxAudioVolume, throttleInput), pitch);
    keepPlaying(engineSoundOffSource, running * math::lerp(maxAudioVolume, minAudioVolume, throttleInput), pitch);
    UpdateHorn();
}

void Qzt_CarController::UpdateHorn() {
    const bool heldUp =
        raycastedVehicle && !raycastedVehicle->stoppedForReason && raycastedVehicle->currentSpeed < kHonksBelowKmh;
    waitForHorn = heldUp ? waitForHorn + Time::delta() : 0;
    if (waitForHorn <= kPatienceSeconds || !hornSource || hornSource->isPlaying()) return;
    waitForHorn = 0;
    hornSource->play();
}

void Qzt_CarController::PaintBody() {
    const float hue = Random::value();
    const float saturation = Random::value();
    const Color color = Color::fromHsv(hue, saturation, Random::value());
    for (const Paint& paint : paints)
        if (const Asset<Material> material = ownMaterialOf(paint.meshRenderer, paint.materialIndex))
            material->setColor(paint.colorString, color);
}
