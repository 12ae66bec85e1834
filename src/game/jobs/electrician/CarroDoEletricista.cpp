/*
 * Keeps a list of the enabled electrician's cars and answers what the job asks of one: whether it
 * is driven or stopped, whether its roof ladder shows, and where to stand to handle the ladder.
 * The drive source, the ladder and the car's box are looked up on first need and kept.
 * PontoDaEscada brings the last two together: it picks a spot beside the car in the car's space,
 * then drops it to the ground.
 */
#include "game/jobs/electrician/CarroDoEletricista.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "game/car/Vekt_CarController.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaEletricista {
namespace {

Static<std::vector<Ref<CarroDoEletricista>>> s_Todos;

} // namespace

const std::vector<Ref<CarroDoEletricista>>& CarroDoEletricista::Todos() {
    return *s_Todos;
}

void CarroDoEletricista::onEnable() {
    if (s_Todos.capacity() < 2) s_Todos.reserve(2);
    // The search keeps a car from being listed twice.
    if (std::ranges::find(*s_Todos, Ref(this)) == s_Todos.end()) s_Todos.push_back(this);
}

void CarroDoEletricista::onDisable() {
    std::erase(*s_Todos, Ref(this));
}

const std::string& CarroDoEletricista::Nome() const {
    return m_Nome.empty() ? object()->name() : m_Nome;
}

Ref<KelsaCarIntegration::VektDriveSource> CarroDoEletricista::Fonte() {
    if (!m_Fonte) m_Fonte = object()->get<KelsaCarIntegration::VektDriveSource>();
    return m_Fonte;
}

bool CarroDoEletricista::SendoDirigido() {
    const auto fonte = Fonte();
    return fonte && fonte->Dirigindo();
}

bool CarroDoEletricista::Parado() {
    const auto fonte = Fonte();
    const Ref<Vekt_CarController> carro = fonte ? fonte->Carro() : nullptr;
    // A car with no source or controller counts as stopped. The limit is never below 0.5, even if
    // the field is set to 0.
    return !carro || std::abs(carro->absoluteSpeed()) <= std::max(m_VelocidadeParada, 0.5f);
}

Ref<SceneObject> CarroDoEletricista::EscadaNoTeto() {
    // One search only: a car without a ladder does not walk its whole hierarchy at each call.
    if (m_EscadaNoTeto || std::exchange(m_ProcurouEscada, true)) return m_EscadaNoTeto;
    // Inactive parts are included because the ladder may be hidden at the time of the search.
    for (const Ref<Transform>& parte : transform()->getAllInChildren<Transform>(Inactive::Include))
        if (parte != transform() && parte->name() == "Escada") return m_EscadaNoTeto = parte->object();
    return nullptr;
}

bool CarroDoEletricista::ComEscada() {
    const Ref<SceneObject> escada = EscadaNoTeto();
    return escada && escada->activeSelf();
}

void CarroDoEletricista::MostrarEscadaNoTeto(bool ligada) {
    const Ref<SceneObject> escada = EscadaNoTeto();
    if (escada && escada->activeSelf() != ligada) escada->setActive(ligada);
}

void CarroDoEletricista::MedirACaixa() {
    m_CaixaMedida = true;
    const Ref<Transform> carro = transform();
    std::optional<Bounds> caixa;
    for (const Ref<Collider>& colisor : object()->getAllInChildren<Collider>(Inactive::Include)) {
        if (!colisor->object()->activeInHierarchy() || !colisor->enabled() || colisor->isTrigger()) continue;
        const Bounds mundo = colisor->bounds();
        // World bounds follow the world's axes, so all eight corners are taken into the car's
        // space; two opposite ones would not enclose a turned car.
        for (int i = 0; i < 8; ++i) {
            const Vec3 canto{i & 1 ? mundo.max().x : mundo.min().x, i & 2 ? mundo.max().y : mundo.min().y,
                             i & 4 ? mundo.max().z : mundo.min().z};
            const Vec3 local = carro->inverseTransformPoint(canto);
            // The box starts at the first corner, since an empty one would wrongly take in the
            // car's origin.
            if (!caixa)
                caixa = Bounds{local, {}};
            else
                caixa->encapsulate(local);
        }
    }
    m_CaixaLocal = caixa ? *caixa : Bounds{{}, {1.9f, 1.5f, 4.6f}};
}

Vec3 CarroDoEletricista::PontoDaEscada() {
    Vec3 local = m_PontoDaEscadaLocal;
    if (local.lengthSquared() < 1e-4f) {
        if (!m_CaixaMedida) MedirACaixa();
        const Bounds& caixa = m_CaixaLocal;
        const float traseira = caixa.center.z - caixa.extents.z, frente = caixa.center.z + caixa.extents.z;
        // Three tenths of the length from the rear: for a box from -2 to 2, z is -0.8. A ladder
        // lying within the box takes precedence.
        float z = traseira + 0.3f * caixa.extents.z * 2;
        if (const Ref<SceneObject> escada = EscadaNoTeto()) {
            const float naEscada = transform()->inverseTransformPoint(escada->transform()->position()).z;
            if (naEscada > traseira && naEscada < frente) z = naEscada;
        }
        local = {caixa.center.x - caixa.extents.x - std::max(m_AfastamentoDaLateral, 0.3f), 0, z};
    }
    Vec3 ponto = transform()->transformPoint(local);
    std::array<RayHit, 16> acertos;
    const int quantos =
        Physics::raycastAll(ponto + Vec3::up() * 1.5f, Vec3::down(), acertos, 4, Layers::kAll, Triggers::Ignore);
    std::optional<float> maisAlto;
    for (const RayHit& acerto : std::span(acertos).first(size_t(quantos))) {
        const Ref<Collider>& colisor = acerto.collider;
        // Hits on anything with a body, or on the car itself, are not ground to stand on.
        if (!colisor || colisor->body() || colisor->transform()->isChildOf(transform().get())) continue;
        if (!maisAlto || acerto.point.y > *maisAlto) maisAlto = acerto.point.y;
    }
    // With no ground found, the point keeps the height of the car's origin.
    if (maisAlto) ponto.y = *maisAlto;
    return ponto;
}

float CarroDoEletricista::DistanciaAte(Vec3 ponto) const {
    const Vec3 aqui = Posicao();
    // Height is ignored, so a slope or kerb does not add to the distance.
    return Vec2{aqui.x - ponto.x, aqui.z - ponto.z}.length();
}

} // namespace KelsaEletricista
