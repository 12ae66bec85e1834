/*
 * Finds a spot by a wall for the torch machine, builds it there and keeps its hose tied to the
 * torch. Criar probes the room around the bench and calls Montar on the first spot that fits.
 * Montar aligns the model, hangs a torch on the hook and sets up the hose, with EmpurrarDaMaquina
 * keeping hose points out of the machine. From then on onLateUpdate swaps the hose between the
 * hook's torch and the one in NaMao.
 */
#include "game/crime/desmanche/MaquinaDoMacarico.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/crime/desmanche/ModeloDoMacarico.h"
#include "game/jobs/car_wash/ferramentas/MangueiraDaLavadora.h"

#include <cmath>

namespace KelsaXJ6 {

using KelsaLavaRapido::MangueiraDaLavadora;

namespace {

constexpr LayerMask k_Camadas = Physics::kDefaultMask;

/// The nearest hit along the ray on something that is not part of a rigid body.
std::optional<float> Parede(Vec3 origem, Vec3 direcao, float ate) {
    std::array<RayHit, 8> toques;
    const int n = Physics::raycastAll(origem, direcao, toques, ate, k_Camadas, Triggers::Ignore);
    std::optional<float> perto;
    for (int i = 0; i < n; ++i) {
        // A hit with a body is skipped, so a movable object is not mistaken for a wall. The
        // nearest hit is picked by comparison, without relying on the order of the results.
        if (toques[size_t(i)].body) continue;
        if (!perto || toques[size_t(i)].distance < *perto) perto = toques[size_t(i)].distance;
    }
    return perto;
}

} // namespace

Ref<MaquinaDoMacarico> MaquinaDoMacarico::Criar(Vec3 bancada, float rumo) {
    const Quat giro = Quat::euler(0, rumo, 0);
    const Vec3 F = giro.forward(), R = giro.right();
    for (const int s : {1, -1}) {
        const Vec3 lado = R * float(s);
        // The right side is tried before the left, and the offsets along the bench run in order of
        // preference, since the first spot that passes every test is used.
        for (const float a : {0.9f, 0.3f, 1.6f, -0.5f, -1.2f}) {
            const Vec3 base = bancada + F * a;
            std::optional<float> v;
            // Two rays, low and higher up, keep the nearer hit, so something low that sticks out
            // of the wall counts as the wall.
            for (const float h : {0.3f, 0.9f}) {
                const std::optional<float> d = Parede(base + Vec3(0, h, 0), lado, 7);
                if (d && (!v || *d < *v)) v = d;
            }
            // No wall within 7 m, or one nearer than 3.9 m, rules this offset out. With a wall at
            // 5 m the machine stands 4.7 m out.
            if (!v || *v < 3.9f) continue;
            Vec3 lugar = base + lado * (*v - 0.3f);
            float chao = bancada.y;
            if (const auto baixo =
                    Physics::raycast(lugar + Vec3(0, 1, 0), Vec3::down(), 2, k_Camadas, Triggers::Ignore))
                chao = baixo->point.y;
            // A floor more than 0.25 above or below the bench is refused. If the ray finds no
            // floor, the bench height is kept and the test passes.
            if (std::abs(chao - bancada.y) > 0.25f) continue;
            lugar.y = chao;
            // The machine's back is to the wall and its front looks towards the bench's side.
            const Quat face = Quat::look(-lado, Vec3::up());
            // Raised by 3 cm so that the floor it stands on does not count as an overlap.
            const Vec3 centro = lugar + face * k_CentroDoVolume + Vec3(0, 0.03f, 0);
            if (Physics::overlapsAny(Probe::box(centro, k_Volume * 0.5f, face), k_Camadas, Triggers::Ignore)) continue;
            const Ref<SceneObject> objeto = SceneObject::create("Maquina do macarico (desmanche)");
            objeto->transform()->setPose(lugar, face);
            const Ref<MaquinaDoMacarico> maquina = objeto->add<MaquinaDoMacarico>();
            maquina->Montar();
            const Vec3 d = lugar - bancada;
            Log::info("[XJ6] maquina do macarico na parede {} da bancada: {:.1f} m dela ({:.1f} m a frente).",
                      s > 0 ? "direita" : "esquerda", std::hypot(d.x, d.z), a);
            return maquina;
        }
    }
    Log::warning("[XJ6] sem lugar para a maquina do macarico perto da bancada do desmanche.");
    return nullptr;
}

Ref<Transform> MaquinaDoMacarico::Achar(const Transform* t, std::string_view nome) {
    return ModeloDoMacarico::Achar(t, nome);
}

void MaquinaDoMacarico::Montar() {
    const Ref<SceneObject> fonte = Resources::loadTemplate(k_Modelo);
    // Leaving here keeps m_Mangueira null, and onLateUpdate then returns at once.
    if (!fonte) {
        Log::warning("[XJ6] sem o modelo em Resources/MaquinaDoMacarico/MaquinaDoMacarico.");
        return;
    }
    const Ref<SceneObject> modelo = clone(fonte.get(), this);
    modelo->setName("Modelo");
    modelo->transform()->setLocalPose({}, Quat::identity());
    // The model's own colliders go; the single box added below takes their place.
    destroyComponentsNow<Collider>(*modelo);
    if (const Asset<Material> corpo = Resources::load<Material>("MaquinaDoMacarico/Materiais/Maquina"))
        for (const Ref<Renderer>& r : modelo->getAllInChildren<Renderer>(Inactive::Include))
            r->setMaterials(std::vector<Asset<Material>>(std::max<size_t>(r->materials().size(), 1), corpo));

    const Transform* raiz = modelo->transform().get();
    const Ref<Transform> base = Achar(raiz, "Base"), frente = Achar(raiz, "Frente");
    if (base && frente) {
        // Works in the machine's space: shifting by -B puts the Base marker on the origin, and
        // giro turns the level direction from Base to Frente onto the machine's forward axis. If
        // the two markers almost coincide seen from above, the model is only shifted.
        const Vec3 B = transform()->inverseTransformPoint(base->position());
        Vec3 f = transform()->inverseTransformPoint(frente->position()) - B;
        f.y = 0;
        // About the vertical only: the shortest arc from a model authored facing back would turn it upside down.
        Quat giro;
        if (f.length() > 0.001f) giro = Quat::look(f, Vec3::up()).inverse();
        modelo->transform()->setLocalPose(giro * (modelo->transform()->localPosition() - B),
                                          giro * modelo->transform()->localRotation());
    }
    m_Saida = Achar(raiz, "Saida");
    m_Gancho = Achar(raiz, "Gancho");
    m_GanchoFrente = Achar(raiz, "GanchoFrente");
    m_GanchoCima = Achar(raiz, "GanchoCima");

    const Ref<BoxCollider> caixa = object()->add<BoxCollider>();
    caixa->setCenter(k_CentroDaCaixa);
    caixa->setSize(k_Caixa);

    m_NoGancho = ModeloDoMacarico::Criar(this);
    m_NoGancho->object()->setName("Macarico no gancho");
    PorNoGancho();

    Asset<Material> material = Resources::load<Material>("MaquinaDoMacarico/Materiais/Mangueira");
    if (material) {
        if (const Asset<Texture> textura = material->baseMap()) textura->setWrap(TextureWrap::Repeat);
    } else {
        material = Material::lit("Mangueira do macarico", {0.06f, 0.06f, 0.065f, 1}, 0.45f);
    }
    const Ref<SceneObject> objeto = SceneObject::create("Mangueira do macarico");
    m_Mangueira = objeto->add<MangueiraDaLavadora>();
    m_Mangueira->Maximo = k_Mangueira;
    m_Mangueira->Raio = 0.0105f;
    m_Mangueira->Montar(material);
    objeto->transform()->setParent(transform(), Keep::World);
    m_Mangueira->Saida = Saida();
    m_Mangueira->Ponta = m_NoGancho->PontaDaMangueira();
    m_Mangueira->Chao = transform()->position().y;
    m_Mangueira->Empurrar = [this](Vec3 p) { return EmpurrarDaMaquina(p); };
    m_NoGanchoDesde = Time::now();
}

void MaquinaDoMacarico::PorNoGancho() {
    if (!m_NoGancho || !m_Gancho) return;
    const Vec3 g = m_Gancho->position();
    // A missing marker falls back to a fixed direction: up for the torch's forward, the machine's
    // right for its up.
    const Vec3 frente = m_GanchoFrente ? m_GanchoFrente->position() - g : Vec3::up();
    const Vec3 cima = m_GanchoCima ? m_GanchoCima->position() - g : transform()->right();
    m_NoGancho->transform()->setPose(g, Quat::look(frente, cima));
}

Vec3 MaquinaDoMacarico::EmpurrarDaMaquina(Vec3 p) const {
    const Vec3 q = transform()->inverseTransformPoint(p) - k_CentroDoVolume;
    const Vec3 h = k_Volume * 0.5f;
    // Points outside the volume or on its surface come back unchanged.
    if (std::abs(q.x) >= h.x || std::abs(q.y) >= h.y || std::abs(q.z) >= h.z) return p;
    Vec3 r = q;
    // Leaves by the nearer of the x and z sides, never through the top or bottom, and ends 12 mm
    // outside. With half sizes of 0.4 in x and 0.3 in z, a point at x 0.1, z 0.25 has gaps of 0.3
    // and 0.05, so z becomes 0.312.
    if (h.z - std::abs(q.z) <= h.x - std::abs(q.x))
        r.z = (q.z >= 0 ? 1.0f : -1.0f) * (h.z + 0.012f);
    else
        r.x = (q.x >= 0 ? 1.0f : -1.0f) * (h.x + 0.012f);
    return transform()->transformPoint(r + k_CentroDoVolume);
}

void MaquinaDoMacarico::onLateUpdate() {
    if (!m_Mangueira) return;
    const bool naMao = NaMao && NaMao->object()->activeInHierarchy();
    // The hook's torch shows exactly when none is in the hand, so the two are not seen together.
    if (m_NoGancho && m_NoGancho->object()->activeSelf() == naMao) m_NoGancho->object()->setActive(!naMao);
    const Ref<Transform> ponta = naMao        ? NaMao->PontaDaMangueira()
                                 : m_NoGancho ? m_NoGancho->PontaDaMangueira()
                                              : transform();
    // A new end wakes the hose, which may have been switched off while the torch hung still.
    if (m_Mangueira->Ponta != ponta) {
        m_Mangueira->Ponta = ponta;
        m_Mangueira->setEnabled(true);
    }
    const float agora = Time::now();
    if (naMao) {
        // -1 means that the torch is in the hand; the first frame back on the hook replaces it
        // with the current time.
        m_NoGanchoDesde = -1;
        if (!m_Mangueira->enabled()) m_Mangueira->setEnabled(true);
        return;
    }
    if (m_NoGanchoDesde < 0) m_NoGanchoDesde = agora;
    // The hose stays on for 3 s after the torch returns to the hook, then is switched off until
    // the torch is taken again.
    const bool ativa = agora - m_NoGanchoDesde <= 3;
    if (m_Mangueira->enabled() != ativa) m_Mangueira->setEnabled(ativa);
}

} // namespace KelsaXJ6
