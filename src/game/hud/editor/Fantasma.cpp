#include "game/hud/editor/Fantasma.h"

#include "engine/platform/Window.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Masks.h"
#include "game/hud/HudNq2.h"
#include "game/hud/editor/ArrastavelDoHud.h"
#include "game/hud/editor/EstiloDoEditor.h"

namespace KelsaHud {
namespace {

constexpr float k_TomDaReferencia = 0.42f;
constexpr float k_MenorDesenho = 4; // Pixels.
constexpr float k_MenorAlvo = 56;
constexpr float k_MaiorAlvo = 0.6f; // Of the screen.

/// The two ends of each side of a frame.
constexpr std::pair<Vec2, Vec2> k_Lados[] = {{anchor::kTopLeft, anchor::kTopRight},
                                             {anchor::kBottomLeft, anchor::kBottomRight},
                                             {anchor::kBottomLeft, anchor::kTopLeft},
                                             {anchor::kBottomRight, anchor::kTopRight}};

// Anchored at the board's lower left corner and pivoted at the centre, so a position is the
// piece's centre in pixels. The size is left at zero where it is set later.
Placement NoQuadro(Vec2 tamanho = {}) {
    return Placement::at(anchor::kBottomLeft, anchor::kCenter, {}, tamanho);
}

float MenorLado(Vec2 tamanho) {
    return math::min(tamanho.x, tamanho.y);
}

template <class... Tipos> bool EhUmDe(const Component* componente) {
    // The casts accept derived classes too, so a special kind of `Graphic` survives the stripping.
    return (dynamic_cast<const Tipos*>(componente) || ...);
}

/// Leaves a copy with nothing but its looks, opaque and at that brightness.
void SoODesenho(SceneObject& copia, float tom) {
    // Destroyed at once and not later, so that no behaviour is left to start when the copy is
    // switched on.
    for (const Ref<Component>& componente : copia.getAllInChildren<Component>(Inactive::Include))
        if (!EhUmDe<Transform, UiRect, Graphic, RectClip, SpriteMask, Layout, LayoutHint>(componente))
            destroyNow(componente);
    for (const Ref<Graphic>& grafico : copia.getAllInChildren<Graphic>(Inactive::Include)) {
        // Touches must reach the handle, not the copy's own art.
        grafico->setTouchable(false);
        // A hidden button is tinted as disabled; a decoration that the art covers, as clear.
        if (grafico->tint().a > 0) grafico->setTint(Color::white());
        // Nearly clear graphics stay as they are; making them opaque would uncover shapes that the
        // player never sees.
        if (grafico->color().a >= 0.02f) grafico->setColor(grafico->color().scaledRgb(tom).withAlpha(1));
    }
}

/// Shows only plain shapes, as a strip or a timer does while it has nothing to say: no icon, and no words within its
/// own rectangle (a notice that stands beside it is cut off).
bool SoFormas(const UiRect& copia) {
    const Rect propria = copia.screenRect();
    for (const Ref<Graphic>& grafico : copia.object()->getAllInChildren<Graphic>()) {
        if (!grafico->enabled() || grafico->color().a < 0.02f) continue;
        if (const auto texto = dynamic_cast<const Label*>(&*grafico)) {
            if (texto->text().find_first_not_of(' ') != std::string::npos &&
                texto->uiRect()->screenRect().overlaps(propria))
                return false;
        } else if (const auto figura = dynamic_cast<const Picture*>(&*grafico)) {
            // A sliced sprite is taken for a stretched background and so counts as plain; a sprite
            // drawn in another mode is an icon.
            if (figura->sprite() && figura->mode() != Picture::Mode::Sliced) return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<Fantasma> Fantasma::Criar(const ElementoDoCatalogo& def, Rastreado* viva, ContextoDoHud aba,
                                        const CamadasDoEditor& camadas) {
    Fantasma fantasma(def);
    const Ref<UiRect> camada = def.Ajustavel ? camadas.Copias : camadas.Referencias;
    bool copiou = false;
    // A clone that fails costs only its likeness: the error is logged and a box takes its place.
    try {
        copiou = viva && fantasma.CopiaDe(*viva, camada);
    } catch (const std::exception& erro) {
        Log::warning("[Hud] nao consegui copiar '{}' para o editor: {}", def.Nome, erro.what());
    }
    if (!copiou) {
        // A live piece lends its measures to the box only if its shorter side has at least 4
        // pixels; otherwise the catalogue must provide a box, or there is no piece at all.
        const bool medida = viva && viva->Medido && MenorLado(viva->BaseTamanho) >= k_MenorDesenho;
        if (!medida && !def.TemFantasma()) return std::nullopt;
        fantasma.CaixaDe(medida ? viva : nullptr, aba, camada);
    }
    if (def.Ajustavel) fantasma.Terminar(camadas);
    return fantasma;
}

float Fantasma::Tom() const {
    return m_Def->Ajustavel ? 1 : k_TomDaReferencia;
}

bool Fantasma::CopiaDe(Rastreado& viva, Ref<UiRect> camada) {
    // Its art depends on the tab, not on the vehicle that the real one was dressed for.
    if (m_Def->Id == "vei.derrapar") return false;
    AplicadorDoHud::Medir(viva);
    viva.Aplicado = false;
    // A scale near zero is refused as well, because `Rotular` divides by it.
    if (MenorLado(viva.BaseTamanho) < k_MenorDesenho || MenorLado(viva.PixelPorUnidade) < 0.0001f) return false;

    // Cloned under an inactive parent, so that none of its behaviour starts.
    const Ref<SceneObject> molde = ui::node(camada, "Molde (desligado)")->object();
    molde->setActive(false);
    // Unlike `destroyNow`, this leaves the mould usable for the clone below. The copy moves out
    // further down; after a failure in between, it goes with the mould.
    destroy(molde);
    const Ref<SceneObject> copia = clone(viva.Rt->object(), molde);
    copia->setName("Fantasma " + m_Def->Nome);
    SoODesenho(*copia, Tom());

    // Takes over just the measuring part of the live piece, which `Mostrar` later scales.
    static_cast<MedidaDoHud&>(*this) = viva;
    const Vec2 proprio = viva.Rt->rect().size();
    const Vec2 limite = proprio * PixelPorUnidade * 1.05f;
    // With an own size of 100 x 40 at 2 pixels per unit, the limit is 210 x 84, so measured art
    // 260 wide gets clipped. The 5% spares small overhangs, and a tiny own rectangle is never used
    // to clip, as it would cut away nearly everything.
    if (MenorLado(proprio) > 4 && (BaseTamanho.x > limite.x || BaseTamanho.y > limite.y)) {
        m_Corte = ui::node(camada, "Recorte " + m_Def->Nome, NoQuadro());
        m_Corte->add<RectClip>();
    }
    m_Rt = copia->get<UiRect>();
    copia->transform()->setParent((m_Corte ? m_Corte : camada)->transform(), Keep::Local);
    copia->transform()->setLocalRotation(Quat::identity());
    m_Rt->place(m_Corte ? Placement::centered({}, proprio) : NoQuadro(proprio));
    // Comes before `SoFormas`, which looks only at active graphics.
    copia->setActive(true);
    // A blank shape says nothing of what it is, so it carries its name, as a box does.
    if (SoFormas(*m_Rt)) Rotular(m_Rt, PixelPorUnidade.y);
    return true;
}

void Fantasma::Rotular(Ref<UiRect> rt, float pixelPorUnidade) const {
    // Undoes the scale of the parent, so sizes come out in screen pixels: at 2 pixels per unit,
    // the margin of 4 pixels is 2 units.
    const float pixel = 1 / pixelPorUnidade;
    estilo::Texto(rt, "Texto", Placement::fill(Insets::all(4 * pixel)), m_Def->Nome, 8 * pixel,
                  24 * AplicadorDoHud::Unidade() * pixel, estilo::k_Texto.scaledRgb(Tom()))
        ->setWrap(true);
}

void Fantasma::CaixaDe(const Rastreado* viva, ContextoDoHud aba, Ref<UiRect> camada) {
    const float unidade = AplicadorDoHud::Unidade();
    Vec2 tamanho;
    // The call also fills `tamanho`, which matters only when there is no live measure.
    const Asset<Sprite> arte = HudNq2::VisualNoEditor(*m_Def, aba, tamanho);
    BaseTamanho = viva ? viva->BaseTamanho : tamanho * unidade;
    BaseCentro = viva ? viva->BaseCentro : AplicadorDoHud::DoCanto(m_Def->Canto, m_Def->DoCanto);

    const Color cor = (arte ? Color::white() : estilo::k_Caixa).scaledRgb(Tom());
    m_Rt = ui::picture(camada, "Fantasma " + m_Def->Nome, NoQuadro(BaseTamanho), arte, cor)->uiRect();
    if (!arte) Rotular(m_Rt, 1);
}

void Fantasma::Terminar(const CamadasDoEditor& camadas) {
    // Clear but touchable. Handle and frame start with no size and get theirs from `Mostrar` and
    // `Emoldurar`.
    const Ref<Picture> alvo = ui::panel(camadas.Alvos, "Alvo " + m_Def->Nome, NoQuadro(), Color::clear());
    alvo->setTouchable(true);
    m_Alvo = alvo->add<ArrastavelDoHud>();
    m_Moldura = ui::node(camadas.Molduras, "Moldura " + m_Def->Nome, NoQuadro());
    for (std::size_t i = 0; i < m_Barras.size(); ++i)
        m_Barras[i] =
            ui::panel(m_Moldura, "Barra", Placement::between(k_Lados[i].first, k_Lados[i].second), estilo::k_Moldura);
}

// Centre (300, 200) with base size 100 x 40 at scale 1.5 gives an area of 150 x 60 starting at
// (225, 170).
void Fantasma::Mostrar(Vec2 centro, float escala) {
    const Vec2 caixa = BaseTamanho * escala;
    m_Area = {centro - caixa / 2, caixa};

    m_Rt->transform()->setLocalScale(Vec3(PixelPorUnidade * escala, 1));
    (m_Corte ? m_Corte : m_Rt)->setPosition(centro + BaseDesvio * escala);
    if (m_Corte) m_Corte->setSize(m_Rt->size() * PixelPorUnidade * escala);

    if (!m_Alvo) return;
    const Ref<UiRect> alvo = m_Alvo->get<UiRect>();
    alvo->setPosition(centro);
    // Small pieces stay easy to grab and large ones leave room for others. On a screen 1000 wide,
    // a width of 30 becomes 56 and one of 900 becomes 600. The screen's limit is applied last, so
    // it wins.
    alvo->setSize(minEach(maxEach(caixa, Vec2::one() * k_MenorAlvo), Window::size() * k_MaiorAlvo));
}

void Fantasma::Emoldurar(bool escolhido) const {
    if (!m_Moldura) return;
    const Vec2 unidade = Vec2::one() * AplicadorDoHud::Unidade();
    const float folga = escolhido ? 8 : 3;
    const float grossura = escolhido ? 4 : 2;
    m_Moldura->setPosition(m_Area.center());
    // The gap is counted on both sides: with a unit of 1, an area 150 wide gets a frame of 166
    // when chosen and 156 otherwise.
    m_Moldura->setSize(m_Area.size() + unidade * (2 * folga));
    for (const Ref<Picture>& barra : m_Barras) {
        barra->setColor(escolhido ? estilo::k_Laranja : estilo::k_Moldura);
        barra->uiRect()->setSize(unidade * grossura);
    }
}

// Needs a handle, so call it only for an adjustable piece. Moving handle and art together makes
// the piece drawn on top also the one that takes the touch.
void Fantasma::TrazerParaAFrente() const {
    m_Alvo->transform()->setLastSibling();
    (m_Corte ? m_Corte : m_Rt)->transform()->setLastSibling();
}

} // namespace KelsaHud
