/*
 * Takes the start of the game through its notices and its check for a DNS that blocks adverts. The
 * simulated device supplies the network, the host answers and the Android settings, so they are
 * set before the start or the check that is to read them. Most tests click through the real
 * screens; the last one runs the detector alone over a table of networks.
 */
#include "game/boot/start/TelaInicial.h"

#include "TelasTest.h"
#include "engine/platform/SimulatedDevice.h"
#include "framework/ad_service/AdService.h"

namespace {

using KelsaInicio::DetectorDeDns;

class TelaInicialTest : public TelasTest {
protected:
    static void passNotices() {
        run(2.5);
        click("Botao LI E ACEITO");
        run(0.6);
        click("Botao ENTENDI");
    }

    static void blockAdverts() {
        // One host answers with unusable addresses and the other not at all, which together count
        // as blocked.
        SimulatedDevice::current().hosts = {{"example.net", {"0.0.0.0", "::"}}, {"example.org", {}}};
    }

    static DetectorDeDns::Resultado check() {
        const DetectorDeDns::Verificacao verificacao = DetectorDeDns::Verificar();
        // The check runs in jobs and AteAgora gives what is known so far, so they must all finish
        // first.
        Jobs::waitForAll();
        return verificacao.AteAgora();
    }
};

TEST_F(TelaInicialTest, ASecondRunSkipsTheNoticesAndGoesOnWithNoNetwork) {
    app::startGame();
    passNotices();

    restartGame();
    SimulatedDevice::current().network = Reachability::None;
    // With no adverts and no network, the start must still reach the menu, and with no click on a
    // notice.
    ad_service::conduct().setAll(ad_service::Response::Fail);
    app::startGame();
    EXPECT_TRUE(comesToScene("Menu", 9));
}

TEST_F(TelaInicialTest, TheDnsWarningDoesNotBringTheTermsBackAndBelievesOnlyAnAnswer) {
    blockAdverts();
    app::startGame();
    passNotices();
    EXPECT_FALSE(comesToShow("TERMOS DE USO", 0.6));
    EXPECT_TRUE(shows("DNS BLOQUEADOR DETECTADO"));

    click("Botao JA DESATIVEI");
    EXPECT_TRUE(comesToShow("ainda está ativo", 0.1));

    // Without a network the check has no answer to go by: the screen says so, and the warning
    // still closes within a second.
    SimulatedDevice::current().network = Reachability::None;
    click("Botao JA DESATIVEI");
    EXPECT_TRUE(comesToShow("Não deu para conferir", 0.1));
    EXPECT_TRUE(runUntil([] { return !shows("DNS BLOQUEADOR DETECTADO"); }, 1));
}

TEST_F(TelaInicialTest, TheDnsWarningOpensTheSettingsAndSeesTheBlockerGone) {
    SimulatedPhone& phone = SimulatedDevice::install(PlatformKind::Android).phone;
    // The spaces and the capitals show that the name is trimmed and compared without regard to
    // case.
    phone.globalSettings = {{"private_dns_mode", "hostname"}, {"private_dns_specifier", " dns.AdGuard.example "}};
    app::startGame();
    passNotices();
    run(0.6);
    EXPECT_TRUE(shows("DNS ADGUARD DETECTADO"));

    click("Botao Ajustes");
    EXPECT_EQ(phone.openedScreens, std::vector<std::string>{"android.settings.WIRELESS_SETTINGS"});
    // The button checks again, so the change is seen without a restart.
    phone.globalSettings.clear();
    click("Botao JA DESATIVEI");
    EXPECT_TRUE(comesToShow("Pronto, DNS desativado", 0.1));
}

TEST_F(TelaInicialTest, WhatCountsAsABlocker) {
    struct Case {
        const char* what;
        NetworkLink link;
        std::map<std::string, std::vector<std::string>> hosts;
        bool found, named;
    };
    // A known server address is enough by itself, whatever its case or zone suffix. Otherwise the
    // advert hosts decide: loopback answers count as sunk, but one usable address among them
    // clears the network. When example.com fails as well, the network is at fault and nothing is
    // reported.
    const Case cases[] = {
        {"an ordinary network", {}, {}, false, false},
        {"a known address with a zone", {"", {"2A10:50C0::AD1:FF%wlan0"}}, {}, true, true},
        {"the unfiltered resolver", {"unfiltered.adguard.example", {}}, {}, false, false},
        {"both hosts sunk", {}, {{"example.net", {"127.0.0.2"}}, {"example.org", {"::1"}}}, true, false},
        {"one usable address", {}, {{"example.net", {"0.0.0.0", "192.0.2.7"}}, {"example.org", {}}}, false, false},
        {"nothing resolves", {}, {{"example.com", {}}, {"example.net", {}}, {"example.org", {}}}, false, false},
    };
    for (const Case& each : cases) {
        // A new device for each case, so that no setting is left over from the one before.
        SimulatedDevice& device = SimulatedDevice::install(PlatformKind::Android);
        device.phone.network = each.link;
        device.hosts = each.hosts;
        const DetectorDeDns::Resultado result = check();
        EXPECT_EQ(result.Detectado, each.found) << each.what;
        EXPECT_EQ(result.EhAdGuard, each.named) << each.what;
    }

    // A failed read of the Android settings is logged once, and the host lookup still finds the
    // blocker.
    SimulatedDevice::current().phone.failing = {"globalSetting"};
    blockAdverts();
    EXPECT_TRUE(check().Detectado);
    EXPECT_EQ(takeLog(LogLevel::Warning, "prova Android falhou"), 1);
}

} // namespace
