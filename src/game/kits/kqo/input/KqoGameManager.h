#pragma once

#include "engine/Prelude.h"

namespace KqoTPS {

class KqoCharacterController;

/// Whether the on-screen controls drive the package's player, and where that player is.
class KqoGameManager : public Behaviour {
public:
    static Ref<KqoGameManager> Instance() { return *s_Instance; }
    static bool IsMobileControls() { return *s_IsMobileControls; }
    /// The cached player, else the controller on the scene's object tagged "Player", else nothing.
    static Ref<KqoCharacterController> PlayerController();

    bool _simulateMobileDevice = false;

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    inline static Static<Ref<KqoCharacterController>> _playerController;
    inline static Static<Ref<KqoGameManager>> s_Instance;
    inline static Static<bool> s_IsMobileControls;
};

} // namespace KqoTPS
