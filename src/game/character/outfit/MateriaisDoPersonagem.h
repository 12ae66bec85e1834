#pragma once

#include "engine/Prelude.h"

#include <map>

namespace engine {
class Material;
class Mesh;
class Renderer;
} // namespace engine

namespace KelsaPersonagem {

/// One shared material for each texture tile of the base body, so that an imported picture can replace one surface
/// alone. The slot number is the tile number along u.
class MateriaisDoPersonagem {
public:
    static constexpr int Pele = 0;
    static constexpr int Camiseta = 1;
    static constexpr int Calca = 2;
    static constexpr int Tenis = 3;
    static constexpr int Bermuda = 4;
    static constexpr int Jaqueta = 5;
    static constexpr int Chinelo = 6;
    static constexpr int Quantos = 7;

    static constexpr std::string_view Pasta = "Personagem/Separadas/";
    static constexpr std::array<std::string_view, Quantos> Nomes = {"Pele",    "Camiseta", "Calca",  "Tenis",
                                                                    "Bermuda", "Jaqueta",  "Chinelo"};
    static constexpr std::array<std::string_view, Quantos> Pecas = {"pele",    "camiseta", "calca",  "tenis",
                                                                    "bermuda", "jaqueta",  "chinelo"};

    static Asset<engine::Material> Material(int indice);
    static int IndiceDoMaterial(const Asset<engine::Material>& m);
    /// A copy with one sub-mesh for each tile used; the mesh itself when it needs none.
    static Asset<Mesh> Separada(const Asset<Mesh>& malha);
    static const std::vector<int>* Indices(const Asset<Mesh>& malha);
    static void Registrar(const Asset<Mesh>& copia, const Asset<Mesh>& deOnde);
    /// With `deBermuda` the trousers' slot takes the shorts' material.
    static bool Vestir(const Ref<Renderer>& r, const Asset<Mesh>& malha, bool deBermuda);
    static void Zerar();

private:
    static inline Static<std::array<Asset<engine::Material>, Quantos>> s_Materiais;
    struct Separacao {
        Asset<Mesh> fonte; // held, so that its address names no other mesh
        Asset<Mesh> separada;
    };
    static inline Static<std::map<const Mesh*, Separacao>> s_Separadas;
    struct Fatias {
        Asset<Mesh> malha; // held, so that its address names no other mesh
        std::vector<int> indices;
    };
    static inline Static<std::map<const Mesh*, Fatias>> s_Indices;
};

} // namespace KelsaPersonagem
