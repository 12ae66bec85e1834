#pragma once

#include "engine/Prelude.h"

namespace KelsaEncomendas {

class VanDeEncomendas;

/// Where a parcel route starts and ends: its yard, and the van that belongs to it.
class GalpaoDeEncomendas : public Behaviour {
public:
    std::string m_Nome = "Galpão Central";
    std::string m_Endereco = "Rod. dos Bandeirantes, 1200";
    Ref<Transform> m_Patio; ///< Its own object when not set.
    float m_Raio = 20;
    Ref<VanDeEncomendas> m_Van;
    float m_PagamentoMinimo = 0; ///< In reais; 0 keeps the tariff's.
    float m_PagamentoMaximo = 0;

    static const std::vector<Ref<GalpaoDeEncomendas>>& Todos();

    std::string Nome() const;
    const std::string& Endereco() const { return m_Endereco; }
    Ref<Transform> Patio() const { return m_Patio ? m_Patio : transform(); }
    Vec3 Posicao() const { return Patio()->position(); }
    void UsarPatio(Ref<Transform> ponto);
    float Raio() const { return std::max(m_Raio, 4.0f); }
    float PagamentoMinimo() const { return m_PagamentoMinimo; }
    float PagamentoMaximo() const { return m_PagamentoMaximo; }
    Ref<VanDeEncomendas> Van() const;
    /// Back in the yard and stopped.
    bool Guardada(const Ref<VanDeEncomendas>& van) const;

    void onEnable();
    void onDisable();
};

} // namespace KelsaEncomendas
