/*
 * Simulates and presents one police motorcycle. The physics step holds the body up on two sprung
 * rays, turns commands into forward speed and yaw, and writes velocity and rotation back to the
 * rigid body. The frame update turns those results into lean, steering, wheel spin and engine
 * sound. Commands arrive through two channels stamped with the frame number, so each must be
 * renewed or it lapses. Changing mode decides whether the body is kinematic and which companion
 * components run.
 */
#include "game/police/MotoDaPolicia.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/boot/sound/Som.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/bikes/AtaqueDaMotoPolicial.h"
#include "game/police/bikes/PatrulhaDaMotoPolicial.h"
#include "game/police/bikes/PilotoDaMotoPolicial.h"
#include "game/vehicles/services/SonoPorDistancia.h"

namespace ZavivuvAzuv {
namespace {

// Holds the enabled bikes: enabling adds, disabling and destroying remove.
Static<std::vector<Ref<MotoDaPolicia>>> s_Todas;

/// The heading of a direction laid flat, world forward when it stands upright.
Vec3 Achatada(Vec3 frente) {
    // Directions whose flat part is shorter than 0.01 have no usable heading, and normalizing them
    // would give noise.
    const Vec3 plana = frente.flat();
    return plana.lengthSquared() < 0.0001f ? Vec3::forward() : plana.normalized();
}

float Mistura(float de, float para, float peso) {
    return de + math::clamp01(peso) * (para - de);
}

Vec3 Mistura(Vec3 de, Vec3 para, float peso) {
    return {Mistura(de.x, para.x, peso), Mistura(de.y, para.y, peso), Mistura(de.z, para.z, peso)};
}

// Share of the remaining gap to close in dt, so the smoothing hardly depends on the step length.
// With dt 0.02 and tempo 0.07 it is 1 - exp(-0.286), about 0.25.
float Suavizar(float dt, float tempo) {
    return math::clamp01(1 - std::exp(-dt / tempo));
}

} // namespace

// This is the live list, not a copy: switching a bike on or off inside a loop over it changes the
// vector being walked.
const std::vector<Ref<MotoDaPolicia>>& MotoDaPolicia::Todas() {
    return *s_Todas;
}

void MotoDaPolicia::Zerar() {
    (*s_Todas).clear();
}

// Starts from the default mask and strips the listed layers, so the wheel rays don't take
// vehicles, pedestrians or water for ground.
LayerMask MotoDaPolicia::MascaraDoChao() {
    LayerMask mascara = Physics::kDefaultMask;
    for (std::string_view nome :
         {"Ignore Raycast", "UI", "BikeBlocker", "BikeSolid", "Vekt_Vehicle", "Vekt_WheelCollider",
          "Vekt_DetachablePart", "Qzt_TrafficVehicle", "TrafegoVeiculo", "TrafegoPedestre", "Qzt_TrafficLight", "Enemy",
          "VisualEffect", "SubCharacter", "Character", "Water"})
        mascara &= ~Layers::bit(Layers::find(nome));
    return mascara;
}

// True only while the driver's commands can move the bike: chase mode, active, and a body that
// physics is free to push.
bool MotoDaPolicia::Ligado() const {
    return m_Modo == Modo::Perseguicao && isActiveAndEnabled() && m_Corpo && !m_Corpo->isKinematic();
}

// The stamp keeps the command alive for two more frames; after that ComandoDoQuadro treats the
// bike as having no driver.
void MotoDaPolicia::Comandar(float acelerador, float direcao, float freio) {
    m_CmdMotorista = {acelerador, direcao, freio};
    m_QuadroDoMotorista = Time::frameCount();
}

// Takes precedence over the driver but must be renewed at least every other frame. Outside chase
// mode it is the only channel that moves the bike.
void MotoDaPolicia::Sobrepor(float acelerador, float direcao, float freio) {
    m_CmdSobreposto = {acelerador, direcao, freio};
    m_QuadroSobreposto = Time::frameCount();
}

// Fraction of full lock allowed at speed v: the angle whose turn needs 1.25 times the grip, kept
// between 0.06 and 1. With grip 8, wheelbase 1.5 and 10 m/s, atan(15 / 100) is 8.5 degrees, or
// 0.28 of a 30 degree lock.
float MotoDaPolicia::FatorPara(float v) const {
    const float graus =
        std::atan(AderenciaMaxima * math::max(entreEixos, 0.5f) * 1.25f / math::square(math::max(v, 1.f))) *
        math::kRadToDeg;
    return math::clamp(graus / math::max(EstercoGraus, 1.f), 0.06f, 1.f);
}

void MotoDaPolicia::onCreate() {
    m_Corpo = get<RigidBody>();
    m_Piloto = get<PilotoDaMotoPolicial>();
    m_Perseguicao = get<PoliceChaseForKqoVehicleAI>();
    m_Ataque = get<AtaqueDaMotoPolicial>();
    m_Patrulha = get<PatrulhaDaMotoPolicial>();
    // The rest poses are kept because Visuais rebuilds each rotation from them every frame instead
    // of adding to the last one.
    if (garfo) m_GarfoBase = garfo->localRotation();
    if (guidao) m_GuidaoBase = guidao->localRotation();
    if (rodaFrente) m_RodaFBase = rodaFrente->localRotation();
    if (rodaTras) m_RodaTBase = rodaTras->localRotation();
    m_MascaraDoChao = MascaraDoChao();
}

void MotoDaPolicia::onEnable() {
    const Ref<MotoDaPolicia> eu(this);
    if (std::find((*s_Todas).begin(), (*s_Todas).end(), eu) == (*s_Todas).end()) (*s_Todas).push_back(eu);
    // Makes the next AlimentarRonco start the engine sound afresh in first gear at idle.
    m_RoncoLigado = false;
}

void MotoDaPolicia::onDisable() {
    std::erase(*s_Todas, Ref<MotoDaPolicia>(this));
    m_RoncoLigado = false;
}

void MotoDaPolicia::onDestroy() {
    std::erase(*s_Todas, Ref<MotoDaPolicia>(this));
    // The partner's link is cleared only if it still points here; it may have been paired with
    // another bike since.
    if (Parceira && Parceira->Parceira == Ref<MotoDaPolicia>(this)) Parceira->Parceira = nullptr;
}

void MotoDaPolicia::DefinirModo(Modo modo, Ref<SceneObject> jogador) {
    // Parked out of sight its officer may be asleep; he must be whole before anything drives it.
    KelsaVeiculos::SonoPorDistancia::Acordar(object());
    m_Modo = modo;
    if (m_Corpo) {
        if (modo == Modo::Parada) {
            // Speeds are cleared while the body is still dynamic, before it is frozen below.
            if (!m_Corpo->isKinematic()) {
                m_Corpo->setVelocity({});
                m_Corpo->setAngularVelocity({});
            }
            m_Corpo->setContinuous(false);
            m_Corpo->setKinematic(true);
        } else if (m_Corpo->isKinematic()) {
            m_Corpo->setKinematic(false);
            m_Corpo->setContinuous(true);
            m_Corpo->setVelocity({});
        }
    }
    // Only the cached readings are reset. The next physics step reads the speed from the body
    // again, so a bike going from patrol to chase keeps moving.
    m_VF = 0;
    m_Giro = 0;
    if (m_Patrulha) m_Patrulha->setEnabled(modo == Modo::Patrulha);
    if (m_Ataque) m_Ataque->setEnabled(modo == Modo::Perseguicao);
    if (m_Perseguicao) {
        const bool caca = modo == Modo::Perseguicao;
        // Without a player the chase keeps the target it already had.
        if (caca && jogador) m_Perseguicao->PlayerToChase = jogador;
        m_Perseguicao->setEnabled(caca);
        // The chase component's own driver comes first; one on this object is the fallback. It
        // runs only during a chase.
        Ref<MotoristaDaViatura> motorista = m_Perseguicao->Motorista();
        if (!motorista) motorista = get<MotoristaDaViatura>();
        if (motorista) motorista->setEnabled(caca);
    }
    if (descanso) descanso->setActive(modo == Modo::Parada);
    if (m_Piloto) m_Piloto->AoMudarDeModo(modo);
    AtualizarSom(0, 0);
}

void MotoDaPolicia::IniciarPerseguicao(Ref<SceneObject> jogador, float entradaDaSirene) {
    // The siren is set up before DefinirModo enables the chase component.
    if (m_Perseguicao) {
        m_Perseguicao->EntradaDaSirene = entradaDaSirene;
        m_Perseguicao->RecomecarSirene();
    }
    DefinirModo(Modo::Perseguicao, jogador);
}

// Teleports the bike upright, keeping only the heading of the rotation given. The speed reaches
// the body only if it is dynamic, so a parked bike must change mode first.
void MotoDaPolicia::Colocar(Vec3 pos, Quat rot, float velocidade) {
    const Vec3 frente = Achatada(rot * Vec3::forward());
    const Quat em_pe = Quat::look(frente, Vec3::up());
    if (m_Corpo) {
        const bool interpolado = m_Corpo->isInterpolated();
        // Interpolation is off during the jump so the bike isn't drawn sliding from the old place
        // to the new one.
        m_Corpo->setInterpolated(false);
        m_Corpo->setPosition(pos);
        m_Corpo->setRotation(em_pe);
        if (!m_Corpo->isKinematic()) {
            m_Corpo->setVelocity(frente * velocidade);
            m_Corpo->setAngularVelocity({});
        }
        m_Corpo->setInterpolated(interpolado);
    }
    transform()->setPose(pos, em_pe);
    // Both speeds are set together so the jump isn't read as acceleration: 0 to 15 m/s in one 0.02
    // s step would count as 750 m/s².
    m_VF = m_VFAntes = velocidade;
    m_Pitch = 0;
    m_Giro = 0;
}

// Tests one point a metre above the origin against the view, widened by margem in viewport
// fractions: 0.1 accepts -0.1 to 1.1. Walls in between are not considered, and without a camera
// the answer is false.
bool MotoDaPolicia::NaTela(float margem, float alcance) const {
    const Ref<Camera> camera = CameraDaViatura::DaTela();
    if (!camera) return false;
    const Vec3 v = camera->worldToViewport(transform()->position() + Vec3::up());
    return v.z > 0 && v.z < alcance && v.x > -margem && v.x < 1 + margem && v.y > -margem && v.y < 1 + margem;
}

Vec3 MotoDaPolicia::NoQuadroDaMoto(Vec3 local) const {
    return transform()->transformPoint(local);
}

// Picks the command in force: the override, the driver's, or a blend while one hands over to the
// other. With neither, it brakes at 0.6. It is not a plain getter, since each call also moves the
// blend weight.
Vec3 MotoDaPolicia::ComandoDoQuadro() {
    const int f = Time::frameCount();
    const bool semMotorista = m_Modo != Modo::Perseguicao || f - m_QuadroDoMotorista > 2;
    const bool fresco = f - m_QuadroSobreposto < 2;
    // With a 0.02 s step the weight moves 0.08 a call, so a full handover takes 13 calls.
    m_PesoSobreposto = math::moveTowards(m_PesoSobreposto, fresco ? 1.f : 0.f, 4 * Time::physicsStep());
    if (f - m_QuadroSobreposto > 1) {
        if (semMotorista) return {0, 0, 0.6f};
        return m_PesoSobreposto > 0 ? Mistura(m_CmdMotorista, m_CmdSobreposto, m_PesoSobreposto) : m_CmdMotorista;
    }
    if (semMotorista) {
        // With no driver to blend from, the override applies in full at once.
        m_PesoSobreposto = 1;
        return m_CmdSobreposto;
    }
    return m_PesoSobreposto > 0 ? Mistura(m_CmdMotorista, m_CmdSobreposto, m_PesoSobreposto) : m_CmdSobreposto;
}

// Casts down the bike's own axis from 0.5 above the wheel radius to 0.5 below the body's origin,
// and keeps the nearest hit whatever order the hits come in.
MotoDaPolicia::Toque MotoDaPolicia::Sondar(float z, float raio, Physics::NearbyStatics& perto) {
    const Quat giro = m_Corpo->rotation();
    const Vec3 origem = m_Corpo->position() + giro * Vec3(0, raio + 0.5f, z);
    // Only the static world holds it up, so the bodies round it, its own among them, are not asked.
    const int n = Physics::raycastAllStatics(origem, giro * Vec3::down(), m_Toques, raio + 1.0f, m_MascaraDoChao,
                                             Triggers::Ignore, perto);
    Toque toque;
    for (int i = 0; i < n; ++i) {
        const RayHit& hit = m_Toques[i];
        if (!toque.tocou || hit.distance < toque.distancia) toque = {true, hit.distance, hit.point};
    }
    return toque;
}

void MotoDaPolicia::onPhysicsStep() {
    if (!m_Corpo) return;
    const float dt = Time::physicsStep();
    // A frozen body isn't simulated, but it must count as grounded or the engine sound would rev
    // as if airborne.
    if (m_Corpo->isKinematic()) {
        m_VF = 0;
        m_Giro = 0;
        m_NoChao = true;
        return;
    }
    const Vec3 frente = Achatada(m_Corpo->rotation() * Vec3::forward());
    float yaw = math::atan2Deg(frente.x, frente.z);

    const Toque frenteT = Sondar(zFrente, raioFrente, m_PertoDaFrente);
    const Toque trasT = Sondar(zTras, raioTras, m_PertoDeTras);
    const float g = math::abs(Physics::gravity().y);
    // Adding g / Mola cancels the sag under weight: at that compression each wheel gives g / 2,
    // together g, and the ground settles level with the body's origin.
    const float restoF = raioFrente + 0.5f + g / Mola;
    const float restoT = raioTras + 0.5f + g / Mola;
    const bool tocaF = frenteT.tocou && frenteT.distancia <= restoF + 0.1f;
    const bool tocaT = trasT.tocou && trasT.distancia <= restoT + 0.1f;
    m_NoChao = tocaF || tocaT;

    const Vec3 u = m_Corpo->rotation() * Vec3::up();
    const float w = dot(m_Corpo->velocity(), u);
    float soma = 0;
    // Clamped at zero so the spring pushes but never pulls the bike down; the 0.1 slack above
    // still counts such a wheel as grounded.
    if (tocaF) soma += math::max(Mola * (restoF - frenteT.distancia) - w * Amortecedor, 0.f) * 0.5f;
    if (tocaT) soma += math::max(Mola * (restoT - trasT.distancia) - w * Amortecedor, 0.f) * 0.5f;
    if (soma > 0) m_Corpo->addForce(u * math::min(soma, 70.f), Push::Acceleration);

    float alvoPitch = m_Pitch;
    const float separacao = (frenteT.ponto - trasT.ponto).flat().length();
    // Pitch follows the two contact points, negative being nose up: a front point 0.2 higher over
    // 1.4 of distance gives about -8 degrees. In the air it levels out at 20 degrees a second.
    if (frenteT.tocou && trasT.tocou && separacao > 0.3f)
        alvoPitch = -math::atan2Deg(frenteT.ponto.y - trasT.ponto.y, separacao);
    else if (!m_NoChao)
        alvoPitch = math::moveTowards(m_Pitch, 0.f, 20 * dt);
    alvoPitch = math::clamp(alvoPitch, -35.f, 35.f);
    m_Pitch = math::moveTowards(m_Pitch, alvoPitch, 120 * dt);

    const Vec3 cmd = ComandoDoQuadro();
    const float t = cmd.x;
    float b = cmd.z;
    m_DirFiltrada += Suavizar(dt, 0.07f) * (math::clamp(cmd.y, -1.f, 1.f) - m_DirFiltrada);
    m_Esterco = math::moveTowards(m_Esterco, FatorPara(math::abs(m_VF)) * EstercoGraus * m_DirFiltrada, 240 * dt);

    const Quat f0 = Quat::euler(m_Pitch, yaw, 0);
    const Vec3 v = m_Corpo->velocity();
    // Speed is split along the old heading and reassembled along the new one below, so momentum
    // turns with the bike instead of becoming sideslip.
    const float I = dot(v, f0 * Vec3::forward());
    float H = dot(v, f0 * Vec3::right());
    const float V = dot(v, f0 * Vec3::up());
    float N = I;
    if (m_NoChao) {
        // Yaw rate from the bicycle model, v * tan(steer) / wheelbase, then cut so that lateral
        // acceleration stays within grip. At 10 m/s, 15 degrees and 1.5 of wheelbase it is 1.79
        // rad/s; a grip of 8 lowers it to 0.8.
        float e = math::abs(I) >= 0.3f ? I * std::tan(m_Esterco * math::kDegToRad) / math::max(entreEixos, 0.5f) : 0.f;
        if (math::abs(I * e) > AderenciaMaxima) e *= AderenciaMaxima / math::abs(I * e);
        m_Giro = e;
        yaw += e * dt * math::kRadToDeg;

        const float vMax = VelocidadeMaximaKmh / 3.6f;
        float a = 0;
        if (t > 0.12f) {
            // Thrust fades to nothing at top speed. Throttle 0.55 at half that speed gives 0.5 *
            // 0.75, or 0.375 of AceleracaoMaxima.
            a = AceleracaoMaxima * math::clamp01((t - 0.1f) / 0.9f) *
                (1 - math::square(math::clamp01(math::abs(I) / vMax)));
        } else if (t < -0.05f) {
            // Negative throttle brakes while rolling forward and only then becomes reverse, where
            // it steers the speed towards its target by at most 3 m/s².
            if (I > 0.4f) {
                b = math::max(b, 0.8f);
            } else {
                a = math::clamp(3 * (-VelocidadeDeRe * math::clamp01(-t) - I), -3.f, 3.f);
            }
        }
        const bool soltando = t >= -0.05f && t <= 0.12f;
        const float d = soltando ? 0.7f + 0.0016f * I * I : 0.2f;
        const float R = dt * (d + Frenagem * math::clamp01(b));
        N = I + a * dt;
        // Drag and brakes stop at zero, so they can't push the bike the other way. Deliberate
        // reversing is exempt from them.
        if (N > 0)
            N = math::max(N - R, 0.f);
        else if (N < 0 && t >= -0.05f)
            N = math::min(N + R, 0.f);
        N = math::clamp(N, -1.5f * VelocidadeDeRe, vMax);
        H = math::moveTowards(H, 0.f, 32 * dt);
    } else {
        m_Giro = math::moveTowards(m_Giro, 0.f, 2 * dt);
        m_Corpo->addForce(Vec3::down() * 7.f, Push::Acceleration);
    }

    const Quat f1 = Quat::euler(m_Pitch, yaw, 0);
    m_Corpo->setVelocity(f1 * Vec3::forward() * N + f1 * Vec3::right() * H + f1 * Vec3::up() * V);
    // Rotation is imposed by turnTo, so leftover spin from contacts is dropped. Roll stays zero
    // here; the lean exists only in Visuais.
    m_Corpo->setAngularVelocity({});
    m_Corpo->turnTo(f1);

    m_Acel += math::clamp01(6 * dt) * ((N - m_VFAntes) / dt - m_Acel);
    m_VFAntes = m_VF = N;
}

void MotoDaPolicia::onUpdate() {
    const float dt = Time::delta();
    // Leaves pose and sound untouched while time is stopped.
    if (dt <= 0) return;
    Visuais(dt);
    const Vec3 cmd = ComandoDoQuadro();
    const float t = math::clamp01(cmd.x);
    if (ronco)
        AlimentarRonco(math::abs(m_VF), t, dt);
    else
        AtualizarSom(math::abs(m_VF), t);
}

void MotoDaPolicia::Visuais(float dt) {
    m_GiroVisto += Suavizar(dt, 0.12f) * (m_Giro - m_GiroVisto);

    // The gap between 1.1 and 2.2 m/s keeps the previous state, so the foot doesn't flicker at
    // walking pace. Pulling away also keeps it from going down again.
    if (m_Modo == Modo::Parada || m_VF < -0.25f)
        m_PeNoChao = true;
    else if (math::abs(m_VF) > 2.2f)
        m_PeNoChao = false;
    else if (math::abs(m_VF) < 1.1f && m_Acel < 0.5f)
        m_PeNoChao = true;

    float alvo = 0;
    if (m_NoChao && math::abs(m_VF) > 0.8f)
        alvo = math::clamp(-math::atan2Deg(m_VF * m_GiroVisto, 9.81f) * FatorDaInclinacao, -InclinacaoMaxima,
                           InclinacaoMaxima);
    if (m_Modo == Modo::Parada)
        alvo = InclinacaoNoDescanso;
    else if (m_PeNoChao)
        alvo = Mistura(alvo, InclinacaoParada, 1 - math::clamp01((math::abs(m_VF) - 0.4f) / 1.8f));
    m_Inclinacao = math::smoothDamp(m_Inclinacao, alvo, m_VelInclinacao, TempoDaInclinacao, 220, dt);
    if (inclinacao) inclinacao->setLocalRotation(Quat::angleAxis(m_Inclinacao, Vec3::forward()));

    const float alvoEsterco = math::clamp(m_Esterco - m_Inclinacao * GuidaoNaCurva, -EstercoGraus, EstercoGraus);
    m_EstercoVisto = math::smoothDamp(m_EstercoVisto, alvoEsterco, m_VelEsterco, 0.09f, 160, dt);
    // Steering multiplies on the left, turning about an axis in the parent's space; the wheels
    // below multiply on the right and spin about their own axis.
    if (garfo) garfo->setLocalRotation(Quat::angleAxis(m_EstercoVisto, eixoDaDirecaoNoGarfo) * m_GarfoBase);
    if (guidao) guidao->setLocalRotation(Quat::angleAxis(m_EstercoVisto, eixoDaDirecaoNoGuidao) * m_GuidaoBase);

    m_AcelSuave += Suavizar(dt, 0.4f) * (math::clamp(m_Acel, -10.f, 8.f) - m_AcelSuave);

    const auto girar = [&](float& angulo, float raio) {
        // Rolling without slip: 10 m/s on a 0.3 radius turns about 32 degrees in a 1/60 s frame.
        // Wrapping keeps the angle small enough to stay precise.
        angulo = std::fmod(angulo + m_VF / math::max(raio, 0.1f) * math::kRadToDeg * dt, 360.f);
        if (angulo < 0) angulo += 360;
    };
    girar(m_GiroRodaF, raioFrente);
    girar(m_GiroRodaT, raioTras);
    if (rodaFrente) rodaFrente->setLocalRotation(m_RodaFBase * Quat::angleAxis(m_GiroRodaF, eixoDaRodaFrente));
    if (rodaTras) rodaTras->setLocalRotation(m_RodaTBase * Quat::angleAxis(m_GiroRodaT, eixoDaRodaTras));
}

// Derives gear and revs from road speed for the sound alone; nothing here feeds back into the
// motion.
void MotoDaPolicia::AlimentarRonco(float v, float t, float dt) {
    if (!m_RoncoLigado) {
        m_RoncoLigado = true;
        ronco->LigarDireto();
        m_Marcha = 1;
        m_Rpm = k_Lenta;
    }
    // The gear is one plus the number of shift speeds already passed: with shifts at 10 and 18, a
    // speed of 14 is second.
    int marcha = 1;
    for (const float troca : k_Trocas)
        if (troca < v) ++marcha;
    if (marcha != m_Marcha) {
        ronco->AoTrocarMarcha(marcha > m_Marcha, false);
        m_Marcha = marcha;
    }
    const int ultima = int(k_Trocas.size()) + 1;
    const float baixo = m_Marcha == 1 ? 0.f : k_Trocas[m_Marcha - 2];
    // Top gear has no next shift, so it ends at top speed, kept at least 1 m/s above the last
    // shift so the range is never empty.
    const float alto =
        m_Marcha == ultima ? math::max(VelocidadeMaximaKmh / 3.6f, k_Trocas.back() + 1) : k_Trocas[m_Marcha - 1];
    const float p = math::clamp01((v - baixo) / math::max(alto - baixo, 0.01f));
    const float inicio =
        m_Marcha == 1 ? k_Lenta : math::min(k_PeDaMarcha + k_SubidaPorMarcha * (m_Marcha - 2), 0.85f) * k_Corte;
    float alvo = inicio + p * (k_Corte - inicio);
    const bool carregado = t > 0.12f && m_VF >= -0.25f;
    // Under load the revs have a floor that sinks as the bike gets going: 1700 lower at 3 m/s,
    // 3400 lower from 6 on.
    if (carregado) alvo = math::max(alvo, k_GiroDaSaida - 3400 * math::clamp01(v / 6));
    if (!m_NoChao) alvo = math::max(alvo, 6800.f);
    // Comes last so that a parked bike idles whatever the rules above chose.
    if (m_Modo == Modo::Parada) alvo = k_Lenta;
    m_Rpm = math::moveTowards(m_Rpm, alvo, (alvo > m_Rpm ? 9000 : 14000) * dt);
    const float carga = carregado ? 0.35f + 0.65f * math::clamp01((t - 0.1f) / 0.9f) : 0.f;
    ronco->Alimentar(m_Rpm, k_Lenta, k_Corte, carga, false, VolumeDoRonco, false, false, false);
}

// Engine sound from two loops, used on frame updates when there is no ronco. Both may be absent,
// or just one.
void MotoDaPolicia::AtualizarSom(float v, float t) {
    if (!motorBaixo && !motorAlto) return;
    float a = 0;
    if (v >= 0.5f) {
        // Five equal speed bands imitate gears, the revs climbing in each and dropping at the
        // next. At half of top speed x is 2.5, so a is 0.625 * 0.875, about 0.55.
        const float x = math::clamp01(v / math::max(VelocidadeMaximaKmh / 3.6f, 10.f)) * 5;
        const float g = math::min(std::floor(x), 4.f);
        a = (0.25f + 0.75f * math::clamp01(x - g)) * (0.75f + 0.25f * math::clamp01(0.25f * g));
    }
    m_Rotacao = math::moveTowards(m_Rotacao, math::max(a, 0.35f * t), 2.5f * Time::delta());
    const float f = KelsaSom::Som::Fator(KelsaSom::CategoriaDeSom::Efeitos);
    const float r = math::clamp01(m_Rotacao);
    const auto tocar = [this](SoundSource& fonte) {
        if (!fonte.isPlaying() && !fonte.isVirtual() && fonte.clip() && isActiveAndEnabled()) fonte.play();
    };
    if (motorBaixo) {
        motorBaixo->setPitch(0.9f + 0.7f * r);
        // The low loop fades from 0.55 to 0.15 as revs rise, while the high one grows from silence
        // and reaches its full share at about 0.71.
        motorBaixo->setVolume(f * (0.55f - 0.4f * r) * (m_Modo == Modo::Parada ? 0.8f : 1.f));
        tocar(*motorBaixo);
    }
    if (motorAlto) {
        motorAlto->setPitch(0.75f + 0.7f * r);
        motorAlto->setVolume(f * (0.6f + 0.4f * math::clamp01(t)) * 0.75f * math::clamp01(1.4f * m_Rotacao));
        tocar(*motorAlto);
    }
}

} // namespace ZavivuvAzuv
