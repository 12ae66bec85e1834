// The jet ski's body and its water step: springs at the hull and rim points, planing lift, drag, the swivelling
// thrust, the yaw assist, banking, the beach and the rest mode.

#include "game/vehicles/jet/JetSki.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/SomDoJet.h"
#include "game/vehicles/jet/SprayDoJet.h"
#include "game/vehicles/jet/TelaDoJet.h"

namespace KelsaJet {
namespace {

// Degrees per radian: multiplying by it turns radians into degrees, dividing turns degrees back
// into the radians that std::sin and the body's angular velocity take.
constexpr float k_Graus = 180 / math::kPi;

Vec3 Horizontal(Vec3 v) {
    return {v.x, 0, v.z};
}

} // namespace

Static<Ref<JetSki>> JetSki::s_Atual;

void JetSki::NoBoot() {
    *s_Atual = nullptr;
}

void JetSki::onEnable() {
    *s_Atual = Ref<JetSki>(this);
}

void JetSki::onDisable() {
    // Cleared only while it still points here, so a jet disabled after another was enabled does
    // not wipe out the newer one.
    if (*s_Atual == Ref<JetSki>(this)) *s_Atual = nullptr;
}

// Derives hull points, rim points, boxes and centre of mass from the bow and stern markers, so
// they follow the model's length. Missing markers fall back to fixed values: bow at 1.55 and stern
// at -1.7 put the middle, zM, at -0.075.
void JetSki::Montar(Ref<Transform> proa, Ref<Transform> popa, Ref<Transform> bico) {
    const Transform& raiz = *transform();
    const float L = proa && popa ? (proa->position() - popa->position()).length() : 3.2f;
    const float zP = proa ? raiz.inverseTransformPoint(proa->position()).z : 1.55f;
    const float zS = popa ? raiz.inverseTransformPoint(popa->position()).z : -1.7f;
    const float zM = (zP + zS) / 2;
    m_Bico = bico ? raiz.inverseTransformPoint(bico->position()) : Vec3(0, 0.15f, zS + 0.1f);
    // The order matters: index 0 is the bow point and index 7 the stern point. The slide, the
    // winch and AguaNoCasco use them by index, and Navegar gives index 0 a smaller share of the
    // planing lift.
    m_Pontos = {
        Vec3(0, 0.12f, zP - 0.15f), {-0.275f, 0.04f, zP - 0.75f}, {0.275f, 0.04f, zP - 0.75f}, {-0.5f, 0.02f, zM},
        {0.5f, 0.02f, zM},          {-0.5f, 0.03f, zS + 0.35f},   {0.5f, 0.03f, zS + 0.35f},   {0, 0, zS + 0.6f}};
    m_Bordos = {Vec3(-0.56f, 0.22f, zM + 0.5f), {0.56f, 0.22f, zM + 0.5f},   {-0.57f, 0.22f, zM - 0.2f},
                {0.57f, 0.22f, zM - 0.2f},      {-0.56f, 0.22f, zS + 0.45f}, {0.56f, 0.22f, zS + 0.45f},
                {0, 0.28f, zP - 0.35f}};
    m_CentroDeMassa = {0, 0.32f, zM - 0.12f};

    m_Corpo = object()->add<RigidBody>();
    m_Corpo->setMass(k_Massa);
    // The body stays kinematic until IrParaAAgua hands it to the physics; before that, code sets
    // its pose directly.
    m_Corpo->setKinematic(true);
    m_Corpo->setInterpolated(false);
    m_Corpo->setLinearDamping(0);
    m_Corpo->setAngularDamping(0.6f);
    m_Corpo->setContinuous(false);
    m_Corpo->setCenterOfMass(m_CentroDeMassa);
    m_Corpo->setMaxSeparationSpeed(3);
    // Set by hand, so it does not follow the collider boxes. Roll, the last moment, is by far the
    // lightest, and the torque gains in Navegar act against these values.
    m_Corpo->setInertia({.moments = {330, 360, 70}, .axes = Quat::identity()});

    const Asset<PhysicsMaterial> casco = PhysicsMaterial::create("Casco do jet", 0.3f, 0.05f);
    casco->slidingFriction = 0.25f;
    // With Minimum the lower friction of the two touching surfaces wins, so the hull keeps sliding
    // even on a rough one.
    casco->frictionCombine = Combine::Minimum;
    // Each box sits on its own child with an identity local pose, so centre and size are given in
    // the jet's own coordinates.
    const auto caixa = [&](const char* nome, Vec3 centro, Vec3 tamanho) {
        const Ref<SceneObject> filho = SceneObject::create(nome, this);
        filho->setLayer(0);
        filho->transform()->setLocalPose({}, Quat::identity());
        const Ref<BoxCollider> box = filho->add<BoxCollider>();
        box->setCenter(centro);
        box->setSize(tamanho);
        box->setMaterial(casco);
    };
    caixa("Casco", {0, 0.27f, zM}, {1.12f, 0.5f, 0.92f * L});
    caixa("Assento e guidao", {0, 0.7f, zM - 0.1f}, {0.7f, 0.42f, 0.5f * L});

    m_Som = object()->add<SomDoJet>();
    m_Spray = SprayDoJet::Criar(Ref<JetSki>(this), m_Bico, zP);
}

// Roll in degrees, positive with the right side down: a right vector with y = -0.5 gives 30. The
// clamp keeps rounding slightly past 1 from making asin return NaN.
float JetSki::Rolagem() const {
    return std::asin(math::clamp(-transform()->right().y, -1.f, 1.f)) * k_Graus;
}

// Takes the depth at each point and leaves out the ripple that Navegar adds, so the count can
// differ slightly from the one behind Molhado.
int JetSki::PontosMolhados() const {
    int molhados = 0;
    for (const Vec3& ponto : m_Pontos) {
        const Vec3 w = transform()->transformPoint(ponto);
        if (AguaDoMar::Altura(w, AguaDoMar::Profundidade(w)) > w.y) ++molhados;
    }
    return molhados;
}

float JetSki::Amplitude() const {
    return math::clamp01((ProfundidadeEmbaixo - 0.8f) / 2) * k_Marola;
}

// Runs one physics step for the current phase. Soltar leads from NaCarretinha to Soltando, and
// Escorregar ends that in NaAgua; Prender leads from NaAgua to Prendendo, and Guinchar ends that
// in NaCarretinha. Forces act only in NaAgua; in the other phases the jet is posed by code or
// stands still.
void JetSki::PassoFixo(float dt) {
    if (!m_Corpo) return;
    switch (m_Fase) {
    case Fase::Prendendo: {
        // The meter shows the crawl of the winch, not the last speed it had in the water.
        const Vec3 antes = m_Corpo->position();
        Guinchar(dt);
        // The phase is read again because Guinchar may have seated the jet during this very step.
        if (m_Fase == Fase::NaCarretinha)
            VelocidadeKmh = 0;
        else if (m_Corpo && dt > 0)
            VelocidadeKmh = Horizontal(m_Corpo->position() - antes).length() / dt * 3.6f;
        break;
    }
    case Fase::Soltando: Escorregar(dt); break;
    case Fase::NaAgua:
        // Boiar returns true when it has handled the step as a resting float; the forces of
        // Navegar are then skipped.
        if (!Boiar()) Navegar(dt);
        break;
    case Fase::NaCarretinha:
        VelocidadeKmh = 0;
        // On the trailer the engine can be revved but drives nothing. Full throttle is reached in
        // half a second, and without a rider the revs drop to zero at once.
        RotacaoDoMotor = Pilotado ? math::moveTowards(RotacaoDoMotor, Acelerador, 2 * dt) : 0;
        break;
    }
}

// Applies all water forces for one step. The order counts: the depth feeds the point heights, the
// points give Molhado, and Raso sets the m_Areia that weakens the thrust. Telemetry comes late, so
// Raso still sees the speed of the step before.
void JetSki::Navegar(float dt) {
    const Transform& t = *transform();
    const Vec3 frente = t.forward(), direita = t.right(), cima = t.up();
    const Vec3 posicao = t.position();
    const Vec3 v0 = m_Corpo->velocity();
    const float vx = dot(v0, direita), vz = dot(v0, frente);
    const float tempo = Time::sinceSceneLoad();
    const float agora = Time::now();

    // 1. Depth below.
    float fundo = 0;
    const bool temFundo = AguaDoMar::Fundo(posicao, fundo, &t);
    // With no bottom found, minus infinity keeps the clearance test in Raso from firing, and the
    // depth is taken as 60 m.
    if (!temFundo) fundo = -math::kInfinity;
    ProfundidadeEmbaixo = temFundo ? AguaDoMar::Nivel() - fundo : 60;

    // 2. Deep-water memory.
    if (agora >= m_ProximoFundo) {
        m_ProximoFundo = agora + 0.5f;
        // Remembers a place for Voltar to return to, at most twice a second. Molhado is still the
        // value of the previous step here; above 0.3 means at least 3 of the 8 points were wet.
        if (ProfundidadeEmbaixo > k_FundoParaVoltar && Molhado > 0.3f && !m_Voltando) {
            m_UltimoFundo = posicao;
            m_UltimoFundoRumo = t.rotation().eulerAngles().y;
            m_TemUltimoFundo = true;
        }
    }

    // 3. Inputs.
    m_G = math::moveTowards(m_G, Pilotado ? math::clamp(Guidao, -1.f, 1.f) : 0.f, 5 * dt);
    // Inputs are ramped so forces do not jump: full throttle takes about 0.15 s, and without a
    // rider all three run back to zero.
    m_A = math::moveTowards(m_A, Pilotado ? math::clamp01(Acelerador) : 0.f, 6.5f * dt);
    m_F = math::moveTowards(m_F, Pilotado ? math::clamp01(Freio) : 0.f, 6.5f * dt);

    // 4.
    const float s = Horizontal(v0).length();
    const float k9 = math::min(s / 9, 1.f);
    const float a = Amplitude();
    // Planing lift grows with the square of the speed and is spread over the eight hull points
    // below.
    const float P = k_Planeio * s * s;

    // 5. Hull points.
    constexpr int n = 8;
    int molhados = 0;
    float mergulho = 0;
    for (int i = 0; i < n; ++i) {
        const Vec3 w = t.transformPoint(m_Pontos[size_t(i)]);
        // Adds a small travelling ripple to the water height. Boiar repeats the same wave numbers
        // and speeds, so change both together or the jet jumps when it goes to rest or wakes.
        const float h = AguaDoMar::Altura(w, ProfundidadeEmbaixo) +
                        a * std::sin(0.9f * w.x + 2.1f * tempo) * std::sin(0.75f * w.z - 1.6f * tempo);
        const float d = h - w.y;
        // Written as a negation so that a NaN height is skipped as well as a dry point.
        if (!(d > 0)) continue;
        ++molhados;
        mergulho += d;
        // A spring with capped depth, a damper on the point's vertical speed, and a share of the
        // planing lift. The bow point gets 60% of its share, which keeps the lift from raising the
        // nose too much.
        const float F = k_Mola * math::min(d, k_MergulhoMaximo) - k_Amortece * m_Corpo->velocityAt(w).y +
                        P / n * (i == 0 ? 0.6f : 1.f);
        // Downward results are dropped: the water can push a point up, but the damper must not
        // suck it down.
        if (F > 0) m_Corpo->addForceAt(Vec3::up() * F, w);
    }
    Molhado = float(molhados) / n;

    // 6. Rim points.
    float folga = 1;
    for (const Vec3& bordo : m_Bordos) {
        const Vec3 w = t.transformPoint(bordo);
        const float d = AguaDoMar::Altura(w, ProfundidadeEmbaixo) - w.y;
        // The rim's clearance is 0.22 m minus how deep the point is under water, so a point just
        // touching the surface gives 0.22. The smallest value wins, capped at 1.
        folga = math::min(folga, 0.22f - d);
        if (!(d > 0)) continue;
        // This spring stiffens with depth: 0.3 m under gives 0.48 times k_MolaDoBordo, 0.6 m gives
        // 1.32 times, so a dipping rim is pushed back hard before it goes under.
        const float F = (2 * d + 1) * k_MolaDoBordo * math::min(d, 0.6f) - 416 * m_Corpo->velocityAt(w).y;
        if (F > 0) m_Corpo->addForceAt(Vec3::up() * F, w);
    }
    BordaAcimaDaAgua = folga;

    // 7. Nozzle.
    const Vec3 wb = t.transformPoint(m_Bico);
    // The nozzle still counts as wet up to 0.12 m above the surface, so small hops do not cut the
    // drive.
    BicoNaAgua = AguaDoMar::Altura(wb, ProfundidadeEmbaixo) > wb.y - 0.12f;

    // 8. Drag and damping in the water.
    if (molhados > 0) {
        // How firmly the hull grips the water: 1 once the points are 0.14 m deep on average, 1.12
        // m summed over eight.
        const float K = math::clamp01(mergulho / (0.14f * n));
        // Near full throttle with near full steering builds up a skid over 0.4 s, which cuts side
        // drag and yaw damping to 35%.
        const float alvo = Acelerador > 0.8f && std::abs(Guidao) > 0.8f ? 1.f : 0.f;
        m_Escorrega = math::moveTowards(m_Escorrega, alvo, 2.5f * dt);
        const float e = 1 - 0.65f * math::clamp01(m_Escorrega);
        const Vec3 centro = t.transformPoint(m_CentroDeMassa);
        const float Fz =
            (k_ArrastoFrente1 * vz + k_ArrastoFrente2 * vz * std::abs(vz)) * (1 - 0.45f * k9) * (0.4f + 0.6f * K);
        m_Corpo->addForceAt(-frente * Fz, centro);
        const float Fx = (k_ArrastoLado1 * vx + k_ArrastoLado2 * vx * std::abs(vx)) * e * (0.3f + 0.7f * K);
        // Applied 0.15 m behind the centre of mass, so a sideways slip turns the bow toward the
        // direction of travel.
        m_Corpo->addForceAt(-direita * Fx, t.transformPoint(m_CentroDeMassa + Vec3(0, 0, -0.15f)));
        const Vec3 w = t.rotation().inverse() * m_Corpo->angularVelocity();
        m_Corpo->addLocalTorque({-260 * w.x * K, -200 * w.y * e * K, -140 * w.z * K});
    }

    // 9.
    Raso(dt, fundo);

    // 10. Engine speed.
    float alvo = 0;
    // Idles at 0.12 with a rider. With the nozzle out of the water the target rises by a quarter
    // and is reached faster, as the pump has no load.
    if (Pilotado) alvo = std::max({0.12f, m_A, 0.6f * m_F}) * (BicoNaAgua ? 1.f : 1.25f);
    RotacaoDoMotor = math::moveTowards(RotacaoDoMotor, alvo, (BicoNaAgua ? 2.2f : 4.f) * dt);

    // 11. Drive.
    if (BicoNaAgua && Pilotado) {
        if (m_A > 0.01f) {
            // The nozzle swings against the steering: the stern goes out and the bow into the turn.
            const Vec3 rumo = Quat::angleAxis(-k_BicoMaximo * m_G, cima) * frente;
            // Thrust falls with forward speed to 20% at k_VelocidadeMaxima, and sand takes away
            // the rest: at m_Areia = 1 nothing is left.
            const float forca =
                k_Empuxo * m_A * math::clamp01(1 - 0.8f * math::max(vz, 0.f) / k_VelocidadeMaxima) * (1 - m_Areia);
            m_Corpo->addForceAt(rumo * forca, wb);
        }
        if (m_F > 0.01f) {
            // Above 0.5 m/s forward this is a constant braking force; below that it becomes
            // reverse thrust that fades to zero at k_ReMaxima.
            const float R = vz > 0.5f ? 2720.f : k_EmpuxoDeRe * math::clamp01(1 - math::max(-vz, 0.f) / k_ReMaxima);
            const Vec3 rumo = Quat::angleAxis(k_BicoMaximo * m_G * 0.6f, cima) * -frente;
            m_Corpo->addForceAt(rumo * (R * m_F), wb);
        }
        const float c = std::max({m_A, 0.5f * m_F, 0.28f});
        // The yaw rate the steering asks for. It shrinks by up to 44% at 22 m/s, and c never falls
        // below 0.28, so the jet can still be turned at idle.
        float M = k_GiroDeAjuda * m_G * (1 - 0.44f * math::min(std::abs(vz) / 22, 1.f)) * c;
        // Going backward the assist turns the other way, at 60%.
        if (vz < -0.3f) M *= -0.6f;
        const float wUp = m_Corpo->angularVelocity().y;
        // The torque is proportional to the gap between wanted and actual yaw rate, so with the
        // steering centred it damps the turn.
        m_Corpo->addTorque(Vec3::up() * ((M - wUp) * 1450 * math::max(Molhado, 0.35f)));
        // Raises the bow under throttle from low speed and fades out by 9 m/s, when the hull
        // planes.
        m_Corpo->addTorque(-direita * (650 * m_A * (1 - k9)));
    }

    // 12. Banking into the turn.
    if (molhados > 0) {
        const Vec3 w = m_Corpo->angularVelocity();
        const float theta = std::atan(math::max(vz, 0.f) * w.y / 9.81f);
        // theta is the lean that balances the turn, atan(v * w / g). At 15 m/s and 0.65 rad/s it
        // is about 45 degrees, of which 55%, about 25, is used. Steering adds up to 8 degrees from
        // 6 m/s on, and the sum is clamped.
        const float alvoRolagem = math::clamp(8 * m_G * math::min(std::abs(vz) / 6, 1.f) + 0.55f * theta * k_Graus,
                                              -k_InclinacaoNaCurva, k_InclinacaoNaCurva);
        const float wf = dot(w, frente) * k_Graus;
        // A spring on the roll error, in degrees, with a damper on the roll rate. Rolagem grows
        // when turning about minus forward, hence the signs.
        m_Corpo->addTorque(-frente * (60 * (alvoRolagem - Rolagem()) + 9 * wf));
    }

    // 13. Telemetry.
    const Vec3 v = m_Corpo->velocity();
    // Without a previous velocity, as on the first step after resting, the difference would show a
    // false jolt, so it is left out.
    if (m_TemVelAnterior && dt > 0) {
        const Vec3 aceleracao = t.rotation().inverse() * ((v - m_VelAnterior) / dt);
        // Exponential smoothing that behaves alike at different step lengths; a 0.02 s step moves
        // the value about 11% of the way.
        const float f = math::clamp01(1 - std::exp(-6 * dt));
        AceleracaoLocal = lerpUnclamped(AceleracaoLocal, aceleracao, f);
    }
    m_VelAnterior = v;
    m_TemVelAnterior = true;
    VelocidadeKmh = Horizontal(v).length() * 3.6f;
    GuinadaGrausPorSegundo = m_Corpo->angularVelocity().y * k_Graus;
    RolagemGraus = Rolagem();
    const Vec3 plano = Horizontal(frente);
    Arfagem = plano.lengthSquared() > 1e-8f ? signedAngle(plano.normalized(), frente, direita) : 0;

    // 14. Landing and air time.
    if (molhados > 0) {
        NoArHa = 0;
        // The fall speed kept from the last airborne step sets the strength of the splash: nothing
        // down to -2.2 m/s, half at -3.5, full at -7. It is then zeroed, so each landing sounds
        // once.
        if (m_UltimaVelocidadeY < -2.2f) {
            const float forca = math::clamp01(m_UltimaVelocidadeY / -7);
            if (m_Spray) m_Spray->Baque(forca);
            if (m_Som) m_Som->Baque(forca);
        }
        m_UltimaVelocidadeY = 0;
    } else {
        NoArHa += dt;
        m_UltimaVelocidadeY = v.y;
    }

    // 15. Back toward the sea.
    if (AguaDoMar::Existe() && !AguaDoMar::NoMar(posicao)) {
        const AguaDoMar::Retangulo area = AguaDoMar::Area();
        const Vec3 centro{area.x + area.largura / 2, 0, area.z + area.profundidade / 2};
        const Vec3 rumo = Horizontal(centro - posicao);
        // Outside the sea area the jet is drawn toward its centre at 6 m/s², independent of the
        // mass.
        if (rumo.lengthSquared() > 1e-8f) m_Corpo->addForce(rumo.normalized() * (k_Massa * 6));
    }
}

// Handles shallow water: pushes toward deeper bottom, adds sand friction, weakens the thrust
// through m_Areia, and starts the return when stranded. `b` is the bottom's height, minus infinity
// when none was found.
void JetSki::Raso(float dt, float b) {
    const Vec3 p = transform()->position();
    NoRaso = ProfundidadeEmbaixo < 0.7f || p.y - b < 0.12f;
    const float u = VelocidadeKmh / 3.6f;
    // Grows from 0 at 0.7 m of water to 1 at 0.2 m.
    const float r = math::clamp01((0.7f - ProfundidadeEmbaixo) * 2);
    if (!NoRaso) {
        m_Areia = 0;
    } else {
        // The way out: the lowest bottom within 4 m.
        std::optional<Vec3> melhor;
        float maisBaixo = b;
        for (int i = 0; i < 8; ++i) {
            const Vec3 rumo = Quat::angleAxis(float(i) * 45, Vec3::up()) * Vec3::forward();
            float y = 0;
            // A direction without a bottom counts as the deepest; on a tie the earlier heading is
            // kept.
            if (!AguaDoMar::Fundo(p + rumo * 4, y, transform().get())) y = -math::kInfinity;
            if (y < maisBaixo) {
                maisBaixo = y;
                melhor = rumo;
            }
        }
        // With enough momentum the thrust stays whole and friction is light, so the jet can run
        // across a sandbar. Slower, it bogs down and is pushed out at 3 to 7 m/s².
        m_Areia = u > k_EmbaloParaAAreia ? 0 : r;
        if (u <= k_EmbaloParaAAreia && melhor) m_Corpo->addForce(*melhor * (k_Massa * (3 + 4 * r)));
        const float f = u <= k_EmbaloParaAAreia ? 2.2f : 0.35f;
        m_Corpo->addForce(-Horizontal(m_Corpo->velocity()) * (k_Massa * f * r));
    }

    // Stranded.
    if (ProfundidadeEmbaixo < 0.05f && Molhado <= 0 && !m_Voltando) {
        const float agora = Time::now();
        // -1 means the timer is not running. Any step that is wet, deep enough or already
        // returning resets it, so the 0.6 s must be unbroken.
        if (m_ForaDaAguaDesde < 0) m_ForaDaAguaDesde = agora;
        if (agora - m_ForaDaAguaDesde > 0.6f) VoltarAoMar();
    } else {
        m_ForaDaAguaDesde = -1;
    }
    (void)dt;
}

// Rest mode: a still, riderless jet becomes kinematic and is moved with the water instead of being
// simulated. Navegar does not run then, so ProfundidadeEmbaixo keeps its last value, which fits
// because x and z do not change.
bool JetSki::Boiar() {
    const float agora = Time::now();
    if (m_Boiando) {
        if (!Pilotado && !m_Voltando && !m_AcordarJa) {
            const Vec3 p = m_Corpo->position();
            const float h = AguaDoMar::Altura(p, ProfundidadeEmbaixo);
            if (std::isfinite(h)) {
                const float t = Time::sinceSceneLoad();
                const float y =
                    h + std::sin(0.9f * p.x + 2.1f * t) * std::sin(0.75f * p.z - 1.6f * t) * 0.5f * Amplitude() +
                    m_DesvioDaAgua;
                m_Corpo->moveTo({p.x, y, p.z});
                return true;
            }
        }
        // Reached with a rider, a return under way, a hard touch or no finite water height;
        // returning false lets Navegar run in this same step.
        Acordar();
        return false;
    }
    if (!Pilotado && !m_Voltando && !NoRaso && Molhado > 0.3f && m_Corpo->velocity().length() < 0.3f &&
        m_Corpo->angularVelocity().length() < 0.2f) {
        // Starts the stillness timer once; any failed condition resets it below, so the calm must
        // last k_ParadoParaBoiar without a break.
        if (m_ParadoDesde < 0) m_ParadoDesde = agora;
        if (agora - m_ParadoDesde < k_ParadoParaBoiar) return false;
        const Vec3 p = m_Corpo->position();
        const float h = AguaDoMar::Altura(p, ProfundidadeEmbaixo);
        if (!std::isfinite(h)) return false;
        // Keeps the jet's present height relative to the water, so it does not jump when the rest
        // starts.
        m_DesvioDaAgua = p.y - h;
        m_Corpo->setVelocity({});
        m_Corpo->setAngularVelocity({});
        m_Corpo->setContinuous(true);
        m_Corpo->setKinematic(true);
        m_Boiando = true;
        m_AcordarJa = false;
        VelocidadeKmh = 0;
        GuinadaGrausPorSegundo = 0;
        AceleracaoLocal = {};
        m_TemVelAnterior = false;
        return true;
    }
    m_ParadoDesde = -1;
    return false;
}

// Leaves rest mode with zero speeds; the body must be made dynamic before they are set. Does
// nothing when the jet is not resting, so callers need not check.
void JetSki::Acordar() {
    if (!m_Boiando) return;
    m_Boiando = false;
    m_AcordarJa = false;
    m_ParadoDesde = -1;
    m_Corpo->setKinematic(false);
    m_Corpo->setContinuous(true);
    m_Corpo->setVelocity({});
    m_Corpo->setAngularVelocity({});
}

void JetSki::AoTocar(const Contact& contato) {
    if (!m_Boiando || !contato.otherBody || contato.otherBody->isKinematic()) return;
    // The contact only raises a flag, and the next Boiar does the waking. The limit is a squared
    // speed, so 0.25 means 0.5 m/s; static and kinematic things are ignored above.
    if (contato.relativeVelocity.lengthSquared() > 0.25f) m_AcordarJa = true;
}

// Launch, retrieve and the return to open water.

float JetSki::LinhaDeBoiar(Vec3 p, float alturaNoCasco) {
    // The world height a hull point has when the jet floats level: its origin lies Calado below
    // the surface, plus the point's own height in the hull.
    return AguaDoMar::Altura(p, AguaDoMar::Profundidade(p)) - Calado + alturaNoCasco;
}

float JetSki::MaiorSuave(float a, float b) {
    // Without this, minus infinity would make the sum below infinity minus infinity, which is NaN.
    if (b == -math::kInfinity) return a;
    // A maximum without a kink, so the hull does not jerk as it meets the water. Equal inputs give
    // 0.025 more than either; 1 m apart, the excess is under a millimetre.
    return (a + b + std::sqrt((a - b) * (a - b) + 0.0025f)) / 2;
}

bool JetSki::AguaNoCasco() const {
    const Vec3 w = transform()->transformPoint(m_Pontos[7]);
    const float h = AguaDoMar::Altura(w, AguaDoMar::Profundidade(w));
    return std::isfinite(h) && h >= w.y + 0.06f;
}

// Nothing returned means the launch may start. An empty string means it does not apply now, so
// there is no message; any other text is the reason to show. PorQueNaoPrende follows the same
// rule.
std::optional<std::string> JetSki::PorQueNaoSolta() const {
    if (m_Fase != Fase::NaCarretinha || !m_Carretinha) return std::string();
    if (!m_Carretinha->Parada()) return std::string("PARE A CARRETINHA PARA SOLTAR O JET.");
    if (const Ref<CarretinhaAvulsa> avulsa = m_Carretinha->Reboque(); avulsa && avulsa->Engatada()) {
        const Ref<Vekt_CarController> carro = avulsa->CarroQuePuxa();
        const Ref<RigidBody> corpo = carro ? carro->Rigid() : nullptr;
        if (corpo && corpo->velocity().length() > 0.8f) return std::string("PARE O CARRO PARA SOLTAR O JET.");
    }
    if (!AguaNoCasco()) return std::string("DÊ RÉ ATÉ O MAR COBRIR UM POUCO O CASCO DO JET.");
    return std::nullopt;
}

// Only starts the slide: the jet stays kinematic and in the trailer's frame while Escorregar moves
// it step by step. The tilt requested here is taken back when the slide or a return to the bay
// ends.
bool JetSki::Soltar() {
    if (PorQueNaoSolta()) return false;
    m_Fase = Fase::Soltando;
    m_SoltandoDesde = Time::now();
    m_SoltarVel = 0;
    m_SoltarAndou = 0;
    m_SoltarLocal = transform()->localPosition();
    m_SoltarTemAntes = false;
    m_Carretinha->DeitarParaOJet = true;
    return true;
}

void JetSki::Escorregar(float dt) {
    const Ref<Transform> quadro = transform()->parent();
    if (!quadro || !m_Carretinha) {
        IrParaAAgua({}, {});
        return;
    }
    // Gravity along the tilted bed plus a fixed 2.2, so the jet slides even on a level bed. At 10
    // degrees this is about 3.9 m/s², and the speed is capped at 3.2 m/s.
    const float aceleracao = std::sin(m_Carretinha->Inclinacao() / k_Graus) * 9.81f + 2.2f;
    m_SoltarVel = math::min(m_SoltarVel + aceleracao * dt, 3.2f);
    const float passo = m_SoltarVel * dt;
    m_SoltarAndou += passo;
    m_SoltarLocal.z -= passo;

    const Vec3 p0 = m_Pontos[0], p7 = m_Pontos[7];
    // How far the stern point has passed the trailer's rear end; positive once it hangs over, when
    // the jet tips stern down by 5 degrees per metre, up to 9.
    const float o = m_Carretinha->TraseiraZ() - (m_SoltarLocal.z + p7.z);
    const Quat inclinar = o > 0 ? Quat::angleAxis(-math::min(5 * o, 9.f), Vec3::right()) : Quat::identity();
    const Quat Q = quadro->rotation() * m_Carretinha->JetLocalRot() * inclinar;
    const Vec3 c = quadro->transformPoint(m_SoltarLocal);
    Vec3 S = c + Q * p7, B = c + Q * p0;
    const float wS = LinhaDeBoiar(S, p7.y), wB = LinhaDeBoiar(B, p0.y);
    // The bow's height before the water lifts it; the test at the end compares it with the
    // floating line.
    const float bY = B.y;
    S.y = MaiorSuave(S.y, wS);
    B.y = MaiorSuave(B.y, wB);
    // Bow and stern are lifted separately, so the pose is rebuilt from them: the rotation that
    // takes the hull's own stern-to-bow line onto the line from S to B, then the position that
    // puts the stern point on S.
    const Quat R = Quat::look(B - S, Q * Vec3::up()) * Quat::look(p0 - p7, Vec3::up()).inverse();
    const Vec3 posicao = S - R * p7;
    transform()->setPose(posicao, R);

    Vec3 velocidade = -quadro->forward() * m_SoltarVel, giro;
    if (m_SoltarTemAntes && dt > 0) {
        // Speeds are measured from the change of pose, so the body enters the water with the
        // motion it visibly had.
        velocidade = (posicao - m_SoltarPosAntes) / dt;
        float graus = 0;
        Vec3 eixo;
        (R * m_SoltarRotAntes.inverse()).toAngleAxis(graus, eixo);
        // Takes the short way round: 350 degrees becomes -10, otherwise a tiny turn would give a
        // huge spin.
        if (graus > 180) graus -= 360;
        if (std::isfinite(eixo.x) && std::isfinite(eixo.y) && std::isfinite(eixo.z))
            giro = eixo * (graus / k_Graus / dt);
    }
    m_SoltarPosAntes = posicao;
    m_SoltarRotAntes = R;
    m_SoltarTemAntes = true;
    // Ends the slide when the stern is 2.8 m past the end, the bow has reached its floating line,
    // or 6 s have passed, so it cannot hang.
    if (o > 2.8f || wB >= bY || Time::now() - m_SoltandoDesde > 6) IrParaAAgua(velocidade, giro);
}

// Hands the jet to the physics. It leaves the trailer's frame first, keeping its world pose, then
// the body takes that pose, and the speeds are set once it is no longer kinematic.
void JetSki::IrParaAAgua(Vec3 velocidade, Vec3 giro) {
    transform()->setParent(nullptr, Keep::World);
    m_Corpo->setPosition(transform()->position());
    m_Corpo->setRotation(transform()->rotation());
    m_Fase = Fase::NaAgua;
    m_Corpo->setKinematic(false);
    m_Corpo->setInterpolated(true);
    m_Corpo->setContinuous(true);
    m_Corpo->setVelocity(velocidade);
    m_Corpo->setAngularVelocity(giro);
    if (m_Carretinha) {
        m_Carretinha->DeitarParaOJet = false;
        m_Carretinha->AtualizarMassa();
    }
    // A place remembered on an earlier outing may be far from this launch, so it is dropped.
    m_TemUltimoFundo = false;
}

std::optional<std::string> JetSki::PorQueNaoPrende() const {
    if (m_Fase != Fase::NaAgua || !m_Carretinha || !m_Carretinha->Quadro()) return std::string();
    const Transform& quadro = *m_Carretinha->Quadro();
    const Vec3 q = quadro.inverseTransformPoint(transform()->position());
    // Measured in the trailer's frame: within 1.1 m sideways, from 4.2 m behind the rear end up to
    // the front, and within 1.6 m of the floor's height.
    if (!(std::abs(q.x) < 1.1f && m_Carretinha->TraseiraZ() - 4.2f < q.z && q.z < m_Carretinha->FrenteZ() &&
          std::abs(q.y - m_Carretinha->PisoY()) < 1.6f))
        return std::string();
    const Vec3 cimaDoQuadro = quadro.up();
    Vec3 frente = transform()->forward();
    frente -= cimaDoQuadro * dot(frente, cimaDoQuadro);
    // The trailer's tilt is taken out of the heading first; 0.82 then allows about 35 degrees off
    // line.
    if (frente.lengthSquared() < 1e-8f || dot(frente.normalized(), quadro.forward()) < 0.82f)
        return std::string("ENDIREITE O JET COM A CARRETINHA.");
    if (m_Corpo && m_Corpo->velocity().length() > 4) return std::string("DEVAGAR PARA PRENDER O JET.");
    return std::nullopt;
}

bool JetSki::Prender() {
    if (PorQueNaoPrende()) return false;
    // Must come before setKinematic below: it ends the rest mode and makes the body dynamic, which
    // would undo the kinematic state the winch needs.
    Acordar();
    const Transform& quadro = *m_Carretinha->Quadro();
    m_Fase = Fase::Prendendo;
    m_PrendendoT = 0;
    // The start pose is kept in the trailer's frame, so the pull stays right even if the trailer
    // moves or tilts meanwhile.
    m_PrenderDeQ = quadro.inverseTransformPoint(transform()->position());
    m_PrenderDeRot = quadro.rotation().inverse() * transform()->rotation();
    m_Corpo->setKinematic(true);
    m_Corpo->setInterpolated(false);
    m_Carretinha->DeitarParaOJet = true;
    if (m_Som) m_Som->Guincho(true);
    return true;
}

void JetSki::Guinchar(float dt) {
    if (!m_Carretinha || !m_Carretinha->Quadro()) {
        IrParaAAgua({}, {});
        return;
    }
    const Transform& quadro = *m_Carretinha->Quadro();
    m_PrendendoT = math::moveTowards(m_PrendendoT, 1.f, dt / 2.4f);
    // The pull takes 2.4 s, eased at both ends by the smoothstep 3u² - 2u³.
    const float u = math::clamp01(m_PrendendoT), k = 3 * u * u - 2 * u * u * u;
    const Vec3 vaga = m_Carretinha->JetLocalPos();
    // The staging point lies at least 1.4 m behind the rear end, and a jet starting farther back
    // keeps its distance, so it lines up before it moves onto the bed.
    const Vec3 A{vaga.x, vaga.y - 0.05f, math::min(m_PrenderDeQ.z, m_Carretinha->TraseiraZ() - 1.4f)};
    // The first 35% leads to the staging point, the rest into the bay: at k = 0.675 the jet is
    // halfway along the second part. Its turn is complete earlier, at k = 0.625.
    const Vec3 q =
        k < 0.35f ? lerp(m_PrenderDeQ, A, math::clamp01(k / 0.35f)) : lerp(A, vaga, math::clamp01((k - 0.35f) / 0.65f));
    const Quat giro = slerp(m_PrenderDeRot, m_Carretinha->JetLocalRot(), math::clamp01(1.6f * k));
    const Quat rotacao = quadro.rotation() * giro;
    // The staging point lies in line with the tilted bed, well under the sea: the winch draws the jet along the
    // water, held up at its floating line as on the slide, and lets go of that in its last part to end seated.
    const Vec3 p0 = m_Pontos[0], p7 = m_Pontos[7];
    const Vec3 c = quadro.transformPoint(q);
    Vec3 S = c + rotacao * p7, B = c + rotacao * p0;
    // Full floating support until k = 0.8, then fading to none at 1.
    const float boia = math::clamp01((1 - k) / 0.2f);
    S.y += (MaiorSuave(S.y, LinhaDeBoiar(S, p7.y)) - S.y) * boia;
    B.y += (MaiorSuave(B.y, LinhaDeBoiar(B, p0.y)) - B.y) * boia;
    const Quat R = Quat::look(B - S, rotacao * Vec3::up()) * Quat::look(p0 - p7, Vec3::up()).inverse();
    transform()->setPose(S - R * p7, R);
    if (m_PrendendoT < 1) return;
    m_Fase = Fase::NaCarretinha;
    if (m_Som) m_Som->Guincho(false);
    m_Carretinha->DeitarParaOJet = false;
    m_Carretinha->JetNaVaga();
}

// Puts the jet back at once from any other phase, without the winch ride. It cleans up what a
// slide or pull may have left on, the winch sound and the tilt, and returns false when there is no
// trailer to go to.
bool JetSki::VoltarParaAVaga() {
    if (m_Fase == Fase::NaCarretinha || !m_Carretinha || !m_Carretinha->Quadro()) return false;
    Acordar();
    m_Corpo->setVelocity({});
    m_Corpo->setAngularVelocity({});
    m_Corpo->setKinematic(true);
    m_Corpo->setInterpolated(false);
    if (m_Som) m_Som->Guincho(false);
    m_Carretinha->DeitarParaOJet = false;
    m_Fase = Fase::NaCarretinha;
    m_Carretinha->JetNaVaga();
    Physics::sync();
    return true;
}

void JetSki::VoltarAoMar() {
    if (m_Fase != Fase::NaAgua || m_Voltando) return;
    // Set before the routine starts, so a second call is refused and Boiar keeps the jet from
    // resting meanwhile.
    m_Voltando = true;
    startRoutine(Voltar());
}

// Heading in degrees, in steps of 45, whose bottom 12 m away is lowest. No bottom counts as -200;
// on a tie the first heading wins.
float JetSki::RumoMaisFundo(Vec3 base) const {
    float maisBaixo = math::kInfinity, rumo = 0;
    for (int i = 0; i < 8; ++i) {
        const Vec3 direcao = Quat::angleAxis(float(i) * 45, Vec3::up()) * Vec3::forward();
        float y = 0;
        if (!AguaDoMar::Fundo(base + direcao * 12, y, transform().get())) y = -200;
        if (y < maisBaixo) {
            maisBaixo = y;
            rumo = float(i) * 45;
        }
    }
    return rumo;
}

// Steps outward every 2 m up to 120 m and gives up on leaving the sea. `onde` is written only on
// success, and `de` is a copy, so a caller may pass the same variable for both.
bool JetSki::AcharAguaFunda(Vec3 de, Vec3& onde) const {
    // Along the probe that finds the deepest bottom, out to the first point with enough water.
    const Vec3 melhor = Quat::angleAxis(RumoMaisFundo(de), Vec3::up()) * Vec3::forward();
    for (float r = 2; r <= 120; r += 2) {
        const Vec3 p = de + melhor * r;
        if (!AguaDoMar::NoMar(p)) break;
        float y = 0;
        const bool temFundo = AguaDoMar::Fundo(p, y, transform().get());
        if (!temFundo || AguaDoMar::Nivel() - y >= k_FundoParaVoltar) {
            onde = p;
            return true;
        }
    }
    return false;
}

Routine JetSki::Voltar() {
    ++VoltasAoMar;
    // Runs on the early co_return too; otherwise m_Voltando would stay set and block every later
    // return.
    Finally fim([this] {
        m_Voltando = false;
        m_ForaDaAguaDesde = -1;
    });
    Routine escurecer = TelaDoJet::Escurecer(0.35f);
    co_await escurecer;

    Vec3 base = m_TemUltimoFundo ? m_UltimoFundo : transform()->position();
    // The search starts from the present position and runs only when no deep place is remembered.
    // If it fails and there is no bay either, the jet is set down at its present spot.
    if (!m_TemUltimoFundo && !AcharAguaFunda(base, base)) {
        // No deep water reachable from here: the jet goes back to its bay.
        if (VoltarParaAVaga()) {
            co_await seconds(0.15f);
            Routine clarear = TelaDoJet::Clarear(0.45f);
            co_await clarear;
            co_return;
        }
    }
    const float rumo = RumoMaisFundo(base);
    m_Corpo->setVelocity({});
    m_Corpo->setAngularVelocity({});
    const Vec3 posicao{base.x, AguaDoMar::Nivel() - 0.12f, base.z};
    const Quat rotacao = Quat::euler(0, rumo, 0);
    // Transform and body both get the pose before the sync, so the two agree. The move happens
    // behind the darkened screen, with a short wait before it clears.
    transform()->setPose(posicao, rotacao);
    m_Corpo->setPosition(posicao);
    m_Corpo->setRotation(rotacao);
    Physics::sync();
    co_await seconds(0.15f);
    Routine clarear = TelaDoJet::Clarear(0.45f);
    co_await clarear;
}

} // namespace KelsaJet
