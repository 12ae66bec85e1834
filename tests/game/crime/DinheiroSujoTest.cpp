/*
 * Checks the dirty-money account: receipts that pay once, robbery money that stays pending until
 * an escape or an arrest, laundering into the clean wallet, and the chop value of a model. Amounts
 * are whole centavos in an int, so many cases sit right at INT_MAX. Balance, pending money and
 * receipts live in the settings, and Loop::reset plays a restart that drops memory and keeps what
 * was stored.
 */
#include "game/crime/DinheiroSujo.h"

#include "engine/platform/Settings.h"
#include "game/economy/Carteira.h"
#include "game/police/NivelDeProcura.h"
#include "support/GameTest.h"

#include <climits>

namespace {

using namespace KelsaXJ6;
using KelsaEconomia::Carteira;

class DinheiroSujoTest : public GameTest {
protected:
    DinheiroSujoTest() {
        // Counting the notices shows whether a refused or repeated credit told its listeners of a
        // change that never happened.
        DinheiroSujo::AoMudar.add([this] { ++mudancas; });
    }

    int mudancas = 0;
};

TEST_F(DinheiroSujoTest, AReceiptPaysOnceAndTheBalanceNeverPassesTheLimit) {
    // An empty receipt could not be told from another one, and a credit of 0 would use up a
    // receipt for nothing; both are refused.
    EXPECT_FALSE(DinheiroSujo::CreditarUmaVez("", 100));
    EXPECT_FALSE(DinheiroSujo::CreditarUmaVez("a", 0));
    EXPECT_TRUE(DinheiroSujo::CreditarUmaVez("desmanche.1", 250000));
    EXPECT_FALSE(DinheiroSujo::CreditarUmaVez("desmanche.1", 250000));
    EXPECT_EQ(DinheiroSujo::Centavos(), 250000);
    // Two refusals, one payment and one repeat make a single notice.
    EXPECT_EQ(mudancas, 1);
    // 250000 + (INT_MAX - 249999) is INT_MAX + 1, which an int cannot hold, so the room has to be
    // checked before adding.
    EXPECT_FALSE(DinheiroSujo::CreditarUmaVez("b", INT_MAX - 249999)) << "one centavo over the limit";
    EXPECT_FALSE(Settings::has("KelsaMercado.recibo.b")) << "a refused receipt stays unpaid";
    // The same receipt works now, because the refusal left it unmarked; the amount fills the
    // balance exactly.
    EXPECT_TRUE(DinheiroSujo::CreditarUmaVez("b", INT_MAX - 250000));

    Loop::reset();
    EXPECT_EQ(DinheiroSujo::Centavos(), INT_MAX);
    Settings::setInt("KelsaMercado.sujo", -40);
    // The value was changed behind the account's back, so it has to be read again from the
    // settings.
    DinheiroSujo::Reiniciar();
    EXPECT_EQ(DinheiroSujo::Centavos(), 0) << "a damaged balance reads as none";
    EXPECT_EQ(takeLog(LogLevel::Warning, "KelsaMercado.sujo guardava -40, um saldo abaixo de zero: fica 0"), 1);
    // The repaired balance is written back, not just used in memory.
    EXPECT_EQ(Settings::getInt("KelsaMercado.sujo"), 0);
}

TEST_F(DinheiroSujoTest, ABundleOfReceiptsPaysTheNewOnesOnlyAndPendingMoneyWaitsForTheEscape) {
    ASSERT_TRUE(DinheiroSujo::CreditarUmaVez("caixa.A.0.1", 17000));
    // Starts at -1 to show that even a refused call sets the total to 0.
    int total = -1;
    EXPECT_FALSE(DinheiroSujo::CreditarLote({"x"}, 0, total));
    EXPECT_EQ(total, 0);
    // Of the four entries one pays: the second repeats the first, the third is empty and the last
    // was paid above. So 17000 joins the 17000 already held.
    EXPECT_TRUE(DinheiroSujo::CreditarLote({"caixa.A.0.0", "caixa.A.0.0", "", "caixa.A.0.1"}, 17000, total));
    EXPECT_EQ(total, 17000);
    EXPECT_EQ(DinheiroSujo::Centavos(), 34000);

    EXPECT_TRUE(DinheiroSujo::GuardarLote({"caixa.B.0.0", "caixa.B.0.1"}, 17000, total));
    EXPECT_EQ(total, 34000);
    EXPECT_EQ(DinheiroSujo::Pendente(), 34000);
    // Pending money is kept apart, so the balance has not moved.
    EXPECT_EQ(DinheiroSujo::Centavos(), 34000);
    EXPECT_EQ(DinheiroSujo::PerderPendente("preso"), 34000);
    EXPECT_EQ(takeLog(LogLevel::Info, "[XJ6] dinheiro do roubo perdido (preso): R$ 340,00."), 1);
    // True comes back although nothing was collected, so a caller has to look at the total to
    // learn what was gained.
    EXPECT_TRUE(DinheiroSujo::GuardarLote({"caixa.B.0.0", "caixa.B.0.1"}, 17000, total));
    EXPECT_EQ(total, 0) << "lost bundles are never collected again";
    EXPECT_EQ(DinheiroSujo::PerderPendente("preso"), 0);

    // The escape, near the limit: only what fits moves.
    DinheiroSujo::Definir(INT_MAX - 647);
    // Set directly to get 17000 pending with only 647 of room left in the balance.
    DinheiroSujo::s_Pendente = 17000;
    EXPECT_EQ(DinheiroSujo::ConfirmarPendente(), 647);
    EXPECT_EQ(DinheiroSujo::Centavos(), INT_MAX);
    // The 16353 that did not fit are dropped, not kept for later.
    EXPECT_EQ(DinheiroSujo::Pendente(), 0);
    EXPECT_EQ(DinheiroSujo::ConfirmarPendente(), 0);
    EXPECT_FALSE(DinheiroSujo::GuardarLote({"caixa.C.0.0"}, 1, total)) << "no room left for it";
}

// A kill keeps only what was saved: the pending money goes to the disk with its receipts, and so does its end.
TEST_F(DinheiroSujoTest, PendingMoneyOutlivesAKillButNotTheEscapeOrTheLoss) {
    int total = 0;
    ASSERT_TRUE(DinheiroSujo::GuardarLote({"caixa.A.1.0", "caixa.A.1.1"}, 17000, total));
    // Memory is emptied here with no save by the test, so what returns below was stored by
    // GuardarLote itself.
    Loop::reset();
    EXPECT_EQ(DinheiroSujo::Pendente(), 0) << "nothing pending until the city asks";
    EXPECT_EQ(DinheiroSujo::RestaurarPendente(), 34000);
    EXPECT_EQ(DinheiroSujo::Pendente(), 34000);
    EXPECT_EQ(DinheiroSujo::RestaurarPendente(), 0) << "what is pending already is not added twice";

    EXPECT_EQ(DinheiroSujo::ConfirmarPendente(), 34000);
    // A confirmation that left the stored copy behind would pay the same 34000 again after this
    // restart.
    Loop::reset();
    EXPECT_EQ(DinheiroSujo::RestaurarPendente(), 0);
    EXPECT_EQ(DinheiroSujo::Centavos(), 34000);

    ASSERT_TRUE(DinheiroSujo::GuardarLote({"caixa.A.1.2"}, 17000, total));
    EXPECT_EQ(DinheiroSujo::PerderPendente("preso"), 17000);
    Loop::reset();
    EXPECT_EQ(DinheiroSujo::RestaurarPendente(), 0) << "an arrest's loss is for good";

    // A damaged copy reads clamped: never below 0, never past what the balance leaves room for.
    Settings::setInt(DinheiroSujo::ChaveDoPendente, -5);
    EXPECT_EQ(DinheiroSujo::RestaurarPendente(), 0);
    DinheiroSujo::Definir(INT_MAX - 100);
    // With 100 of room left, 17000 is cut to 100, so the later escape cannot pass the limit.
    Settings::setInt(DinheiroSujo::ChaveDoPendente, 17000);
    EXPECT_EQ(DinheiroSujo::RestaurarPendente(), 100);
    EXPECT_EQ(takeLog(LogLevel::Warning, "KelsaMercado.pendente guardava -5, fora do que cabe no saldo: fica 0"), 1);
    EXPECT_EQ(takeLog(LogLevel::Warning, "KelsaMercado.pendente guardava 17000, fora do que cabe no saldo: fica 100"),
              1);
}

TEST_F(DinheiroSujoTest, LaunderingTakesAQuarterOrNothingAfterAnAdvert) {
    // Three quarters of 101 is 75.75, rounded down to 75. The fee is the remainder, 26, so the two
    // parts always add up to the sum laundered.
    EXPECT_EQ(DinheiroSujo::Liquido(101), 75);
    EXPECT_EQ(DinheiroSujo::Taxa(101), 26);
    // Multiplying INT_MAX by 3 in an int would overflow before the division.
    EXPECT_EQ(DinheiroSujo::Liquido(INT_MAX), 1610612735);
    EXPECT_EQ(DinheiroSujo::Taxa(-5), 0);
    EXPECT_EQ(DinheiroSujo::Liquido(0), 0);

    // 10101 covers the two launderings below, 101 and 10000, to the last centavo.
    ASSERT_TRUE(DinheiroSujo::CreditarUmaVez("r", 10101));
    const int limpo = Carteira::Centavos();
    std::string mensagem;
    EXPECT_FALSE(DinheiroSujo::Lavar(99, mensagem, false));
    EXPECT_EQ(mensagem, "ESCOLHA UM VALOR ENTRE R$ 1,00 E SEU SALDO SUJO.");
    EXPECT_FALSE(DinheiroSujo::Lavar(20000, mensagem, false));
    EXPECT_TRUE(DinheiroSujo::Lavar(101, mensagem, false));
    EXPECT_EQ(mensagem, "LAVAGEM CONCLUÍDA! +R$ 0,75 LIMPOS. TAXA: R$ 0,26");
    EXPECT_EQ(Carteira::Centavos(), limpo + 75);
    EXPECT_TRUE(DinheiroSujo::Lavar(10000, mensagem, true));
    EXPECT_EQ(mensagem, "LAVAGEM SEM TAXA! +R$ 100,00 LIMPOS.");
    EXPECT_EQ(DinheiroSujo::Centavos(), 0);
    EXPECT_EQ(Carteira::Centavos(), limpo + 10075);

    ASSERT_TRUE(DinheiroSujo::CreditarUmaVez("s", 500));
    // Leaves 10 centavos of room in the wallet, too little for the 375 that 500 would bring.
    ASSERT_TRUE(Carteira::Creditar(INT_MAX - Carteira::Centavos() - 10, "x", KelsaEconomia::TipoDeLancamento::Missao));
    EXPECT_FALSE(DinheiroSujo::Lavar(500, mensagem, false));
    EXPECT_EQ(mensagem, "SEU SALDO LIMPO ATINGIU O LIMITE.");
    // The refusal comes before anything is taken, so the dirty money is still whole.
    EXPECT_EQ(DinheiroSujo::Centavos(), 500);

    SceneObject::create("Policia")->add<ZavivuvAzuv::NivelDeProcura>();
    ZavivuvAzuv::NivelDeProcura::Forcar(1);
    ASSERT_TRUE(DinheiroSujo::Perseguido());
    // An amount of 0 is refused as well, so the message shows which check ran first.
    EXPECT_FALSE(DinheiroSujo::Lavar(0, mensagem, false)) << "the police are asked first";
    EXPECT_EQ(mensagem, "DESPISTE A POLÍCIA ANTES DE LAVAR DINHEIRO.");
}

TEST_F(DinheiroSujoTest, TheChopValueOfAModel) {
    struct Caso {
        std::string_view modelo;
        int preco;
        int valor;
    };
    // XRE, Tiger and R1250 have fixed values whatever the price; other models give 28 % of it,
    // rounded down, as in 950000 to 266000. Names are case-sensitive, so xre takes the percentage.
    // The last row would overflow if multiplied in an int.
    for (const Caso& c :
         {Caso{"XRE", 0, 250000}, Caso{"Tiger", 1, 450000}, Caso{"R1250", 9, 750000}, Caso{"ZJ6", 1000000, 280000},
          Caso{"ZJ6", 0, 0}, Caso{"xre", 950000, 266000}, Caso{"MT07", INT_MAX, 601295421}})
        EXPECT_EQ(EconomiaDoCrime::ValorDoDesmanche(c.modelo, c.preco), c.valor) << c.modelo << " " << c.preco;
}

} // namespace
