/*
 * Keeps the names shared between the kit's code and its animator graphs in one place. Parameters
 * and states are animation ids, while clip events are plain strings, because the listener compares
 * them with the event's name. A name changed here must change in the graphs and clips too.
 */
#pragma once

#include "engine/animation/AnimatorGraph.h"

/// The humanoid kit's animator contract: the parameters, states and events that its characters' graphs must have.
namespace Pelvra::Player::anim {

using engine::AnimationId;

inline constexpr AnimationId kMove = "Move";
inline constexpr AnimationId kClimb = "Climb";
inline constexpr AnimationId kAxisX = "AxisX";
inline constexpr AnimationId kAxisY = "AxisY";
inline constexpr AnimationId kGrounded = "Grounded";
inline constexpr AnimationId kSpeed = "Speed";
inline constexpr AnimationId kHoldingWeapon = "HoldingWeapon";
// HumanoidCore eases this towards 0 for crouching, 1 for upright, 2 for aiming and 3 for aiming
// unarmed with melee allowed.
inline constexpr AnimationId kState = "State";
inline constexpr AnimationId kJumpForward = "Jump Forward";
inline constexpr AnimationId kJumpStanding = "Jump Standing";
inline constexpr AnimationId kCanAttack = "CanAttack";
inline constexpr AnimationId kCanAttackCombo = "CanAttackCombo";
inline constexpr AnimationId kCanAttackComboFinish = "CanAttackComboFinish";
inline constexpr AnimationId kSwimming = "Swimming";
inline constexpr AnimationId kLeftFootCurve = "LeftFootCurve";
inline constexpr AnimationId kRightFootCurve = "RightFootCurve";

// This has the same text as the kGrounded parameter but names a state, which HumanoidCore compares
// with the current state of layer 0.
inline constexpr AnimationId kGroundedState = "Grounded";
inline constexpr AnimationId kGetUpFront = "Get Up Front";
inline constexpr AnimationId kGetUpBack = "Get Up Back";

inline constexpr const char* kPlayPathMaker = "PlayPathMaker";
inline constexpr const char* kResetPathMaker = "ResetPathMaker";
inline constexpr const char* kNextClimbState = "NextClimbState";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kResetAttackState = "ResetAttackState";
inline constexpr const char* kPunchHit = "PunchHit";
inline constexpr const char* kKickHit = "KickHit";

} // namespace Pelvra::Player::anim
