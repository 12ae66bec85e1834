/*
 * Checks where the riding camera ends up, by comparing the main camera's position with the seat,
 * the rider's head or its own free position. Each test starts with the rider already on the bike,
 * since the fixture's constructor gets him on. Obstacles are then added behind him, and time is
 * run for the camera to settle before it is measured.
 */
#include "RidingYard.h"

#include "content/physics/GameLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "framework/camera_rig/FreeLookCamera.h"
#include "game/bike/rider/cameras/VistaDesimpedida.h"
#include "game/character/PrimeiraPessoa.h"

namespace {

class BikeCameras : public RidingYard {
protected:
    BikeCameras() { getOn(); }

    static Vec3 lens() { return Camera::main()->transform()->position(); }
    // Measured along z alone, so it holds only while the bike faces that way.
    float behind() const { return bike->SeatWorld().z - lens().z; }
};

TEST_F(BikeCameras, TheKeyCyclesRearFarFirstPersonAndRear) {
    const float rear = behind();
    const auto next = [] {
        tap(Key::C);
        run(1);
    };
    next();
    EXPECT_NEAR(behind() / rear, 1.4f, 0.03f);
    next();
    EXPECT_TRUE(KelsaPersonagem::PrimeiraPessoa::Ligada());
    EXPECT_LT(distance(lens(), at(HumanBone::Head)), 0.4f);
    next();
    EXPECT_FALSE(KelsaPersonagem::PrimeiraPessoa::Ligada());
    EXPECT_NEAR(behind(), rear, 0.03f);
}

TEST_F(BikeCameras, ComesBackBehindTheBike) {
    camera_rig::LookAxis& heading = camera_rig::VirtualCamera::foremost().as<camera_rig::FreeLookCamera>()->heading;
    heading.value = 90;
    run(3);
    EXPECT_NEAR(lens().x, 0, 0.2f);
}

TEST_F(BikeCameras, PullsInBeforeAWallButNotAPoleAndRisesOverAVan) {
    const Vec3 free = lens();
    addBlock({0, 2, -2}, {0.3f, 4, 0.3f});
    run(0.5);
    EXPECT_TRUE(isNear(lens(), free, 0.02f));

    // The wall's near face is at z = -2.4, and the lens must be in front of it after only two
    // frames; going back may take 1.5 s. The pole is still standing throughout.
    const Ref<SceneObject> wall = addBlock({0, 2, -2.5f}, {6, 4, 0.2f});
    frame(2);
    EXPECT_GT(lens().z, -2.4f);
    destroyNow(wall);
    run(1.5);
    EXPECT_TRUE(isNear(lens(), free, 0.03f));

    // The van's roof is at 2.5 and its length takes in the camera's free place, so the lens has to
    // rise above it.
    addBlock(free.withY(1.25f) + Vec3::back(), {2, 2.5f, 4})->setLayer(content::GameLayer::kTrafficCar);
    run(1);
    EXPECT_GT(lens().y, 2.7f);
}

TEST_F(BikeCameras, LooksThroughARedLightsStopBoxBehindHim) {
    const Vec3 free = lens();
    addBlock({0, 1.1f, -1.2f}, {4, 2.2f, 1})->setLayer(content::GameLayer::kTrafficLight);
    run(1);
    EXPECT_TRUE(isNear(lens(), free, 0.02f));
}

TEST_F(BikeCameras, TheHoleForAPoleFollowsTheBodyAsItIsShown) {
    addBlock({0, 2, -2}, {0.3f, 4, 0.3f});
    run(1);
    const auto cut = [] { return KelsaBikeIntegration::VistaDesimpedida::Atual().Quanto; };
    // Without a cut to begin with, the zero measured later would prove nothing.
    ASSERT_GT(cut(), 0.5f) << "the pole on the line to him is cut";
    // With his body's meshes hidden there is nobody to keep clear; shown again, they are aimed at again.
    const std::vector<Ref<SkinnedMeshRenderer>> body = player->getAllInChildren<SkinnedMeshRenderer>();
    ASSERT_FALSE(body.empty());
    for (const Ref<SkinnedMeshRenderer>& mesh : body) mesh->object()->setActive(false);
    run(1);
    EXPECT_EQ(cut(), 0);
    for (const Ref<SkinnedMeshRenderer>& mesh : body) mesh->object()->setActive(true);
    run(1);
    EXPECT_GT(cut(), 0.5f);
}

} // namespace
