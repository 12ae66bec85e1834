/*
 * Gathers the character's parts at creation and looks for the camera twice, at once and a moment
 * later, for derived actions to use.
 */
#include "game/kits/kqo/core/KqoTPSAction.h"

#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/kits/kqo/core/KqoCameraController.h"
#include "game/kits/kqo/core/KqoCharacterController.h"

namespace KqoTPSActions {

void KqoTPSAction::FindParts() {
    TPSCharacter = get<KqoTPS::KqoCharacterController>();
    anim = get<engine::Animator>();
    if (!anim) anim = getInChildren<engine::Animator>(Inactive::Include);
    rb = get<RigidBody>();
    coll = get<Collider>();
}

void KqoTPSAction::onCreate() {
    FindParts();
    GetCamera();
    // A camera set up after the character is found a moment later.
    startRoutine(FindCameraLater());
}

Routine KqoTPSAction::FindCameraLater() {
    co_await seconds(0.001f);
    GetCamera();
}

void KqoTPSAction::GetCamera() {
    if (TPSCharacter) {
        // With a character present only its own camera counts: if it has none, cam becomes null
        // and the scene's first camera is not tried.
        cam = TPSCharacter->MyPivotCamera ? TPSCharacter->MyPivotCamera->mCamera : nullptr;
        return;
    }
    cam = Find::first<engine::Camera>();
}

} // namespace KqoTPSActions
