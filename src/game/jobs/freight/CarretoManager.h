#pragma once

#include "game/jobs/dispatch/Despachante.h"
#include "game/jobs/services/FichaDeTrabalho.h"

namespace KelsaDelivery {
class DeliveryDestination;
}

namespace KelsaCarreto {

class CarretoCaminhao;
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
    static bool Pode(EstadoDoCarreto de, EstadoDoCarreto para);
    static bool EmServico(EstadoDoCarreto estado);
    static bool ComCarga(EstadoDoCarreto estado);
    static bool PrecisaDoCaminhao(EstadoDoCarreto estado);
    /// The step of the app's progress bar, or -1 outside a job.
    static int Etapa(EstadoDoCarreto estado);
    static std::string Instrucao(EstadoDoCarreto estado);
    static std::string Nome(EstadoDoCarreto estado);
};

/// One house move: the offer, then the running job.
struct CorridaDeCarreto {
    int Id = 0;
    Ref<CarretoTransportadora> Transportadora;
    Ref<CarretoCaminhao> Caminhao;
    Ref<KelsaDelivery::DeliveryDestination> Origem;
    Ref<KelsaDelivery::DeliveryDestination> Destino;
    std::string Cliente;
    int Comodos = 0;
    int m_Centavos = 0;
    float MetrosAteOrigem = 0;
    float MetrosDaMudanca = 0;
    int Minutos = 0;

    int Centavos() const { return m_Centavos; }
    bool Valido() const;
    float MudancaKm() const { return MetrosDaMudanca / 1000; }
    float TotalKm() const { return (MetrosAteOrigem + MetrosDaMudanca) / 1000; }
    std::string Pagamento() const;
    std::string NomeDaTransportadora() const;
    std::string NomeDoCaminhao() const;
    std::string EnderecoDaOrigem() const;
    std::string EnderecoDoDestino() const;
};

/// The house-move job, by day: fetch the depot's truck, load at the origin, unload at the destination, and bring the
/// truck back, which is when it pays. Its phone app drives it; an action that does not suit the state does nothing.
class CarretoManager : public KelsaDelivery::Despachante {
public:
    static constexpr const char* k_Dono = "Carreto";
    static constexpr const char* k_ChaveDoId = "KelsaCarreto.proximoId";

    float m_DistanciaMinimaDaMudanca = 200;
    float m_RaioDeVeiculo = 14;
    int m_ComodosMinimos = 1;
    int m_ComodosMaximos = 4;
    float m_PorComodo = 35; ///< Reais for each room past the first.
    Color m_CorDoCaminhao{0.35f, 0.6f, 1, 1};
    Color m_CorDaOrigem{1, 0.7f, 0.2f, 1};
    Color m_CorDoDestino{0.25f, 0.85f, 0.45f, 1};
    Color m_CorDaDevolucao{0.7f, 0.5f, 1, 1};

    Event<EstadoDoCarreto> AoMudarEstado;
    Event<const CorridaDeCarreto&> AoOferecer;

    CarretoManager();

    static Ref<CarretoManager> Instancia();
    static KelsaTrabalhos::FichaDeTrabalho& Ficha();

    EstadoDoCarreto Estado() const { return m_Estado; }
    /// The offer or the running job; null when there is neither.
    const CorridaDeCarreto* Frete() const { return m_Frete ? &*m_Frete : nullptr; }
    bool Online() const { return m_Estado != EstadoDoCarreto::Offline; }
    std::string Instrucao() const { return CarretoEstado::Instrucao(m_Estado); }
    /// Pay earned by unloading, which the truck's return credits.
    int CentavosParaConcluir() const { return m_CentavosParaConcluir; }

    void FicarOnline();
    void FicarOffline();
    void Aceitar();
    void Recusar();
    void Cancelar();
    void Carregar();
    void Descarregar();

    bool PodeCarregar();
    bool PodeDescarregar();
    bool CaminhaoParado() const;
    bool PertoDoAlvo() const;
    /// Zero outside the states that have one.
    Vec3 Alvo() const;
    float RaioDoAlvo() const;

    /// The arrival check at once, off its beat of `k_IntervaloDeMedida`.
    void ConferirAgora() { ConferirChegada(); }

    void onCreate();
    void onEnable() { ApontarOAlvo(); }
    void onUpdate();

private:
    bool Transicionar(EstadoDoCarreto para);
    void ApontarOAlvo() const;
    void FecharPorHorario(const char* comeco);
    bool NoLocal(float fator);
    void ConferirChegada();

    void TentarOferecer();
    std::optional<CorridaDeCarreto> Montar();
    Ref<KelsaDelivery::DeliveryDestination> SortearLonge(const KelsaDelivery::DeliveryDestination& origem) const;

    int m_CentavosParaConcluir = 0;
    EstadoDoCarreto m_Estado = EstadoDoCarreto::Offline;
    std::optional<CorridaDeCarreto> m_Frete;
    bool m_AvisouQueFalta = false;
};

} // namespace KelsaCarreto
