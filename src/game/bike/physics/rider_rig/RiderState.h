#pragma once

// The rider rig's run-time fields, by concern.

#include "engine/Prelude.h"

namespace Brivo_Pro {

struct RiderPoseState {
    float currentSpeed = 0; ///< Negative when reversing.
    float currentLeanAngle = 0;
    Vec3 leanPosOffsetForHip;
    Vec3 leanRotOffsetForHip;
    Vec3 leanRotOffsetForSpine;
    float leanLerp = 0;
    float stuntGroundHandWeight = 0;
    float elbowLerp = 0;
    bool passoDaReAtivo = false;

    // Local positions at rest
    Vec3 leftLegHint_InitalPos;
    Vec3 rightLegHint_InitalPos;
    Vec3 leftlegReverseTargetInitialPos;
    Vec3 rightlegReverseTargetInitialPos;
    Vec3 headRestLocal;
    Vec3 leftHandHintRest;
    Vec3 rightHandHintRest;
};

struct RiderWheelieState {
    float wheelieBlendLerp = 0;
    float corpoNoGrauLerp = 0;
    float wheeliePullLerp = 0;
    float wheelieRiseLerp = 0;
    float saveLerp = 0;
    float entradaRetaFator = 0;
    float troncoRetoFator = 1;
    float curvaPeitoFator = 1;
    float bundaLiberada = 1; ///< How free the hips are to slide towards the curve.
    float frenteNoChaoHa = 1;
    float bodyLeanSide = 1;
    float bodyLeanSmoothed = 0;

    bool popWasPressed = false;
    bool popActive = false;
    float popTimer = 0;
    float popSide = 0;
    float popSideEnvelope = 0;
    float fimDoGesto = -10;

    bool travaAtiva = false;
    bool travaUsada = false;
    bool saindoDaTrava = false;
    bool entradaVirando = false; ///< The wheelie began while steering.
    float ladoDaEntrada = 1;
    float lateralDaTrava = 0;
    float ultimoLateral = 0;
    float saidaDaTrava = 0;
    float tempoDaTrava = 0;

    float puxadaNaCurvaTempo = -1; ///< Negative when idle.
    bool puxadaNaCurvaViuSubir = false;
    float puxadaNaCurvaSubida = 0;
    float puxadaNaCurvaMaiorGrau = 0;
    float puxadaNaCurvaCorte = 1;
    bool puxadaNaCurvaCortando = false;
    bool puxadaNaCurvaUsada = false;
    float puxadaNaCurvaLado = 0;
};

/// What the body feels, sampled each physics step in the axes of the bike's `Rotator`.
struct RiderSpringInput {
    Vec3 molejoEntrada; ///< m/s²
    Vec3 molejoAcelFiltrada;
    float molejoLateralLento = 0;
    float molejoVerticalLento = 0;
    Vec3 molejoVelAnterior;
    bool molejoTemAmostra = false;
    bool molejoNoChaoAntes = false;
    float molejoTempoNoAr = 0;
    Vec3 molejoVelNoAr;
    float molejoDesdeOPouso = 1;
};

struct RiderSpringState {
    Vec3 molejoX;
    Vec3 molejoV;
    float molejoPeso = 0;
    float gingaFase = 0;
    float gingaPeso = 0;

    // This frame's output
    bool molejoAtivo = false;
    Vec3 molejoQuadrilLocal;
    float molejoArfagem = 0;
    float molejoRolagem = 0;
    float molejoAceno = 0;
};

} // namespace Brivo_Pro
