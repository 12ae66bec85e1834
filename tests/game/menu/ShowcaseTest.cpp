/*
 * Creates vehicle showcases that draw into one UI picture and checks where their stages stand,
 * what they show, how they are lit and how they turn. The lighting test raises the camera events
 * by hand, because the showcase changes the shared Environment in beforeDraw and puts it back in
 * afterDraw. The spin test feeds drag steps directly and measures the angle frame by frame.
 */
#include "support/GameTest.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Ui.h"
#include "game/menu/showcase/PreviaDeVeiculo.h"

namespace KelsaMenu {
namespace {

class ShowcaseTest : public GameTest {
protected:
    // Each call makes another showcase on the same picture, which lets a test have several stages
    // at once.
    Ref<PreviaDeVeiculo> showcase() { return PreviaDeVeiculo::Criar(m_picture, Color::white()); }

    Ref<RawPicture> m_picture = ui::node(ui::overlay("Screen"), "Picture")->add<RawPicture>();
};

TEST_F(ShowcaseTest, ShowcasesTakeTheFirstFreeStageAndOwnTheirTexture) {
    m_picture->uiRect()->stretch();
    const std::array made{showcase(), showcase(), showcase()};
    frame(2);
    EXPECT_EQ(m_picture->texture()->width(), 1600);
    // Frees the stage at z -100 while its neighbours stay. The fourth showcase takes that gap, and
    // the fifth, finding none, goes on to -300.
    destroyNow(made[1]->object());
    EXPECT_TRUE(isNear(showcase()->transform()->position(), {0, -3000, -100}));
    EXPECT_TRUE(isNear(showcase()->transform()->position(), {0, -3000, -300}));
    // Destruction is immediate, so the picture must have lost its texture by the next line without
    // a frame in between.
    for (const auto& left : Find::all<PreviaDeVeiculo>()) destroyNow(left->object());
    EXPECT_FALSE(m_picture->texture());
}

TEST_F(ShowcaseTest, OnlyTheNearMeshesAreShownAndTheyStandOnTheTurntable) {
    const Ref<PreviaDeVeiculo> stage = showcase();
    stage->Mostrar(Resources::loadTemplate("Veiculos/sabre"));
    EXPECT_FALSE(stage->transform()->findDeep("chassis_vlo"));
    EXPECT_FALSE(stage->getInChildren<Collider>());
    // Starting from infinity makes the check below fail if no vehicle mesh was found at all.
    float bottom = math::kInfinity;
    // The plinth and the card belong to the stage, so they are left out of the search for the
    // vehicle's lowest point.
    for (const auto& part : stage->getAllInChildren<MeshRenderer>())
        if (part->name() != "Prato" && part->name() != "Fundo") bottom = std::min(bottom, part->bounds().min().y);
    EXPECT_NEAR(bottom, -3000, 0.01f);

    // The plinth's top is the floor the wheels stand on, and it turns with them; the lit card stays behind.
    const Ref<Transform> plinth = stage->transform()->findDeep("Prato");
    ASSERT_TRUE(plinth);
    EXPECT_TRUE(plinth->isChildOf(stage->transform()->findDeep("Giro")));
    EXPECT_NEAR(plinth->object()->get<MeshRenderer>()->bounds().max().y, -3000, 0.01f);
    const Ref<Transform> card = stage->transform()->findDeep("Fundo");
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isChildOf(stage->transform()->findDeep("Camera da Vitrine")));
}

// A white car stays white in the garage at dusk: the showcase's camera alone draws in the day's light.
TEST_F(ShowcaseTest, TheShowcaseDrawsInDaylightAndGivesTheSceneItsDuskBack) {
    const Ref<Light> sun = SceneObject::create("Sol")->add<Light>();
    sun->type = LightType::Directional;
    sun->color = Color(1, 0.5f, 0.3f);
    sun->intensity = 0.2f;
    sun->transform()->setRotation(Quat::euler(-10, 250, 0));
    Environment::current().sun = sun;
    Environment::current().ambient.intensity = 0.3f;
    Environment::current().fog.enabled = true;

    const Ref<PreviaDeVeiculo> stage = showcase();
    const Ref<Camera> studio = stage->getInChildren<Camera>();
    const Ref<Camera> other = SceneObject::create("Outra")->add<Camera>();
    // Another camera's draw must leave the dusk as it is.
    Camera::beforeDraw.raise(*other);
    EXPECT_EQ(sun->intensity, 0.2f);

    Camera::beforeDraw.raise(*studio);
    EXPECT_NEAR(sun->intensity, 1.15f, 1e-6f);
    // Under the dusk's orange sun a white car showed grey-brown.
    EXPECT_GT(sun->color.b, 0.8f * sun->color.r);
    // A downward part between 0.7 and 0.8 puts the sun roughly 44 to 53 degrees above the horizon,
    // while its compass heading stays at the scene's 250 degrees.
    EXPECT_GT(sun->transform()->forward().y, -0.8f - 1e-3f);
    EXPECT_LT(sun->transform()->forward().y, -0.7f);
    EXPECT_NEAR(sun->transform()->forward().flat().normalized().x, Quat::euler(0, 250, 0).forward().x, 1e-3f);
    EXPECT_FALSE(Environment::current().fog.enabled);
    EXPECT_NEAR(Environment::current().ambient.intensity, Ambient{}.intensity, 1e-6f);
    Camera::afterDraw.raise(*studio);

    // Intensity and colour are compared exactly, so the saved values themselves have to come back;
    // only the direction is allowed rounding.
    EXPECT_EQ(sun->intensity, 0.2f);
    EXPECT_EQ(sun->color, Color(1, 0.5f, 0.3f));
    EXPECT_TRUE(isNear(sun->transform()->forward(), Quat::euler(-10, 250, 0).forward()));
    EXPECT_EQ(Environment::current().ambient.intensity, 0.3f);
    EXPECT_TRUE(Environment::current().fog.enabled);
}

TEST_F(ShowcaseTest, AFlickSpinsItOnAndThenItIdles) {
    const Ref<PreviaDeVeiculo> stage = showcase();
    // Advances one frame on each call and returns degrees per second.
    const auto speed = [&] {
        const float before = stage->Angulo();
        frame();
        return (stage->Angulo() - before) / kFrame;
    };
    frame();
    const float start = stage->Angulo();
    stage->ComecarArraste();
    // Twenty steps of -5 make -100 units and turn the stage by +35 degrees, so one unit is 0.35
    // degrees the opposite way. Idle turning must not add to it during the drag.
    for (int step = 0; step < 20; ++step) stage->Arrastar(-5, float(kFrame));
    frame();
    EXPECT_NEAR(stage->Angulo() - start, 35, 0.01f);
    stage->TerminarArraste();
    // Each step turned 1.75 degrees in one frame, which at 60 frames a second is 105 degrees per
    // second, and letting go keeps that speed.
    EXPECT_NEAR(speed(), 105, 3);
    run(5);
    // Five seconds later the flick has died down to the steady idle turn of 18 degrees per second,
    // not to a stop.
    EXPECT_NEAR(speed(), 18, 0.2f);
}

} // namespace
} // namespace KelsaMenu
