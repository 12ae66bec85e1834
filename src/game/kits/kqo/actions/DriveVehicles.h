#pragma once

#include "game/kits/kqo/core/KqoTPSAction.h"

#include <functional>

namespace KqoTPS {
class KqoRagdoller;
namespace FX {
class KqoFootstep;
}
namespace InteractionSystem {
class KqoInteractionSystem;
namespace Interactables {
class KqoInteractable;
}
} // namespace InteractionSystem
namespace KqoInputSystem {
class KqoPlayerCharacterInputAsset;
}
namespace VehicleSystem {
class KqoVehicle;
class KqoVehicleZividizarED;
} // namespace VehicleSystem
} // namespace KqoTPS

namespace KqoTPS::ActionScripts {

/// Gets a character of the kit into one of its vehicles, keeps him in the seat while he drives, and gets him out
/// beside it. Interacting with a vehicle starts the entry; the interact key while driving leaves.
class DriveVehicles : public KqoTPSActions::KqoTPSAction {
public:
    static constexpr int kOrder = 30; // after the brain's frame, so that the seat has the last word

    Ref<FX::KqoFootstep> _footstepSoundsToDisable;
    Ref<KqoRagdoller> _ragdoller;
    Transient<std::function<void()>> OnStartEnterVehicle, OnStartExitVehicle, OnCancelEnterVehicle, OnCancelExitVehicle;
    Ref<VehicleSystem::KqoVehicle> _startVehicle;
    bool ExitVehiclesEnabled = true;
    bool DisableCharacterOnEnter = false;
    float DelayToReenableAction = 0.2f;
    float MaxVehicleSpeedToExit = 1000;
    LayerMask GroundLayer = Layers::bit(0);
    Event<> OnEnterVehicle, OnExitVehicle;
    /// The character camera stands this far back while he drives, and looks past the vehicle's own body.
    float DrivingCameraDistance = 6.5f;

    bool IsDriving = false;
    bool IsCharacterEntering = false;
    bool IsCharacterExiting = false;
    Ref<InteractionSystem::KqoInteractionSystem> InteractionSystem;
    Ref<VehicleSystem::KqoVehicle> CurrentVehicle;
    Ref<VehicleSystem::KqoVehicleZividizarED> CurrentVehicleZividizarED;

    const Asset<KqoInputSystem::KqoPlayerCharacterInputAsset>* Inputs() const;
    bool CanExitVehicle() const;

    void DriveVehicle(const Ref<VehicleSystem::KqoVehicle>& vehicle,
                      const Ref<VehicleSystem::KqoVehicleZividizarED>& vehicleZividizarED, bool immediately);
    void ExitVehicle();
    void CancelEnterVehicle();
    void CancelExitVehicle();
    void OnInteract(Ref<InteractionSystem::Interactables::KqoInteractable> interactable);

    void onCreate();
    void onStart();
    void onUpdate();
    void onDestroy();

private:
    void StartEntering();
    void FinishEntering();
    void StartExiting();
    void FinishExiting();
    void Seat();
    void SetDrivingPose(bool driving);
    void FrameVehicle(bool driving);
    Routine Later(float delay, bool entering);
    static void Raise(const std::function<void()>& listener);

    RoutineHandle m_EnterEnd;
    float m_CameraDistance = 0;
    LayerMask m_CameraLayers = 0;
};

} // namespace KqoTPS::ActionScripts
