/*
 * Checks that static renderers are merged into few draw calls and still look and behave as if each
 * were drawn alone. The fixture first draws an empty view and keeps its counts, which the scene's
 * counts are taken against, so they hold only what a test has added. Tests then build a wall of 64
 * pieces, draw frames with shoot(), and compare the last frame's calls, triangles and colours at
 * the pieces' places. Several change a piece after the first frame, since a batch that already
 * exists must follow the change.
 */
#include "RenderTest.h"

#include "engine/render/LodGroup.h"

#include <cstring>

namespace {

constexpr int kSide = 8;
constexpr int kCubeTriangles = 12;

/// A wall of 64 static things that fills the view.
class BatchingTest : public RenderTest {
protected:
    BatchingTest() {
        shoot();
        shoot();
        m_emptyCalls = drawCalls;
        m_emptyTriangles = triangles;
    }

    // Columns run along x and rows along y, centred on the origin: index 20 is column 4 of row 2,
    // at (0.5, -1.5, 0).
    static Vec3 spot(int index) { return {index % kSide - 3.5f, index / kSide - 3.5f, 0}; }

    // `mesh` is called once for each piece, so a function that copies gives every piece a mesh of
    // its own, and one that returns a shared mesh gives them all the same. The negative x scale
    // turns a mirrored piece's triangles the other way round, which the batch has to allow for.
    // Further calls append to `wall`, so its first 64 entries stay the first wall's.
    void buildWall(const std::function<Asset<Mesh>()>& mesh, float depth = 0) {
        for (int i = 0; i < kSide * kSide; ++i) {
            // Every other one is mirrored.
            wall.push_back(place(mesh(), red, spot(i).withZ(depth), Vec3(i % 2 == 0 ? 0.6f : -0.6f, 0.6f, 0.6f)));
            wall.back()->setStatic(true);
        }
    }

    int64_t sceneCalls() const { return drawCalls - m_emptyCalls; }
    int64_t sceneTriangles() const { return triangles - m_emptyTriangles; }

    Asset<Material> red = Material::unlit("Red", Color::red());
    std::vector<Ref<MeshRenderer>> wall;

private:
    int64_t m_emptyCalls = 0;
    int64_t m_emptyTriangles = 0;
};

TEST_F(BatchingTest, OneCallDrawsJustWhatIsInView) {
    buildWall([] { return primitives::quad()->copy(); });
    shoot();
    EXPECT_EQ(sceneCalls(), 1);
    for (int i = 0; i < kSide * kSide; ++i) EXPECT_TRUE(looksLike(seenAt(spot(i)), Color::red())) << i;

    camera->fieldOfView = 10;
    shoot();
    // Only the four quads round the centre are left, two triangles each: members out of view are
    // dropped from the call one by one, not the batch as a whole.
    EXPECT_EQ(sceneTriangles(), 4 * 2);
}

// The batch merges its members from their arrays again whenever one of them moves, so a merged mesh keeps them even
// when it asked to let them go once drawn.
TEST_F(BatchingTest, AMergedMeshKeepsTheArraysThatTheBatchIsMergedFromAgain) {
    const Asset<Mesh> shared = primitives::quad()->copy();
    shared->releaseVerticesAfterUpload();
    buildWall([&] { return shared; });
    shoot();
    EXPECT_EQ(sceneCalls(), 1);
    wall[5]->transform()->setPosition(spot(5) + Vec3(0, 0, 0.1f));
    shoot();
    shoot();
    EXPECT_FALSE(shared->verticesReleased());
    EXPECT_EQ(shared->positions().size(), 4U);
    for (int i = 0; i < kSide * kSide; ++i) EXPECT_TRUE(looksLike(seenAt(spot(i)), Color::red())) << i;
}

// Compares bits rather than values, so even 0 and -0 differ. The sizes go first, as memcmp would
// otherwise read past the shorter array. T must have no padding, whose bytes could differ between
// equal values.
template <class T> bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// Once merged, a mesh's arrays wait squeezed, its counts and bounds still answering; a copy that leaves the batch
// brings them back to the bit, and it draws as before.
TEST_F(BatchingTest, AMergedMeshWaitsSqueezedAndComesBackToTheBit) {
    const Asset<Mesh> shared = primitives::cube()->copy();
    MeshData& data = shared->edit();
    // Under the red material (1, 0, 0) this colour comes out as (0.25, 0, 0), which the last check
    // looks for.
    data.colors.assign(data.positions.size(), Color(0.25f, 0.5f, 0.75f, 1));
    data.uvs.resize(data.positions.size());
    for (size_t i = 0; i < data.uvs.size(); ++i) data.uvs[i] = Vec2(static_cast<float>(i) * 0.37f, 300.125f);
    data.triangles(1) = {2, 1, 0};
    // A copy by value, taken before anything is drawn: `data` refers to the live mesh, whose
    // arrays are about to be squeezed.
    const MeshData expected = shared->data();
    const Bounds bounds = shared->bounds();
    buildWall([&] { return shared; });
    shoot();
    EXPECT_EQ(sceneCalls(), 1);
    ASSERT_TRUE(shared->isSqueezed());
    EXPECT_EQ(shared->vertexCount(), std::ssize(expected.positions));
    EXPECT_EQ(shared->subMeshCount(), 2);
    EXPECT_EQ(shared->indexCount(1), 3U);
    EXPECT_EQ(shared->bounds().center, bounds.center);
    EXPECT_EQ(shared->bounds().extents, bounds.extents);

    wall[5]->transform()->setPosition(spot(5) + Vec3(0, 0, 0.1f));
    shoot();
    EXPECT_FALSE(shared->isSqueezed());
    const MeshData& back = shared->data();
    EXPECT_TRUE(sameBytes(back.positions, expected.positions));
    EXPECT_TRUE(sameBytes(back.normals, expected.normals));
    EXPECT_TRUE(sameBytes(back.colors, expected.colors));
    EXPECT_TRUE(sameBytes(back.uvs, expected.uvs));
    EXPECT_EQ(back.subMeshes, expected.subMeshes);
    // The painted colour tints the material's.
    for (int i = 0; i < kSide * kSide; ++i) EXPECT_TRUE(looksLike(seenAt(spot(i)), Color(0.25f, 0, 0))) << i;
}

TEST_F(BatchingTest, AMuchRepeatedMeshIsInstancedBothWaysRound) {
    const Asset<Mesh> heavy = primitives::quad()->copy();
    MeshData& data = heavy->edit();
    // Keeps only positions and sub-meshes, then adds 4996 vertices that no triangle uses. The quad
    // looks the same, but merging 64 of them would take 320,000 vertices, so repeating one mesh is
    // the cheaper way.
    data = {.positions = data.positions, .subMeshes = data.subMeshes};
    data.positions.resize(5000);
    buildWall([&] { return heavy; });
    shoot();
    // One call for the 32 upright pieces and one for the 32 mirrored ones.
    EXPECT_EQ(sceneCalls(), 2);
    for (int i = 0; i < kSide * kSide; ++i) EXPECT_TRUE(looksLike(seenAt(spot(i)), Color::red())) << i;
}

TEST_F(BatchingTest, BatchedRenderersStillAnswerToEveryChange) {
    // A mesh each, because one of the changes below clears its cube's triangles and would
    // otherwise empty the whole wall.
    buildWall([] { return primitives::cube()->copy(); });
    camera->layerMask = Layers::bit(0);
    shoot();
    const std::vector<std::pair<std::function<void(MeshRenderer&)>, Color>> changes = {
        {[](MeshRenderer& cube) { cube.setEnabled(false); }, Color::black()},
        {[](MeshRenderer& cube) { cube.object()->setActive(false); }, Color::black()},
        {[](MeshRenderer& cube) { cube.setForcedOff(true); }, Color::black()},
        {[](MeshRenderer& cube) { cube.setShadowMode(ShadowMode::ShadowsOnly); }, Color::black()},
        {[](MeshRenderer& cube) { cube.setDrawDistance(5); }, Color::black()},
        {[](MeshRenderer& cube) { cube.object()->setLayer(4); }, Color::black()},
        {[](MeshRenderer& cube) {
             cube.transform()->translate({0, 0, -50});
         },
         Color::black()},
        {[](MeshRenderer& cube) { cube.mesh()->edit().triangles().clear(); }, Color::black()},
        {[](MeshRenderer& cube) { destroyNow(cube.object()); }, Color::black()},
        {[](MeshRenderer& cube) { cube.ownMaterial()->setBaseColor(Color::blue()); }, Color::blue()},
        {[](MeshRenderer& cube) { cube.editOverrides().setColor("_BaseColor", Color::green()); }, Color::green()},
    };
    // Change i goes to piece i, after a frame in which all 64 were drawn unchanged; piece 20 is
    // left alone to show that the rest of the batch holds.
    for (int i = 0; i < std::ssize(changes); ++i) changes[i].first(*wall[i]);
    shoot();
    for (int i = 0; i < std::ssize(changes); ++i) EXPECT_TRUE(looksLike(seenAt(spot(i)), changes[i].second)) << i;
    EXPECT_TRUE(looksLike(seenAt(spot(20)), Color::red()));

    wall[0]->setEnabled(true);
    shoot();
    EXPECT_TRUE(looksLike(seenAt(spot(0)), Color::red()));
    EXPECT_EQ(sceneCalls(), 3) << "the batch, and the two with a look of their own";
}

TEST_F(BatchingTest, StaticsThatArriveLateDoNotPileUpCalls) {
    constexpr int kWalls = 12;
    for (int i = 0; i < kWalls; ++i) {
        buildWall(primitives::cube, i);
        shoot();
    }
    // Each wall arrives a frame after the last, so a batch for every arrival would make 12 calls.
    // The triangles, 12 * 64 * 12 = 9216, show that no cube is lost or drawn twice.
    EXPECT_LE(sceneCalls(), 4);
    EXPECT_EQ(sceneTriangles(), kWalls * kSide * kSide * kCubeTriangles);
}

TEST_F(BatchingTest, DetailFollowsDistanceInBatchesAndInClones) {
    const Ref<MeshRenderer> fine = placeCube(Color::green(), {}, Vec3::one() * 2);
    const Ref<MeshRenderer> coarse =
        MeshRenderer::addTo(*fine->object(), primitives::cube(), {Material::unlit("Blue", Color::blue())});
    fine->add<LodGroup>()->setLevels({{0.1f, {fine}}, {0.04f, {coarse}}});
    // Cloned before the original is marked static, so the copy stays loose and both ways of
    // drawing are tested side by side.
    const Ref<MeshRenderer> copy = clone(fine, Vec3(5, 0, 0), Quat::identity());
    MeshRenderer::markStatic(*fine->object());
    // More statics with the same cube mesh, far behind the camera at each distance below, so they
    // never cover the two under test.
    buildWall(primitives::cube, -500);

    for (const auto& [distance, color] : {std::pair(15, Color::green()), {20, Color::blue()}, {50, Color::black()}}) {
        // Halfway between the pair at x = 0 and x = 5, so both are equally far away and should
        // change level together.
        camera->transform()->setPosition({2.5f, 0, -distance});
        shoot();
        for (const Ref<MeshRenderer>& renderer : {fine, copy}) {
            EXPECT_TRUE(looksLike(seenAt(renderer->transform()->position()), color)) << distance;
            // Both are the fine level's renderers: at 20 the blue comes from the coarse one on the
            // same object, so these must report themselves unseen.
            EXPECT_EQ(renderer->isVisible(), color == Color::green());
        }
    }
}

} // namespace
