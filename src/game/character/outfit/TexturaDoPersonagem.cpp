/*
 * Turns the file names in an outfit into textures and hangs them on renderers as overrides.
 * Dressing goes through VestirComRoupa, which works material by material, or VestirAcessorio,
 * which covers a whole renderer; both take pictures from Importada and its shared map. A null
 * outfit clears the overrides, so the materials' own pictures show again. After a save,
 * AvisarQueMudou first drops what the saved outfit does not name and then raises Mudou, so
 * listeners that dress again find the map already trimmed.
 */
#include "game/character/outfit/TexturaDoPersonagem.h"

#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCompression.h"
#include "game/character/outfit/AcessoriosDoBase.h"
#include "game/character/outfit/CustomizacaoDoPersonagem.h"
#include "game/character/outfit/MateriaisDoPersonagem.h"
#include "game/character/outfit/VestirAcessoriosDoBase.h"
#include "game/character/outfit/VestirAsPecas.h"

namespace KelsaPersonagem {
namespace {

const PropertyId k_BaseMap("_BaseMap");
const PropertyId k_MainTex("_MainTex");

// The pictures of imported files, one texture for every renderer that shows a file.
Static<std::map<std::string, Asset<Texture>>> s_Importadas;

// Empties the block first, so any other override in it goes too. Both names are set because a
// material may keep its picture under either one.
void Preencher(PropertySet& bloco, const Asset<Texture>& textura) {
    bloco.clear();
    bloco.setTexture(k_BaseMap, textura);
    bloco.setTexture(k_MainTex, textura);
}

// Parents come before their children, the given transform first, and results are added to what the
// list already holds. RendererDoBase relies on that order when it falls back to the first
// renderer.
void TodosOsRenderers(Transform& t, std::vector<Ref<SkinnedMeshRenderer>>& achados) {
    if (const Ref<SkinnedMeshRenderer> r = t.get<SkinnedMeshRenderer>()) achados.push_back(r);
    for (Transform* filho : t.children()) TodosOsRenderers(*filho, achados);
}

// An outfit that is null or has no texture list keeps nothing.
bool Fica(const CustomizacaoDoPersonagem* c, std::string_view arquivo) {
    if (!c || !c->Texturas) return false;
    for (const TexturaDaPeca& t : *c->Texturas)
        if (t.Arquivo == arquivo) return true;
    return false;
}

} // namespace

Ref<SkinnedMeshRenderer> TexturaDoPersonagem::RendererDoBase(const Ref<SceneObject>& modelo) {
    if (!modelo) return nullptr;
    std::vector<Ref<SkinnedMeshRenderer>> todos;
    TodosOsRenderers(*modelo->transform(), todos);
    Ref<SkinnedMeshRenderer> primeiro;
    for (const Ref<SkinnedMeshRenderer>& r : todos) {
        // A renderer without a mesh is passed over even if it is named "model"; failing that name,
        // the first one with a mesh is returned.
        if (!r->mesh()) continue;
        if (r->name() == "model") return r;
        if (!primeiro) primeiro = r;
    }
    return primeiro;
}

Ref<SkinnedMeshRenderer> TexturaDoPersonagem::RendererDoBase(const Ref<Transform>& modelo) {
    return modelo ? RendererDoBase(modelo->object()) : nullptr;
}

void TexturaDoPersonagem::VestirTudo(const Ref<SceneObject>& modelo, const Roupa* c) {
    if (!modelo) return;
    VestirComRoupa(RendererDoBase(modelo), c);
    if (const Ref<VestirAcessoriosDoBase> acessorios = modelo->get<VestirAcessoriosDoBase>())
        acessorios->VestirTexturas(c);
    std::vector<Ref<SkinnedMeshRenderer>> todos;
    TodosOsRenderers(*modelo->transform(), todos);
    // The balaclava is recognised by its renderer's exact name, so renaming that object would
    // leave it undressed.
    for (const Ref<SkinnedMeshRenderer>& r : todos)
        if (r->name() == "Balaclava (vestida)") VestirAcessorio(r, "balaclava", c);
    if (const Ref<VestirAsPecas> pecas = modelo->get<VestirAsPecas>()) {
        VestirComRoupa(pecas->PeleDeCima(), c);
        VestirComRoupa(pecas->PeleDeBaixo(), c);
    }
}

void TexturaDoPersonagem::VestirVitrine(const Ref<SceneObject>& modelo) {
    VestirTudo(modelo, CustomizacaoDoPersonagem::Salva());
}

void TexturaDoPersonagem::VestirComRoupa(const Ref<Renderer>& r, const Roupa* c) {
    if (!r) return;
    // A block for the whole renderer may be left from Aplicar or VestirAcessorio. It goes first,
    // because here pictures are set for one material index at a time.
    if (!r->overrides().empty()) r->editOverrides().clear();
    const std::vector<Asset<Material>>& materiais = r->materials();
    for (int i = 0; i < std::ssize(materiais); ++i) {
        const int slot = MateriaisDoPersonagem::IndiceDoMaterial(materiais[size_t(i)]);
        // Materials that belong to no piece of the outfit keep whatever override they have.
        if (slot < 0) continue;
        const Asset<Texture> imagem =
            c ? Importada(c->Textura(MateriaisDoPersonagem::Pecas[size_t(slot)])) : Asset<Texture>();
        PropertySet& bloco = r->editOverrides(i);
        if (imagem)
            Preencher(bloco, imagem);
        else
            bloco.clear();
    }
}

void TexturaDoPersonagem::Vestir(const Ref<Renderer>& renderer) {
    VestirComRoupa(renderer, CustomizacaoDoPersonagem::Salva());
}

void TexturaDoPersonagem::VestirPecas(const VestirAsPecas* pecas) {
    if (!pecas) return;
    VestirComRoupa(pecas->PeleDeCima(), CustomizacaoDoPersonagem::Salva());
    VestirComRoupa(pecas->PeleDeBaixo(), CustomizacaoDoPersonagem::Salva());
}

// The piece's name is not used, since VestirComRoupa finds the slot from the materials themselves.
void TexturaDoPersonagem::VestirPeca(const Ref<Renderer>& pele, std::string_view) {
    VestirComRoupa(pele, CustomizacaoDoPersonagem::Salva());
}

void TexturaDoPersonagem::VestirAcessorio(const Ref<Renderer>& r, std::string_view peca, const Roupa* c) {
    if (!r || peca.empty()) return;
    // An accessory takes one picture for the whole renderer, whatever materials it has. Without a
    // picture, the block is touched just when there is something in it to clear.
    const Asset<Texture> imagem = c ? Importada(c->Textura(peca)) : Asset<Texture>();
    if (imagem)
        Preencher(r->editOverrides(), imagem);
    else if (!r->overrides().empty())
        r->editOverrides().clear();
}

void TexturaDoPersonagem::Aplicar(const Ref<Renderer>& renderer, const Asset<Texture>& textura) {
    if (!renderer) return;
    if (!textura)
        renderer->editOverrides().clear();
    else
        Preencher(renderer->editOverrides(), textura);
}

// Pictures are kept by file name alone, so new contents under the same name are not seen until
// SoltarImportadas or Zerar forgets the old ones.
Asset<Texture> TexturaDoPersonagem::Importada(std::string_view arquivo) {
    if (arquivo.empty()) return {};
    const std::string nome(arquivo);
    // A damaged file is kept as null, so that it is warned of once and not read again at every dressing.
    if (const auto achada = s_Importadas.find(nome); achada != s_Importadas.end()) return achada->second;
    try {
        const std::optional<std::string> caminho = CustomizacaoDoPersonagem::CaminhoDaTextura(arquivo);
        // A missing file is not remembered, so it is picked up at the next dressing if it has
        // appeared by then.
        if (!caminho || !Files::exists(*caminho)) return {};
        const Result<std::vector<std::uint8_t>> bytes = Files::readBytes(*caminho);
        // A failed read is wrapped as a failed decode, so both take the same path below: one
        // warning, a notice to the outfit, and a null kept in the map.
        Result<Image> imagem = bytes ? Image::decode(*bytes) : Result<Image>(Failure{bytes.error()});
        if (!imagem) {
            Log::warning("[Roupa] a textura importada {} esta danificada ({}): a peca fica sem ela", nome,
                         imagem.error());
            CustomizacaoDoPersonagem::AvisarImagemPerdida(nome);
            s_Importadas[nome] = {};
            return {};
        }
        const TextureOptions opcoes{
            .filter = TextureFilter::Bilinear, .wrap = TextureWrap::Repeat, .keepPixels = false};
        // Whole blocks squeeze to an eighth on the chip; their levels are squeezed too, since the chip cannot make
        // those, and a piece seen from afar needs them.
        Asset<Texture> textura = TextureCompression::compressWithLevels(*imagem, opcoes);
        // The picture is moved away here, which is allowed because compression has already given
        // up and nothing reads it afterwards.
        if (!textura) textura = Texture::create(std::move(*imagem), opcoes);
        textura->setName("Textura importada (" + nome + ")");
        s_Importadas[nome] = textura;
        return textura;
    } catch (const std::exception& falha) {
        // Nothing is stored after an exception, so the next dressing tries the file again.
        Log::warning("[Roupa] a textura importada {} nao abriu: {}", nome, falha.what());
        return {};
    }
}

void TexturaDoPersonagem::SoltarImportadas(const Roupa* fica1, const Roupa* fica2) {
    // A picture stays if either outfit names it; with both null the map is emptied. The nulls kept
    // for damaged files go by the same rule, so such a file would be read and warned of again.
    std::erase_if(s_Importadas, [&](const auto& par) { return !Fica(fica1, par.first) && !Fica(fica2, par.first); });
}

void TexturaDoPersonagem::SoltarAsDaTela() {
    // Pictures that were tried on but are not in the saved outfit are let go.
    SoltarImportadas(CustomizacaoDoPersonagem::Salva(), nullptr);
}

void TexturaDoPersonagem::AvisarQueMudou() {
    const Roupa* salva = CustomizacaoDoPersonagem::Salva();
    // With no saved outfit there is nothing to compose: the finished body texture, its cache file
    // and the separate pieces all go. A cache file that cannot be removed does not stop the rest.
    if (!salva) {
        Soltar();
        const std::string cache = Files::join(CustomizacaoDoPersonagem::Pasta(), k_Cache);
        if (Files::exists(cache)) (void)Files::remove(cache);
        SoltarPecas();
    }
    SoltarImportadas(salva, nullptr);
    try {
        // A listener that throws is logged here, so its failure does not reach whoever saved the
        // outfit.
        Mudou.raiseUnguarded();
    } catch (...) {
        Log::exception("[Roupa] avisando a roupa nova");
    }
}

Asset<Texture> TexturaDoPersonagem::TexturaParaBaixar(const Roupa* c, std::string_view peca) {
    // The player's own picture comes first; the original material is looked up just when there is
    // none or it does not open.
    if (c)
        if (Asset<Texture> importada = Importada(c->Textura(peca))) return importada;
    Asset<Material> material;
    const auto slot = std::ranges::find(MateriaisDoPersonagem::Pecas, peca);
    // The position in Pecas is also the material's index, so the two orders must stay in step.
    if (slot != MateriaisDoPersonagem::Pecas.end())
        material = MateriaisDoPersonagem::Material(int(slot - MateriaisDoPersonagem::Pecas.begin()));
    else if (peca == "balaclava")
        material = Resources::load<Material>("BalaclavaMaterial");
    else
        material = AcessoriosDoBase::MaterialDaPeca(peca);
    if (!material) return {};
    // The choice rests on which property the material has, not on whether a texture is set in it.
    return material->has(k_BaseMap) ? material->texture(k_BaseMap) : material->texture(k_MainTex);
}

void TexturaDoPersonagem::Zerar() {
    // Listeners are dropped along with the pictures, so whoever needs Mudou must subscribe again
    // after this.
    s_Importadas.clear();
    Mudou.clearAll();
    ZerarComposicao();
}

} // namespace KelsaPersonagem
