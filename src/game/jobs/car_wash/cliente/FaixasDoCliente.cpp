/*
 * Plans routes for the customer's vehicle along the traffic waypoints. Chegada finds the lane
 * passing the entrance and walks back through the links to a starting place, while Saida finds a
 * lane to join and follows it forwards. Both turn waypoints into segments with TrechoDe and accept
 * a link between lane and vehicle only if CaminhoLivre finds it clear. ChaoEm and CaminhoLivre
 * share the hit buffer s_Toques, so one's results must be finished with before the other runs.
 */
#include "game/jobs/car_wash/cliente/FaixasDoCliente.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/car_wash/cliente/ClienteDoLavaRapido.h"
#include "game/jobs/gps/RedeDeRuas.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace KelsaLavaRapido {

using KelsaMapa::RedeDeRuas;
using KelsaPersonagem::JogadorAtivo;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Bodies moved by physics are ignored by the path and ground checks, as they may be gone by the
// time the vehicle gets there.
bool Movel(const Ref<RigidBody>& corpo) {
    return corpo && !corpo->isKinematic();
}

} // namespace

bool FaixasDoCliente::Ligado(const Ponto& w) {
    return w && w->object()->activeInHierarchy();
}

// The connection to another lane is used only when the normal next waypoint is missing or switched
// off.
FaixasDoCliente::Ponto FaixasDoCliente::Seguinte(const Ponto& w) {
    if (!w) return nullptr;
    if (Ligado(w->nextWaypoint)) return w->nextWaypoint;
    if (Ligado(w->interConnectionWaypoint)) return w->interConnectionWaypoint;
    return nullptr;
}

// Builds the segment from `w` to its successor. `t` is emptied first, so a failure leaves no old
// data in it.
bool FaixasDoCliente::TrechoDe(const Ponto& w, Trecho& t) {
    t = {};
    if (!Ligado(w)) return false;
    const Ponto b = Seguinte(w);
    if (!b) return false;
    const Vec3 pa = w->KnownPosition(), pb = b->KnownPosition();
    const float len = Plano(pb - pa);
    // The lower bound also keeps the division by `len` below valid.
    if (len < 0.3f || len > 80) return false;
    t.A = w;
    t.B = b;
    t.PA = pa;
    t.PB = pb;
    t.Dir = (pb - pa).flat() / len;
    t.Len = len;
    return true;
}

Vec3 FaixasDoCliente::NoTrecho(const Trecho& t, float andado, float deslocamento) {
    const float s = std::clamp(andado + deslocamento, 0.0f, t.Len);
    const float f = t.Len > 0 ? std::clamp(s / t.Len, 0.0f, 1.0f) : 0.0f;
    return t.PA + (t.PB - t.PA) * f;
}

std::string FaixasDoCliente::NomeDa(const Ponto& w) {
    if (!w) return "-";
    const Ref<Transform> pai = w->transform()->parent();
    return pai ? pai->object()->name() : w->object()->name();
}

void FaixasDoCliente::Juntar(std::unordered_map<Qzt_Waypoint*, std::vector<Ponto>>& mapa, const Ponto& chave,
                             const Ponto& w) {
    mapa[chave.get()].push_back(w);
}

bool FaixasDoCliente::Ignorado(const Ref<Transform>& t, std::span<const Ref<Transform>> ignorar) {
    if (!t) return false;
    for (const Ref<Transform>& i : ignorar)
        if (i && (t == i || t->isChildOf(i.get()))) return true;
    return false;
}

// Height of the nearest fixed surface from 2 m above `p` to 3 m below it, or NaN when there is
// none. Callers must test with isnan, since comparisons with NaN are false.
float FaixasDoCliente::ChaoEm(Vec3 p, std::span<const Ref<Transform>> ignorar) {
    auto& toques = *s_Toques;
    const int n =
        Physics::raycastAll(p + Vec3::up() * 2, Vec3::down(), toques, 5, Physics::kDefaultMask, Triggers::Ignore);
    float melhor = kNaN, perto = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
        const RayHit& h = toques[size_t(i)];
        if (!h.collider || Movel(h.collider->body()) || Ignorado(h.collider->transform(), ignorar)) continue;
        // The nearest hit is picked by hand, without relying on the order of the buffer.
        if (h.distance < perto) {
            perto = h.distance;
            melhor = h.point.y;
        }
    }
    return melhor;
}

// Two checks: a sphere as wide as the vehicle swept along the path, then the ground followed step
// by step for kerbs and gaps.
bool FaixasDoCliente::CaminhoLivre(Vec3 de, Vec3 para, float largura, std::span<const Ref<Transform>> ignorar) {
    const float dist = Plano(para - de);
    if (dist < 0.2f) return true;
    const float r = std::max(largura / 2, 0.3f);
    const Vec3 dir = (para - de).flat() / dist;
    // The underside of the sphere is 0.3 m above the higher end, so low things pass beneath it and
    // are left to the ground check.
    const Vec3 origem{de.x, std::max(de.y, para.y) + r + 0.3f, de.z};
    auto& toques = *s_Toques;
    const int n =
        Physics::sweepAll(Probe::sphere(origem, r), dir, toques, dist, Physics::kDefaultMask, Triggers::Ignore);
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    for (int i = 0; i < n; ++i) {
        const RayHit& h = toques[size_t(i)];
        // Skips surfaces tilted less than about 45 degrees, things already overlapping at the
        // start, and movable bodies.
        if (!h.collider || h.normal.y > 0.7f || h.distance <= 0 || Movel(h.collider->body())) continue;
        const Ref<Transform> t = h.collider->transform();
        if (jogador && t && (t == jogador->transform() || t->isChildOf(jogador->transform().get()))) continue;
        if (Ignorado(t, ignorar)) continue;
        return false;
    }
    // The sweep's hits are no longer needed here; ChaoEm refills the same buffer.
    float antes = ChaoEm(de, ignorar);
    if (std::isnan(antes)) antes = de.y;
    for (float s = 1.5f; s <= dist; s += 1.5f) {
        const float f = s / dist;
        Vec3 q = de + (para - de) * f;
        const float h = ChaoEm(q, ignorar);
        // Each height is compared with the previous one, not with the start. A 10% ramp rises 0.15
        // m per step and passes, while a 0.4 m ledge or missing ground blocks the path.
        if (std::isnan(h) || std::abs(h - antes) > 0.3f) return false;
        antes = h;
    }
    return true;
}

// Finds the nearest lane from which the entrance can be reached. `virar` gets the point where the
// vehicle leaves the lane and `lado` the distance from lane to entrance; on failure they are
// `entrada` and 0.
bool FaixasDoCliente::FaixaEmFrente(Vec3 entrada, float largura, std::span<const Ref<Transform>> ignorar,
                                    std::span<const Ponto> pontos, Trecho& melhor, Vec3& virar, float& lado) {
    melhor = {};
    virar = entrada;
    lado = 0;
    if (pontos.empty()) return false;
    float melhorB = std::numeric_limits<float>::infinity();
    bool achou = false;
    for (const Ponto& w : pontos) {
        if (!w) continue;
        const Vec3 pw = w->KnownPosition();
        if (std::abs(pw.y - entrada.y) > 3 || Plano(pw - entrada) > 90) continue;
        Trecho t;
        if (!TrechoDe(w, t)) continue;
        const Vec3 p = RedeDeRuas::ProjetarNoSegmento(entrada, t.PA, t.PB);
        const float b = Plano(p - entrada);
        // A lane no nearer than the best one is dropped here, before the costly path check.
        if (b > 20 || b >= melhorB || std::abs(p.y - entrada.y) > 2.5f) continue;
        // The turn starts before the entrance, earlier when the lane is farther: 5 m away gives 6
        // m, held between 3 and 10.
        const float o = std::clamp(0.8f * b + 2, 3.0f, 10.0f);
        const float s = std::clamp(dot(p - t.PA, t.Dir) - o, 0.0f, t.Len);
        const Vec3 ponto = NoTrecho(t, s, 0);
        if (!CaminhoLivre(ponto, entrada, largura, ignorar)) continue;
        melhor = t;
        virar = ponto;
        melhorB = b;
        lado = b;
        achou = true;
    }
    return achou;
}

// Gives the driving direction of that lane, or a zero vector when no lane qualifies.
Vec3 FaixasDoCliente::SentidoEmFrente(Vec3 entrada, float largura, float& lado) {
    const std::vector<Ponto> pontos = RedeDeRuas::WaypointsLigados();
    Trecho t;
    Vec3 virar;
    if (!FaixaEmFrente(entrada, largura, {}, pontos, t, virar, lado)) return {};
    return t.Dir;
}

// Builds a route that ends at the turning point and starts roughly `minimo` to `maximo` metres
// back along the lanes. It makes up to 14 random walks and prefers a starting place the camera
// can't see. The route stops on the lane; the entrance itself is not added.
bool FaixasDoCliente::Chegada(Vec3 entrada, float largura, float minimo, float maximo,
                              const std::function<bool(Vec3)>& serve, std::vector<Vec3>& rota, Vec3& nascer,
                              float& rumo, std::string& conta) {
    rota.clear();
    nascer = entrada;
    rumo = 0;
    conta.clear();
    const std::vector<Ponto> pontos = RedeDeRuas::WaypointsLigados();
    Trecho t;
    Vec3 virar;
    float lado = 0;
    if (!FaixaEmFrente(entrada, largura, {}, pontos, t, virar, lado)) return false;

    // Waypoints point only forwards, so the links are turned round here to allow walking against
    // the traffic.
    std::unordered_map<Qzt_Waypoint*, std::vector<Ponto>> antes;
    for (const Ponto& w : pontos) {
        if (!w) continue;
        if (Ligado(w->nextWaypoint)) Juntar(antes, w->nextWaypoint, w);
        if (Ligado(w->interConnectionWaypoint)) Juntar(antes, w->interConnectionWaypoint, w);
    }

    std::vector<Ponto> melhor, andar;
    float melhorComprimento = 0;
    bool melhorVisivel = false;
    std::unordered_set<Qzt_Waypoint*> visto;
    for (int tentativa = 0; tentativa < 14; ++tentativa) {
        const float alvo = Random::range(minimo, maximo);
        andar.assign(1, t.A);
        visto.clear();
        // Both ends of the entrance segment are marked as visited, so the walk can't loop back
        // through it.
        visto.insert(t.A.get());
        visto.insert(t.B.get());
        float comprimento = Plano(virar - t.PA);
        Ponto atual = t.A;
        while (comprimento < alvo) {
            const auto it = antes.find(atual.get());
            if (it == antes.end() || it->second.empty()) break;
            Ponto proximo;
            // Up to four random draws look for an unvisited predecessor at a similar height. If
            // none fits, the walk ends there and its length is judged below.
            for (int i = 0; i < 4; ++i) {
                const Ponto& c = it->second[size_t(
                    std::min<int>(int(Random::value() * float(it->second.size())), int(it->second.size()) - 1))];
                if (visto.contains(c.get())) continue;
                if (std::abs(c->KnownPosition().y - atual->KnownPosition().y) > 3) continue;
                proximo = c;
                break;
            }
            if (!proximo) break;
            visto.insert(proximo.get());
            andar.push_back(proximo);
            comprimento += Plano(proximo->KnownPosition() - atual->KnownPosition());
            atual = proximo;
        }
        // A walk cut short still counts from 60% of the minimum: with 100 m asked for, 60 is
        // enough.
        if (comprimento < 0.6f * minimo) continue;
        const Vec3 candidato = andar.back()->KnownPosition();
        if (serve && !serve(candidato)) continue;
        const bool visivel = ClienteDoLavaRapido::Visivel(candidato);
        // The first usable walk is kept, and only a hidden one may replace a visible one. Finding
        // a hidden one ends the search.
        if (melhor.empty() || (melhorVisivel && !visivel)) {
            melhor = andar;
            melhorComprimento = comprimento;
            melhorVisivel = visivel;
        }
        if (!visivel) break;
    }
    if (melhor.empty()) return false;

    // The walk went from the entrance outwards; the vehicle drives it the other way.
    std::reverse(melhor.begin(), melhor.end());
    for (const Ponto& w : melhor) rota.push_back(w->KnownPosition());
    if (Plano(virar - rota.back()) > 0.5f) rota.push_back(virar);
    nascer = rota.front();
    // With a single point there is no next one to face, so the heading is taken towards the
    // entrance.
    const Vec3 d = rota.size() > 1 ? rota[1] - rota[0] : entrada - rota[0];
    rumo = Plano(d) < 0.01f ? 0 : ClienteDoLavaRapido::Rumo(d);
    conta = fmt::format("faixa '{}' a {:.1f} m da entrada, {:.0f} m pelas faixas{}", NomeDa(t.A), lado,
                        melhorComprimento, melhorVisivel ? " (nasce na vista da camera)" : "");
    return true;
}

// Picks a lane to join from `de`, then follows it for about `comprimento` metres. The route begins
// with `de` itself, which callers that already hold that point must skip.
bool FaixasDoCliente::Saida(Vec3 de, Vec3 frente, float largura, float comprimento,
                            std::span<const Ref<Transform>> ignorar, std::vector<Vec3>& rota, std::string& conta) {
    rota.clear();
    conta.clear();
    Vec3 h = frente.flat();
    h = h.lengthSquared() < 0.0001f ? Vec3::forward() : h.normalized();
    const std::vector<Ponto> pontos = RedeDeRuas::WaypointsLigados();
    if (pontos.empty()) return false;
    Trecho melhor;
    Vec3 juntar;
    float melhorD = 0, melhorNota = std::numeric_limits<float>::infinity();
    bool achou = false;
    for (const Ponto& w : pontos) {
        if (!w) continue;
        const Vec3 pw = w->KnownPosition();
        if (std::abs(pw.y - de.y) > 3 || Plano(pw - de) > 90) continue;
        Trecho t;
        if (!TrechoDe(w, t)) continue;
        const Vec3 p = RedeDeRuas::ProjetarNoSegmento(de, t.PA, t.PB);
        const float d = Plano(p - de);
        if (d > 22 || std::abs(p.y - de.y) > 2.5f) continue;
        const float m = dot(h, t.Dir);
        // Refuses lanes more than about 110 degrees away from where the vehicle faces.
        if (m < -0.35f) continue;
        // Distance plus a penalty for turning, lowest wins. A lane 6 m away in the same direction
        // scores 6 and beats one 3 m away with m = -0.2, which scores 6.6.
        const float nota = d + 3 * (1 - m);
        if (!(nota < melhorNota)) continue;
        // Joins the lane further on, not straight across: 7 m ahead for a lane 5 m away, held
        // between 4 and 12 and within the segment.
        const float s = std::clamp(dot(p - t.PA, t.Dir) + std::clamp(0.8f * d + 3, 4.0f, 12.0f), 0.0f, t.Len);
        const Vec3 ponto = NoTrecho(t, s, 0);
        if (!CaminhoLivre(de, ponto, largura, ignorar)) continue;
        melhor = t;
        juntar = ponto;
        melhorD = d;
        melhorNota = nota;
        achou = true;
    }
    if (!achou) return false;
    rota.push_back(de);
    rota.push_back(juntar);
    float andado = Plano(juntar - de);
    std::unordered_set<Qzt_Waypoint*> visto{melhor.A.get()};
    // Stops at the wanted length, at a lane that ends, or on meeting a waypoint again, which keeps
    // a circular lane from looping for ever.
    for (Ponto w = melhor.B; w && andado < comprimento && !visto.contains(w.get()); w = Seguinte(w)) {
        visto.insert(w.get());
        const Vec3 p = w->KnownPosition();
        const float e = Plano(p - rota.back());
        // Points closer than 0.5 m to the last one kept are left out, so the route has no tiny
        // segments.
        if (e >= 0.5f) {
            rota.push_back(p);
            andado += e;
        }
    }
    conta = fmt::format("faixa '{}' a {:.1f} m, {} pontos, {:.0f} m", NomeDa(melhor.A), melhorD, rota.size(), andado);
    // Joining a lane is not enough: at least one waypoint beyond the joining point is needed to
    // drive on to.
    return rota.size() > 2;
}

} // namespace KelsaLavaRapido
