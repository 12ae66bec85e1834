#pragma once

#include "engine/physics/detail/Notifier.h"
#include "engine/physics/detail/World.h"

namespace engine {
class Joint;
class MeshCollider;
class Transform;
class WheelCollider;
} // namespace engine

namespace engine::physics {

/// Keeps the simulation and the scene in step. Changes in the scene are queued and taken in together by sync(), so a
/// half-built object is never seen and what stands still costs nothing.
class SceneLink {
public:
    static SceneLink& instance();

    // Each component's counterpart, made on first use and owned by the component.
    static Shape& shapeOf(const Collider& collider);
    static Body& bodyOf(const RigidBody& rigidBody);
    static Wheel& wheelOf(const WheelCollider& collider);
    static Link& linkOf(Joint& joint);

    /// The nearest running RigidBody at or above a component.
    static Ref<RigidBody> bodyAbove(const Component& component);
    /// A collider's form as it would be at a pose, whether it is enabled or not.
    static std::optional<Geometry> geometryAt(Collider& collider, const Pose& pose);

    World& world() { return m_world; }

    void enable(RigidBody& rigidBody);
    void disable(RigidBody& rigidBody);
    void queue(Collider& collider);
    void queue(WheelCollider& collider);
    void queue(Joint& joint);

    void sync();
    void step();
    /// Shows interpolated bodies between their last two steps.
    void interpolate();
    /// Puts interpolated transforms back where their bodies are, for the physics hooks to read.
    void undoInterpolation();
    /// Puts one transform where its body is, for when it will not be interpolated any further. Sync first.
    void show(const Body& body);

private:
    /// What to do with a dynamic body whose transform was carried along by a parent's.
    enum class Carried { PutBack, LeaveUnlessInterpolated };

    void takeMove(RigidBody& rigidBody);
    void cookQueuedMeshes();
    void refresh(Collider& collider);
    void refresh(WheelCollider& collider);
    /// False while a body that it needs is inactive.
    bool connect(Joint& joint);

    void write(const Body& body, btScalar blend);
    void showInterpolated(btScalar blend, Carried carried);
    /// Takes in the transform moves that write() caused, which are not the game's.
    void absorbOwnMoves(btScalar blend, Carried carried);

    World m_world;
    Notifier m_notifier;
    std::vector<Ref<Collider>> m_queuedColliders;
    std::vector<Ref<WheelCollider>> m_queuedWheels;
    std::vector<Ref<Joint>> m_queuedJoints;
    bool m_isStepping = false;
    bool m_isShowingBlend = false;

    // Scratch.
    std::vector<Transform*> m_moved;
    std::vector<MeshCollider*> m_uncooked;
};

} // namespace engine::physics
