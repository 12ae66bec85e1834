#pragma once

#include "engine/Prelude.h"

namespace engine {
class AnimationClip;
class Animator;
} // namespace engine

namespace ZavivuvAzuv {

/// Makes the arrested player surrender: hands up on a bike, hands on the head in a car, kneeling on foot. Clips
/// play on a hidden puppet, "Boneco da rendicao", whose muscles are copied onto him every frame, in unscaled time.
class PoseDeRendicao : public Behaviour {
public:
    static constexpr int kOrder = 15010;
    enum class Situacao { APe = 0, Moto = 1, Carro = 2 };

    static constexpr float k_Avanco = 0.32f;
    static constexpr float k_Raio = 0.4f;
    static constexpr float k_Pe = 0.55f;
    static constexpr float k_Cabeca = 1.0f;

    bool Ativa() const;
    Situacao Atual() const { return m_Atual; }

    /// The reason it cannot start, or empty when it started.
    static std::string Comecar(Ref<SceneObject> personagem, Situacao situacao);
    static void PararNo(const SceneObject* personagem);
    void Parar();

    void onLateUpdate();
    void onDestroy();

private:
    struct Estado;

    void Ligar(Ref<Animator> animador, Ref<SceneObject> modelo, Situacao situacao, Asset<AnimationClip> primeiro,
               Asset<AnimationClip> seguinte);

    bool m_Ativa = false;
    Situacao m_Atual = Situacao::APe;
    Transient<std::shared_ptr<Estado>> m_Estado;
};

} // namespace ZavivuvAzuv
