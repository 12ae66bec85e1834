#include "RenderTest.h"

#include "engine/core/Jobs.h"
#include "engine/render/TextureMemory.h"

#include "engine/render/LensFlare.h"
#include "engine/render/LodGroup.h"
#include "engine/render/PostVolume.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/CameraBuffers.h"
#include "engine/render/detail/Painter.h"
#include "engine/render/detail/Program.h"
#include "engine/render/detail/ShadowCascades.h"
#include "engine/render/detail/TextureObject.h"

#include <atomic>

namespace {

struct DrawingTest : RenderTest {
    /// The line of sight from behind the wall at z = -7 to the cube at the origin, for a hole cut round it.
    static PropertySet& lineOfSightDownTheMiddle() {
        PropertySet& globals = Shader::globals();
        globals.setVector(PropertyId("_SightFrom"), {0, 0, -9.9f, 0.3f});
        globals.setVector(PropertyId("_SightTo"), {0, 0, -2, 0.65f});
        return globals;
    }
    /// Each picture on a quad of its own, in a row across the view from x = -3, two apart.
    void showInARow(std::initializer_list<Asset<Texture>> pictures) {
        float x = -3;
        for (const Asset<Texture>& picture : pictures) {
            place(primitives::quad(), Material::unlit("Picture", Color::white()), {x, 0, 0})
                ->material()
                ->setBaseMap(picture);
            x += 2;
        }
    }
    /// Whether the row's places look like these colours, from the left.
    testing::AssertionResult rowLooksLike(std::initializer_list<Color> colors) {
        float x = -3;
        for (const Color color : colors) {
            if (testing::AssertionResult seen = looksLike(seenAt({x, 0, 0}), color); !seen)
                return seen << " at x = " << x;
            x += 2;
        }
        return testing::AssertionSuccess();
    }
};

TEST_F(DrawingTest, TransparentThingsGoByQueueThenFromFarToNear) {
    const auto pane = [](Color color, float depth) {
        const Ref<MeshRenderer> renderer = placeCube(color, {0, 0, depth});
        renderer->material()->makeTransparent();
        return renderer;
    };
    pane(Color::red(), 0);
    const Ref<MeshRenderer> far = pane(Color::blue(), 5);
    shoot();
    EXPECT_TRUE(looksLike(seenAt({}), Color::red()));
    far->material()->setQueue(queue::kTransparent + 1);
    shoot();
    EXPECT_TRUE(looksLike(seenAt({}), Color::blue()));
}

TEST_F(DrawingTest, LampsFallOffWithTheSquareAndKeepToTheirLayers) {
    Environment::current().ambient = {.intensity = 0, .glow = Color::black()};
    const Ref<MeshRenderer> wall =
        place(primitives::quad(), Material::lit("Wall", Color::white()), {}, Vec3::one() * 9);
    const Ref<Light> lamp = addLight(LightType::Point, 0.5f, {0, 0, -1});
    lamp->range = 50;
    const auto brightness = [&] {
        shoot();
        return seenAt({}).toLinear().g;
    };
    const float atOneMetre = brightness();
    lamp->transform()->setPosition({0, 0, -2});
    EXPECT_NEAR(atOneMetre / brightness(), 4, 0.2f);

    lamp->type = LightType::Spot;
    EXPECT_GT(brightness(), 0.1f);
    EXPECT_LT(seenAt({1, 0, 0}).g, 0.02f) << "outside the cone";
    lamp->layerMask = Layers::bit(24);
    EXPECT_LT(brightness(), 0.001f);
    wall->object()->setLayer(24);
    EXPECT_GT(brightness(), 0.1f);
}

// A wall on a layer that the lamp leaves out, drawn after one that it lights, takes none of its light, whether one
// program serves both (as for all but the town's surface) or each has its own.
TEST_F(DrawingTest, TheCountOfLampsIsEachDrawsOwnAndOneProgramServesBothButForTheTownsSurface) {
    Environment::current().ambient = {.intensity = 0, .glow = Color::black()};
    const Ref<Light> lamp = addLight(LightType::Point, 0.5f, {0, 0, -1});
    lamp->range = 50;
    lamp->layerMask = Layers::kAll & ~Layers::bit(24);
    for (const bool depthFirst : {false, true}) {
        for (const int level : {2, 0}) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", depth first " << depthFirst);
            Quality::select(level);
            // A copy, so that programs linked by other tests do not count.
            ShaderSource source = Shader::lit()->source();
            source.depthFirst = depthFirst;
            const Asset<Material> material = Material::create(makeAsset<Shader>(std::move(source)));
            const Ref<MeshRenderer> lit = place(primitives::quad(), material, {-1.5f, 0, 0}, Vec3::one() * 3);
            const Ref<MeshRenderer> unlit = place(primitives::quad(), material, {1.5f, 0, 0.5f}, Vec3::one() * 3);
            unlit->object()->setLayer(24);
            shoot();
            EXPECT_GT(seenAt({-1.5f, 0, 0}).toLinear().g, 0.03f);
            EXPECT_LT(seenAt({1.5f, 0, 0.5f}).toLinear().g, 0.001f);
            // Software runs a lamp's work even for none: there, but for "Alto", and under the cheap shading, the
            // town's costly surface keeps a lamp-free twin.
            const bool twins = depthFirst && (Quality::current().cheapShading ||
                                              (Graphics::runsEveryBranch() && Quality::current().lampTwins));
            EXPECT_EQ(material->shader()->programs().linkedCount(), twins ? 2U : 1U);
            destroyNow(lit->object().get());
            destroyNow(unlit->object().get());
        }
    }
}

// Each program held a megabyte or two of a software driver's memory: a lit surface with a picture, with a mask or with
// neither is drawn by one, the missing ones read as white.
TEST_F(DrawingTest, ALitSurfaceWithAPictureAMaskOrNeitherIsDrawnByOneProgram) {
    const Asset<Shader> shader = makeAsset<Shader>(ShaderSource(Shader::lit()->source()));
    const auto material = [&](Color color) {
        const Asset<Material> made = Material::create(shader);
        made->setBaseColor(color);
        return made;
    };
    const Asset<Material> plain = material(Color::white());
    const Asset<Material> pictured = material(Color::white());
    pictured->setBaseMap(Texture::create(Image(2, 2, Color::red())));
    const Asset<Material> whiteMask = material(Color::white());
    whiteMask->setTexture("_MaskMap", Texture::create(Image(2, 2, Color::white())));
    // No occlusion in green: only the sun's own light is left.
    const Asset<Material> shaded = material(Color::white());
    shaded->setTexture("_MaskMap", Texture::create(Image(2, 2, Color(1, 0, 1, 1))));
    const std::array materials{plain, pictured, whiteMask, shaded};
    for (size_t i = 0; i < materials.size(); ++i)
        place(primitives::quad(), materials[i], {-3.0f + 2.0f * float(i), 0, 0}, Vec3::one() * 1.8f);
    shoot();
    const Color white = seenAt({-3, 0, 0});
    EXPECT_TRUE(looksLike(seenAt({-1, 0, 0}), Color(white.r, 0, 0), 0.05f));
    EXPECT_TRUE(looksLike(seenAt({1, 0, 0}), white, 0.01f)) << "a white mask leaves the surface as it was";
    EXPECT_LT(seenAt({3, 0, 0}).toLinear().g, white.toLinear().g - 0.01f) << "the mask's occlusion still counts";
    EXPECT_EQ(shader->programs().linkedCount(), 1U);
}

// Leaves are most of what a crown near the camera shades: where the level says so they take no lamp, and their one
// program leaves the lamps' loop out; everything solid beside them stays lit.
TEST_F(DrawingTest, ALevelCanLeaveCutOutsUnlitByLampsWhileSolidsKeepThem) {
    Environment::current().ambient = {.intensity = 0, .glow = Color::black()};
    const Ref<Light> lamp = addLight(LightType::Point, 0.5f, {0, 0, -1});
    lamp->range = 50;
    for (const int level : {1, 0, 2}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        Quality::select(level);
        const Asset<Material> solid = Material::create(makeAsset<Shader>(ShaderSource(Shader::lit()->source())));
        const Asset<Material> leaves = Material::create(makeAsset<Shader>(ShaderSource(Shader::lit()->source())));
        leaves->makeCutout();
        const Ref<MeshRenderer> wall = place(primitives::quad(), solid, {-1.5f, 0, 0}, Vec3::one() * 3);
        const Ref<MeshRenderer> crown = place(primitives::quad(), leaves, {1.5f, 0, 0}, Vec3::one() * 3);
        shoot();
        EXPECT_GT(seenAt({-1.5f, 0, 0}).toLinear().g, 0.03f);
        const bool lampsOnCutouts = Quality::current().lampsOnCutouts;
        EXPECT_EQ(level != 0, lampsOnCutouts);
        if (lampsOnCutouts) {
            EXPECT_GT(seenAt({1.5f, 0, 0}).toLinear().g, 0.03f);
        } else {
            EXPECT_LT(seenAt({1.5f, 0, 0}).toLinear().g, 0.001f);
        }
        EXPECT_EQ(leaves->shader()->programs().linkedCount(), 1U);
        destroyNow(wall->object().get());
        destroyNow(crown->object().get());
    }
}

// The street lamps reach what asks for them (the vehicles) through the shared globals, at every level and with no lamp
// of the renderer's; and so does the headlight where it is only a patch on the road.
TEST_F(DrawingTest, StreetLampsAndAPatchsHeadlightLightOnlyWhatAsksForThem) {
    Environment::current().ambient = {.intensity = 0, .glow = Color::black()};
    PropertySet& globals = Shader::globals();
    const Asset<Material> vehicle = Material::lit("Lataria", Color::white());
    vehicle->setFloat("_LuzDaRua", 1);
    place(primitives::quad(), vehicle, {-1.5f, 0, 0}, Vec3::one() * 3);
    place(primitives::quad(), Material::lit("Parede", Color::white()), {1.5f, 0, 0}, Vec3::one() * 3);
    const auto seen = [&](float x) { return seenAt({x, 0, 0}).toLinear().g; };
    const std::array<Vec4, 3> none{};
    for (const int level : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        Quality::select(level);
        globals.setVector("_LuzDosPostes", Vec4(0.2f, 0.2f, 0.2f, 0));
        globals.setVectors("_PostesPerto", std::array{Vec4(0, 3, -3, 1)});
        globals.setFloat("_QuantosPostes", 1);
        globals.setVectors("_FarolNaRua", none);
        shoot();
        EXPECT_GT(seen(-1.5f), 0.03f);
        EXPECT_LT(seen(1.5f), 0.001f);
        // Faded out, or out of reach, it lights nothing.
        globals.setVectors("_PostesPerto", std::array{Vec4(0, 3, -3, 0)});
        shoot();
        EXPECT_LT(seen(-1.5f), 0.001f);
        globals.setVectors("_PostesPerto", std::array{Vec4(0, 3, -40, 1)});
        shoot();
        EXPECT_LT(seen(-1.5f), 0.001f);
        // A spot from in front, as the renderer's lamps are given, 0.5 of light at 2 m on its axis.
        globals.setFloat("_QuantosPostes", 0);
        globals.setVectors("_FarolNaRua",
                           std::array{Vec4(-1.5f, 0, -2, 1 / 900.0f), Vec4(2, 2, 2, -5), Vec4(0, 0, -6, 0)});
        shoot();
        EXPECT_GT(seen(-1.5f), 0.03f);
        EXPECT_LT(seen(1.5f), 0.001f);
    }
    globals.setVectors("_FarolNaRua", none);
    globals.setFloat("_QuantosPostes", 0);
}

TEST_F(DrawingTest, AShadowFallsInEveryCascadeFromWhatIsItselfUnseen) {
    addLight(LightType::Directional, 1.6f, {})->shadows = LightShadows::Soft;
    const Ref<MeshRenderer> wall =
        place(primitives::quad(), Material::lit("Wall", Color::grey()), {}, Vec3::one() * 99);
    const Ref<MeshRenderer> caster = placeCube(Color::red(), {0, 0, -150}, {2, 50, 1});
    // Only its second sub-mesh shades the middle.
    MeshData halves;
    halves.append(primitives::cube()->data(), Mat4::translate({-4, 0, 0}));
    halves.append(primitives::cube()->data(), Mat4::identity(), 1);
    caster->setMesh(Mesh::create("Halves", halves));
    caster->setMaterial(caster->material(), 1);
    caster->setShadowMode(ShadowMode::ShadowsOnly);
    Window::setSize(320, 120);
    for (float distance : {4, 20, 60}) {
        camera->transform()->setPosition({0, 0, -distance});
        shoot();
        EXPECT_LT(seenAt({}).g, seenAt({3, 0, 0}).g - 0.2f) << distance;
    }
    wall->setReceivesShadows(false);
    shoot();
    EXPECT_NEAR(seenAt({}).g, seenAt({3, 0, 0}).g, 0.01f);
}

TEST_F(DrawingTest, EachFogModeHalvesWhereItShould) {
    placeCube(Color::black(), {0, 0, 0.5f});
    const float half = std::log(2.0f);
    const Color white = Color::white();
    for (const Fog& fog :
         {Fog{true, FogMode::Linear, white, 5, 15}, Fog{true, FogMode::Exponential, white, 0, 0, half / 10},
          Fog{true, FogMode::ExponentialSquared, white, 0, 0, std::sqrt(half) / 10}}) {
        Environment::current().fog = fog;
        shoot();
        EXPECT_NEAR(seenAt({}).toLinear().g, 0.5f, 0.02f);
    }
}

TEST_F(DrawingTest, VolumesBlendByPriorityAndWeightWhereTheCameraTakesThem) {
    placeCube(Color::grey(0.5f), {});
    const Ref<PostVolume> photo = SceneObject::create("Photo")->add<PostVolume>();
    const Ref<PostVolume> weather = SceneObject::create("Weather")->add<PostVolume>();
    weather->exposure = -2;
    photo->exposure = 0;
    photo->priority = 1;
    photo->weight = 0.5f;
    const float plain = Color::grey(0.5f).toLinear().g;
    shoot();
    EXPECT_NEAR(seenAt({}).toLinear().g, plain / 2, 0.01f);
    camera->postProcessing = false;
    shoot();
    EXPECT_NEAR(seenAt({}).toLinear().g, plain, 0.01f);
}

TEST_F(DrawingTest, DepthOfFieldBlursOnlyWhatIsOutOfFocus) {
    Window::setSize(480, 360);
    placeCube(Color::white(), {-1, 0, -8}, {1, 1, 0.01f});
    placeCube(Color::white(), {10, 0, 30}, {10, 10, 0.01f});
    SceneObject::create("Lens")->add<PostVolume>()->depthOfField = DepthOfField{2, 1.4f, 150};
    shoot();
    EXPECT_LT(seenAt({-0.475f, 0, -8}).g, 0.05f);
    EXPECT_GT(seenAt({4.7f, 0, 30}).g, 0.2f);
}

TEST_F(DrawingTest, AFlareGoesOutBehindAWall) {
    SceneObject::create("Lamp")->add<LensFlare>();
    shoot();
    EXPECT_GT(seenAt({}).g, 0.5f);
    placeCube(Color::black(), {0, 0, -3});
    shoot();
    EXPECT_LT(seenAt({}).g, 0.02f);
}

TEST_F(DrawingTest, AProbeMirrorsTheRoomTheRightWayRound) {
    place(primitives::sphere(), Material::lit("Chrome", Color::white(), 1, 1), {}, Vec3::one() * 8);
    placeCube(Color::red(), {20, 0, -15}, {1, 20, 30})->setStatic(true);
    placeCube(Color::green(), {0, 20, -15}, {20, 1, 30})->setStatic(true);
    const Ref<ReflectionProbe> probe = SceneObject::create("Probe")->add<ReflectionProbe>();
    shoot();
    EXPECT_TRUE(looksLike(seenAt({1.7f, 0, -3.6f}), Color::red()));
    EXPECT_TRUE(looksLike(seenAt({0, 1.7f, -3.6f}), Color::green()));
    probe->setEnabled(false);
    shoot();
    EXPECT_GT(seenAt({0, 1.7f, -3.6f}).b, 0.6f) << "the sky again";
}

// The menu's default sky is never drawn in a town that has its own, so its programs are let go there, and linked
// again for a scene without a sky.
TEST_F(DrawingTest, TheDefaultSkysProgramsGoWhileASceneHasASkyOfItsOwn) {
    camera->background = Background::Sky;
    const Asset<Shader> standard = Shader::require("Sky/Procedural");
    shoot();
    const Color standardSky = seenAt({});
    EXPECT_GT(standard->programs().linkedCount(), 0U);

    Environment::current().sky = Material::create(makeAsset<Shader>(ShaderSource(standard->source())));
    shoot();
    EXPECT_EQ(standard->programs().linkedCount(), 0U);
    EXPECT_TRUE(looksLike(seenAt({}), standardSky, 0.02f)) << "its own sky, drawn from the same source";

    Environment::current().sky = nullptr;
    shoot();
    EXPECT_GT(standard->programs().linkedCount(), 0U);
    EXPECT_TRUE(looksLike(seenAt({}), standardSky, 0.02f));
}

TEST_F(DrawingTest, CamerasStackByDepthAndTellTheirListeners) {
    placeCube(Color::red(), {}, Vec3::one() * 4);
    const Ref<MeshRenderer> hand = placeCube(Color::green(), {0, 0, 20}, Vec3::one() * 4);
    hand->object()->setLayer(29);
    camera->layerMask = Layers::bit(0);
    const Ref<Camera> onTop = SceneObject::create("On top")->add<Camera>();
    onTop->copyFrom(*camera);
    onTop->depth = 1;
    onTop->layerMask = Layers::bit(29);
    onTop->background = Background::Keep;
    hand->setForcedOff(true);
    Camera::beforeDraw.add(hand, [&](Camera& drawing) { hand->setForcedOff(&drawing != onTop.get()); });
    Quality::current().renderScale = 0.75f;
    shoot();
    EXPECT_TRUE(looksLike(seenAt({}), Color::green()));
    EXPECT_TRUE(looksLike(seenAt({1.5f, 0, 0}), Color::red()));
}

TEST_F(DrawingTest, TexturesKeepRowZeroAtTheBottomThroughEditsCamerasAndBlits) {
    const Asset<Texture> stripes = Texture::create(Image(1, 2, Color::blue()), {.filter = TextureFilter::Nearest});
    const Ref<MeshRenderer> board = place(primitives::quad(), Material::unlit("Board", Color::white()), {}, {4, 4, 1});
    board->material()->setBaseMap(stripes);
    camera->backgroundColor = Color::clear();
    camera->setTarget(RenderTexture::create(64, 64));
    camera->drawNow();
    stripes->setPixel(0, 0, Color::red());
    camera->drawNow();

    RenderTexture copy(32, 32);
    Graphics::blit(*camera->target(), copy);
    picture = *copy.read();
    EXPECT_TRUE(looksLike(seenAt({0, -1, 0}), Color::red()));
    EXPECT_TRUE(looksLike(seenAt({0, 1, 0}), Color::blue()));
    EXPECT_EQ(picture.at(0, 0).a, 0);
    EXPECT_EQ(picture.at(16, 16).a, 255);
}

TEST_F(DrawingTest, APictureThatKeepsNoPixelsLetsThemGoOnceUploadedAndStillDraws) {
    const Asset<Texture> kept = Texture::create(Image(2, 2, Color::green()));
    const Asset<Texture> loaded = Texture::create(Image(2, 2, Color::red()), {.keepPixels = false});
    place(primitives::quad(), Material::unlit("Kept", Color::white()), {-1.5f, 0, 0})->material()->setBaseMap(kept);
    place(primitives::quad(), Material::unlit("Let go", Color::white()), {1.5f, 0, 0})->material()->setBaseMap(loaded);
    shoot();
    EXPECT_FALSE(kept->image().empty());
    EXPECT_TRUE(loaded->image().empty());
    EXPECT_EQ(loaded->width(), 2);
    EXPECT_THROW(loaded->setPixel(0, 0, Color::blue()), std::logic_error);

    shoot();
    EXPECT_TRUE(looksLike(seenAt({1.5f, 0, 0}), Color::red()));
    loaded->setImage(Image(2, 2, Color::blue()));
    shoot();
    EXPECT_TRUE(looksLike(seenAt({1.5f, 0, 0}), Color::blue()));
    EXPECT_TRUE(looksLike(seenAt({-1.5f, 0, 0}), Color::green()));
}

TEST_F(DrawingTest, PackedPicturesUnpackOnceWhenFirstWantedAndDrawAsThoughTheyNeverWere) {
    std::atomic<int> unpacked = 0;
    const auto unpack = [&unpacked](Color color) {
        return [&unpacked, color]() -> Result<Image> {
            ++unpacked;
            return Image(2, 2, color);
        };
    };
    const Asset<Texture> drawn = Texture::createPacked(2, 2, unpack(Color::red()), {.keepPixels = false});
    const Asset<Texture> prepared = Texture::createPacked(2, 2, unpack(Color::green()), {.keepPixels = false});
    const Asset<Texture> edited = Texture::createPacked(2, 2, unpack(Color::white()));
    // Squeezed ahead, and narrowed to two bytes a texel only as it reaches the chip.
    const Asset<Texture> squeezed =
        Texture::createSqueezed(Image(2, 2, Color::blue()).squeeze(), {.keepPixels = false}, TextureFormat::Rgb565);
    const Asset<Texture> broken = Texture::createPacked(3, 1, [] { return Result<Image>(Failure{"gone"}); });
    EXPECT_TRUE(drawn->isPacked() && drawn->image().empty());
    EXPECT_EQ(squeezed->width(), 2);
    EXPECT_EQ(squeezed->format(), TextureFormat::Rgb565);
    EXPECT_THROW(Texture::createPacked(2, 2, unpack(Color::red()), {}, TextureFormat::Single), std::invalid_argument);
    prepared->prepare();
    prepared->prepare();
    edited->setPixel(0, 0, Color::black());
    EXPECT_FALSE(edited->isPacked());
    EXPECT_EQ(edited->image().at(0, 0), Color32(Color::black()));
    EXPECT_EQ(edited->image().at(1, 1), Color32(Color::white()));

    showInARow({drawn, prepared, squeezed, broken});
    shoot();
    EXPECT_EQ(takeLog(LogLevel::Error, "cannot be unpacked: gone"), 1);
    shoot();
    EXPECT_EQ(unpacked, 3);
    EXPECT_FALSE(drawn->isPacked() || prepared->isPacked() || squeezed->isPacked());
    EXPECT_TRUE(drawn->image().empty());
    EXPECT_TRUE(rowLooksLike({Color::red(), Color::green(), Color::blue(), Color::magenta()}));
}

// A large picture that only draws read is made, narrowed, when it is first drawn or on the worker that `prepare`
// starts, and once however often it is asked for; one that comes back in another form draws as a missing picture.
TEST_F(DrawingTest, PicturesNarrowedLaterAreMadeOnceWhenFirstWanted) {
    std::atomic<int> made = 0;
    const auto narrow = [&made](Color color, int side, bool mipmaps) {
        return [&made, color, side, mipmaps] {
            ++made;
            return Texture::narrow(Image(side, side, color), TextureFormat::Rgb565, mipmaps);
        };
    };
    const auto later = [&](Color color, int side = 4, bool mipmaps = true) {
        return Texture::createNarrowedLater(4, 4, TextureFormat::Rgb565, narrow(color, side, mipmaps),
                                            {.mipmaps = true});
    };
    const Asset<Texture> drawn = later(Color::red()), prepared = later(Color::green());
    const Asset<Texture> resized = later(Color::blue(), 2), flat = later(Color::blue(), 4, false);
    EXPECT_THROW(Texture::createNarrowedLater(4, 4, TextureFormat::Rgba, narrow(Color::red(), 4, true)),
                 std::invalid_argument);
    EXPECT_TRUE(drawn->isPacked());
    prepared->prepare();
    prepared->prepare();
    Jobs::waitForAll();
    EXPECT_EQ(made, 1) << "only the one prepared";

    showInARow({drawn, prepared, resized, flat});
    shoot();
    EXPECT_EQ(takeLog(LogLevel::Error, "cannot be unpacked: its size or form changed"), 2);
    shoot();
    EXPECT_EQ(made, 4);
    EXPECT_FALSE(drawn->isPacked() || prepared->isPacked());
    EXPECT_TRUE(drawn->image().empty() && drawn->bytes().empty()) << "let go once on the chip";
    EXPECT_TRUE(rowLooksLike({Color::red(), Color::green(), Color::magenta(), Color::magenta()}));
}

// Pictures that one piece of work makes together are made once, by the first of them to be wanted, or on the one
// worker that `prepareTogether` starts; a streamed one streams its levels from its first draw.
TEST_F(DrawingTest, PicturesMadeTogetherAreMadeOnceByTheFirstWanted) {
    std::atomic<int> made = 0;
    const auto make = [&made](Color first, Color second) {
        return [&made, first, second] {
            ++made;
            return std::vector{Image(4, 4, first), Image(2, 2, second)};
        };
    };
    const Texture::Later forms[] = {{4, 4, {.keepPixels = false, .streamed = true}}, {2, 2, {.keepPixels = false}}};
    const std::vector<Asset<Texture>> drawn = Texture::createPackedTogether(forms, make(Color::red(), Color::green()));
    const std::vector<Asset<Texture>> prepared =
        Texture::createPackedTogether(forms, make(Color::blue(), Color::white()));
    const std::vector<Asset<Texture>> none = Texture::createPackedTogether(forms, [] { return std::vector<Image>{}; });
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(drawn[0]->isPacked() && !drawn[0]->isStreamed());
    Texture::prepareTogether(prepared);
    Texture::prepareTogether(prepared);
    Jobs::waitForAll();
    EXPECT_EQ(made, 1);

    showInARow({drawn[0], drawn[1], prepared[0], none[1]});
    shoot();
    EXPECT_EQ(takeLog(LogLevel::Error, "cannot be unpacked: its picture did not come out"), 1);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(drawn[0]->isStreamed());
    EXPECT_FALSE(drawn[1]->isPacked() || drawn[1]->isStreamed());
    EXPECT_TRUE(rowLooksLike({Color::red(), Color::green(), Color::blue(), Color::magenta()}));
}

TEST_F(DrawingTest, APairTextureShowsOnlyRedAndGreenAndLetsItsPixelsGo) {
    const Asset<Texture> mask =
        Texture::create(Image(2, 2, Color::white()), {.keepPixels = false}, TextureFormat::Pair);
    place(primitives::quad(), Material::unlit("Mask", Color::white()), {})->material()->setBaseMap(mask);
    shoot();
    EXPECT_TRUE(mask->image().empty());
    EXPECT_EQ(mask->format(), TextureFormat::Pair);
    EXPECT_TRUE(looksLike(seenAt({}), Color(1, 1, 0)));
    EXPECT_THROW(Texture::create(Image(2, 2), {}, TextureFormat::Hdr), std::invalid_argument);
}

TEST_F(DrawingTest, TwoByteColourTexturesDrawAsTheirFullPicturesDoWithTheAlphaTheirFormatKeeps) {
    struct Case {
        TextureFormat format;
        uint8_t alpha;
        uint8_t seenAlpha; ///< Of a four-byte picture that must look the same.
    };
    const Case cases[] = {
        {TextureFormat::Rgb565, 0, 255},
        {TextureFormat::Rgb5A1, 200, 255},
        {TextureFormat::Rgb5A1, 100, 0},
    };
    const auto pane = [&](Color32 color, TextureFormat format, Vec3 position) {
        const Asset<Texture> picture = Texture::create(Image(2, 2, color), {.keepPixels = false}, format);
        const Ref<MeshRenderer> renderer = place(primitives::quad(), Material::unlit("Pane", Color::white()), position);
        renderer->material()->setBaseMap(picture);
        renderer->material()->makeTransparent();
        return std::pair(renderer, picture);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        for (const Color32 color : {Color32(200, 100, 30), Color32(17, 240, 129), Color32(255, 255, 255)}) {
            const auto [narrow, picture] = pane({color.r, color.g, color.b, c.alpha}, c.format, {1.5f, 0, 0});
            const auto full = pane({color.r, color.g, color.b, c.seenAlpha}, TextureFormat::Rgba, {-1.5f, 0, 0});
            shoot();
            EXPECT_TRUE(picture->image().empty());
            EXPECT_EQ(picture->format(), c.format);
            EXPECT_TRUE(looksLike(seenAt({1.5f, 0, 0}), seenAt({-1.5f, 0, 0}), 0.03f));
            destroyNow(narrow->object().get());
            destroyNow(full.first->object().get());
        }
    }

    // Far away the smaller levels show, and they keep the full picture's mean.
    Image stripes(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) stripes.at(x, y) = x % 2 ? Color32(230, 180, 40) : Color32(20, 60, 200);
    for (const TextureFormat format : {TextureFormat::Rgba, TextureFormat::Rgb565, TextureFormat::Rgb5A1}) {
        const Ref<MeshRenderer> renderer = place(primitives::quad(), Material::unlit("Far", Color::white()),
                                                 {format == TextureFormat::Rgba ? -1.5f : 1.5f, 0, 0}, {0.6f, 0.6f, 1});
        renderer->material()->setBaseMap(Texture::create(stripes, {}, format));
        if (format == TextureFormat::Rgba) continue;
        shoot();
        EXPECT_TRUE(looksLike(seenAt({1.5f, 0, 0}), seenAt({-1.5f, 0, 0}), 0.03f)) << static_cast<int>(format);
        destroyNow(renderer->object().get());
    }
}

TEST_F(DrawingTest, TheBuffersOfACameraThatIsGoneGoBeforeTheNextDrawRatherThanAfterTheIdleFrames) {
    Quality::select(2); // the scene's light in buffers of each camera's own
    placeCube(Color::white(), {});
    shoot();
    const int64_t withOne = textureMemory();
    // Drawn over the first, its light keeps its alpha: buffers of another kind, as the menu's camera and the city's.
    const Ref<Camera> other = SceneObject::create("Other")->add<Camera>();
    other->transform()->setPosition({0, 0, -10});
    other->background = Background::Keep;
    other->depth = 1;
    shoot();
    EXPECT_GT(textureMemory(), withOne);
    destroyNow(other->object().get());
    shoot();
    EXPECT_EQ(textureMemory(), withOne);
    EXPECT_TRUE(looksLike(seenAt({}), Color::white()));
}

TEST_F(DrawingTest, APictureNarrowedAheadDrawsAsTheSamePictureNarrowedAtItsUploadNearAndFar) {
    Image stripes(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) stripes.at(x, y) = x % 2 ? Color32(230, 180, 40, 255) : Color32(20, 60, 200, 90);
    EXPECT_THROW(Texture::narrow(stripes, TextureFormat::Rgba), std::invalid_argument);
    // Every level down to one texel, largest first.
    EXPECT_EQ(Texture::narrow(stripes, TextureFormat::Rgb565).texels.size(),
              2 * size_t(64 * 32 + 32 * 16 + 16 * 8 + 8 * 4 + 4 * 2 + 2 * 1 + 1 * 1));
    EXPECT_EQ(Texture::narrow(stripes, TextureFormat::Rgb565, false).texels.size(), 2 * size_t(64 * 32));

    for (const TextureFormat format : {TextureFormat::Rgb565, TextureFormat::Rgb5A1}) {
        SCOPED_TRACE(static_cast<int>(format));
        for (const float size : {2.f, 0.3f}) {
            const Asset<Texture> ahead = makeAsset<Texture>(Texture::narrow(stripes, format));
            EXPECT_TRUE(ahead->image().empty());
            EXPECT_THROW(ahead->editImage(), std::logic_error);
            const auto pane = [&](const Asset<Texture>& picture, float x) {
                const Ref<MeshRenderer> renderer =
                    place(primitives::quad(), Material::unlit("Pane", Color::white()), {x, 0, 0}, {size, size, 1});
                renderer->material()->setBaseMap(picture);
                return renderer;
            };
            const Ref<MeshRenderer> narrowed = pane(ahead, 1.5f);
            const Ref<MeshRenderer> atUpload = pane(Texture::create(stripes, {.keepPixels = false}, format), -1.5f);
            shoot();
            EXPECT_TRUE(ahead->bytes().empty());
            // The two panes are seen from a little apart, which moves where the pixel samples.
            EXPECT_TRUE(looksLike(seenAt({1.5f, 0, 0}), seenAt({-1.5f, 0, 0}), 0.01f)) << size;
            destroyNow(narrowed->object().get());
            destroyNow(atUpload->object().get());
        }
    }
}

TEST_F(DrawingTest, AGreyTextureThatKeepsNoPixelsStillTakesBlocksAfterItsFirstDraw) {
    const Asset<Texture> field = Texture::create(
        1, 2, {.filter = TextureFilter::Nearest, .mipmaps = false, .keepPixels = false}, TextureFormat::Single);
    const uint8_t white = 255;
    field->setBytes(0, 0, 1, 1, std::span(&white, 1));
    place(primitives::quad(), Material::unlit("Field", Color::white()), {}, {4, 4, 1})->material()->setBaseMap(field);
    shoot();
    EXPECT_TRUE(field->bytes().empty());
    EXPECT_TRUE(looksLike(seenAt({0, -1, 0}), Color::white()));
    EXPECT_TRUE(looksLike(seenAt({0, 1, 0}), Color::black()));
    field->setBytes(0, 1, 1, 1, std::span(&white, 1));
    shoot();
    EXPECT_TRUE(looksLike(seenAt({0, -1, 0}), Color::white()));
    EXPECT_TRUE(looksLike(seenAt({0, 1, 0}), Color::white()));
}

TEST_F(DrawingTest, AMeshThatOnlyTheChipReadsLetsItsVerticesGoAndStillDraws) {
    const Asset<Mesh> mesh = primitives::quad()->copy();
    mesh->releaseVerticesOnUpload();
    const Bounds bounds = mesh->bounds();
    place(mesh, Material::unlit("Plain", Color::red()), {});
    shoot();
    EXPECT_TRUE(mesh->positions().empty());
    EXPECT_EQ(mesh->triangleCount(), 2);
    EXPECT_EQ(mesh->bounds().max(), bounds.max());
    EXPECT_THROW(mesh->edit(), std::logic_error);
    shoot();
    EXPECT_TRUE(looksLike(seenAt({}), Color::red()));
}

// What builds or measures the mesh reads its arrays before the first draw; after it only the counts are left, and a
// second draw, or one from another camera, still shows it whole.
TEST_F(DrawingTest, AMeshLetGoAfterItsUploadIsReadableUntilThenAndStillDraws) {
    const Asset<Mesh> mesh = primitives::quad()->copy();
    mesh->releaseVerticesAfterUpload();
    const std::vector<Vec3> positions = mesh->positions();
    EXPECT_EQ(positions.size(), 4U);
    EXPECT_NO_THROW(mesh->copy());
    const Bounds bounds = mesh->bounds();
    place(mesh, Material::unlit("Plain", Color::red()), {});
    shoot();
    EXPECT_TRUE(looksLike(seenAt({}), Color::red()));
    EXPECT_TRUE(mesh->verticesReleased());
    EXPECT_TRUE(mesh->positions().empty());
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->triangleCount(), 2);
    EXPECT_EQ(mesh->bounds().min(), bounds.min());
    EXPECT_EQ(mesh->bounds().max(), bounds.max());
    EXPECT_THROW(mesh->edit(), std::logic_error);
    EXPECT_THROW(mesh->copy(), std::logic_error);
    shoot();
    EXPECT_TRUE(looksLike(seenAt({}), Color::red()));
}

TEST_F(DrawingTest, TheOverlayIsUngradedAndObeysScissorAndStencil) {
    SceneObject::create("Dark")->add<PostVolume>()->exposure = -5;
    const Asset<Material> paint = Material::unlit("Paint", {1, 0.5f, 0});
    const MeshDraw everywhere{primitives::quad().get(), paint.get(), 0, Mat4::scale({1000, 1000, 1})};
    Graphics::collectOverlay.add(camera, [&](std::vector<MeshDraw>& draws) {
        MeshDraw& mask = draws.emplace_back(everywhere);
        mask.scissor = Rect(0, 0, 160, 60);
        mask.stencil = {Comparison::Always, StencilAction::Replace, 1};
        mask.writesColor = false;
        MeshDraw& masked = draws.emplace_back(everywhere);
        masked.scissor = Rect(0, 0, 80, 120);
        masked.stencil = {Comparison::Equal, StencilAction::Keep, 1};
    });
    shoot();
    EXPECT_TRUE(looksLike(picture.at(79, 59), {1, 0.5f, 0}, 0.01f));
    EXPECT_TRUE(looksLike(picture.at(80, 59), Color::black()));
    EXPECT_TRUE(looksLike(picture.at(79, 60), Color::black()));
}

TEST_F(DrawingTest, TheGradedPictureMadeInStripsSmoothsEdgesAsTheWholeFrameDoes) {
    Window::setSize(200, 150);
    Quality::select(2); // samples, occlusion and smoothing
    camera->backgroundColor = {0.3f, 0.45f, 0.62f};
    SceneObject::create("Look")->add<PostVolume>()->vignette = 0.4f;
    for (int i = 0; i < 3; ++i)
        placeCube(Color(0.9f, 0.8f - 0.3f * i, 0.2f), {-3.0f + 3 * i, 0.8f * i - 0.8f, 2})
            ->transform()
            ->setRotation(Quat::euler(25, 35 + 20 * i, 10));
    // The light's rows may be fewer or more than the screen's.
    for (const float scale : {1.0f, 0.7f, 1.45f}) {
        SCOPED_TRACE(scale);
        Quality::current().renderScale = scale;
        engine::CameraBuffers::setGradedStrips(1);
        shoot();
        const Image whole = picture;
        engine::CameraBuffers::setGradedStrips(4);
        shoot();

        int differing = 0, smoothed = 0, far = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const Color32 a = whole.at(x, y), b = picture.at(x, y);
                const int apart = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                far += apart > 1;
                differing += apart > 0;
                const Color32 left = whole.at(std::max(x - 1, 0), y), right = whole.at(std::min(x + 1, 199), y);
                smoothed += a.g != left.g && a.g != right.g && left.g != right.g;
            }
        // Even the dither lands where it did: only rounding may tell them apart.
        EXPECT_EQ(far, 0);
        EXPECT_LT(differing, picture.width() * picture.height() / 200);
        EXPECT_GT(smoothed, 100);
    }
}

// Each program keeps the values last sent to it, and each unit the texture last bound there, so a draw sends only what
// differs: a value changed after a draw must still go out, and so must one that the draw before sent over it. A name
// that a deleted texture leaves free may come back for another, which must not be taken for the one bound before.
TEST_F(DrawingTest, WhatChangesAfterADrawIsSentAndANameThatComesBackIsBoundAgain) {
    const Ref<MeshRenderer> left = place(primitives::quad(), Material::unlit("Left", Color::red()), {-1.5f, 0, 0});
    const Ref<MeshRenderer> right = place(primitives::quad(), Material::unlit("Right", Color::white()), {1.5f, 0, 0});
    Asset<Texture> first = Texture::create(Image(2, 2, Color::green()));
    right->material()->setBaseMap(first);
    shoot();
    EXPECT_TRUE(looksLike(seenAt({-1.5f, 0, 0}), Color::red()));
    EXPECT_TRUE(looksLike(seenAt({1.5f, 0, 0}), Color::green()));
    // The program holds the right's white from the frame before.
    shoot();
    EXPECT_TRUE(looksLike(seenAt({-1.5f, 0, 0}), Color::red()));
    left->material()->setBaseColor(Color::blue());
    shoot();
    EXPECT_TRUE(looksLike(seenAt({-1.5f, 0, 0}), Color::blue()));
    EXPECT_TRUE(looksLike(seenAt({1.5f, 0, 0}), Color::green()));

    // The texture let go, the picture after it holds.
    right->material()->setBaseMap(nullptr);
    first = {};
    const Asset<Texture> second = Texture::create(Image(2, 2, Color::red()));
    right->material()->setBaseMap(second);
    shoot();
    EXPECT_TRUE(looksLike(seenAt({1.5f, 0, 0}), Color::red()));

    // This driver gives a new texture a new name, but another may give the deleted one's again: once deleted, a
    // name bound before is bound anew.
    const GLuint name = gl::create(gl::ObjectKind::Texture);
    EXPECT_TRUE(gl::bindTexture(0, GL_TEXTURE_2D, name));
    EXPECT_FALSE(gl::bindTexture(0, GL_TEXTURE_2D, name));
    gl::discard(gl::ObjectKind::Texture, name);
    gl::emptyBin();
    EXPECT_TRUE(gl::bindTexture(0, GL_TEXTURE_2D, name));
    gl::discard(gl::ObjectKind::Texture, name);
    gl::emptyBin();
}

// Draws of one material one after the other send nothing between them, and the first of them at a frame's start
// sends none of the values it sent the frame before.
TEST_F(DrawingTest, DrawsOfOneMaterialSendNothingBetweenThem) {
    const Asset<Material> shared = Material::lit("Shared", Color::white());
    shared->setBaseMap(Texture::create(Image(2, 2, Color::green())));
    place(primitives::quad(), shared, {-1.5f, 0, 0});
    place(primitives::cube(), shared, {1.5f, 0, 0});
    shoot();
    std::map<std::string, int64_t> changes;
    Painter::traceChanges(&changes);
    const Finally stop([] { Painter::traceChanges(nullptr); });
    shoot();
    EXPECT_EQ(changes["with: nothing"], 1) << "the second of the two";
    EXPECT_EQ(changes["uniform _BaseColor"], 0);
    EXPECT_TRUE(looksLike(seenAt({1.5f, 0, -0.5f}), Color::green(), 0.5f));
}

TEST_F(DrawingTest, APassOfManyTrianglesKeepsItsDepthAndColoursWhenHandedOverInBatches) {
    // A material each keeps the spheres apart, so the pass is many draws that a software renderer sends in batches.
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 12; ++column)
            place(primitives::sphere(), Material::unlit("Red " + std::to_string(row * 12 + column), Color::red()),
                  {column - 5.5f, row - 3.5f, 4}, Vec3::one() * 1.2f);
    placeCube(Color::green(), {0, 0, 0}, Vec3::one() * 2);
    placeCube(Color::blue(), {4, 2, 6}, Vec3::one() * 3);
    shoot();
    ASSERT_GT(triangles, 30000);
    EXPECT_TRUE(looksLike(seenAt({0, 0, -1}), Color::green()));
    EXPECT_TRUE(looksLike(seenAt({-2.5f, -0.5f, 3.4f}), Color::red()));
    // Behind the wall of spheres, wherever they hide it.
    EXPECT_TRUE(looksLike(seenAt({3.5f, 1.5f, 3.4f}), Color::red()));
}

// Changing some vertices' values sends only those, and the rest stays as it was drawn; a change that needs another
// format, or an edit of the whole mesh, sends everything again.
TEST_F(DrawingTest, VerticesEditedInARangeReachTheChipWithTheRestKept) {
    MeshData data;
    for (const float x : {-1.5f, 0.5f})
        for (const Vec2 corner : {Vec2{0, -0.5f}, Vec2{0, 0.5f}, Vec2{1, 0.5f}, Vec2{1, -0.5f}})
            data.positions.push_back({x + corner.x, corner.y, 0});
    data.colors.assign(8, Color::red());
    data.triangles() = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    const Asset<Mesh> mesh = Mesh::create("Two quads", std::move(data));
    place(mesh, Material::unlit("Painted", Color::white()), {});
    shoot();
    ASSERT_TRUE(looksLike(seenAt({-1, 0, 0}), Color::red()));

    MeshData& right = mesh->editVertices(4, 4);
    std::fill(right.colors.begin() + 4, right.colors.end(), Color::green());
    shoot();
    EXPECT_TRUE(looksLike(seenAt({-1, 0, 0}), Color::red()));
    EXPECT_TRUE(looksLike(seenAt({1, 0, 0}), Color::green()));

    // Brighter than 1 takes half floats, so the whole mesh goes again.
    MeshData& left = mesh->editVertices(0, 4);
    std::fill(left.colors.begin(), left.colors.begin() + 4, Color(0, 0, 3));
    shoot();
    EXPECT_GT(seenAt({-1, 0, 0}).b, 0.9f);
    EXPECT_TRUE(looksLike(seenAt({1, 0, 0}), Color::green()));

    mesh->edit().colors.assign(8, Color::red());
    mesh->editVertices(0, 4).colors[0] = Color::red();
    shoot();
    EXPECT_TRUE(looksLike(seenAt({1, 0, 0}), Color::red())) << "the edit's change went too";
}

TEST_F(DrawingTest, ABrokenMeshIsSkippedWithOneWarning) {
    const Asset<Mesh> mesh = primitives::cube()->copy();
    mesh->edit().triangles().back() = 9999;
    place(mesh, Material::unlit("Red", Color::red()), {});
    shoot();
    shoot();
    EXPECT_TRUE(looksLike(seenAt({}), Color::black()));
    EXPECT_EQ(takeLog(LogLevel::Warning, "cannot be drawn"), 1);
}

} // namespace

TEST_F(DrawingTest, CountingPixelsFindsWhatEachShaderShadesBehindWhatIsInFront) {
    Quality::select(0);
    camera->transform()->setPosition({0, 0, -10});
    // The near cube hides part of the far one, which is not shaded there; the far one fills a quarter of the screen.
    placeCube(Color::red(), {0, 0, 0}, {4, 4, 1});
    place(primitives::cube(), Material::lit("Near", Color::blue()), {0, 0, -2});
    const std::map<std::string, int64_t> counts = Graphics::countPixels();
    ASSERT_TRUE(counts.contains("scene: Unlit") && counts.contains("scene: Lit"));
    const int64_t far = counts.at("scene: Unlit"), front = counts.at("scene: Lit");
    EXPECT_GT(front, 0);
    EXPECT_GT(far, front);
    shoot();
    EXPECT_TRUE(looksLike(picture.sample(0.5f, 0.5f), Color::blue(), 0.5f)) << "the picture after is drawn as ever";

    // Into the light buffer, which holds floats, the same pixels are counted.
    Quality::select(1);
    const std::map<std::string, int64_t> light = Graphics::countPixels();
    ASSERT_TRUE(light.contains("light: Unlit") && light.contains("light: Lit"));
    EXPECT_NEAR(double(light.at("light: Unlit")), double(far), 0.02 * double(far));
    EXPECT_NEAR(double(light.at("light: Lit")), double(front), 0.02 * double(front));
}

TEST_F(DrawingTest, CountingPixelsCountsTheShadowMapAndLeavesTheShadowsDrawing) {
    Quality::select(1);
    addLight(LightType::Directional, 1.6f, {})->shadows = LightShadows::Soft;
    place(primitives::quad(), Material::lit("Wall", Color::grey()), {}, Vec3::one() * 99);
    const Ref<MeshRenderer> caster = placeCube(Color::red(), {0, 0, -150}, {2, 50, 1});
    caster->setShadowMode(ShadowMode::ShadowsOnly);
    camera->transform()->setPosition({0, 0, -10});
    const std::map<std::string, int64_t> counts = Graphics::countPixels();
    ASSERT_TRUE(counts.contains("shadow: Hidden/Shadow"));
    EXPECT_GT(counts.at("shadow: Hidden/Shadow"), 0);
    // The colour lent for counting is taken back, so the map is drawn and read as before.
    shoot();
    EXPECT_LT(seenAt({}).g, seenAt({3, 0, 0}).g - 0.2f);
}

TEST_F(DrawingTest, ASunTooFaintForItsShadowToShowDrawsNoShadowMap) {
    Quality::select(1);
    const Ref<Light> sun = addLight(LightType::Directional, 1.6f, {});
    sun->shadows = LightShadows::Soft;
    place(primitives::quad(), Material::lit("Wall", Color::grey()), {}, Vec3::one() * 99);
    placeCube(Color::red(), {0, 0, -150}, {2, 50, 1})->setShadowMode(ShadowMode::ShadowsOnly);
    // The moon's of a clear night, then one a little brighter than the least that casts.
    for (const auto& [intensity, strength, casts] : {std::tuple{0.12f, 0.28f, false}, {0.2f, 0.28f, true}}) {
        sun->intensity = intensity;
        sun->shadowStrength = strength;
        const std::map<std::string, int64_t> counts = Graphics::countPixels();
        EXPECT_EQ(counts.contains("shadow: Hidden/Shadow"), casts) << intensity;
    }
}

// A caster out of the view is drawn into the map only while its shadow can reach what the view sees: one behind the
// camera while the sun shines past it onto the wall, one beside it while the sun shines across the view.
TEST_F(DrawingTest, OnlyCastersWhoseShadowsReachTheViewAreDrawnIntoTheMap) {
    Quality::select(1);
    const Ref<Light> sun = addLight(LightType::Directional, 1.6f, {});
    sun->shadows = LightShadows::Soft;
    place(primitives::quad(), Material::lit("Wall", Color::grey()), {}, Vec3::one() * 99)
        ->setShadowMode(ShadowMode::Off);
    const Ref<MeshRenderer> caster = placeCube(Color::red(), {}, {2, 50, 1});
    caster->setShadowMode(ShadowMode::ShadowsOnly);
    for (const auto& [place, yaw, cast] :
         {std::tuple{Vec3(0, 0, -150), 0.0f, true}, {Vec3(30, 0, -5), -90, true}, {Vec3(30, 0, -5), 90, false}}) {
        caster->transform()->setPosition(place);
        sun->transform()->setRotation(Quat::euler(0, yaw, 0));
        const std::map<std::string, int64_t> counts = Graphics::countPixels();
        const auto shadow = counts.find("shadow: Hidden/Shadow");
        EXPECT_EQ(shadow != counts.end() && shadow->second > 0, cast) << place.x << " " << yaw;
    }
}

TEST_F(DrawingTest, ASubMeshCastsTheShadowOfItsFirstIndicesAlone) {
    Quality::select(1);
    addLight(LightType::Directional, 1.6f, {})->shadows = LightShadows::Soft;
    place(primitives::quad(), Material::lit("Wall", Color::grey()), {}, Vec3::one() * 99)
        ->setShadowMode(ShadowMode::Off);
    const Ref<MeshRenderer> caster = placeCube(Color::red(), {0, 0, -150}, {2, 50, 1});
    MeshData pair;
    pair.append(primitives::cube()->data(), Mat4::translate({-4, 0, 0}));
    pair.append(primitives::cube()->data(), Mat4::identity());
    caster->setMesh(Mesh::create("Pair", pair));
    caster->setShadowMode(ShadowMode::ShadowsOnly);
    const auto shadowPixels = [] {
        const std::map<std::string, int64_t> counts = Graphics::countPixels();
        const auto shadow = counts.find("shadow: Hidden/Shadow");
        return shadow == counts.end() ? 0 : shadow->second;
    };
    const int64_t whole = shadowPixels();
    EXPECT_GT(whole, 0);
    // A count short of a whole triangle rounds down.
    caster->mesh()->setShadowIndexCount(0, 2);
    EXPECT_EQ(shadowPixels(), 0);
    caster->mesh()->setShadowIndexCount(0, 36);
    const int64_t half = shadowPixels();
    EXPECT_GT(half, 0);
    EXPECT_LT(half, whole);
    caster->mesh()->edit();
    EXPECT_EQ(shadowPixels(), whole);
}

// The far cascade keeps the shadows of what stands still from the frame that drew them, one frame in four while the
// view holds still, and draws what moves over them in every frame.
TEST_F(DrawingTest, TheFarCascadeHoldsWhatStandsStillAndDrawsWhatMovesEachFrame) {
    Quality::select(1);
    addLight(LightType::Directional, 1.6f, {})->shadows = LightShadows::Soft;
    place(primitives::quad(), Material::lit("Wall", Color::grey()), {}, Vec3::one() * 99)
        ->setShadowMode(ShadowMode::Off);
    // Beyond the finer cascades' squares.
    const Ref<MeshRenderer> still = placeCube(Color::red(), {-40, 0, -150}, {2, 50, 1});
    still->setMesh(Mesh::create("Still", primitives::cube()->data()));
    const Ref<MeshRenderer> mover = placeCube(Color::red(), {4, 0, -150}, {2, 50, 1});
    for (const Ref<MeshRenderer>& caster : {still, mover}) caster->setShadowMode(ShadowMode::ShadowsOnly);
    Window::setSize(320, 120);
    camera->transform()->setPosition({0, 0, -60});
    const auto shaded = [&](float x) { return seenAt({x, 0, 0}).g < seenAt({0, 0, 0}).g - 0.2f; };
    for (int frame = 0; frame < 10; ++frame) {
        const float at = frame % 2 == 0 ? 4.0f : 8.0f;
        mover->transform()->setPosition({at, 0, -150});
        shoot();
        EXPECT_TRUE(shaded(-40)) << frame;
        EXPECT_TRUE(shaded(at)) << frame;
        EXPECT_FALSE(shaded(12 - at)) << frame;
    }
    const std::map<std::string, DrawTime> times = Graphics::timeDraws(ShadowCascades::kHeldFrames, true);
    ASSERT_TRUE(times.contains("shadow: Hidden/Shadow | Still"));
    EXPECT_EQ(times.at("shadow: Hidden/Shadow | Still").calls, 1);

    // A view that moves off the held square draws it all anew.
    camera->transform()->setPosition({-20, 0, -60});
    shoot();
    EXPECT_TRUE(shaded(-40));
    EXPECT_TRUE(shaded(8));

    // "Alto" holds nothing: it draws the still caster every frame, and keeps no picture for it.
    Quality::select(2);
    const std::map<std::string, DrawTime> atAlto = Graphics::timeDraws(4, true);
    ASSERT_TRUE(atAlto.contains("shadow: Hidden/Shadow | Still"));
    EXPECT_GE(atAlto.at("shadow: Hidden/Shadow | Still").calls, 4);
    shoot();
    EXPECT_TRUE(shaded(-40));
    EXPECT_TRUE(shaded(8));

    // "Baixo" lets both maps go; a level that casts again draws them anew.
    Quality::select(0);
    shoot();
    EXPECT_FALSE(shaded(-40));
    for (int level : {1, 2}) {
        Quality::select(level);
        for (int frame = 0; frame < 2; ++frame) shoot();
        EXPECT_TRUE(shaded(-40)) << level;
        EXPECT_TRUE(shaded(8)) << level;
    }

    // Given back while shadows are off, both maps are made and drawn anew once a camera casts again.
    camera->shadows = false;
    Graphics::releaseShadowMaps();
    shoot();
    EXPECT_FALSE(shaded(-40));
    for (int level : {1, 2}) {
        Quality::select(level);
        camera->shadows = true;
        for (int frame = 0; frame < 2; ++frame) shoot();
        EXPECT_TRUE(shaded(-40)) << level;
        EXPECT_TRUE(shaded(8)) << level;
        Graphics::releaseShadowMaps();
    }
}

// A lighter mesh casts the shadow while the shown mesh is the one it was set for.
TEST_F(DrawingTest, AShadowMeshCastsInPlaceOfTheMeshItWasSetFor) {
    Quality::select(1);
    addLight(LightType::Directional, 1.6f, {})->shadows = LightShadows::Soft;
    place(primitives::quad(), Material::lit("Wall", Color::grey()), {}, Vec3::one() * 99)
        ->setShadowMode(ShadowMode::Off);
    const Ref<MeshRenderer> caster = placeCube(Color::red(), {0, 0, -150}, {2, 50, 1});
    caster->setShadowMode(ShadowMode::ShadowsOnly);
    const auto shadowPixels = [] {
        const std::map<std::string, int64_t> counts = Graphics::countPixels();
        const auto shadow = counts.find("shadow: Hidden/Shadow");
        return shadow == counts.end() ? 0 : shadow->second;
    };
    const int64_t whole = shadowPixels();
    MeshData narrow;
    narrow.append(primitives::cube()->data(), Mat4::scale({0.5f, 1, 1}));
    caster->setShadowMesh(Mesh::create("Narrow", narrow));
    const int64_t standIn = shadowPixels();
    EXPECT_GT(standIn, 0);
    EXPECT_LT(standIn, whole * 3 / 4);
    // Another mesh lets the stand-in go.
    caster->setMesh(Mesh::create("Cube again", primitives::cube()->data()));
    EXPECT_EQ(shadowPixels(), whole);
}

// A group's lighter level casts for the finer one that shows, where the quality level asks for it and while no level
// is forced.
TEST_F(DrawingTest, ALodGroupsShadowLevelCastsForTheFinerOneThatShows) {
    Quality::select(1);
    addLight(LightType::Directional, 1.6f, {})->shadows = LightShadows::Soft;
    place(primitives::quad(), Material::lit("Wall", Color::grey()), {}, Vec3::one() * 99)
        ->setShadowMode(ShadowMode::Off);
    const Ref<MeshRenderer> fine = placeCube(Color::red(), {0, 0, -150}, {2, 50, 1});
    const Ref<MeshRenderer> light = placeCube(Color::red(), {0, 0, -150}, {1, 50, 1});
    const Ref<LodGroup> group = fine->add<LodGroup>();
    group->setLevels({{0.1f, {fine}}, {0, {light}}});
    const auto shadowPixels = [] {
        const std::map<std::string, int64_t> counts = Graphics::countPixels();
        const auto shadow = counts.find("shadow: Hidden/Shadow");
        return shadow == counts.end() ? 0 : shadow->second;
    };
    const int64_t own = shadowPixels();
    group->setShadowLevel(1);
    const int64_t lighter = shadowPixels();
    EXPECT_GT(lighter, 0);
    EXPECT_LT(lighter, own * 3 / 4);
    group->forceLevel(0);
    EXPECT_EQ(shadowPixels(), own);
    group->forceLevel(-1);
    Quality::current().lightCasters = false;
    EXPECT_EQ(shadowPixels(), own);
    Quality::current().lightCasters = true;
}

// A far level that casts only in its finer level's place, as the parked cars' do: its shadow while the near one shows
// and light casters are asked for, the near one's own where they are not, and none while it shows itself. Static
// members, merged into a batch, cast as loose ones do.
TEST_F(DrawingTest, AStandInCastsOnlyInItsFinerLevelsPlace) {
    Quality::select(1);
    addLight(LightType::Directional, 1.6f, {})->shadows = LightShadows::Soft;
    place(primitives::quad(), Material::lit("Wall", Color::grey()), {}, Vec3::one() * 99)
        ->setShadowMode(ShadowMode::Off);
    const auto shadowPixels = [] {
        const std::map<std::string, int64_t> counts = Graphics::countPixels();
        const auto shadow = counts.find("shadow: Hidden/Shadow");
        return shadow == counts.end() ? 0 : shadow->second;
    };
    for (const bool merged : {false, true}) {
        SCOPED_TRACE(merged ? "static" : "loose");
        const Ref<MeshRenderer> fine = placeCube(Color::red(), {0, 0, -150}, {2, 50, 1});
        const Ref<MeshRenderer> light = placeCube(Color::red(), {0, 0, -150}, {1, 50, 1});
        const Ref<LodGroup> group = fine->add<LodGroup>();
        group->setLevels({{0.1f, {fine}}, {0, {light}}});
        group->setShadowLevel(1, true);
        for (const Ref<MeshRenderer>& level : {fine, light}) level->setStatic(merged);
        const int64_t lighter = shadowPixels();
        Quality::current().lightCasters = false;
        const int64_t own = shadowPixels();
        Quality::current().lightCasters = true;
        EXPECT_GT(lighter, 0);
        EXPECT_LT(lighter, own * 3 / 4);
        group->forceLevel(1);
        EXPECT_EQ(shadowPixels(), 0);
        group->forceLevel(0);
        EXPECT_EQ(shadowPixels(), own);
        destroyNow(fine->object().get());
        destroyNow(light->object().get());
    }
}

TEST_F(DrawingTest, TheTownsPiecesShadeEachPixelOnceWhateverOrderTheyComeIn) {
    Quality::select(0);
    addLight(LightType::Directional, 1, {}, {50, 30, 0});
    // One static batch of two walls, the far one listed first, each filling the middle of the screen.
    const Asset<Material> wall = Material::create(Shader::require("Town/Surface"));
    for (const float depth : {4.0f, 0.0f})
        place(primitives::cube(), wall, {0, 0, depth}, {6, 6, 0.1f})->setStatic(true);
    const std::map<std::string, int64_t> counts = Graphics::countPixels();
    shoot();
    int64_t covered = 0;
    for (const Color32& pixel : picture.pixels()) covered += pixel.r > 20;
    ASSERT_GT(covered, 1000);
    EXPECT_NEAR(double(counts.at("scene: Town/Surface")), double(covered), 0.02 * double(covered));
    // Their depth, laid first, is counted apart: at least every pixel that they cover.
    ASSERT_TRUE(counts.contains("depth: Hidden/Shadow"));
    EXPECT_GE(counts.at("depth: Hidden/Shadow"), covered * 98 / 100);
}

namespace {

/// The share of the 7 x 7 pixels in the middle of the picture that show blue, where the tests' hole opens.
float blueInTheMiddle(const Image& picture) {
    int blue = 0;
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y)
            blue += looksLike(picture.sample(0.5f + x / 160.f, 0.5f + y / 120.f), Color::blue(), 0.5f);
    return float(blue) / 49;
}

} // namespace

// A hole cut along the line of sight through a near piece of the town, whose depth goes first, shows what stands
// behind it: the depth is cut as its colour is, and the rest of the piece is drawn whole. Shut, it cuts nothing.
TEST_F(DrawingTest, AHoleCutThroughTheTownsNearPieceShowsWhatIsBehindIt) {
    Quality::select(0);
    addLight(LightType::Directional, 1, {}, {50, 30, 0});
    const Asset<Material> wall = Material::create(Shader::require("Town/Surface"));
    place(primitives::cube(), wall, {0, 0, -7}, {4, 4, 0.1f})->setStatic(true);
    placeCube(Color::blue(), {0, 0, 0}, Vec3::one() * 3);
    PropertySet& globals = lineOfSightDownTheMiddle();
    const auto blueShare = [&](float cut) {
        globals.setFloat(PropertyId("_SightCut"), cut);
        shoot();
        return blueInTheMiddle(picture);
    };
    EXPECT_GT(blueShare(0.8f), 0.6f) << "through the hole";
    EXPECT_FALSE(looksLike(seenAt({1.5f, 1.5f, -7}), Color::blue(), 0.5f)) << "the wall beside the hole stays";
    const std::map<std::string, int64_t> counts = Graphics::countPixels();
    EXPECT_TRUE(counts.contains("depth: Hidden/Shadow")) << "its depth still goes first";
    EXPECT_EQ(blueShare(0), 0) << "shut";
    globals.setFloat(PropertyId("_SightCut"), 0);
}

// A static batch has no one box: one whose nearest piece lies beyond the hole's reach from the eye keeps the program
// without the cut, which a software driver holds a megabyte or two for, while a near one is cut through.
TEST_F(DrawingTest, AHoleCutsANearStaticBatchAndLinksNoCutForAFarOne) {
    addLight(LightType::Directional, 1, {}, {50, 30, 0});
    // Eight tiles of 1 x 2 m each, enough between them for the loose pieces to be batched.
    const auto wallOf = [&](const Asset<Shader>& shader, Vec3 middle) {
        const Asset<Material> material = Material::create(makeAsset<Shader>(ShaderSource(shader->source())));
        material->setBaseColor(Color::red());
        for (int i = 0; i < 8; ++i)
            place(primitives::cube(), material, middle + Vec3(float(i % 4) - 1.5f, float(i / 4) * 2 - 1, 0),
                  {1, 2, 0.1f})
                ->setStatic(true);
        return material->shader();
    };
    wallOf(Shader::lit(), {0, 0, -7});
    // The town's surface, past the reach of its depth laid first.
    const Asset<Shader> far = wallOf(Shader::require("Town/Surface"), {4, 0, 40});
    placeCube(Color::blue(), {0, 0, 0}, Vec3::one() * 3);
    PropertySet& globals = lineOfSightDownTheMiddle();
    shoot();
    ASSERT_FALSE(looksLike(seenAt({0, 0, 0}), Color::blue(), 0.5f)) << "the near wall hides the cube";
    const size_t shut = far->programs().linkedCount();
    ASSERT_GT(shut, 0U);
    globals.setFloat(PropertyId("_SightCut"), 0.8f);
    shoot();
    globals.setFloat(PropertyId("_SightCut"), 0);
    EXPECT_GT(blueInTheMiddle(picture), 0.6f) << "through the hole";
    EXPECT_EQ(far->programs().linkedCount(), shut);
}

// A software driver holds a megabyte or two for each program: there a lit surface in the hole and one beside it, with
// the hole open or shut, are drawn by one program, which cuts only while the hole is open.
TEST_F(DrawingTest, ASoftwareDriverDrawsALitSurfaceInAndOutOfTheHoleWithOneProgram) {
    if (!Graphics::runsEveryBranch()) GTEST_SKIP() << "a chip keeps the cut out of what it does not cut";
    addLight(LightType::Directional, 1, {}, {50, 30, 0});
    const Asset<Material> wall = Material::create(makeAsset<Shader>(ShaderSource(Shader::lit()->source())));
    wall->setBaseColor(Color::red());
    place(primitives::cube(), wall, {0, 0, -7}, {4, 4, 0.1f});
    place(primitives::cube(), wall, {3, 2, -7}, {1, 1, 0.1f});
    placeCube(Color::blue(), {0, 0, 0}, Vec3::one() * 3);
    PropertySet& globals = lineOfSightDownTheMiddle();
    const auto throughTheHole = [&](float cut) {
        globals.setFloat(PropertyId("_SightCut"), cut);
        shoot();
        globals.setFloat(PropertyId("_SightCut"), 0);
        return looksLike(seenAt({0, 0, 0}), Color::blue(), 0.5f);
    };
    EXPECT_FALSE(throughTheHole(0));
    const Color beside = seenAt({3, 2, -7});
    EXPECT_TRUE(throughTheHole(0.8f));
    EXPECT_EQ(seenAt({3, 2, -7}), beside) << "what stands beside the hole is drawn as before";
    EXPECT_FALSE(throughTheHole(0)) << "shut";
    EXPECT_EQ(wall->shader()->programs().linkedCount(), 1U);
}

TEST_F(DrawingTest, TheTownsFarPiecesLayNoDepthFirstAndStillShow) {
    Quality::select(0);
    addLight(LightType::Directional, 1, {}, {50, 30, 0});
    // The walls of the test above, five times as far and as large: the same pixels, from pieces 50 m off.
    const Asset<Material> wall = Material::create(Shader::require("Town/Surface"));
    for (const float depth : {60.0f, 40.0f})
        place(primitives::cube(), wall, {0, 0, depth}, {30, 30, 0.5f})->setStatic(true);
    const std::map<std::string, int64_t> counts = Graphics::countPixels();
    shoot();
    int64_t covered = 0;
    for (const Color32& pixel : picture.pixels()) covered += pixel.r > 20;
    ASSERT_GT(covered, 1000);
    EXPECT_FALSE(counts.contains("depth: Hidden/Shadow"));
    EXPECT_GE(counts.at("scene: Town/Surface"), covered * 98 / 100);
}

// Where the fog that cuts a short view hides the town's walls, its lit glass still shines at night: by day, on a
// wall of no glass and past the view's end the fog hides everything alike.
TEST_F(DrawingTest, TheTownsLitGlassShinesThroughTheFogThatHidesItsWallsAtNightOnly) {
    Environment::current().fog = Fog{true, FogMode::Linear, Color::black(), 5, 15};
    Environment::current().ambient = {.intensity = 0, .glow = Color::black()};
    // The atlas's first cell, lit every night rather than by chance.
    MeshData data = primitives::quad()->data();
    data.colors.assign(data.positions.size(), Color(1, 1, 1, 128 / 255.f));
    const Asset<Mesh> wall = Mesh::create("Wall", std::move(data));
    const auto seenThrough = [&](Color mask, Color night, float distance) {
        const Asset<Material> town = Material::create(Shader::require("Town/Surface"));
        town->setTexture("_EmissionMap", Texture::create(Image(2, 2, mask)));
        town->setEmission(night);
        const Ref<MeshRenderer> placed = place(wall, town, {0, 0, distance - 10}, Vec3::one() * distance);
        shoot();
        destroyNow(placed->object().get());
        return seenAt({0, 0, distance - 10}).toLinear().maxChannel();
    };
    const Color glass{1, 1, 0, 1}, plain = Color::black();
    const Color night{1, 0.9f, 0.7f, 1}, day = Color::black();
    for (const int level : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        Quality::select(level);
        const float clear = seenThrough(glass, night, 10);
        EXPECT_GT(clear, 0.2f) << "lit before the fog";
        // At the fog's end, still more than half as bright.
        EXPECT_GT(seenThrough(glass, night, 15), clear * 0.5f);
        EXPECT_LT(seenThrough(glass, day, 15), 0.01f);
        EXPECT_LT(seenThrough(plain, night, 15), 0.01f);
        EXPECT_LT(seenThrough(glass, night, 16.5f), 0.01f) << "gone before the view ends";
    }
}

// At night a puddle throws a lamp beyond it back as a streak drawn out towards the eye: a lamp above its mirror image
// still lights it, one as far aside hardly; unlit, the lamp adds nothing.
TEST_F(DrawingTest, APuddleDrawsALampOutTowardsTheEyeAndNotAside) {
    Environment::current().ambient = {.intensity = 0, .glow = Color::black()};
    camera->transform()->setPose({0, 2, 0}, Quat::look(Vec3{0, -2, 8}));
    const Asset<Material> water = Material::create(Shader::require("Kelsa/Clima/Poca de Chuva Mobile"));
    water->setFloat("_Molhado", 1);
    const Vec3 puddle{0, 0, 8};
    place(primitives::plane(), water, puddle, Vec3::one() * 0.3f);
    PropertySet& globals = Shader::globals();
    globals.setVector("_CorNaAgua", Vec4(1, 1, 1, 1));
    // Some 24 m beyond the puddle, where the water mirrors the eye's line 14 degrees up; then 12 degrees off it.
    const auto lit = [&](Vec3 lamp, float on) {
        globals.setVectors("_LampadasNaAgua", std::array<Vec4, 4>{Vec4(lamp, on), {}, {}, {}});
        shoot();
        return seenAt(puddle).toLinear().maxChannel();
    };
    const Vec3 mirrored{0, 6, 32};
    const float dark = lit(mirrored, 0);
    EXPECT_GT(lit(mirrored, 1), dark + 0.3f);
    const float above = lit({0, 11.7f, 32}, 1) - dark, aside = lit({5, 6, 31.5f}, 1) - dark;
    EXPECT_GT(above, 0.05f);
    EXPECT_GT(above, 4 * aside);
    globals.setVectors("_LampadasNaAgua", std::array<Vec4, 4>{});
}

// A cascade is read only beyond the finer ones' reach, so a caster whose shadow leaves the view sideways before it
// gets that far is left out of it: here a tower 60 m to the side, whose shadow crosses the road 12 m ahead.
TEST_F(DrawingTest, ACascadeLeavesOutCastersWhoseShadowsFallOnlyNearerThanItIsRead) {
    QualityLevel quality{.shadowDistance = 90, .shadowCascades = 3};
    ViewUniforms uniforms;
    uniforms.sunDirection = Vec4(Vec3(-1, 1, 0).normalized(), 1);
    const View view(CameraSettings{}, Pose{Vec3(0, 1.5f, 0), Quat::identity()}, 1);
    const ShadowCascades layout(view, quality, uniforms);
    const Bounds beside(Vec3(-60, 30, 12), Vec3(0.5f, 30, 0.5f));
    const Bounds ahead(Vec3(0, 5, 60), Vec3(0.5f, 5, 0.5f));
    const std::span<const ShadowCascades::Cascade> cascades = layout.cascades();
    EXPECT_TRUE(cascades[1].volume.wantsCaster(beside));
    EXPECT_FALSE(cascades[2].volume.wantsCaster(beside));
    EXPECT_TRUE(cascades[2].volume.wantsCaster(ahead));
}
