/*
 * Looks up the wheel catalogue and the choices made from it: a tyre size by name, a tread material
 * by index, a caliper material by colour, and the wheel choice for an axle. The catalogue asset is
 * held in one shared static, which Carregar fills on first use and Esquecer empties. An unknown
 * size name or tread index falls back to an existing entry, so those two lookups give null only
 * for an empty list or an empty slot.
 */
#include "game/workshop/car/rodas/CatalogoDeRodas.h"

#include "engine/core/Text.h"
#include "engine/render/Material.h"

namespace KelsaRodas {

Static<Asset<CatalogoDeRodas>> CatalogoDeRodas::s_Carregado;

std::string MedidaDePneu::Rotulo() const {
    return fmt::format("{}/{} R{}", Largura, Perfil, Aro);
}

Asset<CatalogoDeRodas> CatalogoDeRodas::Carregar() {
    if (!*s_Carregado) *s_Carregado = Resources::load<CatalogoDeRodas>(CaminhoNoResources);
    return *s_Carregado;
}

void CatalogoDeRodas::Esquecer() {
    *s_Carregado = nullptr;
}

// The catalogue's material is copied before it is tinted, so the shared asset keeps its own
// colour. `nome` counts only when a colour is first made; later calls get the same material back
// under its first name.
Asset<Material> CatalogoDeRodas::PincaDaCor(PincasPorCor& feitas, Color cor, std::string_view nome) {
    for (const auto& [feita, material] : feitas)
        if (feita == cor) return material;
    const Asset<CatalogoDeRodas> catalogo = Carregar();
    if (!catalogo || !catalogo->MaterialDaPinca) return nullptr;
    const Asset<Material> copia = catalogo->MaterialDaPinca->copy();
    copia->setName(std::string(nome));
    static const PropertyId k_Color{"_Color"};
    // A shader may have either colour property, so each is set only where it exists.
    if (copia->has(property::kBaseColor)) copia->setColor(property::kBaseColor, cor);
    if (copia->has(k_Color)) copia->setColor(k_Color, cor);
    feitas.emplace_back(cor, copia);
    return copia;
}

bool CatalogoDeRodas::Valido() const {
    return !Medidas.empty() && MaterialDoAro && !MateriaisDoPneu.empty();
}

const MedidaDePneu* CatalogoDeRodas::Medida(std::string_view nome) const {
    if (Medidas.empty()) return nullptr;
    for (const MedidaDePneu& medida : Medidas)
        if (text::equalsIgnoreCase(medida.Nome, nome)) return &medida;
    return &Medidas.front();
}

// An index out of range takes the nearest end: with three treads, 7 gives the third and -1 the
// first.
Asset<Material> CatalogoDeRodas::MaterialDoPneu(int banda) const {
    if (MateriaisDoPneu.empty()) return nullptr;
    return MateriaisDoPneu[static_cast<std::size_t>(std::clamp(banda, 0, int(MateriaisDoPneu.size()) - 1))];
}

const EscolhaDeRodas* ConjuntoDeRodas::Para(bool dianteira) const {
    if (!dianteira && TraseirasDiferentes && Traseiras) return &*Traseiras;
    return Dianteiras ? &*Dianteiras : nullptr;
}

// The front is filled first because an empty rear is then copied from it.
ConjuntoDeRodas ConjuntoDeRodas::Copia() const {
    ConjuntoDeRodas copia = *this;
    if (!copia.Dianteiras) copia.Dianteiras = EscolhaDeRodas{};
    if (!copia.Traseiras) copia.Traseiras = copia.Dianteiras;
    return copia;
}

} // namespace KelsaRodas
