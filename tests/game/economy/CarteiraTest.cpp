/*
 * Checks the player's wallet and its statement: which movements are accepted, what is saved, how
 * service payments are limited and how amounts and ages are worded. Amounts are whole centavos,
 * and the tests count on a starting balance of 25000. Accepted movements pass from Carteira into
 * Extrato and on to Settings, so several tests read the saved values or reset the loop to see what
 * survives.
 */
#include "game/economy/Carteira.h"

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/boot/language/Idioma.h"
#include "support/EngineTest.h"

#include <climits>

namespace {

using namespace KelsaEconomia;
using namespace KelsaIdioma;
using CarteiraTest = EngineTest;
using enum TipoDeLancamento;

constexpr std::string_view kStatementKey = "KelsaEconomia.extrato";

TEST_F(CarteiraTest, OnlyAcceptedMovementsAreEnteredAndTheyReachTheDiskAtOnce) {
    int changes = 0;
    Carteira::AoMudar.add([&] { ++changes; });
    // One centavo more than the starting balance, the smallest debit that must be refused for lack
    // of money.
    EXPECT_FALSE(Carteira::Debitar(25001, "x", Compra));
    EXPECT_FALSE(Carteira::Debitar(0, "x", Compra));
    EXPECT_FALSE(Carteira::Creditar(-1, "x", Gorjeta));
    bool bought = false;
    EXPECT_FALSE(Carteira::Debitar(25001, "x", Compra, [&] { bought = true; }));
    EXPECT_FALSE(bought) << "a refused debit buys nothing";
    EXPECT_TRUE(Carteira::Debitar(25000, "Mansão", Compra, [&] {
        bought = true;
        EXPECT_EQ(Carteira::Centavos(), 25000) << "what it buys is noted before the money leaves";
    }));
    EXPECT_TRUE(bought);
    EXPECT_TRUE(Carteira::Creditar(30, "", Gorjeta));
    // Only the debit of 25000 and the credit of 30 count; the refused calls must not notify
    // listeners.
    EXPECT_EQ(changes, 2);
    const int64_t now = DateTime::utcNow().unixSeconds();

    Loop::reset();
    EXPECT_EQ(Carteira::Centavos(), 30);
    // Index 0 is the newest entry, so the earlier purchase is at 1.
    EXPECT_EQ(Extrato::Ler(1).Centavos, -25000);
    // The empty label given to the tip is stored as "Movimentacao", and the entries are saved
    // newest first.
    EXPECT_EQ(Settings::getString(kStatementKey),
              fmt::format(R"({{"Versao":1,"Itens":[{{"Centavos":30,"Rotulo":"Movimentacao","Tipo":1,"Quando":{0}}},)"
                          R"({{"Centavos":-25000,"Rotulo":"Mansão","Tipo":2,"Quando":{0}}}]}})",
                          now));

    Carteira::Reiniciar();
    EXPECT_EQ(Carteira::Centavos(), 25000);
    EXPECT_EQ(Extrato::Quantidade(), 0);
}

TEST_F(CarteiraTest, TheBalanceIsNeverNegativeAndNeverWraps) {
    Settings::setInt("KelsaEconomia.saldo", -5);
    EXPECT_EQ(Carteira::Centavos(), 0);
    EXPECT_EQ(takeLog(LogLevel::Warning, "KelsaEconomia.saldo held -5"), 1);
    Carteira::Creditar(10, "x", Missao);
    // The balance is 10 here, so adding INT_MAX would overflow an int. The credit is still
    // accepted but cut to the room left.
    EXPECT_TRUE(Carteira::Creditar(INT_MAX, "x", Missao));
    EXPECT_EQ(Carteira::Centavos(), INT_MAX);
    EXPECT_EQ(Extrato::Ler(0).Centavos, INT_MAX - 10) << "the statement holds what was credited";

    int announced = -1;
    Carteira::AoPagarServico.add([&](const std::string&, int centavos, const std::string&) { announced = centavos; });
    // Spending 50 leaves room for exactly 50, so the service's 2000 is cut to that and listeners
    // hear the amount really paid.
    EXPECT_TRUE(Carteira::Debitar(50, "x", Compra));
    EXPECT_TRUE(Carteira::CreditarServico("Frutas", 1, 2000, "x", true));
    EXPECT_EQ(announced, 50);
    EXPECT_EQ(Carteira::Centavos(), INT_MAX);
}

TEST_F(CarteiraTest, AJobPaidAndItsMoneyReachTheDiskInOneSave) {
    // What a kill after each write would leave: the job's id paid last, and the balance.
    std::vector<std::pair<int, int>> onDisk;
    // The file is read back at each save, so the list holds what a restart would find after that
    // write. -1 marks a job id not yet stored.
    Settings::saved().add(this, [&](bool written) {
        const Result<Json> file = Json::parse(Files::readText(Settings::filePath()).valueOr(""));
        ASSERT_TRUE(written && file);
        const Json& ints = (*file)["ints"];
        const Json& paid = ints["KelsaEconomia.ultimo.entregaja"];
        onDisk.emplace_back(paid.isNumber() ? paid.asInt() : -1, ints["KelsaEconomia.saldo"].asInt());
    });
    Carteira::Creditar(100, "x", Gorjeta);
    ASSERT_TRUE(Carteira::CreditarServico("entregaja", 7, 1000, "x", true));
    ASSERT_EQ(onDisk.size(), 2u);
    EXPECT_EQ(onDisk[0], std::pair(-1, 25100));
    // Both values must change in the same save. If the id went first, a kill in between would lose
    // the pay; if the money went first, the job could be paid again.
    EXPECT_EQ(onDisk[1], std::pair(7, 26100)) << "paid, with the money in";
}

TEST_F(CarteiraTest, AServiceIsPaidOnceAndUpToItsCeiling) {
    std::vector<int> announced;
    Carteira::AoPagarServico.add(
        [&](const std::string&, int centavos, const std::string&) { announced.push_back(centavos); });
    EXPECT_TRUE(Carteira::CreditarServico("entregaja", 7, 200000, "x", true));
    EXPECT_FALSE(Carteira::CreditarServico("entregaja", 7, 100, "x", true));
    // Service names are case-sensitive: this spelling has its own record of paid ids, and the
    // ceiling that cut the first payment to 93100 does not apply to it.
    EXPECT_TRUE(Carteira::CreditarServico("EntregaJa", 7, 200000, "x", true));
    // The zero amount is refused but still uses up id 8, so the valid amount on the next line is
    // refused as well.
    EXPECT_FALSE(Carteira::CreditarServico("entregaja", 8, 0, "x", true));
    EXPECT_FALSE(Carteira::CreditarServico("entregaja", 8, 100, "x", true)) << "the id is spent";
    // With false as the last argument an id already paid is accepted again. The money goes in, but
    // the payment is missing from the announced list below.
    EXPECT_TRUE(Carteira::CreditarServico("entregaja", 7, 100, "x", false));
    EXPECT_FALSE(Carteira::CreditarServico("", 1, 100, "x", true));
    EXPECT_EQ(announced, (std::vector{93100, 200000}));
    EXPECT_EQ(Carteira::Centavos(), 25000 + 93100 + 200000 + 100);
}

TEST_F(CarteiraTest, MoneyIsWrittenInTheLanguagesOwnForm) {
    // The texts are indexed by the value of Lingua, so their order has to match that enum. INT_MIN
    // is included because its magnitude, 2147483648, does not fit in an int and plain negation
    // would overflow.
    const std::pair<int, std::array<const char*, 3>> cases[] = {
        {0, {"R$ 0,00", "$ 0,00", "$0.00"}},
        {99999, {"R$ 999,99", "$ 999,99", "$999.99"}},
        {100000, {"R$ 1.000,00", "$ 1.000,00", "$1,000.00"}},
        {-5, {"-R$ 0,05", "-$ 0,05", "-$0.05"}},
        {INT_MIN, {"-R$ 21.474.836,48", "-$ 21.474.836,48", "-$21,474,836.48"}},
    };
    for (const Lingua lingua : k_Linguas) {
        Idioma::Mudar(lingua);
        for (const auto& [centavos, texts] : cases) EXPECT_EQ(Carteira::Formatar(centavos), texts[size_t(lingua)]);
    }
}

TEST_F(CarteiraTest, TheStatementKeepsTheNewestFiftyAndIgnoresWhatItCannotRead) {
    for (const char* stored : {"{broken", R"({"Versao":2,"Itens":[{"Centavos":1}]})", R"({"Versao":1})"}) {
        // The reset comes before each stored text so that the statement is read again instead of
        // kept from the previous pass.
        Loop::reset();
        Settings::setString(kStatementKey, stored);
        EXPECT_EQ(Extrato::Quantidade(), 0) << stored;
    }
    EXPECT_EQ(takeLog(LogLevel::Warning, "extrato salvo ilegivel"), 2) << "an empty statement is no damage";
    // 51 entries are one too many: the entry of 1 drops out, leaving 51 at index 0 and 2 at index
    // 49. Indexes outside that range give an entry of 0.
    for (int centavos = 1; centavos <= 51; ++centavos) Extrato::Registrar(centavos, "x", Entrega);
    EXPECT_EQ(Extrato::Quantidade(), 50);
    EXPECT_EQ(Extrato::Ler(0).Centavos, 51);
    EXPECT_EQ(Extrato::Ler(49).Centavos, 2);
    EXPECT_EQ(Extrato::Ler(50).Centavos, 0);
    EXPECT_EQ(Extrato::Ler(-1).Centavos, 0);
}

TEST_F(CarteiraTest, AnEntrysAgeIsToldInWords) {
    // The pairs sit on both sides of each limit. Age is elapsed time, not calendar days, so
    // "ontem" covers 86400 to 172799 seconds, and an entry dated in the future reads as "agora".
    const std::pair<int, const char*> cases[] = {
        {-90000, "agora"},  {59, "agora"},    {60, "há 1 min"},  {3599, "há 59 min"},   {3600, "há 1 h"},
        {86399, "há 23 h"}, {86400, "ontem"}, {172799, "ontem"}, {172800, "há 2 dias"},
    };
    for (const auto& [age, expected] : cases)
        EXPECT_EQ(Extrato::Quando({.Quando = DateTime::utcNow().unixSeconds() - age}), expected);
}

} // namespace
