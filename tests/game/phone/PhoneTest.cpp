/*
 * Runs the whole phone in a simulated city: its banner and ring, the home screen's grid, the apps
 * and the photo tools. Most tests start a city, open an app by its type through the phone and let
 * frames pass, then look for words on the labels or for named objects in the scene. Some set a
 * manager's state directly to skip a wait; others send mouse, wheel and finger input to cover the
 * real path of a click or a drag. Delays matter throughout, since notices, fades and downloads
 * advance with the frames.
 */
#include "content/phone/Phone.h"
#include "content/player/Player.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "framework/minimap/HalvikMarksSystem.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/language/Idioma.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/electrician/EletricistaManager.h"
#include "game/jobs/map/MapaInterativo.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/LojaDeEmpregos.h"
#include "game/people/GerenteDoUberMoto.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/AppBanco.h"
#include "game/phone/apps/AppCamera.h"
#include "game/phone/apps/AppMapa.h"
#include "game/phone/apps/AppMensagens.h"
#include "game/phone/apps/AppParceiro.h"
#include "game/phone/apps/AppTrabalhos.h"
#include "game/phone/apps/dispatch/AppEletricista.h"
#include "game/phone/apps/music/AppSpotfile.h"
#include "game/phone/apps/music/EstiloDoSpotfile.h"
#include "game/phone/apps/ride/AppUberMoto.h"
#include "game/phone/photo/ArquivoDeFoto.h"
#include "game/phone/photo/CameraDrone.h"
#include "game/phone/photo/SelfieDoCelular.h"
#include "game/phone/shell/BotaoQueRepete.h"
#include "game/phone/shell/CelularJaVestido.h"
#include "game/phone/shell/CelularNq2.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "game/police/Habilitacao.h"
#include "game/vehicles/jet/TelaDoJet.h"
#include "game/workshop/stereo/SomAutomotivo.h"
#include "support/GameTest.h"

#include <filesystem>

namespace {

using namespace KelsaCelular;

// Gives each test its start, its clock and its ways of looking. The helpers are static and keep
// nothing between calls; they find the phone through its instance, so start or another city start
// with a phone has to come first.
class PhoneTest : public GameTest {
protected:
    static void start() {
        startInEmptyCity([] { content::addPhone(*SceneObject::create("Sistemas")); });
        pass(0.1f);
    }

    // Rounds to whole frames of 1/60 s, so pass(1.0f / 60) is exactly one frame and pass(0.05f) is
    // three.
    static void pass(float seconds) {
        for (int frame = 0; frame < math::roundToInt(seconds * 60); ++frame) Loop::frame(1.0 / 60);
    }

    // Finds the app even while it is inactive, opens the phone and then the app, and waits 18
    // frames for the opening. With the phone already open it serves to switch apps.
    template <class App> static Ref<App> open() {
        const Ref<App> app = Find::first<App>(Inactive::Include);
        Celular::Instancia()->Abrir();
        Celular::Instancia()->AbrirApp(Ref<AppDoCelular>(app));
        pass(0.3f);
        return app;
    }

    /// The home screen's icons that show, in order.
    static std::vector<Ref<UiRect>> homeIcons(const SceneObject& grid) {
        std::vector<Ref<UiRect>> icons;
        // Takes the children in their sibling order and skips those switched off themselves; the
        // grid's other children are told apart by the name.
        for (const Transform* child : grid.transform()->children())
            if (child->name().starts_with("Icone ") && child->object()->activeSelf())
                icons.push_back(child->get<UiRect>());
        return icons;
    }

    static bool shows(std::string_view words) {
        // Looks for part of a text on the active labels of the whole scene, not just of the open
        // app, so the words should be ones that appear nowhere else.
        return std::ranges::any_of(Find::all<Label>(),
                                   [&](const Ref<Label>& label) { return text::contains(label->text(), words); });
    }
};

TEST_F(PhoneTest, NoticesTakeTurnsOnTheBannerAndBadgeTheMessages) {
    start();
    KelsaTrabalhos::Avisos::Publicar("primeiro");
    KelsaTrabalhos::Avisos::Publicar("segundo");
    const Ref<Transform> botao = Celular::Instancia()->m_BotaoDeAbrir->transform();
    pass(0.1f);
    // The button shakes with the notice. The angle is taken as a difference from 0, because a
    // small turn to the left may read as nearly 360.
    EXPECT_GT(std::abs(math::deltaAngle(0, botao->localEulerAngles().z)), 0.01f);
    pass(2.1f);
    // After 2.2 s the shaking is over, while the first notice is still up; by 2.7 s the second has
    // replaced it.
    EXPECT_EQ(botao->localEulerAngles().z, 0);
    EXPECT_TRUE(shows("primeiro"));
    pass(0.5f);
    EXPECT_TRUE(shows("segundo"));
    pass(2.5f);
    EXPECT_FALSE(shows("segundo"));
    // The banner is empty again but the messages stay unread, so the badge outlives the banner
    // until the app is opened.
    EXPECT_TRUE(Find::first<AppMensagens>(Inactive::Include)->TemAviso());
    EXPECT_FALSE(open<AppMensagens>()->TemAviso());
}

TEST_F(PhoneTest, NewsOfAJobThatIsOverNeverReachesTheBanner) {
    using KelsaTrabalhos::Avisos;
    start();
    const Celular& celular = *Celular::Instancia();
    std::vector<std::string> vistos;
    // Steps frame by frame and notes each new text while the banner is up, so even a notice shown
    // for a single frame would be caught. Only the last entry is compared, so a text that came
    // back later would be listed twice.
    const auto olhar = [&](float segundos) {
        for (int frame = 0; frame < math::roundToInt(segundos * 60); ++frame) {
            Loop::frame(1.0 / 60);
            const std::string& texto = celular.m_TextoDoAviso->text();
            if (celular.m_Aviso->activeSelf() && (vistos.empty() || vistos.back() != texto)) vistos.push_back(texto);
        }
    };

    Avisos::Publicar("Você está online.");
    Avisos::Publicar("Nova entrega disponível.", "EntregaJa");
    Avisos::Publicar("Vaga na garagem", "Garagem");
    Avisos::Publicar("Pedido retirado. Siga até o cliente.", "EntregaJa");
    olhar(1);
    // After 1 s the first notice is still up and both delivery notices are waiting. They go
    // together by their subject, while the one from the garage keeps its place in the queue.
    Avisos::Retirar("EntregaJa");
    Avisos::Publicar("+ R$ 230,00 recebido.");
    // Long enough for the three that remain to take their turns.
    olhar(8);
    EXPECT_EQ(vistos, (std::vector<std::string>{"Você está online.", "Vaga na garagem", "+ R$ 230,00 recebido."}));

    // One on the banner already leaves at once, and the next takes its place.
    vistos.clear();
    Avisos::Publicar("Você chegou ao cliente.", "EntregaJa");
    Avisos::Publicar("Você está offline.");
    olhar(0.5f);
    // This time the subject is on the banner itself. The half second that follows is shorter than
    // a notice's normal turn, so the next one can appear in it only if the first was cut short.
    Avisos::Retirar("EntregaJa");
    olhar(0.5f);
    EXPECT_EQ(vistos, (std::vector<std::string>{"Você chegou ao cliente.", "Você está offline."}));
}

TEST_F(PhoneTest, TheRingIsTwoBeepsAFifthApart) {
    const Asset<SoundClip> toque = Celular::GerarToque();
    ASSERT_EQ(toque->channels(), 1);
    ASSERT_EQ(toque->sampleRate(), 44100);
    // Half a second at 44100 samples a second.
    ASSERT_EQ(toque->frames(), 22050);
    const std::span<const float> amostras = toque->samples();
    // Each beep's pitch shows in how often it crosses zero.
    const auto cruzamentos = [&](float de, float ate) {
        int vezes = 0;
        // Starts one sample late because each sample is compared with the one before it; a change
        // of sign counts as a crossing.
        for (int i = int(de * 44100) + 1; i < int(ate * 44100); ++i)
            vezes += (amostras[i - 1] < 0) != (amostras[i] < 0);
        return vezes;
    };
    // A wave crosses zero twice in a period, so 1046 Hz over 0.12 s gives about 251 crossings and
    // 1568 Hz over 0.14 s about 439. The two pitches stand as 3 to 2, a fifth.
    EXPECT_NEAR(cruzamentos(0, 0.12f), 2 * 1046 * 0.12f, 3);
    EXPECT_NEAR(cruzamentos(0.18f, 0.32f), 2 * 1568 * 0.14f, 3);
    float maior = 0;
    for (int i = 0; i < std::ssize(amostras); ++i) {
        const float t = float(i) / 44100;
        // The gap between the beeps and the tail after them must be exactly silent; a millisecond
        // at the end of each beep is left out of the check.
        if ((t > 0.121f && t < 0.18f) || t > 0.321f) {
            EXPECT_EQ(amostras[i], 0) << t;
        }
        maior = std::max(maior, std::abs(amostras[i]));
    }
    EXPECT_NEAR(maior, 0.3f, 0.01f);
}

TEST_F(PhoneTest, AStepButtonActsOnceForATapAndFasterAndFasterWhileHeld) {
    start();
    Celular::Instancia()->Abrir();
    int passos = 0;
    const Ref<Picture> fundo =
        PecasDoMolejo::Imagem("Passo", Celular::Instancia()->AreaDosApps().get(), 0, 0, 50, 50, Color::white());
    // The step is passed together with the picture it belongs to; the test counts its calls.
    const Ref<Button> botao = PecasDoMolejo::BotaoDePasso(fundo, {fundo, [&] { ++passos; }});
    const Ref<BotaoQueRepete> repete = fundo->get<BotaoQueRepete>();
    PointerEvent dedo;
    const auto segurar = [&](float segundos) {
        repete->onPress(dedo);
        // Fine steps, so that the count follows the schedule and not the frames.
        for (int passo = 0; passo < math::roundToInt(segundos * 1000); ++passo) Loop::frame(1.0 / 1000);
        repete->onRelease(dedo);
        // The press and the release go straight to the component, so the click that ends a real
        // tap is raised by hand. It brings the tap's single step and has to add nothing after a
        // hold.
        botao->clicked.raise();
    };
    segurar(0.1f);
    EXPECT_EQ(passos, 1);
    // Repeats at 0.45, 0.57, 0.672, 0.759, 0.832, 0.895, 0.948 and 0.994 s; the release adds nothing.
    passos = 0;
    segurar(1.02f);
    // The gaps shrink to about 0.85 of the one before: 0.12, 0.102, 0.087 and so on. By that
    // pattern a ninth repeat would fall near 1.03 s, just after the release at 1.02 s.
    EXPECT_EQ(passos, 8);
    passos = 0;
    // A tap after a hold must count again, so the hold may not leave its click-swallowing state
    // behind.
    segurar(0.1f);
    EXPECT_EQ(passos, 1);
}

TEST_F(PhoneTest, AnInstalledAppGetsItsIconAndKeepsItAfterARestart) {
    start();
    Celular::Instancia()->Abrir();
    EXPECT_FALSE(Find::byName("Icone EntregaJá"));
    KelsaTrabalhos::LojaDeEmpregos::Instalar("entregaja");
    // The phone is open during the installation, and the icon must appear without a frame passing
    // or a reopening.
    EXPECT_TRUE(Find::byName("Icone EntregaJá"));
    restartGame();
    start();
    Celular::Instancia()->Abrir();
    EXPECT_TRUE(Find::byName("Icone EntregaJá"));
    // The restart must not leave a second copy of an app beside the first.
    EXPECT_EQ(Find::all<AppUberMoto>(Inactive::Include).size(), 1u);
}

TEST_F(PhoneTest, TheRideAppFollowsItsManager) {
    using namespace KelsaUber;
    start();
    // The city brings its own controller.
    const Ref<GerenteDoUberMoto> manager = GerenteDoUberMoto::Instancia();
    ASSERT_TRUE(manager);
    const Ref<AppUberMoto> app = open<AppUberMoto>();
    EXPECT_TRUE(shows("SEM HABILITAÇÃO"));

    // The ride is put into the manager by hand instead of waiting for an offer. The deadline lies
    // 25 s ahead, so the offer is still open when the app is read 0.3 s later.
    manager->m_Corrida = std::make_shared<CorridaDeMoto>(CorridaDeMoto{.Passageiro = "Ana", .EstrelasFinais = 5});
    manager->m_Estado = EstadoDaCorrida::Oferta;
    manager->m_OfertaAte = Time::now() + 25;
    pass(0.3f);
    EXPECT_TRUE(shows("NOVA CORRIDA") && app->TemAviso());

    manager->m_Estado = EstadoDaCorrida::Concluida;
    // Keeps the finished ride on the screen past the next check, before the manager moves on.
    manager->m_VoltarEm = Time::now() + 6;
    pass(0.3f);
    EXPECT_TRUE(shows("CORRIDA CONCLUÍDA"));
    EXPECT_TRUE(shows("Ana: \"Viagem perfeita, piloto top!\""));

    const CorridaDeMoto ride{.Reportes = {{"a", 1}, {"b", 0.5f}, {"c", 2}}};
    // The latest complaints come first, from the end of the list, and not the heaviest: b with 0.5
    // is shown while a with 1 is left to the count of the rest.
    EXPECT_EQ(AppUberMoto::ListaDeReportes(ride, 2), "- c  (-2)\n- b  (-0,5)\n+ 1 reclamação(ões)");
}

TEST_F(PhoneTest, TheRideOffersDistanceToThePickUpReadsAsEachLanguageSaysIt) {
    using namespace KelsaUber;
    using KelsaIdioma::Lingua;
    start();
    const Ref<GerenteDoUberMoto> manager = GerenteDoUberMoto::Instancia();
    ASSERT_TRUE(manager);
    // Below a kilometre the metres are whole; above it there is one decimal, with a comma in
    // Spanish and a point in English. English also turns the phrase around.
    const std::tuple<float, Lingua, const char*> cases[] = {
        {441, Lingua::Portugues, "a 441 m"},  {441, Lingua::Espanhol, "a 441 m"},
        {441, Lingua::Ingles, "441 m away"},  {1234, Lingua::Ingles, "1.2 km away"},
        {1234, Lingua::Espanhol, "a 1,2 km"},
    };
    for (const auto& [metres, language, reads] : cases) {
        KelsaIdioma::Idioma::Mudar(language);
        open<AppUberMoto>();
        // Each case passes through the searching state first, so that the offer which follows is a
        // change for the app and not the one it already shows.
        manager->m_Estado = EstadoDaCorrida::Procurando;
        pass(0.3f);
        manager->m_Corrida = std::make_shared<CorridaDeMoto>(CorridaDeMoto{.MetrosAteEmbarque = metres});
        manager->m_Estado = EstadoDaCorrida::Oferta;
        manager->m_OfertaAte = Time::now() + 25;
        pass(0.3f);
        const auto labels = Find::all<Label>();
        const auto distance = std::ranges::find(labels, "DistEmbarque", [](const Ref<Label>& l) { return l->name(); });
        ASSERT_NE(distance, labels.end());
        // Compares the text as shown, after translation, rather than the one the label was given.
        EXPECT_EQ((*distance)->shownText(), reads) << metres;
    }
}

TEST_F(PhoneTest, TheRideOffersNewsLeavesTheOpenPhoneOnceTheOfferIsAnswered) {
    using namespace KelsaUber;
    startInCity();
    // Without a licence the ride app turns him away, so the pass comes before going online.
    KelsaAutoEscola::Habilitacao::Aprovar(KelsaAutoEscola::TipoDeAula::Moto, 95);
    const Ref<GerenteDoUberMoto> manager = GerenteDoUberMoto::Instancia();
    ASSERT_TRUE(manager);
    open<AppUberMoto>();
    const Celular& celular = *Celular::Instancia();
    const auto naFaixa = [&](std::string_view texto) {
        return celular.m_Aviso->activeSelf() && celular.m_TextoDoAviso->text().starts_with(texto);
    };
    // Accepted, refused or let go, the offer's news goes at once; the next notice takes its place.
    const std::pair<void (GerenteDoUberMoto::*)(), const char*> respostas[] = {
        {&GerenteDoUberMoto::Aceitar, "Corrida aceita"},
        {&GerenteDoUberMoto::Recusar, "Corrida recusada."},
        {&GerenteDoUberMoto::FicarOffline, "Você está offline."}};
    for (const auto& [responder, depois] : respostas) {
        manager->FicarOnline();
        // Waits at most 12 s and looks after every frame, so the answer is given soon after the
        // notice has come up.
        for (int i = 0; i < 12 * 60 && !naFaixa("Vode Vova: nova corrida"); ++i) pass(1.0f / 60);
        ASSERT_TRUE(naFaixa("Vode Vova: nova corrida")) << depois;
        pass(0.3f);
        ((*manager).*responder)();
        // A notice normally stays for more than two seconds. Seeing the next one after 0.6 s shows
        // that the offer's own was withdrawn and did not just run out.
        pass(0.6f);
        EXPECT_TRUE(naFaixa(depois)) << celular.m_TextoDoAviso->text();
        // Brings the manager back to the same state after any of the three answers, and the pause
        // lets the remaining notices pass before the next round.
        manager->FicarOffline();
        pass(3);
    }
}

TEST_F(PhoneTest, TheElectriciansAlertWaitsOnThePhoneForItsAcceptAndRefuseButtons) {
    using namespace KelsaEletricista;
    startInCity();
    const Ref<EletricistaManager> manager = EletricistaManager::Instancia();
    ASSERT_TRUE(manager);
    // With the shortest and longest wait both at 2 s the alert comes at a known time.
    manager->m_EsperaMinimaDoAlerta = manager->m_EsperaMaximaDoAlerta = 2;
    const Ref<AppEletricista> app = open<AppEletricista>();
    // Through the app's own shift button: off, and on again for alerts.
    for (int i = 0; i < 2; ++i) {
        app->m_BotaoDeTurno->click();
        pass(0.2f);
    }
    ASSERT_EQ(manager->Estado(), EstadoDoEletricista::Searching);
    // Waits up to 8 s for the alert and then 3 s more, so an offer that vanished by itself counts
    // as a failure. The app's badge and its text must agree with the manager.
    const auto offered = [&] {
        for (int i = 0; i < 8 * 60 && manager->Estado() != EstadoDoEletricista::OfferAvailable; ++i) pass(1.0f / 60);
        // Still there a few seconds on, for the player to answer.
        pass(3);
        return manager->Estado() == EstadoDoEletricista::OfferAvailable && app->TemAviso() && shows("postes");
    };
    ASSERT_TRUE(offered());
    app->m_BotaoRecusar->click();
    pass(0.2f);
    EXPECT_EQ(manager->Estado(), EstadoDoEletricista::Searching);
    // Shortens the rest that follows a refusal, so that the second alert also comes within the
    // wait of `offered`.
    manager->m_DescansoAoRecusar = 1;
    manager->FicarOffline();
    manager->FicarOnline();
    ASSERT_TRUE(offered());
    app->m_BotaoAceitar->click();
    pass(0.2f);
    EXPECT_EQ(manager->Estado(), EstadoDoEletricista::GoingToCompany);
    EXPECT_TRUE(shows("VÁ ATÉ A COMPANHIA"));
    EXPECT_TRUE(shows("0 de 3"));
    // The shift's count in English reads in English.
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Ingles);
    // The app is closed and opened again, so that its page is filled in the new language.
    Celular::Instancia()->FecharOApp(false);
    open<AppEletricista>();
    EXPECT_TRUE(shows("0 of 3"));
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Portugues);
}

TEST_F(PhoneTest, TheFinancingCardComesWithItsFlag) {
    // Set before the start, so that the bank app is built with the flag already on.
    KelsaBoot::ProximaAtualizacao::Financiamento = true;
    start();
    open<AppBanco>();
    EXPECT_TRUE(shows("FINANCIE MOTO OU CARRO"));
    // The financing card is not an addition: the account action is absent while it is there.
    EXPECT_FALSE(Find::byName("Acao Conta"));
}

TEST_F(PhoneTest, TheSelfieTakesAPhotoAndGivesTheMainCameraBack) {
    startInCity();
    pass(0.5f);
    const Ref<AppCamera> app = open<AppCamera>();
    EXPECT_TRUE(SelfieDoCelular::Ativa());
    // The selfie has its own view, so the main camera draws no layer while the app is open.
    EXPECT_EQ(Camera::main()->layerMask, 0u);
    pass(0.5f);
    app->Disparar();
    pass(0.5f);
    EXPECT_TRUE(shows("Foto salva: " + ArquivoDeFoto::Pasta()));

    // Closes the app in the same frame as the shot. The photo is then still under way, and the
    // main camera and the phone's canvas have to come back all the same.
    app->Disparar();
    Celular::Instancia()->FecharOApp(false);
    EXPECT_FALSE(SelfieDoCelular::Ativa());
    EXPECT_NE(Camera::main()->layerMask, 0u);
    EXPECT_TRUE(Celular::Instancia()->get<Canvas>()->enabled());
}

TEST_F(PhoneTest, TheCameraNamesOnlyAPhotoThatWasWritten) {
    startInCity();
    pass(0.5f);
    // A file where the photo folder belongs makes the selfie fail, and the camera falls back to the whole screen.
    std::filesystem::remove_all(ArquivoDeFoto::Pasta());
    // Takes the folder's name for a plain file, so that no photo can be stored beneath it.
    Files::writeText(ArquivoDeFoto::Pasta(), "x");
    const Ref<AppCamera> app = open<AppCamera>();
    pass(0.5f);
    app->Disparar();
    pass(0.5f);
    std::string nome;
    for (const Ref<Label>& label : Find::all<Label>())
        if (text::contains(label->text(), "Foto salva: ")) nome = text::replace(label->text(), "Foto salva: ", "");
    // Without this, a missing caption would let the checks below speak about an empty name.
    ASSERT_FALSE(nome.empty());
    // The fallback names the file alone, without a folder, and that file must really exist in the
    // data folder.
    EXPECT_EQ(Files::nameOf(nome), nome);
    EXPECT_TRUE(Files::exists(Files::dataPath(nome)));
}

// The camera's icon is hidden, so no tour of the screens reaches its caption.
TEST_F(PhoneTest, TheCameraCaptionKeepsToItsLineInEveryLanguage) {
    start();
    const Ref<AppCamera> app = open<AppCamera>();
    using namespace KelsaIdioma;
    for (const Lingua lingua : k_Linguas) {
        Idioma::Mudar(lingua);
        for (const char* legenda : {"Toque para fotografar", "Foto salva", "Não consegui salvar a foto."}) {
            app->m_Legenda->setText(legenda);
            // Lays the text out at once, with no frame in between, so that the glyphs belong to
            // the caption and language just set.
            Layout::settleAll();
            const Rect box = app->m_Legenda->rect();
            // An empty glyph list would make the loop below pass without checking anything.
            ASSERT_FALSE(app->m_Legenda->glyphs().empty());
            for (const PlacedGlyph& glyph : app->m_Legenda->glyphs()) {
                // The advance is relative to the font size, so it is scaled before it is added to
                // the pen's place. Two units of overhang are allowed on either side.
                const float right = glyph.pen.x + glyph.character.glyph.advance * glyph.size;
                EXPECT_GE(glyph.pen.x, box.x - 2) << Idioma::CodigoDe(lingua) << ": " << app->m_Legenda->shownText();
                EXPECT_LE(right, box.xMax() + 2) << Idioma::CodigoDe(lingua) << ": " << app->m_Legenda->shownText();
            }
        }
    }
    Idioma::Mudar(Lingua::Portugues);
}

TEST_F(PhoneTest, PhotoModeGivesBackTimeFogAndScreens) {
    startInCity();
    pass(0.5f);
    const Ref<CameraDrone> drone = Find::first<CameraDrone>();
    const Ref<Canvas> phone = Celular::Instancia()->get<Canvas>();
    // A copy, not a reference, as the current fog is about to be changed.
    const Fog fog = Environment::current().fog;
    drone->Entrar();
    drone->SetNevoa(0.03f);
    pass(0.1f);
    // Frames still run here; it is the game's time that stands at 0.
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_EQ(Environment::current().fog.density, 0.03f);
    EXPECT_FALSE(phone->enabled());

    drone->Sair();
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_EQ(Environment::current().fog.density, fog.density);
    EXPECT_EQ(Environment::current().fog.mode, fog.mode);
    EXPECT_TRUE(phone->enabled());

    // A time scale that somebody else set meanwhile is his to keep; switching the freeze off gives time back at once.
    drone->Entrar();
    // On leaving, the mode gives time back only if the scale is still the 0 it set itself; 0.5 is
    // not, so it stays.
    Time::setScale(0.5f);
    drone->Sair();
    EXPECT_EQ(Time::scale(), 0.5f);
    // Back to normal before the next entry, which would otherwise take 0.5 as the scale to return
    // to.
    Time::setScale(1);
    drone->Entrar();
    drone->SetCongelarOJogo(false);
    EXPECT_EQ(Time::scale(), 1);
    // The freeze can be switched both ways while the mode is open, and leaving afterwards still
    // restores 1.
    drone->SetCongelarOJogo(true);
    EXPECT_EQ(Time::scale(), 0);
    drone->Sair();
    EXPECT_EQ(Time::scale(), 1);
}

// Under the black curtain that hides a move, the photo mode's button goes with the rest of the picture and its key
// opens nothing; it comes back as the curtain lifts.
TEST_F(PhoneTest, PhotoModeGivesWayToTheBlackCurtain) {
    startInCity();
    pass(0.5f);
    const Ref<CameraDrone> drone = Find::first<CameraDrone>();
    const auto botao = [] { return Find::byName("Botao DRONE"); };
    ASSERT_TRUE(botao());
    const Ref<KelsaJet::TelaDoJet> tela = KelsaJet::TelaDoJet::Garantir();
    tela->startRoutine(tela->Cortina(1, 0.35f));
    // At 0.1 s of a fade that takes 0.35 s the screen is not yet black, but the button must
    // already be gone.
    pass(0.1f);
    EXPECT_FALSE(botao()) << "hidden while it darkens";
    // Half a second in all, so the curtain is now fully closed and stays so.
    pass(0.4f);
    EXPECT_FALSE(botao());
    // Called directly, as the key would do, so the refusal has to lie in Entrar and not just in
    // the hidden button.
    drone->Entrar();
    EXPECT_FALSE(CameraDrone::Aberta()) << "nothing to photograph behind it";
    tela->startRoutine(tela->Cortina(0, 0.45f));
    pass(0.6f);
    EXPECT_TRUE(botao());
}

TEST_F(PhoneTest, PhotosNeverReplaceOneAnotherAndFailuresAreReported) {
    const Image photo(4, 4);
    EXPECT_EQ(Files::nameOf(*ArquivoDeFoto::Gravar(photo, "foto.png")), "foto.png");
    const std::string second = *ArquivoDeFoto::Gravar(photo, "foto.png");
    // A taken name gets a number before its ending, counted from 2.
    EXPECT_EQ(Files::nameOf(second), "foto_2.png");
    // The last argument is the folder to write to. It is given the path of an existing file, so
    // the writing must fail, and the empty result tells of it.
    EXPECT_FALSE(ArquivoDeFoto::Gravar(photo, "foto.png", second));
}

TEST_F(PhoneTest, AnImportDeletesOnlyThePickersOwnCopy) {
    const std::string folder = Files::cachePath("importar_audio");
    const std::string copy = folder + "/copy.mp3";
    // This folder's name starts with the whole name of the picker's folder, so comparing paths by
    // their first letters would wrongly take it in.
    const std::string own = folder + "_outro/own.mp3";
    for (const std::string& file : {copy, own}) {
        Files::createFolder(Files::folderOf(file));
        Files::writeText(file, "x");
    }
    // A link inside the picker's folder that leads out of it: the path looks right until it is
    // resolved.
    std::filesystem::create_directory_symlink(folder + "_outro", folder + "/link");
    // Four spellings for two files: the copy, then the user's own file directly, through "..", and
    // through the link. Only the first may be deleted.
    for (const std::string& path : {copy, own, folder + "/../importar_audio_outro/own.mp3", folder + "/link/own.mp3"})
        AppSpotfile::ApagarACopia(path);
    EXPECT_FALSE(Files::exists(copy));
    EXPECT_TRUE(Files::exists(own));
}

TEST_F(PhoneTest, TheHomeGridShrinksPastTwelveIconsAndClosesItsGaps) {
    start();
    Celular::Instancia()->Abrir();
    pass(0.3f);
    const Ref<SceneObject> grid = Find::byName("Grade dos apps");
    ASSERT_TRUE(grid);
    const auto shown = [&] { return homeIcons(*grid); };
    const Ref<UiRect> scrolled = grid->transform()->parent()->get<UiRect>();
    const Ref<UiRect> home = scrolled->parentRect();
    // The home screen is laid out on a width of 549 units, and s turns those into the actual ones.
    const float s = home->width() / 549;
    // The scrolled window reaches at most 887 units down, or less on a shorter screen.
    const float window = std::min(887 * s, home->height());
    // On the home screen, whose title the scrolled window starts below.
    const auto place = [&](size_t k, float e) {
        return Vec2(120 * s * (1 - e) / 2 + (47 + 169 * float(k % 3)) * s, -(104 * s + e * 195 * s * float(k / 3)));
    };
    // An icon's place is relative to the scrolled window, so the window's own place is added to
    // compare it with the home screen.
    const auto onHome = [&](const Ref<UiRect>& icon) { return icon->position() + scrolled->position(); };
    // Twelve icons to begin with, which fit at full size.
    // The bike tuning apps', the drone's and the missions' icons go too, as they come.
    for (const char* icone :
         {"Icone CNH Digital", "Icone Gás e Freio", "Icone 1ª Pessoa", "Icone Molejo", "Icone Drone", "Icone Missões"})
        if (const Ref<SceneObject> achado = Find::byName(icone)) destroyNow(achado.get());
    KelsaTrabalhos::LojaDeEmpregos::Instalar("encomendas");
    pass(1.0f / 60);
    // The layout below assumes exactly twelve, so a new icon in the game shows up here and has to
    // be taken out in the list above.
    ASSERT_EQ(shown().size(), 12u);
    for (size_t k = 0; k < 12; ++k) {
        EXPECT_EQ(shown()[k]->transform()->localScale().x, 1);
        EXPECT_LT(distance(onHome(shown()[k]), place(k, 1)), 0.01f) << k;
    }

    KelsaTrabalhos::LojaDeEmpregos::Instalar("entregaja");
    pass(1.0f / 60);
    const auto thirteen = shown();
    ASSERT_EQ(thirteen.size(), 13u);
    // As far as the rows with their names and the grid's foot fit the window.
    const float e = std::clamp((window - 104 * s - 18 * s) / (195 * s * 4 + 172 * s), 0.8f, 1.0f);
    EXPECT_LT(e, 1);
    EXPECT_NEAR(thirteen[12]->transform()->localScale().x, e, 1e-5f);
    EXPECT_LT(distance(onHome(thirteen[12]), place(12, e)), 0.01f);
    const float content = 18 * s + (120 * s + 52 * s) * e + 104 * s + 195 * s * 4 * e;
    // The same sum as for e, taken the other way: at the smallest scale the rows may still be too
    // tall, and only then does the grid scroll. One unit of rounding is allowed.
    EXPECT_EQ(grid->transform()->parent()->get<ScrollView>()->vertical, content > window + 1);

    // An icon that goes away leaves no hole, in the very next frame.
    thirteen[1]->object()->setActive(false);
    pass(1.0f / 60);
    ASSERT_EQ(shown().size(), 12u);
    // Back at twelve, the grid returns to full size, and the icons after the hidden one each move
    // up a place.
    for (size_t k = 0; k < 12; ++k) EXPECT_LT(distance(onHome(shown()[k]), place(k, 1)), 0.01f) << k;
    // The window itself has to rest right under the title again, not where a longer grid left it.
    EXPECT_NEAR(scrolled->position().y, -104 * s, 0.01f);
}

// The rows reach down under the back bar: the wheel, a finger's drag and a mouse's drag each bring the last one up
// whole, and a drag back the first.
TEST_F(PhoneTest, TheJobsListScrollsByTheWheelAndByADragOfAFingerOrTheMouse) {
    start();
    open<AppTrabalhos>();
    const Ref<SceneObject> list = Find::byName("App Trabalhos/Lista");
    ASSERT_TRUE(list);
    const Ref<ScrollView> scroll = list->get<ScrollView>();
    const Ref<UiRect> last = Find::byName("App Trabalhos/Lista/Janela/Conteudo/Linha 2")->get<UiRect>();
    const Ref<UiRect> first = Find::byName("App Trabalhos/Lista/Janela/Conteudo/Linha 0")->get<UiRect>();
    // Whole means inside the view from top to bottom, with half a pixel for rounding; the sides
    // are not looked at.
    const auto whole = [&](const Ref<UiRect>& row) {
        const Rect r = row->screenRect(), view = scroll->viewport()->screenRect();
        return r.y >= view.y - 0.5f && r.yMax() <= view.yMax() + 0.5f;
    };
    const Rect area = list->get<UiRect>()->screenRect();
    const Vec2 middle = area.center();
    ASSERT_TRUE(whole(first));
    // The last row must start out cut off, or the scrolling below would prove nothing.
    ASSERT_FALSE(whole(last));

    // The wheel acts on what lies under the pointer, so the mouse goes onto the list first.
    SimulatedInput::moveMouse(middle);
    pass(0.1f);
    for (int notch = 0; notch < 6; ++notch) {
        SimulatedInput::turnWheel(-1);
        pass(1.0f / 60);
    }
    pass(0.5f);
    EXPECT_TRUE(whole(last)) << "by the wheel";

    // One routine for both kinds of drag, so that finger and mouse cover the same way in ten steps
    // of a frame each. A positive distance moves the list's content up.
    const auto dragBy = [&](float dy, bool finger) {
        const Vec2 end = middle + Vec2(0, dy);
        if (finger)
            SimulatedInput::fingerDown(1, middle);
        else
            SimulatedInput::mouseButton(MouseButton::Left, true);
        pass(1.0f / 60);
        for (int step = 1; step <= 10; ++step) {
            const Vec2 at = lerp(middle, end, float(step) / 10);
            finger ? SimulatedInput::fingerMove(1, at) : SimulatedInput::moveMouse(at);
            pass(1.0f / 60);
        }
        finger ? SimulatedInput::fingerUp(1, end) : SimulatedInput::mouseButton(MouseButton::Left, false);
        // Gives the list time to come to rest before its rows are measured.
        pass(1.0f);
        // The next mouse drag starts from where the pointer stands, so it goes back to the middle
        // once the button is up.
        if (!finger) SimulatedInput::moveMouse(middle);
        pass(1.0f / 60);
    };
    const float far = area.height * 0.6f;
    // The wheel left the list at its end, so the first drag goes back. The four drags build on one
    // another and cannot be reordered.
    dragBy(-far, true);
    EXPECT_TRUE(whole(first) && !whole(last)) << "a finger's drag back to the top";
    dragBy(far, true);
    EXPECT_TRUE(whole(last)) << "by a finger's drag";
    dragBy(-far, false);
    EXPECT_TRUE(whole(first) && !whole(last)) << "a mouse's drag back to the top";
    dragBy(far, false);
    EXPECT_TRUE(whole(last)) << "by a mouse's drag";
}

// At a small and a large window, a drag that starts on a row's button and ends on it or on another leaves every job
// as it was; a click on each row's button, scrolled into view, downloads that job's app.
TEST_F(PhoneTest, TheJobsListsDragsClickNoRowAndEachRowsButtonTakesAClick) {
    using KelsaTrabalhos::LojaDeEmpregos;
    start();
    const Vec2 kept = Window::size();
    for (const Vec2i size : {Vec2i(640, 360), Vec2i(1280, 720)}) {
        Window::setSize(size.x, size.y);
        // The first window size ends with the ready jobs installed, so each size starts by
        // removing them all.
        for (int i = 0; i < LojaDeEmpregos::Quantos(); ++i) LojaDeEmpregos::Desinstalar(LojaDeEmpregos::Ler(i).Id);
        open<AppTrabalhos>();
        pass(0.2f);
        const std::string at = std::to_string(size.x) + "x" + std::to_string(size.y);
        const Ref<ScrollView> scroll = Find::byName("App Trabalhos/Lista")->get<ScrollView>();
        // Looks the button up at every call, so that a row rebuilt after a scroll or a download is
        // not measured through an old reference.
        const auto button = [](int row) {
            return Find::byName("App Trabalhos/Lista/Janela/Conteudo/Linha " + std::to_string(row) + "/Botao")
                ->get<UiRect>();
        };
        // Returns the names rather than a count, so that a failure says which job was downloaded.
        const auto installed = [] {
            std::string ids;
            for (int i = 0; i < LojaDeEmpregos::Quantos(); ++i)
                if (LojaDeEmpregos::Instalado(LojaDeEmpregos::Ler(i).Id)) ids += LojaDeEmpregos::Ler(i).Id + " ";
            return ids;
        };
        // The rows hide less than a tenth of the view: a short drag scrolls them under a pointer that stays on the
        // button it pressed, and one the other way at the top moves nothing and comes back onto it.
        const float step = scroll->viewport()->screenRect().height * 0.08f;
        // These are offsets from the press, not single moves. The first way ends one step up; the
        // second goes the other way and returns to 0.
        for (const std::vector<float>& way :
             {std::vector<float>{step / 4, step / 2, step * 3 / 4, step}, {-step / 2, -step, -step / 2, 0}}) {
            scroll->setVerticalFraction(1);
            pass(0.1f);
            const Vec2 from = button(0)->screenRect().center();
            SimulatedInput::moveMouse(from);
            pass(1.0f / 15);
            SimulatedInput::mouseButton(MouseButton::Left, true);
            pass(1.0f / 15);
            for (const float dy : way) {
                SimulatedInput::moveMouse(from + Vec2(0, dy));
                pass(1.0f / 15);
            }
            // If the pointer had left the button, no click could follow in any case and the test
            // would show nothing.
            ASSERT_TRUE(button(0)->screenRect().contains(from + Vec2(0, way.back()))) << at;
            SimulatedInput::mouseButton(MouseButton::Left, false);
            // Long enough for a download to finish, so a wrong click would be seen in the list of
            // installed jobs.
            pass(6);
            EXPECT_EQ(installed(), "") << at << " after a drag of " << way.size() << " moves";
        }
        for (int row = 0; row < LojaDeEmpregos::Quantos(); ++row) {
            // A job that is not ready cannot be downloaded, so its button is left out.
            if (!LojaDeEmpregos::Ler(row).Pronto) continue;
            scroll->reveal(*button(row));
            pass(0.1f);
            const Rect shown = button(row)->screenRect();
            const Rect view = scroll->viewport()->screenRect();
            // A button partly outside the view could not be clicked at its centre with certainty,
            // so reveal is checked before the click.
            ASSERT_TRUE(shown.y >= view.y - 0.5f && shown.yMax() <= view.yMax() + 0.5f) << at << " row " << row;
            SimulatedInput::moveMouse(shown.center());
            pass(1.0f / 15);
            SimulatedInput::mouseButton(MouseButton::Left, true);
            pass(1.0f / 15);
            SimulatedInput::mouseButton(MouseButton::Left, false);
            pass(6);
            EXPECT_TRUE(LojaDeEmpregos::Instalado(LojaDeEmpregos::Ler(row).Id)) << at << " row " << row;
        }
    }
    // The window's size goes back to what it was before the test.
    Window::setSize(int(kept.x), int(kept.y));
}

// At each screen size, with the icons of a first start and with every job's app: no icon (its name too) rests cut
// at the window's edge, fifteen fit whole without scrolling, and the window stays above the back bar.
TEST_F(PhoneTest, TheHomeGridShowsOnlyWholeIconsAndScrollsToEachOfThem) {
    start();
    Celular::Instancia()->Abrir();
    pass(0.3f);
    const Ref<SceneObject> grid = Find::byName("Grade dos apps");
    ASSERT_TRUE(grid);
    const Ref<UiRect> window = grid->transform()->parent()->get<UiRect>();
    const Ref<ScrollView> scroll = window->get<ScrollView>();
    const Ref<UiRect> screen = CelularNq2::Achar(Celular::Instancia().get(), "Conteudo");
    const Vec2 kept = Window::size();
    const auto icons = [&] { return homeIcons(*grid); };
    // The icon and its name.
    const auto whole = [](const Ref<UiRect>& icon) {
        const Rect a = icon->screenRect();
        const Rect b = icon->transform()->find("Nome")->get<UiRect>()->screenRect();
        const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
        return Rect{x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
    };
    const auto inside = [](const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
               inner.yMax() <= outer.yMax() + 0.5f;
    };
    // `fitting` is the largest number of icons that needs no scrolling. The same checks run at
    // five sizes, from a small window to wide and nearly square screens.
    const auto look = [&](const std::string& where, size_t fitting) {
        for (const Vec2i size :
             {Vec2i(640, 360), Vec2i(1280, 720), Vec2i(2200, 1080), Vec2i(2400, 1080), Vec2i(1440, 1080)}) {
            Window::setSize(size.x, size.y);
            // Stops any scroll still running and returns to the top, so that one size does not
            // inherit the place of the last.
            scroll->stop();
            scroll->content()->setPosition({});
            pass(0.2f);
            const std::string at = where + " at " + std::to_string(size.x) + "x" + std::to_string(size.y);
            const Rect view = window->screenRect();
            EXPECT_TRUE(inside(view, screen->screenRect())) << at;
            EXPECT_EQ(scroll->vertical, icons().size() > fitting) << at;
            for (const Ref<UiRect>& icon : icons()) {
                const Rect r = whole(icon);
                // At rest an icon is either fully in the window or fully out of it; anything
                // between is a cut one.
                EXPECT_TRUE(inside(r, view) || !r.overlaps(view)) << at << ": " << icon->name() << " cut";
            }
            for (const Ref<UiRect>& icon : icons()) {
                // The name and then the icon are scrolled in, since either alone could leave the
                // other outside. The check after it asks for both.
                scroll->reveal(*icon->transform()->find("Nome")->get<UiRect>());
                scroll->reveal(*icon);
                pass(0.05f);
                EXPECT_TRUE(inside(whole(icon), window->screenRect())) << at << ": " << icon->name() << " unreached";
            }
        }
    };
    // The count goes into the message, so a failure tells how many icons there were.
    look("first start, " + std::to_string(icons().size()) + " icons", 15);
    for (const char* app : {"entregaja", "carreto", "encomendas"}) KelsaTrabalhos::LojaDeEmpregos::Instalar(app);
    pass(0.1f);
    look("every job, " + std::to_string(icons().size()) + " icons", 15);
    while (icons().size() > 15) destroyNow(icons().back()->object().get());
    pass(0.1f);
    // Exactly at the limit: fifteen must fit without scrolling, where sixteen may scroll.
    look("fifteen", 15);
    Window::setSize(int(kept.x), int(kept.y));
}

TEST_F(PhoneTest, TheDeviceArtDressesAPhoneOnceAndMovesTheShutterOnlyForAnUnmarkedOne) {
    // A phone marked as built with this art keeps its own look.
    startInEmptyCity([] {
        const Ref<SceneObject> systems = SceneObject::create("Sistemas");
        content::addPhone(*systems);
        // The mark carries the current version and is set during the city's start, before the
        // phone would be dressed.
        systems->getInChildren<Celular>(Inactive::Include)->add<CelularJaVestido>()->Versao = CelularNq2::Versao;
    });
    pass(0.1f);
    // The old wallpaper is still on, which shows that the marked phone was left alone.
    EXPECT_TRUE(Find::byName("Papel de Parede", Inactive::Include)->activeSelf());
    const Ref<UiRect> shutter = Find::byName("App Camera/Disparo", Inactive::Include)->get<UiRect>();
    const float built = shutter->position().y;

    // Older art is restyled, but its shutter stays; without a mark it rises clear of the back bar.
    Celular::Instancia()->get<CelularJaVestido>()->Versao = 1;
    ASSERT_TRUE(CelularNq2::VestirAgora(Celular::Instancia(), nullptr));
    EXPECT_FALSE(Find::byName("Papel de Parede", Inactive::Include)->activeSelf());
    // Any mark, even an old one, means that the shutter was already placed for the back bar;
    // raising it again would move it twice.
    EXPECT_EQ(shutter->position().y, built);
    destroyNow(Celular::Instancia()->get<CelularJaVestido>().get());
    CelularNq2::VestirAgora(Celular::Instancia(), nullptr);
    const Ref<UiRect> device = Find::byName("Aparelho", Inactive::Include)->get<UiRect>();
    const Ref<UiRect> content = Find::byName("Aparelho/Conteudo", Inactive::Include)->get<UiRect>();
    const float scale = device->height() / CelularNq2::k_CorpoA;
    // The rise is 74 units of the art, scaled to the device's height. The shutter's position is
    // counted inside the content, which has a scale of its own, so that is divided out.
    EXPECT_NEAR(shutter->position().y - built, 74 * scale / content->transform()->localScale().x, 0.01f);
    // The old signal bar is switched off and not destroyed, with the new one put beside it.
    EXPECT_FALSE(Find::byName("Sinal 1", Inactive::Include)->activeSelf());
    EXPECT_TRUE(Find::byName("Sinal Nq2", Inactive::Include));
}

TEST_F(PhoneTest, ThePartnerAppCallsAndDismissesThroughThePartnerSystem) {
    using KelsaParceiro::ParceiroDoJogador;
    startInEmptyCity([] {
        content::addPhone(*SceneObject::create("Sistemas"));
        // Ground under him, or the out-of-world guard would see him fall for ever.
        SceneObject::create("Chao")->add<BoxCollider>()->setSize({200, 0.1f, 200});
        content::addPlayer(nullptr, {{0, 0.1f, 0}, Quat::identity()});
    });
    pass(0.1f);
    const Ref<ParceiroDoJogador> partner = ParceiroDoJogador::Instancia();
    ASSERT_TRUE(partner) << "every city has the partner's system";
    const std::vector<std::string> candidates = ParceiroDoJogador::Candidatos();
    // The steps below call the first, second and third candidates by index.
    ASSERT_GE(candidates.size(), 3u);

    const Ref<AppParceiro> app = open<AppParceiro>();
    EXPECT_TRUE(shows("Nenhum parceiro") && shows("Toque em CHAMAR em alguém da lista."));
    EXPECT_FALSE(shows("EM BREVE"));
    Celular::Instancia()->Fechar();
    pass(0.5f);

    // Called but not yet placed, he is on his way.
    partner->m_Skin = "Dario";
    // The partner's fields are set by hand to hold the moment between the call and his arrival.
    partner->SetFase(ParceiroDoJogador::Fase::Ausente);
    open<AppParceiro>();
    EXPECT_TRUE(shows("Vindo te encontrar"));
    const Ref<Transform> list = app->transform()->find("Lista/Janela/Conteudo");
    // One row for each candidate and one more for Dario, who is not among them.
    ASSERT_EQ(list->childCount(), int(candidates.size()) + 1);
    EXPECT_EQ(list->child(0)->name(), "Linha Dario"); // Not a candidate, yet listed first.
    // The content grows by 86 for each row, which sets how far the list scrolls.
    EXPECT_EQ(list->get<UiRect>()->height(), float(candidates.size() + 1) * 86);
    const auto callButton = [&](std::string_view id) {
        return list->find("Linha " + std::string(id) + "/Chamar")->get<Button>();
    };
    EXPECT_FALSE(callButton("Dario")->interactable());

    // A call that is refused leaves the phone open, and says why.
    ParceiroDoJogador::s_Instancia = nullptr;
    // The partner system's instance has been taken away to make the call fail; the button is still
    // there and has to answer with the reason.
    callButton(candidates[1])->click();
    EXPECT_TRUE(Celular::Instancia()->Ligado());
    pass(0.3f);
    EXPECT_TRUE(shows("Entre na cidade primeiro."));

    ParceiroDoJogador::s_Instancia = partner;
    partner->m_Skin = text::upper(candidates[2]); // Another spelling is the same character.
    pass(0.3f);
    // The id is compared without regard to capitals, so his button is off although the stored name
    // is spelled differently.
    EXPECT_FALSE(callButton(candidates[2])->interactable());
    EXPECT_TRUE(shows("COM VOCÊ"));
    callButton(candidates[0])->click();
    EXPECT_EQ(partner->m_Skin, candidates[0]);
    // A call that succeeds closes the phone at once, unlike the refused one above.
    EXPECT_FALSE(Celular::Instancia()->Ligado());
    pass(1.5f);

    // Dismissed, he leaves behind the curtain.
    open<AppParceiro>();
    app->transform()->find("Cartao/Dispensar")->get<Button>()->click();
    EXPECT_FALSE(Celular::Instancia()->Ligado());
    pass(1);
    // An empty name stands for no partner. The body has to be gone as well, not just the record.
    EXPECT_EQ(partner->m_Skin, "");
    EXPECT_FALSE(ParceiroDoJogador::Corpo());
}

TEST_F(PhoneTest, TheMusicAppPlaysTheStereoWithinReach) {
    using KelsaSomAutomotivo::SomAutomotivo;
    using namespace EstiloDoSpotfile;
    startInCity();
    pass(0.5f);
    const auto clip = [](std::string name, float seconds) {
        // Silent samples, 8000 a second; the extra one keeps even a clip of no length from being
        // empty.
        return SoundClip::fromSamples(std::move(name), std::vector<float>(size_t(seconds * 8000) + 1), 1, 8000);
    };
    const Asset<SoundClip> samba = clip("Samba_da_Rua", 125), jingle = clip("Vinheta", 0.4f);
    const Vec3 player = KelsaPersonagem::JogadorAtivo::Raiz()->position();
    const auto stereoAt = [&](float metres) {
        const Ref<SomAutomotivo> stereo = SceneObject::create("Som")->add<SomAutomotivo>();
        stereo->transform()->setPosition(player + Vec3(metres, 0, 0));
        stereo->m_Musicas = {samba, jingle};
        return stereo;
    };
    // This stereo stands out of reach, so the app must behave as though there were none. It stays
    // in the scene, and the nearer one has to be chosen later.
    stereoAt(15.5f);
    const Ref<AppSpotfile> app = open<AppSpotfile>();
    EXPECT_TRUE(shows("Entre num carro com som para tocar"));
    EXPECT_TRUE(shows("--:--"));

    const Ref<SomAutomotivo> stereo = stereoAt(3);
    pass(0.3f);
    EXPECT_TRUE(shows("Som do carro aqui perto  -  DESLIGADO"));
    EXPECT_TRUE(shows("Nada tocando"));
    const auto row = [&](int i) { return app->transform()->find("Lista/Janela/Conteudo/Faixa " + std::to_string(i)); };
    ASSERT_TRUE(row(1));
    // The clip is called Samba_da_Rua; the list shows its underscores as spaces.
    EXPECT_EQ(row(0)->find("Nome")->get<Label>()->text(), "Samba da Rua");
    // The track came with the stereo, so the button for removing it is hidden.
    EXPECT_FALSE(row(0)->find("Remover")->object()->activeSelf());

    row(0)->get<Button>()->click();
    pass(0.3f);
    // Half of the 125 s clip: the time reads 1:02 of 2:05 and the bar's fill ends at 0.5.
    stereo->Fonte()->setTime(62.5f);
    pass(0.3f);
    EXPECT_TRUE(shows("Som do carro aqui perto  -  LIGADO"));
    EXPECT_TRUE(shows("1:02") && shows("2:05"));
    EXPECT_EQ(row(0)->find("Nome")->get<Label>()->color(), k_Verde);
    EXPECT_EQ(row(1)->find("Nome")->get<Label>()->color(), k_Texto);
    const Ref<Picture> glyph = app->transform()->find("Tocando agora/Play/Desenho")->get<Picture>();
    // While a track plays, the button shows what a press would do, which is to pause.
    EXPECT_EQ(glyph->sprite(), AppSpotfile::Desenhos::Pausa());
    const Ref<UiRect> fill = app->transform()->find("Tocando agora/Barra/Cheio")->get<UiRect>();
    EXPECT_NEAR(fill->anchorMax().x, 0.5f, 0.001f);

    // Too short a clip has no length to show.
    row(1)->get<Button>()->click();
    pass(0.3f);
    EXPECT_EQ(row(1)->find("Nome")->get<Label>()->color(), k_Verde);
    EXPECT_EQ(row(0)->find("Nome")->get<Label>()->color(), k_Texto);
    // The 0.4 s clip plays and is marked in green, but gets dashes for its length, and its bar
    // stays empty instead of jumping.
    EXPECT_TRUE(shows("--:--"));
    EXPECT_EQ(fill->anchorMax().x, 0);

    app->TocarOuPausar();
    // Pausing from the app switches the stereo itself off, and the glyph changes back without
    // waiting for a frame.
    EXPECT_FALSE(stereo->Ligado());
    EXPECT_EQ(glyph->sprite(), AppSpotfile::Desenhos::Play());
}

TEST_F(PhoneTest, TheMapZoomsByNotchesWithinItsRangeAndFramesARoute) {
    using KelsaTrabalhos::MapaInterativo;
    startInCity();
    pass(0.5f);
    open<AppMapa>();
    const Ref<MapaInterativo> mapa = Find::first<MapaInterativo>();
    ASSERT_TRUE(mapa);
    EXPECT_EQ(mapa->Zoom(), 4);

    // A delta of 120 or 6 is one notch of its device, 1 is one of ours; three notches at most at a time.
    const std::pair<float, float> notches[] = {{1, 4 * 1.2f},
                                               {0.00005f, 4 * 1.2f},
                                               {-1, 4},
                                               {30, 4 * 1.728f},
                                               {30, 8},
                                               {-30, 8 / 1.728f},
                                               {-240, 8 / 2.4883f},
                                               {-600, 8 / 2.4883f / 1.728f},
                                               {-30, 1.0767f},
                                               {-30, 1},
                                               {120, 1.2f}};
    for (const auto& [notch, zoom] : notches) {
        PointerEvent wheel;
        wheel.wheel = {0, notch};
        mapa->onWheel(wheel);
        EXPECT_NEAR(mapa->Zoom(), zoom, 0.002f) << notch;
    }
    // Zooming alone does not take the map off the player; framing a route below does.
    EXPECT_TRUE(mapa->Seguindo());

    const Vec3 player = KelsaPersonagem::JogadorAtivo::Raiz()->position();
    // No route points and a target about three metres away would call for a very close zoom, which
    // stops at 8.
    mapa->Enquadrar({}, player + Vec3(2, 0, 2), 100, 178);
    EXPECT_EQ(mapa->Zoom(), 8);
    EXPECT_FALSE(mapa->Seguindo());
    const Bounds city = minimap::HalvikMarksSystem::Instance()->profile()->MapBounds;
    const Vec3 corners[] = {city.min(), city.max()};
    // The city's two opposite corners ask for the whole map, which is the lower end of the range.
    mapa->Enquadrar(corners, city.center, 100, 178);
    EXPECT_EQ(mapa->Zoom(), 1);

    mapa->Recentralizar(false);
    pass(0.1f);
    // The return is gradual: after 0.1 s the zoom is on its way from 1 to 4, and about a second
    // later it has arrived and the map follows the player again.
    EXPECT_GT(mapa->Zoom(), 1.5f);
    EXPECT_LT(mapa->Zoom(), 4);
    pass(1);
    EXPECT_EQ(mapa->Zoom(), 4);
    EXPECT_TRUE(mapa->Seguindo());
}

TEST_F(PhoneTest, DistancesAreRoundedForReading) {
    // Metres are rounded to tens, with 10 as the least. Halves go to the even ten, so 25 gives 20
    // and 35 gives 40. The unit is chosen before rounding: 999 still reads as 1000 m, and 1000 is
    // the first in kilometres.
    const std::pair<float, std::string> cases[] = {{4, "10 m"},     {25, "20 m"},     {35, "40 m"},
                                                   {999, "1000 m"}, {1000, "1,0 km"}, {1500, "1,5 km"}};
    for (const auto& [metres, shown] : cases) EXPECT_EQ(AppMapa::Distancia(metres), shown + " até o destino");
}

} // namespace
