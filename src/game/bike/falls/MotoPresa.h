#pragma once

#include "engine/Prelude.h"

#include "engine/physics/Queries.h"
#include "game/jobs/dispatch/EstadoDoJogador.h"

namespace engine {
class RigidBody;
}
namespace onfoot {
class CharacterMotor;
}

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// Offers to pull free a parked bike that the player on foot beside it cannot get on from either side, and stands it
/// up on flat ground nearby where it fits; failing that, it goes back to where it was last ridden.
class MotoPresa : public Behaviour {
public:
    static constexpr std::array<float, 7> k_Aneis{1.6f, 2.4f, 3.2f, 4.2f, 5.4f, 6.8f, 8.0f};
    static constexpr int k_Direcoes = 16;

    float m_Alcance = 4;      ///< m
    float m_Paciencia = 2;    ///< s seen stuck before the offer
    float m_ParadaMinima = 3; ///< s without rider
    float m_RaioDaBusca = 8;  ///< m

    static Ref<MotoPresa> Instancia();
    static void NoBoot();
    static void CriarSozinho();

    /// Turns the offer on or off by hand.
    void Pedir(bool pedir);
    void Puxar();
    /// Watches that bike as the stuck one from now, as a look that found it would.
    void Vigiar(Ref<LqmBikeDriveSource> moto);
    bool Pedindo() const { return m_Pedindo; }
    Ref<LqmBikeDriveSource> Presa() const { return m_Presa; }
    /// A flat, free place near the player where the bike fits, with the heading to stand it at.
    bool AcharLugarLivre(const LqmBikeDriveSource& moto, Ref<Transform> jogador, Vec3& chao, float& yaw);

    void onCreate();
    void onDestroy();
    void onUpdate();

private:
    Ref<LqmBikeDriveSource> MotoPresaPerto();
    bool Cabe(Vec3 chao, float yaw, LayerMask solida, LayerMask mascaraDoChao, const RigidBody* corpo,
              const Transform* jogador);
    bool Ocupado(const Probe& forma, LayerMask solida, const RigidBody* corpo, const Transform* jogador);

    Ref<LqmBikeDriveSource> m_Presa;
    float m_PresaDesde = -1;
    bool m_Pedindo = false;
    Callback<> m_Puxar;
    std::optional<KelsaDelivery::EstadoDoJogador> m_Jogador;
    float m_ProximaOlhada = 0;
    Ref<onfoot::CharacterMotor> m_Locomocao;
};

} // namespace KelsaBikeIntegration
