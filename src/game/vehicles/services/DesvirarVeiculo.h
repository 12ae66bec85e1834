#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
}

namespace KelsaVeiculos {

/// Lifts capsized cars and loose trailers back onto their wheels once they lie still, one at a time.
class DesvirarVeiculo : public Behaviour {
public:
    static void CriarSozinho();
    /// For code that is about to move the body itself: lets go of it, and restarts its timer.
    static void Esquecer(Ref<RigidBody> corpo);

    void onPhysicsStep();

private:
    void RefazerALista();
    void Comecar(Ref<RigidBody> corpo);
    void Animar();
    void Soltar();

    std::vector<Ref<RigidBody>> m_Corpos;
    std::unordered_map<Ref<RigidBody>, float> m_ViradoDesde; ///< Physics time.
    float m_ProximaLista = 0;

    Ref<RigidBody> m_Animando;
    float m_Progresso = 0;
    Pose m_Inicial;
    Pose m_Final;
    std::optional<Vec3> m_UltimaMandada;
};

} // namespace KelsaVeiculos
