#pragma once

#include "game/vehicles/PosseDeVeiculos.h"

namespace KelsaJet {

/// How the trailer and its jet ski are built.
class ReceitaDoJet : public Resource {
public:
    Ref<SceneObject> Modelo; ///< The trailer with its jet, a template.
};

/// The trailer as something that the garage sells and rents, though it is not in the catalogue.
class ProdutoDoJet {
public:
    static bool Eh(std::string_view id) { return id == "JetSki"; }
    static const KelsaVeiculos::CatalogoDeVeiculos::Veiculo* Veiculo();
    static bool Comprado() { return KelsaVeiculos::PosseDeVeiculos::Comprado(Veiculo()); }
    static bool Alugado() { return KelsaVeiculos::PosseDeVeiculos::Alugado(Veiculo()); }
    /// The product carries the jet ski too.
    static bool ComJet();
    /// The trailer alone waits beside the garage, rather than in storage.
    static bool Selecionada();
    static void SetSelecionada(bool selecionada);
    /// Until the player goes back to the menu.
    static void Alugar();
    /// The trailer is brought out at the house when the player enters the city.
    static bool NasceAoEntrar();
    /// Loaded the first time it is asked for, and again while it is missing.
    static Asset<ReceitaDoJet> Receita();
    static std::shared_ptr<ResourceLoad<Asset<ReceitaDoJet>>> CarregarReceitaAsync();
    /// A copy to show, which the caller destroys; null without a recipe.
    static Ref<SceneObject> ModeloDaVitrine(Asset<ReceitaDoJet> receita);
};

} // namespace KelsaJet
