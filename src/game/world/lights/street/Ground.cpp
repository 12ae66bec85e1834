// Lays each lamp's pool on the real ground: measured with rays, or read from a bake.
// Nothing in this file is translated: its texts are diagnostics.

#include "engine/core/Jobs.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Queries.h"
#include "game/world/lights/street/PostesDeLuz.h"

#include <bit>
#include <cstring>

namespace KelsaLuzes {
namespace {

/// The world and its pavements.
constexpr LayerMask MascaraDoChao = Layers::bit(0) | Layers::bit(19);
constexpr float k_AcimaDoChao = 0.01f;
constexpr float k_Passo = 0.8f; ///< The highest step that the light spreads over.
// Added on top of the measured lift, to each corner that is lifted.
constexpr float k_FolgaDoRelevo = 0.03f;
// A sample that asks for more than this is ignored, not clamped: a rise of 0.3 m lifts nothing.
constexpr float k_RelevoMaximo = 0.25f;
constexpr int k_RelevoAssadoAoLongo = 12;
constexpr int k_RelevoAssadoDeLado = 8;
// Raise this whenever the layout that Assar writes changes, so that LerOAssado turns older bakes
// away.
constexpr int32_t VersaoDoAssado = 3;
constexpr float kCelulaDoAssado = 0.5f;

static_assert(std::endian::native == std::endian::little, "the bake is little-endian");

std::optional<RayHit> Raio(Vec3 origem, Vec3 direcao, float alcance) {
    return Physics::raycast(origem, direcao, alcance, MascaraDoChao, Triggers::Ignore);
}

// The ray aims 15 cm above the point and stops at 97% of the way, 9.7 m of 10, so that the ground
// around the point does not count as hiding it.
bool Enxerga(Vec3 lente, Vec3 ponto) {
    const Vec3 caminho = ponto + Vec3::up() * 0.15f - lente;
    return caminho.length() <= 0.01f || !Raio(lente, caminho, 0.97f * caminho.length());
}

/// A point on the two triangles of a quad: b is along u from a, c along v, and d opposite.
Vec3 NaMalha(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u, float v) {
    // The split from b to c has to match the triangles that Montagem::Chao draws, or the relief
    // would be sampled on another surface. On the diagonal both halves agree: u = v = 0.5 gives
    // the middle of b and c.
    return u + v <= 1 ? a + (b - a) * u + (c - a) * v : d + (c - d) * (1 - u) + (b - d) * (1 - v);
}

// Takes the value off the front of the caller's span, so the order of calls is the file's layout.
// Too few bytes throw, which CarregarOAssado catches.
template <class T> T Ler(std::span<const uint8_t>& bytes) {
    if (bytes.size() < sizeof(T)) throw std::runtime_error("fim inesperado");
    T valor;
    std::memcpy(static_cast<void*>(&valor), bytes.data(), sizeof(T));
    bytes = bytes.subspan(sizeof(T));
    return valor;
}

// Appends the raw bytes of each value in argument order, without padding between them. The
// argument's type sets its width, hence the casts at the calls.
template <class... T> void Escrever(std::vector<uint8_t>& bytes, T... valores) {
    (std::ranges::copy(std::bit_cast<std::array<uint8_t, sizeof(T)>>(valores), std::back_inserter(bytes)), ...);
}

} // namespace

/// From -1 to 1 along the street and across it.
Vec2 PostesDeLuz::NaGrade(int indice) {
    // The row comes from a whole division. With nine columns, index 0 gives (-1, -1) and index 40,
    // column 4 of row 4, gives (0, 0).
    return Vec2(indice % k_Colunas, indice / k_Colunas) / 4 - Vec2::one();
}

Vec3 PostesDeLuz::PontoDaGrade(const Lampada& lampada, int indice) const {
    const Vec2 onde = NaGrade(indice);
    return lampada.Centro + lampada.AoLongo * (onde.x * m_ManchaAoLongo) + lampada.ParaRua * (onde.y * m_ManchaDeLado);
}

/// What the measuring of one lamp found.
struct PostesDeLuz::Contagem {
    int noChao = 0, vistos = 0, semChao = 0;
    int levantados = -1; ///< -1 when no quad had ground at all four corners to sample.
};

void PostesDeLuz::MedirOChao(int relevoAoLongo, int relevoDeLado) {
    // The grid gets its full size before the jobs start, as each writes its lamp's part in place.
    m_Grade.assign(m_Lampadas.size() * k_PorPoste, {});
    std::vector<Contagem> contagens(m_Lampadas.size());
    MedirLampadas(0, m_Lampadas.size(), relevoAoLongo, relevoDeLado, contagens);
    ResumirAMedicao(contagens);
}

/// The rays would hold the city's first frame for most of a second, so the lamps are measured in a set number of
/// frames, which keeps every run alike.
Routine PostesDeLuz::MedirOChaoAosPoucos(int relevoAoLongo, int relevoDeLado, int quadros) {
    m_Grade.assign(m_Lampadas.size() * k_PorPoste, {});
    std::vector<Contagem> contagens(m_Lampadas.size());
    const size_t emQuadros = size_t(math::max(quadros, 1));
    // Rounded up, so that the frames suffice: 100 lamps in 8 frames make 13 a frame, with 9 in the
    // last.
    const size_t porQuadro = (m_Lampadas.size() + emQuadros - 1) / emQuadros;
    for (size_t primeira = 0; primeira < m_Lampadas.size(); primeira += porQuadro) {
        if (primeira > 0) co_await nextFrame();
        MedirLampadas(primeira, math::min(primeira + porQuadro, m_Lampadas.size()), relevoAoLongo, relevoDeLado,
                      contagens);
    }
    ResumirAMedicao(contagens);
}

/// Each lamp touches only its own grid, so they are measured at once, across the cores.
void PostesDeLuz::MedirLampadas(size_t primeira, size_t fim, int relevoAoLongo, int relevoDeLado,
                                std::vector<Contagem>& contagens) {
    // Done for each batch, since the world may have moved in the frames between, and before the
    // jobs cast their rays.
    Physics::sync();
    Jobs::parallelFor(int(fim - primeira), [&](int i) {
        const size_t lampada = primeira + size_t(i);
        contagens[lampada] = MedirUma(lampada, relevoAoLongo, relevoDeLado);
    });
}

void PostesDeLuz::ResumirAMedicao(const std::vector<Contagem>& contagens) {
    int noChao = 0, vistos = 0, semChao = 0, levantados = 0;
    bool comRelevo = false;
    for (const Contagem& contagem : contagens) {
        noChao += contagem.noChao;
        vistos += contagem.vistos;
        semChao += contagem.semChao;
        // Skipping the -1 keeps it out of the sum, and leaves the relief out of the text when no
        // lamp sampled any.
        if (contagem.levantados < 0) continue;
        comRelevo = true;
        levantados += contagem.levantados;
    }
    // At least 1, so that a town without lamps does not divide by zero.
    const int total = math::max(int(m_Grade.size()), 1);
    m_Medicao = fmt::format("chao: {}% dos cantos no chao, {}% vistos pela lampada, {}% sem chao", noChao * 100 / total,
                            vistos * 100 / total, semChao * 100 / total);
    if (comRelevo) m_Medicao += fmt::format(", relevo: {} cantos levantados", levantados);
}

// The order matters: the centre seeds the spreading, which finds the points whose sight is tested,
// and the relief then lifts the result. A point hidden from the lamp loses its gain but keeps its
// place, so the quads around it fade towards it.
PostesDeLuz::Contagem PostesDeLuz::MedirUma(size_t i, int relevoAoLongo, int relevoDeLado) {
    Contagem contagem;
    AcharCentro(m_Lampadas[i]);
    Crescer(m_Lampadas[i], GradeDe(i));
    for (PontoDoChao& ponto : GradeDe(i)) {
        contagem.noChao += ponto.ganho > 0;
        if (ponto.ganho > 0 && !Enxerga(m_Lampadas[i].Lente, ponto.posicao)) ponto.ganho = 0;
        contagem.vistos += ponto.ganho > 0;
        contagem.semChao += ponto.semChao;
    }
    contagem.levantados = CobrirORelevo(GradeDe(i), relevoAoLongo, relevoDeLado);
    return contagem;
}

void PostesDeLuz::AcharCentro(Lampada& lampada) const {
    const Vec3 sobALente = lampada.Lente + Vec3::down() * 0.3f;
    if (const auto toque = Raio(sobALente, Vec3::down(), 30)) {
        lampada.Centro = toque->point;
        lampada.TemChao = true;
    }
    const auto naRua = Raio(sobALente + lampada.ParaRua * m_ManchaParaARua, Vec3::down(), 30);
    // The spot nearer the street wins if its height is within 1.5 m of the ground below the lamp,
    // or if there was none. On a bridge at 6 m, a road at 5.9 m is taken, but ground at 0 m beyond
    // the edge is not.
    if (naRua && (!lampada.TemChao || math::abs(naRua->point.y - lampada.Centro.y) < 1.5f)) {
        lampada.Centro = naRua->point;
        lampada.TemChao = true;
    }
}

/// Spreads from the middle of the pool, so that the light neither climbs onto roofs nor falls off bridges.
void PostesDeLuz::Crescer(const Lampada& lampada, std::span<PontoDoChao> grade) const {
    // Every point gets a place at the centre's height first, including those that the spreading
    // will not reach.
    for (int k = 0; k < k_PorPoste; ++k) grade[k].posicao = PontoDaGrade(lampada, k);
    if (!lampada.TemChao) return;
    std::array<std::pair<int, float>, k_PorPoste> fila;
    std::array<bool, k_PorPoste> visto{};
    size_t fim = 0;
    const auto enfileirar = [&](int k, float altura) {
        // Marked on entering the queue, so each point enters once and the fixed array cannot
        // overflow. It is measured from the height of the first neighbour to reach it.
        if (!std::exchange(visto[k], true)) fila[fim++] = {k, altura};
    };
    enfileirar(k_PorPoste / 2, lampada.Centro.y);
    for (size_t i = 0; i < fim; ++i) {
        const auto [k, altura] = fila[i];
        // Looks from 1.5 m above the neighbour's ground to 1 m below it: for ground at 2 m, from
        // 3.5 m down to 1 m.
        const auto toque = Raio(grade[k].posicao.withY(altura + 1.5f), Vec3::down(), 2.5f);
        if (!toque) continue;
        // A slope of 60 degrees or more, or too high a step, ends the spreading. The point stays
        // as a dark corner at the neighbour's height, so the light fades out towards it.
        if (toque->normal.y <= 0.5f || math::abs(toque->point.y - altura) > k_Passo) {
            grade[k] = {grade[k].posicao.withY(altura + k_AcimaDoChao), 0, false};
            continue;
        }
        grade[k] = {toque->point + toque->normal * k_AcimaDoChao, 1, false};
        // The column checks keep the spreading from wrapping: without this one, index 9 would pass
        // to 8, at the far end of the row before.
        if (k % k_Colunas > 0) enfileirar(k - 1, toque->point.y);
        if (k % k_Colunas < k_Colunas - 1) enfileirar(k + 1, toque->point.y);
        if (k >= k_Colunas) enfileirar(k - k_Colunas, toque->point.y);
        if (k < k_PorPoste - k_Colunas) enfileirar(k + k_Colunas, toque->point.y);
    }
}

/// Lifts the corners of quads that a kerb or a bump would poke through, and counts them; -1 when no quad had ground.
int PostesDeLuz::CobrirORelevo(std::span<PontoDoChao> grade, int aoLongo, int deLado) {
    // Lifts are gathered here and applied after the last quad, so that every sample is taken
    // against the unlifted grid. A corner shared by several quads takes the largest.
    std::array<float, k_PorPoste> subidas{};
    bool amostrou = false;
    for (int a = 0; a < k_PorPoste - k_Colunas; ++a) {
        if (a % k_Colunas == k_Colunas - 1) continue;
        const std::array cantos{a, a + 1, a + k_Colunas, a + k_Colunas + 1};
        if (std::ranges::any_of(cantos, [&](int k) { return grade[k].semChao; })) continue;
        // Samples sit in the middle of equal parts of the quad; 12 by 8 makes 96, the first at u =
        // 0.5 / 12. A zero in either count takes none, and the method returns -1.
        for (int i = 0; i < aoLongo * deLado; ++i) {
            amostrou = true;
            const Vec3 amostra =
                NaMalha(grade[cantos[0]].posicao, grade[cantos[1]].posicao, grade[cantos[2]].posicao,
                        grade[cantos[3]].posicao, (i % aoLongo + 0.5f) / aoLongo, (i / aoLongo + 0.5f) / deLado);
            const auto toque = Raio(amostra + Vec3::up() * 0.99f, Vec3::down(), 1.6f);
            const float subida = toque ? toque->point.y + k_AcimaDoChao - amostra.y : 0;
            if (subida > k_RelevoMaximo) continue;
            // Raising all four corners raises the whole quad by at least the lift. A quad at 0.01
            // m over a kerb at 0.15 m needs 0.15 m, and its corners end 0.18 m up with the margin.
            for (const int k : cantos) subidas[k] = math::max(subidas[k], subida);
        }
    }
    if (!amostrou) return -1;
    int levantados = 0;
    for (int k = 0; k < k_PorPoste; ++k) {
        if (subidas[k] <= 0.005f) continue;
        grade[k].posicao.y += subidas[k] + k_FolgaDoRelevo;
        ++levantados;
    }
    return levantados;
}

std::vector<uint8_t> PostesDeLuz::Assar(std::string& resumo) {
    JuntarLampadas();
    MedirOChao(k_RelevoAssadoAoLongo, k_RelevoAssadoDeLado);
    std::vector<uint8_t> bytes;
    // LerOAssado reads this header and the records below in the same order and widths, so change
    // both together.
    Escrever(bytes, VersaoDoAssado, int32_t(k_Colunas), int32_t(k_Linhas), m_ManchaAoLongo, m_ManchaDeLado,
             m_ManchaParaARua, int32_t(m_Lampadas.size()));
    for (size_t i = 0; i < m_Lampadas.size(); ++i) {
        Escrever(bytes, m_Lampadas[i].Lente, uint8_t(m_Lampadas[i].TemChao), m_Lampadas[i].Centro);
        for (const PontoDoChao& ponto : GradeDe(i)) {
            // NaN in place of a height marks a point without ground; the gain is packed into a
            // byte, 1 becoming 255.
            Escrever(bytes, ponto.semChao ? math::kNaN : ponto.posicao.y,
                     uint8_t(math::roundToInt(math::clamp01(ponto.ganho) * 255)));
        }
    }
    resumo = fmt::format("{} postes, {}", m_Lampadas.size(), m_Medicao);
    // Assigning a new vector lets go of the memory, which clear() would keep.
    m_Grade = std::vector<PontoDoChao>();
    return bytes;
}

// False when the bake is absent, does not match this town, or ends too soon; only the last is
// logged.
bool PostesDeLuz::CarregarOAssado() {
    const Asset<ChaoAssado> assado = Resources::load<ChaoAssado>(ArquivoAssado);
    try {
        return assado && LerOAssado(assado->bytes);
    } catch (const std::runtime_error& erro) {
        Log::warning("[Postes] assado ilegivel ({}): medindo agora.", erro.what());
        return false;
    }
}

bool PostesDeLuz::LerOAssado(std::span<const uint8_t> bytes) {
    for (const int32_t esperado : {VersaoDoAssado, k_Colunas, k_Linhas}) {
        if (Ler<int32_t>(bytes) != esperado) return false;
    }
    // The bake holds no horizontal positions of grid points: they are worked out again from these
    // sizes, which must therefore agree.
    for (const float esperado : {m_ManchaAoLongo, m_ManchaDeLado, m_ManchaParaARua}) {
        if (!math::approximately(Ler<float>(bytes), esperado)) return false;
    }
    if (Ler<int32_t>(bytes) != int32_t(m_Lampadas.size())) return false;

    struct Registro {
        Vec3 lente;
        bool temChao;
        Vec3 centro;
        std::array<std::pair<float, uint8_t>, k_PorPoste> pontos;
    };
    std::unordered_map<int64_t, Registro> registros;
    for (size_t i = 0; i < m_Lampadas.size(); ++i) {
        // Braces evaluate their items from left to right, which the reads depend on; the arguments
        // of a plain call would have no set order.
        Registro registro{Ler<Vec3>(bytes), Ler<uint8_t>(bytes) != 0, Ler<Vec3>(bytes), {}};
        for (auto& ponto : registro.pontos) ponto = {Ler<float>(bytes), Ler<uint8_t>(bytes)};
        registros[Chave(registro.lente, kCelulaDoAssado)] = registro;
    }
    // Lamps are paired with records by place, so their order may differ from the bake's. One
    // without a record in its cell, or over 5 cm from it, rejects the whole bake.
    for (const Lampada& lampada : m_Lampadas) {
        const auto achado = registros.find(Chave(lampada.Lente, kCelulaDoAssado));
        if (achado == registros.end() || distance(achado->second.lente, lampada.Lente) > 0.05f) return false;
    }

    // Nothing was changed before this point, so a rejected or truncated bake leaves the lamps and
    // the grid as they were.
    m_Grade.clear();
    for (Lampada& lampada : m_Lampadas) {
        const Registro& registro = registros.at(Chave(lampada.Lente, kCelulaDoAssado));
        lampada.TemChao = registro.temChao;
        lampada.Centro = registro.centro;
        for (int k = 0; k < k_PorPoste; ++k) {
            const auto [altura, ganho] = registro.pontos[k];
            const bool semChao = std::isnan(altura);
            // The centre's height replaces NaN, which would otherwise spread into the positions;
            // semChao still marks the point.
            m_Grade.push_back(
                {PontoDaGrade(lampada, k).withY(semChao ? lampada.Centro.y : altura), ganho / 255.0f, semChao});
        }
    }
    m_Medicao = "chao ASSADO no editor";
    return true;
}

} // namespace KelsaLuzes
