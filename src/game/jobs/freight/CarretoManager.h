#pragma once

#include "engine/Prelude.h"
#include "game/jobs/services/FichaDeTrabalho.h"

namespace KelsaCarreto {

class CarretoTransportadora;

enum class EstadoDoCarreto {
    Offline,
    Searching,
    OfferAvailable,
    GoingToTruck,
    GoingToPickup,
    AtPickup,
    Loaded,
    GoingToDropoff,
    AtDropoff,
    ReturningTruck,
    Completed,
};

/// The rules of those states.
class CarretoEstado {
public:
    static bool ComCarga(EstadoDoCarreto estado);
    /// The step of the app's progress bar, or -1 outside a job.
    static int Etapa(EstadoDoCarreto estado);
    static std::string Instrucao(EstadoDoCarreto estado);
};

/// One house move.
struct CorridaDeCarreto {
    Ref<CarretoTransportadora> Transportadora;
    std::string Cliente;
    int Comodos = 0;
    int Minutos = 0;

    std::string NomeDaTransportadora() const;
    std::string EnderecoDaOrigem() const;
    std::string EnderecoDoDestino() const;
    std::string NomeDoCaminhao() const;
    float MudancaKm() const;
    std::string Pagamento() const;
};

/// The freight job.
class CarretoManager : public Behaviour {
public:
    Event<EstadoDoCarreto> AoMudarEstado;
    Event<int> AoConcluir; ///< With the centavos.

    static KelsaTrabalhos::FichaDeTrabalho& Ficha();
    /// The offer or the running job; null when there is neither.
    const CorridaDeCarreto* Frete() const;
    bool Online() const;
    void FicarOnline();
    void FicarOffline();
    void Aceitar();
    void Recusar();
    void Cancelar();
    static Ref<CarretoManager> Instancia();
    EstadoDoCarreto Estado() const;
    bool CaminhaoParado() const;
    bool PertoDoAlvo() const;
    bool PodeCarregar() const;
    bool PodeDescarregar() const;
    void Carregar();
    void Descarregar();
};

} // namespace KelsaCarreto
