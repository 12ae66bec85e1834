#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// How a bike treats its rider. Metres, seconds and degrees; a window is a stretch of a clip's normalised time.
struct AjustesDoPiloto {
    // The bike's own rider rig
    bool m_HideProceduralRider = true;
    bool m_DisableBikeRagdoll = true; ///< The controller's own crash would fight with the falls handled here.
    bool m_TargetsAuthored = false;   ///< Off, the seat and limb targets are put on the rig when it first rests.

    // Getting on and off
    float m_MaxMountDismountSpeed = 2;
    float m_MaxTiltAngle = 45;
    float m_MaxDismountWheelieAngle = 15;
    bool m_CorrigirMontagem = true; ///< Carries the character's root so that his hips land on the seat.
    bool m_CorrigirDescida = true;  ///< The same on the way down, so that he ends beside the bike.
    bool m_MaosNaMontada = true;
    bool m_PesNaMontada = true;
    Vec2 m_JanelaHorizontalDaMontagem{0.1f, 0.7f};
    Vec2 m_JanelaVerticalDaMontagem{0.45f, 0.68f};
    Vec2 m_JanelaMaoDePerto{0.12f, 0.40f};
    Vec2 m_JanelaMaoDeLonge{0.40f, 0.66f};
    float m_LiftDuration = 2.7f; ///< Of the lift clip at its natural speed.
    float m_CameraBlendDuration = 0.8f;

    // The riding pose
    float m_PoseBlendDuration = 0.5f;
    float m_RiderFitWeight = 1; ///< 0 leaves the pose as the rig has it.
    bool m_QuadrilNoCentroDoBanco = true;
    bool m_PesNosPontosDasFases = false; ///< The feet follow the rig's leg targets, not the bike's foot targets.
    float m_GiroDoPeNoFreio = 14;

    // Hands and elbows
    bool m_MaoSegueAManopla = true; ///< Makes up for the rig's own arm falling short of the grip.
    float m_MaximoQueAMaoVolta = 0.15f;
    bool m_MaosPresasNoGrau = true;
    bool m_MaosSempreNaManopla = true;
    float m_GiroDoAcelerador = 40;
    float m_PunhoNaReduzida = 0.85f; ///< Share of a downshift's blip that the wrist shows.
    float m_ElbowOutAngle = 35;      ///< Least angle of the elbow from straight down.
    float m_ElbowOutWheelieAngle = 55;
    float m_GiroSomeBaixoInicio = 0.97f; ///< Cosines to straight down between which the elbow's swing fades out.
    float m_GiroSomeBaixoFim = 0.995f;

    // The kickstand
    std::string m_KickstandName = "PeApoioMoto";
    Vec3 m_KickstandClosedAngles;
    Vec3 m_KickstandOpenAngles{300.0004f, 89.9999f, 270.0001f};
    float m_KickstandDuration = 0.35f;
    bool m_ChutarODescanso = true;
    bool m_ChutaComOPeEsquerdo = true;
    float m_DuracaoDoChute = 0.55f;
    float m_AlturaDoChute = 0.06f;    ///< How far under the stand the foot passes.
    float m_AlcanceDoDescanso = 0.2f; ///< From the hinge to where the foot meets it.

    // A foot on the ground in a slow wheelie
    bool m_ApoiarOPeNoChao = true;
    bool m_ApoiarOsDoisPes = false;
    float m_AnguloDoApoioNoGrau = 20;         ///< The support is full from this wheelie angle.
    float m_VelocidadeDoApoioNoGrau = 2.5f;   ///< The foot is up from this speed,
    float m_VelocidadeDeApoioTotalNoGrau = 1; ///< and fully down up to this one;
    float m_FolgaDoApoio = 2;                 ///< both grow by this much while it is down.
    float m_TempoMinimoDoApoio = 1.6f;
    float m_TempoParaLevantar = 1;
    float m_SuavidadeDoApoio = 2.5f; ///< Weight a second.
    float m_AberturaDoApoio = 0.16f; ///< Keeps the foot from landing under the bike.
    float m_InclinacaoQueComecaALevantar = 5;
    float m_InclinacaoQueLevantaOPe = 13;
    float m_AlturaDoTornozelo = 0.143f;
    float m_RecuoDoQuadrilNoApoio = 0.15f;
    float m_QuedaDoQuadrilNoApoio = 0.1f;
    float m_GrauQueRecolheOPe = 80; ///< 0 never tucks the feet.
    float m_FolgaDoGrauQueRecolhe = 5;

    // The handlebar
    bool m_GuidaoContraOCorpo = true; ///< In a straight wheelie the bars turn against the rider's lean.
    float m_AnguloDoGuidaoNoGrau = 12;
    float m_CorpoParaGuidaoCheio = 16;
    float m_VelocidadeDoGuidao = 120;
    float m_ComandoQueCalaOCorpo = 0.15f;   ///< Steering input from which the bars ignore the body; 0 is never.
    float m_TetoDoGuidaoNaMaoNoAsfalto = 0; ///< 0 is no cap.
    float m_MaoNoChaoAcimaDeNaMoto = 0;     ///< 0 leaves the trick's own angle.

    // Parked
    bool m_KeepParkedSteering = true;
    float m_ParkedLeanAngle = 8; ///< Positive leans left.
    float m_ParkedLeanDuration = 0.6f;
    bool m_RecuperarMotoPerdida = true;
    float m_AlturaParaConsiderarPerdida = 2;
    float m_TempoParaRecuperar = 3;

    // Crashes
    float m_AlturaLivreDasCascas = 0.22f; ///< Anything lower passes under the tyre shells and is ridden over.
    bool m_FallEnabled = true;
    float m_FallWheelieAngle = 118;
    float m_FallImpactSpeed = 8; ///< Impulse over mass.
    float m_FallMinImpactHeight = 0.35f;
    float m_FallApproachSpeed = 6;
    float m_FallFrontalAngle = 45; ///< A wider hit is a scrape.
    float m_FallEjectDistance = 1.2f;
    float m_DownedLeanAngle = 84;
    float m_DownedSettleDuration = 0.7f;

    // Diagnostics
    bool m_LogStateChanges = false;
    bool m_TelemetryEnabled = false;
};

} // namespace KelsaBikeIntegration
