#pragma once

#include "engine/Prelude.h"

namespace KelsaCarIntegration {
class VektDriveSource;
}

namespace KelsaEletricista {

/// The power company's car, with its ladder on the roof.
class CarroDoEletricista : public Behaviour {
public:
    std::string m_Nome = "Carro da companhia";
    Ref<KelsaCarIntegration::VektDriveSource> m_Fonte;
    Ref<SceneObject> m_EscadaNoTeto;
    /// In the car's space: where the ladder is taken and put back. Zero derives it.
    Vec3 m_PontoDaEscadaLocal;
    float m_AfastamentoDaLateral = 0.8f;
    float m_RaioDaEscada = 2.4f;
    /// km/h.
    float m_VelocidadeParada = 4;
    Bounds m_CaixaLocal;
    bool m_CaixaMedida = false;
    bool m_ProcurouEscada = false;

    static const std::vector<Ref<CarroDoEletricista>>& Todos();

    const std::string& Nome() const;
    Vec3 Posicao() const { return transform()->position(); }
    Ref<KelsaCarIntegration::VektDriveSource> Fonte();
    bool SendoDirigido();
    bool Parado();
    float RaioDaEscada() const { return std::max(m_RaioDaEscada, 1.0f); }
    Ref<SceneObject> EscadaNoTeto();
    bool ComEscada();
    void MostrarEscadaNoTeto(bool ligada);
    Vec3 PontoDaEscada();
    float DistanciaAte(Vec3 ponto) const;
    /// Once; again only when asked.
    void MedirACaixa();

    void onEnable();
    void onDisable();
};

} // namespace KelsaEletricista
