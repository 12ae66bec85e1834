#pragma once

#include "engine/Prelude.h"
#include "engine/animation/Animator.h"
#include "game/kits/pelvra/core/EditorGuide.h"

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

    // Internal state, open to tests.
    Ref<Animator> animator;
    bool isPlayerAnimatorNull = true;
    float rightHandWeight = 0;
    float leftHandWeight = 0;
    float rightHandRotWeight = 0;
    float leftHandRotWeight = 0;
    float lookAtWeight = 0;
    Vec3 rightFootPosition;
    Vec3 leftFootPosition;
    /// Zero when no ground was found under the foot.
    Vec3 rightFootIkPosition;
    Vec3 leftFootIkPosition;
    Quat rightFootIkRotation = Quat::identity();
    Quat leftFootIkRotation = Quat::identity();
    float lastRightFootPositionY = 0;
    float lastLeftFootPositionY = 0;
    float lastPelvisPositionY = 0;
    /// The two foot rays of the last step, yellow, while `debug` is on.
    std::array<std::optional<Core::GuideLine>, 2> debugLines;

    void LerpLookAtWeight(float to, float t);
    void LerpLeftHandWeight(float to, float t);
    void LerpRightHandWeight(float to, float t);
    void LerpLeftHandRotWeight(float to, float t);
    void LerpRightHandRotWeight(float to, float t);
    bool CanMovePelvis() const;

    void onStart();
    void onPhysicsStep();
    void onAnimatorIk(int layer);

private:
    void AdjustFeetTarget(Vec3& feetPosition, HumanBone foot);
    void FeetPositionSolver(Vec3 fromSkyPosition, Vec3& feetIkPosition, Quat& feetIkRotation,
                            std::optional<Core::GuideLine>& line);
    void MovePelvisHeight();
    void MoveFeetToIkPoint(Limb foot, Vec3 positionIkHolder, Quat rotationIkHolder, float& lastFootPositionY);
};

} // namespace Pelvra::Player
