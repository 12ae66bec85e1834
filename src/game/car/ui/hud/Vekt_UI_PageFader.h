#pragma once

#include "engine/Prelude.h"

namespace engine {
class UiGroup;
}

/// Fades a panel in when it is shown, and out before it is hidden, on real time.
class Vekt_UI_PageFader : public Behaviour {
public:
    float duration = 0.2f; ///< s
    Ref<UiGroup> canvasGroup;
    float defAlpha = 1;

    void FadeOutAndDisable();

    void onCreate();
    void onEnable();

private:
    Routine FadeIn();
    Routine FadeOut();
};
