/*
 * Decides whether the ground below a point is earth, and reports the name of its surface. A
 * downward ray picks the nearest static hit; terrains are then judged by their strongest layer at
 * that point, other colliders by the material of the submesh hit. Both routes end in NomeDeTerra,
 * which classifies by name. Results for non-terrain colliders are cached until Zerar, so a
 * material or object renamed after its first lookup keeps its old answer.
 */
#include "game/jobs/car_wash/ChaoDaMoto.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace KelsaLavaRapido {
namespace {

struct Lido {
    bool terra = false;
    std::string nome;
};

Static<std::unordered_map<uint64_t, Lido>> s_Lidos;
Static<std::array<RayHit, 8>> s_Toques;

std::string Minusculas(std::string_view texto) {
    std::string saida(texto);
    // The cast matters: std::tolower is undefined for negative char values.
    for (char& c : saida) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return saida;
}

} // namespace

void ChaoDaMoto::Zerar() {
    s_Lidos.clear();
}

bool ChaoDaMoto::NaTerra(Vec3 ponto, std::string& nome) {
    nome.clear();
    std::array<RayHit, 8>& toques = s_Toques;
    // Starting 1.5 above the point, the ray reaches 3 below it, so a point slightly under the
    // surface still finds the ground.
    const int n = Physics::raycastAll(ponto + Vec3::up() * 1.5f, Vec3::down(), toques, 4.5f, Physics::kDefaultMask,
                                      Triggers::Ignore);
    const RayHit* perto = nullptr;
    for (int i = 0; i < n; ++i) {
        const RayHit& h = toques[size_t(i)];
        // Hits with a body are skipped, so vehicles and other moving objects do not count as
        // ground.
        if (!h.collider || h.body) continue;
        // The search for the minimum does not rely on the order of the hits. With no hit left, the
        // result is false and the name stays empty.
        if (!perto || h.distance < perto->distance) perto = &h;
    }
    return perto && Ler(*perto, nome);
}

bool ChaoDaMoto::Ler(const RayHit& h, std::string& nome) {
    if (!h.collider) return false;
    // Terrain bypasses the cache because its answer changes from point to point.
    if (h.collider->get<Terrain>()) return DoTerreno(*h.collider, h.point, nome);
    const int sub = Submalha(*h.collider, h.triangle);
    // The low byte holds the submesh: collider 5 with submesh 2 gives 1282.
    const uint64_t chave = (uint64_t(h.collider.id()) * 256) | uint64_t(sub & 0xFF);
    auto& lidos = *s_Lidos;
    if (const auto achado = lidos.find(chave); achado != lidos.end()) {
        nome = achado->second.nome;
        return achado->second.terra;
    }
    nome = NomeDoMaterial(*h.collider, sub);
    // The object's name is a second chance for the verdict; the name reported is still the one
    // found above.
    const bool terra = NomeDeTerra(nome) || NomeDeTerra(h.collider->object()->name());
    lidos[chave] = {terra, nome};
    return terra;
}

bool ChaoDaMoto::DoTerreno(const Collider& tc, Vec3 ponto, std::string& nome) {
    nome = "Terrain";
    const Ref<Terrain> terreno = tc.get<Terrain>();
    const TerrainData* dados = terreno ? terreno->data.get() : nullptr;
    // Without layers the object's name decides, while the reported name remains "Terrain".
    if (!dados || dados->layerCount() == 0) return NomeDeTerra(tc.object()->name());
    const Vec3 origem = tc.transform()->position();
    // Converts the world position to a cell: 25.5 along a 100-wide terrain of 50 columns is column
    // 12. The clamp covers points on or past the border.
    const int x = math::clamp(math::floorToInt((ponto.x - origem.x) / dados->size.x * float(dados->columns)), 0,
                              dados->columns - 1);
    const int z =
        math::clamp(math::floorToInt((ponto.z - origem.z) / dados->size.z * float(dados->rows)), 0, dados->rows - 1);
    const int camadas = dados->layerCount();
    // Weights are stored by row, then column, then layer: with 50 columns and 4 layers, row 2,
    // column 3 starts at 412.
    const size_t base = (size_t(z) * size_t(dados->columns) + size_t(x)) * size_t(camadas);
    int melhor = 0;
    for (int l = 1; l < camadas; ++l)
        if (dados->weights[base + size_t(l)] > dados->weights[base + size_t(melhor)]) melhor = l;
    if (size_t(melhor) < dados->layerNames.size()) nome = dados->layerNames[size_t(melhor)];
    return NomeDeTerra(nome);
}

int ChaoDaMoto::Submalha(const Collider& col, int triangulo) {
    const auto* malha = dynamic_cast<const MeshCollider*>(&col);
    if (!malha || !malha->mesh() || triangulo < 0 || malha->mesh()->subMeshCount() <= 1) return 0;
    try {
        size_t inicio = 0;
        // Submeshes are taken as consecutive runs of indices, three per triangle. With runs of 300
        // and 150, triangle 120 starts at index 360 and belongs to submesh 1.
        const size_t indice = size_t(triangulo) * 3;
        for (int sub = 0; sub < malha->mesh()->subMeshCount(); ++sub) {
            const size_t conta = malha->mesh()->indexCount(sub);
            if (indice >= inicio && indice < inicio + conta) return sub;
            inicio += conta;
        }
    } catch (const std::exception&) {
        return 0;
    }
    return 0;
}

std::string ChaoDaMoto::NomeDoMaterial(const Collider& col, int sub) {
    const Ref<Renderer> r = col.getInParent<Renderer>(Inactive::Include);
    if (r && !r->materials().empty()) {
        const int ultimo = int(r->materials().size()) - 1;
        // A submesh beyond the material list uses the last material; an empty slot falls through
        // to the object's name.
        if (const Asset<Material> m = r->materials()[size_t(math::clamp(sub, 0, ultimo))]) return m->name();
    }
    return col.object()->name();
}

bool ChaoDaMoto::NomeDeTerra(std::string_view nome) {
    if (nome.empty()) return false;
    const std::string baixo = Minusculas(nome);
    // The exact list comes first and so overrides the exclusions below.
    for (std::string_view exato : k_TerraPeloNome) {
        if (nome == exato) return true;
        const std::string prefixo = Minusculas(exato);
        // The separator stops partial words: an entry "abc" accepts "ABC_01" and "abc (2)" but not
        // "abcd".
        if (baixo.size() > prefixo.size() && baixo.starts_with(prefixo) &&
            (baixo[prefixo.size()] == ' ' || baixo[prefixo.size()] == '_'))
            return true;
    }
    // Exclusions precede the earth words, so a name containing both is not earth. Both lists are
    // compared with lower-case text and need lower-case entries.
    for (std::string_view palavra : k_NaoTerra)
        if (baixo.find(palavra) != std::string::npos) return false;
    for (std::string_view palavra : k_DeTerra)
        if (baixo.find(palavra) != std::string::npos) return true;
    return false;
}

} // namespace KelsaLavaRapido
