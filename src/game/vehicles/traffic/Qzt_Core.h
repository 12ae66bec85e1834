#pragma once

#include "engine/Prelude.h"

class Qzt_CarController;
class Qzt_SceneManager;

/// What the traffic car and the spawner have in common. The vehicle operations need `carController`.
class Qzt_Core : public Behaviour {
public:
    Ref<Qzt_CarController> carController;

    Ref<Qzt_SceneManager> QztSceneManager();

    /// To a standstill in first gear, with every manoeuvre ended. The waypoints stay.
    void ResetVehicle();
    void ResetVehicleOnEnable() { ResetVehicle(); }
    void ResetVehicleOnDisable() { ResetVehicle(); }

    /// The km/h up to which each gear is used.
    const std::vector<float>& FindTargetSpeed();
    /// The lowest gear that suits the speed; 0 when none does.
    int FindEligibleGear();
    /// The sine of the turn from one direction to the other; positive to the right.
    static float AngleDir(Vec3 forward, Vec3 target, Vec3 up) { return dot(cross(forward, target), up); }

    // Both remove the engine's two sources.
    void DisableAllAudioSources() { DestroyAllAudioSources(); }
    void DestroyAllAudioSources();

private:
    Ref<Qzt_SceneManager> sceneManager;
    std::vector<float> m_VelocidadesDasMarchas;
    float m_VelocidadeMaximaUsada = -1;
    float m_LimiarUsado = -1;
};
