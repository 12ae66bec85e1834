/*
 * While enabled, listens for status messages, shows each one and counts down to hiding its group.
 * A new message replaces the text and restarts the countdown; nothing is queued.
 */
#include "game/car/ui/hud/Vekt_UI_Informer.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiGroup.h"
#include "game/car/Vekt_Events.h"

namespace {
Static<Ref<Vekt_UI_Informer>> s_instance;
}

Ref<Vekt_UI_Informer> Vekt_UI_Informer::Instance() {
    // Searched again only while no instance is held. Inactive objects count, so a hidden banner is
    // found too.
    if (!*s_instance) *s_instance = Find::first<Vekt_UI_Informer>(Inactive::Include);
    return *s_instance;
}

void Vekt_UI_Informer::onEnable() {
    Vekt_Events::OnVektUIInformer.add(this, &Vekt_UI_Informer::Vekt_Events_OnVektUIInformer);
}

void Vekt_UI_Informer::onDisable() {
    Vekt_Events::OnVektUIInformer.remove(this, &Vekt_UI_Informer::Vekt_Events_OnVektUIInformer);
}

void Vekt_UI_Informer::Display(const std::string& info) {
    if (!informerText || !cGroup) return;
    time = timer;
    cGroup->object()->setActive(true);
    if (const Ref<Animator> animator = informerText->get<Animator>()) {
        const StateInfo state = animator->currentState(0);
        animator->play(AnimationId(state.nameHash), 0, 0, 0);
    }
    informerText->setText(info);
}

void Vekt_UI_Informer::onUpdate() {
    // The floor at zero makes the exact comparison below reliable.
    time = std::max(time - Time::unscaledDelta(), 0.f);
    if (time == 0 && cGroup && cGroup->object()->activeSelf()) cGroup->object()->setActive(false);
}
