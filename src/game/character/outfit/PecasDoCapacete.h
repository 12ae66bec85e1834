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
    void Pintar(const Asset<Texture>& textura);
    /// Visor, chin bar and goggles.
    void FecharTudo(bool naHora);
    bool Tem(Capacete::Parte parte) const;
    void Definir(Capacete::Parte parte, bool aberta, bool naHora);
    void PorNaCamada(int camada);
};

} // namespace KelsaPersonagem
