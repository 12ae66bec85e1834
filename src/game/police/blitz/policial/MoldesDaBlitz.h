#pragma once

#include "engine/Prelude.h"

namespace engine {
class AnimationClip;
class SoundClip;
} // namespace engine

namespace KelsaBlitz {

/// Builds once, lazily, what a road block is made of, and hands out copies: a cone measured from the driving
/// school's, a patrol car that stands still, an officer body, the officer's clips and two whistles made in code.
/// Templates sit under a switched-off holder, so they never show or simulate.
class MoldesDaBlitz {
public:
    static constexpr const char* CaminhoDoPolicial = "ZavivuvAzuv/Policia Militar/PolicialRig";
    static constexpr const char* CaminhoDaViatura = "ZavivuvAzuv/Patrulha Vezudore";
    static constexpr std::array<const char*, 4> k_NomesDosCones{"Cone", "Cone.001", "Cone.002", "Cone.003"};
    static constexpr int k_AmostrasPorSegundo = 22050;

    explicit MoldesDaBlitz(Ref<SceneObject> dono);
    MoldesDaBlitz(const MoldesDaBlitz&) = delete;
    MoldesDaBlitz& operator=(const MoldesDaBlitz&) = delete;

    bool TemCone();
    bool TemViatura();
    bool TemPolicial();

    /// `base_` is where the centre of the cone's base goes.
    Ref<SceneObject> NovoCone(Vec3 base_, float yaw, Ref<Transform> pai);
    Ref<SceneObject> NovaViatura(Vec3 pos, Quat rot, Ref<Transform> pai);
    /// The caller adds the `PolicialDaBlitz`.
    Ref<SceneObject> NovoPolicial(Vec3 pos, Quat rot, Ref<Transform> pai);

    /// Whether an idle clip is known; looks again on every call until one is.
    bool GarantirClipes();
    void GarantirApitos();
    void Destruir();

    const Asset<AnimationClip>& Parado() const { return m_Parado; }
    const Asset<AnimationClip>& Andando() const { return m_Andando; }
    const Asset<AnimationClip>& Correndo() const { return m_Correndo; }
    const Asset<SoundClip>& ApitoCurto() const { return m_ApitoCurto; }
    const Asset<SoundClip>& ApitoDuplo() const { return m_ApitoDuplo; }
    float AlturaDoCone() const { return m_AlturaDoCone; }

    /// Blasts are (start, end) pairs in seconds. Mono, 22,050 samples a second.
    static std::vector<float> AmostrasDoApito(std::span<const float> toques);
    static float Envelope(float t, float a, float b);

private:
    Ref<SceneObject> Cone();
    Ref<SceneObject> Viatura();
    Ref<SceneObject> Policial();
    bool MontarCone(Ref<SceneObject> cone);
    static Asset<SoundClip> Apito(std::string nome, std::span<const float> toques);
    template <class T> static void Desmontar(Ref<SceneObject> go);

    Ref<SceneObject> m_Guarda;
    Ref<SceneObject> m_Cone;
    Ref<SceneObject> m_Viatura;
    Ref<SceneObject> m_Policial;
    bool m_TentouCone = false;
    bool m_TentouViatura = false;
    bool m_TentouPolicial = false;
    Asset<AnimationClip> m_Parado;
    Asset<AnimationClip> m_Andando;
    Asset<AnimationClip> m_Correndo;
    Asset<SoundClip> m_ApitoCurto;
    Asset<SoundClip> m_ApitoDuplo;
    float m_AlturaDoCone = 0.67f;
    /// How far the patrol car's origin stands above the ground under its tyres.
    float m_AlturaDaViatura = 0;
};

} // namespace KelsaBlitz
