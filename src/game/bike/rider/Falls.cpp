// Crashes: when the rider comes off, where he lands, and where he gets up.

#include "game/bike/falls/CorpoCaidoNoChao.h"
#include "game/bike/rider/Comum.h"
#include "game/boot/sound/Som.h"

namespace KelsaBikeIntegration {
namespace {

/// A contact whose normal is more upright than this is a floor or a ceiling.
constexpr float k_NormalDeParede = 0.5f;
// Compared with a cosine: 0.4 lets the reversed normal lie up to about 66 degrees off the rider's
// forward axis and still count as ahead.
constexpr float k_BloqueioDeFrente = 0.4f;
constexpr float k_FreioDoArrasto = 1.5f;
constexpr float k_FimDoArrasto = 0.3f;
constexpr float k_VelocidadeQueArrasta = 2;
constexpr float k_GrauQueAfasta = 5;
constexpr float k_FolgaDaParedeAtras = 1;
constexpr float k_RaioDoCorpo = 0.3f;
constexpr float k_LongeDaMoto = 1.6f;

} // namespace

// Runs the stay handler first, so a block ahead is recorded from the first step of a contact,
// before a fall can change the state that handler tests.
void LqmBikeDriveSource::onContactBegin(const Contact& contato) {
    onContactStay(contato);
    if (m_FallEnabled && Montado() && BatidaDerruba(contato)) TriggerFall();
}

void LqmBikeDriveSource::onContactStay(const Contact& contato) {
    if (Montado()) MarcarBloqueioNaFrente(contato);
}

void LqmBikeDriveSource::MarcarBloqueioNaFrente(const Contact& contato) {
    if (!Rotator()) return;
    const Vec3 frente = Rotator()->forward();
    const auto deFrente = [&](const ContactPoint& ponto) {
        return math::abs(ponto.normal.y) < k_NormalDeParede && dot(ponto.normal, -frente) > k_BloqueioDeFrente;
    };
    if (std::ranges::any_of(contato.points, deFrente)) m_UltimoBloqueioNaFrente = Time::now();
}

// Not a pure test: each call that gets past the early returns adds to m_Queda.batida, and the
// thresholds are tested on that running total. A second contact in the same physics step can
// therefore tip over a hit that the first one left too weak.
bool LqmBikeDriveSource::BatidaDerruba(const Contact& contato) {
    if (!m_Rigidbody || contato.points.empty()) return false;
    // The first point's normal decides the direction of the whole contact; the other points matter
    // only for the height.
    const Vec3 normal = contato.points.front().normal;
    if (math::abs(normal.y) > k_NormalDeParede) return false;
    if (angle(LevelFrame()->forward().flat(), -normal.flat()) > m_FallFrontalAngle) return false;

    // Being run into does not count: the bike itself must have been going that fast.
    float aproximacao = math::abs(dot(normal, contato.relativeVelocity));
    if (const Ref<Transform> rotator = Rotator()) {
        const Vec3 propria = rotator->transformDirection(m_BikeController->localBikeVelocity);
        // The smaller speed wins. A bike standing still and struck at 10 m/s scores min(10, 0) =
        // 0, while one ridden at 8 m/s into a fixed wall scores 8.
        aproximacao = math::min(aproximacao, math::abs(dot(normal, propria)));
    }
    float altura = -math::kInfinity;
    for (const ContactPoint& ponto : contato.points)
        altura = math::max(altura, transform()->inverseTransformPoint(ponto.point).y);

    // The pieces of one hit on one obstacle count together.
    estado::Batida& batida = m_Queda.batida;
    // A new physics step or another object starts a fresh tally, so slow scraping cannot add up
    // over time to a crash.
    if (batida.passo != Time::physicsNow() || batida.com != contato.otherObject)
        batida = {.com = contato.otherObject, .passo = Time::physicsNow()};
    batida.altura = math::max(batida.altura, altura);
    // Impulses are summed but height and approach take the largest value, because pieces of one
    // hit share the push and not the speed. Divided by mass, the sum is a change of speed: 300 and
    // 450 on a 150 kg bike give 5 m/s.
    batida.impulso += contato.impulse.length();
    batida.aproximacao = math::max(batida.aproximacao, aproximacao);

    return batida.altura >= m_FallMinImpactHeight &&
           batida.impulso / math::max(m_Rigidbody->mass(), 0.001f) >= m_FallImpactSpeed &&
           batida.aproximacao >= m_FallApproachSpeed;
}

void LqmBikeDriveSource::UpdateFall() {
    if (Montado() && m_FallEnabled && WheelieTransform()) {
        const BrivoBikeController& moto = *m_BikeController;
        // An outside wheelie limit below the crash angle counts as holding the bike, so the angle
        // test is skipped unless a loop-out is being forced.
        const bool segura = !moto.wheelieForcedLoopOut && moto.externalWheelieLimit < moto.bikeWheelie.crashAngle;
        if (!segura && AnguloDoGiro(WheelieTransform()->localRotation()) >= m_FallWheelieAngle) TriggerFall();
    }
    if (m_Queda.sliding && m_State == RideState::Falling && m_Rigidbody &&
        m_Rigidbody->velocity().length() < k_FimDoArrasto) {
        PararDeDeslizar();
        // Repeats the call made in TriggerFall, now with sliding cleared: while that flag was up,
        // losing the input did not freeze the bike.
        SetBikeInputEnabled(false);
    }
}

// The exchange clears the flag as it reads it, so repeated calls restore the saved damping once
// and never write back a stale value.
void LqmBikeDriveSource::PararDeDeslizar() {
    if (std::exchange(m_Queda.sliding, false) && m_Rigidbody) m_Rigidbody->setLinearDamping(m_Queda.savedLinearDamping);
}

void LqmBikeDriveSource::TriggerFall() {
    if (!Montado() || !m_DriveAbility) return;
    // First, so that losing its input does not freeze the bike.
    m_Queda.sliding = true;
    SetBikeInputEnabled(false);
    if (m_Rigidbody) {
        // Must be read before the drag value goes in, or the end of the slide would restore 1.5 as
        // the bike's own damping.
        m_Queda.savedLinearDamping = m_Rigidbody->linearDamping();
        m_Rigidbody->setLinearDamping(k_FreioDoArrasto);
    }
    m_Queda.downed = true;
    m_Queda.leanWeight = 0;
    // deltaAngle folds the Euler angle round zero, so a lean stored as 350 degrees reads as -10
    // and gives the negative side.
    m_Queda.sign = LeanTransform() ? math::sign(math::deltaAngle(0, LeanTransform()->localEulerAngles().z)) : 1;
    SomDaQueda();
    // Read before the controller is reset, so that the wall check works from the wheelie angle of
    // the crash itself.
    const float grau = Grau();
    ReiniciarOControlador();
    AfastarDaParedeAoCair(grau);

    CharacterMotor& locomocao = m_DriveAbility->motor();
    StartCameraBlend();
    m_DriveAbility->detachRider();
    // Comes after the detach, so the rider is placed as a free character and no longer as part of
    // the bike.
    PlaceEjectedRider(locomocao);
    RestoreCharacterCamera();
    m_Queda.riderAnimator = FindRiderAnimator(Piloto());
    m_Camera.fallFocusHips = m_Queda.riderAnimator ? m_Queda.riderAnimator->bone(HumanBone::Hips) : nullptr;

    m_Pose.weight = m_Pose.weightTarget = 0;
    ReleaseRider(false);
    m_AnimatorId = animacao::k_Queda;
    locomocao.refreshAnimator();
    SetState(RideState::Falling);
}

void LqmBikeDriveSource::SomDaQueda() const {
    using KelsaSom::Som;
    const Vec3 moto = transform()->position();
    Som::TocarEm("moto.queda", moto, 1, 45);
    if (m_Rigidbody && m_Rigidbody->velocity().length() > k_VelocidadeQueArrasta)
        Som::TocarEm("moto.arrasta", moto, 1, 40);
    Som::TocarEm("queda", Piloto() ? Acima(Piloto()->transform()->position(), 0.5f) : moto, 0.8f, 25);
}

/// The front comes down at once after a wheelie, and there may be a wall where it lands.
void LqmBikeDriveSource::AfastarDaParedeAoCair(float grau) {
    if (grau < k_GrauQueAfasta || !m_BikeController || !m_Rigidbody) return;
    const auto& partes = m_BikeController->bikeReferences;
    if (!partes.FrontWheel || !partes.RearWheel) return;
    const Vec3 atras = partes.RearWheel->position(), naFrente = partes.FrontWheel->position();
    // Seen from above, the wheels draw together as the front rises, so 0.98 of their distance in
    // space is the floor: wheels 1.4 m apart sweep at least 1.372 m.
    const float entreEixos = math::max(DistanciaNoPlano(atras, naFrente), 0.98f * distance(atras, naFrente));
    const LayerMask paredes = MascaraDoChao() | Layers::mask({"Default", "Vekt_Vehicle", "Vekt_Obstacle",
                                                              "Qzt_TrafficVehicle", "TrafegoVeiculo"});
    // Starts at the rear wheel and runs forward, covering the stretch the front wheel will occupy
    // once it is down.
    const Probe pneu = Probe::sphere(atras, 0.95f * m_BikeController->bikeGeometry.FrontWheelRadius);
    const std::optional<RayHit> parede = Physics::sweep(pneu, BikeFlatForward(), entreEixos, paredes, Triggers::Ignore);
    if (!parede || EDaMotoOuDoPersonagem(*parede->collider, Piloto())) return;
    // Backs off by the overlap plus 5 cm. With a 1.4 m sweep and a wall met at 1.0 m, the bike
    // moves back 0.45 m.
    m_Rigidbody->setPosition(transform()->position() - BikeFlatForward() * (entreEixos - parede->distance + 0.05f));
}

void LqmBikeDriveSource::PlaceEjectedRider(CharacterMotor& locomocao) {
    const Vec3 frente = BikeFlatForward();
    const Vec3 banco = (m_DriverLocation ? m_DriverLocation : transform())->position();
    float recuo = math::max(0, m_FallEjectDistance);
    // The ray reaches 1 m past the landing spot, and a hit can only shorten the throw. For a throw
    // of 1.2 m and a wall 1.5 m behind the seat, the rider lands 0.5 m back.
    if (const auto parede =
            Physics::raycast(banco, -frente, recuo + k_FolgaDaParedeAtras, MascaraDoChao(), Triggers::Ignore))
        recuo = math::max(0, parede->distance - k_FolgaDaParedeAtras);

    Vec3 lugar = banco - frente * recuo;
    const Probe corpo = Probe::sphere(Acima(lugar, 1.5f), 0.25f);
    // Three fallbacks for the height: ground under the landing spot, then ground under the seat,
    // which moves the rider there too, then the bike's own height.
    if (const auto chao = Physics::sweep(corpo, Vec3::down(), 6, MascaraDoChao(), Triggers::Ignore))
        lugar.y = chao->point.y;
    else if (const std::optional<RayHit> sobOBanco = RaioParaBaixo(banco, 6))
        lugar = sobOBanco->point;
    else
        lugar.y = transform()->position().y;
    locomocao.place(lugar, Quat::look(frente), k_SemCortar);
}

void LqmBikeDriveSource::PlaceFallenRider(CharacterMotor& locomocao) {
    const Personagem personagem = locomocao.object();
    const Vec3 raiz = locomocao.position();
    Vec3 corpo = raiz;
    // Emptying the field as it is read means the fallen pose is used for one recovery and cannot
    // leak into the next. Without an animator, the root position stands in for the hips.
    if (const Ref<Animator> animador = std::exchange(m_Queda.riderAnimator, nullptr)) {
        const Vec3 quadril = animador->bone(HumanBone::Hips)->position();
        corpo = CorpoCaidoNoChao::SemAtravessar(this, personagem, quadril, k_RaioDoCorpo);
    }
    const Vec3 chao = ChaoLongeDaMoto(GroundUnder(corpo, raiz.y));
    // May find nothing; the plain ground point is then used, and ArmarRedeDaSaida is told which of
    // the two it received.
    const std::optional<Vec3> seguro = PontoSeguroDoTombo(personagem, raiz, corpo.withY(raiz.y), chao);
    const Vec3 frente = locomocao.rotation().forward().flat();
    // A rider facing almost straight up or down has no usable flat heading, so the turn comes from
    // GiroNoPlano.
    const Quat giro = frente.lengthSquared() > 1e-4f ? Quat::look(frente) : GiroNoPlano();
    ArmarRedeDaSaida(locomocao, {seguro.value_or(chao), giro}, seguro.has_value());
}

Vec3 LqmBikeDriveSource::ChaoLongeDaMoto(Vec3 chao) const {
    const Vec3 moto = transform()->position();
    const Vec3 desvio = (chao - moto).flat();
    if (desvio.length() >= k_LongeDaMoto) return chao;
    // Pushes along the line from bike to body: a body 0.4 m away ends 1.6 m away on the same side.
    // Within 1 cm that line has no direction, so the push goes behind the bike.
    const Vec3 paraFora = desvio.length() > 0.01f ? desvio.normalized() : -BikeFlatForward();
    // The ground is probed again because the moved point may lie at another height.
    return GroundUnder(moto + paraFora * k_LongeDaMoto, moto.y);
}

} // namespace KelsaBikeIntegration
