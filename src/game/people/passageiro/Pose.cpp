/*
 * Corrects the passenger's skeleton once the clips have posed it. The root is put in place first,
 * then the body under it by one branch chosen from the mode and the pin weights, and after that
 * come the splice, the torso and the limbs. The order matters: the hips are measured before the
 * body moves, and the limbs must reach from where the splice leaves them. The weights used here
 * are prepared by the update step, while the final hip position and the pose held on the bike are
 * kept for later frames. Pilotando leaves early by a path of its own.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/CapaceteDoPassageiro.h"
#include "game/people/passageiro/PassageiroDeMoto.h"

// After the animation has posed the body from the clips: places the body on the seat, on the climbing clip's place or
// beside the bike, splices away jumps of the hips, then lets the seated reactions, the limbs or the fall refine it.
// Every bone was rewritten by the clips this frame, so nothing done here piles up.

namespace KelsaUber {
namespace {

using Modo = PassageiroDeMoto::Modo;

bool Caindo(const KelsaBikeIntegration::LqmBikeDriveSource& moto) {
    return moto.State() == KelsaBikeIntegration::LqmBikeDriveSource::RideState::Falling || moto.Caida();
}

// Degrees from +Z towards +X, in 0 to 360: a heading along +X gives 90, and one along -X gives
// atan2's -90, returned as 270.
float Yaw360(Vec3 frente) {
    float yaw = std::atan2(frente.x, frente.z) * math::kRadToDeg;
    if (yaw < 0) yaw += 360;
    return yaw;
}

} // namespace

void PassageiroDeMoto::onLateUpdate() {
    if (!m_Modelo || !m_Quadril || !m_Mistura || !m_Anim) return;
    const float dt = Time::delta();
    // With the clock stopped, evaluates the clips by a zero step, so that the corrections start
    // from a clip pose and not from their own last result.
    if (dt <= 0) m_Anim->evaluate(0);

    if (m_Atual == Modo::Pilotando) {
        PosarComoPiloto(dt);
        if (m_Capacete) m_Capacete->Atualizar();
        // Forgets the hips, so that a splice asked for after this mode doesn't measure its jump
        // from an old place.
        m_TemQuadrilAnterior = false;
        m_LimQuadros = 0;
        return;
    }

    const Ref<Transform> quadro = m_Garupa ? m_Garupa->Quadro() : nullptr;
    // Tested before the root and body are placed, so that whatever Cair changes already counts for
    // this frame.
    if (NaGarupa() && m_Garupa && m_Garupa->Moto() && Caindo(*m_Garupa->Moto())) Cair();

    Transform& raiz = *transform();
    if (m_Seguindo) {
        if (quadro) {
            raiz.setPosition(quadro->transformPoint(m_RaizNoQuadro));
            raiz.setRotation(quadro->rotation() * m_GiroNoQuadro);
        } else {
            m_Seguindo = false;
        }
    }
    // Moves the root from the starting height to the landing height while m_T goes from 0.4 to
    // 0.8; at 0.6 the argument is 0.5. The offset is added to a position rewritten just above,
    // hence the test of m_Seguindo: otherwise it would add up frame after frame.
    if (m_Atual == Modo::Descendo && m_Seguindo)
        raiz.setPosition(raiz.position() + Vec3::up() * (Suave((m_T - 0.4f) / 0.4f) * (m_PousoY - m_PousoInicioY)));

    LerAManobra(dt);
    // The weight takes a moment to fade after the seat is left, so the reactions run on into the
    // following mode instead of stopping dead.
    const bool reacoes = m_PesoDaGarupa > 0.001f && quadro;
    if (reacoes) Molejo(dt);
    if (NaGarupa() && quadro) GuardarAMoto();

    Transform& corpo = *m_Modelo->transform();
    const Vec3 A = raiz.position();
    // The hips in the body's own space, taken before the body is moved. The pinning branches use
    // it to find where the hips land after a turn.
    const Vec3 L = corpo.inverseTransformPoint(m_Quadril->position());

    if (NaQueda()) {
        PorOCorpoNaQueda(dt);
    } else if (m_ComMedida && (m_Atual == Modo::Subindo || m_Atual == Modo::Descendo)) {
        corpo.setLocalRotation(Quat::identity());
        corpo.setLocalPosition(m_CorrecaoH * m_PesoH + m_CorrecaoV * m_PesoV + CompensacaoDaMistura());
        // Must follow the line above: it turns the body about the hips that the corrections have
        // just placed.
        RodarParaOBanco();
    } else if (m_Prender > 0.001f && quadro) {
        const Vec3 Qd = m_Garupa->Quadril();
        const Vec3 U = quadro->up(), F = quadro->forward();
        const float g = m_PesoDaGarupa;
        if (m_Atual == Modo::Sentado) {
            corpo.setRotation(m_Garupa->Giro());
        } else {
            corpo.setLocalRotation(Quat::identity());
            corpo.setRotation(slerp(raiz.rotation(), m_Garupa->Giro(), PesoDoBanco()));
        }
        // Offset from the body's origin to the hips after the turn. Subtracting it below makes the
        // hips, not the origin, meet the seat: k = 1 puts them right there, k = 0.5 leaves the
        // body halfway from the root.
        const Vec3 h = corpo.transformPoint(L) - corpo.position();
        const float k = math::clamp01(m_Prender);
        corpo.setPosition(A + (Qd + (U * m_Pula - F * m_Recuo) * g - h - A) * k);
    } else if (m_SoltarPino > 0.001f) {
        // Share of the climbing-off clip still in the blend. The leftover turn fades along with
        // it, since that clip is what needs the turn.
        const float w = m_EntradaQueSai < 0 ? 0 : math::clamp01(m_PesoEfetivo[m_EntradaQueSai]);
        corpo.setLocalPosition({});
        corpo.setLocalRotation(slerp(Quat::identity(), m_GiroQueSai, w));
        const Vec3 h = corpo.transformPoint(L) - corpo.position();
        const float s = math::clamp01(m_SoltarPino);
        // Only across: the height is never pinned.
        corpo.setPosition({A.x + (m_PinoSolto.x - h.x - A.x) * s, A.y, A.z + (m_PinoSolto.z - h.z - A.z) * s});
        // The pin holds in full while the old clip still shows, then lets go over 0.15 s. Walking
        // away in Saindo starts the release at once.
        if (w > 0.001f && m_Atual != Modo::Saindo) {
            m_SoltarPino = 1;
        } else {
            m_EntradaQueSai = -1;
            m_GiroQueSai = Quat::identity();
            m_SoltarPino = math::moveTowards(m_SoltarPino, 0, dt / 0.15f);
        }
    } else if (corpo.localPosition().lengthSquared() > 1e-8f ||
               dot(corpo.localRotation(), Quat::identity()) <= 0.999999f) {
        corpo.setLocalPosition({});
        corpo.setLocalRotation(Quat::identity());
    }

    // Comes after the placement, whose result it measures, and before the limbs, which need the
    // final hips.
    AplicarAEmenda(dt);

    if (reacoes) {
        AplicarMolejo(m_PesoDaGarupa);
        Respirar(m_PesoDaGarupa);
        ManobraTronco(dt);
        // The look drops to a fifth of its strength when m_PesoDaRaspada is 1.
        OlharSentado(dt, m_PesoDaGarupa * (1 - 0.8f * m_PesoDaRaspada));
        NaoEntrarNoPiloto(dt);
    } else if (NaGarupa() && quadro) {
        ManobraTronco(dt);
        NaoEntrarNoPiloto(dt);
    } else {
        m_TravaDasCostas = 0;
    }

    if (!NaQueda()) {
        SuavizarOsMembros(dt);
        PernasEMaos(dt);
        ManobraMembros(dt);
        // Subindo, Sentado and Descendo are left out, so they pass false.
        const bool podeBaixar = m_Atual == Modo::Esperando || m_Atual == Modo::IndoAteAMoto ||
                                m_Atual == Modo::Virando || m_Atual == Modo::PondoCapacete ||
                                m_Atual == Modo::TirandoCapacete || m_Atual == Modo::Saindo || m_Atual == Modo::Parado;
        PesNoChao(dt, PesoDosPesNoChao(), podeBaixar);
    } else {
        SegurarAPoseDaMoto();
        SuavizarOsMembros(dt);
        CorrigirNoChao(dt);
    }
    if (m_Atual != Modo::Sentado) {
        LimitarOTornozelo(m_CanelaE, m_PeE, m_DedosE);
        LimitarOTornozelo(m_CanelaD, m_PeD, m_DedosD);
    }
    MedirOPePlano();
    Gestos();
    if (m_Capacete) m_Capacete->Atualizar();
    LimitarTrancos(dt);

    // Read after every refinement: the next splice has to start from what was shown, not from the
    // raw clip.
    m_QuadrilAnterior = m_Quadril->position();
    m_TemQuadrilAnterior = true;
    if (NaGarupa()) GuardarAPoseNaMoto();
}

// How far the body takes the seat's turn instead of the root's. It comes in over the last 30% of
// the climb (m_T 0.85 gives the argument 0.5) and is gone 30% into the climb down.
float PassageiroDeMoto::PesoDoBanco() const {
    switch (m_Atual) {
    case Modo::Subindo: return Suave((m_T - 0.7f) / 0.3f);
    case Modo::Sentado: return 1;
    case Modo::Descendo: return 1 - Suave(m_T / 0.3f);
    default: return 0;
    }
}

void PassageiroDeMoto::RodarParaOBanco() {
    if (!m_Garupa || !m_Garupa->Quadro() || !m_Quadril) return;
    const float peso = PesoDoBanco();
    if (peso < 0.001f) return;
    Transform& corpo = *m_Modelo->transform();
    // Read before the turn, so that the shift below can bring the hips back to this very point.
    const Vec3 H = m_Quadril->position();
    corpo.setRotation(slerp(transform()->rotation(), m_Garupa->Giro(), peso));
    corpo.setPosition(corpo.position() + (H - m_Quadril->position()));
}

// While the climb clip is still fading in, the other clips in the blend hold the hips elsewhere.
// This adds the missing share of the clip's starting offset: with an effective weight of 0.25,
// three quarters of it. The offset is taken from the seated hips when climbing down, and the
// height is left out when climbing up.
Vec3 PassageiroDeMoto::CompensacaoDaMistura() const {
    const int e = m_ClipeDoLado;
    const float w = 1 - math::clamp01(m_PesoEfetivo[e]);
    if (w < 0.001f || !m_Medido[e]) return {};
    const Vec3 base = m_Atual == Modo::Subindo ? Vec3() : m_QuadrilSentado;
    Vec3 r = (m_QuadrilNoInicio[e] - base) * m_Modelo->transform()->localScale() * w;
    if (m_Atual == Modo::Subindo) r.y = 0;
    return r;
}

// Hides a jump by adding the gap between the last shown hips and the new ones, then shrinking it
// to nothing over m_EmendaDuracao. An m_EmendaT of 1 means no splice is running.
void PassageiroDeMoto::AplicarAEmenda(float dt) {
    if (m_PedirEmenda) {
        m_PedirEmenda = false;
        if (m_TemQuadrilAnterior) {
            m_Emenda = m_QuadrilAnterior - m_Quadril->position();
            // A jump that long is a teleport, not a seam.
            if (m_Emenda.length() >= 0.8f) m_Emenda = {};
            m_EmendaT = 0;
        }
    }
    if (m_EmendaT >= 1) return;
    m_EmendaT = std::min(1.0f, m_EmendaT + dt / m_EmendaDuracao);
    const float f = 1 - S5(m_EmendaT);
    if (f > 0) {
        Transform& corpo = *m_Modelo->transform();
        corpo.setPosition(corpo.position() + m_Emenda * f);
    }
}

void PassageiroDeMoto::GuardarAMoto() {
    GarupaDaMoto& g = *m_Garupa;
    // Leaves the stored values as they were before the fall began.
    if (g.Moto() && Caindo(*g.Moto())) return;
    const Ref<Transform> nivel = g.Nivel() ? g.Nivel() : g.Quadro();
    if (!nivel) return;
    const Vec3 frente = nivel->forward().flat();
    if (frente.lengthSquared() > 1e-4f) m_RumoDaMoto = Yaw360(frente.normalized());
    if (g.Corpo()) m_VelDaMotoAntes = g.Corpo()->velocity();
    if (g.Quadro()) {
        // Positive when the frame's top tips to the level's right. Below 0.05, about 3 degrees,
        // the last side is kept, so that an almost upright bike doesn't flip it.
        const float d = dot(nivel->right(), g.Quadro()->up());
        if (std::abs(d) > 0.05f) m_LadoDaInclinacao = d > 0 ? 1 : -1;
    }
}

// Looks the bones up once and keeps their local rotations, which don't depend on where the bike
// is. A bone the model lacks stays null and is skipped.
void PassageiroDeMoto::GuardarAPoseNaMoto() {
    if (!m_OssosDaPoseProcurados) {
        m_OssosDaPoseProcurados = true;
        static constexpr HumanBone k_OssosDaPose[17] = {
            HumanBone::Spine,         HumanBone::Chest,         HumanBone::UpperChest,    HumanBone::Neck,
            HumanBone::Head,          HumanBone::LeftUpperArm,  HumanBone::LeftLowerArm,  HumanBone::LeftHand,
            HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand,     HumanBone::LeftUpperLeg,
            HumanBone::LeftLowerLeg,  HumanBone::LeftFoot,      HumanBone::RightUpperLeg, HumanBone::RightLowerLeg,
            HumanBone::RightFoot};
        for (int i = 0; i < 17; ++i) m_OssosDaPose[i] = m_Anim->bone(k_OssosDaPose[i]);
    }
    for (int i = 0; i < 17; ++i)
        if (m_OssosDaPose[i]) m_PoseNaMoto[i] = m_OssosDaPose[i]->localRotation();
    m_TemPoseNaMoto = true;
}

} // namespace KelsaUber
