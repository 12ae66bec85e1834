/*
 * Exercises the vehicle screen from outside: a fixture builds it on its own canvas, the tests call
 * its tap handlers, and the outcome is read back from labels in the scene, the wallet, the
 * ownership records and the catalogue's chosen vehicle. An advert provider steered by the tests
 * decides whether a rental is earned. Buying, and leaving a rented vehicle, take a first tap that
 * asks and a second that acts, so the order of the calls matters. One test also replays the
 * settings files saved during a purchase and a rental, to show that money and vehicle change
 * together.
 */
#include "support/AnuncioNaHora.h"
#include "support/GameTest.h"

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Ui.h"
#include "game/ads/Anuncios.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/economy/Carteira.h"
#include "game/menu/TelaDeVeiculos.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

namespace KelsaMenu {
namespace {

using KelsaEconomia::Carteira;
using KelsaVeiculos::CatalogoDeVeiculos;
using KelsaVeiculos::PosseDeVeiculos;

class VehicleScreenTest : public GameTest {
protected:
    // m_Anuncio is declared further down but already set here, since member initializers run
    // before the constructor's body. The provider is therefore in place before a test opens the
    // screen.
    VehicleScreenTest() { KelsaAnuncios::Anuncios::SetProvedor(m_Anuncio); }

    // Builds and opens a screen on a new canvas, then lets two frames pass so that its cards and
    // labels can be read. The callback captures the fixture and counts closings in m_Fechou.
    Ref<TelaDeVeiculos> open() {
        const Ref<Canvas> canvas = ui::overlay("Menu");
        const Ref<TelaDeVeiculos> tela = SceneObject::create("Controlador", canvas)->add<TelaDeVeiculos>();
        tela->Configurar(canvas->uiRect(), nullptr, nullptr, nullptr, [this] { ++m_Fechou; });
        tela->Abrir();
        frame(2);
        return tela;
    }
    // Gives the text of a label, or an empty string when it is not found or is inactive in the
    // hierarchy, so a hidden label reads like an absent one. "Principal/Rotulo" searches the whole
    // screen for "Principal" and then takes its child "Rotulo"; a name without a slash is searched
    // whole.
    static std::string text(std::string_view path) {
        // The first name anywhere on the screen, the rest a path below it.
        const size_t split = path.find('/');
        Ref<Transform> found =
            Find::byName("Tela de Veiculos", Inactive::Include)->transform()->findDeep(path.substr(0, split));
        if (found && split != std::string_view::npos) found = found->find(path.substr(split + 1));
        return found && found->object()->activeInHierarchy() ? found->get<Label>()->text() : "";
    }
    static std::string main() { return text("Principal/Rotulo"); }
    static std::string second() { return text("Segundo/Rotulo"); }
    static std::string notice() { return text("Aviso"); }
    static std::string chosen() { return CatalogoDeVeiculos::Carregar()->Escolhido()->Id; }
    static const CatalogoDeVeiculos::Veiculo* row(std::string_view id) {
        return CatalogoDeVeiculos::Carregar()->Achar(id);
    }

    std::shared_ptr<AnuncioNaHora> m_Anuncio = std::make_shared<AnuncioNaHora>();
    int m_Fechou = 0;
};

TEST_F(VehicleScreenTest, TheCardsAreWhatHeMaySeeWithTheTrailerLast) {
    Ref<TelaDeVeiculos> tela = open();
    const auto cards = [] {
        std::vector<std::string> ids;
        for (const Transform* card : Find::byName("Conteudo da lista")->transform()->children())
            ids.push_back(card->name());
        return ids;
    };
    const std::vector<std::string> shown = cards();
    EXPECT_EQ(shown.back(), "Veiculo JetSki");
    EXPECT_EQ(std::ranges::count(shown, "Veiculo MT07"), 0) << "a secret vehicle not unlocked";
    EXPECT_EQ(std::ranges::count(shown, "Veiculo XRE"), 1);
    // The same as cards 170 high with gaps of 22 between them: for three, 192 * 3 - 22 = 554 = 3 *
    // 170 + 2 * 22.
    EXPECT_EQ(Find::byName("Conteudo da lista")->get<UiRect>()->height(), 192 * float(shown.size()) - 22);
    EXPECT_EQ(text("Veiculo Vevir/Em uso"), "EM USO");
    EXPECT_EQ(text("Veiculo XRE/Em uso"), "R$ 9.500,00");
    EXPECT_FALSE(Find::byName("Veiculo Vevir")->transform()->find("Faixa")->object()->activeSelf())
        << "the stripe hides on the card on view";
    EXPECT_EQ(main(), "SELECIONADO");

    // cards() looks the list up by name in the whole scene, so the first screen has to be gone
    // before a second one is opened, or the old list could be found.
    destroyNow(tela->transform()->parent()->object()); // the menu's canvas, with the screen on it
    KelsaBoot::ProximaAtualizacao::CarretinhaJet = false;
    tela = open();
    EXPECT_EQ(std::ranges::count(cards(), "Veiculo JetSki"), 0);
}

TEST_F(VehicleScreenTest, ABuyNeedsASecondTapWithinThreeSecondsAndMakesItTheChosenOne) {
    const Ref<TelaDeVeiculos> tela = open();
    tela->Ver("ZJ6");
    EXPECT_EQ(main(), "COMPRAR  <size=70%>R$ 24.000,00</size>");
    tela->AoPrincipal();
    // The wallet starts with 25000 centavos, R$ 250,00, against a price of R$ 24.000,00, hence the
    // missing R$ 23.750,00. A refused tap must not arm the confirmation: the next one, with money,
    // still asks.
    EXPECT_EQ(notice(), "SALDO INSUFICIENTE: FALTAM R$ 23.750,00");

    Carteira::Creditar(3'000'000, "Teste", KelsaEconomia::TipoDeLancamento::Missao);
    tela->AoPrincipal();
    EXPECT_EQ(main(), "CONFIRMAR COMPRA?");
    run(3.2);
    EXPECT_EQ(main(), "COMPRAR  <size=70%>R$ 24.000,00</size>") << "the confirmation lapsed";
    // After the lapse the purchase starts over: one tap to ask again, one to confirm.
    tela->AoPrincipal();
    tela->AoPrincipal();
    EXPECT_TRUE(PosseDeVeiculos::Comprado(row("ZJ6")));
    EXPECT_EQ(chosen(), "ZJ6");
    EXPECT_EQ(notice(), "ZJ6 600 AGORA É SEU!");
    EXPECT_EQ(main(), "SELECIONADO");
    // In centavos, 25000 + 3000000 - 2400000 = 625000: the price was taken once, despite the four
    // taps made with enough money.
    EXPECT_EQ(Carteira::Centavos(), 25000 + 3'000'000 - 2'400'000);
}

TEST_F(VehicleScreenTest, ARentalCostsAnAdvertAndSwitchingAwayFromItAsksFirst) {
    const Ref<TelaDeVeiculos> tela = open();
    tela->Ver("XRE");
    // An advert that does not earn its reward must leave the vehicle unrented. The frames after
    // the tap give the answer time to arrive.
    m_Anuncio->Ganha = false;
    tela->AoSegundo();
    frame(3);
    EXPECT_EQ(notice(), "ANÚNCIO NÃO CONCLUÍDO: SEM ALUGUEL");
    EXPECT_FALSE(PosseDeVeiculos::Alugado(row("XRE")));

    m_Anuncio->Ganha = true;
    tela->AoSegundo();
    frame(3);
    EXPECT_TRUE(PosseDeVeiculos::Alugado(row("XRE")));
    EXPECT_EQ(chosen(), "XRE");
    EXPECT_EQ(notice(), "SERTÃO 300 ALUGADO ATÉ VOCÊ TROCAR");
    EXPECT_EQ(text("Vitrine/Tipo"), "MOTO  -  ALUGADO ATÉ VOCÊ TROCAR");
    EXPECT_EQ(second(), "COMPRAR  <size=70%>R$ 9.500,00</size>") << "a rented vehicle can be bought";

    tela->Ver("Vevir");
    // The first tap warns and changes nothing, so XRE is still chosen; the second chooses Vevir
    // and ends the rental in the same step.
    tela->AoPrincipal();
    EXPECT_EQ(notice(), "TROCAR DEVOLVE O SERTÃO 300 ALUGADO");
    EXPECT_EQ(main(), "CONFIRMAR TROCA?");
    EXPECT_EQ(chosen(), "XRE");
    tela->AoPrincipal();
    EXPECT_EQ(chosen(), "Vevir");
    EXPECT_FALSE(PosseDeVeiculos::Alugado(row("XRE")));
    EXPECT_EQ(notice(), "SERTÃO 300 DEVOLVIDO");
}

TEST_F(VehicleScreenTest, TheTrailerAloneIsSelectedOnBuyingAndCanBeLeftInStorage) {
    Carteira::Creditar(3'000'000, "Teste", KelsaEconomia::TipoDeLancamento::Missao);
    const Ref<TelaDeVeiculos> tela = open();
    tela->Ver("JetSki");
    EXPECT_EQ(text("Vitrine/Tipo"), "SÓ CARRO PUXA A CARRETINHA");
    tela->AoPrincipal();
    tela->AoPrincipal();
    EXPECT_EQ(notice(), "CARRETINHA AGORA É SUA! ELA ESPERA AO LADO DA GARAGEM");
    EXPECT_TRUE(KelsaJet::ProdutoDoJet::Selecionada());
    EXPECT_EQ(main(), "SELECIONADA");
    EXPECT_EQ(second(), "NÃO LEVAR");
    // Leaving the trailer behind does not give it up: the main button then offers SELECIONAR
    // rather than a purchase.
    tela->AoSegundo();
    EXPECT_FALSE(KelsaJet::ProdutoDoJet::Selecionada());
    EXPECT_EQ(text("Vitrine/Tipo"), "LEVA 2 MOTOS  -  GUARDADA: PEGUE NA GARAGEM");
    EXPECT_EQ(main(), "SELECIONAR");
    EXPECT_EQ(chosen(), "Vevir") << "the trailer stands beside the chosen vehicle";
}

TEST_F(VehicleScreenTest, AKillAtAnyMomentOfAPurchaseOrRentalLeavesTheMoneyOrTheVehicle) {
    Carteira::Creditar(3'000'000, "Teste", KelsaEconomia::TipoDeLancamento::Missao);
    const int before = Carteira::Centavos();
    const Ref<TelaDeVeiculos> tela = open();
    std::vector<std::string> disks;
    bool recording = true;
    // Copies the settings file each time a save is announced, so disks holds the states a killed
    // game could find on its next start.
    Settings::saved().add(this, [&](bool) {
        if (recording) disks.push_back(*Files::readText(Settings::filePath()));
    });

    tela->Ver("ZJ6");
    tela->AoPrincipal();
    tela->AoPrincipal();
    tela->Ver("XRE");
    tela->AoSegundo();
    frame(3);
    ASSERT_TRUE(PosseDeVeiculos::Alugado(row("XRE")));
    // Recording stops before the replay, because a save made there would append to disks while the
    // loop walks it, and a growing vector invalidates its iterators.
    recording = false;
    ASSERT_FALSE(disks.empty());

    for (const std::string& disk : disks) {
        restartGame();
        // The snapshot goes in after the restart and before the first question about ownership or
        // money, so the answers below belong to that moment of the purchase.
        ASSERT_TRUE(Files::writeText(Settings::filePath(), disk));
        const bool bought = PosseDeVeiculos::Comprado(row("ZJ6"));
        EXPECT_EQ(Carteira::Centavos(), before - (bought ? 2'400'000 : 0)) << "paid once, for what he has";
        // A rental is chosen in the save that makes it.
        if (PosseDeVeiculos::Alugado(row("XRE"))) {
            EXPECT_EQ(chosen(), "XRE");
        }
    }
}

TEST_F(VehicleScreenTest, ClosingLetsGoOfTheShowcaseAndReopeningViewsTheChosenOne) {
    const Ref<TelaDeVeiculos> tela = open();
    tela->Ver("Tiger");
    frame(3);
    // Taken as the reference state: the showcase has a picture before closing, so its absence
    // afterwards is the work of Fechar.
    ASSERT_TRUE(Find::byName("Render", Inactive::Include)->get<RawPicture>()->texture());
    tela->Fechar();
    frame();
    EXPECT_EQ(m_Fechou, 1);
    EXPECT_FALSE(Find::byName("Vitrine de Veiculos"));
    // The "Render" picture itself outlives the closing and lets go of its texture; the showcase
    // object is gone altogether.
    EXPECT_FALSE(Find::byName("Render", Inactive::Include)->get<RawPicture>()->texture());

    tela->Abrir();
    frame(2);
    // Tiger was viewed but never chosen, so reopening goes back to Vevir.
    EXPECT_EQ(tela->Vendo(), "Vevir");
    EXPECT_TRUE(Find::byName("Vitrine de Veiculos"));
}

} // namespace
} // namespace KelsaMenu
