#pragma once

#include "engine/Prelude.h"

namespace KqoTPS::FX {

/// The kit's slow motion: drops the time scale at a call and lets it climb back to 1. It lives in a kit scene only,
/// and gives the clock and the physics step back as they were when it goes.
class KqoSlowmotion : public Behaviour {
public:
    static Ref<KqoSlowmotion>& Instance();

    bool EnableSlowmotion = true;
    float SlowDownFactor = 0.05f;
    float SlowDownLenght = 1;

    static void DoSlowMotion(float timescale, float duration);
    static void DoSlowMotion() { DoSlowMotion(0.1f, 2); }
    void DisableSlowmotion();

    void onStart();
    void onUpdate();
    void onDestroy();

private:
    Routine DisableLater(float delay);

    float m_SavedScale = 1;
    float m_SavedStep = 0;
};

} // namespace KqoTPS::FX
