#include "content/language/Translations.h"

#include "engine/Prelude.h"
#include "engine/core/Json.h"

namespace content {

namespace {

/// In the order of the translations of a source entry.
constexpr std::array kTablePaths = {"Idioma/es", "Idioma/en"};

void addSource(Json& table, const std::string& path, size_t language) {
    const Result<Json> source = Json::parse(Resources::load<TextFile>(path)->text);
    if (!source) return Log::warning("[Idioma] {}.json: {}", path, source.error());
    for (const auto& [portuguese, translations] : source->members())
        if (translations[language].isString()) table.add(portuguese, translations[language]);
}

Asset<TextFile> buildTable(size_t language) {
    Json table = Json::object();
    for (const std::string& path : Resources::listFiles("data", "Idioma", ".json")) addSource(table, path, language);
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
