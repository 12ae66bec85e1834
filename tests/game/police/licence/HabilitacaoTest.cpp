/*
 * Checks the store of licences won by passing a lesson: which are held, the best time, the
 * attempts, and the event raised on a pass. Each figure is kept per lesson type in Settings, so it
 * survives a restart. Suspending takes only the approvals away, while forgetting also clears times
 * and attempts.
 */
#include "game/police/Habilitacao.h"

#include "engine/platform/Settings.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaAutoEscola;

class HabilitacaoTest : public GameTest {};

TEST_F(HabilitacaoTest, APassGrantsOnceAndKeepsTheBestTime) {
    std::vector<TipoDeAula> ouvidos;
    Habilitacao::AoAprovar.add([&](TipoDeAula tipo) { ouvidos.push_back(tipo); });

    EXPECT_TRUE(Habilitacao::Aprovar(TipoDeAula::Moto, 95.0f));
    EXPECT_FALSE(Habilitacao::Aprovar(TipoDeAula::Moto, 95.0f)) << "a repeat pass grants nothing new";
    EXPECT_FLOAT_EQ(Habilitacao::MelhorTempo(TipoDeAula::Moto), 95.0f);
    // Only a lower time replaces the best one: 94.9 beats 95, and the later 120 changes nothing.
    // The return value speaks of the licence, not of the record, so it stays false here.
    EXPECT_FALSE(Habilitacao::Aprovar(TipoDeAula::Moto, 94.9f));
    EXPECT_FLOAT_EQ(Habilitacao::MelhorTempo(TipoDeAula::Moto), 94.9f);
    EXPECT_FALSE(Habilitacao::Aprovar(TipoDeAula::Moto, 120.0f));
    EXPECT_FLOAT_EQ(Habilitacao::MelhorTempo(TipoDeAula::Moto), 94.9f) << "a slower pass";
    // The event fires on every pass, repeats included: four calls, four entries, though only the
    // first returned true.
    EXPECT_EQ(ouvidos, std::vector<TipoDeAula>(4, TipoDeAula::Moto));
    EXPECT_FALSE(Habilitacao::Tem(TipoDeAula::Carro));

    // Kept by the store, not by the class.
    restartGame();
    EXPECT_TRUE(Habilitacao::Tem(TipoDeAula::Moto));
    EXPECT_FLOAT_EQ(Habilitacao::MelhorTempo(TipoDeAula::Moto), 94.9f);
}

TEST_F(HabilitacaoTest, AFailingListenerLeavesTheApprovalStanding) {
    int depois = 0;
    Habilitacao::AoAprovar.add([](TipoDeAula) { throw std::runtime_error("ouvinte quebrado"); });
    Habilitacao::AoAprovar.add([&](TipoDeAula) { ++depois; });
    // The exception is logged and does not reach the caller. It does cut off the listeners added
    // after the one that threw, which is why depois stays 0.
    EXPECT_TRUE(Habilitacao::Aprovar(TipoDeAula::Carro, 200));
    EXPECT_EQ(takeLog(LogLevel::Exception, "ouvinte quebrado"), 1);
    EXPECT_EQ(depois, 0);
    EXPECT_TRUE(Habilitacao::Tem(TipoDeAula::Carro));
}

TEST_F(HabilitacaoTest, SuspendingTakesTheLicencesAndKeepsTimesAndAttempts) {
    EXPECT_EQ(Habilitacao::Suspender(), 0);

    Habilitacao::ContarTentativa(TipoDeAula::Carro);
    Habilitacao::ContarTentativa(TipoDeAula::Carro);
    Habilitacao::Aprovar(TipoDeAula::Carro, 180);
    // The result is the number of licences taken: 0 above when none was held, 1 here.
    EXPECT_EQ(Habilitacao::Suspender(), 1);
    EXPECT_FALSE(Habilitacao::TemAlguma());
    EXPECT_FLOAT_EQ(Habilitacao::MelhorTempo(TipoDeAula::Carro), 180);
    EXPECT_EQ(Habilitacao::Tentativas(TipoDeAula::Carro), 2);

    // Any integer but 0 is held; a value of another kind is absent.
    Settings::setInt("KelsaAutoEscola.Moto.aprovado", 2);
    Settings::setString("KelsaAutoEscola.Carro.aprovado", "1");
    EXPECT_TRUE(Habilitacao::Tem(TipoDeAula::Moto));
    EXPECT_FALSE(Habilitacao::Tem(TipoDeAula::Carro));
    // Only the bike licence counts, since the text stored under the car's key does not read as
    // one.
    EXPECT_EQ(Habilitacao::Suspender(), 1);

    Habilitacao::Esquecer();
    EXPECT_EQ(Habilitacao::Tentativas(TipoDeAula::Carro), 0);
    EXPECT_FALSE(Settings::has("KelsaAutoEscola.Carro.melhor"));
}

TEST(Habilitacao, ClockReadsMinutesAndSeconds) {
    // Fractions are cut, not rounded: 75.9 gives 1:15 and 59.99 stays 0:59. Minutes never roll
    // over into hours, so 3725 s is 62 minutes and 5 seconds, and a negative time reads as zero.
    for (const auto& [segundos, texto] : {std::pair{0.0f, "0:00"},
                                          {75.9f, "1:15"},
                                          {600.0f, "10:00"},
                                          {3725.0f, "62:05"},
                                          {-4.0f, "0:00"},
                                          {59.99f, "0:59"}})
        EXPECT_EQ(Habilitacao::Relogio(segundos), texto) << segundos;
}

} // namespace
