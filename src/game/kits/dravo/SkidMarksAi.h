#pragma once

#include "engine/Prelude.h"

#include <vector>

namespace engine {
class RigidBody;
class TrailRenderer;
class ParticleSystem;
class Joint;
class SphereCollider;
} // namespace engine

namespace Dravo {

class AiCarContrtoller;

/// Lays a skid trail with smoke behind one wheel while the car slides sideways past its skid limit.
class SkidMarksAi : public Behaviour {
public:
    // After the car has moved in the frame, before the trail takes its point.
    static constexpr int kOrder = 100;

    Ref<TrailRenderer> skidMark;
    Ref<ParticleSystem> smoke;
    Ref<AiCarContrtoller> carController;

    void onCreate();
    void onEnable();
    void onDisable();
    void onUpdate();
};

struct GearShifts {
    int GearShiftNumber = 0;
    /// The shift speed is this times 100 m/s.
    float ShiftAt = 0;
};

/// The car's speed in m/s and km/h, and the gear its speed stands for.
class GetReference : public Behaviour {
public:
    Ref<RigidBody> rb;
    float CurrentSpeedMps = 0;
    float CurrentSpeedKmph = 0;
    int currentGear = 0;
    /// In rising order of speed.
    std::vector<GearShifts> gearShifts;

    /// Numbers the shifts 1 to n in order, as an editor does while the car is selected.
    void RenumberShifts();

    void onStart();
    void onPhysicsStep();
    void onUpdate();
};

/// Lays out the four sphere wheels from a few numbers while the car is being set up.
class VehicleEditorAI : public Behaviour {
public:
    float wheelRadious = 0.34f;
    float wheelYPosition = -0.5f;
    float FrontWheelsZPosition = 1.5f;
    float RearWheelsZPosition = -1.5f;
    float GapBetweenWheels = 1;
    float SuspentionForce = 10000;
    float Damper = 100;
    float DeltaRayLength = 0.1f;

    /// What one frame of the layout does.
    void Layout();

    void onUpdate() { Layout(); }
};

/// The car's wheel references; while it is enabled the wheel layout is off.
class ReferencesAI : public Behaviour {
public:
    Ref<Transform> GroundRayPt;
    Ref<Transform> wheels;
    Ref<Transform> wheelFL;
    Ref<Transform> wheelFR;
    Ref<Transform> wheelRL;
    Ref<Transform> wheelRR;

    void onEnable();
    void onDisable();
};

} // namespace Dravo
