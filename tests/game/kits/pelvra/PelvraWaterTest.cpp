// The humanoid kit's water pieces: bodies floating on the water found below them, and the switch that takes the
// water's navigation mesh away when the scene starts.
#include "content/physics/GameLayers.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/kits/pelvra/core/WaterController.h"
#include "game/kits/pelvra/core/WaterPhysics.h"
#include "support/GameTest.h"

namespace {

using Pelvra::Core::Helpers::WaterPhysics;

/// A pool whose water object stands at its surface, y 0, over a box reaching 3 m down.
class PelvraWaterTest : public GameTest {
protected:
    PelvraWaterTest() {
        Time::setPhysicsStep(float(kFrame));
        const Ref<SceneObject> water = SceneObject::create("Agua");
        water->setLayer(content::GameLayer::kWater);
        const Ref<BoxCollider> volume = water->add<BoxCollider>();
        volume->setSize({20, 3, 20});
        volume->setCenter({0, -1.5f, 0});
        volume->setTrigger(true);
    }

    /// A crate of 2 kg with no gravity of its own, so that only the lift moves it.
    static Ref<WaterPhysics> crate(Vec3 at, float floatHeight = 1) {
        const Ref<SceneObject> box = SceneObject::create("Caixote");
        box->transform()->setPosition(at);
        box->add<BoxCollider>()->setSize(Vec3::one() * 0.5f);
        const Ref<RigidBody> body = box->add<RigidBody>();
        body->setMass(2);
        body->setUsesGravity(false);
        const Ref<WaterPhysics> floats = box->add<WaterPhysics>();
        floats->waterLayer = Layers::bit(content::GameLayer::kWater);
        floats->floatHeight = floatHeight;
        return floats;
    }
};

TEST_F(PelvraWaterTest, TheLiftIsGravityTimesDepthOverFloatHeightWhateverTheMass) {
    const float g = -Physics::gravity().y;
    struct Case {
        float y, floatHeight, lift; // the lift as a share of gravity, not of the weight
    } const cases[] = {
        {0, 1, 1},        // at the level
        {-1, 1, 2},       // one float height under it
        {0.3f, 1, 0.7f},  // a little above it
        {0.3f, 0.25f, 0}, // above level + float height, the ray still meeting the water
        {0.5f, 1, 0},     // more than the ray's 0.35 m reach above the water
        {0.3f, 0, 0},     // a float height of 0 lifts nothing, and writes no NaN
        {-5.5f, 1, 0},    // deeper than the ray's start above it
    };
    std::vector<Ref<WaterPhysics>> crates;
    for (size_t i = 0; i < std::size(cases); ++i)
        crates.push_back(crate({float(i) * 3 - 8, cases[i].y, 0}, cases[i].floatHeight));
    frame();
    for (const Ref<WaterPhysics>& floats : crates) floats->rb->setVelocity({});
    frame();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Vec3 v = crates[i]->rb->velocity();
        EXPECT_TRUE(v.isFinite());
        EXPECT_NEAR(v.y, g * cases[i].lift / 2 * float(kFrame), 0.01f) << "at " << cases[i].y;
    }
    EXPECT_TRUE(crates[3]->hasDetectableHit);
    EXPECT_FALSE(crates[0]->debugLine);
    crates[0]->debug = true;
    frame();
    ASSERT_TRUE(crates[0]->debugLine);
    EXPECT_NEAR(distance(crates[0]->debugLine->from, crates[0]->debugLine->to), 5.35f, 1e-4f);
    EXPECT_EQ(crates[0]->EditorGuide().centre, crates[0]->anchorPoint);
    EXPECT_FALSE(crates[4]->hasDetectableHit);
    EXPECT_FALSE(crates[6]->hasDetectableHit);
}

TEST_F(PelvraWaterTest, TheSwitchTakesTheWatersMeshAwayAtTheStart) {
    NavGeometry geometry;
    const Vec3 corners[] = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    geometry.addTriangles(corners, indices, 2);
    const Ref<SceneObject> surface = SceneObject::create("Malha da agua");
    surface->add<NavSurface>()->setMesh(NavMesh::bake(geometry, {.agentRadius = 0.45f}));
    EXPECT_TRUE(Navigation::nearestPoint({0, 0, 0}, 1));

    SceneObject::create("Piscina")->add<Pelvra::Core::WaterController>()->waterNavMesh = surface;
    frame();
    EXPECT_FALSE(surface->activeSelf());
    EXPECT_FALSE(Navigation::nearestPoint({0, 0, 0}, 1));
}

} // namespace
