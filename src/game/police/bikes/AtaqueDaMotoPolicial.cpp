/*
 * Drives a police bike's attack on a mounted player: onUpdate refreshes its references to him,
 * decides whether the baton is out, settles a swing in progress and then tries to ride beside him.
 * Escoltar turns his motion into a slot at his side and sends throttle, steering and brake to the
 * bike; once level with him it starts a swing, which ResolverGolpe judges on later frames. The
 * knockdown record is static, so police bikes share it. m_Toques is a scratch buffer that the
 * physics queries overwrite, so its hits must be read before the next query.
 */
#include "game/police/bikes/AtaqueDaMotoPolicial.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/sound/Som.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/bikes/PilotoDaMotoPolicial.h"
#include "game/police/pursuit/RadioDaPolicia.h"

namespace ZavivuvAzuv {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;

struct Derrubada {
    int vezes = 0;
    std::string ultima = "-";
    // Far enough in the past that DerrubadoHa(30) is false at the start of the game, when the
    // clock is still near zero.
    float em = -1000;
};

Static<Derrubada> s_Derrubada;

/// The closest distance between two segments, and the point of it on the first.
float EntreSegmentos(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1) {
    // Solves for the parameters s and t along the two segments, both held to 0..1. Squared lengths
    // at or under kCurto count as points, which keeps the divisions by a and e away from zero.
    constexpr float kCurto = 1e-6f;
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
    float s = 0, t = 0;
    if (a <= kCurto && e <= kCurto) {
        c1 = p1;
        return distance(p1, p2);
    }
    if (a <= kCurto) {
        t = math::clamp01(f / e);
    } else {
        const float c = dot(d1, r);
        if (e <= kCurto) {
            s = math::clamp01(-c / a);
        } else {
            const float b = dot(d1, d2);
            const float denominador = a * e - b * b;
            // Parallel segments give a zero denominator; any s will then do, so it starts from 0
            // and t is worked out from it.
            s = denominador != 0 ? math::clamp01((b * f - c * e) / denominador) : 0.f;
            t = (b * s + f) / e;
            // When t leaves 0..1 it is pinned to that end, and s must be computed again for the
            // pinned point, or the pair would no longer be the closest.
            if (t < 0) {
                t = 0;
                s = math::clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = math::clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    return distance(c1, p2 + d2 * t);
}

// Expects a flat vector and keeps its length: heading (0, 0, 1) gives (1, 0, 0).
Vec3 NaDireita(Vec3 d) {
    return {d.z, 0, -d.x};
}

} // namespace

Static<bool> AtaqueDaMotoPolicial::GolpeSemQueda{false};

int& AtaqueDaMotoPolicial::Derrubadas() {
    return (*s_Derrubada).vezes;
}

std::string& AtaqueDaMotoPolicial::UltimaDerrubada() {
    return (*s_Derrubada).ultima;
}

float& AtaqueDaMotoPolicial::DerrubadoEm() {
    return (*s_Derrubada).em;
}

bool AtaqueDaMotoPolicial::DerrubadoHa(float segundos) {
    return Time::now() - (*s_Derrubada).em < segundos;
}

void AtaqueDaMotoPolicial::Zerar() {
    *s_Derrubada = {};
}

void AtaqueDaMotoPolicial::onCreate() {
    m_Moto = get<MotoDaPolicia>();
    m_Piloto = get<PilotoDaMotoPolicial>();
    m_Cerebro = get<PoliceChaseForKqoVehicleAI>();
    m_MascaraParede = MotoDaPolicia::MascaraDoChao();
}

void AtaqueDaMotoPolicial::onDisable() {
    Escoltando = false;
    if (m_Piloto) m_Piloto->Guardar();
}

// The bike references are looked up afresh on every call, because the player can mount or leave a
// bike at any time. The bones are searched again only when the player object changes. The caller
// must pass a non-null player.
void AtaqueDaMotoPolicial::Buscar(Ref<SceneObject> jogador) {
    m_MotoDoJogador = nullptr;
    m_CorpoDoJogador = nullptr;
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas())
        if (moto && moto->Montado()) {
            m_MotoDoJogador = moto;
            m_CorpoDoJogador = moto->get<RigidBody>();
            break;
        }
    if (jogador == m_JogadorDoAnimador) return;
    m_JogadorDoAnimador = jogador;
    m_AnimadorDoJogador = nullptr;
    m_PeitoJ = m_QuadrilJ = m_CabecaJ = nullptr;
    for (const Ref<Animator>& animador : jogador->getAllInChildren<Animator>())
        if (animador->isHumanoid()) {
            m_AnimadorDoJogador = animador;
            break;
        }
    if (!m_AnimadorDoJogador) return;
    // Takes the highest torso bone the rig has. If none exists, onUpdate aims 1.3 m above the
    // player's origin instead.
    m_PeitoJ = m_AnimadorDoJogador->bone(HumanBone::UpperChest);
    if (!m_PeitoJ) m_PeitoJ = m_AnimadorDoJogador->bone(HumanBone::Chest);
    if (!m_PeitoJ) m_PeitoJ = m_AnimadorDoJogador->bone(HumanBone::Spine);
    m_QuadrilJ = m_AnimadorDoJogador->bone(HumanBone::Hips);
    m_CabecaJ = m_AnimadorDoJogador->bone(HumanBone::Head);
}

void AtaqueDaMotoPolicial::onUpdate() {
    // Last frame's result is saved before the flag is cleared: Escoltar uses it to widen its
    // limits, and the end of this method uses it to notice that an escort has just stopped.
    m_EscoltavaAntes = Escoltando;
    Escoltando = false;
    if (!m_Moto || !m_Piloto || !m_Cerebro || !m_Cerebro->enabled() || !m_Moto->Ligado()) return;
    const Ref<SceneObject> J = m_Cerebro->PlayerToChase;
    if (!J) return;
    const float agora = Time::now();
    const float dt = Time::delta();
    if (agora >= m_ProximaBusca) {
        m_ProximaBusca = agora + 0.25f;
        Buscar(J);
    }
    const bool animadorVivo = m_AnimadorDoJogador && m_AnimadorDoJogador->isActiveAndEnabled();
    const Vec3 P = m_PeitoJ && animadorVivo ? m_PeitoJ->position() : J->transform()->position() + Vec3::up() * 1.3f;
    const float dist = distance(transform()->position(), P);
    const bool prendendo = Captura::Prendendo();

    // For 30 s after a knockdown, a bike within 90 m keeps reporting the player's position, at
    // most four times a second.
    if (!prendendo && DerrubadoHa(30) && dist < 90 && agora >= m_ProximoRelato) {
        m_ProximoRelato = agora + 0.25f;
        RadioDaPolicia::Relatar(J->transform()->position(), object()->name());
    }
    // Draws under 45 m and holsters beyond 80 m with the default distances; in between the baton
    // stays as it is, so a small change in distance does not make him draw and holster in turn.
    // Repeating these calls each frame is harmless because the rider ignores them in the wrong
    // state.
    if (prendendo)
        m_Piloto->Guardar();
    else if (RadioDaPolicia::Vista() && dist < DistanciaParaSacar)
        m_Piloto->Sacar();
    else if (dist > DistanciaParaGuardar || !CoordenadorDaPolicia::Perseguindo())
        m_Piloto->Guardar();
    if (!prendendo && dist < 70) m_Piloto->OlharPara(P, dist < 40 ? 1.f : 0.6f);
    m_Piloto->Alvo = P;
    m_Piloto->AlvoOsso = animadorVivo ? m_PeitoJ : nullptr;
    // Runs after Alvo is set, since the fallback torso is built from it, and before the early
    // returns below, so a pending swing is settled even when no escort is possible.
    ResolverGolpe();

    if (prendendo || !m_MotoDoJogador || !m_MotoDoJogador->Montado() || !m_CorpoDoJogador) {
        ApontarSePuder(dist);
        return;
    }
    const Vec3 velJ = m_CorpoDoJogador->velocity().flat();
    const float vJ = velJ.length();
    if (vJ > 2) {
        const Vec3 dJ = velJ / vJ;
        // A zero m_FrenteJAntes means there is no earlier heading to compare with, as after the
        // player slowed to 2 m/s or less. The turn rate is in radians per second, limited to 3
        // either way and smoothed over about 0.15 s.
        if (m_FrenteJAntes.lengthSquared() > 0.5f && dt > 0.0001f) {
            const float taxa =
                math::clamp(signedAngle(m_FrenteJAntes, dJ, Vec3::up()) * math::kDegToRad / dt, -3.f, 3.f);
            m_GiroJ += (taxa - m_GiroJ) * math::clamp01(1 - std::exp(-dt / 0.15f));
        }
        m_FrenteJAntes = dJ;
    } else {
        m_FrenteJAntes = {};
        m_GiroJ = 0;
    }
    if (vJ * 3.6f < VelocidadeMinimaDoJogadorKmh || agora < m_SemEscoltaAte) {
        ApontarSePuder(dist);
        return;
    }
    // The waiting time before an escort counts only over consecutive frames; if the previous frame
    // was not a candidate, it starts again.
    if (m_CandidataNoQuadro < Time::frameCount() - 1) m_CandidataDesde = -1;
    if (Escoltar(P, velJ, vJ)) return;
    // Pauses 0.6 s after an escort ends, unless Escoltar has already set a longer pause of its
    // own.
    if (m_EscoltavaAntes && agora >= m_SemEscoltaAte) m_SemEscoltaAte = agora + 0.6f;
    ApontarSePuder(dist);
}

void AtaqueDaMotoPolicial::Pedais(float e, float& acelerador, float& freio) {
    if (e >= 0.3f) {
        acelerador = math::clamp(e / 3 + 0.3f, 0.3f, 1.f);
        freio = 0;
    } else if (e >= -0.8f) {
        acelerador = 0.15f;
        freio = 0;
    } else if (e >= -3) {
        acelerador = freio = 0;
    } else {
        acelerador = 0.11f;
        freio = math::clamp(e / -6, 0.25f, 1.f);
    }
}

// Returns true only when it has commanded the bike this frame. On false, Escoltando is false too.
// P is the player's chest, velJ his flat velocity and vJ its length.
bool AtaqueDaMotoPolicial::Escoltar(Vec3 P, Vec3 velJ, float vJ) {
    const float agora = Time::now();
    const Vec3 Q = m_CorpoDoJogador->position();
    const float l = m_Moto->LadoDoCacetete();
    Vec3 dJ;
    if (vJ > 2)
        dJ = velJ / vJ;
    else
        dJ = (m_CorpoDoJogador->rotation() * Vec3::forward()).flat().normalized();
    if (dJ.lengthSquared() < 0.5f) return false;
    const Vec3 rJ = NaDireita(dJ);

    // Looks from the player towards the side where the police bike would ride, 2.1 m with the
    // default gap. A hit without a rigid body means there is no room; hits on bodies are passed
    // over here.
    const int n = Physics::raycastAll(Q + Vec3::up() * 0.8f, -l * rJ, m_Toques, Afastamento + 0.8f, m_MascaraParede,
                                      Triggers::Ignore);
    for (int i = 0; i < n; ++i)
        if (!m_Toques[size_t(i)].body) return false;

    // Turn rate over speed is the curvature of the player's path. At 10 m/s and 1 rad/s it is 0.1,
    // a radius of 10 m, tighter than the default limit of 13 m, so the escort is refused.
    const float k = m_GiroJ / math::max(vJ, 3.f);
    if (math::abs(k) > 1 / math::max(RaioMinimoParaEscoltar, 3.f)) return false;
    // Turn rate times speed is the sideways acceleration needed to follow him; above 80% of the
    // bike's grip the escort is dropped for 1.2 s.
    if (math::abs(m_GiroJ) * vJ > 0.8f * m_Moto->AderenciaMaxima) {
        m_SemEscoltaAte = agora + 1.2f;
        return false;
    }

    // Places the bike's origin so that its seat, not its centre, lies 6 cm behind the player's
    // chest. The minus before l puts the bike on the side from which the baton faces him: with l =
    // 1 it rides on his left.
    const float C = dot(P - Q, dJ) - 0.06f - m_Moto->banco.z;
    const Vec3 T = Q + dJ * C - l * Afastamento * rJ;
    const Vec3 p = transform()->position();
    const Vec3 ate = (T - p).flat();
    const float along = dot(ate, dJ);
    const float lateral = math::abs(dot(ate, rJ));
    // An escort begins within 16 m along and 5 m across, and holds out to 22 m and 6.5 m, so it
    // does not flicker at the edge. A negative along means the bike is ahead of its slot, and
    // beyond 6 m it gives up.
    if (math::abs(along) > DistanciaParaEscoltar + (m_EscoltavaAntes ? 6.f : 0.f) ||
        lateral > (m_EscoltavaAntes ? 6.5f : 5.f) || along < -6)
        return false;
    if (ObstaculoNaFrente()) {
        m_SemEscoltaAte = agora + 2.5f;
        return false;
    }
    m_CandidataNoQuadro = Time::frameCount();
    // A new escort waits for 0.25 s of unbroken candidate frames; one already running goes on at
    // once.
    if (!m_EscoltavaAntes) {
        if (m_CandidataDesde < 0) m_CandidataDesde = agora;
        if (agora - m_CandidataDesde < 0.25f) return false;
    }
    Escoltando = true;

    const float vf = m_Moto->VelocidadeFrente();
    // Matches the player's speed and adds 1.5 m/s for each metre of gap: 4 m behind adds 6 m/s,
    // while 10 m is capped at 8.
    const float vd = math::clamp(1.5f * along, -6.f, 8.f) + dot(velJ, transform()->forward());
    float acelerador = 0, freio = 0;
    Pedais(vd - vf, acelerador, freio);

    // The aim point lies half a second ahead, at least 4.5 m. The heading is turned by half the
    // arc's angle, which is the direction of its chord: k = 0.05 and L = 10 give 0.25 rad, about
    // 14 degrees.
    const float L = math::max(0.5f * math::abs(vf), 4.5f);
    const Vec3 adiante = Quat::angleAxis(k * L * 0.5f * math::kRadToDeg, Vec3::up()) * dJ;
    Vec3 A = T + adiante * L;
    // s is how far the bike is out on its own side of the player. Under 0.85 m the aim point moves
    // outwards by three times the shortfall, so 0.35 m moves it 1.5 m.
    const float s = -l * dot(p - Q, rJ);
    if (s < 0.85f) A += -l * rJ * (3 * (0.85f - s));

    Vec3 local = transform()->inverseTransformPoint(A);
    local.y = 0;
    // An aim point beside or behind the bike cannot be steered to, so the flag set above is taken
    // back before any command is sent.
    if (local.z < 0.5f) {
        Escoltando = false;
        return false;
    }
    if (CaminhoBloqueado(A)) {
        Escoltando = false;
        m_SemEscoltaAte = agora + 2;
        return false;
    }
    // Curvature of the arc from the bike through the aim point: 1 m to the side and 10 m ahead
    // give about 0.02. The distance is floored at 3 m so a near point does not demand a violent
    // turn.
    const float kappa = 2 * local.x / math::square(math::max(std::sqrt(local.x * local.x + local.z * local.z), 3.f));
    if (math::abs(kappa) > 0.0001f) {
        // The speed at which this arc would use 85% of the grip; the pedals are recomputed only
        // when the wanted speed is higher.
        const float vc = std::sqrt(0.85f * m_Moto->AderenciaMaxima / math::abs(kappa));
        if (vd > vc) Pedais(vc - vf, acelerador, freio);
    }
    // Steering angle at which sideways acceleration reaches the grip. It shrinks with the square
    // of speed, which is floored at 4 m/s.
    const float limite =
        math::atan2Deg(m_Moto->entreEixos * m_Moto->AderenciaMaxima, math::square(math::max(math::abs(vf), 4.f)));
    const float delta = math::clamp(std::atan(kappa * m_Moto->entreEixos) * math::kRadToDeg, -limite, limite);
    const float direcao =
        math::clamp(delta / math::max(m_Moto->EstercoGraus * m_Moto->FatorDeEsterco(), 1.f), -1.f, 1.f);
    m_Moto->Sobrepor(acelerador, direcao, freio);

    const Ref<MotoDaPolicia> parceira = m_Moto->Parceira;
    const Ref<PilotoDaMotoPolicial> outro = parceira ? parceira->Piloto() : nullptr;
    const bool parceiraGolpeando = outro && outro->Cacete() == PilotoDaMotoPolicial::EstadoDoCacetete::Golpe;
    // The partner must not be swinging at the same moment. Golpear comes last because it changes
    // the rider's state; the swing is recorded as pending only if it really began.
    if (!parceiraGolpeando && lateral < 0.4f && math::abs(along) < 0.6f && math::abs(vf - vJ) < 2.5f &&
        m_Piloto->Livre() && agora >= m_ProximoGolpe && m_Piloto->Golpear()) {
        m_GolpeResolvido = false;
        m_ProximoGolpe = agora + IntervaloEntreGolpes + Random::range(0.f, 0.7f);
        m_MenorDistancia = std::numeric_limits<float>::max();
        m_GolpeVisto = m_Piloto->Golpes;
    }
    return true;
}

// Judges a pending swing frame by frame until it hits, ends or is cancelled. Marking it resolved
// keeps one swing from counting twice.
void AtaqueDaMotoPolicial::ResolverGolpe() {
    if (m_GolpeResolvido) return;
    if (Captura::Prendendo()) {
        m_GolpeResolvido = true;
        return;
    }
    // A different swing count, or a state other than the swing, means the pending one ended
    // without a hit.
    if (m_Piloto->Golpes != m_GolpeVisto || m_Piloto->Cacete() != PilotoDaMotoPolicial::EstadoDoCacetete::Golpe) {
        m_GolpeResolvido = true;
        return;
    }
    if (!m_Piloto->JanelaDoImpacto()) return;
    if (!m_MotoDoJogador || !m_MotoDoJogador->Montado()) {
        m_GolpeResolvido = true;
        return;
    }
    // The torso is a segment from the hips to 8 cm above the head bone. Without those bones, a
    // segment around the aim point stands in for it.
    Vec3 baixo, alto;
    if (m_QuadrilJ && m_CabecaJ) {
        baixo = m_QuadrilJ->position();
        alto = m_CabecaJ->position() + Vec3::up() * 0.08f;
    } else {
        baixo = m_Piloto->Alvo - Vec3::up() * 0.45f;
        alto = m_Piloto->Alvo + Vec3::up() * 0.4f;
    }
    Vec3 c1;
    const float d = EntreSegmentos(m_Piloto->CaboDoCacetete(), m_Piloto->PontaDoCacetete(), baixo, alto, c1);
    m_MenorDistancia = math::min(m_MenorDistancia, d);
    // Out of reach this frame leaves the swing pending, so a later frame of the impact window can
    // still hit.
    if (d > RaioDoAcerto) return;
    const float agora = Time::now();
    m_GolpeResolvido = true;
    ++(*s_Derrubada).vezes;
    (*s_Derrubada).ultima = fmt::format("{} t={:.0f}", object()->name(), agora);
    KelsaSom::Som::TocarEm("soco.acerto", c1, 1, 30, KelsaSom::CategoriaDeSom::Efeitos);
    (*s_Derrubada).em = agora;
    if (!*GolpeSemQueda) m_MotoDoJogador->TriggerFall();
    m_SemEscoltaAte = agora + 3;
}

void AtaqueDaMotoPolicial::ApontarSePuder(float dist) {
    const float agora = Time::now();
    if (m_Piloto->Livre() && dist >= 5 && dist <= 28 && agora >= m_ProximoApontar && RadioDaPolicia::Vista()) {
        m_ProximoApontar = agora + Random::range(5.f, 9.f);
        m_Piloto->Apontar();
    }
}

// Decides whether a hit should stop an escort. It leaves out hits at zero distance, this bike's
// own children, the player's bike and the player himself.
bool AtaqueDaMotoPolicial::Solido(const RayHit& hit) const {
    if (!hit.collider || hit.distance <= 0) return false;
    const Transform* dele = hit.collider->transform().get();
    if (dele->isChildOf(transform().get())) return false;
    if (m_CorpoDoJogador && (hit.body == m_CorpoDoJogador || dele->isChildOf(m_CorpoDoJogador->transform().get())))
        return false;
    if (m_JogadorDoAnimador && dele->isChildOf(m_JogadorDoAnimador->transform().get())) return false;
    // Anything with a rigid body counts. Fixed geometry must be steeper than 60 degrees and at
    // least 0.7 m tall, so road surfaces and kerbs do not end the chase.
    return hit.body || (hit.normal.y < 0.5f && hit.collider->bounds().size().y >= 0.7f);
}

bool AtaqueDaMotoPolicial::ObstaculoNaFrente() {
    const Transform& t = *transform();
    const Vec3 origem = t.position() + Vec3::up() * 0.9f + t.forward() * 0.6f;
    // Looks about 0.9 s ahead plus 3 m, so 12 m at 10 m/s, and never more than 40 m.
    const float alcance = math::clamp(0.9f * math::abs(m_Moto->VelocidadeFrente()) + 3, 4.f, 40.f);
    const int n = Physics::sweepAll(Probe::sphere(origem, 0.4f), t.forward(), m_Toques, alcance, Physics::kDefaultMask,
                                    Triggers::Ignore);
    for (int i = 0; i < n; ++i)
        if (Solido(m_Toques[size_t(i)])) return true;
    return false;
}

bool AtaqueDaMotoPolicial::CaminhoBloqueado(Vec3 A) {
    const Vec3 O = transform()->position() + Vec3::up() * 0.9f;
    const Vec3 paraA = (A - O).flat();
    const float D = paraA.length();
    if (D < 0.5f) return false;
    const int n =
        Physics::sweepAll(Probe::sphere(O, 0.45f), paraA, m_Toques, D + 2, Physics::kDefaultMask, Triggers::Ignore);
    for (int i = 0; i < n; ++i)
        if (Solido(m_Toques[size_t(i)])) return true;
    // The aim point also needs ground under it within 1 m of the bike's height, or the escort
    // could lead off a ledge or towards another level.
    const auto chao = Physics::raycast(A + Vec3::up() * 1.5f, Vec3::down(), 4, m_MascaraParede, Triggers::Ignore);
    return !chao || math::abs(chao->point.y - transform()->position().y) > 1;
}

} // namespace ZavivuvAzuv
