/*
 * Walks down the beach ramp a metre at a time, from its origin along its forward direction, until
 * the sea is more than a metre deep. At each step rays find the ground in the middle and at both
 * edges of the lane, and a box looks for anything standing in the way.
 */
#include "engine/physics/Queries.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "support/GameTest.h"

namespace {

using KelsaJet::AguaDoMar;

class RampaDaPraiaTest : public GameTest {};

/// The static ground under a point, from high above it.
std::optional<float> chao(Vec3 p) {
    std::array<RayHit, 8> toques;
    const int quantos =
        Physics::raycastAll(p.withY(p.y + 30), Vec3::down(), toques, 80, AguaDoMar::Solido, Triggers::Ignore);
    // The ray reaches 50 m below the point. Hits that belong to a body are passed over, so a
    // vehicle on the ramp is not taken for ground.
    for (const RayHit& toque : std::span(toques).first(size_t(quantos)))
        if (!toque.body) return toque.point.y;
    return std::nullopt;
}

TEST_F(RampaDaPraiaTest, ACarCanBackATrailerDownTheRampUntilTheSeaFloatsItsBoat) {
    startInCity();
    run(1);
    const Ref<SceneObject> rampa = Find::byName("RampaDaPraia");
    ASSERT_TRUE(rampa);
    ASSERT_TRUE(AguaDoMar::Existe());
    const Transform& t = *rampa->transform();
    const Vec3 rumo = t.forward().flat().normalized(), lado = cross(Vec3::up(), rumo);
    // Down the lane, 3 m wide, until the water is a metre deep: a gentle, even slope with nothing standing on it.
    std::optional<float> antes;
    float andou = 0;
    for (; andou < 140; andou += 1) {
        const Vec3 p = t.position() + rumo * andou;
        const std::optional<float> y = chao(p);
        ASSERT_TRUE(y) << andou;
        for (const float x : {-1.5f, 1.5f}) {
            const std::optional<float> beira = chao(p + lado * x);
            ASSERT_TRUE(beira);
            EXPECT_NEAR(*beira, *y, 0.25f) << andou;
        }
        if (antes) {
            // A change of 0.1 per metre is a slope of about 6 degrees. The first step has nothing
            // to compare with.
            EXPECT_LT(std::abs(*y - *antes), 0.1f) << andou;
        }
        antes = y;
        EXPECT_FALSE(Physics::overlapsAny(Probe::box(p.withY(*y + 1.2f), {1.4f, 0.9f, 0.5f}, Quat::look(rumo)),
                                          ~(Layers::bit(2) | Layers::bit(5)), Triggers::Ignore))
            << andou;
        if (AguaDoMar::NoMar(p) && AguaDoMar::Nivel() - *y > 1) break;
    }
    // Only the break leaves the count below 140, so a ramp that never reaches deep water fails
    // here.
    EXPECT_LT(andou, 140);
}

} // namespace
