#pragma once

#include "game/jobs/map/IconeDeUi.h"

namespace KelsaMapa {

class GpsDoMapa;
}

namespace minimap {
class HalvikMarksCanvas;
class HalvikMarksSystem;
} // namespace minimap

namespace KelsaMapa {

/// Draws the map's points over the minimap. Plain places ride on its picture; whatever moves, or must stay findable, is
/// drawn in its window and pinned to the edge when outside it.
class IconesNoMinimapa : public Behaviour {
public:
    static constexpr int kOrder = 20010; // The minimap has moved.

    void onLateUpdate();
    void onDestroy() { Desmontar(); }

private:
    static constexpr int k_NenhumaVersao = std::numeric_limits<int>::min();

    bool Referencias();
    bool Montar(Ref<Picture> cidade);
    void Desmontar();
    void EsconderTudo();
    void Distribuir();
    void VestirAgulha(const CatalogoDeIconesDoMapa& catalogo);
    Ref<Transform> AgulhaNaCidade() const;
    void ManterOrdem() const;
    void DesenharLugares(const CatalogoDeIconesDoMapa& catalogo);
    void EndireitarLugares();
    void DesenharMoveis(const CatalogoDeIconesDoMapa& catalogo);
    void MedirJanela();
    void DesenharMovel(IconeDeUi& icone) const;
    bool SobAAgulha(const PontoDoMapa& ponto) const;
    void Orientar(IconeDeUi& icone, Vec2 naJanela) const;
    /// From the window's centre; `MedirJanela` first, each frame.
    Vec2 NaJanela(Vec3 ponto) const;

    Ref<minimap::HalvikMarksSystem> m_Sistema;
    Ref<minimap::HalvikMarksCanvas> m_Canvas;
    float m_ProcurarEm = 0; ///< Unscaled seconds before which a missing minimap is not looked for.
    int m_Falhas = 0;
    Bounds m_Limites;
    Ref<Picture> m_Cidade;
    Ref<UiRect> m_Lugares;
    Ref<UiRect> m_Moveis;
    IconesDeUi m_IconesDosLugares{"Lugar "};
    IconesDeUi m_IconesMoveis{"Movel "};
    int m_VersaoDosPontos = k_NenhumaVersao;
    int m_VersaoDoCatalogo = k_NenhumaVersao;

    // What the needle was last dressed for.
    Ref<GpsDoMapa> m_GpsVestido;
    std::optional<CategoriaDoMapa> m_CategoriaDaAgulha;

    Quat m_UltimoGiro;
    float m_UltimaEscala = -1;
    bool m_GirarTudo = true;
    float m_Raio = math::kMaxFloat; ///< Metres from the window's centre within which places are drawn.
    float m_ProximoRaio = 0;
    bool m_Escondido = false;

    // The window and the picture as `MedirJanela` found them this frame.
    Rect m_Janela;
    Rect m_Imagem;
    Mat4 m_DaImagemAJanela;
    bool m_JanelaMedida = false;
};

} // namespace KelsaMapa
