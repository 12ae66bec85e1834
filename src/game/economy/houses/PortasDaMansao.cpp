/*
 * Moves the leaves of the mansion's doors between a closed position listed here and the open
 * position they have in the scene. onStart finds the leaves and sets them at once to match
 * ownership, then listens for changes to the houses. The first change that finds the mansion owned
 * starts the opening, which waits for the cut-scene's flight before sliding them.
 */
#include "game/economy/houses/PortasDaMansao.h"

#include "engine/render/MeshRenderer.h"
#include "game/economy/CasasDoJogador.h"

namespace KelsaEconomia {
namespace {

struct FolhaNaCena {
    std::string_view Caminho; ///< Under the town's root.
    // Local to the leaf's parent, as Por writes it with setLocalPosition.
    Vec3 Fechada;
};

constexpr FolhaNaCena k_Folhas[] = {
    {"Favela01/Outros....006/Cube.132", {621.475f, 34.86f, 651.88f}},
    {"Favela01/Outros....006/Cube.127", {620.325f, 34.86f, 651.88f}},
    {"Favela01/Outros....006/Cube.112", {617.575f, 34.86f, 676.12f}},
    {"Favela01/Outros....006/Cube.125", {616.425f, 34.86f, 676.12f}},
};
constexpr float k_EsperaNaCompra = 3.2f; ///< Until the flight has come round to them.
constexpr float k_TempoDeAbrir = 2;
constexpr float k_RaioDaBusca = 40;

bool EhDele() {
    return CasasDoJogador::Tem(CasasDoJogador::Casa::Mansao);
}

// Tries the full path first and then the last name in it, such as "Cube.132". Another object could
// bear that name, so a match by name counts only within 40 of the mansion's centre.
Ref<Transform> Procurar(const Ref<SceneObject>& cidade, std::string_view caminho) {
    if (const Ref<Transform> noLugar = cidade->transform()->find(caminho)) return noLugar;
    const Ref<SceneObject> solta = Find::byName(caminho.substr(caminho.rfind('/') + 1));
    const bool perto =
        solta && distance(solta->transform()->position(), CasasDoJogador::CentroDaMansao) < k_RaioDaBusca;
    return perto ? solta->transform() : nullptr;
}

} // namespace

// Achar must run before Por, as it records the open positions from leaves that have not been moved
// yet. When the mansion is already owned they are set open without the animation.
void PortasDaMansao::onStart() {
    Achar();
    m_Abertas = EhDele();
    Por(m_Abertas ? 1 : 0);
    CasasDoJogador::Mudou.add(this, &PortasDaMansao::AoMudar);
}

void PortasDaMansao::Achar() {
    const Ref<SceneObject> cidade = Find::byName("MapaNq2");
    if (!cidade) return; // A scene without the town has no mansion to miss.
    for (const FolhaNaCena& folha : k_Folhas) {
        const Ref<Transform> objeto = Procurar(cidade, folha.Caminho);
        if (!objeto) {
            Log::warning("[Casas] nao achei a folha de porta '{}' da mansao.", folha.Caminho);
            continue;
        }
        m_Folhas.push_back({objeto, folha.Fechada, objeto->localPosition()});
        // With equal positions the interpolation has no distance to cover, so the leaf stays still
        // at every level.
        if (approximately(objeto->localPosition(), folha.Fechada))
            Log::warning(
                "[Casas] a cena esta com a folha '{}' FECHADA: ao comprar ela nao vai abrir (a posicao aberta e a da cena).",
                objeto->name());
        if (const Ref<MeshRenderer> desenho = objeto->get<MeshRenderer>(); desenho && desenho->isStatic())
            Log::warning(
                "[Casas] a folha '{}' esta no Static Batching: o colisor anda e o desenho nao. Tirar o bit Batching Static dela na cena.",
                objeto->name());
    }
    Log::info("[Casas] portas da mansao: {}/{} folhas{}", m_Folhas.size(), std::size(k_Folhas),
              EhDele() ? " (abertas: a mansao e dele)." : " (fechadas: a venda).");
}

void PortasDaMansao::AoMudar() {
    // Mudou also fires for changes that do not concern the doors; the flag makes the opening run
    // once.
    if (m_Abertas || !EhDele()) return;
    m_Abertas = true;
    startRoutine(Abrir());
}

Routine PortasDaMansao::Abrir() {
    co_await realSeconds(k_EsperaNaCompra);
    Log::info("[Casas] portas da mansao abrindo.");
    for (float t = 0; t < k_TempoDeAbrir; t += Time::unscaledDelta()) {
        Por(math::smooth01(t / k_TempoDeAbrir));
        co_await nextFrame();
    }
    // The loop ends before its level reaches 1, so the leaves are put exactly in place here.
    Por(1);
}

void PortasDaMansao::Por(float nivel) {
    // At 0.5 a leaf is halfway between its two positions. A leaf whose object is gone is skipped.
    for (const Folha& folha : m_Folhas)
        if (folha.Objeto) folha.Objeto->setLocalPosition(lerp(folha.Fechada, folha.Aberta, nivel));
}

} // namespace KelsaEconomia
