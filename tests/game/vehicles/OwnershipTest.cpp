/*
 * Checks how vehicles are bought, rented, given back and chosen, and how the trailer's rental
 * lasts for one visit to the city. The marks for all this are kept in Settings and read through
 * static services, so the steps inside a test build on the marks left by the steps before them.
 * Some tests go under the services on purpose: they write raw marks, or put back a copy of the
 * settings file, to reach states that a normal call would not leave. Rows are named by their
 * catalogue id throughout.
 */
#include "support/GameTest.h"

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/boot/Cenas.h"
#include "game/economy/Carteira.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

namespace KelsaVeiculos {
namespace {

using KelsaEconomia::Carteira;

class OwnershipTest : public GameTest {
protected:
    // Looks the row up again on each call, so no test holds a row pointer across restartGame().
    static const CatalogoDeVeiculos::Veiculo* row(std::string_view id) {
        return CatalogoDeVeiculos::Carregar()->Achar(id);
    }
    static std::string chosen() { return CatalogoDeVeiculos::Carregar()->Escolhido()->Id; }
};

TEST_F(OwnershipTest, APurchaseCutShortLeavesTheMoneyOrTheVehicle) {
    const int price = row("XRE")->Preco();
    // The starting balance does not cover the price, so the purchase is refused and leaves no
    // mark. The credit below adds exactly the price, so a completed purchase brings the balance
    // back to k_SaldoDeFabrica.
    EXPECT_FALSE(PosseDeVeiculos::Comprar(row("XRE")));
    EXPECT_FALSE(PosseDeVeiculos::Comprado(row("XRE")));
    Carteira::Creditar(price, "Teste", KelsaEconomia::TipoDeLancamento::Missao);

    // What a kill would leave on the disk at each point where the purchase runs other code.
    std::vector<std::string> disks;
    for (Event<>* event : {&*KelsaEconomia::Extrato::AoMudar, &*Carteira::AoMudar, &*PosseDeVeiculos::AoMudar})
        event->add([&disks] { disks.push_back(*Files::readText(Settings::filePath())); });
    ASSERT_TRUE(PosseDeVeiculos::Comprar(row("XRE")));
    // Each of the three events fires exactly once in a purchase, which gives one copy of the file
    // per event.
    ASSERT_EQ(disks.size(), 3u);

    // Every copy must show one of two states: bought with the starting balance, or not bought with
    // the starting balance plus the price. Any other pair would mean money lost or a vehicle for
    // nothing.
    for (const std::string& disk : disks) {
        restartGame();
        ASSERT_TRUE(Files::writeText(Settings::filePath(), disk));
        const bool bought = PosseDeVeiculos::Comprado(row("XRE"));
        EXPECT_EQ(Carteira::Centavos(), Carteira::k_SaldoDeFabrica + (bought ? 0 : price));
    }
    // The last copy is still in place here. Whether it holds the vehicle or the money, buying
    // again must succeed and end with the price paid once.
    EXPECT_TRUE(PosseDeVeiculos::Comprar(row("XRE")));
    EXPECT_EQ(Carteira::Centavos(), Carteira::k_SaldoDeFabrica) << "it was charged twice";
}

TEST_F(OwnershipTest, OnlyTheChosenVehicleStaysRentedAndTheChoiceFallsBackToTheDefault) {
    PosseDeVeiculos::Alugar(row("XRE"));
    PosseDeVeiculos::Alugar(row("ZJ6"));
    // Choosing one vehicle ends the rental of the other, and the return value is the name of the
    // one given back.
    EXPECT_EQ(CatalogoDeVeiculos::Escolher("ZJ6"), row("XRE")->Nome);
    EXPECT_FALSE(PosseDeVeiculos::PodeUsar(row("XRE")));
    EXPECT_EQ(chosen(), "ZJ6");
    // Giving back the chosen vehicle makes it unusable, so the choice falls back without another
    // call to Escolher.
    PosseDeVeiculos::Devolver(row("ZJ6"));
    EXPECT_EQ(chosen(), "Vevir");

    PosseDeVeiculos::TornarDele(row("s1000rr"));
    // The choice is remembered although it cannot take effect yet. Once the vehicle is unlocked
    // below, it becomes the chosen one without being chosen again.
    CatalogoDeVeiculos::Escolher("s1000rr");
    EXPECT_EQ(chosen(), "Vevir") << "it is still secret";
    PosseDeVeiculos::Desbloquear(row("s1000rr"));
    EXPECT_EQ(chosen(), "s1000rr");
}

TEST_F(OwnershipTest, OnlyRealChangesAreAnnounced) {
    int avisos = 0;
    PosseDeVeiculos::AoMudar.add([&avisos] { ++avisos; });
    // Resets the counter before the action, so the result covers that action alone and not the
    // ones before it.
    const auto contar = [&avisos](auto&& acao) {
        avisos = 0;
        acao();
        return avisos;
    };

    EXPECT_EQ(contar([&] { EXPECT_TRUE(PosseDeVeiculos::Comprar(row("Vevir"))); }), 0) << "free, so already his";
    EXPECT_EQ(contar([&] { PosseDeVeiculos::Devolver(row("XRE")); }), 0) << "it was not rented";
    EXPECT_EQ(contar([&] { PosseDeVeiculos::Alugar(row("XRE")); }), 1);
    EXPECT_EQ(contar([&] { PosseDeVeiculos::Alugar(row("ZJ6")); }), 1);
    EXPECT_EQ(contar([&] {
                  EXPECT_EQ(PosseDeVeiculos::DevolverAlugueisExceto(&*CatalogoDeVeiculos::Carregar(), ""),
                            row("ZJ6")->Nome);
              }),
              1)
        << "the later rental in the catalogue's order is named, and one change is announced";

    // Written straight to the store, because a vehicle that is bought and marked as rented at once
    // is a state to be read here, not one to be reached through Alugar. The XRE mark is the
    // control: the same raw write does count when the vehicle is not bought.
    Settings::setInt("KelsaVeiculos.alugado.XRE", 1);
    PosseDeVeiculos::TornarDele(row("ZJ6"));
    Settings::setInt("KelsaVeiculos.alugado.ZJ6", 1);
    EXPECT_FALSE(PosseDeVeiculos::Alugado(row("ZJ6"))) << "bought wins over a stale rental mark";
    EXPECT_TRUE(PosseDeVeiculos::Alugado(row("XRE")));
}

TEST_F(OwnershipTest, AMarkStoredAsAnythingButOneCountsAsNoneAndIsWarnedOfOnce) {
    struct Case {
        std::string_view key;
        int stored;
        bool rented, bought;
        int warnings;
    };
    // The order of the cases matters, since each leaves its mark behind. The first 7 is warned of,
    // the same 7 stored again is not, and -1 is a new bad value, so it is warned of again.
    for (const Case& c :
         {Case{"KelsaVeiculos.alugado.XRE", 1, true, false, 0}, Case{"KelsaVeiculos.alugado.XRE", 7, false, false, 1},
          Case{"KelsaVeiculos.alugado.XRE", 7, false, false, 0}, Case{"KelsaVeiculos.alugado.XRE", -1, false, false, 1},
          Case{"KelsaVeiculos.comprado.ZJ6", 2147483647, false, false, 1},
          Case{"KelsaVeiculos.comprado.ZJ6", 0, false, false, 0}}) {
        Settings::setInt(c.key, c.stored);
        // Three reads for each case show that the warning is not repeated on every read.
        for (int read = 0; read < 3; ++read) {
            EXPECT_EQ(PosseDeVeiculos::Alugado(row("XRE")), c.rented) << c.key << " " << c.stored;
            EXPECT_EQ(PosseDeVeiculos::Comprado(row("ZJ6")), c.bought) << c.key << " " << c.stored;
        }
        // takeLog has to consume what it counts: the third case expects 0 for the very text that
        // the second one logged.
        EXPECT_EQ(takeLog(LogLevel::Warning, fmt::format("{} guardava {}, que não é 0 nem 1", c.key, c.stored)),
                  c.warnings)
            << c.key << " " << c.stored;
        EXPECT_EQ(Settings::getInt(c.key), c.stored) << "reading leaves the store alone";
    }
}

TEST_F(OwnershipTest, AStolenBikeUsesTheModelOfItsBase) {
    // The ids carry the mark at opposite ends. Removing it from the first would leave XJ6, not
    // ZJ6, so the model's name is not simply the trimmed id.
    EXPECT_EQ(CatalogoDeVeiculos::CarregarModelo("XJ6Roubada")->name(), "ZJ6");
    EXPECT_EQ(CatalogoDeVeiculos::CarregarModelo("Roubada_Vevir")->name(), "Vevir");
}

TEST_F(OwnershipTest, TheTrailerRentedForAVisitToTheCityIsGivenBackWhenHeLeavesIt) {
    using KelsaJet::ProdutoDoJet;
    EXPECT_TRUE(ProdutoDoJet::Eh("JetSki"));
    // The id is matched with its exact case.
    EXPECT_FALSE(ProdutoDoJet::Eh("jetski"));
    startInEmptyCity();
    ProdutoDoJet::Alugar();
    EXPECT_TRUE(ProdutoDoJet::Alugado());
    EXPECT_TRUE(ProdutoDoJet::NasceAoEntrar());
    Scenes::loadNow(KelsaBoot::k_CenaDoMenu);
    // The rental is checked a frame after the scene change, here and after each later load.
    frame();
    EXPECT_FALSE(ProdutoDoJet::Alugado());

    // Rented in the menu, it lasts until he leaves the city, whatever is added to it meanwhile.
    ProdutoDoJet::Alugar();
    Scenes::loadNow(KelsaBoot::k_CenaDoMenu);
    frame();
    EXPECT_TRUE(ProdutoDoJet::Alugado()) << "he has not been to the city yet";
    startInEmptyCity();
    // Adding the menu on top keeps the city loaded, so he has not left it and the rental stays.
    // The replacing load below does end it.
    Scenes::loadNow(KelsaBoot::k_CenaDoMenu, LoadMode::Add);
    frame();
    EXPECT_TRUE(ProdutoDoJet::Alugado());
    Scenes::loadNow(KelsaBoot::k_CenaDoMenu);
    frame();
    EXPECT_FALSE(ProdutoDoJet::Alugado());

    // Bought, a refused rent marks nothing to give back; it is brought out only once chosen to be taken along.
    Carteira::Creditar(ProdutoDoJet::Veiculo()->PrecoEmCentavos, "Teste", KelsaEconomia::TipoDeLancamento::Missao);
    ASSERT_TRUE(PosseDeVeiculos::Comprar(ProdutoDoJet::Veiculo()));
    startInEmptyCity();
    ProdutoDoJet::Alugar();
    EXPECT_FALSE(ProdutoDoJet::Alugado());
    EXPECT_FALSE(ProdutoDoJet::NasceAoEntrar());
    ProdutoDoJet::SetSelecionada(true);
    EXPECT_TRUE(ProdutoDoJet::NasceAoEntrar());
    // Leaving the city gives back rentals only, so a bought trailer is still his and still usable
    // in the menu.
    Scenes::loadNow(KelsaBoot::k_CenaDoMenu);
    frame();
    EXPECT_TRUE(ProdutoDoJet::Comprado());
    EXPECT_TRUE(ProdutoDoJet::Usavel());
}

} // namespace
} // namespace KelsaVeiculos
