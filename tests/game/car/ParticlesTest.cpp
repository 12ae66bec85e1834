#include "CarTest.h"

#include "content/cars/CarDimensions.h"
#include "content/cars/driving/CarDamage.h"

#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/effects/Vekt_Particles.h"
#include "game/car/effects/Vekt_WheelSlipParticles.h"

namespace {

class CarParticlesTest : public CarTest {
protected:
    CarParticlesTest() {
        spawn("sabre");
        effects = car->Particles();
    }

    /// Against a wall, at the car's nose.
    Contact hit(float speed, float impulse, int points = 1) {
        corners.assign(size_t(points), ContactPoint{.point = car->transform()->position() + Vec3{0, 0.5f, 2}});
        return {.relativeVelocity = {0, 0, -speed}, .impulse = {0, 0, impulse}, .points = corners};
    }

    int playing() const {
        return int(std::ranges::count_if(effects->ContactSparkles(), [](auto& sparks) { return sparks->isPlaying(); }));
    }

    std::vector<ContactPoint> corners;
    Ref<Vekt_Particles> effects;
};

/// How opaque a system's particles are on the average at that share of their lives, and at the most.
float opacityAt(const ParticleSystem& system, float share) {
    const float start = (system.color.from.a + system.color.to.a) / 2;
    return start * (system.colorOverLife ? system.colorOverLife->evaluate(share).a : 1);
}
float thickest(const ParticleSystem& system) {
    float most = 0;
    for (int i = 0; i <= 50; ++i) most = math::max(most, opacityAt(system, float(i) / 50));
    return most;
}

TEST_F(CarParticlesTest, OnlyAHitAtFiveMetresASecondSparksAndFiveSparkAtOnce) {
    ASSERT_EQ(effects->ContactSparkles().size(), 5u);
    effects->OnCollision(hit(4.9f, 20000));
    EXPECT_EQ(playing(), 0);
    for (int i = 0; i < 6; ++i) effects->OnCollision(hit(5, 75000));
    EXPECT_EQ(playing(), 5);
    const Ref<ParticleSystem> first = effects->ContactSparkles().front();
    EXPECT_GE(first->particleCount(), 60) << "the strongest hits throw 60 more at once";
    const Ref<Light> flash = first->get<Light>();
    EXPECT_TRUE(flash->enabled());
    EXPECT_FLOAT_EQ(flash->intensity, 4);
    run(0.2);
    EXPECT_FALSE(flash->enabled());
}

TEST_F(CarParticlesTest, AScrapeGrowsThreefoldOverFourSecondsAndStartsAgainAfterALift) {
    const auto rate = [this] { return effects->ScratchSparkles().front()->rate; };
    effects->OnCollisionStay(hit(2, 100, 7));
    const float start = rate();
    EXPECT_GT(start, 0);
    EXPECT_TRUE(effects->ScratchSparkles().back()->isEmitting()) << "five of the seven points spark";
    for (int i = 0; i < 4 * 60; ++i) {
        frame();
        effects->OnCollisionStay(hit(2, 100, 2));
    }
    EXPECT_NEAR(rate() / start, 3, 0.05f);
    EXPECT_FALSE(effects->ScratchSparkles().back()->isEmitting());
    effects->OnCollisionExit({});
    effects->OnCollisionStay(hit(2, 100));
    EXPECT_NEAR(rate(), start, 1e-3f);
}

TEST_F(CarParticlesTest, ASkiddingTyreSmokesOnlyOnceItIsWarm) {
    const Vekt_Particles::WheelParticles& rear = effects->Wheels().back();
    ASSERT_FALSE(rear.allWheelParticles.empty());
    const Ref<Vekt_WheelSlipParticles> asphalt = rear.allWheelParticles.front();
    const Ref<ParticleSystem> smoke = asphalt->WheelParticles();
    EXPECT_FALSE(smoke->emitting);

    // A locked wheel stopping from 50 km/h, cold and then hot.
    const auto skid = [&](float temperature) {
        EXPECT_TRUE(reach(50));
        drive({.handbrakeInput = 1});
        float most = 0;
        for (int i = 0; i < 40; ++i) {
            rear.wheelCollider->totalWheelTemp = temperature;
            frame();
            if (rear.wheelCollider->isSkidding) most = math::max(most, smoke->rate);
        }
        return most;
    };
    EXPECT_LT(skid(20), asphalt->minEmissionRate + 1);
    EXPECT_GT(skid(125), asphalt->minEmissionRate + 5);
    EXPECT_GT(smoke->particleCount(), 20);
}

TEST_F(CarParticlesTest, ABurstTyreThrowsItsRubberOnce) {
    ASSERT_TRUE(effects->BlowoutBurst());
    frame();
    EXPECT_FALSE(effects->BlowoutBurst()->isPlaying());
    car->AllWheelColliders().front()->Deflate();
    frame();
    EXPECT_TRUE(effects->BlowoutBurst()->isPlaying());
    run(2);
    EXPECT_FALSE(effects->BlowoutBurst()->isPlaying());
}

TEST_F(CarParticlesTest, AHurtEngineSmokesDarkerAsItsZoneGivesOut) {
    // The fully fitted car smokes; the town's cars do not.
    EXPECT_FALSE(car->transform()->find("Engine Smoke"));
    car = Vekt::SpawnVkt(Resources::loadTemplate(content::kFullyFittedTestCar)->get<Vekt_CarController>(), {30, 1, 0},
                         {}, false, false, true);
    ASSERT_TRUE(car->Damage());
    frame();
    const Ref<Transform> smokeAt = car->transform()->findDeep("Engine Smoke");
    const Ref<ParticleSystem> smoke = smokeAt ? smokeAt->get<ParticleSystem>() : nullptr;
    ASSERT_TRUE(smoke);
    // In the engine bay, under the bonnet and well ahead of the windscreen's foot, as fire is too.
    const content::CarDimensions& size = content::carDimensions("vizoduvo");
    for (const Ref<Transform>& effect : {smokeAt, car->transform()->findDeep("Engine Fire")}) {
        ASSERT_TRUE(effect);
        const Vec3 at = car->transform()->inverseTransformPoint(effect->position());
        EXPECT_GT(at.z, size.cabinFrontZ + 0.2f) << effect->name();
        EXPECT_LT(at.z, size.frontZ - 0.2f) << effect->name();
        EXPECT_LT(at.y + size.originHeight, size.waist) << effect->name();
    }
    const float base = smoke->rate;
    EXPECT_FALSE(smoke->emitting) << "a whole engine";
    car->Damage()->zoneHealth[0] = 0;
    frame();
    EXPECT_TRUE(smoke->emitting);
    EXPECT_FLOAT_EQ(smoke->rate, 28 * base);
    EXPECT_NEAR(smoke->color.from.r, 0.12f, 1e-5f);
    EXPECT_NEAR(smoke->color.from.a, 0.6f, 1e-5f);
}

// Pulling away from a stop, a car leaves a cloud that a player sees: each puff leaves the pipe thick and keeps its body
// while it swells, rather than thinning from the moment it is born.
TEST_F(CarParticlesTest, AnExhaustPuffLeavesThePipeThickAndHoldsItsBodyAsItSwells) {
    const Ref<Transform> pipe = car->transform()->findDeep("Exhaust");
    ASSERT_TRUE(pipe);
    const Ref<ParticleSystem> smoke = pipe->get<ParticleSystem>();
    ASSERT_TRUE(smoke);
    EXPECT_GT(opacityAt(*smoke, 0.1f), 0.38f);
    EXPECT_GT(opacityAt(*smoke, 0.5f), 0.22f);
    EXPECT_LT(opacityAt(*smoke, 0.5f), opacityAt(*smoke, 0.1f)) << "it still thins out";
    EXPECT_LT(opacityAt(*smoke, 1), 0.01f);
}

// A slide on loose ground throws up that ground's own dust, so that it shows against it: red-brown on the earth
// roads, pale on the sand, and only a thin haze over grass.
TEST_F(CarParticlesTest, EachLooseGroundThrowsItsOwnDust) {
    const Vekt_Particles::WheelParticles& rear = effects->Wheels().back();
    // Asphalt, grass, earth and sand, in the ground list's order.
    ASSERT_EQ(rear.allWheelParticles.size(), 4u);
    const auto dust = [&](size_t ground) -> const ParticleSystem& {
        return *rear.allWheelParticles[ground]->WheelParticles();
    };
    const auto tone = [](const ParticleSystem& system) { return lerp(system.color.from, system.color.to, 0.5f); };
    const float earthAndSand = math::min(thickest(dust(2)), thickest(dust(3)));
    const struct {
        size_t ground;
        const char* looks;
        bool (*holds)(Color tone, float thickest, float earthAndSand);
    } cases[] = {
        {1, "a thin haze over grass", [](Color, float most, float others) { return most < 0.8f * others; }},
        {2, "red-brown on earth",
         [](Color c, float most, float) { return c.r - c.b > 0.3f && c.luma() < 0.7f && most > 0.6f; }},
        {3, "pale on sand", [](Color c, float most, float) { return c.luma() > 0.75f && most > 0.6f; }},
    };
    for (const auto& [ground, looks, holds] : cases) {
        const Color c = tone(dust(ground));
        EXPECT_TRUE(holds(c, thickest(dust(ground)), earthAndSand))
            << looks << ": " << c.r << ", " << c.g << ", " << c.b << " at most " << thickest(dust(ground));
    }
}

// Smoke thins out where it meets the ground under the pipe or the tyre that threw it: the road, and not the car's own
// body above it.
TEST_F(CarParticlesTest, ExhaustAndTyreSmokeFindTheRoadUnderThem) {
    const Ref<Transform> pipe = car->transform()->findDeep("Exhaust");
    ASSERT_TRUE(pipe);
    const Ref<ParticleSystem> systems[] = {pipe->get<ParticleSystem>(),
                                           effects->Wheels().back().allWheelParticles[0]->WheelParticles()};
    for (const Ref<ParticleSystem>& smoke : systems) {
        ASSERT_TRUE(smoke);
        SCOPED_TRACE(smoke->object()->name());
        EXPECT_GT(smoke->softGround, 0);
        smoke->emit(1);
        ASSERT_FALSE(smoke->particles().empty());
        EXPECT_NEAR(smoke->particles().back().ground, 0, 0.02f);
    }
}

} // namespace
