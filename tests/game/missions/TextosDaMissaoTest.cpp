#include "game/boot/language/Idioma.h"
#include "support/GameTest.h"

using KelsaIdioma::Idioma;
using KelsaIdioma::Lingua;

namespace {

class TextosDaMissaoTest : public GameTest {};

// The chop shop keeps one name in each language, on the objective bar, in the lines and on the yard's own banners.
TEST_F(TextosDaMissaoTest, TheChopShopHasOneNameInEachLanguage) {
    struct Caso {
        Lingua lingua;
        const char* nome;
    };
    for (const Caso caso : {Caso{Lingua::Espanhol, "desguace"}, Caso{Lingua::Ingles, "chop shop"}}) {
        Idioma::Mudar(caso.lingua);
        for (const char* linha : {
                 "Leve a moto até o desmanche",
                 "Traz ela na carretinha pro desmanche, monta as peças que eu tenho lá, dá um banho no lava-rápido "
                 "e me entrega rodando.",
                 "VOZOZU ROVO: A moto tá marcada no GPS. Leva a caminhonete com a carretinha e traz ela pro desmanche.",
                 "Pronto, tá presa. Agora é levar pro desmanche do Motoca.",
             }) {
            const std::string traduzida = Idioma::Traduzir(linha);
            EXPECT_NE(traduzida, linha);
            EXPECT_NE(traduzida.find(caso.nome), std::string::npos) << traduzida;
        }
    }
    Idioma::Mudar(Lingua::Portugues);
}

} // namespace
