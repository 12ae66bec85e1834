#include "game/hud/BuscaDoHud.h"

#include "engine/core/Text.h"
#include "engine/ui/Canvas.h"
#include "game/hud/CatalogoDoHud.h"
#include "game/hud/EditorDoHud.h"
#include "game/hud/RaizesDaUi.h"

namespace KelsaHud {
namespace {

constexpr float k_IndiceVale = 20;

bool Serve(std::string_view canvas, const ElementoDoCatalogo& def) {
    if (canvas.starts_with(EditorDoHud::k_Nome)) return false;
    if (!def.Canvas.empty()) return text::containsIgnoreCase(canvas, def.Canvas);
    return !text::containsAnyIgnoreCase(canvas, {"Configuracoes", "Eletricista"});
}

} // namespace

void BuscaDoHud::Comecar(int versaoDaUi) {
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
        if (!Serve(nomes[i], def)) continue;
        if (caminho.starts_with('*')) {
            if (const Ref<UiRect> achado = PeloNome(canvas, caminho.substr(1))) return achado;
        } else if (const Ref<Transform> achado = canvas->transform()->find(caminho); achado && achado->get<UiRect>()) {
            return achado->get<UiRect>();
        }
    }
    return nullptr;
}

Ref<UiRect> BuscaDoHud::PeloNome(Ref<Canvas> canvas, std::string_view nome) {
    Indice& indice = m_PorNome[canvas];
    const auto refazer = [&] {
        indice.Contagem = 0;
        indice.Nomes.clear();
        Indexar(*canvas->transform(), indice);
    };
    if (std::exchange(indice.Rodada, m_Rodada) != m_Rodada &&
        indice.Contagem != RaizesDaUi::Contar(*canvas->transform()))
        refazer();
    if (const auto velho = indice.Nomes.find(nome); velho != indice.Nomes.end() && !velho->second) refazer();

    const auto achado = indice.Nomes.find(nome);
    return achado == indice.Nomes.end() ? nullptr : achado->second;
}

void BuscaDoHud::Indexar(const Transform& t, Indice& indice) {
    ++indice.Contagem;
    if (const Ref<UiRect> rt = t.get<UiRect>()) indice.Nomes.try_emplace(t.name(), rt);
    for (const Transform* filho : t.children()) Indexar(*filho, indice);
}

} // namespace KelsaHud
