/*
 * Joins a motorcycle to its granular synthesiser. The game's calls become commands on the current
 * synthesiser, which `Renderizador` runs on the audio thread, while `onLateUpdate` follows the
 * mounted exhaust, reports failures and posts the gains for the listener's place. Everything that
 * lasts as long as the sound is kept in `m_Som`, and without a synthesiser there the calls do
 * nothing. A vehicle with `criarAoAcordar` builds all this in `Acordar` and lets it go in
 * `Adormecer`; any other builds it in `onCreate`.
 */
#include "game/bike/engine/granular/RoncoGranular.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundListener.h"
#include "engine/core/Text.h"
#include "game/bike/engine/EscapamentosDaMoto.h"
#include "game/bike/engine/granular/MotorGranular.h"
#include "game/bike/engine/granular/Renderizador.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/workshop/parts/ConfiguracaoDaMoto.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace KelsaBikeIntegration {
namespace {

using KelsaUI::ConfiguracoesAudio;

/// Seconds that playback outlasts the engine, for the shut-off sound.
constexpr float k_Cauda = 2;

/// It holds enough to be worth offering to a synthesiser, which makes the whole test.
bool TemBanco(const std::shared_ptr<const BancoGranular>& banco) {
    return banco && !banco->Pcm.empty() && std::ssize(banco->Canais) >= k_Canais;
}

/// Held by the caller until a synthesiser holds it: a car's pack keeps its bank only while it is played.
std::shared_ptr<const BancoGranular> BancoDe(const Asset<PacoteDeRonco>& pacote) {
    return pacote ? pacote->Banco() : nullptr;
}

// A new synthesiser starts from default commands, so the levels and switches are carried over one
// by one. `Ligado` is not among them: `TrocarPacote` sets it from `m_Som`.
void Herdar(ComandosDoMotor& novos, const ComandosDoMotor& antigos) {
    using C = ComandosDoMotor;
    for (const auto valor :
         {&C::Rpm, &C::RpmLenta, &C::RpmTeto, &C::Carga, &C::Volume, &C::GanhoMotorDb, &C::GanhoEscapeDb})
        novos.*valor = (antigos.*valor).load();
    for (const auto chave :
         {&C::PipocosNoCorte, &C::PipocosNaTroca, &C::Cortado, &C::NoLimitador, &C::EmbreagemAberta, &C::CanoDireto})
        novos.*chave = (antigos.*chave).load();
    novos.CortesNoLimitador = antigos.CortesNoLimitador.load();
}

/// 0 for a listener straight along `eixo` from the source, 1 straight behind it.
float ForaDoCone(Vec3 ateOOuvinte, Vec3 eixo) {
    // Half of 1 minus the cosine of the angle, so a listener square to the side gets 0.5. `eixo`
    // must have length 1. On top of the source there is no direction to divide by, and the answer
    // is 0.
    const float distancia = ateOOuvinte.length();
    return distancia > 0.001f ? (1 - dot(eixo, ateOOuvinte) / distancia) / 2 : 0;
}

} // namespace

bool RoncoGranular::Pronto() const {
    return m_Som.motor && m_Saidas[0].fonte && m_Saidas[1].fonte;
}

// Belongs to the current synthesiser, which an exhaust swap or `Adormecer` replaces or drops, so
// ask again instead of keeping the pointer.
const EstadoDoMotor* RoncoGranular::Estado() const {
    return m_Som.motor ? &m_Som.motor->Estado : nullptr;
}

void RoncoGranular::Alimentar(float rpm, float idleRpm, float tetoRpm, float carga, bool cortado, float volumeExterno,
                              bool pipocosNoCorte, bool noLimitador, bool pipocosNaTroca, int cortesNoLimitador) {
    if (!m_Som.motor) return;
    ComandosDoMotor& comandos = m_Som.motor->Comandos;
    comandos.Rpm = rpm;
    comandos.RpmLenta = idleRpm;
    comandos.RpmTeto = tetoRpm;
    // The load is held to 0..1, so 1.3 is posted as 1. A negative number of cuts or a negative
    // volume becomes 0.
    comandos.Carga = math::clamp01(carga);
    comandos.Cortado = cortado;
    comandos.PipocosNoCorte = pipocosNoCorte;
    comandos.NoLimitador = noLimitador;
    comandos.PipocosNaTroca = pipocosNaTroca;
    comandos.CortesNoLimitador = std::max(0, cortesNoLimitador);
    // Not posted here: `PostarGanhos` multiplies it by the player's setting first.
    m_Som.volumeExterno = math::max(0, volumeExterno);
}

// `ligado` stays as it was, since cranking is not yet running; `Pegou` sets it.
void RoncoGranular::Partida() {
    if (!m_Som.motor) return;
    TocarVozes();
    m_Som.motor->Comandos.PostarPartida();
}

void RoncoGranular::Pegou() {
    if (!m_Som.motor) return;
    TocarVozes();
    m_Som.ligado = true;
    m_Som.motor->Comandos.PostarPegada();
}

void RoncoGranular::Desligou(bool comSom) {
    if (!m_Som.motor) return;
    m_Som.ligado = false;
    m_Som.motor->Comandos.PostarDesligamento(comSom);
    // The voices go on for the shut-off sound: an engine stopped at 10 s gets 12 s as its end.
    // Unscaled time keeps slow motion from stretching that.
    if (m_Som.tocando) m_Som.pararEm = Time::unscaledNow() + k_Cauda;
}

void RoncoGranular::LigarDireto() {
    if (!m_Som.motor) return;
    TocarVozes();
    // Sets the state without posting an event, unlike `Partida` and `Pegou`.
    m_Som.motor->Comandos.Ligado = m_Som.ligado = true;
}

void RoncoGranular::AoTrocarMarcha(bool subiu, bool seca) {
    if (m_Som.motor) m_Som.motor->Comandos.PostarTroca(subiu, seca);
}

void RoncoGranular::RearmarLimitador() {
    // A count instead of a flag, so nobody has to clear it.
    if (m_Som.motor) ++m_Som.motor->Comandos.LimitadorRearmado;
}

void RoncoGranular::onCreate() {
    m_Escapamentos = get<EscapamentosDaMoto>();
    if (!criarAoAcordar) return Criar();
    // What is made on demand is let go when silent, and its banks with the last vehicle that plays them.
    if (pacote) pacote->DevolverSemUso();
    for (const PacotePorEscapamento& entrada : pacotesPorEscapamento)
        if (entrada.pacote) entrada.pacote->DevolverSemUso();
    // A copy of a running vehicle brings the original's sources along, which this one would only make on waking.
    for (Saida& herdada : m_Saidas)
        if (herdada.fonte) destroy(herdada.fonte->object().get());
    // Emptied so that no reference to the destroyed sources stays and `Pronto` answers false.
    m_Saidas = {};
}

void RoncoGranular::Acordar() {
    if (!Adormecido()) return;
    // Marked before `Criar`, so that it holds even when no bank is found. `Adormecer` asks for
    // this mark, and clears it with the rest of `m_Som`.
    m_Som.acordou = true;
    Criar();
}

void RoncoGranular::Adormecer() {
    // Leaves alone what was built at creation, what was never woken and what is still playing.
    if (!criarAoAcordar || !m_Som.acordou || m_Som.tocando) return;
    for (const Saida& saida : m_Saidas)
        if (saida.fonte) destroy(saida.fonte->object().get());
    m_Saidas = {};
    // The renderer lives on in the voices' last mix: it lets go of the synthesiser now, on this thread.
    if (m_Som.renderizador) m_Som.renderizador->Soltar();
    // Drops this object's hold on the synthesiser and with it on the bank, which a pack set to
    // give its bank back can then free. The exhaust last seen is forgotten too, so it is checked
    // afresh after waking.
    m_Som = Execucao{};
    // The player's volume factor was in `m_Som` and has just been reset.
    AoMudarOVolume();
}

void RoncoGranular::Criar() {
    // The renderer asks the synthesiser for its rate as it is built, so it must come second.
    if (!CriarMotor()) return;
    m_Som.renderizador = std::make_shared<Renderizador>(m_Som.motor);
    CriarVozes();
}

void RoncoGranular::onEnable() {
    Audio::outputChanged.add(this, &RoncoGranular::AoMudarOAudio);
    ConfiguracoesAudio::AoMudar.add(this, &RoncoGranular::AoMudarOVolume);
    // The event tells only of later changes, so the present value is read here.
    AoMudarOVolume();
}

void RoncoGranular::onDisable() {
    Audio::outputChanged.remove(this, &RoncoGranular::AoMudarOAudio);
    ConfiguracoesAudio::AoMudar.remove(this, &RoncoGranular::AoMudarOVolume);
    if (!m_Som.motor) return;
    PararVozes();
    // Cleared in both places: the synthesiser must not go on running, and a later swap must not
    // switch its successor on.
    m_Som.motor->Comandos.Ligado = m_Som.ligado = false;
    m_Som.renderizador->Reiniciar();
    // Last, because it may replace `m_Som`, and with it the renderer used just above.
    Adormecer();
}

void RoncoGranular::onDestroy() {
    for (const Saida& saida : m_Saidas)
        if (saida.fonte) destroy(saida.fonte->object().get());
    if (m_Som.renderizador) m_Som.renderizador->Soltar();
}

void RoncoGranular::onPause(bool pausado) {
    if (!pausado) VoltouDoFundo();
}

void RoncoGranular::onFocus(bool focado) {
    if (focado) VoltouDoFundo();
}

void RoncoGranular::onLateUpdate() {
    if (!m_Som.motor) return;
    // Before the gains, so that a synthesiser swapped in now gets those of its own exhaust in the
    // same frame.
    ConferirEscapamento();
    RelatarErro();
    if (m_Som.tocando && !ManterTocando()) return;
    AtualizarEcoDoTunel();
    // While the game's audio is paused the renderer gives silence and the synthesiser does not
    // advance.
    m_Som.renderizador->Ativo = m_Som.tocando && !Audio::isPaused();
    PostarGanhos();
}

void RoncoGranular::AoMudarOVolume() {
    // A setting of 0 still gives 0.01.
    m_Som.fatorMotor = math::clamp(ConfiguracoesAudio::FatorMotor(), 0.01f, 1);
}

std::string RoncoGranular::Mensagem(std::string_view texto) const {
    return fmt::format("[RoncoGranular] {}: {}", name(), texto);
}

void RoncoGranular::RelatarErro() {
    // Once told, the renderer is not asked again, so a failure is logged once and not in every
    // frame.
    const std::exception_ptr erro = m_Som.avisouErro ? nullptr : m_Som.renderizador->Erro();
    if (!erro) return;
    m_Som.avisouErro = true;
    Log::error(Mensagem("o sintetizador falhou na thread de audio e ficou mudo."));
    guarded("RoncoGranular", [&] { std::rethrow_exception(erro); });
}

/// Builds a synthesiser and makes it the current one; when that throws, nothing has changed.
void RoncoGranular::Adotar(const Asset<PacoteDeRonco>& novo, std::shared_ptr<const BancoGranular> banco,
                           bool somenteOMotor) {
    constexpr uint32_t k_Espalhador = 2654435761u;
    // The multiplier spreads neighbouring ids far apart, so that vehicles do not share one random
    // sequence: 1 gives 2654435761 and 2 gives 1013904227 after wrapping at 32 bits. The last bit
    // is forced on, so the seed is never 0.
    const uint32_t semente = (uint32_t(id() >> entities::kSlotBits) * k_Espalhador) | 1;
    m_Som.motor =
        std::make_shared<MotorGranular>(std::move(banco), ajustes, Audio::sampleRate(), semente, somenteOMotor);
    m_Som.pacoteAtual = novo;
    m_Som.soMotorAtual = somenteOMotor;
}

// On false the current synthesiser, if there is one, stays in place. `senao` ends the logged
// message with what happens instead. `novo` must not be null, as its name is logged.
bool RoncoGranular::AdotarOuRelatar(const Asset<PacoteDeRonco>& novo, std::shared_ptr<const BancoGranular> banco,
                                    bool somenteOMotor, std::string_view senao) {
    try {
        Adotar(novo, std::move(banco), somenteOMotor);
        return true;
    } catch (const std::exception&) {
        Log::error(Mensagem(fmt::format("o sintetizador recusou o pacote '{}'; {}", novo->name(), senao)));
        Log::exception("RoncoGranular");
        return false;
    }
}

bool RoncoGranular::CriarMotor() {
    // Asked for even when a saved exhaust will replace it, since it is what that exhaust falls
    // back to.
    std::shared_ptr<const BancoGranular> deFabrica = BancoDe(pacote);
    if (!TemBanco(deFabrica)) {
        Log::warning(Mensagem("sem pacote de ronco valido (campo 'pacote'); a moto fica com o Fnx."));
        return false;
    }
    const auto& entrada = m_Som.entradaAtual = EntradaDoEscapamentoSalvo();
    // A saved exhaust whose pack would be refused falls back to the factory's without a word.
    if (entrada) {
        std::shared_ptr<const BancoGranular> banco = BancoDe(entrada->pacote);
        // `Valido` is asked here because `Adotar` is called without a catch, and the synthesiser
        // throws for a bank that is not valid.
        if (TemBanco(banco) && banco->Valido()) {
            Adotar(entrada->pacote, std::move(banco), entrada->somenteOMotor);
            return true;
        }
    }
    return AdotarOuRelatar(pacote, std::move(deFabrica), false, "a moto fica com o Fnx.");
}

// Goes by the saved choice, where `ConferirEscapamento` goes by the mounted part. A saved choice
// with no entry of its own gives none, and so the factory pack.
std::optional<RoncoGranular::PacotePorEscapamento> RoncoGranular::EntradaDoEscapamentoSalvo() const {
    const Ref<KelsaVadarez::PecasDaMoto> pecas = get<KelsaVadarez::PecasDaMoto>();
    if (!m_Escapamentos || pacotesPorEscapamento.empty() || !pecas) return {};
    if (!pecas->SemCustomizacao) {
        const auto salva = KelsaVadarez::ConfiguracaoDaMoto::Carregar(pecas->Id());
        const auto* peca = salva.Achar(m_Escapamentos->idDaPeca);
        if (peca && !peca->Opcao.empty()) return EntradaDoEscapamento(peca->Opcao);
    }
    if (m_Escapamentos->opcoes.empty()) return {};
    const auto deFabrica = EntradaDoEscapamento(m_Escapamentos->opcoes.front().Id);
    // With nothing saved, the first option stands for the factory exhaust. Its entry counts only
    // if it names the factory pack itself, so it can change gains and switches but not the bank.
    return deFabrica && deFabrica->pacote == pacote ? deFabrica : std::nullopt;
}

// The first entry that has a pack and the same id wins, whatever the case of the letters. Entries
// without a pack are passed over.
std::optional<RoncoGranular::PacotePorEscapamento> RoncoGranular::EntradaDoEscapamento(std::string_view opcao) const {
    if (opcao.empty()) return {};
    for (const PacotePorEscapamento& entrada : pacotesPorEscapamento)
        if (entrada.pacote && text::equalsIgnoreCase(entrada.idDoEscapamento, opcao)) return entrada;
    return {};
}

void RoncoGranular::ConferirEscapamento() {
    if (!m_Escapamentos || pacotesPorEscapamento.empty()) return;
    const auto montada = m_Escapamentos->Montada();
    const std::string_view opcao = montada ? std::string_view(montada->Id) : std::string_view();
    if (m_Som.opcaoVista == opcao) return;
    // Noted before the swap is tried, so that a refused pack is not tried again in every frame.
    m_Som.opcaoVista = opcao;

    const auto& entrada = m_Som.entradaAtual = EntradaDoEscapamento(opcao);
    const Asset<PacoteDeRonco>& novo = entrada ? entrada->pacote : pacote;
    const bool somenteOMotor = entrada && entrada->somenteOMotor;
    // When pack and role are the same, the new entry only changes what `PostarGanhos` sends, and
    // the sound goes on without a swap.
    if (novo && (novo != m_Som.pacoteAtual || somenteOMotor != m_Som.soMotorAtual)) TrocarPacote(novo, somenteOMotor);
}

void RoncoGranular::TrocarPacote(const Asset<PacoteDeRonco>& novo, bool somenteOMotor) {
    // May make the bank right here, or wait for one being made, so the frame can take that long.
    std::shared_ptr<const BancoGranular> banco = BancoDe(novo);
    if (!TemBanco(banco)) {
        Log::warning(
            Mensagem(fmt::format("o pacote '{}' do escapamento nao e valido; segue o anterior.", novo->name())));
        return;
    }
    // `Adotar` overwrites `m_Som.motor`, and the old commands are still needed below.
    const std::shared_ptr<MotorGranular> anterior = m_Som.motor;
    if (!AdotarOuRelatar(novo, std::move(banco), somenteOMotor, "segue o anterior.")) return;
    Herdar(m_Som.motor->Comandos, anterior->Comandos);
    // Already running, if the engine is, without the events of a start.
    m_Som.motor->Comandos.Ligado = m_Som.ligado;
    // Last, so that the audio thread meets the new synthesiser with its commands already in place.
    m_Som.renderizador->TrocarMotor(m_Som.motor);
}

void RoncoGranular::PostarGanhos() {
    constexpr float k_EscapeMudoDb = 100, k_EscapeMaisAltoDb = -12;
    const auto& entrada = m_Som.entradaAtual;
    ComandosDoMotor& comandos = m_Som.motor->Comandos;
    // Without an entry the straight pipe alone decides; an entry must also ask for its
    // equalisation.
    comandos.CanoDireto =
        m_Escapamentos && m_Escapamentos->SomDoCanoDireto() && (!entrada || entrada->usarEqDoCanoDireto);
    comandos.Volume = m_Som.fatorMotor * m_Som.volumeExterno;

    const TermosDoOuvinte termos = OuvirDeOndeEsta();
    const float ganho = entrada ? entrada->ganhoDb : 0;
    // The listener's terms are in hundredths of a dB: -1500 with an entry gain of 3 gives -12 dB.
    comandos.GanhoMotorDb = termos.motor * 0.01f + ganho;
    comandos.GanhoEscapeDb = termos.escape * 0.01f + ganho;
    const float abaixo = entrada ? entrada->escapeAbaixoDoMotorDb : k_EscapeMudoDb;
    // 6 puts the exhaust at -6 dB, and -20 is held at -12, which gives +12 dB. From 100 up, or
    // without an entry, the mute value is sent.
    comandos.EscapeSobOMotorDb =
        abaixo >= k_EscapeMudoDb ? ComandosDoMotor::k_MudoDb : -math::max(k_EscapeMaisAltoDb, abaixo);
    comandos.SoOEscapamento = entrada && entrada->somenteOEscapamento;
    m_Som.renderizador->Calar = termos.longe;
}

RoncoGranular::TermosDoOuvinte RoncoGranular::OuvirDeOndeEsta() const {
    // `Pronto` also vouches for the synthesiser and both sources, which are used below without a
    // test.
    const Ref<SoundListener> ouvinte = m_Som.tocando && Pronto() ? SoundListener::current() : nullptr;
    if (!ouvinte) return {};
    const Vec3 ouvido = ouvinte->transform()->position(), frente = transform()->forward();
    const Vec3 doMotor = ouvido - m_Saidas[0].fonte->transform()->position();
    const Vec3 doEscape = ouvido - m_Saidas[1].fonte->transform()->position();

    const ConfiguracaoZoz& zoz = *m_Som.motor->Banco().Zoz;
    const float perto = 1 - SuaveDegrau(pertoDaProximidade, longeDaProximidade, doEscape.length());
    // The engine faces forwards and the exhaust backwards. Straight behind the bike the engine
    // takes its whole cone attenuation and the exhaust none. `longe` needs both sources out of
    // reach: with a factor of 1.5 and ranges of 100 and 80, the ear must be beyond 150 from the
    // exhaust and 120 from the engine. A factor of 0 turns it off.
    return {.motor = -float(zoz.EngineMaxConeAttenuation) * ForaDoCone(doMotor, frente),
            .escape = perto * float(zoz.ExhaustProximityVolume_PostSubmix) -
                      float(zoz.ExhaustMaxConeAttenuation) * ForaDoCone(doEscape, -frente),
            .longe = fatorDoSilencioLonge > 0 && doEscape.length() > fatorDoSilencioLonge * distanciaMaximaDoEscape &&
                     doMotor.length() > fatorDoSilencioLonge * distanciaMaximaDoMotor};
}

} // namespace KelsaBikeIntegration
