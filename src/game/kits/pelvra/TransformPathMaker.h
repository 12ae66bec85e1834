#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Physics.h"

namespace Pelvra::Player {

/// Moves its object's body through a few points, one at a time, holding it kinematic meanwhile: the climb's path.
/// A point's x runs along the reference's right axis and z along its forward axis; y is a world height.
class TransformPathMaker : public Behaviour {
public:
    bool play = false;
    Ref<Transform> reference;
    Ref<RigidBody> rb;
    int state = 0;
    std::vector<Vec3> points;
    /// Per point, the share of the way closed each second.
    std::vector<float> pointsTime;
    Vec3 correctPosition;
    Quat correctRotation = Quat::identity();

    void Play();
    void NextState();
    void Reset();
    void CorrectPosition();
    void MoveTo();

    void onStart();
    void onPhysicsStep();
};

} // namespace Pelvra::Player
