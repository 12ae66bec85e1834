/*
 * Composes an outfit into one square texture: it imports the player's pictures, draws a quad with
 * the outfit's colours and pictures over a base texture and a mask, then reads the result back and
 * compresses it. A Compositor is used in a fixed order: await Preparar, check Pronto, call
 * Desenhar or DesenharPeca, then Assar. The material, the quad, the masks and the base body's
 * texture are shared between compositors, so Desenho sets the material's properties anew on each
 * draw. The functions at the end choose base texture, mask and piece names for the body or a
 * separate mesh.
 */
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCompression.h"
#include "game/character/outfit/CustomizacaoDoPersonagem.h"
#include "game/character/outfit/PecasDoBase.h"
#include "game/character/outfit/TexturaDoPersonagem.h"

#include <chrono>

namespace KelsaPersonagem {
namespace {

const PropertyId k_MainTex("_MainTex");
const PropertyId k_BaseMap("_BaseMap");
const PropertyId k_Mascara("_Mascara");
const PropertyId k_Cores("_Cores");
const PropertyId k_Referencia("_Referencia");
const PropertyId k_PecaDaIlha("_PecaDaIlha");
const PropertyId k_SlotDoGrupo("_SlotDoGrupo");
const PropertyId k_Troca[3] = {PropertyId("_Troca1"), PropertyId("_Troca2"), PropertyId("_Troca3")};

// The material, the quad and the base body's texture live for the run; the mask, while a compositor does.
struct Partilhado {
    Asset<Material> material;
    Asset<Mesh> quad;
    Asset<Texture> mascara;
    int usosDaMascara = 0;
    Asset<Texture> original;
    std::map<std::string, Asset<Texture>> mascaras; // of the pieces, a missing one kept too
};
Static<Partilhado> s_Partilhado;

Asset<Mesh> Quad() {
    MeshData dados;
    dados.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    dados.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    dados.triangles() = {0, 2, 1, 0, 3, 2};
    Asset<Mesh> quad = Mesh::create("Quad da roupa", std::move(dados));
    quad->setBounds(Bounds{Vec3::zero(), Vec3::one() * 2});
    return quad;
}

/// From gamma to linear light, as the shaders' own conversion.
float Linear(float v) {
    // 0.5 becomes about 0.214; 0 and 1 stay as they are.
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

// Nearest power of two: 1500 is 476 above 1024 and 548 below 2048, so it gives 1024, while 1536
// lies halfway and gives 2048.
int LadoDoAlvo(int lado) {
    int potencia = 1;
    while (potencia * 2 <= std::max(lado, 1)) potencia *= 2;
    // Between two powers at the same distance, the larger.
    const int escolhido = lado - potencia >= potencia * 2 - lado ? potencia * 2 : potencia;
    // Both limits are powers of two, so the side stays a multiple of 4, which the block
    // compression in Assar needs. Zero or a negative side ends at 256.
    return std::clamp(escolhido, 256, 2048);
}

Asset<Texture> TexturaDe(const Asset<Material>& m) {
    if (!m) return {};
    return m->has(k_BaseMap) ? m->texture(k_BaseMap) : m->texture(k_MainTex);
}

} // namespace

// ---- The compositor.

TexturaDoPersonagem::Compositor::Compositor(int lado) {
    const int lado2 = LadoDoAlvo(lado);
    m_Rt = RenderTexture::create(lado2, lado2);
    m_Rt->setName("Roupa do personagem (montagem)");
    Partilhado& p = s_Partilhado;
    // A missing shader is not remembered: the next compositor looks again, and until then Pronto
    // answers false.
    if (!p.material) {
        const Asset<Shader> shader = Shader::find("Personagem/ComporTexturaDoPersonagem");
        if (shader && Graphics::available())
            p.material = Material::create(shader, "Compor a roupa");
        else
            Log::warning("[Roupa] o shader da roupa nao esta disponivel neste aparelho.");
    }
    if (!p.mascara) p.mascara = Resources::load<Texture>("Personagem/MascaraDoBase");
    ++p.usosDaMascara;
    if (!p.quad) p.quad = Quad();
    for (int i = 0; i < IlhasDoBase::Quantas; ++i) m_PecaDaIlha[size_t(i)] = float(IlhasDoBase::Peca[size_t(i)]);
    for (size_t i = 0; i < IlhasDoBase::Referencia.size(); ++i) m_Referencia[i] = IlhasDoBase::Referencia[i];
}

TexturaDoPersonagem::Compositor::~Compositor() {
    Dispose();
}

bool TexturaDoPersonagem::Compositor::Pronto() const {
    // TexturaOriginal may load the base body on this call. It is required even for a separate
    // mesh, which draws over a texture of its own.
    return !m_Solto && s_Partilhado.material && s_Partilhado.mascara && TexturaOriginal() && m_Rt;
}

// Empty for a file that Preparar has not loaded or could not open, so pictures must be prepared
// before a draw that wants them.
Asset<Texture> TexturaDoPersonagem::Compositor::Importada(std::string_view arquivo) const {
    if (arquivo.empty()) return {};
    const auto achada = m_Texturas.find(std::string(arquivo));
    return achada == m_Texturas.end() ? Asset<Texture>() : achada->second;
}

Routine TexturaDoPersonagem::Compositor::Preparar(const Roupa* c, std::vector<std::string> pecas) {
    if (!c || !c->Texturas) co_return;
    // A copy, as the outfit's list may change while the routine waits between frames.
    const std::vector<TexturaDaPeca> lista = *c->Texturas;
    for (const TexturaDaPeca& entrada : lista) {
        if (entrada.Arquivo.empty()) continue;
        if (!pecas.empty() && std::ranges::find(pecas, entrada.Peca) == pecas.end()) continue;
        if (m_Texturas.contains(entrada.Arquivo)) continue;
        const std::optional<std::string> caminho = CustomizacaoDoPersonagem::CaminhoDaTextura(entrada.Arquivo);
        if (!caminho || !Files::exists(*caminho)) continue;
        // The empty entry marks the file as handled before the wait. If it fails to open, another
        // piece with the same file does not try again, and Desenho treats it as no picture.
        m_Texturas[entrada.Arquivo] = {};
        // One picture a frame, so that a large outfit never stalls one.
        co_await nextFrame();
        const Result<Image> imagem = Image::load(*caminho);
        if (!imagem) {
            Log::warning("[Roupa] a textura importada nao abriu: {}", imagem.error());
            continue;
        }
        // Dispose may have run during the wait; a picture stored now would refill the map it
        // cleared.
        if (m_Solto) co_return;
        const TextureOptions opcoes{
            .filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp, .mipmaps = false, .keepPixels = false};
        Asset<Texture> textura = TextureCompression::compress(*imagem, opcoes);
        if (!textura) textura = Texture::create(*imagem, opcoes);
        textura->setName("Textura importada (" + entrada.Peca + ")");
        m_Texturas[entrada.Arquivo] = textura;
    }
}

void TexturaDoPersonagem::Compositor::Desenhar(const Roupa* c, bool deBermuda) {
    // Does nothing when not ready, and the target keeps what it had: callers test Pronto before
    // they bake.
    if (!c || !Pronto()) return;
    Desenho(c, {}, TexturaOriginal(), s_Partilhado.mascara, m_Rt, deBermuda);
}

void TexturaDoPersonagem::Compositor::Desenhar(const Roupa* c) {
    Desenhar(c, PecasDeBaixo::Escolhida() == PecaDeBaixo::Bermuda);
}

void TexturaDoPersonagem::Compositor::DesenharPeca(const Roupa* c, std::string_view recurso,
                                                   const Asset<Texture>& baseDaPeca, const Asset<Texture>& mascara,
                                                   const Asset<RenderTexture>& destino) {
    if (!c || !Pronto() || !baseDaPeca || !mascara) return;
    // Only m_Rt is read by Assar, so a drawing sent to another target cannot be baked here.
    Desenho(c, recurso, baseDaPeca, mascara, destino ? destino : m_Rt, false);
}

Asset<Texture> TexturaDoPersonagem::Compositor::BaseDaPeca(const Roupa* c, std::string_view recurso,
                                                           const Asset<Texture>& original) const {
    // PecaDoGrupo has no entry for the jacket, so its picture cannot come in through a slot; it
    // takes the place of the whole base instead.
    if (recurso == "Jaqueta" && c)
        if (Asset<Texture> propria = Importada(c->Textura("jaqueta"))) return propria;
    return original;
}

void TexturaDoPersonagem::Compositor::Desenho(const Roupa* c, std::string_view recurso, const Asset<Texture>& base,
                                              const Asset<Texture>& mascara, const Asset<RenderTexture>& destino,
                                              bool deBermuda) {
    for (int grupo = 0; grupo < 8; ++grupo) {
        Color cor;
        // Groups 0 to 5 can carry a colour; 6 and 7 stay empty. The 1 in the last component marks
        // a colour as set, which tells a chosen black from none.
        if (grupo <= 5 && c->Cor(grupo, cor))
            m_Cores[size_t(grupo)] = Vec4(Linear(cor.r), Linear(cor.g), Linear(cor.b), 1);
        else
            m_Cores[size_t(grupo)] = Vec4();
    }
    Material& material = *s_Partilhado.material;
    // The material is shared, so a picture left over from an earlier draw has to be cleared from
    // the three slots.
    for (size_t k = 0; k < 3; ++k) {
        m_PecaDoSlot[k].clear();
        material.setTexture(k_Troca[k], Texture::black());
    }
    for (int grupo = 0; grupo < 8; ++grupo) {
        m_SlotDoGrupo[size_t(grupo)] = 0;
        const char* peca = PecaDoGrupo(recurso, grupo, deBermuda);
        if (!peca) continue;
        const Asset<Texture> imagem = Importada(c->Textura(peca));
        if (!imagem) continue;
        int slot = -1;
        // A piece that covers two groups keeps one slot. With pictures for camiseta, calca and
        // tenis, groups 0 to 3 get 1, 2, 3 and 3; with tenis alone, groups 2 and 3 both get 1.
        for (int k = 0; k < 3 && slot < 0; ++k)
            if (m_PecaDoSlot[size_t(k)] == peca) slot = k;
        // PecaDoGrupo names at most three different pieces for one mesh, so three slots suffice.
        for (int k = 0; k < 3 && slot < 0; ++k) {
            if (!m_PecaDoSlot[size_t(k)].empty()) continue;
            slot = k;
            m_PecaDoSlot[size_t(k)] = peca;
            material.setTexture(k_Troca[k], imagem);
        }
        // Stored one higher than the index, since 0 means that the group has no picture.
        if (slot >= 0) m_SlotDoGrupo[size_t(grupo)] = float(slot + 1);
    }
    material.setTexture(k_MainTex, base);
    material.setTexture(k_Mascara, mascara);
    material.setVectors(k_Cores, m_Cores);
    material.setFloats(k_Referencia, m_Referencia);
    material.setFloats(k_PecaDaIlha, m_PecaDaIlha);
    material.setFloats(k_SlotDoGrupo, m_SlotDoGrupo);

    MeshDraw quadro;
    quadro.mesh = s_Partilhado.quad.get();
    quadro.material = &material;
    // Moves the quad from -0.5..0.5 to 0..1, the range of the orthographic view, so it covers the
    // whole target.
    quadro.matrix = Mat4::translate({0.5f, 0.5f, 0});
    DrawSetup preparo;
    preparo.clear = Color(0, 0, 0, 1);
    preparo.viewProjection = Mat4::orthographic(0, 1, 0, 1, -1, 1);
    Graphics::draw(*destino, std::span(&quadro, 1), preparo);
}

Asset<Texture> TexturaDoPersonagem::Compositor::Assar(std::vector<std::uint8_t>& bruto) {
    // bruto receives the compressed blocks for the cache file and is left empty on failure. It is
    // passed to the texture without being moved, as the caller still writes it to disk.
    bruto.clear();
    if (!m_Rt) return {};
    try {
        Result<Image> lida = m_Rt->read();
        if (!lida) throw std::runtime_error(lida.error());
        const auto inicio = std::chrono::steady_clock::now();
        bruto = TextureCompression::encodeEtc2Rgb(*lida);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
        if (bruto.empty()) throw std::runtime_error("o alvo nao tem lados de blocos inteiros");
        Asset<Texture> textura =
            Texture::createBlocks(lida->width(), lida->height(), TextureFormat::Etc2Rgb, bruto, {});
        textura->setName("Roupa do personagem");
        Configurar(*textura);
        Log::info("[Roupa] textura do personagem pronta: {} px, Etc2Rgb, {} KB, compressao {:.0f} ms.",
                  textura->width(), bruto.size() / 1024, ms);
        return textura;
    } catch (const std::exception& falha) {
        Log::warning("[Roupa] nao deu para assar a textura do personagem: {}", falha.what());
        // Creating the texture can fail after the encoding succeeded; once cleared, those blocks
        // cannot reach the cache.
        bruto.clear();
        return {};
    }
}

void TexturaDoPersonagem::Compositor::Dispose() {
    // The destructor calls this too; the flag keeps the count of users from dropping twice for one
    // compositor.
    if (m_Solto) return;
    m_Solto = true;
    m_Rt = {};
    m_Texturas.clear();
    Partilhado& p = s_Partilhado;
    // The last one out frees the body's mask. The material, quad, base texture and the masks of
    // the pieces stay.
    if (--p.usosDaMascara < 1 && p.mascara) {
        p.usosDaMascara = 0;
        p.mascara = {};
    }
}

// ---- What the compositor starts from.

Asset<Texture> TexturaDoPersonagem::TexturaOriginal() {
    Partilhado& p = s_Partilhado;
    // Only a found texture is kept, so after a failure the next call searches and warns again.
    if (p.original) return p.original;
    if (const Ref<SceneObject> base = Resources::loadTemplate("Personagens/base"))
        if (const Ref<SkinnedMeshRenderer> corpo = RendererDoBase(base)) p.original = TexturaDe(corpo->material());
    if (!p.original)
        Log::warning("[Roupa] nao achei a textura original do personagem base (Resources/Personagens/base).");
    return p.original;
}

// Null means that no picture goes on that group through a slot. On the body, group 1 follows the
// shorts, and groups 2 and 3 share one picture.
const char* TexturaDoPersonagem::PecaDoGrupo(std::string_view recurso, int grupo, bool deBermuda) {
    if (recurso.empty()) {
        if (grupo == 0) return "camiseta";
        if (grupo == 1) return deBermuda ? "bermuda" : "calca";
        if (grupo == 2 || grupo == 3) return "tenis";
        return nullptr;
    }
    if (recurso == "Bermuda") return grupo == 1 ? "bermuda" : nullptr;
    if (recurso == "BermudaChinelo") return grupo == 1 ? "bermuda" : grupo == 6 ? "chinelo" : nullptr;
    if (recurso == "Chinelo") return grupo == 1 ? "calca" : grupo == 6 ? "chinelo" : nullptr;
    return nullptr;
}

Asset<Texture> TexturaDoPersonagem::MascaraDaPeca(std::string_view recurso) {
    if (recurso.empty()) return {};
    const std::string nome(recurso);
    std::map<std::string, Asset<Texture>>& mascaras = s_Partilhado.mascaras;
    if (const auto achada = mascaras.find(nome); achada != mascaras.end()) return achada->second;
    return mascaras[nome] = Resources::load<Texture>("Personagem/Mascara" + nome);
}

Asset<Texture> TexturaDoPersonagem::MascaraParaMontar(std::string_view recurso) {
    // The jacket is one island throughout.
    return recurso == "Jaqueta" ? Texture::black() : MascaraDaPeca(recurso);
}

const char* TexturaDoPersonagem::RecursoParaBaixar(std::string_view peca) {
    if (peca == "jaqueta") return "Jaqueta";
    if (peca == "bermuda") return "Bermuda";
    if (peca == "chinelo") return "Chinelo";
    return nullptr;
}

Asset<Texture> TexturaDoPersonagem::OriginalDoRecurso(std::string_view recurso) {
    if (recurso.empty()) return {};
    return TexturaDe(Resources::load<Material>(std::string(recurso) + "Material"));
}

// Draws into the compositor's own target the sheet that holds the piece: jaqueta, bermuda and
// chinelo have their own, and another name gives the whole body with long trousers, whatever is
// worn now. False means that nothing was drawn. Preparar must have run first for imported pictures
// to show.
bool TexturaDoPersonagem::DesenharParaBaixar(Compositor* compositor, const Roupa* c, std::string_view peca) {
    if (!compositor || !c || !compositor->Pronto()) return false;
    if (const char* recurso = RecursoParaBaixar(peca)) {
        const Asset<Texture> original = OriginalDoRecurso(recurso);
        const Asset<Texture> mascara = MascaraParaMontar(recurso);
        if (!original || !mascara) return false;
        compositor->DesenharPeca(c, recurso, compositor->BaseDaPeca(c, recurso, original), mascara, {});
        return true;
    }
    compositor->Desenhar(c, false);
    return true;
}

} // namespace KelsaPersonagem
