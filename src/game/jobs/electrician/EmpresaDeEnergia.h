#pragma once

#include "engine/Prelude.h"

namespace KelsaEletricista {

class CarroDoEletricista;

/// The power company, where a shift starts and its car is brought back.
class EmpresaDeEnergia : public Behaviour {
public:
    std::string m_Nome = "Companhia de Energia";
    std::string m_Endereco = "Av. das Torres, 500";
    Ref<Transform> m_Patio;
    float m_Raio = 18;
    Ref<CarroDoEletricista> m_Carro;

    static const std::vector<Ref<EmpresaDeEnergia>>& Todas();

    const std::string& Nome() const;
    const std::string& Endereco() const { return m_Endereco; }
    Ref<Transform> Patio() const;
    Vec3 Posicao() const { return Patio()->position(); }
    float Raio() const { return std::max(m_Raio, 4.0f); }
    Ref<CarroDoEletricista> Carro() const;
    /// Stopped within the yard.
    bool Guardado(const Ref<CarroDoEletricista>& carro) const;

    void onEnable();
    void onDisable();
};

} // namespace KelsaEletricista
