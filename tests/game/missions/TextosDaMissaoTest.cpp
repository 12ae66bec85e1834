/*
 * Translates Portuguese lines into Spanish and English and checks that each result names the place
 * with the one agreed word. Idioma keeps the chosen language as shared state, so the test switches
 * it for each pair and sets Portuguese again at the end.
 */
#include "game/boot/language/Idioma.h"
#include "support/GameTest.h"

using KelsaIdioma::Idioma;
using KelsaIdioma::Lingua;

namespace {

class TextosDaMissaoTest : public GameTest {};

// The chop shop and the car wash are named alike in every line that names them, as their own screens name them.
TEST_F(TextosDaMissaoTest, ThePlacesHaveOneNameInEachLanguage) {
    struct Lugar {
        const char* espanhol;
        const char* ingles;
        std::vector<const char*> linhas;
    };
    // The line that speaks of both places stands in both lists, so its translation has to hold
    // both names.
    const Lugar lugares[] = {
        {"desguace",
         "chop shop",
         {"Leve a moto até o desmanche",
          "Traz ela na carretinha pro desmanche, monta as peças que eu tenho lá, dá um banho no lava-rápido "
          "e me entrega rodando.",
          "VOZOZU ROVO: A moto tá marcada no GPS. Leva a caminhonete com a carretinha e traz ela pro desmanche.",
          "Pronto, tá presa. Agora é levar pro desmanche do Motoca."}},
        {"lavadero",
         "car wash",
         {"Traz ela na carretinha pro desmanche, monta as peças que eu tenho lá, dá um banho no lava-rápido "
          "e me entrega rodando.",
          "Agora um banho nessa ferrugem lá no lava-rápido.",
          "VOZOZU ROVO: Ligou? Boa! Agora dá um banho nela no lava-rápido antes de me trazer.",
          "Leve a moto ao lava-rápido e pare na vaga"}},
    };
    for (const Lugar& lugar : lugares)
        for (const auto& [lingua, nome] :
             {std::pair{Lingua::Espanhol, lugar.espanhol}, std::pair{Lingua::Ingles, lugar.ingles}}) {
            Idioma::Mudar(lingua);
            for (const char* linha : lugar.linhas) {
                const std::string traduzida = Idioma::Traduzir(linha);
                EXPECT_NE(traduzida, linha);
                // The search minds upper and lower case, so a translation that opens a sentence
                // with the name capitalised would not match.
                EXPECT_NE(traduzida.find(nome), std::string::npos) << traduzida;
            }
        }
    Idioma::Mudar(Lingua::Portugues);
}

} // namespace
