#pragma once

#include "engine/Prelude.h"

namespace Pelvra::Player {

class HumanoidCore;

/// A kit character's health: damage, healing, death and revival.
class HumanoidHealth : public Behaviour {
public:
    static constexpr const char* kVersion = "1.0.0";

    Ref<HumanoidCore> humanoidCore;
    int health = 100;
    int maxHealth = 100;
    bool isDead = false;
    /// The new health, for the player's character only.
    Event<int> OnHealthChange;
    /// Raised by the kill of an NPC, for its behaviour to go idle and drop its destination.
    Event<> OnNpcKilled;

    bool IsDead() const { return isDead; }
    int GetHealth() const { return health; }
    /// No limit and no event.
    void SetHealth(int hp) { health = hp; }
    void Heal(int hp);
    void Damage(int hp);
    void Kill();
    void Revive();

    void onCreate();

private:
    bool IsPlayer() const;
};

} // namespace Pelvra::Player
