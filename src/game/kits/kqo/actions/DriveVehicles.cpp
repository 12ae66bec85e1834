/*
 * Runs the steps of getting into and out of a vehicle as a small state machine built on three
 * flags: entering, driving and exiting. DriveVehicle stores the vehicle and starts the entry;
 * after a delay, or at once, FinishEntering sets pose, camera and collisions, and from then on the
 * update puts the character back on the seat every frame. ExitVehicle moves him out and starts the
 * exit, and FinishExiting lets go of the vehicle after the same delay. The start and finish steps
 * check the flags first, so a call in the wrong state does nothing.
 */
#include "game/kits/kqo/actions/DriveVehicles.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/input/InputAction.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/kits/kqo/actions/KqoInteractionSystem.h"
#include "game/kits/kqo/actions/KqoVehicleInteractable.h"
#include "game/kits/kqo/core/KqoCameraController.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoFootstep.h"
#include "game/kits/kqo/core/KqoRagdoller.h"
#include "game/kits/kqo/input/KqoPlayerCharacterInputAsset.h"
#include "game/police/cars/CustomGenericVehicle.h"
#include "game/police/cars/KqoVehicle.h"

namespace KqoTPS::ActionScripts {

using InteractionSystem::KqoInteractionSystem;
using VehicleSystem::KqoVehicle;
using VehicleSystem::KqoVehicleZividizarED;

void DriveVehicles::Raise(const std::function<void()>& listener) {
    // Calling an empty std::function throws, so an unset listener is skipped.
    if (listener) listener();
}

// Null without a character. The asset behind the pointer may itself be empty, so a caller has to
// test both.
const Asset<KqoInputSystem::KqoPlayerCharacterInputAsset>* DriveVehicles::Inputs() const {
    return TPSCharacter ? &TPSCharacter->Inputs : nullptr;
}

bool DriveVehicles::CanExitVehicle() const {
    // Refuses while either transition is running, and at or above the speed limit.
    return ExitVehiclesEnabled && IsDriving && !IsCharacterExiting && !IsCharacterEntering && CurrentVehicle &&
           CurrentVehicle->Velocity.length() < MaxVehicleSpeedToExit;
}

void DriveVehicles::onCreate() {
    FindParts();
    _footstepSoundsToDisable = get<FX::KqoFootstep>();
    _ragdoller = get<KqoRagdoller>();
    InteractionSystem = get<KqoInteractionSystem>();
}

void DriveVehicles::onStart() {
    if (InteractionSystem) InteractionSystem->OnInteract.add(this, &DriveVehicles::OnInteract);
    if (_startVehicle) DriveVehicle(_startVehicle, _startVehicle->get<KqoVehicleZividizarED>(), true);
}

void DriveVehicles::onDestroy() {
    if (InteractionSystem) InteractionSystem->OnInteract.remove(this, &DriveVehicles::OnInteract);
}

void DriveVehicles::OnInteract(Ref<InteractionSystem::Interactables::KqoInteractable> interactable) {
    // The interaction event also reports other kinds of interactable; the cast gives null for
    // those and they are ignored.
    const auto* vehicle =
        dynamic_cast<const InteractionSystem::Interactables::KqoVehicleInteractable*>(interactable.get());
    if (!vehicle || !vehicle->Vehicle) return;
    DriveVehicle(vehicle->Vehicle, vehicle->Vehicle->get<KqoVehicleZividizarED>(), false);
}

void DriveVehicles::DriveVehicle(const Ref<KqoVehicle>& vehicle, const Ref<KqoVehicleZividizarED>& seat,
                                 bool immediately) {
    // CurrentVehicle stays set until FinishExiting or a cancelled entry, so a second vehicle is
    // refused during the whole ride and both delays.
    if (!vehicle || !TPSCharacter || CurrentVehicle) return;
    CurrentVehicle = vehicle;
    CurrentVehicleZividizarED = seat;
    if (_footstepSoundsToDisable) _footstepSoundsToDisable->setEnabled(false);
    StartEntering();
    // An immediate entry finishes in the same call. Otherwise the routine's handle is kept so that
    // CancelEnterVehicle can stop it.
    if (immediately)
        FinishEntering();
    else
        m_EnterEnd = startRoutine(Later(DelayToReenableAction, true));
}

Routine DriveVehicles::Later(float delay, bool entering) {
    co_await seconds(delay);
    if (entering)
        FinishEntering();
    else
        FinishExiting();
}

void DriveVehicles::StartEntering() {
    if (IsCharacterEntering || IsCharacterExiting) return;
    IsCharacterEntering = true;
    // Stays blocked through the whole ride; FinishExiting and CancelEnterVehicle lift it.
    if (InteractionSystem) InteractionSystem->BlockInteractions = true;
    Raise(OnStartEnterVehicle);
}

// Needs both TPSCharacter and anim, which the two callers check first. The vehicle drives the body
// while he sits, so gravity is off and the capsule is a trigger that pushes nothing.
void DriveVehicles::SetDrivingPose(bool driving) {
    const CharacterBrain::KqoAnimatorParameters& p = TPSCharacter->AnimatorParams;
    if (driving) {
        anim->setBool(p.Driving, true);
        TPSCharacter->IsJumping = false;
        TPSCharacter->IsGrounded = false;
        TPSCharacter->VelocityMultiplier = 0;
        TPSCharacter->SwitchToItem(-1, true);
        TPSCharacter->DisableLocomotion(0);
        if (rb) rb->setUsesGravity(false);
        if (coll) coll->setTrigger(true);
        // Layers 1 to 3 are silenced so that they cannot cover the driving pose of the base layer;
        // the bound on layerCount allows for graphs with fewer.
        for (int layer = 1; layer <= 3 && layer < anim->layerCount(); ++layer) anim->setLayerWeight(layer, 0);
        anim->setBool(p.Crouch, false);
        anim->setBool(p.ItemEquiped, false);
        anim->setBool(p.FireMode, false);
        anim->setBool(p.Grounded, true);
        anim->setBool(p.Running, false);
        anim->setFloat(p.IdleTurn, 0);
        anim->setFloat(p.Speed, 0);
        return;
    }
    anim->setBool(p.Driving, false);
    TPSCharacter->EnableMove();
    if (coll) coll->setTrigger(false);
    if (rb) rb->setUsesGravity(true);
    // Every layer back to the weight its graph gives it, whatever it had when he got in.
    if (const Asset<AnimatorGraph>& graph = anim->graph()) {
        const std::vector<AnimatorLayer>& layers = graph->layers();
        for (int layer = 0; layer < anim->layerCount() && layer < int(layers.size()); ++layer)
            anim->setLayerWeight(layer, layers[size_t(layer)].weight);
    }
}

// Must run while CurrentVehicle is still set, on the way out as well. A saved distance above 0
// doubles as the mark that there is something to restore, so leaving twice does not write old
// values again.
void DriveVehicles::FrameVehicle(bool driving) {
    const Ref<CameraSystems::KqoCameraController> camera = TPSCharacter ? TPSCharacter->MyPivotCamera : nullptr;
    if (!camera || !CurrentVehicle) return;
    if (driving) {
        m_CameraDistance = camera->Distance;
        m_CameraLayers = camera->CameraCollisionLayers;
        camera->Distance = DrivingCameraDistance;
        // Takes out the vehicle's whole layer, so the camera also stops colliding with other
        // objects on it.
        camera->CameraCollisionLayers &= ~Layers::bit(CurrentVehicle->object()->layer());
    } else if (m_CameraDistance > 0) {
        camera->Distance = m_CameraDistance;
        camera->CameraCollisionLayers = m_CameraLayers;
        m_CameraDistance = 0;
    }
}

void DriveVehicles::FinishEntering() {
    if (!IsCharacterEntering || IsCharacterExiting) return;
    if (TPSCharacter && anim && !DisableCharacterOnEnter) {
        SetDrivingPose(true);
        FrameVehicle(true);
    }
    IsDriving = true;
    if (TPSCharacter) TPSCharacter->IsDriving = true;
    if (CurrentVehicle) CurrentVehicle->IsOn = true;
    IsCharacterEntering = false;
    if (DisableCharacterOnEnter) object()->setActive(false);
    // Stays in force until FinishExiting, so he and the vehicle do not push each other during the
    // ride or while he stands close beside it in the exit delay.
    if (TPSCharacter && CurrentVehicle) TPSCharacter->PhysicalIgnore(CurrentVehicle->object(), true);
    Seat();
    OnEnterVehicle.raise();
}

void DriveVehicles::ExitVehicle() {
    if (!CanExitVehicle() || !TPSCharacter || !IsDriving) return;
    const Ref<Transform> vehicle = CurrentVehicle->transform();
    // Without a seat component he gets out 3 units to the vehicle's left.
    Vec3 exit = vehicle->position() - vehicle->right() * 3;
    if (CurrentVehicleZividizarED) {
        exit = CurrentVehicleZividizarED->GetExitPosition(GroundLayer);
        // Both sides blocked: he would be put at the world's origin. He stays in his seat instead.
        if (exit == Vec3{}) {
            Log::warning("[Kqo] {} cannot leave {}: both of its sides are blocked", name(), CurrentVehicle->name());
            return;
        }
    }
    if (_footstepSoundsToDisable) _footstepSoundsToDisable->setEnabled(true);
    // The transform and the rigid body are moved together, so that neither keeps the old place.
    transform()->setPosition(exit);
    if (rb) rb->setPosition(exit);
    if (anim) {
        TPSCharacter->DisableAllMove = false;
        // Keeps only the yaw, so he stands upright even when the vehicle was tilted: (20, 90, 5)
        // becomes (0, 90, 0).
        transform()->setRotation(Quat::euler(0, transform()->eulerAngles().y, 0));
        if (rb) rb->setRotation(transform()->rotation());
        if (!DisableCharacterOnEnter) {
            SetDrivingPose(false);
            FrameVehicle(false);
        }
    }
    StartExiting();
    startRoutine(Later(DelayToReenableAction, false));
}

// Uses TPSCharacter unchecked; ExitVehicle, its caller, has tested it. CurrentVehicle is kept
// because FinishExiting still needs it to turn collisions back on.
void DriveVehicles::StartExiting() {
    if (IsCharacterEntering || IsCharacterExiting) return;
    IsDriving = false;
    TPSCharacter->IsDriving = false;
    IsCharacterExiting = true;
    if (CurrentVehicle) CurrentVehicle->IsOn = false;
    if (DisableCharacterOnEnter) object()->setActive(true);
    Raise(OnStartExitVehicle);
}

void DriveVehicles::FinishExiting() {
    if (!IsCharacterExiting || IsCharacterEntering) return;
    if (!IsDriving && CurrentVehicle && TPSCharacter) TPSCharacter->PhysicalIgnore(CurrentVehicle->object(), false);
    IsCharacterExiting = false;
    CurrentVehicle = nullptr;
    CurrentVehicleZividizarED = nullptr;
    if (InteractionSystem) InteractionSystem->BlockInteractions = false;
    if (TPSCharacter) TPSCharacter->enableMove();
    OnExitVehicle.raise();
}

// Only works during the entry delay. Pose, camera and IsOn are first touched in FinishEntering, so
// they need no undoing here.
void DriveVehicles::CancelEnterVehicle() {
    if (!IsCharacterEntering || IsCharacterExiting) return;
    IsCharacterEntering = false;
    CurrentVehicle = nullptr;
    CurrentVehicleZividizarED = nullptr;
    if (InteractionSystem) InteractionSystem->BlockInteractions = false;
    if (TPSCharacter) TPSCharacter->enableMove();
    // Without this, an entry cancelled at 0.1 s and begun again at 0.15 s would be finished by the
    // old routine at 0.2 s, after only 0.05 s.
    m_EnterEnd.stop();
    Raise(OnCancelEnterVehicle);
}

void DriveVehicles::CancelExitVehicle() {
    FinishEntering();
    Raise(OnCancelExitVehicle);
}

void DriveVehicles::Seat() {
    if (!CurrentVehicle) return;
    // Takes on the vehicle's velocity, so the body moves along with it between two calls instead
    // of lagging behind.
    if (rb && CurrentVehicle->RigidBody) rb->setVelocity(CurrentVehicle->RigidBody->velocity());
    const Ref<Transform>& target = CurrentVehicleZividizarED
                                       ? CurrentVehicleZividizarED->InverseKinematicTargetPositions.CharacterPosition
                                       : Ref<Transform>();
    // Prefers the seat's marked character position and falls back to the vehicle's own origin.
    const Ref<Transform> seat = target ? target : CurrentVehicle->transform();
    transform()->setPose(seat->position(), seat->rotation());
    if (rb) {
        rb->setPosition(seat->position());
        rb->setRotation(seat->rotation());
    }
}

void DriveVehicles::onUpdate() {
    const Asset<KqoInputSystem::KqoPlayerCharacterInputAsset>* inputs = Inputs();
    // Requiring IsDriving means a press during the entry delay does not count as a wish to leave.
    if (inputs && *inputs && InteractionSystem && InteractionSystem->UseDefaultInputs && IsDriving) {
        const InputAction* interact = (*inputs)->InteractAction;
        if (interact && interact->pressed()) ExitVehicle();
    }
    const bool ragdolled = _ragdoller && _ragdoller->State() == KqoRagdoller::RagdollState::Ragdolled;
    if (IsDriving) {
        if (ragdolled) {
            // The exit can still be refused, for example by speed; he then stays the driver and
            // this is tried again next frame.
            ExitVehicle();
            return;
        }
        Seat();
    } else if (IsCharacterEntering || IsCharacterExiting) {
        if (TPSCharacter) TPSCharacter->DisableLocomotion(0);
        // Starting to walk, or falling as a ragdoll, during the delay calls the entry off.
        if (IsCharacterEntering && (ragdolled || (TPSCharacter && TPSCharacter->IsMoving))) CancelEnterVehicle();
        if (IsCharacterExiting && ragdolled) CancelExitVehicle();
    }
}

} // namespace KqoTPS::ActionScripts
