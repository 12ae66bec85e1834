#include "game/police/pursuit/PatrulhaNoTrafego.h"

#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/pursuit/Infracoes.h"
#include "support/GameTest.h"

namespace {

using namespace ZavivuvAzuv;

class PatrulhaNoTrafegoTest : public GameTest {};

// A minute of police free to act and nothing happening is the game going on as it should while he breaks no rule: the
// report is kept, but no warning is logged where nothing is wrong.
TEST_F(PatrulhaNoTrafegoTest, AQuietMinuteAfterAnArrestWarnsOnlyWhenARuleIsBroken) {
    startInCity();
    OpcoesDoJogo::SetViaturasLigadas(true);
    const Ref<Captura> captura = Find::first<Captura>();
    ASSERT_TRUE(captura && Find::first<PatrulhaNoTrafego>());
    captura->PrenderAgora();
    for (int i = 0; i < 60 && (Captura::Prendendo() || Captura::Prisoes() < 1); ++i) run(1);
    ASSERT_GE(Captura::Prisoes(), 1);
    ASSERT_TRUE(Infracoes::Atual().empty());
    // The truce after the arrest, then a minute free to act.
    for (int i = 0; i < 150 && !CoordenadorDaPolicia::PodeAgir(); ++i) run(1);
    ASSERT_TRUE(CoordenadorDaPolicia::PodeAgir());
    run(PatrulhaNoTrafego::k_SegundosParaDesconfiar + 12);
    EXPECT_EQ(takeLog(LogLevel::Warning, "a policia esta LIVRE para agir"), 0);
    EXPECT_EQ(takeLog(LogLevel::Info, "a policia esta LIVRE para agir"), 1);
}

} // namespace
