/*
 * Checks a car's visual effects against its physics: the blurred discs beside the wheels, and the
 * smoke, backfire and flame light of its first exhaust. Each test brings the car to a speed or
 * throttle state, steps frames so that the effect can follow, and then reads the effect's own
 * fields.
 */
#include "CarTest.h"

#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/car/effects/Vekt_Exhaust.h"
#include "game/car/effects/Vekt_Exhausts.h"
#include "game/car/effects/Vekt_WheelBlur.h"

namespace {

class ExhaustAndBlurTest : public CarTest {
protected:
    ExhaustAndBlurTest() { spawn("sabre"); }

    Ref<Vekt_Exhaust> pipe() const { return car->OtherAddonsManager()->Exhausts()->Exhaust().front(); }
};

TEST_F(ExhaustAndBlurTest, TheDiscsBlurWithTheWheelsSpeedOutsideEachWheel) {
    const Ref<Vekt_WheelBlur> blur = car->OtherAddonsManager()->WheelBlur();
    ASSERT_EQ(blur->Wheels().size(), 4u);
    ASSERT_TRUE(reach(60));
    run(0.5);
    for (size_t i = 0; i < 4; ++i) {
        const Vekt_WheelBlur::Wheel& wheel = blur->Wheels()[i];
        // A wheel may turn either way, so only the size of its rpm counts: at 800 rpm the
        // intensity must lie within 0.03 of 0.4.
        const float rpm = math::abs(wheel.wheelCollider->WheelCollider()->rpm());
        EXPECT_NEAR(blur->BlurIntensity(i), rpm / 2000, 0.03f);
        // Both points go into the car's own space, where x is sideways whatever the heading; the
        // absolute values let one check serve left and right wheels.
        const Vec3 disc = car->transform()->inverseTransformPoint(wheel.blurredWheel->transform()->position());
        const Vec3 hub = car->transform()->inverseTransformPoint(wheel.wheelCollider->wheelModel->position());
        EXPECT_NEAR(math::abs(disc.x) - math::abs(hub.x), blur->offset.x, 0.01f) << "outside the wheel";
        EXPECT_NEAR(distance(disc.withX(0), hub.withX(0)), 0, 0.01f);
        EXPECT_NEAR(wheel.blurredWheel->bounds().size().y, 2 * car->AllWheelColliders()[i]->WheelCollider()->radius(),
                    0.4f);
        const Vec3 axis = wheel.blurredWheel->transform()->up();
        EXPECT_GT(math::abs(dot(axis, car->transform()->right())), 0.99f) << "the disc faces sideways";
    }
}

TEST_F(ExhaustAndBlurTest, TheIdleSmokeFollowsTheThrottleAndStopsAbove25Kmh) {
    const Ref<ParticleSystem> smoke = pipe()->Smoke();
    frame();
    EXPECT_TRUE(smoke->emitting);
    EXPECT_FLOAT_EQ(smoke->rate, 5);
    drive({.throttleInput = 1});
    // The throttle needs time to reach the pedal, but the car must still be below 25 when the
    // full-throttle smoke is read.
    ASSERT_TRUE(runUntil([&] { return car->throttleInput_V > 0.99f; }, 1));
    frame();
    EXPECT_LT(car->absoluteSpeed(), 25);
    EXPECT_FLOAT_EQ(smoke->rate, 20);
    EXPECT_FLOAT_EQ(smoke->size.from, 4);
    ASSERT_TRUE(reach(26));
    frame();
    EXPECT_FALSE(smoke->emitting);
}

TEST_F(ExhaustAndBlurTest, ALiftInTheWindowPopsForHalfASecondAtMost) {
    // Chance 1 and a window of 0 to 100000 rpm leave nothing to luck, so lifting off must pop.
    const Ref<Vekt_Exhaust> exhaust = pipe();
    exhaust->flameOnCutOff = true;
    exhaust->backfireChance = 1;
    exhaust->backfireMinRPM = 0;
    exhaust->backfireMaxRPM = 100000;
    ASSERT_TRUE(reach(50));
    EXPECT_FALSE(exhaust->popping) << "not on the throttle";
    drive({});
    float popped = 0, flash = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        if (exhaust->popping) popped += float(kFrame);
        flash = math::max(flash, exhaust->FlameLight()->intensity);
    }
    EXPECT_GT(popped, 0.3f);
    EXPECT_LE(popped, 0.55f);
    EXPECT_GT(flash, 4) << "the flash at the start of the pop";
    EXPECT_EQ(exhaust->FlameLight()->intensity, 0);

    // The window is now 0 to 10 rpm, far below the engine's speed at 60.
    exhaust->backfireMaxRPM = 10;
    ASSERT_TRUE(reach(60));
    drive({});
    run(0.3);
    EXPECT_FALSE(exhaust->popping) << "outside the window";
}

} // namespace
