/*
 * Runs the two sound sources of an engine, one for the motor and one for the exhaust, each looping
 * a clip of ones with a VozDoRonco on the same object. CriarVozes builds them and needs the
 * renderer to exist; TocarVozes then starts them, ManterTocando keeps them going and PararVozes
 * stops them. While they play, ConferirSaude compares the voices' call counts and input between
 * checks and has Reanimar restart sources that have gone dead. The methods share m_Som and
 * m_Saidas, where index 0 is the motor and 1 the exhaust.
 */
#include "game/bike/engine/granular/RoncoGranular.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundEffects.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/EscapamentosDaMoto.h"
#include "game/bike/engine/granular/MotorGranular.h"
#include "game/bike/engine/granular/Renderizador.h"
#include "game/bike/engine/granular/VozDoRonco.h"
#include "game/boot/ambience/AmbienteSonoro.h"

namespace KelsaBikeIntegration {
namespace {

using KelsaSom::AmbienteSonoro;

// Offsets from the vehicle, used only when no transform marks the place.
constexpr Vec3 k_LugarDoMotor{0, 0.45f, -0.15f};
constexpr Vec3 k_LugarDoEscape{0, 0.6f, -0.9f};
constexpr int k_SecoNoTunelMb = -200;

// Seconds of real time.
constexpr double k_EntreConferencias = 1;
// Two health checks are compared only if the time between them lies inside these limits. Sooner,
// too few calls may have come; later, the game may have stalled.
constexpr double k_MenorIntervalo = 0.5, k_MaiorIntervalo = 3;
constexpr double k_EntreReanimacoes = 3;
constexpr int k_ReanimacoesAvisadas = 6;

Static<Asset<SoundClip>> s_Dc;

/// A second of ones, which every source loops.
const Asset<SoundClip>& GarantirClipeDc() {
    // Rate and sample count are the same number, which makes the clip exactly one second long.
    const int taxa = Audio::sampleRate();
    if (!*s_Dc) *s_Dc = SoundClip::fromSamples("Ronco Granular DC", std::vector<float>(taxa, 1.0f), 1, taxa);
    return *s_Dc;
}

// A clip that lost its data is empty or no longer starts with 1. The empty test must come first,
// as front() needs a sample.
bool ClipeVivo(const Asset<SoundClip>& clipe) {
    return clipe && !clipe->samples().empty() && clipe->samples().front() == 1;
}

} // namespace

Ref<VozDoRonco> RoncoGranular::VozDoMotor() const {
    return m_Saidas[0].voz;
}

Ref<VozDoRonco> RoncoGranular::VozDoEscape() const {
    return m_Saidas[1].voz;
}

void RoncoGranular::CriarVozes() {
    // A copy of a running vehicle brings the original's sources along, without their filters.
    for (const Saida& herdada : m_Saidas)
        if (herdada.fonte) destroy(herdada.fonte->object().get());
    // The last argument is the bus, and it must match the position in m_Saidas.
    m_Saidas = {CriarVoz("Ronco Granular (motor)", pontoDoMotor, k_LugarDoMotor, 0),
                CriarVoz("Ronco Granular (escape)", PontoDoEscape(), k_LugarDoEscape, 1)};
    GarantirAjustesDasFontes();
}

// The transform set on this component wins, then the fitted exhaust's tip, then the one
// CorteDeGiro knows. The result may be null, and CriarVoz then uses a fixed offset from the
// vehicle.
Ref<Transform> RoncoGranular::PontoDoEscape() const {
    if (pontoDoEscape) return pontoDoEscape;
    if (m_Escapamentos && m_Escapamentos->ponteira) return m_Escapamentos->ponteira;
    const Ref<CorteDeGiro> corte = get<CorteDeGiro>();
    return corte ? corte->ponteira : nullptr;
}

RoncoGranular::Saida RoncoGranular::CriarVoz(std::string nome, Ref<Transform> ponto, Vec3 semPonto, int barramento) {
    const Ref<SceneObject> objeto = SceneObject::create(std::move(nome), (ponto ? ponto : transform()).get());
    objeto->transform()->setLocalPosition(ponto ? Vec3{} : semPonto);
    const Saida saida{objeto->add<SoundSource>(), objeto->add<VozDoRonco>()};
    saida.fonte->setClip(GarantirClipeDc());
    saida.fonte->setLooping(true);
    saida.fonte->setSpatialBlend(1);
    saida.fonte->setDopplerLevel(0);
    saida.fonte->setReverbZoneMix(0);
    saida.voz->Configurar(m_Som.renderizador, barramento);
    return saida;
}

// Can be called again at will: it touches only sources that have stopped or that still hold a clip
// since replaced.
void RoncoGranular::RetomarFontes() {
    for (const Saida& saida : m_Saidas) {
        if (!saida.fonte) continue;
        if (saida.fonte->clip() != GarantirClipeDc()) saida.fonte->setClip(GarantirClipeDc());
        if (!saida.fonte->isPlaying() && saida.fonte->isActiveAndEnabled()) saida.fonte->play();
    }
}

void RoncoGranular::GarantirAjustesDasFontes() {
    Acertar(m_Saidas[0].fonte, distanciaMinimaDoMotor, distanciaMaximaDoMotor, saidaMotor);
    Acertar(m_Saidas[1].fonte, distanciaMinimaDoEscape, distanciaMaximaDoEscape, saidaEscape);
}

void RoncoGranular::Acertar(Ref<SoundSource> fonte, float minima, float maxima, const Asset<SoundGroup>& grupo) const {
    constexpr float k_MenorDistancia = 0.01f;
    if (!fonte) return;
    // Keeps the distances above zero and the maximum beyond the minimum: 5 and 3 become 5 and
    // 5.01.
    fonte->setMinDistance(math::max(k_MenorDistancia, minima));
    fonte->setMaxDistance(math::max(maxima, fonte->minDistance() + k_MenorDistancia));
    fonte->setRolloff(atenuacao);
    fonte->setPriority(prioridade);
    if (fonte->group() != grupo) fonte->setGroup(grupo);
}

void RoncoGranular::TocarVozes() {
    // A new start cancels a pending stop, even when the voices are already playing.
    m_Som.pararEm = -1;
    if (std::exchange(m_Som.tocando, true)) return;
    // The resets come before Ativo and before the sources start, so that a new run does not begin
    // from the state of the last.
    m_Som.renderizador->Reiniciar();
    m_Som.renderizador->ZerarAnel();
    m_Som.renderizador->Ativo = true;
    RetomarFontes();
    EsquecerConferencia();
    m_Som.saude.proximaConferencia = Time::real() + k_EntreConferencias;
}

void RoncoGranular::PararVozes() {
    m_Som.tocando = false;
    m_Som.pararEm = -1;
    m_Som.renderizador->Ativo = false;
    for (const Saida& saida : m_Saidas)
        if (saida.fonte) saida.fonte->stop();
}

/// False once the engine has been off for long enough to stop.
bool RoncoGranular::ManterTocando() {
    // A negative pararEm means that no stop is pending.
    if (m_Som.pararEm >= 0) {
        // The deadline moves along with the clock during a pause, so the time left does not
        // shrink.
        if (Audio::isPaused()) m_Som.pararEm += Time::unscaledDelta();
        if (!m_Som.ligado && Time::unscaledNow() >= m_Som.pararEm) {
            PararVozes();
            return false;
        }
    }
    // A paused source may not count as playing, so none is restarted until the pause ends.
    if (!Audio::isPaused()) RetomarFontes();
    GarantirAjustesDasFontes();
    ConferirSaude();
    return true;
}

void RoncoGranular::AtualizarEcoDoTunel() {
    const float peso = AmbienteSonoro::PesoDoTunel();
    const bool noTunel = m_Som.tocando && peso > 0.001f;
    for (Saida& saida : m_Saidas) {
        // The reverb is added on the first visit to a tunnel, then only switched on and off.
        if (noTunel && saida.fonte && !saida.eco) {
            saida.eco = saida.fonte->add<ReverbEffect>();
            AmbienteSonoro::AplicarPresetNoFiltro(saida.eco);
        }
        if (!saida.eco) continue;
        saida.eco->setEnabled(noTunel);
        if (!noTunel) continue;
        saida.eco->settings.room = float(AmbienteSonoro::RoomDoEco(peso));
        // Rounds to whole tens of millibels: a weight of 0.33 gives -66, which becomes -70.
        saida.eco->settings.dryLevel = 10 * math::round(math::clamp01(peso) * k_SecoNoTunelMb / 10);
    }
}

void RoncoGranular::VoltouDoFundo() {
    // Makes the next check due at once. With the old figures forgotten, it only takes a new basis
    // for comparison.
    m_Som.saude.proximaConferencia = 0;
    EsquecerConferencia();
}

void RoncoGranular::EsquecerConferencia() {
    m_Som.saude.zerada = false;
    m_Som.saude.chamadas = -1;
}

/// A source can claim to be playing after the audio system has stopped feeding it.
void RoncoGranular::ConferirSaude() {
    Saude& saude = m_Som.saude;
    if (Time::real() < saude.proximaConferencia) return;
    saude.proximaConferencia = Time::real() + k_EntreConferencias;
    if (Audio::isPaused() || !Pronto()) return EsquecerConferencia();

    // Catches a change of output rate that was not announced through AoMudarOAudio.
    if (const int taxa = Audio::sampleRate(); taxa != m_Som.motor->TaxaDeSaida()) {
        m_Som.renderizador->MudarTaxa(taxa);
        return Reanimar(fmt::format("a taxa de saida mudou para {} Hz sem aviso", taxa));
    }
    if (!ClipeVivo(*s_Dc)) {
        *s_Dc = nullptr;
        return Reanimar("o clipe de 1,0 perdeu os dados (reinicio do audio)");
    }

    int64_t chamadas = 0;
    bool zerada = false;
    for (const Saida& saida : m_Saidas) {
        if (!saida.voz) continue;
        chamadas += saida.voz->Chamadas();
        zerada = zerada || saida.voz->EntradaZerada();
    }
    // The new figures are stored only if this finds no fault, because Reanimar has just cleared
    // the old ones.
    if (const char* falha = FalhaDasVozes(chamadas, zerada)) return Reanimar(falha);
    saude.chamadas = chamadas;
    saude.zerada = zerada;
    saude.ultimaConferencia = Time::real();
}

/// Null while all is well, or while the last check is no basis for comparison.
const char* RoncoGranular::FalhaDasVozes(int64_t chamadas, bool zerada) {
    Saude& saude = m_Som.saude;
    // Measured from the last check that found no fault, not from the last attempt.
    const double intervalo = Time::real() - saude.ultimaConferencia;
    const bool ouvidas = std::ranges::all_of(
        m_Saidas, [](const Saida& saida) { return saida.fonte->isPlaying() && !saida.fonte->isVirtual(); });
    const bool comparavel =
        ouvidas && intervalo > k_MenorIntervalo && intervalo < k_MaiorIntervalo && saude.chamadas >= 0;

    // With a count of 1,000 at three checks in a row, the first is the basis, the second makes
    // this 1 and the third makes it 2, which is a fault. Any check that cannot be compared sets it
    // back to 0.
    saude.conferenciasSemChamada = comparavel && chamadas == saude.chamadas ? saude.conferenciasSemChamada + 1 : 0;
    if (saude.conferenciasSemChamada >= 2) return "as fontes dizem 'tocando' mas o filtro parou de ser chamado";
    if (comparavel && zerada && saude.zerada) return "as fontes dizem 'tocando' mas a entrada do filtro chega zerada";
    return nullptr;
}

void RoncoGranular::Reanimar(const std::string& motivo) {
    Saude& saude = m_Som.saude;
    EsquecerConferencia();
    saude.conferenciasSemChamada = 0;
    // The old figures are dropped even when it is too soon for another restart, so the next check
    // starts afresh.
    if (Time::real() - saude.ultimaReanimacao < k_EntreReanimacoes) return;
    saude.ultimaReanimacao = Time::real();
    if (++saude.reanimacoes <= k_ReanimacoesAvisadas) Log::warning(Mensagem(motivo + " -- vozes refeitas."));

    m_Som.renderizador->ZerarAnel();
    // RetomarFontes passes over a source that claims to be playing, so each must be stopped first.
    for (const Saida& saida : m_Saidas) saida.fonte->stop();
    RetomarFontes();
}

void RoncoGranular::AoMudarOAudio(bool outroAparelho) {
    if (!m_Som.motor) return;
    m_Som.renderizador->MudarTaxa(Audio::sampleRate());
    // Restarts sources only if the voices were in use, so a change of audio does not wake a
    // stopped engine.
    if (m_Som.tocando) RetomarFontes();
}

} // namespace KelsaBikeIntegration
