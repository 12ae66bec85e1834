// Nothing in this file is translated: the names of the demo scenes, as the driver and the registry know them.
#include "game/car/demo/Vekt_UI_SceneSelector.h"

#include "engine/ui/Button.h"
#include "game/car/demo/Vekt_DemoAIO.h"
#include "game/car/demo/Vekt_DemoScenes.h"

namespace {

// Serves both directions, FromName and NameOf, with one entry for each of the 20 DemoScene values.
// A new value needs an entry here and a larger array size; without an entry its name comes out
// empty and can't be looked up.
constexpr std::array<std::pair<DemoScene, std::string_view>, 20> kNames = {{
    {DemoScene::AIO, "AIO"},
    {DemoScene::City, "City"},
    {DemoScene::CitySelectVehicle, "CitySelectVehicle"},
    {DemoScene::Damage, "Damage"},
    {DemoScene::Transport, "Transport"},
    {DemoScene::Blank, "Blank"},
    {DemoScene::BlankAPI, "BlankAPI"},
    {DemoScene::BlankCustomization, "BlankCustomization"},
    {DemoScene::BlankOverrideInputs, "BlankOverrideInputs"},
    {DemoScene::MultiplayerLobby, "MultiplayerLobby"},
    {DemoScene::MultiplayerCity, "MultiplayerCity"},
    {DemoScene::CityEnterExitFPS, "CityEnterExitFPS"},
    {DemoScene::CityEnterExitTPS, "CityEnterExitTPS"},
    {DemoScene::BlankEnterExitFPS, "BlankEnterExitFPS"},
    {DemoScene::BlankEnterExitTPS, "BlankEnterExitTPS"},
    {DemoScene::CityTraffic, "CityTraffic"},
    {DemoScene::MultiplayerCityAlt, "MultiplayerCityAlt"},
    {DemoScene::CityAI, "CityAI"},
    {DemoScene::StabilityTest, "StabilityTest"},
    {DemoScene::FeatureLab, "FeatureLab"},
}};

} // namespace

// The enumerators and the path fields don't share names throughout: Blank leads to
// path_demo_BlankMobile and BlankAPI to path_demo_APIBlank. The result is also empty when the
// registry has no path set for the scene.
std::string Vekt_UI_SceneSelector::ScenePath(const Vekt_DemoScenes& scenes, DemoScene scene) {
    switch (scene) {
    case DemoScene::AIO: return scenes.path_city_AIO;
    case DemoScene::City: return scenes.path_demo_City;
    case DemoScene::CitySelectVehicle: return scenes.path_demo_CarSelection;
    case DemoScene::Damage: return scenes.path_demo_Damage;
    case DemoScene::Transport: return scenes.path_demo_Transport;
    case DemoScene::Blank: return scenes.path_demo_BlankMobile;
    case DemoScene::BlankAPI: return scenes.path_demo_APIBlank;
    case DemoScene::BlankCustomization: return scenes.path_demo_Customization;
    case DemoScene::BlankOverrideInputs: return scenes.path_demo_OverrideInputs;
    case DemoScene::CityTraffic: return scenes.path_demo_CityWithTraffic;
    case DemoScene::CityAI: return scenes.path_demo_CityWithAI;
    case DemoScene::StabilityTest: return scenes.path_demo_StabilityTest;
    case DemoScene::FeatureLab: return scenes.path_demo_FeatureLab;
    // The multiplayer and enter/exit values end here, and OnClick takes the empty path as nothing
    // to load.
    default: return {};
    }
}

// The match is exact, case included: "featurelab" gives nullopt.
std::optional<DemoScene> Vekt_UI_SceneSelector::FromName(std::string_view name) {
    for (const auto& [scene, known] : kNames)
        if (known == name) return scene;
    return std::nullopt;
}

// The view points into a string literal of kNames, so it stays valid for the whole run. A value
// outside the table gives an empty view.
std::string_view Vekt_UI_SceneSelector::NameOf(DemoScene scene) {
    for (const auto& [known, name] : kNames)
        if (known == scene) return name;
    return {};
}

// The path is looked up at each click, so a changed demoScene counts from the next one. The
// loading itself is the menu's work.
void Vekt_UI_SceneSelector::OnClick() {
    const Asset<Vekt_DemoScenes> scenes = Vekt_DemoScenes::Instance();
    if (!scenes) {
        Log::error("Vekt_DemoScenes registry not found. Import the Demo Content package (Welcome Window > Demos) "
                   "before using the scene selector.");
        return;
    }
    const std::string path = ScenePath(*scenes, demoScene);
    // Instance is empty when no menu was created or when it has removed itself; the click then
    // does nothing.
    if (path.empty() || !*Vekt_DemoAIO::Instance) return;
    (*Vekt_DemoAIO::Instance)->LoadScene(path);
}

// The button calls OnClick only while this component is enabled. On an object without a Button
// nothing is hooked up.
void Vekt_UI_SceneSelector::onEnable() {
    if (const Ref<Button> button = get<Button>()) button->clicked.add(this, &Vekt_UI_SceneSelector::OnClick);
}

// Takes back what onEnable added, so that switching the object off and on doesn't stack handlers.
void Vekt_UI_SceneSelector::onDisable() {
    if (const Ref<Button> button = get<Button>()) button->clicked.remove(this, &Vekt_UI_SceneSelector::OnClick);
}
