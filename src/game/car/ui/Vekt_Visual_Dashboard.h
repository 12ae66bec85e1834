#pragma once

#include "game/car/Vekt_Component.h"

namespace engine {
class Label;
class Light;
} // namespace engine

/// Moves the dials and the steering wheel in a car's cabin, and lights the cabin with the low beams.
class Vekt_Visual_Dashboard : public Vekt_Component {
public:
    enum class SteeringWheelRotateAround { XAxis, YAxis, ZAxis };

    /// A needle that turns by `multiplier` degrees for each unit of what it shows.
    struct RPMDial {
        enum class RotateAround { X, Y, Z };
        Ref<SceneObject> dial;
        float multiplier = 0.05f;
        RotateAround rotateAround = RotateAround::Z;
        Quat dialOrgRotation = Quat::identity();
        Ref<Label> text; ///< Optional.

        void Init();
        void Update(float value);
    };

    struct InteriorLight {
        Ref<Light> lightSource;
        float intensity = 1;
        int renderMode = 0; ///< Kept for the lamp settings; every light here is drawn per pixel.

        void Init();
        void Update(bool on);
    };

    /// Left alone when the driver turns the same wheel himself.
    Ref<Transform> steeringWheel;
    Quat orgSteeringWheelRot = Quat::identity(); ///< Captured on first use.
    SteeringWheelRotateAround steeringWheelRotateAround = SteeringWheelRotateAround::ZAxis;
    float steeringAngleMultiplier = 3;
    float steeringAngleSmoother = 5;
    RPMDial rPMDial, speedDial;
    std::vector<InteriorLight> interiorLights;

    void SteeringWheel();
    void Dials();
    void Lights();
    void Reload() override {}

private:
    /// The wheel whose rest is held: one at rest in the identity would otherwise be captured again in every frame,
    /// and spin away.
    Ref<Transform> m_capturedWheel;

public:
    void onStart();
    void onUpdate();
};
