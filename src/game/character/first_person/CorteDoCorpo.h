#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
class Material;
class Mesh;
class SkinnedMeshRenderer;
} // namespace engine

namespace KelsaPersonagem {

/// Takes the trunk out of a character's meshes, for a camera at his eyes. It swaps in copies that lack those triangles.
class CorteDoCorpo {
public:
    struct Regras {
        /// Cuts the vertices whose weight on the trunk's bones is above the limit of their nearer limb.
        bool tronco = false;
        float limiarDoBraco = 0.5f;
        float limiarDaPerna = 0.5f;
        bool soDoCotovelo = false; ///< The upper arms count as trunk.
        /// Cuts the vertices that lie in a box, in the present pose.
        bool comCaixa = false;
        Mat4 caixa;
        Vec3 tamanhoDaCaixa;
    };

    static Mat4 Caixa(const Transform& peito, Quat rumo, Vec3 centro);

    bool Ligado() const { return !m_Trocas.empty(); }
    /// Replaces any earlier cut. Returns how many triangles went.
    int Ligar(Ref<Animator> animador, const Regras& regras);
    void Desligar();
    /// Also drops the copies that were kept for the next cut.
    void Liberar();

private:
    struct Troca {
        Ref<SkinnedMeshRenderer> Pele;
        Asset<Mesh> Original;
        Asset<Mesh> Cortada;
        std::vector<Asset<Material>> Materiais; ///< Those of before the cut.
    };

    int Cortar(Ref<SkinnedMeshRenderer> pele, const std::vector<bool>& marcados, bool avulsa);
    /// The one mesh that every pose is baked into.
    Mesh& Assada();

    std::vector<Troca> m_Trocas;
    /// By source mesh.
    std::unordered_map<Asset<Mesh>, Asset<Mesh>> m_Copias;
    std::shared_ptr<Mesh> m_Assada;
};

} // namespace KelsaPersonagem
