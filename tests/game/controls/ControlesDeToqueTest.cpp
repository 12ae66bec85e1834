/*
 * Drives the on-screen controls with simulated fingers, mouse and keys on a simulated phone or
 * desktop, then reads back what the controls, the player's motor and the camera report. A test
 * picks its device and builds the small scene through comecar(), sends input, lets frames pass,
 * and only then checks, because input takes effect as frames run. The drag helpers leave the
 * finger or the button down, so a test can look at the held state before it lets go. Later tests
 * cover emulator detection, the F1 pill's place on screen, long presses and the ignition button.
 */
#include "game/controls/ControlesDeToque.h"
#include "content/player/Player.h"
#include "content/touch/TouchCanvas.h"
#include "engine/input/Mouse.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/boot/Pausa.h"
#include "game/boot/settings/ConfiguracoesControles.h"
#include "game/controls/AcharNaUI.h"
#include "game/controls/AlavancaDeToque.h"
#include "game/controls/AndarPorToque.h"
#include "game/controls/ApertoLongo.h"
#include "game/controls/AvisoDoMouse.h"
#include "game/controls/BotaoDeToque.h"
#include "game/controls/BotaoDoCambio.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/police/AutoEscolaManager.h"
#include "game/police/school/HudDaAula.h"
#include "game/vehicles/BotaoDeIgnicao.h"
#include "support/GameTest.h"

using namespace KelsaControles;
using namespace SimulatedInput;

namespace {

// Fixture for the tests below. Its helpers are static and hold no state of their own: they look
// objects up by name or type in the running scene, so they work only once a scene with those
// objects has started.
class Controles : public GameTest {
protected:
    // Installs a fresh simulated device and clears its insets before the scene starts. A test that
    // sets up its own phone calls the overload without a parameter instead, since installing here
    // would come after its settings.
    static void comecar(PlatformKind aparelho) {
        SimulatedDevice::install(aparelho).facts.insets = {};
        comecar();
    }

    // Sets the window size before the canvas is created, because the tests' pixel positions and
    // drag lengths count on 2200 by 1080. The half second at the end gives the floor, player and
    // canvas time to start before any input.
    static void comecar() {
        Window::setSize(2200, 1080);
        startInEmptyCity([] {
            SceneObject::create("Chao")->add<BoxCollider>()->setSize({100, 0.1f, 100});
            content::addPlayer(nullptr, {{0, 0.1f, 0}, Quat::identity()});
            content::addTouchCanvas(nullptr);
        });
        run(0.5);
    }

    // Screen centre of the named control, in the same coordinates that fingers and the mouse use.
    // The name must exist, as the result of the search is used without a check.
    static Vec2 centroDe(const char* nome) { return AcharNaUI::PorNome(nome)->screenRect().center(); }
    // Heading as a signed turn from zero, so a small turn to the other side reads as a small
    // negative angle rather than one near 360.
    static float rumoDaCamera() { return math::deltaAngle(0, Camera::main()->transform()->eulerAngles().y); }
    static float alturaDaCamera() { return math::deltaAngle(0, Camera::main()->transform()->eulerAngles().x); }
    static Ref<onfoot::CharacterMotor> jogador() { return Find::first<onfoot::CharacterMotor>(); }

    // Puts finger 1 down at DE and moves it by QUANTO one frame later, so the touch is first seen
    // at its starting point and the control under DE can claim it. The finger stays down until
    // soltar().
    static void arrastar(Vec2 de, Vec2 quanto) {
        fingerDown(1, de);
        frame();
        fingerMove(1, de + quanto);
        frame(3);
    }

    // Lifts the finger that arrastar() left down; both use finger 1. The frames after it let the
    // controls see the release before the next drag begins.
    static void soltar() {
        fingerUp(1, {});
        frame(3);
    }

    /// The system's left button pressed at DE and moved by QUANTO, held SEGUNDOS, as a finger drags.
    static void arrastarOMouse(Vec2 de, Vec2 quanto, float segundos = 0.5f) {
        // The pointer arrives a frame before the button goes down and moves a frame after, so the
        // press lands on the control at DE and the rest counts as a drag.
        moveMouse(de);
        frame();
        mouseButton(MouseButton::Left, true);
        frame();
        moveMouse(de + quanto);
        run(segundos);
    }

    static void soltarOMouse() {
        mouseButton(MouseButton::Left, false);
        frame(3);
    }

    // Holds the key for a single frame, which makes it one press: a toggle such as F1 flips once
    // for a call.
    static void teclar(Key tecla) {
        key(tecla, true);
        frame();
        key(tecla, false);
        frame(2);
    }
};

// F1 frees the desktop pointer first, as a locked one turns the camera and could not press a
// button on screen.
TEST_F(Controles, AMouseHoldsAButtonAndAPressCountsOnce) {
    comecar(PlatformKind::Desktop);
    teclar(Key::F1);
    const auto correr = AcharNaUI::ComComponente<BotaoDeToque>("Correr");
    EXPECT_FALSE(correr->Apertou());

    moveMouse(centroDe("Correr"));
    frame();
    mouseButton(MouseButton::Left, true);
    frame();
    EXPECT_TRUE(correr->ConsumirOAperto());
    // The first call used up the press, so a second one in the same frame gets nothing although
    // the mouse button is still down.
    EXPECT_FALSE(correr->ConsumirOAperto());
    // Checks the held value after a fifth of a second rather than at once, and the released one
    // after a tenth.
    run(0.2);
    EXPECT_EQ(correr->Valor(), 1);

    mouseButton(MouseButton::Left, false);
    run(0.1);
    EXPECT_EQ(correr->Valor(), 0);
    EXPECT_FALSE(correr->ConsumirOSolto()) << "a release expires after a frame";
}

TEST_F(Controles, NothingReportsAPressBeforeOneAndTheMouseHoldsTheStick) {
    comecar(PlatformKind::Desktop);
    // A whole second with no input: a control that started out with a stale press would hand it
    // over in the loops below.
    run(1);
    for (const char* nome : {"Correr", "Pause"})
        EXPECT_FALSE(AcharNaUI::ComComponente<BotaoDeToque>(nome)->ConsumirOAperto()) << nome;
    for (const char* nome : {"Botao Embreagem", "Botao Marcha Cima"})
        EXPECT_FALSE(AcharNaUI::ComComponente<BotaoDoCambio>(nome)->ConsumirOAperto()) << nome;

    KelsaUI::ConfiguracoesControles::Aplicar({.Direcao = KelsaUI::EstadoControles::k_Analogico});
    // Turns the vehicle controls on by hand, so the stick can be tried with no vehicle in the
    // scene.
    ControlesDeToque::Grupo(ControlesDeToque::k_GrupoDoVeiculo)->object()->setActive(true);
    teclar(Key::F1);
    const auto redondo = AcharNaUI::ComComponente<AlavancaDeToque>("Direcao redonda");
    arrastarOMouse(centroDe("Direcao redonda"), {120, 0}, 0.7f);
    EXPECT_TRUE(redondo->Tocando());
    EXPECT_NEAR(redondo->Horizontal(), 1, 0.01f);
    mouseButton(MouseButton::Left, false);
    // Time for the stick to centre after the release. The comparison that follows is exact, so the
    // value has to end at zero and not merely near it.
    run(0.7);
    EXPECT_EQ(redondo->Valor(), Vec2());
}

TEST_F(Controles, TheRoundStickSteersAndPullsWheelies) {
    comecar(PlatformKind::Android);
    KelsaUI::ConfiguracoesControles::Aplicar({.Direcao = KelsaUI::EstadoControles::k_Analogico});
    frame();
    ControlesDeToque::Grupo(ControlesDeToque::k_GrupoAPe)->object()->setActive(false);
    ControlesDeToque::Grupo(ControlesDeToque::k_GrupoDoVeiculo)->object()->setActive(true);
    frame();

    // Each row gives the stick's value, then the steering and the wheelie expected from it.
    // Steering is full at 0.85 sideways, so 0.8 gives 0.8 / 0.85 = 0.941. A pull of 0.19 down
    // gives no wheelie, 0.5 gives 0.704 and 0.9 gives all of it, while 0.45 down beside 0.8
    // sideways counts as steering alone.
    const struct {
        Vec2 valor;
        float virar, grau;
    } casos[] = {{{0.85f, 0}, 1, 0},
                 {{0, -0.19f}, 0, 0},
                 {{0, -0.5f}, 0, 0.704f},
                 {{-0.8f, -0.45f}, -0.941f, 0},
                 {{0, -0.9f}, 0, 1}};
    const auto controles = Find::first<ControlesDeToque>();
    // The drag length undoes the stick's own scaling, with a dead zone of 0.08 and a travel of
    // 120. For a value of 0.85 the finger moves (0.08 + 0.92 * 0.85) * 120 = 103.4; for 0.19 it
    // moves 30.6.
    for (const auto& caso : casos) {
        // Back through the dead zone, to the finger's offset.
        arrastar(centroDe("Direcao redonda"), caso.valor.normalized() * (0.08f + 0.92f * caso.valor.length()) * 120);
        run(0.7);
        EXPECT_NEAR(controles->Virar(), caso.virar, 0.01f);
        EXPECT_NEAR(controles->Diva(), caso.grau, 0.01f);
        soltar();
    }
}

// The point that a stick or lever names for a value is where a finger reads it: past the dead zone, along its travel,
// and on the lever whatever the height asked for.
TEST_F(Controles, AFingerWhereTheStickSaysReadsItsValue) {
    comecar(PlatformKind::Android);
    ControlesDeToque::Grupo(ControlesDeToque::k_GrupoAPe)->object()->setActive(false);
    ControlesDeToque::Grupo(ControlesDeToque::k_GrupoDoVeiculo)->object()->setActive(true);
    // VALOR is what the stick is asked to point at and LE what a finger there should read. The two
    // differ where the control cannot give the value: 2 is cut to 1 at the end of the travel, and
    // the lateral lever drops the height of 0.5.
    const struct {
        int forma;
        const char* nome;
        Vec2 valor, le;
    } casos[] = {{KelsaUI::EstadoControles::k_Analogico, "Direcao redonda", {0.1f, 0}, {0.1f, 0}},
                 {KelsaUI::EstadoControles::k_Analogico, "Direcao redonda", {-0.6f, -0.3f}, {-0.6f, -0.3f}},
                 {KelsaUI::EstadoControles::k_Analogico, "Direcao redonda", {2, 0}, {1, 0}},
                 {KelsaUI::EstadoControles::k_Alavanca, "Direcao lateral", {0.03f, 0.5f}, {0.03f, 0}},
                 {KelsaUI::EstadoControles::k_Alavanca, "Direcao lateral", {-1, 0}, {-1, 0}}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        KelsaUI::ConfiguracoesControles::Aplicar({.Direcao = caso.forma});
        // The new steering form shows on the next frame, so the control is looked up and touched
        // after it.
        frame();
        const auto alavanca = AcharNaUI::ComComponente<AlavancaDeToque>(caso.nome);
        // Drags from the point for zero to the point for the value, both taken from the control
        // itself, so the test holds no pixel distances of its own.
        arrastar(alavanca->PontoPara({}), alavanca->PontoPara(caso.valor) - alavanca->PontoPara({}));
        run(0.7);
        EXPECT_NEAR(alavanca->Valor().x, caso.le.x, 0.005f);
        EXPECT_NEAR(alavanca->Valor().y, caso.le.y, 0.005f);
        soltar();
        run(0.7);
        EXPECT_EQ(alavanca->Valor(), Vec2()) << "it centres once the finger lifts";
    }
}

TEST_F(Controles, OnlyADragOnEmptyScreenLooks) {
    comecar(PlatformKind::Android);
    // A drag of 100 across turns the camera 18 degrees, or 0.18 for a pixel. Up and down it is
    // less: 50 gives 7 degrees below, or 0.14 for a pixel.
    arrastar({1100, 600}, {100, 0});
    EXPECT_NEAR(rumoDaCamera(), 18, 0.05f);
    // The finger is still down here but no longer moving, and the heading must stay: looking
    // follows the movement of the finger, not its distance from where it landed.
    run(0.3);
    EXPECT_NEAR(rumoDaCamera(), 18, 0.05f);
    soltar();
    const float altura = alturaDaCamera();
    arrastar({1100, 600}, {0, 50});
    EXPECT_NEAR(math::abs(math::deltaAngle(altura, alturaDaCamera())), 7, 0.05f);
    soltar();

    // This drag crosses empty screen but starts on the run button, so it belongs to the button.
    // The last check of the heading, still 18, covers this drag and the stick's together.
    arrastar(centroDe("Correr"), {-400, 0});
    soltar();
    // Outside the ring, inside its margin.
    arrastar(centroDe("Andar") + Vec2(300, 0), {120, 0});
    EXPECT_NEAR(jogador()->moveInput().x, 1, 0.01f);
    // The finger is never lifted here. Pausing has to make the stick let go by itself, or he would
    // walk on after the pause with the old value.
    Pausa::Pausar();
    frame(2);
    Pausa::Despausar();
    frame(2);
    EXPECT_EQ(jogador()->moveInput(), Vec2());
    EXPECT_NEAR(rumoDaCamera(), 18, 0.05f);
}

// On a phone the walking stick takes a free mouse pointer's drag as a finger's, the riding stick and the held buttons
// too, and the pointer locked by F1 is the camera's instead.
TEST_F(Controles, OnAPhoneTheMouseWalksTheStickAndHoldsTheButtonsAsAFinger) {
    comecar(PlatformKind::Android);
    const float rumo = rumoDaCamera();
    // Outside the ring, inside its margin, as a thumb lands.
    arrastarOMouse(centroDe("Andar") + Vec2(300, 0), {120, 0});
    // The mouse pointer stands in as finger -1, while no value at all means that nothing holds the
    // stick.
    EXPECT_EQ(AndarPorToque::Dedo(), -1);
    EXPECT_NEAR(jogador()->moveInput().x, 1, 0.01f);
    EXPECT_NEAR(rumoDaCamera(), rumo, 0.05f) << "the stick's drag does not look";
    soltarOMouse();
    EXPECT_EQ(AndarPorToque::Dedo(), std::nullopt);
    EXPECT_EQ(jogador()->moveInput(), Vec2());

    const auto correr = AcharNaUI::ComComponente<BotaoDeToque>("Correr");
    moveMouse(centroDe("Correr"));
    frame();
    mouseButton(MouseButton::Left, true);
    run(0.3);
    EXPECT_TRUE(correr->Apertado());
    EXPECT_EQ(correr->Valor(), 1);
    soltarOMouse();
    EXPECT_FALSE(correr->Apertado());

    ControlesDeToque::Grupo(ControlesDeToque::k_GrupoAPe)->object()->setActive(false);
    ControlesDeToque::Grupo(ControlesDeToque::k_GrupoDoVeiculo)->object()->setActive(true);
    KelsaUI::ConfiguracoesControles::Aplicar({.Direcao = KelsaUI::EstadoControles::k_Analogico});
    frame();
    const auto redondo = AcharNaUI::ComComponente<AlavancaDeToque>("Direcao redonda");
    // Starts at the stick's own neutral point and goes to the one for full left, so the result
    // does not hang on the size of the control.
    arrastarOMouse(redondo->PontoPara({}), redondo->PontoPara({-1, 0}) - redondo->PontoPara({}));
    EXPECT_NEAR(redondo->Horizontal(), -1, 0.01f);
    soltarOMouse();
    run(0.7);
    EXPECT_EQ(redondo->Valor(), Vec2());
}

TEST_F(Controles, TheDesktopPointerTurnsTheCameraUntilF1OrThePauseFreesIt) {
    comecar(PlatformKind::Desktop);
    ASSERT_FALSE(CursorComF1::Livre());
    // Brings the pointer to a known place and lets that jump pass before the heading is read, so
    // the next move of 100 is the one measured. It turns 18 degrees, as the same drag of a finger
    // does.
    moveMouse({1000, 500});
    frame(2);
    const float antes = rumoDaCamera();
    moveMouse(Mouse::position() + Vec2(100, 0));
    frame(2);
    EXPECT_NEAR(math::deltaAngle(antes, rumoDaCamera()), 18, 0.05f);

    // Escape pauses the game, and the pause frees the pointer without F1; resuming takes it back.
    // F1 then toggles it on its own, and his controls go off and on with it.
    teclar(Key::Escape);
    EXPECT_TRUE(CursorComF1::Livre());
    Pausa::Despausar();
    frame(2);
    EXPECT_FALSE(CursorComF1::Livre());

    teclar(Key::F1);
    EXPECT_TRUE(CursorComF1::Livre());
    EXPECT_FALSE(jogador()->takesGameplayInput());
    teclar(Key::F1);
    EXPECT_TRUE(jogador()->takesGameplayInput());

    // The second F1 had locked the pointer again, so it is the menu scene itself that frees it
    // here.
    Scenes::loadNow("Menu");
    frame(2);
    EXPECT_TRUE(CursorComF1::Livre());
}

// On a desktop the free pointer's click does nothing in the game, but its drag on the stick walks him as a finger's
// would, and his controls are off again once it lets go.
TEST_F(Controles, OnTheDesktopTheFreePointersDragOnTheStickWalksHim) {
    comecar(PlatformKind::Desktop);
    teclar(Key::F1);
    ASSERT_TRUE(CursorComF1::Livre());
    // First a press on empty screen, which must leave his controls off. It is let go before the
    // drag, so that the drag starts with a new press on the stick.
    moveMouse({1100, 600});
    frame();
    mouseButton(MouseButton::Left, true);
    frame(2);
    EXPECT_FALSE(jogador()->takesGameplayInput());
    mouseButton(MouseButton::Left, false);
    frame();

    arrastarOMouse(centroDe("Alavanca"), {0, 150});
    EXPECT_TRUE(jogador()->takesGameplayInput());
    EXPECT_NEAR(jogador()->moveInput().y, 1, 0.01f);
    mouseButton(MouseButton::Left, false);
    frame(2);
    EXPECT_FALSE(jogador()->takesGameplayInput());
    EXPECT_EQ(jogador()->moveInput(), Vec2());
}

TEST_F(Controles, AnEmulatorThatRefusesThePointerGetsItBack) {
    // An emulator known by its files alone: the pipes exist, while the queries for processor types
    // and features fail, so the reason expected below has to come from the paths. This phone also
    // refuses to capture the pointer.
    SimulatedPhone& sistema = SimulatedDevice::install(PlatformKind::Android).phone;
    sistema.paths = {"/dev/qemu_pipe", "/dev/goldfish_pipe"};
    sistema.failing = {"supportedAbis", "hasFeature"};
    sistema.pointerCapture = false;
    comecar();
    EXPECT_EQ(ModoPC::Motivo(), "emulador/PC: arquivos de emulador (qemu)");

    teclar(Key::F1);
    // The lock is asked for at once and looks granted. The refusal is noticed a little later,
    // within 0.7 seconds, and then the pointer is freed and the refusal remembered.
    EXPECT_TRUE(Mouse::locked());
    run(0.7);
    EXPECT_FALSE(Mouse::locked());
    EXPECT_TRUE(ModoPC::CapturaRecusada());
}

TEST_F(Controles, TheF1PillStepsBelowAStripAcrossTheTopWhileItShows) {
    SimulatedPhone& sistema = SimulatedDevice::install(PlatformKind::Android).phone;
    sistema.paths = {"/dev/qemu_pipe", "/dev/goldfish_pipe"};
    comecar();
    ASSERT_TRUE(ModoPC::NoAparelho());
    AvisoDoMouse::Mostrar(ModoPC::NomeDaTecla, AvisoDoMouse::k_MostraOuEsconde, 8);
    run(0.3);
    ASSERT_TRUE(AvisoDoMouse::NaTela());
    // Screen heights grow upwards, so the gap above the pill is the window's 1080 less the pill's
    // upper edge. It is read anew at each call, as the pill moves during the test.
    const auto topo = [] { return 1080 - AcharNaUI::PorNome("Pilula")->screenRect().max().y; };
    const float sozinha = topo();
    EXPECT_LT(sozinha, 200) << "near the top with nothing there";

    // The body spring's bar reaches 374 down: the pill goes below it, and back up once it closes.
    AvisoDoMouse::AbaixoDaFaixa(374);
    frame(2);
    EXPECT_GE(topo(), 374);
    AvisoDoMouse::AbaixoDaFaixa(0);
    frame(2);
    EXPECT_FLOAT_EQ(topo(), sozinha);
}

// A running exam's banner holds its clock and rule at the top: the pill shows below it, not across them.
TEST_F(Controles, TheF1PillStandsBelowARunningExamsBanner) {
    SimulatedPhone& sistema = SimulatedDevice::install(PlatformKind::Android).phone;
    sistema.paths = {"/dev/qemu_pipe", "/dev/goldfish_pipe"};
    Window::setSize(2200, 1080);
    // Needs the full city rather than the fixture's empty one, because the driving school's
    // manager has to be there to run an exam.
    startInCity();
    ASSERT_TRUE(ModoPC::NoAparelho());
    const Ref<KelsaAutoEscola::AutoEscolaManager> aula = KelsaAutoEscola::AutoEscolaManager::Instancia();
    ASSERT_TRUE(aula);
    aula->AoApertar();
    aula->AoEscolher(KelsaAutoEscola::TipoDeAula::Carro);
    // Choosing the car lesson does not start it at once. The banner counts only while the exam is
    // running, so the test waits up to 15 seconds for that state.
    ASSERT_TRUE(runUntil([&] { return aula->Estado() == KelsaAutoEscola::EstadoDaAula::Rodando; }, 15));
    // A key brings the speedometer's pill, which puts the banner lower, and the pill soon after.
    teclar(Key::Tab);
    ASSERT_TRUE(runUntil([] { return AvisoDoMouse::NaTela(); }, 4));
    run(0.3);
    const Ref<Transform> tarja = KelsaAutoEscola::HudDaAula::Instancia()->transform()->findDeep("Tarja");
    ASSERT_TRUE(tarja && tarja->object()->activeInHierarchy());
    // The rectangle's y is its lower edge. The pill passes when its upper edge is at or under that
    // height, touching included.
    const float fundoDaFaixa = tarja->get<UiRect>()->screenRect().y;
    // The speedometer has a pill of its own.
    const Ref<Transform> pilula = Find::first<AvisoDoMouse>()->transform()->findDeep("Pilula");
    EXPECT_LE(pilula->get<UiRect>()->screenRect().yMax(), fundoDaFaixa);
}

TEST_F(Controles, DevicesAreClassifiedByTheirNames) {
    // Fills in one signal, chosen by a pointer to member, and leaves the others at their defaults,
    // so a match can come from that signal alone. No scene is needed, as the classification works
    // from the values it is given.
    const auto com = [](std::string ModoPC::Sinais::*campo, const char* valor) {
        ModoPC::Sinais sinais;
        sinais.*campo = valor;
        return ModoPC::Classificar(sinais).value_or("");
    };
    // The name has to match as a word: "Nox Player" does and "Noxious" does not. A processor list
    // counts when x86_64 is in it, even beside an ARM entry, and a native bridge of 0 counts as
    // none, spaces around it or not.
    EXPECT_EQ(com(&ModoPC::Sinais::Modelo, "Nox Player"), "nome de emulador (nox)");
    EXPECT_EQ(com(&ModoPC::Sinais::Modelo, "Noxious"), "");
    EXPECT_EQ(com(&ModoPC::Sinais::Fingerprint, "Generic/x"), "");
    EXPECT_EQ(com(&ModoPC::Sinais::Abis, "x86_64,arm64-v8a"), "processador x86_64");
    EXPECT_EQ(com(&ModoPC::Sinais::PonteNativa, " 0 "), "");
}

TEST_F(Controles, ALongPressFiresOnceAndSwallowsItsClick) {
    comecar(PlatformKind::Android);
    const auto longo = AcharNaUI::PorNome("Correr")->add<ApertoLongo>();
    int vezes = 0;
    longo->AoSegurar = {longo, [&] { ++vezes; }};
    // Half a second is a plain click and 4.5 seconds a long press. The second hold is long enough
    // to show that the callback runs once for a hold and does not repeat, which leaves the count
    // at 1 after both.
    for (const double segundos : {0.5, 4.5}) {
        arrastar(centroDe("Correr"), {});
        run(segundos);
        soltar();
        EXPECT_EQ(longo->GastarOClique(), segundos > 2);
    }
    EXPECT_EQ(vezes, 1);
}

TEST_F(Controles, AnIgnitionButtonBorrowsThePointerAndIsClickableInTheClosedDrawer) {
    comecar(PlatformKind::Desktop);
    const auto novo = [] {
        return KelsaVeiculos::BotaoDeIgnicao("Botao Ligar Moto", "", nullptr, {}, {}, 100, Color::white());
    };
    auto primeiro = novo(), segundo = novo();
    // Two hundred frames with the button shown and nobody clicking: none may report a click. The
    // pointer is freed meanwhile, so that the button can be reached with the mouse.
    for (int quadro = 0; quadro < 200; ++quadro, frame()) ASSERT_FALSE(primeiro.Atualizar(true, jogador()->object()));
    EXPECT_FALSE(Mouse::locked());
    // Hiding the button gives the borrowed pointer back, so the desktop camera has it again.
    primeiro.Atualizar(false);
    EXPECT_TRUE(Mouse::locked());

    // Another bike's button takes the slot of the hidden one.
    segundo.Atualizar(true);
    frame();
    std::vector<Ref<UiRect>> botoes;
    AcharNaUI::TodosPorNome("Botao Ligar Moto", botoes);
    // Both buttons have the same name, and the hidden one still exists, so the search finds two.
    // The first is scaled to nothing and the second sits in the drawer's row. The size is asserted
    // first because the next lines index the list.
    ASSERT_EQ(botoes.size(), 2u);
    EXPECT_EQ(botoes[0]->transform()->localScale(), Vec3());
    EXPECT_EQ(botoes[1]->parentRect()->name(), "Botoes");
}

} // namespace
