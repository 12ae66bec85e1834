/*
 * Builds one table per language that maps Portuguese text to its translation. The index of a
 * table's path travels through the builder and picks both the translation within each source entry
 * and the suffix of the terms file. The paths, the suffixes and the entries' translations must
 * therefore keep one order.
 */
#include "content/language/Translations.h"

#include "engine/Prelude.h"
#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "game/boot/start/PainelDosTermos.h"

namespace content {

namespace {

/// In the order of the translations of a source entry.
constexpr std::array kTablePaths = {"Idioma/es", "Idioma/en"};
constexpr std::array kTermsSuffixes = {"_es", "_en"};

void addSource(Json& table, const std::string& path, size_t language) {
    const Result<Json> source = Json::parse(Resources::load<TextFile>(path)->text);
    // A file that doesn't parse is logged and skipped, and the other files still fill the table.
    if (!source) return Log::warning("[Idioma] {}.json: {}", path, source.error());
    for (const auto& [portuguese, translations] : source->members())
        if (translations[language].isString()) table.add(portuguese, translations[language]);
}

/// The terms of use as a pattern: their blanks become its placeholders.
std::string termsPattern(std::string_view suffix) {
    using KelsaInicio::PainelDosTermos;
    std::string terms = Resources::load<TextFile>(std::string(PainelDosTermos::k_Recurso).append(suffix))->text;
    // Doubled braces print as single ones, so blank 0 becomes {0}.
    for (size_t i = 0; i < PainelDosTermos::k_Lacunas.size(); ++i)
        terms = text::replace(terms, PainelDosTermos::k_Lacunas[i], fmt::format("{{{}}}", i));
    return text::replace(terms, "\r\n", "\n");
}

Asset<TextFile> buildTable(size_t language) {
    Json table = Json::object();
    for (const std::string& path : Resources::listFiles("data", "Idioma", ".json")) addSource(table, path, language);
    // Key and value number their blanks alike, so placeholders correspond across languages.
    table.add(termsPattern(""), termsPattern(kTermsSuffixes[language]));
    const Asset<TextFile> file = makeAsset<TextFile>();
    file->text = table.write();
    return file;
}

} // namespace

void installTranslations() {
    for (size_t language = 0; language < kTablePaths.size(); ++language)
        Resources::define<TextFile>(kTablePaths[language], [language] { return buildTable(language); });
}

} // namespace content
