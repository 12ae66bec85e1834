// The helmet object: built from the chosen model (or a fallback), rebuilt on a change, seated on the head.

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/character/outfit/AdesivosDoCapacete.h"
#include "game/character/outfit/AjusteNaCabeca.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/character/outfit/PecasDoCapacete.h"
#include "game/character/outfit/PinturasDoCapacete.h"

namespace KelsaPersonagem {
namespace {

constexpr const char* k_Molde = "Capacete/Capacete";
constexpr Vec3 k_EscalaDoCubo{0.26f, 0.26f, 0.29f};
// Half of the cube's width of 0.26, to be kept in step with k_EscalaDoCubo.
constexpr float k_MeiaLarguraDoCubo = 0.13f;
constexpr float k_MeiaLarguraDoMolde = 0.15f;

// A scale below 0.01 in x means the bone was shrunk to hide it, and it is read as full size. Other
// scales pass unchanged.
Vec3 SemEncolher(Vec3 escala) {
    return escala.x < 0.01f ? Vec3::one() : escala;
}

} // namespace

// Tries the chosen catalogue model, then the template, then a plain cube, so a failure at one step
// falls through to the next. An existing object is kept; whichever is built starts inactive and
// unseated until ColocarNaCabeca or Mostrar is called.
void Capacete::GarantirObjeto() {
    if (m_Objeto.Objeto) return;
    if (CatalogoDeCapacetes::Carregar()) {
        if (const ModeloDeCapacete* modelo = CatalogoDeCapacetes::Escolhido()) {
            if (const Ref<PecasDoCapacete> pecas = PecasDoCapacete::Criar(*modelo, nullptr)) {
                pecas->Pintar(PinturasDoCapacete::Textura(
                    *modelo, PinturasDoCapacete::PinturaEmUso(CatalogoDeCapacetes::Dono::Piloto, *modelo)));
                pecas->FecharTudo(true);
                AdesivosDoCapacete::Instalar(*pecas, CatalogoDeCapacetes::Dono::Piloto);
                m_Objeto.Objeto = pecas->transform();
                m_Objeto.Pecas = pecas;
                m_Objeto.Pinturas = pecas->Renderers();
                m_Objeto.EhCubo = false;
                // Models with parts take their scale from PoseDeEncaixe, so this value matters for
                // the fallback objects.
                m_Objeto.EscalaSolta = Vec3::one();
                m_Objeto.Objeto->object()->setActive(false);
                return;
            }
        }
    }

    Ref<SceneObject> objeto;
    const Ref<SceneObject> molde = Resources::loadTemplate(k_Molde);
    if (molde) {
        objeto = clone(molde.get());
        objeto->setName("Capacete");
    } else {
        objeto = SceneObject::create("Capacete (cubo provisorio)");
        objeto->transform()->setLocalScale(k_EscalaDoCubo);
        const Ref<MeshRenderer> cubo =
            MeshRenderer::addTo(*objeto, primitives::cube(), {Material::lit("Capacete (cubo provisorio)", k_Cor)});
        cubo->editOverrides().setColor("_BaseColor", k_Cor);
        cubo->editOverrides().setColor("_Color", k_Cor);
    }
    m_Objeto.EhCubo = !molde;
    for (const Ref<Collider>& colisor : objeto->getAllInChildren<Collider>(Inactive::Include)) {
        // Disabled before being destroyed, so a collider cannot act on the character even if its
        // removal comes later.
        colisor->setEnabled(false);
        destroy(colisor);
    }
    m_Objeto.Objeto = objeto->transform();
    m_Objeto.Pecas = nullptr;
    // Read after the cube has been sized: PoseDeEncaixe gives this scale back whenever the
    // fallback object is placed.
    m_Objeto.EscalaSolta = objeto->transform()->localScale();
    m_Objeto.Pinturas = objeto->getAllInChildren<Renderer>(Inactive::Include);
    objeto->setActive(false);
}

void Capacete::Refazer() {
    m_Estado.Refazer = false;
    if (!m_Objeto.Objeto) return;
    // Both states must be read before the object is destroyed, since the new one starts hidden and
    // loose.
    const bool naCabeca = m_Estado.NaCabeca;
    const bool ativo = m_Objeto.Objeto->object()->activeSelf();
    destroyNow(m_Objeto.Objeto->object().get());
    // GarantirObjeto returns at once while an object is set, so the old references have to be
    // cleared first.
    m_Objeto = {};
    GarantirObjeto();
    if (naCabeca) ColocarNaCabeca(true);
    // Comes last because ColocarNaCabeca(true) shows the object. This hides it again if it was
    // hidden before or if the helmet is not on.
    Mostrar(ativo && m_Estado.Posto);
}

void Capacete::Mostrar(bool sim) {
    if (m_Objeto.Objeto && m_Objeto.Objeto->object()->activeSelf() != sim) m_Objeto.Objeto->object()->setActive(sim);
}

void Capacete::ColocarNaCabeca(bool naCabeca) {
    // The state is recorded even when there is no object or no head bone, so being marked as on
    // the head doesn't prove that the object is parented to it. MatrizDoCapacete checks the parent
    // for that reason.
    m_Estado.NaCabeca = naCabeca;
    if (!m_Objeto.Objeto) return;
    const Ref<Transform> cabeca = m_Animador ? m_Animador->bone(HumanBone::Head) : nullptr;
    Transform& objeto = *m_Objeto.Objeto;
    if (!naCabeca || !cabeca) {
        objeto.setParent(nullptr, Keep::World);
        return;
    }
    if (m_Objeto.Pecas) {
        // A measured fit gives the pose directly in the head's space. Without one, the code below
        // converts the world pose from PoseDeEncaixe.
        const AjusteNaCabeca::Ajuste ajuste = AjusteNaCabeca::Medir(m_Animador);
        if (ajuste.Medido) {
            Vec3 posicao, escala;
            Quat rotacao;
            AjusteNaCabeca::PoseLocal(ajuste, m_Objeto.Pecas.get(), posicao, rotacao, escala);
            objeto.setParent(cabeca, Keep::Local);
            objeto.setLocalPosition(posicao);
            objeto.setLocalRotation(rotacao);
            objeto.setLocalScale(escala);
            return Mostrar(true);
        }
    }
    Vec3 p, s;
    Quat r;
    PoseDeEncaixe(p, r, s);
    // Local to the head at its full size. Using the real matrix of a shrunk head would yield a
    // huge local scale once the head is shown again.
    const Mat4 local = MatrizDaCabeca().inverse() * Mat4::trs(p, r, s);
    objeto.setParent(cabeca, Keep::Local);
    objeto.setLocalPosition(local.position());
    objeto.setLocalRotation(local.rotation());
    objeto.setLocalScale(local.axisScale());
    Mostrar(true);
}

// The seated pose in world space, whether or not the object is parented. It has three sources: the
// measured fit, a fixed offset from the head for a model with parts, and k_NaCabeca with the loose
// scale for the fallback objects.
void Capacete::PoseDeEncaixe(Vec3& posicao, Quat& rotacao, Vec3& escala) const {
    const float s = Escala();
    const Mat4 H = MatrizDaCabeca();
    const Ref<Transform> corpo = m_Animador ? m_Animador->transform() : nullptr;
    const Vec3 cima = corpo ? corpo->up() : Vec3::up();
    const Vec3 frente = corpo ? corpo->forward() : Vec3::forward();
    const Quat giroDoCorpo = corpo ? corpo->rotation() : Quat::identity();
    if (m_Objeto.Pecas) {
        const AjusteNaCabeca::Ajuste ajuste = AjusteNaCabeca::Medir(m_Animador);
        if (ajuste.Medido) {
            const Mat4 M = H * AjusteNaCabeca::MatrizLocal(ajuste, *m_Objeto.Pecas);
            posicao = M.position();
            rotacao = H.rotation() * ajuste.Rotacao;
            escala = M.axisScale();
            return;
        }
        // Without a measurement the helmet sits 0.09 above and 0.015 in front of the head bone,
        // times the body's scale, and turns with the body instead of the head.
        posicao = H.position() + (cima * 0.09f + frente * 0.015f) * s;
        rotacao = giroDoCorpo;
        escala = Vec3::one() * s;
        return;
    }
    posicao = H.position() + (cima * k_NaCabeca.x + frente * k_NaCabeca.y) * s;
    rotacao = giroDoCorpo;
    escala = m_Objeto.EscalaSolta;
}

// The head's world matrix as if neither head nor neck had been shrunk. With both at normal size it
// is simply the bone's own matrix; without a head bone it falls back to the body's.
Mat4 Capacete::MatrizDaCabeca() const {
    if (!m_Animador) return Mat4::identity();
    const Ref<Transform> cabeca = m_Animador->bone(HumanBone::Head);
    if (!cabeca) return m_Animador->transform()->localToWorld();
    const Ref<Transform> pescoco = m_Animador->bone(HumanBone::Neck);
    const bool cabecaEncolhida = cabeca->localScale().x < 0.01f;
    // A shrunk neck matters only if the head hangs below it, as otherwise its scale doesn't reach
    // the head.
    const bool pescocoEncolhido = pescoco && pescoco->localScale().x < 0.01f && cabeca->isChildOf(pescoco.get());
    if (!cabecaEncolhida && !pescocoEncolhido) return cabeca->localToWorld();

    // The highest shrunk bone: everything above it can be taken from the engine as it is.
    Transform* parada = pescocoEncolhido ? pescoco.get() : cabeca.get();
    int n = 0;
    bool chegou = false;
    // Collects the bones from the head upwards, limited by the fixed array's size.
    for (Transform* osso = cabeca.get(); osso && n < int(m_CaminhoDaCabeca.size()); osso = osso->parent().get()) {
        m_CaminhoDaCabeca[n++] = osso;
        if (osso == parada) {
            chegou = true;
            break;
        }
    }
    // The chain was longer than the array, so the plain matrix is returned, shrinking included.
    if (!chegou) {
        m_CaminhoDaCabeca.fill(nullptr);
        return cabeca->localToWorld();
    }
    Mat4 m = parada->parent() ? parada->parent()->localToWorld() : Mat4::identity();
    // The list runs from the head up, while matrices multiply from parent to child, so it is
    // walked backwards. Clearing the entries leaves no pointers to bones that may be gone by the
    // next call.
    for (int i = n - 1; i >= 0; --i) {
        Transform* osso = m_CaminhoDaCabeca[i];
        m = m * Mat4::trs(osso->localPosition(), osso->localRotation(), SemEncolher(osso->localScale()));
        m_CaminhoDaCabeca[i] = nullptr;
    }
    return m;
}

float Capacete::Escala() const {
    if (!m_Animador) return 1;
    const float s = std::abs(m_Animador->transform()->worldScale().y);
    // A scale near zero counts as 1, because PoloNatural divides by this value. The sign is
    // dropped, so a mirrored body still gives positive lengths.
    return s <= 1e-4f ? 1 : s;
}

float Capacete::MeiaLarguraDoCapacete() const {
    if (m_Objeto.Pecas) return m_Objeto.Pecas->MeiaLargura();
    return m_Objeto.EhCubo ? k_MeiaLarguraDoCubo : k_MeiaLarguraDoMolde;
}

bool Capacete::CascoNaCabeca(Vec3& centro, float& raio) {
    // The outputs are cleared first, so a false result comes with a zero centre and radius instead
    // of old values.
    centro = {};
    raio = 0;
    const Ref<Capacete> c = Instancia();
    // The object must also be visible: a helmet that counts as on but is inactive, itself or
    // through a parent, gives no shell.
    if (!c || !c->m_Estado.Posto || !c->m_Objeto.Objeto || !c->m_Objeto.Objeto->object()->activeInHierarchy())
        return false;
    centro = c->m_Objeto.Objeto->position();
    raio = c->MeiaLarguraDoCapacete() * std::abs(c->m_Objeto.Objeto->worldScale().x);
    return true;
}

} // namespace KelsaPersonagem
