/*
 * Measures a bike or car where it stands and then lets it be carried as one rigid piece. `Medir`
 * sets a base on the ground midway between the axles, facing along the vehicle, and stores the
 * root's pose relative to it; `Posar` later turns any base pose back into a root pose. `Congelar`
 * comes before the move, `Rolar` turns the visible wheels during it, and `Soltar` ends it, either
 * where the vehicle is or back at the measured pose.
 */
#include "game/police/guincho/caminhao/CargaDoGuincho.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/vehicles/VeiculoDaGaragem.h"

#include <array>
#include <cmath>

namespace KelsaGuincho {

namespace {

constexpr float kGrauPorRad = 57.29578f;

// Shared scratch space for `ChaoEstatico`, which empties it after each use so that no hit keeps
// pointing at scene objects.
Static<std::array<RayHit, 12>> s_Toques;

bool Desenha(const Renderer& desenho) {
    return desenho.enabled() && desenho.object()->activeInHierarchy();
}

// Particles, trails and lines reach beyond the bodywork, so their boxes would make the vehicle
// seem longer than it is.
bool EhEfeito(const Renderer& desenho) {
    return dynamic_cast<const ParticleSystem*>(&desenho) || dynamic_cast<const TrailRenderer*>(&desenho) ||
           dynamic_cast<const LineRenderer*>(&desenho);
}

std::array<Vec3, 8> Cantos(const Bounds& caixa) {
    const Vec3 a = caixa.min(), b = caixa.max();
    return {Vec3{a.x, a.y, a.z}, Vec3{b.x, a.y, a.z}, Vec3{a.x, b.y, a.z}, Vec3{b.x, b.y, a.z},
            Vec3{a.x, a.y, b.z}, Vec3{b.x, a.y, b.z}, Vec3{a.x, b.y, b.z}, Vec3{b.x, b.y, b.z}};
}

} // namespace

CargaDoGuincho::CargaDoGuincho(Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo) : Veiculo(std::move(veiculo)) {
    if (Veiculo) {
        Raiz = Veiculo->object();
        m_Ponte = Veiculo->Moto();
        m_Corpo = Veiculo->Corpo();
    }
    EhMoto = m_Ponte != nullptr;
    if (m_Ponte) m_Lqm = m_Ponte->Controlador();
    // A bike never ridden has not looked up its controller yet.
    if (m_Ponte && !m_Lqm) m_Lqm = m_Ponte->get<Brivo_Pro::BrivoBikeController>();
    // The controller's own body takes precedence over the one the garage gave.
    if (m_Lqm && m_Lqm->bikeReferences.BikeRb) m_Corpo = m_Lqm->bikeReferences.BikeRb;
    Medir();
}

Quat CargaDoGuincho::RotacaoDaBaseAgora() const {
    return Quat::look(FrenteAgora, Vec3::up());
}

// Runs from the constructor. The pose found here is the one `Soltar` can restore, so the vehicle
// must already stand where it may have to return.
void CargaDoGuincho::Medir() {
    if (!Raiz) return;
    const Transform& t = *Raiz->transform();
    Vec3 frente, centroF, centroT;
    float raioF = 0.3f, raioT = 0.3f;
    // Without usable wheels, the axles are assumed at 30% of the box's z size on either side of
    // its centre: 1.2 m each way for a size of 4 m.
    if (!Rodas(frente, centroF, centroT, raioF, raioT)) {
        frente = t.forward();
        const Bounds caixa = Caixa();
        centroF = caixa.center + frente * (caixa.size().z / 2 * 0.6f);
        centroT = caixa.center - frente * (caixa.size().z / 2 * 0.6f);
    }
    // Only the level heading counts, so the base stays upright on a slope or with a leaning bike.
    // A vehicle pointing straight up or down has none and takes the world's forward.
    frente.y = 0;
    frente = frente.lengthSquared() < 0.000001f ? Vec3::forward() : frente.normalized();
    RaioDaFrente = raioF;

    const Vec3 meio = (centroF + centroT) * 0.5f;
    // The ray starts half a metre above the axles' midpoint. If it finds no ground, the height is
    // the midpoint less the mean wheel radius: 0.3 m lower for two 0.3 m wheels.
    const float y = ChaoEstatico(meio + Vec3::up() * 0.5f, meio.y - (raioF + raioT) / 2);
    const Vec3 base{meio.x, y, meio.z};
    EntreFrente = std::max(dot(centroF - base, frente), 0.2f);
    EntreTras = std::max(dot(base - centroT, frente), 0.2f);

    float aFrente = 0, atras = 0;
    Pontas(base, frente, aFrente, atras);
    const float teto = EhMoto ? 1.9f : 3.4f;
    // An end measured short of its own wheel is taken as wrong and becomes the wheel's distance
    // plus 0.15 m; a longer one is capped. For a car with the front axle at 1.3 m, a measured 0
    // gives 1.45, 2.1 stays, and 5 becomes 3.4.
    PontaDaFrente = aFrente < EntreFrente ? EntreFrente + 0.15f : std::min(aFrente, teto);
    PontaDeTras = atras < EntreTras ? EntreTras + 0.15f : std::min(atras, teto);

    BaseAgora = base;
    FrenteAgora = frente;
    const Quat b = RotacaoDaBaseAgora();
    // The inverse of what `Posar` applies: posing at this same base gives back the current pose
    // exactly, apart from rounding.
    m_RelRot = b.inverse() * t.rotation();
    m_RelPos = b.inverse() * (t.position() - base);
    m_Pos0 = t.position();
    m_Rot0 = t.rotation();
}

// Finds the mean centre and radius of the front and rear wheels. When it returns false the radii
// are untouched, so the caller's 0.3 m defaults still serve for the ground height, while the
// heading and centres are for the caller to replace.
bool CargaDoGuincho::Rodas(Vec3& frente, Vec3& centroDaFrente, Vec3& centroDeTras, float& raioDaFrente,
                           float& raioDeTras) {
    const Transform& t = *Raiz->transform();
    frente = t.forward();
    centroDaFrente = centroDeTras = t.position();
    if (!m_Ponte) {
        const auto rodas = Raiz->getAllInChildren<WheelCollider>(Inactive::Include);
        if (rodas.size() < 2) return false;
        float maior = -Physics::kUnlimited, menor = Physics::kUnlimited;
        for (const Ref<WheelCollider>& roda : rodas) {
            const float z = t.inverseTransformPoint(roda->transform()->position()).z;
            maior = std::max(maior, z);
            menor = std::min(menor, z);
        }
        // Front and rear are split halfway between the foremost and rearmost wheel along the
        // vehicle: with wheels at z 1.4 and -1.2 the limit is 0.1, wherever the root's pivot is.
        const float meio = (maior + menor) / 2;
        Vec3 somaF, somaT;
        float raiosF = 0, raiosT = 0;
        int nF = 0, nT = 0;
        for (const Ref<WheelCollider>& roda : rodas) {
            const float z = t.inverseTransformPoint(roda->transform()->position()).z;
            const Vec3 onde = roda->worldPose().position;
            if (z >= meio)
                somaF += onde, raiosF += roda->radius(), ++nF;
            else
                somaT += onde, raiosT += roda->radius(), ++nT;
        }
        // Wheels all at the same z count as front, which leaves no rear axle to measure.
        if (nF == 0 || nT == 0) return false;
        centroDaFrente = somaF / float(nF);
        centroDeTras = somaT / float(nT);
        raioDaFrente = raiosF / float(nF);
        raioDeTras = raiosT / float(nT);
        return true;
    }
    if (!m_Lqm) return false;
    const auto& refs = m_Lqm->bikeReferences;
    if (!refs.FrontWheel || !refs.RearWheel) return false;
    if (refs.Rotator) frente = refs.Rotator->forward();
    centroDaFrente = refs.FrontWheel->position();
    centroDeTras = refs.RearWheel->position();
    raioDaFrente = m_Lqm->bikeGeometry.FrontWheelRadius;
    raioDeTras = m_Lqm->bikeGeometry.RearWheelRadius;
    return true;
}

// The first drawn renderer replaces the unit box, which would otherwise always stretch the result
// to the root. With nothing drawn, the unit box itself is returned.
Bounds CargaDoGuincho::Caixa() const {
    const Vec3 onde = Raiz->transform()->position();
    Bounds caixa(onde, Vec3::one());
    bool primeira = true;
    for (const Ref<Renderer>& desenho : Raiz->getAllInChildren<Renderer>(Inactive::Include)) {
        if (!Desenha(*desenho)) continue;
        if (primeira)
            caixa = desenho->bounds(), primeira = false;
        else
            caixa.encapsulate(desenho->bounds());
    }
    return caixa;
}

// Projects box corners on the heading. Local boxes are used where possible because world-aligned
// ones grow when the vehicle stands at an angle: a body 4 m by 2 m at 45 degrees would seem to
// reach 3 m ahead instead of 2. Both results start at 0 and stay there if nothing is measured,
// which `Medir` then corrects.
void CargaDoGuincho::Pontas(Vec3 base, Vec3 frente, float& aFrente, float& atras) const {
    aFrente = atras = 0;
    for (const Ref<Renderer>& desenho : Raiz->getAllInChildren<Renderer>(Inactive::Include)) {
        if (!Desenha(*desenho) || EhEfeito(*desenho)) continue;
        std::array<Vec3, 8> cantos;
        if (dynamic_cast<const SkinnedMeshRenderer*>(desenho.get())) {
            cantos = Cantos(desenho->bounds());
        } else {
            const Bounds local = desenho->localBounds();
            // An empty box would still count its pivot as part of the vehicle.
            if (local.size().lengthSquared() < 1e-8f) continue;
            cantos = Cantos(local);
            for (Vec3& c : cantos) c = desenho->transform()->transformPoint(c);
        }
        for (const Vec3 c : cantos) {
            const float d = dot(c - base, frente);
            aFrente = std::max(aFrente, d);
            atras = std::max(atras, -d);
        }
    }
}

// Height of the first hit that belongs to no rigid body, so that a car or other moving object is
// not taken for the ground. Gives `reserva` when there is none within 3 m.
float CargaDoGuincho::ChaoEstatico(Vec3 de, float reserva) {
    std::array<RayHit, 12>& toques = s_Toques;
    const int n = Physics::raycastAll(de, Vec3::down(), toques, 3, Physics::kDefaultMask, Triggers::Ignore);
    float altura = reserva;
    for (int i = 0; i < n; ++i) {
        // Nearest first.
        if (toques[size_t(i)].body) continue;
        altura = toques[size_t(i)].point.y;
        break;
    }
    for (RayHit& toque : toques) toque = {};
    return altura;
}

void CargaDoGuincho::Congelar() {
    // A second call must not get through: it would record the wheels as disabled, and `Soltar`
    // would then leave them so.
    if (m_Gelo.Congelada() || !Raiz) return;
    m_Gelo.Congelar(m_Corpo, m_Lqm, m_Ponte);
    m_RodasVekt.clear();
    m_RodasLigadas.clear();
    if (!EhMoto) {
        for (const Ref<Vekt_WheelCollider>& roda : Raiz->getAllInChildren<Vekt_WheelCollider>(Inactive::Include)) {
            m_RodasVekt.push_back(roda);
            // Kept in step with `m_RodasVekt`, so a wheel that was already off stays off after
            // `Soltar`.
            m_RodasLigadas.push_back(roda->enabled());
            roda->setEnabled(false);
        }
    }
}

void CargaDoGuincho::Soltar(bool noChao) {
    if (!m_Gelo.Congelada()) return;
    // The pose goes back before the wheels are enabled, so they wake at the original place and not
    // on the platform.
    if (noChao && Raiz) Raiz->transform()->setPose(m_Pos0, m_Rot0);
    for (size_t i = 0; i < m_RodasVekt.size(); ++i)
        if (m_RodasVekt[i]) m_RodasVekt[i]->setEnabled(m_RodasLigadas[i]);
    m_RodasVekt.clear();
    m_RodasLigadas.clear();
    m_Gelo.Descongelar(m_Corpo, m_Lqm, m_Ponte, noChao);
    // Last, so that physics sees the final pose at once instead of at its next step.
    Physics::sync();
}

void CargaDoGuincho::Posar(Vec3 basePos, Quat baseRot) {
    if (!Raiz) return;
    const Vec3 pos = basePos + baseRot * m_RelPos;
    const Quat rot = baseRot * m_RelRot;
    Raiz->transform()->setPose(pos, rot);
    // A kinematic body on the root is moved along with the transform, so the two agree. A body on
    // another object, or one still simulated, is not touched.
    if (m_Corpo && m_Corpo->object() == Raiz && m_Corpo->isKinematic()) {
        m_Corpo->setPosition(pos);
        m_Corpo->setRotation(rot);
    }
}

// Rolling without slipping: the angle is distance over radius, so 0.1 m on a 0.3 m wheel turns it
// by 0.333 rad, or 19.1 degrees. Tiny radii are refused because they would make it spin wildly.
void CargaDoGuincho::GirarRoda(Transform* roda, Transform* pai, float raio, float metros) {
    if (!roda || !pai || raio < 0.05f) return;
    roda->rotateAround(roda->position(), pai->right(), metros / raio * kGrauPorRad);
    Quat q = roda->localRotation();
    // Keeps only the turn about the wheel's local x axis, so small errors from many frames cannot
    // add up to a wobble.
    q.y = q.z = 0;
    roda->setLocalRotation(q.normalized());
}

// Negative metres roll the wheels backwards. For a car this works only between `Congelar` and
// `Soltar`, since the list of wheels is empty outside them.
void CargaDoGuincho::Rolar(float metros) {
    if (std::abs(metros) < 0.00001f) return;
    if (EhMoto) {
        if (!m_Lqm) return;
        const auto& refs = m_Lqm->bikeReferences;
        GirarRoda(refs.FrontWheel.get(), refs.FrontWheelParent.get(), m_Lqm->bikeGeometry.FrontWheelRadius, metros);
        GirarRoda(refs.RearWheel.get(), refs.RearWheelParent.get(), m_Lqm->bikeGeometry.RearWheelRadius, metros);
        return;
    }
    if (!Raiz) return;
    const Vec3 eixo = Raiz->transform()->right();
    for (const Ref<Vekt_WheelCollider>& roda : m_RodasVekt) {
        if (!roda || !roda->wheelModel) continue;
        const Ref<WheelCollider> motor = roda->get<WheelCollider>();
        // The collider's radius is in local units, so the world scale is applied: 0.35 at scale 2
        // rolls as 0.7 m. A wheel without a collider counts as 0.32 m.
        const float raio = motor ? motor->radius() * std::abs(motor->transform()->worldScale().y) : 0.32f;
        if (raio < 0.05f) continue;
        roda->wheelModel->rotateAround(roda->wheelModel->position(), eixo, metros / raio * kGrauPorRad);
    }
}

} // namespace KelsaGuincho
