/*
 * Poses a rider by moving the targets of his rig once a frame, from the speed and lean of the
 * bike's controller. onStart puts the targets on their idle pose and records the resting positions
 * of hints, head and reverse sources. onUpdate refreshes the shared speed and lean before the pose
 * steps run. The leg phase follows from that speed unless a forced phase overrides it, and
 * onDisable takes the spring's share back off the targets.
 */
#include "game/bike/physics/BikerAnimationController.h"

#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/stunts/ManobrasDaMoto.h"

namespace Brivo_Pro {
namespace {

/// m/s, either way, at which a forced phase lets go.
constexpr float kSoltaAFaseForcada = 1;

/// Finds a missing hint by its name, and remembers where it rests.
void PrepareHandHint(const Transform& rider, Ref<Transform>& hint, std::string_view name, Vec3& rest) {
    if (!hint) hint = rider.root()->findDeep(name);
    if (hint) rest = hint->localPosition();
}

} // namespace

bool BikerAnimationController::TemRig() const {
    return bikeController && bikeController->bikeReferences.Rotator && hipTarget_rig && spineRootTarget_rig &&
           spineTipTarget_rig && leftLegTarget_rig && rightLegTarget_rig;
}

void BikerAnimationController::onStart() {
    if (!TemRig()) return;
    leftLegHint_InitalPos = leftLegHint_rig->localPosition();
    rightLegHint_InitalPos = rightLegHint_rig->localPosition();

    hipTarget_rig->setLocalPose(hipIdleTarget->localPosition(), hipIdleTarget->localRotation());
    spineRootTarget_rig->setLocalRotation(spineIdleTarget->localRotation());
    spineTipTarget_rig->setLocalRotation(spineIdleTarget->localRotation());
    rightLegTarget_rig->setLocalPosition(rightlegIdleTarget->localPosition());
    leftLegTarget_rig->setLocalPosition(leftlegIdleTarget->localPosition());

    if (headLookAtTarget_rig) headRestLocal = headLookAtTarget_rig->localPosition();
    PrepareHandHint(*transform(), leftHandHint_rig, "Left Hand Hint", leftHandHintRest);
    PrepareHandHint(*transform(), rightHandHint_rig, "Right Hand Hint", rightHandHintRest);
    ReNaBase();
}

void BikerAnimationController::onUpdate() {
    if (!TemRig()) return;
    const Vec3 velocity = bikeController->localBikeVelocity;
    stuntGroundHandWeight = KelsaBikeIntegration::ManobrasDaMoto::PesoMaoNoAsfalto(bikeController);
    currentLeanAngle = bikeController->currentLeanAngle;
    // The length covers sideways and vertical motion too; only the sign comes from the forward
    // axis. A velocity of (3, 0, -4) gives -5.
    currentSpeed = velocity.length() * math::sign(velocity.z);
    // A forced phase holds only near standstill. Past 1 m/s forwards or backwards it is dropped,
    // and the legs follow the speed again.
    if (math::abs(currentSpeed) > kSoltaAFaseForcada && faseForcadaDasPernas >= 0) {
        reSemPasso = false;
        faseForcadaDasPernas = kSemFaseForcada;
    }

    AvancarTranco();
    UpdateLeanOffsets();
    AvancarMolejo();
    UpdateHips();
    UpdateSpine();
    UpdateLegs();
    UpdateHeadLook();
    UpdateHands();
    UpdateKnees();
    UpdateElbows();
    UpdateReverseSteps();
}

/// The jolt stays on the targets, and comes off with the first blend after waking.
void BikerAnimationController::onDisable() {
    if (hipTarget_rig) TirarDaPosicao(*hipTarget_rig, molejoNoQuadril);
    if (spineRootTarget_rig) TirarMolejoDaColuna(*spineRootTarget_rig, somaNaRaiz);
    if (spineTipTarget_rig) TirarMolejoDaColuna(*spineTipTarget_rig, somaNaPonta);
    if (headLookAtTarget_rig) TirarDaPosicao(*headLookAtTarget_rig, molejoNaCabeca);
    // Comes last, because the removals above need the recorded amounts to know what to take off.
    ZerarMolejo();
}

bool BikerAnimationController::FaseParado() const {
    // The speed is signed, so with a positive threshold a bike rolling backwards counts as stopped
    // however fast it goes.
    return faseForcadaDasPernas >= 0 ? faseForcadaDasPernas != kPesNoEstribo : currentSpeed < normalSpeedThreshold;
}

bool BikerAnimationController::FaseDeRe() const {
    return faseForcadaDasPernas >= 0 ? faseForcadaDasPernas == kPesDeRe
                                     : EmpurrandoParaTras() && useReverseLegAnimation;
}

bool BikerAnimationController::FaseRapida() const {
    return faseForcadaDasPernas < 0 && currentSpeed >= highSpeedThreshold;
}

int BikerAnimationController::FaseDasPernas() const {
    // Being off the ground or pernasNoEstribo wins even over a forced phase: with kPesDeRe forced,
    // a bike in the air still gives kPesNoEstribo. The controller is tested first because the
    // calls after it may read it.
    if (!bikeController || !bikeController->bikeIsGrounded || !FaseParado() || pernasNoEstribo) return kPesNoEstribo;
    return FaseDeRe() ? kPesDeRe : kPesNoChao;
}

bool BikerAnimationController::AndandoDeRe() const {
    return currentSpeed < -0.5f;
}

bool BikerAnimationController::EmpurrandoParaTras() const {
    return AndandoDeRe() && !bikeController->isDoingBurnout;
}

float BikerAnimationController::GrauDaPose() const {
    return bikeController && !bikeController->EmPulinho ? bikeController->wheelieAngle : 0;
}

void BikerAnimationController::ReNaBase() {
    if (!leftlegReverseTarget || !rightlegReverseTarget) return;
    // During a step the sources are away from their bases, so reading them then would make the
    // step's offset permanent.
    if (passoDaReAtivo) {
        leftlegReverseTarget->setLocalPosition(leftlegReverseTargetInitialPos);
        rightlegReverseTarget->setLocalPosition(rightlegReverseTargetInitialPos);
    } else {
        leftlegReverseTargetInitialPos = leftlegReverseTarget->localPosition();
        rightlegReverseTargetInitialPos = rightlegReverseTarget->localPosition();
    }
}

} // namespace Brivo_Pro
