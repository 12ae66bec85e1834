#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
} // namespace engine

namespace KelsaBikeIntegration {

/// The oil that broken engines leave on the road: every stain of every bike in one ring of quads, aged by the shader.
class ManchasDeOleo : public Behaviour {
public:
    static constexpr int k_Manchas = 96;
    static constexpr float k_Vida = 240;
    static constexpr std::string_view k_Shader = "KelsaManchaDeOleo";
    static constexpr float k_CrescePorGota = 0.007f;
    static constexpr float k_PocaMaxima = 0.17f;

    /// Null when the shader is missing, which is warned of once.
    static Ref<ManchasDeOleo> Garantir();
    /// Where a drop landed: `frente` along the ground, `rapidez` its speed along the ground when it fell, m/s.
    void Pingar(Vec3 ponto, Vec3 normal, Vec3 frente, float rapidez);
    static void Zerar();

    void onLateUpdate();
    void onDestroy();

    int Cabeca() const { return m_Cabeca; }
    float Raio() const { return m_Raio; }
    float Forca() const { return m_Forca; }
    bool Visivel() const;
    const Asset<Mesh>& Malha() const { return m_Malha; }

private:
    void Montar();
    void Escrever(int slot, Vec3 centro, Vec3 normal, Vec3 frente, float meiaLargura, float meioComprimento,
                  float semente, float nascimento, float forca);

    static inline Static<Ref<ManchasDeOleo>> s_Instancia;
    static inline Static<bool> s_SemShader{false};

    Asset<Mesh> m_Malha;
    Asset<Material> m_Material;
    Ref<MeshRenderer> m_Render;
    int m_Cabeca = -1;
    bool m_Sujo = false;
    float m_UltimaEm = -1000;
    Vec3 m_Centro, m_Normal, m_Frente;
    float m_Raio = 0;
    float m_Semente = 0;
    float m_Forca = 0;
};

} // namespace KelsaBikeIntegration
