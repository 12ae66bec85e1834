#pragma once

#include "engine/Prelude.h"
#include "engine/animation/HumanBone.h"

namespace engine {
class Animator;
}

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// Keeps the hands that a trick leaves on the bars locked on their grips: after the trick poses have bent the body,
/// it bends the torso and pulls the body towards the bar, keeps the feet where they were, and solves the arms.
class MaoNaManoplaNaManobra : public Behaviour {
public:
    static constexpr int kOrder = 15290; // After the trick, rear-lift and burnout poses.

    static constexpr float k_Alcance = 0.98f;      ///< Of an arm's length that counts as reachable.
    static constexpr float k_TroncoMaximo = 25;    ///< Degrees a frame.
    static constexpr float k_CorpoMaximo = 0.3f;   ///< Metres a frame.
    static constexpr float k_Tolerancia = 0.0005f; ///< Metres of hand error that need no fix.
    static constexpr float k_ToleranciaDoGiro = 1; ///< Degrees.

    /// Degrees bent to bring the shoulder within reach of the target.
    static float DobrarOTronco(Transform* lombar, Transform* peito, const Transform* ombro, Vec3 alvo, float alcance,
                               float teto);
    /// Metres moved, along `direcao` when it is given, to bring the shoulder within reach.
    static float LevarOCorpo(Transform* corpo, const Transform* ombro, Vec3 alvo, float alcance, Vec3 direcao,
                             float teto);
    static void Resolver(Transform& raiz, Transform& meio, Transform& ponta, Vec3 alvo, Quat giro);

    void onLateUpdate();

private:
    struct Ossos {
        Ref<Animator> Animador;
        Ref<Transform> Modelo, Lombar, Peito, Cabeca;
        std::array<std::array<Ref<Transform>, 3>, 4> Cadeias;
        bool Validos = false;
        void Resolver(Ref<Animator> animador);
    };

    void Travar(Ref<LqmBikeDriveSource> moto);
    int PiorBraco(const Ossos& o, Vec3 deslocamento, float& falta) const;

    Transient<std::vector<std::pair<Ref<LqmBikeDriveSource>, Ossos>>> m_Ossos;
    std::vector<Ref<LqmBikeDriveSource>> m_Motos;
    std::array<bool, 2> m_Segura{};
    std::array<Vec3, 2> m_Ideal{};
    std::array<Quat, 2> m_GiroIdeal{};
    std::array<float, 2> m_Braco{};
    std::array<float, 2> m_ErroAntes{};
    std::array<float, 2> m_Pedido{};
    std::array<Vec3, 3> m_PosicaoSalva{};
    std::array<Quat, 3> m_GiroSalvo{};
};

} // namespace KelsaBikeIntegration
