#include "game/car/effects/Vekt_Particles.h"
#include "game/car/effects/Vekt_SkidmarksManager.h"

void Vekt_Particles::OnCollision(const Contact&) {}

void Vekt_Particles::OnStay(const Contact&) {}

void Vekt_Particles::OnExit(const Contact&) {}

int Vekt_SkidmarksManager::AddSkidMark(Vec3, Vec3, float, float, int, int) {
    return -1;
}

void Vekt_SkidmarksManager::CleanSkidmarks() {}

void Vekt_SkidmarksManager::CleanSkidmarks(int) {}
