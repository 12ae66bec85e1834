/*
 * Builds the list of points the driver follows and turns it into an aim point and a corner speed.
 * CalcularRota fills m_Rota and m_N from the mesh path, from a detour that goes on ahead, or from
 * the player's own trail, and m_NoRastro records whether the trail was used. SeguirRota then finds
 * the car's place on that route, looks ahead along it for the aim, and lowers the allowed speed
 * for the bends to come. RetaLivre and CurvaAFrente answer separate questions about the way to a
 * point. m_Tmp and m_NavFrente are scratch space that CalcularRota and CurvaAFrente both
 * overwrite.
 */
#include "game/police/cars/MotoristaDaViatura.h"

#include "engine/physics/Collider.h"
#include "game/police/pursuit/RastroDoJogador.h"

#include <cmath>

// The route half of the chase driver: planning over the police navigation mesh and following it.

namespace ZavivuvAzuv {

namespace {

constexpr float kMaior = std::numeric_limits<float>::max();
constexpr AreaMask kRua = 1;

std::optional<NavHit> amostra(Vec3 ponto, float raio) {
    return Navigation::nearestPoint(ponto, raio);
}

// Tries the small radius first, so the wider reserve is searched just when nothing lies close by.
std::optional<NavHit> amostra(Vec3 ponto, float raio, float reserva) {
    if (std::optional<NavHit> hit = Navigation::nearestPoint(ponto, raio)) return hit;
    return Navigation::nearestPoint(ponto, reserva);
}

/// Signed turn from one horizontal leg to the next, degrees, positive to the right.
float giro(Vec3 a, Vec3 b) {
    return signedAngle(a.flat(), b.flat(), Vec3::up());
}

// Copies no more corners than the target holds; a longer path loses its far end.
int copiarCantos(const NavPath& path, std::span<Vec3> saida) {
    const int n = int(math::min(path.corners.size(), saida.size()));
    std::copy_n(path.corners.begin(), n, saida.begin());
    return n;
}

} // namespace

int MotoristaDaViatura::CopiarRastro(Vec3 de, float raio, std::span<Vec3> saida, int inicio, float& comprimento,
                                     bool malha) {
    return RastroDoJogador::CopiarDesde(de, raio, saida, inicio, comprimento, malha);
}

// Points past the capacity of m_Rota are dropped, and the route no longer counts as the player's
// trail.
void MotoristaDaViatura::CarregarRota(std::span<const Vec3> pontos) {
    m_N = int(math::min(pontos.size(), m_Rota.size()));
    std::copy_n(pontos.begin(), m_N, m_Rota.begin());
    m_NoRastro = false;
}

float MotoristaDaViatura::Comprimento(std::span<const Vec3> r, int n) {
    float total = 0;
    for (int i = 1; i < n; ++i) total += distance(r[size_t(i - 1)], r[size_t(i)]);
    return total;
}

// Sources are tried in order: for a bike the trail, off the mesh if need be; then, for a fast car
// facing the wrong way, a path from a point ahead; then the trail on the mesh; last the plain mesh
// path. If either end finds no mesh the route is emptied, while a failed path search leaves m_N as
// it was.
void MotoristaDaViatura::CalcularRota(float v) {
    const Vec3 p = transform()->position();
    if (EhMoto() && UsarRastro && RotaDaMotoPeloRastro(p)) return;

    const std::optional<NavHit> inicio = amostra(p, 4, 15);
    const std::optional<NavHit> fim = amostra(Destino, 6, 30);
    if (!inicio || !fim) {
        m_N = 0;
        return;
    }
    const Vec3 S = inicio->position, T = fim->position;
    if (!Navigation::findPath(S, T, m_Nav) || m_Nav.status == NavPath::Status::Invalid) return;
    m_RotaParcial = m_Nav.status == NavPath::Status::Partial;
    const int L = copiarCantos(m_Nav, m_Tmp);
    if (L < 2) return;

    // Going on ahead rather than turning round, where that is not much longer.
    if (m_Carro && v > 7) {
        const Vec3 perna = (m_Tmp[1] - m_Tmp[0]).flat();
        const Vec3 frente = transform()->forward();
        if (perna.lengthSquared() > 1 && angle(frente.flat(), perna) > 100) {
            const float P = Comprimento(m_Tmp, L);
            // The point ahead lies 1.2 s of travel away, held between 12 and 45: at v 20 it is 24
            // away.
            const std::optional<NavHit> A = amostra(p + frente * math::clamp(1.2f * v, 12.f, 45.f), 6);
            if (A && !Navigation::raycast(S, A->position) && Navigation::findPath(A->position, T, m_NavFrente) &&
                m_NavFrente.status == NavPath::Status::Complete) {
                const int d = int(m_NavFrente.corners.size());
                if (d >= 1 && d + 1 < k_PontosDaRota) {
                    const float comprimento = Comprimento(m_NavFrente.corners, d) + distance(S, A->position);
                    // The extra length allowed is twice the braking distance plus 15. With
                    // Frenagem at 8 and v at 20 that is 50 + 15, so a way round up to 65 longer
                    // than the path behind still wins.
                    if (comprimento < P + v * v / Frenagem + 15) {
                        m_Rota[0] = S;
                        std::copy_n(m_NavFrente.corners.begin(), d, m_Rota.begin() + 1);
                        m_N = d + 1;
                        AbrirEsquinas(m_Rota, m_N);
                        ++m_RotasEmFrente;
                        m_NoRastro = false;
                        return;
                    }
                }
            }
        }
    }

    m_NoRastro = false;
    if (UsarRastro) {
        const float P = Comprimento(m_Tmp, L);
        // The trail is written straight into m_Rota behind the car's own position. If it is
        // refused below, the mesh path still waiting in m_Tmp overwrites it.
        m_Rota[0] = p;
        float Lt = 0;
        const int c = CopiarRastro(p, 22, m_Rota, 1, Lt, true);
        // c counts the points copied after slot 0, so c is also the index of the last one, and c +
        // 2 leaves a slot for Destino. The trail may be longer than the mesh path: for P at 100,
        // up to 180.
        if (c >= 2 && c + 2 <= k_PontosDaRota && Lt <= 1.4f * P + 40) {
            const Vec3 ultimo = m_Rota[size_t(c)];
            if (distance(ultimo, Destino) > 1) {
                m_Rota[size_t(c + 1)] = Destino;
                m_N = c + 2;
            } else {
                m_N = c + 1;
            }
            m_RotaParcial = false;
            m_NoRastro = true;
            return;
        }
    }
    std::copy_n(m_Tmp.begin(), L, m_Rota.begin());
    m_N = L;
    AbrirEsquinas(m_Rota, m_N);
}

bool MotoristaDaViatura::RotaDaMotoPeloRastro(Vec3 p) {
    m_NoRastro = false;
    m_Rota[0] = p;
    float Lt = 0;
    // The trail may leave the mesh: a bike goes where he went.
    const int c = CopiarRastro(p, 22, m_Rota, 1, Lt, false);
    if (c <= 1 || c + 2 > k_PontosDaRota) return false;
    // The bike must first get to the trail, so the straight line to its first point, 0.8 above the
    // ground, may not meet a steep face, its own colliders and the target's aside.
    const Vec3 de = p + Vec3::up() * 0.8f, para = m_Rota[1] + Vec3::up() * 0.8f;
    if (const std::optional<RayHit> hit = Physics::raycastBetween(de, para, m_Mascara, Triggers::Ignore)) {
        if (!Ignorar(*hit) && hit->normal.y < 0.5f) return false;
    }
    // A long way round is refused: with Destino 20 away, a trail of more than 120 is dropped.
    if (Lt > 3 * distance(p, Destino) + 60) return false;
    if (distance(m_Rota[size_t(c)], Destino) > 1) {
        m_Rota[size_t(c + 1)] = Destino;
        m_N = c + 2;
    } else {
        m_N = c + 1;
    }
    m_RotaParcial = false;
    m_NoRastro = true;
    return true;
}

// Moves the inner points of a route away from the mesh edge, so that the car does not scrape the
// corners a shortest path hugs. The first and last points stay. Corners change in place, so each
// one is judged against its neighbour as already moved.
void MotoristaDaViatura::AbrirEsquinas(std::span<Vec3> r, int n) {
    for (int i = 1; i + 1 < n; ++i) {
        Vec3& canto = r[size_t(i)];
        const Vec3 a = (canto - r[size_t(i - 1)]).flat(), b = (r[size_t(i + 1)] - canto).flat();
        const float e = a.length(), f = b.length();
        if (e < 0.5f || f < 0.5f || e * f < 1e-15f) continue;
        if (angle(a / e, b / f) < 12) continue;
        // Incoming minus outgoing direction points to the outside of the turn: north then east
        // gives north-west, away from the inner corner.
        Vec3 fora = a / e - b / f;
        if (fora.lengthSquared() < 0.0001f) continue;
        fora = fora.normalized();

        const std::optional<NavHit> aqui = amostra(canto, 2);
        // A corner on area 1 is moved within kRua, so widening the turn does not carry it out into
        // another area.
        const AreaMask areas = aqui && aqui->area == 1 ? kRua : Navigation::kAllAreas;
        const std::optional<NavHit> borda = Navigation::nearestEdge(canto, areas);
        float F = borda ? borda->distance : 0;
        Vec3 escolhido = canto;
        const float alcance = math::min(math::min(e, f) * 0.5f, 8.f);
        // Steps outward by 1, up to half the shorter leg and at most 8, and stops at the first
        // mesh border. A step is taken up if it gains more than 0.2 of clearance over the best so
        // far.
        for (int k = 1; float(k) <= alcance; ++k) {
            const Vec3 candidato = canto + fora * float(k);
            if (Navigation::raycast(canto, candidato, areas)) break;
            const std::optional<NavHit> dela = Navigation::nearestEdge(candidato, areas);
            const float M = dela ? dela->distance : 0;
            if (M > F + 0.2f) {
                escolhido = candidato;
                F = M;
            }
        }
        canto = escolhido;
    }
}

// True when both ends lie near the mesh, no mesh border separates them and a ray 1.2 above it is
// clear. A hit within 5 of the far end still counts as clear.
bool MotoristaDaViatura::RetaLivre(Vec3 de, Vec3 para) {
    const std::optional<NavHit> a = amostra(de, 4), b = amostra(para, 4);
    if (!a || !b) return false;
    const AreaMask areas = a->area == 1 && b->area == 1 ? kRua : Navigation::kAllAreas;
    if (Navigation::raycast(a->position, b->position, areas)) return false;
    const Vec3 alto = Vec3::up() * 1.2f;
    const std::optional<RayHit> hit =
        Physics::raycastBetween(a->position + alto, b->position + alto, Physics::kDefaultMask, Triggers::Ignore);
    return !hit || distance(hit->point, b->position + alto) <= 5;
}

// Needs at least one point in m_Rota, since the last one is the default aim. vCabe must come in
// already set: it is lowered here, never raised, and motivo changes along with it.
Vec3 MotoristaDaViatura::SeguirRota(Vec3 pos, float v, int& melhor, float& dRestante, float& vCabe,
                                    const char*& motivo) {
    const int N = m_N;
    const std::span<const Vec3> R(m_Rota.data(), size_t(N));
    melhor = 0;
    float best = kMaior, tMelhor = 0;
    for (int i = 0; i + 1 < N; ++i) {
        const Vec3 seg = (R[size_t(i + 1)] - R[size_t(i)]).flat();
        const float comprimento2 = seg.lengthSquared();
        if (comprimento2 < 0.01f) continue;
        const float t = math::clamp(dot((pos - R[size_t(i)]).flat(), seg) / comprimento2, 0.f, 1.f);
        const float d2 = (pos - (R[size_t(i)] + (R[size_t(i + 1)] - R[size_t(i)]) * t)).flat().lengthSquared();
        // The strict comparison keeps the earlier segment on a tie, so a car level with a corner
        // still counts as before it.
        if (d2 < best) {
            melhor = i;
            best = d2;
            tMelhor = t;
        } else if (distance(R[size_t(i)], pos) > 60) {
            break;
        }
    }
    const int s = melhor, j = math::min(s + 1, N - 1);
    const Vec3 Q = R[size_t(s)] + (R[size_t(j)] - R[size_t(s)]) * tMelhor;

    dRestante = distance(Q, R[size_t(j)]);
    for (int k = s + 1; k + 1 < N; ++k) dRestante += distance(R[size_t(k)], R[size_t(k + 1)]);
    // Half the sideways distance from the route is added: 100 left to drive and 4 off the line
    // make 102.
    dRestante += std::sqrt(best) / 2;

    // L is how far along the route the aim lies, C the distance past which a sharp corner holds
    // it. At v 20 they are 17 and 14, so a corner between the two becomes the aim and a nearer one
    // is rounded.
    float L = math::clamp(0.6f * v + 5, 7.f, 35.f), C = math::max(0.7f * v, 9.f);
    if (EhMoto() && m_NoRastro) {
        L = math::clamp(0.45f * v + 3, 4.f, 30.f);
        C = math::max(0.6f * v, 6.f);
    }

    Vec3 mira = R[size_t(N - 1)];
    Vec3 atual = Q;
    float andado = 0, resta = L;
    for (int k = s + 1; k < N; ++k) {
        const float K = distance(atual, R[size_t(k)]);
        if (K >= resta) {
            mira = atual + (R[size_t(k)] - atual) * (resta / math::max(K, 0.0001f));
            break;
        }
        andado += K;
        if (andado > C && k + 1 < N) {
            const Vec3 a = (R[size_t(k)] - R[size_t(k - 1)]).flat(), b = (R[size_t(k + 1)] - R[size_t(k)]).flat();
            if (a.length() >= 0.1f && b.length() >= 0.1f && a.length() * b.length() >= 1e-15f && angle(a, b) > 35) {
                // Aims at a sharp corner rather than cutting it.
                mira = R[size_t(k)];
                break;
            }
        }
        // What is left of L goes on to the next leg; if the route ends first, the aim stays at its
        // last point.
        resta -= K;
        atual = R[size_t(k)];
        if (k + 1 >= N) break;
    }

    m_NC = 0;
    if (s + 2 < N) {
        const float H = v * v / (2 * Frenagem) + 40;
        float andou = 0;
        Vec3 de = Q;
        for (int k = s + 1; k + 1 < N && andou < H + 10 && m_NC < k_Cantos; ++k) {
            // The leg is added before the short-leg test, so points skipped below still count
            // towards the distance of later corners.
            andou += (R[size_t(k)] - de).flat().length();
            de = R[size_t(k)];
            const Vec3 a = (R[size_t(k)] - R[size_t(k - 1)]).flat(), b = (R[size_t(k + 1)] - R[size_t(k)]).flat();
            if (a.length() < 0.1f || b.length() < 0.1f) continue;
            const float theta = giro(a, b);
            if (math::abs(theta) > 1) {
                m_CantoS[size_t(m_NC)] = andou;
                m_CantoTh[size_t(m_NC)] = theta;
                ++m_NC;
            }
        }
        for (int i = 0; i < m_NC; ++i) {
            const float D = m_CantoS[size_t(i)];
            if (D < 1.5f || D > H) continue;
            float J = 0;
            // Signed turns within 8 either side are added together. Two bends of 20 and 25
            // degrees, 6 apart, count as one of 45, while a left and a right of equal size cancel
            // out.
            for (int k = 0; k < m_NC; ++k)
                if (math::abs(m_CantoS[size_t(k)] - D) <= 8) J += m_CantoTh[size_t(k)];
            if (math::abs(J) < 4) continue;
            const float g = math::abs(J) > 30 ? AderenciaNaEsquina : AderenciaLateral;
            // Treats the turn as an arc 16 long: 90 degrees gives a radius of about 10.2, and with
            // g at 8 an entry speed near 9.
            const float entrada = math::max(std::sqrt(16 / (math::abs(J) * math::kPi / 180) * g), 6.f);
            // The speed now from which braking still reaches the entry speed 3 before the corner.
            const float permitido = std::sqrt(2 * Frenagem * math::max(D - 3, 0.f) + entrada * entrada);
            if (vCabe > permitido) {
                vCabe = permitido;
                motivo = k_MotivoEsquina;
                m_EsquinaGiro = math::abs(J);
                m_EsquinaDist = D;
                m_EsquinaVEntrada = entrada;
            }
        }
    }
    return mira;
}

// Tells whether the way to the player leaves rumo by more than 25 degrees within about 90, and how
// far off that is. Legs are compared with rumo itself rather than with the leg before, so a slow
// bend adds up. With no trail and no path it answers true at distance 0.
bool MotoristaDaViatura::CurvaAFrente(Vec3 de, Vec3 rumo, Vec3 jogador, float& distancia) {
    distancia = 0;
    float comprimento = 0;
    int n = CopiarRastro(de, 10, m_Tmp, 0, comprimento, true);
    if (n < 2) {
        const std::optional<NavHit> a = amostra(de, 4), b = amostra(jogador, 8);
        if (!a || !b || !Navigation::findPath(a->position, b->position, m_NavFrente)) return true;
        n = copiarCantos(m_NavFrente, m_Tmp);
        if (n == 0) return false;
    }
    float andado = 0;
    Vec3 atual = de;
    for (int i = 0; i < n && andado < 90; ++i) {
        const Vec3 perna = (m_Tmp[size_t(i)] - atual).flat();
        // A short leg is skipped without moving atual, so several in a row join into one long
        // enough to judge.
        if (perna.length() < 0.5f) continue;
        if (angle(rumo.flat(), perna) > 25) {
            distancia = andado;
            return true;
        }
        andado += perna.length();
        atual = m_Tmp[size_t(i)];
    }
    return false;
}

} // namespace ZavivuvAzuv
