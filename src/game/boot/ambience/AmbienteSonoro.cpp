/*
 * Mixes four looping beds (wind, city, forest, tunnel) by where the player is, and scatters
 * one-shots around them. Each late update first eases the tunnel weight, which then drives the
 * volumes, the low-pass cutoff and the reverb zone, so that step has to stay first. Values written
 * to filters and the echo are remembered, so small changes cause no writes. Once a second it
 * restarts beds that the system stopped, and on return from the background it sets the audio pause
 * again from the state of the game.
 */
#include "game/boot/ambience/AmbienteSonoro.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundEffects.h"
#include "engine/audio/SoundListener.h"
#include "engine/render/Camera.h"
#include "game/ads/Anuncios.h"
#include "game/boot/Pausa.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/boot/ambience/Lacos.h"
#include "game/boot/ambience/ZonaDoJogador.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/boot/sound/Som.h"

namespace KelsaSom {
namespace {

// The tunnel's echo, in millibels, seconds and percent.
constexpr float k_RoomDeEntrada = -4000;
constexpr float k_EcoRoom = -1000;
constexpr float k_EcoRoomHF = -600;
constexpr float k_EcoRoomLF = -500;
constexpr float k_EcoDecaimento = 1.9f;
constexpr float k_EcoDecaimentoHF = 0.65f;
constexpr float k_EcoReflexoes = -1100;
constexpr float k_EcoAtrasoDasReflexoes = 0.015f;
constexpr float k_EcoReverb = -100;
constexpr float k_EcoAtrasoDoReverb = 0.03f;
constexpr float k_EcoDifusao = 100;
constexpr float k_EcoDensidade = 100;
// The room level moves in steps of this size, so a slow fade does not rewrite the reverb on every
// frame.
constexpr int k_PassoDoRoom = 50;

constexpr float k_PassoDaZona = 25;
constexpr float k_CorteNoTunel = 900;
constexpr float k_Inaudivel = 0.001f;
constexpr int k_RetomadasNoLog = 8;
constexpr double k_AusenciaNoLog = 3;

Static<Ref<AmbienteSonoro>> s_Instancia;
Static<Ref<SoundListener>> s_Ouvinte;
Static<float> s_ProximaBuscaDoOuvinte;

// Everything but the room level is fixed, so that one value fades the whole echo in and out.
ReverbSettings PresetDoEco(float room) {
    return {.dryLevel = 0,
            .room = room,
            .roomHigh = k_EcoRoomHF,
            .roomLow = k_EcoRoomLF,
            .decayTime = k_EcoDecaimento,
            .decayHighRatio = k_EcoDecaimentoHF,
            .reflections = k_EcoReflexoes,
            .reflectionsDelay = k_EcoAtrasoDasReflexoes,
            .tail = k_EcoReverb,
            .tailDelay = k_EcoAtrasoDoReverb,
            .diffusion = k_EcoDifusao,
            .density = k_EcoDensidade};
}

bool Ouvindo(const SoundListener* ouvinte) {
    return ouvinte && ouvinte->isActiveAndEnabled();
}

// The main camera's listener is tried on each call because that is cheap. The search through the
// whole scene runs at most once a second, and the calls in between get null.
Ref<SoundListener> ProcurarOuvinte() {
    const Ref<Camera> camera = Camera::main();
    if (camera && Ouvindo(camera->get<SoundListener>())) return camera->get<SoundListener>();
    if (Time::unscaledNow() < s_ProximaBuscaDoOuvinte) return nullptr;
    s_ProximaBuscaDoOuvinte = Time::unscaledNow() + 1;
    for (const Ref<SoundListener>& ouvinte : Find::all<SoundListener>())
        if (Ouvindo(ouvinte)) return ouvinte;
    return nullptr;
}

// The found listener is kept until it is destroyed or disabled, for instance when another camera
// takes over.
Ref<Transform> OuvinteAtivo() {
    if (!Ouvindo(s_Ouvinte)) s_Ouvinte = ProcurarOuvinte();
    return s_Ouvinte ? s_Ouvinte->transform() : nullptr;
}

// Moves by at most 0.6 a second, so a bed takes about 1.7 seconds from silence to full volume.
void Volume(SoundSource* camada, float alvo, float dt) {
    if (camada) camada->setVolume(math::moveTowards(camada->volume(), math::clamp01(alvo), 0.6f * dt));
}

Vec3 PontoEmVolta(Vec3 centro, float minima, float maxima) {
    const float angulo = Random::range(0, math::kTau);
    return centro + Vec3(std::cos(angulo), 0, std::sin(angulo)) * Random::range(minima, maxima);
}

const char* Nome(bool valor) {
    return valor ? "True" : "False";
}

} // namespace

float AmbienteSonoro::PesoDoTunel() {
    return s_Instancia ? s_Instancia->m_PesoDoTunel : 0;
}

// Halfway in, at weight 0.5, the blend of -4000 and -1000 is -2500, already a multiple of 50.
// Entry starts at -4000 instead of the silent -10000, since most of the range between them would
// be spent on an echo too faint to hear.
int AmbienteSonoro::RoomDoEco(float peso) {
    if (peso <= k_Inaudivel) return k_RoomSemEco;
    return math::roundToInt(math::smoothLerp(k_RoomDeEntrada, k_EcoRoom, peso) / k_PassoDoRoom) * k_PassoDoRoom;
}

void AmbienteSonoro::AplicarPresetNoFiltro(Ref<ReverbEffect> filtro) {
    if (filtro) filtro->settings = PresetDoEco(k_RoomSemEco);
}

void AmbienteSonoro::NoBoot() {
    s_Instancia = nullptr;
    s_Ouvinte = nullptr;
    s_ProximaBuscaDoOuvinte = 0;
}

void AmbienteSonoro::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Som Ambiente", CriarSozinho);
}

void AmbienteSonoro::onCreate() {
    // A second copy removes itself before it makes any sources, so the beds are not doubled.
    if (s_Instancia) return destroy(object());
    s_Instancia = this;
    m_Vento = Camada("amb.vento", m_BaseVento);
    m_Cidade = Camada("amb.cidade", m_BaseCidade, &m_AbafaCidade);
    m_Mata = Camada("amb.floresta", m_BaseMata, &m_AbafaMata);
    m_Tunel = Camada("amb.tunel", m_BaseTunel);

    m_Eco = SceneObject::create("Eco do Tunel", this)->add<ReverbZone>();
    m_Eco->settings = PresetDoEco(k_RoomSemEco);
    // The listener must stay inside this radius to hear the echo in full. The zone follows once
    // they are more than 25 away, far less than 400.
    m_Eco->minDistance = 400;
    m_Eco->maxDistance = 500;
    m_Eco->setEnabled(false);

    m_ProximoToqueCidade = Time::unscaledNow() + Random::range(6, 14);
    m_ProximoToqueMata = Time::unscaledNow() + Random::range(3, 8);
}

// The bed starts at once, at volume 0 and from a random point, and from then on just its volume
// changes. The caller's volumeBase goes to Som::Clipe and later scales the bed in the mix. With a
// zone mix of 0 the beds stay out of the reverb zone, so the echo is left to other sounds.
Ref<SoundSource> AmbienteSonoro::Camada(std::string_view chave, float& volumeBase, Ref<LowPassEffect>* abafador) {
    const Ref<SoundSource> fonte = SceneObject::create("Ambiente " + std::string(chave), this)->add<SoundSource>();
    fonte->setClip(Som::Clipe(chave, volumeBase));
    fonte->setLooping(true);
    fonte->setVolume(0);
    fonte->setReverbZoneMix(0);
    if (abafador) {
        *abafador = fonte->add<LowPassEffect>();
        (*abafador)->cutoff = k_CorteAberto;
    }
    // A key without a clip leaves a silent source, which the interruption check also passes over.
    if (fonte->clip()) TocarDeUmPontoQualquer(*fonte);
    return fonte;
}

void AmbienteSonoro::onLateUpdate() {
    // Unscaled time keeps the mix moving when game time is slowed or stopped. The cap stops a long
    // frame from making the volumes jump.
    const float dt = math::min(Time::unscaledDelta(), 0.05f);
    // At 2 a second, the change between open air and tunnel takes half a second.
    m_PesoDoTunel = math::moveTowards(m_PesoDoTunel, ZonaDoJogador::NoTunel() ? 1 : 0, 2 * dt);
    MisturarCamadas(dt);
    Abafar();
    AtualizarEco();
    ConferirCamadas();
    if (!ZonaDoJogador::NoTunel() && KelsaUI::ConfiguracoesAudio::FatorAmbiente() > k_Inaudivel) EspalharToques();
}

// In the open the wind plays at 0.35 of its base outside the city and 0.15 in its middle, where
// the city bed covers it. Deep in a tunnel the wind is gone, the city keeps 30 percent and the
// forest 20.
void AmbienteSonoro::MisturarCamadas(float dt) {
    const float fator = KelsaUI::ConfiguracoesAudio::FatorAmbiente();
    const float tunel = m_PesoDoTunel, cidade = ZonaDoJogador::Cidade();
    Volume(m_Vento, (1 - tunel) * fator * m_BaseVento * (0.35f - 0.2f * cidade), dt);
    Volume(m_Cidade, cidade * fator * m_BaseCidade * (1 - 0.7f * tunel), dt);
    Volume(m_Mata, ZonaDoJogador::Mata() * fator * m_BaseMata * (1 - 0.8f * tunel), dt);
    Volume(m_Tunel, fator * m_BaseTunel * tunel, dt);
}

void AmbienteSonoro::Abafar() {
    // Interpolates by ratio, as pitch is heard, not by difference: at weight 0.5 the cutoff is
    // about 4450, where a straight line would give 11450 and hardly muffle anything.
    const float corte = k_CorteAberto * std::pow(k_CorteNoTunel / k_CorteAberto, m_PesoDoTunel);
    const bool noExtremo = m_PesoDoTunel == 0 || m_PesoDoTunel == 1;
    // Changes of up to 2 percent are skipped on the way, but at either end the exact value is
    // written; otherwise the filters could stay slightly closed in the open.
    if (corte == m_CorteEscrito || (!noExtremo && math::abs(corte - m_CorteEscrito) <= 0.02f * m_CorteEscrito)) return;
    for (LowPassEffect* filtro : {m_AbafaCidade.get(), m_AbafaMata.get()})
        if (filtro) filtro->cutoff = corte;
    m_CorteEscrito = corte;
}

void AmbienteSonoro::AtualizarEco() {
    const bool comEco = m_PesoDoTunel > k_Inaudivel;
    if (const Ref<Transform> ouvinte = comEco ? OuvinteAtivo() : nullptr) {
        // When the echo comes on, the zone may still be at the last tunnel, so it is moved
        // whatever the distance.
        if (!m_Eco->enabled() || distance(m_Eco->transform()->position(), ouvinte->position()) > k_PassoDaZona)
            m_Eco->transform()->setPosition(ouvinte->position());
    }
    if (const int room = RoomDoEco(m_PesoDoTunel); room != m_RoomEscrito)
        m_Eco->settings.room = float(m_RoomEscrito = room);
    // Enabled last, once position and level are set, so the zone does not start with old values.
    m_Eco->setEnabled(comEco);
}

void AmbienteSonoro::ConferirCamadas() {
    // While audio is paused the timer is left alone, so a check that is already due runs as soon
    // as the pause ends.
    if (Time::real() < m_ProximaConferenciaDasCamadas || Audio::isPaused()) return;
    m_ProximaConferenciaDasCamadas = Time::real() + 1;
    for (const Ref<SoundSource>& camada : {m_Vento, m_Cidade, m_Mata, m_Tunel})
        if (FoiInterrompida(camada)) Retomar(camada);
}

void AmbienteSonoro::Retomar(Ref<SoundSource> camada) {
    camada->play();
    if (++m_CamadasRetomadas <= k_RetomadasNoLog)
        Log::info("[Som] camada '{}' estava parada (audio reiniciado): tocando de novo.", camada->name());
}

void AmbienteSonoro::EspalharToques() {
    const float agora = Time::unscaledNow();
    const Vec3 centro = ZonaDoJogador::Posicao();
    if (const float cidade = ZonaDoJogador::Cidade(); cidade > 0.3f && agora >= m_ProximoToqueCidade) {
        // A denser city brings one-shots sooner: 7 to 20 seconds apart at 1, and 17.5 to 50 at
        // 0.4. The floor of 0.4 stops the wait from growing further between 0.3 and 0.4.
        m_ProximoToqueCidade = agora + Random::range(7, 20) / math::max(cidade, 0.4f);
        const float sorteio = Random::value();
        // One draw decides: 45 percent passing cars, 30 percent pigeons, 25 percent horns.
        const char* chave = sorteio < 0.45f ? "amb.carro.passando" : sorteio < 0.75f ? "amb.pombo" : "amb.buzina";
        Som::TocarEm(chave, PontoEmVolta(centro, 25, 80), 0.9f * cidade, 140, CategoriaDeSom::Ambiente);
    }
    if (const float mata = ZonaDoJogador::Mata(); mata > 0.25f && agora >= m_ProximoToqueMata) {
        m_ProximoToqueMata = agora + Random::range(3, 10) / math::max(mata, 0.4f);
        const char* chave = Random::value() < 0.7f ? "amb.passaro" : "amb.grilo";
        // Drawn in a statement of its own, so the random numbers are used in a fixed order: place
        // first, height after.
        const Vec3 noChao = PontoEmVolta(centro, 10, 40);
        Som::TocarEm(chave, noChao + Vec3::up() * Random::range(1, 12), mata, 70, CategoriaDeSom::Ambiente);
    }
}

void AmbienteSonoro::onFocus(bool comFoco) {
    comFoco ? AoVoltar("foco") : AoSair();
}

void AmbienteSonoro::onPause(bool pausado) {
    pausado ? AoSair() : AoVoltar("pausa");
}

void AmbienteSonoro::AoSair() {
    // Losing focus and being paused can both be reported for one absence; the first of them sets
    // the time.
    if (m_SaiuEm < 0) m_SaiuEm = Time::real();
}

// The pause is worked out afresh from the game's own pause and any full-screen ad, not restored
// from before. Both return events may arrive: the second finds no departure time, so its absence
// counts as -1 and it logs only if the pause state was wrong.
void AmbienteSonoro::AoVoltar(std::string_view motivo) {
    const double fora = m_SaiuEm >= 0 ? Time::real() - m_SaiuEm : -1;
    m_SaiuEm = -1;
    const bool estava = Audio::isPaused();
    const bool deveEstar = KelsaControles::Pausa::Pausado() || KelsaAnuncios::Anuncios::MostrandoTelaCheia();
    Audio::setPaused(deveEstar);
    // Makes the beds be checked on the next late update in which audio is not paused.
    m_ProximaConferenciaDasCamadas = 0;

    if (fora < k_AusenciaNoLog && estava == deveEstar) return;
    Log::info("[Som] o app voltou ({}{}): Audio::isPaused {}{}.", motivo,
              fora >= 0 ? fmt::format(", {:.1f} s fora", fora) : "", Nome(estava),
              estava != deveEstar ? fmt::format(" -> {} (CORRIGIDO)", Nome(deveEstar)) : "");
}

} // namespace KelsaSom
