#pragma once

#include "game/vehicles/PosseDeVeiculos.h"

namespace engine {
class SoundClip;
}

namespace KelsaJet {

/// How the trailer and its jet ski are built and sound.
class ReceitaDoJet : public Resource {
public:
    /// The trailer with the jet ski on it.
    Ref<SceneObject> Modelo;
    Asset<SoundClip> MotorMarcha;
    Asset<SoundClip> MotorBaixo;
    Asset<SoundClip> MotorMedio;
    Asset<SoundClip> MotorAlto;
    Asset<SoundClip> MotorDesligar;
    Asset<SoundClip> AguaCorrendo;
    std::vector<Asset<SoundClip>> Respingos;
    Asset<SoundClip> Mergulho;
    Asset<SoundClip> Rampa;
    Asset<SoundClip> Basculante;
    Asset<SoundClip> Guincho;
    /// Made with the jet flag on, which brings the jet, its clips and its model.
    bool ComJet = false;
};

/// The trailer as something that the garage sells and rents, though it is not in the catalogue.
class ProdutoDoJet {
public:
    static constexpr std::string_view Id = "JetSki";
    static constexpr std::string_view CaminhoDaReceita = "Jet/ReceitaDoJet";
    static constexpr std::string_view k_ChaveSelecionada = "KelsaVeiculos.selecionado.JetSki";

    static bool Eh(std::string_view id) { return id == Id; }
    static const KelsaVeiculos::CatalogoDeVeiculos::Veiculo* Veiculo();
    static bool Comprado() { return KelsaVeiculos::PosseDeVeiculos::Comprado(Veiculo()); }
    static bool Alugado() { return KelsaVeiculos::PosseDeVeiculos::Alugado(Veiculo()); }
    static bool Usavel() { return Comprado() || Alugado(); }
    /// The product carries the jet ski too.
    static bool ComJet();
    /// The trailer alone waits beside the garage, rather than in storage.
    static bool Selecionada();
    static void SetSelecionada(bool selecionada);
    /// Whether the trailer is brought out at the house as the player enters the city.
    static bool NasceAoEntrar();
    /// For one visit to the city.
    static void Alugar();
    /// Null while it is missing, tried again on the next call.
    static Asset<ReceitaDoJet> Receita();
    static std::shared_ptr<ResourceLoad<Asset<ReceitaDoJet>>> CarregarReceitaAsync();
    /// A copy to show, which the caller destroys; null without a recipe.
    static Ref<SceneObject> ModeloDaVitrine(Asset<ReceitaDoJet> receita);

    static void NoBoot();
    static void AoCarregarCena(Scene cena, LoadMode modo);

private:
    static void EsquecerReceitaDaOutraBandeira();
};

} // namespace KelsaJet
