#pragma once

// The rider rig's wiring and tuning, by concern. `BikerAnimationController` inherits them all.
// Metres, degrees and seconds; a "speed" or "response" with no unit is a rate in 1/s.

#include "engine/Prelude.h"

namespace Brivo_Pro {

/// The poses that the rig blends between. Each shares its parent's axes with the rig target that follows it.
struct RiderPoseSources {
    Ref<Transform> hipIdleTarget;
    Ref<Transform> hipNormalSpeedTarget;
    Ref<Transform> hipHighSpeedTarget;
    Ref<Transform> hipInAirTarget;
    Ref<Transform> hipReverseTarget;
    Ref<Transform> spineIdleTarget;
    Ref<Transform> spineNormalSpeedTarget;
    Ref<Transform> spineHighSpeedTarget;
    Ref<Transform> spineReverseTarget;
    Ref<Transform> leftlegIdleTarget;
    Ref<Transform> leftlegInMotionTarget;
    Ref<Transform> leftlegReverseTarget;
    Ref<Transform> rightlegIdleTarget;
    Ref<Transform> rightlegInMotionTarget;
    Ref<Transform> rightlegReverseTarget;
    Ref<Transform> leftHandTarget;
    Ref<Transform> rightHandTarget;
    Ref<Transform> leftHandReverseTarget;
    Ref<Transform> rightHandReverseTarget;
};

/// The objects that the rig's constraints follow.
struct RiderRigTargets {
    Ref<Transform> hipTarget_rig;
    Ref<Transform> spineRootTarget_rig;
    Ref<Transform> spineTipTarget_rig;
    Ref<Transform> rightLegTarget_rig;
    Ref<Transform> rightLegHint_rig;
    Ref<Transform> leftLegTarget_rig;
    Ref<Transform> leftLegHint_rig;
    Ref<Transform> rightHandTarget_rig;
    Ref<Transform> leftHandTarget_rig;
    Ref<Transform> headLookAtTarget_rig;
    Ref<Transform> leftHandHint_rig;
    Ref<Transform> rightHandHint_rig;
};

struct RiderPoseSettings {
    // At full lean
    float maxHipPosOffset = 0.2f;
    float maxHipRotOffset = 20;
    float maxSpineRotOffset = 10;
    float maxKneeOffset = 0.2f;

    float spineTipOffset = 10;       ///< Pitch of the upper spine over the lower.
    float maxChestForwardAngle = 85; ///< 0 or less is no cap.
    float leanSpeed = 20;
    float transitionSpeed = 5;
    float externalBodyLeanScale = 1;
    float externalChestForward = 0;

    // Legs
    float normalSpeedThreshold = 1; ///< m/s
    float highSpeedThreshold = 10;  ///< m/s
    int faseForcadaDasPernas = -1;  ///< A phase to hold until the bike moves; -1 for none.
    bool reSemPasso = false;        ///< With the reverse phase forced, the feet do not step.
    bool pernasNoEstribo = false;   ///< The feet stay on the pegs even at rest.
    bool useReverseLegAnimation = true;
    float reverseStepHeight = 0.25f;
    float reverseStepDistance = 0.5f;
    float reverseStepSpeed = 5; ///< rad/s

    // The head looks at the road as the front comes up
    float headLookFullAngle = 35;
    float headLookDistance = 9;
    float headLookHeight = 1.5f;
    float headLookSpeed = 8;

    // Arms
    float maxHandReach = 0.97f; ///< Share of the arm's length; 0 or less is no limit.
    float elbowOutOffset = 0.13f;
    float elbowOutWheelieExtra = 0.5f;
    float elbowResponse = 8;
};

struct RiderWheelieSettings {
    float wheelieAnimSpeed = 5;
    float wheelieRiseReference = 15; ///< deg/s that count as a full rise.
    float wheeliePullSpeed = 16;
    float wheeliePullBackOffset = 0;
    float wheeliePullBackSpineAngle = 0;
    float wheelieSeatBackOffset = 0;
    float wheelieSeatDropOffset = -0.02f;
    float wheelieChestForwardAngle = 26;
    float wheelieBodyTransitionSpeed = 20;

    // Counter-lean
    float normalCounterLeanAngle = 16;
    float wheelieBaseLeanAngle = 16;
    float wheelieCounterLeanAngle = 30;
    float wheelieCounterLeanFullAngle = 15;
    float wheelieRiseLeanBoost = 1.6f;
    float wheelieCounterLeanFollowsRoll = 1;
    float wheelieCounterLeanLead = 0.1f;
    float wheelieBaseLeanReleaseRate = 40; ///< deg/s of roll.
    float wheelieBodyLeanSpeed = 12;
    float wheelieBodySwapSpeed = 0; ///< deg/s; 0 is no cap.
    float wheelieHipFollowsCounterLean = 0;
    float wheelieHipSideOffset = 0.07f;

    // The entry lock holds the torso on one side as the front comes up; its speeds are in deg/s
    float grauEntraReto = 0;
    float wheelieEntrySideSpeed = 150;
    float wheelieEntrySettleSpeed = 90;
    float wheelieEntryReturnSpeed = 15;

    // In a curve
    float curvaPeitoParaFrente = 15;
    float curvaPeitoNoFinal = 1.5f; ///< An exponent.
    float curvaSemTorcer = 1;
    float puxadaNaCurvaAngulo = 30;
    float puxadaNaCurvaDuracao = 0.9f;

    // The rescue pose, when about to loop out
    float saveStartAngle = 95;
    float saveFullAngle = 112;
    float saveHipBack = 0.06f;
    float saveHipLift = 0;
    float saveChestForward = 42;
    float saveResponse = 10;

    // The pop: a dip and a tug at each press of the wheelie control
    float popDuration = 0.5f;
    float popTransitionSpeed = 25;
    float popMaxStartAngle = 12;
    float popAnticipation = 0.1f;
    float popAnticipationAmount = 0.6f;
    float popAttack = 0.05f;
    float popBackOffset = -0.21f;
    float popLiftOffset = 0.06f;
    float popSpineAngle = 9;
    float popSideAngle = 42;
};

/// The body spring (molejo) with its sway (ginga), and the jolt (tranco).
struct RiderSpringSettings {
    bool molejoLigado = false;
    float molejoIntensidade = 1;
    float molejoFrequencia = 2.2f; ///< Hz
    float molejoAmortecimento = 0.45f;
    float molejoFrenteTras = 1;
    float molejoLateral = 1;
    float molejoVertical = 1;
    float molejoTronco = 1;
    float molejoCabeca = 0.6f;
    float molejoLimite = 0.06f;
    float molejoNoGrau = 0.25f;        ///< The share kept in a full wheelie.
    float molejoPrimeiraPessoa = 0.4f; ///< The share kept in the first-person view.
    float gingaAmplitude = 0;
    float gingaRitmo = 0.8f; ///< Hz
    float gingaAteKmh = 60;

    float trancoRecuoDoQuadril = 0.03f;
    float trancoTronco = 8;
    float trancoFrequencia = 2.5f; ///< Hz
    float trancoAmortecimento = 0.6f;
};

} // namespace Brivo_Pro
