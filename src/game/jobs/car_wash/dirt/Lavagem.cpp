/*
 * Simulates washing on a grid of cells laid over the vehicle in its root's local space. Aplicar
 * marches a ray from the nozzle to the first near cell and changes dirt (m_S, starting at m_S0),
 * foam (m_E) and wetness (m_M) around it. MarcarOQueOJatoAlcanca must have finished before
 * progress can be measured, because it decides which cells count. Medir then turns those cells
 * into the public fractions and, near the end of a stage, lets Completar fill in the rest and
 * counts again.
 */
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"

namespace KelsaLavaRapido {
namespace {

// Smallest radius, radius in cells, strength per second, and the share left on surfaces facing
// away from the jet.
struct DaFerramenta {
    float raioMinimo, raioEmCelulas, taxa, deCostas;
};

// The larger radius wins: with cells of 0.1 foam uses 0.36, with cells of 0.15 it uses 0.39.
constexpr DaFerramenta kEspuma{0.36f, 2.6f, 4.2f, 0.4f};
constexpr DaFerramenta kAgua{0.30f, 2.1f, 6.5f, 0.4f};
constexpr DaFerramenta kSoprador{0.45f, 2.1f, 6.5f, 0.25f};

const DaFerramenta& Da(Ferramenta ferramenta) {
    return ferramenta == Ferramenta::Espuma ? kEspuma : ferramenta == Ferramenta::Agua ? kAgua : kSoprador;
}

Vec3 Direcao(Vec3 d) {
    const float n = d.length();
    return n < 1e-5f ? Vec3() : d / n;
}

} // namespace

int SujeiraDoVeiculo::IndiceDe(Vec3 p) const {
    if (m_Cel <= 0) return -1;
    const Vec3 q = (p - m_Min) / m_Cel;
    // Negatives are rejected before the cast, since truncation would turn -0.4 into cell 0.
    if (q.x < 0 || q.y < 0 || q.z < 0) return -1;
    const int x = int(q.x), y = int(q.y), z = int(q.z);
    if (x >= m_NX || y >= m_NY || z >= m_NZ) return -1;
    return Indice(x, y, z);
}

// Unlike IndiceDe this clamps to the grid, so it needs a cell size above zero and at least one
// cell per axis.
std::array<int, 3> SujeiraDoVeiculo::Celula(Vec3 p) const {
    const Vec3 q = (p - m_Min) / m_Cel;
    return {math::clamp(math::floorToInt(q.x), 0, m_NX - 1), math::clamp(math::floorToInt(q.y), 0, m_NY - 1),
            math::clamp(math::floorToInt(q.z), 0, m_NZ - 1)};
}

// Narrows the span of t axis by axis until it is inside all three pairs of planes. For planes at 0
// and 2, origin -1 and direction 1, that axis gives 1 to 3. An origin inside the box gives a
// negative entrada, which callers raise to 0.
bool SujeiraDoVeiculo::Cruzar(Vec3 o, Vec3 d, float& entrada, float& saida) const {
    entrada = -std::numeric_limits<float>::infinity();
    saida = std::numeric_limits<float>::infinity();
    const Vec3 alto = m_Min + m_Tam;
    for (int e = 0; e < 3; ++e) {
        // A ray parallel to the planes can't be divided by its direction; it passes only if the
        // origin already lies between them.
        if (std::abs(d[e]) < 1e-6f) {
            if (o[e] < m_Min[e] || o[e] > alto[e]) return false;
            continue;
        }
        float t1 = (m_Min[e] - o[e]) / d[e], t2 = (alto[e] - o[e]) / d[e];
        if (t1 > t2) std::swap(t1, t2);
        entrada = std::max(entrada, t1);
        saida = std::min(saida, t2);
        if (saida < entrada) return false;
    }
    return true;
}

bool SujeiraDoVeiculo::Bater(Vec3 o, Vec3 d, float alcance, float& t) const {
    float entrada = 0, saida = 0;
    if (!Cruzar(o, d, entrada, saida)) return false;
    // Cutting at the range also keeps the march finite for a zero direction, where Cruzar leaves
    // saida infinite.
    saida = std::min(saida, alcance);
    t = std::max(entrada, 0.0f);
    if (t > saida) return false;
    while (t <= saida) {
        const int i = IndiceDe(o + d * t);
        // Until Pronta is set any cell of the box stops the ray; afterwards only cells marked in
        // m_Perto do. Steps of 0.45 cell make it hard to skip one.
        if (i >= 0 && (!Pronta || m_Perto[size_t(i)])) return true;
        t += 0.45f * m_Cel;
    }
    return false;
}

bool SujeiraDoVeiculo::RaioBate(Vec3 origem, Vec3 direcao, float alcance, Vec3& ponto) const {
    ponto = origem;
    if (!m_Raiz || !TemEstado()) return false;
    const Vec3 o = m_Raiz->inverseTransformPoint(origem);
    const Vec3 d = Direcao(m_Raiz->inverseTransformDirection(direcao));
    float t = 0;
    if (!Bater(o, d, alcance, t)) return false;
    ponto = m_Raiz->transformPoint(o + d * t);
    return true;
}

// Walks the rectangle's outline by distance s, starting at (ax, -az). With ax 2 and az 3, s = 6
// gives (2, 3), s = 10 gives (-2, 3) and s = 16 gives (-2, -3); the full round is 20.
Vec2 SujeiraDoVeiculo::NoRetangulo(float s, float ax, float az) {
    if (s < 2 * az) return {ax, s - az};
    const float s1 = s - 2 * az;
    if (s1 < 2 * ax) return {ax - s1, az};
    const float s2 = s1 - 2 * ax;
    if (s2 < 2 * az) return {-ax, az - s2};
    return {s2 - 2 * az - ax, -az};
}

// Marks in m_Conta the surface cells that one ray can wash. The first near cell ends the ray
// whether or not anything was marked, so what lies behind it stays hidden from this viewpoint.
void SujeiraDoVeiculo::Raio(Vec3 o, Vec3 d, float limite) {
    float entrada = 0, saida = 0;
    if (!Cruzar(o, d, entrada, saida)) return;
    const float fim = std::min(saida, limite);
    const float passo = 0.45f * m_Cel;
    const float chao = m_Min.y + 0.12f;
    float t = std::max(entrada, 0.0f) + 0.25f * passo;
    while (t <= fim) {
        const Vec3 p = o + d * t;
        if (p.y < chao) return;
        const int i = IndiceDe(p);
        if (i >= 0 && m_Perto[size_t(i)]) {
            const auto [x, y, z] = Celula(p);
            static constexpr int kVizinhos[7][3] = {{0, 0, 0},  {1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                                    {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
            // A near cell need not hold surface itself, so its six face neighbours are tested as
            // well.
            for (const auto& v : kVizinhos) {
                const int cx = x + v[0], cy = y + v[1], cz = z + v[2];
                if (cx < 0 || cy < 0 || cz < 0 || cx >= m_NX || cy >= m_NY || cz >= m_NZ) continue;
                const auto c = size_t(Indice(cx, cy, cz));
                if (!m_Ocupada[c] || !DeFora(int(c))) continue;
                const float h = m_Min.y + (float(cy) + 0.5f) * m_Cel - chao;
                const Vec3 n = m_Normal[c];
                // Height is taken from the raised floor line: above 2.05, below 0.1, or above 1.6
                // on an upward face is not demanded of the player.
                if (h > 2.05f || (h > 1.6f && n.y > 0.5f) || h < 0.1f) continue;
                // Grazing hits, faces turned away and undersides don't count. A cell without a
                // clear normal skips this test.
                if (n.lengthSquared() > 0.01f && (-dot(d, n) < 0.05f || n.y < -0.5f)) continue;
                m_Conta[c] = true;
            }
            return;
        }
        t += passo;
    }
}

// Looks from two rings around the vehicle, 24 places each at two eye heights, 96 viewpoints in
// all. Two are handled per frame, so the work spreads over 48 frames.
Routine SujeiraDoVeiculo::MarcarOQueOJatoAlcanca() {
    if (m_Conta.size() != size_t(m_N)) m_Conta.assign(size_t(m_N), false);
    std::fill(m_Conta.begin(), m_Conta.end(), false);
    // Stays zero until the last viewpoint is done, which keeps Medir from judging a half-filled
    // m_Conta.
    m_Contadas = 0;
    if (!m_Raiz) co_return;
    std::vector<int> alvos;
    for (int i = 0; i < m_N; ++i)
        if (m_Ocupada[size_t(i)]) alvos.push_back(i);
    const float chao = m_Min.y + 0.12f;
    const Vec3 centro = m_Min + m_Tam / 2;
    const float hx = m_Tam.x / 2, hz = m_Tam.z / 2;
    int passes = 0;
    for (const float m : {0.9f, 2.0f}) {
        const float ax = hx + m, az = hz + m;
        const float perimetro = 4 * (ax + az);
        for (int k = 0; k < 24; ++k) {
            const Vec2 q = NoRetangulo((float(k) + 0.5f) / 24 * perimetro, ax, az);
            for (const float altura : {1.55f, 2.0f}) {
                const Vec3 olho(centro.x + q.x, chao + altura, centro.z + q.y);
                for (const int alvo : alvos) {
                    if (m_Conta[size_t(alvo)]) continue;
                    const int x = alvo % m_NX, y = (alvo / m_NX) % m_NY, z = alvo / (m_NX * m_NY);
                    const Vec3 v = m_Min + Vec3(float(x) + 0.5f, float(y) + 0.5f, float(z) + 0.5f) * m_Cel - olho;
                    const float d = v.length();
                    if (d < 1e-4f) continue;
                    // One extra cell of length lets the ray reach past the centre of its target.
                    Raio(olho, v / d, d + m_Cel);
                }
                if (++passes % 2 == 0) {
                    co_await nextFrame();
                    // The vehicle may vanish during the wait, so the root is tested before it is
                    // used again.
                    if (!m_Raiz) co_return;
                }
            }
        }
    }
    m_Contadas = int(std::count(m_Conta.begin(), m_Conta.end(), true));
}

void SujeiraDoVeiculo::MarcarACaixa(const Bounds& b, const Mat4& m, std::vector<int>& contagem) {
    // Wraps the eight transformed corners in an upright box, so a rotated part covers somewhat
    // more cells than its real shape.
    Bounds limites(m.transformPoint(b.corner(0)), Vec3());
    for (int c = 1; c < 8; ++c) limites.encapsulate(m.transformPoint(b.corner(c)));
    const Vec3 baixo = limites.min(), alto = limites.max(), centro = limites.center;
    // The small tolerance keeps the far face despite rounding, and gives a flat box one sample
    // along its thin axis.
    for (float z = baixo.z; z <= alto.z + 1e-6f; z += m_Cel)
        for (float y = baixo.y; y <= alto.y + 1e-6f; y += m_Cel)
            for (float x = baixo.x; x <= alto.x + 1e-6f; x += m_Cel) {
                const Vec3 p(x, y, z);
                const int i = IndiceDe(p);
                if (i < 0) continue;
                ++contagem[size_t(i)];
                const Vec3 fora = p - centro;
                // Directions from the centre are summed, not averaged, so m_Normal is not of unit
                // length after this step.
                if (fora.length() > 1e-5f) m_Normal[size_t(i)] += fora.normalized();
            }
}

// Share of the foam's working time that has passed, from 0 to 1. It drops to 0 once the foam is
// thinner than 0.1, so callers must save it before removing foam.
float SujeiraDoVeiculo::AgiuAgora(int i, float agora) const {
    const auto c = size_t(i);
    if (m_EspumouEm[c] < 0 || m_E[c] < 0.1f) return 0;
    return math::clamp01((agora - m_EspumouEm[c]) / TempoDeAgir);
}

float SujeiraDoVeiculo::AlcanceDaAgua(int i, float agora) const {
    // Water alone can take off 35 percent of the original dirt, foam that acted halfway 67.5
    // percent, and fully acted foam all of it.
    return 0.35f + 0.65f * math::clamp01(std::max(m_Agiu[size_t(i)], AgiuAgora(i, agora)));
}

bool SujeiraDoVeiculo::Aplicar(Ferramenta ferramenta, Vec3 bico, Vec3 direcao, float alcance, float dt, Vec3& ponto,
                               Vec3& normal) {
    // On a miss the caller still gets an end point at full range and a normal facing the nozzle.
    ponto = bico + direcao * alcance;
    normal = -direcao;
    if (!m_Raiz || !TemEstado()) return false;
    const Vec3 o = m_Raiz->inverseTransformPoint(bico);
    const Vec3 d = Direcao(m_Raiz->inverseTransformDirection(direcao));
    float t = 0;
    if (!Bater(o, d, alcance, t)) return false;
    const Vec3 p = o + d * t;
    ponto = m_Raiz->transformPoint(p);
    const int ondeBateu = IndiceDe(p);
    if (ondeBateu >= 0 && m_Normal[size_t(ondeBateu)].lengthSquared() > 0.01f)
        normal = m_Raiz->transformDirection(m_Normal[size_t(ondeBateu)]);

    const DaFerramenta& f = Da(ferramenta);
    const float raio = std::max(f.raioMinimo, f.raioEmCelulas * m_Cel);
    // Strength for this frame. It is full over the first 35 percent of the range and then falls:
    // at half range the factor is 0.85, so foam on 0.09 cells works at 3.57 per second before the
    // cell's own factor.
    const float w =
        f.taxa * math::clamp(m_Cel / 0.09f, 1, 1.6f) * math::clamp01(1.35f - t / std::max(alcance, 0.5f)) * dt;
    const int r = math::ceilToInt(raio / m_Cel);
    const auto [cx, cy, cz] = Celula(p);
    const float agora = Time::now();
    for (int z = std::max(0, cz - r); z <= std::min(m_NZ - 1, cz + r); ++z)
        for (int y = std::max(0, cy - r); y <= std::min(m_NY - 1, cy + r); ++y)
            for (int x = std::max(0, cx - r); x <= std::min(m_NX - 1, cx + r); ++x) {
                const int i = Indice(x, y, z);
                const auto c = size_t(i);
                if (!DeFora(i)) continue;
                const Vec3 centro = m_Min + Vec3(float(x) + 0.5f, float(y) + 0.5f, float(z) + 0.5f) * m_Cel;
                const float distancia = (centro - p).length();
                // The loops cover a cube clamped to the grid; this cuts it to a sphere, and the
                // effect fades to nothing at its edge.
                if (distancia > raio) continue;
                float fator = 1 - distancia / raio;
                const Vec3 n = m_Normal[c];
                if (n.lengthSquared() > 0.01f) {
                    const float g = -dot(d, n);
                    // Upward faces come first so that a roof sprayed from the side or from below
                    // its level still gets 0.85 rather than the weak share for faces turned away.
                    if (n.y > 0.55f && g <= 0.45f)
                        fator *= 0.85f;
                    else if (g < -0.2f)
                        fator *= f.deCostas;
                    else
                        fator *= math::clamp01(g + 0.4f);
                }
                const float a = w * fator;
                if (a <= 0) continue;
                m_Mudou = true;
                if (ferramenta == Ferramenta::Espuma) {
                    m_E[c] = std::min(1.0f, m_E[c] + a);
                    m_M[c] = std::max(m_M[c], 0.55f * m_E[c]);
                    if (m_E[c] >= k_Espumado) {
                        // The clock restarts while the foam is thinner than 0.55. Beyond that it
                        // keeps its time, so more spraying doesn't delay the action.
                        if (m_E[c] < 0.55f || m_EspumouEm[c] < 0) m_EspumouEm[c] = agora;
                        if (!m_Espumada[c]) {
                            m_Espumada[c] = true;
                            // Moves only when a cell is foamed for the first time, not on repeated
                            // spraying.
                            UltimaEspuma = agora;
                        }
                    }
                } else if (ferramenta == Ferramenta::Agua) {
                    const float agiu = std::max(m_Agiu[c], AgiuAgora(i, agora));
                    const float alcanceDaAgua = 0.35f + 0.65f * math::clamp01(agiu);
                    const auto lavar = [&](size_t celula) {
                        // Lowest dirt the water can reach here. With 0.8 at the start and no foam
                        // it stops at 0.52; the test below keeps water from raising dirt that is
                        // already lower.
                        const float menor = (1 - alcanceDaAgua) * m_S0[celula];
                        if (m_S[celula] > menor) m_S[celula] = std::max(menor, m_S[celula] - 0.9f * a * m_S0[celula]);
                    };
                    lavar(c);
                    const float antes = m_E[c];
                    float depois = std::max(0.0f, antes - 1.6f * a);
                    // A thin remainder is dropped at once rather than fading slowly.
                    if (depois < 0.08f) depois = 0;
                    m_E[c] = depois;
                    // Saves how far the foam had acted just as it is washed off, because AgiuAgora
                    // can no longer tell afterwards. Later passes of water read it from m_Agiu.
                    if (antes > 0.1f && depois <= 0.1f) m_Agiu[c] = agiu;
                    m_M[c] = std::min(1.0f, m_M[c] + 2 * a);
                    if (a > 0.002f) m_Enxaguada[c] = true;
                    // Water runs down onto what the jet cannot reach.
                    if (Conta(i))
                        for (int abaixo = y - 1; abaixo >= std::max(0, y - 3); --abaixo) {
                            // Up to three cells below are washed with the strength and limit of
                            // the cell above. Those that count for progress are left for the jet
                            // itself.
                            const auto b = size_t(Indice(x, abaixo, z));
                            if (!m_Ocupada[b] || Conta(int(b))) continue;
                            lavar(b);
                            m_E[b] = 0;
                            m_M[b] = std::min(1.0f, m_M[b] + 2 * a);
                        }
                } else if (m_E[c] > 0.15f) {
                    // Foam has to be blown off before the cell can dry, so in one call a cell
                    // loses either foam or wetness, not both.
                    const float agiu = AgiuAgora(i, agora);
                    m_E[c] = std::max(0.0f, m_E[c] - 0.6f * a);
                    if (m_E[c] <= 0.15f) m_Agiu[c] = std::max(m_Agiu[c], agiu);
                } else {
                    m_M[c] = std::max(0.0f, m_M[c] - a);
                }
            }
    return true;
}

void SujeiraDoVeiculo::Contar() {
    const float contadas = float(m_Contadas);
    if (m_Contadas <= 0) return;
    const float agora = Time::now();
    int espumadas = 0, limpas = 0, secas = 0, comEspuma = 0;
    double somaLimpo = 0, somaSeco = 0, somaAgiu = 0;
    for (int i = 0; i < m_N; ++i) {
        if (!Conta(i)) continue;
        const auto c = size_t(i);
        const float r = m_S0[c] <= 0.001f ? 0 : m_S[c] / m_S0[c];
        // A cell counts as fully clean when 12 percent of its dirt is left; at 56 percent it is
        // half clean. Dryness uses the same scale.
        const float limpeza = math::clamp01((1 - r) / 0.88f);
        const float secura = math::clamp01((1 - m_M[c]) / 0.88f);
        if (m_Espumada[c]) ++espumadas;
        if (limpeza >= 0.999f) ++limpas;
        // Requires a rinse, otherwise a vehicle that was never washed would already count as dry.
        if (m_Enxaguada[c] && secura >= 0.999f) ++secas;
        if (m_E[c] >= 0.5f) {
            ++comEspuma;
            somaAgiu += AgiuAgora(i, agora);
        }
        somaLimpo += limpeza;
        somaSeco += secura;
    }
    // Dividing by Cobertura lets a stage reach 1 before every cell is done: at a Cobertura of 0.9,
    // 90 of 100 cells would be enough.
    Espumado = std::min(1.0f, float(espumadas) / contadas / Cobertura);
    Limpo = std::min(1.0f, float(limpas) / contadas / Cobertura);
    Seco = std::min(1.0f, float(secas) / contadas / Cobertura);
    ComEspuma = float(comEspuma) / contadas;
    AgiuNaEspuma = comEspuma > 0 ? float(somaAgiu / comEspuma) : 0;
    // Completar wipes the remaining dirt, so from then on the value it saved beforehand is used
    // instead of a fresh sum.
    const float limpeza = m_AguaCompleta && m_LimpezaNaEntrega >= 0
                              ? m_LimpezaNaEntrega
                              : std::min(1.0f, float(somaLimpo) / contadas / Cobertura);
    // Cleanliness carries the score and drying adds the last 30 percent: fully clean but half dry
    // gives 0.85.
    Qualidade = (0.7f + 0.3f * std::min(1.0f, float(somaSeco) / contadas / Cobertura)) * limpeza;
}

// Finishes a stage that has reached 0.92 by treating the leftover cells, once per stage. Returns
// whether anything was completed, which tells Medir to count again.
bool SujeiraDoVeiculo::Completar() {
    bool algum = false;
    const float agora = Time::now();
    if (!m_EspumaCompleta && Espumado >= 0.92f) {
        m_EspumaCompleta = algum = true;
        UltimaEspuma = agora;
        for (int i = 0; i < m_N; ++i) {
            const auto c = size_t(i);
            if (m_Espumada[c] || !DeFora(i)) continue;
            m_E[c] = std::max(m_E[c], 0.85f);
            m_M[c] = std::max(m_M[c], 0.55f * m_E[c]);
            m_EspumouEm[c] = agora;
            if (m_Ocupada[c]) m_Espumada[c] = true;
        }
    }
    if (!m_AguaCompleta && Limpo >= 0.92f) {
        m_AguaCompleta = algum = true;
        if (m_Contadas < 1) {
            m_LimpezaNaEntrega = 1;
        } else {
            double soma = 0;
            for (int i = 0; i < m_N; ++i) {
                if (!Conta(i)) continue;
                const auto c = size_t(i);
                if (m_S0[c] <= 0.001f) {
                    soma += 1;
                    continue;
                }
                // Credits each cell with what water could still have removed given its foam, not
                // with the wipe below. This sum must precede that loop, which clears the dirt and
                // foam it reads.
                const float menor = std::min(m_S[c], (1 - AlcanceDaAgua(i, agora)) * m_S0[c]);
                soma += math::clamp01((1 - menor / m_S0[c]) / 0.88f);
            }
            m_LimpezaNaEntrega = std::min(1.0f, float(soma) / float(m_Contadas) / Cobertura);
        }
        for (int i = 0; i < m_N; ++i) {
            if (!DeFora(i)) continue;
            const auto c = size_t(i);
            m_S[c] = m_E[c] = 0;
            m_M[c] = 1;
            if (m_Ocupada[c]) m_Enxaguada[c] = true;
        }
    }
    if (!m_SecoCompleto && Seco >= 0.92f) {
        m_SecoCompleto = algum = true;
        for (int i = 0; i < m_N; ++i) {
            const auto c = size_t(i);
            m_M[c] = 0;
            // Contar accepts only rinsed cells as dry, so cells the water missed are marked here
            // as well.
            if (m_Ocupada[c] && DeFora(i)) m_Enxaguada[c] = true;
        }
    }
    if (algum) m_Mudou = true;
    return algum;
}

void SujeiraDoVeiculo::Medir() {
    if (!Pronta || m_Contadas <= 0) return;
    Contar();
    if (Completar()) Contar();
}

void SujeiraDoVeiculo::MedirAgora() {
    Medir();
    // Moves the time of the next measurement to a quarter of a second from now, in unscaled time.
    m_ProximaMedida = Time::unscaledNow() + 0.25f;
}

// Applies one tool to the whole grid without asking whether a cell is exposed, then measures at
// once so the public fractions follow.
void SujeiraDoVeiculo::ForcarTudo(Ferramenta ferramenta) {
    if (!TemEstado()) return;
    const float agora = Time::now();
    for (int i = 0; i < m_N; ++i) {
        const auto c = size_t(i);
        if (ferramenta == Ferramenta::Espuma) {
            m_E[c] = 1;
            m_M[c] = std::max(m_M[c], 0.55f);
            m_EspumouEm[c] = agora;
            m_Espumada[c] = true;
        } else if (ferramenta == Ferramenta::Agua) {
            // The foam's action is saved and used for the dirt before the foam is cleared; in the
            // other order it would read as zero.
            m_Agiu[c] = std::max(m_Agiu[c], AgiuAgora(i, agora));
            m_S[c] = m_S0[c] * (1 - (0.35f + 0.65f * math::clamp01(m_Agiu[c])));
            m_E[c] = 0;
            m_M[c] = 1;
            m_Enxaguada[c] = true;
        } else {
            m_E[c] = m_M[c] = 0;
        }
    }
    if (ferramenta == Ferramenta::Espuma) UltimaEspuma = agora;
    m_Mudou = true;
    Medir();
}

// Reports the worst dirt, foam and wetness on exposed cells and the thinnest foam on exposed
// surface. Without state the results are 0, 0, 0 and 1.
void SujeiraDoVeiculo::Restos(float& sujeira, float& espuma, float& molhado, float& menorEspuma) const {
    sujeira = espuma = molhado = 0;
    menorEspuma = 1;
    for (int i = 0; i < m_N && TemEstado(); ++i) {
        if (!DeFora(i)) continue;
        const auto c = size_t(i);
        sujeira = std::max(sujeira, m_S[c]);
        espuma = std::max(espuma, m_E[c]);
        molhado = std::max(molhado, m_M[c]);
        if (m_Ocupada[c]) menorEspuma = std::min(menorEspuma, m_E[c]);
    }
}

void SujeiraDoVeiculo::NoVeiculoTodo(float& limpo, float& seco) const {
    limpo = seco = 0;
    int superficie = 0, limpas = 0, secas = 0;
    for (int i = 0; i < m_N && TemEstado(); ++i) {
        const auto c = size_t(i);
        if (!m_Ocupada[c]) continue;
        ++superficie;
        // Covers all surface cells, including those the jet is not expected to reach. The limit
        // sits just above 0.12 to absorb rounding; a cell that began without dirt is clean.
        if (m_S0[c] <= 0.001f || m_S[c] / m_S0[c] <= 0.121f) ++limpas;
        if (m_M[c] <= 0.121f) ++secas;
    }
    if (superficie == 0) return;
    limpo = float(limpas) / float(superficie);
    seco = float(secas) / float(superficie);
}

// Averages the dirt at 27 points of the part's mesh box: corners, edge and face middles, and
// centre. Points outside the grid add nothing but still divide, and -1 means no usable layer was
// found.
float SujeiraDoVeiculo::SujeiraDaPeca(const SceneObject* peca) const {
    const auto camada =
        std::ranges::find_if(m_Fixas, [peca](const Camada& c) { return c.Peca.get() == peca && c.Fonte; });
    if (camada == m_Fixas.end() || !camada->FiltroDaFonte || !camada->FiltroDaFonte->mesh()) return -1;
    const Bounds b = camada->FiltroDaFonte->mesh()->bounds();
    double soma = 0;
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                const Vec3 local = b.min() + b.size() * Vec3(float(x), float(y), float(z)) * 0.5f;
                const Vec3 q = camada->CaixaDaPeca.transformPoint(local);
                // CaixaDaPeca yields fractions of the grid box, so they are scaled by its size
                // before the lookup.
                const int i = IndiceDe(m_Min + q * m_Tam);
                if (i >= 0) soma += m_S[size_t(i)];
            }
    return float(soma / 27);
}

void SujeiraDoVeiculo::Faltando(Ferramenta ferramenta, std::vector<Vec3>& pontos, std::vector<Vec3>& normais,
                                int maximo) const {
    pontos.clear();
    normais.clear();
    if (!Pronta || m_Conta.size() != size_t(m_N) || !m_Raiz) return;
    std::vector<int> faltam;
    for (int i = 0; i < m_N; ++i) {
        if (!m_Conta[size_t(i)]) continue;
        const auto c = size_t(i);
        // Uses the same limits as Contar, so a cell is listed exactly while it holds back its
        // stage.
        const bool falta = ferramenta == Ferramenta::Espuma ? !m_Espumada[c]
                           : ferramenta == Ferramenta::Agua ? m_S0[c] > 0.001f && m_S[c] / m_S0[c] > 0.12f
                                                            : m_M[c] > 0.12f;
        if (falta) faltam.push_back(i);
    }
    // Takes evenly spread samples instead of the first ones. The step rounds down, so 100 cells
    // with maximo 30 give a step of 3 and 34 points.
    const size_t passo = size_t(std::max(1, int(faltam.size()) / std::max(1, maximo)));
    for (size_t k = 0; k < faltam.size(); k += passo) {
        const int i = faltam[k];
        // Splits the index back into its cell; x runs fastest, then y, then z.
        const int x = i % m_NX, y = (i / m_NX) % m_NY, z = i / (m_NX * m_NY);
        pontos.push_back(
            m_Raiz->transformPoint(m_Min + Vec3(float(x) + 0.5f, float(y) + 0.5f, float(z) + 0.5f) * m_Cel));
        const Vec3 n = m_Normal[size_t(i)];
        // Both lists grow together, so a cell without a clear normal gets up and the indices still
        // match.
        normais.push_back(n.lengthSquared() > 0.01f ? m_Raiz->transformDirection(n) : Vec3::up());
    }
}

} // namespace KelsaLavaRapido
