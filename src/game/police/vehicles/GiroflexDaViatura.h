#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Shader;
} // namespace engine

namespace ZavivuvAzuv {

/// The flashing red and blue bar on a police vehicle's roof, built at run time on whatever model it has. After every
/// update it works out how strongly each lens glows as seen from the camera: a rotating beacon.
class GiroflexDaViatura : public Behaviour {
public:
    /// After the ride-along camera, so that the glow follows the camera's final place of the frame.
    static constexpr int kOrder = 32050;

    static constexpr float VoltasPorSegundo = 2.1f;
    static constexpr float DistanciaMaxima = 220;
    static inline const Color Vermelho{1.0f, 0.05f, 0.04f, 1.0f};
    static inline const Color Azul{0.1f, 0.28f, 1.0f, 1.0f};
    /// Words that mark the bar in a model.
    static inline const std::array<std::string_view, 4> k_NomesDaBarra{"girofl", "giroflex", "coplight", "lightbar"};
    static constexpr Vec3 k_PosicaoPadrao{0, 1.6f, 0.2f};
    static constexpr float k_MeiaPadrao = 0.34f;

    /// Road blocks switch their parked units on.
    bool Ligado = true;

    Ref<Transform> Barra() const { return m_Barra; }
    float MeiaLargura() const { return m_MeiaLargura; }
    float Fase() const { return m_Fase; }
    float ForcaVermelha() const { return m_ForcaVermelha; }
    float ForcaAzul() const { return m_ForcaAzul; }
    float DistanciaDaCamera() const { return m_DistanciaDaCamera; }
    /// Where the red lens's beam points this frame, level; the blue one's the other way.
    Vec3 Feixe() const { return m_Feixe; }
    bool Aceso() const { return m_Aceso; }
    const std::string& ComoAchou() const { return m_ComoAchou; }
    Ref<MeshRenderer> Lentes() const { return m_Lentes; }

    /// The lean frame of a police bike, else the vehicle's root.
    Ref<Transform> Referencia() const;
    void Montar();
    bool AcharABarra(Vec3& posicao, float& meiaLargura);
    bool CaixaDeTodoOVeiculo(Vec3& posicao, float& meiaLargura);
    void Apagar();

    static Asset<Shader> ShaderDasLentes();
    static Asset<Mesh> Malha();
    /// Glow for a beam cosine: a dim 0.16 facing away, 1.21 head on.
    static float Pico(float c) { return std::pow(math::max(c, 0.0f), 5.0f) * 1.05f + 0.16f; }
    static float Noite();
    static void NoBoot();

    void onCreate();
    void onLateUpdate();
    void onDestroy();

private:
    Ref<Transform> m_Barra;
    float m_MeiaLargura = k_MeiaPadrao;
    float m_Fase = 0;
    float m_ForcaVermelha = 0;
    float m_ForcaAzul = 0;
    float m_DistanciaDaCamera = 9999;
    Vec3 m_Feixe = Vec3::forward();
    bool m_Aceso = false;
    Ref<MeshRenderer> m_Lentes;
    Asset<Material> m_Material;
    float m_Defasagem = 0;
    Vec4 m_ForcasEnviadas{-1, -1, 0, 0};
    std::string m_ComoAchou = "?";
};

} // namespace ZavivuvAzuv
