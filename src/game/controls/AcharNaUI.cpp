#include "game/controls/AcharNaUI.h"

#include "engine/ui/Canvas.h"

namespace KelsaControles {

std::vector<Ref<Transform>> AcharNaUI::Raizes() {
    std::vector<Ref<Transform>> raizes;
    for (const Ref<Canvas>& canvas : Find::all<Canvas>(Inactive::Include))
        if (canvas->isRoot()) raizes.push_back(canvas->transform());
    return raizes;
}

Ref<UiRect> AcharNaUI::PorNome(std::string_view nome) {
    for (const Ref<Transform>& raiz : Raizes())
        if (const Ref<UiRect> achado = Na(*raiz, nome)) return achado;
    return nullptr;
}

Ref<UiRect> AcharNaUI::Na(const Transform& t, std::string_view nome) {
    if (nome.empty()) return nullptr;
    // A matching name ends this branch even without a UiRect; the search then goes on with the
    // siblings.
    if (t.name() == nome) return t.get<UiRect>();
    for (const Transform* filho : t.children())
        if (const Ref<UiRect> achado = Na(*filho, nome)) return achado;
    return nullptr;
}

// The three spans run in parallel: `procurar` and `saida` need at least as many entries as
// `nomes`.
void AcharNaUI::PorNomes(std::span<const std::string_view> nomes, std::span<const bool> procurar,
                         std::span<Ref<UiRect>> saida) {
    int faltam = 0;
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        saida[i] = nullptr;
        if (procurar[i] && !nomes[i].empty()) ++faltam;
    }
    if (faltam == 0) return;
    for (const Ref<Transform>& raiz : Raizes()) {
        faltam = Varios(*raiz, nomes, procurar, saida, faltam);
        if (faltam == 0) return;
    }
}

int AcharNaUI::Varios(const Transform& t, std::span<const std::string_view> nomes, std::span<const bool> procurar,
                      std::span<Ref<UiRect>> saida, int faltam) {
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        // A filled slot is skipped, so the first match wins.
        if (!procurar[i] || saida[i] || nomes[i].empty() || nomes[i] != t.name()) continue;
        saida[i] = t.get<UiRect>();
        if (saida[i]) --faltam;
    }
    for (const Transform* filho : t.children()) {
        // Once nothing is missing, the rest of the tree is not walked.
        if (faltam == 0) break;
        faltam = Varios(*filho, nomes, procurar, saida, faltam);
    }
    return faltam;
}

void AcharNaUI::TodosPorNome(std::string_view nome, std::vector<Ref<UiRect>>& saida) {
    saida.clear();
    if (nome.empty()) return;
    for (const Ref<Transform>& raiz : Raizes()) Todos(*raiz, nome, saida);
}

void AcharNaUI::Todos(const Transform& t, std::string_view nome, std::vector<Ref<UiRect>>& saida) {
    if (t.name() == nome && t.get<UiRect>()) saida.push_back(t.get<UiRect>());
    for (const Transform* filho : t.children()) Todos(*filho, nome, saida);
}

} // namespace KelsaControles
