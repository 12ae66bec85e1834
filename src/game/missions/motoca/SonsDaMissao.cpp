/*
 * Loads the mission's sound recipe and plays its clips, builds the speech beep from a formula, and
 * finds the recorded voice for a line. Receita looks for the recipe once and keeps the answer
 * until NoBoot. Flat sounds share one source that survives scene changes, while placed sounds and
 * loops get an object of their own: the first is destroyed on a timer, the second by Parar.
 * Volumes pass through the effects setting when a sound starts.
 */
#include "game/missions/motoca/SonsDaMissao.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/ui/Sprite.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/sound/Som.h"

#include <cmath>

namespace KelsaMissaoMotoca {
namespace {

using KelsaSom::CategoriaDeSom;
using KelsaSom::Som;

Static<std::shared_ptr<const ReceitaDaMissao>> s_Receita;
Static<bool> s_Procurou{false};
Static<Asset<SoundClip>> s_Bipe;
Static<Ref<SoundSource>> s_Fonte2D;

float Efeitos(float volume) {
    return volume * Som::Fator(CategoriaDeSom::Efeitos);
}

/// Linear fall-off from 2 m to the reach.
void Espalhar(SoundSource& fonte, bool em2D, float alcance) {
    fonte.setSpatialBlend(em2D ? 0 : 1);
    fonte.setMinDistance(2);
    // A reach under 2 m is raised to 2, so that the maximum distance never falls below the
    // minimum.
    fonte.setMaxDistance(std::max(alcance, 2.f));
    fonte.setRolloff(Rolloff::Linear);
}

} // namespace

std::shared_ptr<const ReceitaDaMissao> SonsDaMissao::Receita() {
    // The flag goes up before the load, so a missing recipe is looked for and warned about once,
    // not at each sound.
    if (!std::exchange(*s_Procurou, true)) {
        if (const Asset<ReceitaDaMissao> receita = Resources::load<ReceitaDaMissao>(ReceitaDaMissao::Caminho))
            // The handle rides along, so that the recipe lives as long as anyone holds it.
            s_Receita = std::shared_ptr<const ReceitaDaMissao>(receita.get(), [receita](const ReceitaDaMissao*) {});
        else
            Log::warning("[Missao] sem Resources/MissaoMotoca/ReceitaDaMissao: a missao roda sem os sons.");
    }
    return *s_Receita;
}

Asset<Sprite> SonsDaMissao::Canto() {
    return Resources::load<Sprite>(std::string(k_Canto));
}

float SonsDaMissao::AmostraDoBipe(int i) {
    const float t = float(i) / float(k_TaxaDoBipe);
    // A bell that rises from 0 to its peak at 0.024 s and is back at 0 by 0.048 s; min holds it
    // there, so the beep starts and ends without a click.
    const float e = std::sin(float(M_PI) * std::min(t / 0.048f, 1.f));
    // The factors of t are in radians per second, about 210, 760 and 1220 Hz. The weights add up
    // to 1, so no sample exceeds 0.9.
    return 0.9f * e * e *
           (0.55f * std::sin(1319.469f * t) + 0.28f * std::sin(4775.221f * t) + 0.17f * std::sin(7665.4863f * t));
}

Asset<SoundClip> SonsDaMissao::Bipe() {
    if (!*s_Bipe) {
        std::vector<float> amostras(k_AmostrasDoBipe);
        for (int i = 0; i < k_AmostrasDoBipe; ++i) amostras[size_t(i)] = AmostraDoBipe(i);
        s_Bipe = SoundClip::fromSamples("Bipe da fala", std::move(amostras), 1, k_TaxaDoBipe);
    }
    return *s_Bipe;
}

Asset<SoundClip> SonsDaMissao::Ferramenta() {
    const std::shared_ptr<const ReceitaDaMissao> receita = Receita();
    if (!receita || receita->Ferramentas.empty()) return nullptr;
    // The upper bound is the size itself, so the index relies on rangeInt leaving that end out.
    return receita->Ferramentas[size_t(Random::rangeInt(0, int(receita->Ferramentas.size())))];
}

Ref<SoundSource> SonsDaMissao::Fonte2D() {
    // Made on first use, and again if the source has gone, as after NoBoot.
    if (!*s_Fonte2D) {
        const Ref<SceneObject> dono = SceneObject::create("Sons da missao (2D)");
        dono->keepAcrossScenes();
        s_Fonte2D = dono->add<SoundSource>();
        (*s_Fonte2D)->setPlaysOnEnable(false);
        (*s_Fonte2D)->setSpatialBlend(0);
    }
    return *s_Fonte2D;
}

void SonsDaMissao::Tocar2D(const Asset<SoundClip>& clipe, float volume) {
    if (clipe) Fonte2D()->playOnce(clipe, Efeitos(volume));
}

void SonsDaMissao::TocarEm(const Asset<SoundClip>& clipe, Vec3 onde, float volume, float alcance) {
    if (!clipe) return;
    const Ref<SceneObject> dono = SceneObject::create("Som da missao");
    dono->transform()->setPosition(onde);
    const Ref<SoundSource> fonte = dono->add<SoundSource>();
    Espalhar(*fonte, false, alcance);
    fonte->setClip(clipe);
    fonte->setVolume(Efeitos(volume));
    fonte->play();
    // The object outlives its clip by a short margin: a clip of 1.5 s is destroyed after 1.7 s.
    destroy(dono.get(), clipe->length() + 0.2f);
}

// The loop hangs under pai and so moves with it. The caller keeps the returned source and ends it
// with Parar; without a clip there is nothing to keep and it gets null.
Ref<SoundSource> SonsDaMissao::Laco(const Asset<SoundClip>& clipe, Ref<Transform> pai, float volume, float alcance,
                                    bool em2D) {
    if (!clipe) return nullptr;
    const Ref<SceneObject> dono = SceneObject::create("Laco da missao: " + clipe->name(), pai.get());
    const Ref<SoundSource> fonte = dono->add<SoundSource>();
    Espalhar(*fonte, em2D, alcance);
    fonte->setClip(clipe);
    fonte->setLooping(true);
    fonte->setVolume(Efeitos(volume));
    fonte->play();
    return fonte;
}

void SonsDaMissao::Parar(Ref<SoundSource>& laco) {
    // Destroys the whole object, which Laco made for this one source, so a source sitting on a
    // shared object must not be passed in. Clearing the caller's handle makes a second call do
    // nothing.
    if (laco) destroy(laco->object().get());
    laco = nullptr;
}

void SonsDaMissao::NoBoot() {
    s_Receita = nullptr;
    // Cleared together with the recipe; otherwise Receita would go on returning null without
    // looking again.
    s_Procurou = false;
    if (*s_Fonte2D) destroy((*s_Fonte2D)->object().get());
    s_Fonte2D = nullptr;
}

// FNV-1a in 32 bits, taken over UTF-16 units instead of bytes, and written as eight hex digits:
// "a" gives v_e40c292c. The name depends on the exact text, so changing even a comma in the
// Portuguese line points to another clip.
std::string VozesDaMissao::Nome(std::string_view linhaEmPortugues) {
    uint32_t hash = 2166136261u;
    for (const char16_t unidade : text::toUtf16(linhaEmPortugues)) {
        hash ^= uint32_t(unidade);
        hash *= 16777619u;
    }
    return fmt::format("v_{:08x}", hash);
}

Asset<SoundClip> VozesDaMissao::Carregar(std::string_view linhaEmPortugues) {
    if (linhaEmPortugues.empty()) return nullptr;
    const std::string lingua = KelsaIdioma::Idioma::Codigo();
    const std::string nome = Nome(linhaEmPortugues);
    // The name comes from the Portuguese line in every language, and only the folder changes with
    // the language.
    Asset<SoundClip> voz = Resources::load<SoundClip>(std::string(k_Pasta) + lingua + "/" + nome);
    if (voz) Log::info("[Voz] {} ({}) {} s", nome, lingua, text::fixed(voz->length(), 1));
    return voz;
}

} // namespace KelsaMissaoMotoca
