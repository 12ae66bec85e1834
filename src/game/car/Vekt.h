#pragma once

#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/settings/Vekt_Settings.h"

class Vekt_CarController;
struct RecordedClip;

/// One call for each common task with a car. A missing car or part gives a warning and changes nothing.
class Vekt {
public:
    using Car = Ref<Vekt_CarController>;

    /// `vehiclePrefab` is the controller of a template.
    static Car SpawnVkt(Car vehiclePrefab, Vec3 position, Quat rotation, bool registerAsPlayerVehicle,
                        bool isControllable, bool isEngineRunning);
    static void RegisterPlayerVehicle(Car vehicle);
    static void RegisterPlayerVehicle(Car vehicle, bool isControllable);
    static void RegisterPlayerVehicle(Car vehicle, bool isControllable, bool engineState);
    static void DeRegisterPlayerVehicle();
    static void SetControl(Car vehicle, bool isControllable);
    static void SetExternalControl(Car vehicle, bool isExternal);
    static void SetEngine(Car vehicle, bool running);
    static void SetMobileController(Vekt_Settings::MobileController type);

    static void SetAutomaticGear(Car vehicle, bool automatic);
    static void SetAutomaticGear(Car vehicle, Vekt_Gearbox::TransmissionType type);
    static void SetHillStartAssist(Car vehicle, bool on);
    static void SetCruiseControl(Car vehicle, bool on);
    static void SetCruiseControl(Car vehicle, bool on, float targetKmh);

    static void StartStopRecord(Car vehicle);
    static void StartStopReplay(Car vehicle);
    static void StartStopReplay(Car vehicle, std::shared_ptr<const RecordedClip> clip);
    static void StopRecordReplay(Car vehicle);

    static void SetBehavior(int index);
    static void SetBehavior(std::string_view name);
    static void ClearBehavior();
    /// In any letter case; -1 when there is none.
    static int GetBehaviorIndexByName(std::string_view name);
    static const Vekt_BehaviorType* GetBehaviorByName(std::string_view name);

    static void ChangeCamera();
    /// See Vekt_SceneManager::Transport().
    static void Transport(Vec3 position, Quat rotation);
    static void Transport(Car vehicle, Vec3 position, Quat rotation);
    static void Transport(Car vehicle, Vec3 position, Quat rotation, bool resetVelocity);
    static void CleanSkidmarks();
    static void CleanSkidmarks(int index);
    static void Repair(Car vehicle);
    /// The player's car.
    static void Repair();

    static void EnterPhotoMode();
    static void ExitPhotoMode();
    static void CapturePhoto();
    static void SetPhotoCameraMode(Vekt_PhotoMode::PhotoCameraMode mode);
    static void CyclePhotoCameraMode();
    static void SetPhotoFieldOfView(float degrees);
    /// As if the player's car had hit something just ahead. False when no sequence started.
    static bool TriggerCrashCam();
    static void CancelCrashCam();
    static bool IsCrashCamActive();
};
