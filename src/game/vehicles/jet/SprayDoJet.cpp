/*
 * Makes the water that the jet ski throws up: a tail plume, side spray, a landing splash and a
 * foam trail, each its own particle system under the jet. The systems are created with a rate of
 * zero, and the per-frame update sets the rates from speed, throttle, wetness and turning. They go
 * on being updated until the last particle has died and are then stopped once, until the jet moves
 * in the water or lands again.
 */
#include "game/vehicles/jet/SprayDoJet.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/JetSki.h"

namespace KelsaJet {
namespace {

// Settings in which the four emitters differ. Criar fills them by position, so the order of the
// fields matters. Size and speed are pairs that become the particle's range.
struct Sistema {
    const char* nome;
    Vec3 posicao;
    Vec2 giro; ///< Pitch and yaw, degrees.
    Vec2 tamanho, velocidade;
    float vida, gravidade, cone;
    bool esticada;
};

Ref<ParticleSystem> Particulas(const Sistema& s, const SceneEntity* pai) {
    const Ref<SceneObject> objeto = SceneObject::create(s.nome, pai);
    objeto->transform()->setLocalPose(s.posicao, Quat::euler(s.giro.x, s.giro.y, 0));
    const Ref<ParticleSystem> p = objeto->add<ParticleSystem>();
    p->looping = true;
    p->playsOnEnable = false;
    p->duration = 1;
    p->lifetime = s.vida;
    p->speed = {s.velocidade.x, s.velocidade.y};
    p->size = {s.tamanho.x, s.tamanho.y};
    p->color = Color(0.9f, 0.95f, 1, 0.75f);
    p->gravity = s.gravidade;
    // In world space the drops stay behind where they were thrown instead of travelling along with
    // the jet.
    p->worldSpace = true;
    p->maxParticles = SprayDoJet::k_Particulas;
    p->scalesParticles = true;
    // Nothing flows by itself: Atualizar sets the rates, and the splash uses emit().
    p->rate = 0;
    p->shape.kind = EmitterKind::Cone;
    p->shape.angle = s.cone;
    p->shape.radius = 0.08f;
    p->colorOverLife = Gradient{{{Color::white(), 0}, {Color::white(), 1}}, {{0.9f, 0}, {0.6f, 0.5f}, {0, 1}}};
    p->sizeOverLife = Curve::linear(0, 0.6f, 1, 2.2f);
    p->setMaterial(SprayDoJet::Material());
    p->setShadowMode(ShadowMode::Off);
    p->setReceivesShadows(false);
    if (s.esticada) {
        p->facing = ParticleFacing::Stretched;
        p->velocityScale = 0.02f;
        p->lengthScale = 1.3f;
        p->inheritedVelocity = 0.9f;
    }
    // Restarted from empty, so that no particle born before these settings remains.
    p->stop();
    p->clear();
    p->play();
    return p;
}

} // namespace

Static<Asset<engine::Material>> SprayDoJet::s_Material;

void SprayDoJet::NoBoot() {
    *s_Material = nullptr;
}

// Made on first use and then shared by all the emitters. A failed shader search is not remembered,
// so the next call tries both names again.
Asset<engine::Material> SprayDoJet::Material() {
    if (*s_Material) return *s_Material;
    Asset<Shader> shader = Shader::find("Jet/GotaDoJet");
    if (!shader) shader = Shader::find("Kelsa/Jet/Gota");
    if (!shader) {
        Log::warning("[Jet] sem o shader das gotas do jet.");
        return nullptr;
    }
    // Held here, so it is never unloaded.
    return *s_Material = engine::Material::create(shader, "Jet Gota");
}

Ref<SprayDoJet> SprayDoJet::Criar(Ref<JetSki> jet, Vec3 bico, float proaZ) {
    if (!jet) return nullptr;
    const Ref<SceneObject> objeto = SceneObject::create("Spray do jet", jet.get());
    objeto->transform()->setLocalPose({}, Quat::identity());
    const Ref<SprayDoJet> spray = objeto->add<SprayDoJet>();
    spray->m_Jet = jet;
    const SceneEntity* pai = spray.get();
    spray->m_Rabo = Particulas(
        {"Rabo de galo", {0, bico.y + 0.1f, bico.z - 0.15f}, {-24, 180}, {0.05f, 0.13f}, {6, 12}, 0.9f, 1.1f, 6, true},
        pai);
    // Placed midway between nozzle and bow, less 0.4: with -1.2 and 1.4 that gives z = -0.3.
    // Atualizar later sets x and the rotation but keeps this z.
    spray->m_Lado = Particulas({"Jato de lado",
                                {0, 0.08f, (bico.z + proaZ) / 2 - 0.4f},
                                {0, 0},
                                {0.04f, 0.11f},
                                {4, 9},
                                0.65f,
                                1.2f,
                                12,
                                true},
                               pai);
    spray->m_Baque =
        Particulas({"Respingo", {0, 0.05f, 0.2f}, {-90, 0}, {0.05f, 0.14f}, {3, 7}, 0.8f, 1.2f, 60, true}, pai);
    spray->m_Rastro = Particulas(
        {"Rastro", {0, 0.02f, bico.z + 0.1f}, {0, 180}, {0.7f, 1.4f}, {0.1f, 0.6f}, 3.2f, 0, 25, false}, pai);
    // The foam lies flat on the water.
    spray->m_Rastro->facing = ParticleFacing::Flat;
    // These override what Particulas set for the drops, so they must come after it.
    spray->m_Rastro->color = Color(0.94f, 0.97f, 1, 0.55f);
    spray->m_Rastro->maxParticles = k_ParticulasDoRastro;
    spray->m_Parado = false;
    return spray;
}

// Starts only the systems that are not emitting, and clears m_Parado so that NoQuadro will stop
// them again later.
void SprayDoJet::Tocar() {
    for (const Ref<ParticleSystem>& p : {m_Rabo, m_Lado, m_Baque, m_Rastro})
        if (p && !p->isEmitting()) p->play();
    m_Parado = false;
}

void SprayDoJet::NoQuadro() {
    if (!m_Jet) return;
    const JetSki& jet = *m_Jet;
    const bool ativo = jet.Estado() == JetSki::Fase::NaAgua && jet.Molhado > 0.05f;
    bool vivas = false;
    for (const Ref<ParticleSystem>& p : {m_Rabo, m_Lado, m_Baque, m_Rastro})
        if (p && p->particleCount() > 0) vivas = true;
    // A jet that merely floats does not start the spray, but living particles keep the update
    // going so that their rates fall and the foam's emitter keeps to the sea's height.
    if ((ativo && !jet.Boiando()) || vivas) {
        Atualizar(ativo);
        return;
    }
    if (m_Parado) return;
    for (const Ref<ParticleSystem>& p : {m_Rabo, m_Lado, m_Baque, m_Rastro})
        if (p) p->stop();
    // Remembered, so that an idle jet does not stop four systems every frame.
    m_Parado = true;
}

// Expects m_Jet to be set, which NoQuadro checks. With ativo false each rate becomes 0 and the
// particles already out live on to their end.
void SprayDoJet::Atualizar(bool ativo) {
    const JetSki& jet = *m_Jet;
    Tocar();
    const float v = jet.VelocidadeKmh / 3.6f;
    // Full at 20 m/s, which is 72 km/h.
    const float a = math::clamp01(v / 20);

    if (m_Rabo) {
        // At 36 km/h and full throttle this is 0.5 * 280 + 40 = 180 a second. No throttle, or the
        // nozzle out of the water, gives none.
        m_Rabo->rate = ativo && jet.BicoNaAgua ? (a * 280 + 40) * math::clamp01(jet.Acelerador) : 0;
        m_Rabo->speed = {6 * (a + 0.6f), 12 * (a + 0.6f)};
    }

    if (m_Rastro) {
        m_Rastro->rate = ativo ? math::clamp01(v / 12) * 70 : 0;
        Transform& rastro = *m_Rastro->transform();
        const Vec3 onde = rastro.position();
        const float mar = AguaDoMar::Altura(onde, jet.ProfundidadeEmbaixo);
        // Held 3 cm above the sea rather than at the hull's height, since the jet pitches and
        // bounces. Without a finite height the emitter is left where it is.
        if (std::isfinite(mar)) rastro.setPosition({onde.x, mar + 0.03f, onde.z});
    }

    if (m_Lado) {
        const Ref<RigidBody> corpo = jet.Corpo();
        // Sideways slip in m/s; a kinematic body counts as not slipping.
        const float d = corpo && !corpo->isKinematic() ? dot(corpo->velocity(), jet.transform()->right()) : 0;
        const float guinada = jet.GuinadaGrausPorSegundo;
        // Slip and turning add up before the clamp: 1.5 m/s of slip gives 0.5, and 30 degrees a
        // second at 8 m/s or more gives 0.25, together 195 a second.
        m_Lado->rate =
            ativo ? math::clamp01(std::abs(d) / 3 + math::clamp01(v / 8) * std::abs(guinada) / 120) * 260 : 0;
        // Up and out of the turn's outer side.
        const float s = guinada > 0 ? -1.0f : 1.0f;
        Transform& lado = *m_Lado->transform();
        // A positive yaw rate puts the emitter at x = -0.55 turned by -70 degrees; zero or
        // negative mirrors both.
        lado.setLocalPose({0.55f * s, 0.08f, lado.localPosition().z}, Quat::euler(-35, 70 * s, 0));
    }
}

void SprayDoJet::Baque(float forca) {
    if (!m_Baque) return;
    // The systems may have been stopped while the jet was idle or in the air, so they are started
    // before the burst.
    Tocar();
    // From 30 to 160 drops at once, 95 at half force. A force outside 0 to 1 is clamped.
    m_Baque->emit(math::roundToInt(30 + 130 * math::clamp01(forca)));
}

} // namespace KelsaJet
