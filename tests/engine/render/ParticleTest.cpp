#include "RenderTest.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/PostVolume.h"
#include "engine/render/Quality.h"
#include "engine/render/Shader.h"

namespace {

class ParticleTest : public RenderTest {
protected:
    Ref<ParticleSystem> system = SceneObject::create("Particles")->add<ParticleSystem>();
};

TEST_F(ParticleTest, EmitsAtItsRateWithinItsLimitAndFinishesAfterAStop) {
    system->settings() = {.maxParticles = 10, .rate = 7, .lifetime = 2.0f};
    run(1.05);
    EXPECT_EQ(system->particleCount(), 7);
    run(0.8);
    EXPECT_EQ(system->particleCount(), 10);
    system->stop();
    run(1);
    EXPECT_TRUE(system->isPlaying());
    run(1.1);
    EXPECT_FALSE(system->isPlaying());

    // Waiting with nothing to do, it still ages what it is given by hand, and plays again when asked.
    run(0.5);
    system->emit(3, {.lifetime = 0.3f});
    run(0.2);
    EXPECT_EQ(system->particleCount(), 3);
    run(0.2);
    EXPECT_EQ(system->particleCount(), 0);
    system->play();
    run(0.5);
    EXPECT_GT(system->particleCount(), 0);
}

TEST_F(ParticleTest, AOneShotBurstsOnceAPlayWithItsChildren) {
    system->settings() = {.playsOnEnable = false, .looping = false, .duration = 0.2f, .rate = 0, .bursts = {{0, 5}}};
    const Ref<ParticleSystem> child = clone(system, system);
    run(0.5);
    EXPECT_EQ(system->particleCount(), 0);
    for (int expected : {5, 10}) {
        system->play();
        run(0.5);
        EXPECT_EQ(system->particleCount(), expected);
        EXPECT_EQ(child->particleCount(), expected);
    }
}

TEST_F(ParticleTest, WorldParticlesStayBehindAndFallWhileLocalOnesFollow) {
    system->settings() = {.rate = 0, .gravity = 1};
    system->transform()->setRotation(Quat::euler(0, 0, 90));
    for (bool worldSpace : {true, false}) {
        system->clear();
        system->worldSpace = worldSpace;
        system->transform()->setPosition({});
        system->emit(1, {.position = Vec3(), .velocity = Vec3()});
        system->transform()->setPosition({3, 0, 0});
        run(1);
        const Vec3 expected(worldSpace ? 0 : 3, -4.9f, 0);
        EXPECT_TRUE(isNear(system->bounds().center, expected, 0.15f));
        shoot();
        EXPECT_GT(seenAt(expected).g, 0.5f);
    }
}

TEST_F(ParticleTest, AConeKeepsToItsAngleAndAStreakTrailsItsParticle) {
    system->settings() = {.worldSpace = true, .rate = 0, .shape = {.angle = 10, .radius = 0}, .speed = {2, 4}};
    system->transform()->setRotation(Quat::look(Vec3::right()));
    system->emit(200);
    float widest = 0;
    for (const Particle& particle : system->particles())
        widest = std::max(widest, angle(particle.velocity, Vec3::right()));
    EXPECT_NEAR(widest, 10, 0.5f);

    system->clear();
    system->facing = ParticleFacing::Stretched;
    system->velocityScale = 1;
    system->setMaterial(Material::unlit("One-sided", Color::green()));
    system->emit(1, {.velocity = Vec3(3, 0, 0)});
    shoot();
    EXPECT_GT(seenAt({-4.5f, 0, 0}).g, 0.8f);
    EXPECT_LT(seenAt({1, 0, 0}).g, 0.05f);
}

TEST_F(ParticleTest, HotLightKeepsItsColourUnderADarkTintedGrade) {
    system->settings() = {.worldSpace = true, .rate = 0, .gravity = 0};
    system->setMaterial(Material::particle("Spark", BlendMode::Additive));
    system->emit(1, {.position = Vec3(), .velocity = Vec3(), .size = 4, .color = Color(1, 0.5f, 0.1f, 1)});
    run(0.02);
    camera->postProcessing = false;
    shoot();
    const Color ungraded = seenAt({});

    camera->postProcessing = true;
    const Ref<PostVolume> night = SceneObject::create("Night")->add<PostVolume>();
    night->exposure = -1.55f;
    night->filter = Color(0.54f, 0.65f, 1);
    shoot();
    const Color dimmed = seenAt({});
    EXPECT_LT(dimmed.r, ungraded.r * 0.6f);

    system->material()->setFloat("_Hot", 1);
    shoot();
    EXPECT_TRUE(looksLike(seenAt({}), ungraded, 0.06f));
}

TEST_F(ParticleTest, ACheapLevelNarrowsOnlyParticlesThatWouldLookWide) {
    system->settings() = {.worldSpace = true, .rate = 0, .gravity = 0};
    system->setMaterial(Material::unlit("One-sided", Color::green()));
    system->emit(1, {.position = Vec3(), .velocity = Vec3(), .size = 4});
    run(0.02);
    const int level = Quality::index();
    for (int index = 0; index < int(Quality::levels().size()); ++index) {
        Quality::select(index);
        const float widest = Quality::current().widestParticle;
        // 10 m off, a side of 4 m looks 0.4 wide; capped, its edge comes in to half of 10 x the cap.
        const float edge = widest > 0 ? std::min(2.0f, widest * 5) : 2.0f;
        shoot();
        EXPECT_GT(seenAt({edge - 0.3f, 0, 0}).g, 0.8f) << Quality::current().name;
        EXPECT_LT(seenAt({edge + 0.3f, 0, 0}).g, 0.05f) << Quality::current().name;
    }
    Quality::select(level);
    EXPECT_GT(Quality::levels()[0].widestParticle, 0);
}

TEST_F(ParticleTest, AThreadIsNeverThinnerOnTheScreenThanItsFloorAtEveryLevel) {
    system->settings() = {.worldSpace = true, .rate = 0, .gravity = 0};
    system->facing = ParticleFacing::Stretched;
    system->velocityScale = 1;
    system->setMaterial(Material::unlit("One-sided", Color::green()));
    // A millimetre thread 10 m off falls between the rows of a 120-row picture.
    system->emit(1, {.position = Vec3(), .velocity = Vec3(3, 0, 0), .size = 0.001f});
    run(0.02);
    const auto rowsLit = [this] {
        const float across = camera->worldToViewport({-1.5f, 0, 0}).x;
        int lit = 0;
        for (int row = 0; row < picture.height(); ++row)
            lit += picture.sample(across, (row + 0.5f) / float(picture.height())).g > 0.5f;
        return lit;
    };
    const int level = Quality::index();
    for (int index = 0; index < int(Quality::levels().size()); ++index) {
        Quality::select(index);
        system->thinnest = 0;
        shoot();
        EXPECT_LE(rowsLit(), 1) << Quality::current().name;
        system->thinnest = 6.0f / 120;
        shoot();
        EXPECT_NEAR(rowsLit(), 6, 1) << Quality::current().name;
    }
    Quality::select(level);

    // The floor never narrows what is already wider: 0.5 m at 10 m spans some 5% of the height and more.
    system->clear();
    system->thinnest = 1.0f / 120;
    system->emit(1, {.position = Vec3(), .velocity = Vec3(3, 0, 0), .size = 0.5f});
    run(0.02);
    shoot();
    EXPECT_GT(rowsLit(), 3);
}

// Seen from low behind, a large puff that reaches into the road ends in a straight hard line along it unless it thins
// out as it nears the ground under it; where no ground was found it stays as it was, at every level.
TEST_F(ParticleTest, APuffThinsOutAsItMeetsTheGroundUnderIt) {
    Environment::current().ambient = {.intensity = 0, .glow = Color::black()};
    camera->transform()->setPose({0, 0.4f, -10}, Quat::identity());
    // The road's top at y = 0, in front of the black background.
    placeCube(Color::black(), {0, -1, 0}, {40, 2, 40});
    system->settings() = {.worldSpace = true, .rate = 0, .gravity = 0};
    system->setMaterial(Material::particle("Smoke"));
    system->softGround = 0.35f;
    const auto brightness = [this](float height) { return seenAt({0, height, 0}).g; };
    const int level = Quality::index();
    for (const bool found : {true, false}) {
        system->groundUnder = [found](Vec3) { return found ? std::optional(0.0f) : std::nullopt; };
        system->clear();
        system->transform()->setPosition({0, 0.6f, 0});
        system->emit(1, {.position = Vec3(0, 0.6f, 0), .velocity = Vec3(), .size = 4, .color = Color::white()});
        run(0.02);
        for (int index = 0; index < int(Quality::levels().size()); ++index) {
            Quality::select(index);
            shoot();
            const float body = brightness(1.2f);
            SCOPED_TRACE(testing::Message() << Quality::current().name << (found ? ", on the ground" : ", no ground"));
            ASSERT_GT(body, 0.2f);
            if (found) {
                EXPECT_LT(brightness(0.04f), 0.1f * body) << "a hard edge at the road";
                EXPECT_LT(brightness(0.04f), brightness(0.3f));
                EXPECT_LT(brightness(0.3f), brightness(0.8f));
            } else {
                EXPECT_GT(brightness(0.04f), 0.7f * body);
            }
        }
    }
    Quality::select(level);
}

// At night a cloud takes the light of the street lamps near it, lamp by lamp: one under a lamp shows brighter than one
// between lamps, rather than both taking the street's mean light.
TEST_F(ParticleTest, ACloudUnderAStreetLampIsBrighterThanOneBetweenLamps) {
    Environment::current().ambient = {.intensity = 0, .glow = Color::black()};
    camera->transform()->setPosition({0, 1, -12});
    system->settings() = {.worldSpace = true, .rate = 0, .gravity = 0};
    system->setMaterial(Material::particle("Smoke"));
    system->material()->setFloat("_Lighting", 1);
    constexpr Vec3 kUnder(-4.5f, 1, 4), kBetween(4.5f, 1, 4);
    for (const Vec3 place : {kUnder, kBetween})
        system->emit(1, {.position = place, .velocity = Vec3(), .size = 2.5f, .color = Color::white()});
    run(0.02);
    PropertySet& globals = Shader::globals();
    globals.setVector("_LuzDosPostes", Vec4(0.3f, 0.3f, 0.3f, 0));
    // The street's lamps are 25 m apart: one over the first cloud, the next well past the second.
    globals.setVectors("_PostesPerto", std::array{Vec4(kUnder.x, 6.5f, kUnder.z, 1), Vec4(kUnder.x + 25, 6.5f, 4, 1)});
    globals.setFloat("_QuantosPostes", 2);
    // The street's mean light, as the lamps about the camera give it.
    globals.setVector("_PostesAlem", Vec4(30, 1.0f / 30, 0.45f, 0));
    const int level = Quality::index();
    for (int index = 0; index < int(Quality::levels().size()); ++index) {
        Quality::select(index);
        shoot();
        const float under = seenAt(kUnder).toLinear().luma(), between = seenAt(kBetween).toLinear().luma();
        EXPECT_GT(under, 1.6f * between) << Quality::current().name << ": " << under << " against " << between;
        EXPECT_GT(between, 0.0f) << Quality::current().name;
    }
    Quality::select(level);
    globals.setFloat("_QuantosPostes", 0);
    globals.setVector("_PostesAlem", Vec4());

    // The player's rear lamps, a metre before the second cloud, redden it and reach no further than they should.
    shoot();
    const Color far = seenAt(kUnder).toLinear(), near = seenAt(kBetween).toLinear();
    globals.setVectors("_LanternaNaFumaca",
                       std::array{Vec4(kBetween + Vec3(0, 0, -1), 1.0f / 16), Vec4(0.6f, 0.002f, 0, 1)});
    shoot();
    const Color red = seenAt(kBetween).toLinear();
    EXPECT_GT(red.r, near.r + 0.05f);
    EXPECT_NEAR(red.g, near.g, 0.01f);
    EXPECT_TRUE(looksLike(seenAt(kUnder).toLinear(), far, 0.01f));
    globals.setVectors("_LanternaNaFumaca", std::array<Vec4, 2>{});
}

} // namespace
