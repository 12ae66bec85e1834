#pragma once

#include "engine/Prelude.h"

#include "engine/animation/HumanBone.h"
#include "engine/physics/Queries.h"

namespace engine {
class Animator;
}
namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaBikeIntegration {

/// Keeps a fallen rider on the ground and out of walls: after all animation it tilts his body to the slope, lifts it
/// out of the ground, holds it on this side of walls the fall clip carried it through, pushes it out of solids and
/// puts his feet down. It fades out once the fall ends.
class CorpoCaidoNoChao : public Behaviour {
public:
    static constexpr int kOrder = 16000; // After the bridge and the tip-over have posed him.

    struct Osso {
        HumanBone Qual;
        float Raio;
    };
    static constexpr std::array<Osso, 16> k_Ossos{{
        {HumanBone::Hips, 0.14f},
        {HumanBone::Spine, 0.13f},
        {HumanBone::Chest, 0.15f},
        {HumanBone::Head, 0.12f},
        {HumanBone::LeftUpperArm, 0.07f},
        {HumanBone::RightUpperArm, 0.07f},
        {HumanBone::LeftLowerArm, 0.06f},
        {HumanBone::RightLowerArm, 0.06f},
        {HumanBone::LeftHand, 0.05f},
        {HumanBone::RightHand, 0.05f},
        {HumanBone::LeftUpperLeg, 0.09f},
        {HumanBone::RightUpperLeg, 0.09f},
        {HumanBone::LeftLowerLeg, 0.07f},
        {HumanBone::RightLowerLeg, 0.07f},
        {HumanBone::LeftFoot, 0.06f},
        {HumanBone::RightFoot, 0.06f},
    }};

    struct Corpo {
        Ref<SceneObject> Piloto;
        Ref<Animator> Animador;
        std::array<Ref<Transform>, 16> Ossos;
        Vec3 Deslocamento;
        Quat Giro;
        float Peso = 0;
        float FimDaQueda = -1;
        float MaiorTravessia = 0;
        std::string ParedeDaTravessia;
    };

    bool ligado = true;
    float inclinacaoMaxima = 35;
    float folga = 0.01f;
    float deslocamentoMaximo = 1.5f;
    float voltaDoDeslocamento = 1.5f;
    float tempoParaSumir = 0.3f;
    bool pesNoChao = true;
    float alturaDoTornozelo = 0.143f;
    float quantoAbaixarOPe = 0.3f;
    float folgaDoPe = 0.03f;
    float quadrilQueJaLevantou = 0.65f;
    float alturaDaTravessia = 0.45f;
    float travessiaMaxima = 4;

    /// The point, or where a wall stops a sphere on its way there from the character.
    static Vec3 SemAtravessar(Ref<LqmBikeDriveSource> ponte, Ref<SceneObject> personagem, Vec3 ponto, float raio);
    /// Tells of the deepest wall that a fall's clip carried the body into.
    static void LogDaTravessia(const Corpo& corpo, const LqmBikeDriveSource& ponte);
    static Ref<CorpoCaidoNoChao> Instancia();
    static void NoBoot();
    static void CriarSozinho();

    const Corpo* CorpoDe(Ref<LqmBikeDriveSource> ponte) const;

    void onCreate();
    void onDestroy();
    void onLateUpdate();

private:
    LayerMask Mascara(const LqmBikeDriveSource& ponte) const;
    bool DeFora(const Collider* colisor, const Corpo& corpo, const LqmBikeDriveSource& ponte) const;
    bool ContinuaARampa(Vec3 q, Vec3 o) const;
    void Resolver(Corpo& corpo, Ref<SceneObject> piloto);
    void Corrigir(Corpo& corpo, const LqmBikeDriveSource& ponte, float dt);
    bool SomarNormal(Vec3 ponto, const Corpo& corpo, const LqmBikeDriveSource& ponte, LayerMask mascara, Vec3& soma);
    Vec3 Travessia(Corpo& corpo, const LqmBikeDriveSource& ponte, LayerMask mascara);
    void EncostarOsPes(const Corpo& corpo, const LqmBikeDriveSource& ponte, LayerMask mascara);
    static void DoisOssos(Transform& raiz, Transform& meio, Transform& fim, Vec3 alvo);
    static float ParedeNoCaminho(Vec3 origem, Vec3 direcao, float distancia, float raio, LayerMask mascara,
                                 const Transform* piloto, const Transform* moto, Ref<Collider>& parede);
    const RayHit* PrimeiroToque(Vec3 de, float alcance, LayerMask mascara);

    Transient<std::unordered_map<Ref<LqmBikeDriveSource>, Corpo>> m_Corpos;
    std::vector<Ref<LqmBikeDriveSource>> m_Motos;
    std::array<Ref<Collider>, 16> m_Toques;
    std::array<RayHit, 16> m_Raios;
    LayerMask m_Mascara = 0;
};

} // namespace KelsaBikeIntegration
