#include "game/car/Vekt_SceneManager.h"

#include "engine/core/Jobs.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/input/rebinding/Vekt_RebindSaveLoad.h"
#include "game/car/trailer/Vekt_TrailerController.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

constexpr float kWorkerProbeSeconds = 1;

/// Puts a body down somewhere else, at rest and with no glide from where it was.
void setDown(RigidBody& body, const Pose& pose) {
    const bool interpolated = body.isInterpolated();
    body.setInterpolated(false);
    body.setPosition(pose.position);
    body.setRotation(pose.rotation);
    body.setVelocity({});
    body.setAngularVelocity({});
    body.setInterpolated(interpolated);
}

void setDownCar(Vekt_CarController& car, const Pose& pose) {
    setDown(*car.Rigid(), pose);
    for (const Ref<Vekt_WheelCollider>& wheel : car.AllWheelColliders()) {
        if (!wheel || !wheel->WheelCollider()) continue;
        wheel->WheelCollider()->setMotorTorque(0);
        wheel->WheelCollider()->setRpm(0); // Else they would push the car off again.
    }
}

Vekt_SceneManager::Terrains recordOf(Ref<Terrain> terrain) {
    const TerrainData& data = *terrain->data;
    const Ref<Collider> collider = terrain->get<Collider>();
    return {terrain,      terrain->data,    collider ? collider->material() : nullptr, data.columns, data.rows,
            data.weights, data.layerCount()};
}

} // namespace

Static<bool> Vekt_SceneManager::multithreadingSupported;

void Vekt_SceneManager::onCreate() {
    Vekt_Events::OnVektSpawned.add(this, &Vekt_SceneManager::AddPlayerCar);
    Vekt_Events::OnVektAISpawned.add(this, &Vekt_SceneManager::AddCar);
    Vekt_Events::OnVektDestroyed.add(this, &Vekt_SceneManager::RemoveCar);
    Vekt_Events::OnVektAIDestroyed.add(this, &Vekt_SceneManager::RemoveCar);
    Vekt_Events::OnVektCameraSpawned.add(this, &Vekt_SceneManager::TakeCamera);
    Vekt_Events::OnVektUISpawned.add(this, &Vekt_SceneManager::TakeCanvas);
    Vekt_Events::OnVektUIDestroyed.add(this, &Vekt_SceneManager::DropCanvas);
    if (VektSettings()) ApplySettings(*VektSettings());
}

void Vekt_SceneManager::ApplySettings(const Vekt_Settings& settings) {
    if (settings.useTelemetry && settings.VektTelemetry)
        clone(settings.VektTelemetry.get(), Vec3::zero(), Quat::identity());
    if (settings.overrideFixedTimeStep) Time::setPhysicsStep(settings.fixedTimeStep);
    if (settings.overrideFPS) Time::setFrameCap(settings.maxFPS);
    if (settings.autoSaveLoadInputRebind) Vekt_RebindSaveLoad::Load();
}

void Vekt_SceneManager::onStart() {
    startRoutine(GetAllTerrains());
    startRoutine(CheckMT());
}

void Vekt_SceneManager::onUpdate() {
    if (activePlayerVehicle && activePlayerVehicle != lastActivePlayerVehicle) {
        lastActivePlayerVehicle = activePlayerVehicle;
        Vekt_Events::Event_OnVehicleChanged();
        Vekt_Events::Event_OnVehicleChangedToVehicle(activePlayerVehicle);
    }
    if (const Ref<Camera> camera = Camera::main()) activeMainCamera = camera;
}

void Vekt_SceneManager::onDisable() {
    if (VektSettings() && VektSettings()->autoSaveLoadInputRebind) Vekt_RebindSaveLoad::Save();
}

void Vekt_SceneManager::AddPlayerCar(Ref<Vekt_CarController> car) {
    AddCar(car);
    if (registerLastVehicleAsPlayer && !car->neverAutoRegister) RegisterPlayer(car);
}

void Vekt_SceneManager::AddCar(Ref<Vekt_CarController> car) {
    if (std::ranges::count(allVehicles, car) == 0) allVehicles.push_back(car);
}

void Vekt_SceneManager::RemoveCar(Ref<Vekt_CarController> car) {
    std::erase(allVehicles, car);
}

void Vekt_SceneManager::TakeCamera(Ref<Vekt_Camera> camera) {
    activePlayerCamera = camera;
    if (camera && activePlayerVehicle) camera->SetTarget(activePlayerVehicle);
}

void Vekt_SceneManager::TakeCanvas(Ref<Vekt_UIManager> canvas) {
    activePlayerCanvas = canvas;
}

void Vekt_SceneManager::DropCanvas(Ref<Vekt_UIManager> canvas) {
    if (activePlayerCanvas == canvas) activePlayerCanvas = nullptr;
}

void Vekt_SceneManager::RegisterPlayer(Ref<Vekt_CarController> playerVehicle) {
    activePlayerVehicle = playerVehicle;
    if (activePlayerCamera) activePlayerCamera->SetTarget(playerVehicle);
}

void Vekt_SceneManager::RegisterPlayer(Ref<Vekt_CarController> playerVehicle, bool isControllable) {
    playerVehicle->SetCanControl(isControllable);
    RegisterPlayer(playerVehicle);
}

void Vekt_SceneManager::RegisterPlayer(Ref<Vekt_CarController> playerVehicle, bool isControllable, bool engineState) {
    playerVehicle->SetEngine(engineState);
    RegisterPlayer(playerVehicle, isControllable);
}

void Vekt_SceneManager::DeRegisterPlayer() {
    if (activePlayerVehicle) activePlayerVehicle->SetCanControl(false);
    activePlayerVehicle = nullptr;
    if (lastActivePlayerVehicle) {
        lastActivePlayerVehicle = nullptr;
        Vekt_Events::Event_OnVehicleChanged();
        Vekt_Events::Event_OnVehicleChangedToVehicle(nullptr);
    }
    if (activePlayerCamera) activePlayerCamera->RemoveTarget();
}

void Vekt_SceneManager::SetBehavior(int index) {
    VektSettings()->overrideBehavior = true;
    VektSettings()->behaviorSelectedIndex = index;
    Vekt_Events::Event_OnBehaviorChanged();
}

void Vekt_SceneManager::ClearBehavior() {
    VektSettings()->overrideBehavior = false;
    Vekt_Events::Event_OnBehaviorChanged();
}

void Vekt_SceneManager::SetMobileController(Vekt_Settings::MobileController type) {
    VektSettings()->mobileController = type;
}

void Vekt_SceneManager::ChangeCamera() {
    if (activePlayerCamera) activePlayerCamera->ChangeCamera();
}

void Vekt_SceneManager::Transport(Vec3 position, Quat rotation) {
    Transport(activePlayerVehicle, position, rotation);
}

void Vekt_SceneManager::Transport(Ref<Vekt_CarController> car, Vec3 position, Quat rotation) {
    if (!car || !car->Rigid()) return;
    const Pose destination{position, rotation};
    // The trailer first, while the car still shows where it stood.
    if (const Ref<Vekt_TrailerController> trailer = car->ConnectedTrailer(); trailer && trailer->Rigid())
        setDown(*trailer->Rigid(), destination * (car->transform()->pose().inverse() * trailer->transform()->pose()));
    setDownCar(*car, destination);
    Physics::sync();
}

void Vekt_SceneManager::Transport(Ref<Vekt_CarController> car, Vec3 position, Quat rotation, bool resetVelocity) {
    if (!car || !car->Rigid()) return;
    if (resetVelocity) {
        setDownCar(*car, {position, rotation});
    } else {
        car->Rigid()->setPosition(position);
        car->Rigid()->setRotation(rotation);
    }
    Physics::sync();
}

Routine Vekt_SceneManager::CheckMT() {
    if (!VektSettings() || !VektSettings()->multithreading) {
        multithreadingSupported = false;
        co_return;
    }
    asyncAttempted = asyncReceived = false;
    startRoutine(CheckingMT());
    co_await seconds(kWorkerProbeSeconds);
    multithreadingSupported = asyncAttempted && asyncReceived;
    if (!multithreadingSupported)
        Log::warning(
            "Multithreading is disabled on this platform, async can't be used with it. Regular methods will be used.");
}

Routine Vekt_SceneManager::CheckingMT() {
    asyncAttempted = true;
    const Task probe = Jobs::run([] {});
    while (!probe.isDone()) co_await nextFrame();
    asyncReceived = !probe.failed();
}

Routine Vekt_SceneManager::GetAllTerrains() {
    co_await physicsStep();
    allTerrains = Find::all<Terrain>();
    co_await physicsStep();
    if (allTerrains.empty()) co_return;
    for (const Ref<Terrain>& terrain : allTerrains) {
        if (!terrain) continue;
        if (terrain->data) {
            terrains.push_back(recordOf(terrain));
            continue;
        }
        Log::error("Terrain data of the {} is missing! Check the terrain data...", terrain->name());
        co_await nextFrame();
    }
    terrainsInitialized = true;
}
