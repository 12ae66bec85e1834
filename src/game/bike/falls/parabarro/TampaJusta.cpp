// The tight cap table: each cut of the fairing filled on a 1 mm grid from its outline, so that the cap follows the
// true inside of the fairing, with cuts added where two measured angles disagree.
#include "game/bike/falls/parabarro/Tampa.h"

#include "engine/render/MeshRenderer.h"

#include <unordered_map>

namespace KelsaBikeIntegration {

using namespace parabarro;

namespace {

using Secao = ParaBarroDanificavel::Secao;

// A span is empty when its start lies past its end, so a span of zero length still counts as
// present.
bool Vazio(Vec2 t) {
    return t.x > t.y;
}

/// Adds a span and merges, from the end backwards, every span that starts at or before the end of the one before.
void Somar(std::vector<Vec2>& lista, Vec2 trecho) {
    // The start order is what lets the loop below compare neighbours only. It runs from the back,
    // so an erase moves only entries already visited and the next index stays valid. Spans that
    // merely touch are merged too, since the test skips only a start strictly past the previous
    // end.
    lista.push_back(trecho);
    std::ranges::sort(lista, [](Vec2 a, Vec2 b) { return a.x < b.x; });
    for (size_t k = lista.size() - 1; k > 0; --k) {
        if (lista[k].x > lista[k - 1].y) continue;
        lista[k - 1].y = math::max(lista[k - 1].y, lista[k].y);
        lista.erase(lista.begin() + std::ptrdiff_t(k));
    }
}

// A column packs two spans, x to y and z to w. A slot whose start is past its end is unused and is
// skipped, so an empty column adds nothing to the list.
void SomarTrechos(std::vector<Vec2>& lista, Vec4 coluna) {
    if (coluna.x <= coluna.y) Somar(lista, {coluna.x, coluna.y});
    if (coluna.z <= coluna.w) Somar(lista, {coluna.z, coluna.w});
}

// Lengths are simply summed, so overlapping spans would be counted twice.
float Cobertura(const std::vector<Vec2>& lista) {
    float soma = 0;
    for (const Vec2 t : lista) soma += t.y - t.x;
    return soma;
}

// Packs the list back into a column. One span fills the second slot with 1, -1, which reads as
// empty because 1 is past -1. Entries past the second would be dropped, so callers run
// ReduzirADois first.
Vec4 ComoColuna(const std::vector<Vec2>& trechos) {
    if (trechos.empty()) return ParaBarroDanificavel::k_ColunaVazia;
    if (trechos.size() == 1) return {trechos[0].x, trechos[0].y, 1, -1};
    return {trechos[0].x, trechos[0].y, trechos[1].x, trechos[1].y};
}

// When only one side has a span, its whole length is the error; otherwise it is the larger shift
// of the two ends. Estimated 0.10 to 0.30 against measured 0.12 to 0.29 gives 0.02, the shift of
// the start.
float ErroDoTrecho(Vec2 estimado, Vec2 medido) {
    const bool ve = Vazio(estimado), vm = Vazio(medido);
    if (ve && vm) return 0;
    if (ve) return medido.y - medido.x;
    if (vm) return estimado.y - estimado.x;
    return math::max(math::abs(estimado.x - medido.x), math::abs(estimado.y - medido.y));
}

// Compares, column by column, the halfway blend of cuts a and b with the cut really measured
// between them. Refinar uses the mean and the worst error to decide whether the blend is good
// enough. The three lists must have the same length.
void ErroDaInterpolacao(std::span<const Vec4> a, std::span<const Vec4> b, std::span<const Vec4> meio, float& media,
                        float& pior) {
    pior = 0;
    float total = 0, peso = 0;
    for (size_t i = 0; i < meio.size(); ++i) {
        Vec4 A = a[i], B = b[i];
        const Vec4 M = meio[i];
        const int nA = ParaBarroDanificavel::QuantosTrechos(A), nB = ParaBarroDanificavel::QuantosTrechos(B);
        // Where both sides have spans but in different numbers, there is no sound pairing to
        // blend. Such a column is left out of the worst error but still weighs in the mean.
        const bool conta = !(nA != 0 && nB != 0 && nA != nB);
        // An empty side takes the collapsed form of the other, because averaging real ends with
        // the empty marker would give a meaningless span. With unequal counts, A alone serves as
        // the estimate.
        if (nA == 0 && nB != 0)
            A = ParaBarroDanificavel::Colapsar(B);
        else if (nB == 0 && nA != 0)
            B = ParaBarroDanificavel::Colapsar(A);
        else if (nA != 0 && nB != 0 && nA != nB)
            B = A;
        // An unused second slot of 1, -1 on both sides averages to 1, -1 again, so it stays empty
        // without special handling.
        Vec4 E = (A + B) * 0.5f;
        if (A.x > A.y && A.z > A.w) E = ParaBarroDanificavel::k_ColunaVazia;
        const float F = ErroDoTrecho({E.x, E.y}, {M.x, M.y});
        const float G = ErroDoTrecho({E.z, E.w}, {M.z, M.w});
        if (conta) pior = math::max(pior, math::max(F, G));
        total += F + G;
        peso += float(math::max(ParaBarroDanificavel::QuantosTrechos(E), ParaBarroDanificavel::QuantosTrechos(M)));
    }
    // The mean is per span, not per column. With no span anywhere the weight is 0, and returning 0
    // avoids the division.
    media = peso < 1 ? 0 : total / peso;
}

/// One table build: the prepared fairing, the column layout and the lists every cut reuses.
struct Justa {
    PreparoDaTampa p;
    const Transform* carenagem = nullptr;
    const Transform* wheelie = nullptr;
    Vec3 eixoNoMundo;
    float raio = 0;
    int cols = 0;
    // Distance between neighbouring columns. Like uMinimo, it must be set before Ler runs, as both
    // place the columns, and one value serves all cuts so that column i means the same u in each
    // row.
    float h = 0;
    bool tamparVidro = true;
    float uMinimo = 0;
    std::vector<Vec2> trechos;
    std::vector<float> cruzamentos, janela, copia;
    // The finished cuts in ascending angle. Continuidade relies on that order when it walks to
    // neighbouring angles.
    std::vector<Secao> linhas;

    Secao Cortar(float angulo) {
        Secao s;
        CortarSecao(p, *carenagem, *wheelie, eixoNoMundo, raio, angulo, true, s);
        return s;
    }

    // Turns a cut's outline into one column entry and one foam bottom per column. It lays a fill
    // grid around the outline, then for each column takes the filled rows as spans. Columns the
    // outline doesn't reach keep the empty marker and the foam value 9.
    void Ler(Secao& s) {
        s.colunas.assign(size_t(cols), ParaBarroDanificavel::k_ColunaVazia);
        s.fundos.assign(size_t(cols), 9.0f);
        if (s.segmentos.empty()) return;
        float uMin = math::kInfinity, uMax = -math::kInfinity, vMin = math::kInfinity, vMax = -math::kInfinity;
        for (const Vec4 g : s.segmentos) {
            uMin = math::min(uMin, math::min(g.x, g.z));
            uMax = math::max(uMax, math::max(g.x, g.z));
            vMin = math::min(vMin, math::min(g.y, g.w));
            vMax = math::max(vMax, math::max(g.y, g.w));
        }
        constexpr float cel = ParaBarroDanificavel::k_CelulaDaTampaJusta;
        // The grid reaches past the outline on each side, which leaves a ring of outer cells where
        // the flood in CheioPeloContorno can start. The extra h / 2 covers the half column width
        // that a column looks to each side.
        const float m = h / 2 + 0.005f;
        const float uG = uMin - m, vG = vMin - 0.005f;
        const int nu = int(std::ceil((uMax + m - uG) / cel)) + 1;
        const int nv = int(std::ceil((vMax + 0.005f - vG) / cel)) + 1;
        std::vector<bool> cheio = ParaBarroDanificavel::CheioPeloContorno(s.segmentos, uG, vG, cel, nu, nv);
        if (!tamparVidro)
            ParaBarroDanificavel::TirarOQueSoOVidroFecha(cheio, s.segmentos, s.vidro, uG, vG, cel, nu, nv);
        constexpr float f = ParaBarroDanificavel::k_FolgaDaTampaJusta;
        for (int l = 0; l < cols; ++l) {
            const float uq = uMinimo + h * float(l);
            // The window of grid cells within half a column of uq, clipped to the grid. For a
            // column beyond the grid c0 ends up greater than c1, so no row is filled and the
            // column stays empty.
            const int c0 = math::max(0, int(std::floor((uq - h / 2 - uG) / cel)));
            const int c1 = math::min(nu - 1, int(std::floor((uq + h / 2 - uG) / cel)));
            trechos.clear();
            int de = -1;
            for (int r = 0; r < nv; ++r) {
                bool cheia = false;
                // A row counts as filled if a single cell across the window is, so a detail
                // narrower than a column still shows.
                for (int c = c0; c <= c1 && !cheia; ++c) cheia = cheio[size_t(c + r * nu)];
                if (cheia && de < 0) de = r;
                if (!cheia && de >= 0) {
                    trechos.push_back({vG + float(de) * cel - f, vG + float(r) * cel + f});
                    de = -1;
                }
            }
            // A run that reaches the last row has no empty row after it to close it, so it is
            // closed here at the grid's top.
            if (de >= 0) trechos.push_back({vG + float(de) * cel - f, vG + float(nv) * cel + f});
            // Each run was widened by f at both ends, so runs separated by up to 2 * f now touch
            // or overlap. They are joined before ReduzirADois, which would otherwise spend a merge
            // on a gap that no longer exists.
            for (size_t k = trechos.size(); k-- > 1;) {
                if (trechos[k].x > trechos[k - 1].y) continue;
                trechos[k - 1].y = math::max(trechos[k - 1].y, trechos[k].y);
                trechos.erase(trechos.begin() + std::ptrdiff_t(k));
            }
            ReduzirADois(trechos);
            if (trechos.empty()) continue;
            s.colunas[size_t(l)] = ComoColuna(trechos);
            s.fundos[size_t(l)] = ParaBarroDanificavel::FundoDoBancoNaColuna(
                s.segmentos, s.vidro, s.banco, uq, s.emBaixo, p.pedeBanco, p.minima, cruzamentos);
        }
        MedianaDosFundos(s.fundos, janela, copia);
        // The outline is dropped once read, which keeps the copies put into linhas small. A cut
        // can therefore be read only once: a second Ler would find no segments and leave all its
        // columns empty.
        s.segmentos = {};
        s.vidro = {};
        s.banco = {};
    }

    // Measures the cut halfway between a and b and keeps it only if blending a and b misses it by
    // too much, then does the same in both halves. Both cuts must already have been through Ler.
    // With a depth limit of 2, one pair can gain at most 3 cuts.
    void Refinar(const Secao& a, const Secao& b, int nivel) {
        if (nivel >= ParaBarroDanificavel::k_RefinoDaTampaJusta) return;
        Secao meio = Cortar((a.angulo + b.angulo) / 2);
        Ler(meio);
        float media, pior;
        ErroDaInterpolacao(a.colunas, b.colunas, meio.colunas, media, pior);
        // Both limits must hold. A small mean alone could hide a single column that is far off.
        if (media <= ParaBarroDanificavel::k_ErroMedioDaTampaJusta &&
            pior <= ParaBarroDanificavel::k_ErroMaximoDaTampaJusta)
            return;
        // The lower half, then the middle, then the upper half: this order keeps linhas sorted by
        // angle. The references stay valid while linhas grows because a and b never point into it.
        Refinar(a, meio, nivel + 1);
        linhas.push_back(meio);
        Refinar(meio, b, nivel + 1);
    }

    /// Fills a column gap that the cuts half a degree before and after both cover.
    void Continuidade() {
        // Neighbours are read from copies taken before any filling. Otherwise a filled column
        // would feed the next cut and a span could creep along through many angles.
        std::vector<std::vector<Vec4>> copias;
        for (const Secao& s : linhas) copias.push_back(s.colunas);
        std::vector<Vec2> antes, depois, comum, proprio;
        for (size_t r = 0; r < linhas.size(); ++r) {
            const float theta = linhas[r].angulo;
            for (size_t i = 0; i < size_t(cols); ++i) {
                antes.clear();
                depois.clear();
                // The 0.001 keeps a cut exactly half a degree away from being lost to rounding.
                // The first and last cuts have no neighbour on one side, so they are never filled.
                for (size_t k = r; k-- > 0 && linhas[k].angulo >= theta - 0.5f - 0.001f;)
                    SomarTrechos(antes, copias[k][i]);
                for (size_t k = r + 1; k < linhas.size() && linhas[k].angulo <= theta + 0.5f + 0.001f; ++k)
                    SomarTrechos(depois, copias[k][i]);
                if (antes.empty() || depois.empty()) continue;
                comum.clear();
                for (const Vec2 p : antes)
                    for (const Vec2 q : depois)
                        if (math::max(p.x, q.x) < math::min(p.y, q.y))
                            comum.push_back({math::max(p.x, q.x), math::min(p.y, q.y)});
                if (comum.empty()) continue;
                proprio.clear();
                SomarTrechos(proprio, copias[r][i]);
                // Only a gain in covered length above 0.0005 is written. With 0.14 to 0.30 before
                // and 0.10 to 0.28 after, the common part is 0.14 to 0.28; an own span of 0.12 to
                // 0.20 grows to 0.12 to 0.28, coverage goes from 0.08 to 0.16, and the column is
                // replaced.
                const float cobertura = Cobertura(proprio);
                for (const Vec2 c : comum) Somar(proprio, c);
                if (Cobertura(proprio) <= cobertura + 0.0005f) continue;
                ReduzirADois(proprio);
                linhas[r].colunas[i] = ComoColuna(proprio);
            }
        }
    }
};

// Snaps a point to steps of 1/20000 so that segment ends which differ only by rounding share one
// graph node; 0.1 becomes 2000. Each half passes through uint32_t, as a negative y would otherwise
// spread its sign bits over the x half.
int64_t Chave(Vec2 p) {
    const auto redondo = [](float x) { return int32_t(std::nearbyint(double(x) * 20000.0)); };
    return int64_t(uint64_t(uint32_t(redondo(p.x))) << 32 | uint64_t(uint32_t(redondo(p.y))));
}

} // namespace

// Marks the cells inside the outline. It draws the segments as wall cells, bridges gaps between
// loose ends, floods from the grid's edge and keeps what the flood can't reach. The outline may be
// in any order and need not be closed. The result is indexed x + y * nu.
std::vector<bool> ParaBarroDanificavel::CheioPeloContorno(std::span<const Vec4> segmentos, float uG, float vG,
                                                          float cel, int nu, int nv) {
    const size_t celulas = size_t(nu) * size_t(nv);
    std::vector<bool> parede(celulas, false);
    const auto Riscar = [&](Vec2 a, Vec2 b) {
        // Samples lie less than a quarter cell apart, so the line leaves no wide holes. The n + 1
        // divisor also keeps a segment of zero length from dividing by 0; it still marks its own
        // cell.
        const int n = int(std::ceil((b - a).length() / (cel / 4)));
        for (int k = 0; k <= n + 1; ++k) {
            const Vec2 p = a + (b - a) * (float(k) / float(n + 1));
            const int x = int(std::floor((p.x - uG) / cel)), y = int(std::floor((p.y - vG) / cel));
            if (x >= 0 && y >= 0 && x < nu && y < nv) parede[size_t(x + y * nu)] = true;
        }
    };

    // The outline as a graph: its loose ends show where the cut left a gap.
    std::unordered_map<int64_t, int> nos;
    std::vector<Vec2> posicao;
    std::vector<int> grau, pai, primeiro;
    std::vector<float> comprimento;
    const auto No = [&](Vec2 p) {
        const auto [it, novo] = nos.try_emplace(Chave(p), int(posicao.size()));
        if (novo) {
            posicao.push_back(p);
            grau.push_back(0);
            pai.push_back(it->second);
            comprimento.push_back(0);
        }
        return it->second;
    };
    // Finds the representative node of a connected outline and shortens the chain on the way. The
    // entry in comprimento is meaningful only at that node.
    const auto Raiz = [&](int x) {
        while (pai[size_t(x)] != x) {
            pai[size_t(x)] = pai[size_t(pai[size_t(x)])];
            x = pai[size_t(x)];
        }
        return x;
    };
    for (const Vec4 s : segmentos) {
        const Vec2 A{s.x, s.y}, B{s.z, s.w};
        Riscar(A, B);
        const int a = No(A), b = No(B);
        // Recorded even for a segment skipped just below, because primeiro must stay index for
        // index with segmentos.
        primeiro.push_back(a);
        if (a == b) continue;
        ++grau[size_t(a)];
        ++grau[size_t(b)];
        const int ra = Raiz(a), rb = Raiz(b);
        const float l = (B - A).length();
        if (ra != rb) {
            pai[size_t(ra)] = rb;
            comprimento[size_t(rb)] += comprimento[size_t(ra)] + l;
        } else {
            comprimento[size_t(ra)] += l;
        }
    }
    std::vector<int> raizes, livres;
    std::vector<std::vector<int>> grupos;
    for (int k = 0; k < int(posicao.size()); ++k) {
        // A closed loop meets each node an even number of times, so an odd count marks a loose end
        // or a branching point.
        if (grau[size_t(k)] % 2 == 0) continue;
        const int r = Raiz(k);
        const auto it = std::ranges::find(raizes, r);
        if (it == raizes.end()) {
            raizes.push_back(r);
            grupos.push_back({k});
        } else {
            grupos[size_t(it - raizes.begin())].push_back(k);
        }
    }
    for (size_t g = 0; g < grupos.size(); ++g) {
        std::vector<int>& grupo = grupos[g];
        // Pairs the nearest ends first. A gap is bridged only if it is short compared with the
        // outline's own length; otherwise both ends go on to be tried against other outlines.
        while (grupo.size() >= 2) {
            size_t bi = 0, bj = 1;
            float melhor = math::kInfinity;
            for (size_t i = 0; i < grupo.size(); ++i)
                for (size_t j = i + 1; j < grupo.size(); ++j) {
                    const float dist = (posicao[size_t(grupo[i])] - posicao[size_t(grupo[j])]).length();
                    if (dist < melhor) {
                        melhor = dist;
                        bi = i;
                        bj = j;
                    }
                }
            const int p = grupo[bi], q = grupo[bj];
            if (melhor <= k_CordaDaCasca * comprimento[size_t(raizes[g])]) {
                Riscar(posicao[size_t(p)], posicao[size_t(q)]);
            } else {
                livres.push_back(p);
                livres.push_back(q);
            }
            // bj is always greater than bi, so it must go first; erasing bi first would shift the
            // entry bj refers to.
            grupo.erase(grupo.begin() + std::ptrdiff_t(bj));
            grupo.erase(grupo.begin() + std::ptrdiff_t(bi));
        }
        if (grupo.size() == 1) livres.push_back(grupo.front());
    }
    // A free end is joined to a nearby other outline.
    for (const int e : livres) {
        const int raiz = Raiz(e);
        const Vec2 P = posicao[size_t(e)];
        float melhor = math::kInfinity;
        Vec2 alvo;
        for (size_t k = 0; k < segmentos.size(); ++k) {
            // Bridges only draw cells and never join nodes, so this test still tells the original
            // outlines apart. If there is no other outline, the distance stays infinite and
            // nothing is drawn.
            if (Raiz(primeiro[k]) == raiz) continue;
            const Vec2 A{segmentos[k].x, segmentos[k].y}, B{segmentos[k].z, segmentos[k].w};
            const Vec2 AB = B - A;
            const float q = dot(AB, AB);
            const Vec2 X = q <= 0.000000000001f ? A : A + AB * math::clamp01(dot(P - A, AB) / q);
            const float dist = (X - P).length();
            if (dist < melhor) {
                melhor = dist;
                alvo = X;
            }
        }
        if (melhor < k_PontaAteAVizinha) Riscar(P, alvo);
    }

    // Walls thickened so that a crack between wall cells does not let the outside in.
    constexpr int raio = k_SeloDaFresta;
    std::vector<bool> selo(celulas, false);
    for (int y = 0; y < nv; ++y)
        for (int x = 0; x < nu; ++x) {
            if (!parede[size_t(x + y * nu)]) continue;
            for (int dy = -raio; dy <= raio; ++dy)
                for (int dx = -raio; dx <= raio; ++dx) {
                    const int cx = x + dx, cy = y + dy;
                    if (dx * dx + dy * dy <= raio * raio && cx >= 0 && cy >= 0 && cx < nu && cy < nv)
                        selo[size_t(cx + cy * nu)] = true;
                }
        }
    // The flood moves in four directions only, so it can't slip diagonally between two sealed
    // cells. A cell is marked as it is queued and so enters at most once, which bounds the work by
    // the grid size.
    std::vector<bool> fora(celulas, false);
    std::vector<int> fila;
    size_t frente = 0;
    const auto Semente = [&](int x, int y) {
        const size_t c = size_t(x + y * nu);
        if (selo[c] || fora[c]) return;
        fora[c] = true;
        fila.push_back(int(c));
    };
    for (int x = 0; x < nu; ++x) {
        Semente(x, 0);
        Semente(x, nv - 1);
    }
    for (int y = 0; y < nv; ++y) {
        Semente(0, y);
        Semente(nu - 1, y);
    }
    while (frente < fila.size()) {
        const int c = fila[frente++];
        const int x = c % nu, y = c / nu;
        if (x > 0) Semente(x - 1, y);
        if (x + 1 < nu) Semente(x + 1, y);
        if (y > 0) Semente(x, y - 1);
        if (y + 1 < nv) Semente(x, y + 1);
    }
    std::vector<bool> cheio(celulas, false);
    for (int y = 0; y < nv; ++y)
        for (int x = 0; x < nu; ++x) {
            if (fora[size_t(x + y * nu)]) continue;
            // Undoes the thickening: a cell is filled only if no cell within the seal radius is
            // outside. With a radius of 1 and a wall at x = 10, the seal covers 9 to 11 and the
            // flood stops at 8, so 9 is rejected and 10 is kept. Cells beyond the grid count as
            // outside.
            bool dentro = true;
            for (int dy = -raio; dy <= raio && dentro; ++dy)
                for (int dx = -raio; dx <= raio && dentro; ++dx) {
                    if (dx * dx + dy * dy > raio * raio) continue;
                    const int cx = x + dx, cy = y + dy;
                    dentro = cx >= 0 && cy >= 0 && cx < nu && cy < nv && !fora[size_t(cx + cy * nu)];
                }
            cheio[size_t(x + y * nu)] = dentro;
        }
    return cheio;
}

void ParaBarroDanificavel::TirarOQueSoOVidroFecha(std::vector<bool>& cheio, std::span<const Vec4> segmentos,
                                                  const std::vector<bool>& vidro, float uG, float vG, float cel, int nu,
                                                  int nv) {
    if (vidro.empty()) return;
    std::vector<Vec4> ficam;
    // A segment without a flag counts as not being glass.
    for (size_t k = 0; k < segmentos.size(); ++k)
        if (!(k < vidro.size() && vidro[k])) ficam.push_back(segmentos[k]);
    if (ficam.size() == segmentos.size()) return;
    if (ficam.empty()) {
        std::fill(cheio.begin(), cheio.end(), false);
        return;
    }
    // Fills again without the glass and clears the cells that are then no longer enclosed. Cells
    // are only ever removed, so bridges drawn between the new loose ends can't add area.
    const std::vector<bool> semVidro = CheioPeloContorno(ficam, uG, vG, cel, nu, nv);
    for (size_t c = 0; c < cheio.size(); ++c)
        if (!semVidro[c]) cheio[c] = false;
}

// Builds one row per cut: a header with the angle, u range and column count, then one entry per
// column. Row r therefore starts at r * (cols + 1), while its foam bottoms start at r * cols in
// espuma. A failed preparation or a sweep without segments returns an empty table and empty foam.
std::vector<Vec4> ParaBarroDanificavel::TabelaDaTampaJusta(const MeshRenderer* carenagem, const Transform* wheelie,
                                                           Vec3 eixoNoMundo, float raio, float inicio, float fim,
                                                           int cols, std::vector<float>& espuma,
                                                           std::span<const Asset<Material>> doBanco, bool tamparVidro) {
    espuma.clear();
    std::vector<Vec4> tabela;
    Justa j;
    if (!PrepararTampa(carenagem, wheelie, inicio, cols, doBanco, j.p)) return tabela;
    j.carenagem = carenagem->transform().get();
    j.wheelie = wheelie;
    j.eixoNoMundo = eixoNoMundo;
    j.raio = raio;
    j.cols = j.p.cols;
    j.tamparVidro = tamparVidro;
    std::vector<Secao> medidas;
    float uMinimo = math::kInfinity, uMaximo = -math::kInfinity;
    bool algum = false;
    for (int passo = 0;; ++passo) {
        // Each angle is computed from the step number, so rounding doesn't build up, and the 0.01
        // keeps the last angle from being missed.
        const float theta = inicio + k_PassoDaTampa * float(passo);
        if (theta > fim + 0.01f) break;
        medidas.push_back(j.Cortar(theta));
        for (const Vec4 s : medidas.back().segmentos) {
            uMinimo = math::min(uMinimo, math::min(s.x, s.z));
            uMaximo = math::max(uMaximo, math::max(s.x, s.z));
            algum = true;
        }
    }
    if (!algum) return tabela;
    // All the cuts are made before one is read, because the columns need the u range of the whole
    // sweep. Dividing by cols - 1 puts the first and last columns on the range's ends: -0.19 to
    // 0.19 widens to -0.2 to 0.2, and 41 columns give a spacing of 0.01.
    uMinimo -= 0.01f;
    uMaximo += 0.01f;
    j.uMinimo = uMinimo;
    j.h = (uMaximo - uMinimo) / float(j.cols - 1);
    for (Secao& s : medidas) j.Ler(s);
    for (size_t k = 0; k < medidas.size(); ++k) {
        j.linhas.push_back(medidas[k]);
        if (k + 1 < medidas.size()) j.Refinar(medidas[k], medidas[k + 1], 0);
    }
    j.Continuidade();
    for (const Secao& s : j.linhas) {
        const bool vazia = std::ranges::all_of(s.colunas, [](Vec4 c) { return QuantosTrechos(c) == 0; });
        // An empty cut is marked by a range whose start, 1, is past its end, -1. Its columns are
        // still written so that all rows keep the same length.
        tabela.push_back(vazia ? Vec4{s.angulo, 1, -1, float(j.cols)}
                               : Vec4{s.angulo, uMinimo, uMaximo, float(j.cols)});
        tabela.insert(tabela.end(), s.colunas.begin(), s.colunas.end());
        espuma.insert(espuma.end(), s.fundos.begin(), s.fundos.end());
    }
    return tabela;
}

} // namespace KelsaBikeIntegration
