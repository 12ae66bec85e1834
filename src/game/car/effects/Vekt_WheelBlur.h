#pragma once

#include "game/car/Vekt_Component.h"

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

class Vekt_WheelCollider;

/// A blurred disc on every wheel, whose strength and spin follow the wheel's speed, so that fast wheels read as moving.
class Vekt_WheelBlur : public Vekt_Component {
public:
    struct Wheel {
        Ref<MeshRenderer> blurredWheel;
        Ref<Vekt_WheelCollider> wheelCollider;
        float wheelRPM = 0; ///< The spin so far, in degrees.
    };

    Asset<Material> targetMaterial; ///< Given to every disc, when set.
    Vec3 offset{0.1f, 0, 0};        ///< Outwards, on either side.
    float scale = 0.06f;            ///< Of each disc.
    float rotationSpeed = 0.25f;
    float smoothness = 20; ///< How fast the strength follows, a second.

    const std::vector<Wheel>& Wheels() const { return wheelBlurRenderers; }
    float BlurIntensity(size_t wheel) const { return wheel < blurIntensity.size() ? blurIntensity[wheel] : 0; }
    /// Places every disc again at once, without turning it or changing its blur.
    void Reload();
    /// Places them at the middle of each wheel's model, spun by the raw angle.
    void Toggle();
    void CreateRenderers();
    void DestroyRenderers();

    void onStart();
    void onLateUpdate();

private:
    void Place(size_t index, Vec3 at, float spin);
    void ApplyBlur(size_t index);

    std::vector<Wheel> wheelBlurRenderers;
    std::vector<float> blurIntensity;
};
