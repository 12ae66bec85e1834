/*
 * Swings the bike round the rider's planted left foot while hand brake, throttle and left steering
 * are held, starting from low speed. Each frame onUpdate reads the command, lets SeguirOComando
 * start or end the drift, and moves a weight between 0 and 1 that AplicarGanchos turns into
 * overrides on the controller, the rider bridge and the animation. onPhysicsStep uses the same
 * weight to bend and brake the velocity. SoltarTudo returns the overrides to neutral after the
 * fade, and at once on losing the rider, on disable and on destroy.
 */
#include "game/bike/stunts/DriftComPeNoChao.h"

#include "engine/physics/RigidBody.h"
#include "game/bike/engine/CambioDaMoto.h"
#include "game/bike/physics/BikeInputProvider.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/ComandosBloqueados.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/bike/stunts/RLDaMoto.h"

namespace KelsaBikeIntegration {
// These two scales are shared by all bikes and multiply each one's own setting; 1 leaves it
// unchanged.
Static<float> DriftComPeNoChao::EscalaDoBalancoDoCorpo{1.0f};
Static<float> DriftComPeNoChao::EscalaDoCorpoParaFrente{1.0f};

void DriftComPeNoChao::ZerarEscalas() {
    *EscalaDoBalancoDoCorpo = *EscalaDoCorpoParaFrente = 1;
}

Ref<DriftComPeNoChao> DriftComPeNoChao::Garantir(Ref<Brivo_Pro::BrivoBikeController> moto) {
    if (!moto) return nullptr;
    if (const Ref<DriftComPeNoChao> ja = moto->get<DriftComPeNoChao>()) return ja;
    return moto->object()->add<DriftComPeNoChao>();
}

void DriftComPeNoChao::onCreate() {
    m_Moto = get<Brivo_Pro::BrivoBikeController>();
    m_Entrada = get<Brivo_Pro::BikeInputProvider>();
    m_Ponte = get<LqmBikeDriveSource>();
    if (!m_Moto || !m_Moto->bikeReferences.Rotator || !m_Moto->bikeReferences.BikeRb) {
        Log::warning("[DriftPe] {}: precisa da Lqm (BrivoBikeController) com o Rotator e o corpo fisico no mesmo "
                     "objeto. Desligado.",
                     object()->name());
        setEnabled(false);
        return;
    }
    m_Rl = get<RLDaMoto>();
    m_Boneco = m_Moto->getInChildren<Brivo_Pro::BikerAnimationController>(Inactive::Include);
}

bool DriftComPeNoChao::Comando() const {
    const bool ponteViva = m_Ponte && m_Ponte->isActiveAndEnabled();
    if (ComandosBloqueados()) return false;
    // A hold from code skips the levers, the gear and the mounted check, but not the blocked
    // commands above, nor Possivel later on.
    if (SeguradoPorCodigo) return true;
    const Brivo_Pro::BikeInput& in = m_Moto->bikeInput;
    // Entering and staying use separate steering limits. With the staying limit lower, a stick
    // trembling near the entry point does not switch the drift on and off.
    return in.HandBrake > 0 && in.Accelerate > 0 && !in.AcelerandoPeloGrau && !CambioDaMoto::DesengatadoEm(m_Moto) &&
           in.SteeringLeft >= (m_Ativo ? guidaoParaSoltar : guidaoParaEntrar) && (!ponteViva || m_Ponte->Montado());
}

bool DriftComPeNoChao::Possivel() const {
    if (!m_Moto->bikeIsGrounded || m_Moto->wheelieAngle >= 1 || m_Moto->isDoingBurnout) return false;
    if (m_Rl && m_Rl->isActiveAndEnabled() && (m_Rl->EmRL() || m_Rl->DonoDoFreio())) return false;
    // A bike without a rider bridge has no trick to hold it.
    const bool ponteViva = m_Ponte && m_Ponte->isActiveAndEnabled();
    if (!ponteViva) return true;
    return !ManobrasDaMoto::PesNoBancoAtiva(m_Ponte) && !ManobrasDaMoto::MaoNoAsfaltoAtiva(m_Ponte) &&
           !ManobrasDaMoto::PernaCruzadaAtiva(m_Ponte);
}

void DriftComPeNoChao::onUpdate() {
    if (!m_Moto) return;
    const bool ponteViva = m_Ponte && m_Ponte->isActiveAndEnabled();
    // A bike without a live bridge counts as mounted, so it can drift with no rider.
    const bool montado =
        !ponteViva || (m_Ponte->Montado() && !m_Ponte->Caida() && (!m_Entrada || m_Entrada->enabled()));
    if (!montado) {
        m_Ativo = false;
        // Losing the rider drops everything without a fade. The test keeps later frames from
        // repeating the release.
        if (m_Peso > 0 || m_GanchoNaPonte || m_GanchosNaBrivo) {
            m_Peso = 0;
            SoltarTudo();
        }
        // A command still held when the rider mounts again then counts as a new one.
        m_ComandoAntes = false;
        return;
    }
    const bool comando = Comando();
    SeguirOComando(comando);
    // Must follow SeguirOComando, which compares this frame's command with the last one to find a
    // fresh press.
    m_ComandoAntes = comando;
    const float tempo = math::max(m_Ativo ? tempoParaEntrar : tempoParaSair, 0.01f);
    // The weight moves in a straight line: with a time of 0.5 s, a frame of 0.02 s adds 0.04.
    m_Peso = math::moveTowards(m_Peso, m_Ativo ? 1.0f : 0.0f, Time::delta() / tempo);
    AplicarGanchos();
}

void DriftComPeNoChao::SeguirOComando(bool comando) {
    const float v = m_Moto->localBikeVelocity.z;
    const float yaw = m_Moto->bikeReferences.Rotator->eulerAngles().y;
    if (m_Ativo) {
        // The small tolerance lets the bike rock back at up to 0.2 m/s without ending the drift.
        if (!comando || !Possivel() || v < -0.2f) {
            m_Ativo = false;
            return;
        }
        // Adds up the signed turn across the 360 degree wrap: from 350 to 10 adds 20, not -340.
        // The total can therefore pass a full circle.
        m_Girou += math::deltaAngle(m_YawAntes, yaw);
        m_YawAntes = yaw;
    } else if (comando && !m_ComandoAntes && Possivel() &&
               m_Moto->localBikeVelocity.length() <= math::max(velocidadeParaEntrar, 0)) {
        // Only a fresh command gets here. After a drift is cut short, the command must lapse and
        // come back before another starts.
        m_Ativo = true;
        m_Girou = 0;
        m_YawAntes = yaw;
    }
}

void DriftComPeNoChao::AplicarGanchos() {
    const bool ponteViva = m_Ponte && m_Ponte->isActiveAndEnabled();
    if (ponteViva) {
        m_Ponte->ApoioDeFora = m_Ativo ? 1.0f : 0.0f;
        m_Ponte->ApoioDeForaAvanco = peParaFrente;
        m_Ponte->ApoioDeForaAbertura = peParaFora;
        m_GanchoNaPonte = true;
    }
    // Idle frames stop here, and SoltarTudo resets the controller's values only if this drift had
    // written them.
    if (!m_Ativo && m_Peso <= 0.001f) return SoltarTudo();
    PorOPivo();

    // Slows the turn near its limit. With a limit of 180 and a band of 40 degrees, 160 turned
    // gives 20/40 = 0.5 and 180 gives 0. A limit of zero or less means no limit.
    const float f =
        anguloMaximo <= 0 ? 1 : math::clamp01((anguloMaximo - math::abs(m_Girou)) / math::max(faixaDeParada, 1));
    const float w = m_Peso;
    Brivo_Pro::BrivoBikeController& c = *m_Moto;
    c.driftSteerFollowsInput = m_Ativo;
    c.externalRearRolls = w > 0.5f && rodaDeTrasGira;
    // The controller's own yaw and front slip fade out as the drift's fade in: at w = 0.25 they
    // keep 0.75. The negative yaw rate below turns the bike left.
    c.externalYawScale = 1 - w;
    c.externalFrontSlipScale = 1 - w;
    c.externalYawRate = -w * math::max(giroNoPe, 0) * f;
    c.externalLeanMin = w * math::max(inclinacaoNoPe, 0);
    c.externalSteerAdd = -2 * w;
    c.externalRearSpinSpeed = w * math::max(rodaDeTrasFritando, 0);
    c.externalRearSlip = c.externalRearSpinSpeed > 0 ? w * derrapagem : 0;
    if (const Ref<Transform> frente = c.bikeReferences.FrontWheel; frente && m_Pivo) {
        Vec3 d = frente->position() - m_Pivo->position();
        d.y = 0;
        // Rolls the front wheel at the speed of its circle round the pivot: 1.2 m away at 90 deg/s
        // gives about 1.88 m/s. Height is left out of the radius.
        c.externalFrontRollSpeed = d.length() * math::abs(c.externalYawRate) * math::kDegToRad;
    }
    if (m_Boneco) {
        m_Boneco->externalBodyLeanScale =
            math::lerp(1, math::clamp01(balancoDoCorpo * math::max(*EscalaDoBalancoDoCorpo, 0)), math::clamp01(w));
        m_Boneco->externalChestForward = w * corpoParaFrente * math::max(*EscalaDoCorpoParaFrente, 0);
    }
    m_GanchosNaBrivo = true;
}

void DriftComPeNoChao::PorOPivo() {
    const Ref<Transform> rotator = m_Moto->bikeReferences.Rotator;
    if (!m_Pivo) m_Pivo = SceneObject::create("Pivo do pe (drift)", rotator)->transform();
    // The pivot follows the real foot while the drift is active and the bridge reports one.
    // Otherwise, as during the fade out, it sits at a fixed point on the bike's left.
    const std::optional<Vec3> pe =
        m_Ativo && m_Ponte && m_Ponte->isActiveAndEnabled() ? m_Ponte->PeEsquerdoNoChao() : std::nullopt;
    if (pe)
        m_Pivo->setPosition(*pe);
    else
        m_Pivo->setLocalPosition({-math::abs(pivoLado), 0, pivoFrente});
    m_PivoLigado.Tomar(*m_Moto, m_Pivo);
}

void DriftComPeNoChao::onPhysicsStep() {
    if (!m_Moto || m_Peso <= 0.001f) return;
    const Ref<RigidBody> corpo = m_Moto->bikeReferences.BikeRb;
    Vec3 normal = m_Moto->groundNormal_rear;
    normal = normal.lengthSquared() > 1e-6f ? normal.normalized() : Vec3::up();
    const Vec3 velocidade = corpo->velocity();
    // The part along the ground normal is set aside and put back unchanged, so the drift bends and
    // brakes only the motion along the road.
    const Vec3 normalParte = normal * dot(velocidade, normal);
    Vec3 u = velocidade - normalParte;
    if (u.length() < 0.001f) return;
    const float passo = Time::physicsStep();
    if (seguirARodaDaFrente > 0)
        if (const Ref<Transform> roda = m_Moto->bikeReferences.FrontWheelParent) {
            Vec3 h = projectOnPlane(roda->forward(), normal);
            // Keeps the wheel's heading on the same side as the bike's, so the velocity is not
            // steered backwards.
            if (dot(h, m_Moto->bikeReferences.Rotator->forward()) < 0) h = -h;
            if (h.length() > 0.01f) {
                // Turns the velocity without changing its speed. The rate is in radians a second:
                // 2 at full weight over a 0.02 s step allows 0.04 rad, about 2.3 degrees.
                u = rotateTowards(u, h.normalized() * u.length(),
                                  passo * seguirARodaDaFrente * m_Peso * math::kRadToDeg);
                corpo->setVelocity(normalParte + u);
            }
        }
    if (desaceleracaoNoPe > 0) {
        // The cap is the braking that stops the bike in exactly one step, so it cannot push it
        // backwards. At 0.05 m/s and a 0.02 s step it is 2.5 m/s².
        const float freio = math::min(desaceleracaoNoPe * m_Peso, u.length() / passo);
        corpo->addForce(-u.normalized() * freio, Push::Acceleration);
    }
}

// Whatever AplicarGanchos writes to the controller needs its neutral value here, 1 for scales and
// 0 or false for the rest, or it would outlast the drift. The flags make a repeated call skip what
// is already released.
void DriftComPeNoChao::SoltarTudo() {
    if (m_Moto) m_PivoLigado.Soltar(*m_Moto);
    if (m_GanchosNaBrivo && m_Moto) {
        Brivo_Pro::BrivoBikeController& c = *m_Moto;
        c.externalFrontSlipScale = 1;
        c.externalRearSpinSpeed = 0;
        c.externalFrontRollSpeed = 0;
        c.externalLeanMin = 0;
        c.externalSteerAdd = 0;
        c.externalYawRate = 0;
        c.externalYawScale = 1;
        c.driftSteerFollowsInput = false;
        c.externalRearRolls = false;
        c.externalRearSlip = 0;
        if (m_Boneco) {
            m_Boneco->externalBodyLeanScale = 1;
            // Else he stays bent forward after the drift, or after a fall in one.
            m_Boneco->externalChestForward = 0;
        }
    }
    if (m_GanchoNaPonte && m_Ponte) m_Ponte->ApoioDeFora = 0;
    m_GanchosNaBrivo = m_GanchoNaPonte = false;
}

void DriftComPeNoChao::onDisable() {
    m_Ativo = false;
    m_Peso = 0;
    m_ComandoAntes = false;
    // No more updates will come to fade the weight, so the overrides must go now.
    SoltarTudo();
}

void DriftComPeNoChao::onDestroy() {
    // The controller must let go of the pivot before its object is destroyed.
    SoltarTudo();
    if (m_Pivo) destroy(m_Pivo->object().get());
}

} // namespace KelsaBikeIntegration
