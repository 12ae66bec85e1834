#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
struct PendingContact;
} // namespace engine

namespace onfoot {
class CharacterMotor;
}

namespace ZavivuvAzuv {
class PoliceChaseForKqoVehicleAI;
}

namespace KelsaPersonagem {

/// Keeps the walking player from shoving parked vehicles and horses about. A moving vehicle still hits him.
class JogadorNaoEmpurra : public Behaviour {
public:
    static void NoBoot();
    static void CriarSozinho();

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    /// Reads only the published sets of bodies, and allocates nothing.
    static void AoModificarContatos(PendingContact& contato);
    void PrepararColisores(Ref<SceneObject> jogador);
    void ListarVeiculos();
    Ref<RigidBody> CorpoDaViatura(const Ref<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>& viatura);
    void Oferecer(const RigidBody* corpo);
    void ProtegerOsCavalos();

    Ref<SceneObject> m_JogadorDasPecas, m_JogadorVisto;
    Ref<onfoot::CharacterMotor> m_Locomocao;
    Ref<RigidBody> m_Corpo;
    bool m_Montado = false;
    std::vector<EntityId> m_Lista; ///< Built on each pass, and published when it differs.
    Transient<std::unordered_map<Ref<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>, Ref<RigidBody>>> m_CorpoDaViatura;
    std::vector<Ref<onfoot::CharacterMotor>> m_Personagens;

    // Unscaled times.
    float m_Proxima = 0;
    float m_ProximosColisores = 0;
    float m_ProximoCavalo = 0;
    float m_ProximosPersonagens = 0; ///< Infinite until a scene load or a new player asks for a scan.
};

} // namespace KelsaPersonagem
