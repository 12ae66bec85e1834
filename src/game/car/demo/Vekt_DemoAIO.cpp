/*
 * Keeps one menu object alive across scene changes and switches its panels to suit the scene being
 * loaded or made active. onCreate claims the shared instance and onStart subscribes to scene
 * changes. LoadScene and OnActiveSceneChanged then apply the same rule: content and credits for
 * the scene at path_city_AIO, the way back elsewhere. onDestroy gives up both the subscription and
 * the claim.
 */
#include "game/car/demo/Vekt_DemoAIO.h"

#include "engine/ui/Button.h"
#include "game/car/demo/Vekt_DemoScenes.h"

Static<Ref<Vekt_DemoAIO>> Vekt_DemoAIO::Instance;

namespace {

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

void SetInteractable(const std::vector<Ref<Button>>& buttons, bool interactable) {
    for (const Ref<Button>& button : buttons)
        if (button) button->setInteractable(interactable);
}

} // namespace

void Vekt_DemoAIO::ClearInstance() {
    *Instance = nullptr;
}

void Vekt_DemoAIO::onCreate() {
    // A second menu, as when its scene is loaded again, removes itself and leaves the first in
    // charge.
    if (*Instance && *Instance != Ref<Vekt_DemoAIO>(this)) {
        destroy(object().get());
        return;
    }
    *Instance = Ref<Vekt_DemoAIO>(this);
    object()->keepAcrossScenes();
}

void Vekt_DemoAIO::onStart() {
    Scenes::activeChanged.add(this, &Vekt_DemoAIO::OnActiveSceneChanged);
    SetInteractable(multiplayerButtons, false);
    Show(multiplayerInfo, true);
    SetInteractable(sharedAssetsButtons, false);
    Show(sharedAssetsInfo, true);
    SetInteractable(cityTrafficButtons, true);
    Show(cityTrafficInfo, false);
}

void Vekt_DemoAIO::OnActiveSceneChanged(Scene, Scene next) {
    Show(loading, false);
    // The menu serves the demo scenes only: it goes once the game leaves them.
    const Asset<Vekt_DemoScenes> scenes = Vekt_DemoScenes::Instance();
    // An invalid or unnamed scene leaves the menu alone; without a registry, any named scene
    // removes it.
    if (next.isValid() && !next.name().empty() && (!scenes || !scenes->HasPath(next.name()))) {
        destroy(object().get());
        return;
    }
    // However the scene was reached, the menu shows what belongs to it.
    const bool home = scenes && next.name() == scenes->path_city_AIO;
    Show(content, home);
    Show(back, !home);
    Show(credits, home);
}

void Vekt_DemoAIO::LoadScene(std::string sceneIndex) {
    // Stays up until OnActiveSceneChanged hides it.
    Show(loading, true);
    Scenes::loadAsync(sceneIndex);
    const Asset<Vekt_DemoScenes> scenes = Vekt_DemoScenes::Instance();
    const bool home = scenes && sceneIndex == scenes->path_city_AIO;
    Show(content, home);
    Show(back, !home);
    Show(credits, home);
}

void Vekt_DemoAIO::onDestroy() {
    Scenes::activeChanged.remove(this, &Vekt_DemoAIO::OnActiveSceneChanged);
    // A duplicate destroyed in onCreate must not clear the claim of the menu that stays.
    if (*Instance == Ref<Vekt_DemoAIO>(this)) *Instance = nullptr;
}
