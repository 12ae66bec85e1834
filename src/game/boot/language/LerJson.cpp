/*
 * Scans the text from front to back without building a tree: the view json shrinks as each helper
 * consumes its start. LerJson looks for a quote, reads a name, steps over the colon and reads the
 * value, until a closing brace or the end of the text stands where a name could begin.
 */
#include "game/boot/language/LerJson.h"

#include "engine/core/Text.h"

namespace KelsaIdioma {

namespace {

constexpr size_t k_DigitosDoEscape = 4;

/// Each function consumes the start of `resto`.
void Pular(std::string_view& resto, size_t quantos) {
    // The clamp lets callers pass npos, from a search that found nothing, to consume all that is
    // left.
    resto.remove_prefix(std::min(quantos, resto.size()));
}

void PularAte(std::string_view& resto, std::string_view simbolos) {
    Pular(resto, resto.find_first_of(simbolos));
}

char Escapado(char letra) {
    switch (letra) {
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return letra;
    }
}

/// Takes a whole run of "\u" escapes, since two of them may be one character.
Result<std::string> LerUnidades(std::string_view& resto) {
    std::u16string unidades;
    while (resto.starts_with("\\u")) {
        Pular(resto, 2);
        if (resto.size() < k_DigitosDoEscape) break;
        const std::string_view digitos = resto.substr(0, k_DigitosDoEscape);
        const std::optional<uint64_t> unidade = text::parseHex(digitos);
        if (!unidade) return Failure{fmt::format("escape invalido: \\u{}", digitos)};
        unidades += char16_t(*unidade);
        Pular(resto, k_DigitosDoEscape);
    }
    return text::fromUtf16(unidades);
}

/// Starts at the opening quote.
Result<std::string> LerString(std::string_view& resto) {
    std::string lido;
    Pular(resto, 1);
    // A string that is left open ends with the input instead of failing.
    while (!resto.empty() && resto.front() != '"') {
        if (resto.starts_with("\\u")) {
            const Result<std::string> unidades = LerUnidades(resto);
            if (!unidades) return unidades;
            lido += *unidades;
        } else if (resto.front() == '\\') {
            if (resto.size() > 1) lido += Escapado(resto[1]);
            Pular(resto, 2);
        } else {
            lido += resto.front();
            Pular(resto, 1);
        }
    }
    Pular(resto, 1);
    return lido;
}

} // namespace

Result<Pares> LerJson(std::string_view json) {
    Pares pares;
    PularAte(json, "{");
    // Commas are not checked: the search passes over whatever lies before the next quote or brace.
    for (PularAte(json, "\"}"); json.starts_with('"'); PularAte(json, "\"}")) {
        const Result<std::string> nome = LerString(json);
        if (!nome) return Failure{nome.error()};
        PularAte(json, ":");
        Pular(json, 1);
        Pular(json, json.find_first_not_of(" \t\r\n\f\v"));
        // A number, true or null contains neither a comma nor a brace, so the skip stops right
        // behind it.
        if (!json.starts_with('"')) {
            PularAte(json, ",}");
            continue;
        }
        const Result<std::string> valor = LerString(json);
        if (!valor) return Failure{valor.error()};
        // A name that appears twice keeps its last value.
        pares[*nome] = *valor;
    }
    return pares;
}

} // namespace KelsaIdioma
