/*
 * Rides a patrol bike frame by frame and watches for the player breaking rules. The leader follows
 * waypoints and records where it has been; the wing reads that trail from its partner's component
 * and holds a slot on it. Both roles reduce their situation to a target point and a speed limit,
 * which Dirigir turns into throttle, steering and brake. NaFrente leaves its two obstacle limits
 * in members that Contornar then reads, so the first must run before the second. A catch in
 * Flagrante takes the bike, and a partner still patrolling, into the chase.
 */
#include "game/police/bikes/PatrulhaDaMotoPolicial.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/blitz/Blitz.h"
#include "game/police/pursuit/Infracoes.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"

namespace ZavivuvAzuv {
namespace {

Static<int> s_Flagrantes;
// Marks the layer as not looked up yet. Another negative value in the cache means the lookup found
// no such layer, and Sinal then sets no limit.
constexpr int kNaoProcurada = -2;
Static<int> s_CamadaDoSinal{kNaoProcurada};

constexpr float kSemLimite = std::numeric_limits<float>::max();

// A nearly vertical or null vector gives zero instead of being divided by a tiny length, so
// callers that need a heading must allow for a zero result.
Vec3 Plano(Vec3 v) {
    const Vec3 plano = v.flat();
    return plano.length() < 0.00001f ? Vec3() : plano.normalized();
}

} // namespace

int PatrulhaDaMotoPolicial::Flagrantes() {
    return *s_Flagrantes;
}

void PatrulhaDaMotoPolicial::Zerar() {
    *s_Flagrantes = 0;
}

// A null waypoint gives null, so the end of a lane passes through m_Depois into m_Alvo, where
// Lider brakes for it.
Ref<Qzt_Waypoint> PatrulhaDaMotoPolicial::Seguinte(Ref<Qzt_Waypoint> ponto) {
    if (!ponto) return nullptr;
    const Ref<Qzt_Waypoint> proximo = ponto->nextWaypoint, desvio = ponto->interConnectionWaypoint;
    if (proximo && desvio) return Random::range(0, 3) == 1 ? desvio : proximo;
    return proximo ? proximo : desvio;
}

// A bike without a partner counts as leader, whichever side of the pair it had.
bool PatrulhaDaMotoPolicial::EhLider() const {
    return !m_Moto || m_Moto->LadoNaDupla == 0 || !m_Moto->Parceira;
}

// The waypoint after the target is drawn here and kept, because Seguinte is random at a junction:
// the aim in Lider and the bend check must agree on one branch. The old trail is dropped so that a
// wing does not follow the previous route.
void PatrulhaDaMotoPolicial::Comecar(Ref<Qzt_Waypoint> ponto) {
    m_Alvo = ponto;
    m_Depois = Seguinte(ponto);
    m_RastroIni = m_RastroQtd = 0;
}

void PatrulhaDaMotoPolicial::onCreate() {
    m_Moto = get<MotoDaPolicia>();
}

// Trail and timers start afresh, but m_Alvo and m_Depois are kept, so a bike enabled again goes on
// along its route.
void PatrulhaDaMotoPolicial::onEnable() {
    m_RastroIni = m_RastroQtd = 0;
    Presa = 0;
    m_Retida = m_Contornando = 0;
    m_Vendo = 0;
}

void PatrulhaDaMotoPolicial::onUpdate() {
    if (!m_Moto || m_Moto->ModoAtual() != MotoDaPolicia::Modo::Patrulha) return;
    const float dt = Time::delta();
    if (EhLider())
        Lider(dt);
    else
        Ala(dt);
    Flagrante();
}

void PatrulhaDaMotoPolicial::Lider(float dt) {
    const Vec3 P = transform()->position();
    const float v = m_Moto->VelocidadeFrente();
    const Vec3 frente = Plano(transform()->forward());
    // Drops waypoints that are reached (within twice their radius, at least 3.5 m) or that lie
    // behind within 9 m, which keeps the bike from turning back for one it cut past. Four per
    // frame at most, so a tight ring of waypoints cannot hold the loop.
    for (int passo = 0; passo < 4 && m_Alvo; ++passo) {
        const Vec3 ate = (m_Alvo->KnownPosition() - P).flat();
        const float d = ate.length();
        const bool perto = d <= math::max(2 * m_Alvo->radius, 3.5f);
        const bool passou = d <= 9 && dot(ate, frente) < 0;
        if (!perto && !passou) break;
        m_Alvo = m_Depois;
        m_Depois = Seguinte(m_Alvo);
    }
    // Out of route: full brake, and Presa grows so that the manager can recall the pair.
    if (!m_Alvo) {
        m_Moto->Sobrepor(0, 0, 1);
        Presa += dt;
        return;
    }
    // The aim lies farther ahead the faster the bike goes: 5 m at rest, 12 m at 10 m/s, 16 m from
    // 15 m/s up.
    const float L = math::clamp(0.8f * math::abs(v) + 4, 5.f, 16.f);
    const Vec3 A = m_Alvo->KnownPosition();
    const Vec3 B = m_Depois ? m_Depois->KnownPosition() : A + frente * 10;
    const Vec3 paraA = (A - P).flat();
    const float distA = paraA.length();
    Vec3 C;
    // While A is farther than L the aim lies on the straight line to it. Nearer, what is left of L
    // is spent on the way from A to B, which rounds the corner: with L at 12 and A 5 m away, the
    // aim is 7 m past A, or at B if that comes first.
    if (distA >= L || !m_Depois) {
        C = P + Plano(paraA) * L;
    } else {
        const Vec3 AB = (B - A).flat();
        C = A + Plano(AB) * math::min(L - distA, AB.length());
    }
    // Within a metre of A the direction to it swings wildly, so the lane's own direction serves
    // for the sideways offset.
    const Vec3 h = distA > 1 ? Plano(paraA) : Plano(B - A);
    const float caminho = math::min(math::min(VelocidadeDePatrulha / 3.6f, CurvaAFrente(P)), Sinal(P, math::abs(v)));
    float desvio = 0;
    const float obstaculo = Contornar(NaFrente(P, math::abs(v), nullptr), caminho, v, dt, desvio);
    // For h = (0, 0, 1) the offset vector is (-1, 0, 0), the left side, so LadoNaFaixa and a
    // positive desvio both push left.
    const Vec3 T = C + Vec3(-h.z, 0, h.x) * (LadoNaFaixa + desvio);
    const float limite = math::min(caminho, obstaculo);
    Dirigir(T, limite, dt);
    Gravar(P);
}

void PatrulhaDaMotoPolicial::Ala(float dt) {
    const Ref<MotoDaPolicia> lider = m_Moto->Parceira;
    const Ref<PatrulhaDaMotoPolicial> dele = lider ? lider->Patrulha() : nullptr;
    // Without a patrolling leader there is no trail to follow, so the wing brakes where it is.
    if (!lider || !dele || lider->ModoAtual() != MotoDaPolicia::Modo::Patrulha) {
        m_Moto->Sobrepor(0, 0, 0.8f);
        return;
    }
    const Vec3 P = transform()->position();
    const float v = m_Moto->VelocidadeFrente();
    Vec3 S1, D1;
    // S1 is the slot the wing should occupy now and sets its speed. A trail still too short gives
    // a point straight behind the leader instead.
    if (!dele->PontoNoRastro(DistanciaDaAla, S1, D1)) {
        D1 = Plano(lider->transform()->forward());
        S1 = lider->transform()->position() - DistanciaDaAla * D1;
    }
    // S2 is the point to steer at, b metres ahead of the slot but at least 1 m behind the leader.
    // With the default 7 m: at rest b is 4, so 3 m behind him; at 10 m/s b is 9, so 1 m.
    const float b = math::clamp(0.6f * math::abs(v) + 3, 4.f, 12.f);
    Vec3 S2, D2;
    if (!dele->PontoNoRastro(math::max(DistanciaDaAla - b, 1.f), S2, D2)) {
        S2 = lider->transform()->position();
        D2 = Plano(lider->transform()->forward());
    }
    if (D1.lengthSquared() <= 0.1f) D1 = Plano(transform()->forward());
    // The error along the trail corrects the leader's speed: 5 m behind the slot adds 3.5 m/s, and
    // the correction stays between -4 and +6. By default the cap is 60 km/h, above the cruising
    // 42, so a wing left behind can catch up.
    const float e = 0.7f * dot((S1 - P).flat(), D1);
    const float caminho = math::min(math::max(lider->VelocidadeFrente() + math::clamp(e, -4.f, 6.f), 0.f),
                                    (VelocidadeDePatrulha + 18) / 3.6f);
    float desvio = 0;
    // The wing goes wherever its leader went, past a standing car too.
    const float obstaculo = Contornar(NaFrente(P, math::abs(v), lider->Corpo()), kSemLimite, v, dt, desvio);
    // This vector points right. The trail already runs LadoNaFaixa left of the lane, so twice that
    // puts the wing the same distance right of it; desvio is to the left and is therefore
    // subtracted.
    const Vec3 T = S2 + Vec3(D2.z, 0, -D2.x) * (2 * LadoNaFaixa - desvio);
    const float limite = math::min(caminho, obstaculo);
    Dirigir(T, limite, dt);
}

// Chooses throttle and brake by the gap between limit and speed. At 10 m/s with a limit of 12 the
// gap is 2 and the throttle 0.8; with a limit of 7 it is -3 and the brake 0.6. Between -0.8 and
// -2.5 the bike just coasts, so small overshoots do not make it brake.
void PatrulhaDaMotoPolicial::Dirigir(Vec3 T, float vMax, float dt) {
    const float v = m_Moto->VelocidadeFrente();
    const float a = vMax - v;
    float acelerador, freio;
    if (a >= 0.3f) {
        acelerador = math::clamp(0.3f + 0.25f * a, 0.3f, 0.85f);
        freio = 0;
    } else if (a >= -0.8f) {
        acelerador = 0.15f;
        freio = 0;
    } else if (a >= -2.5f) {
        acelerador = freio = 0;
    } else {
        acelerador = 0.11f;
        freio = math::clamp(-a / 5, 0.3f, 1.f);
    }
    // Holds the bike on the brake at a stop; the small throttle of the bands above would make it
    // creep.
    if (vMax < 0.3f && math::abs(v) < 0.5f) {
        acelerador = 0;
        freio = 1;
    }
    const Vec3 local = transform()->inverseTransformPoint(T);
    float angulo;
    // A target behind has no useful arc, so the bike turns at full lock towards its side with
    // little throttle.
    if (local.z < 0) {
        angulo = m_Moto->EstercoGraus * (local.x >= 0 ? 1.f : -1.f);
        acelerador = math::min(acelerador, 0.35f);
    } else {
        // The steering angle of the arc through the target, from its sideways offset, the
        // wheelbase and the squared distance. The distance counts as at least 2.5 m, otherwise a
        // very near target would demand full lock.
        angulo = std::atan(2 * local.x * m_Moto->entreEixos /
                           math::square(math::max(std::sqrt(local.x * local.x + local.z * local.z), 2.5f))) *
                 math::kRadToDeg;
    }
    const float direcao =
        math::clamp(angulo / math::max(m_Moto->EstercoGraus * m_Moto->FatorPara(math::abs(v)), 1.f), -1.f, 1.f);
    m_Moto->Sobrepor(acelerador, direcao, freio);
    // Time counts as held up when the way allows more than 2 m/s and the bike still stands, so
    // waiting at a light does not count. Moving again pays it back twice as fast: 4 s are gone
    // after 2.
    if (vMax > 2 && math::abs(v) < 0.5f)
        Presa += dt;
    else
        Presa = math::max(Presa - 2 * dt, 0.f);
}

float PatrulhaDaMotoPolicial::CurvaAFrente(Vec3 P) const {
    float melhor = kSemLimite;
    float andado = 0;
    Vec3 anterior = P;
    Vec3 direcaoAntes;
    bool temAntes = false;
    Ref<Qzt_Waypoint> ponto = m_Alvo;
    for (int i = 0; i < 8 && ponto && andado < 40; ++i) {
        const Vec3 aqui = ponto->KnownPosition();
        const Vec3 trecho = (aqui - anterior).flat();
        const float comprimento = trecho.length();
        // The first step uses the branch already drawn; farther on the way straight ahead is
        // assumed, since those choices are not made yet.
        const Ref<Qzt_Waypoint> seguinte =
            i == 0 ? m_Depois : (ponto->nextWaypoint ? ponto->nextWaypoint : ponto->interConnectionWaypoint);
        if (comprimento < 0.3f) {
            ponto = seguinte;
            continue;
        }
        const Vec3 direcao = trecho / comprimento;
        if (temAntes) {
            const float theta = angle(direcaoAntes, direcao) * math::kDegToRad;
            if (theta > 0.05f) {
                // Bend radius is taken as leg length over turn angle, and the speed as the root of
                // 3.5 times it. A right angle (1.57 rad) onto a 10 m leg gives about 4.7 m/s.
                const float vc = math::max(std::sqrt(3.5f * math::clamp(comprimento, 5.f, 18.f) / theta), 3.5f);
                // A bend farther off allows more, by what braking at 3 m/s² sheds up to 2 m before
                // it: 4.7 m/s at 22 m gives about 11.9 now.
                melhor = math::min(melhor, std::sqrt(vc * vc + 6 * math::max(andado - 2, 0.f)));
            }
        }
        direcaoAntes = direcao;
        temAntes = true;
        andado += comprimento;
        anterior = aqui;
        ponto = seguinte;
    }
    return melhor;
}

float PatrulhaDaMotoPolicial::Sinal(Vec3 P, float v) const {
    // Looked up by name once, not in every frame.
    if (*s_CamadaDoSinal == kNaoProcurada) *s_CamadaDoSinal = Layers::find("Qzt_TrafficLight");
    const int camada = *s_CamadaDoSinal;
    if (camada < 0) return kSemLimite;
    RayHit toque;
    if (Physics::raycastAll(P + Vec3::up() * 0.9f, transform()->forward(), {&toque, 1}, v * v / 7 + 12,
                            Layers::bit(camada), Triggers::Hit, m_PertoDoSinal) == 0)
        return kSemLimite;
    // The speed from which 3.5 m/s² stops the bike 3 m short of the hit: 17 m away allows about
    // 9.9 m/s, and 3 m or less means stop.
    return std::sqrt(7 * math::max(toque.distance - 3, 0.f));
}

float PatrulhaDaMotoPolicial::NaFrente(Vec3 P, float v, Ref<RigidBody> ignorar) {
    const Vec3 frente = transform()->forward();
    const LayerMask mascara = Physics::kDefaultMask;
    // Only a body holds the pair up, so the static world is not asked; the ball starts inside the bike, whose own
    // shapes it only meets at no distance.
    const Probe bola = Probe::sphere(P + Vec3::up() * 0.9f + frente * 0.8f, 0.55f);
    const float alcance = v * v / 7 + 14;
    const Ref<RigidBody> propria = m_Moto ? m_Moto->Corpo() : nullptr;
    const int n = propria
                      ? Physics::sweepAllBodies(bola, frente, m_Toques, alcance, mascara, Triggers::Ignore, *propria)
                      : Physics::sweepAllBodies(bola, frente, m_Toques, alcance, mascara, Triggers::Ignore);
    m_LimiteParados = m_LimiteMoveis = kSemLimite;
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = m_Toques[size_t(i)];
        if (!toque.collider || !toque.body || toque.distance <= 0) continue;
        if (toque.collider->transform()->isChildOf(transform().get()) || toque.body == ignorar) continue;
        const float vl = math::max(dot(toque.body->velocity(), frente), 0.f);
        // g is the room beyond the wanted gap. At 8 m/s the gap is 6.5 m, so a standing car 12.5 m
        // away leaves 6 and allows 6 m/s. With negative room the limit drops below the speed of
        // the body ahead, and the gap opens again.
        const float g = toque.distance - (4.5f + 0.25f * v);
        const float limite = math::max(vl + math::sign(g) * std::sqrt(6 * math::abs(g)), 0.f);
        // Below 0.5 m/s a body counts as standing, and Contornar may go round it.
        float& deste = toque.body->velocity().lengthSquared() < 0.25f ? m_LimiteParados : m_LimiteMoveis;
        deste = math::min(deste, limite);
    }
    return math::min(m_LimiteParados, m_LimiteMoveis);
}

float PatrulhaDaMotoPolicial::Contornar(float limite, float resto, float v, float dt, float& desvio) {
    // A car parked in the lane would hold the pair there for good, and whatever comes up behind them with it. A car
    // held by a light within reach of its ray is waited for; farther back in a queue the bikes file past it.
    constexpr float k_Paciencia = 1, k_AoLado = 2.4f, k_Passo = 3, k_Duracao = 6;
    // Held means that a standing body is what slows the bike, while the way itself would allow
    // more than 3 m/s. A break in this restarts the wait.
    const bool retida =
        m_LimiteParados < k_Passo && m_LimiteParados <= m_LimiteMoveis && resto > k_Passo && math::abs(v) < k_Passo;
    m_Retida = retida ? m_Retida + dt : 0;
    if (m_Retida > k_Paciencia) m_Contornando = k_Duracao;
    m_Contornando = math::max(m_Contornando - dt, 0.f);
    desvio = m_Contornando > 0 ? k_AoLado : 0;
    if (m_Contornando <= 0) return limite;
    // Passing, the bike may creep at 3 m/s beside the standing body, but moving bodies keep their
    // full say.
    return math::min(m_LimiteMoveis, math::max(m_LimiteParados, k_Passo));
}

// The trail is a ring. Points closer than 1 m to the last are skipped, so a standing leader does
// not push the useful trail out; once full, the oldest gives way.
void PatrulhaDaMotoPolicial::Gravar(Vec3 P) {
    if (m_RastroQtd > 0) {
        const Vec3 ultimo = m_Rastro[size_t((m_RastroIni + m_RastroQtd - 1) % k_Rastro)];
        if (distance(ultimo, P) < 1) return;
    }
    if (m_RastroQtd < k_Rastro) {
        m_Rastro[size_t((m_RastroIni + m_RastroQtd) % k_Rastro)] = P;
        ++m_RastroQtd;
    } else {
        m_Rastro[size_t(m_RastroIni)] = P;
        m_RastroIni = (m_RastroIni + 1) % k_Rastro;
    }
}

// Walks back from the leader's present position, adding up the legs. For 7 m, with the newest
// point 0.5 m behind and the others 1 m apart, 6.5 m are used up after seven legs and the answer
// lies halfway along the eighth. False means the trail is too short; the outputs then hold the
// leader's own position and heading.
bool PatrulhaDaMotoPolicial::PontoNoRastro(float atras, Vec3& ponto, Vec3& direcao) const {
    ponto = transform()->position();
    direcao = Plano(transform()->forward());
    if (m_RastroQtd < 2) return false;
    float soma = 0;
    Vec3 novo = transform()->position();
    for (int i = m_RastroQtd - 1; i >= 0; --i) {
        const Vec3 velho = m_Rastro[size_t((m_RastroIni + i) % k_Rastro)];
        const float trecho = distance(novo, velho);
        if (trecho > 0.001f && soma + trecho >= atras) {
            ponto = lerp(novo, velho, math::clamp01((atras - soma) / trecho));
            direcao = (novo - velho).normalized();
            return true;
        }
        soma += trecho;
        novo = velho;
    }
    return false;
}

void PatrulhaDaMotoPolicial::Flagrante() {
    const float agora = Time::now();
    if (agora < m_Proximo) return;
    m_Proximo = agora + 0.25f;
    if (!OpcoesDoJogo::ViaturasLigadas() || CoordenadorDaPolicia::Perseguindo() || CoordenadorDaPolicia::EmTregua() ||
        Captura::Prendendo() || KelsaBlitz::Blitz::JogadorNaAbordagem()) {
        m_Vendo = 0;
        return;
    }
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!jogador) return;
    const Vec3 ondeEle = jogador->transform()->position();
    if (distance(transform()->position(), ondeEle) > Alcance || Infracoes::Atual().empty()) {
        m_Vendo = 0;
        return;
    }
    // The ray starts inside this bike's own colliders, which it therefore misses: walls are what it can meet.
    const Vec3 de = transform()->position() + Vec3::up() * 1.5f;
    const Vec3 para = ondeEle + Vec3::up();
    const auto toque = Physics::raycastBetween(de, para, Physics::kDefaultMask, Triggers::Ignore);
    // A hit within 5 m of the player still counts as seeing him, as does one on his own shapes or
    // the bike's.
    const bool visto = !toque || distance(toque->point, para) <= 5 ||
                       (toque->collider && (toque->collider->transform()->isChildOf(transform().get()) ||
                                            toque->collider->transform()->isChildOf(jogador->transform().get())));
    if (!visto) {
        m_Vendo = 0;
        return;
    }
    // A sighting adds the check interval, so the default 0.6 s takes three in a row (0.75); a
    // check that finds him hidden, out of range or without an infraction starts over.
    m_Vendo += 0.25f;
    if (m_Vendo >= SegundosParaFlagrar) Flagrar(jogador);
}

void PatrulhaDaMotoPolicial::Flagrar(Ref<SceneObject> jogador) {
    m_Vendo = 0;
    // The partner is fetched before the mode changes, so the wing is still reached whatever the
    // change does to the link.
    const Ref<MotoDaPolicia> parceira = m_Moto->Parceira;
    m_Moto->IniciarPerseguicao(jogador, 1.2f);
    if (parceira && parceira->ModoAtual() == MotoDaPolicia::Modo::Patrulha) parceira->IniciarPerseguicao(jogador, 1.2f);
    RadioDaPolicia::Relatar(jogador ? jogador->transform()->position() : transform()->position(), object()->name());
    ++*s_Flagrantes;
}

} // namespace ZavivuvAzuv
