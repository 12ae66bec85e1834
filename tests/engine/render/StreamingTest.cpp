#include "RenderTest.h"

#include "engine/core/Time.h"
#include "engine/render/ScreenCover.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureStreaming.h"
#include "engine/render/detail/StreamedLevels.h"
#include "engine/render/detail/TextureStreamer.h"

#include <functional>

namespace {

/// A checker of single texels: red and blue on the finest level, purple on every smaller one.
Image checker(int side) {
    Image image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.at(x, y) = (x + y) % 2 ? Color32(200, 0, 0) : Color32(0, 0, 200);
    return image;
}

/// Bytes of an Rgba texture's levels from `top` down.
int64_t rgbaBytesFrom(int side, int top) {
    int64_t bytes = 0;
    for (int level = side >> top; level > 0; level /= 2) bytes += int64_t(level) * level * 4;
    return bytes;
}

class StreamingTest : public RenderTest {
protected:
    StreamingTest() { Quality::select(2); }

    Ref<MeshRenderer> pane(Asset<Texture> texture, Vec3 position, float size) {
        const Ref<MeshRenderer> renderer =
            place(primitives::quad(), Material::unlit("Pane", Color::white()), position, {size, size, 1});
        renderer->material()->setBaseMap(std::move(texture));
        return renderer;
    }

    /// Draws until the streamer has nothing left to do.
    void settle() {
        shoot();
        TextureStreamer::settle();
        shoot();
    }

    /// Lets the unscaled clock run on.
    static void later(double seconds) {
        Time::skipVirtual(seconds);
        frame();
    }

    /// Turned away from the 64-pixel pane for longer than the streamer waits, it keeps only what the budget leaves.
    void expectLetGoOutOfView() {
        camera->transform()->setRotation(Quat::euler({0, 180, 0}));
        settle();
        later(3.5);
        settle();
        EXPECT_EQ(counts().current, rgbaBytesFrom(64, 2));
    }

    Color seenIn(const Image& image, Vec3 point) const {
        const Vec3 place = camera->worldToViewport(point);
        return image.sample(place.x, place.y);
    }

    static StreamingCounts counts() { return TextureStreaming::counts(); }
};

constexpr TextureOptions kStreamed{.filter = TextureFilter::Nearest, .keepPixels = false, .streamed = true};

TEST_F(StreamingTest, ATextureTakesTheLevelsThatItsSizeOnScreenAsksForAndTheFinerOnesWhenItComesNear) {
    const Asset<Texture> texture = Texture::create(checker(64), kStreamed);
    pane(texture, {}, 6);
    EXPECT_TRUE(texture->image().empty()) << "the pixels wait squeezed";
    settle();
    EXPECT_EQ(counts().current, rgbaBytesFrom(64, 0)) << "a texel covers about a pixel";
    const Image near = picture;

    // Far away the finest levels go, but only once it has stayed far a while: a glance costs nothing.
    camera->transform()->setPosition({0, 0, -40});
    settle();
    EXPECT_EQ(counts().current, rgbaBytesFrom(64, 0));
    later(2.5);
    settle();
    EXPECT_EQ(counts().desired, rgbaBytesFrom(64, 2)) << "as far as the quality level lets it go";
    EXPECT_EQ(counts().current, rgbaBytesFrom(64, 2));
    EXPECT_GT(counts().offChip, 0);
    const Color far = seenAt({});
    EXPECT_NEAR(far.r, far.b, 0.05f) << "the mean of the checker";

    // Near again, the finest level comes back as it was, from its squeezed copy.
    camera->transform()->setPosition({0, 0, -10});
    settle();
    EXPECT_EQ(counts().current, rgbaBytesFrom(64, 0));
    EXPECT_TRUE(std::ranges::equal(picture.pixels(), near.pixels()));

    // Out of every view it keeps only what the budget could leave it.
    expectLetGoOutOfView();
    EXPECT_EQ(counts().pending, 0);
}

// As behind the garage's screen: the world is not drawn while a screen hides it, and is found as it was after.
TEST_F(StreamingTest, AScreenThatHidesTheWorldLeavesItUndrawnAndItsTexturesAsTheyWere) {
    const Asset<Texture> texture = Texture::create(checker(64), kStreamed);
    pane(texture, {}, 6);
    settle();
    ASSERT_GT(drawCalls, 0);
    const Image before = picture;

    ScreenCover::raise();
    shoot();
    EXPECT_EQ(drawCalls, 0);
    later(3.5);
    settle();
    ScreenCover::lower();
    shoot();
    EXPECT_GT(drawCalls, 0);
    EXPECT_EQ(counts().current, rgbaBytesFrom(64, 0)) << "unseen only behind the screen, it keeps its finest level";
    EXPECT_TRUE(std::ranges::equal(picture.pixels(), before.pixels()));

    // Out of sight with the world drawn, it lets them go as before.
    expectLetGoOutOfView();
}

TEST_F(StreamingTest, TheBudgetTakesTheFinestLevelOfTheLargestFirstAndGivesItBackExactlyInEveryFormat) {
    for (const TextureFormat format :
         {TextureFormat::Rgba, TextureFormat::Rgb565, TextureFormat::Rgb5A1, TextureFormat::Pair}) {
        SCOPED_TRACE(static_cast<int>(format));
        TextureOptions options = kStreamed;
        options.uvTexels = 1; // a level's texels are never smaller than the pixels here
        const Asset<Texture> large = Texture::create(checker(64), options, format);
        const Asset<Texture> small = Texture::create(checker(16), options, format);
        // Near enough that the finest levels show.
        camera->transform()->setPosition({0, 0, -3});
        const Ref<MeshRenderer> left = pane(large, {-1.1f, 0, 0}, 2);
        const Ref<MeshRenderer> right = pane(small, {1.1f, 0, 0}, 2);
        settle();
        const Image before = picture;
        const StreamingCounts whole = counts();
        const int64_t texel = format == TextureFormat::Rgba ? 4 : 2;
        ASSERT_EQ(whole.current, (rgbaBytesFrom(64, 0) + rgbaBytesFrom(16, 0)) / 4 * texel);

        // A budget short of half the large one's finest level takes that level, and only that.
        const int64_t finest = 64 * 64 * texel;
        TextureStreaming::setBudgetMb(float(double(whole.fixed + whole.desired - finest / 2) / (1 << 20)));
        settle();
        EXPECT_EQ(counts().target, whole.desired - finest);
        EXPECT_EQ(counts().current, counts().target);
        EXPECT_EQ(counts().desired, whole.desired);
        EXPECT_NE(seenAt({-1.1f, 0, 0}), seenIn(before, {-1.1f, 0, 0}));
        EXPECT_EQ(seenAt({1.1f, 0, 0}), seenIn(before, {1.1f, 0, 0})) << "the small one keeps its levels";

        TextureStreaming::setBudgetMb(512);
        settle();
        EXPECT_EQ(counts().current, whole.current);
        EXPECT_EQ(picture.pixels().size(), before.pixels().size());
        EXPECT_TRUE(std::ranges::equal(picture.pixels(), before.pixels()));
        destroyNow(left->object().get());
        destroyNow(right->object().get());
        frame();
    }
}

TEST_F(StreamingTest, TheMipLimitKeepsTheFinestLevelsOffTheChipAndStreamingOffKeepsTheRest) {
    const Asset<Texture> texture = Texture::create(checker(64), kStreamed);
    pane(texture, {}, 6);
    Quality::current().textureMipLimit = 1;
    settle();
    EXPECT_EQ(counts().current, rgbaBytesFrom(64, 1));

    // Far away, with streaming off, only the limit counts.
    TextureStreaming::setActive(false);
    camera->transform()->setPosition({0, 0, -40});
    later(3.5);
    settle();
    EXPECT_EQ(counts().current, rgbaBytesFrom(64, 1));
    Quality::current().textureMipLimit = 0;
    settle();
    EXPECT_EQ(counts().current, rgbaBytesFrom(64, 0));
}

TEST_F(StreamingTest, AStaticBatchAsksByItsMembersSizeOnScreenAndTheNearestDensestOneHolds) {
    camera->transform()->setPosition({0, 0, -40});
    // Enough panes standing still to be merged into one call; with a small one just before the eye, or without.
    for (const bool withNear : {false, true}) {
        SCOPED_TRACE(withNear);
        const Asset<Texture> texture = Texture::create(checker(64), kStreamed);
        const Ref<MeshRenderer> first = pane(texture, {}, 6);
        std::vector<Ref<SceneObject>> panes{first->object()};
        for (int i = 1; i < 16; ++i) {
            const Ref<MeshRenderer> other = pane(texture, {float(i % 4) - 1.5f, float(i / 4) - 1.5f, 0}, 3);
            other->setMaterial(first->material());
            panes.push_back(other->object());
        }
        if (withNear) {
            const Ref<MeshRenderer> near = pane(texture, {0, 0, -39}, 0.5f);
            near->setMaterial(first->material());
            panes.push_back(near->object());
        }
        for (const Ref<SceneObject>& each : panes) MeshRenderer::markStatic(*each);
        settle();
        later(2.5);
        settle();
        EXPECT_LT(drawCalls, 16) << "merged";
        EXPECT_EQ(counts().current, rgbaBytesFrom(64, withNear ? 0 : 2));
        for (const Ref<SceneObject>& each : panes) destroyNow(each.get());
        frame();
    }
}

TEST_F(StreamingTest, ADamagedSqueezedLevelIsToldOnceAndNeverShowsAsGarbage) {
    // Coming near, the damaged finer level cannot come back: the texture keeps what it has, and is not retried.
    const Asset<Texture> far = Texture::create(checker(64), kStreamed);
    const Ref<MeshRenderer> pane1 = pane(far, {}, 6);
    camera->transform()->setPosition({0, 0, -40});
    settle();
    ASSERT_EQ(counts().current, rgbaBytesFrom(64, 2));
    far->streamedLevels().keep(0, std::vector<uint8_t>(7));
    camera->transform()->setPosition({0, 0, -10});
    for (int i = 0; i < 5; ++i) settle();
    EXPECT_EQ(takeLog(LogLevel::Error, "cannot bring back"), 1);
    EXPECT_EQ(counts().current, rgbaBytesFrom(64, 2));
    EXPECT_EQ(counts().pending + counts().loading, 0);
    const Color coarse = seenAt({});
    EXPECT_NEAR(coarse.r, coarse.b, 0.05f);
    EXPECT_GT(coarse.b, 0.2f);
    destroyNow(pane1->object().get());

    // A level damaged before the first draw stands in from its coarser neighbour, not from the chip's memory.
    const Asset<Texture> fresh = Texture::create(checker(64), kStreamed);
    fresh->streamedLevels().keep(1, std::vector<uint8_t>(7));
    pane(fresh, {}, 6);
    camera->transform()->setPosition({0, 0, -20});
    settle();
    EXPECT_EQ(takeLog(LogLevel::Error, "damaged level"), 1);
    const Color standIn = seenAt({});
    EXPECT_NEAR(standIn.r, standIn.b, 0.05f) << "the mean of the checker";
    EXPECT_GT(standIn.b, 0.2f);
    EXPECT_EQ(counts().pending + counts().loading, 0);
}

TEST_F(StreamingTest, APictureGivenAnewOutOfSightShowsTheNewOneWhenSeenAgain) {
    const Asset<Texture> texture = Texture::create(checker(64), kStreamed);
    const Ref<MeshRenderer> renderer = pane(texture, {}, 6);
    settle();
    renderer->object()->setActive(false);
    Image green(64, 64);
    std::ranges::fill(green.pixels(), Color32(0, 200, 0));
    texture->setImage(green);
    // Unseen a while, it would let levels go: of the old picture, not of the new one.
    later(3.5);
    settle();
    later(1);
    settle();
    renderer->object()->setActive(true);
    settle();
    EXPECT_EQ(counts().current, rgbaBytesFrom(64, 0));
    const Color seen = seenAt({});
    EXPECT_GT(seen.g, 0.3f);
    EXPECT_LT(seen.r + seen.b, 0.05f);
}

TEST_F(StreamingTest, WhatChangesWhileLevelsAreOnTheirWayEndsOnTheTargetWithNothingLeft) {
    struct Case {
        const char* what;
        std::function<void(Asset<Texture>&, Ref<MeshRenderer>&)> meanwhile;
        int64_t after; ///< What the streamed textures hold once settled.
    };
    const std::vector<Case> cases = {
        {"the texture goes",
         [](Asset<Texture>& texture, Ref<MeshRenderer>& renderer) {
             destroyNow(renderer->object().get());
             texture = nullptr;
         },
         0},
        {"the budget falls below the fixed pictures", [](auto&, auto&) { TextureStreaming::setBudgetMb(0); },
         rgbaBytesFrom(64, 2)},
        {"a cut and its restore in one frame",
         [](auto&, auto&) {
             TextureStreaming::setBudgetMb(0.01f);
             TextureStreaming::setBudgetMb(512);
         },
         rgbaBytesFrom(64, 0)},
        {"the budget takes one level",
         [](auto&, auto&) {
             const int64_t room = TextureStreaming::counts().fixed + rgbaBytesFrom(64, 1);
             TextureStreaming::setBudgetMb(float(double(room) / (1 << 20)));
         },
         rgbaBytesFrom(64, 1)},
    };
    const Asset<Texture> fixed = Texture::create(checker(32), {.keepPixels = false});
    pane(fixed, {2, 2, 0}, 1);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        TextureStreaming::setBudgetMb(512);
        Asset<Texture> texture = Texture::create(checker(64), kStreamed);
        Ref<MeshRenderer> renderer = pane(texture, {}, 6);
        camera->transform()->setPosition({0, 0, -40});
        settle();
        ASSERT_EQ(counts().current, rgbaBytesFrom(64, 2));
        // Near again: the finer levels start on their way, and the change comes before they arrive.
        camera->transform()->setPosition({0, 0, -10});
        shoot();
        EXPECT_EQ(counts().pending + counts().loading, 1);
        each.meanwhile(texture, renderer);
        settle();
        later(1);
        settle();
        EXPECT_EQ(counts().current, each.after);
        EXPECT_EQ(counts().target, each.after);
        EXPECT_EQ(counts().pending + counts().loading, 0);
        if (texture) {
            const Color seen = seenAt({});
            EXPECT_GT(seen.r + seen.b, 0.2f) << "the checker, at whatever level";
            destroyNow(renderer->object().get());
        }
        frame();
    }
}

TEST_F(StreamingTest, PicturesOfAnySizeStreamEveryLevel) {
    EXPECT_THROW(Texture::create(Image(), kStreamed), std::invalid_argument);
    struct Size {
        int width, height;
    };
    for (const TextureFormat format : {TextureFormat::Rgba, TextureFormat::Rgb565}) {
        for (const Size size : {Size{1, 1}, Size{1, 7}, Size{5, 3}, Size{100, 37}}) {
            SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " format " << int(format));
            Image image(size.width, size.height);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x)
                    image.at(x, y) = Color32(uint8_t(40 + x * 2), uint8_t(60 + y * 5), 150);
            TextureOptions options = kStreamed;
            options.uvTexels = 1;
            const Asset<Texture> texture = Texture::create(image, options, format);
            const StreamedLevels& levels = texture->streamedLevels();
            int64_t whole = 0;
            for (int level = 0, w = size.width, h = size.height; level < levels.count();
                 ++level, w = std::max(1, w / 2), h = std::max(1, h / 2)) {
                EXPECT_EQ(levels.width(level), w);
                EXPECT_EQ(levels.height(level), h);
                whole += levels.chipBytes(level);
            }
            const Ref<MeshRenderer> renderer = pane(texture, {}, 6);
            camera->transform()->setPosition({0, 0, -3});
            settle();
            EXPECT_EQ(counts().current, whole);
            const Image before = picture;
            TextureStreaming::setBudgetMb(0);
            settle();
            const int coarsest = std::min(2, levels.count() - 1);
            EXPECT_EQ(counts().current, levels.chipBytesFrom(coarsest));
            TextureStreaming::setBudgetMb(512);
            settle();
            EXPECT_EQ(counts().current, whole);
            EXPECT_TRUE(std::ranges::equal(picture.pixels(), before.pixels()));
            destroyNow(renderer->object().get());
            frame();
        }
    }
}

TEST(UvDensityTest, IsUvUnitsAlongAMetreOfEachSubMeshAndOutlivesTheVertices) {
    MeshData data = primitives::quad()->data();
    EXPECT_NEAR(Mesh::create("Unit", data)->uvDensity(), 1, 1e-4f);
    data.append(primitives::quad()->data(), Mat4::scale(Vec3::one() * 4), 1);
    const Asset<Mesh> two = Mesh::create("Two", data);
    two->releaseVerticesOnUpload();
    EXPECT_NEAR(two->uvDensity(0), 1, 1e-4f);
    EXPECT_NEAR(two->uvDensity(1), 0.25f, 1e-4f);
    EXPECT_EQ(two->uvDensity(2), 0);
    data = primitives::quad()->data();
    data.uvs.clear();
    EXPECT_EQ(Mesh::create("Bare", data)->uvDensity(), 0);
}

} // namespace
