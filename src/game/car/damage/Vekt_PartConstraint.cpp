#include "game/car/damage/Vekt_PartConstraint.h"

#include "engine/physics/RigidBody.h"

void Vekt_PartConstraint::onPhysicsStep() {
    if (!m_physicsPose) return;
    Show(*m_physicsPose);
    m_physicsPose.reset();
}

void Vekt_PartConstraint::Show(const Pose& pose) {
    // Drawn only: a query made meanwhile must not hand the drawn pose to the panel's body.
    if (const Ref<RigidBody> body = get<RigidBody>())
        body->showAt(pose.position, pose.rotation);
    else
        transform()->setPose(pose.position, pose.rotation);
}

void Vekt_PartConstraint::onLateUpdate() {
    // Too little to see: leaving it alone lets a parked car fall asleep.
    constexpr float kUnseenMetres = 1e-4f, kUnseenDegrees = 0.01f;
    if (!constraintActive || !source) return;
    const Pose now = transform()->pose();
    const Vec3 wanted = source->transformPoint(translationOffset);
    Vec3 position = now.position;
    for (int axis = 0; axis < 3; ++axis)
        if (translationAxes[size_t(axis)]) position[axis] = wanted[axis];
    Quat rotation = now.rotation;
    if (rotationAxes[0] && rotationAxes[1] && rotationAxes[2]) rotation = source->rotation() * rotationOffset;
    if (distance(position, now.position) < kUnseenMetres && angle(rotation, now.rotation) < kUnseenDegrees) return;
    if (!m_physicsPose) m_physicsPose = now;
    Show({position, rotation});
}
