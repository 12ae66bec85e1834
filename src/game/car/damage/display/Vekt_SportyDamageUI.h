#pragma once

#include "game/car/ui/Vekt_UIComponent.h"

namespace engine {
class Picture;
class Slider;
class UiGroup;
} // namespace engine

class Vekt_CarController;

/// The player's car's damage at a glance: a glow for each body zone, an icon for each flat tyre, the engine's heat
/// and a fire badge. It stays up, or shows after a hit or a new problem and then fades. All its timing is unscaled, so
/// it works through slow motion and pauses.
class Vekt_SportyDamageUI : public Vekt_UIComponent {
public:
    enum class DisplayMode { AlwaysOn, ShowOnCollision };

    Ref<UiGroup> canvasGroup; ///< The panel; switched off when nothing shows.
    DisplayMode displayMode = DisplayMode::ShowOnCollision;
    float visibilityDuration = 5;   ///< Seconds a trigger keeps it up.
    float fadeSpeed = 3;            ///< Opacity a second.
    float minCollisionForce = 2.5f; ///< m/s of relative speed that shows it.
    bool holdWhileCritical = true;
    float criticalHeatThreshold = 0.5f;
    Ref<Picture> frontZoneGlow, rearZoneGlow, leftZoneGlow, rightZoneGlow;
    std::vector<Ref<Picture>> wheelFlatIcons; ///< Icon i is the car's wheel i.
    Ref<Slider> tempSlider;
    Ref<Picture> tempGaugeFill;
    Ref<SceneObject> fireWarningBadge;
    Ref<Slider> fireIntensitySlider;
    Color normalColor{1, 1, 1, 1};
    Gradient healthGradient;

    bool IsInCriticalState(Ref<Vekt_CarController> car) const;
    void UpdateZoneGlow(Ref<Picture> image, float health) const;
    void Vekt_Events_OnVektCollision(Ref<Vekt_CarController> car, const Contact& contact);

    void onStart();
    void onEnable();
    void onDisable();
    void onUpdate();

private:
    void Hide();

    float visibilityTimer = 0;
    float targetAlpha = 1;
    float lastDamageRatio = 0;
    std::optional<std::vector<bool>> lastFlatStates;
    bool lastOnFireState = false;
};
