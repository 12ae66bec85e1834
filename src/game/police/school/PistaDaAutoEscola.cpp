/*
 * Loads the yard's map from a binary resource and answers geometric questions about it. The first
 * question runs Ler, which checks the header, the cones, the stops and the size of the grid in
 * file order, and publishes the lists and the grid only when all of it fits. The grid is not
 * copied: Em picks two bits out of the resource's bytes, and NoTrecho samples a path through Em.
 * Cones and stop lines are tested by plain geometry in x and z, without the grid.
 */
#include "game/police/school/PistaDaAutoEscola.h"

#include "engine/scene/ByteFile.h"

#include <cstring>

namespace KelsaAutoEscola {
namespace {

// The fixed part: the cone count sits at byte 44 and the radius at 48, so the first cone begins at
// 52.
constexpr size_t k_Cabecalho = 52;
constexpr int32_t k_MaisCones = 4096;
constexpr int32_t k_MaisParadas = 256;

// Set before the load, so a missing or refused file is tried and warned about once, not at each
// question.
Static<bool> s_Tentou;
/// The resource itself: the grid is read where it lies.
Static<Asset<ByteFile>> s_Bits;
// Where the grid's first byte lies, past the cones and stops, whose number varies.
Static<size_t> s_Corpo;
Static<float> s_X0;
Static<float> s_Z0;
Static<float> s_Celula;
Static<int32_t> s_Nx;
Static<int32_t> s_Nz;
Static<Rect> s_Prancha;
Static<Rect> s_Limites;
Static<std::vector<Vec2>> s_Cones;
Static<float> s_RaioDoCone;
Static<std::vector<Parada>> s_Paradas;

// Copies the bytes because an offset in the file need not be aligned for T. It checks no bounds,
// so the caller must have compared the size first.
template <class T> T LerEm(const std::vector<uint8_t>& bytes, size_t onde) {
    T valor;
    std::memcpy(&valor, bytes.data() + onde, sizeof(T));
    return valor;
}

} // namespace

// The dot product of the offset from the line with the unit direction, height ignored. For a line
// at (10, 5) facing (0, 1), a point at z 3 gives -2, two metres short of it.
float Parada::Distancia(Vec3 p) const {
    return (p.x - Ponto.x) * Direcao.x + (p.z - Ponto.y) * Direcao.y;
}

// The cross product gives the sideways offset, whatever the distance along the way. With the line
// at (10, 5) facing (0, 1) and a half width of 1.5, x 11 is 1 to the side and inside. Use it
// together with Distancia to know how near the line is.
bool Parada::NaLargura(Vec3 p) const {
    const float dx = p.x - Ponto.x;
    const float dz = p.z - Ponto.y;
    return std::abs(dz * Direcao.x - dx * Direcao.y) <= MeiaLargura;
}

void PistaDaAutoEscola::Garantir() {
    if (!*s_Tentou) Ler();
}

void PistaDaAutoEscola::Ler() {
    s_Tentou = true;
    const Asset<ByteFile> recurso = Resources::load<ByteFile>(Caminho);
    if (!recurso) {
        Log::warning("[Autoescola] nao achei Resources/PistaDaAutoEscola.bytes: a aula de moto nao vai contar linha "
                     "pisada.");
        return;
    }
    const std::vector<uint8_t>& b = recurso->bytes;
    // 44 bytes cover each field up to the plank's rectangle; the two fields after it get their own
    // check below.
    if (b.size() < 44 || std::memcmp(b.data(), "AENQ", 4) != 0) { // not translated
        Log::warning("[Autoescola] PistaDaAutoEscola.bytes nao tem a marca AENQ: ignorado.");
        return;
    }
    const int32_t versao = LerEm<int32_t>(b, 4);
    if (versao != 4) {
        Log::warning("[Autoescola] PistaDaAutoEscola.bytes e da versao {}, e eu leio a 4. Rode "
                     "Tools/autoescola/gerar_asset.py.",
                     versao);
        return;
    }
    s_X0 = LerEm<float>(b, 8);
    s_Z0 = LerEm<float>(b, 12);
    s_Celula = LerEm<float>(b, 16);
    s_Nx = LerEm<int32_t>(b, 20);
    s_Nz = LerEm<int32_t>(b, 24);
    const Vec2 pranchaMin{LerEm<float>(b, 28), LerEm<float>(b, 32)};
    const Vec2 pranchaMax{LerEm<float>(b, 36), LerEm<float>(b, 40)};
    s_Prancha = Rect::fromMinMax(pranchaMin, pranchaMax);
    s_Limites = Rect(*s_X0, *s_Z0, static_cast<float>(*s_Nx) * *s_Celula, static_cast<float>(*s_Nz) * *s_Celula);
    const auto truncado = [&](uint64_t precisava) {
        Log::warning("[Autoescola] PistaDaAutoEscola.bytes esta truncado ({} bytes, precisava {}).", b.size(),
                     precisava);
    };
    if (b.size() < k_Cabecalho) return truncado(k_Cabecalho);
    const int32_t n = LerEm<int32_t>(b, 44);
    s_RaioDoCone = LerEm<float>(b, 48);
    // As unsigned, a negative count becomes huge, so one comparison refuses both ends: -1 turns
    // into 4294967295.
    if (static_cast<uint32_t>(n) > static_cast<uint32_t>(k_MaisCones)) {
        Log::warning("[Autoescola] contagem de cones absurda ({}).", n);
        return;
    }
    // Each cone takes 8 bytes and each stop 24. With 3 cones the stop count lies at 76 and the
    // stops at 80; with 2 stops the grid then begins at 128.
    const uint64_t fimDosCones = 52 + 8 * static_cast<uint64_t>(n);
    if (b.size() < fimDosCones + 4) {
        Log::warning("[Autoescola] PistaDaAutoEscola.bytes acabou antes das paradas.");
        return;
    }
    const int32_t m = LerEm<int32_t>(b, fimDosCones);
    if (static_cast<uint32_t>(m) > static_cast<uint32_t>(k_MaisParadas)) {
        Log::warning("[Autoescola] contagem de paradas absurda ({}).", m);
        return;
    }
    // In 64 bits, so that no header can make the grid seem to fit.
    const uint64_t corpo = fimDosCones + 4 + 24 * static_cast<uint64_t>(m);
    s_Corpo = corpo;
    const int64_t celulas = static_cast<int64_t>(*s_Nx) * static_cast<int64_t>(*s_Nz);
    // Four cells share a byte, rounded up, so 10 cells need 3 bytes.
    const uint64_t precisava = corpo + static_cast<uint64_t>(std::max<int64_t>(celulas, 0) + 3) / 4;
    // Written as a negation so that a cell size that is not a number is refused too. Em divides by
    // it, and a zero would spoil every index.
    if (!(*s_Celula > 0) || *s_Nx < 1 || *s_Nz < 1 || b.size() < precisava) return truncado(precisava);

    std::vector<Vec2> cones;
    for (int32_t i = 0; i < n; ++i) {
        const size_t onde = 52 + 8 * static_cast<size_t>(i);
        cones.push_back({LerEm<float>(b, onde), LerEm<float>(b, onde + 4)});
    }
    std::vector<Parada> paradas;
    for (int32_t i = 0; i < m; ++i) {
        const size_t onde = fimDosCones + 4 + 24 * static_cast<size_t>(i);
        paradas.push_back({{LerEm<float>(b, onde), LerEm<float>(b, onde + 4)},
                           {LerEm<float>(b, onde + 8), LerEm<float>(b, onde + 12)},
                           LerEm<float>(b, onde + 16),
                           static_cast<TipoDeParada>(LerEm<int32_t>(b, onde + 20))});
    }
    s_Cones = std::move(cones);
    s_Paradas = std::move(paradas);
    // This is what Pronta tests, so it comes after each check has passed.
    s_Bits = recurso;
    const float celula = *s_Celula;
    Log::info("[Autoescola] pista lida: {}x{} celulas de {:.0f} cm, patio X {:.1f}..{:.1f} / Z {:.1f}..{:.1f}, prancha "
              "{:.2f} x {:.2f} m, {} cones (raio {:.2f} m), {} paradas.",
              *s_Nx, *s_Nz, celula * 100, *s_X0, *s_X0 + celula * static_cast<float>(*s_Nx), *s_Z0,
              *s_Z0 + celula * static_cast<float>(*s_Nz), (*s_Prancha).width, (*s_Prancha).height, n, *s_RaioDoCone, m);
}

bool PistaDaAutoEscola::Pronta() {
    Garantir();
    return static_cast<bool>(*s_Bits);
}

int PistaDaAutoEscola::Em(float x, float z) {
    if (!Pronta()) return k_Chao;
    // Compared before rounding down, so that no point far off or not a number can index past the grid.
    const float fx = (x - *s_X0) / *s_Celula;
    const float fz = (z - *s_Z0) / *s_Celula;
    if (!(fx >= 0) || !(fx < static_cast<float>(*s_Nx)) || !(fz >= 0) || !(fz < static_cast<float>(*s_Nz))) {
        return k_Chao;
    }
    // A very large cell count can round up when turned into a float, so the index is held to the
    // last cell.
    const int64_t cx = std::min<int64_t>(static_cast<int64_t>(fx), *s_Nx - 1);
    const int64_t cz = std::min<int64_t>(static_cast<int64_t>(fz), *s_Nz - 1);
    const uint64_t i = static_cast<uint64_t>(cx + cz * static_cast<int64_t>(*s_Nx));
    // Rows run along x and the lowest bits come first. With 10 cells in a row, cell (5, 2) is
    // number 25: byte 6 of the grid, shifted right by 2.
    const uint8_t byte = (*s_Bits)->bytes[*s_Corpo + i / 4];
    return (byte >> ((i % 4) * 2)) & 3;
}

// Samples both ends and the points between, at most two cells apart until the step limit is
// reached. With 5 cm cells, a path of 0.95 m takes 10 steps and so 11 samples.
int PistaDaAutoEscola::NoTrecho(Vec3 de, Vec3 para, bool& pisouNaPrancha) {
    pisouNaPrancha = false;
    if (!Pronta()) return 0;
    const float dx = para.x - de.x;
    const float dz = para.z - de.z;
    const float passos = std::ceil(std::sqrt(dx * dx + dz * dz) / (2 * *s_Celula));
    // At least one step, so that t never divides by zero when the wheel stands still; the limit of
    // 512 bounds the work after a jump across the map.
    const int n = passos >= 512 ? 512 : passos >= 1 ? static_cast<int>(passos) : 1;
    bool linha = false;
    for (int k = 0; k <= n; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(n);
        const int valor = Em(de.x + dx * t, de.z + dz * t);
        if (valor == k_Prancha) pisouNaPrancha = true;
        if (valor == k_Linha) linha = true;
    }
    // A line outranks the plank, so a path that touched both returns 1 and only the flag still
    // reports the plank.
    return linha ? 1 : pisouNaPrancha ? 2 : 0;
}

// Measures from each cone to the nearest point of the path, not just to its ends, so a fast bike
// can't skip over a cone between two frames. Squared distances avoid a root for each cone.
bool PistaDaAutoEscola::BateuEmCone(Vec3 de, Vec3 para) {
    Garantir();
    const Vec2 a{de.x, de.z};
    const Vec2 d = Vec2{para.x, para.z} - a;
    const float dd = dot(d, d);
    const float r2 = *s_RaioDoCone * *s_RaioDoCone;
    for (const Vec2 c : *s_Cones) {
        // A path of almost no length would divide by nearly zero, so only its start is tested.
        const float t = dd > 1e-8f ? std::clamp(dot(c - a, d) / dd, 0.f, 1.f) : 0.f;
        const Vec2 perto = a + d * t;
        if (dot(perto - c, perto - c) <= r2) return true;
    }
    return false;
}

// The far edges are excluded, as in Em, so a point exactly on one is outside for both.
bool PistaDaAutoEscola::NoPatio(Vec3 ponto) {
    if (!Pronta()) return false;
    const float largura = static_cast<float>(*s_Nx) * *s_Celula;
    const float altura = static_cast<float>(*s_Nz) * *s_Celula;
    return ponto.x >= *s_X0 && ponto.x < *s_X0 + largura && ponto.z >= *s_Z0 && ponto.z < *s_Z0 + altura;
}

Rect PistaDaAutoEscola::Prancha() {
    Garantir();
    return *s_Prancha;
}

Rect PistaDaAutoEscola::Limites() {
    Garantir();
    return *s_Limites;
}

const std::vector<Vec2>& PistaDaAutoEscola::Cones() {
    Garantir();
    return *s_Cones;
}

float PistaDaAutoEscola::RaioDoCone() {
    Garantir();
    return *s_RaioDoCone;
}

const std::vector<Parada>& PistaDaAutoEscola::Paradas() {
    Garantir();
    return *s_Paradas;
}

} // namespace KelsaAutoEscola
