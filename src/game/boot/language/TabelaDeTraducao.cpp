/*
 * Translates a text by trying ever looser matches against one language's entries. The constructor
 * sorts the entries into exact texts, word fragments and patterns with placeholders, and orders
 * the last two so that the most specific comes first. TraduzirSemCache then walks the steps, and
 * CasarModelo calls it again for each piece that a placeholder captured. Nothing changes after
 * construction, so lookups need no order among themselves.
 */
#include "game/boot/language/TabelaDeTraducao.h"

#include "engine/core/Text.h"
#include "game/boot/language/Dinheiro.h"
#include "game/boot/language/Idioma.h"

namespace KelsaIdioma {

namespace {

// The whole text is depth 0, so patterns are tried at depths 0, 1 and 2. A piece at depth 3 can
// still match an exact entry or fragments, which ends the recursion.
constexpr int k_ProfundidadeMaxima = 3;
/// A lighter pattern would match texts that it was never meant for.
constexpr int k_PesoMinimo = 5;

// Matches "{0}" and also "{0:N2}". The part after the colon is ignored, because the captured text
// is already formatted.
const Regex& Marcador() {
    static const Regex s_Marcador(R"(\{([0-9]+)(?::[^{}]*)?\})");
    return s_Marcador;
}

int NumeroDe(const RegexMatch& marcador) {
    return text::parseInt(marcador.groups[1]).value_or(-1);
}

// Replaces each occurrence of that number and leaves other placeholders alone, so a translation
// may reorder or repeat them.
std::string SubstituirMarcador(const std::string& modelo, int numero, const std::string& valor) {
    return Marcador().replace(
        modelo, [&](const RegexMatch& marcador) { return NumeroDe(marcador) == numero ? valor : marcador.groups[0]; });
}

/// 0 at the ends of the text.
char32_t CaractereEm(std::string_view texto, size_t posicao) {
    return text::decodeNext(texto, posicao);
}

char32_t CaractereAntesDe(std::string_view texto, size_t posicao) {
    return text::decodePrevious(texto, posicao);
}

// True when the position lies between two letters or digits, as between "c" and "a" in "carro".
bool CortaPalavra(std::string_view texto, size_t posicao) {
    return text::isLetterOrDigit(CaractereAntesDe(texto, posicao)) &&
           text::isLetterOrDigit(CaractereEm(texto, posicao));
}

/// Where the name that begins at `posicao` ends, past its closing mark; npos when no name begins there.
size_t FimDoNome(std::string_view texto, size_t posicao) {
    if (!texto.substr(posicao).starts_with(Idioma::k_AbreNome)) return std::string_view::npos;
    const size_t fecha = texto.find(Idioma::k_FechaNome, posicao);
    return fecha == std::string_view::npos ? fecha : fecha + Idioma::k_FechaNome.size();
}

} // namespace

TabelaDeTraducao::TabelaDeTraducao(const Pares& pares, Lingua lingua) : m_Lingua(lingua) {
    for (const auto& [chave, valor] : pares)
        if (!chave.empty()) Indexar(chave, valor);

    const auto tamanho = [](const Fragmento& fragmento) { return fragmento.Chave.size(); };
    // FragmentoEm and CasarModelo take the first match, so this order is what makes the longest
    // fragment and the heaviest pattern win.
    for (auto& [inicio, fragmentos] : m_Fragmentos) std::ranges::stable_sort(fragmentos, std::greater(), tamanho);
    for (auto& [inicio, padroes] : m_PadroesPorInicio) std::ranges::stable_sort(padroes, std::greater(), &Padrao::Peso);
    std::ranges::stable_sort(m_PadroesSoltos, std::greater(), &Padrao::Peso);
}

void TabelaDeTraducao::Indexar(const std::string& chave, const std::string& valor) {
    const char32_t inicio = CaractereEm(chave, 0);
    if (!Marcador().matches(chave)) {
        m_Exatas[chave] = valor;
        // A single character or a key without letters would match inside far too many texts, so it
        // serves as an exact entry alone.
        if (text::length(chave) > 1 && text::hasLetter(chave)) m_Fragmentos[inicio].push_back({chave, valor});
    } else if (std::optional<Padrao> padrao = MontarPadrao(chave, valor)) {
        (inicio == U'{' ? m_PadroesSoltos : m_PadroesPorInicio[inicio]).push_back(std::move(*padrao));
    }
}

// Splits the key at its placeholders. "Faltam {0} km" gives the literals "Faltam " and " km", the
// marker 0, the weight 7 + 3 = 10 and the expression "^Faltam (.*?) km$". A key such as "{0} km"
// weighs 3 and gets no pattern.
std::optional<TabelaDeTraducao::Padrao> TabelaDeTraducao::MontarPadrao(const std::string& chave,
                                                                       const std::string& valor) {
    std::vector<std::string> literais;
    std::vector<int> marcadores;
    size_t lido = 0;
    for (const RegexMatch& marcador : Marcador().findAll(chave)) {
        literais.push_back(chave.substr(lido, marcador.offset - lido));
        marcadores.push_back(NumeroDe(marcador));
        lido = marcador.end();
    }
    literais.push_back(chave.substr(lido));

    const int peso = int(text::length(text::join(literais, "")));
    if (peso < k_PesoMinimo || !text::hasLetter(chave)) return std::nullopt;

    // Escaping comes after the weighing, since the added backslashes would count as characters. It
    // also keeps signs such as "(" from opening groups, so that capture i + 1 belongs to
    // marcadores[i].
    for (std::string& literal : literais) literal = Regex::escape(literal);
    const Result<Regex> regex = Regex::compile("^" + text::join(literais, "(.*?)") + "$", {.dotMatchesNewline = true});
    if (!regex) return std::nullopt;
    return Padrao{*regex, valor, std::move(marcadores), peso};
}

std::string TabelaDeTraducao::TraduzirSemCache(const std::string& texto, int profundidade) const {
    // A piece that is one name, as a pattern's placeholder captures it, is left as it is.
    if (FimDoNome(texto, 0) == texto.size()) return texto;
    // An amount written before the language changed, or in the bank's Brazilian form, reads as this language's money.
    if (const std::optional<int> centavos = LerDinheiro(texto)) return EscreverDinheiro(*centavos, m_Lingua);
    if (const std::optional<std::string> exata = AcharExata(texto)) return *exata;
    // Nothing in a text like "12:30" can be translated beyond an exact entry, so the search ends
    // here.
    if (!text::hasLetter(texto)) return texto;

    if (profundidade < k_ProfundidadeMaxima) {
        const auto doInicio = m_PadroesPorInicio.find(CaractereEm(texto, 0));
        std::optional<std::string> casado;
        if (doInicio != m_PadroesPorInicio.end()) casado = CasarModelo(doInicio->second, texto, profundidade);
        // Patterns that share the text's first character go first, even when a loose one is
        // heavier.
        if (!casado) casado = CasarModelo(m_PadroesSoltos, texto, profundidade);
        if (casado) return *casado;
    }
    return TrocarPedacos(texto);
}

std::optional<std::string> TabelaDeTraducao::Exata(const std::string& texto) const {
    const auto exata = m_Exatas.find(texto);
    if (exata == m_Exatas.end()) return std::nullopt;
    return exata->second;
}

// The context counts towards the weight: "distancia|a {0}" has 12 literal characters, though "a "
// alone has 2. Loose patterns and fragments are left out because they would ignore the context; an
// empty result sends the caller to the plain translation.
std::optional<std::string> TabelaDeTraducao::NoContexto(const std::string& chave) const {
    if (std::optional<std::string> exata = Exata(chave)) return exata;
    const auto doInicio = m_PadroesPorInicio.find(CaractereEm(chave, 0));
    if (doInicio == m_PadroesPorInicio.end()) return std::nullopt;
    return CasarModelo(doInicio->second, chave, 0);
}

std::optional<std::string> TabelaDeTraducao::AcharExata(const std::string& texto) const {
    if (const auto exata = m_Exatas.find(texto); exata != m_Exatas.end()) return exata->second;

    // Spaces around the text are kept: only the trimmed middle is replaced. A text of nothing but
    // spaces finds no entry, since the constructor skips empty keys.
    const std::string aparado = text::trim(texto);
    const auto exata = m_Exatas.find(aparado);
    if (exata == m_Exatas.end()) return std::nullopt;
    return std::string(texto).replace(texto.find(aparado), aparado.size(), exata->second);
}

std::optional<std::string> TabelaDeTraducao::CasarModelo(const std::vector<Padrao>& padroes, const std::string& texto,
                                                         int profundidade) const {
    for (const Padrao& padrao : padroes) {
        const std::optional<RegexMatch> casamento = padrao.Regex.find(texto);
        if (!casamento) continue;
        std::string traducao = padrao.Modelo;
        for (size_t i = 0; i < padrao.Marcadores.size(); ++i) {
            // With the template "{0} km left", the text "Faltam 5 km" captures "5", which comes
            // back unchanged and gives "5 km left".
            const std::string pedaco = TraduzirSemCache(casamento->groups[i + 1], profundidade + 1);
            traducao = SubstituirMarcador(traducao, padrao.Marcadores[i], pedaco);
        }
        return traducao;
    }
    return std::nullopt;
}

std::string TabelaDeTraducao::TrocarPedacos(const std::string& texto) const {
    std::string traducao;
    for (size_t posicao = 0; posicao < texto.size();) {
        // Names are tested before fragments and copied whole with their marks, so no fragment can
        // match inside one.
        if (const size_t fim = FimDoNome(texto, posicao); fim != std::string::npos) {
            traducao.append(texto, posicao, fim - posicao);
            posicao = fim;
        } else if (const Fragmento* fragmento = FragmentoEm(texto, posicao)) {
            traducao += fragmento->Valor;
            posicao += fragmento->Chave.size();
        } else {
            // decodeNext also moves posicao past the character, which advances the loop and keeps
            // it on UTF-8 boundaries.
            text::append(traducao, text::decodeNext(texto, posicao));
        }
    }
    return traducao;
}

const TabelaDeTraducao::Fragmento* TabelaDeTraducao::FragmentoEm(std::string_view texto, size_t posicao) const {
    const auto candidatos = m_Fragmentos.find(CaractereEm(texto, posicao));
    if (candidatos == m_Fragmentos.end() || CortaPalavra(texto, posicao)) return nullptr;
    // Both ends must fall on a word boundary: "Ponto" is not replaced in "Pontos", and a longer
    // "Ponto final" is tried before it.
    for (const Fragmento& fragmento : candidatos->second)
        if (texto.substr(posicao).starts_with(fragmento.Chave) &&
            !CortaPalavra(texto, posicao + fragmento.Chave.size()))
            return &fragmento;
    return nullptr;
}

} // namespace KelsaIdioma
