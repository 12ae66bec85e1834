/*
 * Moves a passenger on foot by testing headings with physics casts and writing the root's position
 * and yaw. AndarAteAMoto and AndarAteOAlvo share one chain: Desviar picks a free heading,
 * LongeDasParedes pushes it off walls, Passo turns speed into a step, and AlturaDoChao and Girar
 * settle height and facing. They leave the speed in m_VelAtual, from which AjustarORitmoDoAndar
 * paces the clips. Other methods pick the side for getting on or off and a place to walk away to,
 * and PesNoChao fits the legs to the ground. The casts reuse member buffers, so hits must be read
 * before the next cast into the same buffer.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/people/passageiro/PoseDaGarupa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"

// On foot: walking round the bike to the climbing point or to any target, steering round what stands in the way with
// sweeps and rays (there is no navigation mesh), and planting the feet on uneven ground.

namespace KelsaUber {
namespace {

constexpr LayerMask kChao = ~(Layers::bit(2) | Layers::bit(3));

Vec3 Girado(Vec3 v, float graus) {
    return Quat::angleAxis(graus, Vec3::up()) * v;
}

// Degrees from -180 to 180, or 0 when the rotation points straight up or down and has no heading
// in the plane.
float Yaw(const Quat& q) {
    const Vec3 f = (q * Vec3::forward()).flat();
    return f.lengthSquared() < 1e-8f ? 0 : std::atan2(f.x, f.z) * math::kRadToDeg;
}

Quat Olhando(Vec3 direcao) {
    const Vec3 plano = direcao.flat();
    return plano.lengthSquared() < 1e-8f ? Quat::identity() : Quat::look(plano.normalized(), Vec3::up());
}

bool NaHierarquia(const Ref<Collider>& c, const Ref<Transform>& raiz) {
    return raiz && c->transform().get() && (c->transform() == raiz || c->transform()->isChildOf(raiz.get()));
}

} // namespace

// Built on first use and then cached, with -1 meaning not built yet. If none of the named layers
// exists the mask becomes -5, which is every bit except bit 2, so the casts still have something
// to hit.
int PassageiroDeMoto::MascaraDeObstaculo() {
    if (*s_MascaraDeObstaculo == -1) {
        const LayerMask m = Layers::mask(
            {"Default", "BikeSolid", "Vekt_Vehicle", "Vekt_Obstacle", "Qzt_TrafficVehicle", "TrafegoVeiculo"});
        s_MascaraDeObstaculo = m == 0 ? -5 : static_cast<int>(m);
    }
    return s_MascaraDeObstaculo;
}

void PassageiroDeMoto::ZerarMascara() {
    s_MascaraDeObstaculo = -1;
}

// A missing collider counts as ignored, so callers can test the normal straight after. For the
// bike the test starts at the root of its hierarchy, so whatever hangs under the same root is
// ignored too.
bool PassageiroDeMoto::Ignorar(const Ref<Collider>& c) const {
    if (!c) return true;
    if (m_Garupa && m_Garupa->Moto() && NaHierarquia(c, m_Garupa->Moto()->transform()->root())) return true;
    if (NaHierarquia(c, KelsaPersonagem::JogadorAtivo::Raiz())) return true;
    return NaHierarquia(c, transform());
}

bool PassageiroDeMoto::DaMoto(const Ref<Collider>& c) const {
    return c && m_Garupa && m_Garupa->Moto() && NaHierarquia(c, m_Garupa->Moto()->transform()->root());
}

// Turning and ground

void PassageiroDeMoto::Girar(Quat alvo, float limite, float dt) {
    if (dt <= 0 || m_Seguindo) return;
    Transform& raiz = *transform();
    const float yaw = Yaw(raiz.rotation());
    const float delta = math::deltaAngle(yaw, Yaw(alvo));
    const float querido = std::clamp(5 * delta, -limite, limite);
    m_GiroVel = math::moveTowards(m_GiroVel, querido, 720 * dt);
    const float passo = m_GiroVel * dt;
    // A step that would reach or pass the goal lands on it and stops the turn, which prevents
    // swinging to and fro on long frames.
    if (delta != 0 && passo * delta > 0 && std::abs(passo) >= std::abs(delta)) {
        raiz.setRotation(Quat::angleAxis(yaw + delta, Vec3::up()));
        m_GiroVel = 0;
    } else {
        raiz.setRotation(Quat::angleAxis(yaw + passo, Vec3::up()));
    }
}

float PassageiroDeMoto::Chao(Vec3 ponto, float seNada) {
    const Vec3 de = ponto + Vec3::up() * 1.2f;
    // The short ray reaches 1.6 m below the point; the long one is cast only when the first finds
    // no usable ground. Colliders with a body are skipped, so the height does not come from
    // movable things.
    for (const float alcance : {2.8f, 80.0f}) {
        const int n = Physics::raycastAll(de, Vec3::down(), m_Toques, alcance, kChao, Triggers::Ignore);
        for (int i = 0; i < n; ++i) {
            const RayHit& h = m_Toques[i];
            if (!h.collider || h.collider->body() || DaMoto(h.collider)) continue;
            return h.point.y; // nearest first
        }
    }
    return seNada;
}

float PassageiroDeMoto::AlturaDoChao(Vec3 posicao, float dt) {
    const float chao = Chao(posicao, posicao.y);
    // A gap above 0.6 m is jumped at once. Smaller ones close exponentially, about 23 percent per
    // frame at 60 frames a second, which smooths kerbs and steps.
    if (std::abs(chao - posicao.y) > 0.6f) return chao;
    return posicao.y + (chao - posicao.y) * (1 - std::exp(-16 * dt));
}

// Advances posicao in place and returns the length of the step. Velocity gains 3.5 m/s each second
// at no hurry and 7 at full hurry, so reaching 1.4 m/s from rest takes 0.4 s unhurried.
float PassageiroDeMoto::Passo(Vec3& posicao, Vec3 direcao, float velocidade, float maiorPasso, float dt) {
    const Vec3 querida = direcao * velocidade;
    m_VelPlano = moveTowards(m_VelPlano, querida, (3.5f + 3.5f * math::clamp01(Pressa)) * dt);
    Vec3 passo = m_VelPlano * dt;
    // The cap stops the walker from stepping past its goal. The velocity is cut to match, or the
    // excess would carry over into the next frame.
    if (passo.length() > maiorPasso) {
        passo = passo.normalized() * maiorPasso;
        m_VelPlano = passo / std::max(dt, 0.0001f);
    }
    posicao += passo;
    return passo.length();
}

// Walking to the bike

Vec3 PassageiroDeMoto::RumoDoCaminho(Vec3 pos) const {
    const Vec3 caminho = (m_Caminho - pos).flat();
    // Within 10 cm of the path point its direction is no longer reliable, so the heading switches
    // to the target itself.
    return (caminho.length() <= 0.1f ? m_Alvo - pos : caminho).flat().normalized();
}

float PassageiroDeMoto::VelocidadeBase() const {
    // Without a running clip, full hurry is a walk at 1.6 times the speed: with m_VelAndar at
    // 1.25, a Pressa of 0.5 gives 1.625 m/s.
    const float correr = m_Tem[k_Correndo] ? m_VelCorrer : 1.6f * m_VelAndar;
    return m_VelAndar + math::clamp01(Pressa) * (correr - m_VelAndar);
}

// True means that no walking step was made this frame, which also covers an invalid m_Garupa and a
// blocked way. Callers that need to know about arrival must look at m_Chegou.
bool PassageiroDeMoto::AndarAteAMoto(float dt) {
    if (!m_Garupa || !m_Garupa->Valida()) return true;
    GarupaDaMoto& g = *m_Garupa;
    Transform& raiz = *transform();
    Vec3 pos = raiz.position();
    const float agora = Time::now();

    // Side, target and path are refreshed every 0.2 s, because the bike may move while the
    // passenger walks.
    if (agora >= m_ProximoAlvo) {
        m_ProximoAlvo = agora + 0.2f;
        const int lado = g.LadoDe(pos, 0.6f);
        // The right side needs its own climbing clip. A change of side clears m_Chegou, since the
        // old arrival belonged to the other side.
        if (lado != 0 && lado != m_Lado && (lado < 0 || m_Tem[k_SubirD]) && LadoLivreParaSubir(lado) == lado) {
            m_Lado = lado;
            m_Chegou = false;
        }
        Vec3 raizNoPonto, corpo;
        PontoDeSubir(m_Lado, raizNoPonto, corpo);
        // Out of the way of a bike that still moves: behind and a little out, until it is ready.
        if (!PilotoPronto())
            corpo = g.Chao(corpo + g.DireitaPlana() * (static_cast<float>(m_Lado) * 0.3f) - g.FrentePlana() * 0.45f);
        m_Alvo = corpo;
        m_Caminho = g.Contornar(pos, m_Alvo);
    }

    const float d = (m_Alvo - pos).flat().length();
    m_DistanciaAteAMoto = d;
    const Quat aoLongo = Quat::look(g.FrentePlana(), Vec3::up());

    if (d <= 0.12f) {
        m_VelPlano = {};
        // Being at the point is not enough: until PilotoPronto holds, the passenger waits here and
        // arrival stays false.
        m_Chegou = PilotoPronto();
        Girar(aoLongo, 120, dt);
        raiz.setPosition(pos.withY(AlturaDoChao(pos, dt)));
        return true;
    }
    // Once arrived, a target that drifts by less than 45 cm is followed by sliding at up to 0.9
    // m/s, without starting the walk again.
    if (d < 0.45f && m_Chegou) {
        pos += (m_Alvo - pos).flat().normalized() * std::min(d, 0.9f * dt);
        raiz.setPosition(pos.withY(AlturaDoChao(pos, dt)));
        Girar(aoLongo, 120, dt);
        return true;
    }
    m_Chegou = false;

    const float aoCaminho = (m_Caminho - pos).flat().length();
    // True while the path point is a corner on the way round the bike. The step is then capped by
    // the distance to that corner, so the walker does not cut past it.
    const bool desvio = aoCaminho > 0.1f && (m_Caminho - m_Alvo).flat().length() > 0.1f;
    const Vec3 direcao = Desviar(pos, RumoDoCaminho(pos), d);
    // Desviar answers with a zero vector when every heading is blocked; otherwise the length is
    // about 1, so 0.5 tells the two apart.
    if (direcao.lengthSquared() < 0.5f) {
        Girar(Olhando(m_Caminho - pos), 120, dt);
        return true;
    }
    const Vec3 w = LongeDasParedes(pos, direcao, d);

    const float p = math::clamp01(Pressa);
    const float base = VelocidadeBase();
    // Slows near the target: unhurried from 0.5 m out and down to 65 percent, at full hurry from
    // 1.5 m out and down to 40 percent.
    const float chegada = std::clamp(d / (p + 0.5f), 0.65f - 0.25f * p, 1.0f);
    // Facing away from the heading costs speed, starting at 60 degrees and in full from 140. There
    // an unhurried or nearly arrived walker keeps 55 percent, while a hurried one stops and turns
    // first.
    const float t = math::clamp01((angle(w, raiz.forward().flat()) - 60) / 80);
    const float F = Pressa <= 0.01f || (d < 1.1f && !desvio) ? 0.55f : 0.0f;
    const float velocidade = base * chegada * (1 - t * (1 - F));
    const float passo = Passo(pos, w, velocidade, desvio ? aoCaminho : d, dt);
    raiz.setPosition(pos.withY(AlturaDoChao(pos, dt)));
    m_VelAtual = passo / std::max(dt, 0.0001f);

    Quat rumo = Olhando(w);
    // Over the last stretch the facing swings from the walking direction to along the bike,
    // complete at 0.25 m, so little turning is left at the climbing point.
    if (d < 1.1f && !desvio) rumo = slerp(aoLongo, rumo, math::clamp01((d - 0.25f) / 0.85f));
    Girar(rumo, 300, dt);
    return false;
}

// Walking to a target

bool PassageiroDeMoto::AndarAteOAlvo(float dt) {
    Transform& raiz = *transform();
    // NaN in m_RumoNoAlvo means that no heading is asked for at the target.
    const bool comRumo = !std::isnan(m_RumoNoAlvo);
    const Quat rumoNoAlvo = comRumo ? Quat::angleAxis(m_RumoNoAlvo, Vec3::up()) : Quat::identity();
    if (m_Chegou) {
        if (comRumo) Girar(rumoNoAlvo, 120, dt);
        return true;
    }
    const auto chegar = [&] {
        m_Chegou = true;
        m_VelPlano = {};
        // The callback is moved out and the member cleared before the call, so a callback that
        // sets a new target and a new m_AoChegar does not have them wiped afterwards.
        const Callback<> aoChegar = std::move(m_AoChegar);
        m_AoChegar = {};
        aoChegar();
        return true;
    };

    Vec3 pos = raiz.position();
    const float d = (m_Alvo - pos).flat().length();
    if (d < 0.15f) return chegar();

    const float agora = Time::now();
    if (agora >= m_ProximoAlvo) {
        m_ProximoAlvo = agora + 0.2f;
        // The way round the bike matters only within 7 m of the seat (49 is 7 squared); farther
        // off the path goes straight to the target.
        m_Caminho = m_Garupa && m_Garupa->Valida() && (m_Garupa->Quadril() - pos).lengthSquared() < 49
                        ? m_Garupa->Contornar(pos, m_Alvo)
                        : m_Alvo;
    }
    const float aoCaminho = (m_Caminho - pos).flat().length();
    const bool desvio = aoCaminho > 0.1f && (m_Caminho - m_Alvo).flat().length() > 0.1f;
    const Vec3 direcao = Desviar(pos, RumoDoCaminho(pos), d);
    // Boxed in for too long counts as arrival, so the callback still runs and the passenger does
    // not wait forever. Desviar sets this flag, so the test has to follow it.
    if (m_Encurralado) return chegar();
    if (direcao.lengthSquared() < 0.5f) {
        Girar(Olhando(m_Caminho - pos), 120, dt);
        return true;
    }
    const Vec3 w = LongeDasParedes(pos, direcao, d);

    const float p = math::clamp01(Pressa);
    const float base = VelocidadeBase();
    const float chegada = std::clamp(d / (1.5f * p + 0.5f), 0.65f, 1.0f);
    // With urgency, the turn to the final heading begins 1.2 m out and is complete at 0.2 m. The
    // smaller k keeps at least 55 percent of the speed meanwhile, because the body no longer faces
    // where it walks.
    const bool viraAntes = Urgencia > 0.01f && comRumo && d < 1.2f && !desvio;
    const float k = p > 0.01f && !viraAntes ? 1.0f : 0.45f;
    const float t = math::clamp01((angle(w, raiz.forward().flat()) - 50) / 70);
    const float velocidade = base * chegada * (1 - t * k);
    const float passo = Passo(pos, w, velocidade, desvio ? aoCaminho : d, dt);
    raiz.setPosition(pos.withY(AlturaDoChao(pos, dt)));
    m_VelAtual = passo / std::max(dt, 0.0001f);

    Quat rumo = Olhando(w);
    if (viraAntes) rumo = slerp(rumoNoAlvo, rumo, math::clamp01(d - 0.2f));
    Girar(rumo, 300, dt);
    return false;
}

// The way round what stands in it

Vec3 PassageiroDeMoto::Desviar(Vec3 posicao, Vec3 direcao, float distanciaAoAlvo) {
    // This close the heading is used without probing, so a target right beside an obstacle can
    // still be reached.
    if (distanciaAoAlvo < 0.7f) {
        m_AnguloDoDesvio = 0;
        m_SemSaida = false;
        return direcao;
    }
    const float agora = Time::now();
    if (agora >= m_ProximoDesvio) {
        m_ProximoDesvio = agora + 0.1f;
        // The probe does not look much past the target, so what stands well behind it does not
        // cause a detour.
        const float r = std::min(distanciaAoAlvo, 1.3f);
        if (Livre(posicao, direcao, r)) {
            m_SemSaida = m_Encurralado = false;
            m_AnguloQuer = 0;
            m_PresoDesde = -1;
        } else {
            bool achou = false;
            for (int i = 1; i <= 4 && !achou; ++i) {
                // Tries 35, 70, 105 and 140 degrees, each on the side used last before the other.
                // Keeping that side first stops the walker from wavering between two equal ways
                // round.
                for (const int lado : {m_LadoDoDesvio, -m_LadoDoDesvio}) {
                    const float a = static_cast<float>(i * 35 * lado);
                    if (!Livre(posicao, Girado(direcao, a), std::max(r, 1.0f))) continue;
                    m_AnguloQuer = a;
                    m_LadoDoDesvio = lado;
                    m_PresoDesde = -1;
                    m_SemSaida = false;
                    achou = true;
                    break;
                }
            }
            if (!achou) {
                m_SemSaida = true;
                // The clock starts at the first failed search and is reset to -1 when a way opens;
                // after 1.5 s without one the walker counts as cornered.
                if (m_PresoDesde < 0) m_PresoDesde = agora;
                if (agora - m_PresoDesde > 1.5f) m_Encurralado = true;
            }
        }
    }
    if (m_SemSaida) return {};
    const float dt = Time::delta();
    // The angle eases in at 260 degrees per second, so a 35 degree detour takes about 0.13 s
    // instead of a jump in one frame.
    m_AnguloDoDesvio = math::moveTowardsAngle(m_AnguloDoDesvio, m_AnguloQuer, 260 * dt);
    return Girado(direcao, m_AnguloDoDesvio);
}

bool PassageiroDeMoto::Livre(Vec3 posicao, Vec3 direcao, float alcance) {
    const LayerMask mascara = static_cast<LayerMask>(MascaraDeObstaculo());
    // A normal with y above 0.6 belongs to a slope of less than about 53 degrees, which can be
    // walked on and does not block.
    const auto bloqueia = [&](const RayHit& h) { return !Ignorar(h.collider) && h.normal.y <= 0.6f; };
    // The lower sphere reaches down to 0.26 m above the ground, so kerbs and other low edges under
    // that do not stop the walk.
    for (const float altura : {0.95f, 0.5f}) {
        const Vec3 de = posicao + Vec3::up() * altura;
        const int n =
            Physics::sweepAll(Probe::sphere(de, 0.24f), direcao, m_Batidas, alcance, mascara, Triggers::Ignore);
        for (int i = 0; i < n; ++i) {
            const RayHit& h = m_Batidas[i];
            if (h.distance == 0) continue; // started inside: the ray back below finds it
            if (bloqueia(h)) return false;
        }
        const Vec3 fim = de + direcao.normalized() * alcance;
        const int m = Physics::raycastAll(fim, -direcao, m_Batidas, alcance, mascara, Triggers::Ignore);
        for (int i = 0; i < m; ++i)
            if (bloqueia(m_Batidas[i])) return false;
    }
    // The player on foot beside a bike that nobody rides.
    const bool montada = m_Garupa && m_Garupa->Moto() && m_Garupa->Moto()->Montado();
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    // Ignorar drops the player's colliders from the hits above, so the player has to be tested
    // here, as a strip 0.55 m to each side of the path.
    if (!montada && jogador) {
        const Vec3 para = (jogador->position() - posicao).flat();
        const Vec3 d = direcao.flat().normalized();
        const float frente = dot(para, d);
        const float lado = (para - d * frente).length();
        if (frente >= 0 && frente <= alcance + 0.3f && lado < 0.55f) return false;
    }
    return true;
}

Vec3 PassageiroDeMoto::LongeDasParedes(Vec3 posicao, Vec3 direcao, float distanciaAoAlvo) {
    // The push fades out between 1.6 and 0.8 m from the target, or it could hold the walker away
    // from a target next to a wall.
    const float k = math::clamp01((distanciaAoAlvo - 0.8f) / 0.8f);
    if (k == 0 || direcao.lengthSquared() < 1e-8f) return direcao;
    const LayerMask mascara = static_cast<LayerMask>(MascaraDeObstaculo());
    const Vec3 direita = cross(Vec3::up(), direcao).normalized();
    const std::array<Vec3, 4> sondas{direita, -direita, (direcao + direita).normalized(),
                                     (direcao - direita).normalized()};
    Vec3 empurrao;
    for (const Vec3& sonda : sondas) {
        float perto = std::numeric_limits<float>::infinity();
        for (const float altura : {0.5f, 1.15f}) {
            const int n =
                Physics::raycastAll(posicao + Vec3::up() * altura, sonda, m_Batidas, 0.6f, mascara, Triggers::Ignore);
            for (int i = 0; i < n; ++i) {
                const RayHit& h = m_Batidas[i];
                if (Ignorar(h.collider) || h.normal.y > 0.6f) continue;
                perto = std::min(perto, h.distance);
                break;
            }
        }
        // The closer the wall, the stronger the push: at 0.25 m on the right, that probe alone
        // adds 0.2 to the left, which at full k becomes 0.8 against a heading of length 1, a turn
        // of about 39 degrees.
        if (perto < 0.45f) empurrao -= sonda * (0.45f - perto);
    }
    if (empurrao.lengthSquared() < 1e-6f) return direcao;
    const Vec3 nova = (direcao + empurrao * (4 * k)).flat();
    // A push that cancels the heading leaves nothing to normalise, so the original heading stays.
    if (nova.lengthSquared() <= 1e-4f) return direcao;
    return nova.normalized();
}

// The capsule spans from 0.2 to 1.85 m above the ground point, so the ground itself and low edges
// do not count as occupied.
bool PassageiroDeMoto::LugarLivre(Vec3 noChao) {
    const Probe capsula = Probe::capsule(noChao + Vec3::up() * 0.45f, noChao + Vec3::up() * 1.6f, 0.25f);
    const int n = Physics::overlap(capsula, m_Encostos, static_cast<LayerMask>(MascaraDeObstaculo()), Triggers::Ignore);
    for (int i = 0; i < n; ++i)
        if (!Ignorar(m_Encostos[i])) return false;
    return true;
}

// Sides of the bike

bool PassageiroDeMoto::PontoDeSubir(int lado, Vec3& raiz, Vec3& corpo) {
    if (!m_Garupa) {
        raiz = corpo = transform()->position();
        return false;
    }
    GarupaDaMoto& g = *m_Garupa;
    const int e = lado > 0 ? k_SubirD : k_SubirE;
    if (m_Medido[e]) {
        const Quat R = Quat::look(g.FrentePlana(), Vec3::up());
        const Vec3 fim = NoMundo(m_QuadrilNoFim[e], R);
        const Vec3 inicio = NoMundo(m_QuadrilNoInicio[e], R);
        const Vec3 quadril = g.Quadril();
        const Vec3 direita = g.DireitaPlana();
        const Vec3 r = quadril - fim + direita * (static_cast<float>(lado) * 0.06f);
        const Vec3 c = r + inicio;
        // The clip's start is used only if it lies at least 0.3 m out on the asked side and at
        // most 1.4 m from the seat; otherwise PeDeSubir gives the point.
        if (dot(c - quadril, direita) * static_cast<float>(lado) >= 0.3f && (c - quadril).flat().length() <= 1.4f) {
            corpo = g.Chao(c);
            raiz = r.withY(corpo.y);
            return true;
        }
    }
    raiz = corpo = g.PeDeSubir(lado);
    return false;
}

// Keeps the asked side unless it is blocked and the other is both free and usable. With both
// blocked, the asked side stands.
int PassageiroDeMoto::LadoLivreParaSubir(int lado) {
    if (!m_Garupa) return lado;
    Vec3 raiz, corpo;
    PontoDeSubir(lado, raiz, corpo);
    if (LugarLivre(corpo)) return lado;
    if (lado < 0 && !m_Tem[k_SubirD]) return lado;
    PontoDeSubir(-lado, raiz, corpo);
    return LugarLivre(corpo) ? -lado : lado;
}

// Needs m_Garupa, which LadoLivreParaDescer checks before calling. Unmeasured clips land 0.6 m to
// the side of the seat; measured ones add the travel of the hips over the clip.
Vec3 PassageiroDeMoto::PousoDaDescida(int lado) {
    GarupaDaMoto& g = *m_Garupa;
    const int e = lado > 0 ? k_DescerD : k_DescerE;
    Vec3 p = g.Quadril();
    float margem = 0.6f;
    if (m_Medido[e]) {
        const Quat R = Quat::look(g.FrentePlana(), Vec3::up());
        p += NoMundo(m_QuadrilNoFim[e] - m_QuadrilNoInicio[e], R).flat();
        margem = k_FolgaDeLado;
    }
    p += g.DireitaPlana() * (static_cast<float>(lado) * margem);
    return g.Chao(p);
}

int PassageiroDeMoto::LadoLivreParaDescer(int lado) {
    if (!m_Garupa || !m_Garupa->Quadro()) return lado;
    if (m_Garupa->Moto()) {
        const int fora =
            KelsaJet::CarretinhaDoJet::LadoDeFora(*m_Garupa->Moto()->transform(), m_Garupa->DireitaPlana());
        // A side named by the trailer wins outright, before the test for free space.
        if (fora != 0) return fora;
    }
    if (!LugarLivre(PousoDaDescida(lado)) && (lado > 0 || m_Tem[k_DescerD]))
        return LugarLivre(PousoDaDescida(-lado)) ? -lado : lado;
    return lado;
}

// Walking away

float PassageiroDeMoto::LivreDe(Vec3 posicao, Vec3 direcao, std::optional<Vec3> ponto, float folga) {
    constexpr float kSem = std::numeric_limits<float>::infinity();
    if (!ponto) return kSem;
    const Vec3 para = (*ponto - posicao).flat();
    const float frente = dot(para, direcao);
    if (frente < 0) return kSem;
    const float lado2 = para.lengthSquared() - frente * frente;
    if (lado2 >= folga * folga) return kSem;
    return std::max(0.0f, frente - std::sqrt(folga * folga - lado2));
}

// Scores eight headings around longe and returns the end of the best one, or the current position
// when none leaves 1.5 m.
Vec3 PassageiroDeMoto::DestinoLivreParaLonge(Vec3 longe, float distancia) {
    const Vec3 pos = transform()->position();
    Vec3 base = longe.flat();
    if (base.lengthSquared() < 1e-6f) base = transform()->forward().flat();
    if (base.lengthSquared() < 1e-6f) base = Vec3::forward();
    base = base.normalized();

    std::optional<Vec3> moto;
    if (m_Garupa && m_Garupa->Moto()) moto = m_Garupa->Moto()->transform()->position();
    std::optional<Vec3> jogador;
    if (const Ref<Transform> j = KelsaPersonagem::JogadorAtivo::Raiz()) jogador = j->position();

    const LayerMask mascara = static_cast<LayerMask>(MascaraDeObstaculo());
    float melhor = -std::numeric_limits<float>::infinity();
    Vec3 destino = pos;
    for (const float a : {0.0f, -45.0f, 45.0f, -90.0f, 90.0f, -135.0f, 135.0f, 180.0f}) {
        const Vec3 d = Girado(base, a);
        float livre = distancia;
        const int n = Physics::sweepAll(Probe::sphere(pos + Vec3::up() * 0.95f, 0.3f), d, m_Batidas, distancia, mascara,
                                        Triggers::Ignore);
        for (int i = 0; i < n; ++i) {
            const RayHit& h = m_Batidas[i];
            if (Ignorar(h.collider) || h.normal.y > 0.6f) continue;
            livre = std::min(livre, h.distance);
            break;
        }
        // The sweep ignores the bike and the player, so both come in here as circles to keep clear
        // of.
        livre = std::min(livre, LivreDe(pos, d, moto, 1.4f));
        livre = std::min(livre, LivreDe(pos, d, jogador, 1.0f));
        for (const Vec3& osso : OssosDoPilotoCaido()) livre = std::min(livre, LivreDe(pos, d, osso, 0.8f));
        livre -= 0.6f;
        if (livre < 1.5f) continue;
        // Turning away from longe costs 1.5 m per 45 degrees: straight on with 4.4 m left scores
        // 4.4, and a 45 degree turn with 7.4 m left scores 5.9 and wins.
        const float nota = livre - 6 * std::abs(a) / 180;
        if (nota > melhor) {
            melhor = nota;
            destino = pos + d * livre;
        }
    }
    return destino;
}

// Readiness and cadence

bool PassageiroDeMoto::PilotoPronto() const {
    if (!m_Garupa || !m_Garupa->Moto()) return false;
    return m_Garupa->Moto()->Montado() && m_Garupa->Velocidade() < 0.8f && m_Garupa->DePe();
}

void PassageiroDeMoto::AjustarORitmoDoAndar() {
    if (!m_Tem[k_Andando] || !m_Mistura) return;
    const float dt = Time::delta();
    m_VelSuave += (m_VelAtual - m_VelSuave) * (1 - std::exp(-10 * dt));
    const float teto = Pressa > 0.01f ? 1.6f : 1.25f;
    // Playing the clip at the ratio of real to natural speed keeps the feet from sliding, within
    // limits where the gait still looks right.
    m_Mistura->tracks[k_Andando].speed =
        m_VelSuave > 0.12f ? std::clamp(m_VelSuave / std::max(m_VelAndar, 0.3f), 0.8f, teto) : 0.8f;
    m_GirandoNoLugar = m_VelSuave <= 0.12f;
    if (m_Tem[k_Correndo]) {
        const float c = (1.3f * m_VelAndar + m_VelCorrer) / 2;
        // Two thresholds keep walk and run from flickering: with 1.4 m/s walking and 3.4 running,
        // the run starts above 2.61 and ends at 2.11.
        m_Correndo = m_VelSuave > c || (m_Correndo && m_VelSuave > c - 0.5f);
        m_Mistura->tracks[k_Correndo].speed = std::clamp(m_VelSuave / std::max(m_VelCorrer, 0.5f), 0.6f, 1.3f);
    } else {
        m_Correndo = false;
    }
}

// Feet on the ground

float PassageiroDeMoto::Suave(float x) {
    const float c = math::clamp01(x);
    return c * c * (3 - 2 * c);
}

// Fifth-degree ease from 0 to 1 whose speed and acceleration are both zero at the ends; Suave only
// brings the speed to zero.
float PassageiroDeMoto::S5(float x) {
    const float c = math::clamp01(x);
    return c * c * c * (c * (6 * c - 15) + 10);
}

// Damped spring, critically damped when amortecimento is 1. Time is split into steps of about 10
// ms, at most eight, and taxa is updated before valor; both keep a stiff spring stable on uneven
// frames.
void PassageiroDeMoto::Mola(float& valor, float& taxa, float alvo, float rigidez, float amortecimento, float dt) {
    const int n = std::clamp(static_cast<int>(std::ceil(dt / 0.01f)), 1, 8);
    const float h = dt / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        taxa += h * ((alvo - valor) * rigidez - 2 * std::sqrt(rigidez) * amortecimento * taxa);
        valor += h * taxa;
    }
}

// While climbing, the weight falls from 1 to 0 between m_T 0.15 and 0.45; while getting off, it
// rises between 0.55 and 0.85.
float PassageiroDeMoto::PesoDosPesNoChao() const {
    switch (m_Atual) {
    case Modo::Esperando:
    case Modo::IndoAteAMoto:
    case Modo::Virando:
    case Modo::PondoCapacete:
    case Modo::TirandoCapacete:
    case Modo::Saindo:
    case Modo::Parado: return 1;
    case Modo::Subindo: return 1 - S5((m_T - 0.15f) / 0.3f);
    case Modo::Descendo: return S5((m_T - 0.55f) / 0.3f);
    default: return 0;
    }
}

PassageiroDeMoto::AlvoDoPe PassageiroDeMoto::AlvoDoPeDe(const Ref<Transform>& pe) {
    AlvoDoPe alvo;
    if (!pe) return alvo;
    const float plano = transform()->position().y;
    const Vec3 p = pe->position();
    // A foot up to 7 cm above the root is planted in full, one at 25 cm or more is mid-stride and
    // left alone, and 16 cm gives half.
    alvo.peso = 1 - S5((p.y - plano - 0.07f) / 0.18f);
    if (alvo.peso <= 0.001f) return alvo;
    const int n = Physics::raycastAll(p + Vec3::up() * 0.6f, Vec3::down(), m_Toques, 1.4f, Physics::kDefaultMask,
                                      Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const RayHit& h = m_Toques[i];
        if (!h.collider || h.collider->body() || Ignorar(h.collider) || h.normal.y < 0.5f) continue;
        alvo.altura = std::clamp(h.point.y - plano, -0.3f, 0.3f);
        alvo.normal = h.normal;
        return alvo;
    }
    alvo.peso = 0;
    return alvo;
}

void PassageiroDeMoto::AjustarOPe(const Ref<Transform>& coxa, const Ref<Transform>& canela, const Ref<Transform>& pe,
                                  float subida, Vec3 normal, float peso) {
    if (peso <= 0.001f || !coxa || !canela || !pe) return;
    if (std::abs(subida) > 0.0005f) {
        const Vec3 meio = (coxa->position() + pe->position()) / 2;
        // The hint lies beyond the knee on the side where it already bends, so the solver does not
        // flip the joint. A straight leg has no such side and uses the body's forward.
        Vec3 dobra = canela->position() - meio;
        dobra = dobra.lengthSquared() < 1e-8f ? transform()->forward() : dobra.normalized();
        const Vec3 dica = canela->position() + dobra * 0.3f;
        Vec3 alvo = pe->position() + Vec3::up() * subida;
        const float alcance =
            distance(coxa->position(), canela->position()) + distance(canela->position(), pe->position());
        const float atual = distance(pe->position(), coxa->position());
        // Targets up to P are reached exactly; beyond it the excess is squeezed into N, so the leg
        // nears full length without snapping straight. With a reach of 0.9 and a current 0.8, P is
        // 0.855 and a target at 0.9 ends near 0.882.
        float P = std::max(atual, 0.95f * alcance);
        const float d = distance(alvo, coxa->position());
        if (d > P) {
            const float N = std::max(0.995f * alcance, atual) - P;
            if (N > 0.0001f) P += N * (1 - std::exp(-(d - P) / N));
            alvo = coxa->position() + (alvo - coxa->position()) * (P / d);
        }
        PoseDaGarupa::DoisOssos(coxa, canela, pe, alvo, dica, peso);
    }
    const Quat q = Quat::fromTo(Vec3::up(), normal);
    const float a = angle(q, Quat::identity());
    if (a > 0.5f) {
        // The tilt to the slope is limited to 22 degrees: on a 44 degree slope half of the
        // rotation is applied.
        const Quat limitado = slerp(Quat::identity(), q, std::min(1.0f, 22 / a));
        pe->setRotation(slerp(Quat::identity(), limitado, peso) * pe->rotation());
    }
}

void PassageiroDeMoto::PesNoChao(float dt, float peso, bool podeBaixarOQuadril) {
    if (peso <= 0.001f || !m_PeE || !m_PeD || !m_CoxaE || !m_CoxaD) {
        // The spring keeps running back to 0 while the feet are off, so planting them again does
        // not start from an old drop.
        Mola(m_PelveDesce, m_PelveVel, 0, 160, 1, dt);
        return;
    }
    // Both feet are measured before the hips move, because moving the hips carries the feet along.
    const AlvoDoPe e = AlvoDoPeDe(m_PeE);
    const AlvoDoPe d = AlvoDoPeDe(m_PeD);
    // The hips follow the lower foot and are not raised above the clip, with a drop of at most 0.3
    // m.
    const float alvo = podeBaixarOQuadril ? std::max(std::min({e.altura * e.peso, d.altura * d.peso, 0.0f}), -0.3f) : 0;
    Mola(m_PelveDesce, m_PelveVel, alvo, 160, 1, dt);
    if (std::abs(m_PelveDesce) > 0.0005f && m_Quadril)
        m_Quadril->setPosition(m_Quadril->position() + Vec3::up() * (m_PelveDesce * peso));
    // The drop already carried the foot down, so it is taken off the lift. With ground at -0.1 m
    // left and 0 right and the hips settled at -0.1, the left foot needs no change and the right
    // one is lifted 0.1 m.
    AjustarOPe(m_CoxaE, m_CanelaE, m_PeE, e.altura - m_PelveDesce * peso, e.normal, e.peso * peso);
    AjustarOPe(m_CoxaD, m_CanelaD, m_PeD, d.altura - m_PelveDesce * peso, d.normal, d.peso * peso);
}

} // namespace KelsaUber
