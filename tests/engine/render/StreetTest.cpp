/*
 * Builds one small street of houses, props and smoke, draws it at a given quality level, and
 * checks the colours found at chosen world points by day and by night. Construction lays out the
 * day scene; a test then shoots, reads points from the latest picture, and may turn the scene to
 * night, which is one-way, so day shots come first. Further tests draw the same view both straight
 * into the screen and through the light buffer, and compare the results. They switch the current
 * quality level in place and set it back once their shots are taken.
 */
#include "RenderTest.h"

#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostVolume.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

#include <cstdlib>

namespace {

constexpr Vec3 kSunnyRoad(2.5f, 0, 1);
constexpr Vec3 kUnderAwning(-5.2f, 0, 1.5f);
constexpr Vec3 kUnderLamp(3, 0, 6);
constexpr Vec3 kChrome(0.2f, 0.6f, 0);
constexpr Vec3 kFarTower(0, 25, 400);
// Halfway up the smoke: it leaves the ground at speed 1 and lives 3 seconds, so it climbs to about
// 3.
constexpr Vec3 kSmoke(-2.5f, 1.5f, 8);

/// A street with a bit of everything. Set KELSA_PICTURES to a folder to get its pictures, large, to look at.
class StreetTest : public RenderTest, public testing::WithParamInterface<int> {
protected:
    // The test's parameter is the quality level. m_folder is already set here, as member
    // initialisers run before the body, so it can choose the window's size.
    StreetTest() {
        Quality::select(GetParam());
        Window::setSize(m_folder ? 1280 : 320, m_folder ? 720 : 180);
        camera->background = Background::Sky;
        camera->transform()->setPose({0, 1.9f, -5}, Quat::euler(4, 0, 0));
        sun = addLight(LightType::Directional, 1.6f, {}, {58, 50, 0});
        sun->shadows = LightShadows::Soft;
        Environment::current().fog = {.enabled = true, .start = 60, .end = 420};
        buildStreet();
        buildProps();
        addBentPost();
        addSmoke();
    }

    // Leaves the shot in `picture`, replacing the one before, so a test that compares two must
    // copy the first. The level in the file name keeps the runs of one test from overwriting each
    // other.
    void shootAs(const std::string& name) {
        shoot();
        if (m_folder) picture.save(fmt::format("{}/street-{}-{}.png", m_folder, name, GetParam()));
    }

    /// As the game's weather does it.
    void makeNight() {
        // A pitch of 90 aims a light straight down, as the lamp's below does; the sun goes from
        // 58, down onto the road, to -50, pointing upward.
        sun->transform()->setRotation(Quat::euler(-50, 50, 0));
        sun->color = {0.34f, 0.43f, 0.68f};
        sun->intensity = 0.12f;
        sun->shadowStrength = 0.28f;
        Environment& environment = Environment::current();
        environment.fog.color = {0.055f, 0.075f, 0.12f};
        environment.ambient.sky = {0.035f, 0.05f, 0.1f};
        environment.ambient.equator = {0.025f, 0.035f, 0.07f};
        environment.ambient.ground = {0.012f, 0.016f, 0.03f};
        environment.ambient.intensity = 0.35f;
        // Each call adds another volume and another lamp and nothing removes them, so a test calls
        // this once, after its day shots.
        const Ref<PostVolume> grade = SceneObject::create("Night")->add<PostVolume>();
        grade->exposure = -1.55f;
        grade->contrast = 11;
        grade->saturation = -24;
        grade->filter = Color(0.54f, 0.65f, 1);

        // Hangs 5 above the point that the tests read. Half of the 110 degree cone is 55, so it
        // lights a circle of about 5 * tan 55 = 7 around that point, well within the range of 16.
        const Ref<Light> lamp = addLight(LightType::Spot, 220, kUnderLamp.withY(5), {90, 0, 0});
        lamp->color = {1, 0.62f, 0.28f};
        lamp->range = 16;
        lamp->spotAngle = 110;
        lamp->add<LensFlare>()->intensity = 8;
    }

    Ref<Light> sun;

private:
    static void buildStreet() {
        const Ref<SceneObject> town = SceneObject::create("Town");
        // Everything solid hangs under the town, so that the one call at the end can mark the
        // whole street as static.
        const auto add = [&](const Asset<Material>& material, Vec3 position, Vec3 size) {
            place(primitives::cube(), material, position, size)->transform()->setParent(town->transform());
        };
        // One thick and centred at -0.5, so its top is at y 0, the height of the road points read
        // by the tests. It runs 600 each way, past the fog's end at 420.
        add(Material::lit("Road", {0.4f, 0.4f, 0.41f}), {0, -0.5f, 0}, {1200, 1, 1200});
        const Asset<Material> walls[] = {
            Material::lit("Ochre", Color::hex(0xE0A848)), Material::lit("Brick", Color::hex(0xB5603C)),
            Material::lit("White", Color::hex(0xE8E4D8)), Material::lit("Blue", Color::hex(0x5A9CC8))};
        // Even houses stand on the left and odd ones on the right; i / 2 is a whole division, so a
        // pair shares its z and the last pair stands at 171. Heights run from 4 to 8: house 3 gets
        // 4 + 21 % 5 = 5. Its wall is 15 / 3 % 4 = 1, brick.
        for (int i = 0; i < 40; ++i) {
            const float height = 4.0f + i * 7 % 5;
            add(walls[i * 5 / 3 % 4], {i % 2 == 0 ? -10 : 11, height / 2, i / 2 * 9}, {8, height, 8});
        }
        // The awning covers x from -6.5 to -3.5 and z from -0.5 to 4.5, with kUnderAwning beneath
        // it.
        add(walls[1], {-5, 3, 2}, {3, 0.15f, 5});
        // Its front is at z 385, some 390 from the camera and close to the fog's end at 420, which
        // is why it should show almost the fog's own colour.
        add(walls[1], kFarTower, {30, 50, 30});
        MeshRenderer::markStatic(*town);
    }

    static void buildProps() {
        const Asset<Material> paint = Material::lit("Paint", {0.8f, 0.06f, 0.05f}, 0.6f, 0.3f);
        paint->setFloat("_ClearCoat", 1);
        place(primitives::sphere(), paint, {-1.3f, 0.6f, 0}, Vec3::one() * 1.2f);
        place(primitives::sphere(), Material::lit("Chrome", Color::grey(0.95f), 0.95f, 1), kChrome, Vec3::one() * 1.2f);
        place(primitives::capsule(), Material::lit("Rubber", Color::grey(0.13f), 0.45f), {-2.8f, 0.6f, 0.5f},
              Vec3::one() * 0.6f);
        const Asset<Material> glass = Material::lit("Glass", {0.3f, 0.5f, 0.5f, 0.3f}, 0.95f);
        glass->makeTransparent();
        place(primitives::sphere(), glass, {1.7f, 0.6f, -0.4f}, Vec3::one() * 1.2f);

        Image spots(64, 64);
        // Alpha is the result of the comparison, 1 or 0: sixteen opaque discs, one in each
        // 16-pixel cell. With the centre at 8, x = 2 is inside (distance 6) and x = 1 outside (7
        // is not below 7).
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                spots.at(x, y) = Color(0.3f, 0.6f, 0.2f, Vec2(x % 16 - 8, y % 16 - 8).length() < 7);
        const Asset<Material> leaves = Material::lit("Leaves", Color::white());
        leaves->setBaseMap(Texture::create(spots));
        leaves->setFloat("_Translucency", 0.6f);
        leaves->makeCutout();
        leaves->makeTwoSided();
        place(primitives::quad(), leaves, {4.2f, 1.6f, 3}, Vec3::one() * 2);
    }

    static void addBentPost() {
        // A copy, since the edits below would otherwise reach the capsule that the rubber prop is
        // made from.
        const Asset<Mesh> mesh = primitives::capsule()->copy();
        MeshData& data = mesh->edit();
        // One entry for each vertex: the comparison gives the bone's index, 0 for the lower half
        // and 1 for the upper, at full weight. Nothing is blended, so the post bends sharply at
        // its middle.
        for (Vec3 position : data.positions) data.boneWeights.push_back({{position.y > 0}, {1}});
        data.bindPoses.resize(2);
        const Ref<SceneObject> post = SceneObject::create("Post");
        const Ref<Transform> top = SceneObject::create("Top", post)->transform();
        post->transform()->setPosition({0.8f, 1, 5});
        top->setLocalEulerAngles({0, 0, 40});
        const Ref<SkinnedMeshRenderer> renderer = post->add<SkinnedMeshRenderer>();
        renderer->setMesh(mesh);
        // The order must match the indices in the weights: the post is bone 0, the tilted top bone
        // 1.
        renderer->setBones({post->transform(), top});
        renderer->setMaterial(Material::lit("Skin", Color::hex(0xB98056), 0.35f));
    }

    static void addSmoke() {
        const Ref<ParticleSystem> smoke = SceneObject::create("Smoke")->add<ParticleSystem>();
        // Pitched by -90 the emitter points up, so the smoke rises from the ground through kSmoke.
        smoke->transform()->setPose(kSmoke.withY(0), Quat::euler(-90, 0, 0));
        smoke->settings() = {.rate = 25, .shape = {.angle = 10, .radius = 0.1f}, .lifetime = 3.0f, .speed = 1.0f};
        smoke->sizeOverLife = Curve::linear(0, 0.4f, 1, 2);
        smoke->colorOverLife = Gradient{.alphas = {{0.7f, 0}, {0, 1}}};
        smoke->setMaterial(Material::particle("Smoke"));
        smoke->material()->setFloat("_Lighting", 1);
        // Runs one whole lifetime ahead, about 25 * 3 = 75 particles, so that the first shot
        // already finds a full column.
        smoke->advance(3);
    }

    // Null when the variable is unset: the window then stays small and no picture is saved.
    const char* m_folder = std::getenv("KELSA_PICTURES");
};

TEST_P(StreetTest, LooksRightByDayAndByNight) {
    shootAs("day");
    const Color road = seenAt(kSunnyRoad);
    const Color sky = picture.sample(0.5f, 0.98f);
    EXPECT_NEAR(road.luma(), 0.5f, 0.1f);
    // A level without a shadow map leaves the awning's shade in the sun.
    const float shade = Quality::current().shadowDistance > 0 ? 0.52f : 1;
    // Dividing by the sunlit road leaves only the effect of the shade. With shadows the ratio must
    // lie between 0.37 and 0.67, without them between 0.85 and 1.15.
    EXPECT_NEAR(seenAt(kUnderAwning).luma() / road.luma(), shade, 0.15f) << "shade is clear, and not black";
    EXPECT_GT(sky.b, 0.75f);
    EXPECT_TRUE(looksLike(seenAt(kFarTower), Environment::current().fog.color, 0.1f));
    EXPECT_GT(seenAt(kSmoke).luma(), 0.7f);
    // The offset is about 0.6 long, the ball's radius, so the point is on its surface, on the side
    // facing the camera and tilted up. The one below tilts down, towards the road.
    const Color chromeTop = seenAt(kChrome + Vec3(0, 0.45f, -0.4f));
    EXPECT_GT(chromeTop.b, chromeTop.r + 0.1f) << "chrome mirrors the sky above";
    EXPECT_LT(seenAt(kChrome + Vec3(0, -0.3f, -0.5f)).b, chromeTop.b - 0.2f) << "and the street below";

    makeNight();
    shootAs("night");
    EXPECT_NEAR(seenAt({-2, 0, -1}).luma(), 0.075f, 0.045f) << "dark, yet readable";
    EXPECT_LT(picture.sample(0.5f, 0.98f).luma(), 0.12f);
    EXPECT_GT(seenAt(kUnderLamp).luma(), 0.2f);
    EXPECT_LT(seenAt(kSmoke).luma(), 0.4f) << "smoke does not glow";
}

INSTANTIATE_TEST_SUITE_P(Quality, StreetTest, testing::Values(0, 1, 2));

/// How far apart two pictures of one size are: the mean difference of a channel, and the share of pixels that differ
/// by more than a tenth in any.
std::pair<float, float> differenceOf(const Image& a, const Image& b) {
    // Walks the size of `a`, so `b` must not be smaller, and neither may be empty, as the sums are
    // divided by the pixel count. Alpha is left out. A pixel that is 0.3 off in red alone adds 0.1
    // to the sum and counts once as far.
    float sum = 0;
    int far = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color p = a.at(x, y), q = b.at(x, y);
            const float most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3;
            far += most > 0.1f;
        }
    const float count = float(a.width()) * float(a.height());
    return {sum / count, float(far) / count};
}

using PixelsTest = StreetTest;

// PixelsTest is another name for the same fixture, which gives these tests their own list of
// levels.
TEST_P(PixelsTest, ShadersThatFinishTheirOwnPixelsLookAsTheGradedLight) {
    QualityLevel& level = Quality::current();
    ASSERT_EQ(level.lightBuffer, GetParam() > 0) << "the cheapest level draws straight into the screen";
    // Any level may: the others keep their shadows and smoothed edges so.
    level.lightBuffer = false;
    for (const bool night : {false, true}) {
        if (night) makeNight();
        shootAs(night ? "direct-night" : "direct-day");
        // Copied, as the next shot overwrites `picture`.
        const Image direct = picture;
        level.lightBuffer = true;
        shootAs(night ? "graded-night" : "graded-day");
        level.lightBuffer = false;

        const auto [mean, share] = differenceOf(direct, picture);
        EXPECT_LT(mean, 0.01f) << (night ? "at night" : "by day");
        EXPECT_LT(share, 0.01f) << (night ? "at night" : "by day");
    }
    // The value asserted at the start, so the current level is left as it was found.
    level.lightBuffer = GetParam() > 0;
}

// Ungraded, a night's street keeps the light that the grade would take, so a glow stands out over it by less than over
// a graded one: drawn straight into the screen, it must add no more than it does in the light buffer.
TEST_P(PixelsTest, AGlowOverAnUngradedNightAddsWhatItAddsInTheLightBuffer) {
    makeNight();
    // Turns off the grade that makeNight has just added, while its dim lights stay.
    camera->postProcessing = false;
    const Asset<Material> glow = Material::unlit("Glow", {0.1f, 0.02f, 0.01f});
    glow->makeTransparent(BlendMode::Additive);
    constexpr Vec3 kGlow(-1.5f, 1, 3);
    place(primitives::quad(), glow, kGlow, Vec3::one() * 2);

    QualityLevel& level = Quality::current();
    level.lightBuffer = false;
    shootAs("direct-ungraded-night");
    const Image direct = picture;
    // Read before the second shot, because seenAt looks into the latest picture.
    const Color directGlow = seenAt(kGlow);
    level.lightBuffer = true;
    shootAs("graded-ungraded-night");
    level.lightBuffer = GetParam() > 0;

    EXPECT_TRUE(looksLike(directGlow, seenAt(kGlow), 0.04f));
    EXPECT_LT(differenceOf(direct, picture).second, 0.01f);
}

// By day a patch of lamp light on the road (a brake lamp's pool, the headlight's patch) lies on a sunlit street, over
// which it stands out far less than over a night's: drawn straight into the screen it must add no more than in the
// light buffer, or a sunlit road shows a red pool behind a braking bike.
TEST_P(PixelsTest, APatchOfLampLightInTheSunAddsWhatItAddsInTheLightBuffer) {
    const Asset<Mesh> mesh = Mesh::create("Patch");
    MeshData& data = mesh->edit();
    // A flat square, 2 by 2, with uvs from -1 to 1 and so 0 at its centre. Every vertex list must
    // grow together here, one entry a corner.
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        data.positions.push_back(Vec3(corner.x, 0, corner.y));
        data.normals.push_back(Vec3::up());
        data.uvs.push_back(corner);
        data.extraUvs[0].push_back({1, 0, 0, 0});
    }
    // Both triangles share the diagonal from 0 to 2 and wind the same way, so the two halves face
    // the same side.
    data.triangles() = {0, 2, 1, 0, 3, 2};
    const Asset<Shader> shader = Shader::find("ManchaDoFarol");
    ASSERT_TRUE(shader);
    const Asset<Material> material = Material::create(shader, "Brake pool");
    material->setVector(PropertyId("_Cor"), {0.2f, 0.02f, 0.01f, 0});
    // Raised 0.02 above the road, so the two surfaces do not fight over the same depth.
    constexpr Vec3 kPatch = kSunnyRoad + Vec3(0, 0.02f, 0);
    const Ref<SceneObject> pool = place(mesh, material, kPatch)->object();
    QualityLevel& level = Quality::current();
    // Shoots the street without the pool and then with it, and returns the difference, so the
    // road's own brightness drops out. It draws with whatever lightBuffer holds at the call and
    // leaves the pool switched on.
    const auto added = [&](const std::string& name) {
        pool->setActive(false);
        shootAs(name + "-bare");
        const Color bare = seenAt(kPatch);
        pool->setActive(true);
        shootAs(name);
        const Vec3 step = seenAt(kPatch).rgb() - bare.rgb();
        return Color(step.x, step.y, step.z);
    };
    level.lightBuffer = false;
    const Color direct = added("direct-patch-day");
    level.lightBuffer = true;
    const Color buffered = added("graded-patch-day");
    level.lightBuffer = GetParam() > 0;
    // Without this, a pool that showed in neither picture would pass the comparison below.
    EXPECT_GT(buffered.r, 0.03f) << "the patch shows";
    // Its core covers a little of the road under it, as the tone curve would roll the two off together.
    EXPECT_NEAR(direct.r, buffered.r, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Quality, PixelsTest, testing::Values(0, 1));

} // namespace
