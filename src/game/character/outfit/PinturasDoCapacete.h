#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/ModeloDeCapacete.h"

#include <functional>
#include <optional>

namespace engine {
class Texture;
} // namespace engine

namespace KelsaPersonagem {

/// The paints a helmet model can wear: its own textures ("" and "orig:" + index) and the player's imported images
/// ("arq:" + file name), stored as PNG files with thumbnails in the model's folder. Textures load once and stay
/// cached until released. Main thread only.
class PinturasDoCapacete {
public:
    static constexpr std::string_view k_DoJogo = "orig:";
    static constexpr std::string_view k_Importada = "arq:";
    static constexpr int k_Lado = 2048;
    static constexpr int k_Miniatura = 128;
    static constexpr std::string_view k_ExtMini = ".mini.png";

    /// `jaTinha`: the picture was already one of the model's paints, which `pintura` names; nothing was stored.
    using AoImportar = std::function<void(std::optional<std::string> pintura, std::string erro, bool jaTinha)>;

    static bool PodeImportar();
    /// Every model's folder for an empty id.
    static std::string Pasta(std::string_view modelo);
    static bool EhImportada(std::string_view pintura);
    /// "orig:" and the index; empty below 1.
    static std::string DoJogo(int indice);
    /// 0 for anything but "orig:" and a whole number.
    static int IndiceDoJogo(std::string_view pintura);
    static std::string Arquivo(std::string_view modelo, std::string_view pintura);
    /// The model's own paints, then the imported ones, oldest first.
    static std::vector<std::string> Lista(const ModeloDeCapacete* modelo);
    static bool Existe(const ModeloDeCapacete* modelo, std::string_view pintura);
    /// The stored paint while it still exists, else the model's own.
    static std::string PinturaEmUso(DonoDoCapacete dono, const ModeloDeCapacete& modelo);
    /// None for the model's own when it has no textures: the helmet then keeps what it was modelled with.
    static Asset<Texture> Textura(const ModeloDeCapacete& modelo, std::string_view pintura);
    static Asset<Texture> Miniatura(const ModeloDeCapacete& modelo, std::string_view pintura);

    /// Opens the device's picture picker and stores the chosen image as a paint of the model, unless it is one.
    static void Importar(std::string modelo, AoImportar fim);
    static std::optional<std::string> GuardarBytes(std::string_view modelo, std::span<const uint8_t> bytes,
                                                   std::string& erro);
    /// A picture whose stored paint the model already has gives that paint, storing nothing, and sets `jaTinha`.
    static std::optional<std::string> Guardar(std::string_view modelo, const std::string& origem, std::string& erro,
                                              bool* jaTinha = nullptr);
    static std::optional<std::vector<uint8_t>> BytesDaPintura(std::string_view modelo, std::string_view pintura);
    static bool Apagar(std::string_view modelo, std::string_view pintura);
    static void Esquecer(std::string_view modelo, std::string_view pintura);
    /// Releases the caches, except the one texture.
    static void Liberar(const Asset<Texture>& manter);
    /// The picture itself when it is no larger than the side.
    static Asset<Texture> Reduzir(const Asset<Texture>& textura, int lado);
    /// Only a picker's own copy in the cache folder.
    static void ApagarTemporaria(const std::string& caminho);

private:
    static inline Static<std::unordered_map<std::string, Asset<Texture>>> s_Carregadas;
    static inline Static<std::unordered_map<std::string, Asset<Texture>>> s_Miniaturas;
};

} // namespace KelsaPersonagem
