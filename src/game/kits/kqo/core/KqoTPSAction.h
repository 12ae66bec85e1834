#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
class Camera;
class CapsuleCollider;
class RigidBody;
} // namespace engine

namespace KqoTPS {
class KqoCharacterController;
}

namespace KqoTPSActions {

/// The base of the components that add abilities to a character of the package (driving vehicles, aiming helpers):
/// they find the character's parts on their own object when created, and the camera a moment later.
class KqoTPSAction : public Behaviour {
public:
    Ref<KqoTPS::KqoCharacterController> TPSCharacter;
    Ref<engine::Animator> anim;
    Ref<RigidBody> rb;
    Ref<Collider> coll;
    Ref<engine::Camera> cam;

    /// The character camera's, or without a character the scene's first camera.
    void GetCamera();

    void onCreate();

protected:
    /// For derived actions that extend creation: call it first.
    void FindParts();

private:
    Routine FindCameraLater();
};

} // namespace KqoTPSActions
