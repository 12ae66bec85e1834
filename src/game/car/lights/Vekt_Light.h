#pragma once

#include "game/car/Vekt_Component.h"

namespace engine {
class Camera;
class LensFlare;
class Light;
class Material;
class MeshRenderer;
} // namespace engine

/// One lamp of a car or a trailer: a scene light on its own object, and the glass that glows with it. It reads its
/// car's switches every frame and fades toward what they ask.
class Vekt_Light : public Vekt_Component {
public:
    enum class LightType {
        Headlight_LowBeam,
        Headlight_HighBeam,
        Brakelight,
        Taillight,
        Reverselight,
        IndicatorLeftLight,
        IndicatorRightLight
    };
    /// How the engine is asked to draw the light.
    enum class LightRenderMode { Auto, ForcePixel, ForceVertex };

    /// A further glowing material, driven as the main one is.
    struct Vekt_EmissiveRenderer {
        Ref<MeshRenderer> emissiveRenderer;
        int emissiveMaterialIndex = 0;
        Asset<Material> emissiveMaterial;
        Color emissiveColor{1, 1, 1, 1};
        std::string shaderKeywordEmissionEnable = "_EMISSION";
        std::string shaderKeywordEmissionColor = "_EmissionColor";
    };

    LightType lightType = LightType::Headlight_LowBeam;
    LightRenderMode lightRendererMode = LightRenderMode::Auto;
    bool overrideRenderMode = false; ///< Keep the mode above instead of the settings' choice.
    float intensity = 1;             ///< When lit.
    float smoothness = 0.5f;         ///< Each frame the light covers dt × this × 100 of the gap.
    Ref<MeshRenderer> emissiveRenderer;
    int emissiveMaterialIndex = 0;
    Asset<Material> emissiveMaterial; ///< The renderer's own copy, taken at start when unset.
    Color emissiveColor{1, 1, 1, 1};  ///< At intensity 1.
    std::string shaderKeywordEmissionEnable = "_EMISSION";
    std::string shaderKeywordEmissionColor = "_EmissionColor";
    std::vector<Vekt_EmissiveRenderer> additionalEmissiveRenderers;
    bool useLensFlares = true;
    Ref<LensFlare> lensFlareComponent;
    float flareBrightness = 1.5f;
    float finalFlareBrightness = 0;
    bool isBreakable = true;
    float strength = 100;
    int breakPoint = 35; ///< It breaks once the strength falls to this.
    float orgStrength = 100;
    /// Dark until the car is repaired.
    bool broken = false;

    /// The scene light on the same object.
    Ref<Light> LightSource();
    /// From the car's damage part, with the fall-off by distance already in: 20 strength for each unit.
    void OnCollision(float amount);
    /// Whole again, at full strength.
    void OnRepair();
    Color GetLightColor();
    void SetLightColor(Color color);
    void Reload();
    /// A flare's strength: full when seen head on, fading with the angle off the lamp's axis and with distance.
    static float FlareFactor(const Transform& source, const Camera& camera, float brightness);
    /// Empty keywords go back to the defaults, and a black extra glow to white.
    void OnValidate();

    void onStart();
    void onUpdate();

private:
    float TargetIntensity();
    void Glow(Asset<Material>& material, Color color, const std::string& keyword, const std::string& property);
    void UpdateFlare();
    Routine FindMainCamera();

    Ref<Light> _lightSource;
    Ref<Camera> mainCam;
};
