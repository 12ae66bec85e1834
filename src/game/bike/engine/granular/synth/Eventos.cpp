/*
 * Turns commands posted through counters into one-shot voices, gear-change wobble and exhaust
 * pops. ProcessarEventos notices which counters have moved and plays the matching sounds through
 * Tocar, which takes a voice from a fixed pool. Pops are either played directly or queued by
 * Enfileirar and released by TocarFila in the block where they fall due. Times are counted in
 * samples from m_Amostra, so delays passed to a voice are offsets from that point.
 */
#include "game/bike/engine/granular/MotorGranular.h"

#include "game/bike/engine/granular/RegistroDoMotor.h"

namespace KelsaBikeIntegration {

using namespace engine;

namespace {

using Especie = VozAvulsa::Especie;

/// Samples; anything shorter is not a sound.
constexpr int k_MenorSom = 8;
constexpr int k_MenorLaco = 64;
constexpr float k_EntradaDoPipoco = 0.0005f; ///< Seconds.

/// Whether the counter has moved since it was last seen.
bool Mudou(const std::atomic<int>& contador, int& visto) {
    // The counter is read once, so an increase arriving after this is seen next time. Several
    // increases between two looks count as a single event.
    const int agora = contador;
    return std::exchange(visto, agora) != agora;
}

} // namespace

void MotorGranular::ProcessarEventos() {
    // Ignition goes first, so a stop empties the pop queue before a shift or a manual pop from the
    // same pass is handled.
    ProcessarIgnicao();
    if (Mudou(Comandos.TrocasDeMarcha, m_Vistos.trocas)) Trocou(Comandos.UltimaTrocaSubiu, Comandos.UltimaTrocaSeca);
    if (Mudou(Comandos.PipocosManuais, m_Vistos.pipocos)) TocarPipoco(0, m_Aj.volumeDosPipocos);
}

/// Plays a start, a catch and a stop that arrived together in the order they were posted.
void MotorGranular::ProcessarIgnicao() {
    bool partida = Mudou(Comandos.Partidas, m_Vistos.partidas);
    bool pegada = Mudou(Comandos.Pegadas, m_Vistos.pegadas);
    bool desligamento = Mudou(Comandos.Desligamentos, m_Vistos.desligamentos);
    const int seqPartida = Comandos.SeqPartida, seqPegada = Comandos.SeqPegada;
    const int seqDesligamento = Comandos.SeqDesligamento;

    bool acabouDePartir = false;
    while (partida || pegada || desligamento) {
        // When a start and a catch are both pending, this picks the earlier one, so a stop needs
        // comparing only with that one. Equal numbers favour the start.
        const bool vezDaPartida = partida && (!pegada || seqPegada >= seqPartida);
        const bool haOutro = partida || pegada;
        if (desligamento && (!haOutro || seqDesligamento < (vezDaPartida ? seqPartida : seqPegada))) {
            desligamento = false;
            // A stop followed by something else makes no shutdown sound, and one right after a
            // start skips the click. With start 3, stop 4 and catch 5, the starter begins, is
            // faded silently, and then the engine catches.
            Desligou(Comandos.DesligouComSom && !haOutro, !acabouDePartir);
        } else if (vezDaPartida) {
            partida = false;
            acabouDePartir = true;
            ComecarArranque();
        } else {
            pegada = acabouDePartir = false;
            Pegou();
        }
    }
}

void MotorGranular::ComecarArranque() {
    const SomAvulso& som = m_Banco->Arranque;
    // A starter already turning isn't restarted; one that is fading out doesn't count, because its
    // type has changed.
    if (som.Comprimento < k_MenorSom || Arranque()) return;
    Tocar(Especie::Arranque, som, {.motor = GanhoDoAvulso(som, m_Cal.NivelArranqueDb, m_Aj.ganhoDoArranqueDb)});
}

void MotorGranular::Pegou() {
    PararArranque(true);
    m_Marcha.reforco = 1;
}

void MotorGranular::PararArranque(bool comEstalo) {
    VozAvulsa* voz = Arranque();
    if (!voz) return;
    voz->EnvAlvo = 0;
    // The step is per sample and the fade lasts at least one sample, so a zero setting can't
    // divide by zero.
    voz->EnvPasso = 1 / math::max(1, m_Aj.saidaDoArranqueMs * 0.001f * float(m_Taxa));
    // With the new type, Arranque() no longer finds this voice: a second stop does nothing and a
    // new start may overlap the fade.
    voz->Tipo = Especie::ArranqueSaindo;

    const SomAvulso& som = m_Banco->ParadaDoArranque;
    if (!comEstalo || som.Comprimento <= k_MenorSom) return;
    Tocar(Especie::Estalo, som, {.motor = GanhoDoAvulso(som, m_Cal.NivelEstaloDb, m_Aj.ganhoDoEstaloDb)});
}

void MotorGranular::Desligou(bool comSom, bool comEstalo) {
    PararArranque(comEstalo);
    m_Marcha.reforco = 0;
    // Pops still waiting from a shift or a closed throttle must not sound after the engine has
    // stopped.
    m_Pipocos.naFila = 0;

    const SomAvulso& som = m_Banco->Desligamento;
    if (!comSom || som.Comprimento <= k_MenorSom) return;
    const float ganho = GanhoDoAvulso(som, m_Cal.NivelDesligamentoDb, m_Aj.ganhoDoDesligamentoDb);
    Tocar(Especie::Desligamento, som, {ganho * math::max(0, m_Aj.desligamentoNoMotor), ganho});
}

VozAvulsa* MotorGranular::VozLivre() {
    const auto voz = std::ranges::find(m_Vozes, false, &VozAvulsa::Ativa);
    return voz == m_Vozes.end() ? nullptr : &*voz;
}

VozAvulsa* MotorGranular::Arranque() {
    for (VozAvulsa& voz : m_Vozes)
        if (voz.Ativa && voz.Tipo == Especie::Arranque) return &voz;
    return nullptr;
}

bool MotorGranular::HaVozes() const {
    return std::ranges::any_of(m_Vozes, &VozAvulsa::Ativa);
}

float MotorGranular::GanhoDoAvulso(const SomAvulso& som, float nivelAutomaticoDb, float ganhoDb) const {
    // VolumeMb is in hundredths of a decibel, so -600 means -6 dB. It's ignored when the automatic
    // level is used.
    return Db((m_Aj.nivelAutomaticoDosAvulsos ? nivelAutomaticoDb : float(som.VolumeMb) / 100) + ganhoDb);
}

/// With every voice busy the sound is lost.
void MotorGranular::Tocar(Especie tipo, const SomAvulso& som, Par ganho, float razao, int atraso) {
    VozAvulsa* voz = VozLivre();
    if (!voz) return;
    // The seam is counted in samples of the source. Below it is limited to a third of the sound
    // but is at least 16; since a loop is longer than 64 samples, its third is at least 21 and the
    // minimum fits.
    const int costura = math::toInt(m_Aj.cruzamentoDoLacoDoArranqueMs * 0.001f * float(m_Banco->TaxaDaFonte));
    // The fade-in is counted in output frames. If it comes to less than one, the voice starts at
    // full level with no step, which avoids dividing by zero.
    const int64_t entrada =
        Quadros(tipo == Especie::Pipoco ? k_EntradaDoPipoco : math::max(0, m_Aj.entradaDosAvulsosMs) * 0.001f);
    *voz = {.Ativa = true,
            .Tipo = tipo,
            .Som = m_Banco->Trecho(som),
            .Razao = Tom(som.TomCents) * razao,
            .GanhoM = ganho.motor,
            .GanhoE = ganho.escape,
            .Laco = tipo == Especie::Arranque && som.Comprimento > k_MenorLaco,
            .Cruz = std::max(16, std::min(som.Comprimento / 3, costura)),
            .Env = entrada < 1 ? 1.0f : 0.0f,
            .EnvPasso = entrada < 1 ? 0 : 1 / float(entrada),
            .Atraso = std::max(0, atraso)};
}

void MotorGranular::Trocou(bool subiu, bool seca) {
    // A dry shift sets the limit to zero, ending any smoothing still open from an earlier one.
    m_Marcha.suavizarAte = seca ? 0 : m_Amostra + Quadros(math::max(0, m_Aj.janelaDeSuavizacaoNaTroca));
    AgendarPipocosDaTroca(subiu);
    if (seca)
        m_Tremido.ativo = false;
    else if (m_Aj.usarTremido && (subiu || m_Aj.tremidoNaReduzida))
        ComecarTremido(subiu);
}

/// The drive train rings for a moment after a shift.
void MotorGranular::ComecarTremido(bool subiu) {
    const ConfiguracaoZoz& zoz = *m_Banco->Zoz;
    const float fps = math::max(1, m_Aj.quadrosPorSegundoDoZoz);
    // The length is given in frames: 30 of them at 30 a second last one second, before scale and
    // variance.
    const float duracao = m_Aj.escalaDaDuracaoDoTremido * float(zoz.GearChangeWobbleLength) / fps *
                          (1 + zoz.GearChangeWobbleLengthVariance * m_Rng.Simetrico());
    const float hz = fps * (zoz.GearChangeWobbleSpeed + zoz.GearChangeWobbleSpeedVariance * m_Rng.Simetrico());
    const float tom = zoz.GearChangeWobblePitch + zoz.GearChangeWobblePitchVariance * m_Rng.Simetrico();
    const float volume = zoz.GearChangeWobbleVolume + zoz.GearChangeWobbleVolumeVariance * m_Rng.Simetrico();
    // One NaN or infinity in any term makes the sum non-finite, so a single test covers all four.
    // The random numbers have been drawn by then even if the wobble is refused.
    if (!std::isfinite(duracao + hz + tom + volume) || duracao < 0.02f || hz <= 0) return;

    m_Tremido.ativo = true;
    m_Tremido.t = 0;
    m_Tremido.duracao = duracao;
    m_Tremido.hz = hz;
    m_Tremido.volume = m_Aj.escalaDoVolumeDoTremido * volume;
    m_Tremido.profundidade = m_Aj.escalaDoTremido * tom * (subiu ? 1 : m_Aj.escalaDoTremidoNaReduzida);
}

void MotorGranular::AvancarTremido(float dt) {
    m_Tremido.t += dt;
    if (!m_Tremido.ativo || m_Tremido.t >= m_Tremido.duracao) {
        m_Tremido = {};
        return;
    }
    // An exponential decay, shifted so that it ends on zero.
    constexpr float k_NoFim = 0.049787067f;
    // At the start this is 1. At the end exp(-3) equals the constant and the result is 0, so
    // stopping the wobble causes no jump.
    const float envelope = (std::exp(-3 * m_Tremido.t / m_Tremido.duracao) - k_NoFim) / (1 - k_NoFim);
    const float onda = envelope * std::sin(math::kTau * m_Tremido.hz * m_Tremido.t);
    m_Tremido.fator = 1 + onda * m_Tremido.profundidade;
    // Without the floor a deep wobble would flip the signal: a wave of -0.8 with a volume of 1.5
    // gives -0.2.
    m_Tremido.ganho = math::max(0, 1 + onda * m_Tremido.volume);
}

void MotorGranular::AgendarPipocosDaTroca(bool subiu) {
    if (!m_Aj.usarPipocosNaTroca || !Comandos.PipocosNaTroca || !m_Marcha.ativo || m_Banco->Pipocos.empty()) return;
    const float razao = RazaoDoGiro(m_Cal.TopoDoMapa);
    const int aMais = m_CanoAtivo ? std::max(0, m_Aj.canoDiretoPipocosAMaisNaTroca) : 0;
    const float volume = m_Aj.volumeDosPipocosNaTroca;

    if (subiu) {
        // An upshift pops only when both revs and load are high enough.
        if (razao < m_Aj.giroMinimoDosPipocosNaSubida || m_Marcha.carga < m_Aj.cargaMinimaDosPipocosNaSubida) return;
        // The first pop comes 15 to 40 ms after the shift, and the following ones 50 to 110 ms
        // apart.
        const float primeiro = 0.015f + 0.025f * m_Rng.Unitario();
        const int quantos = m_Rng.Entre(m_Aj.pipocosNaSubidaMin, m_Aj.pipocosNaSubidaMax);
        return Enfileirar(quantos + aMais, primeiro, 0.05f, 0.11f, volume);
    }

    // The larger of the two loads counts, so an open throttle on either side rules out pops on a
    // downshift.
    const float carga = math::max(m_Marcha.carga, math::clamp01(Num(Comandos.Carga, 0)));
    if (razao < m_Aj.giroMinimoDosPipocosNaReduzida || carga > m_Aj.cargaMaximaDosPipocosNaReduzida) return;
    // When the straight pipe adds extra pops, the chance isn't tried and no number is drawn for
    // it.
    if (aMais == 0 && m_Rng.Unitario() > m_Aj.probabilidadeDosPipocosNaReduzida) return;
    const float sorte = m_Rng.Unitario();
    // Six times in ten it's one pop, three times two and once three. The limits then apply, with
    // the minimum winning if they conflict.
    const int sorteados = sorte < 0.6f ? 1 : sorte < 0.9f ? 2 : 3;
    const int quantos = std::max(m_Aj.pipocosNaReduzidaMin, std::min(m_Aj.pipocosNaReduzidaMax, sorteados));
    Enfileirar(quantos + aMais, 0.03f + 0.03f * m_Rng.Unitario(), 0.06f, 0.14f, volume);
}

void MotorGranular::Enfileirar(int quantos, float primeiro, float espacoMin, float espacoMax, float volumeDb) {
    // An empty request leaves the current queue alone; any other replaces it, including pops not
    // yet played.
    if (quantos < 1) return;
    m_Pipocos.naFila = quantos;
    m_Pipocos.proximo = m_Amostra + Quadros(primeiro);
    m_Pipocos.espacoMin = espacoMin;
    m_Pipocos.espacoMax = espacoMax;
    m_Pipocos.volumeDb = volumeDb;
}

/// A straight pipe fires a volley as the throttle closes, and crackles for as long as it stays closed.
void MotorGranular::EstalarAoSoltar(int n, float carga, float razao, float dt) {
    if (!m_CanoAtivo || !m_Aj.canoDiretoEstalosAoSoltar || !m_Marcha.ativo || m_Banco->Pipocos.empty()) return;
    // While a volley is waiting, neither another volley nor a loose crackle is added.
    if (razao < m_Aj.estalosAoSoltarGiroMinimo || m_Pipocos.naFila > 0) return;
    // The volley needs the load to fall from at least 0.5 to under 0.2 between two calls. Crackles
    // depend on elapsed time: with dt 0.01, a ratio of 0.8 and 5 a second, the chance is 0.04 per
    // call.
    if (carga < 0.2f && m_Marcha.cargaAnterior >= 0.5f) {
        const int quantos = m_Rng.Entre(std::max(1, m_Aj.estalosAoSoltarMin), m_Aj.estalosAoSoltarMax);
        Enfileirar(quantos, 0.02f + 0.03f * m_Rng.Unitario(), 0.04f, 0.12f, m_Aj.volumeDosEstalosAoSoltar);
    } else if (carga < 0.15f && m_Rng.Unitario() < dt * razao * m_Aj.estalosNaDesaceleracaoPorSegundo) {
        TocarPipoco(m_Rng.Ate(n), m_Aj.volumeDosEstalosAoSoltar);
    }
}

void MotorGranular::TocarFila(int n) {
    while (m_Pipocos.naFila > 0 && m_Pipocos.proximo < m_Amostra + n) {
        // A pop already overdue plays at the beginning of the block.
        TocarPipoco(int(std::max<int64_t>(0, m_Pipocos.proximo - m_Amostra)), m_Pipocos.volumeDb);
        --m_Pipocos.naFila;
        const float espaco = math::lerp(m_Pipocos.espacoMin, m_Pipocos.espacoMax, m_Rng.Unitario());
        // The gap is added to the planned time, not to the block's start, so spacing doesn't
        // depend on block size. Several pops can fall in one block.
        m_Pipocos.proximo += std::max<int64_t>(1, Quadros(espaco));
    }
}

void MotorGranular::PipocoDoCorte(int quadro) {
    if (!m_Aj.usarPipocosNoCorte || !Comandos.PipocosNoCorte) return;
    if (m_Amostra + quadro - m_Pipocos.ultimo < Quadros(math::max(0, m_Aj.intervaloMinimoDosPipocos))) return;
    // A negative probability for the straight pipe means that the general one applies.
    const bool doCano = m_CanoAtivo && m_Aj.canoDiretoProbabilidadeNoCorte >= 0;
    const float chance = doCano ? m_Aj.canoDiretoProbabilidadeNoCorte : m_Aj.probabilidadeDoPipocoNoCorte;
    // The chance is tried only at the limiter; any other cut pops whenever the minimum interval
    // has passed.
    if (m_Corte.noLimitador && m_Rng.Unitario() > chance) return;
    TocarPipoco(quadro, m_Aj.volumeDosPipocos);
}

/// Never one of the last two, when there are enough to choose from.
int MotorGranular::EscolherPipoco() {
    const int quantos = int(m_Banco->Pipocos.size());
    // With fewer than three, leaving out the last two could leave nothing to draw.
    if (quantos < 3) return m_Rng.Ate(quantos);
    const auto recente = [this](int pipoco) { return std::ranges::count(m_Pipocos.recentes, pipoco) > 0; };
    int livres = 0;
    for (int pipoco = 0; pipoco < quantos; ++pipoco) livres += !recente(pipoco);
    // The draw counts only free pops. With five pops, 1 and 3 recent, a draw of 1 passes over 0
    // and lands on 2.
    int resto = m_Rng.Ate(livres);
    for (int pipoco = 0; pipoco < quantos; ++pipoco)
        if (!recente(pipoco) && resto-- == 0) return pipoco;
    return 0;
}

void MotorGranular::TocarPipoco(int atraso, float volumeDb) {
    if (m_Banco->Pipocos.empty() || (m_Aj.pipocosSoComOCanoDireto && !m_CanoAtivo)) return;
    const int escolhido = EscolherPipoco();
    m_Pipocos.recentes = {escolhido, m_Pipocos.recentes[0]};
    const SomAvulso& som = m_Banco->Pipocos[escolhido];
    // Tocar drops a sound silently when no voice is free, so this is checked first; otherwise the
    // pop would be counted, logged and would hold back the next one without being heard.
    if (som.Comprimento < k_MenorSom || !VozLivre()) return;

    const float doCano = m_CanoAtivo ? m_Aj.canoDiretoPipocosDb : 0;
    const float ganho = Db(doCano + m_Cal.CompPipocoDb + float(som.VolumeMb) / 100 + volumeDb);
    Tocar(Especie::Pipoco, som, {.escape = ganho}, 1 + m_Aj.variacaoDeTomDosPipocos * m_Rng.Simetrico(), atraso);
    ++m_Pipocos.tocados;
    // The moment includes the delay inside the block, and PipocoDoCorte measures its minimum
    // interval from it.
    m_Pipocos.ultimo = m_Amostra + atraso;
    if (Registro) Registro->Pipoco(m_Pipocos.ultimo);
}

} // namespace KelsaBikeIntegration
