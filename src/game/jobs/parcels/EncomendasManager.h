#pragma once

#include "engine/Prelude.h"
#include "game/jobs/parcels/GalpaoDeEncomendas.h"
#include "game/jobs/services/FichaDeTrabalho.h"

namespace engine {
class Material;
class Mesh;
} // namespace engine

namespace KelsaEncomendas {

enum class EstadoDaEncomenda {
    Offline,
    Searching,
    OfferAvailable,
    GoingToWarehouse,
    AtWarehouse,
    GoingToStop,
    AtStop,
    AtRearDoors,
    HoldingParcel,
    ReturningVan,
    Completed,
};

/// The rules of those states.
class EncomendaEstado {
public:
    static std::string Instrucao(EstadoDaEncomenda estado);
};

class VanDeEncomendas;

/// One route of parcels.
struct RotaDeEncomendas {
    Ref<GalpaoDeEncomendas> Galpao;
    int Minutos = 0;

    int Total() const;
    int Feitas() const;
    float TotalKm() const;
    std::string Pagamento() const;
    std::string Progresso() const;
    std::string ClienteAtual() const;
    std::string EnderecoAtual() const;
};

/// The parcels job.
class EncomendasManager : public Behaviour {
public:
    Vec3 m_TamanhoDoPacote{0.4f, 0.26f, 0.32f};

    static Ref<EncomendasManager> Instancia();
    /// While the job is still to come its app says so, rather than warn that the scene lacks it.
    static bool AindaPorVir();
    EstadoDaEncomenda Estado() const;

    Event<EstadoDaEncomenda> AoMudarEstado;
    Event<int> AoConcluir; ///< With the centavos.

    static KelsaTrabalhos::FichaDeTrabalho& Ficha();
    /// The offer or the running job; null when there is neither.
    const RotaDeEncomendas* Rota() const;
    bool Online() const;
    void FicarOnline();
    void FicarOffline();
    void Aceitar();
    void Recusar();
    void Cancelar();

    /// The parcel he carries, copied from one inactive template kept for the dispatcher's life.
    Ref<SceneObject> MoldeDoPacote(const Ref<VanDeEncomendas>& van);
    static Asset<Mesh> MalhaDoPacote(Vec3 tamanho);
    /// The van's cardboard when it has one, else plain brown.
    static Asset<Material> MaterialDoPacote(const Ref<VanDeEncomendas>& van);

private:
    Ref<SceneObject> m_MoldeDoPacote;
};

} // namespace KelsaEncomendas
