/*
 * Holds the stored count of jammers to its rules: none to two may be held, a purchase debits the
 * wallet exactly once, and a refused one changes neither count nor balance. The fixture counts the
 * Mudou notifications, which the tests compare with the changes that went through. Counts written
 * straight into Settings under k_Quantos stand for a damaged save, and reading them must fall back
 * to none.
 */
#include "game/crime/RegistroDoBloqueador.h"

#include "engine/platform/Settings.h"
#include "game/economy/Carteira.h"
#include "support/GameTest.h"

namespace {

using KelsaBloqueador::RegistroDoBloqueador;
using KelsaEconomia::Carteira;
using KelsaEconomia::TipoDeLancamento;

constexpr std::string_view k_Quantos = "KelsaBloqueador.v1.quantos";

class RegistroDoBloqueadorTest : public GameTest {
protected:
    RegistroDoBloqueadorTest() { Ouvir(); }

    /// Again after a restart, which forgets every listener.
    void Ouvir() {
        RegistroDoBloqueador::Mudou.add([this] { ++mudancas; });
    }

    int mudancas = 0;
};

TEST_F(RegistroDoBloqueadorTest, APurchaseDebitsOnceReachesTheDiskAndARefusalLeavesNothing) {
    const int saldo = Carteira::Centavos();
    EXPECT_FALSE(RegistroDoBloqueador::Comprar(0));
    EXPECT_FALSE(RegistroDoBloqueador::Comprar(-5));

    // One centavo short: the count goes back.
    ASSERT_TRUE(Carteira::Creditar(RegistroDoBloqueador::Preco - 1 - saldo, "prova", TipoDeLancamento::Missao));
    EXPECT_FALSE(RegistroDoBloqueador::Comprar(RegistroDoBloqueador::Preco));
    EXPECT_EQ(RegistroDoBloqueador::Quantos(), 0);
    EXPECT_EQ(mudancas, 0);

    // This centavo brings the balance to exactly Preco, so the purchase must leave zero.
    ASSERT_TRUE(Carteira::Creditar(1, "prova", TipoDeLancamento::Missao));
    EXPECT_TRUE(RegistroDoBloqueador::Comprar(RegistroDoBloqueador::Preco));
    EXPECT_EQ(Carteira::Centavos(), 0);
    EXPECT_EQ(mudancas, 1);
    restartGame();
    Ouvir();
    EXPECT_EQ(RegistroDoBloqueador::Quantos(), 1);

    // Two held: neither a purchase nor a grant, and the wallet untouched.
    EXPECT_TRUE(RegistroDoBloqueador::Ganhar());
    ASSERT_TRUE(Carteira::Creditar(RegistroDoBloqueador::Preco, "prova", TipoDeLancamento::Missao));
    EXPECT_FALSE(RegistroDoBloqueador::Comprar(RegistroDoBloqueador::Preco));
    EXPECT_FALSE(RegistroDoBloqueador::Ganhar());
    EXPECT_EQ(Carteira::Centavos(), RegistroDoBloqueador::Preco);
    // One purchase and one grant; the two refusals add nothing.
    EXPECT_EQ(mudancas, 2);
    restartGame();
    EXPECT_EQ(RegistroDoBloqueador::Quantos(), 2);
}

// A count past the most is rubbish, read as none: held to the most it would hand him jammers he never bought.
TEST_F(RegistroDoBloqueadorTest, StoredCountsOutOfRangeReadAsNoneAndSpendNothing) {
    // guardado is the raw stored value, lido what Quantos() makes of it, and depoisDeGastar the
    // raw value once Gastar() has run: a refused spend leaves 7 as 7.
    struct Caso {
        int guardado, lido, depoisDeGastar;
        bool gastou;
    };
    for (const Caso& c : {Caso{7, 0, 7, false}, Caso{-1, 0, -1, false}, Caso{1, 1, 0, true}, Caso{0, 0, 0, false}}) {
        Settings::setInt(k_Quantos, c.guardado);
        EXPECT_EQ(RegistroDoBloqueador::Quantos(), c.lido) << c.guardado;
        EXPECT_EQ(RegistroDoBloqueador::Gastar(), c.gastou) << c.guardado;
        EXPECT_EQ(Settings::getInt(k_Quantos), c.depoisDeGastar) << c.guardado;
    }
    EXPECT_EQ(mudancas, 1);
}

TEST_F(RegistroDoBloqueadorTest, AStoredCountOutOfRangeIsWarnedOfOnceForAllItsReads) {
    struct Caso {
        int guardado, avisos;
    };
    // The order of the rows matters: the second 7 in a row stays silent, and after a good 0 the
    // same 7 is warned of again. The lowest int is written as a subtraction because 2147483648
    // does not fit an int.
    for (const Caso& c : {Caso{2, 0}, Caso{7, 1}, Caso{7, 0}, Caso{-2147483647 - 1, 1}, Caso{0, 0}, Caso{7, 1}}) {
        Settings::setInt(k_Quantos, c.guardado);
        for (int vez = 0; vez < 3; ++vez) RegistroDoBloqueador::Quantos();
        EXPECT_EQ(takeLog(LogLevel::Warning, fmt::format("{} guardava {}, fora de 0 a 2", k_Quantos, c.guardado)),
                  c.avisos)
            << c.guardado;
    }
}

} // namespace
