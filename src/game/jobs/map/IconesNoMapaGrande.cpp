/*
 * Lays icons for the shared points over a big map and finds which one a tap hit. `Montar` comes
 * once, then the owning map calls `Desenhar`, which lays the icons out again when the point list
 * or the catalogue has a new version and places the visible ones on each call. `IconeNoToque`
 * relies on the positions and visibility left by the last `Desenhar`. Where one of the map's two
 * pins already marks a target, the icon is hidden and the pin wears the category's look instead.
 */
#include "game/jobs/map/IconesNoMapaGrande.h"

#include "engine/ui/Ui.h"
#include "game/jobs/map/IconesDoMapa.h"
#include "game/jobs/map/MapaInterativo.h"
#include "game/jobs/map/ObjetivoDoMapa.h"
#include "game/phone/shell/PinoDoMapa.h"

namespace KelsaMapa {
namespace {

using KelsaCelular::PinoDoMapa;
using Origem = PontoDoMapa::Origem;

constexpr float k_MenorRaioDeToque = 28;
constexpr float k_RaioDeToque = 0.6f; // Of the icon's side.

bool NoMapaGrande(const IconeDoMapa& icone, const CatalogoDeIconesDoMapa& catalogo) {
    return catalogo.NoMapaGrande() && icone.Ligado && icone.NoMapaGrande;
}

void VestirPino(Ref<PinoDoMapa> pino, CategoriaDoMapa categoria, Color corLisa,
                const CatalogoDeIconesDoMapa& catalogo) {
    if (!pino) return;
    const IconeDoMapa& icone = catalogo.Pegar(categoria);
    const bool vestido = NoMapaGrande(icone, catalogo);
    pino->setColor(vestido ? icone.CorDoFundo : corLisa);
    pino->Vestir(vestido ? icone.Desenho : nullptr, icone.CorDoDesenho, catalogo.ProporcaoDoDesenho());
}

void Orientar(IconeDeUi& icone) {
    if (!icone.Icone.Girar || !icone.Ponto->TemFrente()) return icone.Rumo(0);
    const Vec3 frente = icone.Ponto->FrenteAgora().flat();
    // Facing +Z gives 0 and facing +X gives atan2(1, 0) = 90, so -90. A nearly vertical front has
    // no heading on the map, and the last one stays.
    if (frente.lengthSquared() > 0.0001f) icone.Rumo(-math::atan2Deg(frente.x, frente.z));
}

} // namespace

void IconesNoMapaGrande::Montar(Ref<UiRect> area, Ref<UiRect> conteudo, Ref<UiRect> pinoDoServico,
                                Ref<UiRect> pinoDoDestino) {
    if (m_Camada) return;
    m_Camada = ui::node(area, "Icones do Mapa");
    if (conteudo) m_Camada->transform()->setSiblingIndex(conteudo->transform()->siblingIndex() + 1);
    if (pinoDoServico) m_PinoDoServico = pinoDoServico->get<PinoDoMapa>();
    if (pinoDoDestino) m_PinoDoDestino = pinoDoDestino->get<PinoDoMapa>();
    // Read before the first `Desenhar` recolours the pins; `VestirPino` goes back to these colours
    // when a category is off.
    if (m_PinoDoServico) m_CorDoServico = m_PinoDoServico->color();
    if (m_PinoDoDestino) m_CorDoDestino = m_PinoDoDestino->color();
}

void IconesNoMapaGrande::Desenhar(Ref<KelsaTrabalhos::MapaInterativo> mapa, float lado, bool mostrandoServico) {
    if (!m_Camada || !mapa) return;
    const CatalogoDeIconesDoMapa& catalogo = CatalogoDeIconesDoMapa::Atual();
    if (IconesDoMapa::Versao() != m_VersaoDosPontos || CatalogoDeIconesDoMapa::Versao() != m_VersaoDoCatalogo)
        Distribuir(catalogo);

    for (IconeDeUi& icone : m_Icones.EmUso()) {
        const PontoDoMapa& ponto = *icone.Ponto;
        const bool temPino =
            ponto.Fonte == Origem::DestinoMarcado || (mostrandoServico && ponto.Fonte == Origem::AlvoDoTrabalho);
        // `Visivel` is settled only about four times a second, so life and piloting are checked
        // again on each draw.
        icone.Mostrar(!temPino && ponto.Visivel && NoMapaGrande(icone.Icone, catalogo) && ponto.Vivo() &&
                      !ponto.Pilotado());
        if (!icone.Ativo()) continue;
        icone.Raiz->setPosition(mapa->NaAreaDoMundo(ponto.PosicaoAgora(), lado));
        icone.Acompanhar();
        Orientar(icone);
    }
    VestirPinos(catalogo);
}

bool IconesNoMapaGrande::IconeNoToque(Vec2 toque, Vec3& mundo) {
    const PontoDoMapa* tocado = nullptr;
    float menor = math::kInfinity;
    for (const IconeDeUi& icone : m_Icones.EmUso()) {
        if (!icone.Ativo() || !icone.Ponto->Tocavel) continue;
        const float distancia = distance(icone.Raiz->position(), toque);
        // An icon of side 24 gives 14.4 and so gets the minimum of 28; one of 60 gives 36. Where
        // circles overlap the nearest icon wins, and on a tie the earlier one.
        if (distancia > math::max(k_MenorRaioDeToque, k_RaioDeToque * icone.Tamanho()) || distancia >= menor) continue;
        menor = distancia;
        tocado = icone.Ponto.get();
    }
    mundo = tocado ? tocado->PosicaoAgora() : Vec3();
    return tocado != nullptr;
}

void IconesNoMapaGrande::Distribuir(const CatalogoDeIconesDoMapa& catalogo) {
    m_VersaoDosPontos = IconesDoMapa::Versao();
    m_VersaoDoCatalogo = CatalogoDeIconesDoMapa::Versao();
    m_Icones.Comecar();
    for (const auto& ponto : IconesDoMapa::Pontos()) m_Icones.Por(m_Camada, ponto, catalogo.EscalaNoMapaGrande());
    m_Icones.Terminar();
    m_CategoriaDoServico.reset();
}

void IconesNoMapaGrande::VestirPinos(const CatalogoDeIconesDoMapa& catalogo) {
    const CategoriaDoMapa categoria = ObjetivoDoMapa::CategoriaDoTrabalho();
    // `Distribuir` empties the stored category, and an empty value equals no category, so the pins
    // are dressed after each layout as well as when the job's category changes.
    if (std::exchange(m_CategoriaDoServico, categoria) == categoria) return;
    VestirPino(m_PinoDoServico, categoria, m_CorDoServico, catalogo);
    VestirPino(m_PinoDoDestino, CategoriaDoMapa::DestinoMarcado, m_CorDoDestino, catalogo);
}

} // namespace KelsaMapa
