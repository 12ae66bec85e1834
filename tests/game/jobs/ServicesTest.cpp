/*
 * Checks the services that jobs share: the lock that lets one job run at a time, the action banner
 * with its offers and messages, the waypoint, the pay overlay, the work records and apps, and the
 * vehicles lent to a job. The lock, the waypoint and the vehicles know a job by its name, so the
 * tests act as several jobs by passing different names. Offers have to be renewed to stay up, and
 * much else depends on time, so the tests advance frames between a call and its check. The vehicle
 * tests build on the lock, as releasing it is what lets a van go.
 */
#include "JobsTest.h"

#include "content/phone/Phone.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Settings.h"
#include "game/boot/Pausa.h"
#include "game/boot/language/Idioma.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/economy/Carteira.h"
#include "game/economy/bank/PainelDoBanco.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/jobs/electrician/EletricistaManager.h"
#include "game/jobs/freight/CarretoManager.h"
#include "game/jobs/parcels/EncomendasManager.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Expediente.h"
#include "game/jobs/services/FichaDeTrabalho.h"
#include "game/jobs/services/IconesDeAcao.h"
#include "game/jobs/services/LojaDeEmpregos.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/PecaNoCorpo.h"
#include "game/jobs/services/PontoDeTrabalho.h"
#include "game/jobs/services/TelaDeConclusao.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VagaDeVeiculoDeTrabalho.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/phone/Celular.h"
#include "game/world/weather/SistemaClimatico.h"

namespace {

using namespace KelsaTrabalhos;
using KelsaClima::SistemaClimatico;
using KelsaHud::AplicadorDoHud;
using ServicesTest = JobsTest;

/// Renews its offer every frame while it is enabled.
struct Offerer : Behaviour {
    int priority = 0;
    int presses = 0;

    static Ref<Offerer> make(const std::string& name, int priority) {
        const Ref<Offerer> offerer = SceneObject::create(name)->add<Offerer>();
        offerer->priority = priority;
        return offerer;
    }
    // The name is both the offer's text and part of its button label, so a test can find and press
    // a given offerer's button by name. Once disabled, the behaviour stops updating and the offer
    // lapses.
    void onUpdate() { AcaoNoLugar::Oferecer(this, priority, name(), "DO " + name(), {this, &Offerer::count}); }
    void count() { ++presses; }
};

TEST_F(ServicesTest, OneJobHoldsTheLockUntilItOrTheSceneLetsGo) {
    start();
    std::vector<std::string> changes;
    Trabalhos::AoMudarDono.add(
        [&](const std::string& from, const std::string& to) { changes.push_back(from + ">" + to); });

    EXPECT_FALSE(Trabalhos::Tomar(""));
    EXPECT_TRUE(Trabalhos::Tomar("Frutas"));
    // Taking it again is granted to the holder but announces nothing: the list at the end has one
    // entry for the taking and one for the scene's release.
    EXPECT_TRUE(Trabalhos::Tomar("Frutas"));
    EXPECT_FALSE(Trabalhos::Tomar("Lenhador"));
    Trabalhos::Soltar("Lenhador");
    EXPECT_EQ(Trabalhos::Dono(), "Frutas");

    Scenes::define("Menu", [] {});
    // Loading another scene frees the lock with no call to Soltar, and the change is still
    // announced, with an empty new owner.
    Scenes::loadNow("Menu");
    EXPECT_FALSE(Trabalhos::Ocupado());
    EXPECT_EQ(changes, (std::vector<std::string>{">Frutas", "Frutas>"}));
}

TEST_F(ServicesTest, ARefusalNamesTheJobHoldingTheLockAsThePlayerKnowsIt) {
    using KelsaIdioma::Idioma, KelsaIdioma::Lingua;
    start();
    struct Case {
        const char* owner;
        const char* portuguese;
        const char* english;
    };
    // The delivery's and the ride app's locks are held under ids of their own.
    for (const Case& c :
         {Case{"EntregaJa", "Termine o serviço de EntregaJá primeiro.", "Finish the EntregaJá job first."},
          Case{"UberMoto", "Termine o serviço de Vode Vova primeiro.", "Finish the Vode Vova job first."},
          Case{"Frutas", "Termine o serviço de Frutas primeiro.", "Finish the fruit job first."},
          Case{"Lava-Rápido", "Termine o serviço de Lava-Rápido primeiro.", "Finish the car wash job first."}}) {
        ASSERT_TRUE(Trabalhos::Tomar(c.owner));
        EXPECT_EQ(Trabalhos::Recusa(), c.portuguese);
        Idioma::Mudar(Lingua::Ingles);
        EXPECT_EQ(Idioma::SemMarcasDeNome(Idioma::Traduzir(Trabalhos::Recusa())), c.english);
        // Each round must leave the language Portuguese and the lock free, or the next owner's
        // first checks would fail.
        Idioma::Mudar(Lingua::Portugues);
        Trabalhos::Soltar(c.owner);
    }
}

// A job left running far off holds every other: the point that refuses for it is where he learns of it, so it offers
// the way to end it, when the job gave one; the way is the holder's own, forgotten as the lock passes on.
TEST_F(ServicesTest, ARefusalOffersToEndTheJobThatHoldsTheLock) {
    start();
    int stops = 0;
    ASSERT_TRUE(Trabalhos::Tomar("Lava-Rápido"));
    const auto refusedAt = [](int frames) {
        for (int i = 0; i < frames; ++i) {
            PontoDeTrabalho::Recusar("TERMINE O SERVIÇO DE LAVA-RÁPIDO ANTES DA AULA.");
            frame();
        }
    };
    refusedAt(3);
    EXPECT_TRUE(shown("TERMINE O SERVIÇO DE LAVA-RÁPIDO ANTES DA AULA."));
    EXPECT_FALSE(shown("ENCERRAR SERVIÇO")) << "the job gave no way to end it";

    Trabalhos::QuandoParar("Frutas", [&] { ++stops; });
    EXPECT_FALSE(Trabalhos::PodeParar()) << "only the holder gives its way to stop";
    Trabalhos::QuandoParar("Lava-Rápido", [&] {
        ++stops;
        Trabalhos::Soltar("Lava-Rápido");
    });
    refusedAt(3);
    const Ref<Label> button = shown("ENCERRAR SERVIÇO");
    ASSERT_TRUE(button);
    // The tap is a simulated finger at the label's centre, down in one frame and up after it, so
    // it goes through touch input rather than calling the button directly.
    const Vec2 at = button->uiRect()->screenRect().center();
    SimulatedInput::fingerDown(1, at);
    frame();
    SimulatedInput::fingerUp(1, at);
    frame(2);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(Trabalhos::Ocupado());

    ASSERT_TRUE(Trabalhos::Tomar("Frutas"));
    EXPECT_FALSE(Trabalhos::PodeParar()) << "the last holder's way went with it";
    // The new holder gave no way to stop, so Parar does nothing and the old job's function is not
    // run a second time.
    Trabalhos::Parar();
    EXPECT_EQ(stops, 1);
}

TEST_F(ServicesTest, ABarrierBarsAFreeLockUnlessItThrows) {
    // The text returned by the barrier names who bars the way. Dono reports it though nobody holds
    // the lock, so Ocupado can be false while Dono gives a name.
    Trabalhos::Barreira = [](std::string_view) { return std::optional<std::string>("Vozozu Rovo"); };
    EXPECT_FALSE(Trabalhos::Tomar("Frutas"));
    EXPECT_EQ(Trabalhos::Dono(), "Vozozu Rovo");
    EXPECT_FALSE(Trabalhos::Ocupado());

    // A barrier that throws counts as none: the exception is logged once and the lock is granted,
    // so a fault there does not keep the job from starting.
    Trabalhos::Barreira = [](std::string_view) -> std::optional<std::string> { throw std::runtime_error("broken"); };
    EXPECT_TRUE(Trabalhos::Tomar("Frutas"));
    EXPECT_EQ(takeLog(LogLevel::Exception, "broken"), 1);
}

TEST_F(ServicesTest, ADayJobCannotBeStartedAtNight) {
    start();
    const auto prompt = [] {
        PontoDeTrabalho::Mostrar(
            "Carreto", "Mudanças", "INICIAR TRABALHO", [] {}, true);
    };
    const auto skipTo = [](float hour) {
        // The hour is pinned for one frame and then released with -1, so the clock goes on from
        // there and the wait until dawn can be worked out.
        SistemaClimatico::FixarHora(hour);
        frame();
        SistemaClimatico::FixarHora(-1);
    };
    // Set first, because the weather also decides the working hours: NubladoOriginal has them open
    // at 22 at the end of this test.
    SistemaClimatico::FixarClima(KelsaClima::TipoDeClima::Limpo);
    skipTo(12);
    prompt();
    EXPECT_TRUE(shown("INICIAR TRABALHO"));

    skipTo(20.5f);
    prompt();
    EXPECT_FALSE(shown("INICIAR TRABALHO"));
    // From 20:30 to 6:00 is 9.5 game hours, turned into real minutes and rounded up. A game day of
    // 2400 seconds would give 950 seconds, shown as 16 minutes.
    const int minutes = math::ceilToInt(SistemaClimatico::SegundosPorDia() * 9.5f / 24 / 60);
    EXPECT_TRUE(shown(fmt::format("Espere amanhecer para trabalhar aqui (faltam {} min).", minutes)));

    SistemaClimatico::FixarHora(22);
    EXPECT_TRUE(Expediente::Mensagem().starts_with("Este trabalho só funciona de dia."));
    SistemaClimatico::FixarClima(KelsaClima::TipoDeClima::NubladoOriginal);
    frame();
    EXPECT_TRUE(Expediente::Aberto());
}

TEST_F(ServicesTest, TheTwoBestOffersShareTheBannerUntilTheyAreWithdrawn) {
    start();
    const auto low = Offerer::make("low", 10), middle = Offerer::make("middle", 20), high = Offerer::make("high", 30);
    frame();
    EXPECT_TRUE(AcaoNoLugar::EDaTela(high));
    // The best offer's button shows its label alone. The second one's label is followed by its
    // text, which is why "middle" appears twice.
    const Ref<UiRect> first = shown("DO high")->uiRect(), second = shown("DO middle middle")->uiRect();
    EXPECT_FALSE(first->screenRect().overlaps(second->screenRect()));
    press("DO middle middle");
    press("DO high");
    EXPECT_EQ(std::pair(middle->presses, high->presses), std::pair(1, 0)) << "a press disables both for that frame";

    low->priority = 30;
    frame();
    EXPECT_TRUE(AcaoNoLugar::EDaTela(high)) << "among equals the one shown stays";
    press("DO high");
    EXPECT_EQ(high->presses, 1);

    for (const auto& offerer : {low, middle, high}) offerer->setEnabled(false);
    frame(2);
    EXPECT_FALSE(AvisoDeAcao::Aparecendo());
}

TEST_F(ServicesTest, AJobsMessageFadesAndYieldsOnlyToUrgentOffers) {
    start();
    const Ref<Offerer> offerer = Offerer::make("door", AcaoNoLugar::Lugar);
    // Each step says the same words again. If repeating renewed the message it would never go;
    // instead it goes between 4.9 and 5.1 seconds after it was first said.
    const auto goneThoughRepeated = [] {
        AvisoDeAcao::Dizer("job");
        return !AvisoDeAcao::Aparecendo();
    };
    EXPECT_FALSE(runUntil(goneThoughRepeated, 4.9));
    EXPECT_TRUE(runUntil(goneThoughRepeated, 0.2));
    EXPECT_FALSE(AcaoNoLugar::EDaTela(offerer));

    offerer->priority = AcaoNoLugar::PassaPorCimaDoEmprego;
    frame();
    EXPECT_TRUE(shown("DO door"));

    // A held message outranks even the urgent offer and shuts out the job's other words for its 1
    // second. At 0.9 it still shows; at 1.1 the offer is back.
    AvisoDeAcao::Segurar("held", 1);
    AvisoDeAcao::Dizer("ignored");
    run(0.9);
    EXPECT_TRUE(shown("held"));
    run(0.2);
    EXPECT_TRUE(shown("DO door"));
}

TEST_F(ServicesTest, AButtonAskedForUnderAHeldMessageStillCountsAsWanted) {
    start();
    EXPECT_FALSE(AvisoDeAcao::QuerBotao());
    AvisoDeAcao::Segurar("held", 3);
    for (int tick = 0; tick < 10; ++tick) {
        AvisoDeAcao::Pedir("job", "PEGAR", {});
        run(0.1);
    }
    EXPECT_TRUE(shown("held"));
    EXPECT_TRUE(AvisoDeAcao::QuerBotao()) << "asked for at every check, though kept out";
    // The wish lapses within 0.6 seconds of the last request, while the message is still held.
    run(0.6);
    EXPECT_FALSE(AvisoDeAcao::QuerBotao()) << "no longer asked for";
    // Brings the time since Segurar to 4.6 seconds, past the 3 held, so the next request can be
    // shown.
    run(3);
    AvisoDeAcao::Pedir("job", "PEGAR", {});
    // One second without asking again is longer than a wish lasts, so QuerBotao is true here
    // because the button is on screen.
    run(1);
    EXPECT_TRUE(shown("PEGAR"));
    EXPECT_TRUE(AvisoDeAcao::QuerBotao()) << "shown";
    AvisoDeAcao::Dizer("only words");
    EXPECT_FALSE(AvisoDeAcao::QuerBotao());
}

TEST_F(ServicesTest, AButtonAskedForInAContextShowsThatContextsTranslation) {
    start();
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Ingles);
    // DESCER has two English translations: CLIMB DOWN for the ladder and GET OFF for the vehicle.
    // The context picks between them while the Portuguese label stays the same.
    AvisoDeAcao::PedirNoContexto("escada", "Energia restabelecida!", "DESCER", {});
    run(0.1);
    EXPECT_TRUE(shown("CLIMB DOWN"));
    EXPECT_FALSE(shown("GET OFF"));

    AvisoDeAcao::Pedir("VADAREZ: DESÇA DO VEÍCULO", "DESCER", {});
    run(0.1);
    EXPECT_TRUE(shown("GET OFF")) << "the plain entry, once no context is asked for";

    AvisoDeAcao::PedirNoContexto("escada", "Energia restabelecida!", "DESCER", {});
    // The language changes with the button already up and no new request made, so the banner has
    // to remember the context to translate again.
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Espanhol);
    run(0.1);
    EXPECT_TRUE(shown("BAJAR")) << "a change of language shows the context's own entry again";
    AvisoDeAcao::PedirNoContexto("sem entrada", "Energia restabelecida!", "PEGAR A ESCADA", {});
    run(0.1);
    EXPECT_TRUE(shown("TOMAR LA ESCALERA")) << "a context without its own entry falls back to the plain one";
}

// A banner hidden with the HUD while it showed lost its touches; when an offer brings it back after the HUD's pass of
// that frame, a finger that lands on the button it draws must press it.
TEST_F(ServicesTest, AButtonBackAfterTheHudWasHiddenAnswersTheFirstTap) {
    start();
    AvisoDeAcao::Dizer("Aula de moto iniciada");
    frame();
    AplicadorDoHud::Esconder(true);
    frame();
    AvisoDeAcao::Ocultar(true);
    AvisoDeAcao::Limpar();
    AplicadorDoHud::Esconder(false);
    AvisoDeAcao::Ocultar(false);
    frame(3);
    ASSERT_FALSE(AvisoDeAcao::Aparecendo());

    const Ref<Offerer> offerer = Offerer::make("school", AcaoNoLugar::Lugar);
    // Stops as soon as the banner is up, so the finger comes down as early as it can.
    ASSERT_TRUE(runUntil(AvisoDeAcao::Aparecendo, 1));
    const Vec2 button = shown("DO school")->uiRect()->screenRect().center();
    SimulatedInput::fingerDown(1, button);
    frame();
    SimulatedInput::fingerUp(1, button);
    frame(2);
    EXPECT_EQ(offerer->presses, 1);
}

TEST_F(ServicesTest, EveryActionIconHasItsArt) {
    for (const char* name :
         {"moto", "carro", "cavalo", "portao", "garagem", "vadarez", "viatura", "trabalho", "derrapar"})
        EXPECT_TRUE(IconesDeAcao::Carregar(name)) << name;
}

TEST_F(ServicesTest, TheLastJobToPointOwnsTheWaypointAndItsMarker) {
    start();
    Navegador::Apontar("Frutas", {10, 1.5f, 0}, Color::red(), "Waypoint - Entrega de Fruta");
    const int version = Navegador::Versao();
    // The same job pointing with the same label moves the target without changing Versao, so a job
    // can shift its goal by calling again.
    Navegador::Apontar("Frutas", {20, 1.5f, 0}, Color::red(), "Waypoint - Entrega de Fruta");
    EXPECT_EQ(Navegador::Versao(), version);
    frame();
    const Ref<Transform> ring = Find::byName("PointAção")->transform();
    EXPECT_TRUE(isNear(ring->position(), {20, 0.03f, 0}, 0.01f)) << "it stands on the ground";
    const float before = ring->eulerAngles().y;
    run(1);
    // One second turns the ring by 45 degrees. deltaAngle keeps the result right when the angle
    // passes 360 in between.
    EXPECT_NEAR(math::deltaAngle(before, ring->eulerAngles().y), 45, 1);

    const Ref<SceneObject> truck = put("Truck", {0, 0, 30});
    Navegador::ApontarObjeto("Carreto", truck->transform(), Color::red(), "Waypoint - Caminhão");
    // Frutas lost the waypoint when Carreto pointed, so its late clearing must leave Carreto's
    // target alone.
    Navegador::Limpar("Frutas");
    // The target is read from the object's transform as it moves, so the waypoint follows from z
    // 30 to 40 without another call.
    truck->transform()->setPosition({0, 0, 40});
    frame();
    EXPECT_TRUE(isNear(Navegador::Alvo(), {0, 0, 40}));
    EXPECT_FALSE(Find::byName("PointAção"));
    EXPECT_TRUE(isNear(Find::byName("PointIndicação")->transform()->position(), {0, 2.62f, 40}, 0.15f));

    Navegador::Limpar("Carreto");
    frame();
    // Searching inactive objects too shows that the marker is gone rather than switched off.
    EXPECT_FALSE(Find::byName("PointIndicação", Inactive::Include));
}

TEST_F(ServicesTest, APaymentIsCountedUpOnAnOverlayThatEndsByItself) {
    start();
    KelsaEconomia::Carteira::CreditarServico("entregaja", 1, 12345, "Test");
    run(1.5);
    EXPECT_TRUE(shown("TRABALHO CONCLUÍDO"));
    // At 1.5 seconds the count has not reached the full 12345 centavos; at 2.15 it has, and by
    // 4.65 the overlay is gone.
    EXPECT_FALSE(shown("+ R$ 123,45"));
    run(0.65);
    EXPECT_TRUE(shown("+ R$ 123,45"));
    run(2.5);
    EXPECT_FALSE(shown("TRABALHO CONCLUÍDO"));

    // The return value is how long the overlay lasts. The runs of 3 and 4 seconds below pass its
    // 6.5, so nothing is left over when the phone part begins.
    EXPECT_FLOAT_EQ(TelaDeConclusao::MostrarComSom("Title", "Line", "Extra", nullptr, Color::red()), 6.5f);
    run(3);
    EXPECT_TRUE(shown("Line"));
    EXPECT_EQ(shown("Title")->color(), Color::red());
    run(4);

    // The phone's own screen tells of the pay first; the overlay waits until it is put away.
    content::addPhone(*SceneObject::create("Sistemas"));
    frame(2);
    KelsaCelular::Celular::Instancia()->Abrir();
    KelsaEconomia::Carteira::CreditarServico("entregaja", 2, 500, "Test");
    run(3);
    EXPECT_FALSE(shown("TRABALHO CONCLUÍDO"));
    KelsaCelular::Celular::Instancia()->Fechar();
    run(1.5);
    EXPECT_TRUE(shown("TRABALHO CONCLUÍDO"));
}

// A celebration steps aside for the phone, the pause and the full screens that the player opens over it, and comes
// back after them.
TEST_F(ServicesTest, TheOverlayGivesWayToTheScreensOpenedOverIt) {
    start();
    content::addPhone(*SceneObject::create("Sistemas"));
    const Ref<KelsaEconomia::PainelDoBanco> banco = SceneObject::create("Banco")->add<KelsaEconomia::PainelDoBanco>();
    frame(2);
    const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
    using Acao = std::function<void()>;
    const Acao abrir = [&] { celular->Abrir(); };
    const Acao fechar = [&] { celular->Fechar(); };
    const Acao pausar = [] { KelsaControles::Pausa::Pausar(); };
    const Acao despausar = [] { KelsaControles::Pausa::Despausar(); };
    const Acao vestir = [] { KelsaPersonagem::TelaDoGuardaRoupa::Abrir(); };
    const Acao despir = [] { KelsaPersonagem::TelaDoGuardaRoupa::Instancia()->Fechar(); };
    const Acao entrar = [&] { banco->Abrir(); };
    const Acao sair = [&] { banco->Fechar(); };
    // Each pair opens and closes one screen: phone, pause, wardrobe, bank. A round starts its own
    // celebration and ends with it gone, so the next round does not see the last one's text.
    for (const auto& [cobrir, descobrir] :
         {std::pair{abrir, fechar}, std::pair{pausar, despausar}, std::pair{vestir, despir}, std::pair{entrar, sair}}) {
        TelaDeConclusao::MostrarComSom("MISSÃO CONCLUÍDA", "A MOTO DO VOZOZU ROVO", "", nullptr, std::nullopt);
        run(1.2);
        ASSERT_TRUE(shown("MISSÃO CONCLUÍDA"));
        cobrir();
        run(0.2);
        EXPECT_FALSE(shown("MISSÃO CONCLUÍDA"));
        EXPECT_FALSE(shown("A MOTO DO VOZOZU ROVO"));
        run(1);
        descobrir();
        run(0.3);
        EXPECT_TRUE(shown("MISSÃO CONCLUÍDA")) << "the rest of its time shows";
        run(5);
        EXPECT_FALSE(shown("MISSÃO CONCLUÍDA"));
    }
    // Shown while the phone is already open, it waits behind it from its first frame.
    abrir();
    run(0.5);
    TelaDeConclusao::MostrarComSom("MISSÃO CONCLUÍDA", "A MOTO DO VOZOZU ROVO", "", nullptr, std::nullopt);
    // Looking at every frame catches a title that flashes up only briefly.
    for (int i = 0; i < 90; i++) {
        frame();
        ASSERT_FALSE(shown("MISSÃO CONCLUÍDA")) << i;
    }
    fechar();
}

TEST_F(ServicesTest, AWorkRecordSurvivesARestartAndStartsEachDayAfresh) {
    FichaDeTrabalho before("Test.");
    EXPECT_EQ(std::pair(before.Avaliacao(), before.TaxaDeAceitacao()), std::pair(5.0f, 1.0f));
    // The negative amount must not lower the earnings: 100 + 200 gives the 300 read back after the
    // restart.
    for (const int centavos : {100, 200, -500}) before.ContarServico(centavos);
    before.ContarCancelamento();
    restartGame();

    FichaDeTrabalho after("Test.");
    EXPECT_EQ(after.GanhosDoDia(), 300);
    EXPECT_FLOAT_EQ(after.Avaliacao(), 3);
    Time::skipVirtual(24 * 3600);
    after.ContarServico(50);
    // A day later the day's earnings start again from 0 and take the 50, while the total goes from
    // 300 to 350.
    EXPECT_EQ(std::pair(after.GanhosDoDia(), after.GanhosTotais()), std::pair(50, 350));
}

TEST_F(ServicesTest, EachJobKeepsItsOwnRecord) {
    const std::pair<std::string, FichaDeTrabalho*> records[] = {
        {"KelsaEncomendas.perfil.", &KelsaEncomendas::EncomendasManager::Ficha()},
        {"KelsaCarreto.perfil.", &KelsaCarreto::CarretoManager::Ficha()},
        {"KelsaEletricista.perfil.", &KelsaEletricista::EletricistaManager::Ficha()},
    };
    // Amounts of 100, 200 and 300 tell the records apart. If two jobs shared a key prefix, its
    // count of services would be 2 and its total a sum.
    for (int i = 0; i < 3; ++i) records[i].second->ContarServico(100 * (i + 1));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Settings::getInt(records[i].first + "servicos", 0), 1) << records[i].first;
        EXPECT_EQ(Settings::getInt(records[i].first + "ganhostotais", 0), 100 * (i + 1)) << records[i].first;
    }
}

TEST_F(ServicesTest, OnlyReadyAppsInstallAndTheyStayInstalled) {
    EXPECT_TRUE(LojaDeEmpregos::Instalado(""));
    EXPECT_FALSE(LojaDeEmpregos::Instalar("mototaxi"));
    EXPECT_TRUE(LojaDeEmpregos::Instalar("entregaja"));
    // A second install returns false although the app is there, so false alone does not mean that
    // it is missing; Instalado tells that.
    EXPECT_FALSE(LojaDeEmpregos::Instalar("entregaja"));
    restartGame();
    EXPECT_EQ(Settings::getInt("KelsaTrabalhos.app.entregaja"), 1);
    EXPECT_TRUE(LojaDeEmpregos::Instalado("entregaja"));
}

TEST_F(ServicesTest, ACarriedItemHangsOnTheHandOfTheModelOnShow) {
    start();
    const Ref<PecaNoCorpo> item = SceneObject::create("Job")->add<PecaNoCorpo>();
    item->Mostrar(true);
    const auto animator = KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(KelsaPersonagem::JogadorAtivo::Objeto());
    EXPECT_TRUE(animator->bone(HumanBone::RightHand)->find("Peca - MaoDireita"));
    // Disabling the component is enough to take the item off, with no call to Mostrar(false).
    item->setEnabled(false);
    EXPECT_FALSE(item->Vestida());
}

// Sets up a van and a place for it in code, then takes the lock for Encomendas as a running job
// would. The lock is still held when lendVan returns; the tests release it to start the van's way
// out.
class WorkVehicleTest : public JobsTest {
protected:
    static Ref<SceneObject> lendVan(Vec3 where) {
        Resources::defineTemplate("VeiculosDeTrabalho/Van", [] { return SceneObject::create("Van"); });
        const auto spot = put("Spot", where)->add<VagaDeVeiculoDeTrabalho>();
        spot->Emprego = "Encomendas";
        spot->Modelo = "Van";
        Trabalhos::Tomar("Encomendas");
        return VeiculosDeTrabalho::Garantir("Encomendas");
    }
};

TEST_F(WorkVehicleTest, OnlyItsOwnJobMayUseIt) {
    start();
    const Ref<SceneObject> van = lendVan({5, 0, 0});
    EXPECT_EQ(VeiculosDeTrabalho::Garantir("Encomendas"), van);
    EXPECT_TRUE(isNear(van->transform()->position(), {5, 0, 0}));
    std::string reason;
    EXPECT_TRUE(VeiculosDeTrabalho::PodeUsar(van, reason));
    Trabalhos::Soltar("Encomendas");
    EXPECT_FALSE(VeiculosDeTrabalho::PodeUsar(van, reason));
    EXPECT_EQ(reason, "Esse veículo é do trabalho de Encomendas. Inicie esse trabalho para usar.");
    Trabalhos::Tomar("Frutas");
    // With another job running, the reason changes from starting Encomendas to finishing Frutas,
    // since that has to come first.
    EXPECT_FALSE(VeiculosDeTrabalho::PodeUsar(van, reason));
    EXPECT_EQ(reason, "Esse veículo é do trabalho de Encomendas. Termine o serviço de Frutas primeiro.");
}

TEST_F(WorkVehicleTest, AfterTheJobItGoesOnceFarOrLateButNeverWithThePlayerInIt) {
    start();
    const Ref<SceneObject> far = lendVan({40, 0, 0});
    run(1);
    // Distance alone does not remove the van while its job holds the lock. A reference to a
    // destroyed object tests false, which is how these checks see it go.
    EXPECT_TRUE(far);
    Trabalhos::Soltar("Encomendas");
    run(0.6);
    EXPECT_FALSE(far);

    const Ref<SceneObject> near = lendVan({20, 0, 0});
    Trabalhos::Soltar("Encomendas");
    // 890 frames of 0.1 are 89 seconds. At 20 the van is not far enough to go at once, so it waits
    // out a time limit that this run stops just short of.
    frame(890, 0.1);
    ASSERT_TRUE(near);
    const Ref<Transform> player = KelsaPersonagem::JogadorAtivo::Raiz();
    player->setParent(near->transform());
    // These 3 seconds pass the limit, but the player is now the van's child, which keeps it. Once
    // he is out, it goes within 0.6 seconds.
    frame(30, 0.1);
    ASSERT_TRUE(near);
    player->setParent(nullptr);
    run(0.6);
    EXPECT_FALSE(near);
}

TEST_F(WorkVehicleTest, ItsTemplateGoesOnceItHasLeftAndNoJobHasAskedForItAWhile) {
    start();
    const Ref<SceneObject> van = lendVan({40, 0, 0});
    const Ref<SceneObject> model = Resources::loadTemplate("VeiculosDeTrabalho/Van");
    Trabalhos::Soltar("Encomendas");
    // A job searching for work asks for it every frame.
    for (int i = 0; i < 240; ++i) {
        // Asking keeps the template loaded after the van itself has gone.
        VeiculosDeTrabalho::PreCarregar("Encomendas");
        frame();
    }
    EXPECT_FALSE(van);
    EXPECT_TRUE(model);
    run(VeiculosDeTrabalho::k_SemUsoPor + 1);
    EXPECT_FALSE(model);
    // The template is loaded again on demand, so dropping it costs no later loan. Nobody holds the
    // lock here, so Garantir does not depend on it.
    EXPECT_TRUE(VeiculosDeTrabalho::Garantir("Encomendas"));
}

} // namespace
