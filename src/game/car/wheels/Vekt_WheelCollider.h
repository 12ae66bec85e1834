#pragma once

#include "engine/physics/WheelCollider.h"
#include "game/car/Vekt_Component.h"
#include "game/car/settings/Vekt_GroundMaterials.h"

namespace engine {
class SoundSource;
} // namespace engine

class Vekt_Axle;
class Vekt_SkidmarksManager;

/// One wheel of a car. It runs after the other parts, and applies the torques and cuts that they gave it in the step.
class Vekt_WheelCollider : public Vekt_Component {
public:
    Ref<Vekt_Axle> connectedAxle;
    /// At the start it is replaced by a pivot that holds it by its visual centre.
    Ref<Transform> wheelModel;
    bool alignWheels = true;
    bool drawSkid = true;
    float width = 0.25f;          ///< Of its marks, in metres.
    float camber = 0, caster = 0; ///< Degrees; only drawn.
    float offset = 0;             ///< Metres inwards; only drawn.
    float grip = 1;
    float wheelbase = 2.55f, trackWidth = 1.5f;
    /// As the car was built; presets scale them.
    float BaseSuspensionSpring = 50000, BaseSuspensionDamper = 3500;

    WheelHit wheelHit;
    bool isGrounded = false;
    bool isSkidding = false;
    int groundIndex = 0;       ///< Into Vekt_GroundMaterials::frictions.
    float wheelRPM2Speed = 0;  ///< km/h
    float wheelRotation = 0;   ///< Degrees.
    float totalWheelTemp = 20; ///< °C
    float bumpForce = 0;       ///< How much its load changed in the last step, in N.

    // Gathered during a step, and cleared when they are applied.
    float motorTorque = 0, brakeTorque = 0, engineBrakeTorqueNm = 0;
    float handbrakeInput = 0;
    float cutTractionESP = 0, cutTractionTCS = 0, cutBrakeABS = 0;

    bool deflated = false;
    float deflatedRadiusMultiplier = 0.8f;
    float deflatedStiffnessMultiplier = 0.25f;
    float deflationT = 0;      ///< 1 is fully flat.
    float deflationWobble = 0; ///< Degrees.
    float damageSteerBias = 0; ///< Degrees of toe error.

    bool driftMode = false;
    float driftForwardStiffnessMultiplier = 1, driftSidewaysStiffnessMultiplier = 1;

    Ref<SoundSource> skidAudioSource;

    Ref<engine::WheelCollider> WheelCollider();
    /// It has a collider, and has not come off the car.
    bool IsAttached();
    bool IsOnTheLeft() const { return transform()->localPosition().x < 0; }
    /// Smoothed. Each read advances the filter, which stands still in the air.
    float WheelRPM();
    // Smoothed once a frame.
    float ForwardSlip();
    float SidewaysSlip();
    float TotalSlip() { return math::abs(ForwardSlip()) + math::abs(SidewaysSlip()); }
    float wheelSlipAmountForward() { return ForwardSlip(); }
    float wheelSlipAmountSideways() { return SidewaysSlip(); }
    float totalSlip() { return TotalSlip(); }

    // For this step; a detached wheel ignores them. Torques are in N·m.
    void AddMotorTorque(float torque);
    void AddBrakeTorque(float torque);
    void AddHandbrakeTorque(float torque);
    void AddEngineBrakeTorque(float torque);
    void CutTractionESP(float cut);
    void CutTractionTCS(float cut);
    void CutBrakeABS(float cut);
    /// The angle of a wheel on the centre line; the inner wheel turns more and the outer less.
    void ApplySteering(float degrees);

    // Engine braking as an intensity, 0..1.
    void AddNegativeFeedback(float intensity);
    float negativeFeedbackIntensity() const;
    void SetNegativeFeedbackIntensity(float intensity);

    void SetFrictionCurvesForward(float extremumSlip, float extremumValue, float asymptoteSlip, float asymptoteValue);
    void SetFrictionCurvesSideways(float extremumSlip, float extremumValue, float asymptoteSlip, float asymptoteValue);
    void SetSuspension(float spring, float damper, float distance);
    void SetSuspensionForces(float spring, float damper);

    /// A blow-out, which kicks the car sideways.
    void Deflate();
    /// A leak.
    void Deflate(float duration);
    void Inflate();
    /// A copy of the model rolls away.
    void DetachWheel();
    /// The copy that rolled away at the last detach, until it is gone.
    Ref<SceneObject> LooseWheel() const { return m_Loose; }
    /// Puts a detached wheel back.
    void OnRepair();

    /// While assembling a car: gives the collider a saloon's suspension.
    void Reset();
    /// While assembling a car: fits its place and radius to the model.
    void AlignWheel();

    void Reload() override;
    void onCreate();
    void onStart();
    void onUpdate();
    void onPhysicsStep();

private:
    using Ground = Vekt_GroundMaterials::GroundMaterialFrictions;

    struct SlipFilter {
        float value = 0;
        int lastFrame = -1;

        float read(float raw);
    };

    void TakeMassFromBody();
    void MotorTorque(engine::WheelCollider& collider);
    float TractionControlled(float torque, bool forwards);
    bool CheckOvertorque();
    void BrakeTorque(engine::WheelCollider& collider);
    void GroundMaterial(const engine::WheelCollider& collider);
    void TerrainMaterial(const Asset<PhysicsMaterial>& material);
    void Frictions(engine::WheelCollider& collider, const Ground& ground);
    void SkidMarks(const Ground& ground, Vec3 velocity);
    void Temperature();
    void SkidAudio(const Ground& ground, Vec3 velocity);
    void DamageToeError(engine::WheelCollider& collider);
    void CreatePivot();
    Routine CreateAudioSource();
    void AlignModel();
    void BeginDeflation();
    void SetDeflation(float progress);
    Routine DeflateGradually(float duration);

    Ref<engine::WheelCollider> _wheelCollider;
    Asset<Vekt_GroundMaterials> cachedGroundMaterials;
    Ref<Vekt_SkidmarksManager> cachedSkidmarksManager;
    float _filteredRpm = 0;
    SlipFilter _filteredForwardSlip, _filteredSidewaysSlip;
    float oldForce = 0;
    int lastSkidmark = -1;
    int lastSkidmarkGround = 0;     ///< The ground of this wheel's previous mark.
    std::optional<float> defRadius; ///< Before it went flat.
    bool toeErrorApplied = false;
    bool m_hasPivot = false; ///< So that the clone of a live car does not make a second one.
    Transient<Ref<SceneObject>> m_Loose;
};
