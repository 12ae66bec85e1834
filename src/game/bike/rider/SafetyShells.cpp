// The controller touches the world with one capsule and two rays. These unseen shells keep the tyres and the rider out
// of walls as well.

#include "engine/render/Renderer.h"
#include "game/bike/physics/NaoEChaoDaMoto.h"
#include "game/bike/rider/Comum.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_ShellWidth = 0.3f;
// Smaller clearance settings are raised to this, for the wheels and for the rider's shell.
constexpr float k_MenorAlturaLivre = 0.02f;
// A wheel shell that would be lower than this is not made.
constexpr float k_MenorCasca = 0.06f;
// Stands in for the head when the rider's bones cannot be used.
constexpr float k_AlturaDaCascaDoPiloto = 1.05f;
constexpr float k_AcimaDoOssoDaCabeca = 0.12f;
constexpr float k_AbaixoDoQuadril = 0.18f;
constexpr float k_FolgaSobreOPneu = 0.03f;
constexpr float k_RaioDaCascaDoPiloto = 0.26f;
// Between these two wheelie angles the rider's shell shrinks from its full height to the least
// one.
constexpr float k_GrauQueEncurtaACasca = 60;
constexpr float k_GrauDaCascaMinima = 90;
constexpr float k_AlturaMinimaDaCasca = 0.45f;
/// Times the top speed: anything faster is the solver throwing the bike.
constexpr float k_TetoDoEmpurrao = 1.25f;
// Smaller changes are not worth disturbing the physics for.
constexpr float k_MenorMudanca = 0.005f;
constexpr float k_MenorMudancaDeGrau = 5;

Ref<SceneObject> NovaCasca(const char* nome, Transform& pai, Vec3 onde) {
    const Ref<SceneObject> casca = SceneObject::create(nome, &pai);
    casca->setLayer(LqmBikeDriveSource::k_SolidLayer);
    casca->transform()->setPosition(onde);
    return casca;
}

} // namespace

// When true, the rear shell stays at its resting place and is not lifted over rising ground.
Static<bool> LqmBikeDriveSource::ProvaSemACaixaQueSobe{false};

// Does its work once. The order counts: the mass is pinned before any collider is added, and the
// collider list is rebuilt after the shells exist, since the layers and the ignored pairs are set
// from that list.
void LqmBikeDriveSource::CreateSafetyColliders() {
    if (std::exchange(m_Cascas.created, true) || !m_BikeController) return;
    // Pinned as they are, so that the new colliders do not change how the bike handles.
    if (m_Rigidbody) {
        m_Rigidbody->setInertia(m_Rigidbody->inertia());
        m_Rigidbody->setCenterOfMass(m_Rigidbody->centerOfMass());
    }
    const auto& partes = m_BikeController->bikeReferences;
    const auto& medidas = m_BikeController->bikeGeometry;
    Transform& nivelado = *LevelFrame();
    // The front wheel and the rider go up with a wheelie, so their shells hang here; the rear one
    // stays in the level frame.
    Transform& empinado = partes.WheelieTransform ? *partes.WheelieTransform : nivelado;
    CreateWheelShell("Front Wheel Safety", empinado, partes.FrontWheel, medidas.FrontWheelRadius);
    m_Cascas.deTras = CreateWheelShell("Rear Wheel Safety", nivelado, partes.RearWheel, medidas.RearWheelRadius);
    // ManterACaixaDeTrasAcimaDoChao lifts from this resting place; lifting from the current one
    // would add up call after call.
    if (m_Cascas.deTras) m_Cascas.posicaoDaCaixaDeTras = m_Cascas.deTras->localPosition();
    CriarCascaDoPiloto(empinado);
    CriarOBloqueador();

    nivelado.getAllInChildren(m_Cascas.visuais, Inactive::Include);
    std::erase_if(m_Cascas.visuais, [](const Ref<Renderer>& renderer) {
        return renderer->kind() != RendererKind::Mesh && renderer->kind() != RendererKind::SkinnedMesh;
    });
    RebuildColliderList();
    for (const Ref<Collider>& colisor : m_Colliders) colisor->object()->setLayer(k_SolidLayer);
    IgnoreCharacterCollisions(nullptr);
    // Switched off last, because IgnoreCharacterCollisions skips disabled colliders.
    if (m_Cascas.doPiloto) m_Cascas.doPiloto->setEnabled(false);
}

Asset<PhysicsMaterial> LqmBikeDriveSource::MaterialDasCascas() const {
    const Ref<CapsuleCollider> corpo = m_BikeController->bikeReferences.collider;
    return corpo ? corpo->material() : nullptr;
}

/// A box over the tyre's upper half, and a shorter one that reaches down to the clearance.
Ref<Transform> LqmBikeDriveSource::CreateWheelShell(const char* nome, Transform& pai, Ref<Transform> roda, float raio) {
    if (!roda) return nullptr;
    // Lean and wheelie are taken out, so the shell fits whatever pose the bike is in when it is
    // made.
    const Vec3 centro = StripLeanAndWheelie(roda->position());
    // With no usable radius, the height of the axle above the ground takes its place.
    if (raio <= 0.01f) {
        const std::optional<RayHit> chao = RaioParaBaixo(centro, 2);
        if (!chao) return nullptr;
        raio = chao->distance;
    }
    // Never more than the radius, so that the lower box cannot get a negative height.
    const float alturaLivre = math::min(math::max(m_AlturaLivreDasCascas, k_MenorAlturaLivre), raio);
    if (2 * raio - alturaLivre < k_MenorCasca) return nullptr;

    const Ref<SceneObject> casca = NovaCasca(nome, pai, centro);
    // Collider sizes are local, so the world sizes are divided by the scale: at scale 2 a width of
    // 0.3 is set as 0.15.
    const float escala = EscalaUtil(pai.worldScale().y);
    const auto porCaixa = [&](float altura, float comprimento, float meio) {
        const Ref<BoxCollider> caixa = casca->add<BoxCollider>();
        caixa->setSize(Vec3(k_ShellWidth, altura, comprimento) / escala);
        caixa->setCenter(Vec3::up() * (meio / escala));
        caixa->setMaterial(MaterialDasCascas());
    };
    porCaixa(raio, 2 * raio, raio / 2);
    if (const float abaixoDoEixo = raio - alturaLivre; abaixoDoEixo > k_MenorAlturaLivre) {
        // The tyre's own length at clearance height, trimmed so that the box stays inside the
        // round. With radius 0.3 and clearance 0.05, the box goes 0.25 below the axle, the chord
        // is 0.33 and the box is 0.21 long.
        const float corda = 2 * std::sqrt(math::max(0, raio * raio - abaixoDoEixo * abaixoDoEixo));
        porCaixa(abaixoDoEixo, math::max(0.1f, corda - 0.12f), -abaixoDoEixo / 2);
    }
    return casca->transform();
}

// Measures the rider from hips to head if he is a humanoid with both bones, else builds up from
// the end of the bike's own capsule. With neither, no shell is made, and the methods that use it
// must allow for null.
void LqmBikeDriveSource::CriarCascaDoPiloto(Transform& pai) {
    const auto& partes = m_BikeController->bikeReferences;
    Vec3 base;
    float topo = 0;
    const Ref<Transform> quadril =
        m_ProceduralRider && m_ProceduralRider->isHumanoid() ? m_ProceduralRider->bone(HumanBone::Hips) : nullptr;
    const Ref<Transform> cabeca = quadril ? m_ProceduralRider->bone(HumanBone::Head) : nullptr;
    if (quadril && cabeca) {
        base = StripLeanAndWheelie(quadril->position());
        topo = StripLeanAndWheelie(cabeca->position()).y + k_AcimaDoOssoDaCabeca;
    } else if (const CapsuleCollider* corpo = partes.collider) {
        const Vec3 ponta = corpo->center() + EixoDaCapsula(*corpo) * (corpo->height() / 2);
        base = StripLeanAndWheelie(corpo->transform()->transformPoint(ponta));
        topo = base.y + k_AlturaDaCascaDoPiloto;
    } else {
        return;
    }
    base.y -= k_AbaixoDoQuadril;
    // The shell must start above the rear tyre. With the axle at 0.3 and a radius of 0.3, its base
    // is at 0.63 or higher.
    if (partes.RearWheel) {
        const float raio = math::max(m_BikeController->bikeGeometry.RearWheelRadius, 0.2f);
        base.y = math::max(base.y, StripLeanAndWheelie(partes.RearWheel->position()).y + raio + k_FolgaSobreOPneu);
    }

    m_Cascas.escala = EscalaUtil(pai.worldScale().y);
    m_Cascas.alturaCheia = math::max(topo - base.y, 0.5f);
    // The centre before any lift; SubidaDaCascaParaLongeDoChao measures from it.
    m_Cascas.centroSemSubir = Vec3::up() * (m_Cascas.alturaCheia / 2 / m_Cascas.escala);
    m_Cascas.doPiloto = NovaCasca("Rider Safety", pai, base)->add<CapsuleCollider>();
    m_Cascas.doPiloto->setRadius(k_RaioDaCascaDoPiloto / m_Cascas.escala);
    m_Cascas.doPiloto->setHeight(m_Cascas.alturaCheia / m_Cascas.escala);
    m_Cascas.doPiloto->setCenter(m_Cascas.centroSemSubir);
    m_Cascas.doPiloto->setMaterial(MaterialDasCascas());
}

// The shell is on only while someone rides and the bike is not down.
void LqmBikeDriveSource::AtualizarCascaDoPiloto() {
    if (!m_Cascas.doPiloto) return;
    const bool ligada = Montado() && !m_Queda.downed;
    if (ligada != m_Cascas.doPiloto->enabled()) {
        m_Cascas.doPiloto->setEnabled(ligada);
        // While it was off, its pairs with the characters were skipped, so the list and the pairs
        // are made again.
        if (ligada) {
            RebuildColliderList();
            IgnoreCharacterCollisions(nullptr);
        }
    }
    if (ligada && m_BikeController) EncurtarACascaNoGrau();
}

/// Past the balance point the rider's shell would otherwise prop the wheelie up on the road.
void LqmBikeDriveSource::EncurtarACascaNoGrau() {
    CapsuleCollider& casca = *m_Cascas.doPiloto;
    // NaN marks a shell not fitted yet; it needs its own test, since comparing with NaN is always
    // false.
    if (std::isnan(m_Cascas.grau) || math::abs(Grau() - m_Cascas.grau) >= k_MenorMudancaDeGrau) {
        m_Cascas.grau = Grau();
        // A full height of 1.25 at 75 degrees, halfway between the limits, gives 0.85.
        const float altura = math::lerp(m_Cascas.alturaCheia, math::min(m_Cascas.alturaCheia, k_AlturaMinimaDaCasca),
                                        math::inverseLerp(k_GrauQueEncurtaACasca, k_GrauDaCascaMinima, Grau()));
        casca.setHeight(altura / m_Cascas.escala);
        // Half the height keeps the bottom in place, so the shell shrinks from the top.
        m_Cascas.centroSemSubir = Vec3::up() * (casca.height() / 2);
    }
    // The lift is worked out on each call, even when the height stays as it was.
    const Vec3 centro = m_Cascas.centroSemSubir + SubidaDaCascaParaLongeDoChao();
    if (distance(centro, casca.center()) > k_MenorMudanca / m_Cascas.escala) casca.setCenter(centro);
}

// Takes the ground as a plane under the rear tyre and returns, in the shell's own space, the shift
// that brings the shell's lowest point up to the clearance. Zero if it is already clear.
Vec3 LqmBikeDriveSource::SubidaDaCascaParaLongeDoChao() const {
    const BrivoBikeController& moto = *m_BikeController;
    if (!moto.bikeReferences.RearWheel || !Rotator()) return {};
    // A normal near zero length cannot be normalized, so it counts as no ground, and the bike's
    // own up is used.
    const bool temChao = moto.rearWheelIsGrounded && moto.rearGroundNormal().lengthSquared() > 0.5f;
    const Vec3 normal = temChao ? moto.rearGroundNormal().normalized() : Rotator()->up();
    const Plane chao(normal, moto.bikeReferences.RearWheel->position() - normal * moto.bikeGeometry.RearWheelRadius);

    const CapsuleCollider& casca = *m_Cascas.doPiloto;
    const Transform& lugar = *casca.transform();
    // From the middle to the centre of an end cap; zero once the capsule is no taller than a ball.
    const Vec3 meioEixo = Vec3::up() * math::max(0, casca.height() / 2 - casca.radius());
    // In a wheelie either end may be the lower one. Measuring from the centre without lift keeps
    // the last result from feeding into the next.
    const float maisBaixo = math::min(chao.signedDistance(lugar.transformPoint(m_Cascas.centroSemSubir + meioEixo)),
                                      chao.signedDistance(lugar.transformPoint(m_Cascas.centroSemSubir - meioEixo))) -
                            casca.radius() * m_Cascas.escala;
    // With a clearance of 0.05 and the lowest point 0.1 under the plane, 0.15 is missing.
    const float falta = math::max(m_AlturaLivreDasCascas, k_MenorAlturaLivre) - maisBaixo;
    return falta > 0 ? lugar.inverseTransformVector(normal * falta) : Vec3();
}

// Caps only the speed over the ground, so falls and jumps keep their vertical speed. A top speed
// of 20 gives a cap of 25; one of 0.1 or less turns the cap off.
void LqmBikeDriveSource::LimitarOEmpurrao() {
    if (!m_Rigidbody || !m_BikeController || m_BikeController->bikeSettings.maxSpeed <= 0.1f) return;
    const float teto = k_TetoDoEmpurrao * m_BikeController->bikeSettings.maxSpeed;
    const Vec3 velocidade = m_Rigidbody->velocity();
    if (velocidade.flat().length() > teto)
        m_Rigidbody->setVelocity(clampLength(velocidade.flat(), teto).withY(velocidade.y));
}

/// The rear shell does not follow the suspension, so where the ground rises under it, it is lifted by as much.
void LqmBikeDriveSource::ManterACaixaDeTrasAcimaDoChao() {
    if (!m_Cascas.deTras || !m_BikeController) return;
    const Transform& pai = *m_Cascas.deTras->parent();
    const float raio = m_BikeController->bikeGeometry.RearWheelRadius;
    float subida = 0;
    if (!ProvaSemACaixaQueSobe && raio > 0.01f) {
        // The ray starts two radii above the resting axle and is three long, so it ends at the
        // tyre's resting bottom. With radius 0.3, ground met after 0.8 lifts the shell by 0.1.
        // When nothing is hit, the shell goes back to rest.
        const Vec3 origem = pai.transformPoint(m_Cascas.posicaoDaCaixaDeTras) + pai.up() * (2 * raio);
        if (RayHit chao; Brivo_Pro::NaoEChaoDaMoto::RaioDeChao(origem, -pai.up(), chao, 3 * raio, MascaraDoChao(),
                                                               m_Cascas.pertoDaCaixaDeTras))
            subida = math::clamp(3 * raio - chao.distance, 0, 2 * raio);
    }
    const float escala = EscalaUtil(pai.worldScale().y);
    const Vec3 lugar = Acima(m_Cascas.posicaoDaCaixaDeTras, subida / escala);
    if (distance(lugar, m_Cascas.deTras->localPosition()) > k_MenorMudanca / escala)
        m_Cascas.deTras->setLocalPosition(lugar);
}

// Must be called again after a collider is switched on, since pairs with a disabled one are passed
// over.
void LqmBikeDriveSource::IgnoreCharacterCollisions(Personagem quemMonta) {
    if (m_Colliders.empty()) return;
    const auto ignorar = [](Collider& dele, const Ref<Collider>& daMoto) {
        if (daMoto && daMoto->isActiveAndEnabled()) Physics::setIgnored(&dele, daMoto);
    };
    for (const Ref<CharacterMotor>& personagem : Personagens(quemMonta)) {
        for (const Ref<Collider>& dele : personagem->getAllInChildren<Collider>()) {
            if (!dele->enabled() || dele->isTrigger()) continue;
            for (const Ref<Collider>& daMoto : m_Colliders) ignorar(*dele, daMoto);
            // IsBikeCollider turns the blocker's capsule away, so it is paired here on its own.
            ignorar(*dele, m_Bloqueador.capsule);
        }
    }
}

bool LqmBikeDriveSource::IsBikeCollider(const Collider& colisor) const {
    // The last test leaves out a character's own colliders, even while he sits under the bike's
    // transform.
    return !colisor.isTrigger() && colisor.enabled() && &colisor != m_Bloqueador.capsule.get() &&
           !colisor.getInParent<CharacterMotor>();
}

/// The stand must never prop or push the bike.
void LqmBikeDriveSource::DesarmarColisoresDoDescanso() {
    if (!m_Kickstand) return;
    // Inactive parts are included, so that a hidden stand cannot push once it is shown.
    for (const Ref<Collider>& colisor : m_Kickstand->getAllInChildren<Collider>(Inactive::Include))
        colisor->setTrigger(true);
}

} // namespace KelsaBikeIntegration
