/*
 * Bakes small navigation meshes and checks the questions asked of them: nearest points, paths,
 * rays, edges, agents and obstacles. The fixture builds one world for each test and adds it to
 * Navigation, which is shared and answers from the meshes added to it. Areas are plain numbers
 * when ground is added but bits in masks and in the hits that come back. Later tests add meshes
 * that load at the first question, and write a mesh to bytes and read it again.
 */
#include "support/EngineTest.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"

namespace {

constexpr int kRoad = 0;
constexpr int kGrass = 3;

// Lays a level rectangle; the Vec2 values are x and z. The corners run so that the cross product
// of the first two edges points up, which makes both triangles face upwards.
void addGround(NavGeometry& geometry, Vec2 low, Vec2 high, int area, float height = 0) {
    const Vec3 corners[] = {
        {low.x, height, low.y}, {low.x, height, high.y}, {high.x, height, high.y}, {high.x, height, low.y}};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    geometry.addTriangles(corners, indices, area);
}

// A path with fewer than two corners has length 0.
float lengthOf(const NavPath& path) {
    float length = 0;
    for (size_t i = 1; i < path.corners.size(); ++i) length += distance(path.corners[i - 1], path.corners[i]);
    return length;
}

/// A field with a road round three of its sides and a house in it, and an island that cannot be reached.
class NavigationTest : public EngineTest {
protected:
    static constexpr Vec3 kWest{5, 0, 5};
    static constexpr Vec3 kEast{115, 0, 5};

    NavigationTest() {
        NavGeometry geometry;
        addGround(geometry, {0, 0}, {10, 100}, kRoad);
        addGround(geometry, {0, 90}, {120, 100}, kRoad);
        addGround(geometry, {110, 0}, {120, 100}, kRoad);
        // The grass lies over the roads as well, at the same height, yet the road keeps its area
        // there: the tests find it up to x = 10.
        addGround(geometry, {0, 0}, {120, 100}, kGrass);
        // Twenty metres beyond the field and 4 higher, so no walkable ground joins them.
        addGround(geometry, {140, 0}, {170, 30}, kRoad, 4);
        // Centre and full size: the house stands from 50 to 70 in x and from 40 to 60 in z.
        geometry.addObstacle({60, 3, 50}, {20, 6, 20});
        m_handle = Navigation::add(NavMesh::bake(geometry));
    }

    Navigation::Handle m_handle;
    NavPath m_path;
};

TEST_F(NavigationTest, TheNearestPointKeepsToItsRangeAndAreas) {
    const std::optional<NavHit> below = Navigation::nearestPoint({30, 2, 30}, 3);
    ASSERT_TRUE(below);
    EXPECT_TRUE(isNear(below->position, {30, 0, 30}, 0.21f));
    // The hit gives its area as a mask bit, 8 for the grass, not as the number 3.
    EXPECT_EQ(below->area, 1u << kGrass);
    // The road's edge at x = 10 is 20 away, so a range of 25 reaches it and the 15 below does not.
    EXPECT_TRUE(isNear(Navigation::nearestPoint({30, 0, 30}, 25, 1 << kRoad)->position, {10, 0, 30}, 0.7f));
    EXPECT_FALSE(Navigation::nearestPoint({30, 0, 30}, 15, 1 << kRoad));
    // The nearest wall is 10 from the middle of the house, beyond the range of 8.
    EXPECT_FALSE(Navigation::nearestPoint({60, 0, 50}, 8)) << "inside the house";

    Navigation::remove(m_handle);
    EXPECT_FALSE(Navigation::nearestPoint({30, 2, 30}, 3));
}

TEST_F(NavigationTest, CostsAndMasksKeepAPathOnTheRoad) {
    ASSERT_TRUE(Navigation::findPath(kWest, kEast, m_path));
    EXPECT_EQ(m_path.status, NavPath::Status::Complete);
    // The straight way over the grass, from x = 5 to 115.
    EXPECT_NEAR(lengthOf(m_path), 110, 3);

    Navigation::findPath(kWest, kEast, m_path, 1 << kRoad);
    // Up one road, across and down the other: about 85 + 100 + 85, cutting the inner corners.
    EXPECT_NEAR(lengthOf(m_path), 271, 5);
    // About 100 metres of grass now cost 600, more than the whole way round by road.
    Navigation::setAreaCost(kGrass, 6);
    Navigation::findPath(kWest, kEast, m_path);
    EXPECT_NEAR(lengthOf(m_path), 271, 5);
}

TEST_F(NavigationTest, APathIsPartialOrInvalidWhenItCannotArrive) {
    // A partial path still counts as found, so a caller who needs to arrive must look at the
    // status.
    EXPECT_TRUE(Navigation::findPath(kWest, {150, 4, 10}, m_path));
    EXPECT_EQ(m_path.status, NavPath::Status::Partial);
    // The path stops at the field's eastern edge, 120, less the room kept for the agent's radius.
    EXPECT_NEAR(m_path.corners.back().x, 118.5f, 1);

    EXPECT_FALSE(Navigation::findPath(kWest, {500, 0, 0}, m_path));
    // A failed search empties the path, so corners from the call before cannot be taken for an
    // answer.
    EXPECT_TRUE(m_path.corners.empty());
    EXPECT_FALSE(Navigation::findPath({NAN, 0, 0}, kEast, m_path));
}

TEST_F(NavigationTest, RaysAndEdgesKeepTheAgentsRadiusFromWalls) {
    // No hit means that the way is free.
    EXPECT_FALSE(Navigation::raycast(kWest, kEast));
    // With only the road allowed, the ray stops where the grass begins.
    EXPECT_NEAR(Navigation::raycast(kWest, kEast, 1 << kRoad)->position.x, 10, 0.7f);
    const std::optional<NavHit> wall = Navigation::raycast({20, 0, 50}, {100, 0, 50});
    ASSERT_TRUE(wall);
    // The wall is at 50, and the mesh ends short of it by the agent's radius.
    EXPECT_NEAR(wall->position.x, 48.7f, 0.6f);
    EXPECT_TRUE(isNear(wall->normal, Vec3::left(), 0.1f));
    EXPECT_FALSE(Navigation::raycast(wall->position, {20, 0, 50})) << "away from the edge it stands on";

    // The edge near 48.7 is 4.7 from here.
    EXPECT_NEAR(Navigation::nearestEdge({44, 0, 50})->distance, 4.7f, 0.6f);
    // The border with the grass, 3 away at x = 10, counts as an edge under this mask and is nearer
    // than the road's outer side.
    EXPECT_NEAR(Navigation::nearestEdge({7, 0, 50}, 1 << kRoad)->distance, 3, 0.7f);
}

TEST_F(NavigationTest, AnAgentReplansAsItsOwnerMoves) {
    const Ref<NavAgent> agent = SceneObject::create("Agent")->add<NavAgent>();
    agent->setPosition({40, 0, 50});
    EXPECT_TRUE(agent->isOnMesh());
    EXPECT_FALSE(agent->hasPath());

    agent->setDestination({80, 0, 50});
    Vec3 corners[3];
    // The way round the house has a start, two bends and a goal, but only as many corners are
    // copied as the array holds.
    EXPECT_EQ(agent->copyCorners(corners), 3);
    // Past the house the way is straight. No destination is set again, so the change comes from
    // the move alone.
    agent->setPosition({76, 0, 50});
    EXPECT_EQ(agent->copyCorners(corners), 2);
}

/// The nearest a path's segments come to a point, on the level.
float clearance(const NavPath& path, Vec3 point) {
    // Stays infinite for a path without segments, which would pass a check for a minimum distance;
    // the test therefore looks at the path's status first.
    float nearest = INFINITY;
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const Vec3 a = path.corners[i - 1].flat(), b = path.corners[i].flat(), p = point.flat();
        // Projects the point on the segment and clamps to its ends; the small floor keeps two
        // equal corners from dividing by zero.
        const float t = math::clamp(dot(p - a, b - a) / std::max((b - a).lengthSquared(), 1e-6f), 0.f, 1.f);
        nearest = std::min(nearest, distance(a + (b - a) * t, p));
    }
    return nearest;
}

TEST_F(NavigationTest, PathsGoRoundObstaclesOnlyWhileTheyAreSwitchedOn) {
    // This line runs well south of the house, so without an obstacle the path has just two
    // corners.
    const Vec3 from{20, 0, 10}, to{100, 0, 10};
    const Ref<SceneObject> person = SceneObject::create("Pessoa");
    person->transform()->setPosition({60, 0, 10});
    const Ref<NavObstacle> obstacle = person->add<NavObstacle>();
    obstacle->radius = 0.8f;
    obstacle->setEnabled(false);
    obstacle->setEnabled(true);

    ASSERT_TRUE(Navigation::findPath(from, to, m_path));
    EXPECT_EQ(m_path.status, NavPath::Status::Complete);
    EXPECT_GE(clearance(m_path, {60, 0, 10}), 0.8f);
    // A third corner shows that the path bends, rather than that the obstacle happened to lie
    // beside it.
    EXPECT_GT(m_path.corners.size(), 2u);
    EXPECT_TRUE(isNear(m_path.corners.back(), to, 0.3f));

    obstacle->transform()->setPosition({40, 0, 10});
    // The move is followed by a refresh before the next path is asked for, so the obstacle's new
    // place is the one searched.
    obstacle->refresh();
    Navigation::findPath(from, to, m_path);
    EXPECT_GE(clearance(m_path, {40, 0, 10}), 0.8f) << "it follows its object";

    obstacle->setEnabled(false);
    Navigation::findPath(from, to, m_path);
    EXPECT_EQ(m_path.corners.size(), 2u) << "switched off, the way is straight again";

    // One that holds the goal is left alone, so the path still gets there.
    obstacle->setEnabled(true);
    obstacle->transform()->setPosition(to);
    obstacle->refresh();
    Navigation::findPath(from, to, m_path);
    EXPECT_EQ(m_path.corners.size(), 2u);
}

/// A patch of one area over the fixture's grass, for telling which mesh answered where they overlap.
Asset<NavMesh> patchOf(int area) {
    NavGeometry geometry;
    addGround(geometry, {20, 20}, {40, 40}, area);
    return NavMesh::bake(geometry);
}

TEST_F(NavigationTest, AMeshAddedWhenAskedLoadsAtTheFirstQuestionInItsPlaceAmongTheOthers) {
    constexpr int kYard = 5;
    const Vec3 inPatch{30, 0, 30};
    int loads = 0;
    Navigation::addWhenAsked([&] {
        ++loads;
        return patchOf(kRoad);
    });
    Navigation::add(patchOf(kYard));
    // Adding only keeps the loader; nothing runs until a question comes.
    EXPECT_EQ(loads, 0);

    // Where meshes are equally near the last added answers, whichever was loaded last.
    EXPECT_EQ(Navigation::nearestPoint(inPatch, 1)->area, 1u << kYard);
    // The yard gives the answer, but the waiting mesh had to be loaded to know that.
    EXPECT_EQ(loads, 1);
    // The mask shuts out the yard, so the road patch beneath it answers, without a second load.
    EXPECT_EQ(Navigation::nearestPoint(inPatch, 1, 1 << kRoad)->area, 1u << kRoad);
    EXPECT_EQ(loads, 1);

    // Paths, rays and edges wait for it as well.
    for (const auto& ask : std::vector<std::function<void()>>{[&] { Navigation::findPath(kWest, kEast, m_path); },
                                                              [&] { Navigation::raycast(kWest, kEast); },
                                                              [&] { Navigation::nearestEdge(kWest); }}) {
        // Takes out the mesh of the round before, so that one fresh loader waits for each kind of
        // question.
        Navigation::remove(m_handle);
        loads = 0;
        m_handle = Navigation::addWhenAsked([&] {
            ++loads;
            return patchOf(kRoad);
        });
        ask();
        EXPECT_EQ(loads, 1);
    }
}

TEST_F(NavigationTest, AMeshAddedWhenAskedAndRemovedFirstIsNeverLoaded) {
    bool loaded = false;
    Navigation::remove(Navigation::addWhenAsked([&] {
        loaded = true;
        return patchOf(kRoad);
    }));
    EXPECT_EQ(Navigation::nearestPoint({30, 0, 30}, 1)->area, 1u << kGrass);
    EXPECT_FALSE(loaded);

    // One whose load gives nothing adds nothing.
    Navigation::addWhenAsked([] { return Asset<NavMesh>(); });
    EXPECT_EQ(Navigation::nearestPoint({30, 0, 30}, 1)->area, 1u << kGrass);
    // An empty loader is refused with handle 0.
    EXPECT_EQ(Navigation::addWhenAsked({}), 0);
}

TEST_F(NavigationTest, AMeshAddedWhenAskedIsNotLoadedWhileHeldAndIsAtTheFirstQuestionAfter) {
    int loads = 0;
    Navigation::holdAwaited(true);
    Navigation::addWhenAsked([&] {
        ++loads;
        return patchOf(kRoad);
    });
    // Questions are still answered while loading is held, from the meshes already there.
    EXPECT_EQ(Navigation::nearestPoint({30, 0, 30}, 1)->area, 1u << kGrass);
    EXPECT_TRUE(Navigation::findPath(kWest, kEast, m_path));
    EXPECT_EQ(loads, 0);

    Navigation::holdAwaited(false);
    EXPECT_EQ(Navigation::nearestPoint({30, 0, 30}, 1, 1 << kRoad)->area, 1u << kRoad);
    EXPECT_EQ(loads, 1);
}

TEST_F(NavigationTest, SenselessGeometryIsRefused) {
    NavGeometry geometry;
    EXPECT_THROW(NavMesh::bake(geometry), std::invalid_argument);
    // The area is refused as the triangles are added, before any baking.
    EXPECT_THROW(addGround(geometry, {0, 0}, {1, 1}, 40), std::invalid_argument);
}

} // namespace

TEST_F(NavigationTest, AMeshWrittenAndReadBackFindsTheSameWays) {
    NavGeometry geometry;
    addGround(geometry, {0, 0}, {120, 100}, kGrass);
    geometry.addObstacle({60, 3, 50}, {20, 6, 20});
    const Asset<NavMesh> baked = NavMesh::bake(geometry, {.tileCells = 64});
    const std::vector<uint8_t> bytes = baked->write();
    const Asset<NavMesh> read = NavMesh::read(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->polygonCount(), baked->polygonCount());
    // Writing the mesh just read gives the same bytes, so reading lost nothing that is stored.
    EXPECT_EQ(read->write(), bytes);

    // The fixture's mesh covers the same field and would answer too, so it goes first; the baked
    // one is likewise removed before the copy is asked.
    Navigation::remove(m_handle);
    NavPath fromBaked;
    const Navigation::Handle first = Navigation::add(baked);
    // The house stands between these points, so the corners compared include bends and not just
    // the two ends.
    ASSERT_TRUE(Navigation::findPath({5, 0, 50}, {115, 0, 50}, fromBaked));
    Navigation::remove(first);
    Navigation::add(read);
    ASSERT_TRUE(Navigation::findPath({5, 0, 50}, {115, 0, 50}, m_path));
    EXPECT_EQ(m_path.corners, fromBaked.corners);

    // Nothing at all, a short beginning, and all but the last byte: each must be refused, not read
    // as a smaller mesh.
    for (const size_t cut : {size_t(0), size_t(10), bytes.size() - 1}) {
        EXPECT_FALSE(NavMesh::read(std::span(bytes).first(cut))) << "cut at " << cut;
    }
}
