/*
 * Flies the drone in a flat test city and checks what a flight borrows and gives back: the main
 * camera, the listener, the HUD's canvases, the touch controls and the player's input. A flight
 * needs a drone in the record, so the tests call Ganhar before Iniciar, then wait for the Voando
 * phase where they need it in the air. One group covers the two camera views and the pilot's pose
 * with the remote. The other takes a snapshot before the flight, ends it in one of five ways and
 * compares a second snapshot with the first.
 */
#include "game/crime/ControleDoDrone.h"

#include "content/player/Player.h"
#include "content/touch/TouchCanvas.h"
#include "engine/animation/Animator.h"
#include "engine/audio/SoundListener.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/input/CharacterControls.h"
#include "game/boot/VoltarAoMenu.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/ControlesDeToque.h"
#include "game/crime/ModeloDoDrone.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/crime/TelaDoDrone.h"
#include "game/phone/photo/VistaEmprestada.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "support/GameTest.h"

namespace {

using KelsaDrone::ControleDoDrone;
using KelsaDrone::RegistroDoDrone;

/// Flat ground and the player at the origin.
void ChaoEJogador() {
    const Ref<SceneObject> chao = SceneObject::create("Chao");
    // The box is 1 m thick, so a centre at -0.5 puts its top at height 0, where the player stands.
    chao->transform()->setPosition({0, -0.5f, 0});
    chao->add<BoxCollider>()->setSize({400, 1, 400});
    content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose());
}

/// A flat city, the player, a main camera that hears, and a screen of the HUD's.
class DroneViewTest : public GameTest {
protected:
    DroneViewTest() {
        startInEmptyCity([] {
            ChaoEJogador();
            const Ref<SceneObject> olho = SceneObject::create("Camera principal");
            olho->setTag(Camera::kMainTag);
            olho->transform()->setPosition({0, 2, -4});
            olho->add<Camera>();
            olho->add<SoundListener>();
            ui::overlay("HUD", 10);
        });
        frame(2);
    }
};

TEST_F(DroneViewTest, AFlightTakesTheViewAndGivesBackExactlyWhatWasThere) {
    const Ref<Camera> principal = Camera::main();
    const Ref<Canvas> hud = Find::byName("HUD")->get<Canvas>();
    ASSERT_TRUE(principal && hud);
    // A mask unlike all or nothing, so that getting it back proves the old value was saved and not
    // replaced by a default.
    principal->layerMask = 0x00FF00FF;
    const bool posAntes = principal->postProcessing;

    RegistroDoDrone::Ganhar();
    ASSERT_TRUE(ControleDoDrone::Iniciar());
    const Ref<ControleDoDrone> voo = ControleDoDrone::Atual();
    frame();
    ASSERT_TRUE(voo->Cam());
    EXPECT_EQ(principal->layerMask, 0) << "the main camera stays on but draws nothing";
    EXPECT_FALSE(principal->postProcessing);
    EXPECT_FALSE(principal->get<SoundListener>()->enabled());
    EXPECT_TRUE(voo->Cam()->get<SoundListener>());
    EXPECT_FLOAT_EQ(voo->Cam()->fieldOfView, 78);
    EXPECT_FALSE(hud->enabled());
    const Ref<SceneObject> tela = Find::byName("Tela do drone");
    ASSERT_TRUE(tela);
    EXPECT_TRUE(tela->activeInHierarchy()) << "the drone's own screen stays";
    // The gimbal view looks 32 degrees down along the heading.
    EXPECT_NEAR(voo->Cam()->transform()->rotation().eulerAngles().x, ControleDoDrone::InclinacaoDoGimbal, 0.1f);

    // A canvas destroyed meanwhile is passed over at the end.
    const Ref<Canvas> outro = ui::overlay("Outro", 3);
    outro->setEnabled(true);
    voo->Encerrar(false);
    // The takedown is judged a frame after Encerrar, once the flight object and its camera are
    // gone.
    frame();
    EXPECT_FALSE(ControleDoDrone::Atual());
    EXPECT_EQ(principal->layerMask, 0x00FF00FF);
    EXPECT_EQ(principal->postProcessing, posAntes);
    EXPECT_TRUE(principal->get<SoundListener>()->enabled());
    EXPECT_TRUE(hud->enabled());
    EXPECT_TRUE(outro->enabled()) << "one enabled during the flight is not the flight's to touch";
    EXPECT_FALSE(Find::byName("Camera do drone"));
}

} // namespace

namespace {

TEST_F(DroneViewTest, TheGimbalKeepsOffTheGroundAndTheChaseViewGlidesBackButNeverNearerThanFortyCentimetres) {
    RegistroDoDrone::Ganhar();
    ASSERT_TRUE(ControleDoDrone::Iniciar());
    const Ref<ControleDoDrone> voo = ControleDoDrone::Atual();
    ASSERT_TRUE(runUntil([&] { return voo->FaseAtual() == ControleDoDrone::Fase::Voando; }, 5));
    // A second of level flight lets the drone and its camera settle before positions are measured.
    run(1);
    const Ref<Transform> cam = voo->Cam()->transform();

    // A slab just under it: the gimbal, 0.24 m over it, is held 0.28 m up.
    const float chao = voo->transform()->position().y - 0.3f;
    const Ref<SceneObject> laje = SceneObject::create("Laje");
    // The slab is 0.1 m thick, so its centre goes 0.35 m under the drone to bring its top to 0.3 m
    // under, the height kept in chao.
    laje->transform()->setPosition(voo->transform()->position() - Vec3(0, 0.3f + 0.05f, 0));
    laje->add<BoxCollider>()->setSize({3, 0.1f, 3});
    frame();
    ASSERT_EQ(voo->FaseAtual(), ControleDoDrone::Fase::Voando);
    // The gimbal itself is lower than the limit, which shows that the camera was lifted and did
    // not merely happen to sit there.
    EXPECT_LT(voo->Modelo()->Gimbal->position().y, chao + 0.28f);
    EXPECT_NEAR(cam->position().y, chao + 0.28f, 2e-3f);
    EXPECT_FLOAT_EQ(voo->Cam()->nearPlane, 0.05f);
    // The slab has to go before the chase view is tried, or it could still push the camera about.
    destroyNow(laje.get());
    frame();

    // The chase view glides from where the gimbal view was, by 1 - e^(-10 dt) a frame.
    const Vec3 antes = cam->position();
    // The key is held for a single frame, so the view switches once.
    SimulatedInput::key(Key::C, true);
    frame();
    SimulatedInput::key(Key::C, false);
    ASSERT_TRUE(voo->Terceira());
    const Vec3 pivo = voo->transform()->position() + Vec3(0, 0.1f, 0);
    // The chase camera aims for 1.05 m above and 2.7 m behind a pivot 0.1 m over the drone, turned
    // with its heading.
    const Vec3 desejado = pivo + Quat::euler(0, voo->Rumo(), 0) * Vec3(0, 1.05f, -2.7f);
    // At 60 frames a second one step covers 1 - e^(-10/60), about 15 % of the way.
    EXPECT_TRUE(isNear(cam->position(), lerp(antes, desejado, 1 - std::exp(-10.0f / 60)), 2e-3f));
    EXPECT_FLOAT_EQ(voo->Cam()->nearPlane, 0.1f);
    // After a second only e^-10 of the gap is left, well under a millimetre, so the camera counts
    // as arrived.
    run(1);
    const Vec3 atras = voo->transform()->position() + Vec3(0, 0.1f, 0) - cam->position();
    // This vector runs from the camera to the pivot, so the signs are those of the offset above
    // reversed.
    EXPECT_TRUE(isNear(atras, Quat::euler(0, voo->Rumo(), 0) * Vec3(0, -1.05f, 2.7f), 0.01f));

    // A wall half a metre behind pulls it in along its line, to no nearer than 0.4 m.
    const Ref<SceneObject> parede = SceneObject::create("Parede");
    // The wall is 1 m thick and centred 1 m behind, so its near face stands 0.5 m back. The
    // camera's line, 2.9 m long and 2.7 m back, meets that face about 0.54 m from the pivot, yet
    // the camera must come to rest at the 0.4 m limit.
    parede->transform()->setPose(voo->transform()->position() + Quat::euler(0, voo->Rumo(), 0) * Vec3(0, 0, -1),
                                 Quat::euler(0, voo->Rumo(), 0));
    parede->add<BoxCollider>()->setSize({6, 6, 1});
    run(1);
    ASSERT_EQ(voo->FaseAtual(), ControleDoDrone::Fase::Voando);
    EXPECT_NEAR(distance(cam->position(), voo->transform()->position() + Vec3(0, 0.1f, 0)), 0.4f, 0.01f);
    voo->Encerrar(false);
}

TEST_F(DroneViewTest, TheGimbalViewDrawsNothingOfTheDroneAndTheChaseViewAndOtherCamerasDrawItAll) {
    RegistroDoDrone::Ganhar();
    ASSERT_TRUE(ControleDoDrone::Iniciar());
    const Ref<ControleDoDrone> voo = ControleDoDrone::Atual();
    ASSERT_TRUE(runUntil([&] { return voo->FaseAtual() == ControleDoDrone::Fase::Voando; }, 5));
    const std::vector<Ref<Renderer>> partes = voo->Modelo()->object()->getAllInChildren<Renderer>();
    ASSERT_FALSE(partes.empty());
    const auto apagadas = [&] {
        return std::ranges::count_if(partes, [](const Ref<Renderer>& r) { return r->isForcedOff(); });
    };
    // Raises the two draw events by hand round a check, so the state a camera would draw with can
    // be looked at without drawing. Once the second event has passed, no part may still be forced
    // off.
    const auto desenhar = [&](Camera& camera, auto&& durante) {
        Camera::beforeDraw.raise(camera);
        durante();
        Camera::afterDraw.raise(camera);
        EXPECT_EQ(apagadas(), 0) << "all back after each draw";
    };
    // Counted before any draw event. Matching it later against the parts forced off means that
    // renderers which were not showing anyway are left out.
    const auto acesas = std::ranges::count_if(partes, [](const Ref<Renderer>& r) { return r->isActiveAndEnabled(); });
    ASSERT_GT(acesas, 0);
    desenhar(*voo->Cam(), [&] { EXPECT_EQ(apagadas(), acesas) << "the gimbal view sees none of what is drawn"; });
    desenhar(*Camera::main(), [&] { EXPECT_EQ(apagadas(), 0) << "another camera sees it whole"; });

    SimulatedInput::key(Key::C, true);
    frame();
    SimulatedInput::key(Key::C, false);
    ASSERT_TRUE(voo->Terceira());
    desenhar(*voo->Cam(), [&] { EXPECT_EQ(apagadas(), 0) << "the chase view shows the drone"; });

    // A part already switched off by someone else stays off after the gimbal's draw.
    SimulatedInput::key(Key::C, true);
    frame();
    SimulatedInput::key(Key::C, false);
    // Forced off before the draw, this part must not be among those the flight turns back on, so
    // only parts it switched off itself may be restored.
    partes.front()->setForcedOff(true);
    Camera::beforeDraw.raise(*voo->Cam());
    Camera::afterDraw.raise(*voo->Cam());
    EXPECT_TRUE(partes.front()->isForcedOff());
    partes.front()->setForcedOff(false);
    voo->Encerrar(false);
}

TEST_F(DroneViewTest, BothHandsComeToTheRemoteBeforeHisChestOverFourTenthsOfASecondAndHeLooksAtIt) {
    using KelsaPersonagem::JogadorAtivo;
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<Animator> animador = JogadorAtivo::AnimadorHumanoide(jogador.get());
    ASSERT_TRUE(animador && animador->isHumanoid());
    const Ref<Transform> maoE = animador->bone(HumanBone::LeftHand), maoD = animador->bone(HumanBone::RightHand);
    const Ref<Transform> cabeca = animador->bone(HumanBone::Head);
    RegistroDoDrone::Ganhar();
    ASSERT_TRUE(ControleDoDrone::Iniciar());
    const Ref<Transform> raiz = jogador->transform();
    const Ref<Transform> controle = Find::byName("Controle do drone")->transform();
    const float e = JogadorAtivo::EscalaHumana(jogador.get());
    // Where a hand belongs on the remote: lado is 1 for the right and -1 for the left, 13 cm out
    // from the middle, a little below and behind it, all scaled to the character's size.
    const auto alvo = [&](float lado) {
        return controle->position() + controle->right() * (lado * 0.13f * e) - controle->up() * (0.015f * e) -
               controle->forward() * (0.02f * e);
    };

    // Partway through the blend the hands are still on their way.
    run(0.15);
    EXPECT_GT(distance(maoD->position(), alvo(1)), 0.01f);
    run(0.4);
    // 0.3 m before him and 5 cm above his elbows as the animation held them.
    const Vec3 onde = raiz->inverseTransformPoint(controle->position());
    EXPECT_NEAR(onde.x, 0, 1e-3f);
    EXPECT_NEAR(onde.z, 0.3f * e, 1e-3f);
    // Taking off the 5 cm leaves the elbow height, which is only bounded here, between 0.75 and
    // 1.4 m.
    EXPECT_GT(onde.y - 0.05f * e, 0.75f);
    EXPECT_LT(onde.y - 0.05f * e, 1.4f);
    EXPECT_NEAR(angle(controle->forward(), raiz->forward()), 38, 0.1f) << "its screen tilted up to his face";
    EXPECT_LT(distance(maoE->position(), alvo(-1)), 0.01f);
    EXPECT_LT(distance(maoD->position(), alvo(1)), 0.01f);
    // The head turns 85 % of the way from straight ahead to the screen.
    const Vec3 tela = controle->position() + controle->up() * 0.03f - cabeca->position();
    const float todo = angle(raiz->forward(), tela);
    EXPECT_GT(todo, 20);
    // A turn of 85 % leaves 15 % of the angle; the bound of 30 % allows twice that. With 40
    // degrees to turn, about 6 remain and up to 12 pass.
    EXPECT_LT(angle(cabeca->forward(), tela), todo * 0.3f);
    ControleDoDrone::Atual()->Encerrar(false);
}

TEST_F(DroneViewTest, ThePilotStandsStillWithTheRemoteAndGetsHisControlsBack) {
    const Ref<onfoot::CharacterMotor> motor = KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
    ASSERT_TRUE(motor && motor->takesGameplayInput());
    // Noted before the launch, so any drift while he holds the remote shows up against it.
    const Vec3 onde = motor->transform()->position();
    RegistroDoDrone::Ganhar();
    ASSERT_TRUE(ControleDoDrone::Iniciar());
    run(0.5);
    EXPECT_FALSE(motor->takesGameplayInput());
    const Ref<SceneObject> controle = Find::byName("Controle do drone");
    ASSERT_TRUE(controle);
    EXPECT_EQ(controle->transform()->childCount(), 9);
    EXPECT_LT(distance(motor->transform()->position(), onde), 0.01f) << "pinned where he launched it";

    ControleDoDrone::Atual()->Encerrar(false);
    frame();
    EXPECT_TRUE(motor->takesGameplayInput());
    EXPECT_FALSE(Find::byName("Controle do drone"));
}

} // namespace

namespace {

using KelsaControles::ControlesDeToque;

// The order must match the names in NomeDoFim, which uses the value as an index. A new ending
// needs a name there, a case in the test's switch and an entry in the list of values at the end.
enum class Fim { Pouso, Batida, Prisao, Menu, Descarga };

std::string NomeDoFim(const testing::TestParamInfo<Fim>& info) {
    constexpr std::array<const char*, 5> nomes{"Landing", "Crash", "Arrest", "Menu", "Unload"};
    return nomes[size_t(info.param)];
}

/// What a flight takes over and must give back.
struct Retrato {
    LayerMask camadas = 0;
    bool pos = false, ouvindo = false;
    std::vector<std::pair<std::string, bool>> telas, controles;
    bool jogaComOPersonagem = false, handler = false;
    // The defaulted comparison covers every field, so one added here is checked as soon as
    // retratar fills it.
    bool operator==(const Retrato&) const = default;
};

/// The flat city with the game's touch controls, a HUD, a screen kept across scenes and a main camera that hears.
class DroneEndingTest : public GameTest, public testing::WithParamInterface<Fim> {
protected:
    DroneEndingTest() {
        startInEmptyCity([] {
            ChaoEJogador();
            content::addTouchCanvas(nullptr);
            ui::overlay("HUD", 10);
            const Ref<SceneObject> olho = SceneObject::create("Camera principal");
            // The camera and the extra screen must survive the load of another scene, or the
            // unload case would have nothing left to compare.
            olho->keepAcrossScenes();
            olho->setTag(Camera::kMainTag);
            olho->transform()->setPosition({0, 2, -4});
            olho->add<Camera>()->layerMask = 0x00FF00FF;
            olho->add<SoundListener>();
            ui::overlay("Tela mantida", 20)->object()->keepAcrossScenes();
        });
        frame(2);
    }

    /// Without `daCena`, only what outlives the city: the main camera and the screen kept across scenes.
    static Retrato retratar(bool daCena) {
        Retrato r;
        const Ref<Camera> principal = Find::byName("Camera principal")->get<Camera>();
        r.camadas = principal->layerMask;
        r.pos = principal->postProcessing;
        r.ouvindo = principal->get<SoundListener>()->enabled();
        r.telas.emplace_back("Tela mantida", Find::byName("Tela mantida")->get<Canvas>()->enabled());
        // The fields below keep their defaults in a short snapshot, so two short ones differ only
        // in what outlives the city.
        if (!daCena) return r;
        r.telas.emplace_back("HUD", Find::byName("HUD")->get<Canvas>()->enabled());
        // Inactive objects are included because a flight may have switched the controls off, and
        // they must still be found then.
        if (const Ref<ControlesDeToque> toque = Find::first<ControlesDeToque>(Inactive::Include)) {
            // Walks the whole tree from the root and notes each object's own switch with its name.
            // A std::function is used because the walk has to call itself.
            const std::function<void(const Transform&)> andar = [&](const Transform& t) {
                r.controles.emplace_back(t.name(), t.object()->activeSelf());
                for (const Transform* filho : t.children()) andar(*filho);
            };
            andar(*toque->transform()->root());
        }
        const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
        r.jogaComOPersonagem = jogador->get<onfoot::CharacterMotor>()->takesGameplayInput();
        r.handler = jogador->getInChildren<onfoot::CharacterControls>(Inactive::Include)->enabled();
        return r;
    }
};

TEST_P(DroneEndingTest, EveryWayAFlightEndsGivesBackTheCameraScreensControlsAndCharacter) {
    const Fim fim = GetParam();
    // Loading another scene takes the HUD, the touch controls and the player with it, so that
    // ending is compared on the short snapshot.
    const bool daCena = fim != Fim::Descarga;
    Retrato antes = retratar(daCena);
    RegistroDoDrone::Ganhar();
    ASSERT_TRUE(ControleDoDrone::Iniciar());
    const Ref<ControleDoDrone> voo = ControleDoDrone::Atual();
    ASSERT_TRUE(runUntil([&] { return voo->FaseAtual() == ControleDoDrone::Fase::Voando; }, 5));
    // The city is still loaded at this point whichever ending follows, so the full snapshot can be
    // taken.
    const Retrato voando = retratar(true);
    EXPECT_EQ(voando.camadas, 0u);
    EXPECT_FALSE(voando.ouvindo);
    EXPECT_FALSE(voando.jogaComOPersonagem);
    EXPECT_FALSE(voando.handler);
    EXPECT_NE(voando.telas, antes.telas);
    EXPECT_NE(voando.controles, antes.controles);

    switch (fim) {
    case Fim::Pouso: voo->AlternarPouso(); break;
    case Fim::Batida: {
        const Ref<SceneObject> poste = SceneObject::create("Poste");
        // The post stands right where the drone is, 6 m tall, so the two overlap at once and the
        // flight ends in a crash.
        poste->transform()->setPosition(voo->transform()->position());
        poste->add<BoxCollider>()->setSize({0.3f, 6, 0.3f});
        break;
    }
    case Fim::Prisao: {
        const Ref<SceneObject> policia = SceneObject::create("Policia");
        policia->add<ZavivuvAzuv::CoordenadorDaPolicia>();
        policia->add<ZavivuvAzuv::Captura>()->PrenderAgora();
        break;
    }
    case Fim::Menu: ASSERT_TRUE(KelsaUI::VoltarAoMenu::Voltar()); break;
    // Here nothing tells the flight to end: its scene is unloaded under it, and it must still give
    // the camera back.
    case Fim::Descarga: Scenes::loadNow("Menu"); break;
    }
    // The reference turns false once the flight's component is destroyed. Endings take different
    // times, so the wait allows up to 10 s.
    ASSERT_TRUE(runUntil([&] { return !voo; }, 10));
    EXPECT_FALSE(ControleDoDrone::Atual());
    if (fim == Fim::Prisao) {
        // The arrest holds his gameplay input: the flight gives back only the handler as it was.
        EXPECT_FALSE(retratar(true).jogaComOPersonagem);
        // The expected snapshot is changed rather than the check skipped, so the rest is still
        // compared in full.
        antes.jogaComOPersonagem = false;
    }
    EXPECT_EQ(retratar(daCena), antes);
    // Searching inactive objects too makes sure they were destroyed and not just hidden.
    EXPECT_FALSE(Find::byName("Camera do drone", Inactive::Include));
    EXPECT_FALSE(Find::byName("Controle do drone", Inactive::Include));
    // No borrower may still be registered on the main listener, even though it is enabled again.
    EXPECT_EQ(KelsaCelular::VistaEmprestada::DonosDoOuvido(Find::byName("Camera principal")->get<SoundListener>()), 0);
    // A crash is the one ending that costs the player the drone.
    EXPECT_EQ(RegistroDoDrone::Tem(), fim != Fim::Batida);
    takeLog(LogLevel::Warning);
}

INSTANTIATE_TEST_SUITE_P(Fins, DroneEndingTest,
                         testing::Values(Fim::Pouso, Fim::Batida, Fim::Prisao, Fim::Menu, Fim::Descarga), NomeDoFim);

} // namespace
