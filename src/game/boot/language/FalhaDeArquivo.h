#pragma once

#include <string>
#include <string_view>

namespace KelsaIdioma {

/// What the player reads of a failure to read or write a file: a sentence of the game's own, in his language once
/// shown, in place of a path of the machine and the system's English. Any other reason is the game's already, and
/// stays as it is.
std::string FalhaDeArquivo(std::string_view falha);

} // namespace KelsaIdioma
