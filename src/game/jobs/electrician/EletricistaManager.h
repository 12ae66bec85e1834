#pragma once

#include "engine/Prelude.h"
#include "game/jobs/services/FichaDeTrabalho.h"

namespace KelsaEletricista {

enum class EstadoDoEletricista {
    Offline,
    Searching,
    OfferAvailable,
    GoingToCompany,
    AtCompany,
    GoingToPole,
    AtPole,
    AtLadderRack,
    CarryingLadder,
    LadderPlaced,
    Climbing,
    AtTop,
    Descending,
    ReturningLadder,
    ReturningCar,
    Completed,
};

/// The rules of those states.
class EletricistaEstado {
public:
    static std::string Instrucao(EstadoDoEletricista estado);
};

/// Where a shift starts and ends.
class CompanhiaDeEnergia : public Behaviour {
public:
    std::string m_Endereco;
};

/// The company's car.
class CarroDoEletricista : public Behaviour {
public:
    std::string Nome() const;
};

/// One pole to mend.
struct ChamadoDeEnergia {
    std::string Endereco;

    std::string Pagamento() const;
};

/// One shift of calls.
struct TurnoDeEnergia {
    Ref<CompanhiaDeEnergia> Empresa;
    Ref<CarroDoEletricista> Carro;
    int Minutos = 0;

    int Total() const;
    int Feitos() const;
    const ChamadoDeEnergia* Atual() const;
    float TotalKm() const;
    std::string Pagamento() const;
    std::string Progresso() const;
    /// One numbered line a call.
    std::string Enderecos() const;
};

/// The electrician's job.
class EletricistaManager : public Behaviour {
public:
    static Ref<EletricistaManager> Instancia();
    /// While the job is still to come its app says so, rather than warn that the scene lacks it.
    static bool AindaPorVir();
    /// At the power company; null until it is found.
    Ref<Transform> Ponto() const;

    Event<EstadoDoEletricista> AoMudarEstado;
    Event<int> AoConcluir; ///< With the centavos.

    static KelsaTrabalhos::FichaDeTrabalho& Ficha();
    /// The offer or the running job; null when there is neither.
    const TurnoDeEnergia* Turno() const;
    bool Online() const;
    void FicarOnline();
    void FicarOffline();
    void Aceitar();
    void Recusar();
    void Cancelar();
    EstadoDoEletricista Estado() const;
    /// Starts the shift, at the company.
    void Iniciar();
};

} // namespace KelsaEletricista
