/*
 * Keeps a chase car in play and ends one that cannot go on. Alcance looks for a reason to respawn,
 * asks RastroDoJogador for a place and hands it to Teleportar. Teleportar moves the car and resets
 * the clocks the other methods read: the siren fades in anew, and the count towards the fire in
 * HandleExplosionSystem starts over.
 */
#include "game/police/PoliceChaseForKqoVehicleAI.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/Physics.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/police/cars/CarController.h"
#include "game/police/cars/MotoristaDaViatura.h"
#include "game/police/cars/VehicleAI.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/police/pursuit/RastroDoJogador.h"

#include <cmath>

// The chase unit's siren, its respawn on the player's trail, and the fire of an overturned car.

namespace ZavivuvAzuv {

const Curve& PoliceChaseForKqoVehicleAI::QuedaDaSirene() {
    static const Curve s_QuedaDaSirene = [] {
        Curve curva;
        for (int i = 0; i <= 24; ++i) {
            const float t = float(i) / 24, x = SireneSomeEm * t;
            // Past 60.5 a smoothstep pulls the inverse-distance gain down, reaching zero at 110.
            // Halfway, at 85.25, b and suave are both 0.5, so half the gain is left.
            const float b = math::clamp((x - 60.5f) / 49.5f, 0.f, 1.f);
            const float suave = 3 * b * b - 2 * b * b * b;
            curva.addKey({t, (x <= SireneCheiaAte ? 1 : SireneCheiaAte / x) * (1 - suave)});
        }
        for (int i = 0; i < curva.size(); ++i) curva.smoothKey(i);
        return curva;
    }();
    return s_QuedaDaSirene;
}

void PoliceChaseForKqoVehicleAI::Sirene() {
    if (!ViaturaAudioSource) return;
    SoundSource& fonte = *ViaturaAudioSource;
    // Range and curve are set once for each source; a swapped ViaturaAudioSource gets them again.
    if (m_FonteComAlcance != ViaturaAudioSource) {
        m_FonteComAlcance = ViaturaAudioSource;
        fonte.setMinDistance(SireneCheiaAte);
        fonte.setMaxDistance(SireneSomeEm);
        fonte.setRolloffCurve(QuedaDaSirene());
    }
    // An entry time near zero skips the division and gives full volume at once. Otherwise the ramp
    // is squared: halfway through, e is 0.5 and a quarter of the volume is heard.
    const float e =
        EntradaDaSirene > 0.01f ? math::clamp((Time::now() - m_SireneDesde) / EntradaDaSirene, 0.f, 1.f) : 1.f;
    fonte.setVolume(e * e * m_VolumeDaSirene * KelsaUI::ConfiguracoesAudio::FatorSirene());
    if (IsChasing && !fonte.isPlaying() && !fonte.isVirtual() && SireneClip) {
        fonte.setClip(SireneClip);
        fonte.setLooping(true);
        fonte.play();
    }
}

void PoliceChaseForKqoVehicleAI::Alcance() {
    const float agora = Time::now();
    const Ref<Transform> eu = transform();
    const bool foraDaTela = !NaTela(eu->position(), 250, 0.15f);
    if (m_Procurando && m_ProcurandoDesde > 0 && agora - m_ProcurandoDesde > SegundosProcurandoAteDesistir &&
        foraDaTela) {
        Recolher();
        return;
    }
    // The overturned and airborne clocks run before the m_ProximaTentativa wait, so they stay true
    // while attempts are held back. An up.y below 0.35 is a tilt of about 70 degrees or more; -1
    // means not overturned.
    float capotada = 0;
    if (eu->up().y < 0.35f) {
        if (m_CapotadaDesde == -1) m_CapotadaDesde = agora;
        capotada = agora - m_CapotadaDesde;
    } else {
        m_CapotadaDesde = -1;
    }
    if (NoChao()) m_NoChaoEm = agora;
    if (agora < m_ProximaTentativa) return;

    const MotoristaDaViatura& motorista = *m_Motorista;
    const Vec3 alvo = PlayerToChase->transform()->position();
    const float d = distance(eu->position(), alvo), p = motorista.SegundosSemProgresso();
    const bool encostada = motorista.Estado() == "encostada";
    std::string motivo;
    // The first reason that fits wins. Falling and lying overturned count even in plain view and
    // at any distance. A motorcycle off screen, 15 m away and held up for 5 s, is too near for the
    // middle cases and ends as "presa perto".
    if (agora - m_NoChaoEm > 2.5f) {
        motivo = "caiu";
    } else if (capotada > 2) {
        motivo = "capotada";
    } else if (foraDaTela && p > SegundosParadaParaRenascer && d > 25 && !encostada) {
        motivo = fmt::format("presa {:.0f} s", p);
    } else if (d > 25 && p > 12 && !encostada) {
        motivo = fmt::format("presa na tela {:.0f} s", p);
    } else if (foraDaTela && motorista.RotaParcial() && d > 40 && p > 3) {
        motivo = "sem caminho ate o jogador";
    } else if (foraDaTela && EhMoto() && d > 8 && p > 4 && !encostada) {
        motivo = fmt::format("presa perto {:.0f} s", p);
    } else {
        return;
    }

    LayerMask mascara = Physics::kDefaultMask;
    if (KqoVehicleAI && KqoVehicleAI->FrontCheck.RayLayerMask != 0) mascara = KqoVehicleAI->FrontCheck.RayLayerMask;
    const bool vistoAgora = RadioDaPolicia::VistoAgora();
    // With the player out of sight the search centres on the last known position, not on the true
    // one.
    const Vec3 ancora = vistoAgora ? alvo : *RadioDaPolicia::PosicaoConhecida;
    float dMin, dMax;
    // The wording of motivo matters here: its prefix picks the distance band. In the other band
    // m_Vaga spreads the cars out: slot 2 adds 40 to the near limit and 90 to the far one.
    if (motivo.starts_with("presa perto")) {
        dMin = 35;
        dMax = 110;
    } else {
        dMin = DistanciaDoReaparecimento.x + 20 * float(m_Vaga);
        dMax = DistanciaDoReaparecimento.y + 45 * float(m_Vaga);
    }
    Vec3 pos, rumo;
    Quat rot;
    if (!RastroDoJogador::AcharLugar(ancora, dMin, dMax, mascara, object().get(), pos, rot, rumo)) {
        // With no place found the car stays put, and the reasons are weighed afresh after a
        // quarter of a second.
        m_ProximaTentativa = agora + 0.25f;
        return;
    }
    float v = 0;
    if (vistoAgora) {
        // Rejoins a little slower than the player, or at rest if he is unseen. The root below is
        // the speed from which braking at 8 m/s² gets down to 12 m/s five metres before the bend:
        // with curva at 30 it is about 23.
        v = math::min(0.95f * m_VelAlvo.flat().length(), 42.f);
        float curva = 0;
        if (v > 12 && m_Motorista->CurvaAFrente(pos, rumo, alvo, curva))
            v = math::min(v, std::sqrt(144 + 16 * math::max(curva - 5, 0.f)));
    }
    Teleportar(pos, rot, rumo * v);
    m_CapotadaDesde = -1;
    ++m_Renascimentos;
    m_UltimoReaparecimento = fmt::format("{} t={:.0f}", motivo, agora);
}

void PoliceChaseForKqoVehicleAI::Teleportar(Vec3 posicao, Quat rotacao, Vec3 velocidade) {
    if (m_Corpo) {
        // Interpolation goes off before the move, and ReligarInterpolacao brings it back.
        m_Corpo->setInterpolated(false);
        m_Corpo->setVelocity(velocidade);
        m_Corpo->setAngularVelocity({});
        m_Corpo->setPosition(posicao);
        m_Corpo->setRotation(rotacao);
    }
    transform()->setPose(posicao, rotacao);
    Physics::sync();
    // Two steps without gliding, so that the jump is not smeared over frames.
    if (m_Corpo) startRoutine(ReligarInterpolacao(m_Corpo));
    lastPosition = posicao;
    currentTime = 0;
    m_NoChaoEm = m_SireneDesde = Time::now();
    if (m_Motorista) m_Motorista->ReiniciarRota();
}

Routine PoliceChaseForKqoVehicleAI::ReligarInterpolacao(Ref<RigidBody> corpo) {
    co_await physicsStep();
    co_await physicsStep();
    if (corpo) corpo->setInterpolated(true);
}

void PoliceChaseForKqoVehicleAI::HandleExplosionSystem() {
    if (!vehicle || !ExplodeCar) return;
    const Vec3 aqui = transform()->position();
    // Moving more than 1 from lastPosition restarts the count. Being upright merely pauses it.
    if (distance(aqui, lastPosition) > 1) {
        lastPosition = aqui;
        currentTime = 0;
        return;
    }
    if (!vehicle->OverturnCheck.IsOverturned) return;
    currentTime += Time::delta();
    if (currentTime < StoppedTimeToStartDeath) return;
    if (PreFireParticle) PreFireParticle->setActive(true);
    // Without an ExplosionParticle the car is only switched off, and is not destroyed here.
    if (ExplosionParticle) startRoutine(Explodir(TimeToExplode));
    if (m_Motorista) m_Motorista->setEnabled(false);
    vehicle->setEnabled(false);
    currentTime = 0;
    vehicle->SetBrake(1);
}

Routine PoliceChaseForKqoVehicleAI::Explodir(float espera) {
    co_await seconds(espera);
    const Ref<SceneObject> explosao = ExplosionParticle;
    if (explosao) {
        explosao->setActive(true);
        // Detached first, or the effect would go with the car destroyed below.
        explosao->transform()->setParent(nullptr);
        destroy(explosao.get(), 3);
    }
    destroy(object().get());
}

} // namespace ZavivuvAzuv
