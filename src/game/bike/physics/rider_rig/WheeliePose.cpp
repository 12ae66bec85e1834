// The rider's body in a wheelie. It adds to the three lean offsets that the hips and the spine are then blended with.

#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace Brivo_Pro {
namespace {

constexpr float k_IntervaloEntreGestos = 0.2f;
// Rate at which the sideways lean glides back to its free value after the entry lock is broken
// off.
constexpr float k_SaidaDaTrava = 150;       ///< deg/s
constexpr float k_TetoDaPuxadaNaCurva = 48; ///< Degrees.
// The entry lock takes hold as the front passes the first angle, and lets go under the second.
constexpr float kGrauDaTrava = 3;
// Lower than the 3 degrees that start the lock, so an angle hovering around 3 can't start it over
// and over.
constexpr float kGrauDaSoltura = 1.5f;
/// Degrees of asked-for roll that count as choosing a side.
constexpr float kComandoComLado = 0.5f;
/// Seconds that a curve pull waits for the front to rise, and that it takes to be cut short.
constexpr float kEsperaDaPuxada = 0.35f;
constexpr float kCorteDaPuxada = 0.15f;

// Rates, in 1/s.
constexpr float kVoltaAoNormal = 3;
constexpr float kEndireitaOTronco = 5;
constexpr float kPrendeABunda = 6;
constexpr float kLiberaABunda = 1.5f;

} // namespace

// The order matters. The pop may start the entry lock itself, so it runs before the lock is armed.
// The sideways lean must be final before the hips slide, because they read the spine's roll, curve
// pull included.
void BikerAnimationController::ApplyWheeliePose() {
    UpdateWheelieBlends();
    const float pop = UpdatePopGesture();
    const bool empinando = popActive || bikeController->EmpinadaParaACurva();
    // Jumps to 1 during a gesture, then takes a third of a second to fade to 0.
    entradaRetaFator = empinando ? 1 : math::moveTowards(entradaRetaFator, 0, kVoltaAoNormal * Time::delta());
    ArmarTravaDaEntrada();

    PullBackInWheelie();
    TakeRescuePose();
    LeanTorsoSideways();
    SlideHipsIntoCurve();
    StraightenTorso(pop);

    leanPosOffsetForHip += Vec3(0, popLiftOffset, popBackOffset) * pop;
    leanRotOffsetForSpine.x += pop * popSpineAngle;
}

/// A hop counts as the front being down.
bool BikerAnimationController::FrenteAbaixoDe(float grau) const {
    return GrauDaPose() < grau;
}

void BikerAnimationController::UpdateWheelieBlends() {
    const float dt = Time::delta();
    const float grau = GrauDaPose();
    Approach(wheelieBlendLerp, Share(grau, bikeController->bikeWheelie.balanceAngle, 1), dt * wheelieAnimSpeed);
    Approach(corpoNoGrauLerp, Share(grau, wheelieCounterLeanFullAngle, 1), dt * wheelieAnimSpeed);

    frenteNoChaoHa = FrenteAbaixoDe(kFrontUpAngle) ? frenteNoChaoHa + dt : 0;
    // The curve pull is spent once per wheelie. It comes back only after the front has stayed down
    // long enough and no pull is still running.
    if (frenteNoChaoHa >= kFrontDownForNewWheelie && puxadaNaCurvaTempo < 0) puxadaNaCurvaUsada = false;
}

void BikerAnimationController::PullBackInWheelie() {
    const BrivoBikeController& bike = *bikeController;
    const float rising = Share(bike.wheelieAngularVelocity, wheelieRiseReference, 1);
    // A product, so lift effort without a rising front, or a rising front without effort, gives no
    // pull.
    Approach(wheeliePullLerp, bike.wheelieLiftEffort * rising, Time::delta() * wheeliePullSpeed);

    leanPosOffsetForHip.y += wheelieBlendLerp * wheelieSeatDropOffset;
    leanPosOffsetForHip.z += wheeliePullLerp * wheeliePullBackOffset + wheelieBlendLerp * wheelieSeatBackOffset;
    // The chest goes forward with the wheelie, but the pull replaces that angle rather than adding
    // to it. With the default 26 and 0 degrees, a full wheelie blend and half a pull give 13.
    leanRotOffsetForSpine.x +=
        math::lerp(wheelieBlendLerp * wheelieChestForwardAngle, wheeliePullBackSpineAngle, wheeliePullLerp) +
        externalChestForward;
}

void BikerAnimationController::TakeRescuePose() {
    // With the defaults the danger starts at 95 degrees and is full at 112, so 103.5 is halfway.
    const float danger = Ramp(bikeController->wheelieAngle, saveStartAngle, saveFullAngle - saveStartAngle, 1);
    Approach(saveLerp, danger, Time::delta() * saveResponse);
    if (saveLerp <= 0.001f) return;
    leanPosOffsetForHip += Vec3(0, saveHipLift, -saveHipBack) * saveLerp;
    leanRotOffsetForSpine.x += saveLerp * saveChestForward;
}

void BikerAnimationController::LeanTorsoSideways() {
    // At `grauEntraReto` 1 a fresh entry drops the ordinary lean and the steering's share, leaving
    // the wheelie counter-lean alone. At 0 nothing is held back.
    const float livre = 1 - entradaRetaFator * math::clamp01(grauEntraReto);
    // The steering's share fades as the wheelie's own counter-lean takes over. Half steer gives 8
    // degrees with the front down, and 4 when `corpoNoGrauLerp` is 0.5.
    const float contra =
        WheelieBodyCounterLean() + livre * bikeController->smoothSteer * normalCounterLeanAngle * (1 - corpoNoGrauLerp);
    float lateral = externalBodyLeanScale * (livre * leanRotOffsetForSpine.z + contra);

    if (travaAtiva) {
        lateral = AplicarTravaDaEntrada(lateral);
    } else if (saindoDaTrava) {
        // After the lock is broken off, the lean chases the free value from where it was held, and
        // the exit ends within 0.01 degree of it.
        saidaDaTrava = math::moveTowards(saidaDaTrava, lateral, k_SaidaDaTrava * Time::delta());
        saindoDaTrava = math::abs(saidaDaTrava - lateral) >= 0.01f;
        lateral = saidaDaTrava;
    }
    // Stored before the curve pull is blended in, so that a new lock starts from the lean without
    // the pull.
    ultimoLateral = lateral;
    leanRotOffsetForSpine.z = PuxadaNaCurva(lateral);
    leanRotOffsetForHip.z += contra * wheelieHipFollowsCounterLean;
}

void BikerAnimationController::SlideHipsIntoCurve() {
    constexpr float kGrauDoQuadril = 5;
    const float dt = Time::delta();
    const bool presa = popActive || travaAtiva || saindoDaTrava || puxadaNaCurvaTempo >= 0;
    // The hips are held within a sixth of a second but take two thirds of a second to come free,
    // so they don't slide while a gesture is moving the torso.
    bundaLiberada = presa ? math::moveTowards(bundaLiberada, 0, kPrendeABunda * dt)
                          : math::moveTowards(bundaLiberada, 1, kLiberaABunda * dt);

    const float peso = bundaLiberada * math::clamp01(GrauDaPose() / kGrauDoQuadril);
    // The spine's roll as a share of the full counter-lean. A roll of 15 out of 30 gives 0.5,
    // which at full weight moves the hips 0.035 m to negative x.
    const float lado = ClampAbs(leanRotOffsetForSpine.z / math::max(math::abs(wheelieCounterLeanAngle), 1), 1);
    leanPosOffsetForHip.x -= peso * wheelieHipSideOffset * lado;
}

/// On two wheels the torso leans without twisting, and the chest goes down into the curve.
void BikerAnimationController::StraightenTorso(float pop) {
    const float dt = Time::delta();
    // A wheelie begun while steering counts as straight again only with the front down and the pop
    // at 0. Any other needs just an angle under 3 degrees.
    const bool reto = entradaVirando ? FrenteAbaixoDe(kFrontUpAngle) && pop == 0 : FrenteAbaixoDe(kGrauDaTrava);
    // The curve's chest pitch is dropped at once and eases back over a third of a second.
    curvaPeitoFator = reto ? math::moveTowards(curvaPeitoFator, 1, kVoltaAoNormal * dt) : 0;
    troncoRetoFator = math::moveTowards(troncoRetoFator, reto ? 1 : 0, kEndireitaOTronco * dt);

    const float deitada = Share(math::abs(currentLeanAngle), bikeController->bikeSettings.maxLeanAngle, 1);
    // The exponent keeps the chest up until the bike is well over. At half the maximum lean, 0.5
    // to the power 1.5 is about 0.35, so 15 degrees become about 5.3.
    leanRotOffsetForSpine.x +=
        curvaPeitoFator * curvaPeitoParaFrente * std::pow(deitada, math::max(curvaPeitoNoFinal, 1));
}

void BikerAnimationController::StartPopOnPress() {
    const BrivoBikeController& bike = *bikeController;
    const bool pressed = bike.bikeInput.Wheelie > 0;
    // Recorded before any return, so a refused press is used up. Holding the control doesn't start
    // a pop later, when the conditions are met.
    const bool wasPressed = std::exchange(popWasPressed, pressed);
    const bool ready = !popActive && Time::now() - fimDoGesto >= k_IntervaloEntreGestos;
    if (!pressed || wasPressed || !ready || !bike.wheelieCanLift || bike.wheelieAngle >= popMaxStartAngle) return;

    popTimer = 0;
    popActive = true;
    // Only a press made while steering gives the pop a side and starts the lock here. A straight
    // one leaves the lock to `ArmarTravaDaEntrada`.
    if (math::abs(bike.CurrentSteerInput) >= kSteeringIntoTurn) {
        popSide = bike.smoothSteer;
        ComecarTravaDaEntrada();
    } else {
        popSide = 0;
        entradaVirando = false;
    }
}

/// The gesture's value: a dip below 0, a quick rise to 1, and an eased release.
float BikerAnimationController::UpdatePopGesture() {
    StartPopOnPress();
    popSideEnvelope = 0;
    if (!popActive) return 0;
    popTimer += Time::delta();
    if (popTimer >= popDuration) {
        popActive = false;
        fimDoGesto = Time::now();
        return 0;
    }

    const float dip = math::max(popAnticipation, 0);
    const float attack = math::max(popAttack, 0.01f);
    // With the defaults, 0.05 s is the bottom of the dip at -0.6, 0.125 s is halfway up at 0.5,
    // and 0.15 s is the peak. `popSideEnvelope` stays 0 in the dip, so the sideways throw waits
    // for the rise. A zero dip never reaches this division.
    if (popTimer < dip) return -std::sin(math::kPi * popTimer / dip) * popAnticipationAmount;
    if (popTimer - dip < attack) return popSideEnvelope = (popTimer - dip) / attack;
    return popSideEnvelope = 1 - math::smooth01(Ramp(popTimer, dip + attack, popDuration - dip - attack, 0.01f));
}

float BikerAnimationController::WheelieBodyCounterLean() {
    constexpr float kRollThatLeads = 0.2f;
    constexpr float kCueThatSwapsSides = 0.3f;
    if (corpoNoGrauLerp <= 0.001f) return 0;
    const BrivoBikeController& bike = *bikeController;
    const float dt = Time::delta();
    const float range = math::max(bike.bikeWheelie.maxRoll, 1);

    // The side comes from the commanded roll, or from the bike's actual roll when the command is
    // under half a degree. An active lock overrides both unless the rider steers against it.
    float hint = math::abs(RollDoComando()) < kComandoComLado ? bike.wheelieRoll : RollDoComando();
    if (travaAtiva && !ComandoContrarioATrava()) hint = ladoDaEntrada;
    const float predicted =
        ClampAbs((bike.wheelieRoll + bike.wheelieRollRate * math::max(wheelieCounterLeanLead, 0)) / range, 1);
    const float cue = math::abs(predicted) > kRollThatLeads ? predicted : hint;
    // A weaker cue keeps the current side, so the torso doesn't flip back and forth near upright.
    if (math::abs(cue) > kCueThatSwapsSides)
        bodyLeanSide = math::sign(cue);
    else if (bodyLeanSide == 0)
        bodyLeanSide = 1;

    Approach(wheelieRiseLerp, Share(bike.wheelieAngularVelocity, wheelieRiseReference, 1), dt * wheelieAnimSpeed);
    // Grows from 16 degrees upright to 30 at full roll, and by up to 1.6 times while the front
    // rises: 25.6 upright, 48 at full roll.
    const float full = math::lerp(wheelieBaseLeanAngle, wheelieCounterLeanAngle, math::abs(bike.wheelieRoll) / range) *
                       math::lerp(1, wheelieRiseLeanBoost, wheelieRiseLerp);
    // The lean kept near upright. It fades as the bike rolls faster: at 20 of the 40 deg/s, 16
    // degrees become 8.
    const float base = bodyLeanSide * math::min(full, math::abs(wheelieBaseLeanAngle)) *
                       (1 - Share(math::abs(bike.wheelieRollRate), wheelieBaseLeanReleaseRate, 1));
    // The larger of the two wins, so the torso keeps its base lean until the predicted roll asks
    // for more.
    const float following = math::abs(predicted * full) > math::abs(base) ? predicted * full : base;
    const float goal = corpoNoGrauLerp * math::lerp(bodyLeanSide * full, following, wheelieCounterLeanFollowsRoll);

    const float next = math::lerp(bodyLeanSmoothed, goal, dt * wheelieBodyLeanSpeed);
    return bodyLeanSmoothed =
               wheelieBodySwapSpeed > 0 ? math::moveTowards(bodyLeanSmoothed, next, wheelieBodySwapSpeed * dt) : next;
}

void BikerAnimationController::ArmarTravaDaEntrada() {
    if (!travaUsada && !FrenteAbaixoDe(kGrauDaTrava))
        ComecarTravaDaEntrada();
    else if (!travaAtiva && !popActive && FrenteAbaixoDe(kGrauDaSoltura))
        travaUsada = false;
}

float BikerAnimationController::RollDoComando() const {
    return bikeController->smoothSteer * math::max(bikeController->bikeWheelie.maxRoll, 1);
}

bool BikerAnimationController::ComandoContrarioATrava() const {
    return math::abs(RollDoComando()) >= kComandoComLado && math::sign(RollDoComando()) != ladoDaEntrada;
}

void BikerAnimationController::ComecarTravaDaEntrada() {
    const float direcao = bikeController->CurrentSteerInput;
    // Without a clear command the lock takes the side that the body already leans to.
    if (math::abs(RollDoComando()) >= kComandoComLado) bodyLeanSide = math::sign(RollDoComando());
    travaAtiva = travaUsada = true;
    saindoDaTrava = false;
    ladoDaEntrada = bodyLeanSide;
    tempoDaTrava = 0;
    entradaVirando = math::abs(direcao) >= kSteeringIntoTurn;
    lateralDaTrava = ultimoLateral * (1 - math::clamp01(grauEntraReto));

    // The curve pull needs steering and a positive or unset-by-zero angle, and isn't restarted
    // while running or already spent. Setting its time to 0 below marks it as running, since
    // negative means idle.
    if (puxadaNaCurvaAngulo <= 0 || !entradaVirando || puxadaNaCurvaTempo >= 0 || puxadaNaCurvaUsada) return;
    puxadaNaCurvaTempo = puxadaNaCurvaSubida = puxadaNaCurvaMaiorGrau = 0;
    puxadaNaCurvaViuSubir = puxadaNaCurvaCortando = false;
    puxadaNaCurvaCorte = 1;
    puxadaNaCurvaUsada = true;
    puxadaNaCurvaLado = math::sign(direcao);
}

float BikerAnimationController::AplicarTravaDaEntrada(float lateral) {
    constexpr float kDepoisDoGesto = 0.1f;
    constexpr float kAssentado = 0.5f;
    // Steering to the other side breaks the lock even during a pop; a low front breaks it only
    // once the pop is over.
    if (ComandoContrarioATrava() || (!popActive && FrenteAbaixoDe(kGrauDaSoltura))) {
        SairDaTrava();
        return lateralDaTrava;
    }
    tempoDaTrava += Time::delta();
    const float minimo = popSideEnvelope * math::abs(popSideAngle * popSide) * (1 - math::clamp01(grauEntraReto));
    // Multiplying by the side makes the locked side positive, so a lean to the other side is also
    // brought up to the minimum. At envelope 0.5 and `popSide` 0.5, the default 42 gives at least
    // 10.5 degrees.
    if (ladoDaEntrada * lateral < minimo) lateral = ladoDaEntrada * minimo;

    float ritmo = popSideEnvelope > 0 && entradaVirando ? math::max(wheelieEntryReturnSpeed, 0)
                                                        : math::max(wheelieEntrySettleSpeed, 1);
    // Leaning further into the locked side uses the fast rate, 150 deg/s. Coming back uses 90, or
    // just 15 during the throw of a steering pop, so the throw isn't undone early.
    if (ladoDaEntrada * lateral > ladoDaEntrada * lateralDaTrava) ritmo = math::max(wheelieEntrySideSpeed, 1);
    lateralDaTrava = math::moveTowards(lateralDaTrava, lateral, ritmo * Time::delta());
    if (tempoDaTrava > popDuration + kDepoisDoGesto && math::abs(lateral - lateralDaTrava) < kAssentado)
        travaAtiva = false;
    return lateralDaTrava;
}

void BikerAnimationController::SairDaTrava() {
    travaAtiva = false;
    saindoDaTrava = true;
    saidaDaTrava = lateralDaTrava;
}

/// False once the pull is over: the front never rose, or it came back down.
bool BikerAnimationController::AvancarPuxadaNaCurva() {
    if (!FrenteAbaixoDe(kFrontUpAngle)) puxadaNaCurvaViuSubir = true;
    const bool virando = math::abs(bikeController->CurrentSteerInput) >= kSteeringIntoTurn;
    // Until the front rises, the pull is dropped if the wait runs out or the steering is let go.
    // The entry then no longer counts as a turning one.
    if (!puxadaNaCurvaViuSubir && (puxadaNaCurvaTempo > kEsperaDaPuxada || !virando)) {
        entradaVirando = false;
        return false;
    }
    puxadaNaCurvaTempo += Time::delta();

    if (puxadaNaCurvaViuSubir) {
        const float grau = GrauDaPose();
        // Keeps its highest value, so a small drop of the front doesn't weaken the pull.
        puxadaNaCurvaSubida = math::max(puxadaNaCurvaSubida, math::inverseLerp(kFrontUpAngle, 5, grau));
        puxadaNaCurvaMaiorGrau = math::max(puxadaNaCurvaMaiorGrau, grau);
        // The cut starts when the front falls under half its peak, such as under 10 degrees after
        // 20, and can't be undone for this pull.
        if (grau < math::max(0.5f * puxadaNaCurvaMaiorGrau, 0.5f)) puxadaNaCurvaCortando = true;
    }
    if (puxadaNaCurvaCortando)
        puxadaNaCurvaCorte = math::moveTowards(puxadaNaCurvaCorte, 0, Time::delta() / kCorteDaPuxada);
    return puxadaNaCurvaCorte > 0;
}

/// A wheelie begun in a curve pulls the torso into it for a moment.
float BikerAnimationController::PuxadaNaCurva(float lateral) {
    if (puxadaNaCurvaTempo < 0) return lateral;
    const float duracao = math::max(puxadaNaCurvaDuracao, 0.2f);
    if (!AvancarPuxadaNaCurva() || puxadaNaCurvaTempo >= duracao) {
        puxadaNaCurvaTempo = -1;
        return lateral;
    }
    const float peso = Envelope(puxadaNaCurvaTempo / duracao, 0.15f, 0.5f) * puxadaNaCurvaSubida * puxadaNaCurvaCorte;
    const float rollDaMoto = math::asinDeg(-bikeController->bikeReferences.LeanTransform->right().y);
    // The target is measured from the bike's own roll. With side 1 and 30 degrees, a roll of 10
    // gives -20, while -25 gives -55, which is held at -48.
    const float alvo = ClampAbs(rollDaMoto - puxadaNaCurvaLado * math::abs(puxadaNaCurvaAngulo), k_TetoDaPuxadaNaCurva);
    return math::lerp(lateral, alvo, peso);
}

} // namespace Brivo_Pro
