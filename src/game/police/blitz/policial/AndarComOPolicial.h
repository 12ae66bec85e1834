#pragma once

#include "engine/Prelude.h"

#include "engine/physics/Queries.h"

namespace engine {
class AnimationClip;
class Animator;
class ClipMixer;
} // namespace engine

namespace onfoot {
class CharacterMotor;
}

namespace KelsaGuincho {

/// Walks the player's own character like a person escorted by an officer: the officer's idle and walk clips drive
/// his body and code moves it to the goals the impound scene names, around obstacles, ending with a heading. The
/// player's own animation and root motion come back with `Desligar`.
class AndarComOPolicial {
public:
    static constexpr float k_Giro = 300;

    /// None, with a warning, when a piece is missing; the player then walks with his own animation.
    static std::unique_ptr<AndarComOPolicial> Ligar(Ref<onfoot::CharacterMotor> locomocao, Ref<Animator> anim,
                                                    Asset<AnimationClip> parado, Asset<AnimationClip> andando);

    AndarComOPolicial(const AndarComOPolicial&) = delete;
    AndarComOPolicial& operator=(const AndarComOPolicial&) = delete;
    ~AndarComOPolicial();

    /// Stops within `chegada` metres (at least 0.1), then turns to the horizontal facing of `rumo`.
    void IrPara(Vec3 destino, Quat rumo, float chegada);
    void Passo(float dt);
    void Parar() { m_Indo = false; }
    bool Indo() const { return m_Indo; }
    float Velocidade() const { return m_Velocidade; }
    void Desligar();

private:
    AndarComOPolicial() = default;
    float Chao(Vec3 p);

    std::shared_ptr<ClipMixer> m_Mistura;
    float m_Andar = 0;
    Ref<onfoot::CharacterMotor> m_LocomocaoDoJogador;
    Ref<Transform> m_Corpo;
    bool m_RaizMovidaAntes = false;
    float m_Velocidade = 1.4f;
    Vec3 m_Destino{};
    Quat m_RumoFinal = Quat::identity();
    float m_Chegada = 0.3f;
    bool m_Indo = false;
    int m_LadoDoDesvio = 1;
    std::array<RayHit, 8> m_Toques{};
};

} // namespace KelsaGuincho
