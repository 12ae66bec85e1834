#pragma once

#include "engine/physics/JointSettings.h"
#include "game/car/Vekt_GenericComponent.h"

namespace engine {
class Joint;
class RigidBody;
class WheelCollider;
} // namespace engine

class Vekt_CarController;
class Vekt_Light;
class Vekt_TrailerAttacher;

/// A trailer: a body on its own wheels, with a joint to the car that tows it. It always starts uncoupled.
class Vekt_TrailerController : public Vekt_GenericComponent {
public:
    struct TrailerWheel {
        Ref<WheelCollider> wheelCollider;
        Ref<Transform> wheelModel;
        bool steering = false; ///< It turns until it no longer slips sideways.
        float maxSteerAngle = 40;
        Vec3 localPosition; ///< At rest; zero until it first steers.

        void Torque(float torque) const;
        void Brake(float torque) const;
    };

    /// A joint's six motions, in the order of JointAxis.
    struct JointRestrictions {
        std::array<JointMotion, JointSettings::kAxes> motions{JointMotion::Free, JointMotion::Free,
                                                              JointMotion::Free, JointMotion::Limited,
                                                              JointMotion::Free, JointMotion::Limited};

        void Get(const engine::Joint& joint);
        void Set(engine::Joint& joint) const;
        static void Reset(engine::Joint& joint);
    };

    Ref<Vekt_CarController> carController; ///< The car that tows it.
    std::vector<TrailerWheel> trailerWheels;
    Ref<Transform> COM;
    Ref<SceneObject> legs; ///< Shown while it stands alone.
    Ref<Vekt_TrailerAttacher> attacher;
    bool isSleeping = false;
    bool attached = false;
    float timer = 0;     ///< Seconds until it may be coupled again.
    float maxAngle = 90; ///< Degrees to the car beyond which it is pushed back.
    JointRestrictions jointRestrictions;
    std::vector<Ref<Vekt_Light>> allLights;

    // How the chase camera frames the car with this trailer, in metres.
    bool manualSetCameraDistanceAndHeight = false;
    float TPSDistance = 20;
    float TPSHeight = 6;

    Ref<RigidBody> Rigid();
    Ref<engine::Joint> Joint();
    Vec3 CenterPosition();
    /// Where it meets the car; at its hitch unless placed elsewhere.
    Ref<Transform> TrailerConnectionPoint();
    void SetTrailerConnectionPoint(Ref<Transform> point) { trailerConnectionPoint = point; }

    /// Refused while it is coupled, and for a second after any change.
    void AttachTrailer(Ref<Vekt_CarController> car);
    void DetachTrailer();
    void GetAllLights();
    void WheelAlign();
    /// While assembling a trailer: gives it its body, joint, hitch and markers.
    void Reset();

    void onStart();
    void onPhysicsStep();
    void onUpdate();
    void onDisable();

private:
    void LimitJackknife(RigidBody& body);
    void SteerWheels();

    Ref<Transform> _centerPosition;
    Ref<Transform> trailerConnectionPoint;
};
