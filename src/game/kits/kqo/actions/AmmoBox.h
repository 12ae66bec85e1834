#pragma once

#include "engine/Prelude.h"

#include <string>

namespace KqoTPS::WeaponSystem {

/// A can of rounds: the player walking into it with a gun in hand takes them, and the can goes.
class AmmoBox : public Behaviour {
public:
    /// Fits any gun; else the name of the one it fits.
    static constexpr const char* kAnyWeapon = "AnyWeapon";

    int AmmoCount = 32;
    /// Spawned where the can stood, and gone after 5 s.
    Ref<SceneObject> Effect;
    std::string WeaponName = kAnyWeapon;

    void onTriggerEnter(Ref<Collider> other);

private:
    bool m_Taken = false;
};

} // namespace KqoTPS::WeaponSystem
