/*
 * Lowers the global time scale and physics step on request and raises the scale again over real
 * time. DoSlowMotion acts through the instance registered in onStart and does nothing before that.
 * Normal speed returns by the climb in onUpdate or by the delayed DisableSlowmotion, whichever
 * comes first.
 */
#include "game/kits/kqo/fx/KqoSlowmotion.h"

#include "game/kits/kqo/core/KqoPauseGame.h"

namespace KqoTPS::FX {

Ref<KqoSlowmotion>& KqoSlowmotion::Instance() {
    static Static<Ref<KqoSlowmotion>> instance;
    return *instance;
}

void KqoSlowmotion::onStart() {
    // Both values must be saved before the step is changed below, or onDestroy would restore the
    // kit's own step.
    m_SavedScale = Time::scale();
    m_SavedStep = Time::physicsStep();
    Instance() = Ref<KqoSlowmotion>(this);
    Time::setPhysicsStep(0.015f);
}

void KqoSlowmotion::onDestroy() {
    // A saved step of 0 means onStart never ran, so there is nothing to give back.
    if (m_SavedStep <= 0) return;
    // Whatever it left the clock at, the next scene starts from the clock it found.
    Time::setScale(m_SavedScale);
    Time::setPhysicsStep(m_SavedStep);
}

void KqoSlowmotion::DoSlowMotion(float timescale, float duration) {
    const Ref<KqoSlowmotion>& instance = Instance();
    if (!instance) return;
    if (!instance->EnableSlowmotion) {
        Log::warning("Called Slow Motion effect but it is not enabled");
        return;
    }
    instance->SlowDownFactor = timescale;
    instance->SlowDownLenght = duration;
    Time::setScale(timescale);
    Time::setPhysicsStep(timescale * 0.01f);
    instance->startRoutine(instance->DisableLater(duration * 0.4f));
}

Routine KqoSlowmotion::DisableLater(float delay) {
    co_await seconds(delay);
    DisableSlowmotion();
}

void KqoSlowmotion::DisableSlowmotion() {
    SlowDownFactor = 1;
    SlowDownLenght = 1;
    Time::setScale(1);
    Time::setPhysicsStep(0.015f);
}

void KqoSlowmotion::onUpdate() {
    // Climbing back would undo the kit's pause, which stops the clock.
    if (!EnableSlowmotion || KqoPauseGame::IsPaused()) return;
    const float length = SlowDownLenght > 0 ? SlowDownLenght : 1;
    // Unscaled time keeps the slowed clock from slowing its own recovery: from 0.1 with a length
    // of 5, the climb to 1 takes 4.5 real seconds.
    Time::setScale(math::clamp01(Time::scale() + (1 / length) * Time::unscaledDelta()));
    Time::setPhysicsStep(math::clamp(Time::physicsStep(), 0.01f, 0.333f));
}

} // namespace KqoTPS::FX
