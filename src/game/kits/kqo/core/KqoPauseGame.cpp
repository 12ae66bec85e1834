/*
 * Freezes the game by setting the time scale to 0, and raises OnPause when the state changes.
 */
#include "game/kits/kqo/core/KqoPauseGame.h"

namespace KqoTPS {

bool KqoPauseGame::IsPaused() {
    return *s_Paused;
}

void KqoPauseGame::Pause() {
    // A second pause would save the scale of 0 as the one to give back.
    if (*s_Paused) return;
    *s_ScaleBefore = Time::scale();
    *s_Paused = true;
    Time::setScale(0);
    OnPause().raise(true);
}

void KqoPauseGame::Resume() {
    if (!*s_Paused) return;
    *s_Paused = false;
    Time::setScale(*s_ScaleBefore > 0 ? *s_ScaleBefore : 1.f);
    OnPause().raise(false);
}

void KqoPauseGame::TogglePause() {
    if (*s_Paused)
        Resume();
    else
        Pause();
}

Event<bool>& KqoPauseGame::OnPause() {
    static Static<Event<bool>> paused;
    return *paused;
}

void KqoPauseGame::onDestroy() {
    Resume();
}

} // namespace KqoTPS
