/*
 * Gathers the display names of motorcycle parts and car audio pieces and checks that each one is
 * translated. Both tests collect names in a set, so a name shared by several bikes is checked
 * once, and pass the set to one shared check. That check changes the language, which is global
 * state, to Spanish, then to English, and ends in Portuguese.
 */
#include "content/bikes/BikeDimensions.h"
#include "engine/core/Text.h"
#include "game/boot/language/Idioma.h"
#include "game/workshop/car/CatalogoDaVadarez.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "support/GameTest.h"

#include <set>

namespace {

using namespace KelsaVadarez;
using KelsaIdioma::Idioma, KelsaIdioma::Lingua;

/// The names the workshop shows from its catalogues, which no source check reads.
class NomesDaOficina : public GameTest {
protected:
    /// Each name has its own Spanish and English, unless listed as the same there; in English no Portuguese word of
    /// it is left, as when a name is pieced together from the words it contains.
    static void ReadWhole(const std::set<std::string>& names, const std::set<std::string>& sameInSpanish,
                          const std::set<std::string>& sameInEnglish) {
        Idioma::Mudar(Lingua::Espanhol);
        for (const std::string& name : names) {
            // Spanish is held to a looser rule than English: the translation must differ from the
            // Portuguese name, but may keep some of its words.
            if (sameInSpanish.contains(name)) continue;
            EXPECT_NE(Idioma::T(name), name) << name;
        }
        Idioma::Mudar(Lingua::Ingles);
        for (const std::string& name : names) {
            if (sameInEnglish.contains(name)) continue;
            // Both sides are put in upper case so that case does not matter. For "Haste longa",
            // the English text may contain neither HASTE nor LONGA, not even inside a longer word.
            const std::string shown = text::upper(Idioma::T(name));
            for (const std::string& word : text::split(text::upper(name), " ")) {
                // Short words and sizes read the same everywhere.
                if (word.size() <= 3 || std::ranges::any_of(word, [](char c) { return c >= '0' && c <= '9'; }))
                    continue;
                EXPECT_EQ(shown.find(word), std::string::npos) << name << " -> " << shown;
            }
        }
        // A failed EXPECT does not leave the function, so the language is restored after
        // mismatches too.
        Idioma::Mudar(Lingua::Portugues);
    }
};

TEST_F(NomesDaOficina, EveryBikePartAndModel) {
    std::set<std::string> names;
    for (const content::BikeDimensions& size : content::allBikes()) {
        const Ref<SceneObject> bike = clone(Resources::loadTemplate("Veiculos/" + std::string(size.id)).get());
        frame(2);
        const Ref<PecasDaMoto> pecas = bike->get<PecasDaMoto>();
        ASSERT_TRUE(pecas) << size.id;
        for (const PecaDaMoto& peca : pecas->Pecas) {
            names.insert(peca.Nome);
            for (const OpcaoDaPeca& opcao : peca.Opcoes) names.insert(opcao.Nome);
        }
        destroyNow(bike.get());
    }
    // An empty name is not a text to translate, and would otherwise be compared with its own
    // translation.
    names.erase("");
    ReadWhole(names,
              {"Original", "Painel Vornisk", "Tanque", "Antena", "Retrovisores", "Gota", "Gota alta", "Hexagonal",
               "Modelo 2"},
              {"Original", "Painel Vornisk", "Hexagonal"});
}

TEST_F(NomesDaOficina, EveryCarAudioPart) {
    const Asset<CatalogoDaVadarez> catalogo = CatalogoDaVadarez::Carregar();
    ASSERT_TRUE(catalogo);
    std::set<std::string> names;
    for (const CatalogoDaVadarez::Caixa& caixa : catalogo->Caixas) names.insert(caixa.Nome);
    for (const CatalogoDaVadarez::Opcao& falante : catalogo->AltoFalantes) names.insert(falante.Nome);
    for (const auto* lista : {&catalogo->TexturasDoFalante, &catalogo->TexturasDaCorneta, &catalogo->TexturasDoTweeter})
        for (const CatalogoDaVadarez::Textura& textura : *lista) names.insert(textura.Nome);
    // "Trio 3x12" must be listed for English: 3x12 is skipped for its digits, but TRIO has four
    // letters and would be searched for.
    ReadWhole(names, {"Kevlar", "Carbono", "Cromada"}, {"Kevlar", "Trio 3x12"});
}

} // namespace
