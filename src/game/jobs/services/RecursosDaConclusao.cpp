/*
 * Loads the completion screen's music and font from one resource at the first request, and serves
 * later requests from what it kept.
 */
#include "game/jobs/services/RecursosDaConclusao.h"

#include "engine/audio/SoundClip.h"
#include "engine/ui/Font.h"

namespace KelsaTrabalhos {
namespace {

Static<bool> s_Procurou;
Static<Asset<SoundClip>> s_Musica;
Static<Asset<Font>> s_Fonte;

void Procurar() {
    // Marked before loading, so a failed search is neither repeated nor warned about again.
    if (std::exchange(*s_Procurou, true)) return;
    if (const auto recursos = Resources::load<RecursosDaConclusao>(RecursosDaConclusao::Caminho)) {
        *s_Musica = recursos->m_Musica;
        *s_Fonte = recursos->m_Fonte;
    }
    // Reached both when the resource is missing and when it has no music.
    if (!s_Musica)
        Log::warning("[Conclusao] nao achei a musica (Resources/RecursosDaConclusao): a tela aparece sem som.");
}

} // namespace

Asset<SoundClip> RecursosDaConclusao::Musica() {
    Procurar();
    return *s_Musica;
}

Asset<Font> RecursosDaConclusao::Fonte() {
    Procurar();
    return s_Fonte ? *s_Fonte : Font::standard();
}

} // namespace KelsaTrabalhos
