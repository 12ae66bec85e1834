#include "game/crime/ControleDoDrone.h"

#include "content/player/Player.h"
#include "engine/audio/SoundListener.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/crime/TelaDoDrone.h"
#include "support/GameTest.h"

namespace {

using KelsaDrone::ControleDoDrone;
using KelsaDrone::RegistroDoDrone;

/// A flat city, the player, a main camera that hears, and a screen of the HUD's.
class DroneViewTest : public GameTest {
protected:
    DroneViewTest() {
        startInEmptyCity([] {
            const Ref<SceneObject> chao = SceneObject::create("Chao");
            chao->transform()->setPosition({0, -0.5f, 0});
            chao->add<BoxCollider>()->setSize({400, 1, 400});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose());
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

TEST_F(DroneViewTest, ThePilotStandsStillWithTheRemoteAndGetsHisControlsBack) {
    const Ref<onfoot::CharacterMotor> motor = KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
    ASSERT_TRUE(motor && motor->takesGameplayInput());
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
