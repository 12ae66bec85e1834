/*
 * Exercises the translation of texts, from the lookup to the saved choice of language. Texts are
 * written in Portuguese and serve as the keys: a test picks a language with Idioma::Mudar and
 * compares what Idioma::T or Idioma::F returns. Some tests first define a small English table to
 * pin down the matching rules, while others use the shipped tables on sentences with money, names
 * or vehicles set into them. The language in use is shared state, so it matters whether a text is
 * made before or after the switch.
 */
#include "game/boot/language/Idioma.h"

#include "engine/platform/Settings.h"
#include "game/boot/language/LerJson.h"
#include "game/economy/Carteira.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaIdioma;

class IdiomaTest : public GameTest {
protected:
    // Has to be called before the switch to English, so that the switch finds this table. The
    // loader keeps its own copy of the text because it can run after this function has returned.
    static void defineEnglish(std::string json) {
        Resources::define<TextFile>("Idioma/en", [json] {
            const Asset<TextFile> file = makeAsset<TextFile>();
            file->text = json;
            return file;
        });
    }
};

TEST_F(IdiomaTest, LooksUpExactEntriesThenPatternsThenFragments) {
    // A pattern needs more to hold on to than one letter or a row of dashes: "5 m" and "a-----"
    // come back unchanged although "{0} m" and "{0}-----" would fit them.
    defineEnglish(R"json({
        "MOTO": "BIKE", "MOTO NOVA": "NEW BIKE", "PÉ": "FOOT", " (novo)": " (new)", "NADA": "", "12:30": "half past",
        "COMPRAR {0}": "BUY {0}", "COMPRAR {0} POR {1:F2}": "PAY {1:F2} FOR {0}", "{0} À VENDA": "{0} FOR SALE",
        "CAIXA[{0}]": "BOX[{0}]", "{0} m": "{0} metres", "{0}-----": "no letter"})json");
    Idioma::Mudar(Lingua::Ingles);

    // Spaces around a text survive, and an empty translation counts as one. "12:30" has an entry,
    // but a key without letters is not replaced inside a longer text. Where two patterns fit, the
    // one with more fixed text wins, and its translation may swap the values: MOTO and 3,50 give
    // "PAY 3,50 FOR BIKE". A captured value is translated in turn, three patterns deep: the fourth
    // CAIXA stays, while PÉ inside it still becomes FOOT. Fragments match whole words, accented
    // letters included, and MOTO NOVA goes before MOTO.
    const std::pair<const char*, const char*> cases[] = {
        {"  MOTO ", "  BIKE "},
        {"NADA", ""},
        {"às 12:30", "às 12:30"},
        {"COMPRAR MOTO\nNOVA", "BUY BIKE\nNOVA"},
        {"COMPRAR MOTO POR 3,50", "PAY 3,50 FOR BIKE"},
        {"COMPRAR MOTO À VENDA", "BUY BIKE FOR SALE"},
        {"CAIXA[CAIXA[CAIXA[CAIXA[PÉ]]]]", "BOX[BOX[BOX[CAIXA[FOOT]]]]"},
        {"5 m", "5 m"},
        {"a-----", "a-----"},
        {"<b>MOTO NOVA</b>, MOTOR, PÉS, ÉMOTO, PÉ (novo)!", "<b>NEW BIKE</b>, MOTOR, PÉS, ÉMOTO, FOOT (new)!"},
    };
    for (const auto& [portuguese, english] : cases) EXPECT_EQ(Idioma::T(portuguese), english);
}

TEST_F(IdiomaTest, ATemplateWhoseTranslationDoesNotFitStaysPortuguese) {
    defineEnglish(R"({"Faltam {0} voltas": "{0} laps left", "Sobram {0} voltas": "{1} laps to spare"})");
    Idioma::Mudar(Lingua::Ingles);
    // The caller's format carries over to the translation, whose own {0} is plain: 3 under {0:00}
    // gives 03.
    EXPECT_EQ(Idioma::F("Faltam {0:00} voltas", 3), "03 laps left");
    // The translation asks for a value {1} that the call does not pass, so the Portuguese template
    // is filled in its place.
    EXPECT_EQ(Idioma::F("Sobram {0} voltas", 3), "Sobram 3 voltas");
}

TEST_F(IdiomaTest, TheReaderForgivesAllButABadEscape) {
    // Text before the brace and the number value are passed over, the later "a" replaces the
    // earlier one, and the string cut off by the end keeps "sho". The escapes d83c and dfcd are
    // two halves of one character, U+1F3CD.
    EXPECT_EQ(*LerJson(R"(junk {"a": "1", "n": 5, "a" : "\u00e9\ud83c\udfcd\n\"", "cut": "sho)"),
              (Pares{{"a", "é🏍\n\""}, {"cut", "sho"}}));
    EXPECT_EQ(*LerJson(R"("a": "no brace")"), Pares{});

    defineEnglish(R"({"SAIR": "EXIT", "b": "\uZZZZ"})");
    Idioma::Mudar(Lingua::Ingles);
    // One bad escape rejects the whole table: SAIR comes before it and is well formed, yet it
    // stays Portuguese, and a single warning is logged.
    EXPECT_EQ(Idioma::T("SAIR"), "SAIR");
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Idioma] a tabela en nao abriu: "), 1);
}

TEST_F(IdiomaTest, TheChoiceIsSavedAndTheShippedTablesLoad) {
    // 7 is no known language, and the game then behaves as in Portuguese, leaving the text alone.
    Settings::setInt(Idioma::ChaveDePrefs, 7);
    EXPECT_EQ(Idioma::T("há 5 min"), "há 5 min");
    int changes = 0;
    Idioma::AoMudar.add([&] { ++changes; });
    Idioma::Mudar(Lingua::Portugues);
    Idioma::Mudar(Lingua::Ingles);
    EXPECT_EQ(Idioma::T("há 5 min"), "5 min ago");
    Idioma::Mudar(Lingua::Espanhol);
    EXPECT_EQ(Idioma::T("há 5 min"), "hace 5 min");
    // Three calls but two changes: choosing Portuguese while it is already in use does not tell
    // the listeners.
    EXPECT_EQ(changes, 2);

    restartGame();
    // Nothing calls Mudar after the restart, so Spanish has to come from the saved setting.
    EXPECT_EQ(Idioma::T("VOLTAR"), "VOLVER");
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Idioma]"), 0);
}

TEST_F(IdiomaTest, MoneyWrittenIntoTextsTakesTheFormattersFormInEveryLanguage) {
    // Amounts that screens write as text rather than through the formatter; Spanish once kept "R$" in them.
    const std::pair<const char*, int> cases[] = {
        {"R$ 0", 0},
        {"ESCOLHA UM VALOR ENTRE R$ 1,00 E SEU SALDO SUJO.", 100},
        {"Esta moto consta como roubada e está sem documento. Ela será apreendida sua CNH será suspensa e haverá multa "
         "de R$ 3.000,00. Para ter outra, será preciso fazer uma nova missão.",
         300000},
    };
    for (const Lingua lingua : {Lingua::Espanhol, Lingua::Ingles}) {
        Idioma::Mudar(lingua);
        for (const auto& [text, centavos] : cases) {
            const std::string shown = Idioma::T(text);
            // Formatar follows the language in use, so the expected amount is made after Mudar,
            // inside the loop.
            std::string amount = KelsaEconomia::Carteira::Formatar(centavos);
            // The zero is written without cents in the text, so the expected form is cut at its
            // separator: "$ 0,00" becomes "$ 0".
            if (centavos == 0) amount = amount.substr(0, amount.find_first_of(",."));
            EXPECT_NE(shown.find(amount), std::string::npos) << shown;
            EXPECT_EQ(shown.find("R$"), std::string::npos) << shown;
        }
    }
}

TEST_F(IdiomaTest, AnAmountInANoticeReadsAsTheLanguageOnScreenWritesMoney) {
    // The electrician's pay, written in Portuguese before a switch to English, read "$ 849,65"; the bank's reminder
    // writes its instalment in the Brazilian form in every language.
    const auto pay = [] {
        // The amount takes the form of the language in use at the time of the call: 84965 is "R$
        // 849,65" in Portuguese and "$849.65" in English.
        return "Turno concluído. 3 de 3 postes religados: " + KelsaEconomia::Carteira::Formatar(84965) + " no total.";
    };
    const std::string reminder = "A parcela 2/7 da Sertão 300 (R$ 1.129,58) vence hoje. Pague no app do Vidiz Uvo.";
    const std::string inPortuguese = pay();
    EXPECT_EQ(Idioma::T(inPortuguese), "Turno concluído. 3 de 3 postes religados: R$ 849,65 no total.");
    EXPECT_EQ(Idioma::T(reminder), reminder);

    const std::tuple<Lingua, const char*, const char*> cases[] = {
        {Lingua::Espanhol, "Turno terminado. 3 de 3 postes reconectados: $ 849,65 en total.",
         "La cuota 2/7 de la Sertão 300 ($ 1.129,58) vence hoy. Paga en la app de Vidiz Uvo."},
        {Lingua::Ingles, "Shift done. 3 of 3 poles back on: $849.65 in all.",
         "Instalment 2/7 on the Sertão 300 ($1,129.58) is due today. Pay in the Vidiz Uvo app."},
    };
    for (const auto& [lingua, paid, due] : cases) {
        Idioma::Mudar(lingua);
        // This text still holds the amount as Portuguese wrote it, while the next one is made
        // after the switch. Both have to read the same.
        EXPECT_EQ(Idioma::T(inPortuguese), paid);
        EXPECT_EQ(Idioma::T(pay()), paid);
        EXPECT_EQ(Idioma::T(reminder), due);
    }
    // Only a whole amount as one of the languages writes it is rewritten.
    for (const char* kept : {"$849.6", "$8490.65", "$ 1,129.58", "$1.129,58", "-$", "x1,00"})
        EXPECT_EQ(Idioma::T(std::string("Turno concluído. 3 de 3 postes religados: ") + kept + " no total."),
                  std::string("Shift done. 3 of 3 poles back on: ") + kept + " in all.")
            << kept;
}

TEST_F(IdiomaTest, AFineSaysRidingOfABikeAndDrivingOfACar) {
    // The fines are written as the arrest writes them, the vehicle set into the text; English said "driving a bike".
    const std::string multa = KelsaEconomia::Carteira::Formatar(100000);
    // The fine is formatted before any switch, so the rows with an amount carry "R$ 1.000,00" and
    // the translation has to rewrite it as well as the words.
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {"Multa por dirigir moto sem habilitação: " + multa + ".",
         "Multa por conducir una moto sin licencia: $ 1.000,00.",
         "Fine for riding a bike without a licence: $1,000.00."},
        {"Multa por dirigir carro sem habilitação: " + multa + ".",
         "Multa por conducir un coche sin licencia: $ 1.000,00.",
         "Fine for driving a car without a licence: $1,000.00."},
        {"Dirigindo moto sem habilitação. Sem saldo para a multa.",
         "Conduciendo una moto sin licencia. Sin saldo para la multa.",
         "Riding a bike without a licence. No money for the fine."},
        {"Dirigindo carro sem habilitação. Sem saldo para a multa.",
         "Conduciendo un coche sin licencia. Sin saldo para la multa.",
         "Driving a car without a licence. No money for the fine."},
        {"Multa: dirigir moto sem habilitação", "Multa: conducir una moto sin licencia",
         "Fine: riding a bike without a licence"},
        {"Multa: dirigir carro sem habilitação", "Multa: conducir un coche sin licencia",
         "Fine: driving a car without a licence"},
        // These name no vehicle, so they say neither.
        {"multa por dirigir sem habilitação: " + multa, "multa por conducir sin licencia: $ 1.000,00",
         "fine for having no licence: $1,000.00"},
        {"Multa paga. Tire sua habilitação na autoescola antes de voltar a dirigir.",
         "Multa pagada. Saque su licencia en la autoescuela antes de volver a conducir.",
         "Fine paid. Get your licence at the driving school before you take to the road again."},
    };
    for (const auto& [pt, es, en] : cases) {
        Idioma::Mudar(Lingua::Espanhol);
        EXPECT_EQ(Idioma::T(pt), es);
        Idioma::Mudar(Lingua::Ingles);
        EXPECT_EQ(Idioma::T(pt), en);
    }
}

TEST_F(IdiomaTest, ARidesPayWithAStreakBonusReadsWholeInEveryLanguage) {
    // The stars' share and the bonus are joined before the fare: only the bonus was translated.
    const std::string detalhe = "5 estrelas: 100% do valor  /  bônus da sequência +6%\nPreço pela sua nota: x1,00";
    Idioma::Mudar(Lingua::Ingles);
    // The x1,00 at the end is a multiplier and not money, so it keeps its comma in English too.
    EXPECT_EQ(Idioma::T(detalhe), "5 stars: 100% of the fare  /  streak bonus +6%\nFare for your rating: x1,00");
    Idioma::Mudar(Lingua::Espanhol);
    EXPECT_EQ(Idioma::T(detalhe), "5 estrellas: 100% del precio  /  bono de racha +6%\nPrecio por tu nota: x1,00");
}

TEST_F(IdiomaTest, ANameSetIntoATextStaysAsItIsAndItsMarksAreNeverShown) {
    // A passenger named "Craque" was written "Star Player" in a ride's notice; a street's "Branco" became "White".
    defineEnglish(R"json({"Craque": "Star Player", "Branco": "White", "de": "of",
        "Nova corrida de {0} ({1}).": "New ride for {0} ({1}).", "{0} te deu {1} estrelas.": "{0} gave you {1} stars."})json");
    // Nome marks a text as a name. T then leaves the marked part alone and still translates the
    // words around it, so "Craque" without marks becomes "Star Player".
    const std::string craque = Idioma::Nome("Craque"), rua = Idioma::Nome("Av. Rio Branco, 77");
    const std::pair<std::string, const char*> cases[] = {
        {"Nova corrida de " + craque + " (" + rua + ").", "New ride for Craque (Av. Rio Branco, 77)."},
        {craque + " te deu 5 estrelas.", "Craque gave you 5 stars."},
        {craque, "Craque"},
        {"Craque de " + rua, "Star Player of Av. Rio Branco, 77"},
        {"Craque", "Star Player"},
        {"Nova corrida de Craque (Branco).", "New ride for Star Player (White)."},
    };
    // Checked before the switch: Portuguese needs no lookup, yet the marks still have to come out.
    EXPECT_EQ(Idioma::T(cases[0].first), "Nova corrida de Craque (Av. Rio Branco, 77).");
    Idioma::Mudar(Lingua::Ingles);
    for (const auto& [portuguese, english] : cases) EXPECT_EQ(Idioma::T(portuguese), english) << portuguese;
    // An empty name gets no marks and so stays an empty text.
    EXPECT_EQ(Idioma::Nome(""), "");
}

} // namespace
