/*
 * Puts the character on bikes and in front of cars to check how the first-person view, the selfie
 * app and collisions act on him. First person is switched by one static toggle, and its effect is
 * read from the main camera, the neck bone and the body's mesh. Tests that expect something to be
 * given back record it before switching the view on and compare it once the view is interrupted.
 */
#include "game/bike/rider/RidingYard.h"

#include "engine/input/SimulatedInput.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "framework/camera_rig/CameraBrain.h"
#include "framework/onfoot/input/CharacterControls.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/phone/photo/SelfieDoCelular.h"

namespace {

using KelsaPersonagem::PrimeiraPessoa;

class ComVeiculosTest : public RidingYard {
protected:
    static Vec3 onScreen(Vec3 point) { return Camera::main()->worldToViewport(point); }
    // The head is hidden by shrinking the neck bone, so a scale close to zero is the sign of it.
    bool neckHidden() const { return body()->bone(HumanBone::Neck)->localScale().x < 0.01f; }
};

TEST_F(ComVeiculosTest, FirstPersonShowsTheRoadAheadAndTheHandsOnEveryBike) {
    // Toggled once, before the loop: the choice outlasts the change of bike, and toggling inside
    // would switch it off on every second one.
    PrimeiraPessoa::Alternar();
    for (const content::BikeDimensions& size : content::allBikes()) {
        SCOPED_TRACE(size.id);
        park(size.id);
        getOn();
        ASSERT_TRUE(PrimeiraPessoa::NaMotoAgora());
        EXPECT_EQ(Camera::main()->fieldOfView, 78);
        // A point 1000 units out along the bike's heading stands for the horizon. Keeping it below
        // 85% of the view's height stops the camera from looking too far down, and the next check
        // keeps the hand above the lower edge.
        EXPECT_LT(onScreen(bike->BikeFlatForward() * 1000).y, 0.85f);
        EXPECT_GT(onScreen(at(HumanBone::RightHand)).y, 0);
    }
}

TEST_F(ComVeiculosTest, ASelfieGivesTheRiderHisWholeBodyBack) {
    const auto skin = body()->getInChildren<SkinnedMeshRenderer>();
    // Taken before the view swaps the mesh; later checks compare the very same assets, not
    // look-alikes.
    const Asset<Mesh> whole = skin->mesh();
    const std::vector<Asset<Material>> materials = skin->materials();
    getOn();
    PrimeiraPessoa::Alternar();
    frame();
    EXPECT_TRUE(neckHidden() && skin->mesh() != whole);

    const Ref<Behaviour> app = SceneObject::create("App")->add<KelsaCelular::SelfieDoCelular>();
    KelsaCelular::SelfieDoCelular::Abrir(app, nullptr);
    frame();
    EXPECT_TRUE(!neckHidden() && skin->mesh() == whole && skin->materials() == materials);

    KelsaCelular::SelfieDoCelular::Fechar(app);
    run(1);
    EXPECT_TRUE(neckHidden() && skin->mesh() != whole);
}

TEST_F(ComVeiculosTest, AFingerTurnsTheRidersHeadAsFarAsItGoesAndLettingGoBringsItBack) {
    getOn();
    PrimeiraPessoa::Alternar();
    frame();
    ASSERT_TRUE(PrimeiraPessoa::NaMotoAgora());
    // Both directions are flattened, so the bike's lean and looking up or down do not count as
    // turning.
    const auto yaw = [&] {
        return signedAngle(bike->BikeFlatForward(), Camera::main()->transform()->forward().flat(), Vec3::up());
    };
    EXPECT_NEAR(yaw(), 0, 1);

    const Vec2 start = Window::size() * Vec2(0.5f, 0.3f);
    SimulatedInput::fingerDown(1, start);
    frame();
    for (int step = 1; step <= 10; ++step) {
        // The finger travels 3000 pixels in all, more than the limit needs, so the 120 degrees
        // below come from the clamp and not from the length of the drag.
        SimulatedInput::fingerMove(1, start + Vec2(300.f * step, 0));
        frame();
    }
    EXPECT_NEAR(math::abs(yaw()), 120, 1) << "stopped at the limit";
    run(1);
    EXPECT_NEAR(math::abs(yaw()), 120, 1) << "a finger held still keeps the view";
    // One more move just before lifting restarts the wait, which runs from the last move; 0.3 s
    // later it is not yet over.
    SimulatedInput::fingerMove(1, start + Vec2(3100, 0));
    frame();
    SimulatedInput::fingerUp(1, start + Vec2(3100, 0));
    run(0.3);
    EXPECT_NEAR(math::abs(yaw()), 120, 1) << "not before a third of a second after the last move";
    run(3);
    EXPECT_NEAR(yaw(), 0, 2);
}

TEST_F(ComVeiculosTest, AFallLeavesTheRidersEyesAndGivesTheCameraBack) {
    getOn();
    const float fieldOfView = Camera::main()->fieldOfView, nearPlane = Camera::main()->nearPlane;
    const auto brain = Camera::main()->get<camera_rig::CameraBrain>();
    PrimeiraPessoa::Alternar();
    frame();
    ASSERT_TRUE(PrimeiraPessoa::NaMotoAgora());
    // The camera may have no brain, so both this check and the one after the fall allow for null.
    EXPECT_FALSE(brain && brain->enabled());

    addBlock({0, 1.5f, 6}, {40, 3, 1});
    launch(12);
    ASSERT_TRUE(runUntil([&] { return bike->Caida(); }, 5));
    EXPECT_FALSE(PrimeiraPessoa::NaMotoAgora());
    EXPECT_EQ(Camera::main()->fieldOfView, fieldOfView);
    EXPECT_EQ(Camera::main()->nearPlane, nearPlane);
    EXPECT_TRUE(!brain || brain->enabled());
    EXPECT_FALSE(neckHidden());
}

TEST_F(ComVeiculosTest, WalkingIntoAParkedCarDoesNotMoveIt) {
    const auto car = clone(Resources::loadTemplate("Veiculos/vizoduvo"), Vec3(-3, 1, 5), Quat::euler(0, 90, 0));
    run(3);
    const Vec3 parked = car->transform()->position();
    // With the controls off, the input set on the next line is not replaced by theirs.
    player->get<onfoot::CharacterControls>()->setEnabled(false);
    player->setMoveInput({0, 1});
    run(5);
    // The lower bound shows that he did walk up to the car; without it, a player who never moved
    // would pass.
    EXPECT_TRUE(player->position().z > 3 && player->position().z < 4.5f) << player->position().z;
    EXPECT_TRUE(isNear(car->transform()->position(), parked, 0.02f));
}

TEST_F(ComVeiculosTest, AMovingCarStillHitsHim) {
    const auto car = clone(Resources::loadTemplate("Veiculos/vizoduvo"), Vec3(-3, 1, -10), Quat());
    run(3);
    car->get<RigidBody>()->setVelocity({0, 0, 10});
    run(2);
    // Unhindered, the car would cover about 20 units in these two seconds, from z -10 to 10, and
    // end up beyond him.
    EXPECT_LT(car->transform()->position().z, player->position().z - 1) << "it drove through him";
}

} // namespace
