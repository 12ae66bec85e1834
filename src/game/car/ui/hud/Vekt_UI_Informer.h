#pragma once

#include "game/car/ui/Vekt_UIComponent.h"

namespace engine {
class Label;
class UiGroup;
} // namespace engine

/// A one-line banner for the car's status messages, up for `timer` seconds of real time after the last one.
class Vekt_UI_Informer : public Vekt_UIComponent {
public:
    static Ref<Vekt_UI_Informer> Instance();

    Ref<Label> informerText;
    Ref<UiGroup> cGroup;
    float timer = 3; ///< s
    float time = 0;  ///< s left

    void Display(const std::string& info);
    void Vekt_Events_OnVektUIInformer(const std::string& info) { Display(info); }

    void onEnable();
    void onDisable();
    void onUpdate();
};
