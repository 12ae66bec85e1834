#pragma once

#include "engine/Prelude.h"
#include "engine/render/Mesh.h"

namespace KelsaLods {

/// Says which models' tables hold a mesh, so that a bike loads only its own.
class IndiceDeLods : public Resource {
public:
    static constexpr const char* Caminho = "KelsaLods/IndiceDeLods";

    std::vector<std::string> Chaves;
    std::vector<std::string> Modelos; ///< For each key, the models' names joined by ";".

    static std::string Chave(const Mesh& malha);
    /// Tries once; null when there is no index.
    static Asset<IndiceDeLods> Carregar();
    static void Recarregar();

    /// Empty for no mesh, and for one that is not listed.
    std::span<const std::string> ModelosDe(const Asset<Mesh>& malha);
    /// Call after changing the lists.
    void Esquecer() { m_Mapa.clear(); }

private:
    std::unordered_map<std::string, std::vector<std::string>> m_Mapa;
};

} // namespace KelsaLods
