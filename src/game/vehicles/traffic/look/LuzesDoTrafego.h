#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Shader;
} // namespace engine

class Qzt_CarController;

namespace KelsaVeiculos {

/// A traffic car's lamps at night: one small mesh of glows that the shader places, with no light source.
class LuzesDoTrafego : public Behaviour {
public:
    static constexpr int kOrder = 32050; // After the camera has moved.
    static constexpr float DistanciaMaxima = 160;

    /// The right-hand lamps, in the car's space. The indicators take their z from the other two.
    struct Lugares {
        Vec4 Frente, Tras, Seta;
    };

    // A template may bring its own renderer and places.
    Ref<MeshRenderer> m_RendererGravado;
    Vec4 m_FrenteGravada, m_TrasGravada, m_SetaGravada;

    /// Null when it is missing.
    static Asset<Shader> ShaderDasLampadas();
    static Asset<Mesh> Malha();
    /// A child "Lampadas" of the car, switched off. Null without the shader.
    static Ref<MeshRenderer> CriarRenderer(const SceneEntity& carro);
    static void NoBoot();

    /// Nothing when the body is too small to be a car.
    std::optional<Lugares> Medir() const;

    /// Those whose lamps are lit this frame, for what other light they throw.
    static const std::vector<Ref<LuzesDoTrafego>>& Acesas();
    /// How lit its headlights are, 0..1.
    float Farois() const { return m_Acesa; }
    /// Where its headlights' beam starts, between the two, in the world.
    Vec3 PontoDosFarois() const;

    void onCreate();
    void onLateUpdate();
    void onDisable();
    void onDestroy();

private:
    /// How far night has fallen for the lamps, 0..1; 0 too far from the camera.
    float Acendimento() const;

    Ref<Qzt_CarController> m_Qzt;
    Ref<MeshRenderer> m_Renderer;
    Asset<Material> m_Material;
    Vec4 m_ForcasEnviadas{-1, -1, -1, -1};
    Vec3 m_Frente;
    float m_Acesa = 0;
};

} // namespace KelsaVeiculos
