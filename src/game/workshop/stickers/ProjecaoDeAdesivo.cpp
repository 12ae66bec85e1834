/*
 * Lays a flat sticker over the body triangles that one view sees, and measures where body parts
 * lie in a view. `Gerar` drives the work: it projects the surfaces with `Preparar`, gathers the
 * triangles under the sticker, draws them into a small depth grid, settles on a target part if the
 * sticker wants just one, and lets `Escrever` clip and emit the pieces. Parts are whole surfaces
 * with their own key or islands found by welding vertices and joining triangles. Projections,
 * islands and centres are computed once and kept on the surface behind flags. The per-call marks
 * `Global` and `Mapa` must be back at -1 before the next call.
 */
#include "game/workshop/stickers/ProjecaoDeAdesivo.h"

#include "engine/render/Mesh.h"
#include "game/workshop/stickers/AdesivoDaMoto.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace KelsaVadarez {

namespace {

constexpr float k_Inf = std::numeric_limits<float>::infinity();
constexpr int k_Todos = -2; ///< The target of a projection that keeps every candidate.
// Corners a clipped triangle may hold. Cutting a convex polygon by one side adds at most one
// corner, so four sides give at most 3 + 4 = 7.
constexpr int k_Pontos = 16;

// A polygon corner in both spaces: `A`, `B` and `D` are the sticker coordinates and view depth
// used for clipping and visibility, `P` and `N` the mesh-space point and normal that get written.
// `Original` is the mesh vertex index, or -1 for a corner made by a cut.
struct Ponto {
    float A = 0, B = 0, D = 0;
    Vec3 P, N;
    int Original = -1;
};

struct Candidato {
    int Superficie = 0;
    int Triangulo = 0;
    // Read in two ways: an index into `Trabalho::Pecas` after numbering, or just 0 (on the asked
    // part) and -1 (not on it) after `Marcar`.
    int Peca = -1;
};

/// States of a surface while an asked part is marked.
constexpr int k_SemEstado = -3, k_Inteira = -2, k_Ausente = -1;

/// What one projection works in; allocated once, so that a call allocates nothing in the common case.
struct Trabalho {
    std::vector<Candidato> Candidatos;
    std::array<Ponto, k_Pontos> Poligono;
    std::array<Ponto, k_Pontos> Recorte;
    // Nearest depth per cell, row after row with a stride of the current sticker's `gx`, not of
    // `k_Celulas`. `Dono` runs parallel to it with the part number that owns the depth.
    std::vector<float> Profundidade;
    std::vector<int> Dono;
    // Vertices whose `Mapa` entry was set on the current surface, so that `Devolver` undoes only
    // those instead of sweeping the whole map.
    std::vector<int> Mapeados;
    std::vector<ProjecaoDeAdesivo::PecaSob> Pecas; ///< Only the first `NumeroDePecas` count.
    int NumeroDePecas = 0;
    // Surfaces whose `Global` was written in this call; `DevolverGlobais` resets exactly these.
    std::vector<int> Tocadas;
    std::vector<int> AlvoNaSuperficie;
    std::vector<int> Contagem;

    Trabalho() {
        Candidatos.reserve(4096);
        Profundidade.resize(ProjecaoDeAdesivo::k_Celulas * ProjecaoDeAdesivo::k_Celulas);
        Dono.resize(ProjecaoDeAdesivo::k_Celulas * ProjecaoDeAdesivo::k_Celulas);
        Mapeados.reserve(4096);
        Pecas.resize(32);
        Tocadas.reserve(16);
        AlvoNaSuperficie.reserve(64);
        Contagem.resize(32);
    }
};

Static<Trabalho> s_Trabalho;

/// One projection's sticker: its frame on the view plane and its grid.
struct Quadro {
    int v = 0;
    float hw = 0, hh = 0, cx = 0, cy = 0, c = 1, s = 0;
    int gx = 0, gy = 0;
    // Grid cells per unit along each sticker axis: `(A + hw) * fx` takes -hw to 0 and +hw to `gx`.
    float fx = 0, fy = 0;

    // `A` and `B` shift a projected point to the sticker's centre and turn it back by the
    // sticker's angle, so the rectangle becomes |A| <= hw, |B| <= hh. With a quarter turn (c = 0,
    // s = 1), a point 2 above the centre gets A = 2, B = 0.
    float A(Vec3 p) const { return c * (p.x - cx) + s * (p.y - cy); }
    float B(Vec3 p) const { return c * (p.y - cy) - s * (p.x - cx); }
};

/// The grid cell of a coordinate, clamped to the grid.
int Celula(float valor, int n) {
    // The negated test also sends NaN to cell 0, where a plain `valor < 0` would let it reach the
    // cast.
    if (!(valor >= 0)) return 0;
    return valor >= static_cast<float>(n) ? n - 1 : static_cast<int>(valor);
}

/// The floor of a grid coordinate, clamped just outside the grid before the cast, so that a corner far off the
/// sticker stays defined.
int Piso(float valor, int n) {
    // The results -1 and n lie outside on purpose: a triangle wholly left of the grid gives x1 =
    // -1 and one wholly right gives x0 = n, so `Rasterizar` sees an empty range and returns.
    if (!(valor >= -1)) return -1;
    if (valor >= static_cast<float>(n)) return n;
    return static_cast<int>(std::floor(valor));
}

// Infinity lets the first triangle to reach a cell win it, and -1 means no owner. Only the gx × gy
// cells in use are reset, so a grid must be cleared after the size changes and before it is drawn
// or read.
void LimparGrade(Trabalho& t, const Quadro& q) {
    const int n = q.gx * q.gy;
    std::fill_n(t.Profundidade.begin(), n, k_Inf);
    std::fill_n(t.Dono.begin(), n, -1);
}

// Draws one triangle into the depth grid, sampling at cell centres and keeping the smaller depth
// as the nearer one. The indices are not checked here: candidates come from triangles flagged in
// `DeFrente`, which `Preparar` leaves at 0 when a corner is out of range.
void Rasterizar(Trabalho& t, const Quadro& q, const ProjecaoDeAdesivo::Superficie& sup, int triangulo, int dono) {
    const std::vector<Vec3>& proj = sup.Projetados[q.v];
    float X[3], Y[3], Z[3];
    for (int k = 0; k < 3; ++k) {
        const Vec3 p = proj[sup.Triangulos[3 * triangulo + k]];
        X[k] = (q.A(p) + q.hw) * q.fx;
        Y[k] = (q.B(p) + q.hh) * q.fy;
        Z[k] = p.z;
    }
    const int x0 = std::max(0, Piso(std::min({X[0], X[1], X[2]}), q.gx));
    const int x1 = std::min(q.gx - 1, Piso(std::max({X[0], X[1], X[2]}), q.gx));
    const int y0 = std::max(0, Piso(std::min({Y[0], Y[1], Y[2]}), q.gy));
    const int y1 = std::min(q.gy - 1, Piso(std::max({Y[0], Y[1], Y[2]}), q.gy));
    if (x0 > x1 || y0 > y1) return;

    const float a2 = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    bool coberta = false;
    if (std::abs(a2) > 1e-9f) {
        for (int y = y0; y <= y1; ++y) {
            const float py = static_cast<float>(y) + 0.5f;
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                // Barycentric weights from edge cross products. Dividing by the signed double area
                // `a2` makes them positive inside for either winding, so mirrored surfaces need no
                // special case.
                const float l0 = ((Y[2] - py) * (X[1] - px) - (Y[1] - py) * (X[2] - px)) / a2;
                const float l1 = ((Y[0] - py) * (X[2] - px) - (Y[2] - py) * (X[0] - px)) / a2;
                const float l2 = 1 - l0 - l1;
                // The small negative slack lets a centre lying on an edge shared by two triangles
                // count for both, rather than slip between them through rounding.
                if (l0 < -0.0001f || l1 < -0.0001f || l2 < -0.0001f) continue;
                coberta = true;
                const float z = l0 * Z[0] + l1 * Z[1] + l2 * Z[2];
                const int celula = y * q.gx + x;
                // Strictly nearer: at equal depth the triangle drawn first keeps the cell.
                if (z < t.Profundidade[celula]) {
                    t.Profundidade[celula] = z;
                    t.Dono[celula] = dono;
                }
            }
        }
    }
    if (coberta) return;
    // Thinner than a cell: its corners still mark theirs, so that rims are not lost from the grid.
    const float z = std::min({Z[0], Z[1], Z[2]});
    for (int k = 0; k < 3; ++k) {
        // Tested before the cast, because truncation would turn -0.5 into cell 0 and mark a corner
        // that lies off the grid.
        if (!(X[k] >= 0 && X[k] < static_cast<float>(q.gx) && Y[k] >= 0 && Y[k] < static_cast<float>(q.gy))) continue;
        const int celula = static_cast<int>(Y[k]) * q.gx + static_cast<int>(X[k]);
        if (z < t.Profundidade[celula]) {
            t.Profundidade[celula] = z;
            t.Dono[celula] = dono;
        }
    }
}

/// The part number of one candidate's triangle, numbering its part when first met.
int PecaDoTriangulo(Trabalho& t, ProjecaoDeAdesivo::Superficies& superficies, int k, int triangulo) {
    // Looks up the part number in `Global`, which has one slot per island, or a single slot for a
    // surface that is one part. Only on the first meeting is the key compared with the known
    // parts, so surfaces that carry the same key share one number.
    ProjecaoDeAdesivo::Superficie& sup = *superficies[k];
    int slot = 0, slots = 1;
    if (!sup.ChaveDaPeca) {
        ProjecaoDeAdesivo::CalcularIlhas(sup);
        slot = sup.IlhaDoTriangulo[triangulo];
        slots = static_cast<int>(sup.ChaveDaIlha.size());
    }
    if (static_cast<int>(sup.Global.size()) != slots) sup.Global.assign(slots, -1);
    if (sup.Global[slot] >= 0) return sup.Global[slot];
    // Noted before the number is stored, so that the reset at the end of the call finds this
    // surface.
    if (std::ranges::find(t.Tocadas, k) == t.Tocadas.end()) t.Tocadas.push_back(k);
    const std::string& chave = sup.ChaveDaPeca ? *sup.ChaveDaPeca : sup.ChaveDaIlha[slot];
    int numero = -1;
    for (int i = 0; i < t.NumeroDePecas; ++i)
        if (t.Pecas[i].Chave == chave) {
            numero = i;
            break;
        }
    if (numero < 0) {
        // The number is also the index in `Pecas`. Entries past the count are leftovers of earlier
        // calls, so each field is set again here, and `Celulas` starts at 0 for `Contar`.
        numero = t.NumeroDePecas++;
        if (static_cast<int>(t.Pecas.size()) < t.NumeroDePecas) t.Pecas.resize(t.NumeroDePecas);
        ProjecaoDeAdesivo::PecaSob& peca = t.Pecas[numero];
        peca.Chave.assign(chave);
        peca.Superficie = k;
        // `Superficie` and `Ilha` tell where the part was first met; other surfaces with the same
        // key do not change them.
        peca.Ilha = sup.ChaveDaPeca ? -1 : slot;
        peca.Celulas = 0;
    }
    sup.Global[slot] = numero;
    return numero;
}

/// Marks the candidates that lie on the asked part with 0, the others with -1; whether any does.
bool Marcar(Trabalho& t, ProjecaoDeAdesivo::Superficies& superficies, const std::string& pedida) {
    // One state per surface, settled when its first candidate comes up, so that keys are compared
    // once per surface and not once per triangle.
    t.AlvoNaSuperficie.assign(superficies.size(), k_SemEstado);
    bool algum = false;
    for (Candidato& candidato : t.Candidatos) {
        ProjecaoDeAdesivo::Superficie& sup = *superficies[candidato.Superficie];
        int& estado = t.AlvoNaSuperficie[candidato.Superficie];
        if (estado == k_SemEstado) {
            estado = k_Ausente;
            // A split surface can hold the asked key only if the key is its base followed by '#'.
            // With base "tank", "tank#12" passes, while "tanker#1" stops at the character check,
            // which spares the island computation.
            if (sup.ChaveDaPeca) {
                if (*sup.ChaveDaPeca == pedida) estado = k_Inteira;
            } else if (pedida.size() > sup.ChaveBase.size() && pedida[sup.ChaveBase.size()] == '#' &&
                       pedida.starts_with(sup.ChaveBase)) {
                ProjecaoDeAdesivo::CalcularIlhas(sup);
                const auto achada = std::ranges::find(sup.ChaveDaIlha, pedida);
                if (achada != sup.ChaveDaIlha.end()) estado = static_cast<int>(achada - sup.ChaveDaIlha.begin());
            }
        }
        const bool nela = estado == k_Inteira || (estado >= 0 && sup.IlhaDoTriangulo[candidato.Triangulo] == estado);
        candidato.Peca = nela ? 0 : -1;
        algum = algum || nela;
    }
    return algum;
}

void Contar(Trabalho& t, const Quadro& q) {
    // Grows to a power of two, so 33 parts give 64 counters and a few more parts later need no new
    // allocation.
    if (static_cast<int>(t.Contagem.size()) < t.NumeroDePecas)
        t.Contagem.resize(std::bit_ceil(static_cast<unsigned>(t.NumeroDePecas)));
    std::fill(t.Contagem.begin(), t.Contagem.end(), 0);
    const int n = q.gx * q.gy;
    // Cells owned by -1 belong to no part and are skipped.
    for (int i = 0; i < n; ++i)
        if (t.Dono[i] >= 0 && t.Dono[i] < t.NumeroDePecas) ++t.Contagem[t.Dono[i]];
    for (int i = 0; i < t.NumeroDePecas; ++i) t.Pecas[i].Celulas = t.Contagem[i];
}

// Picks the part that owns the most grid cells; on a tie the part numbered first wins. Run
// `Contar` before it, since it reads `Celulas`.
int AMaisVista(Trabalho& t) {
    int melhor = -1;
    for (int i = 0; i < t.NumeroDePecas; ++i)
        if (t.Pecas[i].Celulas > 0 && (melhor < 0 || t.Pecas[i].Celulas > t.Pecas[melhor].Celulas)) melhor = i;
    if (melhor >= 0) return melhor;
    // Nothing reached a cell centre: the part with the most candidates.
    std::fill(t.Contagem.begin(), t.Contagem.end(), 0);
    for (const Candidato& candidato : t.Candidatos)
        if (candidato.Peca >= 0 && candidato.Peca < t.NumeroDePecas) ++t.Contagem[candidato.Peca];
    for (int i = 0; i < t.NumeroDePecas; ++i)
        if (t.Contagem[i] > 0 && (melhor < 0 || t.Contagem[i] > t.Contagem[melhor])) melhor = i;
    return melhor;
}

/// One pass of the polygon against one side of the sticker: what has `coordenada × sinal - limite` at most 0 stays.
int Cortar(const std::array<Ponto, k_Pontos>& entrada, int n, std::array<Ponto, k_Pontos>& saida, bool emA, float sinal,
           float limite) {
    const auto distancia = [&](const Ponto& p) { return (emA ? p.A : p.B) * sinal - limite; };
    int m = 0;
    for (int i = 0; i < n && m < k_Pontos; ++i) {
        const Ponto& atual = entrada[i];
        const Ponto& proximo = entrada[(i + 1) % n];
        const float g = distancia(atual), h = distancia(proximo);
        if (g <= 0) saida[m++] = atual;
        // Both tests are strict, so a corner exactly on the side is kept once by the line above
        // and does not also yield a cut point in the same place.
        if (((g < 0 && h > 0) || (g > 0 && h < 0)) && m < k_Pontos) {
            // The fraction of the way to the next corner at which the distance reaches zero. From
            // A = 0 to A = 4 with limit 2, g = -2 and h = 2, so u = -2 / -4 = 0.5 and the cut
            // falls at A = 2.
            const float u = g / (g - h);
            Ponto& corte = saida[m++];
            corte.A = atual.A + (proximo.A - atual.A) * u;
            corte.B = atual.B + (proximo.B - atual.B) * u;
            corte.D = atual.D + (proximo.D - atual.D) * u;
            corte.P = atual.P + (proximo.P - atual.P) * u;
            corte.N = atual.N + (proximo.N - atual.N) * u;
            corte.Original = -1;
        }
    }
    return m;
}

Vec3 NormalDoPonto(Vec3 n) {
    const float quadrado = dot(n, n);
    // A normal of practically no length, such as the zero `face` of a degenerate triangle, becomes
    // (0, 1, 0), so nothing is divided by zero.
    if (quadrado <= 1e-12f) return {0, 1, 0};
    const float tamanho = std::sqrt(quadrado);
    return tamanho <= 0.00001f ? Vec3{} : n / tamanho;
}

// Returns the used `Mapa` entries to -1. An entry left set would make a later sticker reuse an
// index into a piece that has since been cleared.
void Devolver(Trabalho& t, ProjecaoDeAdesivo::Superficie* sup) {
    if (sup)
        for (const int vertice : t.Mapeados) sup->Mapa[vertice] = -1;
    t.Mapeados.clear();
}

// Clips the chosen candidates and appends what is left to the piece of their surface, answering
// the triangle count. Candidates must be grouped by surface, as `Gerar` gathers them: `Mapa` is
// reset at each change of surface, so coming back to one would duplicate its vertices.
int Escrever(Trabalho& t, const Quadro& q, ProjecaoDeAdesivo::Superficies& superficies, const AdesivoDaMoto& adesivo,
             std::vector<ProjecaoDeAdesivo::Pedaco>& saida, int alvo) {
    t.Mapeados.clear();
    // Depth slack for the visibility test, two and a half cells plus a fixed part, because a cell
    // holds depth at its centre and not at the corner asked about. With hw = 0.1 and 64 cells, a
    // cell is 0.003125 wide and the slack about 0.028.
    const float tolerancia = 2.5f * std::max(1 / q.fx, 1 / q.fy) + 0.02f;
    ProjecaoDeAdesivo::Superficie* anterior = nullptr;
    int anteriorIndice = -1;
    int triangulos = 0;
    for (const Candidato& candidato : t.Candidatos) {
        if (alvo != k_Todos && candidato.Peca != alvo) continue;
        // `saida` is not resized here; a surface without a piece of its own is left out, so
        // callers size it to match the surfaces.
        if (candidato.Superficie >= static_cast<int>(saida.size())) continue;
        ProjecaoDeAdesivo::Superficie& sup = *superficies[candidato.Superficie];
        if (candidato.Superficie != anteriorIndice) {
            Devolver(t, anterior);
            if (static_cast<int>(sup.Mapa.size()) != sup.NumeroDeVertices())
                sup.Mapa.assign(sup.NumeroDeVertices(), -1);
            anterior = &sup;
            anteriorIndice = candidato.Superficie;
        }
        const std::vector<Vec3>& locais = *sup.Vertices;
        const std::vector<Vec3>& proj = sup.Projetados[q.v];
        const uint32_t* indices = &sup.Triangulos[3 * candidato.Triangulo];
        Vec3 face;
        // Without usable normals the flat face normal serves. A vertex shared through `Mapa` then
        // keeps the normal of the first triangle that wrote it.
        const bool porVertice = sup.TemNormais();
        if (!porVertice) {
            face = cross(locais[indices[1]] - locais[indices[0]], locais[indices[2]] - locais[indices[0]]);
            const float tamanho = face.length();
            face = tamanho <= 0.00001f ? Vec3{} : face / tamanho;
        }
        for (int k = 0; k < 3; ++k) {
            const int i = static_cast<int>(indices[k]);
            Ponto& ponto = t.Poligono[k];
            ponto.A = q.A(proj[i]);
            ponto.B = q.B(proj[i]);
            ponto.D = proj[i].z;
            ponto.P = locais[i];
            ponto.N = porVertice ? (*sup.Normais)[i] : face;
            ponto.Original = i;
        }
        // The four passes swap the two buffers, and their even number brings the result back into
        // `Poligono`, where the code below reads it.
        int n = Cortar(t.Poligono, 3, t.Recorte, true, 1, q.hw);
        n = Cortar(t.Recorte, n, t.Poligono, true, -1, q.hw);
        n = Cortar(t.Poligono, n, t.Recorte, false, 1, q.hh);
        n = Cortar(t.Recorte, n, t.Poligono, false, -1, q.hh);
        if (n < 3) continue;

        // The triangle is kept or dropped whole: one clipped corner at or near the nearest depth
        // is enough. A cell nothing was drawn into still holds infinity and so passes.
        bool aparece = false;
        for (int k = 0; k < n && !aparece; ++k) {
            const Ponto& ponto = t.Poligono[k];
            const int celula = Celula((ponto.B + q.hh) * q.fy, q.gy) * q.gx + Celula((ponto.A + q.hw) * q.fx, q.gx);
            aparece = ponto.D <= t.Profundidade[celula] + tolerancia;
        }
        if (!aparece) continue;

        ProjecaoDeAdesivo::Pedaco& pedaco = saida[candidato.Superficie];
        // Positions are written in mesh space, so the lift in metres is divided by the mesh's
        // scale: at 0.01 metres per unit, 0.0015 becomes 0.15 units. The floor guards against a
        // zero scale.
        const float descolar = ProjecaoDeAdesivo::k_Descolar / std::max(sup.MetrosPorUnidade, 0.000001f);
        uint32_t primeiro = 0, antes = 0;
        for (int k = 0; k < n; ++k) {
            const Ponto& ponto = t.Poligono[k];
            uint32_t indice;
            // Mesh vertices already written for this surface are reused, which keeps neighbouring
            // triangles joined. Cut corners have no vertex index and are always written anew.
            if (ponto.Original >= 0 && sup.Mapa[ponto.Original] >= 0) {
                indice = static_cast<uint32_t>(sup.Mapa[ponto.Original]);
            } else {
                indice = static_cast<uint32_t>(pedaco.Posicoes.size());
                const Vec3 normal = NormalDoPonto(ponto.N);
                pedaco.Posicoes.push_back(ponto.P + normal * descolar);
                pedaco.Normais.push_back(normal);
                // Maps -hw..hw to 0..1. At hw = 0.1, A = 0.05 gives u = 0.75, or 0.25 when
                // mirrored.
                float u = ponto.A / (2 * q.hw) + 0.5f;
                if (adesivo.Espelhar) u = 1 - u;
                pedaco.Uvs.push_back({u, ponto.B / (2 * q.hh) + 0.5f});
                if (ponto.Original >= 0) {
                    sup.Mapa[ponto.Original] = static_cast<int>(indice);
                    t.Mapeados.push_back(ponto.Original);
                }
            }
            if (k == 0) primeiro = indice;
            // Fans the convex polygon out from its first corner: five corners give (0,1,2),
            // (0,2,3) and (0,3,4).
            if (k >= 2) {
                pedaco.Triangulos.insert(pedaco.Triangulos.end(), {primeiro, antes, indice});
                ++triangulos;
            }
            antes = indice;
        }
    }
    Devolver(t, anterior);
    return triangulos;
}

/// Puts every part number noted during a call back to unset, however the call ends.
struct DevolverGlobais {
    Trabalho& t;
    ProjecaoDeAdesivo::Superficies& superficies;

    ~DevolverGlobais() {
        for (const int k : t.Tocadas)
            if (k < static_cast<int>(superficies.size()) && superficies[k])
                std::ranges::fill(superficies[k]->Global, -1);
        t.Tocadas.clear();
    }
};

// Packs a point, rounded to steps of `w`, into 21 bits an axis, 63 in all. With w = 0.0002, both
// 0.00031 and 0.00041 round to step 2 and share a key. Steps wrap after 2^21, about 419 units at
// that `w`, so points that far apart on an axis can coincide.
uint64_t ChaveDaSolda(Vec3 p, float w) {
    const auto eixo = [w](float valor) {
        const double q = std::nearbyint(static_cast<double>(valor) / w);
        // The clamp keeps the cast within the 64-bit range, and a coordinate that is not finite
        // goes to step 0.
        const int64_t inteiro = std::isfinite(q) ? static_cast<int64_t>(std::clamp(q, -4e18, 4e18)) : 0;
        return static_cast<uint64_t>(inteiro) & ((uint64_t{1} << 21) - 1);
    };
    return eixo(p.x) | (eixo(p.y) << 21) | (eixo(p.z) << 42);
}

// Finds the root of a union-find tree, pointing each visited node at its grandparent so that later
// searches are shorter.
int Achar(std::vector<int>& pai, int x) {
    while (pai[x] != x) {
        pai[x] = pai[pai[x]];
        x = pai[x];
    }
    return x;
}

// Joins two groups; the smaller root stays the root.
void Unir(std::vector<int>& pai, int a, int b) {
    a = Achar(pai, a);
    b = Achar(pai, b);
    if (a == b) return;
    if (a < b) std::swap(a, b);
    pai[a] = b;
}

// A first sieve by key. For a split surface it compares only the base, and `ilha` stays -1, so the
// caller must still look for the exact island key.
bool Conta(const ProjecaoDeAdesivo::Superficie& sup, std::string_view chave, int& ilha) {
    ilha = -1;
    if (sup.ChaveDaPeca) return *sup.ChaveDaPeca == chave;
    return chave.size() > sup.ChaveBase.size() && chave[sup.ChaveBase.size()] == '#' &&
           chave.starts_with(sup.ChaveBase);
}

} // namespace

// Copies a mesh's points on first request and afterwards answers from `lidas`. The key is the
// mesh's address, so later changes to that mesh are not seen. The returned reference stays valid
// as other meshes are added, since map nodes do not move.
const std::pair<ProjecaoDeAdesivo::Pontos, ProjecaoDeAdesivo::Pontos>&
ProjecaoDeAdesivo::PontosDaMalha(const Mesh& malha, MalhasLidas& lidas) {
    auto lida = lidas.find(&malha);
    if (lida == lidas.end()) {
        auto vertices = std::make_shared<const std::vector<Vec3>>(malha.positions());
        Pontos normais;
        if (malha.data().normals.size() == vertices->size())
            normais = std::make_shared<const std::vector<Vec3>>(malha.data().normals);
        lida = lidas.emplace(&malha, std::pair{std::move(vertices), std::move(normais)}).first;
    }
    return lida->second;
}

int ProjecaoDeAdesivo::Superficie::Pecas() const {
    if (ChaveDaPeca) return 1;
    // A split surface answers 0 until `CalcularIlhas` has run; asking does not start that work.
    return IlhasProntas ? static_cast<int>(ChaveDaIlha.size()) : 0;
}

// `Preparar` returns at once while a view's flag is set, so after a change of `MotoDoLocal` the
// old projection would stay in use without this call.
void ProjecaoDeAdesivo::Superficie::Esquecer() {
    for (int v = 0; v < k_Vistas; ++v) {
        Projetados[v].clear();
        DeFrente[v].clear();
        Preparada[v] = false;
    }
    Mapa.clear();
}

void ProjecaoDeAdesivo::Pedaco::Limpar() {
    Posicoes.clear();
    Normais.clear();
    Uvs.clear();
    Triangulos.clear();
}

// Projects the vertices for one view as x to the right, y up and z as depth, then flags the
// triangles that face the viewer. It needs `Vertices` set and `vista` within 0 and k_Vistas - 1,
// as neither is checked here.
void ProjecaoDeAdesivo::Preparar(Superficie& sup, int vista) {
    if (sup.Preparada[vista]) return;
    Vec3 r, u, d;
    AdesivoDaMoto::Eixos(vista, r, u, d);
    const std::vector<Vec3>& locais = *sup.Vertices;
    std::vector<Vec3>& proj = sup.Projetados[vista];
    proj.resize(locais.size());
    for (size_t i = 0; i < locais.size(); ++i) {
        const Vec3 p = sup.MotoDoLocal.transformPoint(locais[i]);
        proj[i] = {dot(r, p), dot(u, p), dot(d, p)};
    }
    const int triangulos = sup.NumeroDeTriangulos();
    std::vector<uint8_t>& frente = sup.DeFrente[vista];
    frente.assign(triangulos, 0);
    // A mirroring transform reverses the winding and with it the cross product, so the sign is
    // turned back.
    const float sinal = sup.Espelhada ? -1.0f : 1.0f;
    const size_t n = proj.size();
    for (int t = 0; t < triangulos; ++t) {
        const uint32_t* i = &sup.Triangulos[3 * t];
        // Leaves the flag at 0. `Gerar`, `Rasterizar`, `Escrever` and `CentroNaVista` index
        // vertices without a range check and rely on this.
        if (i[0] >= n || i[1] >= n || i[2] >= n) continue;
        const Vec3 normal = cross(proj[i[1]] - proj[i[0]], proj[i[2]] - proj[i[0]]) * sinal;
        const float tamanho = normal.length();
        // Compares without dividing: for a normal of length 2 and z = -0.5, 0.5 > 0.24 passes,
        // while z = -0.2 is too edge-on. The second test drops triangles of no area.
        frente[t] = -normal.z > k_Frente * tamanho && tamanho > 1e-12f;
    }
    sup.Preparada[vista] = true;
}

// The longer side gets 64 cells and the other a proportional number, at least 4, so cells stay
// nearly square. Halves of 0.2 and 0.05 give 64 × 16. Both sizes must be positive, which `Gerar`
// checks first.
std::pair<int, int> ProjecaoDeAdesivo::Grade(float hw, float hh) {
    const auto lado = [](float razao) { return std::clamp(math::roundToInt(k_Celulas * razao), 4, k_Celulas); };
    return hw >= hh ? std::pair{k_Celulas, lado(hh / hw)} : std::pair{lado(hw / hh), k_Celulas};
}

int ProjecaoDeAdesivo::Gerar(Superficies& superficies, const AdesivoDaMoto* adesivo, std::vector<Pedaco>& saida,
                             std::vector<PecaSob>* pecas, std::string* chaveUsada) {
    // The outputs are emptied before the first return, so a call that lays nothing leaves no
    // result of an earlier one behind.
    if (chaveUsada) chaveUsada->clear();
    if (pecas) pecas->clear();
    for (Pedaco& pedaco : saida) pedaco.Limpar();
    if (!adesivo || !adesivo->Valido()) return 0;

    Trabalho& t = *s_Trabalho;
    Quadro q;
    q.v = adesivo->QualVista();
    const Vec2 meia = adesivo->MeiaMedida();
    q.hw = meia.x, q.hh = meia.y;
    // A stretched-out record can still reach here unnormalised; a sticker of no area lays nothing.
    if (!(q.hw > 0 && q.hh > 0 && std::isfinite(q.hw) && std::isfinite(q.hh))) return 0;
    q.cx = adesivo->Centro.x, q.cy = adesivo->Centro.y;
    const float giro = adesivo->Giro * 0.017453292f;
    q.c = std::cos(giro), q.s = std::sin(giro);
    // An angle that is not finite falls back to no turn.
    if (!std::isfinite(q.c) || !std::isfinite(q.s)) q.c = 1, q.s = 0;
    std::tie(q.gx, q.gy) = Grade(q.hw, q.hh);
    q.fx = static_cast<float>(q.gx) / (2 * q.hw);
    q.fy = static_cast<float>(q.gy) / (2 * q.hh);

    t.Candidatos.clear();
    // Half the diagonal, the reach of the rectangle at any turn. It allows a cheap test on the
    // view axes before the turned coordinates are computed.
    const float raio = std::sqrt(q.hw * q.hw + q.hh * q.hh);
    for (int k = 0; k < static_cast<int>(superficies.size()); ++k) {
        Superficie* sup = superficies[k].get();
        if (!sup || sup->NumeroDeVertices() == 0 || sup->Triangulos.size() < 3) continue;
        Preparar(*sup, q.v);
        const std::vector<Vec3>& proj = sup->Projetados[q.v];
        const std::vector<uint8_t>& frente = sup->DeFrente[q.v];
        const int triangulos = sup->NumeroDeTriangulos();
        for (int tri = 0; tri < triangulos; ++tri) {
            if (!frente[tri]) continue;
            const Vec3& p0 = proj[sup->Triangulos[3 * tri]];
            const Vec3& p1 = proj[sup->Triangulos[3 * tri + 1]];
            const Vec3& p2 = proj[sup->Triangulos[3 * tri + 2]];
            // A triangle is dropped only if its three corners lie beyond the same side. A large
            // one that covers the sticker with its corners on different sides therefore stays.
            if (p0.x > q.cx + raio && p1.x > q.cx + raio && p2.x > q.cx + raio) continue;
            if (p0.x < q.cx - raio && p1.x < q.cx - raio && p2.x < q.cx - raio) continue;
            if (p0.y > q.cy + raio && p1.y > q.cy + raio && p2.y > q.cy + raio) continue;
            if (p0.y < q.cy - raio && p1.y < q.cy - raio && p2.y < q.cy - raio) continue;
            const float a0 = q.A(p0), a1 = q.A(p1), a2 = q.A(p2);
            if ((a0 > q.hw && a1 > q.hw && a2 > q.hw) || (a0 < -q.hw && a1 < -q.hw && a2 < -q.hw)) continue;
            const float b0 = q.B(p0), b1 = q.B(p1), b2 = q.B(p2);
            if ((b0 > q.hh && b1 > q.hh && b2 > q.hh) || (b0 < -q.hh && b1 < -q.hh && b2 < -q.hh)) continue;
            t.Candidatos.push_back({k, tri, -1});
        }
    }
    if (t.Candidatos.empty()) return 0;

    const bool unica = adesivo->UmaPeca();
    const std::string* pedida = unica && !adesivo->Peca.empty() ? &adesivo->Peca : nullptr;
    t.NumeroDePecas = 0;
    t.Tocadas.clear();
    // Declared before any numbering, so its destructor also runs on the early return below.
    // Numbers restart at 0 in each call, and leftovers in `Global` would point at the wrong parts.
    const DevolverGlobais devolver{t, superficies};

    int alvo = k_Todos;
    bool numeradas = false;
    const auto numerar = [&] {
        for (Candidato& candidato : t.Candidatos)
            candidato.Peca = PecaDoTriangulo(t, superficies, candidato.Superficie, candidato.Triangulo);
        numeradas = true;
    };
    // The short way: if the part is known and nobody wants the list, marking its triangles spares
    // numbering and a first grid. If that part is not under the sticker, the most visible one is
    // chosen instead.
    if (unica && pedida && !pecas) {
        if (Marcar(t, superficies, *pedida)) {
            if (chaveUsada) *chaveUsada = *pedida;
            alvo = 0;
        } else {
            pedida = nullptr;
            numerar();
        }
    } else if (unica || pecas) {
        numerar();
    }

    // Draws every candidate, either to count what each part shows or, for a sticker over all
    // parts, as the final depth. Candidates without a number are drawn with owner -1, which only
    // leaves depth.
    if (!unica || numeradas) {
        LimparGrade(t, q);
        for (const Candidato& candidato : t.Candidatos)
            Rasterizar(t, q, *superficies[candidato.Superficie], candidato.Triangulo, candidato.Peca);
    }
    if (numeradas) {
        Contar(t, q);
        if (unica) {
            alvo = -1;
            // The asked part wins even if it owns no cell, as long as it has a candidate; the most
            // visible one is only the fallback.
            if (pedida)
                for (int i = 0; i < t.NumeroDePecas; ++i)
                    if (t.Pecas[i].Chave == *pedida) alvo = i;
            if (alvo < 0) alvo = AMaisVista(t);
            if (chaveUsada && alvo >= 0) *chaveUsada = t.Pecas[alvo].Chave;
        }
        if (pecas) {
            // The copy is sorted and `t.Pecas` is not, because `alvo` and the candidates hold
            // indices into the latter. Parts with equal cell counts come in no set order.
            pecas->assign(t.Pecas.begin(), t.Pecas.begin() + t.NumeroDePecas);
            std::sort(pecas->begin(), pecas->end(),
                      [](const PecaSob& a, const PecaSob& b) { return a.Celulas > b.Celulas; });
        }
    }
    if (unica) {
        if (alvo < 0) return 0;
        // Only its own part enters the grid, so that another part in front never hides it.
        LimparGrade(t, q);
        for (const Candidato& candidato : t.Candidatos)
            if (candidato.Peca == alvo)
                Rasterizar(t, q, *superficies[candidato.Superficie], candidato.Triangulo, candidato.Peca);
    }
    return Escrever(t, q, superficies, *adesivo, saida, alvo);
}

// Splits a surface into connected islands: vertices are welded by position, since meshes often
// repeat a point along seams, and the corners of each triangle are joined. The result is kept, so
// later changes to `Triangulos` are not noticed. A surface with its own key gets no islands.
void ProjecaoDeAdesivo::CalcularIlhas(Superficie& sup) {
    if (sup.ChaveDaPeca || sup.IlhasProntas) return;
    sup.IlhasProntas = true;
    const std::vector<Vec3>& locais = *sup.Vertices;
    // The weld distance in mesh units: at 0.01 metres per unit, 0.0002 metres becomes 0.02.
    const float w = std::max(k_Solda / std::max(sup.MetrosPorUnidade, 1e-9f), 1e-12f);
    std::unordered_map<uint64_t, int> soldas;
    soldas.reserve(std::min<size_t>(locais.size(), 65536));
    std::vector<int> soldado(locais.size(), -1);
    // Gives a vertex its weld number, hashing its position only the first time. A new number is
    // the table's size before the insertion, so numbers run from 0 without gaps.
    const auto idDe = [&](uint32_t vertice) {
        if (vertice >= locais.size()) return -1;
        int& id = soldado[vertice];
        if (id < 0)
            id = soldas.try_emplace(ChaveDaSolda(locais[vertice], w), static_cast<int>(soldas.size())).first->second;
        return id;
    };
    const int triangulos = sup.NumeroDeTriangulos();
    std::vector<std::array<int, 3>> ids(triangulos);
    for (int t = 0; t < triangulos; ++t)
        for (int k = 0; k < 3; ++k) ids[t][k] = idDe(sup.Triangulos[3 * t + k]);
    // One node more than there are weld points, for corners out of range. It is never joined, or
    // triangles with a bad corner would pull unrelated islands together.
    std::vector<int> pai(soldas.size() + 1);
    const int avulso = static_cast<int>(soldas.size()); // a corner out of the mesh joins nothing
    for (size_t i = 0; i < pai.size(); ++i) pai[i] = static_cast<int>(i);
    for (auto& tri : ids)
        for (int& id : tri)
            if (id < 0) id = avulso;
    for (const auto& tri : ids) {
        if (tri[0] == avulso) continue;
        if (tri[1] != avulso) Unir(pai, tri[0], tri[1]);
        if (tri[2] != avulso) Unir(pai, tri[0], tri[2]);
    }
    std::vector<int> ilhaDaRaiz(pai.size(), -1);
    sup.IlhaDoTriangulo.assign(triangulos, 0);
    sup.ChaveDaIlha.clear();
    for (int t = 0; t < triangulos; ++t) {
        // An island is known by the root of its first corner, and islands are numbered in triangle
        // order.
        const int raiz = Achar(pai, ids[t][0]);
        if (ilhaDaRaiz[raiz] < 0) {
            ilhaDaRaiz[raiz] = static_cast<int>(sup.ChaveDaIlha.size());
            // The key carries the island's first triangle: with base "tank", an island first met
            // at triangle 12 is "tank#12". Reordering the mesh's triangles therefore changes the
            // keys, and a sticker's saved key may no longer match.
            sup.ChaveDaIlha.push_back(sup.ChaveBase + "#" + std::to_string(t));
        }
        sup.IlhaDoTriangulo[t] = ilhaDaRaiz[raiz];
    }
}

void ProjecaoDeAdesivo::CalcularCentros(Superficie& sup) {
    if (sup.CentrosProntos) return;
    // Must come before the sums are sized and filled, as they use the island count and the island
    // of each triangle.
    CalcularIlhas(sup);
    sup.CentrosProntos = true;
    const size_t ilhas = sup.ChaveDaPeca ? 1 : sup.ChaveDaIlha.size();
    std::vector<Vec3> soma(ilhas);
    std::vector<float> peso(ilhas, 0);
    const std::vector<Vec3>& locais = *sup.Vertices;
    for (int t = 0; t < sup.NumeroDeTriangulos(); ++t) {
        const uint32_t* i = &sup.Triangulos[3 * t];
        if (i[0] >= locais.size() || i[1] >= locais.size() || i[2] >= locais.size()) continue;
        const Vec3 p0 = sup.MotoDoLocal.transformPoint(locais[i[0]]);
        const Vec3 p1 = sup.MotoDoLocal.transformPoint(locais[i[1]]);
        const Vec3 p2 = sup.MotoDoLocal.transformPoint(locais[i[2]]);
        // The tiny addition gives triangles of no area some weight, so an island made only of them
        // still gets a centre.
        const float area = 0.5f * cross(p1 - p0, p2 - p0).length() + 1e-9f;
        const int ilha = sup.ChaveDaPeca ? 0 : sup.IlhaDoTriangulo[t];
        soma[ilha] += (p0 + p1 + p2) * (area / 3);
        peso[ilha] += area;
    }
    sup.CentroDaIlha.resize(ilhas);
    // Zero weight means that no triangle had all its corners in range; such an island gets the
    // zero vector.
    for (size_t k = 0; k < ilhas; ++k) sup.CentroDaIlha[k] = peso[k] > 0 ? soma[k] / peso[k] : Vec3{};
}

// For a surface that is one part the index is 0; the -1 that `PecaSob::Ilha` holds for it gives
// the zero vector here.
Vec3 ProjecaoDeAdesivo::CentroDaIlha(Superficie* sup, int ilha) {
    if (!sup || !sup->Vertices) return {};
    CalcularCentros(*sup);
    if (ilha < 0 || ilha >= static_cast<int>(sup->CentroDaIlha.size())) return {};
    return sup->CentroDaIlha[ilha];
}

// Adds up the part over all surfaces that carry its key. False, with a zero centre, when the key
// is empty or unknown or nothing of the part faces the view.
bool ProjecaoDeAdesivo::CentroNaVista(Superficies& superficies, std::string_view chave, int vista, Vec2& centro) {
    centro = {};
    if (chave.empty()) return false;
    vista = std::clamp(vista, 0, k_Vistas - 1);
    Vec2 soma;
    float total = 0;
    for (const std::unique_ptr<Superficie>& ponteiro : superficies) {
        if (!ponteiro || ponteiro->NumeroDeVertices() == 0) continue;
        Superficie& sup = *ponteiro;
        int ilha = -1;
        if (!Conta(sup, chave, ilha)) continue;
        if (!sup.ChaveDaPeca) {
            CalcularIlhas(sup);
            const auto achada = std::ranges::find(sup.ChaveDaIlha, chave);
            if (achada == sup.ChaveDaIlha.end()) continue;
            ilha = static_cast<int>(achada - sup.ChaveDaIlha.begin());
        }
        Preparar(sup, vista);
        const std::vector<Vec3>& proj = sup.Projetados[vista];
        for (int t = 0; t < sup.NumeroDeTriangulos(); ++t) {
            // The facing flag comes first, as it also rules out triangles with corners out of
            // range. `ilha` at -1 takes the whole surface.
            if (!sup.DeFrente[vista][t] || (ilha >= 0 && sup.IlhaDoTriangulo[t] != ilha)) continue;
            const Vec2 q0 = proj[sup.Triangulos[3 * t]].xy(), q1 = proj[sup.Triangulos[3 * t + 1]].xy(),
                       q2 = proj[sup.Triangulos[3 * t + 2]].xy();
            const Vec2 e1 = q1 - q0, e2 = q2 - q0;
            // Area on the view plane, so slanted triangles weigh less. For (0,0), (3,0), (0,3) it
            // is 4.5; the corner sum (3,3) times 1.5, divided by 4.5, gives the centre (1,1).
            const float area = 0.5f * std::abs(e1.x * e2.y - e1.y * e2.x);
            soma += (q0 + q1 + q2) * (area / 3);
            total += area;
        }
    }
    if (total <= 1e-8f) return false;
    centro = soma / total;
    return true;
}

// Takes in triangles that face away too, but not vertices that no triangle uses; z spans the
// depth. On false the bounds stay inverted, +infinity to -infinity, so check the answer before
// using them.
bool ProjecaoDeAdesivo::Caixa(Superficies& superficies, int vista, Vec3& minimo, Vec3& maximo) {
    minimo = Vec3(k_Inf, k_Inf, k_Inf);
    maximo = Vec3(-k_Inf, -k_Inf, -k_Inf);
    vista = std::clamp(vista, 0, k_Vistas - 1);
    bool algum = false;
    for (const std::unique_ptr<Superficie>& sup : superficies) {
        if (!sup || sup->NumeroDeVertices() == 0 || sup->Triangulos.empty()) continue;
        Preparar(*sup, vista);
        const std::vector<Vec3>& proj = sup->Projetados[vista];
        for (int t = 0; t < sup->NumeroDeTriangulos(); ++t)
            for (int k = 0; k < 3; ++k) {
                const uint32_t i = sup->Triangulos[3 * t + k];
                // Facing flags are not consulted here, so the index needs its own check.
                if (i >= proj.size()) continue;
                minimo = minEach(minimo, proj[i]);
                maximo = maxEach(maximo, proj[i]);
                algum = true;
            }
    }
    return algum;
}

} // namespace KelsaVadarez
