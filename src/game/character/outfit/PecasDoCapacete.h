#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/ModeloDeCapacete.h"

namespace engine {
class Texture;
} // namespace engine

namespace KelsaPersonagem {

/// The helmet object of one model: its hinged parts, paint and size.
class PecasDoCapacete : public Behaviour {
public:
    static Ref<PecasDoCapacete> Criar(const ModeloDeCapacete& modelo, Ref<Transform> pai);

    float MeiaLargura() const;
    const std::string& Modelo() const;
    /// The catalogue model it was built from; null for none.
    const ModeloDeCapacete* ModeloDoCatalogo() const;
    /// The liner's correction of the helmet on every head.
    Vec3 EscalaDaCorrecao() const;
    Vec3 DeslocamentoDaCorrecao() const;
    /// The part's hinge pivot in helmet space; zero without the part.
    Vec3 DobradicaNoCapacete(Capacete::Parte parte) const;
    /// The part's bounds in its closed position, in hinge space; false when it has no mesh.
    bool CaixaFechada(Capacete::Parte parte, Bounds& caixa) const;
    void Pintar(const Asset<Texture>& textura);
    /// Visor, chin bar and goggles.
    void FecharTudo(bool naHora);
    bool Tem(Capacete::Parte parte) const;
    void Definir(Capacete::Parte parte, bool aberta, bool naHora);
    void PorNaCamada(int camada);
};

} // namespace KelsaPersonagem
