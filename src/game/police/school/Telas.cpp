/*
 * Gives the lesson screens one font and two small builders: Texto takes its font from FonteDaAula,
 * which searches the resources once and then answers from its cache.
 */
#include "game/police/school/Telas.h"

#include "engine/ui/Font.h"
#include "game/jobs/services/RecursosDaConclusao.h"

namespace KelsaAutoEscola {

namespace {

Static<bool> s_Buscou;
Static<Asset<Font>> s_Fonte;

} // namespace

Asset<Font> FonteDaAula() {
    // Tests the flag and not the font, so that even an empty result is not searched for again.
    if (*s_Buscou) return *s_Fonte;
    s_Buscou = true;
    s_Fonte = KelsaTrabalhos::RecursosDaConclusao::Fonte();
    for (const std::string& caminho : Resources::list<Font>("")) {
        // Without a slash the search gives npos, and adding 1 wraps to 0, so the whole path is the
        // name.
        const std::string_view nome = std::string_view(caminho).substr(caminho.find_last_of('/') + 1);
        if (nome.starts_with("Teko")) {
            s_Fonte = Resources::load<Font>(caminho);
            break;
        }
    }
    return *s_Fonte;
}

Ref<Label> Texto(const SceneEntity* pai, std::string nome, const Placement& lugar, std::string_view texto,
                 float tamanho, Color cor, TextAlign alinhamento, bool quebra) {
    const Ref<Label> rotulo = ui::label(pai, std::move(nome), lugar, texto, tamanho, cor, alinhamento, FonteDaAula());
    rotulo->setTouchable(false);
    rotulo->setWrap(quebra);
    return rotulo;
}

// The radius is half the shorter side: 48 for a 96 by 96 square.
Ref<Picture> Circulo(const SceneEntity* pai, std::string nome, const Placement& lugar, Color cor) {
    return ui::panel(pai, std::move(nome), lugar, cor, std::min(lugar.size.x, lugar.size.y) / 2);
}

} // namespace KelsaAutoEscola
