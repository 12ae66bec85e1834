// The screen geometry of `AplicadorDoHud`, which the editor and the art share.

#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Masks.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/hud/HudNq2.h"

namespace KelsaHud {
namespace {

constexpr float k_Invisivel = 0.02f;
/// A glow or a shadow counts only this far past each side of its piece, as a share of the piece's size.
constexpr float k_SobraDoDesenho = 0.25f;

/// Where an anchor lies in the safe area, and which way its offsets run.
struct Referencia {
    Vec2 Ponto;
    Vec2 Sentido;
};

Referencia ReferenciaDe(Ancora canto) {
    switch (canto) {
    case Ancora::EsqBaixo: return {anchor::kBottomLeft, {1, 1}};
    case Ancora::DirBaixo: return {anchor::kBottomRight, {-1, 1}};
    case Ancora::EsqCima: return {anchor::kTopLeft, {1, -1}};
    case Ancora::DirCima: return {anchor::kTopRight, {-1, -1}};
    case Ancora::MeioBaixo: return {anchor::kBottom, {1, 1}};
    case Ancora::MeioCima: return {anchor::kTop, {1, -1}};
    default: return {anchor::kCenter, {1, 1}};
    }
}

bool TemMascara(const Transform& t) {
    const Ref<RectClip> recorte = t.get<RectClip>();
    const Ref<SpriteMask> mascara = t.get<SpriteMask>();
    return (recorte && recorte->enabled()) || (mascara && mascara->enabled());
}

bool TemPeloMenos(Rect area, float pixels) {
    return area.width >= pixels && area.height >= pixels;
}

/// Grows `uniao` by what is drawn at and below `t`, within the masks met on the way down.
void Somar(const Transform& t, std::optional<Rect> janela, std::optional<Rect>& uniao) {
    if (const Ref<UiRect> rt = t.get<UiRect>()) {
        const Rect area = janela ? AplicadorDoHud::Recortar(rt->screenRect(), *janela) : rt->screenRect();
        if (TemMascara(t)) janela = area;
        const Ref<Graphic> grafico = t.get<Graphic>();
        if (grafico && grafico->enabled() && grafico->color().a >= k_Invisivel && TemPeloMenos(area, 1))
            uniao =
                uniao ? Rect::fromMinMax(minEach(uniao->min(), area.min()), maxEach(uniao->max(), area.max())) : area;
    }
    // A key's cap comes and goes with the keyboard: were it measured, the control would move when it showed.
    for (const Transform* filho : t.children())
        if (filho->object()->activeSelf() && filho->name() != HudNq2::k_TeclaDoControle) Somar(*filho, janela, uniao);
}

float PrenderNoEixo(float centro, float tamanho, float inicio, float comprimento) {
    if (comprimento <= tamanho) return inicio + comprimento / 2;
    return math::clamp(centro, inicio + tamanho / 2, inicio + comprimento - tamanho / 2);
}

} // namespace

float AplicadorDoHud::Unidade() {
    return math::max(Window::height(), 1) / HudNq2::AlturaDoPsd;
}

std::optional<Rect> AplicadorDoHud::Desenho(const UiRect& raiz) {
    std::optional<Rect> uniao;
    Somar(*raiz.transform(), std::nullopt, uniao);
    if (!uniao || !TemPeloMenos(*uniao, 2)) return std::nullopt;

    const Rect propria = raiz.screenRect();
    if (!TemPeloMenos(propria, 4)) return uniao;
    const Rect cortada = Recortar(*uniao, (Insets::all(-k_SobraDoDesenho) * propria.size()).shrink(propria));
    return TemPeloMenos(cortada, 2) ? cortada : propria;
}

Rect AplicadorDoHud::Recortar(Rect a, Rect b) {
    const Rect comum = Rect::fromMinMax(maxEach(a.min(), b.min()), minEach(a.max(), b.max()));
    return comum.width > 0 && comum.height > 0 ? comum : Rect(comum.min(), {});
}

Vec2 AplicadorDoHud::CantoDaTela(Ancora canto) {
    return pointIn(Device::current().safeArea(), ReferenciaDe(canto).Ponto);
}

Vec2 AplicadorDoHud::DoCanto(Ancora canto, Vec2 desvio) {
    return CantoDaTela(canto) + desvio * ReferenciaDe(canto).Sentido * Unidade();
}

void AplicadorDoHud::GuardarCentro(AjusteDoElemento& a, Vec2 centro) {
    const Vec2 meio = CantoDaTela(Ancora::Centro);
    const bool direita = centro.x >= meio.x;
    a.Canto = centro.y >= meio.y ? (direita ? Ancora::DirCima : Ancora::EsqCima)
                                 : (direita ? Ancora::DirBaixo : Ancora::EsqBaixo);
    const Vec2 desvio = (centro - CantoDaTela(a.Canto)) / Unidade();
    a.Dx = math::abs(desvio.x);
    a.Dy = math::abs(desvio.y);
    a.TemPosicao = true;
}

Vec2 AplicadorDoHud::Prender(Vec2 centro, Vec2 tamanho) {
    const Rect area = Device::current().safeArea();
    return {PrenderNoEixo(centro.x, tamanho.x, area.x, area.width),
            PrenderNoEixo(centro.y, tamanho.y, area.y, area.height)};
}

} // namespace KelsaHud
