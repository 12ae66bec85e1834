#pragma once

#include "engine/ui/PointerEvent.h"
#include "game/car/ui/Vekt_UIComponent.h"

class Vekt_CarController;

/// A tap on the car's screen that asks the player's car for one function, and shows whether it is on.
class Vekt_UI_DashboardButton : public Vekt_UIComponent, public ClickListener {
public:
    enum class ButtonType {
        StartEngine,
        StopEngine,
        ABS,
        ESP,
        TCS,
        Headlights,
        LeftIndicator,
        RightIndicator,
        Low,
        Med,
        High,
        SH,
        GearUp,
        GearDown,
        HazardLights,
        ChangeCamera,
        SteeringHelper,
        TractionHelper,
        AngularDragHelper,
        TurnHelper,
        TrailAttachDetach,
        GearToggle,
        AutomaticGear_D,
        AutomaticGear_N,
        AutomaticGear_R,
        AutomaticGear_P,
        GearToggleAutomatic,
        GearToggleDNRP,
        GearToggleManual,
        Options
    };

    ButtonType buttonType = ButtonType::ChangeCamera;
    Ref<SceneObject> imageOn; ///< Shown while the function is on.

    void CheckImage();
    void onClick(PointerEvent& event) override;
    void Vekt_SceneManager_OnVehicleChanged(Ref<Vekt_CarController> car) { CheckImage(); }

    void onEnable();
    void onDisable();

private:
    void Act();
};
