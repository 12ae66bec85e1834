#pragma once

#include "engine/Prelude.h"
#include "game/kits/kqo/core/KqoTPSAction.h"

namespace KqoTPS::ActionScripts {
class KqoCoverTrigger;
}

namespace KqoTPS::InteractionSystem {
class KqoInteractionSystem;
}

namespace KqoTPS::ActionScripts {

/// The player's cover: inside a cover trigger the interact key puts him against its wall, crouched behind a low one,
/// facing it; the move slides him along it within the trigger's ends, aiming raises him over a low wall, and the key
/// again, a push away from the wall, a jump or anything that takes his legs lets him go.
class KqoCoverController : public KqoTPSActions::KqoTPSAction {
public:
    static constexpr int kOrder = 6; // after the controller's input, which it turns along the wall

    /// Takes cover on entering a trigger, without the key; the prompt then stays hidden.
    bool AutoMode = false;
    /// Walls lower than this are hidden behind crouched.
    float LowCoverHeight = 1.5f;
    /// Between his capsule and the wall.
    float WallGap = 0.08f;
    /// How much of the move must point away from the wall to step out.
    float LeaveInput = 0.6f;

    /// The trigger he stands in, or covers at.
    const Ref<KqoCoverTrigger>& CurrentCoverTrigger() const { return m_Trigger; }
    bool IsCovering() const { return m_Covering; }
    /// Away from the ground he stands on.
    Vec3 Up() const;

    void TakeCover();
    void LeaveCover();

    void onUpdate();
    void onDisable();

private:
    void FindTrigger();
    void HoldToWall(KqoCharacterController& character);
    void BlockInteractions(bool block);

    Ref<KqoCoverTrigger> m_Trigger;
    Ref<InteractionSystem::KqoInteractionSystem> m_Search;
    bool m_Covering = false;
    bool m_WasCrouched = false;
    bool m_Low = false;
    bool m_Blocking = false;
};

} // namespace KqoTPS::ActionScripts
