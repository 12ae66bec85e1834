#include "game/hud/RaizesDaUi.h"

#include "engine/ui/Canvas.h"

namespace KelsaHud {
namespace {

constexpr float k_Conferencia = 1; // Seconds between scans, and between full ones.
constexpr float k_Rede = 20;
constexpr int k_MaxFilhos = 256;

Static<std::vector<Ref<Canvas>>> s_Canvas;
Static<std::map<Ref<SceneObject>, int>> s_FilhosDaRaiz;
Static<float> s_ProximaConferencia;
Static<float> s_ProximaRede;

void AoCarregarCena(Scene, LoadMode) {
    s_ProximaConferencia = s_ProximaRede = 0;
}

} // namespace

void RaizesDaUi::NoBoot() {
    Scenes::loaded.add(AoCarregarCena);
}

const std::vector<Ref<Canvas>>& RaizesDaUi::Lista() {
    Atualizar();
    std::erase_if(*s_Canvas, [](const Ref<Canvas>& canvas) { return !canvas; });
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
    if (agora >= s_ProximaRede) {
        s_ProximaRede = agora + k_Rede;
        s_FilhosDaRaiz.clear();
    }
    for (const Scene cena : Scenes::all()) Conferir(cena);
    Conferir(Scenes::kept());
}

void RaizesDaUi::Conferir(Scene cena) {
    if (!cena.isValid()) return;
    for (const Ref<SceneObject>& raiz : cena.roots()) {
        const int filhos = raiz->transform()->childCount();
        int& vistos = s_FilhosDaRaiz.try_emplace(raiz, -1).first->second;
        if (std::exchange(vistos, filhos) == filhos) continue;

        if (const Ref<Canvas> canvas = raiz->get<Canvas>())
            Adicionar(canvas);
        else if (filhos <= k_MaxFilhos)
            for (const Transform* filho : raiz->transform()->children()) Adicionar(filho->get<Canvas>());
    }
}

void RaizesDaUi::Adicionar(Ref<Canvas> canvas) {
    if (canvas && std::ranges::count(*s_Canvas, canvas) == 0) s_Canvas.push_back(canvas);
}

} // namespace KelsaHud
