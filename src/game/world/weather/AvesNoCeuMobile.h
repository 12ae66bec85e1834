#pragma once

#include "engine/Prelude.h"

namespace engine {
class Camera;
class MeshRenderer;
} // namespace engine

namespace KelsaClima {

/// A flock that crosses the view at dawn and at dusk.
class AvesNoCeuMobile : public Behaviour {
public:
    static void Criar();
    static void Reiniciar();

    void onCreate();
    void onUpdate();

private:
    static constexpr int k_Aves = 8;

    void Voar(const Camera& camera, float segundos);
    void RecriarBando(const Camera& camera);
    void AtualizarMalha(const Camera& camera);

    std::array<Vec3, k_Aves> m_Offsets; ///< Along the camera's axes.
    Ref<MeshRenderer> m_Renderer;
    Vec3 m_Centro;
    Vec3 m_Velocidade;
    float m_ProximaMalha = 0;
    float m_UltimaMalha = 0;
    float m_Visibilidade = 0;
    float m_AlphaEscrito = -1; ///< What the material was last given.
    int m_Sentido = 1;         ///< 1 towards the camera's right, -1 towards its left.
    bool m_BandoCriado = false;
};

} // namespace KelsaClima
