/*
 * Finds where a vehicle's parts have surface, which cells and parts lie inside it, and what can be
 * seen from outside. MedirASuperficie samples triangles into grid cells, passes the occupancy to
 * MarcarOLadoDeFora for a flood fill, and waits for the reach routine before setting Pronta.
 * VistasDeFora draws the layers into one picture of 14 depth views, and MarcarAsEscondidas uses
 * its bytes to flag parts that hardly any sample point shows. Both routines spread over frames, so
 * after a wait they check that what they work on still exists.
 */
#include "engine/math/Half.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSource.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"

#include <cstring>
#include <deque>

namespace KelsaLavaRapido {
namespace {

const PropertyId ID_Vistas("_Vistas"), ID_SoFora("_SoFora"), ID_VistaD("_VistaD"), ID_VistaR("_VistaR"),
    ID_VistaU("_VistaU"), ID_VistaLadrilho("_VistaLadrilho"), ID_PassoDasVistas("VistasDeFora");

constexpr int kVizinhos[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

// A mesh whose vertices were released can still be drawn, but its positions can't be read here, so
// callers fall back to its bounds or skip it.
bool Legivel(const Mesh& malha) {
    return !malha.verticesReleased() && malha.vertexCount() > 0;
}

} // namespace

// Scatters points over each triangle in proportion to its area and counts the hits per cell. The
// order at the end matters: occupancy feeds m_Perto, m_Perto feeds the outside marks, and Pronta
// waits for the reach routine.
Routine SujeiraDoVeiculo::MedirASuperficie() {
    std::vector<int> acertos(size_t(m_N), 0);
    std::fill(m_Normal.begin(), m_Normal.end(), Vec3());
    // The fixed seed makes the same parts in the same poses give the same sample points, and so
    // the same occupied cells, on every run.
    Rng sorteio(1234);
    int orcamento = 0;
    const float area = m_Cel * m_Cel;
    for (size_t k = 0; k < m_Pecas.size(); ++k) {
        const Ref<MeshRenderer> r = m_Pecas[k];
        if (!AVista(r.get())) continue;
        const Asset<Mesh> malha = r->mesh();
        if (!malha) continue;
        const Mat4 m = PoseNaRaiz(int(k), r->object().get());
        if (!Legivel(*malha)) {
            MarcarACaixa(malha->bounds(), m, acertos);
            continue;
        }
        const std::vector<Vec3>& posicoes = malha->positions();
        for (int sub = 0; sub < malha->subMeshCount(); ++sub) {
            const std::vector<uint32_t>& tri = malha->triangles(sub);
            for (size_t t = 0; t + 3 <= tri.size(); t += 3) {
                const Vec3 p0 = m.transformPoint(posicoes[tri[t]]), p1 = m.transformPoint(posicoes[tri[t + 1]]),
                           p2 = m.transformPoint(posicoes[tri[t + 2]]);
                const Vec3 n = cross(p1 - p0, p2 - p0);
                const float a = n.length() / 2;
                // Degenerate triangles are dropped here, which also keeps the division by 2 * a
                // below from dividing by zero.
                if (a < 1e-8f) continue;
                // One sample per 0.35 of a cell face. With cells of 0.1, a face is 0.01, so a
                // triangle of area 0.02 gets ceil(0.02 / 0.0035) = 6 samples. The cap of 96 keeps
                // one huge triangle from taking over the budget.
                const int amostras = math::clamp(math::ceilToInt(a / (0.35f * area)), 1, 96);
                const Vec3 unitario = n / (2 * a);
                for (int s = 0; s < amostras; ++s) {
                    float u = 1.0f / 3, v = 1.0f / 3;
                    if (amostras > 1) {
                        u = sorteio.value();
                        v = sorteio.value();
                        // u and v cover a parallelogram, and the half with u + v > 1 lies off the
                        // triangle. Mirroring folds it back without spoiling the even spread:
                        // (0.8, 0.6) becomes (0.2, 0.4).
                        if (u + v > 1) {
                            u = 1 - u;
                            v = 1 - v;
                        }
                    }
                    const int i = IndiceDe(p0 + (p1 - p0) * u + (p2 - p0) * v);
                    if (i < 0) continue;
                    ++acertos[size_t(i)];
                    m_Normal[size_t(i)] += unitario;
                }
                orcamento += amostras;
                // The budget counts samples, not triangles, so a frame's work stays near 6000
                // points whether the mesh is coarse or dense.
                if (orcamento > 6000) {
                    orcamento = 0;
                    co_await nextFrame();
                    // The root may have gone away during the wait, and the next part's pose
                    // depends on it.
                    if (!m_Raiz) co_return;
                }
            }
        }
    }
    m_Ocupadas = 0;
    for (int i = 0; i < m_N; ++i) {
        const auto c = size_t(i);
        m_Ocupada[c] = acertos[c] > 0;
        if (!m_Ocupada[c]) continue;
        ++m_Ocupadas;
        const float n2 = m_Normal[c].lengthSquared();
        // Faces pointing opposite ways, such as the two sides of a thin sheet within one cell, can
        // cancel out. Such a cell keeps a zero normal rather than a direction made of rounding
        // noise.
        m_Normal[c] = n2 <= 1e-6f || std::sqrt(n2) <= 1e-5f ? Vec3() : m_Normal[c] / std::sqrt(n2);
    }
    // Thickens the surface by one cell so that the flood can't leak through small gaps. With
    // occupied cells at x = 3 and x = 6, cells 4 and 5 both become near and the gap closes; with 3
    // and 7, cell 5 stays open.
    for (int z = 0; z < m_NZ; ++z)
        for (int y = 0; y < m_NY; ++y)
            for (int x = 0; x < m_NX; ++x) {
                bool perto = m_Ocupada[size_t(Indice(x, y, z))];
                for (const auto& v : kVizinhos) {
                    const int cx = x + v[0], cy = y + v[1], cz = z + v[2];
                    if (cx < 0 || cy < 0 || cz < 0 || cx >= m_NX || cy >= m_NY || cz >= m_NZ) continue;
                    perto = perto || m_Ocupada[size_t(Indice(cx, cy, cz))];
                }
                m_Perto[size_t(Indice(x, y, z))] = perto;
            }
    MarcarOLadoDeFora();
    // An earlier reach run is stopped first, so that two of them don't work on the same marks.
    m_Alcance.stop();
    m_Alcance = startRoutine(MarcarOQueOJatoAlcanca());
    while (m_Alcance.isRunning()) {
        co_await nextFrame();
        if (!m_Raiz) co_return;
    }
    Pronta = m_Contadas > 0;
    Medir();
    Log::info("[LavaRapido] {}: superficie medida ({} celulas com superficie, {} alcancaveis, de {}).",
              object()->name(), m_Ocupadas, m_Contadas, m_N);
}

// Floods outside air in from the grid's border, then calls interior whatever is neither near a
// surface nor reached. For a wall occupied at x = 5 with air on the low side, cells 4 to 6 are
// near, 4 and 5 become m_Fora, 7 onwards is interior, and the growth step then adds 6.
void SujeiraDoVeiculo::MarcarOLadoDeFora() {
    for (std::vector<bool>* v : {&m_ArDeFora, &m_Fora, &m_Interior}) v->assign(size_t(m_N), false);
    std::deque<int> fila;
    for (int i = 0; i < m_N; ++i) {
        const int x = i % m_NX, y = (i / m_NX) % m_NY, z = i / (m_NX * m_NY);
        const bool borda = x == 0 || y == 0 || z == 0 || x == m_NX - 1 || y == m_NY - 1 || z == m_NZ - 1;
        // A border cell close to a surface is not a seed, since the flood would otherwise start
        // inside the wall.
        if (!borda || m_Perto[size_t(i)]) continue;
        m_ArDeFora[size_t(i)] = true;
        fila.push_back(i);
    }
    // The range test comes before flattening because a plain index offset would wrap: with NX =
    // 10, stepping +1 from cell 9 must give -1, not cell 10, which starts the next row.
    const auto vizinho = [this](int i, const int* v) {
        const int x = i % m_NX + v[0], y = (i / m_NX) % m_NY + v[1], z = i / (m_NX * m_NY) + v[2];
        if (x < 0 || y < 0 || z < 0 || x >= m_NX || y >= m_NY || z >= m_NZ) return -1;
        return Indice(x, y, z);
    };
    while (!fila.empty()) {
        const int i = fila.front();
        fila.pop_front();
        for (const auto& v : kVizinhos) {
            const int j = vizinho(i, v);
            if (j < 0 || m_Perto[size_t(j)] || m_ArDeFora[size_t(j)]) continue;
            m_ArDeFora[size_t(j)] = true;
            fila.push_back(j);
        }
    }
    const auto tocaEm = [&](int i, const std::vector<bool>& marca) {
        for (const auto& v : kVizinhos) {
            const int j = vizinho(i, v);
            if (j >= 0 && marca[size_t(j)]) return true;
        }
        return false;
    };
    // Two layers are needed because the cell touching the air is usually only padding from
    // m_Perto. The occupied cell sits behind it and must count as outside too.
    std::vector<bool> primeira(size_t(m_N), false);
    for (int i = 0; i < m_N; ++i) primeira[size_t(i)] = !m_ArDeFora[size_t(i)] && tocaEm(i, m_ArDeFora);
    for (int i = 0; i < m_N; ++i) {
        const auto c = size_t(i);
        m_Fora[c] = primeira[c] || (!m_ArDeFora[c] && tocaEm(i, primeira));
    }
    bool algum = false;
    for (int i = 0; i < m_N; ++i) {
        const auto c = size_t(i);
        m_Interior[c] = !m_Perto[c] && !m_ArDeFora[c];
        algum = algum || m_Interior[c];
    }
    if (algum)
        for (int passo = 0; passo < 2; ++passo) {
            // Each pass reads a copy. Testing against the vector being written would let one pass
            // spread many cells along the index order.
            const std::vector<bool> copia = m_Interior;
            for (int i = 0; i < m_N; ++i) {
                const auto c = size_t(i);
                if (!copia[c] && !m_Fora[c] && !m_ArDeFora[c] && tocaEm(i, copia)) m_Interior[c] = true;
            }
        }
    int comSuperficie = 0;
    for (int i = 0; i < m_N; ++i) {
        const auto c = size_t(i);
        if (!m_Interior[c]) continue;
        // The base and starting levels are cleared along with the current one, so interior cells
        // hold no dirt in any of the three.
        m_Base[c] = m_S0[c] = m_S[c] = 0;
        LimparEstado(i);
        if (m_Ocupada[c]) ++comSuperficie;
    }
    MarcarMudou();
    PecasDeDentro = 0;
    std::string lista;
    // CaixaDaPeca ends in normalised grid coordinates, while IndiceDe takes points in the root's
    // space. This matrix undoes the normalisation, so the product takes a part's vertices straight
    // to root space.
    const Mat4 daGrade = Mat4::translate(m_Min) * Mat4::scale(m_Tam);
    for (size_t k = 0; k < m_Fixas.size(); ++k) {
        Camada& c = m_Fixas[k];
        if (!c.Render || !c.Peca) continue;
        c.DeDentro = PecaDeDentro(*c.Peca, daGrade * c.CaixaDaPeca);
        AtualizarACamada(int(k));
        if (!c.DeDentro) continue;
        ++PecasDeDentro;
        if (lista.size() <= 199) lista += c.Peca->name() + ", ";
    }
    if (comSuperficie >= 1 || PecasDeDentro >= 1)
        Log::info("[LavaRapido] {}: interior limpo ({} celulas, {} pecas sem sujeira{}).", object()->name(),
                  comSuperficie, PecasDeDentro, lista.empty() ? "" : ": " + lista.substr(0, lista.size() - 2));
}

// Uses the marks in m_Interior, so those must be final first. A point off the grid counts as
// outside, and a part without a mesh or vertices is never called inside.
bool SujeiraDoVeiculo::PecaDeDentro(const SceneObject& peca, const Mat4& m) const {
    const Ref<MeshRenderer> r = peca.get<MeshRenderer>();
    const Asset<Mesh> malha = r ? r->mesh() : nullptr;
    if (!malha) return false;
    const auto fora = [&](Vec3 p) {
        const int i = IndiceDe(m.transformPoint(p));
        return i < 0 || !m_Interior[size_t(i)];
    };
    if (!malha->verticesReleased()) {
        const std::vector<Vec3>& vertices = malha->positions();
        if (vertices.empty()) return false;
        // Thins large meshes: 1000 vertices give a step of 15 and 67 tests, while fewer than 128
        // vertices are all tested.
        const size_t passo = std::max<size_t>(1, vertices.size() / 64);
        int testados = 0, deFora = 0;
        for (size_t v = 0; v < vertices.size(); v += passo) {
            ++testados;
            if (fora(vertices[v])) ++deFora;
        }
        return float(deFora) < 0.15f * float(testados);
    }
    const Bounds b = malha->bounds();
    int deFora = fora(b.center) ? 1 : 0;
    for (int c = 0; c < 8; ++c) deFora += fora(b.corner(c)) ? 1 : 0;
    // Nine points are tested, the centre and eight corners, and the limit is 1.35, so one of them
    // may lie outside but not two.
    return float(deFora) < 9 * 0.15f;
}

void SujeiraDoVeiculo::DesenharDeFora() {
    if (!m_SoFora || !m_Mat) return;
    m_Vendo.stop();
    m_Vendo = startRoutine(VistasDeFora());
}

// Tries the formats in order of preference. HalfSingle comes first, and an empty result makes
// VistasDeFora give up without a picture.
std::optional<TextureFormat> SujeiraDoVeiculo::EscolherOFormato() {
    for (const TextureFormat f : {TextureFormat::HalfSingle, TextureFormat::Single, TextureFormat::Rgba})
        if (Graphics::drawsInto(f)) return f;
    return std::nullopt;
}

// Builds the right and up axes of a view. A nearly vertical d switches the reference to z, since
// its cross product with y would vanish: d = (0, 1, 0) gives r = (-1, 0, 0) and u = (0, 0, 1).
// Drawing and lookup both call this, so they agree on where a point lands.
void SujeiraDoVeiculo::BaseDaVista(Vec3 d, Vec3& r, Vec3& u) {
    const Vec3 referencia = std::abs(d.y) > 0.9f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    r = cross(referencia, d);
    const float n = r.length();
    r = n < 1e-5f ? Vec3() : r / n;
    u = cross(d, r);
}

Routine SujeiraDoVeiculo::VistasDeFora() {
    VistasProntas = false;
    if (!m_Mat->shader() || m_Mat->shader()->source().passIndex(ID_PassoDasVistas) == 0) {
        Log::warning("[LavaRapido] o shader da sujeira nao tem as vistas de fora: o interior fica como a grade.");
        co_return;
    }
    if (!m_Vistas) {
        const std::optional<TextureFormat> formato = EscolherOFormato();
        if (!formato) co_return;
        m_Vistas = RenderTexture::create(k_LadoDasVistas, k_LadoDasVistas,
                                         {TextureFilter::Nearest, TextureWrap::Clamp, false}, *formato);
        m_Vistas->setName("LavaRapido vistas de fora (" + object()->name() + ")");
    }
    {
        // Clearing to 1 stands for the far end of the depth range, so a pixel that no part covers
        // hides nothing behind it.
        const DrawSetup limpar{.clear = Color(1, 1, 1, 1), .depth = false};
        Graphics::draw(*m_Vistas, {}, limpar);
    }
    std::vector<MeshDraw> desenhos;
    for (int i = 0; i < 14; ++i) {
        const Vec3 d = Direcoes[size_t(i)];
        Vec3 r, u;
        BaseDaVista(d, r, u);
        PropertySet& globais = Shader::globals();
        globais.setVector(ID_VistaD, Vec4(d, 0));
        globais.setVector(ID_VistaR, Vec4(r, 0));
        globais.setVector(ID_VistaU, Vec4(u, 0));
        // View i goes to column i % 4 and row i / 4: view 6 lands in tile (2, 1). VistoDeFora
        // repeats the same layout.
        globais.setVector(ID_VistaLadrilho, Vec4(float(i % 4), float(i / 4), 0, 0));
        desenhos.clear();
        for (const Camada& c : m_Fixas) {
            if (!c.Peca || !c.Render || !AVista(c.Fonte.get()) || c.Mats.empty()) continue;
            const Asset<Mesh> malha = c.Filtro->mesh();
            if (!malha) continue;
            for (int s = 0; s < std::max(1, malha->subMeshCount()); ++s) {
                if (size_t(s) < c.SemPeca.size() && c.SemPeca[size_t(s)]) continue;
                MeshDraw desenho;
                desenho.mesh = malha.get();
                desenho.subMesh = s;
                // A submesh beyond the material list reuses the last material. The list can't be
                // empty here, as such layers were skipped above.
                desenho.material = c.Mats[size_t(std::min(s, int(c.Mats.size()) - 1))].get();
                // Parts are placed in the normalised grid box rather than the world, so the
                // vehicle's place in the scene doesn't affect the views.
                desenho.matrix = c.CaixaDaPeca;
                desenhos.push_back(desenho);
            }
        }
        const DrawSetup passo{.pass = ID_PassoDasVistas, .depth = false};
        Graphics::draw(*m_Vistas, desenhos, passo);
        // Two views per frame, so the 14 views take seven waits.
        if (i % 2 == 1) {
            co_await nextFrame();
            if (!m_Vistas) co_return;
        }
    }
    m_Mat->setTexture(ID_Vistas, m_Vistas);
    m_Mat->setFloat(ID_SoFora, 1);
    for (const Camada& c : m_Fixas)
        for (const Asset<Material>& m : c.Mats) {
            m->setTexture(ID_Vistas, m_Vistas);
            m->setFloat(ID_SoFora, 1);
        }
    // Without readback the shader can still use the picture, but no part gets tested for being
    // hidden.
    if (!Graphics::readsLater()) {
        VistasProntas = true;
        co_return;
    }
    const std::shared_ptr<RenderTexture::Readback> leitura = m_Vistas->readLater();
    while (leitura && !leitura->done()) {
        co_await nextFrame();
        if (!m_Vistas) co_return;
    }
    if (leitura && !leitura->failed()) {
        m_BytesPorPonto = m_Vistas->format() == TextureFormat::HalfSingle ? 2
                          : m_Vistas->format() == TextureFormat::Single   ? 1
                                                                          : 4;
        m_Visto = leitura->takeBytes();
        // A short buffer is discarded whole, because Guardado indexes without a bounds check.
        // HalfSingle needs 1024 * 1024 * 2 = 2097152 bytes.
        if (m_Visto.size() < size_t(k_LadoDasVistas) * k_LadoDasVistas * size_t(m_BytesPorPonto)) {
            m_Visto.clear();
        } else {
            MarcarAsEscondidas();
            if (!*GuardarAsVistas) {
                m_Visto.clear();
                m_Visto.shrink_to_fit();
            }
        }
    }
    VistasProntas = true;
}

// Returns the stored depth of one pixel, with px and py in 0 to 1023 and m_Visto not empty. With 2
// bytes per point, pixel (3, 2) starts at byte 2 * (3 + 1024 * 2) = 4102.
float SujeiraDoVeiculo::Guardado(int px, int py) const {
    const size_t onde = size_t(m_BytesPorPonto) * (size_t(px) + size_t(k_LadoDasVistas) * size_t(py));
    if (m_BytesPorPonto == 2) {
        uint16_t bits = 0;
        std::memcpy(&bits, &m_Visto[onde], sizeof bits);
        return math::fromHalf(bits);
    }
    // Covers both remaining formats: the single byte, or the first channel of four. A byte of 51
    // reads as 0.2.
    return float(m_Visto[onde]) / 255;
}

// One view that sees the point is enough. caixa is in normalised grid coordinates, normal is a
// unit vector or zero, and sobe lifts the point off its own surface so that it isn't hidden by it.
bool SujeiraDoVeiculo::VistoDeFora(Vec3 caixa, Vec3 normal, float sobe, float folgaEmMetros) const {
    if (m_Visto.empty()) return true;
    const Vec3 p = (caixa - Vec3(0.5f, 0.5f, 0.5f)) * m_Tam + normal * sobe;
    const float diagonal = m_Tam.length();
    for (int i = 0; i < 14; ++i) {
        const Vec3 d = Direcoes[size_t(i)];
        Vec3 r, u;
        BaseDaVista(d, r, u);
        // Dividing by the diagonal keeps any point of the box within half a tile of the tile's
        // centre. For view 5, the box centre gives (0 + 1 + 0.5) * 0.25 * 1024 = 384, the middle
        // of columns 256 to 511.
        const int px = math::clamp(int((dot(p, r) / diagonal + float(i % 4) + 0.5f) * 0.25f * 1024), 0, 1023);
        const int py = math::clamp(int((dot(p, u) / diagonal + float(i / 4) + 0.5f) * 0.25f * 1024), 0, 1023);
        // Depth grows along d, so a point counts as seen if it is no deeper than the stored
        // surface plus the tolerance. With a diagonal of 5, a tolerance of 0.025 becomes 0.005 in
        // stored units.
        if (dot(p, d) / diagonal + 0.5f <= Guardado(px, py) + folgaEmMetros / diagonal) return true;
    }
    return false;
}

void SujeiraDoVeiculo::MarcarAsEscondidas() {
    QuantasEscondidas = 0;
    std::string lista;
    for (size_t k = 0; k < m_Fixas.size(); ++k) {
        Camada& c = m_Fixas[k];
        if (!c.Render || !c.Peca) continue;
        const Asset<Mesh> malha = c.Filtro->mesh();
        if (!malha || !Legivel(*malha)) continue;
        const std::vector<Vec3>& vertices = malha->positions();
        const std::vector<Vec3>& normais = malha->data().normals;
        // With 200 vertices the step is 2, which gives 100 samples, and the part is hidden if at
        // most 5 of them are seen.
        const size_t passo = std::max<size_t>(1, vertices.size() / 96);
        int amostras = 0, vistos = 0;
        for (size_t v = 0; v < vertices.size(); v += passo) {
            ++amostras;
            const Vec3 g = c.CaixaDaPeca.transformPoint(vertices[v]);
            // Multiplying by m_Tam undoes the uneven stretch of normalised coordinates before the
            // length is taken. A mesh with too few normals gets a zero vector, so its points are
            // tested without a lift.
            Vec3 n = normais.size() < vertices.size() ? Vec3() : c.CaixaDaPeca.transformVector(normais[v]) * m_Tam;
            const float comprimento = n.length();
            n = comprimento < 1e-5f ? Vec3() : n / comprimento;
            if (VistoDeFora(g, n, 0.015f, 0.025f)) ++vistos;
        }
        c.Escondida = amostras > 0 && float(vistos) <= 0.05f * float(amostras);
        AtualizarACamada(int(k));
        if (!c.Escondida) continue;
        ++QuantasEscondidas;
        if (lista.size() <= 299) lista += c.Peca->name() + ", ";
    }
    PecasEscondidas = lista.empty() ? "" : lista.substr(0, lista.size() - 2);
    Log::info("[LavaRapido] {}: vistas de fora prontas ({}), {} pecas escondidas sem camada{}.", object()->name(),
              FormatoDasVistas(), QuantasEscondidas, PecasEscondidas.empty() ? "" : ": " + PecasEscondidas);
}

// Gives the share of counted cells that some view sees, or -1 when the bytes, the marks or the
// counted cells are missing, so that a real 0 stays distinct.
float SujeiraDoVeiculo::VistasDasContadas() const {
    if (m_Visto.empty() || m_Conta.size() != size_t(m_N) || m_Contadas <= 0) return -1;
    int vistos = 0, contadas = 0;
    for (int i = 0; i < m_N; ++i) {
        if (!m_Conta[size_t(i)]) continue;
        ++contadas;
        const int x = i % m_NX, y = (i / m_NX) % m_NY, z = i / (m_NX * m_NY);
        const Vec3 caixa((float(x) + 0.5f) / float(m_NX), (float(y) + 0.5f) / float(m_NY),
                         (float(z) + 0.5f) / float(m_NZ));
        // A cell's centre can lie up to about half a cell off the real surface, so lift and
        // tolerance scale with the cell size.
        if (VistoDeFora(caixa, m_Normal[size_t(i)], m_Cel * 0.5f, m_Cel * 0.6f)) ++vistos;
    }
    return contadas > 0 ? float(vistos) / float(contadas) : -1;
}

// Gathers the free cells that no view sees into face-connected groups and returns the centre of
// the largest. It needs the view bytes, so GuardarAsVistas must have been on when the views ran.
bool SujeiraDoVeiculo::CentroDaCabine(Vec3& mundo, int& celulas) const {
    mundo = Centro();
    celulas = 0;
    if (m_Visto.empty() || m_Perto.size() != size_t(m_N) || !m_Raiz) return false;
    std::vector<bool> escondido(size_t(m_N), false), visitado(size_t(m_N), false);
    for (int i = 0; i < m_N; ++i) {
        if (m_Perto[size_t(i)]) continue;
        const int x = i % m_NX, y = (i / m_NX) % m_NY, z = i / (m_NX * m_NY);
        const Vec3 caixa((float(x) + 0.5f) / float(m_NX), (float(y) + 0.5f) / float(m_NY),
                         (float(z) + 0.5f) / float(m_NZ));
        escondido[size_t(i)] = !VistoDeFora(caixa, Vec3(), 0, 0.025f);
    }
    Vec3 melhorMedia;
    std::deque<int> fila;
    for (int inicio = 0; inicio < m_N; ++inicio) {
        if (!escondido[size_t(inicio)] || visitado[size_t(inicio)]) continue;
        int tamanho = 0;
        Vec3 soma;
        visitado[size_t(inicio)] = true;
        fila.push_back(inicio);
        while (!fila.empty()) {
            const int i = fila.front();
            fila.pop_front();
            const int x = i % m_NX, y = (i / m_NX) % m_NY, z = i / (m_NX * m_NY);
            ++tamanho;
            soma += Vec3(float(x), float(y), float(z));
            static constexpr int kLados[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
            for (const auto& v : kLados) {
                const int cx = x + v[0], cy = y + v[1], cz = z + v[2];
                if (cx < 0 || cy < 0 || cz < 0 || cx >= m_NX || cy >= m_NY || cz >= m_NZ) continue;
                const auto j = size_t(Indice(cx, cy, cz));
                if (!escondido[j] || visitado[j]) continue;
                // Marked when queued, not when taken out, so a cell reached from two neighbours is
                // counted once.
                visitado[j] = true;
                fila.push_back(int(j));
            }
        }
        // The strict comparison keeps the first group found when two have the same size.
        if (tamanho > celulas) {
            celulas = tamanho;
            melhorMedia = soma / float(tamanho);
        }
    }
    if (celulas <= 0) return false;
    // The mean is in cell indices, and the added half moves it to cell centres. With m_Min.x = -1,
    // cells of 0.1 and a mean of 9.5, x is -1 + 10 * 0.1 = 0 in the root's space.
    mundo = m_Raiz->transformPoint(m_Min + (melhorMedia + Vec3(0.5f, 0.5f, 0.5f)) * m_Cel);
    return true;
}

} // namespace KelsaLavaRapido
