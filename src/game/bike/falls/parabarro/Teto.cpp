// How high the wheelie may go over the fender, the hits against that ceiling, and the crashes they end in.
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/falls/EfeitosDaRaspada.h"
#include "game/bike/falls/FrenteNaParede.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/falls/TomboDaMoto.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/ManobrasDaMoto.h"

namespace KelsaBikeIntegration {

// Gives the angle in degrees by which a point must turn about the axle to come down to the ground,
// which lies one wheel radius below. Two turns reach that height and the smaller is taken. A point
// 1 behind the axle, level with it, and a radius of 0.5 give 30 and 150 degrees, so 30. A point
// already at ground level gives 0.
float ParaBarroDanificavel::AnguloDeContato(Vec3 rel, float raio) {
    if (rel.y + raio <= 0) return 0;
    const float a = std::sqrt(rel.z * rel.z + rel.y * rel.y);
    // A point no farther from the axle than the radius never gets below the wheel, so no angle
    // limits it. This also keeps the argument of asin below 1.
    if (raio >= a) return math::kInfinity;
    constexpr float k_Volta = 2 * math::kPi;
    const float phi = std::atan2(rel.y, rel.z), beta = std::asin(raio / a);
    const auto reduzir = [](float c) { return math::clamp(c - std::floor(c / k_Volta) * k_Volta, 0.0f, k_Volta); };
    return math::min(reduzir(beta + math::kPi - phi), reduzir(k_Volta - beta - phi)) * 57.29578f;
}

// Reads a hit speed for a given ceiling by blending between table entries, held flat beyond both
// ends. The ceilings must ascend. If neighbouring entries were 40 with 60 and 50 with 80, a
// ceiling of 45 would give 70. NaN gets the first value.
float ParaBarroDanificavel::BatidaDaPuxadaComum(float teto) {
    if (std::isnan(teto) || teto <= k_TetosDaPuxada.front()) return k_BatidasDaPuxada.front();
    for (size_t i = 1; i < k_TetosDaPuxada.size(); ++i) {
        if (k_TetosDaPuxada[i] < teto) continue;
        const float largura = k_TetosDaPuxada[i] - k_TetosDaPuxada[i - 1];
        const float f = largura > 0 ? math::clamp01((teto - k_TetosDaPuxada[i - 1]) / largura) : 0;
        return math::lerp(k_BatidasDaPuxada[i - 1], k_BatidasDaPuxada[i], f);
    }
    return k_BatidasDaPuxada.back();
}

bool ParaBarroDanificavel::SegurandoNaParede() const {
    return m_Moto && FrenteNaParede::Segurando(m_Moto);
}

float ParaBarroDanificavel::AnguloDaPontaNoPivo(float pressao, Vec3 eixo, const Transform& pivo, float raio) const {
    // The tip is measured in the pivot's own space, so the angle is the total from level and not
    // what is left from the present tilt. The axle passed in must be in that space too.
    const Vec3 ponta = pivo.inverseTransformPoint(ParaOMundo(PontaQueSobrou(pressao)));
    return AnguloDeContato(ponta - eixo, raio) + m_Rampa;
}

void ParaBarroDanificavel::AtualizarTeto() {
    Brivo_Pro::BrivoBikeController& moto = *m_Moto;
    const float w = moto.wheelieAngle, dt = Time::delta();
    // While the bike rests on its tail after a fall, the bend stays at what TombarComPiloto
    // stored, so the fender doesn't spring straight.
    if (m_Tombo && m_Tombo->ApoiadoNaRabeta()) {
        m_PressaoAlvo = m_PressaoDaQueda;
        return;
    }
    if (m_Capotando) {
        m_PressaoAlvo = 0;
        moto.externalWheelieLimit = math::kInfinity;
        // The forced crash is left to run until the bike is nearly down again. If that takes over
        // 3 seconds it is cancelled here, so the state can't last for good.
        if (moto.wheelieForcedLoopOut || w >= 5) {
            if (Time::now() - m_InicioDaCapotagem <= 3) return;
            moto.CancelWheelieLoopOut();
        }
        m_Capotando = false;
        // Forces the ceiling to be worked out once even at a low angle; otherwise the early return
        // below would leave the limit at the infinity set during the crash.
        m_TetoSujo = true;
    }
    if (w < grauMinimo - 10 && !m_TetoSujo) {
        m_PressaoAlvo = 0;
        return;
    }
    const Brivo_Pro::BikeReferences& refs = moto.bikeReferences;
    // Leaves before the flag is cleared, so the recalculation is still pending on the next call.
    if (!refs.WheelieTransform || !refs.RearWheel) return;
    m_TetoSujo = false;
    const Transform& pivo = *refs.WheelieTransform;
    const Vec3 eixo = pivo.inverseTransformPoint(EixoTraseiro(moto, eixoNoGrau));
    const float R = moto.bikeGeometry.RearWheelRadius;

    if (refs.Rotator && moto.rearWheelIsGrounded) {
        const Vec3 n = moto.rearGroundNormal();
        // The ground's slope along the bike, positive when it rises ahead. It is clamped and
        // followed at 90 degrees per second, so a sharp edge doesn't make the ceiling jump. In the
        // air the last value is kept.
        const float s = math::clamp(
            std::atan2(-dot(n, refs.Rotator->forward()), dot(n, refs.Rotator->up())) * math::kRadToDeg, -25.0f, 25.0f);
        m_Rampa = math::moveTowards(m_Rampa, s, 90 * dt);
    }

    float reta = math::kInfinity, dobrada = math::kInfinity;
    if (!ForaDaMoto()) {
        reta = AnguloDaPontaNoPivo(0, eixo, pivo, R);
        // The bent tip may not give a lower ceiling than the straight one, because the pressure
        // below is measured from the first to the second.
        dobrada = math::max(reta, AnguloDaPontaNoPivo(1, eixo, pivo, R));
    }
    m_AnguloDaPontaReta = reta;
    m_AnguloDaPontaDobrada = dobrada;
    const float apoio = AnguloDoApoio();
    m_AnguloDoRestoAgora = apoio > 0 ? apoio + m_Rampa : math::kInfinity;
    // The fender counts only while its tip would touch before whatever else is left to rest on.
    // The methods below use this flag to choose their contact point.
    m_ParaBarroAlcanca = !ForaDaMoto() && reta < m_AnguloDoRestoAgora;

    // One degree short of the crash angle, so the limit stops the wheelie before that angle is
    // reached.
    const float limiteDoTombo = moto.bikeWheelie.crashAngle - 1;
    float limite = limitarGrau ? math::min(math::min(dobrada, m_AnguloDoRestoAgora), limiteDoTombo) : math::kInfinity;

    const bool regraDaParede = descerNaParede > 0 && m_Ponte && m_Ponte->Montado() && moto.rearWheelIsGrounded &&
                               w > 1 && Time::now() - m_Ponte->UltimoBloqueioNaFrente() <= segundosDaParede;
    if (regraDaParede) {
        m_NaParede = math::abs(moto.localBikeVelocity.z) < math::max(velocidadeQueSegura, 0.5f);
        if (m_NaParede && !SegurandoNaParede()) {
            // The wall ceiling starts from the present angle, so the bike isn't snapped down, and
            // the target never exceeds it, so it can only sink. With balance at 60, descerAte 20
            // and a wheelie at 70, it goes from 70 to 40 at descerNaParede degrees per second.
            // Infinity marks it as inactive.
            if (std::isinf(m_TetoDaParede)) m_TetoDaParede = w;
            const float alvo =
                math::min(m_TetoDaParede, math::max(moto.effectiveWheelieBalanceAngle - descerAte, 0.0f));
            m_TetoDaParede = math::moveTowards(m_TetoDaParede, alvo, descerNaParede * dt);
            limite = math::min(limite, m_TetoDaParede);
        } else {
            m_TetoDaParede = math::kInfinity;
        }
    } else {
        m_NaParede = false;
        m_TetoDaParede = math::kInfinity;
    }
    moto.externalWheelieLimit = limite;

    // The bend runs from 0 where the straight tip touches to 1 at the fully bent angle: with 50
    // and 58, a wheelie at 54 gives 0.5. The 0.01 floor prevents a division by 0 when both angles
    // are equal.
    m_PressaoAlvo = m_ParaBarroAlcanca ? math::clamp01((w - reta) / math::max(dobrada - reta, 0.01f)) : 0;
}

bool ParaBarroDanificavel::ChaoNaTraseira() {
    const Vec3 ponto = ParaOMundo(m_ParaBarroAlcanca ? PontaQueSobrou(m_Pressao) : PontoDoApoio());
    RayHit achado;
    // The ray starts k_Folga above the point, so ground that the point has already sunk into is
    // still found. The same amount is added to its length to make up for the higher start.
    return AcertoDoChao(ponto + Vec3::up() * k_Folga, alcanceDoRaio + k_Folga + 0.04f, achado);
}

float ParaBarroDanificavel::GasNaRoda() const {
    if (!m_Moto) return 0;
    return math::clamp01(m_Moto->bikeInput.Accelerate) * math::clamp01(m_Moto->externalLiftScale);
}

void ParaBarroDanificavel::OuvirBatidas() {
    Brivo_Pro::BrivoBikeController& moto = *m_Moto;
    // The controller counts its limit hits, and a changed count means something new. Several hits
    // between two calls are handled as one, with the latest speed. The count is taken over before
    // the tests below, so a hit while held or airborne is dropped and not handled later.
    if (moto.externalLimitHits == m_Batidas) return;
    m_Batidas = moto.externalLimitHits;
    if (SegurandoNaParede() || !moto.rearWheelIsGrounded) return;
    const float v = moto.externalLimitHitSpeed, agora = Time::now();
    const bool chao = ChaoNaTraseira();
    if (chao) {
        m_UltimaBatida = v;
        m_HoraDaUltimaBatida = agora;
        m_MaiorBatida = math::max(m_MaiorBatida, v);
    }
    // Full strength is reached at a speed of 120, and below 18 there is no effect or damage.
    // Damage shares the quarter-second pause with the effect, so a rattling contact can't wear the
    // fender down on every bounce.
    const float f = math::clamp01(v / 120);
    if (f >= 0.15f && agora >= m_ProximoEstalo) {
        m_ProximoEstalo = agora + 0.25f;
        const Vec3 ponto = ParaOMundo(m_ParaBarroAlcanca ? PontaQueSobrou(m_Pressao) : PontoDoApoio());
        if ((m_ParaBarroAlcanca || raspadaNoResto) && m_Efeitos) m_Efeitos->Estalo(ponto, Tras(), f, false);
        if (!ForaDaMoto() && (m_ParaBarroAlcanca || m_Quebras < numeroDeQuebras)) SomarDano(f * danoPorImpacto);
    }
    if (!podeCapotar || m_Capotando || m_NaParede || !m_Ponte || !m_Ponte->Montado()) return;
    // Without enough throttle only the general threshold counts. On the throttle it drops to the
    // usual hit for this ceiling plus a margin, if that is lower, so a hit harder than a normal
    // pull is enough. Either way there must be ground under the contact point.
    float L = batidaQueDerrubaSempre > 0 ? batidaQueDerrubaSempre : 140;
    if (GasNaRoda() >= LimiteDoGas())
        L = math::min(L, BatidaDaPuxadaComum(math::min(moto.externalWheelieLimit, moto.bikeWheelie.crashAngle)) +
                             math::max(folgaSobreAPuxadaComum, 0.0f));
    if (v >= L && chao) Capotar();
}

void ParaBarroDanificavel::AvaliarCapotagem(float dt) {
    Brivo_Pro::BrivoBikeController& moto = *m_Moto;
    if (!podeCapotar || m_Capotando) {
        m_Carga = 0;
        ZerarRaspada();
        return;
    }
    const float w = moto.wheelieAngle, agora = Time::now(), frente = moto.localBikeVelocity.z;
    if (m_NaParede || SegurandoNaParede()) {
        // A wall keeps a front from falling forwards, never a bike from tipping back: stood past its balance point
        // against a gate, on the throttle, it stayed there ridden for good.
        const float parada = m_TempoParadaEmpinada;
        ZerarRaspada();
        m_Carga = math::max(m_Carga - 3 * dt, 0.0f);
        // ZerarRaspada is called on each pass at a wall, so the standing time is saved before it
        // and put back here. Without that the count could never build up while the front is held.
        m_TempoParadaEmpinada = parada;
        ContarParadaEmpinada(dt, w, frente);
        return;
    }
    const float teto = math::min(math::min(m_AnguloDaPontaDobrada, m_AnguloDoRestoAgora), moto.externalWheelieLimit);
    // An infinite ceiling means there is nothing to rest on. The margin keeps a bike that hovers
    // just below its limit counted as resting.
    const bool apoiada = std::isfinite(teto) && w >= teto - k_MargemDoTeto;
    if (apoiada && m_InicioDoApoio < 0) {
        m_InicioDoApoio = agora;
        m_VelocidadeAoApoiar = frente;
    } else if (!apoiada) {
        m_InicioDoApoio = -1;
    }
    // The scrape is judged first, then standing still, then the slow load. Each leaves as soon as
    // it causes a crash, so Capotar isn't called twice in one pass.
    if (AvaliarRaspada(dt, teto, apoiada)) return;

    if (ContarParadaEmpinada(dt, w, frente)) return;

    if (apoiada && velocidadeQueSegura > 0 && moto.rearWheelIsGrounded) {
        // The load grows fastest at a standstill or rolling backwards and not at all from
        // velocidadeQueSegura up. With that at 4 and a forward speed of 1, k is 0.75, so a setting
        // of 2 seconds takes about 2.7. While resting, the load never drains, because the return
        // comes before the decay.
        const float k = 1 - math::clamp01(math::max(frente, 0.0f) / velocidadeQueSegura);
        if (k > 0) m_Carga += k / math::max(segundosParadaParaCapotar, 0.1f) * dt;
        if (m_Carga >= 1) Capotar();
        return;
    }
    if (m_Carga > 0) m_Carga = math::max(m_Carga - (moto.wheelieBrakeInput >= 0.1f ? 3.0f : 1.2f) * dt, 0.0f);
}

/// A ridden bike stood still past its balance point goes over; true when it did.
bool ParaBarroDanificavel::ContarParadaEmpinada(float dt, float w, float frente) {
    // A single lapse clears the count, so the bike must stand past its balance point without a
    // break.
    if (!m_Ponte || !m_Ponte->Montado() || math::abs(frente) >= velocidadeDeParada ||
        w < m_Moto->effectiveWheelieBalanceAngle + grausAlemDoEquilibrioParada) {
        m_TempoParadaEmpinada = 0;
        return false;
    }
    // A long frame adds at most 0.1 second, so a stall alone doesn't tip the bike over.
    m_TempoParadaEmpinada += math::min(dt, 0.1f);
    if (m_TempoParadaEmpinada < segundosParadaEmpinada) return false;
    Capotar();
    return true;
}

// Times a scrape and ends it in a crash when one of three limits is reached: total scraping,
// throttle held while scraping, or a full brake that can't bring the bike down. Returns true only
// when it has called Capotar.
bool ParaBarroDanificavel::AvaliarRaspada(float dt, float teto, bool apoiada) {
    Brivo_Pro::BrivoBikeController& moto = *m_Moto;
    if (!m_Ponte || !m_Ponte->Montado()) {
        ZerarRaspada();
        return false;
    }
    const float g = GasNaRoda(), agora = Time::now(), w = moto.wheelieAngle;
    const float b = math::clamp01(math::max(moto.bikeInput.Reverse, moto.bikeInput.HandBrake));
    const float c = math::min(dt, 0.1f);
    const float limiteDoTombo = moto.bikeWheelie.crashAngle - 1;
    // When the ceiling lies above the crash limit, that limit stops the wheelie first. Being held
    // there counts as contact although nothing touches the ground.
    const bool noLimite =
        limitarGrau && TetoDoGrau() > limiteDoTombo + k_MargemDoTeto && w >= limiteDoTombo - k_MargemDoTeto;
    const bool contato = (m_Encostado || noLimite || apoiada) && moto.rearWheelIsGrounded;
    if (contato && !m_Encostado) m_TempoSemRaio += c;
    const float S = segundosRaspandoParaCair > 0 ? segundosRaspandoParaCair : 1.7f;
    const float A = segundosAcelerandoRaspando > 0 ? segundosAcelerandoRaspando : 0.3f;

    if (!contato) {
        m_TempoFreioPerdendo = 0;
        if (m_InicioDaRaspada >= 0) {
            // A short loss of contact doesn't end the scrape, and the totals are kept meanwhile.
            // If the ceiling has risen by more than 0.5 degree since the last contact, the bike
            // needs time to reach the new one, so the pause allowed is at least 0.8 second.
            float folga = folgaDoContato > 0 ? folgaDoContato : 0.25f;
            if (teto > m_TetoNoContato + 0.5f) folga = math::max(folga, 0.8f);
            if (agora - m_UltimoContato > folga) {
                m_InicioDaRaspada = -1;
                m_TempoSemRaio = m_TempoRaspando = m_TempoAcelerando = 0;
                m_GasNaRaspada = m_FreioNaRaspada = m_MaiorBatida = 0;
            }
        }
    } else {
        if (m_InicioDaRaspada < 0) {
            m_InicioDaRaspada = agora;
            m_KmhAoEncostar = moto.localBikeVelocity.z * 3.6f;
            // The hit that began the scrape may have come just before contact was noticed, so one
            // from the last quarter second is carried over.
            if (agora - m_HoraDaUltimaBatida <= 0.25f) m_MaiorBatida = m_UltimaBatida;
        }
        m_UltimoContato = agora;
        m_TetoNoContato = teto;
        const bool maoNoAsfalto = maoNoAsfaltoRaspaSemCair && (ManobrasDaMoto::MaoNoAsfaltoAtiva(m_Ponte) ||
                                                               ManobrasDaMoto::MaoNoAsfaltoDoGarupa(m_Ponte));
        if (moto.localBikeVelocity.z * 3.6f >= velocidadeMinimaKmh && !maoNoAsfalto) m_TempoRaspando += c;
        if (g >= LimiteDoGas()) {
            m_TempoAcelerando += c;
            m_GasNaRaspada += c;
        } else {
            // Throttle time drains as fast as it builds, so brief releases only delay the crash,
            // while m_GasNaRaspada keeps the total for the whole scrape.
            m_TempoAcelerando = math::max(m_TempoAcelerando - c, 0.0f);
        }
        if (b >= 0.5f) m_FreioNaRaspada += c;
        // Counts only unbroken time with the brake nearly full and the net torque still lifting
        // the front. One pass without that starts it again from 0.
        if (g < LimiteDoGas() && apoiada && moto.wheelieBrakeInput >= 0.9f && moto.wheelieNetTorque > 0)
            m_TempoFreioPerdendo += c;
        else
            m_TempoFreioPerdendo = 0;
    }
    // Shows the progress of whichever limit is closer. With the fallback times of 1.7 and 0.3,
    // scraping for 0.85 gives 0.5 and throttle for 0.24 gives 0.8, so the warning is 0.8.
    m_Aviso = math::clamp01(math::max(m_TempoRaspando / S, m_TempoAcelerando / A));

    const float freioPerdendo = segundosDoFreioPerdendo > 0 ? segundosDoFreioPerdendo : 0.2f;
    // A bike already coming down on the brake gets up to 0.35 second beyond the scraping limit to
    // finish. The other two limits don't wait for it.
    const bool descendoNoFreio = b >= 0.5f && moto.wheelieAngularVelocity < -2 && m_TempoRaspando < S + 0.35f;
    if (m_TempoAcelerando >= A || m_TempoFreioPerdendo >= freioPerdendo ||
        (contato && m_TempoRaspando >= S && !descendoNoFreio)) {
        Capotar();
        return true;
    }
    return false;
}

// Tries a sideways fall with the rider first, and forces the bike over backwards only if that is
// refused.
void ParaBarroDanificavel::Capotar() {
    m_Carga = 0;
    const Vec3 ponto = ParaOMundo(m_ParaBarroAlcanca ? PontaQueSobrou(m_Pressao) : PontoDoApoio());
    if (m_Efeitos) m_Efeitos->Estalo(ponto, Tras(), 1, false);
    ZerarRaspada();
    if (TombarComPiloto()) return;
    m_Capotando = true;
    m_InicioDaCapotagem = Time::now();
    // The ceiling is lifted before the forced loop starts, as it would otherwise hold the bike
    // back. AtualizarTeto keeps it lifted while m_Capotando is set.
    m_Moto->externalWheelieLimit = math::kInfinity;
    m_Moto->ForceWheelieLoopOut(velocidadeDaCapotagem, torqueDaCapotagem);
}

bool ParaBarroDanificavel::TombarComPiloto() {
    Brivo_Pro::BrivoBikeController& moto = *m_Moto;
    const Brivo_Pro::BikeReferences& refs = moto.bikeReferences;
    if (!m_Ponte || !m_Tombo || !m_Tombo->isActiveAndEnabled() || !m_Tombo->tombar || !m_Ponte->Montado() ||
        !moto.rearWheelIsGrounded || !m_Tombo->TemPoseGravada() || !refs.LeanTransform || !refs.Rotator)
        return false;
    const float esterco = moto.SmoothSteerInput();
    int s = 1;
    // Clear steering picks the side; inside the 0.05 dead zone the present lean does. deltaAngle
    // makes a stored angle of 350 count as -10, which a plain comparison with 0 would take for the
    // other side.
    if (math::abs(esterco) > 0.05f ? esterco > 0 : math::deltaAngle(0, refs.LeanTransform->localEulerAngles().z) < 0)
        s = -1;
    const Vec3 apoio = ParaOMundo(m_ParaBarroAlcanca ? PontaQueSobrou(m_Pressao) : PontoDoApoio());
    std::string porque;
    if (!m_Tombo->PodeTombar(s, apoio, porque)) {
        // If the preferred side is refused, the opposite one is tried before giving up.
        s = -s;
        if (!m_Tombo->PodeTombar(s, apoio, porque)) return false;
    }
    // The lean is set before the fall is requested and triggered, so the fall starts out already
    // tipped to the chosen side.
    SemearLado(*refs.LeanTransform, s);
    m_Tombo->PedirTombo(apoio);
    m_Ponte->TriggerFall();
    // The trigger may not take effect. Only a bridge that is really in the falling state counts as
    // success; otherwise Capotar goes on with the loop.
    if (m_Ponte->State() != LqmBikeDriveSource::RideState::Falling) return false;
    m_TetoSujo = true;
    m_PressaoDaQueda = m_Pressao;
    AfastarPiloto(refs.Rotator->right() * float(s));
    return true;
}

void ParaBarroDanificavel::SemearLado(Transform& lean, int sinal) {
    const Vec3 e = lean.localEulerAngles();
    // Replaces the present lean with 4 degrees to the chosen side, so a bike leaning the other way
    // starts on the right one.
    lean.setLocalEulerAngles({e.x, e.y, sinal < 0 ? -4.0f : 4.0f});
}

// Moves the rider afastarOPiloto to the given side, provided the way is clear and there is ground
// there. In every other case the rider stays put.
void ParaBarroDanificavel::AfastarPiloto(Vec3 lado) {
    if (afastarOPiloto <= 0 || !m_Ponte) return;
    const Ref<SceneObject> piloto = m_Ponte->Piloto();
    const Ref<onfoot::CharacterMotor> controle = piloto ? piloto->get<onfoot::CharacterMotor>() : nullptr;
    if (!controle) return;
    lado.y = 0;
    if (lado.lengthSquared() < 0.0001f) return;
    lado = lado.normalized();
    const Transform& eu = *piloto->transform();
    const Vec3 p = eu.position();
    // Hits on the rider or on the bike don't count, since both sit right where the rays start.
    const auto deFora = [&](const RayHit& acerto) {
        const Transform& onde = *acerto.collider->transform();
        return !onde.isChildOf(&eu) && !onde.isChildOf(m_RaizDaMoto->transform().get());
    };
    std::array<RayHit, 8>& acertos = m_Acertos;
    // The path is checked 0.3 beyond the target to leave room for the body. Both casts share one
    // buffer, so these hits must be dealt with before the second cast overwrites them.
    int n = Physics::raycastAll(p + Vec3::up() * 0.6f, lado, acertos, afastarOPiloto + 0.3f,
                                ~Layers::bit(Physics::kIgnoreRaysLayer), Triggers::Ignore);
    for (int i = 0; i < n; ++i)
        if (acertos[size_t(i)].collider && deFora(acertos[size_t(i)])) return;
    // The ray starts 1.2 above the rider's height and is 3 long, so ground up to 1.8 lower is
    // accepted.
    n = Physics::raycastAll(p + lado * afastarOPiloto + Vec3::up() * 1.2f, Vec3::down(), acertos, 3, camadaDoChao,
                            Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const RayHit& acerto = acertos[size_t(i)];
        if (!acerto.collider || !deFora(acerto)) continue;
        controle->place(acerto.point, eu.rotation(), {.snap = false, .stopAbilities = false});
        return;
    }
}

void ParaBarroDanificavel::onLateUpdate() {
    if (!m_Capotando || !m_Moto) return;
    const Brivo_Pro::BikeReferences& refs = m_Moto->bikeReferences;
    if (!refs.WheelieTransform || !refs.RearWheel || !refs.Rotator) return;
    Vec3 n = m_Moto->rearGroundNormal();
    // A normal this short gives no usable direction, so the bike's own up is used.
    if (n.lengthSquared() <= 0.5f) n = refs.Rotator->up();
    const Vec3 r = refs.RearWheel->position();
    const float R = m_Moto->bikeGeometry.RearWheelRadius;
    float d = math::kInfinity;
    // The ground is taken as a plane one wheel radius below the axle along n, and d is the lowest
    // contact point's height above it. With a radius of 0.3 and a tip 0.35 below the axle, d is
    // -0.05 and the pivot is lifted by 0.05. A positive d changes nothing, so the bike is never
    // pulled down.
    if (m_ParaBarroAlcanca) d = R + dot(n, ParaOMundo(PontaQueSobrou(0)) - r);
    if (AnguloDoApoio() > 0) d = math::min(d, R + dot(n, ParaOMundo(PontoDoApoio()) - r));
    if (d < 0) refs.WheelieTransform->setPosition(refs.WheelieTransform->position() - n * d);
}

} // namespace KelsaBikeIntegration
