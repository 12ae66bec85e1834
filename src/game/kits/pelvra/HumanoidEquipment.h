#pragma once

#include "engine/Prelude.h"

namespace Pelvra::Player {

class HumanoidCore;

/// Selects a weapon slot of its character.
class HumanoidEquipment : public Behaviour {
public:
    Ref<HumanoidCore> humanoidCore;
    /// The last slot asked for.
    int weaponSlot = 0;

    void UseEquipment(int itemSlot);

    void onCreate();
};

} // namespace Pelvra::Player
