/*
 * Turns a key into a playing source. Tocar2D() and Tocar3D() take the same path: the repeat guard,
 * a random clip from the library, a source from the pool, its set-up in Preparar(), then play.
 * Preparar() also records each source's category and base volume, from which AoMudarVolume() works
 * out the level again when the audio settings change. One instance lives across scenes, and
 * Garantir() makes it when needed.
 */
#include "game/boot/sound/SomDoJogo.h"

#include "engine/audio/SoundSource.h"
#include "game/boot/settings/ConfiguracoesAudio.h"

namespace KelsaSom {
namespace {

using KelsaUI::ConfiguracoesAudio;

/// The share of a sound's range within which it is at full volume, and the least that may be, in metres.
constexpr float k_FracaoEmVolumeCheio = 0.08f;
constexpr float k_MenorDistanciaMinima = 0.5f;
/// Every metre walked adds a guard key, so the expired ones are swept out when there are this many.
constexpr size_t k_GuardasAteVarrer = 256;

Static<Ref<SomDoJogo>> s_Instancia;

/// The source that will be missed least: one without a clip, else the one nearest to its end.
Ref<SoundSource> MaisPertoDoFim(const std::vector<Ref<SoundSource>>& fontes) {
    // The list must not be empty. Livre() calls this only once a pool has reached its limit, which
    // is above zero.
    Ref<SoundSource> escolhida = fontes.front();
    float menorResto = math::kInfinity;
    for (const Ref<SoundSource>& fonte : fontes) {
        if (!fonte->clip()) return fonte;
        // What counts is the time left, not the length: a 3 s clip at 2.5 s has 0.5 s left and is
        // chosen over a 1 s clip that has just begun.
        const float resto = fonte->clip()->length() - fonte->time();
        if (resto >= menorResto) continue;
        menorResto = resto;
        escolhida = fonte;
    }
    return escolhida;
}

} // namespace

void SomDoJogo::NoBoot() {
    *s_Instancia = nullptr;
}

void SomDoJogo::CriarSozinho() {
    Garantir();
}

Ref<SomDoJogo> SomDoJogo::Garantir() {
    if (!s_Instancia) {
        const Ref<SceneObject> objeto = SceneObject::create("Sistema de Som");
        objeto->keepAcrossScenes();
        *s_Instancia = objeto->add<SomDoJogo>();
    }
    return *s_Instancia;
}

void SomDoJogo::onCreate() {
    // A second instance removes its whole object and returns before subscribing, so volume changes
    // reach only the first.
    if (s_Instancia && s_Instancia.get() != this) {
        destroy(object());
        return;
    }
    *s_Instancia = this;
    ConfiguracoesAudio::AoMudar.add(this, &SomDoJogo::AoMudarVolume);
}

void SomDoJogo::onDestroy() {
    ConfiguracoesAudio::AoMudar.remove(this, &SomDoJogo::AoMudarVolume);
    // A duplicate on its way out must not clear the reference to the instance that stays.
    if (s_Instancia.get() == this) *s_Instancia = nullptr;
}

void SomDoJogo::Tocar2D(std::string_view chave, CategoriaDeSom categoria, float volume) {
    const Asset<BibliotecaDeSons> biblioteca = BibliotecaDeSons::Instancia();
    if (!biblioteca || !PodeTocar(std::string(chave))) return;
    const BibliotecaDeSons::Entrada* entrada = nullptr;
    const Asset<SoundClip> clipe = biblioteca->Sortear(chave, entrada);
    if (!clipe) return;

    const Ref<SoundSource> fonte = Livre(m_Fontes2D, k_Fontes2D, false);
    Preparar(fonte, clipe, *entrada, categoria, volume);
    fonte->play();
}

void SomDoJogo::Tocar3D(std::string_view chave, Vec3 onde, float volume, float alcance, CategoriaDeSom categoria) {
    const Asset<BibliotecaDeSons> biblioteca = BibliotecaDeSons::Instancia();
    if (!biblioteca) return;
    // The guard key rounds x and z to whole metres and ignores the height. Plays at (10.2, 0, 5.4)
    // and (9.8, 3, 5.1) both end in "@10,5", so the second is dropped if it comes within the
    // interval.
    if (!PodeTocar(fmt::format("{}@{},{}", chave, math::roundToInt(onde.x), math::roundToInt(onde.z)))) return;
    const BibliotecaDeSons::Entrada* entrada = nullptr;
    const Asset<SoundClip> clipe = biblioteca->Sortear(chave, entrada);
    if (!clipe) return;

    const Ref<SoundSource> fonte = Livre(m_Fontes3D, k_Fontes3D, true);
    fonte->transform()->setPosition(onde);
    // The minimum is set first because the maximum is derived from it. A range of 30 gives 2.4 and
    // 30; a range of 1 gives 0.5 and 1.5, so the maximum stays at least a metre beyond the
    // minimum.
    fonte->setMinDistance(std::max(k_MenorDistanciaMinima, k_FracaoEmVolumeCheio * alcance));
    fonte->setMaxDistance(std::max(alcance, fonte->minDistance() + 1));
    Preparar(fonte, clipe, *entrada, categoria, volume);
    fonte->play();
}

bool SomDoJogo::PodeTocar(std::string guarda) {
    const float agora = Time::unscaledNow();
    const auto recente = [agora](const auto& toque) { return agora - toque.second < k_IntervaloMinimo; };
    // A refused play does not renew the time, so a sound asked for on every frame still repeats:
    // with 0.04 s and frames of 0.017 s, it plays on every third one.
    if (const auto ultimo = m_UltimoToque.find(guarda); ultimo != m_UltimoToque.end() && recente(*ultimo)) return false;
    // Only expired guards go, so the map may still grow past the threshold while more keys than
    // that are recent.
    if (m_UltimoToque.size() >= k_GuardasAteVarrer) std::erase_if(m_UltimoToque, std::not_fn(recente));
    m_UltimoToque[std::move(guarda)] = agora;
    return true;
}

Ref<SoundSource> SomDoJogo::Livre(Fontes& fontes, int limite, bool posicional) {
    // Null references go first: they would be dereferenced below and would count towards the
    // limit.
    std::erase(fontes, nullptr);
    for (const Ref<SoundSource>& fonte : fontes)
        if (!fonte->isPlaying()) return fonte;
    // The pool grows only when no source is idle. Once it is full, a playing source is handed out
    // and its sound is cut short.
    if (int(fontes.size()) < limite) return fontes.emplace_back(NovaFonte(posicional));
    return MaisPertoDoFim(fontes);
}

Ref<SoundSource> SomDoJogo::NovaFonte(bool posicional) {
    const Ref<SoundSource> fonte = SceneObject::create(posicional ? "Fonte 3D" : "Fonte 2D", this)->add<SoundSource>();
    fonte->setSpatialBlend(posicional ? 1 : 0);
    fonte->setRolloff(Rolloff::Logarithmic);
    fonte->setDopplerLevel(0);
    return fonte;
}

void SomDoJogo::Preparar(Ref<SoundSource> fonte, Asset<SoundClip> clipe, const BibliotecaDeSons::Entrada& entrada,
                         CategoriaDeSom categoria, float volume) {
    // Clamped before the category's factor, so that a loud entry still follows the setting: 0.8 *
    // 1.5 becomes 1, and a factor of 0.5 then gives 0.5, not 0.6.
    const float base = math::clamp01(entrada.Volume * volume);
    m_CategoriaDaFonte[fonte] = categoria;
    m_VolumeBase[fonte] = base;
    fonte->setClip(std::move(clipe));
    fonte->setVolume(base * Som::Fator(categoria));
    fonte->setPitch(1 + Random::range(-entrada.VariacaoDeTom, entrada.VariacaoDeTom));
    const bool daInterface = categoria == CategoriaDeSom::Interface;
    // Both are set for every category, because a pooled source keeps what its last sound left on
    // it.
    fonte->setIgnoresPause(daInterface);
    fonte->setReverbZoneMix(daInterface ? 0 : 1);
}

void SomDoJogo::AoMudarVolume() {
    for (const auto& [fonte, categoria] : m_CategoriaDaFonte)
        if (fonte) fonte->setVolume(m_VolumeBase[fonte] * Som::Fator(categoria));
}

} // namespace KelsaSom
