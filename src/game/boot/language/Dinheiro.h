#pragma once

#include "game/boot/language/Idioma.h"

#include <optional>
#include <string>
#include <string_view>

namespace KelsaIdioma {

/// Money as each language writes it: "R$ 1.234,56", "$ 1.234,56", "$1,234.56".
std::string EscreverDinheiro(int centavos, Lingua lingua);
/// The centavos of a text that is one amount as any of the languages writes it, with nothing around it.
std::optional<int> LerDinheiro(std::string_view texto);

} // namespace KelsaIdioma
