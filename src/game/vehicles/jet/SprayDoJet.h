#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
class ParticleSystem;
} // namespace engine

namespace KelsaJet {

class JetSki;

/// The jet ski's rooster tail, the side jet out of turns and skids, the splash of a landing and the foam wake.
class SprayDoJet : public Behaviour {
public:
    static constexpr int k_Particulas = 420;
    static constexpr int k_ParticulasDoRastro = 300;

    static Ref<SprayDoJet> Criar(Ref<JetSki> jet, Vec3 bico, float proaZ);
    /// The droplets' material, made once; null without its shader.
    static Asset<engine::Material> Material();
    static void NoBoot();

    /// A landing, 0..1: 30 to 160 droplets at once.
    void Baque(float forca);
    void Tocar();

    Ref<ParticleSystem> Rabo() const { return m_Rabo; }
    Ref<ParticleSystem> Lado() const { return m_Lado; }
    Ref<ParticleSystem> Respingo() const { return m_Baque; }
    Ref<ParticleSystem> Rastro() const { return m_Rastro; }
    bool Parado() const { return m_Parado; }

    void onUpdate() { NoQuadro(); }

private:
    void NoQuadro();
    void Atualizar(bool ativo);

    Ref<JetSki> m_Jet;
    Ref<ParticleSystem> m_Rabo, m_Lado, m_Baque, m_Rastro;
    bool m_Parado = true;
    static Static<Asset<engine::Material>> s_Material;
};

} // namespace KelsaJet
