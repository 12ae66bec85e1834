/*
 * Polls the slider and requests a gear only when its whole-number position changes, casting 0 to 3
 * straight to the gearbox's selector.
 */
#include "game/car/ui/dashboard/Vekt_UI_DashboardSlider.h"

#include "engine/ui/Slider.h"
#include "game/car/input/Vekt_InputManager.h"

void Vekt_UI_DashboardSlider::onCreate() {
    if (!slider) slider = get<Slider>();
    // Both values start equal, so the opening position sends no request.
    if (slider) sliderValue = sliderValueOld = int(slider->value());
}

void Vekt_UI_DashboardSlider::onUpdate() {
    if (!slider) return;
    sliderValue = int(slider->value());
    if (sliderValue != sliderValueOld) OnValueChanged();
    sliderValueOld = sliderValue;
}

void Vekt_UI_DashboardSlider::OnValueChanged() {
    if (sliderValue >= 0 && sliderValue <= 3)
        Vekt_InputManager::AutomaticGear(Vekt_Gearbox::SemiAutomaticDNRPGear(sliderValue));
}
