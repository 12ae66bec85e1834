/*
 * Builds the cutting torch from a loaded template and turns it so that the hand marker sits at the
 * origin with the front marker along +z. Criar makes the object and runs Montar, which stores the
 * flame renderer, the nozzle point and the hose point. Chama, ChamaAcesa, GiroParaMirar and the
 * header's getters then work from those three; without the template they keep their defaults.
 */
#include "game/crime/desmanche/ModeloDoMacarico.h"

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace KelsaXJ6 {

Ref<ModeloDoMacarico> ModeloDoMacarico::Criar(const SceneEntity* pai) {
    const Ref<SceneObject> objeto = SceneObject::create("Macarico", pai);
    const Ref<ModeloDoMacarico> macarico = objeto->add<ModeloDoMacarico>();
    macarico->Montar();
    return macarico;
}

Ref<Transform> ModeloDoMacarico::Achar(const Transform* t, std::string_view nome) {
    if (!t) return nullptr;
    if (t->name() == nome) return t->object()->transform();
    for (const Transform* filho : t->children())
        if (const Ref<Transform> achado = Achar(filho, nome)) return achado;
    return nullptr;
}

void ModeloDoMacarico::Montar() {
    const Ref<SceneObject> fonte = Resources::loadTemplate(k_Modelo);
    const Vec3 mangueira{0, 0, -0.19f};
    if (!fonte) {
        Log::warning("[Macarico] sem o modelo em Resources/Macarico/Macarico.");
        return;
    }
    const Ref<SceneObject> modelo = clone(fonte.get(), this);
    modelo->setName("Modelo");
    modelo->transform()->setLocalPose({}, Quat::identity());
    destroyComponentsNow<Collider>(*modelo);
    const Asset<Material> doMacarico = Resources::load<Material>("Macarico/Materiais/Macarico");
    const Asset<Material> daChama = Resources::load<Material>("Macarico/Materiais/Chama");
    for (const Ref<Renderer>& r : modelo->getAllInChildren<Renderer>(Inactive::Include)) {
        r->setShadowMode(ShadowMode::Off);
        if (r->name() == "Chama") {
            m_Chama = r;
            if (daChama) r->setMaterial(daChama);
            // Stays hidden until Chama(true).
            r->object()->setActive(false);
        } else if (doMacarico) {
            // One entry for each material slot the renderer already has, and at least one, so that
            // meshes with several parts are covered in full.
            std::vector<Asset<Material>> todos(std::max<size_t>(r->materials().size(), 1), doMacarico);
            r->setMaterials(std::move(todos));
        }
    }

    const Transform* raiz = modelo->transform().get();
    const Ref<Transform> mao = Achar(raiz, "Mao"), frente = Achar(raiz, "Frente"), bico = Achar(raiz, "Bico");
    Vec3 engate = mangueira;
    if (mao && frente && bico) {
        const Vec3 M = transform()->inverseTransformPoint(mao->position());
        const Vec3 f = (transform()->inverseTransformPoint(frente->position()) - M).normalized();
        const Vec3 b = transform()->inverseTransformPoint(bico->position()) - M;
        // The part of b at right angles to f, reversed, is up, which puts the nozzle below the
        // axis. With f = (1, 0, 0) and b = (0.4, -0.1, 0) this gives (0, 1, 0), and the nozzle
        // ends at (0, -0.1, 0.4).
        const Vec3 cima = -(b - f * dot(b, f)).normalized();
        // Turns the model so that its grip axes become the torch's own.
        const Quat giro = Quat::look(f, cima).inverse();
        modelo->transform()->setLocalPose(giro * (modelo->transform()->localPosition() - M),
                                          giro * modelo->transform()->localRotation());
        // Read after the model has moved; taken earlier, the point would belong to the old pose.
        m_BicoLocal = transform()->inverseTransformPoint(bico->position());
        if (const Ref<Transform> m = Achar(raiz, "Mangueira"))
            engate = transform()->inverseTransformPoint(m->position());
    } else {
        Log::warning("[Macarico] o modelo nao tem os vazios Mao/Frente/Bico: fica no eixo do FBX.");
    }
    m_Mangueira = SceneObject::create("Engate da mangueira", this)->transform();
    m_Mangueira->setLocalPosition(engate);
}

void ModeloDoMacarico::Chama(bool acesa) {
    if (m_Chama && m_Chama->object()->activeSelf() != acesa) m_Chama->object()->setActive(acesa);
}

bool ModeloDoMacarico::ChamaAcesa() const {
    return m_Chama && m_Chama->object()->activeSelf();
}

Quat ModeloDoMacarico::GiroParaMirar(Vec3 direcao, Vec3 cima) const {
    // The aim runs from the grip to the nozzle point, not along +z. With the default (0, -0.095,
    // 0.386) that line lies about 14 degrees below the axis, so a level aim pitches the torch up
    // by as much.
    const Vec3 n = m_BicoLocal.normalized();
    const Vec3 k = projectOnPlane(Vec3::up(), n).normalized();
    Vec3 u = projectOnPlane(cima, direcao);
    if (u.length() < 0.001f) u = projectOnPlane(Vec3::up(), direcao);
    return Quat::look(direcao, u) * Quat::look(n, k).inverse();
}

} // namespace KelsaXJ6
