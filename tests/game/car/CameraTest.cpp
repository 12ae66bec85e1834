#include "CarTest.h"

#include "content/cars/driving/CarCameras.h"
#include "engine/audio/SoundEffects.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvent.h"
#include "game/car/Vekt_Events.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_Exterior_Cameras.h"
#include "game/car/camera/Vekt_FixedCamera.h"
#include "game/car/camera/Vekt_ShowroomCamera.h"
#include "game/car/util/Vekt_GetBounds.h"

namespace {

using Mode = Vekt_Camera::CameraMode;

class CarCameraTest : public CarTest {
protected:
    CarCameraTest() {
        content::addCarCameras(nullptr);
        rig = Find::first<Vekt_Camera>(Inactive::Include);
        spawn("sabre");
        rig->object()->setActive(true);
        rig->SetTarget(car);
        run(2.2);
    }

    void show(Mode mode) {
        rig->ChangeCamera(mode);
        frame();
    }

    /// In the car's axes, from its middle.
    Vec3 eye() const {
        return car->transform()->inverseTransformDirection(rig->transform()->position() - rig->GetPlayerPosition());
    }

    float shake() const { return rig->pivot->transform()->localPosition().length(); }

    static PointerEvent dragBy(Vec2 pixels) {
        PointerEvent drag;
        drag.movement = pixels;
        return drag;
    }

    Ref<Vekt_Camera> rig;
};

TEST_F(CarCameraTest, FitsTheCarAndWidensWithSpeed) {
    const float extent = Vekt_GetBounds::MaxBoundsExtent(*car->transform());
    // The scene's rig follows a point of its own choosing on the car.
    EXPECT_NEAR(eye().z, rig->TPSOffset.z - 2.75f * extent, 0.05f);
    EXPECT_NEAR(eye().y, 0.65f * extent, 0.05f);
    EXPECT_NEAR(rig->actualCamera->fieldOfView, 40, 0.1f);
    ASSERT_TRUE(reach(130));
    EXPECT_NEAR(rig->targetFieldOfView, 50, 0.2f);
}

TEST_F(CarCameraTest, TheCycleSkipsViewsThatTheCarLacks) {
    const auto cycle = [this](int presses) {
        std::vector<Mode> shown;
        for (int i = 0; i < presses; ++i) {
            Vekt::ChangeCamera();
            run(0.1);
            shown.push_back(rig->cameraMode);
        }
        return shown;
    };
    rig->useHoodCameraMode = rig->useWheelCameraMode = false;
    EXPECT_EQ(cycle(4), (std::vector{Mode::FIXED, Mode::CINEMATIC, Mode::TPS, Mode::TPS}));
    SceneObject::create("Hood", car.get())->add<Vekt_HoodCamera>();
    rig->useHoodCameraMode = rig->useTopCameraMode = true;
    EXPECT_EQ(cycle(4), (std::vector{Mode::FPS, Mode::FIXED, Mode::CINEMATIC, Mode::TOP}));
    EXPECT_NEAR(shake(), rig->topCameraDistance, 0.01f);
}

TEST_F(CarCameraTest, TheHoodViewMufflesAndGivesWayOnACarWithoutOne) {
    SceneObject::create("Hood", car.get())->add<Vekt_HoodCamera>();
    rig->useInteriorAudioMuffle = true;
    show(Mode::FPS);
    run(1.5);
    const Ref<LowPassEffect> filter = rig->actualCamera->get<LowPassEffect>();
    EXPECT_NEAR(filter->cutoff, 2200, 5);

    rig->SetTarget(Vekt::SpawnVkt(templateOf("vizoduvo"), {30, 1, 0}, {}, false, false, false));
    run(1);
    EXPECT_EQ(rig->cameraMode, Mode::TPS);
    EXPECT_FALSE(rig->transform()->parent());
    EXPECT_FALSE(filter->enabled());
}

TEST_F(CarCameraTest, AnOrbitStaysAtRestAndSwingsBackOnTheMove) {
    for (int i = 0; i < 10; ++i) {
        rig->OnDrag(dragBy({100, -100}));
        frame();
    }
    run(3);
    EXPECT_GT(math::abs(eye().x), 1);
    EXPECT_EQ(rig->orbitY, 70);
    hold(30, 0, 6);
    EXPECT_NEAR(eye().x, 0, 0.2f);
}

TEST_F(CarCameraTest, AWallPullsItInButATriggerDoesNot) {
    const Ref<BoxCollider> wall = SceneObject::create("Wall")->add<BoxCollider>();
    wall->setSize({20, 20, 1});
    wall->transform()->setPosition(rig->GetPlayerPosition() + Vec3{0, 0, -4.5f});
    run(0.1);
    EXPECT_NEAR(eye().z, -3.8f, 0.05f);
    wall->setTrigger(true);
    run(0.1);
    EXPECT_LT(eye().z, -5);
}

TEST_F(CarCameraTest, OnlyHardHitsKickAndTheSpringSettlesOnLongFrames) {
    const auto hit = [this](float impulse) {
        Vekt_Events::Event_OnVektCollision(car, Contact{.impulse = {0, 0, -impulse}});
        frame();
    };
    hit(499);
    EXPECT_EQ(shake(), 0);
    hit(20000);
    EXPECT_GT(shake(), 0.15f);

    SceneObject::create("Wheel", car.get())->add<Vekt_WheelCamera>();
    show(Mode::WHEEL);
    rig->TriggerCollisionShake(1);
    for (int i = 0; i < 30; ++i) frame(1, 0.1);
    ASSERT_EQ(rig->cameraMode, Mode::WHEEL);
    EXPECT_LT(shake(), 0.001f);
}

TEST_F(CarCameraTest, TheFixedCameraJumpsAheadOfAPassingCar) {
    show(Mode::FIXED);
    drive({.throttleInput = 1});
    ASSERT_TRUE(runUntil([this] { return eye().z > 40; }, 15));
    EXPECT_NEAR(eye().flat().length(), 45, 1);
    EXPECT_GT(eye().y, 1.5f);
    frame();
    EXPECT_EQ(rig->targetFieldOfView, 20);
    show(Mode::TPS);
    EXPECT_FALSE(Vekt_FixedCamera::Existing()->canTrackNow);
}

TEST_F(CarCameraTest, TheShowroomCameraTurnsWithADragWithinItsPitch) {
    const auto showroom = SceneObject::create("Showroom")->add<Vekt_ShowroomCamera>();
    showroom->target = car->transform();
    showroom->ToggleAutoRotation(false);
    showroom->OnDrag(dragBy({100, -900}));
    run(2);
    EXPECT_NEAR(showroom->transform()->eulerAngles().y, 20, 0.1f);
    EXPECT_NEAR(showroom->transform()->eulerAngles().x, 35, 0.1f);
}

} // namespace
