/*
 * Switches a tree between standing and felled, and gives the axe something to hit in both states.
 * On creation it finds its parts by name, measures the trunk from their meshes and builds one
 * collider object outside the stump, then turns the other colliders off. A hit is handed straight
 * to the manager, while felling is a separate call that swaps the objects at once and leaves a
 * routine to animate a throwaway copy. The trunk's centre and radius come from that first
 * measurement, and later serve for distances, the direction of the fall and its pivot.
 */
#include "game/jobs/lumberjack/ArvoreLenhaAlvo.h"

#include "engine/core/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/jobs/lumberjack/LenhadorManager.h"

namespace KelsaLenhador {
namespace {

// The fall that players see: it has no bearing on the job, which counts the tree felled at once.
constexpr float k_TempoDaQueda = 1.7f;
// Seconds the fallen copy lies still, seconds it takes to sink, and the depth it sinks to. With
// the 1.7 of the fall, a copy lasts about 1.7 + 1.4 + 1.6 = 4.7 seconds.
constexpr float k_TempoNoChao = 1.4f;
constexpr float k_Afundar = 1.6f;
constexpr float k_Fundo = 3;

// Tests a child before that child's descendants, and those before the next sibling. With duplicate
// names, a deep match under the first child therefore wins over a direct second child.
Ref<SceneObject> Procurar(const Transform& raiz, std::string_view nome) {
    for (int i = 0; i < raiz.childCount(); ++i) {
        const Ref<Transform> filho = raiz.child(i);
        if (text::equalsIgnoreCase(filho->name(), nome)) return filho->object();
        if (const Ref<SceneObject> achado = Procurar(*filho, nome)) return achado;
    }
    return nullptr;
}

} // namespace

Ref<SceneObject> ArvoreLenhaAlvo::Filho(std::string_view nome) const {
    return Procurar(*transform(), nome);
}

// Takes all eight corners through the transform, because a rotated mesh can reach furthest at any
// of them. Returns nothing if no mesh is found, so callers must check before reading it.
std::optional<Bounds> ArvoreLenhaAlvo::Caixa(const SceneObject& objeto) {
    std::optional<Bounds> caixa;
    for (const Ref<MeshRenderer>& malha : objeto.getAllInChildren<MeshRenderer>(Inactive::Include)) {
        if (!malha->mesh()) continue;
        const Bounds local = malha->mesh()->bounds();
        for (int i = 0; i < 8; ++i) {
            const Vec3 canto = malha->transform()->transformPoint(local.corner(i));
            // The first corner starts a box of no size; starting from a default box could pull the
            // world origin into the result.
            if (!caixa)
                caixa = Bounds(canto, Vec3::zero());
            else
                caixa->encapsulate(canto);
        }
    }
    return caixa;
}

// The parts must be found first, since the collider step measures and copies from them.
void ArvoreLenhaAlvo::onCreate() {
    m_Arvore = Filho("Arvore");
    m_Toco = Filho("Toco");
    m_Lenha = Filho("Lenha");
    GarantirColisores();
}

void ArvoreLenhaAlvo::GarantirColisores() {
    const std::optional<Bounds> toco = m_Toco ? Caixa(*m_Toco) : std::nullopt;
    if (toco) {
        m_CentroDoTronco = {toco->center.x, toco->min().y, toco->center.z};
        // Half the narrower side, kept in range: a stump of 0.8 by 1.0 gives 0.4, and one 0.2 wide
        // gives 0.1, raised to 0.15.
        m_RaioDoTronco = math::clamp(std::min(toco->size().x, toco->size().z) / 2, 0.15f, 0.7f);
    } else if (const std::optional<Bounds> arvore = m_Arvore ? Caixa(*m_Arvore) : std::nullopt) {
        m_CentroDoTronco = {arvore->center.x, arvore->min().y, arvore->center.z};
        // This box spans the whole tree, so a small share of its width stands for the trunk: 4
        // wide gives 0.48, while 6 gives 0.72, cut to 0.6.
        m_RaioDoTronco = math::clamp(std::min(arvore->size().x, arvore->size().z) * 0.12f, 0.25f, 0.6f);
    } else {
        // With no mesh to measure, the radius keeps the default from its declaration.
        m_CentroDoTronco = transform()->position();
    }

    bool copiou = false;
    if (m_Toco)
        for (const Ref<Collider>& colisor : m_Toco->getAllInChildren<Collider>(Inactive::Include)) {
            // The source is switched off only once its copy exists. The copies hang outside the
            // stump, so hiding the stump while the tree stands does not take them along.
            if (colisor->isTrigger() || !CopiarColisor(*colisor)) continue;
            colisor->setEnabled(false);
            copiou = true;
        }
    // Falls back to a capsule if nothing could be copied, at least as tall as it is wide.
    if (!copiou && toco)
        m_ColisorDoToco =
            Capsula("Colisor do toco", m_CentroDoTronco, std::max(toco->size().y, 2 * m_RaioDoTronco), m_RaioDoTronco);
    if (m_ColisorDoToco) m_ColisorDoToco->setActive(true);

    // Everything at or below the new collider object is spared by the loop; the tree, the log and
    // the stump's own colliders are not.
    const Transform* proprio = m_ColisorDoToco ? m_ColisorDoToco->transform().get() : nullptr;
    for (const Ref<Collider>& colisor : getAllInChildren<Collider>(Inactive::Include)) {
        if (!colisor->enabled()) continue;
        const Transform* dele = colisor->transform().get();
        if (proprio && (dele == proprio || dele->isChildOf(proprio))) continue;
        colisor->setEnabled(false);
    }
}

// Rebuilds the transforms between the stump and the source, so that a nested collider keeps its
// offset, rotation and scale. Returns false for an unhandled collider type or a mesh collider
// without a mesh.
bool ArvoreLenhaAlvo::CopiarColisor(const Collider& fonte) {
    const Ref<Transform> toco = m_Toco->transform();
    // Made on the first copy and shared by later ones. With the stump's parent and local pose it
    // lands exactly where the stump is.
    if (!m_ColisorDoToco) {
        const Ref<Transform> pai = toco->parent() ? toco->parent() : transform();
        m_ColisorDoToco = SceneObject::create("Colisor do toco", pai->object().get());
        m_ColisorDoToco->transform()->setLocalPose(toco->localPosition(), toco->localRotation());
        m_ColisorDoToco->transform()->setLocalScale(toco->localScale());
        m_ColisorDoToco->setLayer(m_Toco->layer());
    }
    std::vector<Ref<Transform>> cadeia;
    // Climbs from the source to just below the stump, so the list runs child first and is read
    // backwards below. A collider on the stump itself gives an empty list and goes straight onto
    // the shared object.
    for (Ref<Transform> elo = fonte.transform(); elo && elo != toco; elo = elo->parent()) cadeia.push_back(elo);
    Ref<SceneObject> ultimo = m_ColisorDoToco;
    for (auto elo = cadeia.rbegin(); elo != cadeia.rend(); ++elo) {
        const Ref<SceneObject> novo = SceneObject::create((*elo)->name(), ultimo.get());
        novo->transform()->setLocalPose((*elo)->localPosition(), (*elo)->localRotation());
        novo->transform()->setLocalScale((*elo)->localScale());
        novo->setLayer((*elo)->object()->layer());
        ultimo = novo;
    }
    Ref<Collider> copia;
    if (const auto* caixa = dynamic_cast<const BoxCollider*>(&fonte)) {
        const Ref<BoxCollider> nova = ultimo->add<BoxCollider>();
        nova->setCenter(caixa->center());
        nova->setSize(caixa->size());
        copia = nova;
    } else if (const auto* bola = dynamic_cast<const SphereCollider*>(&fonte)) {
        const Ref<SphereCollider> nova = ultimo->add<SphereCollider>();
        nova->setCenter(bola->center());
        nova->setRadius(bola->radius());
        copia = nova;
    } else if (const auto* capsula = dynamic_cast<const CapsuleCollider*>(&fonte)) {
        const Ref<CapsuleCollider> nova = ultimo->add<CapsuleCollider>();
        nova->setCenter(capsula->center());
        nova->setRadius(capsula->radius());
        nova->setHeight(capsula->height());
        nova->setAxis(capsula->axis());
        copia = nova;
    } else if (const auto* malha = dynamic_cast<const MeshCollider*>(&fonte)) {
        if (!malha->mesh()) return false;
        const Ref<MeshCollider> nova = ultimo->add<MeshCollider>();
        nova->setConvex(malha->isConvex());
        nova->setMesh(malha->mesh());
        copia = nova;
    } else {
        return false;
    }
    copia->setMaterial(fonte.material());
    return true;
}

Ref<SceneObject> ArvoreLenhaAlvo::Capsula(const std::string& nome, Vec3 base, float altura, float raio) {
    const Ref<SceneObject> objeto = SceneObject::create(nome, object().get());
    objeto->setLayer(object()->layer());
    const Ref<Transform> t = objeto->transform();
    t->setRotation(Quat::identity());
    const Vec3 escala = transform()->worldScale();
    // Cancels the tree's scale so that radius and height count in world units: a scale of 2 gives
    // 0.5. A scale near zero gives 1 to avoid dividing by it.
    const auto inverso = [](float e) { return std::abs(e) < 0.0001f ? 1.0f : 1 / e; };
    t->setLocalScale({inverso(escala.x), inverso(escala.y), inverso(escala.z)});
    t->setPosition(base);
    const Ref<CapsuleCollider> capsula = objeto->add<CapsuleCollider>();
    const float h = std::max(altura, 2 * raio);
    capsula->setAxis(CapsuleCollider::Axis::Y);
    capsula->setRadius(raio);
    capsula->setHeight(h);
    // Raised by half its height, the capsule stands on the base point: a height of 0.8 puts the
    // centre at 0.4.
    capsula->setCenter({0, h / 2, 0});
    return objeto;
}

void ArvoreLenhaAlvo::Levantar() {
    m_Queda.stop();
    if (m_Arvore) m_Arvore->setActive(true);
    if (m_Toco) m_Toco->setActive(false);
    if (m_Lenha) m_Lenha->setActive(false);
    if (m_ColisorDoToco) m_ColisorDoToco->setActive(true);
    Golpes = 0;
    UltimoGolpe = -10;
}

void ArvoreLenhaAlvo::Derrubar() {
    // Read before the tree is hidden. If it was already down or hidden by a parent, the state is
    // still applied but nothing is animated.
    const bool estava = m_Arvore && m_Arvore->activeInHierarchy();
    if (m_Arvore) m_Arvore->setActive(false);
    if (m_Toco) m_Toco->setActive(true);
    if (m_Lenha) m_Lenha->setActive(true);
    if (m_ColisorDoToco) m_ColisorDoToco->setActive(true);
    if (!estava) return;
    // A copy of the tree falls away from the stump, towards the log, and sinks out of sight.
    const Ref<SceneObject> queda = clone(m_Arvore.get());
    queda->setName("Arvore caindo");
    // Detached from the tree, the copy needs the world pose and scale written again, and switching
    // on because its source was hidden above.
    queda->transform()->setParent(nullptr, Keep::World);
    queda->transform()->setPose(m_Arvore->transform()->position(), m_Arvore->transform()->rotation());
    queda->transform()->setLocalScale(m_Arvore->transform()->worldScale());
    queda->setActive(true);
    Vec3 para = m_Lenha ? (m_Lenha->transform()->position() - m_CentroDoTronco).flat() : transform()->forward();
    // A log almost on the trunk's centre gives no usable direction to normalize, so the tree's own
    // forward is taken.
    if (para.length() < 0.01f) para = transform()->forward().flat();
    m_Queda.stop();
    m_Queda = startRoutine(Cair(queda, m_CentroDoTronco, para.normalized()));
}

Routine ArvoreLenhaAlvo::Cair(Ref<SceneObject> queda, Vec3 base, Vec3 para) {
    // Tied to the routine's lifetime, so the copy is destroyed when the routine's frame goes, not
    // just after the last step.
    const Finally limpar([queda] {
        if (queda) destroy(queda);
    });
    const Ref<Transform> t = queda->transform();
    const Vec3 inicio = t->position();
    const Quat giro0 = t->rotation();
    const Vec3 eixo = cross(Vec3::up(), para);
    float passado = 0;
    while (passado < k_TempoDaQueda) {
        passado += Time::delta();
        // Slow as it leans, fast as it comes down, as a falling trunk does.
        const float k = math::clamp01(passado / k_TempoDaQueda);
        // The cube keeps the start slow: halfway through the time the angle is 88 * 0.125 = 11
        // degrees.
        const Quat giro = Quat::angleAxis(88 * k * k * k, eixo);
        // Turning the offset from the base as well as the rotation makes the tree pivot at its
        // foot, wherever the object's origin lies.
        t->setPose(base + giro * (inicio - base), giro * giro0);
        co_await nextFrame();
    }
    const Quat deitado = Quat::angleAxis(88, eixo);
    t->setPose(base + deitado * (inicio - base), deitado * giro0);
    co_await seconds(k_TempoNoChao);
    const Vec3 noChao = t->position();
    for (passado = 0; passado < k_Afundar;) {
        passado += Time::delta();
        t->setPosition(noChao - Vec3::up() * (k_Fundo * math::clamp01(passado / k_Afundar)));
        co_await nextFrame();
    }
}

void ArvoreLenhaAlvo::MostrarLenha(bool mostrar) {
    if (m_Lenha) m_Lenha->setActive(mostrar);
}

float ArvoreLenhaAlvo::DistanciaAteOTronco(Vec3 ponto) const {
    // Height is ignored. A point 2 away from the centre of a trunk of radius 0.35 is at 1.65, and
    // one inside the trunk is at 0.
    const Vec2 d{ponto.x - m_CentroDoTronco.x, ponto.z - m_CentroDoTronco.z};
    return std::max(d.length() - m_RaioDoTronco, 0.0f);
}

// The damage amount is not used: each call is passed on as one blow, and the log line appears once
// per tree.
void ArvoreLenhaAlvo::takeDamage(const onfoot::Damage&) {
    if (!std::exchange(m_AvisouImpacto, true))
        engine::Log::info("[Lenhador] o impacto do machado chegou na arvore '{}'.", object()->name());
    if (Gerente) Gerente->GolpeNaArvore(this);
}

} // namespace KelsaLenhador
