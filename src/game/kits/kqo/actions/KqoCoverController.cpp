#include "game/kits/kqo/actions/KqoCoverController.h"

#include "game/kits/kqo/actions/KqoCoverTrigger.h"
#include "game/kits/kqo/actions/KqoInteractionSystem.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoMath.h"
#include "game/kits/kqo/core/KqoPauseGame.h"
#include "game/kits/kqo/input/KqoPlayerCharacterInputAsset.h"

namespace KqoTPS::ActionScripts {

Vec3 KqoCoverController::Up() const {
    return TPSCharacter ? TPSCharacter->Up() : transform()->up();
}

void KqoCoverController::FindTrigger() {
    const Vec3 at = transform()->position();
    // A little above the feet, so that a trigger laid on the ground holds him.
    const Vec3 probe = at + Up() * 0.3f;
    if (m_Trigger && m_Trigger->isActiveAndEnabled() && m_Trigger->Contains(probe)) return;
    // Put somewhere else, or the cover gone: he stands free.
    LeaveCover();
    m_Trigger = nullptr;
    for (KqoCoverTrigger* trigger : KqoCoverTrigger::All())
        if (trigger->Contains(probe)) {
            m_Trigger = trigger->get<KqoCoverTrigger>();
            break;
        }
}

void KqoCoverController::BlockInteractions(bool block) {
    if (!m_Search) m_Search = get<InteractionSystem::KqoInteractionSystem>();
    if (!m_Search) return;
    // Only what this took is given back: a drive's hold on them is its own.
    if (block) {
        if (!m_Search->BlockInteractions) m_Search->BlockInteractions = m_Blocking = true;
    } else if (m_Blocking) {
        m_Search->BlockInteractions = m_Blocking = false;
    }
}

void KqoCoverController::TakeCover() {
    if (m_Covering || !m_Trigger || !TPSCharacter) return;
    KqoCharacterController& character = *TPSCharacter;
    if (character.IsDead || character.IsRagdolled || character.IsDriving || !character.IsGrounded) return;
    m_Covering = true;
    m_WasCrouched = character.IsCrouched;
    m_Low = m_Trigger->Height() < LowCoverHeight;
    if (m_Low) character.SetCrouch(true);
    if (character.IsProne) character.SetProne(false);
}

void KqoCoverController::LeaveCover() {
    if (!m_Covering) return;
    m_Covering = false;
    if (TPSCharacter && m_Low && !m_WasCrouched) TPSCharacter->SetCrouch(false);
    m_Low = false;
}

void KqoCoverController::onDisable() {
    LeaveCover();
    BlockInteractions(false);
}

void KqoCoverController::onUpdate() {
    if (!TPSCharacter) return;
    KqoCharacterController& character = *TPSCharacter;
    const bool able = !character.IsDead && !character.IsRagdolled && !character.IsDriving;
    FindTrigger();
    if (!able || !m_Trigger || (m_Covering && !character.IsGrounded && !character.IsJumping)) LeaveCover();
    if (m_Covering && character.IsJumping) LeaveCover();

    const bool input = character.UseDefaultControllerInput && character.Inputs && !KqoPauseGame::IsPaused();
    if (able && m_Trigger && input && character.Inputs->IsInteractTriggered()) {
        if (m_Covering)
            LeaveCover();
        else
            TakeCover();
    } else if (able && m_Trigger && AutoMode && !m_Covering && character.IsGrounded) {
        TakeCover();
    }
    // The key belongs to the cover while one is at hand.
    BlockInteractions(able && m_Trigger);
    if (m_Covering) HoldToWall(character);
}

void KqoCoverController::HoldToWall(KqoCharacterController& character) {
    const KqoCoverTrigger& trigger = *m_Trigger;
    const Vec3 up = Up();
    const Vec3 at = transform()->position();
    const Vec3 intoWall = KqoMath::Normalized(KqoMath::Across(trigger.transform()->forward(), up));
    const Vec3 along = KqoMath::Normalized(KqoMath::Across(trigger.transform()->right(), up));
    if (intoWall == Vec3{} || along == Vec3{}) {
        LeaveCover();
        return;
    }
    // The move as the controller read it this frame, in the world.
    const Vec3 wish = KqoMath::Finite(Vec3{character.HorizontalX, 0, character.VerticalY});
    if (dot(wish, -intoWall) > LeaveInput) {
        LeaveCover();
        return;
    }

    // Where along the line he may stand: within its ends by his own width.
    const Vec3 left = trigger.LeftEnd();
    const float width = trigger.Width();
    const float margin = math::min(character.Radius, width / 2);
    const float t = math::clamp(dot(at - left, along), margin, width - margin);
    float slide = dot(wish, along);
    if ((t <= margin + 0.01f && slide < 0) || (t >= width - margin - 0.01f && slide > 0)) slide = 0;
    const Vec3 spot = left + along * t - intoWall * (character.Radius + WallGap);
    // Pulled onto his spot off the wall, as he slides along it.
    const Vec3 gap = KqoMath::Across(spot - at, up);
    const Vec3 pull = gap * 4.f;
    Vec3 move = along * slide + pull;
    if (move.length() > 1) move = move.normalized();
    character.MoveWorld(move, false);
    character.HorizontalX = wish.x;
    character.VerticalY = wish.z;

    // A low wall is looked over to aim; otherwise he keeps down behind it.
    const bool aiming = character.IsAiming || character.FiringMode;
    if (m_Low && character.IsCrouched == aiming) character.SetCrouch(!aiming);
    if (!aiming) character.DoLookAt(at + intoWall * 10 + up * 1.5f);
}

} // namespace KqoTPS::ActionScripts
