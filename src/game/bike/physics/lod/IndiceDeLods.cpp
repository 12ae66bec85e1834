/*
 * Looks up the model names for a mesh by its name and vertex count, in a map built from two
 * parallel lists on first use. The index itself is loaded once and shared.
 */
#include "game/bike/physics/lod/IndiceDeLods.h"

#include "engine/core/Text.h"

namespace KelsaLods {
namespace {

Static<Asset<IndiceDeLods>> s_Indice;
Static<bool> s_Carregou;

} // namespace

std::string IndiceDeLods::Chave(const Mesh& malha) {
    return malha.name() + "#" + std::to_string(malha.vertexCount());
}

Asset<IndiceDeLods> IndiceDeLods::Carregar() {
    // The flag is set before the load, so a failed one isn't repeated until Recarregar.
    if (!std::exchange(*s_Carregou, true)) s_Indice = Resources::load<IndiceDeLods>(Caminho);
    return *s_Indice;
}

void IndiceDeLods::Recarregar() {
    if (s_Indice) s_Indice->Esquecer();
    *s_Indice = nullptr;
    s_Carregou = false;
}

std::span<const std::string> IndiceDeLods::ModelosDe(const Asset<Mesh>& malha) {
    if (!malha) return {};
    if (m_Mapa.empty()) {
        for (size_t i = 0; i < math::min(Chaves.size(), Modelos.size()); ++i) {
            // The first of two equal keys wins.
            if (!Chaves[i].empty()) m_Mapa.try_emplace(Chaves[i], text::split(Modelos[i], ";"));
        }
    }
    const auto achado = m_Mapa.find(Chave(*malha));
    if (achado == m_Mapa.end()) return {};
    // The span points into the map, so Esquecer invalidates it.
    return achado->second;
}

} // namespace KelsaLods
