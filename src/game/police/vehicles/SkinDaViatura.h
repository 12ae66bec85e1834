#pragma once

#include "engine/Prelude.h"

#include <map>

namespace engine {
class Material;
class Texture;
} // namespace engine

namespace ZavivuvAzuv {

/// The catalogue of ready-made police-car liveries, each laid out on the car's paint mould.
class SkinsDaViatura : public Resource {
public:
    static constexpr const char* NoResources = "ZavivuvAzuv/SkinsDaViatura";

    struct Skin {
        std::string Id;
        std::string Nome;
        Asset<Texture> Textura;
    };
    std::vector<Skin> Skins;

    /// Loaded on first use; null, with one warning, when the game has none.
    static Asset<SkinsDaViatura> Catalogo();
    const Skin* Achar(std::string_view id) const;
    static void NoBoot();
};

/// The one livery that every police car of the city wears: its own paint, one of the catalogue's or a picture the
/// player imported. It is stored in the settings and put on the paint materials that the police car templates share,
/// so that every car made later wears it too.
class SkinDaViatura {
public:
    static constexpr const char* Original = "original";
    static constexpr const char* k_Chave = "ZavivuvAzuv.skinDaViatura";
    static constexpr const char* k_Importada = "imp:";
    static constexpr std::array<const char*, 2> k_Modelos{"ZavivuvAzuv/AI Viatura Vezudore",
                                                          "ZavivuvAzuv/Patrulha Vezudore"};
    static constexpr std::array<const char*, 2> k_Propriedades{"_BaseMap", "_MainTex"};

    static inline Static<Event<>> AoMudar;

    static std::string Atual();
    static bool EhImportada(std::string_view id);
    /// The player's choice: empty when it was stored, else why it was not (nothing then changes).
    static std::optional<std::string> Escolher(std::string_view id);
    /// Puts the stored livery on again, on entering the city; one that no longer applies falls back to the original.
    static void AplicarSalva();
    static bool Aplicar(std::string_view id, std::string& erro);
    static bool EhPintura(const Material* material);
    /// Puts every touched material's own textures back.
    static void Restaurar();
    static void NoBoot();

private:
    static Asset<Texture> Textura(std::string_view id, std::string& erro);
    static Asset<Texture> LerImportada(std::string_view id, std::string& erro);
    static const std::vector<Asset<Material>>& Materiais();
    static void Pintar(const Asset<Material>& material, const Asset<Texture>& textura);
};

} // namespace ZavivuvAzuv
