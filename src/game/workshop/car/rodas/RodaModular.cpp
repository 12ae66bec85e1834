/*
 * Builds a modular wheel in place of an existing one and ties it to its physics collider. Medir
 * reads centre, radius and width from the old renderers, and Montar uses such figures to scale the
 * catalogue's meshes and place tyre, rim, disc and caliper. Afterwards the wheel finds its
 * collider through Colisor, unless LigarAoColisor has supplied it, and onStart may adjust that
 * collider's radius to the new tyre.
 */
#include "game/workshop/car/rodas/RodaModular.h"

#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/workshop/PincaDeFreio.h"

namespace KelsaRodas {

namespace {

bool EhRastroOuParticula(const Renderer& renderer) {
    return renderer.kind() == RendererKind::Trail || renderer.kind() == RendererKind::Particles;
}

// The mesh's own bounds come first; the renderer's are used only when it has no mesh.
Bounds LimitesDoDesenho(const Renderer& renderer) {
    const Asset<Mesh> malha = renderer.mesh();
    return malha ? malha->bounds() : renderer.localBounds();
}

/// A child drawing one mesh; the first slot takes `material`, the others `segundo` when given.
void Peca(Transform& pai, std::string nome, const Asset<Mesh>& malha, const Asset<Material>& material,
          const Asset<Material>& segundo, Quat rotacao, Vec3 escala) {
    if (!malha) return;
    const Ref<SceneObject> objeto = SceneObject::create(std::move(nome), &pai);
    objeto->setLayer(pai.object()->layer());
    objeto->transform()->setLocalPose(Vec3::zero(), rotacao);
    objeto->transform()->setLocalScale(escala);
    // At least one slot is made even for a mesh reporting no submeshes, since slot 0 is written
    // next.
    std::vector<Asset<Material>> materiais(static_cast<std::size_t>(std::max(1, malha->subMeshCount())),
                                           segundo ? segundo : material);
    materiais[0] = material;
    MeshRenderer::addTo(*objeto, malha, std::move(materiais));
}

} // namespace

// Every check that can return null comes before the first object is created, so a refused wheel
// leaves nothing behind in the scene. A missing disc or caliper mesh isn't a refusal: the wheel is
// returned without it.
Ref<RodaModular> RodaModular::Montar(const CatalogoDeRodas* catalogo, const EscolhaDeRodas* escolha, Ref<Transform> pai,
                                     Ref<Transform> paiDaPinca, int lado, bool dianteira, bool centrarPeloVolume,
                                     const FonteDaPinca& materialDaPinca, Vec3 centro, Quat rotacao, float raioOriginal,
                                     float larguraOriginal) {
    if (!catalogo || !catalogo->Valido() || !escolha) return nullptr;
    const MedidaDePneu* medida = catalogo->Medida(escolha->Medida);
    if (!medida || !medida->Pneu || medida->Modelos.empty() || medida->Raio <= 0.01f) return nullptr;
    const ModeloDeAro& aro =
        medida->Modelos[static_cast<std::size_t>(std::clamp(escolha->Modelo, 0, int(medida->Modelos.size()) - 1))];
    if (!aro.Malha || EscalaNegativa(pai.get()) || EscalaNegativa(paiDaPinca.get())) return nullptr;

    float diametro = std::clamp(escolha->Diametro, 0.5f, 2.0f);
    // From here `diametro` is a factor on the tyre mesh: replacing a 0.33 m radius with a 0.30 m
    // tyre multiplies it by 1.1.
    if (raioOriginal > 0.05f && escolha->AjustarAoOriginal) diametro *= raioOriginal / medida->Raio;
    float largura = std::clamp(escolha->Largura, 0.5f, 2.0f);
    if (larguraOriginal > 0.03f && escolha->AjustarAoOriginal && medida->MeiaLargura > 0.01f)
        largura *= std::clamp(larguraOriginal / (diametro * 2 * medida->MeiaLargura), 0.7f, 1.4f);
    largura = std::clamp(largura, 0.55f, 2.0f);

    const Ref<SceneObject> objeto = SceneObject::create("Roda Modular", pai.get());
    objeto->setLayer(pai ? pai->object()->layer() : 0);
    Transform& raiz = *objeto->transform();
    // Cancelling the parent's scale keeps the catalogue's metres true in the world.
    raiz.setLocalScale(Compensacao(pai.get()));
    raiz.setPose(centro, rotacao);

    const int sinal = lado < 0 ? -1 : 1;
    const Quat face = medida->SinalDaFace == sinal ? Quat::identity() : Quat::angleAxis(180, Vec3::up());
    // Only x, the axle, takes the width factor; y and z stay equal so the wheel remains round.
    const Vec3 escala{diametro * largura, diametro, diametro};
    Peca(raiz, "Pneu", medida->Pneu, catalogo->MaterialDoPneu(escolha->Banda), nullptr, face, escala);
    Peca(raiz, "Aro", aro.Malha, catalogo->MaterialDoAro, nullptr, face, escala);

    const Ref<RodaModular> roda = objeto->add<RodaModular>();
    roda->m_Escolha = escolha->Copia();
    roda->m_Dianteira = dianteira;
    roda->m_Lado = sinal;
    roda->m_Raio = diametro * medida->Raio;
    roda->m_RaioOriginal = raioOriginal;
    roda->m_LarguraOriginal = larguraOriginal;

    const bool comDisco = escolha->DiscoEPinca && catalogo->Disco;
    if (comDisco)
        Peca(raiz, "Disco", catalogo->Disco, catalogo->MaterialDoDisco, nullptr, face, aro.EscalaDoDisco * diametro);

    // Moves the root by the gap between the wanted centre and the centre of what was built. It has
    // to follow the pieces it measures and precede the caliper, which is placed at the root's
    // position.
    if (centrarPeloVolume) raiz.setPosition(raiz.position() + (centro - CentroDoVolume(raiz)));

    if (!comDisco || !catalogo->Pinca) return roda;

    // With a parent of its own the caliper isn't carried round by the wheel. Its scale is
    // compensated against that parent, which may differ from the wheel's.
    const Ref<Transform> paiDela = paiDaPinca ? paiDaPinca : pai;
    const Ref<SceneObject> pinca = SceneObject::create("Pinca de Freio", paiDela.get());
    pinca->setLayer(objeto->layer());
    pinca->transform()->setLocalScale(aro.EscalaDoDisco * diametro * Compensacao(paiDela.get()));
    const Quat naRoda = RotacaoDaPinca(catalogo->CentroDaPinca, face);
    pinca->transform()->setPose(raiz.position(), rotacao * naRoda);

    Asset<Material> principal = materialDaPinca ? materialDaPinca(escolha->CorDaPinca) : nullptr;
    if (!principal) principal = catalogo->MaterialDaPinca;
    const Asset<Material> segundo =
        catalogo->MaterialDaPincaSecundario ? catalogo->MaterialDaPincaSecundario : principal;
    std::vector<Asset<Material>> materiais{principal};
    if (catalogo->Pinca->subMeshCount() >= 2) materiais.push_back(segundo);
    MeshRenderer::addTo(*pinca, catalogo->Pinca, std::move(materiais));

    const Ref<PincaDeFreio> componente = pinca->add<PincaDeFreio>();
    // The caliper hides itself while it has no wheel, so this link is what makes it show.
    componente->m_Roda = roda;
    componente->m_RotacaoNaRoda = naRoda;
    roda->m_Pinca = componente;
    return roda;
}

// Turns the caliper about the axle while keeping its angle above or below the horizontal. For a
// centre at y 0.1, z 0.1 that angle is 45 degrees, the target is y 0.71, z -0.71, and the result
// is a quarter turn added to `lado`.
Quat RodaModular::RotacaoDaPinca(Vec3 centroDaPinca, Quat lado) {
    const Vec3 v = lado * centroDaPinca;
    // A centre on the axle has no direction to turn from.
    if (v.y * v.y + v.z * v.z < 1e-8f) return lado;
    const float theta = std::atan2(math::abs(v.y), math::abs(v.z));
    const Vec3 alvo{0, std::sin(theta), -std::cos(theta)};
    const float giro = signedAngle(Vec3{0, v.y, v.z}, alvo, Vec3::right());
    return Quat::angleAxis(giro, Vec3::right()) * lado;
}

Vec3 RodaModular::Compensacao(const Transform* pai) {
    if (!pai) return Vec3::one();
    const Vec3 s = pai->worldScale();
    // One mean factor serves all three axes: a parent scaled (1, 2, 3) gives 0.5 each. A scale
    // near zero gives one, avoiding a division by zero.
    const float media = (math::abs(s.x) + math::abs(s.y) + math::abs(s.z)) / 3;
    return media > 1e-6f ? Vec3::one() / media : Vec3::one();
}

bool RodaModular::EscalaNegativa(const Transform* transform) {
    // The determinant is negative only for an odd number of mirrored axes; two together amount to
    // a rotation and pass.
    return transform && transform->localToWorld().determinant() < 0;
}

// World-aligned box around the corners of all active renderers, leaving out trails and particles.
// The first corner starts the box, so the world origin never stretches it. With nothing to
// measure, the root's position is returned.
Vec3 RodaModular::CentroDoVolume(Transform& raiz) {
    std::optional<Bounds> caixa;
    for (const Ref<Renderer>& renderer : raiz.getAllInChildren<Renderer>(Inactive::Include)) {
        if (!renderer->object()->activeInHierarchy() || EhRastroOuParticula(*renderer)) continue;
        const Bounds local = renderer->localBounds();
        const Mat4& matriz = renderer->transform()->localToWorld();
        for (int i = 0; i < 8; ++i) {
            const Vec3 canto = matriz.transformPoint(local.corner(i));
            if (!caixa)
                caixa = Bounds(canto, Vec3::zero());
            else
                caixa->encapsulate(canto);
        }
    }
    return caixa ? caixa->center : raiz.position();
}

// Projects each bounding corner onto the wheel's three axes and keeps the extremes. Radius is half
// the larger of height and depth, so 0.60 by 0.58 gives 0.30; width is the extent along x.
bool RodaModular::Medir(std::span<const Ref<Renderer>> renderers, Quat rotacao, Vec3& centro, float& raio,
                        float& largura) {
    const Vec3 eixos[3] = {rotacao * Vec3::right(), rotacao * Vec3::up(), rotacao * Vec3::forward()};
    Vec3 menor = Vec3::one() * std::numeric_limits<float>::infinity();
    Vec3 maior = -menor;
    bool algum = false;
    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer || EhRastroOuParticula(*renderer)) continue;
        // Modular wheels and calipers already fitted would distort the size of the original.
        if (renderer->getInParent<RodaModular>(Inactive::Include) || renderer->get<PincaDeFreio>()) continue;
        const Bounds local = LimitesDoDesenho(*renderer);
        if (local.size().lengthSquared() < 1e-12f) continue;
        const Mat4& matriz = renderer->transform()->localToWorld();
        for (int i = 0; i < 8; ++i) {
            const Vec3 canto = matriz.transformPoint(local.corner(i));
            for (int e = 0; e < 3; ++e) {
                const float p = dot(canto, eixos[e]);
                menor[e] = std::min(menor[e], p);
                maior[e] = std::max(maior[e], p);
            }
        }
        algum = true;
    }
    if (!algum) {
        centro = Vec3::zero();
        raio = largura = 0;
        return false;
    }
    centro = Vec3::zero();
    // The midpoints are distances along the wheel's axes, so they are multiplied back into a world
    // position.
    for (int e = 0; e < 3; ++e) centro += eixos[e] * ((menor[e] + maior[e]) / 2);
    raio = std::max(maior.y - menor.y, maior.z - menor.z) / 2;
    largura = maior.x - menor.x;
    return raio > 0.02f;
}

// With a live collider set here Colisor never searches, so RodaDoVkt stays null unless an earlier
// search had found one.
void RodaModular::LigarAoColisor(Ref<engine::WheelCollider> colisor) {
    m_Colisor = colisor;
}

// Climbs to the car, then looks for the wheel whose model contains this object. Null can mean not
// found or simply too soon since the last search, so callers must cope and ask again.
Ref<engine::WheelCollider> RodaModular::Colisor() {
    if (m_Colisor) return m_Colisor;
    if (Time::frameCount() < m_ProximaBusca) return nullptr;
    m_ProximaBusca = Time::frameCount() + 30;
    if (const Ref<Vekt_CarController> carro = getInParent<Vekt_CarController>(Inactive::Include)) {
        for (const Ref<Vekt_WheelCollider>& roda : carro->getAllInChildren<Vekt_WheelCollider>(Inactive::Include)) {
            if (!roda->wheelModel || !transform()->isChildOf(roda->wheelModel.get())) continue;
            m_Colisor = roda->WheelCollider();
            // Stored along with the collider, because later calls return early on the cached
            // collider and never get here.
            m_RodaDoVkt = roda;
            return m_Colisor;
        }
    }
    if (const Ref<Qzt_CarController> trafego = getInParent<Qzt_CarController>(Inactive::Include)) {
        for (const Qzt_CarController::Wheel& roda : trafego->wheels) {
            if (!roda.wheelModel || !roda.wheelCollider || !transform()->isChildOf(roda.wheelModel.get())) continue;
            m_Colisor = roda.wheelCollider;
            return m_Colisor;
        }
    }
    return nullptr;
}

Ref<Vekt_WheelCollider> RodaModular::RodaDoVkt() {
    // Called for its side effect: the search also fills m_RodaDoVkt.
    Colisor();
    return m_RodaDoVkt;
}

// Acts only on wheels found through Vekt_CarController; traffic colliders keep their radius. The
// radius is divided by the collider's world scale, so 0.33 m under a scale of 1.1 is set as 0.30.
void RodaModular::onStart() {
    if (m_Raio <= 0.05f) return;
    const Ref<engine::WheelCollider> colisor = Colisor();
    if (!colisor || !m_RodaDoVkt) return;
    const float s = math::abs(colisor->transform()->worldScale().y);
    const float raio = m_Raio / (s > 1e-4f ? s : 1.0f);
    if (math::abs(colisor->radius() - raio) > 0.001f) colisor->setRadius(raio);
}

} // namespace KelsaRodas
