/*
 * Runs one of two routines over the group's opacity, rising on enable and falling before the
 * object is deactivated. Running routines are stopped before a new one starts, so the two never
 * write the opacity against each other.
 */
#include "game/car/ui/hud/Vekt_UI_PageFader.h"

#include "engine/ui/UiGroup.h"

void Vekt_UI_PageFader::onCreate() {
    canvasGroup = get<UiGroup>();
    if (canvasGroup) defAlpha = canvasGroup->opacity();
}

void Vekt_UI_PageFader::onEnable() {
    stopAllRoutines();
    startRoutine(FadeIn());
}

Routine Vekt_UI_PageFader::FadeIn() {
    if (!canvasGroup) co_return;
    canvasGroup->setOpacity(0);
    float elapsed = 0;
    // A duration of zero skips the loop, and with it the division.
    while (elapsed < duration) {
        co_await nextFrame();
        elapsed += Time::unscaledDelta();
        if (canvasGroup) canvasGroup->setOpacity(math::clamp01(elapsed / duration));
    }
    if (canvasGroup) canvasGroup->setOpacity(defAlpha);
}

void Vekt_UI_PageFader::FadeOutAndDisable() {
    // An object already out of sight is switched off at once, with no fade.
    if (!object()->activeInHierarchy()) return object()->setActive(false);
    if (!canvasGroup) canvasGroup = get<UiGroup>();
    stopAllRoutines();
    startRoutine(FadeOut());
}

Routine Vekt_UI_PageFader::FadeOut() {
    // Starting from the present opacity avoids a jump when a fade-in is cut short: from 0.5,
    // halfway gives 0.25.
    const float start = canvasGroup ? canvasGroup->opacity() : 0;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await nextFrame();
        elapsed += Time::unscaledDelta();
        if (canvasGroup) canvasGroup->setOpacity(start * (1 - math::clamp01(elapsed / duration)));
    }
    if (canvasGroup) canvasGroup->setOpacity(0);
    object()->setActive(false);
}
