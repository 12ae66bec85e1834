/*
 * Loads the tool's model, strips it down to something that is only drawn, and seats it so that its
 * tip and axes match the object's own frame. Criar makes the object and runs Montar straight away,
 * so what it returns has already been built. Montar looks up three named empties in the clone
 * through Achar, derives a correcting turn and shift from them, and adds the sound source last.
 * Tocar plays through that source, so a failed load leaves the object with neither shape nor
 * sound.
 */
#include "game/crime/lockpick/ModeloDoT.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace KelsaXJ6 {

Ref<ModeloDoT> ModeloDoT::Criar(const SceneEntity* pai) {
    const Ref<SceneObject> objeto = SceneObject::create("T", pai);
    if (pai) objeto->transform()->setLocalPose(Vec3(), Quat::identity());
    const Ref<ModeloDoT> t = objeto->add<ModeloDoT>();
    t->Montar();
    return t;
}

Ref<Transform> ModeloDoT::Achar(Transform* t, std::string_view nome) {
    if (!t) return nullptr;
    if (t->object()->name() == nome) return Ref<Transform>(t);
    for (Transform* filho : t->children())
        if (const Ref<Transform> achado = Achar(filho, nome)) return achado;
    return nullptr;
}

Vec3 ModeloDoT::Topo() const {
    return transform()->transformPoint({0, Comprimento, 0});
}

void ModeloDoT::Tocar(std::string_view clipe, float volume) {
    if (!m_Som) return;
    const Asset<SoundClip> som = Resources::load<SoundClip>(std::string(k_Sons) + std::string(clipe));
    if (!som) return;
    m_Som->setPitch(Random::range(0.94f, 1.06f));
    m_Som->playOnce(som, volume);
}

void ModeloDoT::Montar() {
    const Ref<SceneObject> molde = Resources::loadTemplate(k_Modelo);
    if (!molde) {
        Log::warning("[T] sem o modelo em Resources/T/T.");
        return;
    }
    const Asset<Material> material = Resources::load<Material>(k_Material);
    const Ref<SceneObject> copia = clone(molde.get());
    copia->setName("Modelo");
    destroyComponentsNow<Collider>(*copia);
    for (const Ref<Renderer>& r : copia->getAllInChildren<Renderer>(Inactive::Include)) {
        r->setShadowMode(ShadowMode::Off);
        if (!material) continue;
        std::vector<Asset<Material>> materiais = r->materials();
        for (Asset<Material>& m : materiais) m = material;
        r->setMaterials(std::move(materiais));
    }

    Transform& raiz = *copia->transform();
    const Ref<Transform> ponta = Achar(&raiz, "Ponta");
    const Ref<Transform> topo = Achar(&raiz, "Topo");
    const Ref<Transform> lado = Achar(&raiz, "Lado");
    Quat correcao = Quat::identity();
    Vec3 desvio;
    if (ponta && topo && lado) {
        const Vec3 s = topo->position() - ponta->position();
        // Squared length: a stem or bar shorter than 0.0001 gives no usable direction, and the
        // model then keeps its template's pose.
        if (dot(s, s) > 1e-8f) {
            const Vec3 l = lado->position() - topo->position();
            if (dot(l, l) > 1e-8f) {
                const Vec3 cima = s.normalized();
                const Vec3 frente = cross(l, s).normalized();
                // The look rotation takes +z to frente and +y to cima, so its inverse brings the
                // stem to +y and the bar to +x. A model already standing that way gets cross(x, y)
                // = +z, hence no turn.
                correcao = Quat::look(frente, cima).inverse();
                desvio = ponta->position() - raiz.position();
            }
        }
    } else {
        Log::warning("[T] o modelo nao tem os vazios Ponta/Topo/Lado: fica no eixo do FBX.");
    }
    const Quat giro = molde->transform()->localRotation();
    const Vec3 escala = molde->transform()->localScale();
    raiz.setParent(transform(), Keep::Local);
    raiz.setLocalRotation(correcao * giro);
    raiz.setLocalScale(escala);
    // The shift was measured before the correction, so it has to be turned as well. In an upright
    // model whose tip lies 0.1 above its root, the root goes to y = -0.1 and the tip lands on the
    // origin.
    raiz.setLocalPosition(-(correcao * desvio));

    m_Som = object()->add<SoundSource>();
    m_Som->setPlaysOnEnable(false);
    m_Som->setSpatialBlend(1);
    m_Som->setMinDistance(1.2f);
    m_Som->setMaxDistance(25);
    m_Som->setRolloff(Rolloff::Linear);
    m_Som->setDopplerLevel(0);
}

} // namespace KelsaXJ6
