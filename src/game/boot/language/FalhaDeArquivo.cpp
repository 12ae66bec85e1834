/*
 * Lets the engine sort a failure text into a kind of trouble and answers with a fixed Portuguese
 * sentence for it, or with the text itself when it is no file trouble.
 */
#include "game/boot/language/FalhaDeArquivo.h"

#include "engine/platform/Files.h"

namespace KelsaIdioma {

std::string FalhaDeArquivo(std::string_view falha) {
    switch (engine::Files::troubleOf(falha)) {
    case engine::Files::Trouble::None: return std::string(falha);
    case engine::Files::Trouble::NoRoom: return "Não há espaço livre no aparelho.";
    case engine::Files::Trouble::Missing: return "O arquivo não foi encontrado.";
    case engine::Files::Trouble::Refused: return "O aparelho não deixou usar o arquivo.";
    case engine::Files::Trouble::Other: break;
    }
    return "O aparelho não conseguiu ler ou gravar o arquivo.";
}

} // namespace KelsaIdioma
