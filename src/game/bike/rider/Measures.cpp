// The bike's frames, and where it is against the ground.

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/bike/falls/ExtremosDaMalha.h"
#include "game/bike/falls/TomboDaMoto.h"
#include "game/bike/rider/Comum.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_MeiaLarguraDoPneu = 0.06f;
constexpr int k_QuadrosEntreBuscasDoTombo = 60;
constexpr int k_LeiturasParaAssentar = 10;

bool Aparece(const Ref<Renderer>& renderer) {
    return renderer && renderer->isActiveAndEnabled();
}

// Takes the mesh's extreme points to world space, because an axis-aligned box grows as the bike
// leans and would put the lowest point too low. Other kinds of renderer, and meshes that give no
// points, fall back to that box.
float PontoMaisBaixo(const Renderer& renderer) {
    const std::span<const Vec3> pontos =
        renderer.kind() == RendererKind::Mesh ? ExtremosDaMalha::Pontos(renderer.mesh()) : std::span<const Vec3>();
    if (pontos.empty()) return renderer.bounds().min().y;
    float maisBaixo = math::kInfinity;
    for (const Vec3& ponto : pontos) maisBaixo = math::min(maisBaixo, renderer.transform()->transformPoint(ponto).y);
    return maisBaixo;
}

// The y of the axle's unit right vector is the sine of the wheel's tilt, so the radius counts by
// the cosine and the tyre's half width by the sine. With a radius of 0.3, an upright wheel reaches
// 0.3 below its axle, one tilted 30 degrees about 0.26 + 0.03 = 0.29, and one lying flat 0.06. A
// missing axle gives infinity, which drops out of the caller's minimum.
float FundoDaRoda(Ref<Transform> eixo, float raio) {
    if (!eixo) return math::kInfinity;
    const float deitada = eixo->right().y;
    // Rounding can take the square slightly past 1, and the max then keeps the root from being
    // NaN.
    return eixo->position().y - std::sqrt(math::max(0, 1 - deitada * deitada)) * raio -
           k_MeiaLarguraDoPneu * math::abs(deitada);
}

} // namespace

Ref<Transform> LqmBikeDriveSource::Rotator() const {
    return m_BikeController ? m_BikeController->bikeReferences.Rotator : nullptr;
}

Ref<Transform> LqmBikeDriveSource::WheelieTransform() const {
    return m_BikeController ? m_BikeController->bikeReferences.WheelieTransform : nullptr;
}

Ref<Transform> LqmBikeDriveSource::LeanTransform() const {
    return m_BikeController ? m_BikeController->bikeReferences.LeanTransform : nullptr;
}

Ref<Transform> LqmBikeDriveSource::BikeSteering() const {
    return m_BikeController ? m_BikeController->bikeReferences.BikeSteering : nullptr;
}

Ref<Transform> LqmBikeDriveSource::LevelFrame() const {
    const Ref<Transform> rotator = Rotator();
    return rotator ? rotator : transform();
}

float LqmBikeDriveSource::Grau() const {
    return m_BikeController ? m_BikeController->wheelieAngle : 0;
}

bool LqmBikeDriveSource::NoChao() const {
    return m_BikeController && m_BikeController->bikeIsGrounded;
}

// The rotator decides the heading if there is one, then the driver's place, then the bike's own
// transform. The result has length 1 even when no heading is left, as world forward is the last
// resort.
Vec3 LqmBikeDriveSource::BikeFlatForward(Vec3 up) const {
    constexpr float k_SemRumo = 1e-4f;
    const Ref<Transform> quadro = Rotator() || !m_DriverLocation ? LevelFrame() : m_DriverLocation;
    Vec3 frente = projectOnPlane(quadro->forward(), up);
    // The limit applies to the squared length, so a direction counts as vertical once less than
    // 0.01 of it remains on the plane.
    if (frente.lengthSquared() < k_SemRumo && m_DriverLocation)
        frente = projectOnPlane(m_DriverLocation->forward(), up);
    return frente.lengthSquared() > k_SemRumo ? frente.normalized() : Vec3::forward();
}

LqmBikeDriveSource::Eixos LqmBikeDriveSource::EixosNoPlano() const {
    const Vec3 frente = BikeFlatForward();
    return {frente, cross(Vec3::up(), frente)};
}

Quat LqmBikeDriveSource::GiroNoPlano() const {
    return Quat::look(BikeFlatForward());
}

float LqmBikeDriveSource::RumoDaMoto() const {
    const Vec3 frente = BikeFlatForward();
    // A heading along -x comes out of atan2 as -90 and is wrapped to 270.
    return math::repeat(math::atan2Deg(frente.x, frente.z), 360);
}

// Gives the place the point would have with the bike upright and level. The inverse transform
// takes it into the lean frame; putting back position and scale but not rotation leaves it in the
// parent's space with the lean gone.
Vec3 LqmBikeDriveSource::StripLeanAndWheelie(Vec3 ponto) const {
    const Ref<Transform> inclinacao = LeanTransform();
    const Ref<Transform> pai = inclinacao ? inclinacao->parent() : nullptr;
    if (!pai) return ponto;
    const Vec3 semInclinar =
        inclinacao->localPosition() + inclinacao->localScale() * inclinacao->inverseTransformPoint(ponto);
    // The wheelie is undone only when its transform is the direct parent and has a parent itself.
    // Otherwise only the lean is removed.
    if (pai != WheelieTransform() || !pai->parent()) return pai->transformPoint(semInclinar);
    // The rest position is preferred because the current one may include movement from the
    // wheelie.
    const Vec3 repouso = m_Neutro.wheelieRestLocalPosition.value_or(pai->localPosition());
    return pai->parent()->transformPoint(repouso + pai->localScale() * semInclinar);
}

LayerMask LqmBikeDriveSource::MascaraDoChao() const {
    return m_BikeController ? m_BikeController->bikeSettings.drivableLayerMask : Physics::kDefaultMask;
}

std::optional<RayHit> LqmBikeDriveSource::RaioParaBaixo(Vec3 de, float alcance) const {
    return Physics::raycast(de, Vec3::down(), alcance, MascaraDoChao(), Triggers::Ignore);
}

std::optional<Vec3> LqmBikeDriveSource::TryGroundUnder(Vec3 ponto) const {
    // Starting above the point finds ground it has already sunk into: the ray covers 1.5 above to
    // 4.5 below.
    const std::optional<RayHit> toque = RaioParaBaixo(Acima(ponto, 1.5f), 6);
    return toque ? std::optional(toque->point) : std::nullopt;
}

Vec3 LqmBikeDriveSource::GroundUnder(Vec3 ponto, float alturaSemChao) const {
    return TryGroundUnder(ponto).value_or(ponto.withY(alturaSemChao));
}

std::optional<RayHit> LqmBikeDriveSource::ChaoSobARaiz() const {
    return RaioParaBaixo(Acima(transform()->position(), 1), 4);
}

std::optional<Vec3> LqmBikeDriveSource::VisualBoundsCenter() const {
    std::optional<Bounds> todos;
    for (const Ref<Renderer>& renderer : m_Cascas.visuais) {
        if (!Aparece(renderer)) continue;
        if (!todos) todos = renderer->bounds();
        todos->encapsulate(renderer->bounds());
    }
    return todos ? std::optional(todos->center) : std::nullopt;
}

// m_BikeController must be set, as daRoda dereferences it. Wheels are left out because FundoDaRoda
// works them out from axle and radius. Infinity when nothing else is visible.
float LqmBikeDriveSource::LowestVisualYSemRodas() const {
    const auto daRoda = [this](const Transform& peca) {
        const auto& partes = m_BikeController->bikeReferences;
        return (partes.FrontWheel && peca.isChildOf(partes.FrontWheel)) ||
               (partes.RearWheel && peca.isChildOf(partes.RearWheel));
    };
    float maisBaixo = math::kInfinity;
    for (const Ref<Renderer>& renderer : m_Cascas.visuais)
        if (Aparece(renderer) && !daRoda(*renderer->transform()))
            maisBaixo = math::min(maisBaixo, PontoMaisBaixo(*renderer));
    return maisBaixo;
}

/// The height of the root at which the bike, as it is posed now, just touches the ground.
std::optional<float> LqmBikeDriveSource::AlturaSustentada() {
    const Vec3 raiz = transform()->position();
    // While the component is missing it is looked up again only after more than 60 frames, which
    // spares a search on every call.
    if (!m_Queda.tombo && Time::frameCount() - m_Queda.tomboProcuradoEm > k_QuadrosEntreBuscasDoTombo) {
        m_Queda.tombo = get<TomboDaMoto>();
        m_Queda.tomboProcuradoEm = Time::frameCount();
    }
    if (const std::optional<float> folga = m_Queda.tombo ? m_Queda.tombo->FolgaDoCasco() : std::nullopt)
        return raiz.y - *folga;

    const std::optional<RayHit> chao = RaioParaBaixo(Acima(raiz, 2), 6);
    if (!chao) return std::nullopt;
    float maisBaixo = math::kInfinity;
    if (const BrivoBikeController* moto = m_BikeController) {
        maisBaixo = std::min({LowestVisualYSemRodas(),
                              FundoDaRoda(moto->bikeReferences.FrontWheelParent, moto->bikeGeometry.FrontWheelRadius),
                              FundoDaRoda(moto->bikeReferences.RearWheelParent, moto->bikeGeometry.RearWheelRadius)});
    }
    // Keeps the distance from the root to the lowest point and puts that point on the ground: root
    // at 5, lowest point at 4.7 and ground at 4.5 give 4.8. With nothing to measure, the last rest
    // height is used.
    return chao->point.y + (std::isfinite(maisBaixo) ? raiz.y - maisBaixo : m_Parada.restHeight);
}

void LqmBikeDriveSource::MedirRestAssentado() {
    const bool emRepouso = m_State == RideState::OnFoot && !m_Queda.downed && !m_Queda.sliding && m_Rigidbody &&
                           (m_Rigidbody->frozen() & Freeze::PositionY) == Freeze::None && m_BikeController &&
                           m_BikeController->frontWheelIsGrounded && m_BikeController->rearWheelIsGrounded &&
                           m_Rigidbody->velocity().lengthSquared() <= 0.0025f;
    const std::optional<RayHit> chao = emRepouso ? ChaoSobARaiz() : std::nullopt;
    // A normal of 0.99 allows about 8 degrees of slope. A refused reading restarts the count but
    // leaves restHeight and restAssentado as they were.
    if (!chao || chao->normal.y < 0.99f) {
        m_Parada.quadrosAssentada = 0;
        return;
    }
    const float altura = transform()->position().y - chao->point.y;
    // The exchange stores the new height and returns the previous one, so each reading is compared
    // with the one just before it.
    const bool igual = math::abs(altura - std::exchange(m_Parada.restHeight, altura)) < 0.002f;
    m_Parada.quadrosAssentada = igual ? m_Parada.quadrosAssentada + 1 : 0;
    // Ten matching readings in a row are needed; a difference of 2 mm or more sends the count back
    // to 0 and clears the flag.
    m_Parada.restAssentado = m_Parada.quadrosAssentada >= k_LeiturasParaAssentar;
}

// Only the local position is reset, so the wheels keep their rotation.
void LqmBikeDriveSource::RodasNoNeutro() {
    if (!m_BikeController) return;
    for (const auto& roda : {m_BikeController->bikeReferences.FrontWheel, m_BikeController->bikeReferences.RearWheel})
        if (roda) roda->setLocalPosition({});
}

} // namespace KelsaBikeIntegration
