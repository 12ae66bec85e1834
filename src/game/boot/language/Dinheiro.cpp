/*
 * Turns a count of centavos into the text of an amount and back, with MoedaDe giving the sign and
 * separators for both directions. Writing goes through a double and the engine's number formatter.
 * Reading tries the languages in k_Linguas order: LerDinheiro takes off the minus and the sign,
 * LerValor then checks the digits strictly, and the first language that fits wins.
 */
#include "game/boot/language/Dinheiro.h"

#include "engine/core/Text.h"

namespace KelsaIdioma {
namespace {

struct Moeda {
    std::string_view Prefixo;
    text::Culture Separadores;
    char Decimal;
    char Milhar;
};

Moeda MoedaDe(Lingua lingua) {
    switch (lingua) {
    case Lingua::Espanhol: return {"$ ", text::Culture::Spanish, ',', '.'};
    case Lingua::Ingles: return {"$", text::Culture::English, '.', ','};
    default: return {"R$ ", text::Culture::Portuguese, ',', '.'};
    }
}

bool Digito(char c) {
    return c >= '0' && c <= '9';
}

/// "1.234,56" in that currency's separators, as it writes them: groups of three after the first, two decimals.
std::optional<int64_t> LerValor(std::string_view valor, const Moeda& moeda) {
    // The shortest amount is one digit, the decimal sign and two digits, as in "1,00".
    if (valor.size() < 4 || valor[valor.size() - 3] != moeda.Decimal) return std::nullopt;
    const std::string_view inteiro = valor.substr(0, valor.size() - 3);
    const std::string_view decimais = valor.substr(valor.size() - 2);
    if (!Digito(decimais[0]) || !Digito(decimais[1])) return std::nullopt;
    int64_t reais = 0;
    size_t grupo = 0;
    // The <= lets a separator at the end, as in "1.,00", open an empty group, which is then
    // refused.
    for (size_t inicio = 0; inicio <= inteiro.size(); ++grupo) {
        const size_t fim = std::min(inteiro.find(moeda.Milhar, inicio), inteiro.size());
        const size_t tamanho = fim - inicio;
        if (tamanho == 0 || tamanho > 3 || (grupo > 0 && tamanho != 3)) return std::nullopt;
        for (const char c : inteiro.substr(inicio, tamanho)) {
            if (!Digito(c)) return std::nullopt;
            reais = reais * 10 + (c - '0');
        }
        // Checked after each group, so reais is at most 21474836 before three more digits come in
        // and cannot overflow. That still lets 21474836,99 through, hence the second bound in
        // LerDinheiro.
        if (reais > std::numeric_limits<int>::max() / 100) return std::nullopt;
        inicio = fim + 1;
    }
    return reais * 100 + (decimais[0] - '0') * 10 + (decimais[1] - '0');
}

} // namespace

std::string EscreverDinheiro(int centavos, Lingua lingua) {
    const Moeda moeda = MoedaDe(lingua);
    // The cast comes first because abs of the lowest int would overflow.
    const double reais = std::abs(double(centavos)) / 100;
    return fmt::format("{}{}{}", centavos < 0 ? "-" : "", moeda.Prefixo, text::number(reais, "N2", moeda.Separadores));
}

std::optional<int> LerDinheiro(std::string_view texto) {
    const bool negativo = texto.starts_with('-');
    if (negativo) texto.remove_prefix(1);
    for (const Lingua lingua : k_Linguas) {
        const Moeda moeda = MoedaDe(lingua);
        if (!texto.starts_with(moeda.Prefixo)) continue;
        const std::string_view valor = texto.substr(moeda.Prefixo.size());
        // "$ 1,00" is the Spanish form; the English one has no space after its sign.
        if (valor.empty() || !Digito(valor.front())) continue;
        if (const std::optional<int64_t> centavos = LerValor(valor, moeda);
            centavos && *centavos <= std::numeric_limits<int>::max())
            return int(negativo ? -*centavos : *centavos);
    }
    return std::nullopt;
}

} // namespace KelsaIdioma
