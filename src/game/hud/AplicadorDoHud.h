#pragma once

#include "game/hud/BuscaDoHud.h"
#include "game/hud/CatalogoDoHud.h"
#include "game/hud/TelasPorCima.h"

namespace engine {
class UiGroup;
}

namespace KelsaHud {

/// Marks a `UiGroup` as the HUD's. A piece that has a group of its own is faded and hidden only by its owner.
class GrupoDoHud : public Behaviour {};

/// A piece's drawing on the screen at its own position and scale, in pixels.
struct MedidaDoHud {
    Vec2 BaseCentro;
    Vec2 BaseTamanho;
    Vec2 BaseDesvio; ///< From the centre of the drawing to that of the rectangle.
    Vec2 PixelPorUnidade = Vec2::one();
};

/// A piece of the HUD that has been found.
struct Rastreado : MedidaDoHud {
    const ElementoDoCatalogo* Def = nullptr;
    const std::string* Caminho = nullptr; ///< The path of `Def` that it answers for; null once another took over.
    Ref<UiRect> Rt;
    Vec2 BaseAncorada; ///< Where its owner put it, and at what scale.
    Vec3 BaseEscala;
    Vec2 UltimaPos; ///< As the HUD left it; any other value is the owner's doing.
    Vec3 UltimaEscala;
    Vec2 UltimoTamanho; ///< Its owner's size when it was placed: a banner grows for a second button.
    Ref<UiGroup> Grupo;
    bool GrupoAlheio = false;
    bool Medido = false;
    bool Aplicado = false;
    bool EstavaAtivo = false;
    float Fator = 1; ///< Its canvas's scale when it was placed.
    float Opacidade = 1;
};

/// Makes the player's layout come true: finds the catalogue's pieces, whoever built them, moves, scales and fades them
/// for the current context, and hides them while a screen covers the game.
class AplicadorDoHud : public Behaviour {
public:
    static constexpr int kOrder = 32000; // After the pieces' owners and their art.

    /// Grows whenever the set of interface objects may have changed.
    static Static<int> VersaoDaUi;

    static Ref<AplicadorDoHud> Instancia();
    static void CriarSozinho();

    static bool Escondendo();
    /// Hides or shows every piece at once.
    static void Esconder(bool esconder);
    /// Keeps the piece of that id hidden, from the next frame.
    static void Afastar(const std::string& id, bool afastar);
    /// For code that has built a piece.
    static void Avisar(Ref<UiRect> rt);
    /// For code that has just resized, moved or shown a piece, so that it is placed again, and takes touches as it
    /// shows, before it is drawn.
    static void Reaplicar(const Ref<UiRect>& rt);
    /// As of the last frame, the HUD showed and no screen or transition covered the game.
    static bool JogoAVista();

    std::span<Rastreado> Rastreados() { return m_Rastreados; }
    ContextoDoHud ContextoAtual() const { return m_Contexto.value_or(ContextoDoHud::APe); }
    void ProcurarJa();
    void ReaplicarTudo();

    /// Puts it back where its owner had it, and measures it there.
    static void Medir(Rastreado& r);
    static void Posicionar(const Rastreado& r, float escala, Vec2 centroNaTela);

    // Geometry, in screen pixels from the bottom left.

    /// Pixels in one layout unit.
    static float Unidade();
    /// The bounds of what is drawn at and below `raiz`, were it shown; nothing when that is next to nothing.
    static std::optional<Rect> Desenho(const UiRect& raiz);
    static Rect Recortar(Rect a, Rect b);
    /// That point of the safe area.
    static Vec2 CantoDaTela(Ancora canto);
    /// The point at an offset from it, in layout units.
    static Vec2 DoCanto(Ancora canto, Vec2 desvio);
    static Vec2 CentroDoAjuste(const AjusteDoElemento& a) { return DoCanto(a.Canto, {a.Dx, a.Dy}); }
    /// Measured from the nearest corner.
    static void GuardarCentro(AjusteDoElemento& a, Vec2 centro);
    /// The nearest centre that keeps a box of that size inside the safe area.
    static Vec2 Prender(Vec2 centro, Vec2 tamanho);

    void onCreate();
    void onLateUpdate();

private:
    void AoCarregarCena(Scene cena, LoadMode modo);
    void Procurar();
    void RegistrarAgora(Ref<UiRect> rt);
    void Rastrear(const ElementoDoCatalogo& def, const std::string& caminho, Ref<UiRect> rt);
    /// `escalasMudaram`: whether the canvases' scales may have changed since the last frame's pass.
    bool Acompanhar(Rastreado& r, bool tudoMudou, bool escalasMudaram = true);
    void Rebase(Rastreado& r);
    float DescidaSobOMinimapa() const;
    float Opacidade(const ElementoDoCatalogo& def) const;
    static void Visibilidade(Rastreado& r, bool coberto);
    /// Whether the last frame's screens cover it.
    bool Coberto(const Rastreado& r) const { return r.Def->Id == "celular" ? m_CelularSome : m_Cobrindo; }

    std::vector<Rastreado> m_Rastreados;
    Transient<BuscaDoHud> m_Busca;
    float m_ProximaProcura = 0;
    TelasPorCima m_Telas;
    std::optional<ContextoDoHud> m_Contexto;
    Vec2 m_Tela;
    Rect m_Area;
    uint64_t m_VersaoDasEscalas = std::numeric_limits<uint64_t>::max();
    bool m_JogoAVista = false;
    bool m_Cobrindo = false;
    bool m_CelularSome = false;
};

} // namespace KelsaHud
