/*
 * Provokes file errors and checks that the player gets a plain sentence in place of the raw text.
 * The failures come from a missing file, a path below a plain file, a folder read as a file and a
 * full disk. Their texts go through FalhaDeArquivo, and the first one then goes on through
 * Idioma::T inside longer texts in English and Spanish.
 */
#include "game/boot/language/FalhaDeArquivo.h"

#include "engine/platform/Files.h"
#include "game/boot/language/Idioma.h"
#include "support/GameTest.h"
#include "support/SmallDisk.h"

namespace {

using namespace KelsaIdioma;

using FalhaDeArquivoTest = GameTest;

TEST_F(FalhaDeArquivoTest, AFileThatFailsIsToldInThePlayersWordsWithNoPathAndOtherReasonsStand) {
    const std::string pasta = Files::dataPath("Fotos"), arquivo = Files::dataPath("nota.txt");
    ASSERT_TRUE(Files::writeText(arquivo, "x"));
    SmallDisk disco(pasta, 1 << 20);
    std::vector<std::pair<std::string, std::string>> casos = {
        {Files::readText(Files::dataPath("sumiu.png")).error(), "O arquivo não foi encontrado."},
        {Files::writeText(Files::join(arquivo, "abaixo"), "x").error(), "O arquivo não foi encontrado."},
        // Passed on with words of its own before it.
        {"nao gravou '" + pasta + "': " + Files::readBytes(pasta).error(),
         "O aparelho não conseguiu ler ou gravar o arquivo."},
        {"a pasta não existe", "a pasta não existe"},
    };
    // The full disk counts only where the small one could be set up; it is filled first, so that
    // the 200,000 bytes find no room.
    if (disco.ready()) {
        disco.fill();
        casos.emplace_back(Files::writeText(Files::join(pasta, "foto.png"), std::string(200'000, 'x')).error(),
                           "Não há espaço livre no aparelho.");
    }
    for (const auto& [falha, frase] : casos) {
        SCOPED_TRACE(falha);
        EXPECT_EQ(FalhaDeArquivo(falha), frase);
    }

    Idioma::Mudar(Lingua::Ingles);
    EXPECT_EQ(Idioma::T("Não deu para criar o arquivo: " + FalhaDeArquivo(casos[0].first)),
              "Could not make the file: The file was not found.");
    // The sentence is put in capitals before it is translated, so the lookup has to find that form
    // too.
    EXPECT_EQ(Idioma::T(text::upper(FalhaDeArquivo(casos[0].first))), "THE FILE WAS NOT FOUND.")
        << "as the helmets show it";
    Idioma::Mudar(Lingua::Espanhol);
    EXPECT_EQ(Idioma::T("Não deu para importar: " + FalhaDeArquivo(casos[0].first)),
              "No se pudo importar: No se encontró el archivo.");
}

} // namespace
