/*
 * Builds two particle systems under one root object, drifting dust and falling grains, and moves
 * that root to the point of contact. The constructor makes them once with a shared material;
 * Emitir aims the root, sets the rates and starts play, Parar stops play, and Destruir drops the
 * root and the material. Without a shader only the root exists, so emitting just moves it.
 */
#include "game/bike/stunts/PoeiraDoPe.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"

namespace KelsaBikeIntegration {

PoeiraDoPe::PoeiraDoPe(Asset<Shader> shader, std::string_view nome) {
    m_Raiz = SceneObject::create(fmt::format("Poeira do pe ({})", nome));
    if (!shader) {
        Log::warning("[Manobra] shader das particulas ausente: o pe raspa sem poeira.");
        return;
    }
    m_Material = Material::create(shader, "Poeira do pe");
    m_Material->setFloat("_Intensidade", 1);
    m_Material->setFloat("_Origem", 1);
    m_Material->setFloat("_Destino", 10);
    // The source colour is added unscaled, as for colours already multiplied by their alpha.
    m_Material->setBlend(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
    m_Nuvem = Criar("Nuvem", true);
    m_Graos = Criar("Graos", false);
}

PoeiraDoPe::~PoeiraDoPe() {
    Destruir();
}

Ref<ParticleSystem> PoeiraDoPe::Criar(std::string nome, bool nuvem) {
    const Ref<ParticleSystem> p = SceneObject::create(std::move(nome), m_Raiz)->add<ParticleSystem>();
    ParticleSystem& s = *p;
    s.stop();
    s.clear();
    s.playsOnEnable = false;
    s.looping = true;
    s.duration = 1;
    s.worldSpace = true;
    s.rate = 0;
    s.shape.kind = EmitterKind::Cone;
    if (nuvem) {
        s.lifetime = {0.5f, 1};
        s.speed = {0.3f, 1.2f};
        s.size = {0.06f, 0.16f};
        s.color = {Color(0.62f, 0.58f, 0.52f, 0.45f), Color(0.5f, 0.47f, 0.43f, 0.3f)};
        s.gravity = -0.04f;
        s.maxParticles = k_MaxNuvem;
        s.shape.angle = 35;
        s.shape.radius = 0.04f;
        s.sizeOverLife = Curve::linear(0, 0.6f, 1, 1.8f);
        s.colorOverLife =
            Gradient{{{Color::white(), 0}, {Color::white(), 1}}, {{0, 0}, {1, 0.12f}, {0.6f, 0.5f}, {0, 1}}};
    } else {
        s.lifetime = {0.25f, 0.6f};
        s.speed = {1, 3};
        s.size = {0.012f, 0.028f};
        s.color = {Color(0.36f, 0.34f, 0.31f, 0.95f), Color(0.22f, 0.21f, 0.2f, 0.95f)};
        s.gravity = 1.4f;
        s.maxParticles = k_MaxGraos;
        s.shape.angle = 25;
        s.shape.radius = 0.05f;
        s.colorOverLife = Gradient{{{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 0.7f}, {0, 1}}};
    }
    s.setMaterial(m_Material);
    s.setShadowMode(ShadowMode::Off);
    s.setReceivesShadows(false);
    return p;
}

void PoeiraDoPe::Emitir(Vec3 ponto, Vec3 tras, float velocidade) {
    if (!m_Raiz) return;
    const Ref<Transform> t = m_Raiz->transform();
    t->setPosition(ponto);
    // For a level unit tras this points about 28 degrees above the road, since 0.45 / 0.85 is the
    // tangent.
    const Vec3 d = tras * 0.85f + Vec3::up() * 0.45f;
    if (d.lengthSquared() > 0.0001f) t->setRotation(Quat::look(d.normalized(), Vec3::up()));
    if (!m_Nuvem || !m_Graos) return;
    const float v = math::clamp(velocidade, 0, 20);
    // The rates are rewritten only when the speed moves by more than 0.5 from the last one used.
    // The starting -1 lets the first call through even at zero speed. From 20 upward they stay at
    // 44 and 100.
    if (math::abs(v - m_TaxaAtual) > 0.5f) {
        m_Nuvem->rate = 2.2f * v;
        m_Graos->rate = 5 * v;
        m_TaxaAtual = v;
    }
    if (!m_Emitindo) {
        m_Nuvem->play();
        m_Graos->play();
        m_Emitindo = true;
    }
}

void PoeiraDoPe::Parar() {
    if (!m_Emitindo) return;
    m_Emitindo = false;
    if (m_Nuvem) m_Nuvem->stop();
    if (m_Graos) m_Graos->stop();
}

// Can run twice, as when the destructor follows an explicit call: the null root skips the destroy,
// and Emitir then returns at once.
void PoeiraDoPe::Destruir() {
    if (m_Raiz) destroy(m_Raiz.get());
    m_Raiz = nullptr;
    m_Material = nullptr;
}

} // namespace KelsaBikeIntegration
