/*
 * Sets a detail level from 0 to 3 by how far the car is from the active camera, and switches parts
 * of the car off as the level rises. onUpdate works out the level and passes it on to the parts
 * when it differs from the last one. Reload goes back to level 0 and applies it at once.
 */
#include "game/car/addons/Vekt_Lod.h"

#include "engine/render/Camera.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/effects/Vekt_Particles.h"
#include "game/car/effects/Vekt_WheelBlur.h"
#include "game/car/handling/Vekt_AeroDynamics.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

/// Where each level ends, in metres, before the factor.
constexpr std::array<float, Vekt_Lod::kLastLevel> kLevelReach{50, 60, 75};
constexpr int kLastAudibleLevel = 1;

void switchPart(Component* part, bool on) {
    if (part) part->setEnabled(on);
}

} // namespace

float Vekt_Lod::LODFactor() const {
    // The default lodFactor of 0.8 gives 0.5 + 0.7 / 0.9, about 1.28, so the levels end near 64,
    // 77 and 96 m.
    return 0.5f + math::inverseLerp(0.1f, 1, lodFactor);
}

int Vekt_Lod::GetLODLevel() {
    const Ref<Camera> camera = VektSceneManager()->activeMainCamera;
    if (!camera) return 0;
    const float away = distance(transform()->position(), camera->transform()->position());
    // The reaches ascend, so the number already passed is the level: at 70 m with the default
    // factor, one is passed and the level is 1.
    return int(std::ranges::count_if(kLevelReach, [&](float reach) { return away >= reach * LODFactor(); }));
}

void Vekt_Lod::onUpdate() {
    if (forceToFirstLevel)
        currentLODLevel = 0;
    else
        currentLODLevel = forceToLatestLevel ? kLastLevel : GetLODLevel();
    if (std::exchange(currentLODLevel_Old, currentLODLevel) != currentLODLevel) LODLevelChanged();
}

void Vekt_Lod::LODLevelChanged() {
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    const bool near = currentLODLevel == 0;
    for (const Ref<Vekt_WheelCollider>& wheel : car->AllWheelColliders())
        if (wheel) wheel->alignWheels = wheel->drawSkid = near;
    switchPart(car->Lights(), near);
    switchPart(car->Audio(), currentLODLevel <= kLastAudibleLevel);
    switchPart(car->AeroDynamics(), near);
    switchPart(car->Stability(), near);
    switchPart(car->Damage(), near);
    switchPart(car->Particles(), near);
    if (car->OtherAddonsManager()) switchPart(car->OtherAddonsManager()->WheelBlur(), near);
}

void Vekt_Lod::Reload() {
    // The two levels are now equal, so onUpdate would see no change; hence the direct call below.
    currentLODLevel = currentLODLevel_Old = 0;
    LODLevelChanged();
}
