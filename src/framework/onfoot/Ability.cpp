/*
 * Takes an ability from idle to active and back. The motor calls `think`, which updates an active
 * ability or may start an automatic one; `tryStart` goes through every refusal before `activate`
 * changes anything. Each stop ends in `forceStop`, the one place that clears the active flag.
 */
#include "framework/onfoot/Ability.h"

#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"

namespace onfoot {

CharacterMotor& Ability::motor() const {
    if (!m_motor) m_motor = get<CharacterMotor>();
    if (!m_motor) throw std::logic_error(fmt::format("The {} of '{}' has no CharacterMotor", typeName(), name()));
    return *m_motor;
}

void Ability::onCreate() {
    motor().addAbility(*this);
}

void Ability::think() {
    if (m_active) return updateActive();
    updateInactive();
    if (startMode == StartMode::Automatic) tryStart();
}

bool Ability::isRefused(bool ignorePriority) const {
    return std::ranges::any_of(motor().abilities(), [&](const Ref<Ability>& other) {
        if (!other || !other->isActive()) return false;
        // Lower numbers win, and a tie goes to the one already active: an active 5 refuses a 5 or
        // an 8, but not a 2.
        const bool outranks = !isConcurrent() && !other->isConcurrent() && other->priority() <= priority();
        return other->blocks(*this) || (outranks && !ignorePriority);
    });
}

bool Ability::tryStart(StartOptions options) {
    if (m_active || !isActiveAndEnabled() || !motor().enabled()) return false;
    if (!options.skipCheck && !canStart()) return false;
    if (isRefused(options.ignorePriority)) return false;

    const Ref<MoveTowardsAbility> walker = get<MoveTowardsAbility>();
    if (walker && !options.skipApproach) {
        const Ref<ApproachPoint> point = ApproachPoint::nearest(approachPoints(), motor().position());
        if (point && !point->isReachedBy(motor())) return walker->walkTo(point, this);
    }
    if (!willStart()) return false;
    activate();
    return true;
}

void Ability::activate() {
    motor().forActiveAbilities([this](Ability& other) {
        if ((!isConcurrent() && !other.isConcurrent()) || blocks(other)) other.forceStop();
    });
    m_active = true;
    m_startedAt = Time::now();
    started();
    motor().refreshAnimator();
    // `started` may already have stopped it, and then a late "started" event would follow the
    // "stopped" one.
    if (m_active) motor().abilityActiveChanged.raise(this, true);
}

bool Ability::tryStop() {
    if (!m_active) return false;
    stopRequested();
    // `stopRequested` may have ended it already; `forceStop` then does nothing and the answer is
    // still true.
    if (m_active && !canStop()) return false;
    forceStop();
    return true;
}

void Ability::forceStop() {
    // The flag is cleared before `stopped` runs, so a stop called from inside that hook returns at
    // once.
    if (!std::exchange(m_active, false) || !m_motor) return;
    stopped();
    motor().refreshAnimator();
    motor().abilityActiveChanged.raise(this, false);
}

} // namespace onfoot
