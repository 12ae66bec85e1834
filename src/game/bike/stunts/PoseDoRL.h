#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
}

namespace Brivo_Pro {
class BikerAnimationController;
class BrivoBikeController;
} // namespace Brivo_Pro

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;
class RLDaMoto;

/// Bends the rider in the rear lift: hips up and back, a torso that lags the pitch like a spring and leans into hard
/// braking, hands on the grips, feet on the pegs, knees to the tank and the head looking ahead.
class PoseDoRL : public Behaviour {
public:
    static constexpr int kOrder = 15150; // After the tricks, before the burnout pose.

    static Static<bool> ProvaCotoveloAntigo;
    /// Set by the bike tuning from the player's percentages.
    static Static<float> EscalaDaCompensacao, EscalaDaInercia, EscalaDoTrancoDoFreio, EscalaDaBunda;

    struct Corpo {
        Ref<Animator> Animador;
        Ref<Transform> Quadril, Coluna, Peito, Pescoco, Cabeca;
        std::array<std::array<Ref<Transform>, 3>, 4> Cadeias;
        std::array<Vec3, 4> PosicaoAntes{};
        std::array<Quat, 4> RotacaoAntes{};
        Vec3 OlharLocal;
        bool TemOlhar = false;
        float Peso = 0, Mola = 0, VelocidadeDaMola = 0, TroncoParado = 0, FreioLento = 0;
        float UltimoNoAr = -10;
        float Direcao = 0;
        Ref<Brivo_Pro::BikerAnimationController> Boneco;
        Ref<RLDaMoto> Rl;
        bool Procurou = false;

        void Zerar();
    };

    static float PesoDaPose(Ref<LqmBikeDriveSource> ponte);
    static bool EmManobra(Ref<LqmBikeDriveSource> ponte);
    static void NoBoot();
    static void CriarSozinho();

    void onLateUpdate();
    void onDestroy();

private:
    void Aplicar(Corpo& c, Ref<Animator> animador, Brivo_Pro::BrivoBikeController& moto, RLDaMoto& rl, float dt,
                 float ponte, bool soltar);
    static void GirarTronco(Corpo& c, float angulo, Vec3 eixo, float limite);
    static void PassarTorcaoAoAntebraco(Transform& antebraco, Transform& mao, Quat alvo, float peso);

    Transient<std::vector<std::pair<Ref<LqmBikeDriveSource>, Corpo>>> m_Corpos;
    std::vector<Ref<LqmBikeDriveSource>> m_Motos;
};

} // namespace KelsaBikeIntegration
