#pragma once

#include "game/car/ui/Vekt_UIComponent.h"

namespace engine {
class Button;
class Dropdown;
class Label;
class Material;
class Picture;
class Slider;
} // namespace engine

class Vekt_CarController;
class Vekt_Customizer;
class Vekt_VehicleUpgrade_UpgradeManager;

/// The base of the customisation page's controls: each acts on the player's car through its customiser, and does
/// nothing without one.
class Vekt_UI_CustomizationControl : public Vekt_UIComponent {
protected:
    Ref<Vekt_CarController> PlayerCar();
    Ref<Vekt_Customizer> PlayerCustomizer();
};

/// The tabs of the customisation panel; a tab takes touches only when the car has its manager.
class Vekt_UI_Customizer : public Vekt_UI_CustomizationControl {
public:
    Ref<SceneObject> paints, wheels, customization, upgrades, spoilers, sirens, decals, neons;
    Ref<Button> paintsButton, wheelsButton, customizationButton, upgradesButton, spoilersButton, sirensButton,
        decalsButton, neonsButton;

    void OpenCustomizationPanel(const Ref<SceneObject>& page);
    void CloseCustomizationPanels();

    void onUpdate();
};

/// One level row: the level, a bar of what the next step gives, and the value before and after it.
class Vekt_UI_Upgrade : public Vekt_UI_CustomizationControl {
public:
    enum class UpgradeClass { Engine, Handling, Brake, Speed };
    static constexpr int maximumLevel = 5;

    UpgradeClass upgradeClass = UpgradeClass::Engine;
    Ref<Label> levelText;
    Ref<Slider> levelSlider;
    Ref<Picture> previewFill;
    Ref<Label> statText;

    void OnClick();
    void RefreshUI(Vekt_VehicleUpgrade_UpgradeManager& manager);
    std::string GetStatText(Vekt_VehicleUpgrade_UpgradeManager& manager, int level);
    /// Two decimals below 10, else a whole number (halves to even).
    static std::string FormatStatValue(float value);

    void onEnable();
};

class Vekt_UI_Wheel : public Vekt_UI_CustomizationControl {
public:
    int wheelIndex = 0;
    void OnClick();
};

class Vekt_UI_Spoiler : public Vekt_UI_CustomizationControl {
public:
    int index = 0;
    void OnClick();
};

class Vekt_UI_Siren : public Vekt_UI_CustomizationControl {
public:
    int index = 0;
    void Upgrade();
};

class Vekt_UI_Neon : public Vekt_UI_CustomizationControl {
public:
    Asset<Material> material;
    void Upgrade();
};

class Vekt_UI_Decal : public Vekt_UI_CustomizationControl {
public:
    int location = 0; ///< 0 front, 1 back, 2 left, 3 right
    Asset<Material> material;
    void Upgrade();
    void SetLocation(int where) { location = where; }
};

/// Chooses the side that every decal button of the scene puts its decal on.
class Vekt_UI_DecalSetLocation : public Vekt_UI_CustomizationControl {
public:
    int location = 0;
    void SetLocation(int where) { location = where; }
    void Upgrade();
};

/// Paints the body in one of nine colours.
class Vekt_UI_Color : public Vekt_UI_CustomizationControl {
public:
    enum class PickedColor { Orange, Red, Green, Blue, Black, White, Cyan, Magenta, Pink };
    PickedColor _pickedColor = PickedColor::Orange;

    static Color ColorOf(PickedColor picked);
    void OnClick();
};

/// Forgets the car's loadout and gives it its stock look.
class Vekt_UI_DeleteCustomization : public Vekt_UI_CustomizationControl {
public:
    void OnClick();
};

/// A slider for one suspension or camber setting.
class Vekt_UI_CustomizationSlider : public Vekt_UI_CustomizationControl {
public:
    enum class CustomizationClass {
        Cambers_Front,
        Cambers_Rear,
        SuspensionSprings_Front,
        SuspensionSprings_Rear,
        SuspensionDistances_Front,
        SuspensionDistances_Rear,
        SuspensionDampers_Front,
        SuspensionDampers_Rear,
        SuspensionTargets_Front,
        SuspensionTargets_Rear
    };

    CustomizationClass customizationClass = CustomizationClass::Cambers_Front;
    Ref<Slider> slider;
    Ref<Label> sliderValue;

    void OnSlider();

    void onCreate();
    void onEnable();
};

/// Three sliders that mix a colour for the tyre smoke, the headlights or the paint, applied while they move.
class Vekt_ColorPickerBySliders : public Vekt_UI_CustomizationControl {
public:
    enum class ColorType { WheelSmoke, Headlights, Paint };

    ColorType colorType = ColorType::Paint;
    Color color{1, 1, 1, 1}, oldColor{1, 1, 1, 1};
    Ref<Slider> redSlider, greenSlider, blueSlider;

    void onEnable();
    void onUpdate();
};

/// The settings page: engine sound on or off, quality, behaviour preset and gearbox.
class Vekt_UI_SetAudio : public Vekt_UI_CustomizationControl {
public:
    Ref<Dropdown> dropdown;
    void SetAudio(const Ref<Dropdown>& choice);
    void onEnable();
};

class Vekt_UI_SetQuality : public Vekt_UI_CustomizationControl {
public:
    Ref<Dropdown> dropdown;
    void SetQualityLevel(const Ref<Dropdown>& choice);
    void onEnable();
};

class Vekt_UI_SetBehaviorType : public Vekt_UI_CustomizationControl {
public:
    void SetBehaviorType(int index);
    void onEnable();
};

class Vekt_UI_SetGearbox : public Vekt_UI_CustomizationControl {
public:
    Ref<Vekt_CarController> currentCarController;
    Ref<Dropdown> dropdown;

    /// 0 automatic, 1 with a D, N, R, P lever, 2 manual.
    void GetGearbox(int choice);
    void UpdateDropdown();
    void OnVehicleChanged(Ref<Vekt_CarController> car);

    void onCreate();
    void onEnable();
    void onDisable();
};
