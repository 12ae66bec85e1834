/*
 * Plays the loading track from a random point, fading in once the clip has loaded and out when
 * told to finish. The gain is driven by onUpdate on the way in and by the Sair routine on the way
 * out, with m_Saindo handing it from one to the other. Both go through AplicarVolume.
 */
#include "game/boot/start/MusicaDoCarregamento.h"

#include "engine/audio/SoundSource.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/boot/ui/Animar.h"

namespace KelsaInicio {
namespace {

constexpr float k_Volume = 0.7f;
constexpr int k_Trechos = 4;

// Seconds.
constexpr float k_Entrada = 1.1f;
constexpr float k_MenorSaida = 0.01f;
constexpr float k_FinalEvitado = 25;

// Shared by successive instances, so the next one avoids the section used last; -1 means none yet.
Static<int> s_UltimoTrecho{-1};

float SortearInicio(float duracao) {
    int trecho = Random::rangeInt(0, s_UltimoTrecho < 0 ? k_Trechos : k_Trechos - 1);
    // Skips the last section without drawing again: after section 1, draws of 0, 1 and 2 become 0,
    // 2 and 3.
    if (s_UltimoTrecho >= 0 && trecho >= s_UltimoTrecho) ++trecho;
    s_UltimoTrecho = trecho;
    // A track of 145 s gives sections of 30 s, so section 2 starts between 60 and 90 s. At 25 s or
    // less the size is 0 and play starts at the beginning.
    const float tamanho = math::max(duracao - k_FinalEvitado, 0) / k_Trechos;
    return Random::range(tamanho * float(trecho), tamanho * float(trecho + 1));
}

} // namespace

Ref<MusicaDoCarregamento> MusicaDoCarregamento::Criar(const SceneEntity* pai, Asset<SoundClip> faixa) {
    if (!faixa) return nullptr;
    const Ref<SoundSource> fonte = SceneObject::create("Musica do carregamento", pai)->add<SoundSource>();
    fonte->setClip(std::move(faixa));
    fonte->setLooping(true);
    fonte->setDopplerLevel(0);
    fonte->setVolume(0);
    const Ref<MusicaDoCarregamento> musica = fonte->add<MusicaDoCarregamento>();
    musica->m_Fonte = fonte;
    return musica;
}

void MusicaDoCarregamento::Finalizar(float duracao) {
    if (m_Saindo) return;
    m_Saindo = true;
    // Detached first, so that the end of the parent's scene does not take the music with it before
    // the fade is over.
    transform()->setParent(nullptr);
    object()->keepAcrossScenes();
    startRoutine(Sair(math::max(duracao, k_MenorSaida)));
}

Routine MusicaDoCarregamento::onStart() {
    const Asset<SoundClip> faixa = m_Fonte->clip();
    faixa->load();
    while (!m_Saindo && faixa->loadState() == LoadState::Loading) co_await nextFrame();
    // Finalizar may have come during the load; starting now would play music that is already on
    // its way out.
    if (m_Saindo) co_return;
    if (faixa->loadState() == LoadState::Failed) {
        Log::warning("[Carregamento] Nao foi possivel abrir a musica.");
        co_return;
    }
    m_Fonte->setTime(SortearInicio(faixa->length()));
    m_Fonte->play();
    m_Iniciou = true;
}

void MusicaDoCarregamento::onUpdate() {
    if (!m_Iniciou) return;
    if (!m_Saindo) {
        m_Entrada += Time::unscaledDelta();
        m_Ganho = math::smoothLerp(0, 1, m_Entrada / k_Entrada);
    }
    AplicarVolume();
}

Routine MusicaDoCarregamento::Sair(float duracao) {
    // Starts from the gain reached so far: if the fade-in had got to 0.4, it falls from 0.4 with
    // no jump.
    auto sumir = KelsaUI::Animar(duracao, [this, inicial = m_Ganho](float t) {
        m_Ganho = math::smoothLerp(inicial, 0, t);
        AplicarVolume();
    });
    co_await sumir;
    m_Fonte->stop();
    destroy(object());
}

void MusicaDoCarregamento::AplicarVolume() {
    m_Fonte->setVolume(KelsaUI::ConfiguracoesAudio::FatorMusica() * k_Volume * m_Ganho);
}

} // namespace KelsaInicio
