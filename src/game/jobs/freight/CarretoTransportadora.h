#pragma once

#include "engine/Prelude.h"

namespace KelsaCarreto {

class CarretoCaminhao;

/// A freight depot: where the truck waits and comes back to be paid for.
class CarretoTransportadora : public Behaviour {
public:
    std::string m_Nome = "Transportadora";
    std::string m_Endereco = "Endereço não informado";
    Ref<Transform> m_Patio; ///< Its own object when unset.
    float m_Raio = 18;
    std::vector<Ref<CarretoCaminhao>> m_Caminhoes;
    // In reais; 0 or less leaves the fare's own.
    float m_PagamentoMinimo = 0;
    float m_PagamentoMaximo = 0;

    /// The enabled ones, at most four.
    static const std::vector<Ref<CarretoTransportadora>>& Todas();

    std::string Nome() const { return m_Nome.empty() ? name() : m_Nome; }
    const std::string& Endereco() const { return m_Endereco; }
    Ref<Transform> Patio() const { return m_Patio ? m_Patio : transform(); }
    Vec3 Posicao() const { return Patio()->position(); }
    float Raio() const { return math::max(m_Raio, 3); }
    float PagamentoMinimo() const { return m_PagamentoMinimo; }
    float PagamentoMaximo() const { return m_PagamentoMaximo; }

    /// Its own first running truck, else the first running truck of all.
    Ref<CarretoCaminhao> AcharCaminhao() const;
    /// The truck stands still in the yard.
    bool Guardado(const CarretoCaminhao& caminhao) const;
    static Ref<CarretoCaminhao> Primeiro(const std::vector<Ref<CarretoCaminhao>>& caminhoes);

    void onEnable();
    void onDisable();
};

} // namespace KelsaCarreto
