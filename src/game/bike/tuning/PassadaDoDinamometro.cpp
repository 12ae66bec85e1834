/*
 * Carries out the power run as a state machine advanced in physics steps. ComecarPassada clears
 * the counters and claims the revs, PassoDaPassada raises m_Andado from 0 to 1 while the throttle
 * is held and then beats on the limiter, and TerminarPassada stores a complete run and moves on to
 * the coast-down in Descer or straight to SoltarDaPassada. Revs and gear are read off a progress
 * fraction rather than simulated, while power comes from the bike's own acceleration curve and
 * settings at the virtual speed. SoltarDaPassada is the shared exit that gives back the revs, the
 * wheel and the bike.
 */
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/ConfigDoZevova.h"
#include "game/bike/tuning/Dinamometro.h"
#include "game/bike/tuning/TelaDoDinamometro.h"

// The dyno's power run: a virtual climb through five gears while the bike stays held.

namespace KelsaBikeIntegration {
namespace {

constexpr float k_Cv = 735.5f;

float Aproximar(float atual, float alvo, float passo) {
    return math::moveTowards(atual, alvo, passo);
}

} // namespace

// The rev limiter, when there is one, wins over the sound's own ceiling. The result stays at least
// 500 above idle, so the span between idle and ceiling is positive for the callers that divide by
// it or interpolate over it.
float Dinamometro::TetoDoGiro() const {
    const float lenta = m_Som ? m_Som->IdleRpm() : 0;
    if (m_Corte) return std::max(lenta + 500, m_Corte->Limite());
    return std::max(lenta + 500, m_Som ? m_Som->Teto() : 0);
}

// Turns a 0 to 1 fraction into sawtooth revs: each gear takes an equal share and climbs from its
// foot (pe) to its top (alto). With five gears, 0.5 gives x = 2.5, so index 2, halfway up third.
// At 1 the index is clamped to the last gear and the remainder becomes 1, which is the top of that
// gear instead of the foot of a sixth.
float Dinamometro::GiroDaEscada(float fracao, float teto) const {
    const float lenta = m_Som ? m_Som->IdleRpm() : 0;
    const float x = k_Marchas * std::clamp(fracao, 0.f, 1.f);
    const int i = std::clamp(int(std::floor(x)), 0, k_Marchas - 1);
    const float pe = std::max(lenta, (k_PeDaPrimeira + k_SubidaDoPe * float(i)) * teto);
    const float alto = std::max(pe + 200, std::min(1.f, k_AltoDaPrimeira + k_SubidaDoAlto * float(i)) * teto);
    return pe + std::clamp(x - float(i), 0.f, 1.f) * (alto - pe);
}

// Mass times acceleration, scaled by the curve at the current share of top speed. It reads the
// live bikeSettings, so whatever RemapDaMoto::Aplicar last set shows up in the measurement. An
// empty curve counts as 1 and a negative value as 0.
float Dinamometro::ForcaAgora() const {
    if (!m_Moto) return 0;
    const auto& ajustes = m_Moto->bikeSettings;
    const Ref<RigidBody> corpo = m_Moto->bikeReferences.BikeRb;
    const float massa = corpo ? corpo->mass() : 180;
    const Curve& curva = m_Moto->bikeCurves.AccelerationCurve;
    const float onde = std::clamp(m_VelocidadeVirtual / std::max(1.f, ajustes.maxSpeed), 0.f, 1.f);
    const float k = curva.empty() ? 1 : std::max(0.f, curva.evaluate(onde));
    return k * massa * ajustes.acceleration;
}

// Newtons times metres per second are watts, and 735.5 W make one cv: 900 N at 20 m/s is 18000 W,
// about 24.5 cv.
float Dinamometro::CvAgora() const {
    return ForcaAgora() * m_VelocidadeVirtual / k_Cv;
}

float Dinamometro::NmAgora() const {
    return ForcaAgora() * std::max(0.1f, m_Moto ? m_Moto->bikeGeometry.RearWheelRadius : 0.32f);
}

void Dinamometro::ComecarPassada() {
    PrenderAMoto();
    // Twelve settling steps are run at once, before the state changes, so the run starts with the
    // bike already adjusted on the roller.
    for (int i = 0; i < 12; ++i) AjustarNoRolo(false, Time::physicsStep(), true);
    m_Estado = Estado::Passada;
    m_Andado = m_FracaoDaVelocidade = m_Limitando = m_Descendo = 0;
    m_PicoCv = m_RpmDoPico = m_PicoNm = 0;
    m_MarchaDaPassada = 0;
    m_Rpm = m_Som ? m_Som->IdleRpm() : 0;
    m_Trocando = m_RajadaDaDescidaSaiu = m_AvisouADescida = m_DescidaDeMedida = false;
    m_Amostras.fill(0);
    // Seconds the throttle may stay released before the run is dropped; PassoDaPassada refills it
    // whenever the throttle is held.
    m_EsperandoGas = 3;
    if (m_Som) m_Som->donoDoGiro = this;
    if (m_Tela) {
        m_Tela->Comecar();
        m_Tela->Recado("SEGURE O ACELERADOR ATÉ O FIM DA PASSADA.");
    }
}

void Dinamometro::TrocarAMarcha(int marcha) {
    if (marcha == m_MarchaDaPassada) return;
    m_MarchaDaPassada = marcha;
    if (m_Tela) m_Tela->Marcha(marcha);
}

void Dinamometro::PassoDaPassada() {
    const float s = Time::physicsStep();
    PrenderAMoto();
    if (!m_Som->Ligada()) {
        TerminarPassada(false, false);
        return;
    }
    const float a = Acelerador();
    const float teto = TetoDoGiro();
    if (a < 0.5f) {
        // m_Andado at 1 means the sweep is finished, so letting go here closes a complete run.
        // Before that, letting go only starts the countdown: speed fades but m_Andado keeps its
        // value, and the run resumes from there.
        if (m_Andado >= 1) {
            TerminarPassada(true, true);
            return;
        }
        m_EsperandoGas -= s;
        m_Trocando = false;
        m_Rpm = Aproximar(m_Rpm, GiroDaEscada(m_FracaoDaVelocidade, teto), 9000 * s);
        m_Carga = 0.1f;
        m_Volume = 1;
        m_FracaoDaVelocidade = Aproximar(m_FracaoDaVelocidade, 0, 0.12f * s);
        AtualizarGiroDaRoda(s);
        if (m_EsperandoGas <= 0) TerminarPassada(false, true);
        return;
    }
    m_EsperandoGas = 3;
    if (m_Andado < 1) {
        m_Andado = std::min(1.f, m_Andado + s / k_Duracao);
        m_FracaoDaVelocidade = Aproximar(m_FracaoDaVelocidade, m_Andado, 0.25f * s);
        // Gears count from 1: with five, m_Andado 0.5 gives floor(2.5) + 1 = 3, and the clamp
        // keeps 1.0 from giving 6.
        const int marcha = std::clamp(int(std::floor(k_Marchas * m_Andado)) + 1, 1, k_Marchas);
        const float naMarcha = std::clamp(k_Marchas * m_Andado - float(marcha - 1), 0.f, 1.f);
        const float alvo = GiroDaEscada(m_Andado, teto);
        // Only a fall is rate limited, so an upshift is heard as a quick drop to the next gear's
        // foot; a rise follows the target directly.
        m_Rpm = alvo < m_Rpm ? Aproximar(m_Rpm, alvo, 22000 * s) : alvo;
        m_Carga = m_Volume = 1;
        m_Trocando = naMarcha < k_Troca && marcha > 1;
        TrocarAMarcha(marcha);
        AtualizarGiroDaRoda(s);
        Amostrar();
        return;
    }
    m_FracaoDaVelocidade = 1;
    m_Trocando = false;
    m_Limitando += s;
    CorteDeGiro::Batida batida{9.5f, 0.45f};
    if (m_Corte) batida = m_Corte->BatidaDoCorte();
    const float queda = m_Corte && m_Corte->ComZevova() ? float(m_Corte->AjusteDoZevova()->Histerese) : 500;
    // Position inside the current limiter beat, from 0 to 1, whose first part is the cut. With the
    // default 9.5 beats and 0.45, 0.25 s gives 2.375, so phase 0.375 and still cut.
    const float fase =
        std::clamp(m_Limitando * batida.porSegundo - std::floor(m_Limitando * batida.porSegundo), 0.f, 1.f);
    const bool cortado = fase < batida.parte;
    m_Rpm = Aproximar(m_Rpm, cortado ? teto - queda : teto, 22000 * s);
    m_Carga = cortado ? 0.12f : 1;
    m_Volume = cortado ? 0.55f : 1;
    AtualizarGiroDaRoda(s);
    if (m_Tela) m_Tela->NoLimitador();
    if (m_Limitando >= k_LimiteMaximo) TerminarPassada(true, true);
}

void Dinamometro::Amostrar() {
    const float cv = CvAgora();
    // Maps progress to a slot of the curve. Several steps can share a slot, which keeps the
    // highest, and a slot no step hits stays 0 until GuardarAMedida fills it.
    const int i = std::clamp(int(std::floor(float(k_Pontos - 1) * m_Andado)), 0, k_Pontos - 1);
    m_Amostras[i] = std::max(m_Amostras[i], cv);
    if (cv > m_PicoCv) {
        m_PicoCv = cv;
        m_RpmDoPico = m_Rpm;
    }
    m_PicoNm = std::max(m_PicoNm, NmAgora());
}

void Dinamometro::TerminarPassada(bool completa, bool comDescida) {
    if (!Medindo()) return;
    m_Trocando = false;
    // Read before the state changes below, since it tells a cut-short coast-down from a run that
    // was cancelled.
    const bool daDescida = m_Estado == Estado::Descendo;
    if (m_Estado == Estado::Passada && comDescida && m_Ponte && m_Ponte->Montado() && m_Som && m_Som->Ligada() &&
        m_FracaoDaVelocidade > 0.02f) {
        m_Estado = Estado::Descendo;
        m_Descendo = 0;
        m_RajadaDaDescidaSaiu = m_AvisouADescida = false;
        m_DescidaDeMedida = completa;
    } else {
        SoltarDaPassada();
    }
    // Ridden or carried off the roller, the screen has gone to sleep with the HUD back: the result is stored, unshown.
    const bool naTela = m_Tela && m_Estado != Estado::Longe;
    // A complete run is stored here, before its coast-down plays, so losing the coast-down does
    // not lose the result.
    if (completa) {
        GuardarAMedida();
    } else if (daDescida && m_DescidaDeMedida) {
        // The run itself was complete and is stored: cutting its coast-down short shows its result.
        if (naTela) m_Tela->Resultado(&m_Dados);
    } else if (naTela) {
        m_Tela->Cancelada();
    }
}

void Dinamometro::SoltarDaPassada() {
    // Cleared only while this dyno still holds the revs, so a later owner keeps its claim.
    if (m_Som && m_Som->donoDoGiro.get() == this) m_Som->donoDoGiro = nullptr;
    if (m_Moto) m_Moto->externalRearSpinSpeed = 0;
    m_FracaoDaVelocidade = m_VelocidadeVirtual = 0;
    m_MarchaDaPassada = 0;
    SoltarAMoto();
    if (m_Ponte && m_Ponte->Montado()) {
        m_Estado = Estado::Resultado;
    } else {
        m_Estado = Estado::Longe;
        if (m_Tela) m_Tela->Dormir();
        EsconderOResto(false);
        m_Dispensado = false;
    }
}

void Dinamometro::GuardarAMedida() {
    std::vector<float> curva(k_Pontos);
    float antes = 0;
    for (int i = 0; i < k_Pontos; ++i) {
        // Empty slots repeat the last measured value: 0, 5, 0, 7 becomes 0, 5, 5, 7.
        if (m_Amostras[i] > 0) antes = m_Amostras[i];
        curva[i] = antes;
    }
    m_Amostras.fill(0);
    // Reloading first keeps the other curve and the pop mode; the stored Remapada flag then
    // decides which half of the record this run replaces.
    m_Dados = RemapDaMoto::Carregar(m_NomeDaMoto);
    m_Dados.RpmInicial = m_Som ? m_Som->IdleRpm() : 0;
    m_Dados.RpmFinal = m_Corte ? m_Corte->Limite() : (m_Som ? m_Som->Teto() : 0);
    m_Dados.KmhFinal = m_Moto ? m_Moto->bikeSettings.maxSpeed * 3.6f : 0;
    m_Dados.Marchas = k_Marchas;
    if (m_Dados.Remapada) {
        m_Dados.CurvaRemapada = std::move(curva);
        m_Dados.PicoRemapado = m_PicoCv;
        m_Dados.TorqueRemapado = m_PicoNm;
        m_Dados.RpmDoPicoRemapado = m_RpmDoPico;
    } else {
        m_Dados.CurvaDeFabrica = std::move(curva);
        m_Dados.PicoDeFabrica = m_PicoCv;
        m_Dados.TorqueDeFabrica = m_PicoNm;
        m_Dados.RpmDoPicoDeFabrica = m_RpmDoPico;
    }
    RemapDaMoto::Salvar(m_NomeDaMoto, m_Dados);
    if (m_Tela && m_Estado != Estado::Longe) m_Tela->Resultado(&m_Dados);
}

void Dinamometro::Descer() {
    const float s = Time::physicsStep();
    m_Descendo += s;
    if (!m_Som->Ligada()) {
        FecharDescida();
        return;
    }
    float& f = m_FracaoDaVelocidade;
    // Drag grows with speed: the fraction loses 0.41 per second at 1 but only 0.055 near 0. The
    // constant term lets it actually reach 0, in a little under eight seconds from full speed.
    f = std::max(0.f, f - (0.055f + 0.075f * f + 0.28f * f * f) * s);
    const float teto = TetoDoGiro();
    const float lenta = m_Som->IdleRpm();
    m_Trocando = false;
    m_Carga = 0.08f;
    m_Volume = 1;
    // The staircase ends at first gear's foot, not at idle, so the last 4% of speed blends down to
    // idle; at 0.02 the target is halfway between them.
    const float alvo = lenta + (GiroDaEscada(f, teto) - lenta) * std::clamp(f / 0.04f, 0.f, 1.f);
    m_Rpm = Aproximar(m_Rpm, alvo, 12000 * s);
    AtualizarGiroDaRoda(s);
    PipocosDaDescida();
    TrocarAMarcha(std::clamp(int(std::floor(k_Marchas * f)) + 1, 1, k_Marchas));
    if (m_Descendo >= 0.2f && !m_AvisouADescida) {
        m_AvisouADescida = true;
        if (m_Tela) m_Tela->Descendo();
    }
    // The 16 s limit closes the coast-down even if the revs never settle within 80 of idle.
    if ((f <= 0.004f && m_Rpm <= lenta + 80) || m_Descendo > 16) FecharDescida();
}

void Dinamometro::FecharDescida() {
    const bool medida = m_DescidaDeMedida;
    SoltarDaPassada();
    // SoltarDaPassada has just chosen the state: Resultado if the rider is still on, Longe if not,
    // in which case the screen is asleep and must not be woken.
    if (m_Estado == Estado::Resultado && m_Tela) {
        if (medida)
            m_Tela->Resultado(&m_Dados);
        else
            m_Tela->Cancelada();
    }
}

void Dinamometro::PipocosDaDescida() {
    if (!m_Corte) return;
    const bool comModulo = m_Corte->ComZevova();
    const int modo = comModulo ? int(m_Corte->pipoco) : m_Dados.Pipoco;
    if (modo == 0 || m_Descendo < m_Corte->atrasoDoPipoco) return;
    const float lenta = m_Som->IdleRpm();
    const float r = std::clamp((m_Rpm - lenta) / std::max(1.f, TetoDoGiro() - lenta), 0.f, 1.f);
    if (r < 0.1f) return;
    if (modo == 1) {
        if (m_RajadaDaDescidaSaiu) return;
        m_RajadaDaDescidaSaiu = true;
        m_Corte->Pipocar(Random::rangeInt(3, 6), 1, {0.09f, 0.2f}, 0.08f, false);
        return;
    }
    // In this mode pops repeat until the duration runs out, counted after the initial delay.
    // Higher revs make them denser: the gap is 0.22 s at r = 0.5 and 0.10 s at r = 1. The timer
    // moves on even when the random draw gives no pop.
    const float duracao = comModulo ? float(m_Corte->AjusteDoZevova()->DuracaoDoRajadao) : 3;
    if (m_Descendo > duracao + m_Corte->atrasoDoPipoco || Time::now() < m_ProximoPipoco) return;
    m_ProximoPipoco = Time::now() + (0.34f - 0.24f * r);
    if (Random::value() < 0.45f + 0.55f * r) m_Corte->Pipocar(1, 0.6f + 0.4f * r, {0.05f, 0.1f}, 0.05f, false);
}

} // namespace KelsaBikeIntegration
