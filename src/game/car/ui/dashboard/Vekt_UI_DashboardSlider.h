#pragma once

#include "game/car/ui/Vekt_UIComponent.h"

namespace engine {
class Slider;
}

/// The D, N, R, P lever of a car with that gearbox: a whole step of the slider is one position.
class Vekt_UI_DashboardSlider : public Vekt_UIComponent {
public:
    enum class ButtonType { AutomaticGear_D, AutomaticGear_N, AutomaticGear_R, AutomaticGear_P };

    ButtonType buttonType = ButtonType::AutomaticGear_D; ///< Not read.
    Ref<Slider> slider;
    int sliderValue = 0;
    int sliderValueOld = 0;

    void OnValueChanged();

    void onCreate();
    void onUpdate();
};
