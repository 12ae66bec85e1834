/*
 * Splits a mesh whose U coordinates span several whole-number tiles into one sub-mesh a tile, and
 * dresses a renderer with the material that belongs to each. Separada builds the split copy and
 * records its tiles in order; Vestir depends on that record and refuses a mesh without one. The
 * tables are keyed by mesh address and last until Zerar.
 */
#include "game/character/outfit/MateriaisDoPersonagem.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace KelsaPersonagem {
namespace {

// One scratch list serves every sub-mesh of every split.
Static<std::vector<std::uint32_t>> s_Tri;

// Negative means fall into slot 0 and those past the end into the last slot. U values 1.2, 1.4 and
// 1.9 average 1.5, which is tile 1.
int TileDe(float mediaU) {
    if (!std::isfinite(mediaU)) return 0;
    return std::clamp(int(std::floor(mediaU)), 0, MateriaisDoPersonagem::Quantos - 1);
}

} // namespace

Asset<engine::Material> MateriaisDoPersonagem::Material(int indice) {
    if (indice < 0 || indice >= Quantos) return {};
    Asset<engine::Material>& m = (*s_Materiais)[size_t(indice)];
    // A failed load leaves the slot empty, so the next call tries, and warns, again.
    if (m) return m;
    const std::string nome(Nomes[size_t(indice)]);
    m = Resources::load<engine::Material>(std::string(Pasta) + nome);
    if (!m) Log::warning("[Roupa] sem Resources/Personagem/Separadas/{}.", nome);
    return m;
}

int MateriaisDoPersonagem::IndiceDoMaterial(const Asset<engine::Material>& m) {
    if (!m) return -1;
    for (int indice = 0; indice < Quantos; ++indice)
        if (Material(indice).get() == m.get()) return indice;
    return -1;
}

Asset<Mesh> MateriaisDoPersonagem::Separada(const Asset<Mesh>& malha) {
    if (!malha) return {};
    // A mesh with recorded tiles is already split, so it comes back as it is instead of being
    // split twice.
    if (s_Indices.contains(malha.get())) return malha;
    if (const auto achada = s_Separadas.find(malha.get()); achada != s_Separadas.end()) return achada->second.separada;
    if (malha->verticesReleased()) {
        Log::warning("[Roupa] a malha '{}' nao e legivel: fica com o material do FBX.", malha->name());
        return malha;
    }
    const MeshData& dados = malha->data();
    if (dados.uvs.empty() || dados.uvs.size() != dados.positions.size()) return malha;

    std::array<std::optional<std::vector<std::uint32_t>>, Quantos> porTile;
    if (s_Tri.capacity() < 8192) s_Tri.reserve(8192);
    for (int sub = 0; sub < malha->subMeshCount(); ++sub) {
        const std::vector<std::uint32_t>& tri = malha->triangles(sub);
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            const float media = (dados.uvs[tri[i]].x + dados.uvs[tri[i + 1]].x + dados.uvs[tri[i + 2]].x) / 3;
            auto& lista = porTile[size_t(TileDe(media))];
            if (!lista) lista.emplace().reserve(1024);
            lista->insert(lista->end(), {tri[i], tri[i + 1], tri[i + 2]});
        }
    }
    std::vector<int> usados;
    for (int tile = 0; tile < Quantos; ++tile)
        if (porTile[size_t(tile)]) usados.push_back(tile);

    // All triangles may average into tile 0 while a vertex lies beyond it: 0.8, 0.9 and 1.1
    // average 0.93. Such a mesh still gets a copy and a record; one that stays within 1 is
    // returned itself, with no record.
    if (usados.size() == 1 && usados.front() == 0) {
        float maior = 0;
        for (const Vec2& uv : dados.uvs) maior = std::max(maior, uv.x);
        if (maior <= 1.0001f || dados.positions.empty()) {
            (*s_Separadas)[malha.get()] = {malha, malha};
            return malha;
        }
    }

    Asset<Mesh> copia = malha->copy();
    copia->setName(malha->name() + " (separada)");
    MeshData& editada = copia->edit();
    editada.subMeshes.resize(usados.size());
    // Sub-mesh k holds the triangles of tile usados[k], the order Vestir follows. Vertices and UVs
    // are left alone.
    for (size_t k = 0; k < usados.size(); ++k) editada.subMeshes[k] = std::move(*porTile[size_t(usados[k])]);
    copia->setBounds(malha->bounds());
    (*s_Separadas)[malha.get()] = {malha, copia};
    (*s_Indices)[copia.get()] = {copia, std::move(usados)};
    return copia;
}

const std::vector<int>* MateriaisDoPersonagem::Indices(const Asset<Mesh>& malha) {
    if (!malha) return nullptr;
    const auto achada = s_Indices.find(malha.get());
    return achada == s_Indices.end() ? nullptr : &achada->second.indices;
}

void MateriaisDoPersonagem::Registrar(const Asset<Mesh>& copia, const Asset<Mesh>& deOnde) {
    const std::vector<int>* indices = Indices(deOnde);
    if (!indices || !copia) return;
    // indices points into the table written next, so the list is copied before the insertion can
    // disturb it.
    std::vector<int> lista = *indices;
    (*s_Indices)[copia.get()] = {copia, std::move(lista)};
}

bool MateriaisDoPersonagem::Vestir(const Ref<Renderer>& r, const Asset<Mesh>& malha, bool deBermuda) {
    const std::vector<int>* indices = Indices(malha);
    if (!r || !indices) return false;
    std::vector<Asset<engine::Material>> materiais;
    materiais.reserve(indices->size());
    for (int slot : *indices) {
        // Only the material is switched; the recorded tile stays Calca, so the same mesh can be
        // dressed either way.
        if (slot == Calca && deBermuda) slot = Bermuda;
        Asset<engine::Material> m = Material(slot);
        // Leaving before setMaterials means the renderer is never half dressed.
        if (!m) return false;
        materiais.push_back(std::move(m));
    }
    r->setMaterials(std::move(materiais));
    return true;
}

// Pointers obtained from Indices die here, and split copies still in use lose their record, so
// Vestir refuses them afterwards.
void MateriaisDoPersonagem::Zerar() {
    *s_Materiais = {};
    s_Separadas.clear();
    s_Indices.clear();
}

} // namespace KelsaPersonagem
