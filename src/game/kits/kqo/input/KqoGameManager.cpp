/*
 * Publishes through shared statics whether the on-screen controls are in use, refreshed each frame
 * from the instance's flag, and finds the player's controller on demand, keeping it until a
 * manager is destroyed.
 */
#include "game/kits/kqo/input/KqoGameManager.h"

#include "engine/platform/Device.h"
#include "game/kits/kqo/core/KqoCharacterController.h"

namespace KqoTPS {

Ref<KqoCharacterController> KqoGameManager::PlayerController() {
    if (*_playerController) return *_playerController;
    const Ref<SceneObject> player = Find::byTag("Player");
    if (!player) return nullptr;
    *_playerController = player->get<KqoCharacterController>();
    return *_playerController;
}

void KqoGameManager::onCreate() {
    if (*s_Instance && *s_Instance != get<KqoGameManager>()) {
        destroy(this);
        return;
    }
    *s_Instance = get<KqoGameManager>();
    _simulateMobileDevice = _simulateMobileDevice || Device::current().isMobile();
    *s_IsMobileControls = _simulateMobileDevice;
}

void KqoGameManager::onUpdate() {
    *s_IsMobileControls = _simulateMobileDevice;
}

void KqoGameManager::onDestroy() {
    *_playerController = nullptr;
    // A duplicate turned away in onCreate is not the instance, so its end leaves the survivor's
    // flag alone.
    if (*s_Instance == get<KqoGameManager>()) {
        *s_Instance = nullptr;
        *s_IsMobileControls = false;
    }
}

} // namespace KqoTPS
