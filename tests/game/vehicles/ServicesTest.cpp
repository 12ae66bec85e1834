/*
 * Checks the services that look after vehicles during play: righting and respawning cars, keeping
 * the chase camera clear of walls, trimming low colliders, putting far cars to sleep and relieving
 * memory. The vehicle tests place cars and blocks on a flat slab and let time run, because these
 * services act over frames, and then measure positions and states. The memory tests need no car:
 * they skip virtual time and compare the number of reliefs and the texture budget. Those budgets
 * are shared state that one step cuts and a later one gives back, so the order of their calls
 * matters.
 */
#include "support/GameTest.h"

#include "content/cars/driving/CarCameras.h"
#include "content/player/Player.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Quality.h"
#include "engine/render/TextureStreaming.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/camera/Vekt_FixedCamera.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/vehicles/AliviarMemoria.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/VeiculoNoRespawn.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/services/CameraDoCarroSemParede.h"
#include "game/vehicles/services/ColisorAcimaDoChao.h"

namespace KelsaVeiculos {
namespace {

class VehicleServicesTest : public GameTest {
protected:
    VehicleServicesTest() {
        startInEmptyCity([this] {
            // Centred at -1 and 2 high, the slab has its top at y = 0, so heights in the tests are
            // heights above the ground.
            block({0, -1, 0}, {1000, 2, 1000});
            m_player = content::addPlayer(nullptr, {{10, 0, 0}, {}});
            content::addCarCameras(nullptr);
        });
    }

    // The centre is in world space even when the block has a parent, because the position is set
    // after the parent.
    static Ref<BoxCollider> block(Vec3 centre, Vec3 size, const SceneEntity* parent = nullptr) {
        const Ref<BoxCollider> box = SceneObject::create("Block", parent)->add<BoxCollider>();
        box->transform()->setPosition(centre);
        box->setSize(size);
        return box;
    }
    static Ref<Vekt_CarController> car(Vec3 position, Quat rotation = {}, const SceneEntity* parent = nullptr) {
        return clone(CatalogoDeVeiculos::CarregarModelo("vizoduvo"), position, rotation, parent)
            ->get<Vekt_CarController>();
    }
    /// The car camera, following the car and kept out of walls.
    static Ref<Vekt_Camera> chaseCamera(const Ref<Vekt_CarController>& followed) {
        const Ref<Vekt_Camera> camera = Frota::CameraVkt();
        camera->object()->setActive(true);
        camera->SetTarget(followed);
        CameraDoCarroSemParede::Garantir(camera);
        return camera;
    }
    // In degrees: 0 for a part standing upright, 180 for one on its roof.
    static float tilt(const Component& part) { return angle(part.transform()->up(), Vec3::up()); }

    Ref<SceneObject> m_player;
};

TEST_F(VehicleServicesTest, ACapsizedCarRightsItselfOnceItHasLainStill) {
    const Ref<Vekt_CarController> capsized = car({0, 1, 0}, Quat::euler(0, 40, 180));
    // The body turns kinematic while the car is being righted, and that is the sign watched for.
    // After 2.4 s it must not have begun; it then has 4 s more to do so.
    run(2.4);
    EXPECT_FALSE(capsized->Rigid()->isKinematic());
    ASSERT_TRUE(runUntil([&] { return capsized->Rigid()->isKinematic(); }, 4));
    // Still kinematic after 0.6 s and free again 0.15 s later, so the righting takes between 0.6
    // and 0.75 s. Physics then settles the car, which must keep its heading of 40 degrees.
    run(0.6);
    EXPECT_TRUE(capsized->Rigid()->isKinematic());
    run(0.15);
    EXPECT_FALSE(capsized->Rigid()->isKinematic());
    run(3);
    EXPECT_LT(tilt(*capsized), 3);
    EXPECT_NEAR(capsized->transform()->eulerAngles().y, 40, 3);
}

TEST_F(VehicleServicesTest, ARespawnTakesACarOutOfItsFlipAndStandsThePlayerBesideIt) {
    const Ref<Vekt_CarController> capsized = car({0, 1, 0}, Quat::euler(0, 0, 180));
    // Waits until the righting has begun, so the respawn below catches the car in the middle of
    // it.
    ASSERT_TRUE(runUntil([&] { return capsized->Rigid()->isKinematic(); }, 7));
    const VeiculoNoRespawn vehicle{capsized->transform(), nullptr, nullptr, capsized->Rigid()};
    vehicle.MoverCarro(m_player, m_player->get<onfoot::CharacterMotor>(), {50, 0, 50}, Quat::euler(0, 90, 0));
    run(2);
    EXPECT_TRUE(isNear(capsized->transform()->position().flat(), {50, 0, 50}, 0.3f));
    EXPECT_LT(tilt(*capsized), 3);
    // The car faces along x after its turn of 90 degrees, so 2 m along z is beside it. Height
    // counts here, unlike in the check of the car, which is flattened.
    EXPECT_TRUE(isNear(m_player->transform()->position(), {50, 0, 52}, 0.2f));
}

TEST_F(VehicleServicesTest, TheChaseCameraJumpsInFrontOfAWallAndEasesBackOut) {
    const Ref<Vekt_CarController> followed = car({0, 0.7f, 0});
    const Ref<Vekt_Camera> camera = chaseCamera(followed);
    const auto lens = [&] { return camera->actualCamera->transform()->position(); };
    // The distance from the lens to a point 0.6 above the car's origin, which stands for how far
    // the view is drawn in.
    const auto reach = [&] { return distance(lens(), followed->transform()->transformPoint({0, 0.6f, 0})); };
    run(3);
    const float open = reach();
    ASSERT_GT(open, 4);

    // The wall's near face is at z = -3.0, and the lens must stand 0.3 in front of it after a
    // single frame, without easing.
    const Ref<BoxCollider> wall = block({0, 5, -3.1f}, {20, 10, 0.2f});
    frame();
    EXPECT_NEAR(lens().z, -2.7f, 0.05f);
    // The wall is about to overlap the car, so it is kept from colliding with anything, though the
    // camera must still find it. Its near face is then at -0.7, too close for the usual gap, and
    // the view stops at its least distance of 1.2.
    wall->setExcludedLayers(Layers::kAll);
    wall->transform()->setPosition({0, 5, -0.8f});
    frame();
    EXPECT_NEAR(reach(), 1.2f, 0.01f);

    destroyNow(wall->object());
    // Going back out is gradual: under 70 percent of the open distance after 0.2 s, all of it 3 s
    // later.
    run(0.2);
    EXPECT_LT(reach(), open * 0.7f);
    run(3);
    EXPECT_NEAR(reach(), open, 0.1f);

    camera->ChangeCamera(Vekt_Camera::CameraMode::FIXED);
    frame(3);
    // The signs are dropped because the fixed point may lie on either side of the car, and ahead
    // of it or behind.
    EXPECT_TRUE(isNear(absEach(Vekt_FixedCamera::Existing()->transform()->position()), {6, 1.8f, 14}, 0.3f));
    block({0, 20, 0}, {200, 1, 200});
    // Goes back to the chase view first, so that the next call is a fresh request for a fixed
    // point, now under the roof.
    camera->ChangeCamera(Vekt_Camera::CameraMode::TPS);
    frame(3);
    camera->ChangeCamera(Vekt_Camera::CameraMode::FIXED);
    frame(3);
    EXPECT_EQ(camera->cameraMode, Vekt_Camera::CameraMode::TPS) << "there is no fixed point under a roof";
}

TEST_F(VehicleServicesTest, TheChaseCameraLooksThroughARedLightsStopBox) {
    const Ref<Vekt_CarController> followed = car({0, 0.7f, 0});
    const Ref<Vekt_Camera> camera = chaseCamera(followed);
    const auto reach = [&] {
        return distance(camera->actualCamera->transform()->position(),
                        followed->transform()->transformPoint({0, 0.6f, 0}));
    };
    run(3);
    const float open = reach();
    // The box fills z from -3.5 to -2.5, between the car and the lens, where a wall would draw the
    // view in. Its layer alone makes the difference.
    block({0, 1.1f, -3}, {6, 2.2f, 1})->object()->setLayer(Layers::find("Qzt_TrafficLight"));
    run(1);
    EXPECT_NEAR(reach(), open, 0.1f);
}

TEST_F(VehicleServicesTest, TheChaseCameraPassesThroughLeavesButNotATrunk) {
    const Ref<Vekt_CarController> followed = car({0, 0.7f, 0});
    const Ref<Vekt_CarController> other = car({8, 0.7f, -7});
    const Ref<Vekt_Camera> camera = chaseCamera(followed);
    const auto lens = [&] { return camera->actualCamera->transform()->position(); };
    const auto reach = [&] { return distance(lens(), followed->transform()->transformPoint({0, 0.6f, 0})); };
    run(3);
    const float open = reach();
    // The height at which the other car stands on bare ground, to compare with after its fall
    // through the leaves.
    const float rest = other->transform()->position().y;

    // A crown round the camera and the other car, which drops into it from above: the view stays where it was, every
    // frame, and the car falls through to the ground.
    const Ref<BoxCollider> leaves = block({5, lens().y - 0.5f, lens().z}, {30, 3, 4});
    leaves->object()->setLayer(Layers::find("Folhagem"));
    other->Rigid()->setPosition(other->Rigid()->position() + Vec3::up() * 2);
    float nearest = open;
    for (int step = 0; step < 120; ++step) {
        frame();
        // Keeps the smallest distance of all 120 frames, so a jump of a single frame is caught as
        // well.
        nearest = std::min(nearest, reach());
    }
    EXPECT_NEAR(nearest, open, 0.05f);
    EXPECT_NEAR(other->transform()->position().y, rest, 0.02f) << "its wheels find the ground under the leaves";
    // Even a ray that asks for all layers goes through the leaves and meets the slab at 0.
    EXPECT_NEAR(Physics::raycast({0, 8, lens().z}, Vec3::down(), 20, Layers::kAll)->point.y, 0, 0.001f);

    // Its trunk, between the car and the camera, still stops the view.
    block({0, 2, lens().z / 2}, {0.4f, 4, 0.4f});
    frame();
    EXPECT_LT(reach(), open * 0.7f);
}

TEST_F(VehicleServicesTest, LowCollidersAreCutOffOrSwitchedOff) {
    const Ref<Vekt_CarController> low = car({0, 0.7f, 0});
    // The car settles on its wheels first, since the cut is measured from the ground.
    run(3);
    const Ref<BoxCollider> skirt = block({0, 0.5f, 0}, {1, 0.8f, 1}, low);
    // This one spans 0.09 to 0.19. With the cut near 0.18 almost nothing would remain, so it is
    // switched off, while the skirt, from 0.1 to 0.9, only has its bottom raised and keeps its
    // top.
    const Ref<BoxCollider> exhaust = block({0, 0.14f, 0}, {0.1f, 0.1f, 1}, low);
    ColisorAcimaDoChao::Reprocessar(low->object());
    EXPECT_FALSE(exhaust->enabled());
    EXPECT_NEAR(skirt->bounds().min().y, 0.18f, 0.04f);
    EXPECT_NEAR(skirt->bounds().max().y, 0.9f, 0.02f);
}

TEST_F(VehicleServicesTest, AFarCarSleepsOnlyWithItsEngineOffAndWakesWhenMoved) {
    const Ref<Vekt_CarController> parked = car({200, 0.7f, 0}, {}, SceneObject::create("--- spawncars ---"));
    // Keeps the engine's state in the hands of the test, which starts and stops it below.
    parked->get<KelsaCarIntegration::VektDriveSource>()->m_LigarMotorAoEntrar = false;
    frame(5);
    parked->Engine()->engineRunning = true;
    run(9);
    EXPECT_TRUE(parked->enabled());

    // With the engine off the car sleeps within 3 s: it is disabled, its body is kinematic and it
    // leaves the fleet's list. Moving its transform undoes all three by the next frame.
    parked->Engine()->StopEngine();
    run(3);
    EXPECT_FALSE(parked->enabled());
    EXPECT_TRUE(parked->Rigid()->isKinematic());
    EXPECT_TRUE(Frota::Vekt().empty());

    parked->transform()->translate({2, 0, 0});
    frame();
    EXPECT_TRUE(parked->enabled() && parked->Engine()->enabled());
    EXPECT_FALSE(parked->Rigid()->isKinematic());
    EXPECT_EQ(Frota::Vekt().size(), 1u);
}

TEST_F(VehicleServicesTest, MemoryIsRelievedAtMostEvery45SecondsAndNotWhileItUnloads) {
    // The requests fall at about 0, 10 and 46 s. The second comes too soon and is dropped, so two
    // are counted.
    for (const double wait : {10, 36, 0}) {
        AliviarMemoria::Agora("teste");
        frame();
        Time::skipVirtual(wait);
    }
    EXPECT_EQ(AliviarMemoria::Vezes(), 2);

    // The unload of what nothing uses runs on the next frame; until then a request is dropped, however late.
    Time::skipVirtual(46);
    AliviarMemoria::Agora("teste");
    Time::skipVirtual(46);
    AliviarMemoria::Agora("teste");
    EXPECT_EQ(AliviarMemoria::Vezes(), 3);
    // This frame runs the pending unload. The last relief is 46 s old by then, so the next request
    // is accepted at once.
    frame();
    AliviarMemoria::Agora("teste");
    EXPECT_EQ(AliviarMemoria::Vezes(), 4);
}

TEST_F(VehicleServicesTest, EachReliefCutsTheTextureBudgetToItsFloorAndTheNextSceneGivesItBack) {
    TextureStreaming::setBudgetMb(512);
    // Each call keeps 70 percent: 512 gives 358.4, then 250.88. The next would be 175.6, below the
    // floor of 192, so it stops there and stays.
    for (const float cortado : {358.4f, 250.88f, 192.0f, 192.0f}) {
        AliviarMemoria::Orcamento();
        EXPECT_NEAR(TextureStreaming::budgetMb(), cortado, 0.01f);
    }
    // Gives back the budget from before the first cut, not the one from before the last.
    AliviarMemoria::RestaurarOrcamento(Scenes::active(), LoadMode::Replace);
    EXPECT_FLOAT_EQ(TextureStreaming::budgetMb(), 512);

    // Less than a megabyte to gain is left alone, and a small device goes lower.
    TextureStreaming::setBudgetMb(192.5f);
    AliviarMemoria::Orcamento();
    EXPECT_FLOAT_EQ(TextureStreaming::budgetMb(), 192.5f);
    KelsaUI::ConfiguracoesGraficas::ModoLeveDeTeste = 1;
    // The floor is now 96: 192.5 gives 134.75, the next cut would give 94.3 and is held at 96, and
    // the last two calls change nothing.
    for (int i = 0; i < 4; ++i) AliviarMemoria::Orcamento();
    EXPECT_FLOAT_EQ(TextureStreaming::budgetMb(), 96);

    // A relief cuts it too; without streaming nothing changes.
    AliviarMemoria::RestaurarOrcamento(Scenes::active(), LoadMode::Replace);
    EXPECT_FLOAT_EQ(TextureStreaming::budgetMb(), 192.5f);
    KelsaUI::ConfiguracoesGraficas::ModoLeveDeTeste = 0;
    TextureStreaming::setBudgetMb(512);
    AliviarMemoria::Agora("teste");
    EXPECT_NEAR(TextureStreaming::budgetMb(), 358.4f, 0.01f);
    TextureStreaming::setActive(false);
    AliviarMemoria::Orcamento();
    EXPECT_NEAR(TextureStreaming::budgetMb(), 358.4f, 0.01f);
}

TEST_F(VehicleServicesTest, TheNextSceneGivesEachQualityLevelBackItsOwnBudget) {
    // Cut on "Alto", the player picks "Baixo" and a second relief cuts that too.
    Quality::select(2);
    AliviarMemoria::Orcamento();
    Quality::select(0);
    AliviarMemoria::Orcamento();
    EXPECT_FLOAT_EQ(Quality::levels()[0].textureBudgetMb, 192);
    // Each cut level needs its own remembered budget. With a single one, level 0 could be given
    // the 512 of level 2. Level 1 was never cut and keeps its 384.
    AliviarMemoria::RestaurarOrcamento(Scenes::active(), LoadMode::Replace);
    EXPECT_FLOAT_EQ(Quality::levels()[0].textureBudgetMb, 256);
    EXPECT_FLOAT_EQ(Quality::levels()[1].textureBudgetMb, 384);
    EXPECT_FLOAT_EQ(Quality::levels()[2].textureBudgetMb, 512);
}

} // namespace
} // namespace KelsaVeiculos
