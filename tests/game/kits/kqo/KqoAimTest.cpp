// The on-foot package's aim helpers: the aim point from the mouse and from the right stick, and the camera's pull
// towards an enemy under the screen's centre.
#include "engine/input/Mouse.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/kits/kqo/actions/KqoAimHelpers.h"
#include "game/kits/kqo/core/KqoCameraController.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoItem.h"
#include "game/kits/kqo/input/KqoPlayerCharacterInputAsset.h"
#include "support/GameTest.h"

namespace {

using namespace KqoTPS;
using ActionScripts::AimOnMousePosition;
using ActionScripts::AimOnRightJoystickDirection;
using ActionScripts::KqoAimControlSwitcher;
using ActionScripts::TargetTagOffset;
using CameraSystems::CameraAimAssistent;
using CameraSystems::KqoCameraController;

Ref<SceneObject> block(const char* name, Vec3 at, Vec3 size) {
    const Ref<SceneObject> one = SceneObject::create(name);
    one->transform()->setPosition(at);
    one->add<BoxCollider>()->setSize(size);
    return one;
}

/// A character at the origin on open ground, and a still camera rig 2 m up and 10 m behind him, tilted 20° down.
/// The rig has no character of its own, so it stays where it is put.
class KqoAimTest : public GameTest {
protected:
    KqoAimTest() {
        block("Chao", {0, -1, 0}, {40, 2, 40});
        rig = SceneObject::create("Camera");
        rig->transform()->setPose({0, 2, -10}, Quat::euler(20, 0, 0));
        camera = rig->add<engine::Camera>();
        controller = rig->add<KqoCameraController>();
        controller->mCamera = camera;
        controller->TPSCharacter = nullptr;
        body = character(Vec3{});
        AimOnMousePosition::AimPosition = {};
        AimOnRightJoystickDirection::AimPosition = {};
    }

    Ref<SceneObject> character(Vec3 at) {
        const Ref<SceneObject> one = SceneObject::create("Personagem");
        one->transform()->setPosition(at);
        one->setLayer(31);
        one->add<RigidBody>()->setKinematic(true);
        const Ref<CapsuleCollider> capsule = one->add<CapsuleCollider>();
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        capsule->setCenter({0, 0.9f, 0});
        const Ref<KqoCharacterController> brain = one->add<KqoCharacterController>();
        brain->UseDefaultControllerInput = false;
        brain->AimWithCamera = false;
        brain->Inputs = inputs;
        brain->MyPivotCamera = controller;
        return one;
    }

    KqoCharacterController& brain() { return *body->get<KqoCharacterController>(); }

    Vec2 screen(float x, float y) const {
        const Rect pixels = camera->pixelRect();
        return {pixels.x + pixels.width * x, pixels.y + pixels.height * y};
    }

    Asset<KqoInputSystem::KqoPlayerCharacterInputAsset> inputs =
        makeAsset<KqoInputSystem::KqoPlayerCharacterInputAsset>();
    Ref<SceneObject> rig;
    Ref<engine::Camera> camera;
    Ref<KqoCameraController> controller;
    Ref<SceneObject> body;
};

TEST_F(KqoAimTest, TheMouseAimEasesToThePointUnderTheCursorAndTwoCharactersShareIt) {
    const Ref<AimOnMousePosition> aim = body->add<AimOnMousePosition>();
    aim->cam = camera;
    // The screen's centre lands on the ground 2 / tan 20° ahead of the lens; the aim rests 0.1 m off it.
    const Vec3 target{0, 0.1f, -10 + 2 / math::tanDeg(20)};
    SimulatedInput::moveMouse(screen(0.5f, 0.5f));
    frame();
    AimOnMousePosition::AimPosition = {};
    frame();
    // 10 × frame time of the way in a frame.
    EXPECT_LT((AimOnMousePosition::AimPosition - target / 6).length(), 0.02f);
    run(2);
    EXPECT_LT((AimOnMousePosition::AimPosition - target).length(), 0.02f);
    EXPECT_EQ(brain().LookAtPosition, AimOnMousePosition::AimPosition);

    // A second aimer starts from the first one's result in the same frame.
    const Ref<SceneObject> other = character({6, 0, 0});
    other->add<AimOnMousePosition>()->cam = camera;
    frame();
    AimOnMousePosition::AimPosition = {};
    frame();
    const float share = 1 - (5.f / 6) * (5.f / 6);
    EXPECT_LT((AimOnMousePosition::AimPosition - target * share).length(), 0.03f);

    // Switched off, it looks at the origin.
    aim->Enabled = false;
    other->get<AimOnMousePosition>()->Enabled = false;
    frame();
    EXPECT_EQ(brain().LookAtPosition, Vec3{});
}

TEST_F(KqoAimTest, TheSkyOrACursorOffScreenResetsTheAimUnlessItIsKeptAndNeverGivesANaN) {
    const Ref<AimOnMousePosition> aim = body->add<AimOnMousePosition>();
    aim->cam = camera;
    SimulatedInput::moveMouse(screen(0.5f, 0.5f));
    run(2);
    const Vec3 ground = AimOnMousePosition::AimPosition;
    ASSERT_GT(ground.length(), 1);

    aim->PreventResetingAimPosition = true;
    for (const Vec2 cursor : {screen(0.5f, 1), Vec2{-4000, 90000}}) {
        SimulatedInput::moveMouse(cursor);
        run(0.3);
        EXPECT_LT((AimOnMousePosition::AimPosition - ground).length(), 1e-4f);
    }
    aim->PreventResetingAimPosition = false;
    SimulatedInput::moveMouse(screen(0.5f, 1));
    frame(2);
    EXPECT_EQ(brain().LookAtPosition, Vec3{});

    // A character with no camera looks at the origin too.
    aim->cam = nullptr;
    SimulatedInput::moveMouse(screen(0.5f, 0.5f));
    frame(2);
    EXPECT_EQ(AimOnMousePosition::AimPosition, Vec3{});
    EXPECT_TRUE(brain().LookAtPosition.isFinite());
}

TEST_F(KqoAimTest, InTwoDimensionsTheAimBendsOffThePlayPlaneNearTheCharacter) {
    rig->transform()->setPose({0, 1, -10}, Quat::identity());
    const Ref<AimOnMousePosition> aim = body->add<AimOnMousePosition>();
    aim->cam = camera;
    aim->TwoDimensional = true;
    // Over him the aim lies 3 m nearer the lens than he stands; a cursor 1 m or more aside leaves it on his plane.
    struct Case {
        Vec2 cursor;
        float z;
    };
    for (const Case c : {Case{screen(0.5f, 0.5f), -3}, Case{screen(0.95f, 0.5f), 0}, Case{screen(0.02f, 0.5f), 0}}) {
        SimulatedInput::moveMouse(c.cursor);
        run(3);
        EXPECT_NEAR(AimOnMousePosition::AimPosition.z, c.z, 0.02f) << c.cursor.x;
        EXPECT_EQ(brain().LookAtPosition, AimOnMousePosition::AimPosition);
    }
}

TEST_F(KqoAimTest, TheStickAimsRoundTheItemAlongTheCameraAndOnlyPastATenthEntersTheAimingPose) {
    inputs->SetActiveInputs(true);
    // The lens turned to look along +x: pushing the stick up aims that way.
    rig->transform()->setPose({-10, 2, 0}, Quat::euler(0, 90, 0));
    const Ref<AimOnRightJoystickDirection> aim = body->add<AimOnRightJoystickDirection>();
    aim->cameraController = controller;
    frame();
    const Vec3 centre = brain().ItemPivot ? brain().ItemPivot->position() : brain().Center();
    // No stick: world forward.
    EXPECT_LT((AimOnRightJoystickDirection::AimPosition - (centre + Vec3::forward() * 5)).length(), 1e-3f);
    EXPECT_FALSE(brain().FiringMode);

    // One axis at a time: the stick's deadzone runs 0.125..0.925 and the look scales its y by 0.6.
    const auto push = [](float x, float y) {
        SimulatedInput::pad("rightStick/x", x == 0 ? 0 : 0.125f + x * 0.8f);
        SimulatedInput::pad("rightStick/y", y == 0 ? 0 : 0.125f + y / 0.6f * 0.8f);
    };
    struct Case {
        float x, y;
        bool direction;
    };
    for (const Case c : {Case{0.1f, 0, false}, Case{0, 0.1f, false}, Case{0.11f, 0, true}, Case{0, 0.11f, true}}) {
        push(c.x, c.y);
        frame(2);
        ASSERT_LT((inputs->LookAxis() - Vec2{c.x, c.y}).length(), 1e-4f);
        EXPECT_EQ(aim->IsUsingJoystick, c.direction) << c.x << " " << c.y;
        EXPECT_EQ(brain().FiringMode, c.direction) << c.x << " " << c.y;
        push(0, 0);
        frame(2);
        EXPECT_FALSE(brain().FiringMode);
        EXPECT_FALSE(aim->IsUsingJoystick);
    }
    // Let go, the last direction holds: up, which is where the camera looks.
    const Vec3 ahead = camera->transform()->forward();
    EXPECT_LT(
        (AimOnRightJoystickDirection::AimPosition - (centre + Vec3{ahead.x, 0, ahead.z}.normalized() * 5)).length(),
        1e-3f);
    EXPECT_EQ(brain().LookAtPosition, AimOnRightJoystickDirection::AimPosition);

    // An item that blocks the pose keeps him out of it, though the stick still aims.
    const Ref<InventorySystem::KqoHoldableItem> box =
        SceneObject::create("Caixa", body.get())->add<InventorySystem::KqoHoldableItem>();
    box->BlockFireMode = true;
    brain().HoldableItemInUseRightHand = box;
    push(1, 0);
    frame(2);
    EXPECT_TRUE(aim->IsUsingJoystick);
    EXPECT_FALSE(brain().FiringMode);
    push(0, 0);
}

TEST_F(KqoAimTest, SideScrollingTheStickStartsAimingRightAndNeverGivesANaN) {
    const Ref<AimOnRightJoystickDirection> aim = body->add<AimOnRightJoystickDirection>();
    aim->SidescrollerAimMode = true;
    aim->FireModeWhenHasJoystickDirection = false;
    frame(2);
    EXPECT_EQ(aim->Xinput, 10);
    EXPECT_EQ(aim->Yinput, 0);
    const Vec3 centre = brain().ItemPivot ? brain().ItemPivot->position() : brain().Center();
    const Vec3 offset = AimOnRightJoystickDirection::AimPosition - centre;
    EXPECT_NEAR(offset.length(), 5, 1e-3f);
    EXPECT_GT(offset.x, 4.5f);
    // A direction of nothing at all aims at the pivot itself.
    aim->Xinput = aim->Yinput = 0;
    body->transform()->setPosition({0, 0, -0.1f});
    frame();
    EXPECT_TRUE(AimOnRightJoystickDirection::AimPosition.isFinite());
}

TEST_F(KqoAimTest, ALockedPointerAimsThroughTheViewsMiddlePastHisOwnBodyAndTriggers) {
    const Ref<AimOnMousePosition> aim = body->add<AimOnMousePosition>();
    aim->cam = camera;
    // The pointer held off to one side; his own hand and a trigger volume stand in the middle's ray.
    SimulatedInput::moveMouse(screen(0.9f, 0.2f));
    Mouse::setLocked(true);
    const Ref<SceneObject> hand = block("Mao", {0, 1, -7}, {1, 1, 1});
    hand->transform()->setParent(body->transform(), Keep::World);
    const Ref<SceneObject> volume = block("Gatilho", {0, 0.5f, -5.5f}, {1, 1, 1});
    volume->get<BoxCollider>()->setTrigger(true);
    run(2);
    Mouse::setLocked(false);
    EXPECT_LT((AimOnMousePosition::AimPosition - Vec3{0, 0.1f, -10 + 2 / math::tanDeg(20)}).length(), 0.02f);
}

TEST_F(KqoAimTest, TheSwitcherGivesTheAimToTheMouseOrToTheStickByTheDeviceAndTheStickAtRestAimsAhead) {
    inputs->SetActiveInputs(true);
    brain().AimWithCamera = true;
    const Ref<AimOnMousePosition> mouse = body->add<AimOnMousePosition>();
    mouse->cam = camera;
    const Ref<AimOnRightJoystickDirection> stick = body->add<AimOnRightJoystickDirection>();
    stick->cameraController = controller;
    stick->FireModeWhenHasJoystickDirection = false;
    const Ref<KqoAimControlSwitcher> switcher = body->add<KqoAimControlSwitcher>();
    frame(2);
    EXPECT_TRUE(mouse->enabled());
    EXPECT_FALSE(stick->enabled());
    EXPECT_FALSE(brain().AimWithCamera);

    // The pad's stick takes it over; pushed right, it aims right of the lens, and he keeps out of the aiming pose.
    SimulatedInput::pad("rightStick/x", 0.9f);
    frame(3);
    EXPECT_FALSE(mouse->enabled());
    ASSERT_TRUE(stick->enabled());
    const Vec3 centre = brain().ItemPivot ? brain().ItemPivot->position() : brain().Center();
    EXPECT_LT((brain().LookAtPosition - (centre + Vec3::right() * 5)).length(), 1e-3f);
    EXPECT_FALSE(brain().FiringMode);
    // Let go, it aims where the lens looks, unless the scene keeps the last push.
    SimulatedInput::pad("rightStick/x", 0);
    frame(2);
    EXPECT_LT((brain().LookAtPosition - (centre + Vec3::forward() * 5)).length(), 1e-3f);
    switcher->StickRestsForward = false;
    SimulatedInput::pad("rightStick/x", 0.9f);
    frame(2);
    SimulatedInput::pad("rightStick/x", 0);
    frame(2);
    EXPECT_LT((brain().LookAtPosition - (centre + Vec3::right() * 5)).length(), 1e-3f);

    // Back on the keyboard the mouse has it again; without the switcher the camera does.
    SimulatedInput::key(Key::W, true);
    frame(2);
    SimulatedInput::key(Key::W, false);
    frame();
    EXPECT_TRUE(mouse->enabled());
    EXPECT_FALSE(stick->enabled());
    switcher->setEnabled(false);
    EXPECT_TRUE(brain().AimWithCamera);
}

/// An enemy 10 m ahead of a level camera at his aim height.
class KqoAimAssistTest : public KqoAimTest {
protected:
    KqoAimAssistTest() {
        rig->transform()->setPose({0, 1, 0}, Quat::identity());
        enemy = block("Inimigo", {0, 0, 10}, {1, 1, 1});
        enemy->get<BoxCollider>()->setCenter({0, 1, 0});
        enemy->setTag("Enemy");
        assist = rig->add<CameraAimAssistent>();
        assist->TargetLayer = Physics::kDefaultMask;
    }

    Ref<SceneObject> enemy;
    Ref<CameraAimAssistent> assist;
};

TEST_F(KqoAimAssistTest, TheAssistTakesThreeTimesFrameTimeOfTheRemainingAngleOfAListedTarget) {
    frame();
    EXPECT_EQ(assist->AllTags, std::vector<std::string>{"Enemy"});
    EXPECT_FLOAT_EQ(assist->UpOffset(), 1);
    controller->rotytarget = -90;
    controller->rotxtarget = 20;
    frame();
    EXPECT_EQ(assist->ObjectInCameraCenter(), enemy);
    // From 90° off at 60 frames a second, 4.5° in the first frame.
    EXPECT_NEAR(controller->rotytarget, -85.5f, 0.01f);
    EXPECT_NEAR(controller->rotxtarget, 19, 0.01f);
    // Across the 0/360 seam it takes the short way.
    controller->rotytarget = 350;
    frame();
    EXPECT_NEAR(controller->rotytarget, 350.5f, 0.01f);
}

TEST_F(KqoAimAssistTest, AnUnlistedTagIsSeenButNotFollowedAndNothingAheadIsNothing) {
    enemy->setTag("Player");
    controller->rotytarget = 30;
    frame(2);
    EXPECT_EQ(assist->ObjectInCameraCenter(), enemy);
    EXPECT_FLOAT_EQ(assist->UpOffset(), 0);
    EXPECT_FLOAT_EQ(controller->rotytarget, 30);

    destroy(enemy.get());
    frame(2);
    EXPECT_FALSE(assist->ObjectInCameraCenter());
    EXPECT_FLOAT_EQ(controller->rotytarget, 30);

    const std::vector<TargetTagOffset> list{{"Npc", 0.5f}, {"Npc", 2}};
    const Ref<SceneObject> npc = SceneObject::create("Npc");
    npc->setTag("Npc");
    EXPECT_FLOAT_EQ(TargetTagOffset::GetUpOffset(&list, npc.get()), 0.5f);
    EXPECT_FLOAT_EQ(TargetTagOffset::GetUpOffset(nullptr, npc.get()), 0);
    EXPECT_FLOAT_EQ(TargetTagOffset::GetUpOffset(&list, nullptr), 0);
}

} // namespace
