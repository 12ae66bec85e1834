/*
 * Turns a helmet model's lining file into meshes and fits them to a live helmet. De finds the file
 * and caches the outcome, Ler pulls the fields in order through Leitor, and Aplicar either hangs a
 * piece on the helmet as a new object or swaps the mesh of an existing shell object. Meshes are
 * built at the first placement and stored inside the shared Dados, so Aplicar changes what the
 * cache holds.
 */
#include "game/character/outfit/ForroDoCapacete.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ByteFile.h"

#include <cstring>

namespace KelsaPersonagem {
namespace {

/// Little-endian fields, refusing to run past the end.
class Leitor {
public:
    explicit Leitor(std::span<const uint8_t> bytes) : m_Bytes(bytes) {}

    std::span<const uint8_t> Pegar(size_t n) {
        // m_Pos stays at or below the size, so this subtraction can't wrap. Comparing m_Pos + n
        // instead could overflow for a huge n.
        if (n > m_Bytes.size() - m_Pos) throw std::runtime_error("o arquivo acabou antes da hora");
        const auto parte = m_Bytes.subspan(m_Pos, n);
        m_Pos += n;
        return parte;
    }
    int32_t Int() {
        const auto b = Pegar(4);
        // Each byte is widened before its shift, since a plain int would overflow on a top byte of
        // 128 or more. Bytes 01 02 00 00 give 1 + 2 * 256 = 513.
        return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    }
    float Float() {
        const uint32_t bits = static_cast<uint32_t>(Int());
        float valor;
        std::memcpy(&valor, &bits, sizeof valor);
        return valor;
    }
    Vec3 Vetor() {
        const float x = Float(), y = Float();
        return {x, y, Float()};
    }
    std::string Texto() {
        const int32_t n = Int();
        // A zero or negative length gives an empty text and consumes nothing further. Aplicar
        // relies on empty Alvo and Substitui to choose where a piece goes.
        if (n < 1) return {};
        const auto b = Pegar(static_cast<size_t>(n));
        return {reinterpret_cast<const char*>(b.data()), b.size()};
    }
    /// A count that must not be negative, nor promise more than the bytes left at `tamanho` bytes each.
    size_t Contagem(const char* oque, size_t tamanho) {
        const int32_t n = Int();
        if (n < 0) throw std::runtime_error(fmt::format("{} negativo", oque));
        // Dividing avoids an overflowing product, and the check runs before the caller allocates.
        // With 100 bytes left and 32 a vertex, a count of 3 passes and 4 throws.
        if (static_cast<size_t>(n) > (m_Bytes.size() - m_Pos) / tamanho)
            throw std::runtime_error("o arquivo acabou antes da hora");
        return static_cast<size_t>(n);
    }

private:
    std::span<const uint8_t> m_Bytes;
    size_t m_Pos = 0;
};

/// Looked for again on the next call while missing.
Asset<Material> CarregarMaterial(Static<Asset<Material>>& guardado, std::string_view caminho) {
    if (!*guardado) guardado = Resources::load<Material>(caminho);
    return *guardado;
}

Ref<Transform> ProcurarFundo(const Ref<Transform>& raiz, std::string_view nome) {
    if (!raiz) return nullptr;
    if (raiz->name() == nome) return raiz;
    for (Transform* filho : raiz->children())
        if (Ref<Transform> achado = ProcurarFundo(filho, nome)) return achado;
    return nullptr;
}

} // namespace

std::shared_ptr<ForroDoCapacete::Dados> ForroDoCapacete::De(std::string_view modelo) {
    if (modelo.empty()) return nullptr;
    const std::string id(modelo);
    // A stored null counts as found, so a missing or damaged file isn't tried again until Esquecer
    // clears the cache.
    if (const auto achado = (*s_Cache).find(id); achado != (*s_Cache).end()) return achado->second;
    std::shared_ptr<Dados> dados;
    if (Asset<ByteFile> arquivo = Resources::load<ByteFile>(std::string(Pasta) + id)) {
        try {
            dados = std::make_shared<Dados>(Ler(arquivo->bytes));
        } catch (const std::exception& e) {
            Log::warning("[Capacete] forro de {} estragado: {}", id, e.what());
        }
    }
    (*s_Cache)[id] = dados;
    return dados;
}

ForroDoCapacete::Dados ForroDoCapacete::Ler(std::span<const uint8_t> bytes) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "FRR1", 4) != 0) throw std::runtime_error("cabecalho");
    Leitor ler(bytes.subspan(4));
    if (const int32_t versao = ler.Int(); versao != 1) throw std::runtime_error(fmt::format("versao {}", versao));
    Dados dados;
    dados.Escala = ler.Vetor();
    dados.Deslocamento = ler.Vetor();
    // Zero or less gives no pieces; too large a count ends in a throw once the reads run out of
    // bytes.
    const int32_t pecas = ler.Int();
    for (int32_t p = 0; p < pecas; ++p) {
        Peca peca;
        peca.Nome = ler.Texto();
        peca.Alvo = ler.Texto();
        peca.Substitui = ler.Texto();
        // A vertex takes 12 bytes of position, 12 of normal and 8 of UV. They are stored as three
        // arrays in a row, so the loops below must keep their order.
        const size_t n = ler.Contagem("numero de vertices", 32);
        peca.V.resize(n);
        peca.N.resize(n);
        peca.Uv.resize(n);
        for (Vec3& v : peca.V) v = ler.Vetor();
        for (Vec3& v : peca.N) v = ler.Vetor();
        for (Vec2& uv : peca.Uv) {
            const float u = ler.Float();
            uv = {u, ler.Float()};
        }
        const size_t submalhas = ler.Contagem("numero de submalhas", 8);
        for (size_t s = 0; s < submalhas; ++s) {
            peca.Tipo.push_back(ler.Int());
            std::vector<int32_t>& indices = peca.Indices.emplace_back(ler.Contagem("numero de indices", 4));
            for (int32_t& i : indices) i = ler.Int();
            // A triangle that names a vertex the piece lacks would draw garbage: refuse the file like any damage.
            if (indices.size() % 3 != 0) throw std::runtime_error("indices fora de triangulos");
            for (const int32_t i : indices)
                if (i < 0 || static_cast<size_t>(i) >= n) throw std::runtime_error("indice fora da malha");
        }
        dados.Pecas.push_back(std::move(peca));
    }
    return dados;
}

Asset<Mesh> ForroDoCapacete::MalhaDe(Peca& peca, const Mat4& matriz) {
    // matriz counts only at the first build. Later callers get the mesh baked with that placement,
    // so helmets sharing a Dados need the same offset between raiz and the target.
    if (peca.Malha) return peca.Malha;
    MeshData dados;
    dados.positions.reserve(peca.V.size());
    for (const Vec3& v : peca.V) dados.positions.push_back(matriz.transformPoint(v));
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale, where
    // matriz itself would tilt them.
    const Mat4 normais = matriz.inverse().transposed();
    for (const Vec3& n : peca.N) dados.normals.push_back(normais.transformVector(n).normalized());
    dados.uvs = peca.Uv;
    // A negative determinant means a mirroring matrix, which reverses the winding. Swapping two
    // corners, (0, 1, 2) to (0, 2, 1), restores the facing.
    const bool espelha = matriz.determinant() < 0;
    for (const std::vector<int32_t>& indices : peca.Indices) {
        std::vector<uint32_t>& triangulos = dados.subMeshes.emplace_back(indices.begin(), indices.end());
        if (espelha)
            for (size_t t = 0; t + 2 < triangulos.size(); t += 3) std::swap(triangulos[t + 1], triangulos[t + 2]);
    }
    dados.computeTangents();
    peca.Malha = Mesh::create((peca.Substitui.empty() ? "Forro " : "Casca limpa ") + peca.Nome, std::move(dados));
    return peca.Malha;
}

std::vector<Ref<Renderer>> ForroDoCapacete::Aplicar(const std::shared_ptr<Dados>& dados, const Ref<Transform>& raiz,
                                                    const Ref<Transform>& espaco, const AcharDobradica& dobradica) {
    std::vector<Ref<Renderer>> forro;
    if (!dados || !raiz) return forro;
    for (Peca& peca : dados->Pecas) {
        if (peca.Substitui.empty()) {
            Ref<Transform> pai = peca.Alvo.empty() || !dobradica ? nullptr : dobradica(peca.Alvo);
            if (!pai) pai = raiz;
            const Ref<SceneObject> objeto = SceneObject::create("Forro " + peca.Nome, pai.get());
            objeto->setLayer(raiz->object()->layer());
            // The file's vertices are in raiz's space. Passing through world space brings them
            // into pai's, so the piece keeps its place and then moves with the hinge.
            const Asset<Mesh> malha = MalhaDe(peca, pai->worldToLocal() * raiz->localToWorld());
            std::vector<Asset<Material>> materiais;
            for (size_t s = 0; s < peca.Indices.size(); ++s)
                materiais.push_back(s < peca.Tipo.size() && peca.Tipo[s] == k_Borracha ? Borracha() : Tecido());
            const Ref<MeshRenderer> render = MeshRenderer::addTo(*objeto, malha, std::move(materiais));
            render->setShadowMode(ShadowMode::On);
            forro.push_back(render);
            continue;
        }
        const Ref<Transform> alvo = ProcurarFundo(espaco, peca.Substitui);
        const Ref<MeshRenderer> render = alvo ? alvo->object()->get<MeshRenderer>() : nullptr;
        if (!render) {
            Log::warning("[Capacete] forro: nao achei '{}' para limpar a casca.", peca.Substitui);
            continue;
        }
        // Only the mesh changes here, and this renderer stays out of the returned list, which
        // holds just the newly created ones.
        render->setMesh(MalhaDe(peca, alvo->worldToLocal() * raiz->localToWorld()));
    }
    return forro;
}

Asset<Material> ForroDoCapacete::Tecido() {
    return CarregarMaterial(s_Tecido, "Capacete/Forro/ForroTecido");
}

Asset<Material> ForroDoCapacete::Borracha() {
    const Asset<Material> borracha = CarregarMaterial(s_Borracha, "Capacete/Forro/ForroBorracha");
    return borracha ? borracha : Tecido();
}

// A Dados that a caller still holds lives on through its shared_ptr, meshes included; the next De
// parses a new one.
void ForroDoCapacete::Esquecer() {
    (*s_Cache).clear();
    s_Tecido = Asset<Material>();
    s_Borracha = Asset<Material>();
}

} // namespace KelsaPersonagem
