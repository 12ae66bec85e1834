/*
 * Turns a route into throttle, brake and steering for a bike ridden by an NPC. Pilotar is called
 * step by step with the elapsed time: it moves m_Trecho along the route, takes a target from
 * PontoAdiante, and lowers a single speed limit for several reasons before comparing it with the
 * real speed. LivreNaDirecao supplies the free distances behind swerving, slowing and reversing.
 * Those distances and the bend limit are refreshed about ten times a second, so the members
 * holding them, the timers and the smoothed yaw must survive between calls.
 */
#include "engine/physics/Collider.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/jobs/gps/RedeDeRuas.h"
#include "game/people/ParceiroDoJogador.h"

// The partner rides the player's own bike to the chop shop: he follows the route with a point ahead, plans his speed
// for the bends, the gate and the end, steers round what blocks the way, and backs out of a wall.

namespace KelsaParceiro {

using KelsaMapa::RedeDeRuas;

namespace {

// A null raiz gives false; the root's own collider counts as well as those of its descendants.
bool AbaixoDe(const Ref<Collider>& c, const Ref<Transform>& raiz) {
    return raiz && c->transform() && (c->transform() == raiz || c->transform()->isChildOf(raiz.get()));
}

/// Signed degrees from `de` to `para` about the vertical, positive to the right.
float AnguloAssinado(Vec3 de, Vec3 para) {
    // With de = (0, 0, 1) and para = (1, 0, 0), cruz is 1 and the dot product 0, so the result is
    // +90. atan2 needs no unit vectors.
    const float cruz = de.z * para.x - de.x * para.z;
    return std::atan2(cruz, de.x * para.x + de.z * para.z) * math::kRadToDeg;
}

float Rumo(Vec3 f) {
    return std::atan2(f.x, f.z) * math::kRadToDeg;
}

float Aproximar(float de, float para, float passo) {
    return de < para ? std::min(de + passo, para) : std::max(de - passo, para);
}

} // namespace

// Returns the metres free along direcao, from 0 to alcance, counted from a start point 0.55 m out
// from the seat, not from the bike's centre. A direction with no horizontal part counts as fully
// free.
float ParceiroDoJogador::LivreNaDirecao(const Moto& moto, Vec3 direcao, float alcance) {
    Vec3 d = direcao.flat();
    if (d.lengthSquared() < 0.0001f) return alcance;
    d = d.normalized();
    const Vec3 banco = moto->PontoDoBancoParaManobra();
    const float base = moto->transform()->position().y;
    Vec3 origem = banco + d * 0.55f;
    origem.y = base + 0.55f * (banco.y - base);
    const Ref<RigidBody> corpo = moto->Controlador() ? moto->Controlador()->bikeReferences.BikeRb : Ref<RigidBody>();
    const auto ignorar = [&](const RayHit& h) {
        // A normal.y above 0.6 is ground tilted less than about 53 degrees, which may be ridden
        // over. The bike's own body and child colliders must be skipped, or it would block itself.
        return !h.collider || h.normal.y > 0.6f || (corpo && h.collider->body() == corpo) ||
               AbaixoDe(h.collider, moto->transform());
    };
    float livre = alcance;
    const int n = Physics::sweepAll(Probe::sphere(origem, 0.35f), d, m_BatidasDaFuga, alcance, ObstaculosDaMoto(),
                                    Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const RayHit& h = m_BatidasDaFuga[size_t(i)];
        if (ignorar(h)) continue;
        if (h.distance <= 0) return 0;
        livre = std::min(livre, h.distance);
    }
    // This ray runs back from the far end, so it also meets faces turned away from the bike. With
    // alcance 10, a hit after 3 m means 7 m free. The sweep's hits must be used up first, since
    // both queries fill m_BatidasDaFuga.
    const int m =
        Physics::raycastAll(origem + d * alcance, -d, m_BatidasDaFuga, alcance, ObstaculosDaMoto(), Triggers::Ignore);
    for (int i = 0; i < m; ++i) {
        const RayHit& h = m_BatidasDaFuga[size_t(i)];
        if (ignorar(h)) continue;
        livre = std::min(livre, std::max(alcance - h.distance, 0.0f));
    }
    return livre;
}

bool ParceiroDoJogador::PrecisaSairDeRe(const Moto& moto) {
    return LivreNaDirecao(moto, moto->BikeFlatForward(), 3) < 2.2f;
}

// Returns the point adiante metres along the route from p's projection on the current segment, and
// the metres left to the route's end. m_Rota must not be empty; Pilotar and VelocidadeDaCurva test
// that first.
std::pair<Vec3, float> ParceiroDoJogador::PontoAdiante(Vec3 p, float adiante) const {
    if (m_Rota.size() == 1) return {m_Rota[0], Plano(m_Rota[0] - p)};
    const int k = std::clamp(m_Trecho, 0, int(m_Rota.size()) - 2);
    const Vec3 q = RedeDeRuas::ProjetarNoSegmento(p, m_Rota[size_t(k)], m_Rota[size_t(k) + 1]);
    float falta = Plano(m_Rota[size_t(k) + 1] - q);
    for (size_t i = size_t(k) + 1; i + 1 < m_Rota.size(); ++i) falta += Plano(m_Rota[i + 1] - m_Rota[i]);
    Vec3 de = q;
    for (size_t i = size_t(k) + 1; i < m_Rota.size(); ++i) {
        const float trecho = Plano(m_Rota[i] - de);
        // With adiante 10 and 4 m left on this segment, the search goes on 6 m into the next one.
        if (adiante <= trecho)
            return {de + (m_Rota[i] - de) * math::clamp(adiante / std::max(trecho, 0.001f), 0.0f, 1.0f), falta};
        adiante -= trecho;
        de = m_Rota[i];
    }
    return {m_Rota.back(), falta};
}

// Bends are read from points 2.5 m apart along the route, each compared with its neighbours 5 m
// and 7.5 m away on both sides; the slower of the two results counts.
float ParceiroDoJogador::VelocidadeDaCurva(Vec3 p) {
    if (m_Rota.empty()) return k_VelocidadeDeFuga;
    for (size_t i = 0; i < m_PontosDaCurva.size(); ++i) m_PontosDaCurva[i] = PontoAdiante(p, 2.5f * float(i)).first;
    float limite = k_VelocidadeDeFuga;
    const int n = int(m_PontosDaCurva.size());
    for (int m = 2; m <= 23; ++m) {
        float b = k_VelocidadeDeFuga;
        for (const int s : {2, 3}) {
            if (m - s < 0 || m + s >= n) continue;
            const Vec3 antes = m_PontosDaCurva[size_t(m - s)], meio = m_PontosDaCurva[size_t(m)],
                       depois = m_PontosDaCurva[size_t(m + s)];
            const Vec3 a = (meio - antes).flat(), c = (depois - meio).flat();
            // Samples beyond the route's end fall on its last point, leaving arms too short to
            // give a direction.
            if (a.length() < 1 || c.length() < 1) continue;
            const float theta = math::acosDeg(dot(a.normalized(), c.normalized()));
            if (theta <= 12) continue;
            // The arm over the sine of half the turn serves as a radius r, and v = sqrt(r *
            // k_AceleracaoNaCurva). A 60 degree turn over 5 m arms gives r = 5 / 0.5 = 10 m.
            float v =
                math::clamp(std::sqrt(float(s) * 2.5f / std::max(std::sin(theta * 0.5f / math::kRadToDeg), 0.05f) *
                                      k_AceleracaoNaCurva),
                            3.8f, k_VelocidadeDeFuga);
            if (theta > 100) v = std::min(v, 5.5f - 1.7f * math::clamp((theta - 100) / 50, 0.0f, 1.0f));
            b = std::min(b, v);
        }
        // The speed from which braking at k_FreadaDaFuga still gets down to b at the bend, m * 2.5
        // metres away: v² = b² + 2ad. A far bend therefore limits him less than a near one.
        if (b < k_VelocidadeDeFuga) limite = std::min(limite, std::sqrt(b * b + 2 * k_FreadaDaFuga * float(m) * 2.5f));
    }
    return limite;
}

void ParceiroDoJogador::Pilotar(const Moto& moto, float dt) {
    if (m_Rota.empty()) return moto->ComandarNpc(0, 1, 0);
    const Vec3 pos = moto->transform()->position();
    const float v = Velocidade(moto);
    const float rumo = moto->Rumo();
    const Vec3 f = Quat::angleAxis(rumo, Vec3::up()) * Vec3::forward();
    const float agora = Time::now();

    // A segment is left when it has no length, when he is past its end, or within 4 m of it. The
    // index never goes back, and stops at the last segment so that PontoAdiante still has one to
    // project on.
    while (m_Trecho < int(m_Rota.size()) - 2) {
        const Vec3 a = m_Rota[size_t(m_Trecho)], b = m_Rota[size_t(m_Trecho) + 1];
        const Vec3 ab = (b - a).flat();
        const bool degenerado = ab.length() < 0.01f;
        const bool alem = !degenerado && dot((pos - a).flat(), ab) > ab.lengthSquared();
        if (!degenerado && !alem && Plano(pos - b) >= 4) break;
        ++m_Trecho;
    }

    const auto [adiante, falta] = PontoAdiante(pos, math::clamp(0.55f * v + 3, 4.5f, 16.0f));
    if (falta < m_ParaEm) {
        m_Estacionando = true;
        m_EstacionandoDesde = agora;
        return moto->ComandarNpc(0, 1, 0);
    }
    Vec3 dir = (adiante - pos).flat();
    dir = dir.lengthSquared() < 1e-6f ? f : dir.normalized();
    float angulo = AnguloAssinado(f, dir);

    if (m_SaidaDeRe || agora < m_ReAte) {
        if (m_SaidaDeRe && agora >= m_ReAte) m_ReAte = agora + 2.5f;
        const float atras = LivreNaDirecao(moto, -f, 1.6f);
        const float rumoAo = LivreNaDirecao(moto, dir, 4);
        // Backing ends when under 0.6 m is free behind, or when the target lies within 60 degrees
        // of the nose with more than 3.5 m open towards it.
        if (atras < 0.6f || (std::abs(angulo) < 60 && rumoAo > 3.5f) || agora >= m_ReAte) {
            m_SaidaDeRe = false;
            m_ReAte = -1;
            m_UltimaRe = agora;
            return moto->ComandarNpc(0, v > 0.3f ? 1.0f : 0.0f, 0);
        }
        // Full brake with no throttle is the order for backing. The steering is reversed because
        // in reverse the nose swings away from the side the wheel points to.
        return moto->ComandarNpc(0, 1, angulo < 0 ? 1.0f : -1.0f);
    }

    const float olhar = math::clamp(1.4f * v + 3, 3.5f, 34.0f);
    if (agora >= m_ProximoSensor) {
        m_ProximoSensor = agora + 0.1f;
        const float m = std::min(olhar, 10.0f);
        float r = LivreNaDirecao(moto, dir, m);
        m_DesvioQuer = 0;
        if (r < m - 0.05f)
            for (const float giro : {22.0f, -22.0f, 45.0f, -45.0f, 70.0f, -70.0f}) {
                const float w = LivreNaDirecao(moto, Quat::angleAxis(giro, Vec3::up()) * dir, m);
                // Small turns are tried first, and a later one must beat the best so far by 0.75
                // m. With 4 m ahead and 6 m at +22, the -22 side needs more than 6.75 m.
                if (w > r + 0.75f) {
                    m_DesvioQuer = giro;
                    if (w >= m - 0.05f) break;
                    r = w;
                }
            }
        // The range used is stored with the result: the speed changes before the next probe, and
        // the slowdown below must compare like with like.
        m_OlhadaNaFrente = std::max(olhar, 3.0f);
        m_LivreNaFrente = LivreNaDirecao(moto, f, m_OlhadaNaFrente);
    }
    m_Desvio = Aproximar(m_Desvio, m_DesvioQuer, 240 * dt);
    if (std::abs(m_Desvio) > 0.5f) angulo = AnguloAssinado(f, Quat::angleAxis(m_Desvio, Vec3::up()) * dir);

    const float rumoAgora = Rumo(f);
    if (!std::isnan(m_RumoAnteriorDaFuga)) {
        const float passou = agora - m_TempoDoRumoDaFuga;
        // NaN marks no earlier heading. A gap of 0.25 s or more is not used, so a pause cannot
        // pass for a yaw rate.
        if (passou > 0.0001f && passou < 0.25f) {
            const float guinada = math::deltaAngle(m_RumoAnteriorDaFuga, rumoAgora) / passou;
            m_GuinadaDaFuga += (guinada - m_GuinadaDaFuga) * math::clamp(1 - std::exp(-8 * passou), 0.0f, 1.0f);
        }
    }
    m_RumoAnteriorDaFuga = rumoAgora;
    m_TempoDoRumoDaFuga = agora;

    if (agora >= m_ProximaCurva) {
        m_ProximaCurva = agora + 0.1f;
        m_LimiteDaCurva = VelocidadeDaCurva(pos);
    }
    float limite = std::min(m_LimiteDaCurva, k_VelocidadeDeFuga);
    const float guinada = std::abs(m_GuinadaDaFuga) / math::kRadToDeg;
    // Sideways acceleration is speed times yaw rate, so dividing by the measured yaw gives the
    // speed this turn allows, though not below 4.
    if (guinada > 0.2f && v > 2) limite = std::min(limite, std::max(k_AceleracaoNaCurva / guinada, 4.0f));
    const float a = std::abs(angulo);
    if (a > 75)
        limite = std::min(limite, 3.8f);
    else if (a > 45)
        limite = std::min(limite, 5.0f);
    else if (a > 25)
        limite = std::min(limite, 8.5f);
    if (std::abs(m_Desvio) > 0.5f) limite = std::min(limite, 9.0f);
    limite = std::min(limite, std::max(std::sqrt(5 * std::max(falta - m_ParaEm, 0.0f)), 2.5f));
    if (m_PeloPortao && m_Rota.size() > 2) {
        // Taking off the last segment leaves the distance to the next-to-last point, where the
        // limit falls to sqrt(6.25) = 2.5. From 12 m before it, sqrt(36 + 6.25) allows 6.5.
        const float ultimo = Plano(m_Rota.back() - m_Rota[m_Rota.size() - 2]);
        limite = std::min(limite, std::sqrt(3 * std::max(falta - ultimo, 0.0f) + 6.25f));
    }
    if (m_LivreNaFrente < m_OlhadaNaFrente - 0.05f)
        limite = std::min(limite, std::max(std::sqrt(9 * std::max(m_LivreNaFrente - 1.8f, 0.0f)), 1.2f));

    if (m_LivreNaFrente < 1.3f && v < 2 && agora - m_UltimaRe > 1.5f) {
        m_ReAte = agora + 1.6f;
        return;
    }
    // Being slow for over 2.5 s also starts a reverse, except in the first 3 s of the ride or soon
    // after the last one. -1 means he is not slow.
    if (v < 0.7f) {
        if (m_DevagarDesde < 0) m_DevagarDesde = agora;
        if (agora - m_DevagarDesde > 2.5f && agora - m_FugaDesde > 3 && agora - m_UltimaRe > 2) {
            m_ReAte = agora + 1.4f;
            m_DevagarDesde = agora;
            return;
        }
    } else {
        m_DevagarDesde = -1;
    }

    m_DirecaoSuave = Aproximar(m_DirecaoSuave, math::clamp(angulo / 30, -1.0f, 1.0f), 4 * dt);
    float acelerador = 0, freio = 0;
    // With a limit of 10: at 8 the throttle is full, at 9.8 it holds 0.25, from 10 to 10.6 he
    // coasts, and at 11 he brakes with 0.75. The coasting band stops throttle and brake from
    // alternating.
    if (v < limite - 0.5f) {
        acelerador = math::clamp(0.35f * (limite - v) + 0.5f, 0.0f, 1.0f);
        if (a > 60) acelerador = std::min(acelerador, 0.35f);
    } else if (v < limite) {
        acelerador = 0.25f;
    } else if (v > limite + 0.6f) {
        freio = math::clamp(0.45f * (v - limite) + 0.3f, 0.0f, 1.0f);
    }
    if (moto->Controlador()) {
        const float empinada = moto->Controlador()->wheelieAngle;
        if (empinada > 10)
            acelerador = 0;
        else if (empinada > 5)
            acelerador *= 0.5f;
    }
    moto->ComandarNpc(acelerador, freio, m_DirecaoSuave);
}

} // namespace KelsaParceiro
