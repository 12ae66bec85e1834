#pragma once

#include "engine/ui/Sprite.h"
#include "game/jobs/delivery/DeliveryDestination.h"

namespace KelsaDelivery {

/// A place where orders are collected.
class DeliveryRestaurant : public Behaviour {
public:
    std::string m_Nome = "Novo Estabelecimento";
    std::string m_Endereco = "Endereço não informado";
    Asset<Sprite> m_Icone;
    Ref<Transform> m_PontoDeRetirada; ///< Its own object when unset.
    float m_RaioDeRetirada = 6;
    std::vector<Ref<DeliveryDestination>> m_Destinos; ///< Empty for every address in town.
    // In reais; 0 for the fare's own.
    float m_PagamentoMinimo = 0;
    float m_PagamentoMaximo = 0;

    /// The enabled ones, in the order they were enabled.
    static const std::vector<Ref<DeliveryRestaurant>>& Todos();

    const std::string& Nome() const { return m_Nome.empty() ? name() : m_Nome; }
    const std::string& Endereco() const { return m_Endereco; }
    const Asset<Sprite>& Icone() const { return m_Icone; }
    float PagamentoMinimo() const { return m_PagamentoMinimo; }
    float PagamentoMaximo() const { return m_PagamentoMaximo; }
    Ref<Transform> PontoDeRetirada() const { return m_PontoDeRetirada ? m_PontoDeRetirada : transform(); }
    Vec3 Posicao() const { return PontoDeRetirada()->position(); }
    float Raio() const { return math::max(m_RaioDeRetirada, 1); }

    /// An empty text or a radius of 0 leaves that field alone.
    void Configurar(std::string_view nome, std::string_view endereco, float raio);
    /// One of its customers who lives at least that far away, or null.
    Ref<DeliveryDestination> SortearDestino(float distanciaMinima) const;
    Ref<DeliveryDestination> MaisLonge() const;

    void onEnable();
    void onDisable();

private:
    const std::vector<Ref<DeliveryDestination>>& Candidatos() const;
};

} // namespace KelsaDelivery
