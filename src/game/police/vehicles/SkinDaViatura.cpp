/*
 * Repaints the police cars by swapping textures on the materials they wear. A choice is resolved
 * to a texture, from the catalogue or from an imported image on disk; the texture goes first onto
 * the paint materials of the car templates, then onto other paint materials found on live chase
 * units and patrols. The first write to a material records what it wore, which is how the original
 * paint comes back. The state is static and shared by all calls, and a player's choice reaches the
 * settings only after it was applied.
 */
#include "game/police/vehicles/SkinDaViatura.h"

#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/police/PatrulhaDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/workshop/ImagensDaVadarez.h"

namespace ZavivuvAzuv {
namespace {

Static<Asset<SkinsDaViatura>> s_Carregado;
// Set before the load, so a missing catalogue is looked up and warned about once, until NoBoot
// clears it.
Static<bool> s_Procurou{false};

// No value means the templates were not scanned yet; an empty list means they were scanned and
// held no paint.
Static<std::optional<std::vector<Asset<Material>>>> s_Materiais;
// What each material wore before its first repaint, in the order of k_Propriedades. Being a key
// here also marks a material as paint.
Static<std::map<const Material*, std::pair<Asset<Material>, std::array<Asset<Texture>, 2>>>> s_Originais;
// Only one imported picture is kept, the one s_IdDaImportada names; the two are set and cleared
// together.
Static<Asset<Texture>> s_Importada;
Static<std::string> s_IdDaImportada;
Static<bool> s_Aplicou{false};
Static<bool> s_Restaurando{false};

bool TemPintura(std::string_view nome) {
    return engine::text::containsAnyIgnoreCase(nome, {"remapblazer"});
}

/// The shared materials of every renderer under the object, inactive ones included.
template <class F> void CadaMaterial(const SceneObject& objeto, F&& fazer) {
    // A material used by several renderers is visited once for each, so the callback must bear
    // repeats.
    for (const Ref<Renderer>& r : objeto.getAllInChildren<Renderer>(Inactive::Include))
        for (const Asset<Material>& m : r->materials())
            if (m) fazer(m);
}

} // namespace

void SkinsDaViatura::NoBoot() {
    s_Carregado = nullptr;
    s_Procurou = false;
}

Asset<SkinsDaViatura> SkinsDaViatura::Catalogo() {
    if (s_Procurou) return s_Carregado;
    s_Procurou = true;
    s_Carregado = Resources::load<SkinsDaViatura>(NoResources);
    if (!s_Carregado)
        Log::warning("[ZavivuvAzuv] sem Resources/ZavivuvAzuv/SkinsDaViatura: so a pintura original e as importadas.");
    return s_Carregado;
}

const SkinsDaViatura::Skin* SkinsDaViatura::Achar(std::string_view id) const {
    // An empty id finds nothing, even if a catalogue entry was left without one.
    if (id.empty()) return nullptr;
    for (const Skin& skin : Skins)
        if (skin.Id == id) return &skin;
    return nullptr;
}

// Drops the records without writing any texture back, unlike Restaurar.
void SkinDaViatura::NoBoot() {
    s_Materiais.reset();
    s_Originais.clear();
    s_Importada = nullptr;
    s_IdDaImportada.clear();
    AoMudar.clear();
    s_Aplicou = false;
}

std::string SkinDaViatura::Atual() {
    std::string id = Settings::getString(k_Chave);
    return id.empty() ? std::string(Original) : id;
}

bool SkinDaViatura::EhImportada(std::string_view id) {
    return id.starts_with(k_Importada);
}

// A material is paint by its own name, by having been repainted before, or by the name of a
// texture it wears. The second test matters because a repaint replaces the very texture whose name
// gave it away.
bool SkinDaViatura::EhPintura(const Material* material) {
    if (!material) return false;
    if (TemPintura(material->name()) || s_Originais.contains(material)) return true;
    for (const char* propriedade : k_Propriedades)
        if (material->has(propriedade))
            if (const Asset<Texture> t = material->texture(propriedade); t && TemPintura(t->name())) return true;
    return false;
}

Asset<Texture> SkinDaViatura::LerImportada(std::string_view id, std::string& erro) {
    try {
        // The id is the four characters of k_Importada and then a file name: "imp:a.png" gives
        // "a.png", while "imp:" alone gives an empty name, refused below.
        const std::string arquivo(id.size() > 4 ? id.substr(4) : std::string_view());
        const std::string nome = Files::nameOf(arquivo);
        const std::string caminho = Files::join(KelsaVadarez::ImagensDaVadarez::Pasta(), nome);
        if (nome.empty() || !Files::isPlainName(nome) || !Files::exists(caminho)) {
            erro = "a imagem não existe mais";
            return nullptr;
        }
        const auto bytes = Files::readBytes(caminho);
        if (!bytes) {
            erro = bytes.error();
            return nullptr;
        }
        auto imagem = Image::decode(*bytes);
        if (!imagem) {
            erro = "a imagem não abriu";
            return nullptr;
        }
        // Mipmaps keep the paint from shimmering on small, distant cars, and clamping keeps
        // opposite edges of the picture from blending.
        const Asset<Texture> textura = Texture::create(
            std::move(*imagem), {.filter = TextureFilter::Trilinear, .wrap = TextureWrap::Clamp, .mipmaps = true});
        textura->setName("Skin da viatura: " + nome);
        return textura;
    } catch (const std::exception& e) {
        erro = e.what();
        return nullptr;
    }
}

// Null has two meanings. For the original it is no failure: `erro` stays untouched and Pintar uses
// the recorded textures. For any other id it comes with a reason in `erro`.
Asset<Texture> SkinDaViatura::Textura(std::string_view id, std::string& erro) {
    const Asset<SkinsDaViatura> catalogo = SkinsDaViatura::Catalogo();
    if (id == Original) {
        const SkinsDaViatura::Skin* skin = catalogo ? catalogo->Achar(Original) : nullptr;
        return skin ? skin->Textura : nullptr;
    }
    if (!EhImportada(id)) {
        const SkinsDaViatura::Skin* skin = catalogo ? catalogo->Achar(id) : nullptr;
        if (skin && skin->Textura) return skin->Textura;
        erro = "skin desconhecida";
        return nullptr;
    }
    if (id == *s_IdDaImportada && s_Importada) return s_Importada;
    const Asset<Texture> nova = LerImportada(id, erro);
    if (!nova) return nullptr;
    s_Importada = nova;
    s_IdDaImportada = std::string(id);
    return nova;
}

// Scans the templates once and keeps the result, even an empty one, until Restaurar or NoBoot
// drops it.
const std::vector<Asset<Material>>& SkinDaViatura::Materiais() {
    if (*s_Materiais) return **s_Materiais;
    std::vector<Asset<Material>>& lista = s_Materiais.emplace();
    for (const char* modelo : k_Modelos) {
        const Ref<SceneObject> molde = Resources::loadTemplate(modelo);
        if (!molde) continue;
        CadaMaterial(*molde, [&](const Asset<Material>& m) {
            // The templates and their renderers can share a material, so one already listed is
            // skipped.
            if (EhPintura(m.get()) && std::ranges::find(lista, m) == lista.end()) lista.push_back(m);
        });
    }
    if (lista.empty()) Log::warning("[ZavivuvAzuv] nenhuma pintura (remapblazer) nos moldes das viaturas.");
    return lista;
}

// A null texture gives each property its recorded one back.
void SkinDaViatura::Pintar(const Asset<Material>& material, const Asset<Texture>& textura) {
    auto achado = s_Originais.find(material.get());
    if (achado == s_Originais.end()) {
        // Recorded on the first repaint alone; a later record would take the previous skin for the
        // original.
        std::array<Asset<Texture>, 2> antes;
        for (size_t k = 0; k < k_Propriedades.size(); ++k)
            if (material->has(k_Propriedades[k])) antes[k] = material->texture(k_Propriedades[k]);
        achado = s_Originais.emplace(material.get(), std::pair{material, antes}).first;
        // The shared templates go back to their own paint when the game ends, whatever was chosen.
        if (!*s_Restaurando) {
            *s_Restaurando = true;
            Loop::quitting.add(Restaurar);
        }
    }
    for (size_t k = 0; k < k_Propriedades.size(); ++k)
        if (material->has(k_Propriedades[k]))
            material->setTexture(k_Propriedades[k], textura ? textura : achado->second.second[k]);
}

// The texture and the material list are both settled before the first write, so a refusal leaves
// every material as it was.
bool SkinDaViatura::Aplicar(std::string_view id, std::string& erro) {
    const Asset<Texture> textura = Textura(id, erro);
    if (!textura && id != Original) return false;
    const std::vector<Asset<Material>>& materiais = Materiais();
    if (materiais.empty()) {
        erro = "não achei a pintura da viatura";
        return false;
    }
    for (const Asset<Material>& m : materiais) Pintar(m, textura);
    // Live cars may carry paint materials outside the template list; the listed ones were just
    // painted and are skipped.
    const auto repintar = [&](const SceneObject& carro) {
        CadaMaterial(carro, [&](const Asset<Material>& m) {
            if (std::ranges::find(materiais, m) == materiais.end() && EhPintura(m.get())) Pintar(m, textura);
        });
    };
    for (const Ref<PoliceChaseForKqoVehicleAI>& unidade : PoliceChaseForKqoVehicleAI::Ativas())
        if (unidade) repintar(*unidade->object());
    const std::vector<Ref<PatrulhaDaPolicia>>& patrulhas = PatrulhaDaPolicia::Todas();
    for (auto it = patrulhas.rbegin(); it != patrulhas.rend(); ++it)
        if (*it) repintar(*(*it)->object());
    s_Aplicou = true;
    // Let go only now, after the writes, because materials may have worn the old import until
    // then.
    if (s_Importada && s_Importada != textura) {
        s_Importada = nullptr;
        s_IdDaImportada.clear();
    }
    return true;
}

std::optional<std::string> SkinDaViatura::Escolher(std::string_view escolhido) {
    const std::string id = escolhido.empty() ? std::string(Original) : std::string(escolhido);
    std::string erro;
    if (!Aplicar(id, erro)) return erro;
    Settings::setString(k_Chave, id);
    Settings::save();
    // A listener's exception is logged by the event and the others still hear it.
    AoMudar.raise();
    return std::nullopt;
}

void SkinDaViatura::AplicarSalva() {
    const std::string id = Atual();
    // Nothing was painted since the last reset, so the original is still on and the templates need
    // no scan.
    if (id == Original && !s_Aplicou) return;
    std::string erro;
    if (Aplicar(id, erro)) return;
    Log::warning("[ZavivuvAzuv] skin da viatura '{}' nao aplicada ({}): volta a original.", id, erro);
    Settings::setString(k_Chave, Original);
    Aplicar(Original, erro);
}

// Also drops the material list, so the next Aplicar scans the templates again, and the quit hook,
// which the next first repaint registers anew.
void SkinDaViatura::Restaurar() {
    for (auto& [chave, par] : s_Originais)
        for (size_t k = 0; k < k_Propriedades.size(); ++k)
            if (par.first->has(k_Propriedades[k])) par.first->setTexture(k_Propriedades[k], par.second[k]);
    s_Originais.clear();
    s_Materiais.reset();
    s_Aplicou = false;
    if (*s_Restaurando) {
        Loop::quitting.remove(Restaurar);
        *s_Restaurando = false;
    }
}

} // namespace ZavivuvAzuv
