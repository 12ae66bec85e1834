/*
 * Adds each blow to the lost life and picks at most one reaction, so a fatal blow does not also
 * knock him down.
 */
#include "framework/onfoot/Health.h"

#include "framework/onfoot/abilities/DeathAbility.h"
#include "framework/onfoot/abilities/KnockdownAbility.h"

namespace onfoot {

void Health::takeDamage(const Damage& damage) {
    if (invincible || isDead()) return;
    // The lower bound keeps negative damage from healing. With 90 of 100 lost, a blow of 30 stops
    // at 100.
    m_lost = math::clamp(m_lost + damage.amount, m_lost, maximum);
    if (isDead()) {
        if (const Ref<DeathAbility> death = get<DeathAbility>()) death->tryStart();
        died.raise(damage);
    } else if (const Ref<KnockdownAbility> knockdown = get<KnockdownAbility>();
               knockdown && damage.push.length() >= knockdownPush) {
        knockdown->tryStart();
    }
}

} // namespace onfoot
