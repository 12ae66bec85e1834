#pragma once

#include "engine/Prelude.h"

#include <array>

namespace engine {
class Collider;
struct RayHit;
} // namespace engine

namespace KelsaLavaRapido {

/// Whether the ground under a point is dirt, told by the name of its material, its object or its terrain layer.
class ChaoDaMoto {
public:
    static constexpr std::array<std::string_view, 23> k_DeTerra = {
        "dirt",   "mud",   "soil",  "barro", "lama",    "terra",   "gravel",        "cascalho",
        "forest", "mossy", "roots", "raiz",  "grass",   "grama",   "mato",          "mata",
        "leaf",   "folha", "sand",  "areia", "ground0", "ground7", "ground-texture"};
    /// Paved or built ground, which wins over the dirt words.
    static constexpr std::array<std::string_view, 10> k_NaoTerra = {
        "concrete", "bunker", "pavement", "asphalt", "asfalto", "wall", "roof", "telha", "floor", "piso"};
    /// Exact names of the town's dirt textures.
    static constexpr std::array<std::string_view, 3> k_TerraPeloNome = {"223", "TerraBatida_chao", "Areia_praia"};

    static bool NaTerra(Vec3 ponto, std::string& nome);
    static bool Ler(const RayHit& h, std::string& nome);
    static bool DoTerreno(const Collider& tc, Vec3 ponto, std::string& nome);
    static int Submalha(const Collider& col, int triangulo);
    static std::string NomeDoMaterial(const Collider& col, int sub);
    static bool NomeDeTerra(std::string_view nome);
    static void Zerar();
};

} // namespace KelsaLavaRapido
