/*
 * Checks the stored state of the drone: whether he has one, whether its badge is still new, which
 * of five keys he has taken and whether the mission is done. Purchases go through the wallet and
 * must leave both flags and balance as they were when refused, while grants and keys skip the
 * wallet. Values put straight into Settings test how reads treat what the game itself would not
 * store. The fixture counts Mudou, so each test also pins down which calls announce a change.
 */
#include "game/crime/RegistroDoDrone.h"

#include "engine/platform/Settings.h"
#include "game/economy/Carteira.h"
#include "support/GameTest.h"

namespace {

using KelsaDrone::RegistroDoDrone;
using KelsaEconomia::Carteira;
using KelsaEconomia::TipoDeLancamento;

class RegistroDoDroneTest : public GameTest {
protected:
    RegistroDoDroneTest() {
        RegistroDoDrone::Mudou.add([this] { ++mudancas; });
    }

    int mudancas = 0;
};

TEST_F(RegistroDoDroneTest, APurchaseDebitsOnceAndARefusalLeavesNothing) {
    const int saldo = Carteira::Centavos();
    EXPECT_FALSE(RegistroDoDrone::Comprar(0));
    EXPECT_EQ(Carteira::Centavos(), saldo);

    // One centavo short: both flags go back, so neither the badge nor the drone shows.
    ASSERT_TRUE(Carteira::Creditar(RegistroDoDrone::Preco - 1 - saldo, "prova", TipoDeLancamento::Missao));
    EXPECT_FALSE(RegistroDoDrone::Comprar(RegistroDoDrone::Preco));
    EXPECT_FALSE(RegistroDoDrone::Tem());
    EXPECT_FALSE(RegistroDoDrone::Novo());
    // The raw flag is read as well, because Novo() is false without a drone even when the badge is
    // still stored.
    EXPECT_EQ(Settings::getInt("KelsaDrone.v1.novo"), 0);
    EXPECT_EQ(mudancas, 0);

    ASSERT_TRUE(Carteira::Creditar(1, "prova", TipoDeLancamento::Missao));
    EXPECT_TRUE(RegistroDoDrone::Comprar(RegistroDoDrone::Preco));
    EXPECT_EQ(Carteira::Centavos(), 0);
    EXPECT_TRUE(RegistroDoDrone::Novo());
    EXPECT_EQ(mudancas, 1);

    // The flags reached the disk with the payment.
    restartGame();
    EXPECT_TRUE(RegistroDoDrone::Tem());

    ASSERT_TRUE(Carteira::Creditar(RegistroDoDrone::Preco, "prova", TipoDeLancamento::Missao));
    EXPECT_FALSE(RegistroDoDrone::Comprar(RegistroDoDrone::Preco)) << "one drone at a time";
    EXPECT_EQ(Carteira::Centavos(), RegistroDoDrone::Preco);
    EXPECT_FALSE(RegistroDoDrone::Ganhar());
    EXPECT_EQ(mudancas, 1);
}

TEST_F(RegistroDoDroneTest, ACrashKeepsTheKeysAndAGrantBringsTheBadgeBack) {
    EXPECT_TRUE(RegistroDoDrone::Ganhar());
    RegistroDoDrone::MarcarVisto();
    EXPECT_FALSE(RegistroDoDrone::Novo());
    // Keys are bits of a mask, so 2 and 0 give 4 + 1 = 5, which counts as two keys.
    EXPECT_TRUE(RegistroDoDrone::Pegar(2));
    EXPECT_TRUE(RegistroDoDrone::Pegar(0));
    RegistroDoDrone::Perder();
    EXPECT_FALSE(RegistroDoDrone::Tem());
    EXPECT_EQ(RegistroDoDrone::ChavesPegas(), 2);
    EXPECT_TRUE(RegistroDoDrone::Ganhar());
    EXPECT_TRUE(RegistroDoDrone::Novo());
    // Two grants, two keys and one loss; marking the badge as seen announces nothing.
    EXPECT_EQ(mudancas, 5);

    // A lost drone keeps its stored badge, yet shows none.
    RegistroDoDrone::Perder();
    EXPECT_EQ(Settings::getInt("KelsaDrone.v1.novo"), 1);
    EXPECT_FALSE(RegistroDoDrone::Novo());
}

TEST_F(RegistroDoDroneTest, KeysAreTakenOnceWithinTheFive) {
    // 5 and -1 lie just outside 0 to 4. In a 32-bit mask, 31 would be the sign bit, and -32 would
    // act as key 0 where a processor uses just the low five bits of a shift.
    for (const int fora : {5, -1, 31, -32}) EXPECT_FALSE(RegistroDoDrone::Pegar(fora)) << fora;
    EXPECT_TRUE(RegistroDoDrone::Pegar(2));
    EXPECT_FALSE(RegistroDoDrone::Pegar(2));
    EXPECT_EQ(mudancas, 1);
    EXPECT_TRUE(RegistroDoDrone::Pegou(2));
    EXPECT_FALSE(RegistroDoDrone::Pegou(1));

    // A mask past the five keys' is rubbish, read as no key with a warning once: as it stands it would be keys he
    // never flew to, and -1 all five of them, the hunt's reward.
    for (const int lixo : {63, -1}) {
        Settings::setInt("KelsaDrone.v1.chaves", lixo);
        EXPECT_EQ(RegistroDoDrone::ChavesPegas(), 0) << lixo;
        EXPECT_EQ(RegistroDoDrone::ChavesPegas(), 0) << lixo;
        // Bit 5 is set in both 63 and -1, so testing the raw mask would report a sixth key.
        EXPECT_FALSE(RegistroDoDrone::Pegou(5)) << lixo;
        EXPECT_EQ(takeLog(LogLevel::Warning, fmt::format("KelsaDrone.v1.chaves guardava {},", lixo)), 1) << lixo;
    }
    Settings::setInt("KelsaDrone.v1.chaves", 4);
    Settings::setInt("KelsaDrone.v1.tem", 2);
    EXPECT_FALSE(RegistroDoDrone::Tem());

    EXPECT_FALSE(RegistroDoDrone::MissaoConcluida());
    RegistroDoDrone::Concluir();
    EXPECT_TRUE(RegistroDoDrone::MissaoConcluida());
    // Pegar(2) and Concluir(); the refused keys and the direct writes to Settings add none.
    EXPECT_EQ(mudancas, 2);
}

TEST_F(RegistroDoDroneTest, SeeingTheBadgeSavesOnlyWhenThereIsOne) {
    int gravacoes = 0;
    Settings::saved().add([&](bool) { ++gravacoes; });
    RegistroDoDrone::MarcarVisto();
    EXPECT_EQ(gravacoes, 0);
    // A stored 3 counts as a badge to clear, though he has no drone here and it would not show.
    Settings::setInt("KelsaDrone.v1.novo", 3);
    RegistroDoDrone::MarcarVisto();
    EXPECT_EQ(gravacoes, 1);
    EXPECT_EQ(Settings::getInt("KelsaDrone.v1.novo"), 0);
    EXPECT_EQ(mudancas, 0);
}

} // namespace
