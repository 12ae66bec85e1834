/*
 * Lifts the rear of the bike about its front wheel under front braking, and throws the rider over
 * when it tips too far. Per frame, onUpdate settles the request, the on-screen button and the
 * steering hooks; the physics step turns the request into brake pressure and integrates the
 * pendulum; onLateUpdate draws the angle, blended between steps. Tipping over in physics only
 * raises m_QuedaPendente, and the next onUpdate runs Capotar, while m_Caindo hands the angle to
 * PassoDaQueda until the rear is down.
 */
#include "game/bike/stunts/RLDaMoto.h"

#include "engine/animation/Animator.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/physics/BikeInputProvider.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/BotaoDoRL.h"
#include "game/bike/stunts/ComandosBloqueados.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/people/GerenteDoUberMoto.h"
#include "game/world/gates/CentralDosPortoes.h"

namespace KelsaBikeIntegration {
namespace {

// The bike now showing the shared button. Only that bike hides it or reads its touch, so one bike
// can't take it away from another.
Static<Ref<RLDaMoto>> s_DonoDoBotao;
Static<float> s_AvisoDoGarupaEm;

// Cubic ease, flat at both ends: 0.25 gives about 0.16 and 0.5 gives 0.5.
float Suave(float x) {
    x = math::clamp01(x);
    return x * x * (3 - 2 * x);
}

// A vector too short to have a direction becomes zero instead of being normalised.
Vec3 Unidade(Vec3 v) {
    return v.length() < 0.00001f ? Vec3{} : v.normalized();
}

} // namespace

void RLDaMoto::NoBoot() {
    *s_DonoDoBotao = nullptr;
    *s_AvisoDoGarupaEm = 0;
}

bool RLDaMoto::Bloqueado() {
    return ComandosBloqueados();
}

void RLDaMoto::onCreate() {
    m_Moto = get<Brivo_Pro::BrivoBikeController>();
    m_Entrada = get<Brivo_Pro::BikeInputProvider>();
    m_Ponte = get<LqmBikeDriveSource>();
    m_Corpo = m_Moto && m_Moto->bikeReferences.BikeRb ? m_Moto->bikeReferences.BikeRb : get<RigidBody>();
    if (!m_Moto || !m_Moto->bikeReferences.WheelieTransform || !m_Moto->bikeReferences.FrontWheel) {
        Log::warning("[RL] {}: precisa da Lqm (BrivoBikeController) com WheelieTransform e FrontWheel. Desligado.",
                     object()->name());
        setEnabled(false);
        return;
    }
    const Brivo_Pro::BikeReferences& r = m_Moto->bikeReferences;
    if (r.RearWheel && r.Rotator) {
        // Only the distance along the bike's forward axis counts. Under 0.5 m it isn't believable
        // as a wheelbase, so the default of 1.38 stands in; EscalaDaDirecao needs a sensible
        // length.
        const float d = math::abs(dot(r.FrontWheel->position() - r.RearWheel->position(), r.Rotator->forward()));
        m_EntreEixos = d < 0.5f ? 1.38f : d;
    }
    m_MascaraDoArremesso = m_Moto->bikeSettings.drivableLayerMask |
                           Layers::mask({"BikeBlocker", "BikeSolid", "SubCharacter", "Vekt_Vehicle", "Vekt_Obstacle",
                                         "Qzt_TrafficVehicle", "TrafegoVeiculo", "TrafegoPedestre"});
    // Barra passes this buffer to the sweep as a span, so it needs its size beforehand.
    m_Toques.resize(32);
}

bool RLDaMoto::PonteViva() const {
    return m_Ponte && m_Ponte->isActiveAndEnabled();
}

// A missing input provider doesn't count against the rider; a disabled one does.
bool RLDaMoto::Montado() const {
    return PonteViva() && m_Ponte->Montado() && !m_Ponte->Caida() && (!m_Entrada || m_Entrada->enabled());
}

bool RLDaMoto::PodeRL() const {
    return PonteViva() ? Montado() : true;
}

bool RLDaMoto::EmManobra() const {
    return PonteViva() && (ManobrasDaMoto::PesNoBancoAtiva(m_Ponte) || ManobrasDaMoto::MaoNoAsfaltoAtiva(m_Ponte) ||
                           ManobrasDaMoto::PernaCruzadaAtiva(m_Ponte));
}

// Ownership outlasts the request until the pressure has drained and the rear is within half a
// degree of the ground, so control isn't handed back in the middle of a descent.
bool RLDaMoto::DonoDoFreio() const {
    if (!isActiveAndEnabled()) return false;
    return m_Pendulo.pressao > 0.001f || Levantada() || m_Caindo || (m_Pedindo && m_FreioPodePegar);
}

// Blends the last two steps: from 20 to 22 degrees with a blend of 0.25, it gives 20.5.
float RLDaMoto::AnguloGraus() const {
    return (m_Pendulo.thetaAntes + (m_Pendulo.theta - m_Pendulo.thetaAntes) * AlfaDaFisica()) * math::kRadToDeg;
}

void RLDaMoto::Zerar(bool tudo) {
    m_QuedaPendente = m_Caindo = false;
    m_Tranco = 0;
    m_InicioDoTranco = -1;
    m_Pendulo = {};
    if (tudo) m_Pedindo = m_FreioPodePegar = false;
}

void RLDaMoto::onUpdate() {
    const bool garupa = PonteViva() && KelsaUber::GerenteDoUberMoto::GarupaOcupada(m_Ponte);
    bool disponivel = false;
    // A passenger leaves the stunt unavailable to key and button. The notice shows at most once in
    // three seconds, and not while the rear is up.
    if (garupa) {
        if (!Levantada() && !m_Caindo && Keyboard::pressed(tecla) && Time::now() >= *s_AvisoDoGarupaEm) {
            *s_AvisoDoGarupaEm = Time::now() + 3;
            KelsaTrabalhos::AvisoDeAcao::Segurar(k_AvisoDoGarupa, 2.5f);
        }
    } else if (Montado()) {
        disponivel = true;
    }
    // The button gives way to the gates' one, except during a request, a lift or a fall, so it
    // doesn't vanish from under the finger.
    const bool querBotao = disponivel && botaoNaTela && !Bloqueado() && !KelsaEletricista::EscadaDriveSource::Ativa() &&
                           (!KelsaPortoes::CentralDosPortoes::BotaoVisivel() || m_Pedindo || Levantada() || m_Caindo);
    if (querBotao) {
        *s_DonoDoBotao = Ref(this);
        BotaoDoRL::Mostrar(true, tecla);
    } else if (*s_DonoDoBotao == Ref(this)) {
        BotaoDoRL::Mostrar(false);
        *s_DonoDoBotao = nullptr;
    }
    const bool dono = *s_DonoDoBotao == Ref(this);
    if (dono) BotaoDoRL::Indicar(m_Pendulo.theta * math::kRadToDeg / math::max(1, EquilibrioGraus()));

    // The order sets the priority: a block or an unseated rider beats SeguradoPorCodigo, which in
    // turn beats availability. A bike without a live bridge is never available here, so only code
    // can hold its request.
    if (Bloqueado() || (PonteViva() && !Montado()))
        m_Pedindo = false;
    else if (SeguradoPorCodigo)
        m_Pedindo = true;
    else if (!disponivel)
        m_Pedindo = false;
    else if (Keyboard::held(tecla))
        m_Pedindo = true;
    else
        m_Pedindo = botaoNaTela && dono && BotaoDoRL::Segurando();

    if (PonteViva()) {
        const int estado = int(m_Ponte->State());
        // Leaving Riding with the rear up, for whatever cause, lets it drop. The first frame can't
        // trigger this, as m_EstadoAntes starts at -1.
        if (estado != int(LqmBikeDriveSource::RideState::Riding) &&
            m_EstadoAntes == int(LqmBikeDriveSource::RideState::Riding) && m_Pendulo.theta > 0 && !m_Caindo)
            ComecarAQueda();
        m_EstadoAntes = estado;
    }
    // Clears the flag as it reads it, so one tip-over throws the rider once.
    if (std::exchange(m_QuedaPendente, false)) Capotar();
    if (Levantada() && !m_Caindo)
        PrenderGanchos();
    else
        SoltarGanchos();
}

float RLDaMoto::EscalaDaDirecao() const {
    const float v = m_Moto->localBikeVelocity.z;
    if (math::abs(v) < 0.3f) return 1;
    if (m_Moto->currentSteerAngle < 0.1f) return 0;
    // The yaw rate is held to the lower of the turn limit and the lateral acceleration over speed.
    // At 10 m/s that is 5 / 10 = 0.5 rad/s, under the 0.61 of 35 deg/s; the steering angle for it
    // is atan(1.38 * 0.5 / 10), about 4 degrees, so a 20 degree steer is scaled by about 0.2.
    const float r = math::min(giroNoRL * math::kDegToRad, math::max(0, aceleracaoLateralNoRL) / math::abs(v));
    const float permitido = std::atan(m_EntreEixos * r / math::abs(v)) * math::kRadToDeg;
    return math::clamp01(permitido / m_Moto->currentSteerAngle);
}

void RLDaMoto::PrenderGanchos() {
    m_Moto->externalSteerScale = EscalaDaDirecao();
    m_Moto->externalYawPivot = m_Moto->bikeReferences.FrontWheel;
    m_GanchosLigados = true;
}

// Undoes the hooks only if this object set them, and clears the pivot only if it is still the
// front wheel, so a value set by someone else survives.
void RLDaMoto::SoltarGanchos() {
    if (!m_GanchosLigados || !m_Moto) return;
    m_Moto->externalSteerScale = 1;
    if (m_Moto->externalYawPivot == m_Moto->bikeReferences.FrontWheel) m_Moto->externalYawPivot = nullptr;
    m_GanchosLigados = false;
}

void RLDaMoto::ComecarAQueda() {
    m_TempoCaindo = 0;
    m_Caindo = true;
}

void RLDaMoto::onPhysicsStep() {
    if (!m_Moto) return;
    const float dt = Time::physicsStep();
    Pendulo& p = m_Pendulo;
    if (m_Caindo) {
        m_FreioPodePegar = false;
        return PassoDaQueda(dt);
    }
    if (PonteViva() && !Montado()) {
        m_FreioPodePegar = false;
        // With the rear already down there is nothing to drop, so the leftovers are cleared;
        // otherwise it falls without its rider.
        if (p.theta <= 0) {
            p.desaceleracao = p.pressao = p.postura = p.thetaAntes = p.omega = 0;
            return;
        }
        ComecarAQueda();
        return PassoDaQueda(dt);
    }

    const float g = math::max(1, m_Moto->bikeSettings.gravity);
    const float r = m_Moto->bikeGeometry.FrontWheelRadius;
    const Vec3 frente = Unidade(projectOnPlane(m_Moto->bikeReferences.Rotator->forward(), m_Moto->groundNormal_rear));
    const float v = m_Corpo ? dot(frente, m_Corpo->velocity()) : m_Moto->localBikeVelocity.z;

    // A lift under way keeps the brake. Starting one needs the front wheel down, no wheelie, no
    // burnout and no other trick. With no request it stays armed, so DonoDoFreio can answer true
    // as soon as one arrives, before the next step.
    if (p.theta > 0)
        m_FreioPodePegar = true;
    else if (m_Moto->wheelieAngle >= 1 || !m_Moto->frontWheelIsGrounded || m_Moto->isDoingBurnout)
        m_FreioPodePegar = false;
    else
        m_FreioPodePegar = m_Pedindo ? !EmManobra() : true;
    const bool freando = m_FreioPodePegar && m_Pedindo;
    // The minimum speed is only for starting; a raised rear keeps moving even when the bike stops.
    const bool podeMover = p.theta > 0 || v >= velocidadeMinima;

    p.pressao = math::moveTowards(p.pressao, freando ? 1.0f : 0.0f,
                                  dt / math::max(0.01f, freando ? subidaDoFreio : descidaDoFreio));
    // Forward on the brake, back once it is released above one degree, and centred otherwise.
    const float alvoDoPeso = freando ? 1.0f : p.theta > 0.017453292f ? -1.0f : 0.0f;
    p.postura += (alvoDoPeso - p.postura) * (1 - std::exp(-dt / math::max(0.01f, tempoDoPeso)));

    // The weight shifts the centre of mass: fully forward d is 0.7 - 0.04 = 0.66, fully back it is
    // 0.7 + 0.55 = 1.25, which pulls the rear down harder.
    const float d = massaAtrasDoEixo - (p.postura > 0 ? pesoParaFrente : pesoParaTras) * p.postura;
    const float h = massaAcimaDoEixo;
    // A is the gravity arm, negative below the balance and zero at it; H is the height of the mass
    // over the pivot. N is the load on the front wheel per unit of mass, using the last step's
    // acceleration, and is zero in the air.
    const float A = h * std::sin(p.theta) - d * std::cos(p.theta);
    const float H = h * std::cos(p.theta) + d * std::sin(p.theta);
    const float N = m_Moto->frontWheelIsGrounded ? math::max(0, g - A * p.acel - H * p.omega * p.omega) : 0;
    // The weakest of lever, grip and speed wins. The last term allows at most the force that stops
    // the bike within this step, so braking can't push it backwards.
    const float F =
        std::min({p.pressao * freioMaximo, N * aderencia, math::abs(v) / (dt * math::max(0.05f, freioNaVelocidade))});
    const float b = Suave((v - k_ParadaAte) / (k_AndandoDesde - k_ParadaAte));
    // Rises at once but takes 0.3 s to fade from 1 to 0, so stopping doesn't switch the slow
    // motion off abruptly.
    p.ajuda = b >= p.ajuda ? b : math::moveTowards(p.ajuda, b, dt / k_TempoDaAjudaSumir);
    const float k = p.omega < 0   ? escalaDaDescida
                    : p.ajuda < 1 ? escalaDaDescida + math::clamp01(p.ajuda) * (escalaDoTempo - escalaDaDescida)
                                  : escalaDoTempo;

    float a = 0;
    if (podeMover) {
        const float Fb = v > 0 ? b * F : 0;
        a = k * (g * A + Fb * (r + H) * ganhoDoFreio - p.omega * p.omega * A * H) / (A * A + giracao2);
        if (p.theta > 0 || a > 0) {
            // The extra damping peaks at the band's centre and fades linearly: 28 at 50 degrees,
            // 14 at 32 and none from 14 down.
            float c = (p.omega >= 0 ? amortecimentoSubindo : amortecimentoDescendo) +
                      ajudaNaFaixa * math::max(0, 1 - math::abs(p.theta * math::kRadToDeg - centroDaFaixa) /
                                                          math::max(1, meiaFaixa));
            // On the way down the full damping comes only with the brake; released, it is
            // amortecimentoLivre.
            if (p.omega < 0)
                c = amortecimentoLivre + math::clamp01(Fb / math::max(0.01f, freioMaximo)) * (c - amortecimentoLivre);
            else if (p.ajuda < 1)
                c = amortecimentoLivre + math::clamp01(p.ajuda) * (c - amortecimentoLivre);
            a -= p.omega * c;
        } else {
            a = 0;
        }
    } else {
        p.omega = 0;
    }
    p.omega += a * dt;
    p.acel = a;
    p.thetaAntes = p.theta;
    p.theta += p.omega * dt;
    if (p.theta <= 0) {
        p.theta = 0;
        if (p.omega < 0) {
            if (p.omega < -0.5f && trancoAoPousar > 0) {
                // One hundredth of the landing speed in degrees, capped: 1 rad/s gives 0.57
                // degrees. The start stays negative because the drawn angle reaches the ground
                // after this one.
                m_Tranco = math::min(trancoAoPousar, -p.omega * 57.29578f * 0.01f);
                m_InicioDoTranco = -1;
            }
            p.omega = 0;
        }
    }
    // The limit moves with the rider's weight: about 71 degrees fully forward and 85 fully back.
    // The speed is then cut to 60 deg/s at most.
    if (p.theta * math::kRadToDeg >= math::atan2Deg(d, h) + margemDeQueda) {
        m_TempoCaindo = 0;
        p.desaceleracao = 0;
        m_QuedaPendente = m_Caindo = true;
        p.omega = math::min(p.omega, 1.0471976f);
        return;
    }
    p.desaceleracao = math::max(0.05f, freioNaVelocidade) * F;
    if (p.desaceleracao > 0 && m_Corpo && m_Moto->frontWheelIsGrounded)
        m_Corpo->addForce((v < 0 ? frente : -frente) * p.desaceleracao, Push::Acceleration);
}

void RLDaMoto::PassoDaQueda(float dt) {
    Pendulo& p = m_Pendulo;
    p.pressao = p.desaceleracao = 0;
    m_TempoCaindo += dt;
    p.thetaAntes = p.theta;
    // Gravity acts at 30% for the first tenth of a second, so the bike hangs briefly before
    // dropping.
    p.omega -= (m_TempoCaindo < 0.1f ? 0.3f : 1.0f) * gravidadeDaQueda * 0.017453292f * dt;
    // Trims the speed to land exactly on the 80 degree ceiling; a rear already past it stops
    // rising.
    if (p.omega > 0 && p.theta + p.omega * dt > k_TetoDaQueda) p.omega = math::max(0, (k_TetoDaQueda - p.theta) / dt);
    p.theta += p.omega * dt;
    if (p.theta <= 0) {
        p.theta = 0;
        // A hard landing bounces back at a fifth of its speed, -3 becoming 0.6; a soft one ends
        // the fall.
        if (p.omega < -0.6f)
            p.omega = -0.2f * p.omega;
        else
            Zerar(false);
    }
    // Ends the fall after three seconds even if the rear hasn't settled.
    if (m_TempoCaindo > 3) Zerar(false);
}

// Hits on the bike itself, its body or the rider don't count as obstacles, since the sweep starts
// among them.
bool RLDaMoto::Barra(Vec3 origem, float raio, Vec3 direcao, float distancia, const Transform* piloto) {
    const int n = Physics::sweepAll(Probe::sphere(origem, raio), direcao, std::span<RayHit>(m_Toques), distancia,
                                    m_MascaraDoArremesso, Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const RayHit& h = m_Toques[size_t(i)];
        if (!h.collider) continue;
        const Transform* t = h.collider->transform().get();
        if (t->isChildOf(transform().get()) || (m_Corpo && h.body == m_Corpo) || (piloto && t->isChildOf(piloto)))
            continue;
        return true;
    }
    return false;
}

void RLDaMoto::Capotar() {
    if (!PonteViva() || !Montado()) return;
    // The hips are read before TriggerFall, while the rider is still posed on the bike.
    const Ref<Animator> animador = m_Ponte->AnimadorDoPiloto();
    const Vec3 o = animador && animador->isHumanoid() ? animador->bone(HumanBone::Hips)->position()
                                                      : m_Ponte->PontoDoBancoParaManobra();
    Vec3 fw = m_Moto->bikeReferences.Rotator->forward();
    fw.y = 0;
    fw = Unidade(fw);
    if (math::abs(m_Moto->smoothSteer) > 0.05f)
        if (const Ref<Transform> lean = m_Moto->bikeReferences.LeanTransform) {
            Vec3 e = lean->localEulerAngles();
            e.z = m_Moto->smoothSteer > 0 ? -4.0f : 4.0f;
            lean->setLocalEulerAngles(e);
        }
    const Ref<SceneObject> piloto = m_Ponte->Piloto();
    m_Ponte->TriggerFall();
    // If the bridge didn't go into the fall, the speed and the rider are left alone.
    if (m_Ponte->State() != LqmBikeDriveSource::RideState::Falling) return;
    if (m_Corpo) {
        // Keeps 40% of the velocity and caps only its horizontal part: 10 m/s forward becomes 4,
        // then 3.5.
        const Vec3 guardada = m_Corpo->velocity() * velocidadeQueSobra;
        const Vec3 plano = clampLength({guardada.x, 0, guardada.z}, math::max(0, velocidadeMaximaQueSobra));
        m_Corpo->setVelocity({plano.x, guardada.y, plano.z});
    }
    const Ref<onfoot::CharacterMotor> motor = piloto ? piloto->get<onfoot::CharacterMotor>() : nullptr;
    if (!quedaPorCima || !motor) return;
    const Transform& roda = *m_Moto->bikeReferences.FrontWheel;
    const Vec3 c = roda.position() - Vec3::up() * m_Moto->bikeGeometry.FrontWheelRadius;
    // Starts half a metre ahead of whichever is further forward, the hips or the tyre's contact,
    // so the rider lands in front of the bike.
    const Vec3 P = (dot(fw, o - c) > 0 ? o : c) + fw * 0.5f;
    const Vec3 nr = m_Moto->groundNormal_rear;
    const Vec3 n = nr.lengthSquared() > 0.01f ? nr.normalized() : Vec3::up();
    const Vec3 fg = Unidade(projectOnPlane(m_Moto->bikeReferences.Rotator->forward(), n));
    const Transform* corpoDoPiloto = piloto->transform().get();
    // Both paths must be clear: one level from the hips, one along the slope half a metre above
    // the ground.
    const bool livre = !Barra(o, 0.25f, fw, 4.55f, corpoDoPiloto) &&
                       !Barra(c + projectOnPlane(o - c, n) + n * 0.5f, 0.3f, fg, 4.55f, corpoDoPiloto);
    if (!livre) return;
    const LayerMask chao = m_Moto->bikeSettings.drivableLayerMask;
    const std::optional<RayHit> pouso =
        Physics::sweep(Probe::sphere(P + Vec3::up() * 1.5f, 0.25f), Vec3::down(), 6, chao, Triggers::Ignore);
    const std::optional<RayHit> adiante =
        Physics::raycast(P + fw * 3.45f + Vec3::up() * 1.5f, Vec3::down(), 6, chao, Triggers::Ignore);
    // Needs ground under the landing point and 3.45 m beyond it, with less than 0.6 m between
    // their heights. Otherwise the rider stays where TriggerFall left him.
    if (!pouso || !adiante || math::abs(pouso->point.y - adiante->point.y) >= 0.6f) return;
    motor->place({P.x, pouso->point.y, P.z}, Quat::look(-fw, Vec3::up()), {.snap = false, .stopAbilities = false});
}

void RLDaMoto::onLateUpdate() {
    if (!m_Moto) return;
    const Pendulo& p = m_Pendulo;
    // The previous angle counts too, since the drawn one may still be above zero after physics has
    // landed.
    if (p.theta <= 0 && p.thetaAntes <= 0 && m_Tranco <= 0) return;
    const Brivo_Pro::BikeReferences& r = m_Moto->bikeReferences;
    const float alfa = AnguloGraus();
    const float j = TrancoAgora(alfa);
    const Vec3 centro = r.FrontWheel->position();
    const Vec3 direita = r.Rotator->right();
    if (alfa <= 0.001f) {
        if (j != 0 && !m_Caindo) r.WheelieTransform->rotateAround(centro, direita, j);
        return;
    }
    const Vec3 contato = centro - r.Rotator->up() * m_Moto->bikeGeometry.FrontWheelRadius;
    r.WheelieTransform->rotateAround(centro, direita, alfa);
    if (balanco > 0 && !m_Caindo) {
        const float t = Time::now();
        // Two sines of unrelated pace keep the sway from looking regular. It grows with the angle,
        // to at most 1.6 * 1.2 = 1.92 degrees at the balance.
        r.WheelieTransform->rotateAround(contato, r.Rotator->forward(),
                                         (std::sin(1.7f * t) + 0.6f * std::sin(2.9f * t + 1)) * balanco * alfa /
                                             math::max(1, EquilibrioGraus()));
    }
}

float RLDaMoto::TrancoAgora(float graus) {
    if (m_Tranco <= 0) return 0;
    if (m_InicioDoTranco < 0) {
        // Waits for the drawn rear to touch down, so the jolt doesn't start in the air.
        if (graus > 0.001f) return 0;
        m_InicioDoTranco = Time::now();
    }
    const float tau = Time::now() - m_InicioDoTranco;
    if (tau > 0.45f) {
        m_Tranco = 0;
        return 0;
    }
    // A 4.5 Hz shake that starts from zero, so nothing jumps; its first peak is about 58% of
    // m_Tranco, and by the 0.45 s cut-off less than 1% is left.
    return -std::sin(28.274334f * tau) * std::exp(-tau / 0.09f) * m_Tranco;
}

// The steering hooks and the button live outside this object, so they must be given back here; no
// later update would do it.
void RLDaMoto::onDisable() {
    Zerar(true);
    SoltarGanchos();
    if (*s_DonoDoBotao == Ref(this)) {
        BotaoDoRL::Mostrar(false);
        *s_DonoDoBotao = nullptr;
    }
}

} // namespace KelsaBikeIntegration
