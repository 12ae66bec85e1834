#pragma once

#include "engine/Prelude.h"

#include <array>
#include <span>

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
} // namespace engine

namespace ZavivuvAzuv {

/// The police car's inside, for the scenes that look into it: six pieces read from a built-in file, each fitted as
/// a child "Interior" of the car part it belongs to (doors included), once the car is known to be the cut model the
/// file was made for.
class InteriorDaViatura {
public:
    static constexpr const char* k_Dados = "ZavivuvAzuv/InteriorDaViatura/Vezudore";
    static constexpr const char* k_Textura = "ZavivuvAzuv/InteriorDaViatura/trailblazer92interior128";
    static constexpr const char* k_Filho = "Interior";
    /// "VIN1" read as a little-endian 32-bit integer.
    static constexpr int32_t k_Cabecalho = 827214166;
    static constexpr std::array<std::string_view, 6> k_Pecas{"body_dexh_0", "boot_ok",    "door_lf_ok",
                                                             "door_lr_ok",  "door_rf_ok", "door_rr_ok"};

    struct Peca {
        int32_t VerticesDaMalha = 0;
        int32_t SubmalhasDaMalha = 0;
        int32_t Tris = 0;
        Asset<Mesh> Malha;
    };

    /// Fits the interior into the car; false, with a log line, when it is not the model the file fits.
    static bool Ativar(Ref<SceneObject> carro);
    /// Hides the interior again.
    static void Desativar(Ref<SceneObject> carro);
    /// Loads the file once; true when all six pieces are there.
    static bool Carregar();
    /// Reads a whole file; false with the reason when it cannot be read.
    static bool Ler(std::span<const uint8_t> bytes, std::array<Peca, 6>& pecas, std::string& motivo);
    static std::array<Ref<Transform>, 6> AcharPecas(const SceneObject& carro);
    static Asset<Material> MaterialDoInterior(const MeshRenderer* corpo);
    static bool PorNoLod(const SceneObject& carro, const MeshRenderer* corpo, std::span<const Ref<MeshRenderer>> novos);
    static const std::optional<std::array<Peca, 6>>& Pecas();
    static void NoBoot();
};

} // namespace ZavivuvAzuv
