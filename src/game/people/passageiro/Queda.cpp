/*
 * Takes a passenger off a moving bike and carries him through falling, lying and getting up until
 * he stands again. Cair chooses the direction and strength of the fall and records how far the
 * seated pose is from the clip's. AtualizarAQueda then advances the clip times and the state in
 * m_Atual, PorOCorpoNaQueda places the body from those times, and SegurarAPoseDaMoto and
 * CorrigirNoChao work on the posed bones. CorrigirNoChao saves the hip and head positions from
 * which PorOCorpoNaQueda sweeps next time, so the two depend on each other across frames.
 * TerminarAQueda moves the root to where the hip ended and clears the state.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipMixer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/CapaceteDoPassageiro.h"
#include "game/people/passageiro/PassageiroDeMoto.h"

// The fall is played by code: the clip gives the body's shape and the hip's path, scaled by the crash speed and cut
// short by walls; then the body is laid on the ground's slope and pushed out of walls, the ground and the fallen
// rider. Every query writes into his own fixed buffers, so a fall allocates nothing.

namespace KelsaUber {
namespace {

// The radius makes a sphere round the bone for the wall tests in CorrigirNoChao. AfastarDoPiloto
// takes the smaller radius of a segment's two ends as its thickness.
struct OssoDaQueda {
    HumanBone osso;
    float raio;
};
// The order matters: k_TrechosDaQueda and m_OssosDaQueda refer to these bones by position, so
// moving a row means renumbering the pairs. For example, {4, 6} joins the left upper arm to the
// left lower arm.
constexpr OssoDaQueda k_OssosDaQueda[16] = {
    {HumanBone::Hips, 0.14f},         {HumanBone::Spine, 0.13f},         {HumanBone::Chest, 0.15f},
    {HumanBone::Head, 0.12f},         {HumanBone::LeftUpperArm, 0.07f},  {HumanBone::RightUpperArm, 0.07f},
    {HumanBone::LeftLowerArm, 0.06f}, {HumanBone::RightLowerArm, 0.06f}, {HumanBone::LeftHand, 0.05f},
    {HumanBone::RightHand, 0.05f},    {HumanBone::LeftUpperLeg, 0.09f},  {HumanBone::RightUpperLeg, 0.09f},
    {HumanBone::LeftLowerLeg, 0.07f}, {HumanBone::RightLowerLeg, 0.07f}, {HumanBone::LeftFoot, 0.06f},
    {HumanBone::RightFoot, 0.06f}};

/// His limbs and spine, between the collision bones above.
constexpr std::pair<int, int> k_TrechosDaQueda[11] = {{0, 1}, {1, 2},   {2, 3},   {4, 6},   {6, 8},  {5, 7},
                                                      {7, 9}, {10, 12}, {12, 14}, {11, 13}, {13, 15}};
/// The fallen rider's spine and legs, between the bones of `m_CorpoDoPilotoCaido`.
constexpr std::pair<int, int> k_TrechosDoPiloto[6] = {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {6, 7}, {7, 8}};
// One thickness serves for the rider's whole body. For the hips to spine segment, the smaller
// radius 0.13 plus this 0.13 asks for 0.26 m between the two centre lines.
constexpr float k_RaioDoPilotoCaido = 0.13f;
constexpr float k_MaiorEmpurraoDoPiloto = 1.2f;

// The sign tells on which side of a the direction b points, seen from above; height plays no part.
float Cruzar(Vec3 a, Vec3 b) {
    return a.x * b.z - a.z * b.x;
}

/// In the ground plane.
float DistanciaEntreTrechos(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    a = a.flat(), b = b.flat(), c = c.flat(), d = d.flat();
    const float ab1 = Cruzar(b - a, c - a), ab2 = Cruzar(b - a, d - a);
    const float cd1 = Cruzar(d - c, a - c), cd2 = Cruzar(d - c, b - c);
    // Each segment has its ends on opposite sides of the other, so they cross and the distance is
    // 0; end-point distances alone would miss this. Collinear overlapping segments fail the strict
    // signs, but then an end point lies on the other segment and gives 0 below.
    if (((ab1 > 0) != (ab2 > 0)) && ((cd1 > 0) != (cd2 > 0))) return 0;
    return std::min({PassageiroDeMoto::DistanciaAoSegmento(a, c, d), PassageiroDeMoto::DistanciaAoSegmento(b, c, d),
                     PassageiroDeMoto::DistanciaAoSegmento(c, a, b), PassageiroDeMoto::DistanciaAoSegmento(d, a, b)});
}

bool DaHierarquia(const Ref<Collider>& c, const Transform* raiz) {
    return c && raiz && (c->transform().get() == raiz || c->transform()->isChildOf(raiz));
}

// Squared speed is compared with 1, so the limit is 1 m/s. A collider without a body counts as
// still and remains an obstacle.
bool Rapido(const Ref<RigidBody>& corpo) {
    return corpo && corpo->velocity().lengthSquared() > 1;
}

} // namespace

// Built on first use and then kept in a static; -1 marks it as not built yet, which is what
// ZerarQuedas puts back.
int PassageiroDeMoto::MascaraDaQueda() {
    if (*s_MascaraDaQueda == -1) {
        LayerMask m = static_cast<LayerMask>(MascaraDeObstaculo());
        m |= Layers::bit(Layers::find("BikeBlocker"));
        s_MascaraDaQueda = static_cast<int>(m);
    }
    return s_MascaraDaQueda;
}

void PassageiroDeMoto::ZerarQuedas() {
    (*s_MedidasDaQueda).clear();
    s_MascaraDaQueda = -1;
}

// The fall starts with him touching the bike, so its whole hierarchy is left out too; otherwise
// the first sweeps could stop on the seat he is leaving. This needs m_MotoDaQueda, which Cair sets
// before its first query and ZerarQueda clears.
bool PassageiroDeMoto::IgnorarNaQueda(const Ref<Collider>& c) const {
    if (Ignorar(c)) return true;
    return m_MotoDaQueda && DaHierarquia(c, m_MotoDaQueda->transform().get());
}

// Leaves m_QuedaK, m_K0 and m_QuedaChaoY as they were, because Cair writes them again before a new
// fall reads them.
void PassageiroDeMoto::ZerarQueda() {
    m_TempoQueda = m_TempoInicial = m_TempoCaido = m_TempoLevantar = 0;
    m_QuedaInicio = m_QuedaBloqueio = m_DeslocaFixo = m_QuedaEmpurrao = m_EmpurraoDoPiloto = m_EmpurraoDoPilotoVel = {};
    m_QuedaRampa = m_GiroInicio = Quat::identity();
    m_TemCabecaAnterior = false;
    m_OssosDoPiloto = {};
    m_CorpoDoPilotoCaido = {};
    m_QuantosDoPilotoCaido = 0;
    m_PesoDosPesNaQueda = 0;
    m_MotoDaQueda = nullptr;
}

// Holds just the bones that were present when CorrigirNoChao last refilled the buffer, packed
// together, so an index here does not name a fixed bone.
std::span<const Vec3> PassageiroDeMoto::OssosDoPilotoCaido() const {
    return {m_PontosDoPilotoCaido.data(), static_cast<size_t>(m_QuantosDoPilotoCaido)};
}

// World-space travel of a clip from its start to `tempo`, scaled to his size. Time past the clip's
// length counts as its end, and a missing clip or an entry other than the fall and the get-up
// gives zero.
Vec3 PassageiroDeMoto::ViagemNaQueda(int entrada, float tempo) const {
    if (!m_Anim || (entrada != k_Queda && entrada != k_Levantar)) return {};
    const auto viagem = [&](int e, float t) {
        const Asset<AnimationClip>& clipe = m_ClipeDe[e];
        if (!m_Tem[k_Queda] || !clipe || clipe->length() <= 0) return Vec3();
        return clipe->rootMotion(0, math::clamp01(t / clipe->length())).travel;
    };
    // The get-up clip counts travel from its own start. With the whole fall added, both entries
    // report about the same place at the switch, so blending their weights does not drag the body
    // back.
    Vec3 v = viagem(entrada, tempo);
    // He gets up where the fall left him.
    if (entrada == k_Levantar && m_ClipeDe[k_Queda]) v += viagem(k_Queda, m_ClipeDe[k_Queda]->length());
    return m_Anim->transform()->transformVector(v * m_Anim->humanScale());
}

// The start

void PassageiroDeMoto::Cair() {
    if (!NaGarupa()) return;
    // Set even when the fall cannot be played: if a clip, the measurements, the bike's frame, the
    // mixer or the hip is missing, Arrancar takes over and nothing below runs.
    m_Caiu = true;
    if (!m_Tem[k_Queda] || !m_Tem[k_Levantar] || !m_QuedaMedida || !m_Garupa || !m_Garupa->Quadro() || !m_Mistura ||
        !m_Quadril) {
        Arrancar();
        return;
    }
    // Read while he is still attached to the bike. The offsets to the clip's pose are worked out
    // from these two further down, after he has been detached and moved.
    const Vec3 P = m_Quadril->position();
    const Quat Rh = m_Quadril->rotation();
    const auto moto = m_Garupa->Moto();
    m_MotoDaQueda = moto ? moto->transform()->root()->object() : nullptr;
    LayerMask chao = ~Layers::bit(Physics::kIgnoreRaysLayer);
    if (moto && moto->Controlador()) chao |= moto->Controlador()->bikeSettings.drivableLayerMask;
    m_MascaraDoChao = static_cast<int>(chao);
    const float sigma = std::abs(m_Modelo->transform()->worldScale().y);

    float b;
    // With no ground found under him, he falls to a level 1 m below the hip.
    if (!ChaoDaQueda(P, P.y + 0.3f, b, 60)) b = P.y - 1;

    m_OssosDoPiloto = {};
    const float v = m_VelDaMotoAntes.flat().length();
    // Strength of the flight: 0.45 up to 2.5 m/s and 1 from 14 m/s. At 8.25 m/s it is 0.45 + 0.55
    // * 0.5 = 0.725. The wall check below can still bring it lower, down to 0.
    m_QuedaK = 0.45f + 0.55f * math::clamp01((v - 2.5f) / 11.5f);

    float alfa = k_GrausParaOLado;
    if (moto) {
        if (const Ref<SceneObject> piloto = moto->Piloto()) {
            const Ref<Animator> anim = KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(piloto.get());
            if (anim && anim->isHumanoid()) {
                m_OssosDoPiloto = {anim->bone(HumanBone::Hips),          anim->bone(HumanBone::Chest),
                                   anim->bone(HumanBone::Head),          anim->bone(HumanBone::LeftUpperLeg),
                                   anim->bone(HumanBone::LeftLowerLeg),  anim->bone(HumanBone::LeftFoot),
                                   anim->bone(HumanBone::RightUpperLeg), anim->bone(HumanBone::RightLowerLeg),
                                   anim->bone(HumanBone::RightFoot)};
            }
            // The rider's place relative to the hip, in the bike's heading. Between 2.5 m behind
            // and 0.2 m ahead, and within 0.6 m to either side, he lies in the way of a fall that
            // goes backwards, so the turn becomes 45 degrees.
            const Vec3 rel = Quat::angleAxis(-m_RumoDaMoto, Vec3::up()) * (piloto->transform()->position() - P);
            if (rel.z >= -2.5f && rel.z <= 0.2f && std::abs(rel.x) <= 0.6f) alfa = 45;
        }
    }
    m_CorpoDoPilotoCaido = m_OssosDoPiloto;

    const Vec3 baixo{P.x, b + 0.35f, P.z};
    const int e = EscolherOLadoDaQueda(baixo, m_RumoDaMoto, alfa);
    // With alfa 45 and e = -1 the heading grows by 45 degrees, which is the first direction tried
    // in EscolherOLadoDaQueda; the two signs must stay matched.
    const float Y = m_RumoDaMoto - alfa * float(e);
    const Quat R = Quat::angleAxis(Y, Vec3::up());

    const Vec3 T = NoMundo(m_MQ.Fim - m_MQ.Caminho[0], R).flat();
    const float l = T.length() * m_QuedaK;
    // Shortens the flight so that the body's overhang and a 0.15 m margin still fit before the
    // wall. With l = 2, an overhang of 0.8 and 1.95 m free, (1.95 - 0.95) / 2 = 0.5 halves
    // m_QuedaK. Very short flights skip this, which also avoids dividing by almost nothing.
    if (l > 0.05f) {
        const float alcance = l + sigma * m_MQ.PontaAlem;
        const float livre = DistanciaLivre(baixo, T.normalized(), alcance + 0.15f);
        if (livre < alcance + 0.15f) m_QuedaK *= math::clamp01((livre - (alcance + 0.15f - l)) / l);
    }

    // The clip starts at the first sample whose hip is no more than 0.05 m above his real hip
    // height, so he is not lifted before falling. If no sample is that low, m_K0 stays at
    // k_Amostras and the clip starts at its end.
    m_K0 = k_Amostras;
    for (int i = 0; i < k_Amostras; ++i)
        if (sigma * m_MQ.Caminho[i].y <= (P.y - b) + 0.05f) {
            m_K0 = i;
            break;
        }
    const float A = m_ClipeDe[k_Queda]->length();
    m_TempoQueda = m_TempoInicial = A * float(m_K0) / float(k_Amostras);

    // The order counts from here: detach, put the root on the ground below the hip, pose the fall
    // clip alone, then add its travel. Only after that does the hip show where the clip would put
    // him.
    Desgrudar();
    transform()->setPosition({P.x, b, P.z});
    transform()->setRotation(R);
    m_Modelo->transform()->setLocalPosition({});
    m_Modelo->transform()->setLocalRotation(Quat::identity());
    for (int i = 0; i < k_Entradas; ++i) {
        m_Peso[i] = m_PesoEfetivo[i] = i == k_Queda ? 1.0f : 0.0f;
        m_Mistura->tracks[i].weight = m_Peso[i];
    }
    m_Mistura->tracks[k_Queda].time = std::min(m_TempoQueda, A - 0.001f);
    m_Mistura->tracks[k_Levantar].time = 0;
    m_Anim->evaluate(0);
    m_Modelo->transform()->setPosition(m_Modelo->transform()->position() + ViagemNaQueda(k_Queda, m_TempoQueda));

    // What separates the clip's pose from the seat. PorOCorpoNaQueda adds both back, weighted by
    // the time since the start, so the change from bike to clip does not show as a jump.
    m_QuedaInicio = P - m_Quadril->position();
    m_GiroInicio = Rh * m_Quadril->rotation().inverse();

    m_QuedaBloqueio = m_QuedaEmpurrao = m_EmpurraoDoPiloto = m_EmpurraoDoPilotoVel = {};
    m_MembrosIniciados = false;
    m_PesoDaMola = 1;
    m_QuedaRampa = Quat::identity();
    m_QuedaChaoY = b;
    // The first hip sweep starts from the seat. The head has no earlier position yet, so its sweep
    // waits until CorrigirNoChao has stored one.
    m_QuedaUltimoQuadril = P;
    m_TemCabecaAnterior = false;
    m_PesoDosPesNaQueda = m_TempoCaido = m_TempoLevantar = 0;
    m_PesoDaGarupa = m_PesoDasMaos = m_PesoDasPernas = m_Prender = m_SoltarPino = 0;
    m_ComMedida = false;
    m_EmendaT = 1;
    m_PedirEmenda = false;
    m_TravaDasCostas = 0;
    m_EntradaQueSai = -1;
    m_Desceu = true;
    m_Atual = Modo::Caindo;
    MascaraDaQueda();

    Log::info(
        "[Uber] passageiro caiu da moto: {:.1f} m/s, voa {:.0f}% para tras e para a {} ({:.0f} graus), do instante "
        "{}/{} do clipe.",
        v, 100 * m_QuedaK, e < 0 ? "esquerda" : "direita", alfa, m_K0, k_Amostras);
}

// Each frame

int PassageiroDeMoto::AtualizarAQueda(float dt) {
    // Changes state at most once per call and returns the mixer entry to show. A missing clip
    // counts as 0.8 s long so the states still move on, and track times stop 0.001 s short of the
    // length.
    const float A = m_Tem[k_Queda] && m_ClipeDe[k_Queda] ? m_ClipeDe[k_Queda]->length() : 0.8f;
    const float G = m_Tem[k_Levantar] && m_ClipeDe[k_Levantar] ? m_ClipeDe[k_Levantar]->length() : 0.8f;
    auto tempo = [&](int entrada, float t) {
        if (m_Mistura) m_Mistura->tracks[entrada].time = t;
    };
    switch (m_Atual) {
    case Modo::Caindo:
        m_TempoQueda += dt;
        tempo(k_Queda, std::min(m_TempoQueda, A - 0.001f));
        if (m_TempoQueda >= A) {
            m_TempoCaido = 0;
            m_Atual = Modo::Caido;
            // Freezes the shortening of the flight at its final value. With 3 m of clip travel and
            // m_QuedaK at 0.7 it is 3 * (0.7 - 1) = -0.9 m, leaving 2.1 m. Being fixed, it does
            // not scale the movement of the get-up clip.
            m_DeslocaFixo = (NoMundo(m_MQ.Fim - m_MQ.Caminho[m_K0], transform()->rotation()) * (m_QuedaK - 1)).flat();
        }
        return k_Queda;
    case Modo::Caido:
        m_TempoCaido += dt;
        tempo(k_Queda, A - 0.001f);
        if (m_TempoCaido >= k_TempoDeitado) {
            m_TempoLevantar = 0;
            m_Atual = Modo::Levantando;
            tempo(k_Levantar, 0);
            return k_Levantar;
        }
        return k_Queda;
    case Modo::Levantando:
        m_TempoLevantar += dt;
        tempo(k_Levantar, std::min(m_TempoLevantar, G - 0.001f));
        if (m_TempoLevantar >= G) {
            // This already picks the next state and clears the timers, so nothing here may write
            // them afterwards.
            TerminarAQueda();
            return k_Parado;
        }
        return k_Levantar;
    default: return k_Parado;
    }
}

// Rebuilds the body's place from the root each time instead of adding to the last one. What has to
// last between frames is kept in m_QuedaBloqueio, m_QuedaChaoY and the stored offsets.
void PassageiroDeMoto::PorOCorpoNaQueda(float dt) {
    Transform& corpo = *m_Modelo->transform();
    const Transform& raiz = *transform();
    const Quat R = raiz.rotation();
    const float t = (m_TempoQueda - m_TempoInicial) + m_TempoCaido + m_TempoLevantar;

    corpo.setLocalPosition({});
    corpo.setLocalRotation(Quat::identity());
    const Vec3 viagem =
        ViagemNaQueda(k_Queda, m_Mistura ? m_Mistura->tracks[k_Queda].time : 0) * m_PesoEfetivo[k_Queda] +
        ViagemNaQueda(k_Levantar, m_Mistura ? m_Mistura->tracks[k_Levantar].time : 0) * m_PesoEfetivo[k_Levantar];
    // The hip in body space with the travel included. It must be taken before the body is moved
    // and turned below, because it is compared with the measured path, which contains neither.
    const Vec3 quadrilNoCorpo = corpo.inverseTransformPoint(m_Quadril->position() + viagem);
    corpo.setPosition(corpo.position() + viagem);
    const float f = 1 - S5(t / 0.35f);
    if (f > 0.001f) {
        // Turning the body swings the hip about the body's origin; moving the body back by that
        // swing makes the hip the pivot.
        const Vec3 antes = m_Quadril->position();
        corpo.setRotation(slerp(Quat::identity(), m_GiroInicio, f) * corpo.rotation());
        corpo.setPosition(corpo.position() + (antes - m_Quadril->position()));
    }

    const Vec3 P = m_Quadril->position();
    // In flight, the horizontal way D since sample m_K0 gets D * (m_QuedaK - 1) added, which
    // leaves D * m_QuedaK. Height is not scaled.
    const Vec3 O = m_Atual == Modo::Caindo ? (NoMundo(quadrilNoCorpo - m_MQ.Caminho[m_K0], R) * (m_QuedaK - 1)).flat()
                                           : m_DeslocaFixo;
    Vec3 H = P + O + m_QuedaInicio * (1 - S5(t / 0.45f)) + m_QuedaBloqueio;

    Vec3 c = Corte(m_QuedaUltimoQuadril, H, 0.16f, H.y - raiz.position().y);
    // Wall corrections add up and last until the fall ends. If they were dropped, the clip's path
    // would put him back into the wall on the next frame. The head is swept second, from where the
    // hip's correction has left it.
    m_QuedaBloqueio += c;
    H += c;
    if (m_Cabeca && m_TemCabecaAnterior) {
        const Vec3 X = m_Cabeca->position() + (H - P);
        c = Corte(m_CabecaAnterior, X, 0.17f, X.y - raiz.position().y);
        m_QuedaBloqueio += c;
        H += c;
    }
    float g;
    // The ground level follows at 3 m/s upwards and 7 m/s downwards, so a step does not make him
    // jump. Ground more than 0.3 m above the current level is not accepted, and with no hit the
    // old level stays.
    if (ChaoDaQueda(H, m_QuedaChaoY + 0.3f, g, 6))
        m_QuedaChaoY = math::moveTowards(m_QuedaChaoY, g, (g > m_QuedaChaoY ? 3.0f : 7.0f) * dt);
    corpo.setPosition(corpo.position() + (H - P) + Vec3(0, m_QuedaChaoY - raiz.position().y, 0));
}

void PassageiroDeMoto::SegurarAPoseDaMoto() {
    if (m_Atual != Modo::Caindo || !m_TemPoseNaMoto) return;
    const float t = m_TempoQueda - m_TempoInicial;
    const float a = S5(t / 0.3f), pernas = S5(t / 0.12f);
    if (a >= 0.999f) return;
    // A factor of 0 keeps the rotation he had on the bike and 1 leaves the clip's. Bones 11 to 16
    // use the shorter 0.12 s time and let go of the seated pose sooner than the first eleven.
    for (int i = 0; i < 17; ++i) {
        const Ref<Transform>& osso = m_OssosDaPose[i];
        const float f = i < 11 ? a : pernas;
        if (!osso || f >= 0.999f) continue;
        osso->setLocalRotation(slerp(m_PoseNaMoto[i], osso->localRotation(), f));
    }
}

void PassageiroDeMoto::CorrigirNoChao(float dt) {
    if (!m_Quadril) return;
    if (!m_OssosDaQuedaProcurados) {
        m_OssosDaQuedaProcurados = true;
        for (int i = 0; i < 16; ++i) m_OssosDaQueda[i] = m_Anim->bone(k_OssosDaQueda[i].osso);
    }
    // A long frame counts as at most 0.05 s, which keeps the smoothing and the push speeds below
    // from taking one big step.
    const float dc = std::min(dt, 0.05f);
    const float h = m_Quadril->position().y - m_QuedaChaoY;
    const float t = (m_TempoQueda - m_TempoInicial) + m_TempoCaido + m_TempoLevantar;

    // The slope under the body.
    Vec3 n{};
    // Ground normals under the hip, the head and the middle of the feet are summed, so one uneven
    // spot does not decide the tilt. Points that do not continue the slope add nothing, and with
    // none left the target is level.
    SomarNormal(m_Quadril->position(), n);
    if (m_Cabeca) SomarNormal(m_Cabeca->position(), n);
    if (m_PeE && m_PeD) SomarNormal((m_PeE->position() + m_PeD->position()) * 0.5f, n);
    const float W = S5((h - 0.35f) / 0.4f);
    Quat alvo = Quat::identity();
    if (n.lengthSquared() > 1e-4f) {
        n = n.normalized();
        if (angle(n, Vec3::up()) > k_InclinacaoMaxima) n = rotateTowards(Vec3::up(), n, k_InclinacaoMaxima);
        alvo = Quat::fromTo(Vec3::up(), n);
    }
    // Easing that does not depend on the frame rate: at 1/60 s it covers 1 - exp(-0.167), about 15
    // percent of the remaining turn.
    m_QuedaRampa = slerp(m_QuedaRampa, alvo, 1 - std::exp(-10 * dc));
    m_Quadril->setRotation(slerp(Quat::identity(), m_QuedaRampa, 1 - W) * m_Quadril->rotation());

    // Breathing while he lies.
    if (m_Atual == Modo::Caido && m_Peito)
        m_Peito->setRotation(
            Quat::angleAxis(-1.6f * std::sin(2 * math::kPi * 0.35f * Time::now()), m_Modelo->transform()->right()) *
            m_Peito->rotation());

    // Clear of the rider, then lifted out of the ground and pushed out of walls, which win.
    const Vec3 r = AfastarDoPiloto() * S5((t - 0.15f) / 0.35f);
    // The bone that is deepest decides. The whole body rises by the largest lift needed to bring a
    // bone 0.01 m above its ground, so the pose itself is not bent.
    float U = 0;
    for (const Ref<Transform>& osso : m_OssosDaQueda) {
        float y;
        if (osso && ChaoDoOsso(osso->position(), y)) U = std::max(U, y + 0.01f - osso->position().y);
    }
    Vec3 p{0, U, 0};
    const int mascara = MascaraDaQueda();
    const bool comCasco = m_Capacete && m_Capacete->NaCabeca();
    // Slot 16 is the helmet, tested only while it is on his head; the other slots are bones. The
    // spheres sit where the push from the rider and the corrections gathered so far in p would put
    // them.
    for (int i = 0; i < 17; ++i) {
        Vec3 centro;
        float raio;
        if (i < 16) {
            if (!m_OssosDaQueda[i]) continue;
            centro = m_OssosDaQueda[i]->position();
            raio = k_OssosDaQueda[i].raio;
        } else {
            if (!comCasco) continue;
            centro = m_Capacete->Centro();
            raio = m_Capacete->Raio();
        }
        centro += r;
        const Probe esfera = Probe::sphere(centro + p, raio);
        const int k = Physics::overlap(esfera, m_Encostos, static_cast<LayerMask>(mascara), Triggers::Ignore);
        for (int j = 0; j < k; ++j) {
            const Ref<Collider>& colisor = m_Encostos[j];
            if (!colisor || IgnorarNaQueda(colisor) || Rapido(colisor->body())) continue;
            // The sphere is built again because an earlier collider in this loop may have changed
            // p since the overlap query.
            const auto pen = Physics::penetration(Probe::sphere(centro + p, raio), *colisor);
            if (!pen) continue;
            const float ja = dot(p, pen->direction);
            if (pen->depth > ja) p += pen->direction * (pen->depth - ja);
        }
    }
    p = clampLength(p, 1.5f);

    const float s = 1.5f * dc;
    Vec3& E = m_QuedaEmpurrao;
    // Upwards the correction acts at once, since he must not stay in the ground; downwards it
    // relaxes at 1.5 m/s, so he does not twitch when the contact changes.
    E.y = p.y > E.y ? p.y : math::moveTowards(E.y, p.y, s);
    const Vec3 ph = p.flat();
    Vec3 Eh = E.flat();
    if (ph.length() < 0.0001f) {
        Eh = moveTowards(Eh, {}, s);
    } else {
        const float alvoH = ph.length();
        const Vec3 u = ph / alvoH;
        // The horizontal push is split along and across the wanted direction. Along it, a larger
        // target is taken at once and a smaller one approached slowly: with s = 0.03, 0.10 towards
        // 0.05 gives 0.07. The part across it fades at the same speed.
        float ao = dot(Eh, u);
        const Vec3 lado = moveTowards(Eh - u * ao, {}, s);
        ao = ao < alvoH ? alvoH : math::moveTowards(ao, alvoH, s);
        Eh = u * ao + lado;
    }
    E = {Eh.x, E.y, Eh.z};
    // Unlike the wall push, this one is eased in both directions, and the floor on the time step
    // keeps it above zero in a paused frame.
    m_EmpurraoDoPiloto = smoothDamp(m_EmpurraoDoPiloto, r, m_EmpurraoDoPilotoVel, 0.12f, 2.5f, std::max(dc, 1e-4f));
    m_Quadril->setPosition(m_Quadril->position() + E + m_EmpurraoDoPiloto);

    // The helmet stays above the ground.
    if (comCasco && m_Pescoco) {
        const Vec3 centro = m_Capacete->Centro();
        float y;
        if (ChaoDoOsso(centro, y)) {
            // k is how far the helmet reaches below the ground. The neck turns by asin(k /
            // length), which is exact when the line from neck to helmet is level: 0.05 over 0.20
            // gives about 14.5 degrees. A nearly vertical line has no usable axis and is skipped.
            const float k = y + m_Capacete->Raio() - centro.y;
            const Vec3 d = centro - m_Pescoco->position();
            const Vec3 eixo = cross(d, Vec3::up());
            if (k > 0.002f && d.length() > 0.05f && eixo.lengthSquared() > 1e-6f)
                m_Pescoco->setRotation(
                    Quat::angleAxis(std::min(math::asinDeg(math::clamp01(k / d.length())), 35.0f), eixo.normalized()) *
                    m_Pescoco->rotation());
        }
    }

    // The feet on the ground.
    float pes = 0;
    const float A = m_Tem[k_Queda] && m_ClipeDe[k_Queda] ? m_ClipeDe[k_Queda]->length() : 0.8f;
    if (m_Atual == Modo::Caido)
        pes = 1;
    else if (m_Atual == Modo::Caindo)
        pes = m_TempoQueda > 0.8f * A ? 1 : 0;
    else if (m_Atual == Modo::Levantando)
        pes = h < 0.45f ? 1 : 0;
    // The weight needs a third of a second to go from 0 to 1, so the feet do not snap down when
    // the state changes.
    m_PesoDosPesNaQueda = math::moveTowards(m_PesoDosPesNaQueda, pes, 3 * dc);
    if (m_PesoDosPesNaQueda > 0.001f) EncostarOsPes(S5(m_PesoDosPesNaQueda));

    // Stored after all corrections, so the next sweep starts from where he really was.
    // ContinuaARampa also uses this hip position as the base of its slope test.
    m_QuedaUltimoQuadril = m_Quadril->position();
    if (m_Cabeca) {
        m_CabecaAnterior = m_Cabeca->position();
        m_TemCabecaAnterior = true;
    }
    m_QuantosDoPilotoCaido = 0;
    for (const Ref<Transform>& osso : m_CorpoDoPilotoCaido)
        if (osso) m_PontosDoPilotoCaido[m_QuantosDoPilotoCaido++] = osso->position();
}

// Two bodies thrown together roll apart: his limbs are pushed off the rider's, not pressed in between them.
Vec3 PassageiroDeMoto::AfastarDoPiloto() {
    const auto& piloto = m_CorpoDoPilotoCaido;
    if (!piloto[0] || !m_Quadril) return {};
    // The direction of the push goes from the nearest point on the rider's segments to the hip, in
    // the ground plane. A missing hip on the rider means no push at all; other missing bones just
    // drop their segments.
    const Vec3 quadril = m_Quadril->position().flat();
    Vec3 maisPerto = piloto[0]->position().flat();
    for (const auto& [de, ate] : k_TrechosDoPiloto) {
        if (!piloto[de] || !piloto[ate]) continue;
        const Vec3 a = piloto[de]->position().flat(), b = piloto[ate]->position().flat();
        const Vec3 ab = b - a;
        const float l2 = ab.lengthSquared();
        const Vec3 ponto = a + ab * (l2 <= 1e-8f ? 0 : math::clamp01(dot(quadril - a, ab) / l2));
        if (distance(quadril, ponto) < distance(quadril, maisPerto)) maisPerto = ponto;
    }
    Vec3 u = quadril - maisPerto;
    // The hip is right over the rider's line, so there is no direction to take and the body's own
    // right side is used.
    if (u.lengthSquared() < 1e-6f) u = m_Modelo->transform()->right().flat();
    if (u.lengthSquared() < 1e-6f) return {};
    u = u.normalized();

    float s = 0;
    // Moving by the missing distance clears it fully only when u points straight away from the
    // segment, so the overlap is measured again up to four times. With 0.26 m wanted and 0.10 m
    // found, a pass adds 0.16.
    for (int passo = 0; passo < 4 && s < k_MaiorEmpurraoDoPiloto; ++passo) {
        const Vec3 desvio = u * s;
        float falta = 0;
        for (const auto& [i, j] : k_TrechosDaQueda) {
            if (!m_OssosDaQueda[i] || !m_OssosDaQueda[j]) continue;
            const Vec3 a = m_OssosDaQueda[i]->position() + desvio, b = m_OssosDaQueda[j]->position() + desvio;
            const float raio = std::min(k_OssosDaQueda[i].raio, k_OssosDaQueda[j].raio) + k_RaioDoPilotoCaido;
            for (const auto& [de, ate] : k_TrechosDoPiloto)
                if (piloto[de] && piloto[ate])
                    falta = std::max(
                        falta, raio - DistanciaEntreTrechos(a, b, piloto[de]->position(), piloto[ate]->position()));
        }
        if (falta < 0.005f) break;
        s += falta;
    }
    s = std::min(s, k_MaiorEmpurraoDoPiloto);
    // Never through a wall: pushed out of it again, he would come out on its far side.
    if (s > 0.005f) {
        const Vec3 baixo{quadril.x, m_QuedaChaoY + 0.35f, quadril.z};
        // Keeps 0.3 m from the wall: with 0.5 m free he is pushed 0.2 m at most, and with less
        // than 0.3 m not at all.
        s = std::max(0.0f, std::min(s, DistanciaLivre(baixo, u, s + 0.3f) - 0.3f));
    }
    return u * s;
}

void PassageiroDeMoto::TerminarAQueda() {
    // The hip, facing and body rotation are read before the root moves, because moving the root
    // carries the body along. The ground query must also come before ZerarQueda, which forgets the
    // bike to be ignored.
    const Vec3 H = m_Quadril->position();
    Transform& corpo = *m_Modelo->transform();
    Vec3 F = (m_QuedaMedida ? corpo.transformDirection(m_MQ.FrenteNoFimDoLevantar) : Vec3::forward()).flat();
    // A facing direction that is almost vertical has no heading left once flattened, so the root's
    // own is tried and then the world's.
    if (F.lengthSquared() < 1e-4f) F = transform()->forward().flat();
    if (F.lengthSquared() < 1e-4f) F = Vec3::forward();
    float g;
    if (!ChaoDaQueda(H, H.y, g, 6)) g = m_QuedaChaoY;
    const Quat B = corpo.rotation();

    transform()->setPosition({H.x, g, H.z});
    transform()->setRotation(Quat::look(F.normalized(), Vec3::up()));
    corpo.setLocalPosition({});
    corpo.setLocalRotation(Quat::identity());

    m_EntradaQueSai = k_Levantar;
    m_PinoSolto = H;
    // The old body rotation, expressed in the new root. With the hip position in m_PinoSolto it
    // keeps the place of the outgoing get-up pose while the blend runs.
    m_GiroQueSai = transform()->rotation().inverse() * B;
    m_SoltarPino = 1;

    ZerarQueda();
    Emendar(0.3f);
    // If the helmet starts to come off, the pending action is not run here; otherwise he stands
    // and it runs at once.
    if (CapaceteAutomatico && m_Capacete && m_Capacete->Posto() && m_Capacete->Tirar()) {
        m_Atual = Modo::TirandoCapacete;
        return;
    }
    m_Atual = Modo::Parado;
    ExecutarPendente();
}

// Helpers

bool PassageiroDeMoto::ChaoDaQueda(Vec3 p, float teto, float& altura, float alcance) {
    const LayerMask mascara = static_cast<LayerMask>(m_MascaraDoChao == -1 ? -5 : m_MascaraDoChao);
    const int n = Physics::raycastAll({p.x, teto + 1, p.z}, Vec3::down(), m_Toques, alcance, mascara, Triggers::Ignore);
    // The first accepted hit wins, so this relies on the hits coming nearest first. Hits on rigid
    // bodies, above `teto` or on faces with an upward normal below 0.45 do not count as ground.
    for (int i = 0; i < n; ++i) {
        const RayHit& h = m_Toques[i];
        if (!h.collider || h.body || IgnorarNaQueda(h.collider) || h.point.y > teto || h.normal.y < 0.45f) continue;
        altura = h.point.y;
        return true;
    }
    return false;
}

int PassageiroDeMoto::EscolherOLadoDaQueda(Vec3 baixo, float rumo, float angulo) {
    const float livre0 =
        DistanciaLivre(baixo, Quat::angleAxis(rumo + angulo, Vec3::up()) * Vec3::back(), 3.6f * m_QuedaK);
    const float livre1 =
        DistanciaLivre(baixo, Quat::angleAxis(rumo - angulo, Vec3::up()) * Vec3::back(), 3.6f * m_QuedaK);
    // Only a difference of more than 0.4 m in free space decides the side. Otherwise he goes
    // opposite to the side a fallen bike lies on, or opposite to the last lean.
    if (std::abs(livre0 - livre1) > 0.4f) return livre0 > livre1 ? -1 : 1;
    const auto moto = m_Garupa ? m_Garupa->Moto() : nullptr;
    if (moto && moto->Caida()) return -moto->LadoEmQueDeitou();
    return -m_LadoDaInclinacao;
}

float PassageiroDeMoto::DistanciaLivre(Vec3 de, Vec3 direcao, float alcance) {
    const int n = Physics::sweepAll(Probe::sphere(de, 0.2f), direcao, m_Batidas, alcance,
                                    static_cast<LayerMask>(MascaraDaQueda()), Triggers::Ignore);
    float livre = alcance;
    for (int i = 0; i < n; ++i) {
        const RayHit& h = m_Batidas[i];
        if (IgnorarNaQueda(h.collider) || h.normal.y > 0.6f) continue;
        livre = std::min(livre, h.distance);
    }
    return livre;
}

// Returns the horizontal correction that keeps a move from entering a wall while letting it slide
// along. The capsule's lower point is 0.3 m above the ground level, so low bumps and kerbs do not
// stop him.
Vec3 PassageiroDeMoto::Corte(Vec3 de, Vec3 para, float raio, float topo) {
    const Vec3 m = (para - de).flat();
    const float l = m.length();
    if (l < 0.0001f) return {};
    const Vec3 dir = m / l;
    const Vec3 base{de.x, m_QuedaChaoY + 0.3f, de.z};
    const Vec3 alto{de.x, m_QuedaChaoY + std::clamp(topo, 0.3f, 1.6f), de.z};
    const Probe capsula = Probe::capsule(base, alto, raio);
    const int n = Physics::sweepAll(capsula, dir, m_Batidas, l + 0.02f, static_cast<LayerMask>(MascaraDaQueda()),
                                    Triggers::Ignore);
    Vec3 melhor{};
    float melhorU2 = 0;
    for (int i = 0; i < n; ++i) {
        const RayHit& h = m_Batidas[i];
        if (!h.collider || IgnorarNaQueda(h.collider) || Rapido(h.body)) continue;
        Vec3 normal = h.normal;
        float andou = 0;
        // The sweep starts inside the collider, where its normal is no use, so the way out comes
        // from the penetration test and the whole inward part of the move is cancelled.
        if (h.distance <= 0) {
            const auto pen = Physics::penetration(capsula, *h.collider);
            if (!pen) continue;
            normal = pen->direction;
        } else {
            if (h.normal.y > 0.85f || (h.normal.y > 0.6f && h.point.y <= m_QuedaChaoY + 0.2f)) continue;
            andou = std::max(0.0f, h.distance - 0.02f);
        }
        normal = normal.flat();
        if (normal.lengthSquared() < 1e-4f) continue;
        normal = normal.normalized();
        // u is the part of the move beyond contact that goes into the wall. For a 0.10 m move
        // head-on with 0.04 m allowed, u is -0.06 and the result pushes back 0.06. Moves away from
        // the wall give u above 0, and only the strongest correction is kept.
        const float u = (l - andou) * dot(dir, normal);
        if (u < 0 && u * u > melhorU2) {
            melhorU2 = u * u;
            melhor = -normal * u;
        }
    }
    return melhor;
}

bool PassageiroDeMoto::RaioDoOsso(Vec3 p, RayHit& toque) {
    const LayerMask mascara = static_cast<LayerMask>(m_MascaraDoChao == -1 ? -5 : m_MascaraDoChao);
    // Starts 1.2 m above the bone or the ground level, whichever is higher, so a bone that has
    // sunk into the ground still finds the surface above it.
    const int n = Physics::raycastAll({p.x, std::max(p.y, m_QuedaChaoY) + 1.2f, p.z}, Vec3::down(), m_Toques2, 3.5f,
                                      mascara, Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const RayHit& h = m_Toques2[i];
        if (!h.collider || h.body || IgnorarNaQueda(h.collider)) continue;
        toque = h;
        return true;
    }
    return false;
}

void PassageiroDeMoto::SomarNormal(Vec3 p, Vec3& soma) {
    RayHit h;
    if (RaioDoOsso(p, h) && ContinuaARampa(h.point)) soma += h.normal;
}

bool PassageiroDeMoto::ChaoDoOsso(Vec3 p, float& altura) {
    RayHit h;
    if (!RaioDoOsso(p, h) || !ContinuaARampa(h.point)) return false;
    altura = h.point.y;
    return true;
}

// Tells a slope from a ledge, so that a bone beside a wall or a box does not tilt or lift the
// whole body. Ground lower than the base, or up to 0.06 m above it, passes at once.
bool PassageiroDeMoto::ContinuaARampa(Vec3 p) {
    const Vec3 base{m_QuedaUltimoQuadril.x, m_QuedaChaoY, m_QuedaUltimoQuadril.z};
    const float h = p.y - base.y;
    const float w = (p - base).flat().length();
    if (h <= 0.06f) return true;
    if (h > 0.70020753f * w + 0.06f) return false;
    const Vec3 meio = (base + p) * 0.5f;
    const LayerMask mascara = static_cast<LayerMask>(m_MascaraDoChao == -1 ? -5 : m_MascaraDoChao);
    const int n =
        Physics::raycastAll(meio + Vec3::up() * (h + 1), Vec3::down(), m_Toques, h + 2, mascara, Triggers::Ignore);
    float maisAlto = -math::kInfinity;
    for (int i = 0; i < n; ++i) {
        const RayHit& t = m_Toques[i];
        if (!t.collider || t.body || IgnorarNaQueda(t.collider)) continue;
        maisAlto = std::max(maisAlto, t.point.y);
    }
    // On a slope the ground halfway is at half the height. For h = 0.30 it should be 0.15; a step
    // shows 0 or 0.30 there, 0.15 off, and is refused. With no hit the height stays infinite and
    // also fails.
    return std::isfinite(maisAlto) && std::abs(maisAlto - (m_QuedaChaoY + h / 2)) <= 0.08f;
}

void PassageiroDeMoto::EncostarOsPes(float peso) {
    const float sigma = std::abs(m_Modelo->transform()->worldScale().y);
    const Ref<Transform>* pernas[2][3] = {{&m_CoxaE, &m_CanelaE, &m_PeE}, {&m_CoxaD, &m_CanelaD, &m_PeD}};
    for (const auto& perna : pernas) {
        const Ref<Transform>& pe = *perna[2];
        if (!*perna[0] || !*perna[1] || !pe) continue;
        float y;
        if (!ChaoDoOsso(pe->position(), y)) continue;
        // The foot bone may stay 0.13 m, scaled, plus 0.03 m above the ground. At scale 1 a foot
        // at 0.26 has 0.10 to spare and at weight 0.5 goes down 0.05. Feet are lowered, not
        // raised.
        const float folga = pe->position().y - (y + sigma * 0.13f) - 0.03f;
        if (folga > 0)
            DoisOssosNoPlano(*perna[0], *perna[1], pe, pe->position() - Vec3::up() * (std::min(folga, 0.3f) * peso));
    }
}

void PassageiroDeMoto::DoisOssosNoPlano(const Ref<Transform>& raiz, const Ref<Transform>& meio,
                                        const Ref<Transform>& ponta, Vec3 alvo) {
    if (!raiz || !meio || !ponta) return;
    const Vec3 a = raiz->position();
    const float sup = distance(meio->position(), a), inf = distance(ponta->position(), meio->position());
    if (sup < 0.0001f || inf < 0.0001f) return;
    // The limb bends in the plane it already has. A straight limb has none, so one is made from
    // the target and the vertical, and if that fails too the limb is left alone.
    Vec3 n = cross(ponta->position() - a, meio->position() - a);
    if (n.lengthSquared() < 1e-8f) n = cross(alvo - a, Vec3::up());
    if (n.lengthSquared() < 1e-8f) return;
    n = n.normalized();
    // Keeping the distance just under the limb's full length leaves a real triangle for the cosine
    // rule. Two bones of 0.4 and d = 0.6 give about 41.4 degrees at the root and 97.2 at the knee.
    const float d = std::clamp(distance(alvo, a), 0.01f, sup + inf - 0.0001f);

    // The upper bone's angle to the line towards the tip.
    const Vec3 linha = ponta->position() - a;
    if (linha.lengthSquared() > 1e-8f) {
        const float atual = signedAngle(linha, meio->position() - a, n);
        const float querido = math::acosDeg(std::clamp((sup * sup + d * d - inf * inf) / (2 * sup * d), -1.0f, 1.0f)) *
                              (atual < 0 ? -1.0f : 1.0f);
        raiz->setRotation(Quat::angleAxis(querido - atual, n) * raiz->rotation());
    }
    // The knee.
    const Vec3 m = meio->position();
    const Vec3 paraRaiz = a - m, paraPonta = ponta->position() - m;
    const float joelho = angle(paraRaiz, paraPonta);
    const float queridoJoelho =
        math::acosDeg(std::clamp((sup * sup + inf * inf - d * d) / (2 * sup * inf), -1.0f, 1.0f));
    Vec3 eixo = cross(paraRaiz, paraPonta);
    eixo = eixo.lengthSquared() < 1e-8f ? n : eixo.normalized();
    meio->setRotation(Quat::angleAxis(queridoJoelho - joelho, eixo) * meio->rotation());
    // Then the whole limb turns onto the target.
    const Vec3 agora = ponta->position() - a, para = alvo - a;
    if (agora.lengthSquared() > 1e-8f && para.lengthSquared() > 1e-8f)
        raiz->setRotation(Quat::fromTo(agora, para) * raiz->rotation());
}

} // namespace KelsaUber
