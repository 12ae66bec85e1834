// Blending the rig's targets towards the pose sources, limb by limb.

#include "engine/animation/constraints/TwoBoneConstraint.h"
#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace Brivo_Pro {
namespace {

constexpr float kSteering = 0.01f;
/// How far the hips drop for each metre that they slide off the seat.
constexpr float kHipDrop = 0.5f;

void BlendTowards(Transform& target, const Pose& goal, float rate) {
    const float share = rate * Time::delta();
    target.setPose(lerp(target.position(), goal.position, share), slerp(target.rotation(), goal.rotation, share));
}

} // namespace

void BikerAnimationController::UpdateLeanOffsets() {
    const BrivoBikeController& bike = *bikeController;
    Approach(leanLerp, math::abs(bike.CurrentSteerInput) > kSteering ? 1 : 0, Time::delta() * leanSpeed);
    if (popActive || bike.EmpinadaParaACurva()) entradaRetaFator = 1;

    const float lean = currentLeanAngle / bike.bikeSettings.maxLeanAngle;
    // Only the hips lose their lean here; the spine keeps it whole. With both factors at 1 the
    // hips stay centred however far the bike leans.
    const float hipLean = lean * (1 - entradaRetaFator * math::clamp01(grauEntraReto));
    const float slide = -hipLean * maxHipPosOffset;
    // The drop uses the size of the slide, so either side lowers the hips: half lean with an
    // offset of 0.2 m slides them 0.1 m and drops them 0.05 m.
    leanPosOffsetForHip = {slide, -kHipDrop * math::abs(slide), 0};
    leanRotOffsetForHip = {0, 0, hipLean * maxHipRotOffset * leanLerp};
    leanRotOffsetForSpine = {0, 0, lean * maxSpineRotOffset};
    ApplyWheeliePose();
}

// Builds the world pose that a body target blends towards: the source, moved and turned by the
// offsets in its own axes, then pulled towards the ground-hand pose by its weight, which at 1
// replaces it.
Pose BikerAnimationController::BodyGoal(const Transform& source, Vec3 positionOffset, Vec3 rotationOffset,
                                        const Pose& groundHandPose) const {
    Pose goal{source.transformPoint(positionOffset), source.rotation() * Quat::euler(rotationOffset)};

    // Rolling about a pitched source's own axis would twist the torso; about the bike's it only leans.
    if (troncoRetoFator > 0 && rotationOffset.z != 0 && source.parent()) {
        // The roll goes on the left, about the parent's forward axis in world space, while pitch
        // and yaw stay on the source's own axes.
        const Quat untwisted = Quat::angleAxis(rotationOffset.z, source.parent()->forward()) * source.rotation() *
                               Quat::euler(rotationOffset.withZ(0));
        goal.rotation = slerp(goal.rotation, untwisted, troncoRetoFator * math::clamp01(curvaSemTorcer));
    }
    if (stuntGroundHandWeight <= 0) return goal;
    return {lerp(goal.position, groundHandPose.position, stuntGroundHandWeight),
            slerp(goal.rotation, groundHandPose.rotation, stuntGroundHandWeight)};
}

float BikerAnimationController::TransitionRate() const {
    // Taking the larger of the two means that a pop can speed the blend up but not slow it down.
    return popActive ? math::max(transitionSpeed, popTransitionSpeed) : transitionSpeed;
}

// Later choices win: being in the air beats standing still or reversing, which beats the speed
// phases.
void BikerAnimationController::UpdateHips() {
    Ref<Transform> source = FaseRapida() ? hipHighSpeedTarget : hipNormalSpeedTarget;
    if (FaseParado()) source = FaseDeRe() ? hipReverseTarget : hipIdleTarget;
    if (!bikeController->bikeIsGrounded) source = hipInAirTarget;

    TirarDaPosicao(*hipTarget_rig, molejoNoQuadril);
    TirarDaPosicao(*hipTarget_rig, trancoNoQuadril);
    BlendTowards(*hipTarget_rig,
                 BodyGoal(*source, leanPosOffsetForHip, leanRotOffsetForHip, hipNormalSpeedTarget->pose()),
                 TransitionRate());
    SomarAoQuadril(*source);
}

// Both spine targets follow one source and differ only by the tip's extra pitch, but each needs
// its own record of what was added, as their limits and turns are undone separately.
void BikerAnimationController::UpdateSpine() {
    Ref<Transform> source = FaseRapida() ? spineHighSpeedTarget : spineNormalSpeedTarget;
    if (FaseParado()) source = FaseDeRe() ? spineReverseTarget : spineIdleTarget;
    BlendSpineTarget(*spineRootTarget_rig, *source, 0, somaNaRaiz);
    BlendSpineTarget(*spineTipTarget_rig, *source, spineTipOffset, somaNaPonta);
}

void BikerAnimationController::BlendSpineTarget(Transform& target, const Transform& source, float extraPitch,
                                                SomaNaColuna& soma) {
    // Undone in the reverse of the order in which SomarAColuna applied them; otherwise a little
    // rotation would stay behind each frame.
    TirarMolejoDaColuna(target, soma);
    TirarTrancoDaColuna(target, soma);

    const Vec3 pitch(extraPitch, 0, 0);
    const Pose groundHandPose = spineNormalSpeedTarget->pose() * Pose{{}, Quat::euler(pitch)};
    float rate = TransitionRate();
    // The wheelie's rate comes in with its blend, and only when it is the faster one.
    if (wheelieBodyTransitionSpeed > rate) Approach(rate, wheelieBodyTransitionSpeed, wheelieBlendLerp);
    BlendTowards(target, BodyGoal(source, {}, PeitoLimitado(source) + pitch, groundHandPose), rate);
    SomarAColuna(target, source, soma);
}

/// Degrees that the chest may still pitch forward from this source's pose.
float BikerAnimationController::FolgaDoPeito(const Transform& source) const {
    // A limit of zero or less turns the check off: with infinite room, the minimum in
    // PeitoLimitado and in SomarAColuna leaves the pitch as it is.
    if (maxChestForwardAngle <= 0) return math::kInfinity;
    // With a limit of 30 degrees, a source pitched by 12 and a tip offset of 5, 13 are left. The
    // tip's offset counts for the root too, so both get the same room.
    return maxChestForwardAngle - SignedDegrees(source.localEulerAngles().x) - spineTipOffset;
}

// The room can be negative, and then this pitches the chest back: a source 10 degrees past the
// limit gets -10 even when the lean asks for none.
Vec3 BikerAnimationController::PeitoLimitado(const Transform& source) const {
    return leanRotOffsetForSpine.withX(math::min(leanRotOffsetForSpine.x, FolgaDoPeito(source)));
}

void BikerAnimationController::UpdateLegs() {
    // By phase.
    const std::array right{rightlegInMotionTarget, rightlegIdleTarget, rightlegReverseTarget};
    const std::array left{leftlegInMotionTarget, leftlegIdleTarget, leftlegReverseTarget};
    // Indexes both arrays unchecked, so it must be 0 for in motion, 1 for idle or 2 for reverse.
    const int phase = FaseDasPernas();
    BlendTowards(*rightLegTarget_rig, right[phase]->pose(), TransitionRate());
    BlendTowards(*leftLegTarget_rig, left[phase]->pose(), TransitionRate());
}

void BikerAnimationController::UpdateHeadLook() {
    if (!headLookAtTarget_rig) return;
    Transform& target = *headLookAtTarget_rig;
    TirarDaPosicao(target, molejoNaCabeca);

    const Transform& rotator = *bikeController->bikeReferences.Rotator;
    const Vec3 level = rotator.forward().flat();
    // The flattened direction keeps a raised front wheel from lifting the gaze. When the bike
    // points almost straight up or down there is too little of it left to normalise, so the full
    // direction is used.
    const Vec3 ahead = (level.lengthSquared() < 0.0001f ? rotator.forward() : level).normalized();
    const Vec3 road = rotator.position() + ahead * headLookDistance + Vec3::up() * headLookHeight;
    // A target with no parent has no frame for its rest position, so it looks at the road at any
    // wheelie angle.
    const Vec3 rest = target.parent() ? target.parent()->transformPoint(headRestLocal) : road;
    const Vec3 goal = lerp(rest, road, Share(bikeController->wheelieAngle, headLookFullAngle, 1));
    target.setPosition(lerp(target.position(), goal, Time::delta() * headLookSpeed));
    // Added after the blend and taken off at the top of the next call, so the nod never becomes
    // part of the position that the blend starts from.
    SomarAceno();
}

void BikerAnimationController::UpdateHands() {
    const bool reversing = EmpurrandoParaTras();
    const Transform& right = reversing ? *rightHandReverseTarget : *rightHandTarget;
    const Transform& left = reversing ? *leftHandReverseTarget : *leftHandTarget;
    // The hands are set on their targets with no blend, so they don't trail behind the handlebar.
    rightHandTarget_rig->setPose(right.position(), right.rotation());
    leftHandTarget_rig->setPose(left.position(), left.rotation());
    if (maxHandReach <= 0) return;

    if (!bracosProcurados) ProcurarBracos();
    LimitarAlcanceDaMao(*leftHandTarget_rig, bracoEsquerdo);
    LimitarAlcanceDaMao(*rightHandTarget_rig, bracoDireito);
}

void BikerAnimationController::ProcurarBracos() {
    // Set before the search, so that a rig with no matching arm isn't searched again every frame.
    bracosProcurados = true;
    for (const Ref<TwoBoneConstraint>& ik : bikeController->getAllInChildren<TwoBoneConstraint>(Inactive::Include)) {
        if (!ik->target || !ik->upper || !ik->lower || !ik->end) continue;
        const Vec3 cotovelo = ik->lower->position();
        // The arm's full length, from shoulder to elbow plus elbow to hand; bending the arm
        // doesn't change it, so measuring once is enough.
        const Braco braco{ik, distance(ik->upper->position(), cotovelo) + distance(cotovelo, ik->end->position())};
        if (ik->target == leftHandTarget_rig) bracoEsquerdo = braco;
        if (ik->target == rightHandTarget_rig) bracoDireito = braco;
    }
}

/// Keeps the elbow from locking straight.
void BikerAnimationController::LimitarAlcanceDaMao(Transform& mao, const Braco& braco) const {
    if (!braco.ik || braco.comprimento <= 0) return;
    const Vec3 ombro = braco.ik->upper->position();
    const Vec3 doOmbro = mao.position() - ombro;
    // With maxHandReach at 0.95, an arm of 0.6 m reaches at most 0.57 m. A hand beyond that is
    // drawn back along its line to the shoulder, leaving the elbow some bend.
    const float alcance = maxHandReach * braco.comprimento;
    if (doOmbro.length() > alcance) mao.setPosition(ombro + doOmbro.normalized() * alcance);
}

void BikerAnimationController::UpdateKnees() {
    const float lean = math::abs(currentLeanAngle / bikeController->bikeSettings.maxLeanAngle);
    // Squares the lean up to the full angle, so small leans hardly open the knees: half lean gives
    // a quarter of the offset. Past the full angle it grows in a straight line.
    const Vec3 out = Vec3::right() * (maxKneeOffset * lean * math::min(lean, 1));
    const float share = Time::delta() * leanSpeed;
    leftLegHint_rig->setLocalPosition(lerp(leftLegHint_rig->localPosition(), leftLegHint_InitalPos - out, share));
    rightLegHint_rig->setLocalPosition(lerp(rightLegHint_rig->localPosition(), rightLegHint_InitalPos + out, share));
}

void BikerAnimationController::UpdateElbows() {
    if (!leftHandHint_rig || !rightHandHint_rig) return;
    Approach(elbowLerp, 1 + elbowOutWheelieExtra * wheelieBlendLerp, Time::delta() * elbowResponse);
    const Vec3 out = Vec3::right() * (elbowLerp * elbowOutOffset);
    // Set from the stored rest position each time, so the offset can't build up.
    leftHandHint_rig->setLocalPosition(leftHandHintRest - out);
    rightHandHint_rig->setLocalPosition(rightHandHintRest + out);
}

/// Paddling backwards: the reverse sources step in turn, and the feet follow them.
void BikerAnimationController::UpdateReverseSteps() {
    // A negative forced phase means that none is forced, and the bike's own motion decides; a
    // forced one steps only for the reverse feet, unless reSemPasso holds them still.
    const bool stepping = faseForcadaDasPernas < 0 ? useReverseLegAnimation && AndandoDeRe()
                                                   : faseForcadaDasPernas == kPesDeRe && !reSemPasso;
    if (stepping) {
        const auto stride = [this](float phase) {
            // For half the cycle the sine is negative and the clamp keeps the foot at its base
            // height while it slides along; in the other half it lifts and swings back the other
            // way.
            return Vec3(0, reverseStepHeight * math::clamp01(std::sin(phase)), reverseStepDistance * std::cos(phase));
        };
        const float phase = Time::now() * reverseStepSpeed;
        leftlegReverseTarget->setLocalPosition(leftlegReverseTargetInitialPos + stride(phase));
        // Half a cycle apart, so that one foot is down while the other is lifted.
        rightlegReverseTarget->setLocalPosition(rightlegReverseTargetInitialPos + stride(phase + math::kPi));
    } else {
        ReNaBase();
    }
    passoDaReAtivo = stepping;
}

} // namespace Brivo_Pro
