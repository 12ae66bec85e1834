/*
 * Carries the settings record into the rider of the ridden bike and takes it out again.
 * OriginalDoMolejo keeps the rider's own values from before the first write, and Aplicar computes
 * the poses from those, so applying repeatedly never compounds. Each frame onUpdate compares the
 * ridden bike with the paired one; on a difference Parear restores the old rider, captures and
 * fills the new one and informs AjusteDoMolejo. Edits arrive between pairings through
 * AplicarAgora. The spring's on/off flag is handled apart, in AtualizarLigado, because it also
 * depends on the bike's state.
 */
#include "game/bike/tuning/AplicadorDoMolejo.h"

#include "engine/core/Text.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/DriftComPeNoChao.h"
#include "game/bike/stunts/MovimentoDoCorpo.h"
#include "game/bike/stunts/PoseDoBorrachao.h"
#include "game/bike/stunts/PoseDoRL.h"
#include "game/bike/tuning/AjusteDoMolejo.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/boot/SistemaDaCidade.h"

namespace KelsaBikeIntegration {
namespace {

using Brivo_Pro::BikerAnimationController;
using B = BikerAnimationController;

Static<Ref<AplicadorDoMolejo>> s_Instancia;

// The rules below give the kept value back untouched at 100 %, so the default never disturbs a bike's own tuning.

float Vezes(float o, float v) {
    // Plain percentage without limits that keeps the sign of the own value: 12 at 150 gives 18,
    // -12 gives -18.
    return v == 100 ? o : o * v / 100;
}

/// A speed that a slower setting cannot take below `piso`, or below its own value when that is lower still.
float Rapidez(float o, float v, float piso) {
    // With a floor of 0.5, an own speed of 4 at 10 % stops at 0.5 instead of 0.4. An own speed of
    // 0.3 at 50 % stays 0.3, since the floor must not make a slow bike faster.
    return v == 100 ? o : std::max(o * v / 100, std::min(piso, o));
}

float Faixa(float o, float v, float lo, float hi) {
    // The limits count only away from 100 %: an own value outside them is kept at 100, while 0.8
    // at 200 % in the range 0 to 1 gives 1.
    return v == 100 ? o : std::clamp(o * v / 100, lo, hi);
}

/// From `e0` at 0 % through the own value at 100 % to `e200` at 200 %.
float EmVolta(float o, float v, float e0, float e200) {
    // Two straight pieces that meet at the own value. With own 0.4 and ends 0 and 0.8, 50 % gives
    // 0.2 and 150 % gives 0.6. Settings below 0 or above 200 stay at the ends, and e0 may be the
    // larger end for a setting that works in reverse.
    if (v == 100) return o;
    const float f = v / 100;
    if (f <= 1) return e0 + (o - e0) * std::clamp(f, 0.0f, 1.0f);
    return o + (e200 - o) * std::clamp(f - 1, 0.0f, 1.0f);
}

float Pct(float v) {
    // A negative setting counts as 0; there is no upper limit here.
    return std::max(0.0f, v / 100);
}

} // namespace

// ---- The rider's own values -------------------------------------------------------------------------------------

const std::array<OriginalDoMolejo::Campo, OriginalDoMolejo::Campos>& OriginalDoMolejo::CamposDoBoneco() {
    // Position in this list is position in Valores, and the entry count must match Campos: a
    // shorter list would leave null member pointers at the end. A pose field that Aplicar scales
    // has to be listed, or its own value reads as 0 and Restaurar never puts it back.
    static const std::array<Campo, Campos> campos{
        &B::transitionSpeed,
        &B::leanSpeed,
        &B::maxSpineRotOffset,
        &B::maxHipRotOffset,
        &B::maxHipPosOffset,
        &B::normalCounterLeanAngle,
        &B::curvaPeitoParaFrente,
        &B::curvaPeitoNoFinal,
        &B::curvaSemTorcer,
        &B::maxKneeOffset,
        &B::spineTipOffset,
        &B::wheelieAnimSpeed,
        &B::wheelieChestForwardAngle,
        &B::wheelieSeatBackOffset,
        &B::wheelieSeatDropOffset,
        &B::wheelieCounterLeanAngle,
        &B::wheelieBaseLeanAngle,
        &B::wheelieRiseLeanBoost,
        &B::wheelieBodyLeanSpeed,
        &B::wheelieBodyTransitionSpeed,
        &B::wheelieCounterLeanLead,
        &B::wheelieHipSideOffset,
        &B::wheelieHipFollowsCounterLean,
        &B::saveChestForward,
        &B::saveHipBack,
        &B::saveResponse,
        &B::popBackOffset,
        &B::popLiftOffset,
        &B::popSpineAngle,
        &B::popSideAngle,
        &B::popDuration,
        &B::popAnticipation,
        &B::popAnticipationAmount,
        &B::popAttack,
        &B::puxadaNaCurvaAngulo,
        &B::puxadaNaCurvaDuracao,
        &B::trancoRecuoDoQuadril,
        &B::trancoTronco,
        &B::trancoFrequencia,
        &B::trancoAmortecimento,
        &B::elbowOutOffset,
        &B::elbowOutWheelieExtra,
        &B::elbowResponse,
        &B::headLookSpeed,
        &B::headLookDistance,
        &B::headLookHeight,
        &B::headLookFullAngle,
        &B::reverseStepHeight,
        &B::reverseStepDistance,
        &B::reverseStepSpeed,
    };
    return campos;
}

float OriginalDoMolejo::Original(Campo campo) const {
    const auto& campos = CamposDoBoneco();
    for (size_t i = 0; i < campos.size(); ++i)
        if (campos[i] == campo) return Valores[i];
    return 0;
}

// Changes only the kept value. The rider shows it after the next Aplicar or Restaurar.
void OriginalDoMolejo::MudarOriginal(Campo campo, float valor) {
    const auto& campos = CamposDoBoneco();
    for (size_t i = 0; i < campos.size(); ++i)
        if (campos[i] == campo) Valores[i] = valor;
}

Ref<OriginalDoMolejo> OriginalDoMolejo::Garantir(Ref<BikerAnimationController> boneco) {
    if (!boneco) return nullptr;
    Ref<OriginalDoMolejo> original = boneco->get<OriginalDoMolejo>();
    // Already captured values are never read again, because the rider may hold scaled ones by now.
    // An own 10 at 150 % is written as 15; capturing that 15 would turn the next application into
    // 22.5.
    if (original && original->Capturado) {
        original->Boneco = boneco;
        return original;
    }
    // Lives on the rider's own object, so the kept values outlast a dismount and are found again
    // at the next pairing.
    if (!original) original = boneco->object()->add<OriginalDoMolejo>();
    original->Boneco = boneco;
    original->Capturado = true;
    const auto& campos = CamposDoBoneco();
    // Has to happen before the first Aplicar on this rider, while the fields are still untouched.
    for (size_t i = 0; i < campos.size(); ++i) original->Valores[i] = (*boneco).*campos[i];
    return original;
}

// Capturado stays set, so mounting again reuses the same values. The other spring and sway values
// that Aplicar wrote remain in the rider; only the switch is turned off.
void OriginalDoMolejo::Restaurar() {
    if (!Boneco) return;
    BikerAnimationController& b = *Boneco;
    b.molejoLigado = false;
    const auto& campos = CamposDoBoneco();
    for (size_t i = 0; i < campos.size(); ++i) b.*campos[i] = Valores[i];
}

// ---- The applier ------------------------------------------------------------------------------------------------

Ref<AplicadorDoMolejo> AplicadorDoMolejo::Instancia() {
    return s_Instancia;
}

void AplicadorDoMolejo::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Molejo (sistema)", CriarSozinho);
}

void AplicadorDoMolejo::Zerar() {
    *s_Instancia = nullptr;
}

bool AplicadorDoMolejo::TemMoto() {
    return *s_Instancia && s_Instancia->m_Boneco;
}

std::string AplicadorDoMolejo::NomeDaPareada() {
    return TemMoto() ? s_Instancia->m_Nome : std::string();
}

Ref<BikerAnimationController> AplicadorDoMolejo::BonecoPareado() {
    return TemMoto() ? s_Instancia->m_Boneco : nullptr;
}

void AplicadorDoMolejo::AplicarAgora() {
    const ConfigDoMolejo& c = AjusteDoMolejo::Config();
    // These scales belong to the pose classes, not to a rider, so they are set even when nobody is
    // paired.
    AplicarEstaticos(c);
    const Ref<AplicadorDoMolejo> a = s_Instancia;
    if (!a || !a->m_Boneco || !a->m_Original) return;
    Aplicar(a->m_Boneco.get(), a->m_Original.get(), &c);
    // Aplicar leaves molejoLigado alone, so a change of the on/off setting takes effect here.
    a->AtualizarLigado();
}

void AplicadorDoMolejo::Sacudir(Vec3 picoLocal) {
    if (const Ref<BikerAnimationController> boneco = BonecoPareado()) boneco->MolejoSacudir(picoLocal);
}

void AplicadorDoMolejo::AplicarEstaticos(const ConfigDoMolejo& c) {
    DriftComPeNoChao::EscalaDoBalancoDoCorpo = Pct(c.Drift);
    DriftComPeNoChao::EscalaDoCorpoParaFrente = Pct(c.DriftPeito);
    MovimentoDoCorpo::EscalaDoBalanco = Pct(c.Manobras);
    // These two never go below 0.3: a setting of 20 gives 0.3, and 250 gives 2. The RL scales
    // below may reach 0 and switch their part off.
    PoseDoBorrachao::EscalaDaSubida = std::clamp(c.BorrachaoSubida / 100, 0.3f, 2.0f);
    PoseDoBorrachao::EscalaDoTronco = std::clamp(c.BorrachaoTronco / 100, 0.3f, 2.0f);
    PoseDoRL::EscalaDaCompensacao = std::clamp(c.RlTronco / 100, 0.0f, 2.0f);
    PoseDoRL::EscalaDaInercia = std::clamp(c.RlInercia / 100, 0.0f, 2.0f);
    PoseDoRL::EscalaDoTrancoDoFreio = std::clamp(c.RlTrancoDoFreio / 100, 0.0f, 2.0f);
    PoseDoRL::EscalaDaBunda = std::clamp(c.RlBunda / 100, 0.0f, 2.0f);
}

// Reads only the kept values and the record, never the rider's current fields, so the same input
// gives the same result however often it runs.
void AplicadorDoMolejo::Aplicar(BikerAnimationController* boneco, const OriginalDoMolejo* original,
                                const ConfigDoMolejo* config) {
    if (!boneco || !original || !config) return;
    BikerAnimationController& b = *boneco;
    const ConfigDoMolejo& c = *config;
    const auto o = [original](OriginalDoMolejo::Campo campo) { return original->Original(campo); };

    // The spring itself: absolute values, with nothing of the bike's own to keep.
    b.molejoIntensidade = Pct(c.Intensidade);
    // Used as it stands, not as a percentage, unlike most of its neighbours.
    b.molejoFrequencia = std::clamp(c.Firmeza, 0.3f, 8.0f);
    b.molejoAmortecimento = std::clamp(c.Amortecimento / 100, 0.05f, 0.95f);
    b.molejoFrenteTras = Pct(c.FrenteTras);
    b.molejoLateral = Pct(c.Curva);
    b.molejoVertical = Pct(c.Buracos);
    b.molejoTronco = Pct(c.Tronco);
    b.molejoCabeca = Pct(c.Cabeca);
    // Given in hundredths: 6 becomes 0.06, and anything above 15 stops at 0.15.
    b.molejoLimite = std::clamp(c.Limite * 0.01f, 0.01f, 0.15f);
    b.molejoNoGrau = std::clamp(c.NoGrau / 100, 0.0f, 1.0f);
    b.molejoPrimeiraPessoa = std::clamp(c.PrimeiraPessoa / 100, 0.0f, 1.0f);
    b.gingaAmplitude = std::clamp(c.Ginga / 100, 0.0f, 1.0f);
    b.gingaRitmo = std::clamp(c.RitmoDaGinga, 0.1f, 3.0f);
    // Has a lower limit only.
    b.gingaAteKmh = std::max(5.0f, c.GingaAte);

    // The poses, scaled from the bike's own.
    b.transitionSpeed = Rapidez(o(&B::transitionSpeed), c.RespostaDoCorpo, 0.5f);
    b.leanSpeed = Rapidez(o(&B::leanSpeed), c.RapidezDaInclinacao, 1);
    b.maxSpineRotOffset = Vezes(o(&B::maxSpineRotOffset), c.TroncoNaCurva);
    b.maxHipRotOffset = Vezes(o(&B::maxHipRotOffset), c.QuadrilNaCurva);
    b.maxHipPosOffset = Vezes(o(&B::maxHipPosOffset), c.BundaPraDentro);
    b.normalCounterLeanAngle = Vezes(o(&B::normalCounterLeanAngle), c.ContrapesoAndando);
    b.curvaPeitoParaFrente = Vezes(o(&B::curvaPeitoParaFrente), c.PeitoNaCurva);
    // The floor of 1 applies only to a changed setting; at 100 an own value below 1 is kept.
    b.curvaPeitoNoFinal =
        c.PeitoNoFim == 100 ? o(&B::curvaPeitoNoFinal) : std::max(1.0f, Vezes(o(&B::curvaPeitoNoFinal), c.PeitoNoFim));
    b.curvaSemTorcer = Faixa(o(&B::curvaSemTorcer), c.OmbrosAlinhados, 0, 1);
    b.maxKneeOffset = Vezes(o(&B::maxKneeOffset), c.Joelhos);
    b.spineTipOffset = Vezes(o(&B::spineTipOffset), c.Debruco);
    b.wheelieAnimSpeed = Rapidez(o(&B::wheelieAnimSpeed), c.GrauRapidez, 0.5f);
    b.wheelieChestForwardAngle = Vezes(o(&B::wheelieChestForwardAngle), c.GrauPeito);
    // This and the next setting are offsets in hundredths, so 0 is neutral instead of 100: a
    // setting of 5 takes 0.05 from the seat's back offset.
    b.wheelieSeatBackOffset = o(&B::wheelieSeatBackOffset) - c.GrauBundaTras * 0.01f;
    b.wheelieSeatDropOffset = o(&B::wheelieSeatDropOffset) + c.GrauAlturaBunda * 0.01f;

    // The wheelie's counter-lean, whose peak in the rise never passes its ceiling.
    const float A = o(&B::wheelieCounterLeanAngle), Bo = o(&B::wheelieRiseLeanBoost);
    // With both settings neutral the pair is copied untouched, without passing through the
    // ceiling.
    if (c.GrauContrapeso == 100 && c.GrauSubida == 100) {
        b.wheelieCounterLeanAngle = A;
        b.wheelieRiseLeanBoost = Bo;
    } else {
        float a = c.GrauContrapeso == 100 ? A : A * c.GrauContrapeso / 100;
        // Only the part above 1 is scaled: 1.5 becomes 2 at 200 % and 1 at 0 %, so the setting can
        // remove the boost without shrinking the lean.
        float boost = c.GrauSubida == 100 ? Bo : 1 + (Bo - 1) * c.GrauSubida / 100;
        // The ceiling rises to the bike's own peak when that is higher: 50 with a boost of 1.4
        // peaks at 70, so 70 is allowed instead of 60.
        const float teto = std::max(k_TetoDoContrapeso, std::abs(A * Bo));
        // The lean is limited first and keeps its side; the boost then gets what room is left.
        if (std::abs(a) > teto) a = std::copysign(teto, a);
        // With an own 30 and boost 1.5, a counter-lean of 150 % gives 45 and would peak at 67.5,
        // so the boost drops to 60 / 45, about 1.33. It never drops below 1, and the 0.001 test
        // keeps the division away from zero.
        if (std::abs(a) > 0.001f && std::abs(boost * a) > teto) boost = std::max(1.0f, teto / std::abs(a));
        b.wheelieCounterLeanAngle = a;
        b.wheelieRiseLeanBoost = boost;
    }

    b.wheelieBaseLeanAngle = Vezes(o(&B::wheelieBaseLeanAngle), c.GrauMinima);
    b.wheelieBodyLeanSpeed = Rapidez(o(&B::wheelieBodyLeanSpeed), c.GrauTroca, 1);
    b.wheelieBodyTransitionSpeed = Rapidez(o(&B::wheelieBodyTransitionSpeed), c.GrauRespostaTronco, 1);
    b.wheelieCounterLeanLead = Faixa(o(&B::wheelieCounterLeanLead), c.GrauNaFrente, 0, 0.4f);
    b.wheelieHipSideOffset = Faixa(o(&B::wheelieHipSideOffset), c.GrauBundaAcompanha, -0.15f, 0.15f);
    const float quadril = o(&B::wheelieHipFollowsCounterLean);
    // Added to the own value, with 0 as neutral: own 0.4 with a setting of 50 gives 0.9, and with
    // 80 it stops at 1.
    b.wheelieHipFollowsCounterLean =
        c.GrauQuadrilGira == 0 ? quadril : std::clamp(quadril + c.GrauQuadrilGira / 100, 0.0f, 1.0f);
    // Added in the field's own unit, so 0 is neutral here too.
    b.saveChestForward = o(&B::saveChestForward) + c.SalvarPeito;
    b.saveHipBack = Vezes(o(&B::saveHipBack), c.SalvarBunda);
    b.saveResponse = Rapidez(o(&B::saveResponse), c.SalvarRapidez, 1);
    b.popBackOffset = Vezes(o(&B::popBackOffset), c.PuxadaBunda);
    b.popLiftOffset = Vezes(o(&B::popLiftOffset), c.PuxadaLevanta);
    b.popSpineAngle = Vezes(o(&B::popSpineAngle), c.PuxadaTronco);
    b.popSideAngle = Vezes(o(&B::popSideAngle), c.PuxadaLado);

    // The pull gesture always outlasts its attack and wind-up together by 0.05 s.
    const float ataque = o(&B::popAttack), duracao = o(&B::popDuration), antes = o(&B::popAnticipation);
    // With both settings neutral the three own times are copied exactly, and the minimum length is
    // not applied.
    if (c.PuxadaGolpe == 100 && c.PuxadaDuracao == 100) {
        b.popAttack = ataque;
        b.popDuration = duracao;
        b.popAnticipation = antes;
    } else {
        const float a = c.PuxadaGolpe == 100 ? ataque : std::max(0.01f, ataque * c.PuxadaGolpe / 100);
        const float d = c.PuxadaDuracao == 100 ? duracao : std::max(0.1f, duracao * c.PuxadaDuracao / 100);
        b.popAttack = a;
        // With own attack 0.1, duration 0.3 and wind-up 0.1, an attack of 200 % and a duration of
        // 50 % give 0.2 and 0.15. The sum 0.2 + 0.1 + 0.05 then stretches the duration to 0.35. A
        // negative wind-up counts as 0 in the sum.
        b.popDuration = std::max(d, a + std::max(0.0f, antes) + 0.05f);
        b.popAnticipation = antes;
    }

    const float impulso = o(&B::popAnticipationAmount);
    // Own 0.3 runs from 0 to 0.6; own 0.7 would reach 1.4 and ends at 1 instead.
    b.popAnticipationAmount = EmVolta(impulso, c.PuxadaImpulso, 0, std::min(1.0f, 2 * impulso));
    b.puxadaNaCurvaAngulo = c.PuxadaNaCurva == 100
                                ? o(&B::puxadaNaCurvaAngulo)
                                : std::min(48.0f, Vezes(o(&B::puxadaNaCurvaAngulo), c.PuxadaNaCurva));
    b.puxadaNaCurvaDuracao = c.PuxadaNaCurvaDuracao == 100
                                 ? o(&B::puxadaNaCurvaDuracao)
                                 : std::max(0.2f, Vezes(o(&B::puxadaNaCurvaDuracao), c.PuxadaNaCurvaDuracao));
    // One setting drives both hip and torso, so their proportion stays the bike's own.
    b.trancoRecuoDoQuadril = Vezes(o(&B::trancoRecuoDoQuadril), c.TrancoForca);
    b.trancoTronco = Vezes(o(&B::trancoTronco), c.TrancoForca);
    b.trancoFrequencia = Rapidez(o(&B::trancoFrequencia), c.TrancoMola, 0.5f);
    const float balanco = o(&B::trancoAmortecimento);
    // The ends are reversed, since more swing means less damping: own 0.4 becomes 0.8 at 0 %, 0.3
    // at 150 % and 0.2 at 200 %.
    b.trancoAmortecimento = EmVolta(balanco, c.TrancoBalanco, std::min(0.95f, 2 * balanco), 0.2f);
    b.elbowOutOffset = Vezes(o(&B::elbowOutOffset), c.Cotovelos);
    b.elbowOutWheelieExtra = Vezes(o(&B::elbowOutWheelieExtra), c.CotovelosNoGrau);
    b.elbowResponse = Rapidez(o(&B::elbowResponse), c.CotovelosRapidez, 1);
    b.headLookSpeed = Rapidez(o(&B::headLookSpeed), c.CabecaRapidez, 2);
    b.headLookDistance =
        c.OlharLonge == 100 ? o(&B::headLookDistance) : std::max(2.0f, Vezes(o(&B::headLookDistance), c.OlharLonge));
    b.headLookHeight = Vezes(o(&B::headLookHeight), c.AlturaDoOlhar);
    // A higher setting gives a smaller angle, so the head turns to the road earlier.
    b.headLookFullAngle = c.CabecaNaRua == 100
                              ? o(&B::headLookFullAngle)
                              : std::max(5.0f, o(&B::headLookFullAngle) / std::max(0.5f, c.CabecaNaRua / 100));
    b.reverseStepHeight = Vezes(o(&B::reverseStepHeight), c.ReAltura);
    b.reverseStepDistance = Vezes(o(&B::reverseStepDistance), c.ReTamanho);
    b.reverseStepSpeed = Rapidez(o(&B::reverseStepSpeed), c.ReRitmo, 0.5f);
}

std::string AplicadorDoMolejo::NomeCurto(const Ref<LqmBikeDriveSource>& moto) {
    if (!moto) return {};
    std::string nome;
    guarded("[Molejo] nome da moto", [&] {
        const std::string id = KelsaZevova::ModuloZevova::Id(moto);
        nome = KelsaZevova::ModuloZevova::NomeDaMoto(id);
        if (nome.empty()) nome = id;
    });
    // Last resort, when the module gave neither a name nor an id.
    if (nome.empty()) nome = moto->object()->name();
    // Cuts from the marker to the end, so "Moto (Clone)" becomes "Moto" after the trim. A marker
    // at the very start is left, as cutting there would leave no name.
    if (const size_t clone = nome.find("(Clone)"); clone != std::string::npos && clone > 0) nome.resize(clone);
    return text::trim(nome);
}

void AplicadorDoMolejo::Parear(Ref<LqmBikeDriveSource> nova) {
    // Must come before m_Original is replaced, or the previous rider would keep the scaled values.
    if (m_Original) m_Original->Restaurar();
    // Remembered even when no rider is found below, so that onUpdate does not search again every
    // frame.
    m_Montada = nova;
    m_Boneco = nullptr;
    m_Original = nullptr;
    m_Nome.clear();
    if (nova && nova->Controlador()) {
        if (const Ref<BikerAnimationController> boneco =
                nova->Controlador()->getInChildren<BikerAnimationController>(Inactive::Include)) {
            m_Boneco = boneco;
            // The capture has to precede Aplicar, which needs the kept values and would otherwise
            // overwrite them unseen.
            m_Original = OriginalDoMolejo::Garantir(boneco);
            Aplicar(m_Boneco.get(), m_Original.get(), &AjusteDoMolejo::Config());
            m_Nome = NomeCurto(nova);
        }
    }
    // Comes last and also runs after a dismount, so listeners read the finished pairing and name,
    // or their absence.
    AjusteDoMolejo::AvisarMudancaDeMoto();
}

void AplicadorDoMolejo::AtualizarLigado() {
    if (!m_Boneco || !m_Montada) return;
    // All three must hold: the setting on, the bike not fallen, and more than half of the rider's
    // weight on it.
    const bool ligado =
        AjusteDoMolejo::Config().Ligado >= 0.5f && !m_Montada->Caida() && m_Montada->PesoDoPiloto() > 0.5f;
    if (m_Boneco->molejoLigado != ligado) m_Boneco->molejoLigado = ligado;
}

void AplicadorDoMolejo::onEnable() {
    if (!*s_Instancia) s_Instancia = Ref<AplicadorDoMolejo>(this);
    // The next frame pairs again, without taking the rider's own values a second time.
    m_Montada = nullptr;
}

void AplicadorDoMolejo::onStart() {
    // The stunt poses need their scales before any bike has been paired.
    AplicarEstaticos(AjusteDoMolejo::Config());
}

void AplicadorDoMolejo::onUpdate() {
    const Ref<LqmBikeDriveSource> montada = LqmBikeDriveSource::Montada();
    // A reference that was never set has id 0; one whose rider was destroyed keeps its id but
    // tests false. Only the second calls for pairing again on the same bike.
    const bool bonecoSumiu = m_Boneco.id() != 0 && !m_Boneco;
    if (montada != m_Montada || bonecoSumiu) Parear(montada);
    // Runs every frame because a fall or a shift of weight arrives without any change of settings.
    AtualizarLigado();
}

void AplicadorDoMolejo::onDisable() {
    AjusteDoMolejo::Gravar();
}

void AplicadorDoMolejo::onPause(bool paused) {
    if (paused) AjusteDoMolejo::Gravar();
}

void AplicadorDoMolejo::onQuit() {
    AjusteDoMolejo::Gravar();
}

void AplicadorDoMolejo::onDestroy() {
    // A second copy being destroyed must not unregister the one in use.
    if (s_Instancia.get() == this) *s_Instancia = nullptr;
    if (m_Original) m_Original->Restaurar();
}

} // namespace KelsaBikeIntegration
