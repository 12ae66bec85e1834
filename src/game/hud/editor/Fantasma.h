#pragma once

#include "game/hud/AplicadorDoHud.h"

namespace engine {
class Picture;
}

namespace KelsaHud {

class ArrastavelDoHud;

/// The layers of the editor's board, back to front. One unit is one pixel.
struct CamadasDoEditor {
    Ref<UiRect> Referencias, Copias, Molduras, Alvos;
};

/// A piece of the HUD on the editor's board: a copy of the real one, or a box where there is none. A piece that the
/// player may not change is only a dim reference, with no frame and no handle.
class Fantasma : public MedidaDoHud {
public:
    /// Nothing for a piece that is not on screen and has no box. `viva` may be null.
    static std::optional<Fantasma> Criar(const ElementoDoCatalogo& def, Rastreado* viva, ContextoDoHud aba,
                                         const CamadasDoEditor& camadas);

    const ElementoDoCatalogo& Def() const { return *m_Def; }
    /// Null for a reference.
    Ref<ArrastavelDoHud> Alvo() const { return m_Alvo; }
    /// Where it stands on the screen.
    Rect Area() const { return m_Area; }

    void Mostrar(Vec2 centro, float escala);
    void Emoldurar(bool escolhido) const;
    void TrazerParaAFrente() const;

private:
    explicit Fantasma(const ElementoDoCatalogo& def) : m_Def(&def) {}

    float Tom() const;
    bool CopiaDe(Rastreado& viva, Ref<UiRect> camada);
    void CaixaDe(const Rastreado* viva, ContextoDoHud aba, Ref<UiRect> camada);
    void Terminar(const CamadasDoEditor& camadas);
    /// Writes its name across it; `pixelPorUnidade` is its scale on the board.
    void Rotular(Ref<UiRect> rt, float pixelPorUnidade) const;

    const ElementoDoCatalogo* m_Def;
    Ref<UiRect> m_Rt;
    Ref<UiRect> m_Corte; ///< Clips a copy that draws past its own rectangle.
    Ref<ArrastavelDoHud> m_Alvo;
    Ref<UiRect> m_Moldura;
    std::array<Ref<Picture>, 4> m_Barras;
    Rect m_Area;
};

} // namespace KelsaHud
