#pragma once

#include "engine/Prelude.h"
#include "engine/animation/Animator.h"

namespace Pelvra::Player {

class HumanoidCore;

/// Places a kit character's hands, feet, pelvis and gaze over the animation. The climb writes the hand targets and
/// the drivers the look-at point.
class IKControl : public Behaviour {
public:
    Ref<HumanoidCore> humanoidCore;
    float defaultHandLerpSpeed = 6;
    float weaponHandLerpSpeed = 10;
    float climbHandLerpSpeed = 4;
    Vec3 rightHandPos;
    Vec3 leftHandPos;
    Quat rightHandRot = Quat::identity();
    Quat leftHandRot = Quat::identity();
    Vec3 lookAtPosition;
    Ref<Transform> head;
    bool enableFeetIk = true;
    bool enableFeetIkRotation = true;
    bool enableFeetIkPelvisAdjustment = false;
    bool useAnimationCurve = true;
    float heightFromGroundRaycast = 0.5f;
    float raycastDownDistance = 0.35f;
    LayerMask environmentLayer = 0;
    float pelvisOffset = 0;
    float pelvisUpAndDownSpeed = 0.28f;
    float feetToIkPositionSpeed = 0.5f;
    std::string leftFootAnimVariableName = "LeftFootCurve";
    std::string rightFootAnimVariableName = "RightFootCurve";
    bool debug = false;
};

} // namespace Pelvra::Player
