// The body spring (molejo) and the jolt (tranco). Both are added to the targets after each frame's blend and taken off
// before the next, so that they never pile up in it.

#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/physics/rider_rig/Oscilador.h"
#include "game/character/PrimeiraPessoa.h"

namespace Brivo_Pro {
namespace {

constexpr float k_Gravidade = 9.81f;
// Metres that the rest point moves for each g.
constexpr float k_MolejoFrenteTrasPorG = 0.04f;
constexpr float k_MolejoLateralPorG = 0.025f;
constexpr float k_MolejoVerticalPorG = 0.03f;
// Time constants: the input's low pass, and the slow averages that let a steady corner or slope fade out.
constexpr float k_MolejoFiltro = 0.05f;
constexpr float k_MolejoPassaAltaLateral = 0.6f;
constexpr float k_MolejoPassaAltaVertical = 0.35f;
constexpr float k_MolejoTeleporte = 15;      ///< m/s gained in one step.
constexpr float k_MolejoAcelMaxima = 60;     ///< m/s² along the ground; more is a spike.
constexpr float k_MolejoVerticalMaxima = 40; ///< m/s²
constexpr float k_MolejoAposPouso = 0.15f;   ///< Seconds without vertical input.
constexpr float k_MolejoParteDoQuadril = 0.35f;
constexpr float k_MolejoQuadrilMaximo = 0.06f;
constexpr float k_MolejoArfagemMaxima = 12;
constexpr float k_MolejoRolagemMaxima = 10;
constexpr float k_MolejoAcenoMaximo = 8;

// Degrees that the body turns for the displacement of one g.
constexpr float kArfagemAoAfundar = 4;
constexpr float kArfagemAoFrear = 6;
constexpr float kRolagemNaCurva = 4;
constexpr float kAcenoNoSolavanco = 5;

// The full sway.
constexpr float kGingaLateral = 0.01f;
constexpr float kGingaVertical = 0.006f;
constexpr float kGingaRolagem = 6;

constexpr float kTempoDeLigar = 0.2f;
constexpr float kMolejoMaisRapido = 5;
constexpr float kMaiorTranco = 1.5f;

// The floor keeps the frequency above zero, since Oscilador divides by a value derived from it.
Oscilador MolaDoTranco(const RiderSpringSettings& ajustes) {
    return {math::max(ajustes.trancoFrequencia, 0.1f), ajustes.trancoAmortecimento};
}

Oscilador MolaDoMolejo(const RiderSpringSettings& ajustes) {
    return {math::max(ajustes.molejoFrequencia, 0.3f), ajustes.molejoAmortecimento};
}

float LimiteDoMolejo(const RiderSpringSettings& ajustes) {
    return math::max(ajustes.molejoLimite, 0.01f);
}

Vec3 LimitarCadaEixo(Vec3 vetor, float limite) {
    return {ClampAbs(vetor.x, limite), ClampAbs(vetor.y, limite), ClampAbs(vetor.z, limite)};
}

Vec3 NosEixosDoPai(const Transform& alvo, Vec3 noMundo) {
    return alvo.parent() ? alvo.parent()->inverseTransformVector(noMundo) : noMundo;
}

/// Returns what it added to the local position.
Vec3 SomarAPosicao(Transform& alvo, Vec3 noMundo) {
    const Vec3 local = NosEixosDoPai(alvo, noMundo);
    alvo.setLocalPosition(alvo.localPosition() + local);
    return local;
}

} // namespace

// Dividing by the peak of a unit kick turns the force into the speed that reaches it: from rest, a
// force of 1 first peaks at a displacement of 1. Kicks that come close together add up, and
// AvancarTranco caps the result.
void BikerAnimationController::Tranco(float forca) {
    trancoV += math::clamp01(forca) / MolaDoTranco(*this).PicoUnitario();
}

void BikerAnimationController::AvancarTranco() {
    if ((trancoX == 0 && trancoV == 0) || Time::delta() <= 0) return;
    MolaDoTranco(*this).Avancar(trancoX, trancoV, 0, Time::delta());
    trancoX = ClampAbs(trancoX, kMaiorTranco);
    // The tail of the decay is cut to an exact zero, which the early return above and the tests in
    // SomarAoQuadril and SomarAColuna rely on to skip a jolt that is over.
    if (math::abs(trancoX) < 0.001f && math::abs(trancoV) < 0.01f) trancoX = trancoV = 0;
}

// A negative setting counts as zero, so that it mutes its axis instead of turning the motion
// round.
Vec3 BikerAnimationController::GanhosDoMolejo() const {
    return maxEach({molejoLateral, molejoVertical, molejoFrenteTras}, Vec3::zero()) * math::max(molejoIntensidade, 0);
}

// Takes the wanted first peak in metres for each axis, before the gains, and turns it into a kick
// of speed.
void BikerAnimationController::MolejoSacudir(Vec3 pico) {
    MolejoGolpe(pico * GanhosDoMolejo() / MolaDoMolejo(*this).PicoUnitario());
}

void BikerAnimationController::MolejoGolpe(Vec3 velocidade) {
    // A velocity that isn't finite is dropped, since adding it would spoil the spring's state for
    // the frames after.
    if (molejoLigado && velocidade.isFinite()) molejoV += velocidade;
}

// Samples the bike's velocity at each physics step and turns its change into the filtered input
// that IntegrarMolejo reads once a frame.
void BikerAnimationController::onPhysicsStep() {
    if (!molejoLigado) {
        if (molejoTemAmostra) ZerarEntradaDoMolejo();
        return;
    }
    const float passo = Time::delta();
    if (!bikeController || passo <= 0) return;
    const BikeReferences& partes = bikeController->bikeReferences;
    if (!partes.BikeRb || !partes.Rotator) return;

    const Vec3 velocidade = partes.BikeRb->velocity();
    const bool noChao = bikeController->bikeIsGrounded;
    const Vec3 variacao = velocidade - std::exchange(molejoVelAnterior, velocidade);
    const bool primeira = !std::exchange(molejoTemAmostra, true);
    // The first sample has nothing to compare with, and a jump above 15 m/s in one step counts as
    // a teleport: over 0.02 s it would read as 750 m/s². Both only store the new velocity and
    // restart the air time, so that no false landing follows.
    if (primeira || variacao.length() > k_MolejoTeleporte) {
        molejoTempoNoAr = 0;
        molejoNoChaoAntes = noChao;
        return;
    }

    // Comes before the spike test, so that a hard landing is felt even when its acceleration is
    // thrown away.
    SentirOPouso(velocidade, noChao, passo);
    Vec3 aceleracao = variacao / passo;
    if (aceleracao.flat().length() <= k_MolejoAcelMaxima) {
        // Free fall changes the velocity by minus gravity, so adding it back reads as zero while
        // airborne. On the ground nothing is added, and a steady ride also reads as zero.
        if (!noChao) aceleracao.y += math::max(bikeController->bikeSettings.gravity, 0);
        FiltrarEntradaDoMolejo(partes.Rotator->inverseTransformDirection(aceleracao), noChao, passo);
    }
    molejoDesdeOPouso += passo;
}

void BikerAnimationController::SentirOPouso(Vec3 velocidade, bool noChao, float passo) {
    constexpr float kMenorSalto = 0.12f;
    constexpr float kPousoMacio = 0.8f;
    constexpr float kGolpePorVelocidade = 0.28f;
    constexpr float kMaiorGolpe = 2;

    if (noChao && !molejoNoChaoAntes && molejoTempoNoAr >= kMenorSalto) {
        // Uses the last velocity from the air, as contact may already have changed the current
        // one, and counts only the part that goes into the ground. Hitting it at 3 m/s gives (3 -
        // 0.8) * 0.28 = 0.616 m/s downwards, times the vertical gain; from about 7.9 m/s the cap
        // of 2 holds.
        const float impacto = -dot(molejoVelNoAr, NormalDoPouso());
        molejoV.y -= GanhosDoMolejo().y * math::clamp((impacto - kPousoMacio) * kGolpePorVelocidade, 0, kMaiorGolpe);
        molejoDesdeOPouso = 0;
    }
    if (!noChao) molejoVelNoAr = velocidade;
    molejoTempoNoAr = noChao ? 0 : molejoTempoNoAr + passo;
    molejoNoChaoAntes = noChao;
}

// Sums the normals of the wheels that touch. With no usable sum, or on ground steeper than 60
// degrees (y below 0.5), it falls back to straight up.
Vec3 BikerAnimationController::NormalDoPouso() const {
    const BrivoBikeController& moto = *bikeController;
    Vec3 soma;
    if (moto.frontWheelIsGrounded) soma += moto.groundNormal_front;
    if (moto.rearWheelIsGrounded) soma += moto.groundNormal_rear;
    return soma.lengthSquared() < 0.000001f || soma.normalized().y < 0.5f ? Vec3::up() : soma.normalized();
}

void BikerAnimationController::FiltrarEntradaDoMolejo(Vec3 aceleracao, bool noChao, float passo) {
    aceleracao.y = ClampAbs(aceleracao.y, k_MolejoVerticalMaxima);
    molejoAcelFiltrada = lerp(molejoAcelFiltrada, aceleracao, LagShare(1 / k_MolejoFiltro, passo));
    Approach(molejoLateralLento, molejoAcelFiltrada.x, LagShare(1 / k_MolejoPassaAltaLateral, passo));
    // In the air and just after a landing the slow average copies the input, so their difference
    // below is zero and SentirOPouso's kick isn't doubled by the same impact.
    if (noChao && molejoDesdeOPouso >= k_MolejoAposPouso)
        Approach(molejoVerticalLento, molejoAcelFiltrada.y, LagShare(1 / k_MolejoPassaAltaVertical, passo));
    else
        molejoVerticalLento = molejoAcelFiltrada.y;
    // Only the sideways and vertical axes lose their slow average. Forwards, the input lasts as
    // long as the braking or the throttle does.
    molejoEntrada = molejoAcelFiltrada - Vec3(molejoLateralLento, molejoVerticalLento, 0);
}

// Switching off fades the weight over 0.2 s while the spring goes on settling towards zero; the
// state is cleared only once the weight is gone, so the body doesn't snap back.
void BikerAnimationController::AvancarMolejo() {
    molejoAtivo = false;
    if (!molejoLigado && molejoPeso <= 0) return;
    const float dt = Time::delta();
    molejoPeso = math::moveTowards(molejoPeso, molejoLigado ? 1 : 0, dt / kTempoDeLigar);
    if (!molejoLigado && molejoPeso <= 0) {
        ZerarMolejo();
        return;
    }
    if (dt > 0) IntegrarMolejo(dt);
    AvancarGinga(dt);
    CalcularSaidasDoMolejo();
}

void BikerAnimationController::IntegrarMolejo(float dt) {
    constexpr Vec3 kPorG(k_MolejoLateralPorG, k_MolejoVerticalPorG, k_MolejoFrenteTrasPorG);
    // The rest point moves against the acceleration, as a loose body would. At a gain of 1,
    // braking at one g (z = -9.81) puts it 0.04 m forwards.
    const Vec3 repouso = molejoLigado ? -kPorG * molejoEntrada * GanhosDoMolejo() / k_Gravidade : Vec3::zero();
    const Oscilador mola = MolaDoMolejo(*this);
    for (int eixo = 0; eixo < 3; ++eixo) mola.Avancar(molejoX[eixo], molejoV[eixo], repouso[eixo], dt);

    // A wide guard only, at three times the limit; the softer limit comes in
    // CalcularSaidasDoMolejo.
    molejoX = LimitarCadaEixo(molejoX, 3 * LimiteDoMolejo(*this));
    molejoV = clampLength(molejoV, kMolejoMaisRapido);
    // One bad axis in either vector resets all the motion, as the spring would otherwise carry it
    // on for good.
    if (!(molejoX + molejoV).isFinite()) molejoX = molejoV = {};
}

void BikerAnimationController::AvancarGinga(float dt) {
    constexpr float kRitmoDoPeso = 1.5f;
    float alvo = 0;
    if (molejoLigado && bikeController->bikeIsGrounded) {
        const float kmh = currentSpeed * kKmhPerMps;
        const float teto = math::max(gingaAteKmh, 5);
        // Rises between 3 and 6 km/h and falls over the last quarter below the ceiling: with
        // gingaAteKmh at 40 it starts to fall at 30, is half gone at 35 and ends at 40. A wheelie
        // takes it away in proportion to its blend.
        alvo = (1 - math::max(wheelieBlendLerp, corpoNoGrauLerp)) * math::clamp01(gingaAmplitude) *
               math::inverseLerp(3, 6, kmh) * (1 - math::inverseLerp(0.75f * teto, teto, kmh));
    }
    gingaPeso = math::moveTowards(gingaPeso, alvo, kRitmoDoPeso * dt);
    const float avanco = math::kTau * math::clamp(gingaRitmo, 0.1f, 3) * dt;
    // Going back to phase zero lets the next sway start from the middle.
    gingaFase = gingaPeso > 0 ? math::repeat(gingaFase + avanco, math::kTau) : 0;
}

// One weight for hips, trunk and head: a hand on the ground takes it away, a wheelie moves it
// towards molejoNoGrau, and the rider's own view scales it by molejoPrimeiraPessoa.
float BikerAnimationController::PesoDoMolejo() const {
    using KelsaPersonagem::PrimeiraPessoa;
    const float peso = molejoPeso * (1 - math::clamp01(stuntGroundHandWeight)) *
                       math::lerp(1, math::clamp01(molejoNoGrau), math::max(wheelieBlendLerp, corpoNoGrauLerp));
    const bool pelosOlhos = PrimeiraPessoa::NaMotoAgora() && !PrimeiraPessoa::VendoOCorpoDeFora();
    return pelosOlhos ? peso * math::clamp01(molejoPrimeiraPessoa) : peso;
}

void BikerAnimationController::CalcularSaidasDoMolejo() {
    const float limite = LimiteDoMolejo(*this);
    Vec3 desvio;
    // Bends smoothly towards the limit instead of stopping at it. With a limit of 0.1 m, 0.02
    // stays about 0.0197, 0.1 becomes about 0.076, and larger values only near 0.1.
    for (int eixo = 0; eixo < 3; ++eixo) desvio[eixo] = limite * std::tanh(molejoX[eixo] / limite);
    const float peso = PesoDoMolejo();
    const float deLado = math::clamp01(externalBodyLeanScale);
    const float tronco = math::max(molejoTronco, 0);
    const float balanco = gingaPeso * std::sin(gingaFase);

    // The vertical part runs at twice the phase, so the hips bob twice for each sway from side to
    // side and back.
    Vec3 quadril = desvio * k_MolejoParteDoQuadril +
                   Vec3(kGingaLateral * balanco, kGingaVertical * gingaPeso * std::cos(2 * gingaFase), 0);
    quadril.x *= deLado;
    molejoQuadrilLocal = LimitarCadaEixo(quadril * peso, k_MolejoQuadrilMaximo);

    // Dividing by the metres per g turns the displacement back into g: 0.04 m forwards gives 6
    // degrees, and sinking 0.03 m gives 4, before the weight and the trunk's setting. Rising adds
    // no pitch.
    float arfagem = peso * tronco *
                    (kArfagemAoAfundar * math::max(-desvio.y, 0) / k_MolejoVerticalPorG +
                     kArfagemAoFrear * desvio.z / k_MolejoFrenteTrasPorG);
    // Only the forward pitch fades with saveLerp; the backward one stays whole.
    if (arfagem > 0) arfagem *= 1 - math::clamp01(saveLerp);
    molejoArfagem = ClampAbs(arfagem, k_MolejoArfagemMaxima);

    const float rolagem = -kRolagemNaCurva * tronco * desvio.x / k_MolejoLateralPorG - kGingaRolagem * balanco;
    molejoRolagem = ClampAbs(peso * deLado * rolagem, k_MolejoRolagemMaxima);
    const float aceno = kAcenoNoSolavanco * math::max(molejoCabeca, 0) * desvio.y / k_MolejoVerticalPorG;
    molejoAceno = ClampAbs(peso * aceno, k_MolejoAcenoMaximo);

    const float maiorGiro = std::max({math::abs(molejoArfagem), math::abs(molejoRolagem), math::abs(molejoAceno)});
    // Below these thresholds the Somar methods skip the spring's part altogether.
    molejoAtivo = molejoQuadrilLocal.lengthSquared() > 1e-10f || maiorGiro > 0.0001f;
}

// Keeps what each part added, in the parent's axes, so that UpdateHips can take off exactly that
// before its next blend.
void BikerAnimationController::SomarAoQuadril(const Transform& source) {
    if (trancoX != 0)
        trancoNoQuadril = SomarAPosicao(*hipTarget_rig, source.forward() * (-trancoRecuoDoQuadril * trancoX));
    if (molejoAtivo) molejoNoQuadril = SomarAPosicao(*hipTarget_rig, source.transformDirection(molejoQuadrilLocal));
}

// Applies the jolt first and the spring over it. BlendSpineTarget must undo them the other way
// round, because rotations don't commute.
void BikerAnimationController::SomarAColuna(Transform& target, const Transform& source, SomaNaColuna& soma) {
    soma.tranco = -trancoTronco * trancoX;
    if (soma.tranco != 0) target.rotate(Quat::euler(soma.tranco, 0, 0));
    if (!molejoAtivo) return;

    soma.arfagem = molejoArfagem;
    // Pitching forwards may use only what the chest limit leaves after the pose's own pitch.
    // Pitching backwards shares 12 degrees with the jolt: when that already took -8, the spring
    // gets no more than -4, and past -12 it gets none.
    if (soma.arfagem > 0)
        soma.arfagem = math::min(soma.arfagem, math::max(FolgaDoPeito(source) - leanRotOffsetForSpine.x, 0));
    else if (soma.tranco < 0)
        soma.arfagem = math::max(soma.arfagem, math::min(-k_MolejoArfagemMaxima - soma.tranco, 0));
    soma.rolagem = molejoRolagem;
    // The roll's axis is stored in the parent's space, so that the same turn can be undone after
    // the bike has moved.
    soma.eixo = NosEixosDoPai(target, source.parent() ? source.parent()->forward() : target.forward());
    target.setLocalRotation(Quat::angleAxis(soma.rolagem, soma.eixo) * target.localRotation() *
                            Quat::euler(soma.arfagem, 0, 0));
}

void BikerAnimationController::SomarAceno() {
    if (!molejoAtivo || molejoAceno == 0) return;
    const float alcance =
        math::clamp(distance(spineTipTarget_rig->position(), headLookAtTarget_rig->position()), 0.5f, 20);
    // Raises or lowers the point looked at by the height that gives the wanted angle at its
    // distance: 5 degrees at 2 m is about 0.17 m.
    molejoNaCabeca = SomarAPosicao(*headLookAtTarget_rig, bikeController->bikeReferences.Rotator->up() *
                                                              (alcance * math::tanDeg(molejoAceno)));
}

void BikerAnimationController::TirarDaPosicao(Transform& target, Vec3& somado) {
    // Emptying the record as it is used keeps the same offset from being taken off twice.
    if (somado != Vec3::zero()) target.setLocalPosition(target.localPosition() - std::exchange(somado, {}));
}

void BikerAnimationController::TirarMolejoDaColuna(Transform& target, SomaNaColuna& soma) {
    if (soma.arfagem == 0 && soma.rolagem == 0) return;
    // The exact inverse of SomarAColuna's product: the opposite roll on the left cancels the roll,
    // and the opposite pitch on the right cancels the pitch.
    target.setLocalRotation(Quat::angleAxis(-soma.rolagem, soma.eixo) * target.localRotation() *
                            Quat::euler(-soma.arfagem, 0, 0));
    soma.arfagem = soma.rolagem = 0;
}

void BikerAnimationController::TirarTrancoDaColuna(Transform& target, SomaNaColuna& soma) {
    if (soma.tranco != 0) target.rotate(Quat::euler(-std::exchange(soma.tranco, 0.0f), 0, 0));
}

void BikerAnimationController::ZerarEntradaDoMolejo() {
    // Assigning to the base part resets only its fields and leaves the rest of the controller as
    // it was.
    static_cast<RiderSpringInput&>(*this) = {};
}

void BikerAnimationController::ZerarMolejo() {
    static_cast<RiderSpringState&>(*this) = {};
    ZerarEntradaDoMolejo();
}

} // namespace Brivo_Pro
