#pragma once

#include "engine/Prelude.h"

namespace engine {
class Label;
class Slider;
class Toggle;
} // namespace engine

class Qzt_CarController;
class Qzt_DemoCamera;

/// The controls of a scene that tries the traffic out. The operations are for its sliders, toggles and buttons.
class Qzt_Demo : public Behaviour {
public:
    Ref<Qzt_CarController> carController; ///< The car being watched.
    Ref<Qzt_DemoCamera> demoCamera;
    Ref<SceneObject> stressButton;
    Ref<Label> trafficCounter;
    Ref<Slider> throttle, brake, clutch; ///< They show its pedals.
    Ref<Slider> timeScaleSlider;

    /// Watches another car.
    void Change();
    void DisplayUI();
    void SetIntensity(const Slider& slider);
    void SetStressTest();
    void SetRadius(const Slider& slider);
    void SetSpawnBehindCamera(const Toggle& toggle);
    void SetDisableBehindCamera(const Toggle& toggle);
    void SetOptimization(const Toggle& toggle);
    void SetTimescale(const Slider& slider);
    void ResetScene();

    void onCreate();
    Routine onStart();
    void onUpdate() { DisplayUI(); }
};
