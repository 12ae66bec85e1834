#pragma once

#include "engine/Prelude.h"

namespace KelsaDelivery {

/// An address where something is handed over.
class DeliveryDestination : public Behaviour {
public:
    std::string m_Endereco = "Endereço não informado";
    std::vector<std::string> m_Clientes{"Lucas M.", "Ana P.", "Rafael S.", "Juliana T."}; // not translated
    Ref<Transform> m_PontoDeEntrega; ///< Its own object when unset.
    float m_RaioDeEntrega = 6;

    /// The enabled ones, in the order they were enabled.
    static const std::vector<Ref<DeliveryDestination>>& Todos();

    const std::string& Endereco() const { return m_Endereco; }
    Ref<Transform> PontoDeEntrega() const { return m_PontoDeEntrega ? m_PontoDeEntrega : transform(); }
    Vec3 Posicao() const { return PontoDeEntrega()->position(); }
    float Raio() const { return math::max(m_RaioDeEntrega, 1); }

    /// An empty text or a radius of 0 leaves that field alone.
    void Configurar(std::string_view endereco, float raio);
    std::string SortearCliente() const;

    void onEnable();
    void onDisable();
};

} // namespace KelsaDelivery
