/*
 * Finds a walking path between two places round the customer's parked vehicle. CaixaNoChao
 * measures the vehicle as a box in its own axes, and Contorno works in those axes, listing the
 * straight line and the corner sequences from s_Rotas that don't cut through the box. The
 * candidates are sorted by length, and the first one that FaixasDoCliente::CaminhoLivre finds
 * clear in the world is used. The working lists are members refilled on each call, so calls must
 * not overlap.
 */
#include "game/jobs/car_wash/cliente/ClienteDoLavaRapido.h"

#include "engine/render/MeshRenderer.h"
#include "game/jobs/car_wash/cliente/FaixasDoCliente.h"

#include <algorithm>
#include <cmath>

// The walk goes round the customer's own vehicle, seen from above as a box, by its corners.

namespace KelsaLavaRapido {

// Built once, on first use: for each of the 4 corners, that corner alone and the runs of two and
// three corners in both directions, 20 in all.
const ClienteDoLavaRapido::Rotas& ClienteDoLavaRapido::s_Rotas() {
    static const Rotas rotas = [] {
        Rotas r;
        int k = 0;
        const auto por = [&](std::initializer_list<int> cantos) {
            int j = 0;
            // Wraps negative corners round as well: -1 becomes 3 and -2 becomes 2.
            for (const int c : cantos) r.seq[size_t(k)][size_t(j++)] = int8_t(((c % 4) + 4) % 4);
            r.tamanho[size_t(k++)] = j;
        };
        for (int i = 0; i < 4; ++i) {
            por({i});
            por({i, i - 1});
            por({i, i + 1});
            por({i, i - 1, i - 2});
            por({i, i + 1, i + 2});
        }
        return r;
    }();
    return rotas;
}

void ClienteDoLavaRapido::MontarAsRotas() {
    s_Rotas();
}

// Moves an inside point out through the nearest side, 0.05 beyond it. With half sizes 1.5 and 3,
// the point (1, 0) is 0.5 from the x side and goes to (1.55, 0).
Vec2 ClienteDoLavaRapido::Borda(Vec2 p, float hx, float hz) {
    if (hx - std::abs(p.x) < hz - std::abs(p.y))
        p.x = (hx + 0.05f) * (p.x >= 0 ? 1.0f : -1.0f);
    else
        p.y = (hz + 0.05f) * (p.y >= 0 ? 1.0f : -1.0f);
    return p;
}

// Cuts the segment by each side and sees whether a stretch is left inside. From (-4, 0) to (4, 0)
// with hx = 2, t runs from 0.25 to 0.75, so it crosses. Merely touching a corner leaves no length
// and does not count.
bool ClienteDoLavaRapido::Cruza(Vec2 p, Vec2 q, float hx, float hz) {
    float t0 = 0, t1 = 1;
    const Vec2 d = q - p;
    // Each side as (component towards it, distance of p from it): inside is where component * t <= distance.
    const std::array<std::pair<float, float>, 4> lados{
        {{-d.x, p.x + hx}, {d.x, hx - p.x}, {-d.y, p.y + hz}, {d.y, hz - p.y}}};
    for (const auto& [c, dist] : lados) {
        // Parallel to this side: it is either wholly outside it or not limited by it.
        if (std::abs(c) < 0.000001f) {
            if (dist < 0) return false;
            continue;
        }
        const float t = dist / c;
        if (c < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    return t1 - t0 > 0.0001f;
}

// Projects the corners of the renderers' bounds on the vehicle's forward and right axes and takes
// the extremes. Returns false, with zero half sizes, when there is no vehicle or nothing visible
// to measure.
bool ClienteDoLavaRapido::CaixaNoChao(Vec3& centro, Vec3& frente, Vec3& direita, float& meiaX, float& meiaZ) {
    centro = {};
    frente = Vec3::forward();
    direita = Vec3::right();
    meiaX = meiaZ = 0;
    if (!Veiculo) return false;
    frente = Frente();
    direita = cross(Vec3::up(), frente);
    const Ref<Transform> nav = Nav();
    const Vec3 ref = nav ? nav->position() : Veiculo->transform()->position();
    // The renderer list is gathered again only when the vehicle changes; whether each one is
    // active is still checked on every call.
    if (m_RendersDe != Veiculo) {
        m_RendersDoVeiculo.clear();
        Veiculo->getAllInChildren<MeshRenderer>(m_RendersDoVeiculo);
        m_RendersDe = Veiculo;
    }
    float x0 = std::numeric_limits<float>::infinity(), x1 = -x0, z0 = x0, z1 = -x0;
    bool tem = false;
    for (const Ref<MeshRenderer>& r : m_RendersDoVeiculo) {
        if (!r || !r->enabled() || !r->object()->activeInHierarchy() || r->object()->name().starts_with("Sujeira"))
            continue;
        const Bounds b = r->bounds();
        for (const float sx : {-1.0f, 1.0f})
            for (const float sz : {-1.0f, 1.0f}) {
                const Vec3 c = Vec3(b.center.x + sx * b.extents.x, ref.y, b.center.z + sz * b.extents.z) - ref;
                const float x = dot(c, direita), z = dot(c, frente);
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                z0 = std::min(z0, z);
                z1 = std::max(z1, z);
            }
        tem = true;
    }
    if (!tem) return false;
    // The extra 0.6 on each side leaves walking room between the corners and the bodywork.
    meiaX = (x1 - x0) / 2 + 0.6f;
    meiaZ = (z1 - z0) / 2 + 0.6f;
    centro = ref + direita * ((x0 + x1) / 2) + frente * ((z0 + z1) / 2);
    return true;
}

// Appends only the points between `a` and `b`; neither end is added. Without a box, `saida` is
// left as it was.
void ClienteDoLavaRapido::Contorno(Vec3 a, Vec3 b, std::vector<Vec3>& saida) {
    Vec3 centro, frente, direita;
    float hx = 0, hz = 0;
    if (!CaixaNoChao(centro, frente, direita, hx, hz)) return;
    // Listed going round the box, so neighbours in the list share a side. The sequences in s_Rotas
    // depend on this order.
    m_Cantos = {Vec2(hx, hz), Vec2(-hx, hz), Vec2(-hx, -hz), Vec2(hx, -hz)};
    m_ContornoAntes.clear();
    m_ContornoDepois.clear();
    m_Caminhos.clear();
    const auto local = [&](Vec3 w) {
        const Vec3 d = (w - centro).flat();
        return Vec2(dot(d, direita), dot(d, frente));
    };
    const auto mundo = [&](Vec2 l) {
        const Vec3 w = centro + direita * l.x + frente * l.y;
        return Vec3(w.x, Chao(Vec3(w.x, a.y, w.z), a.y), w.z);
    };
    Vec2 p = local(a), q = local(b);
    // An end inside the box is first led out to the nearest side, and that exit point becomes part
    // of the path.
    if (Dentro(p, hx, hz)) {
        p = Borda(p, hx, hz);
        m_ContornoAntes.push_back(p);
    }
    if (Dentro(q, hx, hz)) {
        q = Borda(q, hx, hz);
        m_ContornoDepois.push_back(q);
    }
    // Tested against a slightly smaller box, so that walking along a side or touching a corner is
    // not taken as crossing.
    const float sx = hx - 0.05f, sz = hz - 0.05f;
    const Rotas& rotas = s_Rotas();
    // The index -1 stands for the straight line, with no corners.
    if (!Cruza(p, q, sx, sz)) m_Caminhos.emplace_back(distance(p, q), -1);
    for (int k = 0; k < 20; ++k) {
        const int n = rotas.tamanho[size_t(k)];
        const Vec2 primeiro = m_Cantos[size_t(rotas.seq[size_t(k)][0])];
        const Vec2 ultimo = m_Cantos[size_t(rotas.seq[size_t(k)][size_t(n - 1)])];
        if (Cruza(p, primeiro, sx, sz) || Cruza(ultimo, q, sx, sz)) continue;
        float l = distance(p, primeiro) + distance(ultimo, q);
        for (int j = 0; j + 1 < n; ++j)
            l += distance(m_Cantos[size_t(rotas.seq[size_t(k)][size_t(j)])],
                          m_Cantos[size_t(rotas.seq[size_t(k)][size_t(j + 1)])]);
        m_Caminhos.emplace_back(l, k);
    }
    const auto s_PeloComprimento = [](const std::pair<float, int>& x, const std::pair<float, int>& y) {
        return x.first < y.first;
    };
    // Shortest first; equal lengths keep their order, with the straight line ahead of the corner
    // routes.
    std::stable_sort(m_Caminhos.begin(), m_Caminhos.end(), s_PeloComprimento);

    m_IgnorarNoContorno = {Veiculo->transform(), Corpo()};
    const auto livre = [&](Vec2 de, Vec2 para) {
        return FaixasDoCliente::CaminhoLivre(mundo(de), mundo(para), 0.6f, m_IgnorarNoContorno);
    };
    int escolhido = -2; // none
    for (const auto& [l, k] : m_Caminhos) {
        bool ok = true;
        Vec2 de = p;
        if (k >= 0)
            for (int j = 0; j < rotas.tamanho[size_t(k)] && ok; ++j) {
                const Vec2 canto = m_Cantos[size_t(rotas.seq[size_t(k)][size_t(j)])];
                ok = livre(de, canto);
                de = canto;
            }
        if (ok) ok = livre(de, q);
        if (ok) {
            escolhido = k;
            break;
        }
    }
    // When each candidate is blocked in the world, the shortest is used anyway, so the customer
    // still gets a way round the vehicle.
    if (escolhido == -2 && !m_Caminhos.empty()) escolhido = m_Caminhos.front().second;

    for (const Vec2 v : m_ContornoAntes) saida.push_back(mundo(v));
    if (escolhido >= 0)
        for (int j = 0; j < rotas.tamanho[size_t(escolhido)]; ++j)
            saida.push_back(mundo(m_Cantos[size_t(rotas.seq[size_t(escolhido)][size_t(j)])]));
    for (const Vec2 v : m_ContornoDepois) {
        const Vec3 w = mundo(v);
        if (Plano(w - b) > 0.001f) saida.push_back(w);
    }
}

} // namespace KelsaLavaRapido
