/*
 * Holds the chosen language, its table and a cache of finished translations, all in statics. The
 * first call to Atual loads the saved choice through Garantir, and the other methods reach the
 * state by way of Atual or Traduzindo. A lookup goes to the cache first and then to the table. The
 * cache is valid for one table, so LargarTabela drops both together.
 */
#include "game/boot/language/Idioma.h"

#include "engine/platform/Settings.h"
#include "game/boot/language/LerJson.h"
#include "game/boot/language/TabelaDeTraducao.h"

namespace KelsaIdioma {

namespace {

/// A label that shows a running number makes a new text every frame.
constexpr size_t k_TetoDoCache = 4096;

Static<bool> s_Carregado;
Static<Lingua> s_Atual;
Static<std::unique_ptr<TabelaDeTraducao>> s_Tabela;
Static<std::unordered_map<std::string, std::string>> s_Cache;

void LargarTabela() {
    s_Cache.clear();
    s_Tabela.reset();
}

// On a missing or unreadable file s_Tabela stays null: Atual still reports the chosen language,
// while Traduzir hands back the Portuguese.
void CarregarTabela() {
    LargarTabela();
    if (s_Atual == Lingua::Portugues) return;

    const std::string codigo = Idioma::CodigoDe(s_Atual);
    const Asset<TextFile> arquivo = Resources::load<TextFile>("Idioma/" + codigo);
    if (!arquivo) return Log::warning("[Idioma] nao achei Resources/Idioma/{}.json: o jogo fica em portugues.", codigo);
    const Result<Pares> pares = LerJson(arquivo->text);
    if (!pares) return Log::warning("[Idioma] a tabela {} nao abriu: {}", codigo, pares.error());

    s_Tabela = std::make_unique<TabelaDeTraducao>(*pares, s_Atual);
    Log::info("[Idioma] {}: {} frases.", codigo, pares->size());
}

void Garantir() {
    if (s_Carregado) return;
    // Stays set even if the table fails to load, so a bad file is not read again for each label.
    s_Carregado = true;
    const int guardada = Settings::getInt(Idioma::ChaveDePrefs);
    s_Atual = guardada >= 0 && guardada < int(k_Linguas.size()) ? Lingua(guardada) : Lingua::Portugues;
    CarregarTabela();
}

} // namespace

Static<Event<>> Idioma::AoMudar;

Lingua Idioma::Atual() {
    Garantir();
    return s_Atual;
}

std::string Idioma::CodigoDe(Lingua lingua) {
    switch (lingua) {
    case Lingua::Espanhol: return "es";
    case Lingua::Ingles: return "en";
    default: return "pt";
    }
}

// Comparing through Atual loads the saved choice first, so the test is not made against an unset
// value.
void Idioma::Mudar(Lingua lingua) {
    if (lingua == Atual()) return;
    s_Atual = lingua;
    Settings::setInt(ChaveDePrefs, int(lingua));
    Settings::save();
    // The new table must be in place before the event, since listeners translate their texts again
    // at once.
    CarregarTabela();
    AoMudar.raise();
}

std::string Idioma::Nome(std::string_view nome) {
    if (nome.empty()) return {};
    return std::string(k_AbreNome).append(nome).append(k_FechaNome);
}

std::string Idioma::SemMarcasDeNome(std::string texto) {
    for (const std::string_view marca : {k_AbreNome, k_FechaNome})
        for (size_t achada = texto.find(marca); achada != std::string::npos; achada = texto.find(marca, achada))
            texto.erase(achada, marca.size());
    return texto;
}

std::string Idioma::Decimal(std::string comPonto) {
    std::replace(comPonto.begin(), comPonto.end(), '.', SeparadorDecimal());
    return comPonto;
}

std::string Idioma::Traduzir(const std::string& portugues) {
    // Traduzindo has to run before s_Tabela is tested, as it is what triggers the first load.
    if (portugues.empty() || !Traduzindo() || !s_Tabela) return SemMarcasDeNome(portugues);
    if (const auto guardado = s_Cache.find(portugues); guardado != s_Cache.end()) return guardado->second;

    // The name marks come off after the lookup, because the table needs them to leave names alone.
    std::string traducao = SemMarcasDeNome(s_Tabela->TraduzirSemCache(portugues));
    if (s_Cache.size() >= k_TetoDoCache) s_Cache.clear();
    s_Cache.emplace(portugues, traducao);
    return traducao;
}

std::string Idioma::TraduzirNoContexto(std::string_view contexto, const std::string& portugues) {
    if (contexto.empty() || portugues.empty() || !Traduzindo() || !s_Tabela) return Traduzir(portugues);
    // Shares s_Cache with the plain texts; the "contexto|" in front keeps the same word on two
    // screens apart.
    const std::string chave = std::string(contexto) + "|" + portugues;
    if (const auto guardado = s_Cache.find(chave); guardado != s_Cache.end()) return guardado->second;

    const std::optional<std::string> propria = s_Tabela->NoContexto(chave);
    std::string traducao = propria ? *propria : Traduzir(portugues);
    if (s_Cache.size() >= k_TetoDoCache) s_Cache.clear();
    s_Cache.emplace(chave, traducao);
    return traducao;
}

// s_Atual is left as it was, but the next call to Atual reads it again from the settings.
void Idioma::Zerar() {
    s_Carregado = false;
    LargarTabela();
    AoMudar.clear();
}

} // namespace KelsaIdioma
