#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
} // namespace engine

/// Makes a panel with a body of its own look as if it hung from a source, such as the body tilt's pivot, on the axes
/// chosen. It moves only what is drawn: before each physics step the body is put back where physics had it, so the
/// joints and contacts never feel it.
class Vekt_PartConstraint : public Behaviour {
public:
    static constexpr int kOrder = -200; ///< Before any physics step of the car's parts.

    Ref<Transform> source;
    Vec3 translationOffset; ///< In the source's space.
    Quat rotationOffset;
    std::array<bool, 3> translationAxes{true, true, true};
    std::array<bool, 3> rotationAxes{true, true, true};
    bool constraintActive = true;

    void onPhysicsStep();
    void onLateUpdate();

private:
    void Show(const Pose& pose);

    /// Where physics had it when it was last drawn elsewhere.
    std::optional<Pose> m_physicsPose;
};
