#pragma once

#include "engine/Prelude.h"

#include "engine/animation/HumanBone.h"

namespace engine {
class Animator;
class HumanPoser;
struct HumanPose;
} // namespace engine

namespace KelsaPersonagem {

/// The recorded gesture of putting a helmet on with both hands, as muscle curves that fit any body.
class PoseDoCapacete : public Resource {
public:
    static constexpr const char* Caminho = "Capacete/PoseDoCapacete";

    float QuadrosPorSegundo = 30;
    int Quadros = 0;
    /// Frame-major: muscle m of frame f is at f × the muscle count + m.
    std::vector<float> Musculos;
    /// When the helmet is on the head in the recording; nothing reads it.
    float NaCabecaEm = 0.75f;

    /// Null while the game has none at that resource path.
    static Asset<PoseDoCapacete> Carregar(const std::string& caminho);
    float Duracao() const;
    bool Valida() const;
    /// A muscle at t seconds, between frames linearly.
    float Musculo(int musculo, float t) const;
};

/// The finger poses that the gestures blend between.
enum class PoseDosDedos : int32_t { Pega = 0, Aponta = 1, Aperta = 2 };

/// That gesture baked on one character: the arm bones frame by frame against their parents, three finger poses, each
/// elbow's neutral hinge and where each hand's fingertip and palm lie. Its bones point into his skeleton, and every
/// operation checks a bone before it uses it, so a character that lost bones only loses their part of the gesture.
class PoseGravadaDoCapacete {
public:
    static constexpr float k_PontaSobreOMeio = 0.9f;
    static constexpr float k_PeleDaPalma = 0.013f;

    Ref<Animator> Animador;
    float Duracao = 0;
    bool TemDedos = false;

    /// Null when it cannot be baked on that character, with a warning when posing him failed. The skeleton is back as
    /// it was when this returns.
    static std::shared_ptr<PoseGravadaDoCapacete> Gravar(const Ref<Animator>& animador, const PoseDoCapacete& pose);
    /// A unit vector at a right angle to v.
    static Vec3 Perpendicular(Vec3 v);

    // Queries; `lado` is 0 for the left and 1 for the right everywhere.

    Ref<Transform> Osso(HumanBone osso) const;
    bool TemBracoNeutro(int lado) const { return m_TemNeutro[size_t(lado)]; }
    /// The elbow's hinge axis in upper-arm space.
    Vec3 EixoDaDobradica(int lado) const { return m_Dobradica[size_t(lado)]; }
    Quat MaoNeutra(int lado) const;
    Vec3 DedosDaMao(int lado, Quat mao) const { return mao * m_DedosL[size_t(lado)]; }
    /// The hand's world rotation that points its fingers and palm that way.
    Quat RotacaoDaMao(int lado, Vec3 dedos, Vec3 palma) const;
    /// The index fingertip from the wrist, from pointing (0) to pressing (1).
    Vec3 PontaDoIndicador(int lado, Quat mao, float mistura) const;
    Vec3 CentroDaPalma(int lado, Quat mao) const { return mao * m_Centro[size_t(lado)]; }

    // Pose writers, after the frame's animation.

    void AplicarBraco(int lado, float tClip, float pesoOmbro, float pesoBraco, float pesoMao);
    void AplicarDedos(int lado, PoseDosDedos a, PoseDosDedos b, float mistura, float peso);
    /// Bows the neck and head about a world axis, four tenths in the neck.
    void Inclinar(Vec3 eixo, float graus);
    /// Rolls the arm towards the recorded elbow hinge; returns the roll in degrees.
    float EndireitarOBraco(int lado, float peso);

    // Solvers.

    /// Two bones reaching for a target, bent towards a pole, with a soft limit near full stretch.
    static void DoisOssosComPolo(const Ref<Transform>& a, const Ref<Transform>& b, const Ref<Transform>& c, Vec3 alvo,
                                 Vec3 dirPolo, float pesoPolo, Vec3& dobraAnterior);
    /// Where the elbow goes for a straight wrist that puts the fingertip on `ponta`.
    static Vec3 CotoveloComPunhoReto(Vec3 ombro, Vec3 ponta, float la, float lb, Vec3 dirPolo);
    /// Gives part of the hand's twist to the forearm, then sets the hand.
    static void DividirTorcao(const Ref<Transform>& antebraco, const Ref<Transform>& mao, Quat rotacaoFinal,
                              Quat rotacaoDepoisDoIK, float fracao);
    /// The hand rotation bent at most `graus` away from the forearm.
    Quat PunhoNoLimite(int lado, Quat mao, Vec3 dirAntebraco, float graus) const;

    /// A bone's local pose, put back after baking.
    struct OssoSalvo {
        Ref<Transform> osso;
        Vec3 posicao;
        Quat rotacao;
    };

private:
    static std::shared_ptr<PoseGravadaDoCapacete> GravarEm(const Ref<Animator>& animador, const PoseDoCapacete& pose,
                                                           std::vector<OssoSalvo>& salvos);
    void MedirOBracoNeutro(HumanPose& pose, const HumanPoser& poser);
    void GravarDedos(PoseDosDedos qual, HumanPose& pose, const HumanPoser& poser);
    void MedirAPontaApertando(float escala);
    void MedirAsMaos(float escala);
    Vec3 PontaDoIndicadorNoMundo(int lado, float escala) const;
    float EscalaDoCorpo() const;
    static void AcharMusculos();

    int m_Quadros = 0;
    float m_Fps = 30;
    std::vector<Quat> m_Rel;
    std::array<Ref<Transform>, 8> m_Ossos;
    std::array<Ref<Transform>, 8> m_Pais;
    std::array<std::array<Quat, 30>, 3> m_Dedos{};
    std::array<Ref<Transform>, 30> m_Falanges;
    std::array<Vec3, 2> m_DedosL{};
    std::array<Vec3, 2> m_PalmaL{};
    std::array<Vec3, 2> m_Ponta{};
    std::array<Vec3, 2> m_Centro{};
    std::array<Vec3, 2> m_PontaAperta{};
    std::array<bool, 2> m_TemPontaAperta{};
    std::array<Quat, 2> m_DoModeloDaMao{};
    Ref<Transform> m_Pescoco, m_Cabeca;
    std::array<Vec3, 2> m_Dobradica{};
    std::array<Quat, 2> m_AntebracoNeutro{};
    std::array<float, 2> m_DobraNeutra{};
    std::array<Quat, 2> m_MaoNeutra{};
    std::array<bool, 2> m_TemNeutro{};
};

} // namespace KelsaPersonagem
