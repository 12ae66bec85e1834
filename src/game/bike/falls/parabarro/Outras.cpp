// Further fairings that wear along with the main one, and fall off once it is worn past them.
#include "game/bike/falls/parabarro/Ids.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/bike/falls/EfeitosDaRaspada.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace KelsaBikeIntegration {

using namespace parabarro;

namespace {

// A vector no longer than 0.00001 gives zero instead of being divided by a length near zero, so
// callers may receive a zero direction.
Vec3 Normalizado(Vec3 v) {
    return v.length() <= 0.00001f ? Vec3{} : v.normalized();
}

// Reads the x scale alone, so it assumes a uniform scale. The sign is dropped for mirrored
// objects, and the floor of 1e-6 lets callers divide by the result.
float EscalaDe(const Transform& t) {
    return math::max(math::abs(t.worldScale().x), 1e-6f);
}

} // namespace

// Looks up each fairing's contact at this angle and keeps the one with the smallest AlturaNoGrau.
// Returns false, leaving ponto untouched, when no fairing is in contact or the main one reaches at
// least as low. Without the bike's references the angle at which a fairing starts to touch stands
// in for its height, so the earliest one wins.
bool ParaBarroDanificavel::PontoDasOutras(float angulo, Vec3& ponto) const {
    const bool comRefs = m_Moto && m_Moto->bikeReferences.WheelieTransform && m_Moto->bikeReferences.RearWheel;
    Vec3 eixo;
    float raio = 0, c = 1, s = 0;
    if (comRefs) {
        eixo = m_Moto->bikeReferences.WheelieTransform->inverseTransformPoint(EixoTraseiro(*m_Moto, eixoNoGrau));
        raio = m_Moto->bikeGeometry.RearWheelRadius;
        c = std::cos(angulo * math::kDegToRad);
        s = std::sin(angulo * math::kDegToRad);
    }
    const auto altura = [&](Vec3 mundo, float semRefs) {
        return comRefs ? AlturaNoGrau(*m_Moto->bikeReferences.WheelieTransform, eixo, raio, mundo, c, s) : semRefs;
    };
    float melhor = math::kInfinity;
    Vec3 vencedor;
    bool achou = false;
    for (const OutraCarenagem& o : outrasCarenagens) {
        if (o.angulo <= 0 || o.contatos.empty() || !Presente(o.renderer.get())) continue;
        // A fairing counts from just before its own angle until half a degree past its last
        // contact. With angulo 30 and a last contact at 45, angles from 29.99 to 45.5 are
        // accepted.
        if (angulo < o.angulo - 0.01f || angulo > o.contatos.back().w + 0.5f) continue;
        const Vec3 p = PontoDaTabela(o.contatos, *o.renderer->transform(), angulo);
        const float h = altura(p, o.angulo);
        // The comparison is strict, so of two equal heights the fairing listed first is kept.
        if (!achou || h < melhor) {
            melhor = h;
            vencedor = p;
            achou = true;
        }
    }
    if (!achou) return false;
    if (carenagem && anguloDaCarenagem > 0 && angulo >= anguloDaCarenagem && Presente(carenagem.get())) {
        // A main fairing without a contact table cannot be measured. With references it gets an
        // infinite height, so it cannot beat a measured fairing; without them it competes by its
        // angle like the others.
        const float propria =
            contatosDaCarenagem.empty()
                ? (comRefs ? math::kInfinity : anguloDaCarenagem)
                : altura(PontoDaTabela(contatosDaCarenagem, *carenagem->transform(), angulo), anguloDaCarenagem);
        // A tie goes to the main fairing.
        if (propria <= melhor) return false;
    }
    ponto = DoMundo(vencedor);
    return true;
}

// Swaps the opaque, textured materials of each fairing for damage copies. Both lists run parallel
// to outrasCarenagens, and an empty entry marks a fairing that was left alone, which
// EnviarPlanoDasOutras and DesfazerOutras rely on. Call DesfazerOutras before a second swap: the
// assigns here drop the recorded originals, and the copies would then be recorded in their place.
void ParaBarroDanificavel::TrocarOutras(const Asset<Shader>& shader) {
    if (outrasCarenagens.empty() || !shader) return;
    m_OriginaisDasOutras.assign(outrasCarenagens.size(), {});
    m_CriadosDasOutras.assign(outrasCarenagens.size(), {});
    for (size_t i = 0; i < outrasCarenagens.size(); ++i) {
        const OutraCarenagem& o = outrasCarenagens[i];
        if (o.angulo <= 0 || !Presente(o.renderer.get())) continue;
        // Each fairing may be turned differently, so the forward direction is brought into its own
        // axes before it goes to its materials.
        const Vec3 dir = Normalizado(o.renderer->transform()->inverseTransformDirection(Frente()->forward()));
        const std::vector<Asset<Material>> antes = o.renderer->materials();
        std::vector<Asset<Material>> novos = antes;
        std::vector<Asset<Material>> criados;
        for (Asset<Material>& m : novos) {
            // Empty slots, queues above 2499 and materials without a base texture keep their
            // original entry in novos, so the slots still match the submeshes.
            if (!m || m->queue() > 2499 || !(m->has(ID_BaseMap) || m->has(ID_MainTex))) continue;
            const Asset<Material> criado = MaterialDeDano(*m, shader);
            criado->setName(m->name() + " (raspada)");
            // Sealing forces 0, which draws both sides. Otherwise the source's own value is kept,
            // or 2 when it has none; 1 becomes Front and anything but 0 and 1 becomes Back.
            const float cull = o.tampar ? 0 : m->has(ID_Cull) ? m->floatValue(ID_Cull) : 2;
            criado->setCull(cull == 0 ? CullMode::Off : cull == 1 ? CullMode::Front : CullMode::Back);
            criado->setFloat(ID_CullDaFrente, cull);
            criado->setFloat(ID_TamparBuracos, o.tampar ? 1 : 0);
            criado->setFloat(ID_CostasInteiras, o.tampar && o.costasInteiras ? 1 : 0);
            // A zero normal with a huge offset is a plane no point lies above, so these fairings
            // show no seat foam.
            criado->setVector(ID_EspumaBase, {0, 0, 0, 1000000});
            PrepararRaspada(*criado, dir);
            criados.push_back(criado);
            m = criado;
        }
        if (criados.empty()) continue;
        m_OriginaisDasOutras[i] = antes;
        m_CriadosDasOutras[i] = std::move(criados);
        o.renderer->setMaterials(std::move(novos));
    }
}

// Recomputes the cut for each swapped fairing at the main fairing's current angle. The plane is
// worked out from each renderer's own transform, so one fairing's result cannot be reused for
// another.
void ParaBarroDanificavel::EnviarPlanoDasOutras() {
    if (m_CriadosDasOutras.empty() || !m_Moto) return;
    const Brivo_Pro::BikeReferences& refs = m_Moto->bikeReferences;
    if (!refs.WheelieTransform || !refs.RearWheel) return;
    const float angulo = AnguloDaCarenagemAgora();
    for (size_t i = 0; i < m_CriadosDasOutras.size() && i < outrasCarenagens.size(); ++i) {
        const Ref<MeshRenderer>& r = outrasCarenagens[i].renderer;
        if (m_CriadosDasOutras[i].empty() || !r) continue;
        Vec3 N, o, U, V;
        float W = 0;
        BaseDoPlano(*r->transform(), *refs.WheelieTransform, EixoTraseiro(*m_Moto, eixoNoGrau),
                    m_Moto->bikeGeometry.RearWheelRadius, angulo, N, W, o, U, V);
        for (const Asset<Material>& m : m_CriadosDasOutras[i]) {
            m->setVector(ID_PlanoDoCorte, {N.x, N.y, N.z, W});
            m->setVector(ID_DirecaoDaDobra, {-N.x, -N.y, -N.z, 0});
        }
    }
}

// Gives back the recorded materials and then empties both lists, so a second call does nothing.
// The restore has to come before the clearing, since the lists are the only record used here of
// what to put back.
void ParaBarroDanificavel::DesfazerOutras() {
    for (size_t i = 0; i < m_CriadosDasOutras.size(); ++i) {
        // The list of fairings may have become shorter since the swap, so the index is checked
        // against it as well.
        const Ref<MeshRenderer> r = i < outrasCarenagens.size() ? outrasCarenagens[i].renderer : nullptr;
        if (r && i < m_OriginaisDasOutras.size() && !m_OriginaisDasOutras[i].empty())
            r->setMaterials(m_OriginaisDasOutras[i]);
    }
    m_OriginaisDasOutras.clear();
    m_CriadosDasOutras.clear();
}

// A fairing falls once the main one has worn caiDepoisDe degrees past the fairing's own angle:
// with angulo 30 and caiDepoisDe 5 it goes at 35. A zero or negative value in either keeps it on.
// With soEsconder it only disappears, with no loose piece.
void ParaBarroDanificavel::ConferirQuedaDasOutras(bool soEsconder) {
    if (outrasCarenagens.empty()) return;
    const float agora = AnguloDaCarenagemAgora();
    if (agora <= 0) return;
    for (size_t i = 0; i < outrasCarenagens.size(); ++i) {
        const OutraCarenagem& o = outrasCarenagens[i];
        // The flags stay empty until the first fall, so a missing entry means the fairing is still
        // on.
        const bool caiu = i < m_OutrasCaidas.size() && m_OutrasCaidas[i];
        if (o.caiDepoisDe > 0 && o.angulo > 0 && !caiu && Presente(o.renderer.get()) &&
            o.angulo + o.caiDepoisDe <= agora)
            SoltarOutra(int(i), soEsconder);
    }
}

// Marks one fairing as fallen, throws a physical copy of it unless soEsconder is set, and hides
// the original. The index and the renderer are not checked here, so the caller must do it, as
// ConferirQuedaDasOutras does.
void ParaBarroDanificavel::SoltarOutra(int i, bool soEsconder) {
    // A change in the number of fairings resets every flag and forgets the pieces already thrown,
    // since old indices no longer match.
    if (m_OutrasCaidas.size() != outrasCarenagens.size()) {
        m_OutrasCaidas.assign(outrasCarenagens.size(), false);
        m_PecasDasOutras.assign(outrasCarenagens.size(), nullptr);
    }
    const Ref<MeshRenderer>& r = outrasCarenagens[size_t(i)].renderer;
    m_OutrasCaidas[size_t(i)] = true;
    m_TetoSujo = true;
    const Vec3 solta = r->bounds().center;
    if (!soEsconder && r->mesh()) {
        const Transform& t = *r->transform();
        const Ref<SceneObject> copia = SceneObject::create(r->object()->name() + " (caiu)");
        copia->setLayer(camadaDasLascas);
        copia->transform()->setPose(t.position(), t.rotation());
        // The copy is created without a parent, so the world scale goes in as its local scale.
        copia->transform()->setLocalScale(t.worldScale());
        std::vector<Asset<Material>> materiais;
        // The piece gets its own materials: EnviarPlanoDasOutras keeps moving the cut on the
        // bike's ones, and sharing them would go on wearing the piece after it fell.
        for (const Asset<Material>& m : r->materials()) materiais.push_back(m ? m->copy() : nullptr);
        const Ref<MeshRenderer> desenho = MeshRenderer::addTo(*copia, r->mesh(), materiais);
        CopiarBlocos(*r, *desenho);
        const Bounds caixa = r->mesh()->bounds();
        // Three centimetres in world size, turned into local units: at a scale of 0.01 this is 3.
        // It keeps a flat mesh from getting a box with no thickness.
        const float minimo = 0.03f / EscalaDe(*copia->transform());
        const Ref<BoxCollider> colisor = copia->add<BoxCollider>();
        colisor->setCenter(caixa.center);
        colisor->setSize({math::max(2 * caixa.extents.x, minimo), math::max(2 * caixa.extents.y, minimo),
                          math::max(2 * caixa.extents.z, minimo)});
        const Ref<RigidBody> corpo = copia->add<RigidBody>();
        corpo->setMass(4);
        corpo->setLinearDamping(0.15f);
        corpo->setAngularDamping(0.4f);
        corpo->setInterpolated(true);
        corpo->setContinuous(true);
        const Transform& frente = *Frente();
        const Vec3 v = m_Corpo ? m_Corpo->velocity() : Vec3{};
        // The piece keeps 60% of the bike's velocity and is pushed back, up and a little to one
        // side. At 10 forward it leaves at 6 - 1.2 = 4.8, so it drops behind the bike.
        corpo->setVelocity(v * 0.6f - frente.forward() * 1.2f + Vec3::up() * 1.6f +
                           frente.right() * Random::range(-0.8f, 0.8f));
        corpo->setAngularVelocity(Random::insideSphere() * 4);
        JuntarColisores();
        // The piece starts where the fairing was, overlapping the bike, and would be thrown off by
        // its colliders if these pairs were not ignored.
        for (const Ref<Collider>& outro : m_ColisoresDaMoto)
            if (outro && outro->enabled() && outro->object()->activeInHierarchy())
                Physics::setIgnored(colisor.get(), outro.get());
        m_PecasDasOutras[size_t(i)] = copia;
        // Lives one and a half times vidaDoArrancado but at least two seconds: 4 gives 6, and 1
        // gives 2.
        destroy(copia.get(), math::max(2.0f, 1.5f * vidaDoArrancado));
        SoltarLascas(solta, false);
        if (m_Efeitos) m_Efeitos->Estalo(solta, Tras(), 1, true);
    }
    r->setEnabled(false);
}

// Undoes SoltarOutra for each fallen fairing: clears its flag, shows the original and destroys the
// loose piece without waiting for its timer. The lists keep their size, so later falls reuse them.
void ParaBarroDanificavel::RecolocarOutras() {
    for (size_t i = 0; i < m_OutrasCaidas.size() && i < outrasCarenagens.size(); ++i) {
        if (!m_OutrasCaidas[i]) continue;
        m_OutrasCaidas[i] = false;
        if (outrasCarenagens[i].renderer) outrasCarenagens[i].renderer->setEnabled(true);
        if (i < m_PecasDasOutras.size() && m_PecasDasOutras[i]) destroy(m_PecasDasOutras[i].get());
        if (i < m_PecasDasOutras.size()) m_PecasDasOutras[i] = nullptr;
    }
    m_TetoSujo = true;
}

// Adds just enough damage to pass the next break. With a threshold of 0.5 and dano at 0.3 it adds
// 0.201; if dano is already past the threshold it adds 0.001. The count is checked first so that
// no threshold is asked for beyond the last break.
void ParaBarroDanificavel::TestarQuebra() {
    if (!object()->activeInHierarchy()) {
        Log::warning("[ParaBarro] o teste e no Play.");
        return;
    }
    if (m_Quebras >= numeroDeQuebras) {
        Log::warning("[ParaBarro] ja quebrou tudo -- use Reparar.");
        return;
    }
    SomarDano(math::max(0.0f, LimiarDaQuebra(m_Quebras) - dano) + 0.001f);
}

} // namespace KelsaBikeIntegration
