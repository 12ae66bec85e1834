#pragma once

#include "game/car/ui/Vekt_UIManager.h"

namespace engine {
class Dropdown;
class Graphic;
class UiRect;
} // namespace engine

/// The richer driver's screen: a choice of gauge styles, lamps that pulse while an aid works, and bar gauges. It
/// hides its roots while the car cannot be driven and brings back exactly those that were showing.
class Vekt_UI_ModernDashboard : public Vekt_UIManager {
public:
    enum class GaugeStyle { Radial, Analog, Digital, Minimal };
    static constexpr const char* gaugeStylePrefKey = "Vekt_ModernGaugeStyle";
    static constexpr float arcSweep = 240;  ///< degrees
    static constexpr float arcGapHalf = 60; ///< degrees

    Ref<Picture> rpmFill;
    Ref<UiRect> needlePivot;
    float maxRPM = 8000;
    std::vector<Ref<Graphic>> absIndicator, espIndicator, tcsIndicator;
    Color indicatorActiveColor{1, 0.76f, 0.2f, 1};
    Color indicatorIdleColor{0.28f, 0.3f, 0.33f, 1};
    float indicatorBlinkSpeed = 6;
    Ref<Picture> leftIndicatorImage, rightIndicatorImage, headlightImage;
    Color iconOnColor{1, 1, 1, 1};
    Color iconOffColor{0.36f, 0.39f, 0.42f, 1};
    Ref<Picture> damageFill, fuelFill, nosFill;
    Ref<SceneObject> recordingIndicator, replayingIndicator, gearUpButton, gearDownButton, dnrpSelector;
    std::vector<Ref<SceneObject>> hudRoots; ///< Hidden together while the car cannot be driven.
    GaugeStyle gaugeStyle = GaugeStyle::Radial;
    std::vector<Ref<SceneObject>> gaugeStyleRoots; ///< One for each style.
    Ref<UiRect> analogNeedlePivot;
    Ref<Picture> digitalRpmFill;
    Ref<Label> digitalRpmText;
    Ref<Dropdown> gaugeStyleDropdown;
    bool hudHidden = false;
    std::vector<bool> hudCachedStates;

    void Vekt_InputManager_OnOptions() override { ToggleSettings(); }
    void AfterUpdate() override;

    void RefreshHUDVisibility(const Ref<Vekt_CarController>& car);
    void SetIndicator(const std::vector<Ref<Graphic>>& graphics, bool engaged);
    void QuitGame();
    void RestartScene();
    void CloseSettings();
    void OpenCustomization();
    void CloseCustomization();
    void ToggleSettings();
    void SetGaugeStyle(int index);
    void ApplyGaugeStyle();

protected:
    void Enabled() override;
    void Disabled() override { Vekt_UIManager::Disabled(); }

private:
    static void FadeOutOrHide(const Ref<SceneObject>& panel);
};
