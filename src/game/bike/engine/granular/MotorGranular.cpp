/*
 * Renders an engine's motor and exhaust signals from a granular bank. The constructor settles for
 * good which of two synthesisers does the work: MotorDaVevir, or the channels held here. When
 * m_Vevir is set, the calls are passed on to it and the other state stays idle. Otherwise
 * Renderizar works through short sub-blocks, counts the samples and publishes the state once at
 * the end.
 */
#include "game/bike/engine/granular/MotorGranular.h"

#include "game/bike/engine/granular/synth/MotorDaVevir.h"

#include <stdexcept>

namespace KelsaBikeIntegration {

MotorGranular::MotorGranular(std::shared_ptr<const BancoGranular> banco, AjustesDoRonco ajustes, int taxaDeSaida,
                             uint32_t semente, bool somenteOMotor)
    : m_Banco(std::move(banco)), m_Aj(std::move(ajustes)), m_SoMotor(somenteOMotor), m_Rng(semente), m_Saida(m_Aj) {
    // Throws before anything reads the bank, since the code below relies on its six channels and
    // their tables.
    if (!m_Banco || !m_Banco->Valido())
        throw std::invalid_argument("Banco granular invalido (sem audio ou sem os 6 canais).");

    if (m_Aj.usarMotorDaVevir) {
        m_Vevir = std::make_unique<MotorDaVevir>(*m_Banco, m_Aj, Comandos, Estado, taxaDeSaida, semente);
    } else {
        if (m_SoMotor) m_Cruzados = CruzarCanais(*m_Banco);
        const std::vector<CanalGranular>& dados = m_SoMotor ? m_Cruzados : m_Banco->Canais;
        m_Canais.reserve(k_Canais);
        for (int papel = 0; papel < k_Canais; ++papel) m_Canais.emplace_back(*m_Banco, dados[papel], papel, m_Aj);
        // The calibration takes the finished channels, and Reiniciar below starts from its idle
        // speed, so this order must hold.
        m_Cal = Calibracao(*m_Banco, m_Aj, m_Canais);
    }
    MudarTaxaDeSaida(taxaDeSaida);
    Reiniciar();
}

MotorGranular::~MotorGranular() = default;

// MotorDaVevir keeps cycles a second, so 10 Hz is returned as 1,200 rpm.
float MotorGranular::GiroSomDaLenta() const {
    return m_Vevir ? m_Vevir->HzDaLenta * k_RpmPorHz : m_Cal.SLenta;
}

float MotorGranular::GiroSomDoTopo() const {
    return m_Vevir ? m_Vevir->HzDoTopo * k_RpmPorHz : m_Cal.STopo;
}

int64_t MotorGranular::AmostrasRenderizadas() const {
    return m_Vevir ? m_Vevir->Amostras() : m_Amostra;
}

void MotorGranular::MudarTaxaDeSaida(int taxa) {
    m_Taxa = std::max(k_MenorTaxa, taxa);
    if (m_Vevir) return m_Vevir->MudarTaxa(m_Taxa);
    m_Saida.MudarTaxa(m_Taxa);
}

void MotorGranular::Reiniciar() {
    if (m_Vevir) return m_Vevir->Reiniciar();
    // Takes the current counters as already seen, so events posted before a restart are not played
    // again: if Partidas stands at 3, only a fourth start counts.
    m_Vistos = {Comandos.Partidas,       Comandos.Pegadas,        Comandos.Desligamentos,
                Comandos.TrocasDeMarcha, Comandos.PipocosManuais, Comandos.LimitadorRearmado};
    m_Amostra = 0;
    m_Marcha = {.s = m_Cal.SLenta};
    m_Corte = {};
    m_Episodio = {};
    m_Tremido = {};
    m_Lenta = {};
    m_Ganhos.reset();
    m_Fim = {};
    m_Pipocos = {};
    m_CanoAtivo = Comandos.CanoDireto;
    m_Saida.Reiniciar(m_CanoAtivo);
    for (Canal& canal : m_Canais) canal.Zerar();
    m_Vozes = {};
}

void MotorGranular::Renderizar(std::span<float> motor, std::span<float> escape) {
    // Only the length common to both buffers is written; the rest of a longer one is left
    // untouched.
    const size_t n = std::min(motor.size(), escape.size());
    if (n == 0) return;
    if (m_Vevir) return m_Vevir->Renderizar(motor.first(n), escape.first(n));

    // Peaks start anew in each render, so the published ones describe that render alone.
    m_Saida.Pico = m_Saida.PicoPre = {};
    for (size_t inicio = 0; inicio < n; inicio += k_Sub) {
        // The last sub-block may be shorter: if k_Sub were 64, 150 frames would run as 64, 64 and
        // 22.
        const size_t quadros = std::min<size_t>(k_Sub, n - inicio);
        SubBloco(motor.subspan(inicio, quadros), escape.subspan(inicio, quadros));
        m_Amostra += int64_t(quadros);
    }
    PublicarEstado();
}

void MotorGranular::PublicarEstado() {
    Estado.GiroSom = m_Marcha.s;
    Estado.RelogioHz = m_Marcha.s / k_RpmPorHz;
    Estado.Carga = m_Marcha.carga;
    Estado.PesoLenta = m_Marcha.pesoLenta;
    Estado.PesoAcel = m_Marcha.pesoAcel;
    Estado.PesoDesacel = m_Marcha.pesoDesacel;
    Estado.MisturaDeLacosAcel = m_Canais[EscapeAcel].Mistura;
    Estado.MisturaDeLacosDesacel = m_Canais[EscapeDesacel].Mistura;
    Estado.TaxaHzPorSegundo = m_Marcha.taxaHz;
    Estado.Cortado = m_Corte.noCiclo;
    Estado.Ligado = Comandos.Ligado.load();
    Estado.Envelope = m_Marcha.env;
    Estado.Partindo = Arranque() != nullptr;
    Estado.Ciclos = m_Marcha.ciclos;
    for (const Canal& canal : m_Canais) {
        Estado.GraoAtual[canal.Papel] = canal.L[0].Atual;
        Estado.Razao[canal.Papel] = canal.Razao;
        // While m_Marcha is not active a channel shows no weight, whatever PesoFinal still holds.
        Estado.PesoDoCanal[canal.Papel] = m_Marcha.ativo ? canal.PesoFinal : 0.0f;
    }
    Estado.PicoMotor = m_Saida.Pico.motor;
    Estado.PicoEscape = m_Saida.Pico.escape;
    Estado.PicoAntesDoClipeMotor = m_Saida.PicoPre.motor;
    Estado.PicoAntesDoClipeEscape = m_Saida.PicoPre.escape;
    Estado.PipocosTocados = m_Pipocos.tocados;
    Estado.Tremendo = m_Tremido.ativo;
    // The two pitch factors multiply, so 1.02 and 0.99 give about 1.01.
    Estado.FatorDeTom = m_Tremido.fator * m_Lenta.fator;
}

} // namespace KelsaBikeIntegration
