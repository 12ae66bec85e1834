/*
 * Forwards short requests about cars, cameras, photos and skid marks to the components and shared
 * managers that carry them out. Most calls that take a car go through the Require helpers first,
 * which log the operation's name and stop the call if the car or the part it needs is missing.
 * Calls without a car go to a shared instance, and some of them act on the active player's car
 * held by the scene manager. Nothing is stored here, so results depend on the state of those
 * objects.
 */
#include "game/car/Vekt.h"

#include "engine/core/Text.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/camera/Vekt_CrashCamera.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/effects/Vekt_SkidmarksManager.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/replay/Vekt_Recorder.h"

namespace {

using Car = Vekt::Car;

// In world units, along the car's forward direction.
constexpr float kCrashAhead = 2;

bool Require(Car vehicle, const char* operation) {
    if (!vehicle) Log::warning("Vekt.{} skipped: target vehicle is null.", operation);
    return bool(vehicle);
}

// The warning reads the car's name, so the car itself must have been checked before this is
// called.
bool Require(bool present, const char* part, Car vehicle, const char* operation) {
    if (!present) Log::warning("Vekt.{} skipped: no {} on '{}'.", operation, part, vehicle->name());
    return present;
}

/// Null, after a warning, when the car or the part is missing.
template <class Part>
Ref<Part> requirePart(Car vehicle, Ref<Part> (Vekt_MainComponent::*accessor)(), const char* name,
                      const char* operation) {
    // The order matters: both the accessor and the warning for a missing part go through the car.
    if (!Require(vehicle, operation)) return nullptr;
    // A pointer to the accessor lets one helper serve parts of different types while keeping the
    // type of the result.
    const Ref<Part> part = ((*vehicle).*accessor)();
    return Require(bool(part), name, vehicle, operation) ? part : nullptr;
}

Ref<Vekt_Input> requireInputs(Car vehicle, const char* operation) {
    return requirePart(vehicle, &Vekt_MainComponent::Inputs, "Inputs", operation);
}

// The recorder is reached through the add-ons manager, so there are two checks, each with a
// warning that names what was missing.
Ref<Vekt_Recorder> requireRecorder(Car vehicle, const char* operation) {
    const auto addons = requirePart(vehicle, &Vekt_MainComponent::OtherAddonsManager, "OtherAddonsManager", operation);
    return addons && Require(bool(addons->Recorder()), "Recorder", vehicle, operation) ? addons->Recorder() : nullptr;
}

bool isVerbose() {
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    return settings && settings->verboseLog;
}

Ref<Vekt_SceneManager> manager() {
    return Vekt_SceneManager::Instance();
}

} // namespace

// Returns the clone, or null when there is no template. The steps keep a fixed order: scene
// manager, pending flag, clone, activation, control, registration, engine.
Car Vekt::SpawnVkt(Car vehiclePrefab, Vec3 position, Quat rotation, bool registerAsPlayerVehicle, bool isControllable,
                   bool isEngineRunning) {
    if (!vehiclePrefab) {
        Log::error("Vekt: vehiclePrefab is null! Cannot spawn.");
        return nullptr;
    }
    const Ref<Vekt_SceneManager> scene = manager(); // It must be there to hear of the new car.
    // Set before cloning so that it is already in place while the new car comes to life. A player
    // car passes false here and is registered explicitly below.
    Vekt_CarController::SetPendingNeverAutoRegister(!registerAsPlayerVehicle);
    const Car car = clone(vehiclePrefab, position, rotation);
    // A clone of an inactive template starts inactive too, so it is switched on before anything
    // else is asked of it.
    car->object()->setActive(true);
    car->SetCanControl(isControllable);
    if (registerAsPlayerVehicle) scene->RegisterPlayer(car);
    car->SetEngine(isEngineRunning);
    return car;
}

void Vekt::RegisterPlayerVehicle(Car vehicle) {
    if (Require(vehicle, "RegisterPlayerVehicle")) manager()->RegisterPlayer(vehicle);
}

void Vekt::RegisterPlayerVehicle(Car vehicle, bool isControllable) {
    if (Require(vehicle, "RegisterPlayerVehicle")) manager()->RegisterPlayer(vehicle, isControllable);
}

// Each overload calls the manager's overload with the same arguments, so whatever the caller
// leaves out is left to the manager.
void Vekt::RegisterPlayerVehicle(Car vehicle, bool isControllable, bool engineState) {
    if (Require(vehicle, "RegisterPlayerVehicle")) manager()->RegisterPlayer(vehicle, isControllable, engineState);
}

void Vekt::DeRegisterPlayerVehicle() {
    manager()->DeRegisterPlayer();
}

void Vekt::SetControl(Car vehicle, bool isControllable) {
    if (Require(vehicle, "SetControl")) vehicle->SetCanControl(isControllable);
}

void Vekt::SetExternalControl(Car vehicle, bool isExternal) {
    if (Require(vehicle, "SetExternalControl")) vehicle->externalControl = isExternal;
}

void Vekt::SetEngine(Car vehicle, bool running) {
    if (Require(vehicle, "SetEngine")) vehicle->SetEngine(running);
}

void Vekt::SetMobileController(Vekt_Settings::MobileController type) {
    manager()->SetMobileController(type);
    if (isVerbose()) Log::info("Mobile Controller has been changed to {}", nameOf(type));
}

// Turns the flag into a transmission type and leaves the checks to the other overload.
void Vekt::SetAutomaticGear(Car vehicle, bool automatic) {
    using Type = Vekt_Gearbox::TransmissionType;
    SetAutomaticGear(vehicle, automatic ? Type::Automatic : Type::Manual);
}

void Vekt::SetAutomaticGear(Car vehicle, Vekt_Gearbox::TransmissionType type) {
    if (const auto gearbox = requirePart(vehicle, &Vekt_MainComponent::Gearbox, "Gearbox", "SetAutomaticGear"))
        gearbox->transmissionType = type;
}

void Vekt::SetHillStartAssist(Car vehicle, bool on) {
    if (const auto input = requireInputs(vehicle, "SetHillStartAssist")) input->hillStartAssist = on;
}

void Vekt::SetCruiseControl(Car vehicle, bool on) {
    if (const auto input = requireInputs(vehicle, "SetCruiseControl")) input->SetCruiseControl(on);
}

void Vekt::SetCruiseControl(Car vehicle, bool on, float targetKmh) {
    if (const auto input = requireInputs(vehicle, "SetCruiseControl")) input->SetCruiseControl(on, targetKmh);
}

void Vekt::StartStopRecord(Car vehicle) {
    if (const auto recorder = requireRecorder(vehicle, "StartStopRecord")) recorder->Record();
}

void Vekt::StartStopReplay(Car vehicle) {
    if (const auto recorder = requireRecorder(vehicle, "StartStopReplay")) recorder->Play();
}

void Vekt::StartStopReplay(Car vehicle, std::shared_ptr<const RecordedClip> clip) {
    // Moves the pointer on, so this call keeps no share of the clip once the recorder has been
    // asked to play it.
    if (const auto recorder = requireRecorder(vehicle, "StartStopReplay")) recorder->Play(std::move(clip));
}

void Vekt::StopRecordReplay(Car vehicle) {
    if (const auto recorder = requireRecorder(vehicle, "StopRecordReplay")) recorder->Stop();
}

void Vekt::SetBehavior(int index) {
    manager()->SetBehavior(index);
    if (isVerbose()) Log::info("Behavior has been changed to {}", index);
}

// The name is resolved first, so an unknown one leaves the present preset in force.
void Vekt::SetBehavior(std::string_view name) {
    if (const int index = GetBehaviorIndexByName(name); index >= 0)
        SetBehavior(index);
    else
        Log::warning("Behavior preset '{}' not found.", name);
}

void Vekt::ClearBehavior() {
    manager()->ClearBehavior();
}

// The first match wins: with presets named Drift and DRIFT at 0 and 1, either spelling gives 0. An
// empty name gives -1 even if a preset has no name.
int Vekt::GetBehaviorIndexByName(std::string_view name) {
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    if (name.empty() || !settings) return -1;
    for (int index = 0; index < int(settings->behaviorTypes.size()); ++index)
        if (text::equalsIgnoreCase(settings->behaviorTypes[index].behaviorName, name)) return index;
    return -1;
}

const Vekt_BehaviorType* Vekt::GetBehaviorByName(std::string_view name) {
    const int index = GetBehaviorIndexByName(name);
    // An index of zero or more means the settings were there for the search, so they are used
    // without another check.
    return index < 0 ? nullptr : Vekt_Settings::Instance()->BehaviorAt(index);
}

void Vekt::ChangeCamera() {
    manager()->ChangeCamera();
}

void Vekt::Transport(Vec3 position, Quat rotation) {
    manager()->Transport(position, rotation);
}

void Vekt::Transport(Car vehicle, Vec3 position, Quat rotation) {
    if (Require(vehicle, "Transport")) manager()->Transport(vehicle, position, rotation);
}

void Vekt::Transport(Car vehicle, Vec3 position, Quat rotation, bool resetVelocity) {
    if (Require(vehicle, "Transport")) manager()->Transport(vehicle, position, rotation, resetVelocity);
}

void Vekt::CleanSkidmarks() {
    Vekt_SkidmarksManager::Instance()->CleanSkidmarks();
}

void Vekt::CleanSkidmarks(int index) {
    Vekt_SkidmarksManager::Instance()->CleanSkidmarks(index);
}

// Only raises a request on the damage part, so the car need not be repaired by the time this
// returns.
void Vekt::Repair(Car vehicle) {
    if (const auto damage = requirePart(vehicle, &Vekt_MainComponent::Damage, "Damage", "Repair"))
        damage->repairNow = true;
}

// With no active player car this passes null on, and the other overload logs the warning.
void Vekt::Repair() {
    Repair(manager()->activePlayerVehicle);
}

void Vekt::EnterPhotoMode() {
    Vekt_PhotoMode::Instance()->EnterPhotoMode();
}

void Vekt::ExitPhotoMode() {
    Vekt_PhotoMode::Instance()->ExitPhotoMode();
}

void Vekt::CapturePhoto() {
    Vekt_PhotoMode::Instance()->CapturePhoto();
}

void Vekt::SetPhotoCameraMode(Vekt_PhotoMode::PhotoCameraMode mode) {
    Vekt_PhotoMode::Instance()->SetCameraMode(mode);
}

void Vekt::CyclePhotoCameraMode() {
    Vekt_PhotoMode::Instance()->CyclePhotoCameraMode();
}

void Vekt::SetPhotoFieldOfView(float degrees) {
    Vekt_PhotoMode::Instance()->SetFieldOfView(degrees);
}

// Having no player car is an ordinary outcome here: it returns false and logs nothing.
bool Vekt::TriggerCrashCam() {
    const Car car = manager()->activePlayerVehicle;
    if (!car) return false;
    const Vec3 forward = car->transform()->forward();
    // Poses as a head-on hit: the point lies 2 units ahead and the direction faces back at the
    // car. A car at z 10 looking along +z gives a point at z 12 and a direction of -z.
    return Vekt_CrashCamera::Instance()->BeginSequence(car, car->transform()->position() + forward * kCrashAhead,
                                                       -forward);
}

// The camera's instance is fetched only while a sequence is running, so cancelling at any other
// time does nothing.
void Vekt::CancelCrashCam() {
    if (IsCrashCamActive()) Vekt_CrashCamera::Instance()->EndSequence();
}

bool Vekt::IsCrashCamActive() {
    return Vekt_CrashCamera::IsActive();
}
