#pragma once

#include "engine/Prelude.h"

namespace KqoTPS {

/// The package's pause: it stops the game's time and gives back the time scale it found. One component in a kit
/// scene answers for it; leaving the scene resumes.
class KqoPauseGame : public Behaviour {
public:
    static bool IsPaused();
    static void Pause();
    static void Resume();
    static void TogglePause();
    /// Raised with the new state.
    static Event<bool>& OnPause();

    void onDestroy();

private:
    inline static Static<bool> s_Paused;
    inline static Static<float> s_ScaleBefore{1.f};
};

} // namespace KqoTPS
