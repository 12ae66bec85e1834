#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
class ParticleSystem;
class Shader;
} // namespace engine

namespace KelsaBikeIntegration {

/// The puff of dust and grit where a rider's foot or hand drags on the road: a soft cloud and fast falling grains.
/// Owned by the trick service, one a bike.
class PoeiraDoPe {
public:
    static constexpr int k_MaxNuvem = 40;
    static constexpr int k_MaxGraos = 60;

    PoeiraDoPe(Asset<Shader> shader, std::string_view nome);
    ~PoeiraDoPe();
    PoeiraDoPe(const PoeiraDoPe&) = delete;
    PoeiraDoPe& operator=(const PoeiraDoPe&) = delete;

    bool Valida() const { return bool(m_Raiz); }
    /// Thrown back along `tras`, at a rate that follows the scrape's speed in m/s.
    void Emitir(Vec3 ponto, Vec3 tras, float velocidade);
    /// Lets the live particles finish.
    void Parar();
    void Destruir();

    Ref<ParticleSystem> Nuvem() const { return m_Nuvem; }
    Ref<ParticleSystem> Graos() const { return m_Graos; }
    bool Emitindo() const { return m_Emitindo; }

private:
    Ref<ParticleSystem> Criar(std::string nome, bool nuvem);

    Ref<SceneObject> m_Raiz;
    Ref<ParticleSystem> m_Nuvem;
    Ref<ParticleSystem> m_Graos;
    Asset<Material> m_Material;
    bool m_Emitindo = false;
    float m_TaxaAtual = -1;
};

} // namespace KelsaBikeIntegration
