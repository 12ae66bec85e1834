#pragma once

#include "game/jobs/delivery/CorridaDeEntrega.h"
#include "game/jobs/delivery/EntregaEstado.h"
#include "game/jobs/dispatch/Despachante.h"

namespace KelsaDelivery {

/// The food-delivery job: offers orders while the player is online, follows him to the restaurant and the customer, and
/// pays. Its phone app drives it; an action that does not suit the state does nothing.
class EntregaManager : public Despachante {
public:
    static constexpr const char* k_Dono = "EntregaJa";

    // Both optional.
    Ref<Transform> m_Jogador;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Moto;

    float m_DistanciaMaximaDaRetirada = 900;
    float m_DistanciaMinimaDaEntrega = 120;
    Color m_CorDoRestaurante{1, 0.35f, 0.3f, 1};
    Color m_CorDoCliente{0.25f, 0.85f, 0.45f, 1};

    Event<EstadoDaEntrega> AoMudarEstado;
    Event<const CorridaDeEntrega&> AoOferecer;

    EntregaManager();

    static Ref<EntregaManager> Instancia();

    EstadoDaEntrega Estado() const { return m_Estado; }
    /// The offer or the running job; null when there is neither.
    const CorridaDeEntrega* Corrida() const { return m_Corrida ? &*m_Corrida : nullptr; }
    bool Online() const { return m_Estado != EstadoDaEntrega::Offline; }
    std::string Instrucao() const { return EntregaEstado::Instrucao(m_Estado); }
    bool PodeRetirar();
    bool PodeEntregar();

    void FicarOnline();
    void FicarOffline();
    void Aceitar();
    void Recusar();
    void Cancelar();
    void RetirarPedido();
    void EntregarPedido();

    void onCreate();
    void onEnable() { ApontarOAlvo(); }
    void onUpdate();

private:
    bool Transicionar(EstadoDaEntrega para, bool notificar = true);
    void AplicarTabela();
    void ApontarOAlvo() const;
    bool NoLocal(bool comPedido);
    void ConferirChegada();
    void DizerOQueFazer();
    void Pagar(const CorridaDeEntrega& corrida);

    void TentarOferecer();
    std::optional<CorridaDeEntrega> Montar();
    Ref<DeliveryRestaurant> SortearRestaurante();
    /// May change the restaurant for one that has a customer far enough away.
    Ref<DeliveryDestination> EscolherDestino(Ref<DeliveryRestaurant>& restaurante);
    void Queixar();

    EstadoDaEntrega m_Estado = EstadoDaEntrega::Offline;
    std::optional<CorridaDeEntrega> m_Corrida;
    std::string m_PorQueNaoSaiu;
    float m_ProcurandoDesde = -1;
    float m_ProximaQueixa = 0;
};

} // namespace KelsaDelivery
