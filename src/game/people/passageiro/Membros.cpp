/*
 * Corrects arms, legs and head on top of a pose that already exists, with m_Atual deciding which
 * corrections apply. The springs work on local rotations, the trick limbs and gestures aim or
 * solve bones, and the jerk limiter judges where hands and feet have ended up. Springs and limiter
 * carry history from frame to frame and drop it when their mode or reference space changes,
 * because stale history would itself cause a jump.
 */
#include "engine/animation/Animator.h"
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/people/passageiro/PoseDaGarupa.h"

// The last touches on single limbs: a spring that lets arms and legs lag behind the clip while climbing and falling,
// the pillion legs and hands, the trick limbs, a soft ankle, the wave and the look, and a limiter that takes out
// single-frame jerks of hands and feet. The springs multiply onto the pose the clips wrote this frame.

namespace KelsaUber {
namespace {

using KelsaBikeIntegration::TrajetoriaDoMembro;

// The order is fixed: SuavizarOsMembros picks its bones by index in this table, and the stored
// pose on the bike uses the same indices.
constexpr HumanBone k_OssosDaPose[17] = {HumanBone::Spine,         HumanBone::Chest,     HumanBone::UpperChest,
                                         HumanBone::Neck,          HumanBone::Head,      HumanBone::LeftUpperArm,
                                         HumanBone::LeftLowerArm,  HumanBone::LeftHand,  HumanBone::RightUpperArm,
                                         HumanBone::RightLowerArm, HumanBone::RightHand, HumanBone::LeftUpperLeg,
                                         HumanBone::LeftLowerLeg,  HumanBone::LeftFoot,  HumanBone::RightUpperLeg,
                                         HumanBone::RightLowerLeg, HumanBone::RightFoot};

void TorcerOsso(const Ref<Transform>& osso, Quat giro) {
    if (osso) osso->setRotation(giro * osso->rotation());
}

} // namespace

// Turns a rotation into axis times radians, the form the spring needs for error and speed. Tiny or
// undefined turns give zero.
Vec3 PassageiroDeMoto::VetorDoGiro(Quat q) {
    // q and -q are the same rotation; a positive w picks the short way, so 350 degrees about an
    // axis becomes 10 the other way.
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    float graus = 0;
    Vec3 eixo;
    q.toAngleAxis(graus, eixo);
    if (graus > 180) graus -= 360;
    if (std::abs(graus) < 0.0001f || !std::isfinite(eixo.x + eixo.y + eixo.z)) return {};
    const float n = eixo.length();
    if (!(n > 0)) return {};
    return eixo / n * (graus * math::kDegToRad);
}

// Aims at steps of 8 ms or less: a dt of 0.02 gives 3. The cap of 8 bounds the work, so above 64
// ms the steps grow longer.
int PassageiroDeMoto::PassosDaMola(float dt) {
    return std::clamp(int(std::ceil(dt / 0.008f)), 1, 8);
}

// Runs a damped spring per limb bone that follows the clip's local rotation and is blended over
// it. It starts at full weight and fades out once the mode no longer asks for it.
void PassageiroDeMoto::SuavizarOsMembros(float dt) {
    if (dt <= 0 || !m_Anim) return;
    if (!m_OssosDaPoseProcurados) {
        m_OssosDaPoseProcurados = true;
        for (int i = 0; i < 17; ++i) m_OssosDaPose[i] = m_Anim->bone(k_OssosDaPose[i]);
    }
    // Climbing and getting off touch the legs only; a fall brings in the arms as well.
    const bool soPes = m_Atual == Modo::Subindo || m_Atual == Modo::Descendo;
    const bool quer = soPes || m_Atual == Modo::Caindo || (m_Atual == Modo::Caido && m_TempoCaido < 0.15f);
    if (quer) {
        if (m_PesoDaMola <= 0) {
            m_MolaSoNosPes = soPes;
            m_PesoDaMola = 1;
            m_MembrosIniciados = false;
        } else if (m_MolaSoNosPes != soPes) {
            m_MolaSoNosPes = soPes;
            // Another set of bones and another stiffness come into use, so the old spring state
            // must not carry over.
            m_MembrosIniciados = false;
        }
    }
    m_PesoDaMola = math::moveTowards(m_PesoDaMola, quer ? 1.0f : 0.0f, dt / (m_MolaSoNosPes ? 0.15f : 0.3f));
    if (m_PesoDaMola <= 0) {
        m_MembrosIniciados = false;
        return;
    }
    // Damping is twice the root of the stiffness (50 for 625, 40 for 400): critical damping, which
    // settles fast without swinging.
    const float k = m_MolaSoNosPes ? 625.0f : 400.0f;
    const float c = m_MolaSoNosPes ? 50.0f : 40.0f;
    const int n = PassosDaMola(dt);
    const float h = dt / float(n);
    // Indices into k_OssosDaPose with the six leg bones first, so a count of 6 leaves the arms
    // out.
    static constexpr int k_Ossos[10] = {11, 12, 13, 14, 15, 16, 5, 6, 8, 9};
    const int quantos = m_MolaSoNosPes ? 6 : 10;
    for (int j = 0; j < quantos; ++j) {
        const int i = k_Ossos[j];
        const Ref<Transform>& osso = m_OssosDaPose[i];
        if (!osso) continue;
        const Quat L = osso->localRotation();
        if (!m_MembrosIniciados) {
            // A fall starts from the pose held on the bike, when there is one, so the limbs leave
            // the seat instead of snapping to the clip.
            m_MembroGiro[i] = m_TemPoseNaMoto && !m_MolaSoNosPes ? m_PoseNaMoto[i] : L;
            m_MembroAlvoAnt[i] = m_MembroGiro[i];
            m_MembroVel[i] = {};
        }
        // The clip's own turning speed. Damping acts on the difference to it, so the limb is not
        // held back from a steady movement.
        const Vec3 wT = VetorDoGiro(L * m_MembroAlvoAnt[i].inverse()) / dt;
        m_MembroAlvoAnt[i] = L;
        Quat& G = m_MembroGiro[i];
        Vec3& w = m_MembroVel[i];
        for (int s = 0; s < n; ++s) {
            const Vec3 erro = VetorDoGiro(L * G.inverse());
            // Speed is updated before rotation and the new speed is used at once, which keeps a
            // stiff spring steadier than the other order.
            w += (erro * k + (wT - w) * c) * h;
            const Vec3 passo = w * h;
            const float a = passo.length();
            if (a > 1e-6f) G = (Quat::angleAxis(a * math::kRadToDeg, passo / a) * G).normalized();
        }
        osso->setLocalRotation(slerp(L, G, m_PesoDaMola));
    }
    m_MembrosIniciados = true;
}

// Sets how strongly legs and hands are held to the bike in each mode, then poses them. The weights
// are updated even without a bike frame, so they stay in step with the mode.
void PassageiroDeMoto::PernasEMaos(float dt) {
    const float T = m_T;
    switch (m_Atual) {
    case Modo::Subindo:
        // Hands take hold from 72% of the climb and legs from 80%, so the clip has the limbs to
        // itself until near the end.
        m_PesoDasMaos = S5((T - 0.72f) / 0.28f);
        m_PesoDasPernas = S5((T - 0.8f) / 0.2f);
        break;
    case Modo::Sentado:
        m_PesoDasMaos = math::moveTowards(m_PesoDasMaos, 1, 2 * dt);
        m_PesoDasPernas = math::moveTowards(m_PesoDasPernas, 1, 4 * dt);
        break;
    case Modo::Descendo:
        m_PesoDasPernas = 1 - S5((T - 0.04f) / 0.22f);
        // The minimum keeps hands that had not fully taken hold from gripping harder as he starts
        // to get off.
        m_PesoDasMaos = std::min(m_PesoDasMaos, 1 - S5(T / 0.16f));
        break;
    default:
        m_PesoDasPernas = 0;
        m_PesoDasMaos = std::min(m_PesoDasMaos, 0.0f);
        break;
    }
    if (!m_Garupa || !m_Garupa->Quadro()) return;
    if (m_PesoDasPernas > 0.001f) Pernas(m_PesoDasPernas);
    if (m_PesoDasMaos > 0.001f) Maos(dt, m_PesoDasMaos);
}

// Poses the limbs a trick has let go. Indices 0 and 1 are hands, 2 and 3 legs, and a trajectory
// that does not suit its limb is passed over: the road scrape, for one, runs for index 0 alone.
void PassageiroDeMoto::ManobraMembros(float dt) {
    Quat V;
    if (!m_Manobra || m_PesoDaManobra <= 0.0005f || !m_Garupa || !m_Garupa->Quadro() || !m_Garupa->Moto() ||
        !KelsaBikeIntegration::ManobrasDaMoto::NivelDaMoto(m_Garupa->Moto(), V)) {
        m_RaspaRaspando = false;
        return;
    }
    PrepararOsDedos();
    OssosDoPiloto();
    // Cleared every frame, as MaoNoAsfaltoDoGarupa only sets it.
    m_RaspaRaspando = false;
    for (int i = 0; i < 4; ++i) {
        const Membro& membro = m_Manobra->Membro(i);
        if (!MembroSolto(&membro)) continue;
        const float a = PesoDoMembroDaManobra(&membro, m_PesoDaManobra);
        if (a <= 0.0005f) continue;
        if (i < 2 && membro.Trajetoria == TrajetoriaDoMembro::Direta)
            MaoSoltaDaManobra(i, membro, a, V);
        else if (i == 0 && membro.Trajetoria == TrajetoriaDoMembro::RasparMaoNoChao)
            MaoNoAsfaltoDoGarupa(dt, &membro, a, V);
        else if (i >= 2 && membro.Trajetoria == TrajetoriaDoMembro::ChuteNoVento)
            ChuteDaManobra(i, membro, a);
    }
    // A pass of its own after the limbs, so this finger pose goes over whatever the hand moves did
    // to the fingers.
    for (int i = 0; i < 2; ++i) {
        const Membro& membro = m_Manobra->Membro(i);
        if (!membro.Solto || !membro.Arminha) continue;
        const float a = PesoDoMembroDaManobra(&membro, m_PesoDaManobra);
        for (int j = 0; j < 15; ++j)
            if (m_Dedos[i][j])
                m_Dedos[i][j]->setLocalRotation(slerp(m_Dedos[i][j]->localRotation(), m_Arminha[i][j], a));
    }
}

// Leaves 66 to 154 degrees alone and bends values outside towards 60 and 160 without reaching a
// hard stop: 50 becomes about 60.4. The slope is 1 at both edges, so the foot does not jerk on
// entering the soft part.
float PassageiroDeMoto::AnguloDoTornozelo(float graus) {
    if (graus < 66) return 66 - 6 * (1 - std::exp(-(66 - graus) / 6));
    if (graus > 154) return 154 + 6 * (1 - std::exp(-(graus - 154) / 6));
    return graus;
}

void PassageiroDeMoto::LimitarOTornozelo(const Ref<Transform>& canela, const Ref<Transform>& pe,
                                         const Ref<Transform>& dedos) {
    if (!canela || !pe || !dedos) return;
    const Vec3 a = canela->position() - pe->position(), b = dedos->position() - pe->position();
    const float theta = angle(a, b);
    const float novo = AnguloDoTornozelo(theta);
    if (novo == theta) return;
    const Vec3 eixo = cross(a, b);
    // Shin and toes in one line give no axis to turn about, so the foot is left alone.
    if (eixo.lengthSquared() < 1e-8f) return;
    // A positive turn about this axis opens the ankle: at 50 degrees the foot is turned by about
    // 10.4.
    TorcerOsso(pe, Quat::angleAxis(novo - theta, eixo.normalized()));
}

// Learns the pitch of a flat foot while he stands waiting or puts the helmet on. Values outside
// -60 to -5 are dropped; the first sample is taken whole and later ones move the mean by a tenth,
// so -20 followed by -30 gives -21. It counts as known after 10 samples and stops at 60.
void PassageiroDeMoto::MedirOPePlano() {
    if (m_AmostrasDoPePlano >= 60 || !m_PeE || !m_PeD || !m_DedosE || !m_DedosD) return;
    if (m_Atual != Modo::Esperando && m_Atual != Modo::PondoCapacete) return;
    const float a = (Angulo(m_PeE, m_DedosE) + Angulo(m_PeD, m_DedosD)) * 0.5f;
    if (a > -5 || a < -60) return;
    m_PePlano = m_AmostrasDoPePlano == 0 ? a : m_PePlano + (a - m_PePlano) * 0.1f;
    ++m_AmostrasDoPePlano;
    if (m_AmostrasDoPePlano >= 10) m_TemPePlano = true;
}

void PassageiroDeMoto::Gestos() {
    switch (m_Atual) {
    case Modo::Subindo:
    case Modo::Sentado:
    case Modo::Descendo:
    case Modo::Caindo:
    case Modo::Caido:
    case Modo::Levantando: return;
    default: break;
    }
    Vec3 f = transform()->forward().flat();
    f = f.lengthSquared() <= 1e-4f ? Vec3::forward() : f.normalized();
    const Vec3 up = Vec3::up();
    const Vec3 r = cross(up, f);

    if (m_Aceno > 0.01f && m_BracoD) {
        const float s = std::sin(7.5f * Time::now());
        const Vec3 d1 = (f * 0.55f + up * 0.8f + r * 0.2f).normalized();
        const Vec3 d2 = (f * 0.1f + up * 0.75f + r * 0.65f).normalized();
        // The sine is mapped to 0..1, so the forearm swings between the two directions a little
        // more than once a second.
        const Vec3 D = slerp(d1, d2, 0.5f * s + 0.5f);
        // Upper arm, forearm, hand: each aim moves the bones below it, so the order must run
        // outwards.
        PoseDaGarupa::Mirar(m_BracoD, m_AntebracoD, (up * 0.15f + f * 0.25f + r * 0.75f).normalized(), m_Aceno);
        PoseDaGarupa::Mirar(m_AntebracoD, m_MaoD, D, m_Aceno);
        PoseDaGarupa::Mirar(m_MaoD, m_MedioD, (D + up * 0.25f).normalized(), m_Aceno);
    }

    if (m_Olhar > 0.01f && m_Cabeca && Olhar) {
        const Vec3 E = Olhar->position() + up * 1.2f;
        const Vec3 cabeca = m_Cabeca->position();
        const Vec3 v = (E - cabeca).flat();
        // Almost on top of the target the direction means little and the head would spin, so he
        // does not look.
        if (v.lengthSquared() <= 0.04f) return;
        const float yaw = std::clamp(signedAngle(f, v, up), -70.0f, 70.0f);
        const float pitch = std::clamp(std::atan2(E.y - cabeca.y, v.length()) * math::kRadToDeg, -25.0f, 20.0f);
        const Quat L = Quat::fromTo(f, Quat::angleAxis(yaw, up) * Quat::angleAxis(-pitch, r) * f);
        TorcerOsso(m_Pescoco, slerp(Quat::identity(), L, 0.35f * m_Olhar));
        // The head inherits the neck's turn, so together they make 95% of it: a clamped yaw of 70
        // at full weight gives 24.5 plus 42 degrees.
        TorcerOsso(m_Cabeca, slerp(Quat::identity(), L, 0.6f * m_Olhar));
    }
}

// permitido is an acceleration times dt squared, that is, how far a limb may stray from a straight
// course in one frame: seated without a trick at dt 0.02, 30 * 0.0004 = 0.012. teto bounds how far
// a correction may pull the limb off its pose.
void PassageiroDeMoto::LimiteDoTranco(Modo modo, bool correndo, float pesoDaManobra, float dt, float& permitido,
                                      float& teto) {
    const float dt2 = dt * dt;
    if (modo == Modo::Subindo || modo == Modo::Descendo) {
        permitido = 150 * dt2;
        teto = 0.02f;
    } else if (modo == Modo::Sentado) {
        permitido = (30 + 60 * math::clamp01(pesoDaManobra)) * dt2;
        teto = 0.035f;
    } else {
        permitido = (correndo ? 450.0f : 200.0f) * dt2;
        teto = 0.035f;
    }
}

// Predicts the point from the last two at constant speed. Returns 0 when p is near enough, 1 with
// a corrected point, and 2 for a leap too large to be a jerk.
int PassageiroDeMoto::SegurarOTranco(Vec3 p, Vec3 ultimo, Vec3 penultimo, float permitido, float teto,
                                     Vec3& corrigido) {
    const Vec3 previsto = ultimo * 2 - penultimo;
    const float e = distance(p, previsto);
    if (e > 0.35f) return 2;
    if (e <= permitido) return 0;
    corrigido = previsto + (p - previsto) * (permitido / e);
    const Vec3 d = corrigido - p;
    // From 0.98 and 1.00 the prediction is 1.02. If p is 1.10 with permitido 0.012 and teto 0.035,
    // the first correction of 1.032 is too far from p, so the result is 1.065.
    if (d.length() > teto) corrigido = p + d.normalized() * teto;
    return 1;
}

// Compares each hand and foot with its last two places and re-solves the limb when it jerks. Falls
// and frames without time clear the history, since sudden movement belongs to a fall.
void PassageiroDeMoto::LimitarTrancos(float dt) {
    if (dt <= 0 || NaQueda()) {
        m_LimQuadros = 0;
        return;
    }
    const Ref<Transform> quadro = m_Garupa ? m_Garupa->Quadro() : nullptr;
    const bool noQuadro = NaGarupa() && quadro;
    const Ref<Transform> ref = noQuadro ? quadro : nullptr;
    // On the pillion, places are taken in the bike's space so that its own motion is no jerk.
    // Points from different spaces cannot be compared, so a change starts the history again.
    if (noQuadro != !m_LimNoMundo || ref != m_LimRef) {
        m_LimQuadros = 0;
        m_LimNoMundo = !noQuadro;
        m_LimRef = ref;
    }
    float permitido, teto;
    LimiteDoTranco(m_Atual, m_Correndo, m_PesoDaManobra, dt, permitido, teto);
    const Ref<Transform>* membros[4][3] = {{&m_CoxaE, &m_CanelaE, &m_PeE},
                                           {&m_CoxaD, &m_CanelaD, &m_PeD},
                                           {&m_BracoE, &m_AntebracoE, &m_MaoE},
                                           {&m_BracoD, &m_AntebracoD, &m_MaoD}};
    for (int i = 0; i < 4; ++i) {
        const Ref<Transform>& a = *membros[i][0];
        const Ref<Transform>& b = *membros[i][1];
        const Ref<Transform>& c = *membros[i][2];
        if (!a || !b || !c) continue;
        Vec3 p = ref ? ref->inverseTransformPoint(c->position()) : c->position();
        if (m_LimQuadros >= 2) {
            Vec3 corrigido;
            const int r = SegurarOTranco(p, m_LimAnt1[i], m_LimAnt2[i], permitido, teto, corrigido);
            if (r == 2) {
                // A leap is accepted as it is; filling both slots with the new place keeps the
                // next prediction from continuing its speed.
                m_LimAnt1[i] = m_LimAnt2[i] = p;
                continue;
            }
            if (r == 1) {
                const Vec3 alvo = ref ? ref->transformPoint(corrigido) : corrigido;
                const Vec3 meio = (a->position() + c->position()) * 0.5f;
                Vec3 dir = b->position() - meio;
                // The hint lies on the side to which elbow or knee already bends, so the
                // correction does not turn the joint over.
                dir = dir.lengthSquared() < 1e-8f ? transform()->forward() : dir.normalized();
                const Quat giro = c->rotation();
                PoseDaGarupa::DoisOssos(a, b, c, alvo, b->position() + dir * 0.3f, 1);
                c->setRotation(giro);
                // Read back after solving, so the history holds the place really reached and not
                // the one asked for.
                p = ref ? ref->inverseTransformPoint(c->position()) : c->position();
            }
        }
        // The first frame fills both slots; correction waits until two frames have been recorded.
        m_LimAnt2[i] = m_LimQuadros == 0 ? p : m_LimAnt1[i];
        m_LimAnt1[i] = p;
    }
    ++m_LimQuadros;
}

} // namespace KelsaUber
