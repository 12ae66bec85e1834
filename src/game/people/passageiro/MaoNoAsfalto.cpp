/*
 * Works the road scrape out in two passes: TroncoDaRaspada leans pelvis and spine, then
 * MaoNoAsfaltoDoGarupa solves the arm from wherever that lean has put the shoulder. The first pass
 * leaves the descent, the ground point and the ground factor in the m_Raspa fields and the second
 * reads them, so the torso has to go first for the arm to use this frame's values. Turns are added
 * to the pose already on the bones, which is why trying out an angle must end with the old pose
 * put back.
 */
#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/people/passageiro/PoseDaGarupa.h"

// In a high wheelie the partner leans left until his shoulder reaches the road, lays his open left hand on it, keeps
// it above the surface, and tells the bike where to spray dust while it scrapes.

namespace KelsaUber {
namespace {

using KelsaBikeIntegration::ManobrasDaMoto;

// The turn is in world space and goes on top of the present rotation, so repeated calls on one
// bone add up. Absent bones are skipped.
void TorcerOsso(const Ref<Transform>& osso, Quat giro) {
    if (osso) osso->setRotation(giro * osso->rotation());
}

} // namespace

// Runs from hip to neck, or to the head without a neck. Lacking those bones it takes the bike
// frame's up, and when the two points nearly coincide the world's up, so the result can be used as
// an axis.
Vec3 PassageiroDeMoto::EixoDoMeuTronco() const {
    const Ref<Transform>& topo = m_Pescoco ? m_Pescoco : m_Cabeca;
    if (!topo || !m_Quadril) return m_Garupa && m_Garupa->Quadro() ? m_Garupa->Quadro()->up() : Vec3::up();
    const Vec3 d = topo->position() - m_Quadril->position();
    return d.lengthSquared() <= 1e-6f ? Vec3::up() : d.normalized();
}

// Shares G out along the spine. Each bone carries those above it, so the shares add up to the
// whole of G at the top: 80 degrees with pelve 0.25 and three spine bones gives 20 to the hip,
// then 27, 21 and 12.
void PassageiroDeMoto::RodarOTronco(Quat G, float pelve) {
    pelve = math::clamp01(pelve);
    if (pelve > 0.001f && m_Quadril) TorcerOsso(m_Quadril, slerp(Quat::identity(), G, pelve));
    const float resto = 1 - pelve;
    if (resto <= 0.001f) return;
    const bool coluna = bool(m_Coluna);
    // A rig may give the same bone for two slots; it must get one share only, or the sum would no
    // longer be G.
    const bool peito = m_Peito && m_Peito != m_Coluna;
    const bool alto = peito && m_PeitoAlto && m_PeitoAlto != m_Peito && m_PeitoAlto != m_Coluna;
    float pc = 0, pp = 0, pa = 0;
    if (coluna && peito && alto) {
        pc = 0.45f, pp = 0.35f, pa = 0.2f;
    } else if (coluna && peito) {
        pc = 0.55f, pp = 0.45f;
    } else if (coluna) {
        pc = 1;
    } else if (peito) {
        pp = 1;
    } else {
        // With no spine bone the hip takes the rest too, so the total is still G.
        if (m_Quadril) TorcerOsso(m_Quadril, slerp(Quat::identity(), G, resto));
        return;
    }
    if (pc > 0) TorcerOsso(m_Coluna, slerp(Quat::identity(), G, resto * pc));
    if (pp > 0) TorcerOsso(m_Peito, slerp(Quat::identity(), G, resto * pp));
    if (pa > 0) TorcerOsso(m_PeitoAlto, slerp(Quat::identity(), G, resto * pa));
}

// Finds the smallest lean that brings the shoulder within alcance of the target, by posing the
// real bones and measuring. The pose is put back before returning, so the caller sees no change.
float PassageiroDeMoto::MenorLadoQueAlcanca(Vec3 alvo, float alcance, float menor, float maior, Vec3 eixo) {
    const Ref<Transform>* ossos[4] = {&m_Quadril, &m_Coluna, &m_Peito, &m_PeitoAlto};
    Quat guardados[4];
    for (int i = 0; i < 4; ++i)
        if (*ossos[i]) guardados[i] = (*ossos[i])->rotation();
    const auto restaurar = [&] {
        // Parents come before children, since turning a parent afterwards would move a child
        // already restored.
        for (int i = 0; i < 4; ++i)
            if (*ossos[i]) (*ossos[i])->setRotation(guardados[i]);
    };
    const auto alcanca = [&](float a) {
        restaurar();
        // The pelvis share must equal the one TroncoDaRaspada uses for the final lean, or the
        // angle found here would put the shoulder elsewhere.
        RodarOTronco(Quat::angleAxis(a, eixo), 0.25f);
        return m_BracoE && distance(m_BracoE->position(), alvo) <= alcance;
    };
    float r;
    // The ends are tried first: if even the largest lean falls short it is returned as the best
    // there is, and if the smallest is enough no search is needed.
    if (!alcanca(maior)) {
        r = maior;
    } else if (alcanca(menor)) {
        r = menor;
    } else {
        r = MenorQueServe(menor, maior, alcanca);
    }
    restaurar();
    return r;
}

// Gives the wheelie angles between which the hand goes down. A positive value from the bike wins
// over the trick's own. If topo comes to 60 under a wheelie limit of 55, it drops to 54, since an
// angle at the limit might not be reached; a band of 10 then starts at 44.
void PassageiroDeMoto::FaixaDaRaspada(float acimaDe, float acimaDeNaMoto, float faixa, float limiteExterno,
                                      float& baixo, float& topo) {
    topo = (acimaDeNaMoto > 0 ? acimaDeNaMoto : acimaDe) - k_ToqueAntesDoPiloto;
    if (std::isfinite(limiteExterno) && limiteExterno > 10 && topo >= limiteExterno - 1) topo = limiteExterno - 1;
    // At least one degree wide, which keeps the division in TroncoDaRaspada away from zero.
    baixo = topo - std::max(faixa, 1.0f);
}

// Leans the torso in step with the wheelie: angle to descent, ground probe, lean needed, then
// smoothed turns on the bones.
void PassageiroDeMoto::TroncoDaRaspada(float dt, Quat N, float peso) {
    if (!m_Manobra || !m_Garupa || !m_Garupa->Quadro()) return;
    const Manobra& m = *m_Manobra;
    const Ref<Transform> quadro = m_Garupa->Quadro();
    const auto moto = m_Garupa->Moto();
    const Vec3 fwd = N * Vec3::forward(), lft = N * Vec3::left();

    float alvo = 0;
    // While the trick is ending the target stays 0, so the hand comes up smoothly whatever the
    // wheelie does.
    if (!m_ManobraSaindo) {
        const auto ctrl = moto ? moto->Controlador() : nullptr;
        const float limite = ctrl ? ctrl->externalWheelieLimit : math::kInfinity;
        const float grau = ctrl ? ctrl->wheelieAngle : 0;
        float baixo, topo;
        FaixaDaRaspada(m.MaoNoChaoAcimaDe, moto ? moto->MaoNoChaoAcimaDeNaMoto() : 0, m.MaoNoChaoFaixa, limite, baixo,
                       topo);
        // With a band from 44 to 54, a wheelie of 49 gives 0.5.
        alvo = topo == baixo ? 0 : math::clamp01((grau - baixo) / (topo - baixo));
    }
    if (dt > 0) m_RaspaDescida = math::smoothDamp(m_RaspaDescida, alvo, m_RaspaDescidaVel, 0.13f, math::kInfinity, dt);
    m_RaspaDescida = math::clamp01(m_RaspaDescida);

    const Vec3 base = m_Quadril && m_BracoE ? lerp(m_Quadril->position(), m_BracoE->position(), 0.7f)
                                            : (m_Quadril ? m_Quadril->position() : transform()->position());
    // The probe starts outside the body on the left, at least 0.35 out, near where the hand will
    // come down.
    const Vec3 sonda = base + lft * (std::max(m.MaoParaForaNaRaspada, 0.0f) + 0.35f) - fwd * 0.05f;
    Vec3 chao, normal;
    const Transform* corpoDaMoto = moto ? moto->transform().get() : nullptr;
    if (ManobrasDaMoto::ChaoSob(sonda, corpoDaMoto, transform().get(), chao, normal)) {
        // Kept in the bike's space, so when a later probe misses, the last ground point still
        // travels along with the bike.
        m_RaspaChaoLocal = quadro->inverseTransformPoint(chao);
        m_RaspaNormalLocal = quadro->inverseTransformDirection(normal);
        m_RaspaChaoValido = true;
        m_RaspaTempoSemChao = 0;
        m_RaspaFatorDoChao = math::moveTowards(m_RaspaFatorDoChao, 1, 4 * dt);
    } else {
        m_RaspaTempoSemChao += dt;
        // Short gaps are ridden out: the factor holds for 0.2 s without ground, then fades over
        // 0.3 s.
        if (m_RaspaTempoSemChao > 0.2f) m_RaspaFatorDoChao = math::moveTowards(m_RaspaFatorDoChao, 0, dt / 0.3f);
    }

    const float pre = std::clamp(m.PreparoNaRaspada, 0.0f, 30.0f);
    float preciso = k_LadoMaximoDaRaspada;
    if (m_RaspaChaoValido && m_BracoE && m_AntebracoE && m_MaoE && m_RaspaDescida > 0.001f) {
        const Vec3 C = quadro->transformPoint(m_RaspaChaoLocal);
        const Vec3 n = quadro->transformDirection(m_RaspaNormalLocal).normalized();
        const float L = distance(m_BracoE->position(), m_AntebracoE->position()) +
                        distance(m_AntebracoE->position(), m_MaoE->position());
        // Aims slightly above the surface and asks for 95% of the arm's length, so the elbow keeps
        // some bend.
        preciso = MenorLadoQueAlcanca(C + n * 0.028f, 0.95f * L, pre, k_LadoMaximoDaRaspada, fwd);
    }
    m_RaspaLadoResolvido = preciso;

    if (dt > 0) {
        const float f = math::clamp01(S5(m_RaspaDescida) * m_RaspaFatorDoChao);
        // Goes from the preparatory lean to the needed one: with pre 10, a need of 50 above the
        // minimum and f 0.5, the target is 30 degrees.
        const float alvoDoLado = pre + (std::max(preciso, k_LadoMinimoDaRaspada) - pre) * f;
        m_RaspaLado = math::smoothDamp(m_RaspaLado, alvoDoLado, m_RaspaLadoVel, 0.15f, 220, dt);
    }
    Quat G = Quat::angleAxis(m_RaspaLado * peso, fwd);
    const float giro = m.GiroDoTroncoNaRaspada * 2 * S5(m_RaspaDescida) * peso;
    // The twist is the right-hand factor and so acts first, about the torso axis as it stands
    // before the lean.
    if (std::abs(giro) > 0.01f) G = G * Quat::angleAxis(giro, EixoDoMeuTronco());
    RodarOTronco(G, 0.25f);
    // Neck and head give back part of the lean: at 60 degrees and full weight they turn back 9 and
    // 12, leaving the head at 39.
    TorcerOsso(m_Pescoco, Quat::angleAxis(m_RaspaLado * peso * -0.15f, fwd));
    TorcerOsso(m_Cabeca, Quat::angleAxis(m_RaspaLado * peso * -0.2f, fwd));
}

// Brings the left hand from its present place to the road, then lifts it out again if any measured
// point has sunk in. Needs the ground and descent that TroncoDaRaspada stored.
void PassageiroDeMoto::MaoNoAsfaltoDoGarupa(float dt, const Membro* membro, float w, Quat N) {
    if (!m_BracoE || !m_AntebracoE || !m_MaoE || !m_Garupa || !m_Garupa->Quadro()) return;
    const Ref<Transform> quadro = m_Garupa->Quadro();
    const Vec3 ombro = m_BracoE->position();
    const float L = distance(ombro, m_AntebracoE->position()) + distance(m_AntebracoE->position(), m_MaoE->position());
    if (L < 0.05f) return;
    const Vec3 up = Vec3::up();
    const Vec3 lft = N * Vec3::left(), back = N * Vec3::back();

    // The target without contact: out to the left and down, at 85% of the arm's length.
    const Vec3 T0 = ombro + (N * Vec3(-0.5f, -0.8f, -0.2f)).normalized() * (0.85f * L);
    Vec3 n = up, C{}, T1 = T0;
    float f = 0;
    if (m_RaspaChaoValido) {
        n = quadro->transformDirection(m_RaspaNormalLocal).normalized();
        C = quadro->transformPoint(m_RaspaChaoLocal);
        T1 = C + n * 0.028f;
        f = m_RaspaFatorDoChao;
    }
    const float a = S5((w - 0.25f) / 0.75f);
    const float d = S5(m_RaspaDescida);
    const float contato = f * d;
    // Both known ground and descent are needed; if either factor is 0 the hand stays at the free
    // target T0.
    const Vec3 T = lerp(T0, T1, math::clamp01(contato));

    auto& dedos = m_Dedos[0];
    for (int j = 0; j < 15; ++j)
        if (dedos[j])
            dedos[j]->setLocalRotation(slerp(dedos[j]->localRotation(), m_MaoAberta[j], math::clamp01(2 * a)));

    // The path leaves to the side and comes in from above, so the hand does not cut through the
    // road on its way.
    Vec3 P = Bezier(m_MaoE->position(), m_MaoE->position() + lft * (0.35f * L) + up * (0.1f * L),
                    T + up * (0.25f * L) + lft * (0.1f * L), T, a);
    AfastarDoPiloto(P, 0.07f, {});
    P = PoseDaGarupa::AlcanceSuave(ombro, P, L);
    // The earlier push away from the driver can move the point out of reach, so the length is
    // limited last, to between 25% and 99% of the arm.
    const Vec3 meta = ombro + LimitarAlcanceDoMembro(P - ombro, 0.25f * L, 0.99f * L);

    Vec3 tras = back, esquerda = lft;
    if (n.lengthSquared() >= math::kTiniest) {
        // With their part along the normal taken out, only the last term of dica decides how far
        // the elbow points down.
        tras -= n * dot(tras, n);
        esquerda -= n * dot(esquerda, n);
    }
    Vec3 dica = tras * 0.8f + esquerda * 0.3f - n * 0.5f;
    dica = dica.length() < 1e-5f ? Vec3() : dica.normalized();
    const Vec3 dobra = DobraDoMembro(m_BracoE, m_AntebracoE, m_MaoE);
    const Vec3 b = dobra.lengthSquared() <= 1e-8f ? dica : dobra.normalized();
    // Starts from the bend the arm already has, so the elbow does not flip when the move begins. A
    // straight arm has no bend to start from and takes the hint at once.
    const Vec3 dir = slerp(b, dica, a);
    const Vec3 pontoDaDica = ombro + dir * 0.4f;
    PoseDaGarupa::DoisOssos(m_BracoE, m_AntebracoE, m_MaoE, meta, pontoDaDica, 1);

    Vec3 g = (lft + back) * 0.7f;
    // The fingers trail back and left within the ground plane, with the palm turned against the
    // surface.
    g -= n * dot(g, n);
    g = g.lengthSquared() < 1e-6f ? back : g.normalized();
    if (m_MedioE) {
        PoseDaGarupa::Mirar(m_MaoE, m_MedioE, g, a);
        PalmaComOAntebraco(m_AntebracoE, m_MaoE, m_MedioE, m_IndicadorE, m_MinimoE, false, g, -n, a);
    }

    m_RaspaFolgaDaMao = math::kInfinity;
    if (contato <= 0.001f || !m_RaspaChaoValido) {
        m_RaspaTempoNoContato = 0;
        return;
    }
    const auto h = [&](Vec3 X) { return dot(X - C, n); };
    // k ends as the lowest clearance of wrist, elbow and finger bones after taking off the skin
    // thickness; below zero, something is under the surface.
    float k = h(m_MaoE->position()) - k_PulsoAcimaDaPalma;
    k = std::min(k, h(m_AntebracoE->position()) - k_PeleDoCotovelo);
    float folga = math::kInfinity;
    bool comDedos = false;
    for (const auto& dedo : dedos) {
        if (!dedo) continue;
        comDedos = true;
        const float hd = h(dedo->position()) - k_PeleDosDedos;
        k = std::min(k, hd);
    }
    if (k < 0) {
        const Quat giro = m_MaoE->rotation();
        // With k at -0.02 the wrist is raised 0.02 along the normal. The solver turns the arm, so
        // the hand's rotation is put back to keep the palm flat.
        PoseDaGarupa::DoisOssos(m_BracoE, m_AntebracoE, m_MaoE, m_MaoE->position() - n * k, pontoDaDica, 1);
        m_MaoE->setRotation(giro);
    }
    for (const auto& dedo : dedos)
        if (dedo) folga = std::min(folga, h(dedo->position()) - k_PeleDosDedos);
    if (!comDedos) folga = h(m_MaoE->position()) - k_PeleDaPalma;
    m_RaspaFolgaDaMao = folga;

    if (contato > 0.8f && folga < 0.015f) {
        // Only ever set here; ManobraMembros clears it each frame before it runs the limbs.
        m_RaspaRaspando = true;
        const Ref<RigidBody> corpo = m_Garupa->Corpo();
        if (membro && m_Manobra && m_Manobra->PoeiraNaMao && corpo && m_Garupa->Moto()) {
            const Vec3 v = corpo->velocity().flat();
            const float vel = v.length();
            if (vel > 0.8f) {
                Vec3 ponto = m_MedioE ? (m_MaoE->position() + m_MedioE->position()) * 0.5f : m_MaoE->position();
                // Dropped onto the ground plane so that the dust starts at the road and not inside
                // the hand.
                ponto -= n * h(ponto);
                ManobrasDaMoto::AnotarRaspadaDoGarupa(m_Garupa->Moto(), ponto + up * 0.02f, -v / vel, vel);
            }
        }
    }
    // Counts unbroken time in nearly full contact; falling below 0.95 starts it again from zero,
    // though scraping already counts above 0.8.
    m_RaspaTempoNoContato = contato >= 0.95f ? m_RaspaTempoNoContato + dt : 0;
}

} // namespace KelsaUber
