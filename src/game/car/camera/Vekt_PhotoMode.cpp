/*
 * Stops game time and sound, swaps the player's camera for a temporary one and moves that by
 * input, until exit puts time, sound and the old camera back. EnterPhotoMode saves the old state,
 * builds the camera from the current one and seeds both the orbit and the free flight from its
 * pose; onUpdate then runs the step of the chosen mode on unscaled time. CapturePhoto only
 * reserves a file name and starts a routine, which reads the screen and writes the PNG at the end
 * of the frame. inPhotoMode guards entry, exit and update.
 */
#include "game/car/camera/Vekt_PhotoMode.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundListener.h"
#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_CrashCamera.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/phone/photo/CameraEmprestada.h"

namespace {

// Set and cleared together with inPhotoMode, so that static callers can ask without an instance.
Static<bool> s_IsActive;

constexpr float kFocusHeight = 1;
constexpr float kLowestOrbitPitch = -10, kHighestOrbitPitch = 80;
constexpr float kSteepestFreePitch = 89;

} // namespace

bool Vekt_PhotoMode::IsActive() {
    return s_IsActive;
}

void Vekt_PhotoMode::ResetStatics() {
    s_IsActive = false;
}

void Vekt_PhotoMode::EnterPhotoMode() {
    // A second entry would save the frozen scale of 0 as the previous one, and exit would then
    // leave the game stopped.
    if (inPhotoMode) return;
    const Ref<Vekt_SceneManager> manager = VektSceneManager();
    const Ref<Vekt_CarController> car = manager->activePlayerVehicle;
    if (!car) return Log::warning("Vekt_PhotoMode.EnterPhotoMode skipped: no active player vehicle.");
    target = car->transform();

    sourceCamera = manager->activePlayerCamera;
    const Ref<Camera> source = sourceCamera && sourceCamera->actualCamera ? sourceCamera->actualCamera : Camera::main();
    if (!source) return Log::warning("Vekt_PhotoMode.EnterPhotoMode skipped: no camera found.");

    // Else the slow motion would be what comes back afterwards.
    if (Vekt_CrashCamera::OwnsTimeNow()) {
        const Ref<Vekt_CrashCamera> crash = Vekt_CrashCamera::Instance();
        crash->EndSequence();
        crash->ForceRestoreTimeImmediate();
    }
    previousTimeScale = Time::scale();
    previousAudioPause = Audio::isPaused();
    Time::setScale(0);
    Audio::setPaused(true);

    photoCameraGO = SceneObject::create("Vekt_PhotoCamera");
    photoCamComponent = photoCameraGO->add<Camera>();
    photoCamComponent->copyFrom(*source);
    // A view that silenced it would hand over its emptied layers: take them as it drew.
    photoCamComponent->settings() = KelsaCelular::CameraEmprestada::Original(source);
    photoCameraGO->add<SoundListener>();
    photoCameraGO->transform()->setPose(source->transform()->position(), source->transform()->rotation());
    fieldOfView = math::clamp(source->fieldOfView, minFOV, maxFOV);
    // The source goes off only after its pose and settings are copied. The seeding below reads the
    // new camera, not this one.
    if (sourceCamera) sourceCamera->object()->setActive(false);

    SeedOrbitFromCurrent();
    SeedFreeCamFromCurrent();
    touchLeftStick = touchRightStick = {};
    touchElevation = 0;
    inPhotoMode = true;
    s_IsActive = true;
}

void Vekt_PhotoMode::ExitPhotoMode() {
    if (!inPhotoMode) return;
    Time::setScale(previousTimeScale);
    Audio::setPaused(previousAudioPause);
    if (photoCameraGO) destroyNow(photoCameraGO);
    photoCamComponent = nullptr;
    if (sourceCamera) sourceCamera->object()->setActive(true);
    inPhotoMode = false;
    s_IsActive = false;
}

void Vekt_PhotoMode::SetCameraMode(PhotoCameraMode mode) {
    // The angles are taken from the present view, so the new mode starts where the camera stands,
    // as near as its limits allow. AutoOrbit shares the orbit's angles.
    if (photoCamComponent) mode == PhotoCameraMode::FreeCam ? SeedFreeCamFromCurrent() : SeedOrbitFromCurrent();
    cameraMode = mode;
}

void Vekt_PhotoMode::CyclePhotoCameraMode() {
    // Orbit (0) goes to FreeCam (1), then AutoOrbit (2), and (2 + 1) % 3 = 0 returns to Orbit. The
    // 3 must match the number of modes.
    SetCameraMode(PhotoCameraMode((int(cameraMode) + 1) % 3));
}

void Vekt_PhotoMode::SetFieldOfView(float degrees) {
    fieldOfView = math::clamp(degrees, minFOV, maxFOV);
    if (photoCamComponent) photoCamComponent->fieldOfView = fieldOfView;
}

std::string Vekt_PhotoMode::CurrentModeName() const {
    switch (cameraMode) {
    case PhotoCameraMode::FreeCam: return "Free Cam";
    case PhotoCameraMode::AutoOrbit: return "Auto-Orbit";
    default: return "Orbit";
    }
}

std::string Vekt_PhotoMode::CapturePhoto() {
    const std::string folder = Files::dataPath("Photos");
    if (const Status made = Files::createFolder(folder); !made) Log::warning("Vekt_PhotoMode: {}", made.error());
    const std::string stem = "Vekt_Photo_" + DateTime::localNow().format("yyyy-MM-dd_HH-mm-ss");
    // Two pictures in one second must not overwrite each other.
    std::string path = Files::join(folder, stem + ".png");
    // A name counts as taken from the moment it is handed out, since its file appears only at the
    // end of the frame. The first clash gives _2, the next _3.
    const auto taken = [this](const std::string& name) {
        return Files::exists(name) || std::ranges::count(unwrittenPhotos, name) > 0;
    };
    for (int copy = 2; taken(path); ++copy) path = Files::join(folder, text::format("{0}_{1}.png", stem, copy));
    Log::info("Vekt_PhotoMode: capturing screenshot to {}", path);
    unwrittenPhotos.push_back(path);
    startRoutine(WriteAfterDrawing(path));
    return path;
}

Routine Vekt_PhotoMode::WriteAfterDrawing(std::string path) {
    co_await endOfFrame();
    // The name is given up before the file is written, with no wait in between, so a picture that
    // fails does not keep it reserved.
    std::erase(unwrittenPhotos, path);
    // A superSize below 1 counts as 1. At 2, a window of 1920 by 1080 gives a picture of 3840 by
    // 2160.
    const Vec2 screen = Window::size() * float(math::max(superSize, 1));
    const Asset<RenderTexture> picture = RenderTexture::create(math::roundToInt(screen.x), math::roundToInt(screen.y));
    Graphics::captureScreen(*picture);
    const Result<Image> image = picture->read();
    if (!image) co_return Log::warning("Vekt_PhotoMode: no picture for {}: {}", path, image.error());
    const Result<std::vector<uint8_t>> png = image->encodePng();
    if (!png) co_return Log::warning("Vekt_PhotoMode: {}", png.error());
    if (const Status written = Files::writeBytes(path, *png); !written)
        Log::warning("Vekt_PhotoMode: {}", written.error());
}

Vec3 Vekt_PhotoMode::Focus() const {
    return target->position() + Vec3{0, kFocusHeight, 0};
}

void Vekt_PhotoMode::SeedOrbitFromCurrent() {
    if (!photoCameraGO || !target) return;
    const Vec3 away = photoCameraGO->transform()->position() - Focus();
    const float length = away.length();
    distance = math::clamp(length, minDistance, maxDistance);
    // A camera 3 m above the focus and 6 m away gives asin(0.5) = 30 degrees. The true length is
    // used, since the clamped distance would falsify the angle, and the floor of 0.01 avoids
    // dividing by zero on the focus itself.
    orbitPitch = math::asinDeg(away.y / math::max(length, 0.01f));
    // The orbit places the camera opposite its yaw, so this keeps it where it is.
    orbitYaw = math::atan2Deg(-away.x, -away.z);
}

void Vekt_PhotoMode::SeedFreeCamFromCurrent() {
    if (!photoCameraGO) return;
    const Vec3 angles = photoCameraGO->transform()->eulerAngles();
    freeYaw = angles.y;
    // deltaAngle turns an angle of 350 into -10. Clamped directly, it would become 89.
    freePitch = math::clamp(math::deltaAngle(0, angles.x), -kSteepestFreePitch, kSteepestFreePitch);
}

void Vekt_PhotoMode::onUpdate() {
    if (!inPhotoMode) return;
    // If the car or the camera is gone, leaving restores time and sound instead of keeping the
    // game frozen.
    if (!photoCameraGO || !target) return ExitPhotoMode();
    photoCamComponent->fieldOfView = fieldOfView;
    const float dt = Time::unscaledDelta();
    switch (cameraMode) {
    case PhotoCameraMode::AutoOrbit: OrbitStep(true, dt); break;
    case PhotoCameraMode::FreeCam: FreeStep(dt); break;
    case PhotoCameraMode::Orbit: OrbitStep(false, dt); break;
    }
}

void Vekt_PhotoMode::OrbitStep(bool autoTurn, float dt) {
    const Vec2 mouse = Vekt_InputManager::Instance()->GetInputs()->mouseInput;
    orbitYaw += mouse.x * orbitSensitivity;
    orbitPitch -= mouse.y * orbitSensitivity;
    // The mouse values above are applied as they come, while a stick gives a rate and so is
    // multiplied by dt.
    orbitYaw += touchLeftStick.x * touchOrbitSpeed * dt;
    orbitPitch -= touchLeftStick.y * touchOrbitSpeed * dt;
    if (autoTurn) orbitYaw += autoOrbitSpeed * dt;
    orbitPitch = math::clamp(orbitPitch, kLowestOrbitPitch, kHighestOrbitPitch);

    float step = 0;
    // Only the wheel's direction counts: a frame in which it turns moves the camera by zoomSpeed,
    // closer for a positive value.
    if (Mouse::present() && math::abs(Mouse::wheel().y) > math::kTiniest)
        step = Mouse::wheel().y > 0 ? -zoomSpeed : zoomSpeed;
    distance = math::clamp(distance + step - touchRightStick.y * touchZoomSpeed * dt, minDistance, maxDistance);

    const Vec3 focus = Focus();
    const Ref<Transform> eye = photoCameraGO->transform();
    // With pitch 30, yaw 0 and distance 6 the offset is about (0, 3, -5.2), which
    // SeedOrbitFromCurrent would turn back into the same angles.
    eye->setPosition(focus + Quat::euler(orbitPitch, orbitYaw, 0) * Vec3{0, 0, -distance});
    eye->lookAt(focus);
}

void Vekt_PhotoMode::FreeStep(float dt) {
    if (Mouse::present() && Mouse::held(MouseButton::Right)) {
        freeYaw += Mouse::movement().x * freeCamLookSensitivity;
        freePitch -= Mouse::movement().y * freeCamLookSensitivity;
    }
    freeYaw += touchRightStick.x * touchLookSpeed * dt;
    freePitch -= touchRightStick.y * touchLookSpeed * dt;
    freePitch = math::clamp(freePitch, -kSteepestFreePitch, kSteepestFreePitch);
    const Quat look = Quat::euler(freePitch, freeYaw, 0);

    Vec3 move;
    const std::pair<Key, Vec3> keys[] = {{Key::W, Vec3::forward()}, {Key::S, Vec3::back()}, {Key::A, Vec3::left()},
                                         {Key::D, Vec3::right()},   {Key::E, Vec3::up()},   {Key::Q, Vec3::down()}};
    for (const auto& [key, way] : keys)
        if (Keyboard::held(key)) move += way;
    move += Vec3::right() * touchLeftStick.x + Vec3::forward() * touchLeftStick.y;
    // W and D together have length 1.41 and are cut to 1, so diagonals are no faster. A
    // half-pushed stick stays below 1 and keeps its lower speed.
    if (move.length() > 1) move = move.normalized();
    const float speed = freeCamMoveSpeed * (Keyboard::held(Key::LeftShift) ? freeCamBoostMultiplier : 1);

    const Ref<Transform> eye = photoCameraGO->transform();
    // E and Q move along the view's own up, touchElevation along the world's, and the latter is
    // added after the length limit.
    Vec3 position = eye->position() + look * move * speed * dt + Vec3::up() * touchElevation * speed * dt;
    const Vec3 fromCar = position - target->position();
    // Beyond the radius the camera is put back on the sphere around the car, on the same line from
    // it, so it can still slide along the edge.
    if (fromCar.length() > freeCamMaxRadius) position = target->position() + fromCar.normalized() * freeCamMaxRadius;
    eye->setPose(position, look);
}
