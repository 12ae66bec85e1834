#pragma once

#include "game/car/Vekt_GenericComponent.h"

namespace engine {
class Button;
}

/// The all-in-one demo menu: it stays across the demo scenes it loads, and shows either its scene buttons (in its
/// own scene) or a way back.
class Vekt_DemoAIO : public Vekt_GenericComponent {
public:
    static Static<Ref<Vekt_DemoAIO>> Instance;

    Ref<SceneObject> content, loading, credits, back;
    std::vector<Ref<Button>> multiplayerButtons;
    Ref<SceneObject> multiplayerInfo;
    std::vector<Ref<Button>> sharedAssetsButtons;
    Ref<SceneObject> sharedAssetsInfo;
    std::vector<Ref<Button>> cityTrafficButtons;
    Ref<SceneObject> cityTrafficInfo;

    /// `sceneIndex` is the path of a scene.
    void LoadScene(std::string sceneIndex);

    /// Before the first scene loads.
    static void ClearInstance();

    void onCreate();
    void onStart();
    void onDestroy();

private:
    void OnActiveSceneChanged(Scene previous, Scene next);
};
