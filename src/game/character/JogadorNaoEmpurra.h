#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
struct PendingContact;
} // namespace engine

namespace onfoot {
class CharacterMotor;
}

namespace KelsaPersonagem {

/// Keeps the walking player from shoving parked vehicles and horses about. A moving vehicle still hits him.
class JogadorNaoEmpurra : public Behaviour {
public:
    static void NoBoot();
    static void CriarSozinho();

    void onCreate();
    void onUpdate();

private:
    void AoModificarContatos(PendingContact& contato) const;
    void PrepararColisores(Ref<SceneObject> jogador);
    void ListarVeiculos();
    void Oferecer(const RigidBody* corpo);
    void ProtegerOsCavalos();

    Ref<SceneObject> m_JogadorVisto;
    Ref<onfoot::CharacterMotor> m_Locomocao;
    Ref<RigidBody> m_Corpo;
    bool m_Montado = false;
    std::vector<EntityId> m_Veiculos; ///< The bodies that he passes through, sorted.
    std::vector<Ref<onfoot::CharacterMotor>> m_Personagens;
    bool m_ProcurarPersonagens = true;

    // Unscaled times.
    float m_Proxima = 0;
    float m_ProximosColisores = 0;
    float m_ProximoCavalo = 0;
};

} // namespace KelsaPersonagem
