// The plate that flies off at the first scrape.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace KelsaBikeIntegration {

// Finds the fender and the bike the plate belongs to, even when they are inactive. Without a bike
// controller the nearest rigid body stands in, and without that the root object; m_CorpoDaMoto may
// then be null, which Soltar allows for.
void PlacaDoParaBarro::onCreate() {
    m_ColisoresDaMoto.reserve(16);
    m_Renderer = get<MeshRenderer>();
    m_ParaBarro = getInParent<ParaBarroDanificavel>(Inactive::Include);
    const Ref<Brivo_Pro::BrivoBikeController> moto = getInParent<Brivo_Pro::BrivoBikeController>(Inactive::Include);
    if (moto) {
        m_RaizDaMoto = moto->object();
        m_CorpoDaMoto = moto->bikeReferences.BikeRb;
    } else {
        m_CorpoDaMoto = getInParent<RigidBody>(Inactive::Include);
        m_RaizDaMoto = m_CorpoDaMoto ? m_CorpoDaMoto->object() : transform()->root()->object();
    }
    // With no fender to follow there is nothing to react to, so the component switches itself off.
    if (!m_ParaBarro) setEnabled(false);
}

// Damage already present counts as an earlier fall, so enabling the plate on a worn fender does
// not throw it again.
void PlacaDoParaBarro::onEnable() {
    m_Caiu = m_ParaBarro && (m_ParaBarro->dano > 0 || m_ParaBarro->PecaPresaCaiu);
}

// The timer that hides the copy runs in onLateUpdate, which stops while this is disabled, so the
// copy is hidden here.
void PlacaDoParaBarro::onDisable() {
    if (m_Copia) m_Copia->setActive(false);
}

// The copy is created without a parent, so destroying the plate would not take it along.
void PlacaDoParaBarro::onDestroy() {
    if (m_Copia) destroy(m_Copia.get());
}

void PlacaDoParaBarro::onLateUpdate() {
    if (m_Copia && m_Copia->activeSelf() && Time::now() > m_FimDaCopia) m_Copia->setActive(false);
    if (!m_ParaBarro || !m_Renderer) return;
    ParaBarroDanificavel& pb = *m_ParaBarro;
    // While hidden, the plate neither sets PecaPresaCaiu nor flies off. Damage still marks it as
    // fallen, so it does not fly later when it is shown again.
    const bool escondida = pb.ForaDaMoto() || m_Renderer->isForcedOff();
    // A knock on the ground at the wheelie's ceiling damages the fender before the next scrape check sees it touch:
    // the plate flies at either, and stays fallen until the fender is mended.
    if (!escondida && !pb.PecaPresaCaiu && (pb.Raspando() || pb.dano > 0)) pb.PecaPresaCaiu = true;
    bool desenhar;
    if (pb.dano > 0 || pb.PecaPresaCaiu) {
        // m_Caiu lets the plate be thrown once per fall. It is cleared below when both the damage
        // and PecaPresaCaiu are gone, which arms it again.
        if (!m_Caiu) {
            m_Caiu = true;
            if (!escondida && m_Renderer->enabled()) Soltar();
        }
        desenhar = false;
    } else {
        m_Caiu = false;
        desenhar = true;
    }
    if (pb.ForaDaMoto()) desenhar = false;
    // Runs after the throw, because the throw requires a renderer that is still enabled. Acting
    // only on a change keeps AvisarQueMudou from being called every frame.
    if (desenhar != m_Renderer->enabled()) {
        m_Renderer->setEnabled(desenhar);
        pb.AvisarQueMudou();
    }
}

// Places the one reusable copy over the plate and launches it. A second fall before the first copy
// expires simply moves it back.
void PlacaDoParaBarro::Soltar() {
    if (!m_Renderer->mesh()) return;
    if (!m_Copia) CriarCopia();
    const Transform& eu = *transform();
    m_Copia->transform()->setPose(eu.position(), eu.rotation());
    m_Copia->transform()->setLocalScale(eu.worldScale());
    m_Copia->setActive(true);
    const Vec3 base = m_CorpoDaMoto ? m_CorpoDaMoto->velocity() : Vec3{};
    // Thrown backwards relative to the bike: an empurrao of 2 adds 2 back and 1.2 up.
    m_CorpoDaCopia->setVelocity(base - eu.forward() * empurrao + Vec3::up() * (empurrao * 0.6f));
    m_CorpoDaCopia->setAngularVelocity(Random::insideSphere() * 5);
    // Gathered afresh at each fall, so colliders added or enabled since the last one are ignored
    // too.
    m_RaizDaMoto->getAllInChildren<Collider>(m_ColisoresDaMoto, Inactive::Include);
    const Ref<Collider> meu = m_Copia->get<Collider>();
    for (const Ref<Collider>& outro : m_ColisoresDaMoto)
        if (outro && outro->enabled() && outro->object()->activeInHierarchy())
            Physics::setIgnored(meu.get(), outro.get());
    // Lasts at least half a second, even when vidaDaPlacaCaida is zero or negative.
    m_FimDaCopia = Time::now() + math::max(vidaDaPlacaCaida, 0.5f);
}

// Builds the copy on the first fall. It is made inactive, so its body does not move before Soltar
// has placed it.
void PlacaDoParaBarro::CriarCopia() {
    const Ref<SceneObject> copia = SceneObject::create(object()->name() + " (caiu)");
    copia->setActive(false);
    copia->setLayer(m_ParaBarro->camadaDasLascas);
    const Asset<Mesh> malha = m_Renderer->mesh();
    const Ref<MeshRenderer> desenho = MeshRenderer::addTo(*copia, malha, m_Renderer->materials());
    desenho->setShadowMode(m_Renderer->shadowMode());
    desenho->setReceivesShadows(m_Renderer->receivesShadows());
    const Bounds caixa = malha->bounds();
    // Two centimetres in world size, divided by the scale that Soltar will give the copy: at 0.5
    // it becomes 0.04.
    const float minimo = 0.02f / math::max(math::abs(transform()->worldScale().x), 1e-6f);
    const Ref<BoxCollider> colisor = copia->add<BoxCollider>();
    colisor->setCenter(caixa.center);
    colisor->setSize({math::max(2 * caixa.extents.x, minimo), math::max(2 * caixa.extents.y, minimo),
                      math::max(2 * caixa.extents.z, minimo)});
    m_CorpoDaCopia = copia->add<RigidBody>();
    m_CorpoDaCopia->setMass(0.3f);
    m_CorpoDaCopia->setLinearDamping(0.2f);
    m_CorpoDaCopia->setAngularDamping(0.4f);
    m_CorpoDaCopia->setInterpolated(true);
    m_CorpoDaCopia->setContinuous(false);
    m_Copia = copia;
}

} // namespace KelsaBikeIntegration
