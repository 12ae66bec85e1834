/*
 * Fits an inside onto a police car by reading six meshes from a resource file and hanging each
 * under the car part of the same name. Ativar drives it: Carregar has Ler parse the bytes into a
 * cache, AcharPecas finds the parts, their meshes are compared with the counts in the file, and
 * only then are the children made, given one material and listed by PorNoLod beside the body.
 * Desativar merely switches the children off, so a later Ativar can reuse them. The cache, the
 * material and the failure flag are shared between cars until NoBoot clears them.
 */
#include "game/police/vehicles/InteriorDaViatura.h"

#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/ByteFile.h"

#include <cstring>

namespace ZavivuvAzuv {
namespace {

Static<std::optional<std::array<InteriorDaViatura::Peca, 6>>> s_Pecas;
Static<Asset<Material>> s_Material;
// Set when the file is missing or unreadable, so later calls give up at once instead of loading
// and warning again.
Static<bool> s_Falhou{false};

/// Reads little-endian values, failing once past the end.
struct Leitor {
    std::span<const uint8_t> bytes;
    size_t pos = 0;

    // Subtracting keeps the test from overflowing however large tamanho is, as long as pos never
    // passes the end. Code that moves pos by hand must therefore call this first.
    bool Cabe(uint64_t tamanho) const { return tamanho <= bytes.size() - pos; }
    template <class T> T Ler() {
        if (!Cabe(sizeof(T))) throw std::runtime_error("fim do arquivo");
        T valor;
        // A name can leave the numbers after it unaligned, so they are copied out rather than read
        // through a cast pointer.
        std::memcpy(&valor, bytes.data() + pos, sizeof(T));
        pos += sizeof(T);
        return valor;
    }
};

void Aviso(const std::string& motivo) {
    Log::warning("[Viatura] interior ilegivel (ZavivuvAzuv/InteriorDaViatura/Vezudore.bytes): {}", motivo);
}

std::string NomeDaCena(const SceneObject& carro) {
    return carro.name();
}

} // namespace

void InteriorDaViatura::NoBoot() {
    s_Pecas.reset();
    s_Material = nullptr;
    s_Falhou = false;
}

const std::optional<std::array<InteriorDaViatura::Peca, 6>>& InteriorDaViatura::Pecas() {
    return *s_Pecas;
}

// Parses a header, a piece count and then, for each piece, a name, four counts, the vertices and
// the indices. A failure halfway can leave some slots filled, so pecas is usable only when the
// result is true.
bool InteriorDaViatura::Ler(std::span<const uint8_t> bytes, std::array<Peca, 6>& pecas, std::string& motivo) {
    pecas = {};
    try {
        Leitor leitor{bytes};
        if (leitor.Ler<int32_t>() != k_Cabecalho) {
            motivo = "cabecalho";
            return false;
        }
        const int32_t n = leitor.Ler<int32_t>();
        if (n < 0) throw std::runtime_error("contagem negativa");
        for (int32_t p = 0; p < n; ++p) {
            const uint8_t tamanho = leitor.Ler<uint8_t>();
            if (!leitor.Cabe(tamanho)) throw std::runtime_error("fim do arquivo");
            const std::string nome(reinterpret_cast<const char*>(bytes.data() + leitor.pos), tamanho);
            leitor.pos += tamanho;
            Peca peca;
            peca.VerticesDaMalha = leitor.Ler<int32_t>();
            peca.SubmalhasDaMalha = leitor.Ler<int32_t>();
            const int32_t v = leitor.Ler<int32_t>();
            const int32_t i = leitor.Ler<int32_t>();
            // Must come before the casts below, since -1 as uint64_t is a huge number. A vertex
            // takes 32 bytes (eight floats) and an index 2, so 100 vertices and 300 indices need
            // 3800 bytes; testing that before the resizes stops a bad count from reserving memory
            // for data that is not there.
            if (v < 0 || i < 0) throw std::runtime_error("contagem negativa");
            // In 64 bits: a piece's size in 32 would wrap round and pass.
            if (!leitor.Cabe(uint64_t(v) * 32 + uint64_t(i) * 2)) throw std::runtime_error("fim do arquivo");
            MeshData dados;
            dados.positions.resize(size_t(v));
            dados.normals.resize(size_t(v));
            dados.uvs.resize(size_t(v));
            for (int32_t k = 0; k < v; ++k) {
                float f[8];
                for (float& x : f) x = leitor.Ler<float>();
                dados.positions[size_t(k)] = {f[0], f[1], f[2]};
                dados.normals[size_t(k)] = {f[3], f[4], f[5]};
                dados.uvs[size_t(k)] = {f[6], f[7]};
            }
            std::vector<uint32_t>& indices = dados.triangles(0);
            indices.resize(size_t(i));
            for (int32_t k = 0; k < i; ++k) {
                const uint16_t indice = leitor.Ler<uint16_t>();
                // An index equal to v is already one past the last vertex, so a piece with no
                // vertices can have no indices either.
                if (indice >= v) throw std::runtime_error("indice fora da malha em " + nome);
                indices[size_t(k)] = indice;
            }
            const auto slot = std::ranges::find(k_Pecas, std::string_view(nome));
            // The piece's bytes have all been read by now, so an unknown name can be skipped with
            // the cursor already on the next piece. A repeated name replaces the earlier piece in
            // its slot.
            if (slot == k_Pecas.end()) continue;
            peca.Tris = i / 3;
            peca.Malha = Mesh::create("Interior " + nome, std::move(dados));
            peca.Malha->releaseVerticesAfterUpload();
            pecas[size_t(slot - k_Pecas.begin())] = std::move(peca);
        }
        // Pieces may come in any order and n may be 0, so completeness is judged by the slots and
        // not by the count.
        for (size_t k = 0; k < k_Pecas.size(); ++k)
            if (!pecas[k].Malha) {
                motivo = "falta " + std::string(k_Pecas[k]);
                return false;
            }
        return true;
    } catch (const std::exception& erro) {
        motivo = erro.what();
        return false;
    }
}

bool InteriorDaViatura::Carregar() {
    if (*s_Pecas) {
        // If one cached mesh handle has become empty, the whole set is dropped and the file is
        // read again.
        if (std::ranges::all_of(**s_Pecas, [](const Peca& p) { return bool(p.Malha); })) return true;
        s_Pecas.reset();
    }
    if (s_Falhou) return false;
    Asset<ByteFile> arquivo = Resources::load<ByteFile>(k_Dados);
    if (!arquivo) {
        s_Falhou = true;
        Log::warning("[Viatura] sem Resources/ZavivuvAzuv/InteriorDaViatura/Vezudore.bytes: viatura sem interior.");
        return false;
    }
    std::array<Peca, 6> pecas;
    std::string motivo;
    const bool leu = Ler(arquivo->bytes, pecas, motivo);
    arquivo = nullptr;
    if (!leu) {
        s_Falhou = true;
        Aviso(motivo);
        return false;
    }
    *s_Pecas = std::move(pecas);
    return true;
}

// Fills the slots in the order of k_Pecas, so slot 0 is the body that Ativar takes its material
// from. Inactive parts count, the first object met with a name wins, and a name not found leaves
// its slot empty.
std::array<Ref<Transform>, 6> InteriorDaViatura::AcharPecas(const SceneObject& carro) {
    std::array<Ref<Transform>, 6> achadas;
    for (const Ref<Transform>& t : carro.getAllInChildren<Transform>(Inactive::Include)) {
        const auto slot = std::ranges::find(k_Pecas, std::string_view(t->object()->name()));
        if (slot != k_Pecas.end() && !achadas[size_t(slot - k_Pecas.begin())])
            achadas[size_t(slot - k_Pecas.begin())] = t;
    }
    return achadas;
}

Asset<Material> InteriorDaViatura::MaterialDoInterior(const MeshRenderer* corpo) {
    // One material serves all cars, built from the body of the first car that asks. A missing
    // shader is not remembered, so the next call searches again.
    if (s_Material) return s_Material;
    const Asset<Material> doCorpo = corpo ? corpo->material() : nullptr;
    Asset<Material> material;
    if (doCorpo) {
        // The body's material is copied because the settings below would otherwise change the
        // car's paint as well.
        material = doCorpo->copy();
    } else {
        const Asset<Shader> lit = Shader::find("Lit");
        if (!lit) return nullptr;
        material = Material::create(lit);
    }
    material->setName("Interior da viatura");
    const Asset<Texture> textura = Resources::load<Texture>(k_Textura);
    if (!textura)
        Log::warning("[Viatura] sem Resources/ZavivuvAzuv/InteriorDaViatura/trailblazer92interior128: interior sem "
                     "textura.");
    material->setTexture("_BaseMap", textura);
    material->setColor("_BaseColor", Color(1, 1, 1, 1));
    material->setFloat("_Smoothness", 0);
    material->setFloat("_Metallic", 0);
    material->setKeyword("_NORMALMAP", false);
    material->setKeyword("_EMISSION", false);
    s_Material = material;
    return s_Material;
}

// Extends the first LOD level that lists the body, so the interior belongs to the same level.
// False means nothing was changed: no group, no level with the body, or every renderer already
// listed, as on a second Ativar.
bool InteriorDaViatura::PorNoLod(const SceneObject& carro, const MeshRenderer* corpo,
                                 std::span<const Ref<MeshRenderer>> novos) {
    if (!corpo) return false;
    const Ref<LodGroup> grupo = carro.getInChildren<LodGroup>(Inactive::Include);
    if (!grupo) return false;
    std::vector<LodLevel> niveis = grupo->levels();
    for (LodLevel& nivel : niveis) {
        if (std::ranges::find(nivel.renderers, Ref<Renderer>(const_cast<MeshRenderer*>(corpo))) ==
            nivel.renderers.end())
            continue;
        bool mudou = false;
        for (const Ref<MeshRenderer>& novo : novos)
            if (novo && std::ranges::find(nivel.renderers, Ref<Renderer>(novo.get())) == nivel.renderers.end()) {
                nivel.renderers.push_back(novo.get());
                mudou = true;
            }
        if (!mudou) return false;
        // The vector is moved away inside the loop over it, so the return has to follow at once.
        grupo->setLevels(std::move(niveis));
        return true;
    }
    return false;
}

bool InteriorDaViatura::Ativar(Ref<SceneObject> carro) {
    if (!carro || !Carregar()) return false;
    const std::array<Peca, 6>& pecas = **s_Pecas;
    const std::array<Ref<Transform>, 6> partes = AcharPecas(*carro);
    const std::string nome = NomeDaCena(*carro);
    // All six parts are checked before anything is created, so a refusal at the last one leaves
    // the car as it was.
    for (size_t k = 0; k < partes.size(); ++k) {
        if (!partes[k]) {
            Log::info("[Viatura] interior NAO ligado em {}: falta a peca {} (nao e a copcarla).", nome, k_Pecas[k]);
            return false;
        }
        const Ref<MeshRenderer> r = partes[k]->object()->get<MeshRenderer>();
        const Asset<Mesh> malha = r ? r->mesh() : nullptr;
        if (!malha || malha->vertexCount() != pecas[k].VerticesDaMalha ||
            malha->subMeshCount() != pecas[k].SubmalhasDaMalha) {
            const std::string achado =
                malha ? fmt::format("{} vertices/{} submalhas", malha->vertexCount(), malha->subMeshCount())
                      : "sem malha";
            Log::info("[Viatura] interior NAO ligado em {}: {} nao e a malha cortada da copcarla ({}, esperado {}/{}).",
                      nome, k_Pecas[k], achado, pecas[k].VerticesDaMalha, pecas[k].SubmalhasDaMalha);
            return false;
        }
    }
    const Ref<MeshRenderer> corpo = partes[0]->object()->get<MeshRenderer>();
    const Asset<Material> material = MaterialDoInterior(corpo.get());
    if (!material) {
        Log::info("[Viatura] interior NAO ligado em {}: sem material (shader do Lit nao achado).", nome);
        return false;
    }
    std::array<Ref<MeshRenderer>, 6> novos;
    for (size_t k = 0; k < partes.size(); ++k) {
        Ref<Transform> filho = partes[k]->find(k_Filho);
        if (!filho) {
            const Ref<SceneObject> objeto = SceneObject::create(k_Filho, partes[k].get());
            objeto->setLayer(partes[k]->object()->layer());
            // The zero offset places the file's vertices directly in the part's own space, and
            // being a child makes a door's lining swing with the door.
            objeto->transform()->setLocalPose({}, Quat::identity());
            filho = objeto->transform();
        }
        Ref<MeshRenderer> r = filho->object()->get<MeshRenderer>();
        if (!r) {
            r = MeshRenderer::addTo(*filho->object(), pecas[k].Malha, {material});
            if (const Ref<MeshRenderer> daParte = partes[k]->object()->get<MeshRenderer>())
                r->setReceivesShadows(daParte->receivesShadows());
        }
        // A child kept from an earlier call may still hold a mesh or material from before a
        // reload, so both are compared and renewed.
        if (r->mesh() != pecas[k].Malha) r->setMesh(pecas[k].Malha);
        r->setShadowMode(ShadowMode::Off);
        if (r->material() != material) r->setMaterial(material);
        if (!filho->object()->activeSelf()) filho->object()->setActive(true);
        novos[k] = r;
    }
    // The result is ignored because a car without a LOD group still keeps its interior.
    PorNoLod(*carro, corpo.get(), novos);
    return true;
}

void InteriorDaViatura::Desativar(Ref<SceneObject> carro) {
    if (!carro) return;
    for (const Ref<Transform>& parte : AcharPecas(*carro)) {
        if (!parte) continue;
        const Ref<Transform> filho = parte->find(k_Filho);
        if (filho && filho->object()->get<MeshRenderer>() && filho->object()->activeSelf())
            filho->object()->setActive(false);
    }
}

} // namespace ZavivuvAzuv
