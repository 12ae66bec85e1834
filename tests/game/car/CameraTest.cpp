/*
 * Puts the scene's camera rig on a spawned car and checks what the cameras do to the view, the
 * clock, the sound and the screen. CarCameraTest lets the rig settle first, so its tests begin
 * with a resting TPS view and measure the eye in the car's own axes. CrashShotTest adds the crash
 * camera, whose shots slow the shared clock and the mixer and must give both back, just as photo
 * mode must undo its freeze. Tests drive, drag, hit or pause, and step frames where a camera needs
 * time to answer.
 */
#include "CarTest.h"

#include <regex>

#include "content/cars/driving/CarCameras.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundEffects.h"
#include "engine/audio/SoundGroup.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvent.h"
#include "game/boot/Pausa.h"
#include "game/car/Vekt_Events.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_CrashCamera.h"
#include "game/car/camera/Vekt_Exterior_Cameras.h"
#include "game/car/camera/Vekt_FixedCamera.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/camera/Vekt_ShowroomCamera.h"
#include "game/car/camera/Vekt_UI_PhotoMode.h"
#include "game/car/util/Vekt_GetBounds.h"
#include "game/phone/photo/CameraEmprestada.h"

namespace {

using Mode = Vekt_Camera::CameraMode;

class CarCameraTest : public CarTest {
protected:
    // The scene is built in the constructor, so it already stands when the members of a derived
    // fixture are initialised. CrashShotTest relies on that to fetch the crash camera and read the
    // physics step.
    CarCameraTest() {
        content::addCarCameras(nullptr);
        rig = Find::first<Vekt_Camera>(Inactive::Include);
        spawn("sabre");
        rig->object()->setActive(true);
        rig->SetTarget(car);
        // Lit lamps add to the car's bounds later on.
        extent = Vekt_GetBounds::MaxBoundsExtent(*car->transform());
        run(2.2);
    }

    void show(Mode mode) {
        rig->ChangeCamera(mode);
        frame();
    }

    /// In the car's axes, from its middle.
    Vec3 eye() const {
        // Turned into the car's axes, positive z is ahead of the car and negative z behind it,
        // whichever way it faces.
        return car->transform()->inverseTransformDirection(rig->transform()->position() - rig->GetPlayerPosition());
    }

    // A kick moves the pivot inside the rig, so the length of its local offset is the size of the
    // shake. The top view keeps its distance in the same offset, which is why the cycle test can
    // read topCameraDistance here.
    float shake() const { return rig->pivot->transform()->localPosition().length(); }

    static PointerEvent dragBy(Vec2 pixels) {
        PointerEvent drag;
        drag.movement = pixels;
        return drag;
    }

    Ref<Vekt_Camera> rig;
    float extent = 0;
};

TEST_F(CarCameraTest, FitsTheCarAndWidensWithSpeed) {
    // The scene's rig follows a point of its own choosing on the car.
    EXPECT_NEAR(eye().z, rig->TPSOffset.z - 2.75f * extent, 0.05f);
    // Distance and height grow with the car: an extent of 2, for example, puts the eye 5.5 back
    // (2.75 times 2), shifted by the rig's own offset, and 1.3 up (0.65 times 2).
    EXPECT_NEAR(eye().y, 0.65f * extent, 0.05f);
    // The lens is the scene's narrowest at rest and halfway to its widest at 130 km/h.
    EXPECT_NEAR(rig->actualCamera->fieldOfView, rig->TPSMinimumFOV, 0.1f);
    ASSERT_TRUE(reach(130));
    EXPECT_NEAR(rig->targetFieldOfView, (rig->TPSMinimumFOV + rig->TPSMaximumFOV) / 2, 0.2f);
}

TEST_F(CarCameraTest, TheCycleSkipsViewsThatTheCarLacks) {
    // Notes the mode after each press. The short run between presses lets one change take effect
    // before the next is asked for.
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
    // Order and length both count, down to the two TPS in a row at the end.
    EXPECT_EQ(cycle(4), (std::vector{Mode::FIXED, Mode::CINEMATIC, Mode::TPS, Mode::TPS}));
    // With a hood camera hung on the car and its flag on, FPS joins the cycle, while WHEEL, still
    // switched off, does not. The round starts from TPS, and its fourth press reaches TOP.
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

    // The new car has no hood camera, so the rig must fall back to TPS by itself, keep no parent
    // from the hood view and stop muffling. It is spawned 30 to the side, clear of the first car.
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
    // The car stands still, so three seconds bring nothing back: the eye is still off to the side
    // and the pitch is still the dragged one.
    EXPECT_GT(math::abs(eye().x), 1);
    EXPECT_EQ(rig->orbitY, 70);
    hold(30, 0, 6);
    EXPECT_NEAR(eye().x, 0, 0.2f);

    // As the game sets it up, the view does not follow the car's pitch; the drag's pitch must not stay either.
    const float level = rig->transform()->eulerAngles().x;
    rig->TPSLockX = false;
    for (int i = 0; i < 10; ++i) {
        rig->OnDrag(dragBy({100, 300}));
        frame();
    }
    // The larger drags push the pitch the other way until it stops at its lower limit, so the
    // swing back has the longest way to go on that side.
    EXPECT_EQ(rig->orbitY, rig->minOrbitY);
    hold(30, 0, 6);
    EXPECT_NEAR(eye().x, 0, 0.2f);
    // Euler angles wrap around, so they are compared by deltaAngle: 359.9 and 0.1 are 0.2 apart,
    // not 359.8.
    EXPECT_NEAR(math::deltaAngle(level, rig->transform()->eulerAngles().x), 0, 0.5f);
}

TEST_F(CarCameraTest, AWallPullsItInButATriggerDoesNot) {
    const Ref<BoxCollider> wall = SceneObject::create("Wall")->add<BoxCollider>();
    wall->setSize({20, 20, 1});
    // The wall is 1 thick and centred 4.5 behind, so its near face is at -4 and the eye has to
    // stop 0.2 short of it, at -3.8. Once it is a trigger, the eye passes beyond its far face at
    // -5.
    wall->transform()->setPosition(rig->GetPlayerPosition() + Vec3{0, 0, -4.5f});
    run(0.1);
    EXPECT_NEAR(eye().z, -3.8f, 0.05f);
    wall->setTrigger(true);
    run(0.1);
    EXPECT_LT(eye().z, -5);
}

TEST_F(CarCameraTest, OnlyHardHitsKickAndTheSpringSettlesOnLongFrames) {
    const auto hit = [this](float impulse) {
        // The event is raised by hand, so the impulse is exact and no real collision is needed.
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
    // Frames of a tenth of a second are long for a spring: one stepped too simply overshoots
    // further each time instead of dying down.
    for (int i = 0; i < 30; ++i) frame(1, 0.1);
    // Makes sure that the still pivot is the wheel view's, and not that of another view the rig
    // has dropped back to.
    ASSERT_EQ(rig->cameraMode, Mode::WHEEL);
    EXPECT_LT(shake(), 0.001f);
}

TEST_F(CarCameraTest, TheFixedCameraJumpsAheadOfAPassingCar) {
    show(Mode::FIXED);
    drive({.throttleInput = 1});
    ASSERT_TRUE(runUntil([this] { return eye().z > 40; }, 15));
    // The wait ends as the camera jumps ahead, so the distance is still nearly the full 45. Later
    // the car would have driven closer.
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
    // Left on, the rotation would add to the angle that the drag is meant to give.
    showroom->ToggleAutoRotation(false);
    // The 100 pixels across end at a yaw of 20. The 900 along the other axis, nine times as far,
    // are stopped at a pitch of 35.
    showroom->OnDrag(dragBy({100, -900}));
    run(2);
    EXPECT_NEAR(showroom->transform()->eulerAngles().y, 20, 0.1f);
    EXPECT_NEAR(showroom->transform()->eulerAngles().x, 35, 0.1f);
}

class CrashShotTest : public CarCameraTest {
protected:
    /// Straight into the car's nose, hard enough for a change of speed of `deltaV`.
    bool crash(float deltaV) {
        const Vec3 nose = car->transform()->position() + car->transform()->forward() * 2;
        // Impulse is mass times change of speed, so scaling by the car's own mass gives the wanted
        // deltaV on whatever car is spawned: 12 on a mass of 1500 is 18000.
        return crashCamera->EvaluateImpact(car, deltaV * car->Rigid()->mass(), nose, car->transform()->forward());
    }

    // Read before any shot, so this is the full-speed step that has to come back.
    const float step = Time::physicsStep();
    Ref<Vekt_CrashCamera> crashCamera = Vekt_CrashCamera::Instance();
};

TEST_F(CrashShotTest, AHardCrashSlowsTimeOnceInItsCooldownAndGivesTheViewBack) {
    // Starting from a view other than TPS tells giving the view back from simply falling back to
    // the default.
    show(Mode::FIXED);
    // The two blows lie on either side of the limit: 11.9 is recorded as the last deltaV but
    // starts no shot, and 12 starts one.
    EXPECT_FALSE(crash(11.9f));
    EXPECT_NEAR(crashCamera->LastDeltaV(), 11.9f, 0.01f);
    ASSERT_TRUE(crash(12));
    EXPECT_TRUE(Vekt_CrashCamera::IsActive());
    EXPECT_EQ(rig->cameraMode, Mode::CRASH);
    EXPECT_FLOAT_EQ(Time::scale(), 0.25f);
    // The step shrinks along with the scale, from 0.02 s to 0.005 s for example, so physics still
    // takes as many steps per real second and slow motion stays smooth.
    EXPECT_FLOAT_EQ(Time::physicsStep(), step * 0.25f);
    EXPECT_NEAR(rig->actualCamera->fieldOfView, 21, 0.01f);
    const Asset<SoundGroup> mixer = car->VektSettings()->audioMixer;
    EXPECT_FLOAT_EQ(mixer->pitch.value(), 0.65f) << "the car sounds slow down too";
    const float start = distance(crashCamera->transform()->position(), crashCamera->AnchorPoint());

    frame(60); // a real second
    EXPECT_TRUE(crashCamera->InSequence());
    EXPECT_LT(distance(crashCamera->transform()->position(), crashCamera->AnchorPoint()), start);
    // With the 60 frames before, this makes 181, just over three real seconds, and the shot ends
    // by its duration.
    frame(121);
    EXPECT_FALSE(crashCamera->InSequence());
    EXPECT_EQ(crashCamera->LastExitReason(), "duration");
    EXPECT_EQ(rig->cameraMode, Mode::FIXED);
    EXPECT_FLOAT_EQ(mixer->pitch.value(), 1);
    EXPECT_FLOAT_EQ(Time::physicsStep(), step);
    // The step returns as soon as the shot ends, but the scale climbs back gradually and needs the
    // next 46 frames, about three quarters of a second, to reach 1.
    EXPECT_LT(Time::scale(), 1);
    frame(46);
    EXPECT_FLOAT_EQ(Time::scale(), 1);
    EXPECT_FALSE(Vekt_CrashCamera::OwnsTimeNow());

    // The same blow is refused and then accepted with only the cooldown reset in between, so
    // nothing else can have stopped it.
    EXPECT_FALSE(crash(30)) << "within the cooldown";
    crashCamera->ResetCooldownForTesting();
    EXPECT_TRUE(crash(30));
}

TEST_F(CrashShotTest, APauseOrPhotoModeEndsTheShotAndGivesBackFullSpeed) {
    ASSERT_TRUE(crash(20));
    KelsaControles::Pausa::Pausar();
    // No frame has run since the pause, so the shot must end within the pause call itself.
    EXPECT_FALSE(crashCamera->InSequence());
    KelsaControles::Pausa::Despausar();
    frame();
    // One frame after the pause is lifted the speed is already full: the slow climb that follows a
    // completed shot does not apply here.
    EXPECT_FLOAT_EQ(Time::scale(), 1);
    EXPECT_FLOAT_EQ(Time::physicsStep(), step);

    crashCamera->ResetCooldownForTesting();
    ASSERT_TRUE(crash(20));
    Vekt::EnterPhotoMode();
    EXPECT_EQ(rig->cameraMode, Mode::TPS);
    // Photo mode takes time over from a running shot, so the scale must be 0, neither the shot's
    // quarter nor the 1 that ending it would restore.
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_FALSE(crash(40)) << "no shot in photo mode";
    Vekt::ExitPhotoMode();
    // Photo mode must not have kept the shot's 0.25 as the speed to return to.
    EXPECT_FLOAT_EQ(Time::scale(), 1);
}

TEST_F(CrashShotTest, OnlyAFreshPressOfTheDriverEndsAShotThatInputMayCut) {
    crashCamera->cancelOnInput = true;
    drive({.throttleInput = 1});
    frame();
    ASSERT_TRUE(crash(20));
    frame(20);
    EXPECT_TRUE(crashCamera->InSequence()) << "held since the crash";
    // Letting go here is what makes the throttle further down a fresh press.
    drive({});
    // The hill hold raises brakeInput with no pedal pressed. The assert after it confirms that the
    // brake really is on, since otherwise the shot going on would prove nothing.
    car->Inputs()->hillStartAssist = car->Inputs()->hillHoldActive = true;
    frame(20);
    ASSERT_GT(car->Inputs()->brakeInput, 0.1f);
    EXPECT_TRUE(crashCamera->InSequence()) << "the brake that holds the car is not the driver's";
    drive({.throttleInput = 1});
    frame();
    EXPECT_FALSE(crashCamera->InSequence());
    EXPECT_EQ(crashCamera->LastExitReason(), "input");
}

TEST_F(CrashShotTest, AWallHitAtSpeedIsShownFromOutsideTheCar) {
    const Ref<BoxCollider> wall = SceneObject::create("Wall")->add<BoxCollider>();
    wall->setSize({30, 4, 1});
    wall->transform()->setPosition(car->transform()->position() + car->transform()->forward() * 40);
    drive({.throttleInput = 1});
    // The blow comes from the physics this time, not from crash(), so the path from a real
    // collision to a shot is covered too.
    ASSERT_TRUE(runUntil([] { return Vekt_CrashCamera::IsActive(); }, 10));
    EXPECT_GE(crashCamera->LastDeltaV(), 12);
    frame();
    const Vec3 eye = crashCamera->transform()->position();
    std::array<Ref<Collider>, 8> touching;
    // A tiny sphere at the eye asks which colliders the camera is inside. The call returns how
    // many entries it filled, and only those are looked at, as the rest of the array stays empty.
    const int inside = Physics::overlap(Probe::sphere(eye, 0.05f), touching);
    for (const Ref<Collider>& collider : std::span(touching).first(inside))
        EXPECT_FALSE(collider->transform()->isChildOf(car->transform().get())) << "clear of the body";
    EXPECT_GT(eye.y, crashCamera->AnchorPoint().y);
    // In the wall's own axes z is the distance from its middle. With the wall 1 thick, 5.6 means
    // at most 5.1 from its face.
    EXPECT_LT(math::abs(wall->transform()->inverseTransformPoint(eye).z), 5.6f);
}

TEST_F(CrashShotTest, AnImpactBoxedInGetsNoShot) {
    const Vec3 impact = car->transform()->position() + Vec3{0, 0.5f, 2.5f};
    for (const Vec3 side : {Vec3::forward(), Vec3::back(), Vec3::left(), Vec3::right(), Vec3::up(), Vec3::down()}) {
        const Ref<BoxCollider> wall = SceneObject::create("Wall")->add<BoxCollider>();
        // Each slab is 2 by 2 but only 0.2 thick along its own side (2 minus 1.8). Centred 1 away,
        // the six close a box whose inner faces are 0.9 from the impact.
        wall->setSize(Vec3{2, 2, 2} - Vec3{math::abs(side.x), math::abs(side.y), math::abs(side.z)} * 1.8f);
        wall->transform()->setPosition(impact + side);
    }
    run(0.1);
    EXPECT_FALSE(crashCamera->BeginSequence(car, impact, Vec3::forward()));
    // A refused shot must leave no trace on the view or the clock.
    EXPECT_EQ(rig->cameraMode, Mode::TPS);
    EXPECT_EQ(Time::scale(), 1);
}

TEST_F(CarCameraTest, PhotoModeFreezesTimeAndFreesACameraAroundTheCar) {
    const Vec3 before = rig->actualCamera->transform()->position();
    Vekt::EnterPhotoMode();
    const Ref<Vekt_PhotoMode> photo = Vekt_PhotoMode::Instance();
    ASSERT_TRUE(Vekt_PhotoMode::IsActive());
    EXPECT_TRUE(Audio::isPaused());
    EXPECT_FALSE(rig->object()->activeSelf());
    frame();
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_LT(distance(photo->PhotoCamera()->transform()->position(), before), 0.05f) << "the orbit starts in place";

    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        photo->CyclePhotoCameraMode();
        names.push_back(photo->CurrentModeName());
        frame();
        // A change of mode must not make the view jump: after a frame in each, the camera is still
        // within 0.2 of where it was.
        EXPECT_LT(distance(photo->PhotoCamera()->transform()->position(), before), 0.2f) << names.back();
    }
    // Photo mode begins in Orbit, so three changes go once round and end there.
    EXPECT_EQ(names, (std::vector<std::string>{"Free Cam", "Auto-Orbit", "Orbit"}));
    photo->SetFieldOfView(5);
    EXPECT_EQ(photo->fieldOfView, 20);
    photo->SetFieldOfView(120);
    EXPECT_EQ(photo->fieldOfView, 90);

    // Two in the same second.
    const std::string first = photo->CapturePhoto(), second = photo->CapturePhoto();
    EXPECT_NE(first, second);
    EXPECT_EQ(Files::nameOf(Files::folderOf(first)), "Photos");
    EXPECT_TRUE(
        std::regex_match(Files::nameOf(first), std::regex(R"(Vekt_Photo_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.png)")));
    // The name is only as fine as a second, so without the added number the second photo would
    // take the first one's file.
    EXPECT_EQ(Files::nameOf(second), Files::stemOf(first) + "_2.png");
    // The path is returned at once, but the file is looked for only after a frame has gone by.
    frame();
    EXPECT_TRUE(Files::exists(first));

    // Losing the car has to end photo mode, or the game would stay frozen and silent.
    destroy(car->object());
    frame(2);
    EXPECT_FALSE(Vekt_PhotoMode::IsActive());
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_FALSE(Audio::isPaused());
}

TEST_F(CarCameraTest, PhotoModeOverASilencedCameraSeesTheWorldAsItWasDrawn) {
    const Ref<Camera> source = rig->actualCamera;
    // A mask that is neither empty nor full, so a copy of it cannot be mistaken for a default.
    source->layerMask = 0x00FF00FF;
    KelsaCelular::CameraEmprestada other;
    other.Calar(source, false);
    Vekt::EnterPhotoMode();
    const Ref<Vekt_PhotoMode> photo = Vekt_PhotoMode::Instance();
    ASSERT_TRUE(Vekt_PhotoMode::IsActive());
    EXPECT_EQ(photo->PhotoCamera()->layerMask, 0x00FF00FFu) << "not the emptied mask of the view that silenced it";
    EXPECT_TRUE(photo->PhotoCamera()->postProcessing);
    Vekt::ExitPhotoMode();
    // The two borrowers are undone in reverse order, and the source must end with the mask it had
    // before either of them.
    other.Devolver();
    EXPECT_EQ(source->layerMask, 0x00FF00FFu);
}

TEST_F(CarCameraTest, ThePhotoPanelHidesTheHudAndGivesBackExactlyWhatWasShown) {
    const Ref<Vekt_UI_PhotoMode> panel = SceneObject::create("Panel")->add<Vekt_UI_PhotoMode>();
    const Ref<SceneObject> hud = SceneObject::create("Hud"), hiddenAlready = SceneObject::create("Hidden");
    hiddenAlready->setActive(false);
    // A null entry must be passed over, and the object hidden beforehand must not be switched on
    // when the list is restored.
    panel->hideWhilePhotoMode = {hud, nullptr, hiddenAlready};
    panel->hideWhileCapturing = SceneObject::create("Buttons");
    panel->modeLabel = SceneObject::create("Mode")->add<Label>();
    panel->fovLabel = SceneObject::create("Fov")->add<Label>();

    panel->TogglePhotoMode();
    ASSERT_TRUE(Vekt_PhotoMode::IsActive());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_EQ(panel->modeLabel->text(), "Camera: Orbit");
    panel->CycleCameraMode();
    EXPECT_EQ(panel->modeLabel->text(), "Camera: Free Cam");
    // A half goes to the even neighbour, so 62.5 shows as 62 and 63.5 as 64. The 5 is first raised
    // to the lower limit of 20.
    for (const auto& [degrees, shown] : {std::pair{62.5f, "62"}, {63.5f, "64"}, {5.0f, "20"}}) {
        panel->OnFOVChanged(degrees);
        EXPECT_EQ(panel->fovLabel->text(), shown);
    }

    panel->Capture();
    EXPECT_FALSE(panel->hideWhileCapturing->activeSelf());
    // At 60 frames a second a quarter of a second is 15 frames, so the checks after 10 and after
    // 20 stand on either side of it.
    frame(10);
    EXPECT_FALSE(panel->hideWhileCapturing->activeSelf());
    frame(10);
    EXPECT_TRUE(panel->hideWhileCapturing->activeSelf()) << "a quarter of a real second later, time frozen";

    panel->TogglePhotoMode();
    EXPECT_FALSE(Vekt_PhotoMode::IsActive());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(hiddenAlready->activeSelf()) << "hidden before, hidden after";
}

} // namespace
