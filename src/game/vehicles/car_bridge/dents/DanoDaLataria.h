#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
}

namespace KelsaCarIntegration {

class PecaDanificavel;

/// On a car's rigid body: a hard hit turns the panel there to its dented look.
class DanoDaLataria : public Behaviour {
public:
    /// While set, as it is in the game, collisions dent nothing.
    static inline Static<bool> k_NaoAmassaMais{true};

    float m_ImpulsoMinimo = 2500; ///< N·s, summed over a physics step.
    float m_RaioDeBusca = 0.4f;
    float m_NormalVerticalIgnorada = 0.7f; ///< Hits on the floor and the roof do not count.
    bool m_Log = false;

    void Reparar();
    void AmassarTudo();
    /// The nearest intact panel within the search radius.
    Ref<PecaDanificavel> MaisPerto(Vec3 ponto) const;

    void onCreate();
    void onContactBegin(const Contact& contato);

private:
    Ref<PecaDanificavel> DoColisor(Ref<Collider> colisor) const;

    std::vector<Ref<PecaDanificavel>> m_Pecas;
    Ref<RigidBody> m_Corpo;
    float m_ImpulsoDoPasso = 0;
    float m_QuandoSomou = -1;
};

} // namespace KelsaCarIntegration
