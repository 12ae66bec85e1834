#include "game/bike/engine/granular/MotorGranular.h"

namespace KelsaBikeIntegration {

using namespace engine;

void MotorGranular::SubBloco(std::span<float> motor, std::span<float> escape) {
    const int n = int(motor.size());
    const float dt = float(n) / float(m_Taxa);
    const bool ligado = Comandos.Ligado;
    const float alvo = Mapear(Num(Comandos.Rpm, 0), Num(Comandos.RpmLenta, 0), Num(Comandos.RpmTeto, 0));
    const float carga = math::clamp01(Num(Comandos.Carga, 0));
    LerCorte(ligado);
    m_CanoAtivo = Comandos.CanoDireto;
    ProcessarEventos();
    if (ligado && !m_Marcha.ativo) Acordar(alvo);
    AvancarEnvelope(ligado, dt);

    std::ranges::fill(motor, 0.0f);
    std::ranges::fill(escape, 0.0f);
    if (!m_Marcha.ativo && !HaVozes()) {
        m_Saida.Repousar(m_CanoAtivo);
        m_Fim.graos = {};
        m_Marcha.s = alvo;
        return;
    }

    m_Marcha.carga +=
        Coef(dt, carga > m_Marcha.carga ? m_Aj.ataqueDaCargaMs : m_Aj.solturaDaCargaMs) * (carga - m_Marcha.carga);
    const float giroAntes = m_Marcha.s;
    if (m_Marcha.ativo) AvancarGiro(n, alvo, dt);
    const float variacao = std::abs(m_Marcha.s - giroAntes) / k_RpmPorHz / dt;
    m_Marcha.taxaHz += Coef(dt, m_Aj.suavizacaoDaTaxaMs) * (variacao - m_Marcha.taxaHz);

    const Compasso compasso{*m_Banco->Zoz,   m_Rng,        Registro, m_Amostra, m_Taxa,
                            m_Marcha.taxaHz, m_Marcha.tom, m_Fase,   m_SAmostra};
    const float razao = RazaoDoGiro(m_Cal.STopo);
    if (m_Marcha.ativo) CalcularPesos(razao, compasso);
    const Ganhos antes = AvancarGanhos(razao, dt);

    EstalarAoSoltar(n, carga, razao, dt);
    m_Marcha.cargaAnterior = carga;
    TocarFila(n);

    if (m_Marcha.ativo) RenderizarCanais(motor, escape, compasso);
    Misturar(motor, escape, antes);
    m_Saida.Processar(motor, escape, m_CanoAtivo, antes.volume, m_Fim.volume);
}

void MotorGranular::Acordar(float giro) {
    m_Marcha.ativo = true;
    m_Marcha.s = giro;
    m_Marcha.taxaHz = m_Marcha.jitter = 0;
    m_Corte.noCiclo = false;
    m_Corte.ganho = 1;
    m_Fim.graos = {};
    for (Canal& canal : m_Canais) canal.Zerar();
}

void MotorGranular::AvancarEnvelope(bool ligado, float dt) {
    // It sleeps one sub-block after the envelope closes, so that the last ramp down is still played.
    if (!ligado && m_Marcha.env <= 0) m_Marcha.ativo = false;
    const float duracao = math::max(0.001f, (ligado ? m_Aj.entradaDoRoncoMs : m_Aj.saidaDoRoncoMs) * 0.001f);
    m_Marcha.env = math::moveTowards(m_Marcha.env, ligado ? 1 : 0, dt / duracao);
    m_Marcha.reforco = math::max(0, m_Marcha.reforco - dt / math::max(0.01f, m_Aj.duracaoDoReforcoDePartida));
}

/// From the vehicle's range of rpm onto the bank's.
float MotorGranular::Mapear(float rpm, float rpmLenta, float rpmTeto) const {
    const float faixaDoSom = m_Cal.TopoDoMapa - m_Cal.SLenta;
    const float lenta = rpmLenta > 0 ? rpmLenta : m_Cal.SLenta;
    const float faixa = lenta + 1 < rpmTeto ? rpmTeto - lenta : faixaDoSom;
    const float giro = Num(m_Cal.SLenta + (rpm - lenta) * faixaDoSom / faixa, m_Cal.SLenta);
    return math::clamp(giro, m_Cal.SLenta * math::max(0.05f, m_Aj.giroMinimoDaLenta),
                       m_Cal.STopo * (1 + math::max(0, m_Aj.esticarAcimaMax)));
}

float MotorGranular::RazaoDoGiro(float topo) const {
    return math::clamp01((m_Marcha.s - m_Cal.SLenta) / math::max(1, topo - m_Cal.SLenta));
}

void MotorGranular::CalcularPesos(float razao, const Compasso& compasso) {
    const float giro = m_Marcha.s;
    const float de = m_Cal.SLenta * m_Aj.inicioDaSaidaDaLenta, ate = m_Cal.SAcelMin * m_Aj.fimDaSaidaDaLenta;
    float lenta = giro <= de ? 1 : 0;
    if (de < giro && giro < ate) lenta = std::cos((giro - de) / (ate - de) * k_QuartoDeVolta);
    const float rampas = std::sqrt(math::max(0, 1 - lenta * lenta));
    m_Marcha.pesoLenta = lenta;
    m_Marcha.pesoAcel = rampas * std::sin(m_Marcha.carga * k_QuartoDeVolta);
    m_Marcha.pesoDesacel = rampas * std::cos(m_Marcha.carga * k_QuartoDeVolta);

    const float parado = m_Aj.taxaParaLacoMaximo;
    const float lacos = 1 - SuaveDegrau(parado, math::max(parado + 0.001f, m_Aj.taxaParaSoGraos), m_Marcha.taxaHz);
    for (Canal& canal : m_Canais) {
        const float peso = canal.Lenta ? lenta : canal.Acel ? m_Marcha.pesoAcel : m_Marcha.pesoDesacel;
        canal.Pesar(giro, peso, Db(NivelDoCanalMb(canal, razao) * 0.01f), lacos, compasso);
    }
}

float MotorGranular::NivelDoCanalMb(const Canal& canal, float razao) const {
    const ConfiguracaoZoz& zoz = *m_Banco->Zoz;
    float nivel = float(canal.D.VolumeMb);
    if (canal.Lenta) {
        if (m_Aj.casarNivelDaLenta) nivel += m_Cal.CompLentaDb[canal.Bus] * 100;
        nivel += m_Aj.ajusteDaLentaDb * 100 + zoz.IdleVolume_PreSubmix;
    } else {
        nivel += canal.Acel ? zoz.AccelVolume_PreSubmix : zoz.DecelVolume_PreSubmix;
    }
    if (canal.Bus == 0)
        return nivel + zoz.EngineVolume_PreSubmix + zoz.EngineRevsVolume_PreSubmix * razao +
               zoz.EngineThrottleVolume_PreSubmix * m_Marcha.carga;
    return nivel + zoz.ExhaustVolume_PreSubmix + zoz.ExhaustRevsVolume_PreSubmix * razao +
           zoz.ExhaustThrottleVolume_PreSubmix * m_Marcha.carga;
}

MotorGranular::Ganhos MotorGranular::AlvosDosGanhos(float razao) const {
    constexpr float k_MudoDb = ComandosDoMotor::k_MudoDb;
    const ConfiguracaoZoz& zoz = *m_Banco->Zoz;
    const float doEscape = Num(Comandos.GanhoEscapeDb, 0);
    // With the engine alone, its bus carries the exhaust's recordings.
    const float doMotor = m_SoMotor ? doEscape : Num(Comandos.GanhoMotorDb, 0);
    const float geral = m_Aj.ganhoGeral + 0.01f * zoz.MasterVolume;
    const Par base{geral + m_Aj.ganhoDoMotorDb + doMotor + 0.01f * zoz.EngineVolume_PostSubmix,
                   geral + m_Aj.ganhoDoEscapeDb + doEscape + 0.01f * zoz.ExhaustVolume_PostSubmix};

    const bool embreagemAberta = Comandos.EmbreagemAberta;
    const auto emMarcha = [&](int porGiro, int porCarga, int porLenta, int naPartida, int semEmbreagem) {
        return 0.01f * (razao * porGiro + m_Marcha.carga * porCarga + m_Marcha.pesoLenta * porLenta +
                        m_Marcha.reforco * naPartida + (embreagemAberta ? semEmbreagem : 0));
    };
    float motor = base.motor + emMarcha(zoz.EngineRevsVolume_PostSubmix, zoz.EngineThrottleVolume_PostSubmix,
                                        zoz.EngineIdleVolume_PostSubmix, zoz.StartupRevsVolumeBoostEngine_PostSubmix,
                                        zoz.EngineClutchAttenuation_PostSubmix);
    if (m_Aj.somenteOEscapamento || Comandos.SoOEscapamento) motor += k_MudoDb;
    if (m_SoMotor) motor += math::max(k_MudoDb, Num(Comandos.EscapeSobOMotorDb, k_MudoDb));
    const float escape =
        base.escape + emMarcha(zoz.ExhaustRevsVolume_PostSubmix, zoz.ExhaustThrottleVolume_PostSubmix,
                               zoz.ExhaustIdleVolume_PostSubmix, zoz.StartupRevsVolumeBoostExhaust_PostSubmix,
                               zoz.ExhaustClutchAttenuation_PostSubmix);

    return {.graos = {Db(motor) * m_Tremido.ganho, Db(escape) * m_Tremido.ganho},
            .avulsos = {Db(base.motor), Db(base.escape)},
            .volume = math::max(0, Num(Comandos.Volume, 0))};
}

/// Returns the gains that the sub-block starts from.
MotorGranular::Ganhos MotorGranular::AvancarGanhos(float razao, float dt) {
    const Ganhos alvo = AlvosDosGanhos(razao);
    if (!m_Ganhos) {
        m_Ganhos = alvo;
        m_Fim.avulsos = alvo.avulsos;
        m_Fim.volume = alvo.volume;
    }
    Ganhos& ganhos = *m_Ganhos;
    const float coef = Coef(dt, m_Aj.suavizacaoDosGanhosMs);
    const auto suavizar = [coef](float& ganho, float para) { ganho += coef * (para - ganho); };
    suavizar(ganhos.graos.motor, alvo.graos.motor);
    suavizar(ganhos.graos.escape, alvo.graos.escape);
    suavizar(ganhos.avulsos.motor, alvo.avulsos.motor);
    suavizar(ganhos.avulsos.escape, alvo.avulsos.escape);
    suavizar(ganhos.volume, alvo.volume);

    const Par graos{ganhos.graos.motor * m_Marcha.env, ganhos.graos.escape * m_Marcha.env};
    return std::exchange(m_Fim, Ganhos{graos, ganhos.avulsos, ganhos.volume});
}

void MotorGranular::RenderizarCanais(std::span<float> motor, std::span<float> escape, const Compasso& compasso) {
    const bool emSolo = SoloDoCanal >= 0 && SoloDoCanal < k_Canais;
    for (Canal& canal : m_Canais) {
        if (emSolo && canal.Papel != SoloDoCanal) canal.Calar();
        const std::span<float> bus = canal.Bus == 0 ? motor : escape;
        if (m_Aj.lentaEmLaco && canal.Lenta)
            canal.RenderizarLaco(bus, compasso);
        else
            canal.RenderizarCanal(bus, compasso);
    }
}

/// Applies the gains and the cut to the grains, and adds the one-shot sounds, which are never cut.
void MotorGranular::Misturar(std::span<float> motor, std::span<float> escape, const Ganhos& antes) {
    const size_t n = motor.size();
    const float porQuadro = 1.0f / float(n);
    const auto rampa = [porQuadro](Par de, Par para, size_t quadro) {
        const float t = float(quadro + 1) * porQuadro;
        return Par{math::lerpUnclamped(de.motor, para.motor, t), math::lerpUnclamped(de.escape, para.escape, t)};
    };
    for (size_t quadro = 0; quadro < n; ++quadro) {
        const Par ganho = rampa(antes.graos, m_Fim.graos, quadro);
        motor[quadro] *= ganho.motor * m_GanhoCorte[quadro];
        escape[quadro] *= ganho.escape * m_GanhoCorte[quadro];
    }
    if (!HaVozes()) return;

    m_AvM = m_AvE = {};
    const double passo = double(m_Banco->TaxaDaFonte) / m_Taxa;
    const double saida = math::max(0, m_Aj.saidaDosAvulsosMs) * 0.001 * m_Taxa;
    for (VozAvulsa& voz : m_Vozes)
        if (voz.Ativa) voz.RenderizarVoz(std::span(m_AvM).first(n), std::span(m_AvE).first(n), passo, saida);
    for (size_t quadro = 0; quadro < n; ++quadro) {
        const Par ganho = rampa(antes.avulsos, m_Fim.avulsos, quadro);
        motor[quadro] += ganho.motor * m_AvM[quadro];
        escape[quadro] += ganho.escape * m_AvE[quadro];
    }
}

} // namespace KelsaBikeIntegration
