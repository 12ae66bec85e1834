/*
 * Rides a motorbike through the touch canvas and checks what reaches the bike. The fixture builds
 * the scene, and montar() takes the player from standing beside the bike to riding it. From there,
 * fingers on named buttons become values in the bike's input provider and gearbox, which the tests
 * read along with the horn, the cameras, the drawer and the ignition switch. Riding has to come
 * first, since the riding controls appear with it and getting off clears them. The last test
 * closes the loop, steering a wheelie by what the dial shows.
 */
#include "content/bikes/BikeTemplates.h"
#include "content/player/Player.h"
#include "content/touch/TouchCanvas.h"
#include "engine/audio/SoundSource.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/RunAbility.h"
#include "game/bike/engine/CambioDaMoto.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/physics/BikeInputProvider.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/rider/cameras/CamerasDaMoto.h"
#include "game/bike/stunts/EquilibrioDoGrau.h"
#include "game/bike/stunts/TempoDeGrau.h"
#include "game/boot/Pausa.h"
#include "game/boot/settings/ConfiguracoesControles.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/controls/AcharNaUI.h"
#include "game/controls/BotaoDeToque.h"
#include "game/controls/BotaoDoCambio.h"
#include "game/controls/ControlesDeToque.h"
#include "support/GameTest.h"

#include <deque>

using namespace KelsaControles;
using namespace SimulatedInput;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaUI::ConfiguracoesControles;
using KelsaUI::EstadoControles;

namespace {

/// A phone, a floor, the player beside a bike, and the touch canvas.
class MotoPorToque : public GameTest {
protected:
    // The phone and window come before the scene so the canvas is built for them, and the bike is
    // cloned once the city stands. The components are looked up last, after a second of play. The
    // input provider is searched for among inactive objects too, since it is not active until
    // later in the ride.
    MotoPorToque() {
        SimulatedDevice::install(PlatformKind::Android).facts.insets = {};
        Window::setSize(2200, 1080);
        startInEmptyCity([] {
            SceneObject::create("Chao")->add<BoxCollider>()->setSize({200, 0.1f, 200});
            content::addPlayer(nullptr, {{-3, 0.1f, 0}, Quat::identity()});
            content::addTouchCanvas(nullptr);
        });
        moto = clone(Resources::loadTemplate(content::bikeTemplatePath("Vevir")), Vec3(0, 0.1f, 0), Quat())
                   ->get<LqmBikeDriveSource>();
        run(1);
        entrada = moto->getInChildren<Brivo_Pro::BikeInputProvider>(Inactive::Include);
        cambio = moto->get<KelsaBikeIntegration::CambioDaMoto>();
        controles = Find::first<ControlesDeToque>();
    }

    static Vec2 centroDe(const char* nome) { return AcharNaUI::PorNome(nome)->screenRect().center(); }
    // Asks whether the drawer's canvas is drawn at all, which is not the same as open: while he
    // rides it is on even with the panel slid down.
    static bool gavetaNaTela() { return AcharNaUI::ComComponente<Canvas>("Canvas Gaveta")->enabled(); }
    // A control counts as on only if it exists and its parents are active too, so a button inside
    // a hidden group reads as off.
    static bool ligado(const char* nome) {
        const Ref<UiRect> achado = AcharNaUI::PorNome(nome);
        return achado && achado->object()->activeInHierarchy();
    }

    /// A finger that goes down and up within one frame.
    static void tocar(const char* nome, int dedo = 1) {
        fingerDown(dedo, centroDe(nome));
        fingerUp(dedo, centroDe(nome));
        frame();
    }

    // Leaves the finger down, so buttons held together need different finger numbers, and the test
    // lifts them itself with fingerUp().
    static void apertar(const char* nome, int dedo) {
        fingerDown(dedo, centroDe(nome));
        frame();
    }

    /// Walks him to the mount point and gets on by the button, as a thumb would.
    void montar() {
        // Sets him down 0.3 to the left of the mount point on side -1, near enough for the mount
        // button to appear. Getting on takes time, so the wait is for the Riding state and not for
        // the tap. The function must stay void, because ASSERT_TRUE returns from it on failure.
        const Ref<onfoot::CharacterMotor> jogador = Find::first<onfoot::CharacterMotor>();
        jogador->place(moto->MountPointGround(-1) - moto->LevelFrame()->right() * 0.3f, {});
        ASSERT_TRUE(runUntil([] { return ligado("Botao Montar"); }, 2));
        tocar("Botao Montar");
        ASSERT_TRUE(runUntil([&] { return moto->State() == LqmBikeDriveSource::RideState::Riding; }, 6));
        frame(2);
    }

    // Handles set once by the constructor for the tests to share. ENTRADA and CAMBIO belong to
    // this bike, and their Toque fields are where the touch controls write.
    Ref<LqmBikeDriveSource> moto;
    Ref<Brivo_Pro::BikeInputProvider> entrada;
    Ref<KelsaBikeIntegration::CambioDaMoto> cambio;
    Ref<ControlesDeToque> controles;
};

TEST_F(MotoPorToque, TwoFingersRideAndGettingOffLetsGoOfEverything) {
    ASSERT_TRUE(entrada && cambio);
    EXPECT_TRUE(ligado(ControlesDeToque::k_GrupoAPe));
    montar();
    EXPECT_EQ(controles->Onde(), ControlesDeToque::Contexto::Moto);
    EXPECT_FALSE(ligado(ControlesDeToque::k_GrupoAPe));
    // With the default settings the gearbox is automatic, so the clutch is offered while riding
    // but the gear buttons are not.
    EXPECT_TRUE(ligado("Botao Embreagem"));
    EXPECT_FALSE(ligado("Botao Marcha Cima"));

    // Three fingers stay down from here until after he gets off, so the clutch tap and the
    // settings change below also happen with the other buttons held.
    apertar("Acelerar", 1);
    apertar("Direita", 2);
    apertar("Diva", 3);
    run(0.3);
    EXPECT_EQ(entrada->ToqueAcelerar, 1);
    EXPECT_EQ(entrada->ToqueDireita, 1);
    EXPECT_EQ(entrada->ToqueEsquerda, 0);
    EXPECT_EQ(entrada->ToqueGrau, 1);
    EXPECT_EQ(entrada->ToqueGrauDoDedo, 1);

    // A tap shorter than a frame still holds the clutch long enough for a physics step.
    tocar("Botao Embreagem", 4);
    EXPECT_TRUE(cambio->ToqueEmbreagem);
    // The tap was over within its frame, yet the clutch is still held 0.03 seconds later and gone
    // after 0.05 more. The hold therefore ends somewhere between those two moments.
    run(0.03);
    EXPECT_TRUE(cambio->ToqueEmbreagem);
    run(0.05);
    EXPECT_FALSE(cambio->ToqueEmbreagem);

    // The settings screen's change shows in the next frame.
    ConfiguracoesControles::Aplicar({.MarchaAutomaticaMoto = false});
    frame();
    EXPECT_TRUE(ligado("Botao Marcha Cima"));
    EXPECT_TRUE(ligado("Botao Marcha Baixo"));
    // Default settings bring the automatic gearbox back, which hides the gear buttons again and
    // leaves the clutch.
    ConfiguracoesControles::Aplicar({});
    frame();
    EXPECT_FALSE(ligado("Botao Marcha Cima"));
    EXPECT_TRUE(ligado("Botao Embreagem"));

    // Getting off with the fingers still down zeroes what they wrote.
    tocar("Botao Montar", 5);
    ASSERT_TRUE(runUntil([&] { return controles->Onde() == ControlesDeToque::Contexto::APe; }, 6));
    EXPECT_EQ(entrada->ToqueAcelerar, 0);
    EXPECT_EQ(entrada->ToqueDireita, 0);
    EXPECT_EQ(entrada->ToqueGrau, 0);
    EXPECT_EQ(entrada->ToqueGrauDoDedo, 0);
    EXPECT_FALSE(cambio->ToqueEmbreagem);
    EXPECT_TRUE(ligado(ControlesDeToque::k_GrupoAPe));
    EXPECT_FALSE(ligado("Botao Embreagem"));

    // A thumb beside the ring walks straight away.
    const Ref<UiRect> andar = AcharNaUI::PorNome("Andar");
    // A point to the right of the ring, three tenths of its width past the edge. The fingers from
    // the ride have not been lifted, so the stick has to accept a new finger while the old ones
    // are still down.
    const Vec2 aoLado(andar->screenRect().xMax() + 0.3f * andar->screenRect().width, andar->screenRect().center().y);
    fingerDown(6, aoLado);
    frame();
    fingerMove(6, aoLado + Vec2(150, 0));
    frame(3);
    const Ref<onfoot::CharacterMotor> jogador = Find::first<onfoot::CharacterMotor>();
    EXPECT_NEAR(jogador->moveInput().x, 1, 0.01f);

    // And, once off, runs while another finger holds the run button.
    run(2);
    // Finger 6 still holds the walking stick, so running here needs both fingers to count at once.
    // Lifting finger 7 alone must end the run.
    apertar("Correr", 7);
    frame(2);
    EXPECT_TRUE(jogador->isActive<onfoot::RunAbility>());
    fingerUp(7, {});
    frame(2);
    EXPECT_FALSE(jogador->isActive<onfoot::RunAbility>());
}

TEST_F(MotoPorToque, TheCameraButtonCyclesTheViewsAndALongHoldDoesNot) {
    using KelsaBikeIntegration::CamerasDaMoto;
    using KelsaPersonagem::PrimeiraPessoa;
    montar();
    run(2);
    ASSERT_TRUE(ligado("Botao CAMERAS"));
    // Turns the current view into a number: 2 for first person, 1 for the far view and 0 for
    // anything else. First person is asked about first, as it wins whatever the bike's camera
    // says.
    const auto vista = [] {
        return PrimeiraPessoa::NaMotoAgora() ? 2 : CamerasDaMoto::VisaoDaMotoAtiva() == CamerasDaMoto::Visao::Longe;
    };
    EXPECT_EQ(vista(), 0);
    // Three taps go through the views and come back to the start. The pause after each gives the
    // change time to show before it is read.
    for (const int esperada : {1, 2, 0}) {
        tocar("Botao CAMERAS");
        run(0.2);
        EXPECT_EQ(vista(), esperada);
    }
    // Held for 2.2 seconds and then let go. A tap would have moved the view from 0 to 1, so
    // staying at 0 shows that the release was not taken as a click.
    apertar("Botao CAMERAS", 1);
    run(2.2);
    fingerUp(1, {});
    run(0.2);
    EXPECT_EQ(vista(), 0);
}

TEST_F(MotoPorToque, TheHornSoundsWhileHeldAndStopsOnReleaseOrPause) {
    montar();
    // The horn button lies in the drawer, so the drawer is opened and given time to slide up
    // before the button's centre is used for a touch.
    tocar("Alca da Gaveta");
    run(0.3);
    apertar("Botao Buzina", 1);
    run(0.1);
    // The sound's object is looked up after the horn has been pressed, and the same source is then
    // used for both halves of the test.
    const Ref<Transform> lugar = moto->transform()->find("Buzina (Nq2)");
    ASSERT_TRUE(lugar);
    const Ref<SoundSource> som = lugar->get<SoundSource>();
    EXPECT_TRUE(som->isPlaying());
    // Past the clip's end it still sounds, from the middle of the clip.
    run(som->clip()->length() * 1.5f);
    EXPECT_TRUE(som->isPlaying());
    fingerUp(1, {});
    frame();
    EXPECT_FALSE(som->isPlaying());

    apertar("Botao Buzina", 2);
    run(0.1);
    EXPECT_TRUE(som->isPlaying());
    // Finger 2 is still down, so this time it is the pause that has to silence the horn, not a
    // release.
    Pausa::Pausar();
    frame();
    EXPECT_FALSE(som->isPlaying());
    Pausa::Despausar();
}

TEST_F(MotoPorToque, TheRoundStickTakesTheWheelieFromItsButton) {
    montar();
    ConfiguracoesControles::Aplicar({.Direcao = EstadoControles::k_Analogico});
    frame();
    // With the round stick chosen, the wheelie button and the left arrow go away, and the stick
    // does the work of both.
    EXPECT_FALSE(ligado("Diva"));
    EXPECT_TRUE(ligado("Direcao redonda"));
    EXPECT_FALSE(ligado("Esquerda"));

    // Pulled well down, with a little steering.
    fingerDown(1, centroDe("Direcao redonda"));
    frame();
    // By the dead zone of 0.08 and travel of 120 that the stick's own tests use, this offset reads
    // about 0.17 to the right and 0.91 down: some steering and nearly a full wheelie.
    fingerMove(1, centroDe("Direcao redonda") + Vec2(20, -110));
    run(0.7);
    // The bike is told that the pull comes from the stick. The field for a finger on the button
    // stays at 0, where holding the button itself sets it to 1.
    EXPECT_TRUE(entrada->ToqueGrauEhDoAnalogico);
    EXPECT_EQ(entrada->ToqueGrauDoDedo, 0);
    EXPECT_GT(entrada->ToqueGrau, 0.9f);
    EXPECT_GT(entrada->ToqueDireita, 0.1f);
    fingerUp(1, {});
    run(0.7);
    EXPECT_EQ(entrada->ToqueGrau, 0);
}

TEST_F(MotoPorToque, ASteeringKeyMovesTheBarsAsTheTouchArrowDoesAtTwelveFrames) {
    montar();
    // The throttle is held until the bike's input provider turns on, since keys reach the bars
    // through it. The second that follows lets things settle, so the first ramp starts with
    // straight bars.
    key(Key::W, true);
    ASSERT_TRUE(runUntil([&] { return entrada->isActiveAndEnabled(); }, 4));
    key(Key::W, false);
    run(1);
    // Three frames held and two let go, each a twelfth of a second.
    const auto ramp = [&](const std::function<void(bool)>& press) {
        std::vector<float> right;
        // Takes one reading after each of the five frames, which gives the whole curve up and
        // down. Both kinds of input go through this same pattern, so their lists can be compared
        // entry by entry.
        for (const bool held : {true, true, true, false, false}) {
            press(held);
            frame(1, 1.0 / 12);
            right.push_back(entrada->SteeringRight);
        }
        return right;
    };
    const std::vector<float> arrow = ramp([](bool held) {
        if (held)
            fingerDown(1, centroDe("Direita"));
        else
            fingerUp(1, centroDe("Direita"));
    });
    // Begins right where the arrow's ramp ended. Its two released frames must have straightened
    // the bars, or this list would start from another angle and differ.
    const std::vector<float> keyD = ramp([](bool held) { key(Key::D, held); });
    EXPECT_EQ(keyD, arrow);
    EXPECT_NEAR(keyD.front(), 0.5f, 0.001f) << "half way in its first frame, where a key gave full lock at once";
}

TEST_F(MotoPorToque, WHeldAsTheEngineCatchesReachesTheBikeInThatFrame) {
    montar();
    key(Key::W, true);
    // The wait ends on the very frame in which the provider turns on. No frame may be added before
    // the check below, as it would hide a throttle that arrives one frame late.
    ASSERT_TRUE(runUntil([&] { return entrada->isActiveAndEnabled(); }, 4));
    // A frame later at twelve frames a second was a twelfth of a second of launch lost.
    EXPECT_EQ(moto->Controlador()->bikeInput.Accelerate, 1);
    key(Key::W, false);
}

TEST_F(MotoPorToque, TheDrawerRowsTheButtonsWithNoGapsAndSlidesOpen) {
    EXPECT_FALSE(gavetaNaTela());
    montar();
    run(1);
    const char* nomes[] = {"Botao Ligar Moto", "Botao Farol",        "Botao Seta Esquerda",
                           "Botao Alerta",     "Botao Seta Direita", "Botao Buzina"};
    // Centres along the row, with buttons 10 apart. The horn is 134.4 wide and centred at 472.98,
    // so it ends at 540.18, which leaves 14 before the panel's right edge at 554.18.
    const float centros[] = {42.65f, 127.52f, 211.31f, 290.16f, 368.61f, 472.98f};
    for (int i = 0; i < 6; ++i) {
        const Ref<UiRect> botao = AcharNaUI::PorNome(nomes[i]);
        ASSERT_TRUE(botao) << nomes[i];
        EXPECT_EQ(botao->parentRect()->name(), "Botoes") << nomes[i];
        EXPECT_NEAR(botao->position().x, centros[i], 0.01f) << nomes[i];
        EXPECT_NEAR(botao->rect().height, 72, 0.01f) << nomes[i];
    }
    EXPECT_TRUE(gavetaNaTela());
    const Ref<UiRect> painel = AcharNaUI::PorNome("Painel da Gaveta");
    EXPECT_NEAR(painel->rect().width, 554.18f, 0.01f);
    // Riding alone does not open the drawer: its canvas is drawn, but the panel waits down below
    // until the handle is tapped.
    EXPECT_LT(painel->position().y, -99);

    // A button hidden by its owner leaves no gap, after the same frame's updates.
    AcharNaUI::PorNome("Botao Buzina")->object()->setActive(false);
    frame();
    // Hiding the horn takes away its width and one gap, so the panel shrinks to 554.18 - 134.4 -
    // 10 = 409.78 within a single frame.
    EXPECT_NEAR(painel->rect().width, 554.18f - 134.4f - 10, 0.01f);
    AcharNaUI::PorNome("Botao Buzina")->object()->setActive(true);
    frame();
    EXPECT_NEAR(painel->rect().width, 554.18f, 0.01f);

    tocar("Alca da Gaveta");
    // Caught partway: from below -99 the panel has passed -60 after a tenth of a second but has
    // not reached 0. By a quarter of a second it rests at 16, with the arrow turned over.
    run(0.1);
    EXPECT_GT(painel->position().y, -60);
    EXPECT_LT(painel->position().y, 0);
    run(0.15);
    EXPECT_NEAR(painel->position().y, 16, 0.01f);
    EXPECT_NEAR(AcharNaUI::PorNome("Seta")->transform()->localEulerAngles().z, 180, 0.01f);

    // Getting off closes it at once.
    tocar("Botao Montar");
    // The panel was open when he got off. A frame later it is already back below -99, so closing
    // this way skips the slide.
    ASSERT_TRUE(runUntil([&] { return controles->Onde() == ControlesDeToque::Contexto::APe; }, 6));
    frame();
    EXPECT_FALSE(gavetaNaTela());
    EXPECT_LT(painel->position().y, -99);
}

} // namespace

namespace {

TEST_F(MotoPorToque, TheEngineSwitchIsGreenOnlyWhileTheEngineRuns) {
    montar();
    run(1);
    const Ref<Picture> chave = AcharNaUI::PorNome("Botao Ligar Moto")->object()->get<Picture>();
    ASSERT_TRUE(chave);
    // Judges the tint by its channels rather than an exact colour: green must exceed red by more
    // than 0.2, so a white or grey switch does not pass.
    const auto verde = [&] { return chave->color().g > chave->color().r + 0.2f; };
    const auto ligada = [&] { return moto->getInChildren<KelsaBikeIntegration::LqmBikeEngineSound>()->Ligada(); };
    ASSERT_FALSE(ligada());
    EXPECT_FALSE(verde());

    tocar("Alca da Gaveta");
    run(0.3);
    tocar("Botao Ligar Moto");
    // The engine takes a while to catch after the tap, so the test waits for the engine itself.
    // The two frames after that give the button time to take its new colour.
    ASSERT_TRUE(runUntil(ligada, 4));
    frame(2);
    EXPECT_TRUE(verde());

    tocar("Botao Ligar Moto");
    ASSERT_TRUE(runUntil([&] { return !ligada(); }, 4));
    frame(2);
    EXPECT_FALSE(verde());
}

/// As a person plays it with his right thumb, at fifteen frames a second: the needle as he saw it a fifth of a second
/// ago, the throttle held until it reaches the dial's band, and the brake button only in the red.
TEST_F(MotoPorToque, AThumbHoldsAWheelieFiveSecondsByTheDialAtFifteenFrames) {
    using KelsaBikeIntegration::EquilibrioDoGrau;
    const Ref<EquilibrioDoGrau> mostrador = EquilibrioDoGrau::Instancia();
    ASSERT_TRUE(mostrador);
    montar();
    // Starts the engine through the ignition directly, as the drawer and its switch are not what
    // this test is about.
    moto->IgnicaoAtiva()->Ligar();
    run(1);
    constexpr double kQuadro = 1.0 / 15;
    // Sends a touch only when the wanted state differs from the one remembered in SEGURANDO, so it
    // can be called on every frame without pressing a held button again. Each button keeps its own
    // flag and finger number.
    const auto segurar = [](const char* nome, bool segura, bool& segurando, int dedo) {
        if (segura == segurando) return;
        segurando = segura;
        segura ? fingerDown(dedo, centroDe(nome)) : fingerUp(dedo, centroDe(nome));
    };
    bool gas = false, grau = false, freio = false;
    segurar("Acelerar", true, gas, 1);
    // The wheelie starts from a rolling bike: the throttle alone brings the forward speed above 8
    // before the wheelie button is touched.
    ASSERT_TRUE(runUntil([&] { return moto->Controlador()->localBikeVelocity.z > 8; }, 6));
    segurar("Diva", true, grau, 2);
    // Holds the wheelie button for at most 15 frames, one second, and lets go as soon as the dial
    // shows. From then on the balance is kept with throttle and brake alone.
    for (int i = 0; i < 15 && !mostrador->Visivel(); ++i) frame(1, kQuadro);
    ASSERT_TRUE(mostrador->Visivel());
    segurar("Diva", false, grau, 2);

    // Models his reaction time. After the push and pop below, the front is the angle from two
    // frames back, and the touch it leads to is played in the next frame: three frames at fifteen
    // a second, or 0.2 seconds. The zeros at the start read as a level bike, so he keeps the
    // throttle on.
    std::deque<float> visto(3, 0.0f);
    float maisLongo = 0;
    // Gives him at most 120 frames, which is eight seconds, and stops early once a wheelie has
    // lasted 5.5 seconds, a little over the five that are asked for.
    for (int i = 0; i < 8 * 15 && maisLongo < 5.5f; ++i) {
        frame(1, kQuadro);
        visto.push_back(mostrador->Visivel() ? mostrador->Mostrador()->Angulo() : 0);
        visto.pop_front();
        const float equilibrio = mostrador->Mostrador()->Equilibrio();
        // One thumb: it leaves the throttle for the brake.
        const bool frear = visto.front() >= equilibrio + EquilibrioDoGrau::k_DepoisDoEquilibrio;
        // Below the band he holds the throttle, beyond it the brake, and inside it neither. The
        // throttle is updated before the brake, so his one thumb has left the first button when it
        // lands on the other.
        segurar("Acelerar", !frear && visto.front() < equilibrio - EquilibrioDoGrau::k_AntesDoEquilibrio, gas, 1);
        segurar("Frear", frear, freio, 3);
        // Keeps the longest time seen, so the result stands even if the wheelie has come down
        // before the loop ends.
        maisLongo = math::max(maisLongo, KelsaBikeIntegration::TempoDeGrau::Atual());
    }
    EXPECT_GT(maisLongo, 5);
    // A long wheelie that ends in a fall does not count: he must still be riding at the end.
    EXPECT_EQ(moto->State(), LqmBikeDriveSource::RideState::Riding);
}

} // namespace
