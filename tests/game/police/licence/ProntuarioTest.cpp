/*
 * Checks the driver's record: infractions add points, reaching the limit suspends the licences,
 * and a pass in the exam ends the suspension. The record works on top of Habilitacao, which holds
 * the licences, and both are kept in Settings, so many tests restart the game and start the city
 * again before reading the state back. The later tests put damaged text under the record's key and
 * check what is rebuilt, what is kept aside and what the player is told.
 */
#include "game/police/licence/Prontuario.h"

#include "engine/core/Event.h"
#include "engine/platform/Settings.h"
#include "game/boot/ui/AvisoDeGravacao.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/Avisos.h"
#include "support/GameTest.h"

#include "engine/ui/Label.h"

namespace {

using namespace KelsaCnh;
using KelsaAutoEscola::Habilitacao;
using KelsaAutoEscola::TipoDeAula;

// Starts every test in an empty city and collects the notices shown to the player, so that a test
// can check their exact wording and number.
class ProntuarioTest : public GameTest {
protected:
    ProntuarioTest() {
        startInEmptyCity();
        KelsaTrabalhos::Avisos::AoAvisar.add(
            [this](const std::string& frase, const std::string&) { m_Avisos.push_back(frase); });
    }

    // Registers an infraction already paid, with the vehicle not removed. The two flags are, in
    // order, what Paga and Removido read back.
    static Infracao Multar(int pontos = Prontuario::PontosGravissima) {
        return Prontuario::Registrar("Dirigir sem habilitacao", "Abordagem policial", "Vevir", 29347, pontos, true,
                                     false, "Gravissima");
    }

    std::vector<std::string> m_Avisos;
};

TEST_F(ProntuarioTest, TheThirdSevenPointInfractionSuspends) {
    Habilitacao::Aprovar(TipoDeAula::Moto, 100);
    Multar();
    Multar();
    // The limit is 20 points, so two infractions of 7 leave 20 - 14 = 6.
    EXPECT_EQ(Prontuario::Faltam(), 6);
    EXPECT_TRUE(m_Avisos.empty());
    Multar();
    EXPECT_EQ(Prontuario::Pontos(), 21);
    EXPECT_TRUE(Prontuario::Suspensa());
    EXPECT_EQ(Prontuario::Suspensoes(), 1);
    // The total went past the limit, 21 against 20, yet the points left stop at 0 and do not
    // become -1.
    EXPECT_EQ(Prontuario::Faltam(), 0);
    EXPECT_FALSE(Habilitacao::TemAlguma());
    EXPECT_EQ(m_Avisos, std::vector<std::string>{"Sua CNH foi SUSPENSA: 21 pontos. Refaça o exame na autoescola."});

    // While suspended, recorded without points.
    EXPECT_EQ(Multar().Pontos, 0);
    EXPECT_EQ(Prontuario::Pontos(), 21);
    EXPECT_EQ(Prontuario::Suspensoes(), 1);
    // The fourth infraction is listed even though it added no points and no second suspension.
    EXPECT_EQ(Prontuario::Infracoes().size(), 4u);

    // Kept as it was across a restart, suspension and licences alike.
    const std::string numero = Prontuario::Numero();
    restartGame();
    startInEmptyCity();
    EXPECT_TRUE(Prontuario::Suspensa());
    EXPECT_EQ(Prontuario::Pontos(), 21);
    EXPECT_EQ(Prontuario::Numero(), numero);
    EXPECT_FALSE(Habilitacao::TemAlguma());
    EXPECT_EQ(Prontuario::Infracoes().front().Centavos, 29347);
}

TEST_F(ProntuarioTest, APassEndsASuspensionOnlyForItsOwnCategory) {
    Habilitacao::Aprovar(TipoDeAula::Moto, 100);
    Habilitacao::Aprovar(TipoDeAula::Carro, 200);
    // Reaching the limit exactly is enough: a single entry of 20 points suspends, and both
    // licences go, not just one.
    Multar(20);
    ASSERT_TRUE(Prontuario::Suspensa());
    EXPECT_FALSE(Habilitacao::Tem(TipoDeAula::Moto));

    Habilitacao::Aprovar(TipoDeAula::Carro, 210);
    // The pass resets the points, but the count of suspensions and the list of infractions stay as
    // history.
    EXPECT_FALSE(Prontuario::Suspensa());
    EXPECT_EQ(Prontuario::Pontos(), 0);
    EXPECT_TRUE(Habilitacao::Tem(TipoDeAula::Carro));
    EXPECT_FALSE(Habilitacao::Tem(TipoDeAula::Moto)) << "the bike licence waits for its own exam";
    EXPECT_EQ(Prontuario::Suspensoes(), 1);
    EXPECT_EQ(Prontuario::Infracoes().size(), 1u);

    // A pass while regular clears nothing.
    Multar();
    Habilitacao::Aprovar(TipoDeAula::Moto, 90);
    EXPECT_EQ(Prontuario::Pontos(), 7);
}

TEST_F(ProntuarioTest, WithoutALicenceNothingCountsAndTheListKeepsSixty) {
    // Nobody holds a licence yet, so the 7 points are recorded as 0. A negative amount is stored
    // as 0 as well, and the empty nature is filled in.
    const Infracao primeira = Prontuario::Registrar({}, {}, {}, -5, 7, false, true, {});
    EXPECT_EQ(primeira.Pontos, 0);
    EXPECT_EQ(primeira.Centavos, 0);
    EXPECT_EQ(primeira.Natureza, "Gravissima");
    EXPECT_EQ(Prontuario::Pontos(), 0);
    EXPECT_FALSE(Prontuario::Suspensa());

    Habilitacao::Aprovar(TipoDeAula::Carro, 200);
    Multar(3);
    // One entry without a licence, one with 3 points and these 58 make exactly 60, the most the
    // list keeps. The next one pushes out the first entry, and the one after that the entry with
    // the 3 points.
    for (int i = 0; i < 58; ++i) Multar(0);
    ASSERT_EQ(Prontuario::Infracoes().size(), 60u);
    EXPECT_TRUE(Prontuario::Infracoes().back().Removido) << "the oldest is still there";
    Multar(0);
    EXPECT_EQ(Prontuario::Infracoes().size(), 60u);
    EXPECT_FALSE(Prontuario::Infracoes().back().Removido);
    ASSERT_EQ(Prontuario::Infracoes().back().Pontos, 3) << "the oldest now is the one with points";
    Multar(0);
    EXPECT_EQ(Prontuario::Infracoes().size(), 60u);
    EXPECT_EQ(Prontuario::Infracoes().back().Pontos, 0);
    // The total is kept apart from the list, so it does not shrink when an old entry falls off: 20
    // - 3 = 17 points remain.
    EXPECT_EQ(Prontuario::Pontos(), 3) << "a dropped entry keeps its points";
    EXPECT_EQ(Prontuario::Faltam(), 17);
}

TEST_F(ProntuarioTest, AFineAndItsEntryReachTheDiskInOneSave) {
    using KelsaEconomia::Carteira;
    Habilitacao::Aprovar(TipoDeAula::Moto, 100);
    int gravacoes = 0;
    // The listener holds a reference to the local counter, so it is removed by its token before
    // the test goes on to restart the game.
    const ListenerToken ouvinte = Settings::saved().add([&](bool) { ++gravacoes; });
    {
        // While this object lives, saves are held back; leaving the block writes once. Without it,
        // a game that stopped between the debit and the entry could keep one and lose the other.
        const Settings::OneSave junto;
        ASSERT_TRUE(Carteira::Debitar(10000, "Multa", KelsaEconomia::TipoDeLancamento::Multa));
        // At 20 points the entry also suspends, so the single save has to carry the wallet, the
        // record and the licences together.
        Prontuario::Registrar("Dirigir sem habilitacao", "Abordagem policial", "Vevir", 10000, 20, true, false);
        EXPECT_EQ(gravacoes, 0) << "the debit, the entry and the suspension wait for each other";
    }
    EXPECT_EQ(gravacoes, 1);
    Settings::saved().remove(ouvinte);

    restartGame();
    startInEmptyCity();
    EXPECT_EQ(Carteira::Centavos(), Carteira::k_SaldoDeFabrica - 10000);
    EXPECT_TRUE(Prontuario::Infracoes().front().Paga);
    EXPECT_TRUE(Prontuario::Suspensa());
    EXPECT_FALSE(Habilitacao::TemAlguma());
}

TEST_F(ProntuarioTest, AnUnreadableRecordStartsAFreshOneWithANewNumber) {
    constexpr std::string_view k_Ilegivel = "[CNH] prontuario ilegivel, comecando vazio: ";
    constexpr std::string_view k_SemNumero = "[CNH] o prontuario guardado nao tinha numero";
    // Two ways to fail: text that does not parse or is not an object counts as unreadable, while
    // an object whose number is absent or null is readable but has no identity. Both end with a
    // new number.
    const std::pair<std::string_view, std::string_view> casos[] = {
        {"{nao e json", k_Ilegivel}, {"[1,2]", k_Ilegivel}, {"{}", k_SemNumero}, {R"({"Numero":null})", k_SemNumero}};
    for (const auto& [guardado, aviso] : casos) {
        Settings::setString(Prontuario::k_Chave, guardado);
        // A value that has nothing to do with the record, to show that starting afresh does not
        // wipe the rest of the store.
        Settings::setInt("KelsaAutoEscola.Moto.melhor", 3);
        Settings::save();
        restartGame();
        startInEmptyCity();
        const std::string& numero = Prontuario::Numero();
        // The number has eleven digits and never starts with zero.
        EXPECT_EQ(numero.size(), 11u) << guardado;
        EXPECT_NE(numero.front(), '0');
        EXPECT_TRUE(std::ranges::all_of(numero, [](char c) { return c >= '0' && c <= '9'; }));
        EXPECT_EQ(takeLog(LogLevel::Warning, aviso), 1) << guardado;
        // Written back at once, and the other stored values kept.
        EXPECT_NE(Settings::getString(Prontuario::k_Chave).find(numero), std::string::npos);
        EXPECT_EQ(Settings::getInt("KelsaAutoEscola.Moto.melhor"), 3);
    }

    const std::string numero = Prontuario::Numero();
    Prontuario::Esquecer();
    frame(); // the number's seed is the clock
    EXPECT_FALSE(Settings::has(Prontuario::k_Chave));
    EXPECT_TRUE(Prontuario::Infracoes().empty());
    EXPECT_NE(Prontuario::Numero(), numero);
}

/// Points below zero are never stored: rubbish there would be points to spare before a suspension. They are counted
/// again from the infractions since the last suspension, each of them never below zero either.
TEST_F(ProntuarioTest, PointsBelowZeroAreCountedAgainFromTheInfractions) {
    // Points count only while a licence is held. Writing the approval straight into the store lets
    // the infractions at the end of this test add up.
    Settings::setInt("KelsaAutoEscola.Moto.aprovado", 1);
    const struct Caso {
        std::string_view guardado;
        int pontos;
    } casos[] = {
        {R"({"Infracoes":[],"Pontos":-50,"Numero":"12345678901"})", 0},
        {R"({"Infracoes":[{"Quando":20,"Pontos":7},{"Quando":10,"Pontos":7}],"Pontos":-50,"Numero":"12345678901"})",
         14},
        // Those before the last suspension were zeroed by its end.
        {R"({"Infracoes":[{"Quando":30,"Pontos":7},{"Quando":10,"Pontos":20}],"Pontos":-1,"SuspensaEm":20,)"
         R"("Numero":"12345678901"})",
         7},
        {R"({"Infracoes":[{"Quando":20,"Pontos":-60},{"Quando":10,"Pontos":7}],"Pontos":7,"Numero":"12345678901"})", 7},
    };
    // The second case gives 7 + 7 = 14. In the third the last suspension is at 20, so only the
    // entry at 30 counts and the 20 points at 10 are left out. In the fourth the total looks
    // sound, but the entry of -60 is raised to 0, giving 0 + 7 = 7; summed as stored it would be
    // -53.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.guardado);
        Settings::setString(Prontuario::k_Chave, caso.guardado);
        Settings::save();
        restartGame();
        startInEmptyCity();
        EXPECT_EQ(Prontuario::Pontos(), caso.pontos);
        EXPECT_EQ(Prontuario::Faltam(), Prontuario::LimiteDePontos - caso.pontos);
        for (const Infracao& infracao : Prontuario::Infracoes()) EXPECT_GE(infracao.Pontos, 0);
        // The warning also comes in the fourth case, where only an entry was negative and not the
        // total.
        EXPECT_EQ(takeLog(LogLevel::Warning, "[CNH] o prontuario guardado tinha pontos abaixo de zero"), 1);
    }
    // From there, the third infraction past the limit suspends as ever.
    Multar();
    // The last case left 7 points, so two more infractions make 21 and pass the limit.
    Multar();
    EXPECT_TRUE(Prontuario::Suspensa());
}

/// Points of another kind than a whole number, or a record that reads only once a lone half of a UTF-16 pair is
/// taken for U+FFFD, reward nothing: the points are counted from the infractions, which stay, unpaid ones included;
/// the record as it was is kept aside under a key of its own, and the player is told once.
TEST_F(ProntuarioTest, RubbishInTheRecordKeepsTheInfractionsAndCountsTheirPoints) {
    using KelsaUI::AvisoDeGravacao;
    Settings::setInt("KelsaAutoEscola.Moto.aprovado", 1);
    // The list shared by all the cases. With no suspension date both entries count, which makes
    // 14, still below the limit, so loading does not suspend.
    const std::string infracoes = R"({"Quando":20,"Descricao":"Dirigir sem habilitacao","Pontos":7,"Paga":false},)"
                                  R"({"Quando":10,"Descricao":"Veiculo com financiamento atrasado","Pontos":7})";
    // The first case shows that a figure in quotes is not converted: it says 7, yet the test
    // expects the 14 counted from the list. A number too large, one with a fraction and a missing
    // one are treated alike.
    const struct Caso {
        std::string guardado;
        const char* aviso;
    } casos[] = {
        {R"({"Infracoes":[)" + infracoes + R"(],"Pontos":"7","Numero":"12345678901"})", "nao eram um numero inteiro"},
        {R"({"Infracoes":[)" + infracoes + R"(],"Pontos":1e300,"Numero":"12345678901"})", "nao eram um numero inteiro"},
        {R"({"Infracoes":[)" + infracoes + R"(],"Pontos":14.5,"Numero":"12345678901"})", "nao eram um numero inteiro"},
        {R"({"Infracoes":[)" + infracoes + R"(],"Numero":"12345678901"})", "nao eram um numero inteiro"},
        // A text damaged, the figure whole: the figure stands.
        {R"({"Infracoes":[)" + infracoes + R"(],"Pontos":14,"Numero":"12345678901","Veiculo":"\udcff"})",
         "caractere de substituicao"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.guardado);
        // Each case starts from an empty store. A copy left by the case before would still hold
        // the plain key, and the new one would go under a numbered key instead. This clears the
        // licence too, so it is set again.
        Settings::removeAll();
        Settings::setInt("KelsaAutoEscola.Moto.aprovado", 1);
        Settings::setString(Prontuario::k_Chave, caso.guardado);
        Settings::save();
        restartGame();
        startInEmptyCity();
        EXPECT_EQ(Prontuario::Pontos(), 14);
        ASSERT_EQ(Prontuario::Infracoes().size(), 2u);
        EXPECT_FALSE(Prontuario::Infracoes()[0].Paga) << "an unpaid one stays unpaid";
        EXPECT_EQ(Prontuario::Numero(), "12345678901");
        EXPECT_EQ(takeLog(LogLevel::Warning, caso.aviso), 1);
        // The copy is the text exactly as it was stored, before any repair, so nothing that the
        // repair replaced is lost.
        EXPECT_EQ(Settings::getString(std::string(Prontuario::k_Chave) + ".danificado"), caso.guardado);
        frame(2);
        EXPECT_EQ(AvisoDeGravacao::Danos(), std::vector<std::string>{AvisoDeGravacao::k_ProntuarioDanificado});
        // Being listed is not enough: the notice must also be on a visible label, which is why two
        // frames run first.
        EXPECT_TRUE(std::ranges::any_of(Find::all<Label>(), [](const Ref<Label>& label) {
            return label->isVisible() && label->shownText() == AvisoDeGravacao::k_ProntuarioDanificado;
        }));

        // Mended on disk: the next start reads it whole, tells nothing and keeps the copy.
        restartGame();
        startInEmptyCity();
        EXPECT_EQ(Prontuario::Pontos(), 14);
        EXPECT_EQ(Prontuario::Infracoes().size(), 2u);
        frame(2);
        // The repaired record was written back by the first start, so this one finds nothing
        // wrong. The damage list belongs to the running game, while the copy stays in the store.
        EXPECT_TRUE(AvisoDeGravacao::Danos().empty());
        EXPECT_EQ(Settings::getString(std::string(Prontuario::k_Chave) + ".danificado"), caso.guardado);
    }

    // One that does not read at all starts empty, as it always did, but is kept aside too, beside the first copy.
    Settings::setString(Prontuario::k_Chave, "{nao e json");
    Settings::save();
    restartGame();
    startInEmptyCity();
    EXPECT_TRUE(Prontuario::Infracoes().empty());
    EXPECT_EQ(takeLog(LogLevel::Warning, "prontuario ilegivel"), 1);
    // The store was not cleared after the last case, so its copy still holds the plain key. The
    // new one takes the suffix -2 and overwrites nothing.
    EXPECT_EQ(Settings::getString(std::string(Prontuario::k_Chave) + ".danificado-2"), "{nao e json");
    // A record that could not be read at all has its own notice, different from the one for a
    // record that was repaired with its infractions kept.
    EXPECT_EQ(AvisoDeGravacao::Danos(), std::vector<std::string>{AvisoDeGravacao::k_ProntuarioIlegivel});
}

} // namespace
