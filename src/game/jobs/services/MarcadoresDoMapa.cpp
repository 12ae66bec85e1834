/*
 * Fetches the two marker templates from one resource on the first request for either, then hands
 * out the kept references.
 */
#include "game/jobs/services/MarcadoresDoMapa.h"

namespace KelsaTrabalhos {
namespace {

Static<bool> s_Procurou;
Static<Ref<SceneObject>> s_Indicacao;
Static<Ref<SceneObject>> s_Acao;

void Procurar() {
    // The flag is set before loading, so a missing resource costs one search and one warning, not
    // one for each marker a job places.
    if (std::exchange(*s_Procurou, true)) return;
    if (const auto modelos = Resources::load<MarcadoresDoMapa>(MarcadoresDoMapa::Caminho)) {
        s_Indicacao = modelos->m_Indicacao;
        s_Acao = modelos->m_Acao;
    }
    if (s_Indicacao && s_Acao) return;
    Log::warning("[Marcadores] nao achei {}{}(Resources/MarcadoresDoMapa): os marcadores nao vao aparecer.",
                 s_Indicacao ? "" : "o PointIndicação ", s_Acao ? "" : "o PointAção ");
}

} // namespace

Ref<SceneObject> MarcadoresDoMapa::Indicacao() {
    Procurar();
    return s_Indicacao;
}

Ref<SceneObject> MarcadoresDoMapa::Acao() {
    Procurar();
    return s_Acao;
}

} // namespace KelsaTrabalhos
