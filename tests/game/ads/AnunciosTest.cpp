/*
 * Checks the whole life of the adverts against a simulated service: consent, loading, showing,
 * rewards, and giving the game back afterwards. The tests set how the service answers through
 * conduct(), start the adverts with the terms accepted and the consent form answered, and then let
 * time run while pressing buttons by name. Most of what matters is timing: waits, retries and the
 * watchdog that gives up on a show without an answer. Rewards are gathered in a list, so both
 * their values and their number are checked.
 */
#include "support/GameTest.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"
#include "engine/ui/Button.h"
#include "game/ads/AberturaDoApp.h"
#include "game/ads/AnuncioDeTeste.h"
#include "game/ads/Anuncios.h"
#include "game/ads/InicioDosAnuncios.h"
#include "game/ads/ProvedorDoSdk.h"

#include <thread>

namespace {

using namespace KelsaAnuncios;
using ad_service::conduct;
using ad_service::Response;

class AnunciosTest : public GameTest {
protected:
    // Accepted terms are the starting point here, because without this setting Preparar does not
    // even create the component that asks for consent.
    AnunciosTest() { Settings::setInt("KelsaInicio.termosAceitos", 1); }

    // Waits up to two seconds for the button, then gives its click four frames to take effect. A
    // failed assertion leaves only this helper; the test that called it goes on.
    static void press(std::string_view button) {
        ASSERT_TRUE(runUntil([&] { return bool(Find::byName(button)); }, 2)) << button;
        Find::byName(button)->get<Button>()->clicked.raise();
        frame(4);
    }
    static void startWithConsent() {
        InicioDosAnuncios::Garantir();
        press("Permitir Anuncios");
        run(3);
    }
    // Twenty seconds pass while the loop is paused, as if the player had been in another app.
    static void leaveAndReturn() {
        Loop::setPaused(true);
        Time::skipVirtual(20);
        Loop::setPaused(false);
    }
    Callback<bool> recordReward() {
        return [this](bool earned) { m_rewards.push_back(earned); };
    }

    std::vector<bool> m_rewards;
};

TEST_F(AnunciosTest, NothingIsRequestedWithoutTermsOrConsent) {
    Settings::remove("KelsaInicio.termosAceitos");
    Anuncios::Preparar();
    EXPECT_FALSE(Find::first<InicioDosAnuncios>());

    Settings::setInt("KelsaInicio.termosAceitos", 1);
    Routine wait = InicioDosAnuncios::AguardarConsentimentoInicial();
    // step() stays true while the routine is still waiting, so a false result here means that the
    // form held it for the whole minute.
    EXPECT_FALSE(runUntil([&] { return !wait.step(); }, 60)) << "an open form has no time limit";
    press("Recusar Anuncios");
    EXPECT_FALSE(wait.step());
    // A refusal ends the wait, but still nothing may be requested in the minute that follows.
    run(60);
    EXPECT_EQ(ad_service::requestCount(), 0);
    EXPECT_EQ(takeLog(LogLevel::Info, "Sem autorizacao"), 1);

    // A refusal is not final: the privacy form can be opened again, and consenting there starts
    // the loading.
    InicioDosAnuncios::AbrirPrivacidade();
    press("Permitir Anuncios");
    EXPECT_TRUE(runUntil(Anuncios::Pronto, 3));
}

TEST_F(AnunciosTest, ASilentConsentServiceHoldsTheStartForThirtySecondsAndIsAskedAgain) {
    conduct().consent = Response::Stall;
    Routine wait = InicioDosAnuncios::AguardarConsentimentoInicial();
    // Together with the next check this brackets the limit of thirty seconds: over by 31, but not
    // before 29.9.
    ASSERT_TRUE(runUntil([&] { return !wait.step(); }, 31));
    EXPECT_GT(Time::real(), 29.9);
    conduct().consent = Response::Ok;
    run(15);
    press("Permitir Anuncios");
}

TEST_F(AnunciosTest, WatchingPaysOnceAndClosingEarlyPaysNothing) {
    startWithConsent();
    // Six seconds are enough to earn the reward, one second is not. Either way the sound must come
    // back once the advert is closed.
    for (float watched : {6.0f, 1.0f}) {
        Anuncios::MostrarRecompensado(recordReward());
        run(watched);
        EXPECT_TRUE(Audio::isPaused());
        press("Fechar Anuncio");
        run(3);
        EXPECT_FALSE(Audio::isPaused());
    }
    EXPECT_EQ(m_rewards, (std::vector{true, false}));
    EXPECT_FALSE(Anuncios::FalhaNaUltimaExibicao());

    int wentOn = 0;
    // Without the flag no advert is shown and the callback runs at once; with it the advert comes
    // up, and the callback has run by the time it is closed.
    EXPECT_FALSE(Anuncios::IntersticialOuSegue([&] { ++wentOn; }));
    EXPECT_TRUE(Anuncios::IntersticialOuSegue([&] { ++wentOn; }, true));
    press("Fechar Anuncio");
    EXPECT_EQ(wentOn, 2);
}

TEST_F(AnunciosTest, EveryKindOfFailedShowGivesTheGameBack) {
    startWithConsent();
    for (Response response : {Response::Fail, Response::Stall, Response::Throw}) {
        conduct().shows = response;
        Anuncios::MostrarRecompensado(recordReward());
        // Long enough for the watchdog to give up on the stalled show, the slowest of the three.
        run(12);
        EXPECT_TRUE(Anuncios::FalhaNaUltimaExibicao());
        EXPECT_FALSE(Anuncios::MostrandoTelaCheia() || Audio::isPaused());
    }
    EXPECT_EQ(m_rewards, std::vector(3, false));
    EXPECT_EQ(takeLog(LogLevel::Exception), 1);
}

// A show that the service never answers is given up by the watchdog; the advert and its listeners, which hold the
// provider, must not stay behind for good.
TEST_F(AnunciosTest, AShowTheServiceNeverAnswersLeavesNothingBehind) {
    startWithConsent();
    // Both kinds of advert must be loaded before the count is taken, so that the same adverts are
    // held at either end.
    ASSERT_TRUE(runUntil([] { return Anuncios::Pronto() && Anuncios::ProvedorReal()->IntersticialPronto(); }, 10));
    // Counts the owners of the provider. An advert or listener left behind would hold one more,
    // and the count would not return to this value.
    const long antes = Anuncios::ProvedorReal()->weak_from_this().use_count();
    conduct().shows = Response::Stall;
    Anuncios::MostrarRecompensado(recordReward());
    run(12);
    Anuncios::IntersticialOuSegue([] {}, true);
    run(12);
    EXPECT_EQ(m_rewards, std::vector{false});
    EXPECT_EQ(Anuncios::ProvedorReal()->weak_from_this().use_count(), antes);
}

TEST_F(AnunciosTest, TheWatchdogStillPaysARewardThatWasReported) {
    startWithConsent();
    Anuncios::MostrarRecompensado(recordReward());
    run(6);
    leaveAndReturn();
    run(6);
    // The advert is closed after the reward has been paid, and the list must still hold a single
    // entry: closing does not pay again.
    press("Fechar Anuncio");
    EXPECT_EQ(m_rewards, std::vector{true});
}

TEST_F(AnunciosTest, FailedLoadsBackOffUntilAPlayerWaits) {
    conduct().loads = Response::Fail;
    startWithConsent();
    // The retries come 5, 15, 135 and 375 s after the first failure. The fifth failure announces
    // 300 s, which ends well past this run, so each message appears exactly once.
    run(400);
    for (int seconds : {5, 10, 120, 240, 300})
        EXPECT_EQ(takeLog(LogLevel::Warning,
                          fmt::format("Premiado nao carregou (the ad service is unavailable). Nova tentativa em {} s",
                                      seconds)),
                  1);

    const auto host = SceneObject::create("screen")->add<Behaviour>();
    int unavailable = 0;
    const TesteDeValidade valid([] { return true; });
    host->startRoutine(Anuncios::AguardarRecompensado(
        recordReward(), [&] { ++unavailable; }, valid, 8));
    run(0.8);
    // The remaining time is rounded up: with 7.2 s left it still says 8.
    EXPECT_EQ(Anuncios::TextoDeCarregamento(), "CARREGANDO\nANÚNCIO  8S");
    // This cancel carries a validity test of its own, not the one the wait was started with. Once
    // the eight seconds are over, the player must have been told exactly once.
    Anuncios::CancelarEsperaRecompensado(TesteDeValidade([] { return true; }));
    run(8);
    EXPECT_EQ(unavailable, 1);

    // The retry announced last was 300 s away, yet a waiting player must get an advert within two.
    conduct().loads = Response::Ok;
    host->startRoutine(Anuncios::AguardarRecompensado(
        recordReward(), [&] { ++unavailable; }, valid, 8));
    EXPECT_TRUE(runUntil(Anuncios::MostrandoTelaCheia, 2));
}

TEST_F(AnunciosTest, ComingBackShowsTheAppOpenAdvertUnlessFromAPicker) {
    startWithConsent();
    // Announces that the player leaves to pick something, so this one return must not bring up an
    // advert.
    Anuncios::SaindoParaEscolher();
    leaveAndReturn();
    EXPECT_FALSE(runUntil(Anuncios::MostrandoTelaCheia, 9));

    // Half speed shows two things: the advert still comes between 0.9 and 1.2 s after the return,
    // and closing it restores the scale that was set, not 1.
    Time::setScale(0.5f);
    leaveAndReturn();
    EXPECT_FALSE(runUntil(Anuncios::MostrandoTelaCheia, 0.9));
    EXPECT_TRUE(runUntil(Anuncios::MostrandoTelaCheia, 0.3));
    EXPECT_EQ(Time::scale(), 0);
    press("Fechar Anuncio");
    EXPECT_EQ(Time::scale(), 0.5f);
}

TEST_F(AnunciosTest, AReturnToldOnTheServicesOwnThreadIsHandledOnTheMainOne) {
    startWithConsent();
    // The thread has finished before any frame runs, so the advert can only come from the main
    // loop picking the event up later.
    std::thread([] { ad_service::appStateChanged().raise(true); }).join();
    EXPECT_TRUE(runUntil(Anuncios::MostrandoTelaCheia, 2));
}

TEST_F(AnunciosTest, TheAppOpenWaitCountsDownAndAlwaysGoesOn) {
    conduct().loads = Response::Stall;
    startWithConsent();
    std::string trace;
    // The count runs from 5 down to 0; then the absence of an advert is reported, and after that
    // the game goes on.
    SceneObject::create("screen")->add<Behaviour>()->startRoutine(Anuncios::AguardarAbertura(
        [&] { trace += " next"; }, [&] { trace += " none"; }, [&](int left) { trace += std::to_string(left); }, {}, 5));
    run(6);
    EXPECT_EQ(trace, "543210 none next");
}

TEST_F(AnunciosTest, TheNativeAdvertFitsItsFrameWhateverUnitTheServiceTakes) {
    // 480 dpi makes 3 pixels to a dp. The top edge is (2400 - 300 - 450) / 3 = 550, measured from
    // the top of the screen, and width and height come out one dp under 300 and 150.
    SimulatedDevice::current().facts.dpi = 480;
    Window::setSize(1080, 2400);
    const Rect area(30, 300, 900, 450);
    const AreaEmDp dp = AnuncioNativo::EmDp(area);
    EXPECT_EQ((std::array{dp.x, dp.y, dp.largura, dp.altura}), (std::array{10, 550, 299, 149}));

    conduct().nativeSizeInDp = true;
    startWithConsent();
    // The comma drops the result, so the condition is never met and the call is repeated for the
    // full two seconds.
    runUntil([&] { return Anuncios::MostrarNativo(true, area), false; }, 2);
    EXPECT_TRUE(AnuncioNativo::NativoNaTela());
    // 299 and 149 dp at 3 pixels each: the advert stays just inside its 900 by 450 frame.
    EXPECT_EQ(Find::byName("Anuncio Nativo/small")->get<UiRect>()->size(), Vec2(897, 447));
}

TEST_F(AnunciosTest, TheTestProviderOutlastsTheWatchdog) {
    startWithConsent();
    Anuncios::SetProvedor(std::make_shared<AnuncioDeTeste>());
    Anuncios::MostrarRecompensado(recordReward());
    // Longer than the 12 s in which a stalled show is given up, yet the test advert must still be
    // there to pay.
    run(15);
    press("Receber");
    Anuncios::MostrarRecompensado(recordReward());
    press("Cancelar");
    EXPECT_EQ(m_rewards, (std::vector{true, false}));
}

} // namespace
