#pragma once

#include "engine/Prelude.h"

namespace engine {
class Picture;
class UiRect;
} // namespace engine

namespace KqoTPS {
class KqoCharacterController;
}

namespace KqoTPS::CameraSystems {

/// The crosshair of the package's player: four ticks and a dot in the middle of the screen, shown while a gun is in
/// his hand, closing in while he aims and thrown wide by each shot's kick.
class KqoCrosshair : public Behaviour {
public:
    Ref<KqoCharacterController> TPSCharacter;
    /// Pixels of the reference screen from the centre to each tick.
    float AimGap = 10;
    float HipGap = 22;
    float KickGap = 14;

    void onCreate();
    void onLateUpdate();

private:
    Ref<UiRect> m_Root;
    std::array<Ref<UiRect>, 4> m_Ticks;
    float m_Gap = 22;
    int m_Shots = -1;
    float m_Kick = 0;
};

} // namespace KqoTPS::CameraSystems
