#pragma once

#include "engine/animation/HumanPose.h"
#include "game/bike/hands/ManetesDaMoto.h"

namespace KelsaBikeIntegration {

/// What the hands need to know of one rider model's fingers, measured once and shared by every bike he rides: the
/// finger, hand and arm bones, five local poses per finger bone driven by the finger muscles, each joint's bending
/// axis, each bone's length and direction, and a few points on the skin of each bone.
///
/// Bone slot: hand × 15 + finger × 3 + phalanx (thumb first, proximal first).
class ManetesDaMoto::DedosDoPiloto {
public:
    Ref<Animator> Animador;
    int Versao = 0;
    bool TemDedos = false;
    bool TemPele = false;
    bool PeleLida = false;
    std::array<Ref<Transform>, 30> Ossos;
    std::array<Ref<Transform>, 2> Maos, Antebracos, Bracos;
    std::array<Quat, 30> PoseFirme{}, PoseApertada{}, PoseSolta{}, Reto{};
    /// Unit bending axis in the straight local frame; zero when not measured.
    std::array<Vec3, 30> Eixo{};
    /// Each bone straight, turned by no degrees about its axis, as `Local` gives it.
    std::array<Quat, 30> RetoNoEixo{};
    std::array<float, 30> GrausDoMusculo{};
    /// To the next joint, or to the fingertip, in the bone's own frame.
    std::array<Vec3, 30> Seg{};
    std::array<bool, 10> Completo{};
    /// Per finger, the other fingers (bit = finger) whose bones weigh at least 0.1 on its skin.
    std::array<int, 10> Vizinhos{};
    /// Skin points, [PeleInicio, PeleFim) per bone slot, then the two palms. Each has up to four table bones (0..14 the
    /// hand's finger bones, 15 the hand; -1 unused) with their weights and the point in each one's frame, and a radius:
    /// 0 for a vertex of the skin, `RaioSemPele` for a point made up along a bone without skin.
    std::vector<int> PeleOsso;
    std::vector<float> PelePeso;
    std::vector<Vec3> PeleNoOsso;
    std::vector<float> PeleRaio;
    std::array<int, 32> PeleInicio{}, PeleFim{};

    /// Skin vertices nearer than this to one already kept for a bone count once.
    static constexpr float k_Repetido = 0.0005f;

    /// A skin vertex kept for one bone slot.
    struct Vertice {
        int Dono = 0;
        Vec3 NoDono;
        int Quantos = 0;
        std::array<int, 4> O{-1, -1, -1, -1};
        std::array<float, 4> W{};
        std::array<Vec3, 4> P{};
    };

    /// Muscle index per side (0, 20), finger (× 4) and part; -1 when absent.
    static const std::array<int, 40>& AcharMusculos();

    bool Preparar(Ref<Animator> animador, bool comPele = true);
    /// Marks the skin read and which fingers are usable.
    void LerAPele();
    /// Points on each finger bone and palm where the rider's skin lies, read from his skinned meshes (worn outfit
    /// pieces skipped); a finger bone without skin gets three along its length.
    void LerPele();
    static float MaiorPeso(const std::array<float, 4>& pesos);

    /// Writes a whole-hand preset into a muscle array.
    static void PorNaMao(std::span<float> m, Vec4 indicador, Vec4 medio);
    /// `curva` is the share of a finger's whole bend that a curl of -1 spends; 1 for the measuring poses.
    static void PorNoDedo(std::span<float> m, int dedo, Vec4 v, float curva = 1);
    static float Afastamento(int dedo);

private:
    void MedirSegmento(int i);
    void Aplicar(const HumanPose& pose, std::array<Quat, 30>& destino) const;
};

} // namespace KelsaBikeIntegration
