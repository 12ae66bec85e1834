#pragma once

#include "engine/Prelude.h"

#include "engine/core/Json.h"

#include <optional>

namespace engine {
class Material;
} // namespace engine

namespace KelsaPersonagem {

/// The base character's head accessory (a cap or a hat) and bag: the catalogue, the choice of each slot, stored
/// under its key, and the news that either changed. Main thread only.
class AcessoriosDoBase {
public:
    static constexpr std::string_view k_Catalogo = "AcessoriosNq2/Catalogo";
    /// Templates and materials of the items live under it.
    static constexpr std::string_view k_Pasta = "AcessoriosNq2/";
    static constexpr std::string_view k_ChaveCabeca = "KelsaPersonagem.AcessorioCabeca";
    static constexpr std::string_view k_ChaveBolsa = "KelsaPersonagem.AcessorioBolsa";

    struct Item {
        std::string id;
        std::string nome;
        /// The template under `k_Pasta`, and the slot: "Bone" and "Chapeu" go on the head, the rest are bags.
        std::string modelo;

        void fields(JsonFields& field);
    };

    struct Catalogo {
        std::vector<Item> itens;

        void fields(JsonFields& field);
    };

    /// Loaded once; empty, and kept so, when the catalogue is missing or does not read.
    static const std::vector<Item>& Itens();
    /// Empty: none. Read from the store on first use and checked against the catalogue.
    static const std::string& Cabeca();
    static const std::string& Bolsa();
    /// The id when it names an item of that slot, else empty.
    static std::string Validar(std::string_view id, bool cabeca);
    static bool NaCabeca(const Item& item);
    /// The piece name under which the outfit keeps a texture of its own for the item: its model in lower case.
    static std::optional<std::string> PecaDaTextura(const Item* item);
    /// The material of the item whose piece name that is: a worn one first (the bag over the cap), else the first in
    /// the catalogue; null for none.
    static Asset<engine::Material> MaterialDaPeca(std::string_view peca);
    static const Item* Buscar(std::string_view id);
    /// Sets both slots, stores them when asked, and tells when either changed.
    static void Escolher(std::string_view cabeca, std::string_view bolsa, bool gravar);
    /// Steps one slot through nothing and its items, wrapping round; not stored until the wardrobe saves.
    static void Avancar(bool cabeca, int direcao);
    static void Reiniciar();

    static inline Static<Event<>> Mudou;
};

} // namespace KelsaPersonagem
