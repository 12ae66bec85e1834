#pragma once

#include "game/jobs/map/CatalogoDeIconesDoMapa.h"
#include "game/jobs/map/PontoDoMapa.h"

namespace engine {
class Picture;
class UiRect;
} // namespace engine

namespace KelsaMapa {

/// One icon on a map: a disc, a glyph, and an arrow for when it is pinned to the edge.
class IconeDeUi {
public:
    Ref<UiRect> Raiz; ///< Its position is from the parent's centre.
    Ref<Picture> Fundo;
    Ref<Picture> Desenho;
    Ref<Picture> Seta;
    std::shared_ptr<const PontoDoMapa> Ponto; ///< Null while it is spare.
    IconeDoMapa Icone;

    /// Hidden at first.
    static IconeDeUi Criar(const SceneEntity* pai, std::string nome);

    void Vestir(const IconeDoMapa& icone, const CatalogoDeIconesDoMapa& catalogo, float escala);
    /// Forgets its point, and hides.
    void Soltar();

    void Mostrar(bool mostrar);
    void Alfa(float alfa);
    /// True for its own colours, false for the blink's.
    void Piscar(bool fase);
    /// Takes its point's opacity and the blink of this moment.
    void Acompanhar();
    /// From its parent's centre.
    void Colocar(Vec2 lugar);
    /// `direcao` is a unit vector.
    void Borda(bool presa, Vec2 direcao);
    /// Turns the glyph anticlockwise.
    void Rumo(float graus);

    bool Ativo() const { return m_Ativo; }
    float Tamanho() const { return m_Tamanho; }
    /// From its centre to the arrow's tip.
    float AlcanceDaSeta() const { return m_Tamanho * (0.5f + k_LadoDaSeta / 2) + k_VaoDaSeta; }

private:
    static constexpr float k_LadoDaSeta = 0.45f; ///< Of the icon's side.
    static constexpr float k_VaoDaSeta = 5;      ///< From the icon's edge to the arrow's centre.

    void Pintar() const;

    bool m_Ativo = false;
    float m_Alfa = 1;
    bool m_FaseDoPiscar = true;
    float m_Rumo = 0;
    float m_Tamanho = 0;
    /// Where the arrow was last put; an icon pinned to a side keeps it for as long as it slides along that side.
    std::optional<Vec2> m_DirecaoDaSeta;
    /// Where it was last put; one pinned to a corner stays there while its arrow turns.
    std::optional<Vec2> m_Lugar;
};

/// Icons made on demand and reused; the first `EmUso().size()` of them have points.
class IconesDeUi {
public:
    /// Each icon is named `prefixo` and its number.
    explicit IconesDeUi(const char* prefixo) : m_Prefixo(prefixo) {}

    std::span<IconeDeUi> EmUso() { return std::span(m_Icones).first(m_Quantos); }

    // One layout: `Comecar`, a `Por` for each point, `Terminar`.
    void Comecar() { m_Quantos = 0; }
    IconeDeUi& Por(const SceneEntity* camada, std::shared_ptr<const PontoDoMapa> ponto, float escala);
    void Terminar();

    /// For when their layer is gone.
    void Esquecer();

private:
    const char* m_Prefixo;
    std::vector<IconeDeUi> m_Icones;
    size_t m_Quantos = 0;
};

} // namespace KelsaMapa
