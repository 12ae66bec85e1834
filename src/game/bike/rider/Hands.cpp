// Where each palm belongs on its grip, and the arm that takes it there.

#include "engine/core/Text.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/rider/Comum.h"
#include "game/bike/stunts/ManobrasDaMoto.h"

namespace KelsaBikeIntegration {
namespace {

// Speeds from here down to a full stop still count as riding forward. Only faster backward travel
// moves the hands to the rig's reverse targets and stops the grip from being learnt.
constexpr float k_AndandoDeRe = -0.5f;
// Most that a hand is pulled back to its grip at full firmness, unless m_MaximoQueAMaoVolta is
// larger.
constexpr float k_MaiorVoltaDaMao = 0.6f;
// Trick weights up to this count as no trick: the grip may be learnt. Above it the anchoring is
// noted as begun.
constexpr float k_SemManobra = 0.0005f;
constexpr float k_ComandoQueAprende = 0.25f;
// Rate of the exponential approach in AprenderEAncorarAPalma, per second.
constexpr float k_RitmoDeAprender = 2;

/// The hold on the grips comes in between these wheelie angles.
constexpr Vec2 k_GrauQuePrendeAsMaos{3, 10};
// Seconds for a weight to go all the way from 0 to 1. Letting go takes longer, so a brief dip in
// the target barely loosens the hand.
constexpr float k_TempoParaPrender = 0.15f;
constexpr float k_TempoParaSoltar = 0.35f;

// Full travels of a gesture in a second.
constexpr float k_RitmoDaAcelerada = 20;
constexpr float k_RitmoDoGesto = 12;
constexpr float k_RitmoDeApertarOFreio = 10;

constexpr bool EhBraco(int braco) {
    return braco == 0 || braco == 1;
}

// Linear, and picks its time by direction. With a frame of 0.03 s a rising weight gains 0.2, while
// a falling one loses about 0.086.
void SeguirOPeso(float& peso, float alvo) {
    peso = math::moveTowards(peso, alvo, Time::delta() / (alvo > peso ? k_TempoParaPrender : k_TempoParaSoltar));
}

} // namespace

bool LqmBikeDriveSource::CorteSegurado() {
    // The lookup happens once, even when it finds nothing, since the flag is set before the result
    // is known. The component may therefore be null on later calls, hence the test below.
    if (!std::exchange(m_Maos.procurouCorteDeGiro, true)) m_Maos.corteDeGiro = get<CorteDeGiro>();
    return m_Maos.corteDeGiro && m_Maos.corteDeGiro->isActiveAndEnabled() && m_Maos.corteDeGiro->Ativo();
}

// Moves the throttle and brake gestures, both from 0 to 1, towards what the controls ask. Each
// call advances by a frame's delta, so a second call in the same frame would double the speed.
// ApplyHandFit reads the throttle gesture to twist the right palm.
void LqmBikeDriveSource::AtualizarGestosDosComandos() {
    if (!Montado() || !m_BikeController) {
        m_Maos.gestoAcelerador = m_Maos.gestoFreio = 0;
        return;
    }
    const BrivoBikeController& moto = *m_BikeController;
    // A held rev cut shows a fully open throttle even when the bike may not accelerate. Otherwise
    // canAccelerate decides whether the input is seen at all.
    const float gas = CorteSegurado() ? 1 : moto.canAccelerate ? math::clamp01(moto.bikeInput.Accelerate) : 0;
    const float acelerada = IgnicaoAtiva() ? m_Ignicao->Acelerada() * math::clamp01(m_PunhoNaReduzida) : 0;
    // The quick pace also covers the way down from a blip. With the gesture at 0.8 and the blip
    // fallen to 0.5, the hand still returns at 20 a second. Without the second half it would drop
    // to the slower pace as soon as the gas exceeded the fading blip.
    const bool naAcelerada = acelerada > gas || (m_Maos.gestoAcelerador > acelerada && acelerada > 0.01f);
    m_Maos.gestoAcelerador = math::moveTowards(m_Maos.gestoAcelerador, math::max(gas, acelerada),
                                               (naAcelerada ? k_RitmoDaAcelerada : k_RitmoDoGesto) * Time::delta());

    // The reverse input is a brake only while the bike rolls forward. At a standstill or going
    // backwards it moves no lever.
    const float manete = moto.localBikeVelocity.z > 0.1f ? moto.bikeInput.Reverse : 0;
    const float freio = math::clamp01(math::max(moto.bikeInput.HandBrake, manete));
    const float ritmo = freio > m_Maos.gestoFreio ? k_RitmoDeApertarOFreio : k_RitmoDoGesto;
    m_Maos.gestoFreio = math::moveTowards(m_Maos.gestoFreio, freio, ritmo * Time::delta());
}

// Zero with the option off, without a controller or during a hop. Otherwise it grows with the
// wheelie angle and gives way to a trick: at trick weight 0.25, three quarters of the hold
// remains.
float LqmBikeDriveSource::AlvoDoPesoDoGrauNasMaos() {
    if (!m_MaosPresasNoGrau || !m_BikeController || m_BikeController->EmPulinho) return 0;
    return Janela(Grau(), k_GrauQuePrendeAsMaos) * (1 - ManobrasDaMoto::PesoDaManobra(this));
}

void LqmBikeDriveSource::AtualizarPesoDoGrauNasMaos() {
    SeguirOPeso(m_Maos.pesoDoGrau, AlvoDoPesoDoGrauNasMaos());
    // This hold does not depend on the wheelie angle, but it also yields to tricks and fades out
    // once he is off the bike.
    SeguirOPeso(m_Maos.pesoSempreNaManopla,
                Montado() && m_MaosSempreNaManopla ? 1 - ManobrasDaMoto::PesoDaManobra(this) : 0);
}

// Key for the palm kept by AlvoDaPalma: one entry for each transform, and any changed entry makes
// the palm be worked out again. The added 2^32 tells a present transform at version 0 from a
// missing one, which gives plain 0.
std::array<uint64_t, 8> LqmBikeDriveSource::VersoesDaPalma(int braco) const {
    const auto versao = [](const Ref<Transform>& t) { return t ? t->version() + (uint64_t(1) << 32) : 0; };
    const Ref<BikerAnimationController> boneco = BonecoDaMoto();
    const Ref<Transform> quadro = m_Neutro.palmFrame[braco];
    const auto& [medio, indicador, minimo] = m_Boneco.palmBones[braco];
    return {versao(m_Boneco.limbs[braco]),
            versao(medio),
            versao(indicador),
            versao(minimo),
            versao(AlvoDaMao(braco)),
            versao(quadro ? quadro : m_ProceduralRider->transform()),
            versao(!boneco      ? nullptr
                   : braco == 0 ? boneco->leftHandTarget
                                : boneco->rightHandTarget),
            versao(BikeSteering())};
}

// World pose the palm should take. The live palm is first corrected by the neutral pose and the
// shortfall, then anchored if a trick asks for it, and last shifted by the character's fit. The
// limb of this arm must exist, as it is dereferenced without a test.
Pose LqmBikeDriveSource::AlvoDaPalma(int braco, float pesoDaFalta, const Ajuste& ajuste) {
    const Ref<Transform> alvo = AlvoDaMao(braco);
    // A rider fit asks for each palm's target several times, and moves nothing that it reads: the rig, the targets
    // and the bar. What they give is worked out once, while the learnt grip still follows every ask.
    // Without a middle finger the palm is read off all the hand's children, which are not followed.
    estado::Mao::PalmaGuardada* guardada =
        m_Maos.guardarPalmas && m_Boneco.palmBones[braco][0] ? &m_Maos.lado[braco].palmaGuardada : nullptr;
    std::array<uint64_t, 8> versoes{};
    if (guardada) versoes = VersoesDaPalma(braco);
    Pose palma;
    // The weight is compared by its bits, so only exactly the same weight reuses the palm.
    if (guardada && guardada->valida && guardada->peso == std::bit_cast<uint32_t>(pesoDaFalta) &&
        guardada->versoes == versoes) {
        palma = guardada->palma;
    } else {
        palma = PalmFrame(braco, *m_Boneco.limbs[braco], m_Boneco.palmBones);
        if (alvo && m_Neutro.atual.valido) {
            const Ref<Transform> quadro = m_Neutro.palmFrame[braco];
            const Pose neutra =
                ParaOMundo(quadro ? *quadro : *m_ProceduralRider->transform(), m_Neutro.atual.palmas[braco]);
            // Carries the live palm by the offset from the neutral palm to the grip. If the live
            // palm equals the neutral one, the product is exactly the grip's pose; any movement of
            // the hand away from neutral is kept on top.
            palma = palma * (neutra.inverse() * alvo->pose());
        }
        if (m_MaoSegueAManopla) palma.position += FaltaAteAManopla(braco) * pesoDaFalta;
        // Kept before anchoring and fit, so a kept palm can serve any fit and any trick weight.
        // The empty last field drops the bar-relative copy that belonged to the former palm.
        if (guardada) *guardada = {true, std::bit_cast<uint32_t>(pesoDaFalta), versoes, palma, std::nullopt};
    }
    // Runs on a reused palm too, because learning advances with time. It reads the grip's pose
    // directly, so it must not be called without a grip.
    if (alvo) AprenderEAncorarAPalma(braco, pesoDaFalta, palma, guardada);

    if (ajuste && !ajuste->Zero()) {
        // The fit is in centimetres, and k_Lados mirrors the outward part for each hand. A
        // ParaCima of 2 raises the palm 0.02 along the base's up axis.
        const Vec3 centimetros(ajuste->ParaFora * k_Lados[braco], ajuste->ParaCima, -ajuste->ParaTras);
        // Along the bar's axes the offset turns with the steering; the rider's own axes serve when
        // there is no bar.
        const Ref<Transform> base = BikeSteering() ? BikeSteering() : m_ProceduralRider->transform();
        palma.position += base->transformDirection(centimetros / 100);
    }
    return palma;
}

/// How far the rig's own hand falls short of its grip, up to what the character should make up.
Vec3 LqmBikeDriveSource::FaltaAteAManopla(int braco) {
    const Ref<BikerAnimationController> boneco = BonecoDaMoto();
    if (!boneco) return {};
    // A burnout keeps the forward targets even if the bike slides back.
    const bool deRe = boneco->currentSpeed < k_AndandoDeRe && !m_BikeController->isDoingBurnout;
    const Ref<Transform> esquerda = deRe ? boneco->leftHandReverseTarget : boneco->leftHandTarget;
    const Ref<Transform> direita = deRe ? boneco->rightHandReverseTarget : boneco->rightHandTarget;
    const Ref<Transform> manopla = braco == 0 ? esquerda : direita;
    const Vec3 falta = manopla ? manopla->position() - m_Boneco.limbs[braco]->position() : Vec3();
    // A gap of 2 mm or less is left alone.
    if (falta.length() <= 0.002f) return {};

    const float base = math::max(m_MaximoQueAMaoVolta, m_Apoio.deForaPeso > k_PesoNulo ? k_MaiorVoltaDaMao : 0);
    const float firmeza =
        std::max({m_Maos.pesoDoGrau, m_Maos.pesoSempreNaManopla, ManobrasDaMoto::PesoDaManobra(this)});
    // The cap grows with the firmest of the three holds. With a base of 0.1 and firmness 0.5 the
    // hand makes up at most 0.35. The inner max keeps a base above 0.6 from shrinking as firmness
    // rises.
    return clampLength(falta, math::lerp(base, math::max(base, k_MaiorVoltaDaMao), firmeza));
}

/// The hand-on-the-road trick throws the rig about, so during it the palm keeps the grip learnt in ordinary riding.
void LqmBikeDriveSource::AprenderEAncorarAPalma(int braco, float peso, Pose& palma,
                                                estado::Mao::PalmaGuardada* guardada) {
    const float manobra = ManobrasDaMoto::PesoMaoNoAsfalto(Ref(this));
    const Ref<Transform> guidao = BikeSteering();
    const Ref<BikerAnimationController> boneco = BonecoDaMoto();
    std::optional<Pose>& aprendida = m_Maos.lado[braco].palmaNoGuidao;
    // Learns only from a full hold, without tricks, not in reverse and with the bar nearly
    // straight, so that a passing pose does not become the remembered grip.
    if (guidao && peso >= k_PesoCheio && math::max(manobra, ManobrasDaMoto::PesoDaManobra(this)) <= k_SemManobra &&
        (!boneco || boneco->currentSpeed > k_AndandoDeRe) &&
        math::abs(m_BikeController->smoothSteer) < k_ComandoQueAprende) {
        // The palm in the bar's space is worked out once for each kept palm. It stays good because
        // the bar's version is part of the key.
        if (guardada && !guardada->noGuidao) guardada->noGuidao = ParaOQuadro(*guidao, palma);
        const Pose agora = guardada ? *guardada->noGuidao : ParaOQuadro(*guidao, palma);
        // The first sample is taken whole. Later ones are approached at a pace that does not
        // depend on frame rate: a step of 0.25 s closes 1 - exp(-0.5), about 39% of the gap.
        aprendida = Misturar(aprendida.value_or(agora), agora, 1 - std::exp(-k_RitmoDeAprender * Time::delta()));
    }

    const bool ancorada = manobra > k_SemManobra;
    // The exchange must come before the test of ancorada, and before the return below, so that the
    // flag also falls when the trick ends. That gives one log line for each time the right hand
    // anchors.
    const bool anotar = braco == 1 && !std::exchange(m_Maos.ancoraAnotada, ancorada) && ancorada;
    if (manobra <= 0) return;
    const Pose alvo = AlvoDaMao(braco)->pose();
    // Until a grip has been learnt, the rig's own grip target stands in.
    const Pose ancora = guidao && aprendida ? ParaOMundo(*guidao, *aprendida) : alvo;
    if (anotar) {
        Log::info("[Manobra] Mao no asfalto ({}): a mao direita ancora na manopla da pilotagem {}", name(),
                  aprendida ? text::number(distance(ancora.position, alvo.position) * 100, "0.0") +
                                  " cm alem do pivo do boneco."
                            : "-- ainda nao aprendida, ficou o pivo do boneco.");
    }
    palma = Misturar(palma, ancora, manobra);
}

// Brings one arm to its grip: finds the palm, turns it into a wrist pose, then bends the arm, sets
// the elbow, untwists the forearm and turns the hand. The hand's rotation comes last because the
// earlier steps turn the bones above it.
void LqmBikeDriveSource::ApplyHandFit(int braco, float peso) {
    const Membro& membro = m_Piloto.bracos[braco];
    if (!membro || !m_Boneco.limbs[braco]) return;
    // While the hand is marked as held during mounting, the rider's fit weight is a floor for its
    // firmness.
    const float firmeza = m_Pose.maoPresaNaEntrada[braco] ? math::max(m_RiderFitWeight, peso) : peso;
    Pose palma = AlvoDaPalma(braco, firmeza, m_Piloto.ajusteDasMaos);
    if (braco == 1 && m_Maos.gestoAcelerador > 0.0001f)
        palma.rotation =
            Quat::angleAxis(-m_GiroDoAcelerador * m_Maos.gestoAcelerador, EixoDoAcelerador()) * palma.rotation;

    estado::Mao& mao = m_Maos.lado[braco];
    mao.ideal = PulsoParaAPalma(braco, *membro.end, palma);
    // Only a full hold stamps the frame. The -1 makes MaoNaManoplaIdeal refuse a partly placed
    // hand.
    mao.quadroDaMaoIdeal = firmeza >= k_PesoCheio ? Time::frameCount() : -1;
    membro.Levar(mao.ideal.position, firmeza);
    ApplyElbowSwivel(braco, membro, peso);
    DestorcerOAntebraco(membro.upper, membro.lower, membro.end, mao.ideal.rotation, firmeza);
    membro.end->setRotation(slerp(membro.end->rotation(), mao.ideal.rotation, firmeza));
}

// Gives the wrist pose only in the frame ApplyHandFit placed it at full hold, so an old pose is
// not taken for a current one.
std::optional<Pose> LqmBikeDriveSource::MaoNaManoplaIdeal(int braco) const {
    if (!EhBraco(braco) || m_Maos.lado[braco].quadroDaMaoIdeal != Time::frameCount()) return std::nullopt;
    return m_Maos.lado[braco].ideal;
}

// Applies two turns to the kept wrist pose: desfaz about the grip's centre as the hand holds it,
// then punho about the grip's centre in the world.
void LqmBikeDriveSource::GirarMaoIdealNaManopla(int braco, Quat desfaz, Vec3 centroNaMao, Quat punho,
                                                Vec3 centroDaManopla) {
    if (!MaoNaManoplaIdeal(braco)) return;
    Pose& ideal = m_Maos.lado[braco].ideal;
    const Vec3 ateOCentro = ideal.rotation * centroNaMao;
    // Turning about the centre moves the wrist as well. If the wrist-to-centre offset (0.1, 0, 0)
    // becomes (0, 0.1, 0), the wrist shifts by (0.1, -0.1, 0) and the centre stays put.
    const Vec3 pulsoDesfeito = ideal.position + ateOCentro - desfaz * ateOCentro;
    ideal = {centroDaManopla + punho * (pulsoDesfeito - centroDaManopla), punho * desfaz * ideal.rotation};
}

// Palm at full weight with the fit of the given skin, which need not be the one being ridden.
// Empty for a bad arm index or a missing limb.
std::optional<Pose> LqmBikeDriveSource::PalmaNaManoplaPara(int braco, std::string_view skin) {
    if (!EhBraco(braco) || !m_Boneco.limbs[braco]) return std::nullopt;
    return AlvoDaPalma(braco, 1, MaosNaMotoPorPersonagem::De(skin));
}

} // namespace KelsaBikeIntegration
