#pragma once

#include "game/car/Vekt_Component.h"
#include "game/car/util/Vekt_Joint.h"

namespace engine {
class Collider;
class Joint;
class RigidBody;
} // namespace engine

/// A body panel on a joint of its own. Hits weaken it: at one strength the joint comes loose and it flaps, at a lower
/// one it breaks off and is switched off a few seconds later. A repair puts it back where it was made.
class Vekt_DetachablePart : public Vekt_Component {
public:
    enum class DetachablePartType { Hood, Trunk, Door, Bumper_F, Bumper_R, Other };

    /// How much of an impact each kind of panel takes.
    static const std::map<DetachablePartType, float>& damageMultipliers();

    Ref<Transform> COM; ///< Optional centre-of-mass marker.
    std::vector<Ref<Collider>> partColliders;
    DetachablePartType partType = DetachablePartType::Hood;
    bool lockAtStart = true;
    float strength = 100;
    float orgStrength = 100;
    bool isDetachable = true;
    int loosePoint = 50; ///< At or below it, the joint takes the motions it was made with.
    int detachPoint = 0; ///< At or below it, the part breaks off.
    float deactiveAfterSeconds = 5;
    Vec3 addTorqueAfterLoose; ///< Per m/s of forward speed, while loose.
    bool useDamageWeighting = true;
    Event<float> onDamaged;

    Ref<engine::Joint> Joint();
    Ref<RigidBody> Rigid();
    bool Broken() const { return broken; }

    void OnCollision(float impulse);
    void CheckJoint();
    void OnRepair();
    void RestoreState(float savedStrength, bool savedBroken);

    void onCreate();
    void onPhysicsStep();

private:
    void CreatePivot();
    void GetJointProperties();
    Routine DisablePart(float delay);
    Routine FixInterpolation();

    Ref<engine::Joint> joint;
    Ref<RigidBody> rigid;
    Vekt_Joint jointProperties;
    bool broken = false;
    bool m_created = false; ///< So that the clone of a live car is not re-pivoted.
};
