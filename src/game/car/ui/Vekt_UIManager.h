#pragma once

#include "game/car/ui/Vekt_UIComponent.h"

namespace engine {
class Button;
class Label;
class Picture;
} // namespace engine

class Vekt_CarController;

/// The driver's screen: shows the dashboard while the player has a car, and fills its dials, texts and lamps from
/// that car every frame. Each reference is optional.
class Vekt_UIManager : public Vekt_UIComponent {
public:
    /// A needle turned about one axis by the input times `multiplierRotation`.
    struct SpeedOMeter {
        enum class TurnAxis { X, Y, Z };
        Ref<SceneObject> needle;
        TurnAxis turnAxis = TurnAxis::Z;
        float multiplierRotation = -0.0245f; ///< Degrees for each unit of input.
        float defRotation = -1;              ///< The rest angle; -1 until it is read.
        float currentRotation = 0;
        float input = 0;

        void Operate(float value);
    };

    static Ref<Vekt_UIManager> Instance();

    Ref<Vekt_CarController> carController;

    Ref<SceneObject> dashboard, mobileControllers, customization, settings, rebindInputs;
    Ref<SceneObject> spawnVehicles, spawnPrototypeVehicles, spawnVehiclesOnline, spawnPrototypeVehiclesOnline;
    Ref<SceneObject> spawnButton, spawnButtonOnline, dnrp, gearUp, gearDown;
    SpeedOMeter speedometer;
    Ref<Picture> left, right, headlights, ESP, ABS, TCS;
    Ref<Picture> NOS, gas; ///< Filled.
    Ref<Label> speedText, speedUnitText, RPMText, gearText;
    Ref<SceneObject> recording, replaying;
    Ref<Button> rebindInputsButton, editControlsButton, resetControlsButton;

    virtual void Vekt_InputManager_OnOptions();
    virtual void RefreshMobileDependentButtons();
    virtual void AfterUpdate();
    void ConfigureSpawnPanels();

    void onCreate() { ConfigureSpawnPanels(); }
    void onEnable() { Enabled(); }
    void onLateUpdate() { AfterUpdate(); }
    void onDisable() { Disabled(); }

protected:
    virtual void Enabled();
    virtual void Disabled();
    /// Writes the state only when it differs, so that an unchanged screen rebuilds nothing.
    static void SetActive(const Ref<SceneObject>& object, bool active);
    /// "R" backwards, "N" in neutral, else the gear number after `prefix`.
    static std::string GearText(const Vekt_CarController& car, std::string_view prefix);
    std::string SpeedText(const Vekt_CarController& car);
    static float NosAmount(Vekt_CarController& car);
    static float FuelAmount(Vekt_CarController& car);

private:
    static void ShowFlag(const Ref<Picture>& image, bool on);
};
