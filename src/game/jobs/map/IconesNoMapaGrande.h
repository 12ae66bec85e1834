#pragma once

#include "game/jobs/map/IconeDeUi.h"

namespace KelsaCelular {
class PinoDoMapa;
}

namespace KelsaTrabalhos {
class MapaInterativo;
}

namespace KelsaMapa {

/// Draws the map's points on a big map, which drives it, and dresses that map's two pins.
class IconesNoMapaGrande : public Behaviour {
public:
    /// Only the first call does anything. The icons go right above `conteudo`.
    void Montar(Ref<UiRect> area, Ref<UiRect> conteudo, Ref<UiRect> pinoDoServico, Ref<UiRect> pinoDoDestino);
    /// While the service pin shows, it stands for the job's target.
    void Desenhar(Ref<KelsaTrabalhos::MapaInterativo> mapa, float lado, bool mostrandoServico);
    /// Whether a tap, from the area's centre, hit an icon, and where that is in the world.
    bool IconeNoToque(Vec2 toque, Vec3& mundo);

private:
    static constexpr int k_NenhumaVersao = std::numeric_limits<int>::min();

    void Distribuir(const CatalogoDeIconesDoMapa& catalogo);
    void VestirPinos(const CatalogoDeIconesDoMapa& catalogo);

    Ref<UiRect> m_Camada;
    Ref<KelsaCelular::PinoDoMapa> m_PinoDoServico;
    Ref<KelsaCelular::PinoDoMapa> m_PinoDoDestino;
    // The pins' own colours, for when they wear no icon.
    Color m_CorDoServico = Color::red();
    Color m_CorDoDestino = Color::green();
    IconesDeUi m_Icones{"Icone "};
    int m_VersaoDosPontos = k_NenhumaVersao;
    int m_VersaoDoCatalogo = k_NenhumaVersao;
    std::optional<CategoriaDoMapa> m_CategoriaDoServico; ///< Empty while the pins need dressing.
};

} // namespace KelsaMapa
