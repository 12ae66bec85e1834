#pragma once

#include "game/car/ui/Vekt_UIComponent.h"

class Vekt_DemoScenes;

/// The demo scenes a button can ask for; those of other integrations have no scene here.
enum class DemoScene {
    AIO = 0,
    City = 1,
    CitySelectVehicle = 2,
    Damage = 3,
    Transport = 4,
    Blank = 5,
    BlankAPI = 6,
    BlankCustomization = 7,
    BlankOverrideInputs = 8,
    MultiplayerLobby = 9,
    MultiplayerCity = 10,
    CityEnterExitFPS = 11,
    CityEnterExitTPS = 12,
    BlankEnterExitFPS = 13,
    BlankEnterExitTPS = 14,
    CityTraffic = 15,
    MultiplayerCityAlt = 16,
    CityAI = 17,
    StabilityTest = 18,
    FeatureLab = 19,
};

/// A button of the all-in-one menu that loads one demo scene.
class Vekt_UI_SceneSelector : public Vekt_UIComponent {
public:
    DemoScene demoScene = DemoScene::AIO;
    std::string sceneIndex; ///< Not used.

    void OnClick();

    /// The path that loads the scene; empty for the values that have none.
    static std::string ScenePath(const Vekt_DemoScenes& scenes, DemoScene scene);
    /// By its name ("FeatureLab"); nullopt for a name that is none.
    static std::optional<DemoScene> FromName(std::string_view name);
    static std::string_view NameOf(DemoScene scene);

    void onEnable();
    void onDisable();
};
