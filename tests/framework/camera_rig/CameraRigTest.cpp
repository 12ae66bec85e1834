/*
 * Checks the camera that draws, which is led by whichever virtual camera is live. Each test adds
 * virtual cameras that follow one target, runs frames and reads the place of the real camera.
 * Covered are the cut and the blends between cameras, the lag behind the target, and an orbiting
 * camera with its return.
 */
#include "framework/camera_rig/CameraBrain.h"
#include "framework/camera_rig/CameraExtension.h"
#include "framework/camera_rig/FollowCamera.h"
#include "framework/camera_rig/FreeLookCamera.h"
#include "support/EngineTest.h"

namespace {

using namespace camera_rig;

// Raises the camera by 1 in the body stage, before the aim is worked out, and keeps the time steps
// it was given.
struct Lift : CameraExtension {
    std::vector<float> deltas;

    void adjust(VirtualCamera&, CameraStage stage, CameraState& state, float delta) override {
        if (stage != CameraStage::Body) return;
        state.positionCorrection.y += 1;
        deltas.push_back(delta);
    }
};

class CameraRigTest : public EngineTest {
protected:
    template <class T> Ref<T> addCamera() {
        const Ref<T> camera = SceneObject::create("virtual")->add<T>();
        camera->follow = target;
        return camera;
    }
    Vec3 lens() const { return brain->transform()->position(); }

    Ref<Transform> target = SceneObject::create("target")->transform();
    Ref<CameraBrain> brain = SceneObject::create("camera")->add<CameraBrain>();
};

TEST_F(CameraRigTest, CutsToTheFirstCameraAndBlendsToTheNext) {
    const auto first = addCamera<FollowCamera>();
    frame();
    EXPECT_TRUE(isNear(lens(), {0, 2, -5}));

    const auto second = addCamera<FollowCamera>();
    second->offset = {4, 2, -5};
    frame(15);
    // Halfway through the blend, x is halfway between 0 and 4.
    EXPECT_NEAR(lens().x, 2, 0.01f);
    destroyNow(second->object());
    frame();
    // The way back must start from the place reached, not from the camera that was destroyed.
    EXPECT_NEAR(lens().x, 2, 0.05f) << "a blend that is cut short does not jump";
    run(1);
    EXPECT_EQ(brain->liveCamera(), first);

    first->setEnabled(false);
    brain->transform()->setPosition({9, 9, 9});
    frame();
    EXPECT_TRUE(isNear(lens(), {9, 9, 9})) << "with no virtual camera the real one is left alone";
}

TEST_F(CameraRigTest, LagsBehindItsTargetUnlessToldOfAJump) {
    const auto camera = addCamera<FollowCamera>();
    const auto lift = camera->add<Lift>();
    frame(2);
    // A negative step means that there is no past to lag behind, so damping has to be skipped.
    EXPECT_LT(lift->deltas.at(0), 0) << "the first frame snaps";
    EXPECT_GT(lift->deltas.at(1), 0);
    EXPECT_LT(angle(brain->transform()->forward(), Vec3(0, -3, 5)), 0.1f) << "it aims from the corrected place";

    target->translate({0, 0, 100});
    VirtualCamera::notifyJump(*target, {0, 0, 100});
    frame();
    // The notice moves the camera's memory of the target along, so it arrives in full: 100 - 5 =
    // 95, with the extension's 1 on top of 2. The small step below comes without a notice and
    // lags: less than half of it may show after one frame.
    EXPECT_TRUE(isNear(lens(), {0, 3, 95}));
    target->translate({0, 1, 0});
    frame();
    EXPECT_LT(lens().y, 3.5f);
}

TEST_F(CameraRigTest, FreeLookOrbitsWithInputAndComesBackBehind) {
    const auto camera = addCamera<FreeLookCamera>();
    camera->heading.response = LookAxis::Response::Direct;
    camera->heading.gain = 9;
    // Without run-up or slowing, ten frames at a gain of 9 turn exactly 90 degrees, which puts the
    // camera at x = -4.
    camera->heading.accelerationTime = camera->heading.decelerationTime = 0;
    camera->heading.recentring = {true, 1.5f, 1.5f};
    frame();
    LookAxis::setSource([](std::string_view axis) { return axis == "Mouse X" ? 1.0f : 0.0f; });
    frame(10);
    LookAxis::setSource([](std::string_view) { return 0.0f; });
    // Stops just short of the 1.5 seconds of rest after which the heading starts back.
    run(1.4);
    EXPECT_TRUE(isNear(lens(), {-4, 1.6f, 0}, 0.01f));

    // The target now faces the other way, so behind it is at positive z. Its pitch and roll must
    // not reach the orbit.
    target->setEulerAngles({-40, 180, 25});
    camera->height.value = 1;
    run(3);
    EXPECT_TRUE(isNear(lens(), {0, 4.5f, 2.5f}, 0.05f)) << "behind the target, level however it tilts";
}

} // namespace
