#pragma once

#include "engine/Prelude.h"

namespace engine {
class Mesh;
struct MeshData;
} // namespace engine

namespace KelsaPersonagem {

/// A three-door wardrobe standing where the player changes clothes, its front towards +z and its back against the
/// wall at z = -0.3. One mesh, made in code, serves every such piece of furniture: body and doors, handles, and the
/// carcass's front behind the doors, one material each.
class MovelDoGuardaRoupa : public Behaviour {
public:
    static constexpr float k_Ladrilho = 1.2f; ///< Metres of one texture tile.

    static Asset<Mesh> Malha();

    void onEnable();

private:
    /// Gathers the boxes' faces into the three sub-meshes.
    class Caixas {
    public:
        explicit Caixas(MeshData& dados) : m_Dados(dados) {}
        /// `frente` >= 0 sends the front face to that sub-mesh; a lying box turns the grain by 90 degrees.
        void Caixa(int sub, Vec3 a, Vec3 b, int frente, bool deitado);
        void Puxador(float x, float y, float z);

    private:
        void Face(int sub, Vec3 c, Vec3 n, Vec3 u, Vec3 v, bool deitado);

        MeshData& m_Dados;
    };

    static Asset<Mesh> Montar();
};

} // namespace KelsaPersonagem
