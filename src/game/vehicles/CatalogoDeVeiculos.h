#pragma once

#include "engine/Prelude.h"

namespace engine {
class JsonFields;
}

namespace KelsaVeiculos {

/// Every vehicle that the player can have, and which of them he enters the city with.
class CatalogoDeVeiculos : public Resource {
public:
    static constexpr std::string_view Pasta = "Veiculos/";
    static constexpr std::string_view Caminho = "Veiculos/CatalogoDeVeiculos";

    struct Veiculo {
        std::string Id; ///< Also the name of its template, and of every copy spawned for the player.
        std::string Nome;
        std::string Tipo;
        Vec3 Posicao; ///< Where it stands by default. Its height above the ground is kept wherever it is spawned.
        Quat Rotacao;
        int PrecoEmCentavos = 0; ///< A free vehicle counts as bought.
        bool Secreto = false;    ///< Not offered until it is unlocked.

        int Preco() const { return PrecoEmCentavos; }
        bool EhMoto() const { return Tipo == "MOTO"; }
        void fields(JsonFields& field);
    };

    using CargaDoModelo = std::shared_ptr<ResourceLoad<Ref<SceneObject>>>;

    /// Null when the data file is missing or damaged.
    static Asset<CatalogoDeVeiculos> Carregar();
    /// Also returns every other rental, and gives the name of the last one returned.
    static std::optional<std::string> Escolher(std::string_view id);
    /// A stolen bike borrows the model of the vehicle it is a copy of.
    static std::string ModeloDe(std::string_view id);
    static Ref<SceneObject> CarregarModelo(std::string_view id);
    static CargaDoModelo CarregarModeloAsync(std::string_view id);
    /// Starts loading the chosen vehicle; null when there is none that the player may use.
    static CargaDoModelo PreCarregarOEscolhido();
    /// Starts the chosen vehicle's worker part long before JOGAR loads it, and gives the id of its model; empty when
    /// there is none that the player may use.
    static std::string AdiantarOEscolhido();
    /// Starts making the engine sounds of a loaded model on a worker, so that the first copy of it to appear in the
    /// city need not make them on the main thread.
    static void PrepararOSom(const SceneObject& modelo);
    /// Lets go of the models that a screen loaded only to show, with what was made for them ahead (engine sounds,
    /// simpler meshes): all but the chosen vehicle's and those with a copy out. A frame later, so that a vehicle taken
    /// out as the screen closed counts. Shown again, one is built again, on a worker first.
    static void SoltarModelosVistos(std::vector<std::string> ids);
    static void Reiniciar();

    const std::vector<Veiculo>& Veiculos() const { return m_Veiculos; }
    std::vector<Veiculo>& VeiculosEditaveis() { return m_Veiculos; }
    const std::string& Padrao() const { return m_Padrao; }
    void SetPadrao(std::string id) { m_Padrao = std::move(id); }

    /// Null for an unknown id.
    const Veiculo* Achar(std::string_view id) const;
    /// The stored choice, else the default, else the first that he may use; as a last resort one that he may not.
    const Veiculo* Escolhido() const;

    void fields(JsonFields& field);

private:
    std::vector<Veiculo> m_Veiculos;
    std::string m_Padrao = "Vevir";
};

} // namespace KelsaVeiculos
