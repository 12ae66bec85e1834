// The cap tables of a worn fairing, measured once when the bike's template is built: the fairing cut every half
// degree of wheelie, read as columns of solid spans, with the seat foam's depth in each column.
#include "game/bike/falls/parabarro/Tampa.h"

#include "game/bike/falls/parabarro/Ids.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/falls/ParaBarroDanificavel.h"

namespace KelsaBikeIntegration {

using namespace parabarro;

namespace parabarro {

// Gathers what does not change with the angle, so that CortarSecao can be run for many angles on
// the same data. Returns false for an infinite start angle, a missing object, or a mesh whose
// vertices have been released.
bool PrepararTampa(const MeshRenderer* carenagem, const Transform* wheelie, float inicio, int cols,
                   std::span<const Asset<Material>> doBanco, PreparoDaTampa& preparo) {
    if (std::isinf(inicio) || !carenagem || !wheelie) return false;
    const Asset<Mesh> malha = carenagem->mesh();
    if (!malha || malha->verticesReleased()) return false;
    const Transform& t = *carenagem->transform();
    preparo.s = math::max(math::abs(t.worldScale().x), 1e-6f);
    preparo.vertices.clear();
    // Scaled to world size, so the distances and tolerances used later do not depend on the
    // fairing's scale.
    for (const Vec3 v : malha->positions()) preparo.vertices.push_back(v * preparo.s);
    // A list holding only empty entries counts as no seat materials at all.
    preparo.pedeBanco = std::ranges::any_of(doBanco, [](const Asset<Material>& m) { return bool(m); });
    const std::vector<Asset<Material>>& materiais = carenagem->materials();
    preparo.triangulos.clear();
    preparo.vidro.clear();
    preparo.banco.clear();
    for (int sub = 0; sub < malha->subMeshCount(); ++sub) {
        const Material* m = size_t(sub) < materiais.size() ? materiais[size_t(sub)].get() : nullptr;
        // Glass is told by a queue from 2500 up or a surface value above 0.5. A submesh without a
        // material is treated as opaque.
        const bool vidro = m && (m->queue() >= 2500 || (m->has(ID_Surface) && m->floatValue(ID_Surface) > 0.5f));
        const bool banco = preparo.pedeBanco && m &&
                           std::ranges::any_of(doBanco, [m](const Asset<Material>& b) { return b.get() == m; });
        const std::vector<uint32_t>& tri = malha->triangles(sub);
        preparo.triangulos.insert(preparo.triangulos.end(), tri.begin(), tri.end());
        // One pair of flags per triangle. CortarSecao finds them by dividing the index position by
        // three, so each submesh must hold whole triangles for the lists to stay aligned.
        for (size_t k = 0; k + 2 < tri.size(); k += 3) {
            preparo.vidro.push_back(vidro);
            preparo.banco.push_back(banco);
        }
    }
    preparo.minima =
        preparo.pedeBanco ? ParaBarroDanificavel::k_EspumaMinimaNoBanco : ParaBarroDanificavel::k_EspumaMinima;
    // The lower limit also keeps the division by cols - 1 valid when the columns are spread over
    // the width.
    preparo.cols = math::clamp(cols, 16, 256);
    preparo.cimaDaMoto = t.inverseTransformDirection(wheelie->up());
    preparo.d.resize(preparo.vertices.size());
    return true;
}

// Cuts the prepared mesh with the plane for one angle. Each vertex gets a signed distance, and
// each triangle with vertices on both sides adds one segment in the plane's u and v. The seat and
// glass flags follow the segments by index.
void CortarSecao(PreparoDaTampa& p, const Transform& carenagem, const Transform& wheelie, Vec3 eixoNoMundo, float raio,
                 float angulo, bool semOrdem, ParaBarroDanificavel::Secao& secao) {
    Vec3 N, o, U, V;
    float W = 0;
    ParaBarroDanificavel::BaseDoPlano(carenagem, wheelie, eixoNoMundo, raio, angulo, N, W, o, U, V);
    // The cut is shifted from the fairing's own plane by k_RecuoDaTampa along the normal.
    for (size_t k = 0; k < p.vertices.size(); ++k)
        p.d[k] = dot(N, p.vertices[k]) - (W - ParaBarroDanificavel::k_RecuoDaTampa);
    secao.angulo = angulo;
    // When V points against the bike's up, the seat side lies at the low end of v, and later steps
    // search from there.
    secao.emBaixo = dot(V, p.cimaDaMoto) < 0;
    secao.segmentos.clear();
    secao.vidro.clear();
    secao.banco.clear();
    const auto noPlano = semOrdem ? &ParaBarroDanificavel::NoPlanoSemOrdem : &ParaBarroDanificavel::NoPlano;
    for (size_t t = 0; t + 2 < p.triangulos.size(); t += 3) {
        const std::array<uint32_t, 3> i{p.triangulos[t], p.triangulos[t + 1], p.triangulos[t + 2]};
        // A distance of exactly zero counts as the negative side, so each vertex has one definite
        // side and a crossed triangle has exactly two crossed edges.
        const std::array<bool, 3> c{p.d[i[0]] > 0, p.d[i[1]] > 0, p.d[i[2]] > 0};
        if (c[0] == c[1] && c[1] == c[2]) continue;
        std::array<Vec2, 2> pontos;
        int n = 0;
        for (int e = 0; e < 3 && n < 2; ++e) {
            const int a = e, b = (e + 1) % 3;
            // With distances 0.2, -0.1 and -0.3, the edges 0-1 and 2-0 change side and give the
            // two ends, while 1-2 is passed over.
            if (c[size_t(a)] == c[size_t(b)]) continue;
            pontos[size_t(n++)] = noPlano(p.vertices, p.d, i[size_t(a)], i[size_t(b)], o, U, V);
        }
        if (n != 2) continue;
        secao.segmentos.push_back({pontos[0].x, pontos[0].y, pontos[1].x, pontos[1].y});
        secao.vidro.push_back(p.vidro[t / 3]);
        secao.banco.push_back(p.banco[t / 3]);
    }
}

// Finds how deep the foam goes in the column at uq: from the outermost opaque surface on the seat
// side inwards to the next one. The result is that height, or 9 for no foam. lo and hi receive the
// full extent, glass included, and stay with lo above hi when no segment reaches the column.
float Cruzamentos(std::span<const Vec4> segmentos, const std::vector<bool>& vidro, const std::vector<bool>& banco,
                  float uq, bool emBaixo, bool pedeBanco, float minima, std::vector<float>& cruzamentos, float& lo,
                  float& hi) {
    cruzamentos.clear();
    lo = math::kInfinity;
    hi = -math::kInfinity;
    float extremo = emBaixo ? math::kInfinity : -math::kInfinity;
    bool bancoNoExtremo = false;
    for (size_t k = 0; k < segmentos.size(); ++k) {
        const Vec4 s = segmentos[k];
        const float uA = s.x, vA = s.y, uB = s.z, vB = s.w;
        // Both ends are included, so a column through a shared end meets it twice; the 0.0003
        // margin below treats such doubles as one surface.
        if (uq < math::min(uA, uB) || uq > math::max(uA, uB)) continue;
        const bool deVidro = k < vidro.size() && vidro[k];
        float candidato;
        // A segment standing upright in the column has no single crossing, so both of its ends are
        // used.
        if (math::abs(uB - uA) > 0.0000001f) {
            const float v = vA + (vB - vA) * math::clamp01((uq - uA) / (uB - uA));
            lo = math::min(lo, v);
            hi = math::max(hi, v);
            if (!deVidro) cruzamentos.push_back(v);
            candidato = v;
        } else {
            lo = math::min(lo, math::min(vA, vB));
            hi = math::max(hi, math::max(vA, vB));
            if (!deVidro) {
                cruzamentos.push_back(vA);
                cruzamentos.push_back(vB);
            }
            candidato = emBaixo ? math::min(vA, vB) : math::max(vA, vB);
        }
        if (deVidro) continue;
        // Remembers whether the outermost opaque segment belongs to a seat material, which is
        // needed when foam is limited to those.
        if (emBaixo ? candidato < extremo : candidato > extremo) {
            extremo = candidato;
            bancoNoExtremo = k < banco.size() && banco[k];
        }
    }
    if (lo > hi || cruzamentos.size() < 2) return 9;
    std::ranges::sort(cruzamentos);
    const float fora = emBaixo ? cruzamentos.front() : cruzamentos.back();
    // If glass reaches more than a millimetre beyond the opaque surface, the outside here is glass
    // and gets no foam.
    if (math::abs(fora - (emBaixo ? lo : hi)) > 0.001f) return 9;
    if (pedeBanco && !bancoNoExtremo) return 9;
    if (emBaixo) {
        // With crossings 0.100, 0.1002 and 0.150, the second is within the margin and is skipped.
        // The third is returned if minima is 0.02; with 0.06 the layer is too thin and the result
        // is 9.
        for (const float c : cruzamentos)
            if (c > fora + 0.0003f) return c >= fora + minima ? c : 9;
        return 9;
    }
    for (int k = int(cruzamentos.size()) - 2; k >= 0; --k) {
        const float c = cruzamentos[size_t(k)];
        // The same search from the top down. Heights above 5 are refused because MedianaDosFundos
        // reads them as no foam.
        if (c < fora - 0.0003f) return c <= 5 && c <= fora - minima ? c : 9;
    }
    return 9;
}

// Smooths the foam depths with a median over five columns on each side, so one stray column does
// not leave a spike: 0.10, 0.11 and 0.30 give 0.11. It reads from a copy, so smoothed values do
// not feed the next ones. Columns without foam stay at 9 and are left out of the window.
void MedianaDosFundos(std::span<float> fundos, std::vector<float>& janela, std::vector<float>& copia) {
    copia.assign(fundos.begin(), fundos.end());
    const int n = int(copia.size());
    for (int j = 0; j < n; ++j) {
        if (copia[size_t(j)] > 5) {
            fundos[size_t(j)] = 9;
            continue;
        }
        janela.clear();
        for (int k = math::max(0, j - 5); k <= math::min(n - 1, j + 5); ++k)
            if (copia[size_t(k)] < 5) janela.push_back(copia[size_t(k)]);
        if (janela.empty()) continue;
        std::ranges::sort(janela);
        // With an even number of values this takes the upper of the two middle ones.
        fundos[size_t(j)] = janela[janela.size() / 2];
    }
}

// Merges the two neighbours with the smallest gap until two spans remain, as a table entry has
// room for no more. {0, 1}, {1.2, 2} and {5, 6} become {0, 2} and {5, 6}. The spans must come in
// ascending order.
void ReduzirADois(std::vector<Vec2>& trechos) {
    while (trechos.size() > 2) {
        size_t melhor = 0;
        for (size_t k = 1; k + 1 < trechos.size(); ++k)
            if (trechos[k + 1].x - trechos[k].y < trechos[melhor + 1].x - trechos[melhor].y) melhor = k;
        trechos[melhor].y = trechos[melhor + 1].y;
        trechos.erase(trechos.begin() + std::ptrdiff_t(melhor) + 1);
    }
}

} // namespace parabarro

// Finds where the edge meets the cut and gives it in u and v: distances 0.3 and -0.1 put it at
// 0.75 of the way from i to j. The two distances must differ, which holds in CortarSecao because
// the ends lie on opposite sides.
Vec2 ParaBarroDanificavel::NoPlano(std::span<const Vec3> vertices, std::span<const float> d, uint32_t i, uint32_t j,
                                   Vec3 o, Vec3 U, Vec3 V) {
    const float t = d[i] / (d[i] - d[j]);
    const Vec3 p = vertices[i] + (vertices[j] - vertices[i]) * t;
    return {dot(p - o, U), dot(p - o, V)};
}

// Starts from the end on the positive side whatever order the edge comes in. Two triangles sharing
// an edge may walk it in opposite directions, and this way both get the same rounded point.
Vec2 ParaBarroDanificavel::NoPlanoSemOrdem(std::span<const Vec3> vertices, std::span<const float> d, uint32_t i,
                                           uint32_t j, Vec3 o, Vec3 U, Vec3 V) {
    if (d[i] <= 0) std::swap(i, j);
    return NoPlano(vertices, d, i, j, o, U, V);
}

// Gives the foam depth alone, for callers that have no use for the column's extent.
float ParaBarroDanificavel::FundoDoBancoNaColuna(std::span<const Vec4> segmentos, const std::vector<bool>& vidro,
                                                 const std::vector<bool>& banco, float uq, bool emBaixo, bool pedeBanco,
                                                 float minima, std::vector<float>& cruzamentos) {
    float lo, hi;
    return Cruzamentos(segmentos, vidro, banco, uq, emBaixo, pedeBanco, minima, cruzamentos, lo, hi);
}

// A table entry holds two spans, x to y and z to w. A span whose low end exceeds its high end is
// empty, as in the 1, -1 used to fill the second.
int ParaBarroDanificavel::QuantosTrechos(Vec4 c) {
    return int(c.x <= c.y) + int(c.z <= c.w);
}

// Shrinks each span to its middle. It still counts as a span, because equal ends are not empty.
Vec4 ParaBarroDanificavel::Colapsar(Vec4 c) {
    if (c.x <= c.y) c.x = c.y = (c.x + c.y) / 2;
    if (c.z <= c.w) c.z = c.w = (c.z + c.w) / 2;
    return c;
}

// Turns two spans into one that covers the gap as well: {0.1, 0.2, 0.5, 0.7} becomes {0.1, 0.7, 1,
// -1}. An entry with fewer spans is returned as it is.
Vec4 ParaBarroDanificavel::Uniao(Vec4 c) {
    if (c.x <= c.y && c.z <= c.w) return {math::min(c.x, c.z), math::max(c.y, c.w), 1, -1};
    return c;
}

// Gives the outer edge on the seat side: the low end of the first span when the foam is at the low
// end, otherwise the high end of the last span. An empty entry is not detected, so check it with
// QuantosTrechos first.
float ParaBarroDanificavel::TopoDaColuna(Vec4 c) const {
    if (m_EspumaEmBaixo) return c.x;
    return c.z <= c.w ? c.w : c.y;
}

float ParaBarroDanificavel::TopoDaColuna(const ColunaDaTampa& c) const {
    if (m_EspumaEmBaixo) return c.a.x;
    return c.trechos >= 2 ? c.b.y : c.a.y;
}

bool ParaBarroDanificavel::TemTampa() const {
    return (tamparBuracos || espumaDoBanco) && TabelaDaTampaPresente();
}

// Each row is a header, whose w is the number of columns, followed by those columns. With 64
// columns a row takes 65 entries, so 1300 entries are 20 rows.
int ParaBarroDanificavel::LinhasDaTampa() const {
    if (tampaDaCarenagem.empty() || tampaDaCarenagem.front().w < 2) return 0;
    return int(tampaDaCarenagem.size()) / (int(tampaDaCarenagem.front().w) + 1);
}

// Builds one row per angle: a header with the angle, the extent in u and the column count, then
// the columns. espuma gets the same columns without a header, so its rows are one entry shorter.
// If the mesh cannot be prepared, both come back empty.
std::vector<Vec4> ParaBarroDanificavel::TabelaDaTampa(const MeshRenderer* carenagem, const Transform* wheelie,
                                                      Vec3 eixoNoMundo, float raio, float inicio, float fim, int cols,
                                                      std::vector<float>& espuma,
                                                      std::span<const Asset<Material>> doBanco, bool justa,
                                                      bool tamparVidro) {
    if (justa)
        return TabelaDaTampaJusta(carenagem, wheelie, eixoNoMundo, raio, inicio, fim, cols, espuma, doBanco,
                                  tamparVidro);
    espuma.clear();
    std::vector<Vec4> tabela;
    PreparoDaTampa p;
    if (!PrepararTampa(carenagem, wheelie, inicio, cols, doBanco, p)) return tabela;
    cols = p.cols;
    const Transform& t = *carenagem->transform();
    Secao secao;
    std::vector<float> menorU, maiorU, cruzamentos, janela, copia, fundos(static_cast<size_t>(cols));
    std::vector<Vec4> colunas(static_cast<size_t>(cols));
    std::vector<Vec2> trechos;
    for (int passo = 0;; ++passo) {
        // Computed from the step number instead of being summed, so rounding does not build up
        // over the rows. The slack in the test below keeps the last angle from being lost to
        // rounding.
        const float theta = inicio + k_PassoDaTampa * float(passo);
        if (theta > fim + 0.01f) break;
        CortarSecao(p, t, *wheelie, eixoNoMundo, raio, theta, false, secao);
        const std::vector<Vec4>& seg = secao.segmentos;
        // An angle that misses the fairing still gets a full row, so rows can be found by
        // multiplication. Its header has the extent reversed, which LarguraOcupada reads as no
        // width.
        if (seg.empty()) {
            tabela.push_back({theta, 1, -1, float(cols)});
            tabela.insert(tabela.end(), size_t(cols), k_ColunaVazia);
            espuma.insert(espuma.end(), size_t(cols), 9.0f);
            continue;
        }
        float uMin = math::kInfinity, uMax = -math::kInfinity, vMin = math::kInfinity, vMax = -math::kInfinity;
        for (const Vec4 s : seg) {
            uMin = math::min(uMin, math::min(s.x, s.z));
            uMax = math::max(uMax, math::max(s.x, s.z));
            vMin = math::min(vMin, math::min(s.y, s.w));
            vMax = math::max(vMax, math::max(s.y, s.w));
        }
        // The outline's extent in u on every 1 mm row of v.
        const int linhas = int(std::ceil((vMax - vMin) / 0.001f));
        // A row the outline does not reach keeps these reversed infinities, and no column can then
        // fall inside it.
        menorU.assign(size_t(linhas) + 1, math::kInfinity);
        maiorU.assign(size_t(linhas) + 1, -math::kInfinity);
        for (const Vec4 s : seg) {
            const float uA = s.x, vA = s.y, uB = s.z, vB = s.w;
            const int de = math::max(0, int(std::ceil((math::min(vA, vB) - vMin) / 0.001f)));
            const int ate = math::min(linhas, int(std::floor((math::max(vA, vB) - vMin) / 0.001f)));
            for (int r = de; r <= ate; ++r) {
                const float v = vMin + 0.001f * float(r);
                float a, b;
                if (math::abs(vB - vA) > 0.0000001f) {
                    a = b = uA + (uB - uA) * math::clamp01((v - vA) / (vB - vA));
                } else {
                    // A segment lying along the row covers a stretch of u instead of crossing it
                    // at one point.
                    a = math::min(uA, uB);
                    b = math::max(uA, uB);
                }
                menorU[size_t(r)] = math::min(menorU[size_t(r)], a);
                maiorU[size_t(r)] = math::max(maiorU[size_t(r)], b);
            }
        }
        for (int l = 0; l < cols; ++l) {
            const float u = uMin + (uMax - uMin) * float(l) / float(cols - 1);
            // The outermost columns would only graze the outline, so they are sampled a tenth of a
            // millimetre further in.
            const float uc = math::max(uMin + 0.0001f, math::min(u, uMax - 0.0001f));
            float J, K;
            const float fundo =
                Cruzamentos(seg, secao.vidro, secao.banco, uc, secao.emBaixo, p.pedeBanco, p.minima, cruzamentos, J, K);
            // No segment meets this column, so it stays empty and without foam.
            if (K < J) {
                colunas[size_t(l)] = k_ColunaVazia;
                fundos[size_t(l)] = 9;
                continue;
            }
            fundos[size_t(l)] = fundo;
            trechos.clear();
            const int de = math::max(0, int(std::floor((J - vMin) / 0.001f)));
            const int ate = math::min(linhas, int(std::ceil((K - vMin) / 0.001f)));
            int inicioDoTrecho = -1;
            // The rows sample every millimetre, so the real edge may lie up to one row beyond the
            // last one inside. Rows 10 to 20 from a vMin of 0 give 0.009 to 0.021, limited to the
            // measured extent J to K.
            const auto fechar = [&](int a, int b) {
                trechos.push_back(
                    {math::max(J, vMin + float(a - 1) * 0.001f), math::min(K, vMin + float(b + 1) * 0.001f)});
            };
            for (int r = de; r <= ate; ++r) {
                // Inside means between the leftmost and rightmost outline on that row, so the
                // inner walls of a hollow fairing do not split the cap.
                const bool dentro = u >= menorU[size_t(r)] - k_FolgaDaTampa && u <= maiorU[size_t(r)] + k_FolgaDaTampa;
                if (dentro && inicioDoTrecho < 0) inicioDoTrecho = r;
                if (!dentro && inicioDoTrecho >= 0) {
                    fechar(inicioDoTrecho, r - 1);
                    inicioDoTrecho = -1;
                }
            }
            if (inicioDoTrecho >= 0) fechar(inicioDoTrecho, ate);
            // When no row counts as inside, the whole measured extent is taken, so a column the
            // outline reaches is not left empty.
            if (trechos.empty()) trechos.push_back({J, K});
            ReduzirADois(trechos);
            const float f = k_FolgaDaTampa;
            colunas[size_t(l)] = trechos.size() == 2
                                     ? Vec4{trechos[0].x - f, trechos[0].y + f, trechos[1].x - f, trechos[1].y + f}
                                     : Vec4{trechos[0].x - f, trechos[0].y + f, 1, -1};
        }
        // A lone empty column between two filled ones is a gap in the outline, not in the fairing.
        for (int l = 0; l + 2 < cols; ++l) {
            if (QuantosTrechos(colunas[size_t(l + 1)]) == 0 && QuantosTrechos(colunas[size_t(l)]) > 0 &&
                QuantosTrechos(colunas[size_t(l + 2)]) > 0) {
                // The left neighbour's spans and foam depth are copied together so that they still
                // match. This comes before the median, which then sees the filled column too.
                colunas[size_t(l + 1)] = colunas[size_t(l)];
                fundos[size_t(l + 1)] = fundos[size_t(l)];
            }
        }
        MedianaDosFundos(fundos, janela, copia);
        tabela.push_back({theta, uMin - k_FolgaDaTampa, uMax + k_FolgaDaTampa, float(cols)});
        tabela.insert(tabela.end(), colunas.begin(), colunas.end());
        espuma.insert(espuma.end(), fundos.begin(), fundos.end());
    }
    return tabela;
}

// Measures a row from its first filled column to its last, counting any gap between them. With an
// extent of 0.63 over 64 columns, filled from 10 to 40, the width is 0.63 * 30 / 63 = 0.3. It is 0
// for a row past the end of the table, an empty row or a single filled column.
float ParaBarroDanificavel::LarguraOcupada(std::span<const Vec4> tabela, int linha, int porLinha) {
    const int cols = porLinha - 1;
    const size_t cabeca = size_t(linha) * size_t(porLinha);
    if (cols < 2 || cabeca + size_t(porLinha) > tabela.size()) return 0;
    const Vec4 h = tabela[cabeca];
    if (h.y > h.z) return 0;
    int c = -1, d = -1;
    for (int l = 0; l < cols; ++l) {
        if (QuantosTrechos(tabela[cabeca + 1 + size_t(l)]) == 0) continue;
        if (c < 0) c = l;
        d = l;
    }
    if (c < 0) return 0;
    return (h.z - h.y) * float(d - c) / float(cols - 1);
}

} // namespace KelsaBikeIntegration
