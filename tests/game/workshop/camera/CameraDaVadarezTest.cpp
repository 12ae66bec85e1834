/*
 * Checks the workshop camera, which takes over the scene's main camera, orbits or flatly frames a
 * vehicle, and later gives back what it changed. Taking the camera silences its usual mover; from
 * then on requests set a target pose and the current pose eases towards it frame by frame. Tests
 * therefore read the target at once, but let the ease settle before they measure the real camera.
 * The flat views add an orthographic projection, a borrowed layer and conversions between screen
 * pixels and metres on the vehicle. Walls, the side panel and the player's body each alter the
 * result, and each has its own test.
 */
#include "game/workshop/camera/CameraDaVadarez.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Ui.h"
#include "framework/camera_rig/CameraBrain.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/screen/PainelDaVadarez.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaVadarez;
using Vista = CameraDaVadarez::Vista;

/// A bike of two boxes, 0.8 m wide and 2 m long, standing on the origin, and the scene's main camera with a mover of
/// its own.
class CameraDaVadarezTest : public GameTest {
protected:
    Ref<engine::Camera> camera;
    Ref<camera_rig::CameraBrain> brain;
    Ref<PecasDaMoto> moto;
    Ref<CameraDaVadarez> oficina;

    void SetUp() override {
        // The pixel sums in the tests below rest on this size: the orbit, pan and scale figures
        // divide by a height of 1080.
        Window::setSize(1920, 1080);
        startInEmptyCity([] {});
        const Ref<SceneObject> eye = SceneObject::create("Camera de teste");
        // The workshop finds its camera by this tag; one test removes it to see the takeover
        // refused.
        eye->setTag(engine::Camera::kMainTag);
        camera = eye->add<engine::Camera>();
        camera->fieldOfView = 60;
        brain = eye->add<camera_rig::CameraBrain>();
        eye->transform()->setPosition({0, 1.5f, -6});

        const Ref<SceneObject> raiz = SceneObject::create("moto de teste");
        // The bike stays inactive until its boxes and SemCustomizacao are in place, so PecasDaMoto
        // is switched on with the bike already complete.
        raiz->setActive(false);
        for (const float z : {-0.5f, 0.5f}) {
            const Ref<SceneObject> caixa = SceneObject::create("caixa", raiz.get());
            // The boxes meet at z = 0 and together span x -0.4 to 0.4, y 0 to 1.2 and z -1 to 1.
            // That gives the centre (0, 0.6, 0) and the half sizes (0.4, 0.6, 1) the tests expect.
            caixa->transform()->setLocalPosition({0, 0.6f, z});
            caixa->transform()->setLocalScale({0.8f, 1.2f, 1});
            MeshRenderer::addTo(*caixa, primitives::cube(), {});
        }
        moto = raiz->add<PecasDaMoto>();
        moto->SemCustomizacao = true;
        raiz->setActive(true);
        oficina = SceneObject::create("Vadarez de teste")->add<CameraDaVadarez>();
        frame();
    }

    // The panel's share is static and outlives a test, so it is put back for the tests that count
    // on 0.26.
    void TearDown() override { PainelDaVadarez::FatiaDaTela = 0.26f; }

    /// Lets the ease settle.
    void settle() { run(3); }

    /// Where the focus shows, as a share of the screen's width from the left.
    float focusOnScreen() const {
        // The focus is kept in the bike's own frame and has to be taken to world space before the
        // camera can project it.
        const Vec3 focus = moto->Referencial()->transformPoint(oficina->Atual().Foco);
        return camera->worldToViewport(focus).x;
    }
};

TEST_F(CameraDaVadarezTest, TakesTheCameraOverAndGivesEverythingBack) {
    ASSERT_TRUE(oficina->AssumirMoto(moto));
    EXPECT_TRUE(oficina->Ativa());
    EXPECT_FALSE(brain->enabled());
    EXPECT_TRUE(isNear(oficina->Caixa().center, {0, 0.6f, 0}));
    EXPECT_TRUE(isNear(oficina->Caixa().extents, {0.4f, 0.6f, 1}));
    // A mover switched on by someone else is silenced again.
    brain->setEnabled(true);
    settle();
    EXPECT_FALSE(brain->enabled());
    // The workshop uses its own field of view of 50 degrees; the 60 set up above must return when
    // the camera is given back.
    EXPECT_NEAR(camera->fieldOfView, 50, 0.1f);
    // The orbit: yaw -38 and elevation 12 about the box's middle.
    const Vec3 offset = camera->transform()->position() - Vec3(0, 0.6f, 0);
    // The pose's distance, 0.1 m short, as the cast into walls always leaves.
    EXPECT_NEAR(offset.length(), 0.85f * 2 + 2.2f - 0.1f, 0.01f);
    // The yaw is measured from +z towards +x, so -38 puts the camera ahead of the bike and on its
    // left.
    EXPECT_NEAR(std::atan2(offset.x, offset.z) * 57.29578f, -38, 0.5f);

    oficina->Devolver();
    EXPECT_FALSE(oficina->Ativa());
    EXPECT_TRUE(brain->enabled());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(CameraDaVadarezTest, StartsFromWhereTheCameraStandsWithinItsLimits) {
    struct Case {
        Vec3 eye;
        float distance, elevation;
    };
    // The first eye is 30 m away and is held to 20. The second is offset by (0, -3.6, -3) from the
    // middle: its length is 4.686, within the limits, but its elevation of about -50 degrees is
    // held to -5. The third, at half a metre, is pushed out to 2.
    const Case cases[] = {
        {{0, 0.6f, -30}, 20, 0},
        {{0, -3, -3}, 4.686f, -5},
        {{0, 0.6f, -0.5f}, 2, 0},
    };
    for (const Case& each : cases) {
        camera->transform()->setPosition(each.eye);
        ASSERT_TRUE(oficina->AssumirMoto(moto));
        // No frame has run since the takeover, so this is the pose the ease starts from, not one
        // it has moved on to.
        EXPECT_NEAR(oficina->Atual().Distancia, each.distance, 0.01f) << each.eye.z;
        EXPECT_NEAR(oficina->Atual().Altura, each.elevation, 0.01f) << each.eye.z;
        // Giving the camera back makes the next case start from its own eye instead of an orbit
        // already under way.
        oficina->Devolver();
    }
}

TEST_F(CameraDaVadarezTest, TurnsTheShortWayRound) {
    // The wanted yaw is shifted by whole turns until it is nearest the current one. From -90, 180
    // is 270 degrees away but -180 only 90; from 350, 10 becomes 370.
    EXPECT_FLOAT_EQ(CameraDaVadarez::GiroMaisPerto(-90, 180), -180);
    EXPECT_FLOAT_EQ(CameraDaVadarez::GiroMaisPerto(350, 10), 370);
    EXPECT_FLOAT_EQ(CameraDaVadarez::GiroMaisPerto(-720, 90), -630);
    ASSERT_TRUE(oficina->AssumirMoto(moto));
    oficina->Mostrar(Vista::Lado);
    settle();
    oficina->Mostrar(Vista::PortaMalas);
    // The side view rests at yaw -90, so the boot's 180 is reached as -180, a quarter turn back
    // rather than three quarters forward.
    EXPECT_NEAR(oficina->Alvo().Giro, oficina->Atual().Giro - 90, 0.01f);
    EXPECT_FLOAT_EQ(oficina->Alvo().Distancia, 0.9f * 2 + 2);
    // A part ahead of the middle is seen from ahead of the side, within the distance limits.
    oficina->MostrarCaixa(Bounds({0, 0.6f, 1}, {0.1f, 0.1f, 0.1f}));
    // The target yaw can carry extra turns and be negative, and fmod keeps the sign; adding 720
    // first brings -35 to 325.
    EXPECT_NEAR(std::fmod(oficina->Alvo().Giro + 720, 360), 360 - 35, 0.01f);
    // A part this small would bring the camera very near, so the distance stops at 1.3, closer
    // than the 2 m at which a takeover stops.
    EXPECT_FLOAT_EQ(oficina->Alvo().Distancia, 1.3f);
    EXPECT_FLOAT_EQ(oficina->Alvo().Altura, 16);
}

TEST_F(CameraDaVadarezTest, KeepsTheVehicleLeftOfThePanel) {
    // The focus belongs in the middle of what the panel leaves free: a share of 0.5 gives 0.5 / 2
    // = 0.25, and 0.26 gives 0.74 / 2 = 0.37. A share of 0.1 also ends at 0.37, not 0.45, so the
    // camera does not follow the panel down to that width.
    const std::pair<float, float> cases[] = {{0.5f, 0.25f}, {0.1f, 0.37f}, {0.26f, 0.37f}};
    ASSERT_TRUE(oficina->AssumirMoto(moto));
    for (const auto& [share, expected] : cases) {
        PainelDaVadarez::FatiaDaTela = share;
        settle();
        EXPECT_NEAR(focusOnScreen(), expected, 0.01f) << share;
    }
}

TEST_F(CameraDaVadarezTest, TheMouseOrbitsAndZoomsOnlyAwayFromThePanel) {
    // The panel covers the right quarter of the screen, from x = 1440 on.
    const Ref<Picture> panel = ui::panel(ui::overlay("Painel de teste").get(), "Painel",
                                         Placement::between({0.75f, 0}, {1, 1}), Color::black());
    panel->setTouchable(true);
    ASSERT_TRUE(oficina->AssumirMoto(moto));
    settle();
    const auto drag = [&](Vec2 from) {
        // Each input gets a frame of its own, so the press is seen at the starting point and the
        // move counts as a drag.
        SimulatedInput::moveMouse(from);
        frame();
        SimulatedInput::mouseButton(MouseButton::Left, true);
        frame();
        SimulatedInput::moveMouse(from + Vec2(-200, 100));
        frame();
        SimulatedInput::mouseButton(MouseButton::Left, false);
        frame();
    };
    const float yaw = oficina->Alvo().Giro, elevation = oficina->Alvo().Altura;
    drag({1800, 500});
    EXPECT_FLOAT_EQ(oficina->Alvo().Giro, yaw);
    // The drag ended at x = 1600, still over the panel, so the wheel must leave the distance
    // alone.
    SimulatedInput::turnWheel(2);
    frame();
    EXPECT_FLOAT_EQ(oficina->Alvo().Distancia, 0.85f * 2 + 2.2f);

    // 180 degrees over the screen's height: 200 px turn it by a third of that, and 100 px up lower the view.
    drag({600, 500});
    // 200 px are 33.3 degrees of yaw. Elevation moves at 0.6 of that rate, so 100 px take 10
    // degrees from it.
    EXPECT_NEAR(oficina->Alvo().Giro, yaw - 200 * 180.0f / 1080, 1e-3f);
    EXPECT_NEAR(oficina->Alvo().Altura, elevation - 0.6f * 100 * 180.0f / 1080, 1e-3f);
    SimulatedInput::turnWheel(2);
    frame();
    // Two notches inwards shorten the distance by a fifth, from 3.9 to 3.12.
    EXPECT_NEAR(oficina->Alvo().Distancia, (0.85f * 2 + 2.2f) * 0.8f, 1e-4f);
}

TEST_F(CameraDaVadarezTest, StopsBeforeWallsButPassesThroughTheWorkshopsFittings) {
    ASSERT_TRUE(oficina->AssumirMoto(moto));
    settle();
    const float free = (camera->transform()->position() - Vec3(0, 0.6f, 0)).length();
    // A wall across the line of sight, 2 m out from the focus.
    const Vec3 out = (camera->transform()->position() - Vec3(0, 0.6f, 0)) / free;
    const Ref<SceneObject> wall = SceneObject::create("Parede");
    // The wall is turned to face the line of sight, so its thickness of 0.1 puts the near face
    // 0.05 before the 2 m mark.
    wall->transform()->setPose(Vec3(0, 0.6f, 0) + out * 2, Quat::look(out));
    wall->add<BoxCollider>()->setSize({10, 10, 0.1f});
    settle();
    const float blocked = (camera->transform()->position() - Vec3(0, 0.6f, 0)).length();
    // From the near face at 1.95 the camera keeps back a further 0.2 and the usual 0.1, which
    // leaves 1.65.
    EXPECT_NEAR(blocked, 2 - 0.05f - 0.2f - 0.1f, 0.05f);

    for (const char* name : {"Elevador hidraulico", "Ferramenta"}) {
        // The same collider stays in the way and just its name changes, so the name alone must let
        // the camera through. Taking the camera anew makes each name start from a fresh orbit.
        wall->setName(name);
        oficina->Devolver();
        ASSERT_TRUE(oficina->AssumirMoto(moto));
        settle();
        EXPECT_NEAR((camera->transform()->position() - Vec3(0, 0.6f, 0)).length(), free, 0.05f) << name;
    }
    // A body on a rigid body (a parked car) never stops it.
    wall->setName("Carro parado");
    // This name is not one of the fittings' names, so it is the rigid body that exempts the wall;
    // being kinematic, it stays where it is.
    wall->add<RigidBody>()->setKinematic(true);
    oficina->Devolver();
    ASSERT_TRUE(oficina->AssumirMoto(moto));
    settle();
    EXPECT_NEAR((camera->transform()->position() - Vec3(0, 0.6f, 0)).length(), free, 0.05f);
}

TEST_F(CameraDaVadarezTest, FlatViewsZoomPanAndConvertBothWays) {
    ASSERT_TRUE(oficina->AssumirMoto(moto));
    const int version = oficina->Versao2D();
    oficina->Mostrar2D(moto->transform(), Quat::identity(), VistaDoAdesivo::Esquerda,
                       Bounds({0, 0.6f, 0}, {0.8f, 1.2f, 2}));
    frame();
    ASSERT_TRUE(oficina->Em2D());
    EXPECT_GT(oficina->Versao2D(), version);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_NEAR(camera->nearPlane, 0.2f, 1e-5f);
    // Seen from the left, the view's x runs backwards along the bike: its middle is at the middle of the free part.
    Vec2 middle;
    // The panel takes 0.26 of the width, so the middle of the free part is at 0.74 * 1920 / 2 =
    // 710.4 px.
    ASSERT_TRUE(oficina->TelaParaVista({(1 - 0.26f) * 1920 / 2, 540}, middle));
    EXPECT_NEAR(middle.x, 0, 1e-3f);
    EXPECT_NEAR(middle.y, 0.6f, 1e-3f);
    // The two conversions must undo each other, also for a point near the bike's end and close to
    // the ground.
    for (const Vec2 point : {Vec2(0.3f, 1.1f), Vec2(-0.9f, 0.05f)}) {
        Vec2 back;
        ASSERT_TRUE(oficina->TelaParaVista(oficina->VistaParaTela(point), back));
        EXPECT_NEAR(back.x, point.x, 1e-3f);
        EXPECT_NEAR(back.y, point.y, 1e-3f);
    }

    // Zooms: limits and the point under the pivot staying put.
    const Vec2 pivot = oficina->VistaParaTela({0.5f, 1});
    while (oficina->MeiaAlvo2D() < 1) oficina->Aproximar2D(0.5f, pivot);
    // The half height is now at least 1, so zooming in four times stays clear of the lower limit
    // and shows the plain division.
    const float start = oficina->MeiaAlvo2D();
    oficina->Aproximar2D(4, pivot);
    EXPECT_NEAR(oficina->MeiaAlvo2D(), start / 4, 1e-4f);
    settle();
    Vec2 under;
    // The pivot is a fixed screen point taken before the zooms; the same spot on the bike must lie
    // under it once the ease has ended.
    ASSERT_TRUE(oficina->TelaParaVista(pivot, under));
    EXPECT_NEAR(under.x, 0.5f, 0.01f);
    EXPECT_NEAR(under.y, 1, 0.01f);
    oficina->Aproximar2D(100, pivot);
    // The half height shown is held between 0.06 and twice the bike's height of 1.2 m, whatever
    // factor is asked for.
    EXPECT_FLOAT_EQ(oficina->MeiaAlvo2D(), 0.06f);
    oficina->Aproximar2D(0.001f, pivot);
    EXPECT_FLOAT_EQ(oficina->MeiaAlvo2D(), 1.2f * 2);
    // A factor of zero cannot be divided by; it is ignored and the target stays as it was.
    oficina->Aproximar2D(0, pivot);
    EXPECT_FLOAT_EQ(oficina->MeiaAlvo2D(), 1.2f * 2);
    settle();
    // A half height of 2.4 shows 4.8 m over 1080 px, so 225 px to the metre.
    EXPECT_NEAR(oficina->PixelsPorMetro(), 1080 / (2 * 2.4f), 0.01f);

    // A pan follows the pointer and stops 0.8 half heights past the bike.
    oficina->Encaixar2D();
    settle();
    const Vec2 before = oficina->CentroAlvo2D();
    oficina->Arrastar2D({-100, 0});
    // One pixel is worth the full height shown, twice the half height, divided by 1080. Dragging
    // to the left moves the view's centre to the right, so the picture follows the pointer.
    EXPECT_NEAR(oficina->CentroAlvo2D().x - before.x, 100 * 2 * oficina->Meia2D() / 1080, 1e-4f);
    oficina->Arrastar2D({-100000, 0});
    // The 1 is half the bike's length of 2 m, so the limit loosens as the view is zoomed out.
    EXPECT_NEAR(oficina->CentroAlvo2D().x, 1 + 0.8f * oficina->MeiaAlvo2D(), 1e-4f);

    std::string why;
    oficina->Encaixar2D();
    settle();
    EXPECT_TRUE(oficina->VeiculoNaImagem(why)) << why;

    oficina->Sair2D();
    EXPECT_FALSE(oficina->Em2D());
    EXPECT_FALSE(camera->orthographic);
    EXPECT_NEAR(camera->nearPlane, 0.3f, 1e-5f);
    // Outside a flat view the scale is 0 and the conversions return false, so callers have to
    // check before they divide or use the point.
    EXPECT_FLOAT_EQ(oficina->PixelsPorMetro(), 0);
    Vec2 none;
    EXPECT_FALSE(oficina->TelaParaVista({10, 10}, none));
    EXPECT_FALSE(oficina->VeiculoNaImagem(why));
    EXPECT_EQ(why, "a camera nao ficou na vista 2D");
}

TEST_F(CameraDaVadarezTest, TheCleanBackgroundLendsAFreeLayerAndGivesItBack) {
    // An unusual mask shows that the camera's own value comes back, not some default.
    camera->layerMask = 0x00ff00ffu;
    ASSERT_TRUE(oficina->AssumirMoto(moto));
    const Ref<SceneObject> box = moto->transform()->child(0)->object();
    box->setLayer(3);
    oficina->Mostrar2D(moto->transform(), Quat::identity(), VistaDoAdesivo::Cima,
                       Bounds({0, 0.6f, 0}, {0.8f, 1.2f, 2}));
    const int lent = oficina->CamadaDaMoto();
    // The borrowed layer must be one without a name, above the first eight; -1 means none is on
    // loan.
    ASSERT_GE(lent, 8);
    EXPECT_TRUE(Layers::name(lent).empty());
    EXPECT_EQ(box->layer(), lent);
    // With this one layer in its mask the camera draws the bike and nothing else, which is why the
    // vignette has to move to the same layer.
    EXPECT_EQ(camera->layerMask, Layers::bit(lent));
    EXPECT_EQ(camera->background, Background::Color);
    EXPECT_EQ(camera->backgroundColor, CameraDaVadarez::k_Cinza);
    const Ref<Transform> vignette = camera->transform()->findDeep("Vinheta dos adesivos");
    ASSERT_TRUE(vignette);
    EXPECT_TRUE(vignette->object()->activeInHierarchy());
    EXPECT_EQ(vignette->object()->layer(), lent);
    // A piece made during the view takes its parent's layer back.
    const Ref<SceneObject> piece = SceneObject::create("pedaco", box.get());
    MeshRenderer::addTo(*piece, primitives::cube(), {});
    piece->setLayer(lent);

    // Going to an orbit view also ends the flat one, so the layers and the mask return without a
    // call to Sair2D.
    oficina->Mostrar(Vista::Frente);
    EXPECT_EQ(box->layer(), 3);
    EXPECT_EQ(piece->layer(), 3);
    EXPECT_EQ(camera->layerMask, 0x00ff00ffu);
    EXPECT_EQ(oficina->CamadaDaMoto(), -1);
    EXPECT_FALSE(vignette->object()->activeInHierarchy());
}

TEST_F(CameraDaVadarezTest, TheVignetteIsLightInTheMiddleAndDarkInTheCorners) {
    const Asset<Texture> texture = CameraDaVadarez::TexturaDaVinheta();
    ASSERT_EQ(texture->width(), 256);
    // Pixel 128 of 256 lies half a pixel from the true centre, well inside the flat part.
    const Image& image = texture->image();
    // r under 0.25 is flat: (0.66, 0.67, 0.69) in bytes.
    EXPECT_EQ(image.at(128, 128), Color32(168, 171, 176, 255));
    // The corner pixel's r is just under 1: s about 1.
    const Color32 corner = image.at(0, 0);
    EXPECT_NEAR(corner.r, 51, 1);
    EXPECT_NEAR(corner.b, 59, 1);
}

TEST_F(CameraDaVadarezTest, WithoutAMainCameraTheWorkshopOpensWithoutIt) {
    camera->object()->setTag("Untagged");
    EXPECT_FALSE(oficina->AssumirMoto(moto));
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Vadarez] nao ha camera principal"), 1);
    EXPECT_FALSE(oficina->Ativa());
    // Opening failed, yet the workshop may still ask for views; both calls must do nothing and
    // leave the mover running.
    oficina->Mostrar(Vista::Lado);
    oficina->Mostrar2D(moto->transform(), Quat::identity(), VistaDoAdesivo::Cima, Bounds({}, {1, 1, 1}));
    EXPECT_FALSE(oficina->Em2D());
    EXPECT_TRUE(brain->enabled());
}

TEST_F(CameraDaVadarezTest, GivesTheCameraBackWhenTheVehicleGoes) {
    ASSERT_TRUE(oficina->AssumirMoto(moto));
    destroyNow(moto->object().get());
    // The loss is noticed in the camera's own update, so a frame has to pass before it lets go.
    frame();
    EXPECT_FALSE(oficina->Ativa());
    EXPECT_TRUE(brain->enabled());
}

} // namespace

// The body is hidden by switching off its renderer while it blocks the view, and the camera checks
// this anew as frames pass. Leaving the workshop must show it again at once, without waiting for a
// frame, or the player would stay invisible.
TEST_F(CameraDaVadarezTest, HidesThePlayerOnlyWhileHeStandsBetweenTheCameraAndTheVehicle) {
    // He stands on the bike's left, where the side view looks from.
    const Ref<SceneObject> player = SceneObject::create("jogador de teste");
    player->setTag("Player");
    player->transform()->setPosition({-1.5f, 0.9f, 0});
    player->transform()->setLocalScale({0.5f, 1.8f, 0.3f});
    const Ref<MeshRenderer> body = MeshRenderer::addTo(*player, primitives::cube(), {});
    frame();
    ASSERT_TRUE(oficina->AssumirMoto(moto));

    oficina->Mostrar(Vista::Lado);
    settle();
    EXPECT_TRUE(oficina->PersonagemEscondido());
    EXPECT_FALSE(body->enabled());

    // On the far side he is no longer in the way.
    player->transform()->setPosition({1.5f, 0.9f, 0});
    frame();
    EXPECT_FALSE(oficina->PersonagemEscondido());
    EXPECT_TRUE(body->enabled());

    // Back in the way, then the camera is given back: he is shown again.
    player->transform()->setPosition({-1.5f, 0.9f, 0});
    frame();
    EXPECT_FALSE(body->enabled());
    oficina->Devolver();
    EXPECT_TRUE(body->enabled());
}
