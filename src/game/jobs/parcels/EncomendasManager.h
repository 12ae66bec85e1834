#pragma once

#include "engine/Prelude.h"
#include "game/jobs/services/FichaDeTrabalho.h"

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

/// Where the van is loaded.
class GalpaoDeEncomendas : public Behaviour {
public:
    std::string m_Endereco;

    std::string Nome() const;
};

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
};

} // namespace KelsaEncomendas
