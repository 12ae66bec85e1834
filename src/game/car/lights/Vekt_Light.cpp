/*
 * Fades a scene light toward the brightness that the car's switches ask for, then carries the
 * result to the glass and the lens flare. At start the lamp registers with the car's Vekt_Lights,
 * chooses its render mode and takes its materials. Each frame the light's intensity is updated
 * first, because Glow and UpdateFlare read it back from the light. Damage works through the same
 * path: a broken lamp has a target of 0 and fades out, and a repair lets the switches count again.
 */
#include "game/car/lights/Vekt_Light.h"

#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentsMark.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/settings/Vekt_Settings.h"

#include <array>

namespace {

using Type = Vekt_Light::LightType;
using Mode = Vekt_Light::LightRenderMode;

constexpr float kStrengthPerHit = 20;
/// A brake lamp that doubles as the tail lamp glows this much with the beams on.
constexpr float kTailGlow = 0.3f;
const PropertyId kExposureWeight{"_EmissiveExposureWeight"};

LightPriority priorityOf(Mode mode) {
    switch (mode) {
    case Mode::ForcePixel: return LightPriority::High;
    case Mode::ForceVertex: return LightPriority::Low;
    default: return LightPriority::Automatic;
    }
}

/// The renderer's own copy of the slot's material, or null for a slot it lacks.
Asset<Material> ownSlot(const Ref<MeshRenderer>& renderer, int index) {
    if (!renderer || index < 0 || index >= int(renderer->materials().size())) return nullptr;
    return renderer->ownMaterial(index);
}

/// The glass that breaks with a town car's lamp holds no light of its own, and every frame asks for one. Where none
/// was found, what the lamp's object held then is kept in the lamp's slot; two lamps that share a slot only search
/// more often. A fixed table, so that the lamps' own size and what the heap holds stay as they were.
std::array<ComponentsMark, 1024> s_misses;

} // namespace

Ref<Light> Vekt_Light::LightSource() {
    if (_lightSource) return _lightSource;
    // A light can have come only if the object's components have changed since none was found.
    const ComponentsMark present = ComponentsMark::of(*object());
    // The mask picks a slot from the low bits of the id, which works only while the table's size
    // is a power of two. Ids 5 and 1029 both land in slot 5.
    ComponentsMark& kept = s_misses[id() & (std::size(s_misses) - 1)];
    if (kept == present) return nullptr;
    _lightSource = get<Light>();
    if (!_lightSource) kept = present;
    return _lightSource;
}

void Vekt_Light::onStart() {
    if (const Ref<Vekt_CarController> car = CarController(); car && car->Lights()) car->Lights()->RegisterLight(this);
    if (useLensFlares) lensFlareComponent = get<LensFlare>();
    // Remembers the strength the lamp was set up with, which OnRepair gives back.
    orgStrength = strength;
    if (!overrideRenderMode) {
        const Asset<Vekt_Settings>& settings = VektSettings();
        // Stays empty for high beams, so they keep the mode they were set up with.
        std::optional<bool> vertex;
        switch (lightType) {
        case Type::Headlight_LowBeam: vertex = settings->useHeadLightsAsVertexLights; break;
        case Type::Brakelight:
        case Type::Taillight: vertex = settings->useBrakeLightsAsVertexLights; break;
        case Type::Reverselight: vertex = settings->useReverseLightsAsVertexLights; break;
        case Type::IndicatorLeftLight:
        case Type::IndicatorRightLight: vertex = settings->useIndicatorLightsAsVertexLights; break;
        case Type::Headlight_HighBeam: break;
        }
        if (vertex) lightRendererMode = *vertex ? Mode::ForceVertex : Mode::ForcePixel;
    }
    startRoutine(FindMainCamera());
    // The glow is written into this material every frame. On a shared material it would show on
    // every object that uses it, hence the renderer's own copy. One assigned beforehand is used as
    // it is.
    if (!emissiveMaterial) emissiveMaterial = ownSlot(emissiveRenderer, emissiveMaterialIndex);
    for (Vekt_EmissiveRenderer& extra : additionalEmissiveRenderers)
        if (!extra.emissiveMaterial)
            extra.emissiveMaterial = ownSlot(extra.emissiveRenderer, extra.emissiveMaterialIndex);
}

// Looks the main camera up once a second instead of every frame, so the flare may follow the
// former camera for about a second after a switch.
Routine Vekt_Light::FindMainCamera() {
    while (true) {
        mainCam = Camera::main();
        co_await seconds(1);
    }
}

// Without a car or its switches the answer is 0, so the lamp fades to dark.
float Vekt_Light::TargetIntensity() {
    const Ref<Vekt_CarController> car = CarController();
    const Ref<Vekt_Lights> lights = car ? car->Lights() : nullptr;
    if (!lights) return 0;
    const bool blinkLit = lights->indicatorTimer < 0.5f;
    switch (lightType) {
    case Type::Headlight_LowBeam: return lights->lowBeamHeadlights ? intensity : 0;
    case Type::Headlight_HighBeam:
        return lights->highBeamHeadlights && (!lights->highBeamWithLowBeamOnly || lights->lowBeamHeadlights) ? intensity
                                                                                                             : 0;
    case Type::Brakelight:
        if (lights->brakeLights) return intensity;
        // Braking has been ruled out above. The tail glow is a fixed level, not a share of the
        // intensity: a lamp with intensity 2 still glows at 0.3. A car with a tail lamp of its own
        // leaves the brake lamp dark here.
        return lights->lowBeamHeadlights && !lights->tailLightFound ? kTailGlow : 0;
    case Type::Taillight: return lights->lowBeamHeadlights ? intensity : 0;
    case Type::Reverselight: return lights->reverseLights ? intensity : 0;
    case Type::IndicatorLeftLight: return (lights->indicatorsLeft || lights->indicatorsAll) && blinkLit ? intensity : 0;
    case Type::IndicatorRightLight:
        return (lights->indicatorsRight || lights->indicatorsAll) && blinkLit ? intensity : 0;
    }
    return 0;
}

void Vekt_Light::onUpdate() {
    const Ref<Light> light = LightSource();
    if (!light) return;
    const float target = broken ? 0 : TargetIntensity();
    // With smoothness 0.5 and a frame of 0.01 s the share is 0.5, so a lamp going from 0 to 1
    // passes 0.5 and 0.75. From 0.02 s on the share is held at 1, which keeps a long frame from
    // overshooting the target.
    light->intensity += (target - light->intensity) * math::clamp01(Time::delta() * smoothness * 100);

    const Ref<Vekt_CarController> car = CarController();
    if (car && car->Lights()) {
        Glow(emissiveMaterial, emissiveColor, shaderKeywordEmissionEnable, shaderKeywordEmissionColor);
        for (Vekt_EmissiveRenderer& extra : additionalEmissiveRenderers)
            Glow(extra.emissiveMaterial, extra.emissiveColor, extra.shaderKeywordEmissionEnable,
                 extra.shaderKeywordEmissionColor);
        light->priority = priorityOf(lightRendererMode);
    }
    if (lensFlareComponent) UpdateFlare();
}

// Scales the colour by the light's present intensity, so the glass fades in step with the lamp and
// is black at 0. The keyword stays on even then. Call it only when LightSource() gives a light, as
// onUpdate ensures by returning early.
void Vekt_Light::Glow(Asset<Material>& material, Color color, const std::string& keyword, const std::string& property) {
    if (!material) return;
    if (!keyword.empty()) material->setKeyword(keyword, true);
    if (!property.empty()) material->setColor(property, color * LightSource()->intensity);
    if (material->has(kExposureWeight)) material->setFloat(kExposureWeight, 0.5f);
}

float Vekt_Light::FlareFactor(const Transform& source, const Camera& camera, float brightness) {
    const Vec3 toCamera = camera.transform()->position() - source.position();
    const float degrees = angle(source.forward(), toCamera);
    if (math::approximately(degrees, 0)) return brightness;
    // The angle brings this to 0 at 100 degrees, and the max keeps it there beyond. Brightness 1.5
    // seen from 8 units at 30 degrees gives 1.5 × 1 × 0.7 / 3 = 0.35. Coming closer than 8 units
    // raises the result, with no upper limit here.
    return math::max(brightness * (8 / toCamera.length()) * ((300 - 3 * degrees) / 300) / 3, 0);
}

// Needs the flare component, which onUpdate checks. finalFlareBrightness keeps the factor alone,
// while the component gets it multiplied by the light's intensity, so a dark lamp shows no flare.
void Vekt_Light::UpdateFlare() {
    if (!useLensFlares || !mainCam) return;
    const float factor = FlareFactor(*transform(), *mainCam, flareBrightness);
    finalFlareBrightness = factor;
    lensFlareComponent->intensity = factor * LightSource()->intensity;
}

void Vekt_Light::OnCollision(float amount) {
    // Hits on a lamp already broken are dropped, so the event below fires once for each break.
    if (!isActiveAndEnabled() || !isBreakable || broken) return;
    // From 100, a hit of 2 leaves 60 and a further 1.25 leaves 35, which breaks a lamp with the
    // default break point.
    strength = math::max(strength - kStrengthPerHit * amount, 0);
    if (strength > float(breakPoint)) return;
    // Set before the event, so listeners already find the lamp broken.
    broken = true;
    Vekt_Events::Event_OnVektLightBroken(CarController(), this);
}

// A disabled lamp is skipped and stays broken. The light isn't switched on here; onUpdate fades it
// up if its switch is on.
void Vekt_Light::OnRepair() {
    if (!isActiveAndEnabled()) return;
    broken = false;
    strength = orgStrength;
}

Color Vekt_Light::GetLightColor() {
    return LightSource() ? LightSource()->color : Color::white();
}

void Vekt_Light::SetLightColor(Color color) {
    if (LightSource()) LightSource()->color = color;
}

// Darkens the lamp at once, without the fade. Strength and the broken state stay, and a lamp whose
// switch is on fades up again from 0.
void Vekt_Light::Reload() {
    if (LightSource()) LightSource()->intensity = 0;
    finalFlareBrightness = 0;
}

void Vekt_Light::OnValidate() {
    // The main keywords are settled first, because an extra renderer with an empty one takes over
    // the main lamp's.
    if (shaderKeywordEmissionEnable.empty()) shaderKeywordEmissionEnable = "_EMISSION";
    if (shaderKeywordEmissionColor.empty()) shaderKeywordEmissionColor = "_EmissionColor";
    for (Vekt_EmissiveRenderer& extra : additionalEmissiveRenderers) {
        const Color c = extra.emissiveColor;
        // Alpha counts in the sum: (0, 0, 0, 0) turns white, while (0, 0, 0, 1) sums to 1 and
        // stays black.
        if (c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f) extra.emissiveColor = Color::white();
        if (extra.shaderKeywordEmissionEnable.empty()) extra.shaderKeywordEmissionEnable = shaderKeywordEmissionEnable;
        if (extra.shaderKeywordEmissionColor.empty()) extra.shaderKeywordEmissionColor = shaderKeywordEmissionColor;
    }
}
