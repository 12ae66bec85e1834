#pragma once

#include "engine/Prelude.h"

namespace engine {
class Camera;
class Collider;
} // namespace engine

namespace ZavivuvAzuv {

/// The player's recent path, a ring of points about 4 m apart, and the search for a spawn place on the police
/// navigation mesh, off screen and free. Nothing here allocates but a failed search's summary.
class RastroDoJogador {
public:
    static constexpr int k_Max = 160;
    static constexpr float k_Passo = 4;

    /// Name of the object that last occupied a candidate place.
    static inline Static<std::string> UltimoOcupante{"-"};
    /// Why the last search failed.
    static inline Static<std::string> UltimaRecusa{"-"};

    /// The player's position this frame.
    static void Registrar(Vec3 p);
    static void Limpar();
    static int Quantidade();
    /// So many steps back from the newest point (0 is the newest); 0 <= iDoFim < Quantidade.
    static Vec3 Ponto(int iDoFim);
    /// The trail from where a chaser at `de` joins it up to the newest point, oldest first, written into `saida`
    /// from `inicio`. Returns how many were written; `comprimento` is the way from `de` along them.
    static int CopiarDesde(Vec3 de, float raioJuncao, std::span<Vec3> saida, int inicio, float& comprimento,
                           bool exigirNavMesh);
    /// A place dMin..dMax metres from the player for a police unit: on the road area of the police mesh, off
    /// screen, clear of other units and free. `ignorar` is the unit being moved, whose own colliders do not count.
    /// `rumo` is the level way a unit placed there should face.
    static bool AcharLugar(Vec3 jogador, float dMin, float dMax, LayerMask mascara, const SceneObject* ignorar,
                           Vec3& pos, Quat& rot, Vec3& rumo);
    /// Tests one candidate place near p, facing `frente`.
    static bool Serve(const Camera* cam, LayerMask mascara, const SceneObject* ignorar, bool exigirForaDaTela,
                      Vec3& pos, Quat& rot, Vec3 p, Vec3 frente);

    /// Of the last search: candidates tested, and refused for want of the mesh, on screen, near a unit, occupied.
    struct Contagem {
        int Testados = 0, SemNavMesh = 0, NaTela = 0, ViaturaPerto = 0, Ocupado = 0;
    };
    static Contagem UltimaBusca();

    static void Zerar();
};

} // namespace ZavivuvAzuv
