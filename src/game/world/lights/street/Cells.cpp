// Merges the lamps' pools into one mesh for each cell of the town, and their glows, lenses and cones into one for each
// larger cell.

#include "engine/core/Jobs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/Shader.h"
#include "game/world/Desenho.h"
#include "game/world/lights/LuzesNoturnas.h"
#include "game/world/lights/street/PostesDeLuz.h"

namespace KelsaLuzes {
namespace {

/// Small enough that the cells out of view are left out whole: a software renderer sets up every vertex of a call.
/// The pools, four times the glows' vertices and in a near cell half of them behind the camera, take cells half as
/// wide; the glows keep the wider ones, since their far lamps are most of their draws.
constexpr float k_CelulaDoChao = 64;
constexpr float k_CelulaDoBrilho = 128;
constexpr uint32_t k_Lados = 10;

/// The coarse pool and glow are drawn in place of the fine ones far away and at "Baixo"; beyond its pools, "Baixo"
/// draws the far glow.
enum SubMalhaDoChao { kChao, kChaoLeve, kSubMalhasDoChao };
/// The gleams on wet ground are drawn apart, only where the ground is wet and near enough for them to show: dry, the
/// shader shrinks each to nothing, but a software renderer still shades its four vertices.
enum SubMalhaDoBrilho { kBrilho, kBrilhoLeve, kBrilhoLonge, kReflexoDoBrilho, kSubMalhasDoBrilho };

/// The lowest level's pools take every other point of the grid: a side of 5 for 9.
constexpr uint32_t kLadoLeve = 5;
/// In metres from a cell: beyond the second the coarse grid of its pools looks the same, and within the first the
/// fine one comes back.
constexpr float k_PertoDaGrade = 60;
constexpr float k_LongeDaGrade = 80;
/// A cell whose pools lie beyond this draws none: its pools are slivers that shade next to nothing. At "Baixo", whose
/// view ends at about 220 m, 27 of 263,000 pixels on a ride through town; elsewhere none at 200 m.
constexpr float k_ChaoNoBaixo = 140;
constexpr float k_ChaoLonge = 200;
/// Beyond this "Baixo" draws a cell's far glow, the halo and a cone of three sides, since a software renderer sets up
/// their vertices and triangles on the main thread: its lamps all lie beyond the 70 m within which the gleam on wet
/// ground shows, the lens is some three pixels within a halo of two metres, and the cone some ten pixels wide.
constexpr float k_BrilhoLongeNoBaixo = 90;
/// As Brilhos.glsl has them: a gleam shows from this wet, within 70 m of its lamp along the ground.
constexpr float k_ReflexoMolhado = 0.02f;
constexpr float k_ReflexoAte = 72;
/// Lifting a coarse quad further than this would float it off the ground that it lights.
constexpr float kSubidaMaxima = 0.3f;

const PropertyId ID_ChaoMolhado{"_ChaoMolhado"};

/// The height on a quad's two triangles at (u, v): split from b to c (b along u from a, c along v, d opposite), or
/// from a to d.
float AlturaNoQuad(std::array<float, 4> h, float u, float v, bool deAaD) {
    if (!deAaD)
        return u + v <= 1 ? h[0] + (h[1] - h[0]) * u + (h[2] - h[0]) * v
                          : h[3] + (h[2] - h[3]) * (1 - u) + (h[1] - h[3]) * (1 - v);
    return u >= v ? h[0] + (h[1] - h[0]) * u + (h[3] - h[1]) * v : h[0] + (h[3] - h[2]) * u + (h[2] - h[0]) * v;
}

// What the third number of a vertex's first coordinates tells the glow shader.
constexpr float kHalo = 0;
constexpr float kCone = 1;
constexpr float kLente = 2;
/// Its gleam on wet ground, which the shader moves to where the ground mirrors the lamp to the eye.
constexpr float kReflexo = 3;

constexpr Vec2 kCantos[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

} // namespace

/// One cell's mesh while it is built.
class PostesDeLuz::Montagem {
public:
    Montagem(const Mat4& paraLocal, bool chao) : m_ParaLocal(paraLocal), m_DoChao(chao) {
        m_Dados.subMeshes.resize(chao ? size_t(kSubMalhasDoChao) : size_t(kSubMalhasDoBrilho));
    }

    void Chao(const Lampada& lampada, std::span<const PontoDoChao> grade) {
        const uint32_t base = Proximo();
        for (int k = 0; k < k_PorPoste; ++k) {
            Vertice(lampada, grade[k].posicao, Vec3::up(), {Vec3(NaGrade(k)), 0});
            m_Dados.extraUvs[0].back() = {lampada.Variacao * grade[k].ganho, lampada.Limiar, 0, 0};
        }
        for (uint32_t a = 0; a < k_PorPoste - k_Colunas; ++a) {
            if (a % k_Colunas == k_Colunas - 1) continue;
            const uint32_t c = a + k_Colunas;
            const std::array cantos{grade[a], grade[a + 1], grade[c], grade[c + 1]};
            if (std::ranges::any_of(cantos, &PontoDoChao::semChao)) continue;
            if (std::ranges::all_of(cantos, [](const PontoDoChao& canto) { return canto.ganho <= 0; })) continue;
            if (ForaDaMancha(a)) continue;
            Triangulos(kChao, base, {a, c, a + 1, a + 1, c, c + 1});
        }
        ChaoLeve(lampada, grade, base);
    }

    /// The pool on every other point of the grid, for the lowest level: a quarter of the triangles, over the fine
    /// pool's vertices wherever they will do. A coarse quad is lifted until it covers the fine points inside it, so
    /// that kerbs do not poke through, and a corner quad keeps only its half that reaches into the round pool.
    void ChaoLeve(const Lampada& lampada, std::span<const PontoDoChao> grade, uint32_t base) {
        static_assert(PostesDeLuz::k_Colunas == 2 * kLadoLeve - 1 && PostesDeLuz::k_Linhas == 2 * kLadoLeve - 1);
        const auto fino = [](uint32_t i, uint32_t j) { return 2 * j * k_Colunas + 2 * i; };
        std::array<float, kLadoLeve * kLadoLeve> subidas{};
        const auto cantos = [&](uint32_t i, uint32_t j) {
            return std::array{fino(i, j), fino(i + 1, j), fino(i, j + 1), fino(i + 1, j + 1)};
        };
        // Of the two triangles, the one kept at each corner of the pool, with no point beyond its diagonal.
        enum Metade { kAmbas, kSemA, kSemB, kSemC, kSemD };
        const auto metade = [](uint32_t i, uint32_t j) {
            const bool fimDeI = i == kLadoLeve - 2, fimDeJ = j == kLadoLeve - 2;
            if ((i == 0 || fimDeI) && (j == 0 || fimDeJ))
                return fimDeI ? (fimDeJ ? kSemD : kSemB) : fimDeJ ? kSemC : kSemA;
            return kAmbas;
        };
        const auto usada = [&](uint32_t i, uint32_t j) {
            const auto quad = cantos(i, j);
            if (std::ranges::any_of(quad, [&](uint32_t k) { return grade[k].semChao; })) return false;
            return std::ranges::any_of(quad, [&](uint32_t k) { return grade[k].ganho > 0; });
        };
        for (uint32_t j = 0; j + 1 < kLadoLeve; ++j) {
            for (uint32_t i = 0; i + 1 < kLadoLeve; ++i) {
                if (!usada(i, j)) continue;
                const auto quad = cantos(i, j);
                const Metade lado = metade(i, j);
                const bool deAaD = lado == kSemB || lado == kSemC;
                std::array<float, 4> alturas;
                for (size_t n = 0; n < 4; ++n) alturas[n] = grade[quad[n]].posicao.y;
                float falta = 0;
                for (uint32_t dj = 0; dj <= 2; ++dj) {
                    for (uint32_t di = 0; di <= 2; ++di) {
                        const PontoDoChao& ponto = grade[fino(i, j) + dj * k_Colunas + di];
                        const float u = di / 2.0f, v = dj / 2.0f;
                        const bool fora = (lado == kSemA && u + v < 1) || (lado == kSemD && u + v > 1) ||
                                          (lado == kSemB && u > v) || (lado == kSemC && v > u);
                        if (ponto.semChao || fora) continue;
                        falta = math::max(falta, ponto.posicao.y - AlturaNoQuad(alturas, u, v, deAaD));
                    }
                }
                falta = math::min(falta, kSubidaMaxima);
                for (const uint32_t k :
                     {j * kLadoLeve + i, j * kLadoLeve + i + 1, (j + 1) * kLadoLeve + i, (j + 1) * kLadoLeve + i + 1})
                    subidas[k] = math::max(subidas[k], falta);
            }
        }
        // The fine vertex where no lift is needed, else one of its own.
        std::array<uint32_t, kLadoLeve * kLadoLeve> indices;
        for (uint32_t j = 0; j < kLadoLeve; ++j) {
            for (uint32_t i = 0; i < kLadoLeve; ++i) {
                const uint32_t k = j * kLadoLeve + i, f = fino(i, j);
                if (subidas[k] <= 0.005f) {
                    indices[k] = base + f;
                    continue;
                }
                indices[k] = Proximo();
                Vertice(lampada, grade[f].posicao + Vec3::up() * subidas[k], Vec3::up(), {Vec3(NaGrade(int(f))), 0});
                m_Dados.extraUvs[0].back() = {lampada.Variacao * grade[f].ganho, lampada.Limiar, 0, 0};
            }
        }
        for (uint32_t j = 0; j + 1 < kLadoLeve; ++j) {
            for (uint32_t i = 0; i + 1 < kLadoLeve; ++i) {
                if (!usada(i, j)) continue;
                const uint32_t a = indices[j * kLadoLeve + i], b = indices[j * kLadoLeve + i + 1],
                               c = indices[(j + 1) * kLadoLeve + i], d = indices[(j + 1) * kLadoLeve + i + 1];
                switch (metade(i, j)) {
                case kAmbas: Triangulos(kChaoLeve, 0, {a, c, b, b, c, d}); break;
                case kSemA: Triangulos(kChaoLeve, 0, {b, c, d}); break;
                case kSemD: Triangulos(kChaoLeve, 0, {a, c, b}); break;
                case kSemB: Triangulos(kChaoLeve, 0, {a, d, c}); break;
                case kSemC: Triangulos(kChaoLeve, 0, {a, b, d}); break;
                }
            }
        }
    }

    /// A corner quad of the grid lies wholly outside the pool's round edge, where its shader adds nothing: left out,
    /// the pixels that it covered shade nothing at all.
    static bool ForaDaMancha(uint32_t canto) {
        const Vec2 menor = PostesDeLuz::NaGrade(int(canto));
        const Vec2 maior = PostesDeLuz::NaGrade(int(canto) + PostesDeLuz::k_Colunas + 1);
        const Vec2 perto(math::clamp(0.0f, menor.x, maior.x), math::clamp(0.0f, menor.y, maior.y));
        return dot(perto, perto) >= 1;
    }

    void HaloELente(const Lampada& lampada) {
        for (const SubMalhaDoBrilho brilho : {kBrilho, kBrilhoLeve, kBrilhoLonge})
            Triangulos(brilho, Proximo(), {0, 1, 2, 0, 2, 3});
        for (const Vec2 canto : kCantos) {
            Vertice(lampada, lampada.Lente + Vec3::up() * 0.06f, Vec3::up(), {canto.x, canto.y, kHalo, 0});
        }
        for (const SubMalhaDoBrilho brilho : {kBrilho, kBrilhoLeve}) Triangulos(brilho, Proximo(), {0, 1, 2, 0, 2, 3});
        for (const Vec2 canto : kCantos) {
            const Vec3 desvio = lampada.ParaRua * (0.245f * canto.x) + lampada.AoLongo * (0.165f * canto.y);
            Vertice(lampada, lampada.Lente + Vec3::up() * 0.08f + desvio, Vec3::down(), {canto.x, canto.y, kLente, 0});
        }
    }

    void Reflexo(const Lampada& lampada) {
        const float chao = lampada.TemChao ? lampada.Centro.y : lampada.Lente.y - 9;
        Triangulos(kReflexoDoBrilho, Proximo(), {0, 1, 2, 0, 2, 3});
        for (const Vec2 canto : kCantos) {
            Vertice(lampada, lampada.Lente.withY(chao), Vec3::up(), {canto.x, canto.y, kReflexo, 0});
        }
    }

    void Cone(const Lampada& lampada, float paraARua) {
        const Vec3 topo = lampada.Lente + Vec3::down() * 0.08f;
        const float chao = lampada.TemChao ? lampada.Centro.y : lampada.Lente.y - 9;
        const Vec3 pe = lampada.Lente.withY(chao + 0.25f) + lampada.ParaRua * (0.6f * paraARua);
        const float altura = math::max(topo.y - pe.y, 0.5f);
        const uint32_t base = Proximo();
        for (uint32_t i = 0; i < k_Lados; ++i) {
            const Vec3 aoLongo = lampada.AoLongo * std::cos(i * math::kTau / k_Lados);
            const Vec3 deLado = lampada.ParaRua * std::sin(i * math::kTau / k_Lados);
            const Vec3 paraFora = aoLongo + deLado;
            const Vec3 emCima = topo + paraFora * 0.22f;
            const Vec3 embaixo = pe + (aoLongo * 0.42f + deLado * 0.3f) * altura;
            Vec3 normal = cross(cross(Vec3::up(), paraFora), (embaixo - emCima).normalized()).normalized();
            normal = m_ParaLocal.transformVector(normal * math::sign(dot(normal, paraFora)));
            Vertice(lampada, emCima, normal, {0, altura, kCone, 0});
            Vertice(lampada, embaixo, normal, {1, altura, kCone, 0});
            const uint32_t este = 2 * i, seguinte = 2 * ((i + 1) % k_Lados), alem = 2 * ((i + 2) % k_Lados);
            Triangulos(kBrilho, base, {este, este + 1, seguinte, seguinte, este + 1, seguinte + 1});
            // The coarse cone has half the sides, on every other one's vertices; the far one three, on the sides' 0th,
            // 3rd and 6th, near enough even.
            if (i % 2 == 0) Triangulos(kBrilhoLeve, base, {este, este + 1, alem, alem, este + 1, alem + 1});
            if (i % 3 == 0 && i < 9) {
                const uint32_t terceiro = 2 * ((i + 3) % 9);
                Triangulos(kBrilhoLonge, base, {este, este + 1, terceiro, terceiro, este + 1, terceiro + 1});
            }
        }
    }

    bool Vazia() const { return m_Dados.positions.empty(); }

    Asset<Mesh> Concluir() {
        const Asset<Mesh> malha =
            Mesh::create(m_DoChao ? "Chao dos postes (celula)" : "Postes de luz (celula)", std::move(m_Dados));
        // The shader spreads each glow out from a point.
        Bounds caixa = malha->bounds();
        caixa.expand(4);
        malha->setBounds(caixa);
        return malha;
    }

private:
    uint32_t Proximo() const { return m_Dados.positions.size(); }

    void Vertice(const Lampada& lampada, Vec3 posicao, Vec3 normal, Vec4 uv) {
        m_Dados.positions.push_back(m_ParaLocal.transformPoint(posicao));
        m_Dados.normals.push_back(normal);
        m_Dados.wideUvs.push_back(uv);
        m_Dados.extraUvs[0].push_back({lampada.Limiar, lampada.Variacao, 0, 0});
        m_Dados.extraUvs[1].push_back({m_ParaLocal.transformPoint(lampada.Lente), 0});
    }

    void Triangulos(int subMalha, uint32_t base, std::initializer_list<uint32_t> indices) {
        for (const uint32_t indice : indices) m_Dados.subMeshes[subMalha].push_back(base + indice);
    }

    Mat4 m_ParaLocal;
    bool m_DoChao;
    MeshData m_Dados;
};

void PostesDeLuz::MontarAsCelulas() {
    const Mat4 paraLocal = transform()->worldToLocal();
    // Cells keep the order in which their first lamp was met, and each its lamps' order: the pools' first.
    std::vector<Montagem> celulas;
    std::vector<std::vector<size_t>> lampadasDaCelula;
    std::unordered_map<int64_t, size_t> indices[2];
    const auto juntar = [&](bool chao) {
        for (size_t i = 0; i < m_Lampadas.size(); ++i) {
            const Lampada& lampada = m_Lampadas[i];
            if (chao && !lampada.TemChao) continue;
            const int64_t chave = Chave(lampada.Lente, chao ? k_CelulaDoChao : k_CelulaDoBrilho);
            const auto [onde, nova] = indices[chao].try_emplace(chave, celulas.size());
            if (nova) {
                celulas.emplace_back(paraLocal, chao);
                lampadasDaCelula.emplace_back();
            }
            lampadasDaCelula[onde->second].push_back(i);
        }
    };
    juntar(true);
    const size_t celulasDoChao = celulas.size();
    juntar(false);
    for (size_t i = 0; i < m_Lampadas.size(); ++i) {
        const Lampada& lampada = m_Lampadas[i];
        m_Busca[Chave(lampada.TemChao ? lampada.Centro : lampada.Lente, k_Busca)].push_back(int(i));
    }
    // Each cell is its own mesh, so they are built at once, across the cores: the last frame of the city's lamps
    // would otherwise hold tens of milliseconds of it. Only the chip reads a cell, and by day nothing draws them for
    // hours, so each waits packed from the moment it is built: all their arrays at once took some 10 MB.
    std::vector<Asset<Mesh>> malhas(celulas.size());
    Jobs::parallelFor(int(celulas.size()), [&](int c) {
        Montagem& celula = celulas[size_t(c)];
        for (const size_t i : lampadasDaCelula[size_t(c)]) {
            const Lampada& lampada = m_Lampadas[i];
            if (size_t(c) < celulasDoChao) {
                celula.Chao(lampada, GradeDe(i));
                continue;
            }
            celula.HaloELente(lampada);
            celula.Cone(lampada, m_ManchaParaARua);
            celula.Reflexo(lampada);
        }
        if (celula.Vazia()) return;
        malhas[size_t(c)] = celula.Concluir();
        malhas[size_t(c)]->releaseVerticesOnUpload();
    });
    for (size_t c = 0; c < celulas.size(); ++c) {
        if (!malhas[c]) continue;
        const bool chao = c < celulasDoChao;
        const Ref<SceneObject> objeto =
            SceneObject::create(chao ? "Chao dos postes (celula)" : "Luz dos postes (celula)", this);
        objeto->setLayer(object()->layer());
        const Ref<MeshRenderer> renderer =
            KelsaMundo::NovoEfeito(*objeto, malhas[c], MateriaisDaCelula(chao, Grade::Fina, false));
        m_Celulas.push_back({renderer, renderer->bounds(), chao});
    }
    m_Grade = std::vector<PontoDoChao>();
}

std::vector<Asset<Material>> PostesDeLuz::MateriaisDaCelula(bool chao, Grade grade, bool reflexo) const {
    const Asset<Material>& material = chao ? m_MaterialChao : m_MaterialBrilho;
    std::vector<Asset<Material>> materiais;
    switch (grade) {
    case Grade::Fina: materiais = {material}; break;
    case Grade::Grossa: materiais = {nullptr, material}; break;
    case Grade::Longe:
        if (!chao) materiais = {nullptr, nullptr, material};
        break;
    }
    if (reflexo && !chao) {
        materiais.resize(kReflexoDoBrilho);
        materiais.push_back(material);
    }
    return materiais;
}

/// The pools' overdraw is what the lamps cost a cheap phone most, so its level draws the coarse grid everywhere; the
/// others draw it where every pool of a cell is too far for its finer grid to show.
void PostesDeLuz::SeguirAQualidade() {
    const bool baixo = Quality::index() <= 0;
    const Ref<Camera> camera = LuzesNoturnas::Camera();
    if (!m_Acesos || (!baixo && !camera)) return;
    const Vec3 olho = camera ? camera->transform()->position() : Vec3();
    const bool molhado = Shader::globals().floatValue(ID_ChaoMolhado) >= k_ReflexoMolhado;
    for (Celula& celula : m_Celulas) {
        if (!celula.renderer) continue;
        const Grade atual = celula.grade;
        const float distancia = camera ? std::sqrt(celula.caixa.distanceSquared(olho)) : 0;
        // Beyond their limit the pools go; the glows stay, and at "Baixo" become the far glow.
        const float limite = !baixo ? k_ChaoLonge : celula.chao ? k_ChaoNoBaixo : k_BrilhoLongeNoBaixo;
        const bool longe = distancia > limite;
        Grade quer = Grade::Grossa;
        if (longe && (celula.chao || baixo)) {
            quer = Grade::Longe;
        } else if (!baixo && !longe &&
                   (atual == Grade::Fina ? distancia <= k_LongeDaGrade : distancia <= k_PertoDaGrade)) {
            quer = Grade::Fina;
        }
        const bool reflexo = !celula.chao && molhado && distancia <= k_ReflexoAte;
        if (quer == atual && reflexo == celula.reflexo) continue;
        celula.grade = quer;
        celula.reflexo = reflexo;
        celula.renderer->setMaterials(MateriaisDaCelula(celula.chao, quer, reflexo));
    }
}

} // namespace KelsaLuzes
