/*
 * Keeps a list of root canvases up to date without walking whole scenes. Lista lets Atualizar scan
 * when a second has passed, drops the destroyed canvases and hands out views of the static
 * vectors. Scans and Registrar both add through Adicionar, whose set of known canvases keeps out
 * duplicates. s_Canvas and s_Nomes must grow and shrink together, since an index means the same
 * canvas in both.
 */
#include "game/hud/RaizesDaUi.h"

#include "engine/scene/Refill.h"
#include "engine/ui/Canvas.h"

namespace KelsaHud {
namespace {

constexpr float k_Conferencia = 1; // Seconds between scans.
constexpr float k_Rede = 20;       // Seconds between full ones.
constexpr int k_MaxFilhos = 256;

Static<std::vector<Ref<Canvas>>> s_Canvas;
Static<std::vector<std::string>> s_Nomes;
Static<std::set<Ref<Canvas>>> s_Conhecidos;
Static<std::map<Ref<SceneObject>, int>> s_FilhosDaRaiz;
Static<float> s_ProximaConferencia;
Static<float> s_ProximaRede;
// Refilled on every scan, which then allocates nothing once they have grown.
Static<std::vector<Scene>> s_Cenas;
Static<std::vector<Ref<SceneObject>>> s_Raizes;

void AoCarregarCena(Scene, LoadMode) {
    // Makes the next call to Lista run a full scan at once.
    s_ProximaConferencia = s_ProximaRede = 0;
}

} // namespace

void RaizesDaUi::NoBoot() {
    // Removing first keeps a repeated call from hooking the function twice.
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
}

// The spans look into the static vectors, so they must not be kept past the next Lista or
// Registrar.
std::span<const Ref<Canvas>> RaizesDaUi::Lista(std::span<const std::string>& nomes) {
    Atualizar();
    // Runs backwards, so that an erase does not shift entries still to be checked.
    for (size_t i = s_Canvas.size(); i-- > 0;) {
        if ((*s_Canvas)[i]) continue;
        s_Conhecidos.erase((*s_Canvas)[i]);
        s_Canvas.erase(s_Canvas.begin() + ptrdiff_t(i));
        s_Nomes.erase(s_Nomes.begin() + ptrdiff_t(i));
    }
    nomes = *s_Nomes;
    return *s_Canvas;
}

void RaizesDaUi::Registrar(const Transform& t) {
    const auto acima = t.getAllInParent<Canvas>(Inactive::Include);
    if (!acima.empty()) Adicionar(acima.back());
}

int RaizesDaUi::Contar(const Transform& t) {
    int total = 1;
    for (const Transform* filho : t.children()) total += Contar(*filho);
    return total;
}

void RaizesDaUi::Atualizar() {
    const float agora = Time::unscaledNow();
    if (agora < s_ProximaConferencia) return;
    s_ProximaConferencia = agora + k_Conferencia;
    const bool completa = agora >= s_ProximaRede;
    if (completa) {
        s_ProximaRede = agora + k_Rede;
        // Every root is looked at again; the dead are dropped, and the rest keep their places, allocating nothing.
        std::erase_if(*s_FilhosDaRaiz, [](const auto& raiz) { return !raiz.first; });
        for (size_t i = 0; i < s_Canvas.size(); ++i)
            if ((*s_Canvas)[i]) (*s_Nomes)[i] = (*s_Canvas)[i]->name();
    }
    refill::scenes(*s_Cenas);
    for (const Scene cena : *s_Cenas) Conferir(cena, completa);
    Conferir(Scenes::kept(), completa);
}

void RaizesDaUi::Conferir(Scene cena, bool completa) {
    if (!cena.isValid()) return;
    refill::roots(cena, *s_Raizes);
    for (const Ref<SceneObject>& raiz : *s_Raizes) {
        if (!raiz) continue;
        const int filhos = raiz->transform()->childCount();
        const auto [visto, novo] = s_FilhosDaRaiz.try_emplace(raiz, filhos);
        // Between full scans an unchanged child count skips the root; one child swapped for
        // another waits for the full scan.
        if (!novo && !completa && visto->second == filhos) continue;
        visto->second = filhos;

        // Without a canvas of its own, a root is searched one level down, unless it has more than
        // 256 children.
        if (const Ref<Canvas> canvas = raiz->get<Canvas>())
            Adicionar(canvas);
        else if (filhos >= 1 && filhos <= k_MaxFilhos)
            for (const Transform* filho : raiz->transform()->children()) Adicionar(filho->get<Canvas>());
    }
}

void RaizesDaUi::Adicionar(Ref<Canvas> canvas) {
    if (!canvas || !s_Conhecidos.insert(canvas).second) return;
    s_Canvas.push_back(canvas);
    s_Nomes.push_back(canvas->name());
}

} // namespace KelsaHud
