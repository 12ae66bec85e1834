/*
 * Turns a catalogue path into a live `UiRect` by walking the root canvases and taking the first
 * match. Plain paths are resolved directly from the canvas, while "*NAME" paths go through an
 * index of names kept for each canvas. `Comecar` must open each round of searches, because an
 * index is checked against its canvas once a round.
 */
#include "game/hud/BuscaDoHud.h"

#include "engine/core/Text.h"
#include "engine/ui/Canvas.h"
#include "game/hud/CatalogoDoHud.h"
#include "game/hud/EditorDoHud.h"
#include "game/hud/RaizesDaUi.h"

namespace KelsaHud {
namespace {

// Seconds of unscaled time, so the indexes still expire while the game is paused.
constexpr float k_IndiceVale = 20;

bool ServeAoCanvas(std::string_view canvas, const ElementoDoCatalogo& def) {
    if (canvas.starts_with(EditorDoHud::k_Nome)) return false;
    if (!def.Canvas.empty()) return text::containsIgnoreCase(canvas, def.Canvas);
    return !text::containsAnyIgnoreCase(canvas, {"Configuracoes", "Eletricista"});
}

} // namespace

void BuscaDoHud::Comecar(int versaoDaUi) {
    // Raised before the early return, so that even indexes still in date get their object count
    // checked again.
    ++m_Rodada;
    if (versaoDaUi == m_VersaoDoIndice && Time::unscaledNow() < m_IndiceVenceEm) return;
    Esquecer();
    m_VersaoDoIndice = versaoDaUi;
    m_IndiceVenceEm = Time::unscaledNow() + k_IndiceVale;
}

Ref<UiRect> BuscaDoHud::Achar(const ElementoDoCatalogo& def, std::string_view caminho) {
    std::span<const std::string> nomes;
    const std::span<const Ref<Canvas>> raizes = RaizesDaUi::Lista(nomes);
    for (size_t i = 0; i < raizes.size(); ++i) {
        const Ref<Canvas>& canvas = raizes[i];
        if (!Serve(canvas, nomes[i], def)) continue;
        if (caminho.starts_with('*')) {
            if (const Ref<UiRect> achado = PeloNome(canvas, caminho.substr(1))) return achado;
        } else if (const Ref<Transform> achado = canvas->transform()->find(caminho); achado && achado->get<UiRect>()) {
            return achado->get<UiRect>();
        }
    }
    return nullptr;
}

void BuscaDoHud::Esquecer() {
    // Forgotten but kept: built again over the same names, an index allocates only for the names that are new.
    std::erase_if(m_PorNome, [](const auto& item) { return !item.first; });
    // No real count is -1, so the check in `PeloNome` fails and rebuilds the index in the next
    // round.
    for (auto& [canvas, indice] : m_PorNome) indice.Contagem = -1;
}

bool BuscaDoHud::Serve(const Ref<Canvas>& canvas, std::string_view nome, const ElementoDoCatalogo& def) {
    Indice& indice = m_PorNome[canvas];
    if (indice.NomeServido != nome) {
        indice.NomeServido = nome;
        indice.Serve.clear();
    }
    // Keyed by address, which works because the catalogue's vector never changes once built.
    const auto [lugar, novo] = indice.Serve.try_emplace(&def);
    if (novo) lugar->second = ServeAoCanvas(nome, def);
    return lugar->second;
}

Ref<UiRect> BuscaDoHud::PeloNome(Ref<Canvas> canvas, std::string_view nome) {
    Indice& indice = m_PorNome[canvas];
    const auto refazer = [&] {
        indice.Contagem = 0;
        ++indice.Vez;
        Indexar(*canvas->transform(), indice);
        std::erase_if(indice.Nomes, [&](const auto& item) { return item.second.Vez != indice.Vez; });
    };
    // A rename that leaves the count equal goes unnoticed until the index expires.
    if (std::exchange(indice.Rodada, m_Rodada) != m_Rodada &&
        indice.Contagem != RaizesDaUi::Contar(*canvas->transform()))
        refazer();
    // A rect that has died since the build forces a rebuild, even in mid-round.
    if (const auto velho = indice.Nomes.find(nome); velho != indice.Nomes.end() && !velho->second.Rt) refazer();

    const auto achado = indice.Nomes.find(nome);
    return achado == indice.Nomes.end() ? nullptr : achado->second.Rt;
}

void BuscaDoHud::Indexar(const Transform& t, Indice& indice) {
    ++indice.Contagem;
    if (const Ref<UiRect> rt = t.get<UiRect>()) {
        // The first of a name in this build wins.
        const auto [lugar, novo] = indice.Nomes.try_emplace(t.name());
        // An entry from an older build is overwritten; one from this build is kept.
        if (novo || lugar->second.Vez != indice.Vez) lugar->second = {rt, indice.Vez};
    }
    for (const Transform* filho : t.children()) Indexar(*filho, indice);
}

} // namespace KelsaHud
