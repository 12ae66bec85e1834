/*
 * Keeps a list of nearby trigger objects and picks the one to act on. Trigger events fill and
 * empty the list, canStart prunes it and chooses, and updateInactive repeats that choice while
 * idle so that the motor hears of changes in availability.
 */
#include "framework/onfoot/abilities/ReachAbility.h"

#include "engine/physics/Collider.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"

namespace onfoot {

void ReachAbility::onTriggerEnter(Ref<Collider> trigger) {
    if (!trigger || !trigger->isTrigger() || m_triggers.size() >= kMaxTriggers) return;
    const Ref<SceneObject> found = trigger->object();
    if ((detectionLayers & Layers::bit(found->layer())) == 0 || !concerns(*found)) return;
    // An object with several trigger colliders gets one entry.
    if (std::ranges::find(m_triggers, found) == m_triggers.end()) m_triggers.push_back(found);
}

void ReachAbility::onTriggerExit(Ref<Collider> trigger) {
    if (trigger) forget(trigger->object());
}

void ReachAbility::forget(Ref<SceneObject> trigger) {
    if (std::erase(m_triggers, trigger) > 0) objectLeft(trigger);
}

bool ReachAbility::canStart() {
    for (std::size_t index = m_triggers.size(); index-- > 0;)
        if (!m_triggers[index] || !m_triggers[index]->activeInHierarchy()) forget(m_triggers[index]);

    const auto valid =
        std::ranges::find_if(m_triggers, [this](const Ref<SceneObject>& trigger) { return isValidObject(*trigger); });
    // More than a query: each call replaces the detected object and may run objectChosen, so a
    // subclass must expect that hook repeatedly before any start.
    m_detected = valid == m_triggers.end() ? nullptr : *valid;
    if (m_detected) objectChosen(*m_detected);
    return m_detected != nullptr;
}

void ReachAbility::updateInactive() {
    // On the way to its approach point the choice is made, whatever he passes.
    const Ref<MoveTowardsAbility> walker = get<MoveTowardsAbility>();
    if (!walker || walker->arrivalAbility() != this) reportAvailable(canStart());
}

void ReachAbility::reportAvailable(bool available) {
    // Raised on a change only, though updateInactive reports on each idle update.
    if (std::exchange(m_available, available) != available) motor().abilityAvailableChanged.raise(this, available);
}

} // namespace onfoot
