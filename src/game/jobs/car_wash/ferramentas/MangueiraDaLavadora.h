#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"

#include <array>
#include <functional>

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
} // namespace engine

namespace KelsaLavaRapido {

/// A flexible hose from a fixed exit to a moving tip: a chain of points under gravity, lying on the ground under it,
/// drawn as a tube into one mesh in world space. It parks itself when still and far from the camera.
class MangueiraDaLavadora : public Behaviour {
public:
    static constexpr int kOrder = 32700; // after the tools have placed the tip
    static constexpr int k_Pontos = 34;
    static constexpr int k_Lados = 8;
    static constexpr int k_Sub = 3;
    static constexpr int k_Iteracoes = 14;
    static constexpr float k_MetrosPorTextura = 0.5f;
    static constexpr int k_Curva = (k_Pontos - 1) * k_Sub + 1;
    static constexpr int k_PorAnel = k_Lados + 1;
    static constexpr int k_Vertices = k_Curva * k_PorAnel;
    static constexpr int k_Indices = (k_Curva - 1) * k_Lados * 6;
    static constexpr int Pontos = k_Pontos;

    Ref<Transform> Saida;
    Ref<Transform> Ponta;
    float Maximo = 15;
    float Raio = 0.012f;
    float Chao = 0;
    /// Moves a point out of obstacles; applied in every constraint pass.
    std::function<Vec3(Vec3)> Empurrar;

    void Montar(Asset<Material> material);
    /// Lays the hose out again at its next frame.
    void Reiniciar();

    Vec3 Ponto(int i) const { return m_P[std::clamp(i, 0, k_Pontos - 1)]; }
    bool Dormindo() const { return !enabled() || m_Parada; }
    bool Parada() const { return m_Parada; }
    float Esticada() const;
    float Solto() const { return m_Solto; }
    float ChaoDe(int i) const { return m_ChaoDe[std::clamp(i, 0, k_Pontos - 1)]; }
    const Asset<Mesh>& Malha() const { return m_Malha; }

    void onLateUpdate();
    void onDestroy();

private:
    void Iniciar();
    void MedirOChao();
    void Quadro();
    void Desenhar();

    std::array<Vec3, k_Pontos> m_P{};
    std::array<Vec3, k_Pontos> m_Antes{};
    std::array<float, k_Pontos> m_ChaoDe{};
    float m_Solto = 3;
    bool m_Iniciada = false;
    bool m_Parada = false;
    float m_AssentadaDesde = -1;
    float m_ProximoChao = 0;
    Vec3 m_SaidaAntes;
    Vec3 m_PontaAntes;
    Ref<SceneObject> m_Maquina;

    Asset<Mesh> m_Malha;
    Ref<MeshRenderer> m_Desenho;
    std::array<Vec3, k_Curva> m_Curva{};
    std::array<RayHit, 8> m_Toques{};
};

} // namespace KelsaLavaRapido
