#include "RenderTest.h"

#include "engine/render/Occluder.h"

namespace {

constexpr int kCubeTriangles = 12;

/// A wall 4 m wide and 2 m high, 5 m before the camera, whose sides hide what is behind them.
class OcclusionTest : public RenderTest {
protected:
    void addWall(Vec3 centre, Vec3 size = {4, 2, 0.5f}) {
        placeCube(Color::white(), centre, size)->setStatic(true);
        SceneObject::create("Occluder")->add<Occluder>()->add({centre, {}}, size);
    }

    /// The triangles that a red cube there adds to the wall's.
    int64_t trianglesFor(Vec3 position, bool fixed, Vec3 scale = Vec3::one()) {
        // The first frame of a run also draws the sky's reflections.
        shoot();
        shoot();
        const int64_t alone = triangles;
        const Ref<MeshRenderer> cube = placeCube(Color::red(), position, scale);
        cube->setStatic(fixed);
        shoot();
        shoot();
        const int64_t added = triangles - alone;
        destroyNow(cube->object().get());
        return added;
    }
};

TEST_F(OcclusionTest, WhatLiesWhollyBehindAWallIsNotDrawn) {
    addWall({0, 0, -5});
    const struct {
        const char* what;
        Vec3 position;
        Vec3 scale;
        bool drawn;
    } cases[] = {
        {"behind it", {0, 0, 5}, Vec3::one(), false},
        {"in front of it", {0, 0, -7}, Vec3::one(), true},
        {"rising over its top", {0, 4.5f, 10}, Vec3::one(), true},
        {"out past its end", {8, 0, 5}, Vec3::one(), true},
        {"wider than it, far behind", {0, 0, 20}, {40, 1, 1}, true},
        {"crossing it", {0, 0, -5}, {1, 1, 3}, true},
    };
    for (const auto& each : cases) {
        for (const bool fixed : {false, true}) {
            EXPECT_EQ(trianglesFor(each.position, fixed, each.scale) > 0, each.drawn)
                << each.what << (fixed ? ", in a batch" : ", loose");
        }
    }
}

TEST_F(OcclusionTest, AGapBetweenTwoWallsStillShowsWhatIsBehindIt) {
    // Walls 6 cm apart at 5 m: the gap is under two pixels of the screen, about a cell of the map.
    addWall({-2.03f, 0, -5});
    addWall({2.03f, 0, -5});
    EXPECT_EQ(trianglesFor({0, 0, 10}, true, {0.2f, 0.2f, 0.2f}), kCubeTriangles);
    // Moved behind the left one it is hidden.
    EXPECT_EQ(trianglesFor({-2.2f, 0, 10}, true, {0.2f, 0.2f, 0.2f}), 0);
}

TEST_F(OcclusionTest, AWallThatReachesPastTheCameraStillHides) {
    // Its near end lies behind the eye: the wall is cut at the near plane rather than left out.
    camera->transform()->setPose({0, 0, -10}, Quat::euler(0, 30, 0));
    addWall({1, 0, -8}, {0.5f, 4, 30});
    EXPECT_EQ(trianglesFor({6, 0, 10}, true), 0);
    EXPECT_EQ(trianglesFor({0, 0, 10}, true), kCubeTriangles);
}

TEST_F(OcclusionTest, OnlyTheRunsOfAMeshThatMayBeSeenAreDrawn) {
    addWall({0, 0, -5});
    // One sub-mesh of cubes in runs: behind the wall, past its end, three behind the camera, past its other end.
    using Drawn = std::pair<int64_t, int64_t>; // Calls, cubes.
    const auto drawnOf = [&](std::initializer_list<Vec3> places) {
        MeshData data;
        std::vector<Mesh::IndexRun> runs;
        for (const Vec3 place : places) {
            data.append(primitives::cube()->data(), Mat4::translate(place));
            runs.push_back({static_cast<uint32_t>(data.triangles(0).size()), Bounds(place, Vec3::one())});
        }
        const Asset<Mesh> mesh = Mesh::create("Runs", std::move(data));
        mesh->setIndexRuns(0, std::move(runs));
        shoot();
        const int64_t calls = drawCalls;
        const int64_t alone = triangles;
        const Ref<MeshRenderer> renderer = place(mesh, Material::unlit("Plain", Color::red()), {}, Vec3::one());
        shoot();
        shoot();
        const Drawn added{drawCalls - calls, (triangles - alone) / kCubeTriangles};
        destroyNow(renderer->object().get());
        return added;
    };
    const Vec3 hidden{0, 0, 5}, past{8, 0, 5}, behind{0, 0, -20}, otherEnd{-8, 0, 5};
    EXPECT_EQ(drawnOf({hidden, past, behind, behind, behind, otherEnd}), Drawn(2, 2));
    // A cube's gap between two seen ones is drawn with them, in one call.
    EXPECT_EQ(drawnOf({past, behind, otherEnd}), Drawn(1, 3));
    EXPECT_EQ(drawnOf({hidden, behind}), Drawn(0, 0));
}

TEST_F(OcclusionTest, AnOrthographicViewHidesNothing) {
    camera->orthographic = true;
    addWall({0, 0, -5});
    EXPECT_EQ(trianglesFor({0, 0, 5}, true), kCubeTriangles);
}

} // namespace
