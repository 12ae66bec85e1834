#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Shader;
} // namespace engine

namespace KelsaBikeIntegration {

/// The strips that a scraping part leaves on the road: a ring of quads in one mesh, aged by their shader.
class RastrosDaRaspada {
public:
    static constexpr float k_Ponta = 0.02f; ///< Strength of a strip's ends, and the least of any mark.

    RastrosDaRaspada(Asset<Shader> shader, int segmentos, float vida, float passo, float clareia, float escurece,
                     float forca, std::string_view nome);
    ~RastrosDaRaspada();
    RastrosDaRaspada(const RastrosDaRaspada&) = delete;
    RastrosDaRaspada& operator=(const RastrosDaRaspada&) = delete;

    void Marcar(Vec3 ponto, Vec3 normal, Vec3 frente, float largura, float forca, float agora);
    void Soltar();
    void Esconder();
    void Atualizar(float agora);
    void Destruir();

    int Segmentos() const { return m_Segmentos; }
    int Escritos() const { return m_Escritos; }
    bool Visivel() const;

private:
    static Vec3 Lado(Vec3 normal, Vec3 direcao);
    void Abrir(Vec3 p, Vec3 normal, Vec3 frente, float largura);
    void Cresce(Vec3 p);
    void RefazerLimites();

    Ref<SceneObject> m_Objeto;
    Ref<MeshRenderer> m_Renderizador;
    Asset<Mesh> m_Malha;
    Asset<Material> m_Material;
    int m_Segmentos = 16;
    float m_Vida = 1;
    float m_Passo = 0.2f;
    int m_Proximo = 0;
    int m_Escritos = 0;
    bool m_TemAnterior = false;
    Vec3 m_PontoAnterior, m_EsquerdaAnterior, m_DireitaAnterior;
    float m_MeiaAnterior = 0;
    float m_ForcaAnterior = 0;
    float m_AoLongo = 0;
    int m_UltimoEscrito = -1;
    float m_UltimoNascimento = -math::kInfinity;
    Vec3 m_Minimo, m_Maximo;
    bool m_TemLimites = false;
};

} // namespace KelsaBikeIntegration
