/*
 * Checks the screen that pays for watched adverts and followed accounts: its clock texts, its
 * waiting times, its payments and what survives a restart. Each reward changes the wallet and
 * leaves a mark in the settings, a next-advert time or a redeemed account, and the two must reach
 * the disk together. The tests tap through AoAnuncio and AoConta, let frames or seconds pass, and
 * read labels, notices and the balance in centavos. Time is moved by shifting the device's
 * calendar.
 */
#include "support/AnuncioNaHora.h"
#include "support/GameTest.h"

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "game/ads/Anuncios.h"
#include "game/economy/Carteira.h"
#include "game/menu/TelaDeGanharDinheiro.h"

namespace KelsaMenu {
namespace {

using KelsaEconomia::Carteira;
using Tela = TelaDeGanharDinheiro;

// Stored times are UTC ticks of 100 nanoseconds, so 90 seconds ahead is 900,000,000 ticks.
constexpr int64_t k_TicksPorSegundo = 10'000'000;
constexpr std::string_view k_Proximo = "KelsaEconomia.anuncio.proximo";

class EarnMoneyTest : public GameTest {
protected:
    EarnMoneyTest() { KelsaAnuncios::Anuncios::SetProvedor(m_Anuncio); }

    Ref<Tela> open() {
        const Ref<Canvas> canvas = ui::overlay("Menu");
        const Ref<Tela> tela = SceneObject::create("Controlador", canvas)->add<Tela>();
        tela->Configurar(canvas->uiRect(), nullptr, nullptr);
        tela->Abrir();
        frame(2);
        return tela;
    }
    /// The label of a row's button.
    static std::string button(std::string_view row) {
        const Ref<Transform> found = Find::byName(row)->transform()->find("Botao/Rotulo");
        return found->get<Label>()->text();
    }
    static std::string notice() {
        const Ref<SceneObject> aviso = Find::byName("Aviso");
        return aviso ? aviso->get<Label>()->text() : "";
    }
    // Writes the raw text of the stored time, so a test can plant values the screen itself would
    // not write.
    static void storeNext(std::string_view value) {
        Settings::setString(k_Proximo, value);
        Settings::save();
    }

    std::shared_ptr<AnuncioNaHora> m_Anuncio = std::make_shared<AnuncioNaHora>();
};

TEST_F(EarnMoneyTest, ClockAndIntervalTexts) {
    const std::pair<int, const char*> clocks[] = {
        {0, "0:00"}, {5, "0:05"}, {3599, "59:59"}, {3600, "1:00:00"}, {3661, "1:01:01"}};
    // Hours appear once there is a full one: 3599 is 59:59, and 3661 is 1 hour, 1 minute and 1
    // second.
    for (const auto& [segundos, texto] : clocks) EXPECT_EQ(Tela::Relogio(segundos), texto) << segundos;
    const std::pair<int, const char*> intervals[] = {
        {3600, "A CADA 1 HORA"}, {7200, "A CADA 2 HORAS"}, {5400, "A CADA 90 MINUTOS"}, {30, "A CADA 1 MINUTOS"}};
    // Whole hours are named as hours; 5400 is not one, so it reads as 5400 / 60 = 90 minutes. 30
    // seconds is raised to one minute.
    for (const auto& [intervalo, texto] : intervals) {
        Tela::IntervaloDoAnuncio = intervalo;
        EXPECT_EQ(Tela::TextoDoIntervalo(), texto) << intervalo;
    }
}

TEST_F(EarnMoneyTest, AStoredTimeThatIsNoTimeLetsAnAdvertPayNow) {
    const int64_t agora = Time::utcTicks();
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {"amanhã", 0},
        {"12x", 0},
        {"-5", 0},
        {"99999999999999999999999", 0},
        {"3155378976000000000", 0}, // past the year 9999
        {std::to_string(agora + 90 * k_TicksPorSegundo), 90},
        {std::to_string(agora + 5 * 3600 * k_TicksPorSegundo), 3600}, // the device's clock was set back
        {std::to_string(agora - 10 * k_TicksPorSegundo), 0},
    };
    for (const auto& [stored, left] : cases) {
        storeNext(stored);
        // Text that is not a usable time leaves no wait, and neither does a past time. A time five
        // hours ahead is cut to one interval, 3600 seconds, so a clock set back cannot lock the
        // advert for longer.
        EXPECT_EQ(Tela::FaltaParaOAnuncio(), left) << stored;
    }
}

TEST_F(EarnMoneyTest, TheAdvertPaysOnceAnHourOnTheDevicesClock) {
    const Ref<Tela> tela = open();
    EXPECT_EQ(button("Linha ASSISTA UM ANÚNCIO"), "ASSISTIR");
    m_Anuncio->Ganha = false;
    tela->AoAnuncio();
    frame(3);
    EXPECT_EQ(notice(), "ANÚNCIO NÃO CONCLUÍDO: SEM RECOMPENSA");
    EXPECT_EQ(Tela::FaltaParaOAnuncio(), 0) << "no time is stored for an advert that did not pay";

    m_Anuncio->Ganha = true;
    tela->AoAnuncio();
    frame(3);
    // The wallet starts at 25000 centavos, R$ 250,00, and the advert adds 100000, R$ 1.000,00.
    EXPECT_EQ(Carteira::Centavos(), 25000 + 100000);
    EXPECT_EQ(notice(), "+ R$ 1.000,00!");
    EXPECT_EQ(button("Linha ASSISTA UM ANÚNCIO"), "1:00:00");
    run(1.6); // refreshed twice a second
    // The remaining time is rounded up: about 3598.4 seconds are left, which shows as 3599, or
    // 59:59.
    EXPECT_EQ(button("Linha ASSISTA UM ANÚNCIO"), "59:59");
    tela->AoAnuncio();
    EXPECT_TRUE(notice().starts_with("PRÓXIMO ANÚNCIO EM 59:5")) << notice();
    EXPECT_EQ(Carteira::Centavos(), 25000 + 100000);

    // The stored time is now almost six hours ahead, and the wait is cut to one hour.
    Time::shiftCalendar(-5 * 3600);
    run(0.6);
    EXPECT_EQ(button("Linha ASSISTA UM ANÚNCIO"), "1:00:00");
    // Five hours undo the shift above and one more passes the stored time, so the advert can pay
    // again.
    Time::shiftCalendar(5 * 3600 + 3600);
    run(0.6);
    EXPECT_EQ(button("Linha ASSISTA UM ANÚNCIO"), "ASSISTIR");
}

TEST_F(EarnMoneyTest, AFollowPaysOnceAfterThePageWasOpenFiveSeconds) {
    const Ref<Tela> tela = open();
    const std::string row = "Linha SIGA @KELSAJOGO";
    EXPECT_EQ(button(row), "SEGUIR");
    tela->AoConta(0);
    EXPECT_EQ(SimulatedDevice::current().openedUrls.back(), Tela::k_Contas[0].Url);
    EXPECT_EQ(button(row), "AGUARDE...");
    tela->AoConta(0);
    EXPECT_EQ(notice(), "SIGA A CONTA E VOLTE PARA RESGATAR");
    run(5.6);
    EXPECT_EQ(button(row), "RESGATAR");
    tela->AoConta(0);
    // The second tap finds the account redeemed, so 50000 is added once.
    tela->AoConta(0);
    EXPECT_EQ(Carteira::Centavos(), 25000 + 50000);
    EXPECT_EQ(notice(), "+ R$ 500,00  OBRIGADO POR SEGUIR!");
    EXPECT_EQ(button(row), "RECEBIDO");

    restartGame();
    open();
    EXPECT_EQ(button(row), "RECEBIDO");
    EXPECT_EQ(button("Linha SIGA @KELSAGRAU"), "SEGUIR");
}

TEST_F(EarnMoneyTest, AKillAtAnyMomentOfARewardKeepsBothTheMoneyAndItsMarkOrNeither) {
    const Ref<Tela> tela = open();
    std::vector<std::string> disks;
    bool recording = true;
    // Each save copies the settings file as it stands on disk, giving one snapshot for every
    // moment at which the game could be killed.
    Settings::saved().add(this, [&](bool) {
        if (recording) disks.push_back(*Files::readText(Settings::filePath()));
    });
    tela->AoAnuncio();
    frame(3);
    tela->AoConta(1);
    run(5.1);
    tela->AoConta(1);
    // A save during the replay below would otherwise add to the vector being walked.
    recording = false;
    ASSERT_EQ(Carteira::Centavos(), 25000 + 100000 + 50000);
    ASSERT_FALSE(disks.empty());

    for (const std::string& disk : disks) {
        restartGame();
        ASSERT_TRUE(Files::writeText(Settings::filePath(), disk));
        const bool advertPaid = Tela::FaltaParaOAnuncio() > 0;
        const bool followPaid = Tela::Resgatada(Tela::k_Contas[1]);
        // Each snapshot's balance must match its own marks: 25000 with neither, 125000 with the
        // advert alone, 175000 with both. A balance without its mark, or the reverse, fails.
        EXPECT_EQ(Carteira::Centavos(), 25000 + (advertPaid ? 100000 : 0) + (followPaid ? 50000 : 0));
    }
}

} // namespace
} // namespace KelsaMenu
