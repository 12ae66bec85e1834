/*
 * Gives these crash camera and photo mode calls bodies without effect: the queries and
 * BeginSequence answer false, and the remaining calls change no state.
 */
#include "game/car/camera/Vekt_CrashCamera.h"
#include "game/car/camera/Vekt_PhotoMode.h"

bool Vekt_CrashCamera::IsActive() {
    return false;
}

bool Vekt_CrashCamera::BeginSequence(Ref<Vekt_CarController>, Vec3, Vec3) {
    return false;
}

void Vekt_CrashCamera::EndSequence() {}

bool Vekt_PhotoMode::IsActive() {
    return false;
}

void Vekt_PhotoMode::EnterPhotoMode() {}

void Vekt_PhotoMode::ExitPhotoMode() {}

void Vekt_PhotoMode::CapturePhoto() {}

void Vekt_PhotoMode::SetCameraMode(PhotoCameraMode) {}

void Vekt_PhotoMode::CyclePhotoCameraMode() {}

void Vekt_PhotoMode::SetFieldOfView(float) {}
