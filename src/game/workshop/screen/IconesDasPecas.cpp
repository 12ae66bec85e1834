/*
 * Turns a part's id and display name into an icon sprite, in two stages: the pair is reduced to a
 * texture key, then the texture is loaded from the icon folder and wrapped in a sprite. Sprites
 * are cached by key in a map shared by all callers, so parts with the same key share one. A part
 * that matches nothing, or whose texture is absent, gets the generic icon, and the result is null
 * only if that fails too.
 */
#include "game/workshop/screen/IconesDasPecas.h"

#include "engine/core/Text.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace KelsaVadarez {
namespace {

constexpr std::string_view k_Proprias[] = {
    "adesivo",       "alca",          "asinhas",     "banco",
    "bau",           "bico",          "bolha",       "cambagem",
    "carenagem",     "churrasqueira", "escapamento", "frente",
    "modulo",        "paralama",      "parabarro",   "parabarroinferior",
    "peca",          "pintura",       "placa",       "pneu",
    "protetormotor", "rabeta",        "redinha",     "retrovisor",
    "roda",          "som",           "suporte",     "suspensao",
    "tamanho",       "tanque",
};

constexpr std::pair<std::string_view, std::string_view> k_Outras[] = {
    {"painelvornisk", "painel"},    {"rodas", "roda"},           {"adesivos", "adesivo"},
    {"retrovisores", "retrovisor"}, {"protetor", "protetormao"}, {"laterais", "carenagem"},
};

/// Read in order: the first word the id or name holds decides.
constexpr std::pair<std::string_view, std::string_view> k_Palavras[] = {
    {"retrovisor", "retrovisor"},
    {"painel", "painel"},
    {"suporte", "suporte"},
    {"bau", "bau"},
    {"baú", "bau"}, // not translated               {"carenagem", "carenagem"}, {"banco", "banco"},
};

Static<std::map<std::string, Asset<Sprite>, std::less<>>> s_Icones;

// A cached entry counts only while its sprite is still valid; otherwise it is loaded again and
// replaced.
Asset<Sprite> Fazer(const std::string& chave) {
    if (const auto achado = s_Icones.find(chave); achado != s_Icones.end() && achado->second) return achado->second;
    const Asset<Texture> textura = Resources::load<Texture>(std::string(IconesDasPecas::k_Pasta) + chave);
    if (!textura) return nullptr;
    Asset<Sprite> icone = Sprite::create(textura, {}, Sprite::kStandardPixelsPerUnit);
    icone->setName("Icone da peca " + chave);
    return (*s_Icones)[chave] = icone;
}

} // namespace

// Exact matches on the id come before the word search. The id "kit01" with the name "Suporte do
// Bau" matches neither table of ids, and gives "suporte", which k_Palavras lists before "bau".
std::string IconesDasPecas::Chave(std::string_view id, std::string_view nome) {
    const std::string minusculo = text::lower(id);
    for (std::string_view propria : k_Proprias)
        if (minusculo == propria) return minusculo;
    for (const auto& [de, para] : k_Outras)
        if (minusculo == de) return std::string(para);
    const std::string texto = text::lower(minusculo + " " + std::string(nome));
    for (const auto& [palavra, chave] : k_Palavras)
        if (texto.find(palavra) != std::string::npos) return std::string(chave);
    return std::string(k_Generico);
}

std::vector<std::string_view> IconesDasPecas::Chaves() {
    std::vector<std::string_view> chaves(std::begin(k_Proprias), std::end(k_Proprias));
    // These two keys come only from the alias and word tables, so k_Proprias alone would miss
    // them.
    chaves.push_back("painel");
    chaves.push_back("protetormao");
    return chaves;
}

Asset<Sprite> IconesDasPecas::Carregar(std::string_view id, std::string_view nome) {
    const std::string chave = Chave(id, nome);
    if (Asset<Sprite> icone = Fazer(chave)) return icone;
    // A missing key is looked up again next time; the generic icon stands in.
    return chave == k_Generico ? nullptr : Fazer(std::string(k_Generico));
}

} // namespace KelsaVadarez
