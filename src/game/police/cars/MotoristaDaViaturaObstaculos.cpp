/*
 * Works out how fast the driver may go for what stands ahead, and how far to swing aside to pass
 * it. Obstaculos sweeps a sphere along the route, or straight along the aim, and turns the nearest
 * hit into a speed limit, leaving the sideways offset, its side and its expiry in members. Quinas
 * and FrenteColada are short checks at the nose. The sweeps share the buffer m_Hits, so a result
 * must be copied out before the next sweep runs.
 */
#include "game/police/cars/MotoristaDaViatura.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <cmath>

// The obstacle half of the chase driver: sphere casts ahead, the dodge, the corner whiskers and the blocked nose.

namespace ZavivuvAzuv {

namespace {

// As a returned speed it means that nothing ahead asks for braking.
constexpr float kMaior = std::numeric_limits<float>::max();

Vec3 direitaDe(Vec3 d) {
    return {d.z, 0, -d.x};
}

Vec3 girado(Vec3 d, float graus) {
    return Quat::angleAxis(graus, Vec3::up()) * d;
}

} // namespace

bool MotoristaDaViatura::Ignorar(const RayHit& hit) const {
    if (!hit.collider) return true;
    if (hit.collider->transform()->isChildOf(transform().get())) return true;
    return PertenceAoAlvo(*hit.collider);
}

bool MotoristaDaViatura::ParedeSolida(const RayHit& hit, float alturaMinima) const {
    // A normal.y below 0.5 is a face steeper than 60 degrees, so ramps pass as drivable, as do
    // colliders lower than alturaMinima.
    return hit.distance > 0 && !Ignorar(hit) && hit.normal.y < 0.5f && hit.collider->bounds().size().y >= alturaMinima;
}

// Returns alcance itself when no wall is met, so callers can compare two sides without a special
// case for open ground.
float MotoristaDaViatura::Livre(Vec3 origem, Vec3 dir, float alcance, Physics::NearbyStatics* perto) {
    const Probe esfera = Probe::sphere(origem, 0.5f);
    const Physics::Passing proprio{.body = m_Corpo.get()};
    const int n = perto ? Physics::sweepAll(esfera, dir, m_Hits, alcance, m_Mascara, Triggers::Ignore, proprio, *perto)
                        : Physics::sweepAll(esfera, dir, m_Hits, alcance, m_Mascara, Triggers::Ignore, proprio);
    float livre = alcance;
    for (int i = 0; i < n; ++i)
        if (ParedeSolida(m_Hits[size_t(i)], 0.7f)) livre = math::min(livre, m_Hits[size_t(i)].distance);
    return livre;
}

bool MotoristaDaViatura::FrenteColada(Vec3 pos) {
    const Ref<Transform> eu = transform();
    const Vec3 frente = eu->forward();
    const Vec3 origem = pos + Vec3::up() * 0.8f + frente * math::max(m_FrenteZ - 0.6f, 0.f);
    const int n = Physics::sweepAll(Probe::sphere(origem, 0.6f), frente, m_Hits, 1.6f, m_Mascara, Triggers::Ignore,
                                    {.body = m_Corpo.get()});
    for (int i = 0; i < n; ++i)
        if (ParedeSolida(m_Hits[size_t(i)], 0.7f)) return true;
    return false;
}

float MotoristaDaViatura::Quinas(Vec3 pos) {
    const Ref<Transform> eu = transform();
    const Vec3 frente = eu->forward(), direita = eu->right();
    const Vec3 base = pos + Vec3::up() * 0.8f + frente * math::max(m_FrenteZ - 0.5f, 0.f);
    const float lado = m_MeiaLargura - 0.3f;
    const float esquerda = Livre(base - direita * lado, (frente - direita * 0.8f).normalized(), 3, &m_PertoDoNariz);
    const float direitaLivre = Livre(base + direita * lado, (frente + direita * 0.8f).normalized(), 3, &m_PertoDoNariz);
    // A free whisker adds 0. With 1.5 of 3 free on the left and the right open, -0.9 * (-0.5 + 0)
    // gives 0.45, and equal sides cancel out.
    return math::clamp(-0.9f * ((esquerda / 3 - 1) + (1 - direitaLivre / 3)), -0.7f, 0.7f);
}

float MotoristaDaViatura::Obstaculos(Vec3 pos, Vec3 dirMira, float v, int projSeg) {
    const float agora = Time::now();
    const bool moto = EhMoto();
    // Looks as far as 0.8 s of travel plus the braking distance plus 8; at a standstill that 8 is
    // raised to 14.
    const float R = math::clamp(0.8f * v + v * v / (2 * Frenagem) + 8, 14.f, 130.f);
    const float r = 0.85f * m_MeiaLargura;
    const Vec3 alto = Vec3::up() * 0.9f;
    Vec3 atual = pos + alto + transform()->forward() * math::max(m_FrenteZ - r - 0.3f, 0.f);

    const bool direto = m_EmModoDireto || m_N < 2;
    float percorrido = 0, melhor = kMaior;
    Ref<Collider> colisor;
    Ref<RigidBody> corpo;
    Vec3 ponto;
    int proximo = projSeg + 1;
    for (int alvos = 0; alvos < 8 && percorrido < R; ++alvos) {
        Vec3 alvo;
        if (direto) {
            alvo = pos + dirMira * R + alto;
        } else {
            if (proximo >= m_N) break;
            alvo = m_Rota[size_t(proximo++)] + alto;
        }
        const Vec3 seg = alvo - atual;
        const float J = seg.length();
        if (J < 0.5f) {
            atual = alvo;
            continue;
        }
        const float lance = math::min(J, R - percorrido);
        // A car leaves static things to the navigation mesh, so it asks only among the bodies; a bike has no such
        // guard. Its own colliders it never counts.
        const int n = Physics::sweepAll(Probe::sphere(atual, r), seg / J, m_Hits, lance, m_Mascara, Triggers::Ignore,
                                        {.staticWorld = !moto, .body = m_Corpo.get()});
        for (int i = 0; i < n; ++i) {
            const RayHit& hit = m_Hits[size_t(i)];
            if (hit.distance <= 0 || Ignorar(hit)) continue;
            if (!hit.body && !(moto && ParedeSolida(hit, 0.5f))) continue;
            // Distances are summed over the legs, so a hit on a later leg compares fairly with one
            // on the first.
            if (percorrido + hit.distance < melhor) {
                melhor = percorrido + hit.distance;
                colisor = hit.collider;
                corpo = hit.body;
                ponto = hit.point;
            }
        }
        if (direto) break;
        percorrido += lance;
        atual = alvo;
    }

    if (!colisor) {
        m_TemObstaculo = false;
        // The dodge outlives its obstacle until m_DesvioAte, so one empty sweep does not swing the
        // car straight back.
        if (agora > m_DesvioAte) {
            m_DesvioAlvo = 0;
            m_LadoDoDesvio = 0;
        }
        return kMaior;
    }
    const float F = melhor;
    const float c = corpo ? dot(corpo->velocity(), dirMira) : 0;
    m_ObstaculoCol = colisor;
    m_TemObstaculo = true;
    m_ObstaculoDist = F;

    if (c > 3 && c > v - 3) {
        // It drives away almost as fast: keep a gap behind it.
        const float G = 0.3f * v + 6;
        return math::max(0.f, c + (F > G ? 1.f : F < G ? -1.f : 0.f) * std::sqrt(6 * math::abs(F - G)));
    }

    const Vec3 O = pos + alto;
    const float A = math::min(F + 6, 60.f);
    // The narrow look counts in full and the wide one 0.6, so a fully open side scores 1.6 * A.
    const float SL = Livre(O, girado(dirMira, -12), A) + 0.6f * Livre(O, girado(dirMira, -25), A);
    const float SR = Livre(O, girado(dirMira, 12), A) + 0.6f * Livre(O, girado(dirMira, 25), A);
    const Vec3 seu = corpo ? corpo->worldCenterOfMass() : ponto;
    const bool aDireita = dot(seu - pos, direitaDe(dirMira)) > 0;

    int lado;
    if (SL < 0.6f * SR) {
        lado = 1;
    } else if (aDireita) {
        lado = -1;
    } else {
        lado = SR < 0.6f * SL ? -1 : 1;
    }
    // A side once chosen holds while its time runs, and each pass renews that time, which stops
    // the car from wavering between sides.
    if (m_LadoDoDesvio != 0 && agora < m_DesvioAte) lado = m_LadoDoDesvio;
    m_LadoDoDesvio = lado;

    const Bounds caixa = colisor->bounds();
    const float h = 0.6f * math::max(caixa.extents.x, caixa.extents.z);
    float b;
    if (corpo) {
        b = math::clamp(m_MeiaLargura + h + 0.6f, 2.5f, 4.5f);
    } else {
        const float espaco = Livre(O, direitaDe(dirMira) * float(lado), 5);
        // Beside a static thing the offset must fit the free space on that side; under 0.4 it is
        // not worth steering for.
        b = math::min(math::min(m_MeiaLargura + h + 0.6f, 4.5f), espaco - m_MeiaLargura - 0.3f);
        if (b < 0.4f) b = 0;
    }
    // The offset grows as the obstacle nears: with R at 50, F at 45 gives half of b, and F at 20
    // or less all of it.
    m_DesvioAlvo = math::clamp(1.4f - F / R, 0.f, 1.f) * b * float(lado);
    m_DesvioAte = agora + 0.8f;

    // With room for the dodge and a clear enough side there is no braking; otherwise the limit is
    // the speed that can still be shed before the margin.
    if (b > 0 && (lado > 0 ? SR : SL) > 1.2f * A) return kMaior;
    const float margem = moto ? 2 : 4;
    return math::max(c, 0.f) + std::sqrt(2 * Frenagem * math::max(F - margem, 0.f));
}

} // namespace ZavivuvAzuv
