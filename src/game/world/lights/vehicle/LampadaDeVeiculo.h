#pragma once

#include "engine/Prelude.h"

namespace engine {
class Camera;
class LensFlare;
class Light;
class Mesh;
class MeshRenderer;
class Shader;
class Texture;
} // namespace engine

namespace KelsaLuzes {

/// One lamp of a vehicle, shining along its forward axis: a glow that faces the camera and fades towards `Alvo`.
class LampadaDeVeiculo : public Behaviour {
public:
    float Alvo = 0; ///< 1 is normal, 2 the most.
    Color cor = Color::white();
    float brilhoDoFlare = 1.5f;
    bool rapida = false; ///< Fades twice as fast.

    /// `tamanhoDoBrilho` is in metres; 0 derives it from `brilhoDoFlare`.
    static Ref<LampadaDeVeiculo> Criar(Ref<Transform> pai, std::string nome, Vec3 posicaoLocal, Quat rotacaoLocal,
                                       Color cor, float brilhoDoFlare, float tamanhoDoBrilho);
    float Nivel() const { return m_Atual; }

    static float TamanhoDoBrilho(float brilhoDoFlare);
    /// The local scale at which a unit quad under `pai` measures `lado` metres.
    static Vec3 EscalaEmMetros(const Transform& pai, float lado);
    static Asset<Mesh> Quadrado();
    static Asset<Shader> ShaderDoBrilho();
    static Asset<Texture> ImagemDaLuz();

    void onCreate();
    void onEnable();
    void onLateUpdate();
    void onDisable();

private:
    void AntesDoDesenho(Camera& camera);
    void CriarOBrilho();
    void Brilhar(const Camera* olho, Color ganho);
    void AtualizarFlare(const Camera* olho, Color ganho);

    float m_Atual = 0;
    float m_Lado = 0;
    Ref<Light> m_Luz;
    Ref<LensFlare> m_Flare;
    Ref<MeshRenderer> m_Brilho;
    Vec3 m_EscalaDoPai = Vec3::one();
    /// The eye the glow was last turned to, where it stood then.
    Ref<Camera> m_Olho;
    Pose m_PoseDoOlho;
};

} // namespace KelsaLuzes
