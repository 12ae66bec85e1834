/*
 * Animates a bike tipping over backwards: it pitches about its tail up to 180 degrees while
 * rolling, lands, bounces a little and blends into the ordinary lying pose. While the bike is
 * ridden, onLateUpdate records its pose each frame. A fall starts when PedirTombo was called in
 * the same frame in which the state turns from Riding to Falling. Passo then runs once per frame
 * through Caindo, Pousada and Repasse, and overrides the Wheelie transform so that the Lean
 * transform gets the computed pose. The ground is held in m_ChaoPonto and m_ChaoNormal, which
 * every successful MedirChao overwrites.
 */
#include "game/bike/falls/TomboDaMoto.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaBikeIntegration {
namespace {

using RideState = LqmBikeDriveSource::RideState;

// Shared by every bike: only one asks at a time.
std::array<RayHit, 8> s_Toques;
std::array<Ref<Collider>, 16> s_Sobrepostos;

// Brings an angle into the range above -180 and up to 180: 350 becomes -10, and -190 becomes 170.
float Roll(float z) {
    z -= std::floor(z / 360) * 360;
    z = math::clamp(z, 0, 360);
    return z > 180 ? z - 360 : z;
}

// The absolute value is needed because a quaternion and its negative are the same rotation. Above
// the threshold, about 0.16 degrees, the angle counts as zero.
float AnguloEntre(Quat a, Quat b) {
    const float d = math::abs(dot(a, b));
    return d > 0.999999f ? 0 : 2 * std::acos(math::min(d, 1)) * math::kRadToDeg;
}

} // namespace

void TomboDaMoto::onCreate() {
    m_Ponte = get<LqmBikeDriveSource>();
    m_Moto = m_Ponte && m_Ponte->Controlador() ? m_Ponte->Controlador() : get<Brivo_Pro::BrivoBikeController>();
    if (m_Moto) {
        m_Rotator = m_Moto->bikeReferences.Rotator;
        m_Wheelie = m_Moto->bikeReferences.WheelieTransform;
        m_Lean = m_Moto->bikeReferences.LeanTransform;
        m_Corpo = m_Moto->bikeReferences.BikeRb;
    }
}

// Recording stops while disabled, so the stored pose must not be taken for a fresh one later.
void TomboDaMoto::onDisable() {
    if (m_Fase != Fase::Parado) Encerrar();
    m_Gravado = false;
}

// Recording happens in onLateUpdate, so a caller earlier in the frame finds the pose stamped with
// the previous frame. Once this frame's recording is done, the answer is false.
bool TomboDaMoto::TemPoseGravada() const {
    return tombar && m_Gravado && m_QuadroGravado == Time::frameCount() - 1 && m_Fase == Fase::Parado;
}

// Pitch is applied first, then the roll about the forward axis of m_Base. The minus sign makes a
// growing teta raise the front.
Quat TomboDaMoto::Modelo(float teta, float phi) const {
    return m_Base * Quat::angleAxis(phi, Vec3::forward()) * Quat::angleAxis(-teta, Vec3::right());
}

void TomboDaMoto::onLateUpdate() {
    if (!m_Ponte || !m_Moto || !m_Rotator || !m_Wheelie || !m_Lean) return;
    const RideState estado = m_Ponte->State();
    if (m_Fase == Fase::Parado) {
        // All must line up: the bike was ridden last frame, the request came this frame, and the
        // pose is one frame old. Otherwise the fall would start from a stale pose.
        if (estado == RideState::Falling && tombar && m_EstadoAnterior == int(RideState::Riding) &&
            m_QuadroDoPedido == Time::frameCount() && m_Gravado && m_QuadroGravado == Time::frameCount() - 1)
            Iniciar();
        // Takes the first step in the starting frame itself, so the ordinary falling pose does not
        // show for a frame.
        if (m_Fase != Fase::Parado) Passo(Time::delta());
    } else if (estado != RideState::OnFoot && estado != RideState::Falling) {
        Encerrar();
    } else {
        Passo(Time::delta());
    }
    m_EstadoAnterior = int(estado);
    // Recorded after the fall logic, which needs last frame's pose and not this one.
    if (estado == RideState::Riding) {
        m_Apoio.reset();
        Gravar();
    } else {
        m_Gravado = false;
    }
}

void TomboDaMoto::Gravar() {
    const float teta = -signedAngle(m_Rotator->forward(), m_Wheelie->forward(), m_Rotator->right());
    const float dt = Time::delta();
    // The rate needs two consecutive frames; after a gap it is 0. From 60 to 62 degrees in 0.02 s
    // gives 100 degrees per second.
    m_OmegaGravado = m_Gravado && dt > 0 && m_QuadroGravado == Time::frameCount() - 1 ? (teta - m_TetaGravado) / dt : 0;
    m_TetaGravado = teta;
    m_RollGravado = Roll(m_Lean->localEulerAngles().z);
    m_PosGravada = m_Lean->position();
    m_RotGravada = m_Lean->rotation();
    m_RotatorGravado = m_Rotator->rotation();
    m_RaizGravada = m_Moto->transform()->position();
    m_QuadroGravado = Time::frameCount();
    m_Gravado = true;
}

// Checks for ground under the tail, ground under the bike, then free room for the flip; on refusal
// porque holds the reason. Each MedirChao replaces the ground fields, which is why results are
// copied to locals before the next call.
bool TomboDaMoto::PodeTombar(float sinal, Vec3 apoioNoMundo, std::string& porque) {
    porque.clear();
    if (!m_Rotator || !m_Moto) return porque = "sem moto", false;
    if (!MedirChao(apoioNoMundo)) return porque = "sem chao debaixo da rabeta", false;
    if (dot(m_ChaoNormal, apoioNoMundo - m_ChaoPonto) > 0.15f) return porque = "rabeta no ar", false;
    if (!MedirChao(m_Moto->transform()->position())) return porque = "sem chao debaixo da moto", false;
    const Vec3 g = m_ChaoPonto;
    Vec3 n = m_ChaoNormal;
    Vec3 f = projectOnPlane(m_Rotator->forward(), n);
    // Pointing almost straight along the normal, the bike has no heading from which to lay out the
    // box.
    if (f.lengthSquared() < 1e-4f) return porque = "moto em pe", false;
    f = f.normalized();
    Vec3 lado = cross(n, f);

    // On a slope the path behind follows the ground, not the plane under the bike.
    if (MedirChao(g - f * 3.35f)) {
        const Vec3 atras = m_ChaoPonto;
        // The point behind is used only if it is close to the plane and far enough away to give a
        // direction; below, a new normal more than about 26 degrees off is refused.
        if (math::abs(dot(n, atras - g)) < 0.4f && (g - atras).lengthSquared() > 1) {
            const Vec3 d = (g - atras).normalized();
            const Vec3 n2 = cross(d, lado).normalized();
            if (dot(n, n2) > 0.9f) {
                n = n2;
                f = d;
                lado = cross(n2, d);
            }
        }
    }
    // Forward speed stretches the box ahead only: centre and half-length both grow by e. At rest
    // it spans 3.35 to 0.35 behind the bike; at speed 10, e is 2.6 and it spans 3.35 behind to
    // 4.85 ahead. Its underside stays 0.3 above the ground plane, so flat road does not count as
    // an obstacle.
    const float e = m_Corpo ? 0.26f * math::max(0, dot(m_Corpo->velocity(), f)) : 0;
    const Vec3 centro = g - f * (1.85f - e) - lado * (0.82f * sinal) + n * 1.275f;
    const int quantos = Physics::overlap(Probe::box(centro, {1.3f, 0.975f, 1.5f + e}, Quat::look(f, n)), s_Sobrepostos,
                                         Physics::kDefaultMask, Triggers::Ignore);
    const Ref<SceneObject> piloto = m_Ponte ? m_Ponte->Piloto() : nullptr;
    for (const Ref<Collider>& outro : std::span(s_Sobrepostos).first(quantos)) {
        if (!outro || DaMoto(outro.get())) continue;
        if (piloto && outro->transform()->isChildOf(piloto->transform().get())) continue;
        porque = fmt::format("'{}' no caminho", outro->object()->name());
        return false;
    }
    return true;
}

// The support point is kept relative to the Lean transform, so that Iniciar can place it again on
// the recorded pose.
void TomboDaMoto::PedirTombo(Vec3 apoioNoMundo) {
    m_QuadroDoPedido = Time::frameCount();
    m_ApoioLocal = m_Lean ? m_Lean->inverseTransformPoint(apoioNoMundo) : apoioNoMundo;
}

void TomboDaMoto::Iniciar() {
    const float sigma = m_Ponte->DownedSign() < 0 ? -1.f : 1.f;
    const float deitada = m_Ponte->m_DownedLeanAngle;
    m_Assentamento = m_Ponte->m_DownedSettleDuration;
    m_Deitada = Quat::angleAxis(sigma * deitada, Vec3::forward());
    m_Teta = m_Teta0 = m_TetaGravado;
    m_Phi0 = m_RollGravado;
    // Pitched by 180 and rolled by this much, the bike has the same orientation as one lying at
    // deitada after a half turn. With 70, the roll ends at 110. That is why GirarMeiaVolta can
    // hand over to the normal pose.
    m_PhiFinal = sigma * (180 - deitada);
    m_Omega = math::clamp(m_OmegaGravado, velocidadeInicial, 200);
    m_Base = m_RotatorGravado;
    // What the pitch and roll model leaves out of the recorded rotation. With it the first pose
    // equals the recorded one; Passo fades it away with the progress.
    m_Correcao = Modelo(m_Teta0, m_Phi0).inverse() * m_RotGravada;
    m_Pos = m_PosGravada;
    m_Rot = m_RotGravada;
    m_RaizAnterior = m_RaizGravada;
    m_Tempo = m_TempoNaFase = m_Progresso = 0;
    m_Girou = m_ProntoParaRepasse = false;
    m_AjusteDoPouso = Vec3();

    const Vec3 apoio = m_PosGravada + m_RotGravada * m_ApoioLocal;
    // Fallback values, since MedirChao leaves the fields alone when it finds nothing.
    m_ChaoPonto = apoio;
    m_ChaoNormal = Vec3::up();
    if (MedirChao(apoio) && dot(m_ChaoNormal, apoio - m_ChaoPonto) <= 0.15f) {
        MontarCasco(m_ApoioLocal, Pose{m_PosGravada, m_RotGravada}, Plane(m_ChaoNormal, m_ChaoPonto));
        m_Pivo = 0;
        m_Fase = Fase::Caindo;
    } else {
        // With no ground close below the support, no flip takes place and the phase stays idle.
        m_Fase = Fase::Parado;
    }
}

const CascoDaMoto& TomboDaMoto::MontarCasco(Vec3 apoioLocal, const Pose& gravada, const Plane& chao) {
    m_Apoio.reset();
    return m_Casco.emplace(CascoDaMoto::DeQueda(*m_Moto, meiaLarguraDoPneu, apoioLocal, gravada, chao));
}

void TomboDaMoto::Passo(float dt) {
    // Read before Aplicar moves anything; the landing uses it as the height to settle at.
    const Vec3 p0 = m_Lean->position();
    // Saved before being overridden, so that Encerrar can put the Wheelie transform back.
    m_WheelieVivoPos = m_Wheelie->localPosition();
    m_WheelieVivoRot = m_Wheelie->localRotation();
    m_TemWheelieVivo = true;

    const Vec3 raiz = m_Moto->transform()->position();
    // The root may slide during the fall, so its horizontal movement is added to every world
    // position kept between frames.
    const Vec3 delta = (raiz - m_RaizAnterior).flat();
    m_RaizAnterior = raiz;
    m_Pos += delta;
    m_PosRepasse += delta;
    m_ChaoPonto += delta;

    // The half turn asked for at the end of one step is made at the start of the next, which then
    // goes straight into the blend.
    if (m_ProntoParaRepasse) {
        m_ProntoParaRepasse = false;
        ComecarRepasse();
    }
    if (m_Fase == Fase::Repasse) {
        m_TempoNaFase += dt;
        const float a = duracaoDoRepasse > 1e-4f ? math::smooth01(m_TempoNaFase / duracaoDoRepasse) : 1;
        // The target is read anew each frame, so the blend follows a moving bike and ends exactly
        // on its regular pose.
        const Pose alvo = m_Lean->pose();
        Aplicar(m_PosRepasse + (alvo.position - m_PosRepasse) * math::clamp01(a),
                slerp(m_RotRepasse, alvo.rotation, a));
        if (a >= 1) m_Fase = Fase::Parado;
        return;
    }

    if (dt > 0) {
        m_Tempo += dt;
        if (m_Fase == Fase::Caindo) {
            // An inverted pendulum: before the tipping angle gravity pulls back, beyond it the
            // pull grows with the sine, reaching half strength 30 degrees past. The minimum push
            // below carries a bike that starts short of that angle over it.
            float alfa = gravidadeDoTombo * math::sinDeg(m_Teta - anguloDeVirada);
            if (m_Teta < anguloDeVirada + 10) alfa = math::max(alfa, empurraoMinimo);
            m_Omega += alfa * dt;
            m_Teta += m_Omega * dt;
            if (m_Teta >= 180) {
                m_Teta = 180;
                m_OmegaDoPouso = m_Omega;
                m_Fase = Fase::Pousada;
                m_TempoNaFase = 0;
            }
        } else if (m_Fase == Fase::Pousada) {
            m_TempoNaFase += dt;
            // Half a sine wave, so the bounce begins and ends at 180. A landing at 150 degrees per
            // second lifts by 3 degrees at most, or by quique if that is less.
            m_Teta = 180 - math::min(quique, m_OmegaDoPouso * 0.02f) *
                               std::sin(math::kPi * math::clamp01(m_TempoNaFase / k_DuracaoDoQuique));
        }
    }

    // Runs from 0 at the starting pitch to 1 at 180. The lower bound of 1 avoids dividing by zero
    // when the fall starts near 180.
    m_Progresso = math::smooth01((m_Teta - m_Teta0) / math::max(1, 180 - m_Teta0));
    const float phi = m_Phi0 + (m_PhiFinal - m_Phi0) * m_Progresso;
    const Quat r = Modelo(m_Teta, phi) * slerp(m_Correcao, Quat::identity(), m_Progresso);

    // Turn about the point that touches the ground.
    const Vec3 w = m_Casco->PontoDoCasco(m_Pivo, Pose{m_Pos, m_Rot}, m_ChaoNormal);
    const Vec3 x = w + (r * m_Rot.inverse()) * (m_Pos - w);
    // If nothing is hit, the last known ground stays in use.
    MedirChao(w);
    const float folga = Apoio(x, r);
    m_Rot = r;
    // Shifts the bike along the normal so that its lowest hull point meets the ground, whether it
    // was floating or sunk.
    m_Pos = x - m_ChaoNormal * folga;

    if (m_Fase == Fase::Pousada) {
        const float k = math::smooth01(m_TempoNaFase / k_DuracaoDoQuique);
        // Eases the height towards that of the regular pose during the bounce, so the handover
        // does not jump.
        m_AjusteDoPouso = m_ChaoNormal * dot(m_ChaoNormal, p0 - m_Pos) * k;
    } else {
        m_AjusteDoPouso = Vec3();
    }
    Aplicar(m_Pos + m_AjusteDoPouso, m_Rot);

    // Waits for the bounce, the settling time and a lean within 2 degrees of the lying pose, but
    // for the lean at most 2 seconds more.
    if (m_Fase == Fase::Pousada && m_TempoNaFase >= k_DuracaoDoQuique && m_Tempo >= m_Assentamento &&
        (AnguloEntre(m_Lean->localRotation(), m_Deitada) < 2 || m_Tempo >= m_Assentamento + 2))
        m_ProntoParaRepasse = true;
}

// Only the Wheelie transform is written. Undoing Lean's local rotation gives the parent rotation
// that puts Lean at rotacao; the position comes second because that rotation has already moved
// Lean.
void TomboDaMoto::Aplicar(Vec3 posicao, Quat rotacao) {
    m_Wheelie->setRotation(rotacao * m_Lean->localRotation().inverse());
    m_Wheelie->setPosition(m_Wheelie->position() + (posicao - m_Lean->position()));
}

// Returns the height of the lowest hull point over the ground and stores its index in m_Pivo. Each
// point's Piso allowance fades out as the fall progresses.
float TomboDaMoto::Apoio(Vec3 posicao, Quat rotacao) {
    const int quantos = m_Casco ? m_Casco->Tamanho() : 0;
    if (quantos == 0) return 0;
    const Pose pose{posicao, rotacao};
    const auto altura = [&](int i) {
        return dot(m_ChaoNormal, m_Casco->PontoDoCasco(i, pose, m_ChaoNormal) - m_ChaoPonto) -
               (1 - m_Progresso) * m_Casco->Piso(i);
    };
    int pivo = 0;
    float menor = altura(0);
    for (int i = 1; i < quantos; ++i)
        if (const float h = altura(i); h < menor) menor = h, pivo = i;
    // The former pivot is kept unless another point is lower by at least k_Histerese; otherwise
    // the contact could flip between near-equal points from frame to frame.
    if (m_Pivo >= 0 && m_Pivo < quantos && m_Pivo != pivo)
        if (const float h = altura(m_Pivo); h < menor + k_Histerese) menor = h, pivo = m_Pivo;
    m_Pivo = pivo;
    return menor;
}

// Casts from 1.5 above the point to 2.5 below it and takes the first hit that belongs to neither
// bike nor rider, so the hits need to come nearest first.
bool TomboDaMoto::MedirChao(Vec3 ponto) {
    const LayerMask mascara = m_Moto ? m_Moto->bikeSettings.drivableLayerMask : Physics::kDefaultMask;
    const int quantos =
        Physics::raycastAll(ponto + Vec3::up() * 1.5f, Vec3::down(), s_Toques, 4, mascara, Triggers::Ignore);
    const Ref<SceneObject> piloto = m_Ponte ? m_Ponte->Piloto() : nullptr;
    for (const RayHit& toque : std::span(s_Toques).first(quantos)) {
        if (!toque.collider || DaMoto(toque.collider.get())) continue;
        if (piloto && toque.collider->transform()->isChildOf(piloto->transform().get())) continue;
        m_ChaoPonto = toque.point;
        m_ChaoNormal = toque.normal.normalized();
        return true;
    }
    return false;
}

// Compares the body as well, for colliders that belong to it without being under this transform.
bool TomboDaMoto::DaMoto(const Collider* colisor) const {
    return colisor->transform()->isChildOf(transform().get()) || (m_Corpo && colisor->body() == m_Corpo);
}

void TomboDaMoto::ComecarRepasse() {
    if (!m_Girou) GirarMeiaVolta();
    // The half turn moved the root; without this reading the next step would take that for
    // sliding.
    m_RaizAnterior = m_Moto->transform()->position();
    m_TempoNaFase = 0;
    m_RotRepasse = m_Rot;
    m_PosRepasse = m_Pos + m_AjusteDoPouso;
    m_Fase = Fase::Repasse;
}

// Runs at most once per fall. The rotation comes first because it swings Lean about; the root is
// then moved so that Lean comes back over the place where the bike fell.
void TomboDaMoto::GirarMeiaVolta() {
    if (m_Girou) return;
    m_Girou = true;
    m_Rotator->setRotation(Quat::angleAxis(180, m_Rotator->up()) * m_Rotator->rotation());
    Transform& raiz = *m_Moto->transform();
    raiz.setPosition(raiz.position() + (m_Pos - m_Lean->position()).flat());
    if (m_Corpo) m_Corpo->setPosition(raiz.position());
}

void TomboDaMoto::Encerrar() {
    // Past 90 degrees the bike is closer to facing the other way, so an interrupted fall still
    // gets its half turn. The Wheelie transform is restored first, since the turn measures from
    // Lean's regular position.
    if ((m_Fase == Fase::Caindo || m_Fase == Fase::Pousada) && m_Teta > 90) {
        if (m_TemWheelieVivo) m_Wheelie->setLocalPose(m_WheelieVivoPos, m_WheelieVivoRot);
        GirarMeiaVolta();
    }
    m_Fase = Fase::Parado;
    m_ProntoParaRepasse = m_TemWheelieVivo = false;
}

// Unlike Encerrar, drops the fall without turning or moving the bike.
void TomboDaMoto::Cancelar() {
    m_Fase = Fase::Parado;
    m_Casco.reset();
    m_Apoio.reset();
    m_TemWheelieVivo = m_Gravado = m_Girou = m_ProntoParaRepasse = false;
    m_AjusteDoPouso = Vec3();
}

// Gap between hull and ground in the current pose, or nothing if there is no bike or no ground. It
// casts its own ray because MedirChao would overwrite the ground that a running fall depends on.
std::optional<float> TomboDaMoto::FolgaDoCasco() {
    if (!m_Moto || !m_Lean) return std::nullopt;
    const LayerMask mascara = m_Moto->bikeSettings.drivableLayerMask;
    const int quantos = Physics::raycastAll(m_Moto->transform()->position() + Vec3::up() * 2, Vec3::down(), s_Toques, 6,
                                            mascara, Triggers::Ignore);
    const Ref<SceneObject> piloto = m_Ponte ? m_Ponte->Piloto() : nullptr;
    const RayHit* chao = nullptr;
    for (const RayHit& toque : std::span(s_Toques).first(quantos)) {
        if (!toque.collider || DaMoto(toque.collider.get())) continue;
        if (piloto && toque.collider->transform()->isChildOf(piloto->transform().get())) continue;
        // Points into the shared s_Toques, so no other ray query may refill that buffer before the
        // return below.
        chao = &toque;
        break;
    }
    if (!chao) return std::nullopt;
    const bool comQueda = m_Fase != Fase::Parado && m_Casco && m_Casco->Tamanho() > 0;
    // Built on first use and kept until the bike is ridden again, a fall builds its own hull, or
    // Cancelar runs.
    if (!comQueda && !m_Apoio) m_Apoio = CascoDaMoto::DeApoio(*m_Moto, meiaLarguraDoPneu);
    return (comQueda ? *m_Casco : *m_Apoio).Folga(m_Lean->pose(), Plane(chao->normal, chao->point));
}

} // namespace KelsaBikeIntegration
