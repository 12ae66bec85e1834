/*
 * Works out the passenger's reactions on the seat and turns his bones by them. LerAManobra fetches
 * the current trick for ManobraTronco, and Molejo updates the lean values that AplicarMolejo and
 * OlharSentado read, so both belong before those readers. The bone methods multiply world-space
 * turns onto the current rotation, so they need a fresh pose each frame or the turns would pile
 * up. NaoEntrarNoPiloto measures the pose as it finds it and is meant to see the result of the
 * other turns.
 */
#include "engine/animation/Animator.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/character/outfit/Capacete.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/CapaceteDoPassageiro.h"
#include "game/people/passageiro/PassageiroDeMoto.h"

// The seated body answers the bike: leans with braking, acceleration and the wheelie, sways with the bike and the
// rider, bounces, breathes, looks round, and keeps his chest and head out of the rider. Every turn is put on top of
// the pose the clips gave this frame.

namespace KelsaUber {
namespace {

using KelsaBikeIntegration::ManobrasDaMoto;
using KelsaBikeIntegration::TrajetoriaDoMembro;

// Brings an angle into -180 up to, but not including, 180. For 190, fmod(370) leaves 10 and the
// result is -170; for -190 the remainder is negative, so 360 is added and 170 comes out.
float Embrulhar(float graus) {
    graus = std::fmod(graus + 180, 360.0f);
    if (graus < 0) graus += 360;
    return graus - 180;
}

// Multiplying on the left turns the bone about a world axis, whatever its own axes are. A missing
// bone is skipped, so callers need not check optional ones.
void TorcerOsso(const Ref<Transform>& osso, Quat giro) {
    if (osso) osso->setRotation(giro * osso->rotation());
}

} // namespace

void PassageiroDeMoto::LerAManobra(float dt) {
    // The results start from zero on each call, so when no trick applies nothing from the last
    // frame stays active.
    m_Manobra = nullptr;
    m_ManobraSaindo = m_ManobraSoMinha = false;
    m_PesoDaManobra = 0;
    m_RelogioDaManobra = 0;
    m_MaoLivre = {0, 0};
    m_PesoDaRaspada = 0;

    bool acabou = false;
    if (m_Atual == Modo::Sentado) {
        m_FadeDaManobra = 1;
    } else if (m_Atual == Modo::Descendo) {
        // Getting off, the trick fades out over a quarter of a second; in states other than
        // sitting and getting off it ends at once.
        m_FadeDaManobra = math::moveTowards(m_FadeDaManobra, 0, 4 * dt);
        acabou = m_FadeDaManobra <= 0.001f;
    } else {
        m_FadeDaManobra = 0;
        acabou = true;
    }

    int indice = -1;
    const Manobra* manobra = nullptr;
    float peso = 0, relogio = 0;
    bool saindo = false, soMinha = false;
    const bool pode = !acabou && KelsaParceiro::ParceiroDoJogador::EhOParceiro(this) && m_Garupa && m_Garupa->Moto() &&
                      m_Garupa->Quadro() && !(m_Atual == Modo::Sentado && m_PesoDaGarupa <= 0.001f);
    if (pode && ManobrasDaMoto::ManobraDoGarupa(m_Garupa->Moto(), indice, manobra, peso, relogio, saindo, soMinha) &&
        GarupaFaz(manobra)) {
        // A different trick first clears what the previous one left, and only then is the new
        // index stored.
        if (indice != m_IndiceDaManobra) {
            ZerarAManobra();
            m_IndiceDaManobra = indice;
        }
        m_Manobra = manobra;
        m_ManobraSaindo = saindo;
        m_ManobraSoMinha = soMinha;
        m_PesoDaManobra = peso * m_FadeDaManobra;
        m_RelogioDaManobra = relogio + k_Defasagem;
        const Membro& e = manobra->MaoEsquerda;
        // Scraping the ground frees the left hand even when the limb is not marked Solto; a direct
        // path needs that mark. The right hand is freed only by a marked direct path.
        if ((e.Solto || e.Trajetoria == TrajetoriaDoMembro::RasparMaoNoChao) &&
            (e.Trajetoria == TrajetoriaDoMembro::Direta || e.Trajetoria == TrajetoriaDoMembro::RasparMaoNoChao))
            m_MaoLivre[0] = PesoDoMembroDaManobra(&e, peso);
        const Membro& d = manobra->MaoDireita;
        if (d.Solto && d.Trajetoria == TrajetoriaDoMembro::Direta) m_MaoLivre[1] = PesoDoMembroDaManobra(&d, peso);
        if (e.Trajetoria == TrajetoriaDoMembro::RasparMaoNoChao) m_PesoDaRaspada = m_MaoLivre[0];
    } else if (m_IndiceDaManobra >= 0) {
        ZerarAManobra();
    }
}

void PassageiroDeMoto::Molejo(float dt) {
    GarupaDaMoto& g = *m_Garupa;
    const Ref<Transform> quadro = g.Quadro();
    if (!quadro) return;
    const Vec3 a = m_TemVelFisica ? m_AcelFisica : Vec3();
    const Ref<Transform> nivel = g.Nivel() ? g.Nivel() : quadro;
    const Vec3 f = nivel->forward();
    const float diva = g.Diva();

    float inclinacao = 0;
    Vec3 peito, cabeca;
    const float lado =
        g.TroncoDoPiloto(inclinacao, peito, cabeca) ? inclinacao * k_LadoDoPiloto : g.Inclinacao() * k_LadoSemPiloto;

    const float recuo = std::min(g.RecuoPeloPiloto(), g.RecuoMaximo());
    // He slides back at 0.8 per second but returns at 0.25, so a rider who moves to and fro does
    // not drag him along each time.
    m_Recuo = math::moveTowards(m_Recuo, recuo, (recuo > m_Recuo ? 0.8f : 0.25f) * dt);

    const float alcanceAntes = m_InclinaAlcance;
    float l = 0;
    Vec3 P1, P2, P3;
    if (g.EixoDoPiloto(P1, P2, P3)) {
        const Vec3 d = P2 - P1;
        // The angle of the rider's back from the frame's up axis towards its front. The floor of
        // 0.01 keeps it under 90 degrees. Nothing happens up to 30 degrees, 45 gives l = 6, and
        // from 50 on it stays at 8.
        const float angulo =
            std::atan2(dot(d, quadro->forward()), std::max(dot(d, quadro->up()), 0.01f)) * math::kRadToDeg;
        l = std::clamp((angulo - 30) * 0.4f, 0.0f, 8.0f);
    }
    m_InclinaAlcance = math::moveTowards(m_InclinaAlcance, l + m_InclinaPeloBraco, 6 * dt);
    m_Empina = math::moveTowards(m_Empina, 1.6f * l, 9 * dt);

    const float t = -0.8f * dot(a, f);
    // Braking gives a negative dot(a, f) and so a forward lean: -5 makes t = 4, if
    // k_FrenteNaFreada allows it. The share from Diva reaches its limit of 10 at 40.
    const float alvo = alcanceAntes + std::min(std::clamp(diva, 0.0f, 60.0f) * 0.25f, 10.0f) +
                       std::clamp(t, -7.0f, k_FrenteNaFreada) + 3;
    Mola(m_Inclina, m_InclinaVel, alvo, 40, 0.7f, dt);
    Mola(m_Lateral, m_LateralVel, std::clamp(lado, -50.0f, 50.0f), 28, 0.55f, dt);
    Mola(m_Pula, m_PulaVel, std::clamp(-0.003f * a.y, -0.012f, 0.03f), 90, 0.8f, dt);
    // Slightly wider than the range of the target above, so a small overshoot is kept but a hard
    // landing cannot throw him off the seat.
    m_Pula = std::clamp(m_Pula, -0.015f, 0.035f);
}

void PassageiroDeMoto::AplicarMolejo(float w) {
    GarupaDaMoto& g = *m_Garupa;
    const Ref<Transform> quadro = g.Quadro();
    if (!quadro) return;
    const Vec3 R = quadro->right();
    if (m_Empina > 0.01f && m_Quadril) {
        TorcerOsso(m_Quadril, Quat::angleAxis(m_Empina * w, R));
        m_Quadril->setPosition(m_Quadril->position() - quadro->up() * (m_Empina * 0.0009f * w));
    }
    const Vec3 F = (g.Nivel() ? g.Nivel() : quadro)->forward();
    const Ref<Transform>& topo = m_Pescoco ? m_Pescoco : m_Cabeca;
    float lado = 0;
    if (topo && m_Quadril) {
        const float d = g.InclinacaoDe(topo->position() - m_Quadril->position());
        // Only the lean still missing is added: the current lean from hip to neck is taken off
        // m_Lateral, since the clip and the hip turn may already have given part of it.
        lado = std::clamp(Embrulhar(m_Lateral - d), -40.0f, 40.0f);
    }
    // The shares add up to 1 with or without the upper chest bone: 0.45 + 0.35 + 0.2, or 0.45 +
    // 0.55.
    GirarOsso(m_Coluna, 0.45f, R, F, lado, w);
    GirarOsso(m_Peito, m_PeitoAlto ? 0.35f : 0.55f, R, F, lado, w);
    GirarOsso(m_PeitoAlto, 0.2f, R, F, lado, w);

    // The neck and head turn against the trunk to keep the gaze steadier. A lateral lean of 20
    // gives y = -8, of which the neck takes -3.2 and the head -4.8.
    const float p = (std::clamp(g.Diva(), 0.0f, 60.0f) * 0.3f - 0.5f * m_Inclina) * w;
    const float y = -0.4f * m_Lateral * w;
    TorcerOsso(m_Pescoco, Quat::angleAxis(p * 0.4f, R) * Quat::angleAxis(y * 0.4f, F));
    TorcerOsso(m_Cabeca, Quat::angleAxis(p * 0.6f, R) * Quat::angleAxis(y * 0.6f, F));
}

void PassageiroDeMoto::Respirar(float w) {
    const Ref<Transform> quadro = m_Garupa ? m_Garupa->Quadro() : nullptr;
    if (!quadro) return;
    // A negative phase means none has been drawn yet. The random start keeps passengers from
    // breathing in step; one breath takes about 4.3 s and the slow sway about 14 s.
    if (m_FaseDaRespiracao < 0) m_FaseDaRespiracao = m_Sorte.range(0, 10);
    const float tau = 2 * math::kPi * (Time::now() + m_FaseDaRespiracao);
    const float a = std::sin(0.23f * tau) * 0.9f * w;
    const float b = std::sin(0.07f * tau);
    TorcerOsso(m_Peito, Quat::angleAxis(-a, quadro->right()));
    TorcerOsso(m_PeitoAlto, Quat::angleAxis(-0.6f * a, quadro->right()));
    TorcerOsso(m_Coluna, Quat::angleAxis(b * 1.1f * w, quadro->forward()));
}

void PassageiroDeMoto::ManobraTronco(float dt) {
    if (!m_Manobra || m_PesoDaManobra <= 0.0005f || !m_Garupa || !m_Quadril) return;
    Quat V;
    if (!m_Garupa->Moto() || !ManobrasDaMoto::NivelDaMoto(m_Garupa->Moto(), V)) return;
    const float peso = m_PesoDaManobra;
    if (ManobraRaspaAMao(m_Manobra)) {
        TroncoDaRaspada(dt, V, peso);
        return;
    }
    if (m_Manobra->SomenteAndando) return;
    const Vec3 direita = V * Vec3::right(), frente = V * Vec3::forward();
    Quat T = Quat::identity();
    if (std::abs(m_Manobra->TroncoParaTras) > 0.01f)
        T = Quat::angleAxis(-m_Manobra->TroncoParaTras * peso, direita) * T;
    if (std::abs(m_Manobra->TroncoDeLado) > 0.01f) T = Quat::angleAxis(-m_Manobra->TroncoDeLado * peso, frente) * T;
    // The twist goes on the right so that it acts before the leans. Its axis is the trunk as it
    // stands now, which would no longer fit once the leans had been applied.
    if (std::abs(m_Manobra->GiroDoTronco) > 0.01f)
        T = T * Quat::angleAxis(peso * m_Manobra->GiroDoTronco, EixoDoMeuTronco());
    RodarOTronco(T, 0);
    if (m_Cabeca && std::abs(m_Manobra->CabecaParaCima) > 0.01f)
        TorcerOsso(m_Cabeca, Quat::angleAxis(-m_Manobra->CabecaParaCima * peso, direita));
}

void PassageiroDeMoto::OlharSentado(float dt, float w) {
    if (w <= 0.001f || !m_Cabeca || !m_Garupa || !m_Garupa->Quadro()) return;
    const Ref<Transform> quadro = m_Garupa->Quadro();
    const float agora = Time::now();
    if (agora >= m_ProximaOlhada) {
        const float v = m_Sorte.value();
        if (m_Sorte.chance(0.35f)) m_LadoDoOlhar = -m_LadoDoOlhar;
        float depois;
        // Of the glances, 58 percent are moderate, 28 percent go far to the side and are held
        // briefly, and the rest stay near the front with a pitch of -16 to -9.
        if (v < 0.58f) {
            m_OlharYawAlvo = m_Sorte.range(14, 30) * float(m_LadoDoOlhar);
            m_OlharPitchAlvo = m_Sorte.range(-5, 3);
            depois = m_Sorte.range(2.2f, 5.5f);
        } else if (v < 0.86f) {
            m_OlharYawAlvo = m_Sorte.range(38, 62) * float(m_LadoDoOlhar);
            m_OlharPitchAlvo = m_Sorte.range(-4, 5);
            depois = m_Sorte.range(1.2f, 2.6f);
        } else {
            m_OlharYawAlvo = m_Sorte.range(6, 14) * float(m_LadoDoOlhar);
            m_OlharPitchAlvo = m_Sorte.range(-16, -9);
            depois = m_Sorte.range(1.4f, 3);
        }
        m_ProximaOlhada = agora + depois;
    }
    float yaw = m_OlharYawAlvo - std::clamp(0.45f * m_Lateral, -14.0f, 14.0f);
    float pitch = m_OlharPitchAlvo;
    // Hard braking: he looks ahead.
    if (m_TemVelFisica && dot(m_AcelFisica, quadro->forward()) < -5) {
        pitch = 0;
        yaw *= 0.3f;
    }
    Mola(m_OlharYaw, m_OlharYawVel, std::clamp(yaw, -65.0f, 65.0f), 22, 0.95f, dt);
    Mola(m_OlharPitch, m_OlharPitchVel, std::clamp(pitch, -18.0f, 8.0f), 22, 0.95f, dt);

    Vec3 u = m_Pescoco ? m_Cabeca->position() - m_Pescoco->position()
                       : (m_Quadril ? m_Cabeca->position() - m_Quadril->position() : Vec3());
    if (u.lengthSquared() < 1e-6f) return;
    u = u.normalized();
    // The frame's right axis without its part along the neck, so that yaw and pitch turn about
    // perpendicular axes. If the two are parallel nothing is left and the look is skipped.
    Vec3 lado = quadro->right() - u * dot(quadro->right(), u);
    if (lado.lengthSquared() < 1e-6f) return;
    lado = lado.normalized();
    const Quat L = Quat::angleAxis(m_OlharYaw * w, u) * Quat::angleAxis(-m_OlharPitch * w, lado);
    if (m_Pescoco) {
        TorcerOsso(m_Pescoco, slerp(Quat::identity(), L, 0.4f));
        TorcerOsso(m_Cabeca, slerp(Quat::identity(), L, 0.6f));
    } else {
        TorcerOsso(m_Cabeca, L);
    }
}

void PassageiroDeMoto::NaoEntrarNoPiloto(float dt) {
    const Ref<Transform>& B = m_Coluna ? m_Coluna : m_Quadril;
    Vec3 quadril, pescoco, cabeca;
    if (!B || !m_Garupa || !m_Garupa->Quadro() || !m_Garupa->EixoDoPiloto(quadril, pescoco, cabeca)) {
        m_TravaDasCostas = math::moveTowards(m_TravaDasCostas, 0, 40 * dt);
        AplicarATrava();
        return;
    }
    const Ref<Transform> quadro = m_Garupa->Quadro();
    // Without the player's helmet shell, a small sphere round the rider's head point stands in.
    Vec3 casco;
    float raioDoPiloto;
    if (KelsaPersonagem::Capacete::CascoNaCabeca(casco, raioDoPiloto)) {
        raioDoPiloto *= k_CascoComprido;
    } else {
        casco = cabeca + quadro->up() * 0.03f;
        raioDoPiloto = 0.1f;
    }
    const float costas = m_Garupa->CorpoDoPiloto().Costas;
    const float peito = m_Garupa->CorpoDoGarupa().Peito;
    const Ref<Transform>& osso = m_PeitoAlto ? m_PeitoAlto : m_Peito;
    const bool comCasco = m_Cabeca && m_Capacete && m_Capacete->NaCabeca();
    // The helmet's centre is stored in the head's own space, so it follows the head while the
    // trial turns below move the trunk.
    const Vec3 cascoNaCabeca = comCasco ? m_Cabeca->inverseTransformPoint(m_Capacete->Centro()) : Vec3();
    const float raio = comCasco ? m_Capacete->Raio() * k_CascoComprido : 0.1f;
    const auto excesso = [&] {
        return Excesso(osso, peito, costas, quadril, pescoco, raioDoPiloto, raio, casco, comCasco, cascoNaCabeca,
                       m_Pescoco ? m_Pescoco : B);
    };
    float o = 0;
    if (excesso() > 0) {
        const Quat antes = B->rotation();
        const Vec3 R = quadro->right();
        const auto livreCom = [&](float graus) {
            // Tries the angle on the real bone, always from the same starting rotation, and
            // measures again. The rotation must be put back after the search, as AplicarATrava
            // applies the lock itself.
            B->setRotation(Quat::angleAxis(-graus, R) * antes);
            return excesso() <= 0;
        };
        o = livreCom(35) ? MenorQueServe(0, 35, livreCom) : 35;
        B->setRotation(antes);
    }
    // A larger angle takes effect at once so he does not sink into the rider; a smaller one is
    // reached at 25 degrees per second. From 10 towards 4 with dt = 0.02 the lock becomes 9.5.
    m_TravaDasCostas = std::max(o, math::moveTowards(m_TravaDasCostas, o, 25 * dt));
    AplicarATrava();
}

} // namespace KelsaUber
