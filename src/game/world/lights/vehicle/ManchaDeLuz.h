#pragma once

#include "engine/Prelude.h"

namespace engine {
class MeshRenderer;
class Shader;
struct RayHit;
} // namespace engine

namespace KelsaLuzes {

/// A patch of light draped over whatever a grid of rays from a lamp meets.
class ManchaDeLuz {
public:
    enum class Modo { Feixe = 0, Chao = 1 };

    /// Nothing without a shader. The patch is a child of `pai`, which must stay at the world's origin.
    static std::optional<ManchaDeLuz> Criar(SceneObject& pai, const std::string& nome, Modo modo, Asset<Shader> shader);

    /// A headlight's spot. `alto` blends from the low beam to the high one.
    void AtualizarFeixe(const Transform* lampada, LayerMask mascara, Color cor, float inclinacaoParaBaixo, float alto);
    /// The glow under a lamp. `altura` gives the lamp's height, or -1 when there is no ground.
    void AtualizarChao(const Transform* lampada, LayerMask mascara, Color cor, float& altura);
    void Esconder();
    bool Visivel() const;
    /// For another vehicle, whose own colliders are never lit.
    void Reiniciar(std::set<Ref<Collider>> proprios);
    void Destruir();

private:
    struct Ponto {
        Vec2 uv;
        Vec3 direcao;
        float prevista = 0; ///< The distance on flat ground.
        float alcance = 0;  ///< How far its ray looks.
        float noPlano = 0;  ///< Metres of ray for each metre of drop.
        float real = -1;    ///< -1 for a miss.
        Vec3 normal;
        Vec3 vertice;
        float ganho = 0;
    };

    std::optional<RayHit> RaioParaBaixo(Vec3 origem, float alcance, LayerMask mascara) const;
    void MedirAlturaNominal(const Transform& lampada, LayerMask mascara);
    /// Casts every point's ray; those that meet none of the vehicle's own colliders give `real` 0 or more.
    void Disparar(Vec3 origem, LayerMask mascara);
    /// Every other frame the last rays' patch is carried along with the lamp instead of cast again.
    bool Carregar(const Transform& lampada, Color cor);
    void Disparado(const Transform& lampada);
    static bool Continua(const Ponto& a, const Ponto& b);
    void Montar(Color cor);

    Modo m_Modo = Modo::Chao;
    int m_Colunas = 0;
    int m_Linhas = 0;
    float m_AlturaNominal = -1; ///< Of the headlight over flat ground; negative until measured.
    float m_AlturaDoChao = -1;  ///< Of the lamp over what its last ray down met.
    std::vector<Ponto> m_Pontos;
    /// What each point's ray met, while they are cast: a distance below 0 for nothing.
    struct Toque {
        Vec3 ponto, normal;
        float distancia = -1;
        Ref<Collider> collider;
    };
    std::vector<Toque> m_Toques;
    Pose m_LampadaNoDisparo; ///< Where the lamp was when the rays were last cast.
    /// Frames that carry the patch after each that casts it: a ray costs about as much however far it reaches, some
    /// 25,000 instructions of the broadphase's walk and the meshes' trees.
    static constexpr int kQuadrosCarregados = 2;
    int m_Carregados = kQuadrosCarregados; ///< Since the rays were last cast; so many cast again.
    Ref<MeshRenderer> m_Renderer;
    std::set<Ref<Collider>> m_Proprios;
};

} // namespace KelsaLuzes
