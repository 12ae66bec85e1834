/*
 * Fixes the conventions and edge cases of rotations, scalar helpers, curves and colours. Rotations
 * are compared by the angle between them, since a quaternion and its negative are the same turn,
 * and each conversion is checked by going there and back.
 */
#include "support/EngineTest.h"

namespace {

// With 90 degrees on each axis, right goes to up, then to forward, then back to right; another
// order would end elsewhere.
TEST(Rotation, FollowsTheLeftHandedConvention) {
    EXPECT_TRUE(isNear(Quat::euler(0, 90, 0).forward(), Vec3::right()));
    EXPECT_TRUE(isNear(Quat::euler(90, 0, 0).forward(), Vec3::down()));
    EXPECT_TRUE(isNear(Quat::euler(0, 0, 90).right(), Vec3::up()));
    // z first, then x, then y.
    EXPECT_TRUE(isNear(Quat::euler(90, 90, 90).right(), Vec3::right()));
    EXPECT_NEAR(signedAngle(Vec3::forward(), Vec3::right(), Vec3::up()), 90, 1e-3);
}

TEST(Rotation, SurvivesEveryConversion) {
    Rng rng(7);
    // The pitches of 90 and -90 are where yaw and roll turn about the same axis, so the angles may
    // differ but the rotation must not.
    std::vector<Quat> rotations = {Quat(), Quat::euler(90, 30, 10), Quat::euler(-90, 200, 45), Quat::euler(0, 180, 0)};
    for (int i = 0; i < 500; ++i) rotations.push_back(rng.rotation());

    for (Quat rotation : rotations) {
        const Vec3 angles = rotation.eulerAngles();
        EXPECT_TRUE(Bounds::fromMinMax({}, {360, 360, 360}).contains(angles));
        EXPECT_LT(angle(Quat::euler(angles), rotation), 0.1f);
        EXPECT_LT(angle(Quat::look(rotation.forward(), rotation.up()), rotation), 0.01f);
        // The uneven scale has to be divided out of the matrix before a rotation can be read from
        // it.
        EXPECT_LT(angle(Mat4::trs({1, 2, 3}, rotation, {2, 3, 4}).rotation(), rotation), 0.01f);
        float degrees;
        Vec3 axis;
        rotation.toAngleAxis(degrees, axis);
        EXPECT_LT(angle(Quat::angleAxis(degrees, axis), rotation), 0.01f);
    }
}

TEST(Rotation, DegenerateInputsGiveARotation) {
    // A zero direction or axis gives the identity instead of NaN.
    EXPECT_EQ(Quat::look({}), Quat());
    EXPECT_EQ(Quat::angleAxis(30, {}), Quat());
    EXPECT_TRUE(isNear(Quat::look(Vec3::up()).forward(), Vec3::up()));
    // Opposite vectors have no single axis between them, and their cross product is zero, so one
    // must be chosen.
    EXPECT_TRUE(isNear(Quat::fromTo(Vec3::up(), Vec3::down()) * Vec3::up(), Vec3::down()));
    // From 350 to 10 degrees the short way passes through 0, not 180.
    EXPECT_NEAR(angle(slerp(Quat::euler(0, 350, 0), Quat::euler(0, 10, 0), 0.5f), Quat()), 0, 1e-2);
}

TEST(Scalar, RoundsHalfToEvenAndNeverOverflows) {
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2; values out of range stop at the
    // limits of int, and NaN gives 0.
    const std::pair<double, int> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {1e20, INT32_MAX}, {-math::kInfinity, INT32_MIN}, {math::kNaN, 0}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(math::roundToInt(value), rounded) << value;
}

TEST(Scalar, SmoothDampArrivesWithoutOvershooting) {
    float value = 0, velocity = 0;
    for (int i = 0; i < 200; ++i) {
        // Every seventh step lasts 0.5 seconds, longer than the smoothing time of 0.2, where a
        // plain spring would shoot past.
        value = math::smoothDamp(value, 10, velocity, 0.2f, math::kInfinity, i % 7 ? 0.016f : 0.5f);
        ASSERT_LE(value, 10);
    }
    EXPECT_NEAR(value, 10, 1e-3);
}

TEST(Curve, InterpolatesAndHoldsItsEnds) {
    const Curve lines = Curve::polyline({{0, 0}, {2, 4}, {4, 0}});
    for (Vec2 point : {Vec2(-1, 0), Vec2(0.5, 1), Vec2(2, 4), Vec2(3.5, 1), Vec2(9, 0)})
        EXPECT_NEAR(lines.evaluate(point.x), point.y, 1e-5);
    // The smooth curve is 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125.
    EXPECT_NEAR(Curve::easeInOut(0, 0, 1, 1).evaluate(0.25f), 0.15625, 1e-6);
}

TEST(Color, ParsesAndConverts) {
    EXPECT_EQ(Color::parse("#D5000080")->toHex(true), "D5000080");
    // Each short digit is doubled, so f80 means FF8800.
    EXPECT_EQ(Color::parse("#f80"), Color::hex(0xFF8800));
    // The last text has a sign that a general number parser would accept.
    for (const char* bad : {"", "#", "D50000", "#12345", "#GG0000", "#-10000"}) EXPECT_FALSE(Color::parse(bad)) << bad;
    const Vec3 hsv = Color::hex(0x1565C0).toHsv();
    EXPECT_EQ(Color::fromHsv(hsv.x, hsv.y, hsv.z).toHex(), "1565C0");
}

} // namespace
