/*
 * Synthesises an engine's sound from recorded grains, one cycle at a time, and adds voices for the
 * starter, its click and the shut-off. Renderizar reads events and commands once a block, then for
 * each frame moves the clock and the smoothed state, mixes grains and voices, and finishes the two
 * outputs. Grains change and cuts begin where the phase turns over. Marcha holds the running state
 * and Episodio the cuts of one stay at the limiter; PublicarEstado reports from both when the call
 * ends.
 */
#include "game/bike/engine/granular/synth/MotorDaVevir.h"

namespace KelsaBikeIntegration {

using namespace engine;

namespace {

constexpr size_t k_Bloco = 128;
constexpr float k_AcimaDoTeto = 1.15f;
constexpr float k_Teto = 0.794328f; ///< -2 dB.
constexpr float k_NivelDaLenta = 0.62f, k_NivelSolto = 0.7f, k_NivelCortado = 0.28f;

float PositivoOu(float valor, float padrao) {
    return std::isfinite(valor) && valor > 0 ? valor : padrao;
}

float GanhoPostado(float db) {
    return Db(math::clamp(Num(db, 0), -60, 18));
}

} // namespace

// HzDoTopo is built from HzDaLenta, so the header must keep declaring HzDaLenta first. The factor
// of 1.5 keeps the top above the idle even if the on-load channel's own maximum is low.
MotorDaVevir::MotorDaVevir(const BancoGranular& banco, const AjustesDoRonco& ajustes, const ComandosDoMotor& comandos,
                           EstadoDoMotor& estado, int taxa, uint32_t semente)
    : HzDaLenta(banco.Canais[EscapeLenta].HzMedio),
      HzDoTopo(math::max(1.5f * HzDaLenta, banco.Canais[EscapeAcel].HzMax)), m_Banco(banco), m_C(comandos),
      m_E(estado), m_Canais{{{banco, EscapeAcel}, {banco, EscapeDesacel}, {banco, EscapeLenta}}},
      m_Nivel(Db(math::clamp(Num(ajustes.nivelAlvoDaVevirDb, -22), -32, -14))), m_Sorteio(std::max(1u, semente)) {
    MudarTaxa(taxa);
    Reiniciar();
}

// The coefficients are per sample, so they must follow the rate. Only the DC blockers forget their
// past here; phase, envelope and grains run on.
void MotorDaVevir::MudarTaxa(int taxa) {
    m_Taxa = std::max(8000, taxa);
    const float dt = 1.0f / float(m_Taxa);
    m_KGiro = Coef(dt, 25);
    m_KAtaque = Coef(dt, 55);
    m_KSoltura = Coef(dt, 100);
    m_KGanho = Coef(dt, 20);
    m_KLimitador = Coef(dt, 90);
    m_Dc = std::exp(-math::kTau * 18 * dt);
    m_Marcha.dc = {};
}

void MotorDaVevir::Reiniciar() {
    // Taking the counters as already seen keeps events from before the reset from sounding after
    // it.
    m_Partidas = m_C.Partidas;
    m_Pegadas = m_C.Pegadas;
    m_Desligamentos = m_C.Desligamentos;
    m_Rearmes = m_C.LimitadorRearmado;
    m_Marcha = {.hz = HzDaLenta};
    m_Episodio = {};
    m_Vozes = {};
    for (CanalDaVevir& canal : m_Canais) canal.Reiniciar();

    m_E.Envelope = 0.0f;
    m_E.Partindo = false;
    m_E.Cortado = false;
    for (int papel = 0; papel < k_Canais; ++papel) {
        m_E.GraoAtual[papel] = -1;
        m_E.PesoDoCanal[papel] = 0.0f;
        m_E.Razao[papel] = 1.0f;
    }
}

void MotorDaVevir::Renderizar(std::span<float> motor, std::span<float> escape) {
    Par pico;
    Alvos alvos;
    for (size_t quadro = 0; quadro < motor.size(); ++quadro, ++m_Marcha.amostras) {
        // The count starts afresh with each call, so commands are also read on a call's first
        // frame, whatever the length of the last one.
        if (quadro % k_Bloco == 0) {
            Eventos();
            alvos = LerComandos();
        }
        Avancar(alvos);
        Par soma{.escape = LerGraos()};
        for (Voz& voz : m_Vozes) voz.Ler(soma, float(m_Banco.TaxaDaFonte), float(m_Taxa));
        const Par saida = Finalizar(soma);
        motor[quadro] = saida.motor;
        escape[quadro] = saida.escape;
        pico = {math::max(pico.motor, std::abs(saida.motor)), math::max(pico.escape, std::abs(saida.escape))};
    }
    PublicarEstado(pico);
}

/// Of events that arrive together, an older one gives way to a newer.
void MotorDaVevir::Eventos() {
    // The exchange marks an event as seen even when it loses, so it does not sound late in the
    // next block. A stamp below 1 has no order and passes. If a start stamped 5 and a click
    // stamped 7 arrive together, the starter is skipped and the click plays.
    const auto devido = [](int agora, int& visto, int carimbo, int rival) {
        return std::exchange(visto, agora) != agora && (carimbo < 1 || carimbo >= rival);
    };
    const int partidas = m_C.Partidas, pegadas = m_C.Pegadas, desligamentos = m_C.Desligamentos;
    const int partida = m_C.SeqPartida, pegada = m_C.SeqPegada, desligamento = m_C.SeqDesligamento;
    if (devido(partidas, m_Partidas, partida, std::max(pegada, desligamento)))
        Comecar(0, m_Banco.Arranque, 0.45f, {1, 0}, true);
    if (devido(pegadas, m_Pegadas, pegada, desligamento)) {
        m_Vozes[0].saindo = true;
        Comecar(1, m_Banco.ParadaDoArranque, 0.4f, {1, 0});
    }
    if (devido(desligamentos, m_Desligamentos, desligamento, std::max(partida, pegada))) {
        m_Vozes[0].saindo = true;
        if (m_C.DesligouComSom) Comecar(2, m_Banco.Desligamento, 0.65f, {0.35f, 1});
    }
}

void MotorDaVevir::Comecar(int voz, const SomAvulso& som, float nivel, Par peso, bool loop) {
    const Amostras16 pcm = som.Comprimento > 3 ? m_Banco.Trecho(som) : Amostras16();
    const float rms = math::max(0.01f, float(std::sqrt(Potencia(pcm))));
    m_Vozes[voz] = {.som = pcm, .loop = loop, .ganho = m_Nivel * nivel / rms, .peso = peso};
}

void MotorDaVevir::Voz::Ler(Par& soma, float taxaDaFonte, float taxa) {
    if (som.empty()) return;
    // The fade takes 10 ms in and 30 ms out, which is 480 and 1440 frames at 48000, and hides the
    // click of an abrupt edge.
    envelope = math::moveTowards(envelope, saindo ? 0 : 1, 1 / (taxa * (saindo ? 0.03f : 0.01f)));
    if (saindo && envelope <= 0) {
        som = {};
        return;
    }
    // A loop blends its last stretch into its own beginning. With 10000 samples and a seam of 600,
    // the blend starts at 9400 and reads the head from 0 to 600. At 10000 the position drops to
    // 600, just where the head's reading had got to, so the join is not heard as a jump.
    const double tamanho = double(som.size()), costura = std::min(taxaDaFonte * 0.015, tamanho * 0.2);
    float valor = HermiteDaVevir(som, pos);
    if (!loop)
        valor *= math::clamp01(float(tamanho - pos) / math::max(1, taxaDaFonte * 0.01f));
    else if (const double naCostura = pos - (tamanho - costura); naCostura >= 0)
        valor = math::lerp(valor, HermiteDaVevir(som, naCostura), CossenoLevantado(float(naCostura / costura)));
    soma.motor += valor * ganho * envelope * peso.motor;
    soma.escape += valor * ganho * envelope * peso.escape;

    pos += double(taxaDaFonte) / taxa;
    if (pos < tamanho) return;
    pos += costura - tamanho;
    // A loop that is already leaving stops at its seam instead of going round again.
    if (!loop || saindo) som = {};
}

MotorDaVevir::Alvos MotorDaVevir::LerComandos() {
    const float lenta = math::max(500, PositivoOu(m_C.RpmLenta, 1500));
    // The gap of at least 1000 rpm keeps the division for `posicao` away from zero, even when the
    // commands give a limit below the idle.
    const float teto = math::max(lenta + 1000, PositivoOu(m_C.RpmTeto, 9000));
    const float rpm = math::clamp(Num(m_C.Rpm, lenta), 0, k_AcimaDoTeto * teto);
    // With an idle of 1500 and a limit of 9000, 5250 rpm gives 0.5, halfway from HzDaLenta to
    // HzDoTopo. Overshoot past the limit is kept up to 1.15, hence the unclamped lerp below.
    const float posicao = math::clamp((rpm - lenta) / (teto - lenta), 0, k_AcimaDoTeto);
    const float volume = math::clamp(Num(m_C.Volume, 1), 0, 2);
    Alvos alvos{.ligado = m_C.Ligado,
                .cortado = m_C.Cortado,
                .hz = math::lerpUnclamped(HzDaLenta, HzDoTopo, posicao),
                .carga = math::clamp01(Num(m_C.Carga, 0)),
                .ganho = {volume * GanhoPostado(m_C.GanhoMotorDb), volume * GanhoPostado(m_C.GanhoEscapeDb)},
                .maxCortes = std::max(0, m_C.CortesNoLimitador.load())};

    // Off load the idle holds on until the off-load recording can take over.
    const float comCarga = SuaveDegrau(1.01f * lenta, 1.36f * lenta, rpm);
    const float hzMin = m_Canais[1].D.HzMin, de = math::max(1.1f * HzDaLenta, 0.92f * hzMin);
    // The minimum means that the idle never gives way sooner off load than on load. The upper edge
    // is at least 1.18 times the lower, so the step keeps some width.
    const float semCarga = math::min(comCarga, SuaveDegrau(de, math::max(1.18f * de, 1.12f * hzMin), alvos.hz));
    // Cosine and sine of one angle keep the sum of the squared weights at 1, so the power holds
    // through the handover: halfway, both are about 0.707.
    const float angulo = math::lerp(semCarga, comCarga, alvos.carga) * k_QuartoDeVolta;
    alvos.pesoLenta = std::cos(angulo);
    alvos.pesoRampa = std::sin(angulo);

    SeguirLimitador(alvos.ligado, alvos.carga > 0.1f && rpm >= 0.96f * teto);
    if (alvos.maxCortes == 0) m_Episodio.fimDosCortes = false;
    return alvos;
}

// The limiter's command may flicker as the rpm bounces. For 60 ms after the last request, 2880
// samples at 48000, the state holds as long as there is load and the rpm stays near the limit.
// Without this, each flicker would start a new episode and reset its count of cuts. A change of
// the rearm counter starts one at any time.
void MotorDaVevir::SeguirLimitador(bool ligado, bool seguraNoLimite) {
    const bool pedido = ligado && m_C.NoLimitador;
    if (pedido) m_Marcha.limiteAte = m_Marcha.amostras + int64_t(m_Taxa) * 60 / 1000;
    const bool noLimite =
        pedido || (ligado && m_Marcha.noLimite && seguraNoLimite && m_Marcha.amostras < m_Marcha.limiteAte);
    const int rearmes = m_C.LimitadorRearmado;
    if (std::exchange(m_Rearmes, rearmes) != rearmes || (noLimite && !m_Marcha.noLimite)) m_Episodio = {};
    m_Marcha.noLimite = noLimite;
}

void MotorDaVevir::Avancar(const Alvos& alvos) {
    Marcha& m = m_Marcha;
    const float taxa = float(m_Taxa);
    m.hz += (alvos.hz - m.hz) * m_KGiro;
    m.carga += (alvos.carga - m.carga) * (alvos.carga > m.carga ? m_KAtaque : m_KSoltura);
    m.ganho.motor += (alvos.ganho.motor - m.ganho.motor) * m_KGanho;
    m.ganho.escape += (alvos.ganho.escape - m.ganho.escape) * m_KGanho;
    m.envelope = math::moveTowards(m.envelope, alvos.ligado ? 1 : 0, 1 / ((alvos.ligado ? 0.06f : 0.12f) * taxa));

    // While the envelope is at zero the phase stands still and no grains are drawn.
    if (m.envelope > 0) {
        // No cycle has ended yet after a reset, so the first grains have to be drawn here.
        if (m_Canais[0].Atual < 0) EscolherGraos();
        m.fase += double(m.hz) / taxa;
        if (m.fase >= 1) {
            ++m.ciclos;
            m.fase -= std::floor(m.fase);
            EscolherGraos();
            DecidirCorte(alvos);
        }
    }
    // A cut starts at a cycle's turn, but it is lifted here on the very frame where its reason is
    // gone. The 1.5 ms ramp below keeps both edges from clicking.
    if (!alvos.ligado || (!m.noLimite && !alvos.cortado)) m_Episodio.cortado = false;
    m.corte = math::moveTowards(m.corte, m_Episodio.cortado ? 0 : 1, 1 / (taxa * 0.0015f));
    m.pesoLenta += (alvos.pesoLenta - m.pesoLenta) * m_KGiro;
    m.pesoRampa += (alvos.pesoRampa - m.pesoRampa) * m_KGiro;
}

void MotorDaVevir::EscolherGraos() {
    for (CanalDaVevir& canal : m_Canais) canal.Escolher(m_Marcha.hz, m_Sorteio);
}

// At the limiter four cycles sound and the fifth is cut, since `graosAteCorte` runs 4, 3, 2, 1, 0
// before the test succeeds. With `maxCortes` 2 the cuts fall on cycles 5 and 10, and cycle 11 sets
// `fimDosCortes`, after which the cycles play whole until a new episode or a maximum of 0. Away
// from the limiter the cut simply follows the command.
void MotorDaVevir::DecidirCorte(const Alvos& alvos) {
    Episodio& e = m_Episodio;
    if (!m_Marcha.noLimite || e.fimDosCortes) {
        e.cortado = alvos.ligado && alvos.cortado && !m_Marcha.noLimite;
        return;
    }
    e.fimDosCortes = alvos.maxCortes >= 1 && e.cortado && e.cortes >= alvos.maxCortes;
    e.cortado = !e.fimDosCortes && e.graosAteCorte < 1;
    e.graosAteCorte = e.cortado ? k_CiclosEntreCortes : e.graosAteCorte - 1;
    e.cortes += e.cortado;
}

/// In a cut cycle the idle and the load give way to the off-load grain.
float MotorDaVevir::LerGraos() const {
    const Marcha& m = m_Marcha;
    const auto ler = [&](int canal) { return m_Canais[canal].Ler(m.fase, m.hz); };
    const float lenta = k_NivelDaLenta * m.pesoLenta, acel = m.carga * m.pesoRampa;
    // On full load with the idle faded out, an open `corte` leaves the on-load grain alone at 1; a
    // closed one leaves the off-load grain alone at 0.28.
    const float desacel = k_NivelSolto * (1 - m.carga) * m.pesoRampa + k_NivelCortado * (1 - m.corte) * (lenta + acel);
    return m.envelope * m_Nivel * ((lenta * ler(2) + acel * ler(0)) * m.corte + desacel * ler(1));
}

Par MotorDaVevir::Finalizar(Par soma) {
    const auto semDc = [this](BloqueioDc& memoria, float x) {
        const float y = x - memoria.x + m_Dc * memoria.y;
        // A silent bus must not sink into denormal numbers, which are very slow.
        memoria = {x, std::abs(y) < 1e-20f ? 0 : y};
        return y;
    };
    const float motor = semDc(m_Marcha.dc[0], soma.motor) * m_Marcha.ganho.motor;
    const float escape = semDc(m_Marcha.dc[1], soma.escape) * m_Marcha.ganho.escape;
    const float total = std::abs(motor) + std::abs(escape);
    // The limit is set on the sum of both magnitudes, so the two outputs stay under the ceiling
    // even when added together. Magnitudes of 0.9 and 0.7 make 1.6, and both are scaled by about
    // 0.496. The gain drops at once but recovers gradually, which spares the sound from pumping on
    // each peak.
    const float alvo = total > k_Teto ? k_Teto / total : 1;
    float& ganho = m_Marcha.limitador;
    ganho = alvo < ganho ? alvo : ganho + (alvo - ganho) * m_KLimitador;
    return {motor * ganho, escape * ganho};
}

void MotorDaVevir::PublicarEstado(Par pico) {
    const Marcha& m = m_Marcha;
    // The order must match m_Canais, because the loop below pairs weights and channels by index
    // and publishes them by `Papel`.
    const std::array pesos{m.carga * m.pesoRampa, (1 - m.carga) * m.pesoRampa, m.pesoLenta};
    m_E.PesoAcel = pesos[0];
    m_E.PesoDesacel = pesos[1];
    m_E.PesoLenta = pesos[2];
    m_E.RelogioHz = m.hz;
    m_E.GiroSom = k_RpmPorHz * m.hz;
    m_E.Carga = m.carga;
    m_E.Cortado = m_Episodio.cortado;
    m_E.Ligado = m_C.Ligado.load();
    m_E.PicoMotor = pico.motor;
    m_E.PicoEscape = pico.escape;
    m_E.Envelope = m.envelope;
    m_E.Ciclos = m.ciclos;
    m_E.Partindo = !m_Vozes[0].som.empty();
    for (size_t i = 0; i < m_Canais.size(); ++i) {
        const CanalDaVevir& canal = m_Canais[i];
        m_E.GraoAtual[canal.Papel] = canal.Atual;
        // A channel with no grain holds a negative index, which must not reach the table.
        m_E.Razao[canal.Papel] = canal.Atual < 0 ? 1 : m.hz / canal.D.GraoHz[canal.Atual];
        m_E.PesoDoCanal[canal.Papel] = pesos[i];
    }
}

} // namespace KelsaBikeIntegration
