#pragma once

#include "engine/Prelude.h"

namespace engine {
class BoxCollider;
class Light;
class MeshRenderer;
} // namespace engine

/// Cycles red, green, yellow. Cars know it only by its stop box, which their sensors take for an obstacle.
class Qzt_TrafficLight : public Behaviour {
public:
    enum class LightState { Red, Yellow, Green };

    Ref<BoxCollider> triggerCollider;       ///< The stop box: solid, as the sensors ignore triggers.
    Ref<BoxCollider> triggerIgnoreCollider; ///< A box that they must not see.
    Ref<MeshRenderer> redLight, yellowLight, greenLight;
    Ref<Light> redLightSource, yellowLightSource, greenLightSource;
    float targetIntensity = 1;

    LightState lightState = LightState::Red;
    float redTimer = 30, yellowTimer = 2, greenTimer = 20; ///< Seconds.
    float timer = 0;                                       ///< Since the red began.
    /// It is green while that one is red, and red while that one is green.
    Ref<Qzt_TrafficLight> waitForThisLight;

    float CycleLength() const { return redTimer + yellowTimer + greenTimer; }

    void onCreate();
    void onUpdate();

private:
    static constexpr float kSecondsBetweenShows = 1; ///< To follow the fall of night.

    void Show();

    std::optional<LightState> m_Shown;
    float m_ShowAgainAt = 0;
};
