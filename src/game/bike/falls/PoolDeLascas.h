#pragma once

#include "engine/Prelude.h"
#include "engine/render/PropertySet.h"

namespace engine {
class Collider;
class Material;
class Mesh;
class Renderer;
class RigidBody;
} // namespace engine

namespace KelsaBikeIntegration {

/// Builds the chips of a fender that has no chip model: three thin prisms that sample one point of its texture.
class LascasDoParaBarro {
public:
    static constexpr float k_Espessura = 0.004f;
    static const std::array<std::vector<Vec2>, 3> k_Contornos;
    static const std::array<Vec3, 3> k_Posicoes;

    /// The inactive model "LascasDoParaBarro"; its meshes are handed out for their owner to drop.
    static Ref<SceneObject> CriarModelo(Asset<Material> material, Vec2 uv, int camada,
                                        std::vector<Asset<Mesh>>& malhas);
    static Asset<Mesh> CriarMalha(int indice, Vec2 uv);
};

/// Copies of a chip model thrown one set at a time, shrunk away at the end of their life and used again.
class PoolDeLascas {
public:
    static constexpr float k_Encolher = 0.3f;

    struct Jogo {
        Ref<SceneObject> Raiz;
        std::vector<Ref<RigidBody>> Corpos;
        std::vector<Ref<Collider>> Colisores;
        std::vector<Ref<Renderer>> Desenhos;
        std::vector<Vec3> Posicao;
        std::vector<Quat> Rotacao;
        std::vector<Vec3> Escala;
        float Fim = 0;
    };

    PoolDeLascas(const SceneObject& modelo, int quantos, float vida, int camada, float escala, std::string_view nome);
    PoolDeLascas(const PoolDeLascas&) = delete;
    PoolDeLascas& operator=(const PoolDeLascas&) = delete;

    void Soltar(Vec3 posicao, Quat rotacao, Vec3 velocidadeBase, Vec3 lado, Vec3 cima, Vec3 tras,
                std::span<const Ref<Collider>> ignorar, float agora, const PropertySet* bloco);
    void Atualizar(float agora);
    void RecolherTudo();
    void Destruir();

    const std::vector<Jogo>& Jogos() const { return m_Jogos; }
    int Ativos() const { return m_Ativos; }

private:
    void CriarJogo(const SceneObject& modelo, int camada, float escala);

    std::vector<Jogo> m_Jogos;
    Ref<SceneObject> m_Pai;
    float m_Vida = 4;
    int m_Ativos = 0;
};

} // namespace KelsaBikeIntegration
