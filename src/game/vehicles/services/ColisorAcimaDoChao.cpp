/*
 * Measures how low a car's wheels reach and raises the body colliders that hang below a line drawn
 * a margin above that. `onUpdate` looks about once a second, goes on when the fleet's version has
 * changed, and hands cars not yet in `m_Feitos` to `Processar`. That measures wheels and body,
 * leaves the car alone if the two do not fit together, and otherwise shortens, reshapes, replaces
 * or switches off one collider at a time. `Reprocessar` takes the same path for a car that may
 * have been done before. The live colliders are changed and their old shapes are not stored.
 */
#include "game/vehicles/services/ColisorAcimaDoChao.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/look/CarroDeTrafego.h"

// Heights here are in the car's own space, and "the line" is the one that nothing may reach below.
namespace KelsaVeiculos {
namespace {

constexpr float k_Intervalo = 1;
constexpr float k_MargemPorRaio = 0.6f;
// Cosine of about 2.6 degrees, the most a box may lean from the car's up and still be shortened.
constexpr float k_Paralelo = 0.999f;
// Keeps the division by the car's scale finite on an axis scaled to zero.
constexpr float k_MenorEscala = 0.0001f;
// Metres.
constexpr float k_MenorMargem = 0.18f;
constexpr float k_MaiorMargem = 0.35f;
// Slack for rounding, so that a collider already resting on the line is not cut again.
constexpr float k_Tolerancia = 0.005f;
constexpr float k_RodaForaDoLugar = 0.02f;
constexpr float k_MenorAltura = 0.05f;
constexpr float k_MenorCaixa = 0.02f;

Static<Ref<ColisorAcimaDoChao>> s_Instancia;

struct Rodas {
    float Fundo; ///< Of the lowest one, at rest.
    float RaioMedio;
};

// `Limites` is a box along the car's axes, so for a tilted collider it is larger than the shape
// itself.
struct Peca {
    Ref<Collider> Colisor;
    Bounds Limites;
};

int Centimetros(float metros) {
    return math::roundToInt(metros * 100);
}

/// One whose model is elsewhere has come off, or belongs to another car.
bool EmUso(const WheelCollider& roda, const Transform& raiz) {
    const Ref<Vekt_WheelCollider> peca = roda.get<Vekt_WheelCollider>();
    // With no wheel part or no model there is nothing to tell that the wheel has gone, so it
    // counts as in use.
    return !peca || !peca->wheelModel || peca->wheelModel->isChildOf(&raiz);
}

std::optional<Rodas> MedirRodas(const Transform& raiz) {
    float fundo = math::kInfinity;
    float raios = 0;
    int usadas = 0;
    for (const Ref<WheelCollider>& roda : raiz.getAllInChildren<WheelCollider>(Inactive::Include)) {
        if (!EmUso(*roda, raiz)) continue;
        const Transform& eixo = *roda->transform();
        const float escala = math::abs(eixo.worldScale().y);
        // Distance from the wheel's centre at full droop to the tyre's lowest point at rest.
        // Radius 0.35, travel 0.2 and target 0.5 give 0.35 + 0.2 * 0.5 = 0.45. The absolute scale
        // keeps a mirrored axle from turning the drop into a rise.
        const float descida = escala * (roda->radius() + roda->travel() * (1 - roda->suspension().targetPosition));
        fundo =
            math::min(fundo, raiz.inverseTransformPoint(eixo.transformPoint(roda->center()) - eixo.up() * descida).y);
        raios += escala * roda->radius();
        ++usadas;
    }
    // Without this the bottom would stay at infinity and the mean would divide by zero.
    if (usadas == 0) return std::nullopt;
    return Rodas{fundo, raios / float(usadas)};
}

/// In the collider's own space.
std::optional<Bounds> CaixaDaForma(const Collider& colisor) {
    if (const auto* caixa = dynamic_cast<const BoxCollider*>(&colisor)) return Bounds(caixa->center(), caixa->size());
    if (const auto* esfera = dynamic_cast<const SphereCollider*>(&colisor))
        return Bounds(esfera->center(), Vec3::one() * (2 * esfera->radius()));
    if (const auto* capsula = dynamic_cast<const CapsuleCollider*>(&colisor)) {
        Vec3 tamanho = Vec3::one() * (2 * capsula->radius());
        // A capsule is at least as tall as its diameter: radius 0.5 with height 0.8 still measures
        // 1.
        tamanho[int(capsula->axis())] = math::max(capsula->height(), tamanho.x);
        return Bounds(capsula->center(), tamanho);
    }
    const auto* malha = dynamic_cast<const MeshCollider*>(&colisor);
    if (malha && malha->mesh()) return malha->mesh()->bounds();
    // Other shapes, and a mesh collider without a mesh, get no box, and `Carroceria` passes over
    // them.
    return std::nullopt;
}

Mat4 ParaARaiz(const Collider& colisor, const Transform& raiz) {
    return raiz.worldToLocal() * colisor.transform()->localToWorld();
}

std::vector<Peca> Carroceria(const Transform& raiz) {
    std::vector<Peca> pecas;
    for (const Ref<Collider>& colisor : raiz.getAllInChildren<Collider>(Inactive::Include)) {
        // A collider switched off by an earlier pass drops out here, so `Reprocessar` measures the
        // box that took its place.
        if (colisor->isTrigger() || !colisor->enabled()) continue;
        if (const auto forma = CaixaDaForma(*colisor))
            pecas.push_back({colisor, forma->transformed(ParaARaiz(*colisor, raiz))});
    }
    return pecas;
}

/// Presses the hull's low vertices up to the line.
bool Subir(MeshCollider& colisor, const Transform& raiz, float linha) {
    // The present mesh is only read. The flattened hull goes into a new one, so whatever else uses
    // the old mesh keeps its shape.
    const Mat4 paraARaiz = ParaARaiz(colisor, raiz);
    const Mat4 deVolta = paraARaiz.inverse();
    MeshData casco;
    float topo = linha;
    for (const Vec3 vertice : colisor.mesh()->positions()) {
        const Vec3 noCarro = paraARaiz.transformPoint(vertice);
        topo = math::max(topo, noCarro.y);
        // Vertices above the line are copied as they are, without a trip through both matrices.
        // Count and order do not change, which is why the old triangles still fit.
        casco.positions.push_back(noCarro.y < linha ? deVolta.transformPoint(noCarro.withY(linha)) : vertice);
    }
    // Too little would stand above the line. The collider has not been touched yet, so false means
    // unchanged.
    if (topo - linha < k_MenorAltura) return false;
    casco.triangles() = colisor.mesh()->allTriangles();
    colisor.setMesh(Mesh::create(colisor.mesh()->name() + " (acima do chao)", std::move(casco)));
    return true;
}

// Keeps the top and moves the bottom up to the line, in the box's own units. With centre 0.5,
// height 1 and the line at 0.2, the top is 1, the new height 0.8 and the new centre 0.6. That
// holds only if box and car share the same up; otherwise the box stays as it was.
bool Encurtar(BoxCollider& caixa, const Transform& raiz, float linha) {
    if (dot(caixa.transform()->up(), raiz.up()) <= k_Paralelo) return false;
    const float topo = caixa.center().y + caixa.size().y / 2;
    const float fundo = caixa.transform()->inverseTransformPoint(raiz.transformPoint({0, linha, 0})).y;
    if (topo - fundo <= k_MenorCaixa) return false;
    caixa.setSize(caixa.size().withY(topo - fundo));
    caixa.setCenter(caixa.center().withY((topo + fundo) / 2));
    return true;
}

// For spheres, capsules and meshes that are not convex. The part of their bounds above the line
// becomes a box, coarser than the shape it stands in for.
bool TrocarPorCaixa(const Peca& peca, const Transform& raiz, float linha) {
    const Bounds acima = Bounds::fromMinMax(peca.Limites.min().withY(linha), peca.Limites.max());
    if (acima.size().y < k_MenorAltura) return false;
    // The new object undoes the car's scale, so centre and size must be multiplied by it. At scale
    // 2 the child is scaled 0.5, and a length of 1 in the car is written as 2.
    const Vec3 escala = maxEach(absEach(raiz.worldScale()), Vec3::one() * k_MenorEscala);
    const Ref<SceneObject> objeto = SceneObject::create("Colisor acima do chao", &raiz);
    objeto->setLayer(peca.Colisor->object()->layer());
    objeto->transform()->setLocalScale(Vec3::one() / escala);
    const Ref<BoxCollider> caixa = objeto->add<BoxCollider>();
    caixa->setCenter(acima.center * escala);
    caixa->setSize(acima.size() * escala);
    caixa->setMaterial(peca.Colisor->material());
    peca.Colisor->setEnabled(false);
    return true;
}

bool CortarNaLinha(const Peca& peca, const Transform& raiz, float linha) {
    if (auto* caixa = dynamic_cast<BoxCollider*>(peca.Colisor.get())) return Encurtar(*caixa, raiz, linha);
    auto* malha = dynamic_cast<MeshCollider*>(peca.Colisor.get());
    return malha && malha->isConvex() ? Subir(*malha, raiz, linha) : TrocarPorCaixa(peca, raiz, linha);
}

void Processar(const SceneObject& carro, bool doJogador) {
    const Transform& raiz = *carro.transform();
    const std::optional<Rodas> rodas = MedirRodas(raiz);
    const std::vector<Peca> pecas = Carroceria(raiz);
    if (!rodas || pecas.empty()) return;

    float fundo = math::kInfinity;
    for (const Peca& peca : pecas) fundo = math::min(fundo, peca.Limites.min().y);
    // The body reaches more than 2 cm below the tyres, so the wheel height cannot be trusted as
    // ground. Wheels at -0.30 and body at -0.35 stop here, before any collider changes.
    if (rodas->Fundo - fundo > k_RodaForaDoLugar)
        return Log::warning(
            "[KelsaCar] {}: as rodas estao {} cm ACIMA do fundo da carroceria -- rodas fora do lugar. Nao mexi na colisao. Confira os eixos (Tools/Carro/Devolver eixos ao carro certo).",
            carro.name(), Centimetros(rodas->Fundo - fundo));

    // A mean radius of 0.35 gives 0.21 m. Below 0.30 the lower limit of 0.18 holds, and above
    // about 0.58 the upper limit of 0.35.
    const float margem = math::clamp(rodas->RaioMedio * k_MargemPorRaio, k_MenorMargem, k_MaiorMargem);
    const float linha = rodas->Fundo + margem;
    int subidos = 0;
    int desligados = 0;
    for (const Peca& peca : pecas) {
        if (peca.Limites.min().y >= linha - k_Tolerancia) continue;
        // What would be left above the line is at most 5 cm thick, so the whole piece goes.
        if (peca.Limites.max().y <= linha + k_MenorAltura) {
            peca.Colisor->setEnabled(false);
            ++desligados;
        } else if (CortarNaLinha(peca, raiz, linha)) {
            ++subidos;
        }
    }
    // Traffic cars are trimmed in the same way but end here, without log or bridge.
    if (!doJogador || subidos + desligados == 0) return;

    if (const auto ponte = carro.getInChildren<KelsaCarIntegration::VektDriveSource>(Inactive::Include))
        ponte->RecolherColisoresAgora();
    Log::info(
        "[KelsaCar] {}: colisao da carroceria ia a {} cm do chao; agora fica a {} cm (roda de raio {:.2f} m). {} colisores subidos, {} pecas baixas desligadas -- nao engasta mais em lombada.",
        carro.name(), Centimetros(fundo - rodas->Fundo), Centimetros(margem), rodas->RaioMedio, subidos, desligados);
}

} // namespace

void ColisorAcimaDoChao::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Colisor Acima do Chao", CriarSozinho);
}

void ColisorAcimaDoChao::Reprocessar(Ref<SceneObject> carro) {
    if (!carro) return;
    // Marked as done first, so that the next `onUpdate` does not trim it a second time. Without an
    // instance the trimming still takes place.
    if (*s_Instancia) s_Instancia->m_Feitos.insert(carro);
    Processar(*carro, bool(carro->get<Vekt_CarController>()));
}

void ColisorAcimaDoChao::onUpdate() {
    if (Time::unscaledNow() < m_Proxima) return;
    m_Proxima = Time::unscaledNow() + k_Intervalo;
    // Stores the new version and compares the old one in a single step. An unchanged fleet costs
    // nothing more.
    if (std::exchange(m_VersaoDaFrota, Frota::Versao()) == Frota::Versao()) return;

    std::erase_if(m_Feitos, [](const Ref<SceneObject>& carro) { return !carro; });
    for (const Ref<Vekt_CarController>& carro : Frota::Vekt())
        if (m_Feitos.insert(carro->object()).second) Processar(*carro->object(), true);
    for (const Ref<Qzt_CarController>& carro : Frota::Trafego()) {
        // Entered before the checks below, so a car that needs no trimming is not looked at again
        // either.
        if (!m_Feitos.insert(carro->object()).second) continue;
        const Ref<CarroDeTrafego> preparado = carro->get<CarroDeTrafego>();
        if (!preparado || !preparado->ColisaoAcimaDoChaoGravada) Processar(*carro->object(), false);
    }
}

} // namespace KelsaVeiculos
