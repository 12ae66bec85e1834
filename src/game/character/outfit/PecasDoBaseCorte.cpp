/*
 * Cuts out of the body mesh the triangles that a worn piece covers, and makes lighter copies of
 * bodies. CarregarCorte reads a piece's polygons in UV space and sorts them into a 64 by 64 grid;
 * CorpoSem then asks Some about each triangle's UV centre and keeps those that no polygon covers.
 * CorpoLeve simplifies a whole body, taking the result of a worker started by PrepararCorpoLeve
 * where there is one. Finished copies are cached by source mesh, marked for EhCopia and registered
 * with MateriaisDoPersonagem.
 */
#include "engine/core/Jobs.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinSimplifier.h"
#include "engine/scene/ByteFile.h"
#include "game/character/outfit/MateriaisDoPersonagem.h"
#include "game/character/outfit/PecasDoBase.h"

#include <cstring>

namespace KelsaPersonagem {
namespace {

// The target is a share of the triangle count: a body of 10,000 aims at about 4,500. It touches no
// shared state, so it can run on a worker as well as on the calling thread.
MeshData Simplificado(const MeshData& corpo, int antes) {
    return simplifySkin(corpo, {.triangles = int(float(antes) * PecasDoBase::k_ParteDoLeve),
                                .tolerance = PecasDoBase::k_ToleranciaDoLeve,
                                .weightTolerance = PecasDoBase::k_PesosDoLeve});
}

struct Leitor {
    std::span<const std::uint8_t> bytes;
    size_t pos = 0;

    void Precisa(size_t n) const {
        // Called before each read, so a file cut short ends in an exception that CarregarCorte
        // catches, not in a read past the end.
        if (pos + n > bytes.size()) throw std::runtime_error("os dados acabam no meio de um poligono");
    }
    std::uint8_t Byte() {
        Precisa(1);
        return bytes[pos++];
    }
    template <class T> T Valor() {
        Precisa(sizeof(T));
        T valor;
        // Copied byte by byte because a value may start at any offset: the one-byte vertex counts
        // leave the floats after them unaligned.
        std::memcpy(&valor, bytes.data() + pos, sizeof(T));
        pos += sizeof(T);
        return valor;
    }
};

} // namespace

// Success is remembered by `Poligonos` and failure by `SemCorte`, so a file is parsed, or its
// failure logged, once until Zerar.
bool PecasDoBase::CarregarCorte(Roupa& r) {
    if (r.Poligonos) return true;
    if (r.SemCorte) return false;
    try {
        const Asset<ByteFile> arquivo = Resources::load<ByteFile>(r.Corte);
        if (!arquivo) throw std::runtime_error("sem Resources/" + r.Corte);
        const std::vector<std::uint8_t>& bytes = arquivo->bytes;
        // Eight bytes are the least a file can have: four of header and four of polygon count.
        if (bytes.size() < 8 || bytes[0] != 'J' || bytes[1] != 'Q' || bytes[2] != 'T' ||
            (bytes[3] != '1' && bytes[3] != '2'))
            throw std::runtime_error("cabecalho errado");
        // The second format holds polygons whose u is an eighth of the body's. A body u of 2.4 is
        // therefore looked up at 0.3.
        r.EscalaU = bytes[3] == '2' ? 0.125f : 1;
        Leitor leitor{bytes, 4};
        const std::int32_t n = leitor.Valor<std::int32_t>();
        if (n < 0) throw std::runtime_error("numero de poligonos negativo");
        std::vector<std::vector<Vec2>> poligonos;
        poligonos.reserve(size_t(n));
        for (std::int32_t i = 0; i < n; ++i) {
            std::vector<Vec2>& poligono = poligonos.emplace_back();
            const int vertices = leitor.Byte();
            poligono.reserve(size_t(vertices));
            for (int v = 0; v < vertices; ++v) {
                const float x = leitor.Valor<float>();
                poligono.push_back({x, leitor.Valor<float>()});
            }
        }
        auto grade = std::make_optional<std::array<std::vector<std::int32_t>, 4096>>();
        for (size_t i = 0; i < poligonos.size(); ++i) {
            // The box starts inside out, so a polygon without vertices keeps its lower corner in
            // cell 63 and its upper one in cell 0, and the test below leaves it out of the grid.
            Vec2 menor{1, 1}, maior{0, 0};
            for (const Vec2& p : poligonos[i]) {
                menor = minEach(menor, p);
                maior = maxEach(maior, p);
            }
            const int c0 = Celula(menor.x), c1 = Celula(maior.x), l0 = Celula(menor.y), l1 = Celula(maior.y);
            if (l0 > l1 || c0 > c1) continue;
            for (int l = l0; l <= l1; ++l) {
                for (int c = c0; c <= c1; ++c) {
                    // Rows follow v and columns u, the same order that Some uses. A polygon is
                    // listed in every cell its box touches, so looking into one cell is enough for
                    // a point.
                    std::vector<std::int32_t>& celula = (*grade)[size_t(l * k_Grade + c)];
                    if (celula.capacity() == 0) celula.reserve(4);
                    celula.push_back(std::int32_t(i));
                }
            }
        }
        // Stored only after the whole file has been read, so a failure halfway leaves no partial
        // set of polygons behind.
        r.Poligonos = std::move(poligonos);
        r.Grade = std::move(grade);
        return true;
    } catch (const std::exception& falha) {
        Log::warning("[PecasDoBase] Resources/{} ilegivel ({}): fica a peca do FBX.", r.Corte, falha.what());
        r.SemCorte = true;
        return false;
    }
}

int PecasDoBase::Celula(float u) {
    if (!std::isfinite(u)) return 0;
    const double celula = std::trunc(double(u) * k_Grade);
    // Clamped while still a double, since converting a value out of int's range is undefined. 0.3
    // gives 19.2 and so cell 19; 1.0 gives 64 and is held at 63.
    return int(std::clamp(celula, 0.0, double(k_Grade - 1)));
}

// Counts the edges crossed by a ray towards greater x; an odd number means inside. In a square
// from 0 to 1, the point (0.5, 0.5) crosses only the edge at x = 1.
bool PecasDoBase::Dentro(Vec2 p, std::span<const Vec2> poligono) {
    bool dentro = false;
    const size_t n = poligono.size();
    if (n < 3) return false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = poligono[i], b = poligono[j];
        // The first test passes only when the edge's ends lie on different sides of p.y, so b.y -
        // a.y is never zero in the division.
        if ((p.y < b.y) != (p.y < a.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) dentro = !dentro;
    }
    return dentro;
}

bool PecasDoBase::Some(const Roupa& r, Vec2 c) {
    if (!r.Grade || !r.Poligonos) return false;
    const std::vector<std::int32_t>& celula = (*r.Grade)[size_t(Celula(c.y) * k_Grade + Celula(c.x))];
    for (const std::int32_t i : celula)
        if (Dentro(c, (*r.Poligonos)[size_t(i)])) return true;
    return false;
}

// Gives an empty result when there is nothing to cut, when the vertices or UVs cannot be used, or
// when a cut finds too few triangles. `original` itself is never changed.
Asset<Mesh> PecasDoBase::CorpoSem(Roupa* cima, Roupa* baixo, const Asset<Mesh>& original) {
    if (!original || (!cima && !baixo)) return {};
    // A null piece becomes "-" in the key, so the jacket alone and the jacket with shorts are
    // separate copies of the same body.
    const std::string chave = std::to_string(reinterpret_cast<std::uintptr_t>(original.get())) + "|" +
                              (cima ? cima->Recurso : "-") + "|" + (baixo ? baixo->Recurso : "-");
    if (const auto achada = s_Copias.find(chave); achada != s_Copias.end() && achada->second.copia)
        return achada->second.copia;
    if (original->verticesReleased()) {
        Log::warning("[PecasDoBase] a malha '{}' nao e legivel: ficam as pecas do FBX.", original->name());
        return {};
    }
    if ((cima && !CarregarCorte(*cima)) || (baixo && !CarregarCorte(*baixo))) return {};
    const MeshData& dados = original->data();
    if (dados.uvs.empty() || dados.uvs.size() != dados.positions.size()) {
        Log::warning("[PecasDoBase] a malha '{}' nao tem UV: ficam as pecas do FBX.", original->name());
        return {};
    }

    Asset<Mesh> copia = original->copy();
    std::string nome = original->name() + " (sem";
    if (cima) nome += " " + cima->Recurso;
    if (baixo) nome += " " + baixo->Recurso;
    copia->setName(nome + ")");

    int total = 0, tiradosCima = 0, tiradosBaixo = 0;
    std::vector<std::uint32_t> ficam;
    ficam.reserve(8192);
    MeshData& editada = copia->edit();
    for (int sub = 0; sub < original->subMeshCount(); ++sub) {
        const std::vector<std::uint32_t>& tri = original->triangles(sub);
        ficam.clear();
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            ++total;
            const Vec2 a = dados.uvs[tri[i]], b = dados.uvs[tri[i + 1]], c = dados.uvs[tri[i + 2]];
            const float u = (a.x + b.x + c.x) / 3, v = (a.y + b.y + c.y) / 3;
            // The centre decides for the whole triangle. The top is asked first, so a triangle
            // under both pieces counts for the top alone.
            if (cima && Some(*cima, {u * cima->EscalaU, v})) {
                ++tiradosCima;
            } else if (baixo && Some(*baixo, {u * baixo->EscalaU, v})) {
                ++tiradosBaixo;
            } else {
                ficam.insert(ficam.end(), {tri[i], tri[i + 1], tri[i + 2]});
            }
        }
        // Written back even when empty, so that the sub-mesh numbers stay those of the original.
        editada.subMeshes[size_t(sub)] = ficam;
    }
    copia->setBounds(original->bounds());

    const int esperadosCima = cima ? cima->TiradosEsperados : 0;
    const int esperadosBaixo = baixo ? baixo->TiradosEsperados : 0;
    // A cut must find at least 85% of its expected count. For the jacket's 1201 the integer limit
    // is 1020, so 1019 triangles reject the copy before it is cached.
    if ((cima && tiradosCima < esperadosCima * 85 / 100) || (baixo && tiradosBaixo < esperadosBaixo * 85 / 100)) {
        Log::warning("[PecasDoBase] poucos triangulos achados em '{}' (cima {}/{}, baixo {}/{}): a UV do corpo mudou? "
                     "Ficam as pecas do FBX.",
                     original->name(), tiradosCima, esperadosCima, tiradosBaixo, esperadosBaixo);
        return {};
    }
    Log::info("[PecasDoBase] corpo {}: {} de {} triangulos tirados (cima {}, baixo {}).", copia->name(),
              tiradosCima + tiradosBaixo, total, tiradosCima, tiradosBaixo);
    s_Copias[chave] = {original, copia};
    s_SaoCopias.insert(copia.get());
    MateriaisDoPersonagem::Registrar(copia, original);
    return copia;
}

// A body that cannot be made lighter is cached as its own light copy, so the attempt is not
// repeated. Such a body is not entered in s_SaoCopias.
Asset<Mesh> PecasDoBase::CorpoLeve(const Asset<Mesh>& corpo) {
    if (!corpo) return {};
    if (const auto achada = s_Leves.find(corpo.get()); achada != s_Leves.end()) return achada->second.copia;
    if (corpo->verticesReleased() || corpo->data().boneWeights.size() != corpo->data().positions.size()) {
        (*s_Leves)[corpo.get()] = {corpo, corpo};
        return corpo;
    }
    const int antes = corpo->triangleCount();
    MeshData leve;
    if (const auto adiantado = s_LevesAdiantados.find(corpo.get()); adiantado != s_LevesAdiantados.end()) {
        // The worker writes into `feito`, so its data may be moved out only once the task has
        // ended.
        adiantado->second.tarefa.wait();
        leve = std::move(*adiantado->second.feito);
        s_LevesAdiantados.erase(adiantado);
    } else {
        leve = Simplificado(corpo->data(), antes);
    }
    size_t indices = 0;
    for (const std::vector<std::uint32_t>& sub : leve.subMeshes) indices += sub.size();
    const int depois = int(indices / 3);
    // Without fewer triangles a second mesh would only cost memory, so the body serves as its own
    // light copy.
    if (depois >= antes) {
        (*s_Leves)[corpo.get()] = {corpo, corpo};
        return corpo;
    }
    Asset<Mesh> copia = Mesh::create(corpo->name() + " (leve)", std::move(leve));
    copia->setBounds(corpo->bounds());
    Log::info("[PecasDoBase] corpo leve {}: {} de {} triangulos.", copia->name(), depois, antes);
    (*s_Leves)[corpo.get()] = {corpo, copia};
    s_SaoCopias.insert(copia.get());
    MateriaisDoPersonagem::Registrar(copia, corpo);
    return copia;
}

// Does nothing for a body already made, already under way, or one that CorpoLeve would hand back
// unchanged for lack of vertices or matching weights.
void PecasDoBase::PrepararCorpoLeve(const Asset<Mesh>& corpo) {
    if (!corpo || s_Leves.contains(corpo.get()) || s_LevesAdiantados.contains(corpo.get())) return;
    if (corpo->verticesReleased() || corpo->data().boneWeights.size() != corpo->data().positions.size()) return;
    // A copy of its arrays, which a draw may let go of meanwhile.
    auto dados = std::make_shared<const MeshData>(corpo->data());
    auto feito = std::make_shared<MeshData>();
    // The triangle count is taken here, on the calling thread. The task shares ownership of its
    // input and output, so neither depends on the map entry staying in place.
    Task tarefa = Jobs::run([dados, feito, antes = corpo->triangleCount()] { *feito = Simplificado(*dados, antes); });
    (*s_LevesAdiantados)[corpo.get()] = {corpo, std::move(tarefa), std::move(feito)};
}

bool PecasDoBase::EhCopia(const Asset<Mesh>& malha) {
    return malha && s_SaoCopias.contains(malha.get());
}

} // namespace KelsaPersonagem
