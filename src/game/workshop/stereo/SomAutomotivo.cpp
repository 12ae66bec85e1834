/*
 * Plays a song list from a car's trunk through a spatial sound source and turns the sound's low
 * frequencies into a bass level from 0 to 1. Stereos on the same vehicle share one Radio, which
 * holds power, song, position and pending skips; the earliest created active stereo is the
 * principal and the others stay silent. Power and skip commands only write to that Radio, and the
 * principal's onUpdate carries them out, while TocarFaixa and RecomecarALista act at once.
 * Playback passes through Avancar or Retomar, which rebuild the list, and then Tocar. Saving song
 * and position in the Radio lets another stereo, or the same one re-enabled, continue where the
 * sound stopped.
 */
#include "game/workshop/stereo/SomAutomotivo.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/SpectrumTap.h"
#include "engine/physics/RigidBody.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/workshop/stereo/AjusteDoSom.h"
#include "game/workshop/stereo/BatidaDeTeste.h"
#include "game/workshop/stereo/BibliotecaDeMusicas.h"
#include "game/workshop/stereo/TampaQueTreme.h"

#include <unordered_map>

namespace KelsaSomAutomotivo {
namespace {

Static<std::vector<Ref<SomAutomotivo>>> s_Ativos;
// Keyed by vehicle, not by stereo, so the state outlives a stereo being disabled or replaced as
// principal.
Static<std::unordered_map<Ref<SceneObject>, SomAutomotivo::Radio>> s_Radios;
Static<int> s_Contador;
Static<bool> s_AvisouBatida;
// While this is false, onUpdate switches radios off, even those set to play at start. Zerar leaves
// it alone; NoBootDoRadio clears it.
Static<bool> s_JogadorLigouORadio;

/// The stereo's own fall with distance, over the share of its range.
Curve CurvaDeAlcance() {
    // The first number is distance over the maximum distance. With a range of 100 m the song is at
    // full level up to 5 m, at 0.2 at 25 m and silent at 100 m.
    return Curve::smooth({{0, 1}, {0.05f, 1}, {0.12f, 0.45f}, {0.25f, 0.2f}, {0.5f, 0.07f}, {1, 0}});
}

// Unscaled time keeps the waits and periodic checks below independent of the game's time scale.
double Agora() {
    return Time::unscaledNowPrecise();
}

} // namespace

// Copies settings only. Source, list, order, vehicle and own radio start fresh and are filled by
// onCreate and onEnable. m_FonteConfigurada is carried over so that onCreate does not overwrite a
// source that was already set up.
SomAutomotivo::SomAutomotivo(const SomAutomotivo& outro)
    : Behaviour(outro), m_Musicas(outro.m_Musicas), m_Aleatorio(outro.m_Aleatorio),
      m_TocarAoIniciar(outro.m_TocarAoIniciar), m_BatidaDeTesteSemMusica(outro.m_BatidaDeTesteSemMusica),
      m_Volume(outro.m_Volume), m_Alcance(outro.m_Alcance), m_GraveDe(outro.m_GraveDe), m_GraveAte(outro.m_GraveAte),
      m_Sensibilidade(outro.m_Sensibilidade), m_Ataque(outro.m_Ataque), m_Soltura(outro.m_Soltura),
      m_FonteConfigurada(outro.m_FonteConfigurada) {}

// ---- Statics

Ref<SceneObject> SomAutomotivo::VeiculoDe(Ref<SceneObject> objeto) {
    // Climbs from the object itself, so the nearest RigidBody wins and an object that has one is
    // its own vehicle.
    for (Ref<Transform> t = objeto ? objeto->transform() : nullptr; t; t = t->parent())
        if (t->get<RigidBody>()) return t->object();
    return nullptr;
}

Ref<SomAutomotivo> SomAutomotivo::DoVeiculo(Ref<SceneObject> veiculo) {
    if (!veiculo) return nullptr;
    Ref<SomAutomotivo> melhor;
    // The lowest m_Ordem wins. When that stereo is disabled it leaves s_Ativos, and the next
    // lowest becomes the principal.
    for (const Ref<SomAutomotivo>& som : *s_Ativos)
        if (som && som->m_Veiculo == veiculo && (!melhor || som->m_Ordem < melhor->m_Ordem)) melhor = som;
    return melhor;
}

Ref<SomAutomotivo> SomAutomotivo::MaisPerto(Vec3 ponto, float raio) {
    Ref<SomAutomotivo> perto;
    // Works on squared distances, and each hit narrows the limit. With a radius of 5 the limit
    // starts at 25; a stereo 3 m away lowers it to 9, and one at 4 m (16) is then skipped.
    float menor = raio * raio;
    for (const Ref<SomAutomotivo>& som : *s_Ativos) {
        // Only principals count, so a car with several stereos answers with the one that holds the
        // sound.
        if (!som || som->Principal() != som) continue;
        const float quadrado = (som->transform()->position() - ponto).lengthSquared();
        if (quadrado > menor) continue;
        menor = quadrado;
        perto = som;
    }
    return perto;
}

bool SomAutomotivo::JogadorLigouORadio() {
    return *s_JogadorLigouORadio;
}

void SomAutomotivo::SetJogadorLigouORadio(bool ligou) {
    *s_JogadorLigouORadio = ligou;
}

void SomAutomotivo::NoBootDoRadio() {
    *s_JogadorLigouORadio = false;
}

void SomAutomotivo::Zerar() {
    s_Ativos.clear();
    s_Radios.clear();
    *s_Contador = 0;
    *s_AvisouBatida = false;
}

// ---- Lifecycle

void SomAutomotivo::onCreate() {
    m_Fonte = getOrAdd<SoundSource>();
    if (!m_FonteConfigurada) ConfigurarFonte();
    m_Fonte->setPlaysOnEnable(false);
    m_Ordem = ++*s_Contador;
    m_Espectro.assign(k_Bins, 0.0f);
    m_Lista.reserve(16);
    m_Toque = std::make_shared<SpectrumTap>();
    m_Fonte->addFilter(m_Toque);
}

void SomAutomotivo::onEnable() {
    m_Veiculo = VeiculoDe(object());
    // Kept free of duplicates, since onDisable and DoVeiculo treat an entry as one stereo.
    // Removing the handler before adding it likewise keeps a single subscription.
    if (std::ranges::find(*s_Ativos, Ref<SomAutomotivo>(this)) == s_Ativos.end()) s_Ativos.push_back(this);
    KelsaUI::ConfiguracoesAudio::AoMudar.remove(this, &SomAutomotivo::AoMudarAudio);
    KelsaUI::ConfiguracoesAudio::AoMudar.add(this, &SomAutomotivo::AoMudarAudio);
    AoMudarAudio();
}

void SomAutomotivo::onStart() {
    // Looked up again because the parent can change between enabling and starting.
    m_Veiculo = VeiculoDe(object());
    TampaQueTreme::Garantir(m_Veiculo);
}

void SomAutomotivo::onDisable() {
    // Leaving the list comes first, so another stereo on the vehicle can become principal.
    // Interromper then marks the stop as forced, and re-enabling resumes the song instead of
    // skipping it.
    std::erase(*s_Ativos, Ref<SomAutomotivo>(this));
    KelsaUI::ConfiguracoesAudio::AoMudar.remove(this, &SomAutomotivo::AoMudarAudio);
    Interromper();
    m_Grave = 0;
    m_Media = 0;
}

void SomAutomotivo::onParentChanged() {
    const Ref<SceneObject> novo = VeiculoDe(object());
    if (novo != m_Veiculo) TrocarVeiculo(novo);
}

void SomAutomotivo::AoMudarAudio() {
    m_FatorMusica = KelsaUI::ConfiguracoesAudio::FatorMusica();
}

void SomAutomotivo::ConfigurarFonte() {
    SoundSource& fonte = *m_Fonte;
    fonte.setPlaysOnEnable(false);
    fonte.setLooping(false);
    fonte.setSpatialBlend(1);
    fonte.setDopplerLevel(0);
    fonte.setSpread(90);
    fonte.setPriority(96);
    fonte.setReverbZoneMix(1);
    fonte.setMinDistance(3);
    fonte.setMaxDistance(std::max(m_Alcance, 5.0f));
    fonte.setRolloffCurve(CurvaDeAlcance());
    m_FonteConfigurada = true;
}

// ---- Properties

void SomAutomotivo::SetVolume(float volume) {
    m_Volume = math::clamp01(volume);
}

void SomAutomotivo::SetAlcance(float metros) {
    m_Alcance = std::max(metros, 5.0f);
}

void SomAutomotivo::SetSensibilidade(float sensibilidade) {
    m_Sensibilidade = std::clamp(sensibilidade, 0.1f, 4.0f);
}

Ref<SomAutomotivo> SomAutomotivo::Principal() {
    // Without a vehicle, or while disabled, a stereo is its own principal. The result is never
    // null, and the forwarding methods below stop after one hop.
    if (!m_Veiculo || !isActiveAndEnabled()) return this;
    const Ref<SomAutomotivo> principal = DoVeiculo(m_Veiculo);
    return principal ? principal : Ref<SomAutomotivo>(this);
}

SomAutomotivo::Radio& SomAutomotivo::RadioDe() {
    if (!m_Veiculo) return m_RadioProprio;
    // Creates a default entry for a vehicle seen for the first time. References to unordered_map
    // elements survive later insertions, which TrocarVeiculo relies on while it holds two of them.
    return (*s_Radios)[m_Veiculo];
}

SomAutomotivo::Radio& SomAutomotivo::RadioDoComando() {
    // Walks the hierarchy instead of using m_Veiculo, so a command reaches the right radio even
    // before onEnable has filled that field.
    const Ref<SceneObject> veiculo = VeiculoDe(object());
    if (!veiculo) return m_RadioProprio;
    return (*s_Radios)[veiculo];
}

bool SomAutomotivo::PodeTocar() const {
    return m_Fonte && isActiveAndEnabled();
}

// ---- Commands

bool SomAutomotivo::Ligado() {
    const Radio& radio = RadioDoComando();
    // Until a command or the first onUpdate defines the radio, the answer is the start setting.
    return radio.Definido ? radio.Ligado : m_TocarAoIniciar;
}

void SomAutomotivo::Ligar() {
    Radio& radio = RadioDoComando();
    radio.Definido = radio.Ligado = true;
    *s_JogadorLigouORadio = true;
}

void SomAutomotivo::Desligar() {
    Radio& radio = RadioDoComando();
    radio.Definido = true;
    radio.Ligado = false;
}

void SomAutomotivo::Alternar() {
    Ligado() ? Desligar() : Ligar();
}

void SomAutomotivo::Proxima() {
    Radio& radio = RadioDoComando();
    radio.Definido = radio.Ligado = true;
    // Presses add up until onUpdate consumes them: two of Proxima and one of Anterior leave +1.
    ++radio.Pular;
    *s_JogadorLigouORadio = true;
}

void SomAutomotivo::Anterior() {
    Radio& radio = RadioDoComando();
    radio.Definido = radio.Ligado = true;
    --radio.Pular;
    *s_JogadorLigouORadio = true;
}

bool SomAutomotivo::TocarFaixa(Asset<SoundClip> clipe) {
    const Ref<SomAutomotivo> principal = Principal();
    if (principal != this) return principal->TocarFaixa(std::move(clipe));
    if (!clipe || !PodeTocar()) return false;
    MontarLista();
    // Only songs in the current list are accepted; for others it returns false and leaves the
    // radio untouched.
    const int indice = IndiceNaLista(clipe);
    if (indice < 0) return false;
    Radio& radio = RadioDe();
    radio.Definido = radio.Ligado = true;
    // Drops pending skips, which would otherwise move off the chosen song on the next update.
    radio.Pular = 0;
    *s_JogadorLigouORadio = true;
    m_Interrompido = false;
    m_Indice = indice;
    m_ProximaRevisao = Agora() + 2;
    Tocar(std::move(clipe), m_Lista.size() == 1, 0);
    return true;
}

void SomAutomotivo::RecomecarALista() {
    const Ref<SomAutomotivo> principal = Principal();
    if (principal != this) return principal->RecomecarALista();
    if (!PodeTocar() || !Ligado()) return;
    m_Fonte->stop();
    m_Fonte->setClip(nullptr);
    // With the clip cleared and the index at -1, Avancar(1) lands on index 0 when the order is not
    // random.
    m_Indice = -1;
    Avancar(1);
}

const std::vector<Asset<SoundClip>>& SomAutomotivo::Lista() {
    const Ref<SomAutomotivo> principal = Principal();
    if (principal != this) return principal->Lista();
    MontarLista();
    // This is the principal's working list, rebuilt by the next MontarLista, so callers should not
    // hold the reference for long.
    return m_Lista;
}

Asset<SoundClip> SomAutomotivo::FaixaAtual() {
    const Ref<SomAutomotivo> principal = Principal();
    if (principal != this) return principal->FaixaAtual();
    return m_Fonte && m_Fonte->isPlaying() ? m_Fonte->clip() : nullptr;
}

Asset<SoundClip> SomAutomotivo::FaixaNoRadio() {
    const Ref<SomAutomotivo> principal = Principal();
    if (principal != this) return principal->FaixaNoRadio();
    // Unlike FaixaAtual, this still reports a paused song, and it hides the test beat.
    if (!m_Fonte || !m_Fonte->clip() || BatidaDeTeste::Eh(m_Fonte->clip())) return nullptr;
    return m_Fonte->clip();
}

float SomAutomotivo::TempoDaFaixa() {
    const Ref<SomAutomotivo> principal = Principal();
    if (principal != this) return principal->TempoDaFaixa();
    return m_Fonte && m_Fonte->clip() ? m_Fonte->time() : 0;
}

float SomAutomotivo::Grave() {
    const Ref<SomAutomotivo> principal = Principal();
    return principal ? principal->m_Grave : 0;
}

// ---- Playing

int SomAutomotivo::IndiceNaLista(const Asset<SoundClip>& clipe) const {
    if (!clipe) return -1;
    const auto achou = std::ranges::find(m_Lista, clipe);
    return achou == m_Lista.end() ? -1 : int(achou - m_Lista.begin());
}

void SomAutomotivo::Adicionar(const Asset<SoundClip>& clipe) {
    // Duplicates would trap the sequence, because IndiceNaLista finds the first match. In A, B, A,
    // C the second A would resolve to index 0, the next song would be B again, and C would never
    // be reached.
    if (clipe && std::ranges::find(m_Lista, clipe) == m_Lista.end()) m_Lista.push_back(clipe);
}

void SomAutomotivo::MontarLista() {
    m_Lista.clear();
    // The player's own songs replace the rest when at least one is ready. Otherwise the songs of
    // the vehicle's stereos are joined, and the default list serves only when those give nothing.
    if (AjusteDoSom::MinhasMusicas()) {
        for (const Asset<SoundClip>& clipe : BibliotecaDeMusicas::Prontas()) Adicionar(clipe);
        if (!m_Lista.empty()) return;
    }
    for (const Asset<SoundClip>& clipe : m_Musicas) Adicionar(clipe);
    if (m_Veiculo)
        for (const Ref<SomAutomotivo>& outro : *s_Ativos)
            if (outro && outro != this && outro->m_Veiculo == m_Veiculo)
                for (const Asset<SoundClip>& clipe : outro->m_Musicas) Adicionar(clipe);
    if (m_Lista.empty())
        if (const Asset<MusicasDoSomAutomotivo> padrao = MusicasDoSomAutomotivo::Padrao())
            for (const Asset<SoundClip>& clipe : padrao->Musicas) Adicionar(clipe);
}

void SomAutomotivo::Tocar(Asset<SoundClip> clipe, bool repetir, float tempo) {
    SoundSource& fonte = *m_Fonte;
    fonte.stop();
    m_Pausado = false;
    fonte.setClip(clipe);
    fonte.setLooping(repetir);
    Radio& radio = RadioDe();
    // onUpdate compares the source's clip with this to recognise a song that ended by itself.
    radio.Faixa = clipe;
    radio.Tempo = tempo;
    if (clipe) {
        // The seek below is skipped in the last 0.25 s: a saved 179.9 s in a 180 s song is not
        // restored.
        clipe->load();
        // Set before playing, so that a streamed song opens its file once, at that point.
        if (tempo > 0 && tempo < clipe->length() - 0.25f) fonte.setTime(tempo);
        fonte.play();
    }
    // Gives the source half a second to report that it is playing before onUpdate takes silence
    // for the end of the song. With no clip, the list is tried again after 2 s.
    m_EsperarAte = Agora() + (clipe ? 0.5 : 2);
}

void SomAutomotivo::Avancar(int direcao) {
    if (!PodeTocar()) return;
    m_Interrompido = false;
    MontarLista();
    // The list may have changed since the last song, so the index is taken again from the clip. If
    // the clip is gone the old index stays, and the modulo below brings it into range.
    if (const int indice = IndiceNaLista(m_Fonte->clip()); indice >= 0) m_Indice = indice;
    m_ProximaRevisao = Agora() + 2;
    const int n = int(m_Lista.size());
    if (n > 0) {
        int indice;
        if (n > 1 && m_Aleatorio) {
            // Draws until the song differs from the current one; this ends only because n > 1.
            do indice = Random::rangeInt(0, n);
            while (indice == m_Indice);
        } else if (m_Indice < 0 && direcao < 0) {
            // Going back before a song was chosen starts at the last one. The formula below would
            // give 3 instead of 4 for five songs.
            indice = n - 1;
        } else {
            // The remainder of a negative number is negative in C++, hence the added n. With five
            // songs, -1 from index 0 gives (-1 + 5) % 5 = 4.
            indice = ((m_Indice + direcao) % n + n) % n;
        }
        m_Indice = indice;
        Tocar(m_Lista[indice], n == 1, 0);
        return;
    }
    const Asset<SoundClip> clipe = m_BatidaDeTesteSemMusica ? BatidaDeTeste::Clip() : nullptr;
    m_Indice = -1;
    if (clipe && !std::exchange(*s_AvisouBatida, true))
        Log::info("SomAutomotivo: nenhuma musica configurada -- tocando a BATIDA DE TESTE. Ponha musicas no campo "
                  "de musicas do som ou na lista padrao MusicasDoSomAutomotivo.");
    Tocar(clipe, true, 0);
}

bool SomAutomotivo::Retomar(Radio& radio) {
    m_Interrompido = false;
    if (!radio.Faixa) return false;
    MontarLista();
    const Asset<SoundClip> faixa = radio.Faixa;
    const float tempo = radio.Tempo;
    // The test beat resumes only while there is still no song to replace it.
    if (BatidaDeTeste::Eh(faixa) && m_Lista.empty() && m_BatidaDeTesteSemMusica) {
        Tocar(faixa, true, tempo);
        return true;
    }
    const int indice = IndiceNaLista(faixa);
    // The saved song has left the list; false tells onUpdate to advance instead.
    if (indice < 0) return false;
    m_Indice = indice;
    Tocar(faixa, m_Lista.size() == 1, tempo);
    return true;
}

// Runs for looping clips, which never end and so would never reach a changed list. Once a second
// song appears, looping is turned off and the normal end of the song leads to the next.
void SomAutomotivo::Revisar() {
    m_ProximaRevisao = Agora() + 2;
    MontarLista();
    const Asset<SoundClip>& tocando = m_Fonte->clip();
    if (const int indice = IndiceNaLista(tocando); indice >= 0) {
        m_Indice = indice;
        m_Fonte->setLooping(m_Lista.size() == 1);
    } else if (!(BatidaDeTeste::Eh(tocando) && m_Lista.empty() && m_BatidaDeTesteSemMusica)) {
        Avancar(1);
    }
}

void SomAutomotivo::Interromper() {
    if (!m_Fonte) return;
    // A stopped source looks the same as a finished song. This flag makes onUpdate call Retomar
    // rather than Avancar.
    if (m_Fonte->isPlaying() || m_Pausado) m_Interrompido = true;
    m_Fonte->stop();
    m_Pausado = false;
}

void SomAutomotivo::TrocarVeiculo(Ref<SceneObject> novo) {
    // The old radio and the principal check must be taken before m_Veiculo changes, as both depend
    // on it.
    Radio& antigo = RadioDe();
    const bool naoEraPrincipal = m_Veiculo && DoVeiculo(m_Veiculo) != Ref<SomAutomotivo>(this);
    m_Veiculo = novo;
    TampaQueTreme::Garantir(novo);
    Radio& proximo = RadioDe();
    // The state moves along only if this stereo was in charge and the destination has none of its
    // own. A vehicle whose radio is already defined keeps it; the stereo's own radio may be
    // overwritten.
    if (naoEraPrincipal || &antigo == &proximo ||
        (proximo.Definido && &proximo != &static_cast<Radio&>(m_RadioProprio))) {
        Interromper();
        return;
    }
    proximo.Definido = antigo.Definido;
    proximo.Ligado = antigo.Ligado;
    proximo.Faixa = antigo.Faixa;
    // The live position is read before Interromper stops the source.
    proximo.Tempo = m_Fonte && m_Fonte->isPlaying() ? m_Fonte->time() : antigo.Tempo;
    Interromper();
}

void SomAutomotivo::onUpdate() {
    if (!m_Fonte) return;
    SoundSource& fonte = *m_Fonte;
    if (!fonte.clip() && (fonte.isPlaying() || m_Pausado)) {
        fonte.stop();
        m_Pausado = false;
    }
    const double agora = Agora();
    // While there is no vehicle, looks once a second, which also catches a RigidBody added without
    // a change of parent.
    if (!m_Veiculo && agora >= m_ProximoVeiculo) {
        m_ProximoVeiculo = agora + 1;
        if (const Ref<SceneObject> achado = VeiculoDe(object())) TrocarVeiculo(achado);
    }
    if (Principal() != Ref<SomAutomotivo>(this)) {
        Interromper();
        m_Grave = 0;
        return;
    }

    Radio& radio = RadioDe();
    if (!radio.Definido) {
        radio.Definido = true;
        radio.Ligado = m_TocarAoIniciar;
    }
    // The radio stays defined as off, so it needs its own command to come on later.
    if (radio.Ligado && !*s_JogadorLigouORadio) radio.Ligado = false;

    fonte.setVolume(m_Volume * m_FatorMusica * AjusteDoSom::Volume());
    if (!math::approximately(fonte.maxDistance(), m_Alcance)) fonte.setMaxDistance(m_Alcance);

    if (radio.Pular != 0) {
        // Skips made before switching off stay pending and are applied when the radio is on again.
        if (!radio.Ligado) {
            if (fonte.isPlaying()) {
                fonte.pause();
                m_Pausado = true;
            }
            AnalisarGrave(Time::unscaledDelta());
            return;
        }
        // Cleared as it is read, so accumulated skips become one jump: three presses give
        // Avancar(3).
        Avancar(std::exchange(radio.Pular, 0));
    }

    if (radio.Ligado) {
        const Asset<SoundClip>& clipe = fonte.clip();
        if (m_Pausado) {
            fonte.resume();
            m_Pausado = false;
            // A short grace period, so a source that has not yet reported playing is not taken for
            // a finished song.
            m_EsperarAte = agora + 0.25;
        } else if (!fonte.isPlaying() && !Audio::isPaused() && agora >= m_EsperarAte &&
                   (!clipe || clipe->loadState() != LoadState::Loading)) {
            // The same clip, not interrupted, means the song reached its end, so the next one
            // plays. Otherwise the radio's saved song is resumed, and the list advances only if
            // that fails.
            if (!m_Interrompido && clipe && clipe == radio.Faixa)
                Avancar(1);
            else if (!Retomar(radio))
                Avancar(1);
        } else if (fonte.isPlaying() && fonte.looping() && agora >= m_ProximaRevisao) {
            Revisar();
        }
        if (fonte.isPlaying()) {
            // Saved on each update, so whichever stereo takes over continues from here.
            radio.Faixa = fonte.clip();
            radio.Tempo = fonte.time();
        }
    } else if (fonte.isPlaying()) {
        fonte.pause();
        m_Pausado = true;
    }
    AnalisarGrave(Time::unscaledDelta());
}

void SomAutomotivo::AnalisarGrave(float dt) {
    if (dt <= 0) return;
    float alvo = 0;
    if (!m_Fonte->isPlaying() || Audio::isPaused()) {
        // Clearing the average makes the first beat after silence stand out.
        m_Media = 0;
    } else {
        m_Toque->spectrum(m_Espectro);
        // Width of one bin in Hz. If k_Bins were 512 at 48000 Hz, it would be 46.875, and a band
        // of 40 to 120 Hz would cover bins 1 to 3. Bin 0, the constant offset, is always left out,
        // and at least one bin is read.
        const float faixa = float(Audio::sampleRate()) / 2 / float(k_Bins);
        const int primeiro = std::clamp(int(std::floor(m_GraveDe / faixa)), 1, k_Bins - 1);
        const int ultimo = std::clamp(int(std::ceil(m_GraveAte / faixa)), primeiro, k_Bins - 1);
        float energia = 0;
        for (int i = primeiro; i <= ultimo; ++i) energia += m_Espectro[i];
        // The reference peak halves every k_MeiaVidaDoPico seconds unless louder bass raises it,
        // so quiet and loud songs both map to a similar range. The floor below keeps near silence
        // from being magnified.
        m_Pico = std::max(energia, m_Pico * std::exp2(-dt / k_MeiaVidaDoPico));
        const float x = energia / std::max(m_Pico, k_PisoDeEnergia);
        // Subtracting the running average leaves only the rises: a steady bass note pulls the
        // average up to itself and the target falls to 0.
        m_Media += (1 - std::exp(-dt / k_TempoDaMedia)) * (x - m_Media);
        alvo = std::clamp((x - m_Media) * k_GanhoDaBatida * m_Sensibilidade, 0.0f, 1.0f);
    }
    const float tau = alvo > m_Grave ? m_Ataque : m_Soltura;
    // The exponential step makes the movement independent of frame rate: after tau seconds about
    // 63% of the gap is closed. The minimum avoids dividing by zero.
    m_Grave += (alvo - m_Grave) * (1 - std::exp(-dt / std::max(tau, 0.001f)));
}

// ---- The game's songs

namespace {
Static<Asset<MusicasDoSomAutomotivo>> s_Padrao;
Static<bool> s_Procurou;
} // namespace

Asset<MusicasDoSomAutomotivo> MusicasDoSomAutomotivo::Padrao() {
    // Loads once, even when nothing is found, until Zerar allows another search.
    if (!std::exchange(*s_Procurou, true)) *s_Padrao = Resources::load<MusicasDoSomAutomotivo>(NomeNoResources);
    return *s_Padrao;
}

void MusicasDoSomAutomotivo::Zerar() {
    *s_Padrao = nullptr;
    *s_Procurou = false;
}

} // namespace KelsaSomAutomotivo
