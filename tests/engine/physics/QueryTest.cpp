#include "PhysicsTest.h"

#include "allocations/AllocationCounter.h"
#include "engine/core/Jobs.h"

namespace {

using QueryTest = PhysicsTest;

Ref<MeshCollider> hullAt(Vec3 position) {
    MeshData cloud;
    Rng rng(1);
    for (int corner = 0; corner < 8; ++corner) cloud.positions.push_back(Bounds({}, Vec3::one()).corner(corner));
    for (int i = 0; i < 50; ++i) cloud.positions.push_back(Vec3(rng.range(-0.4f, 0.4f), rng.range(-0.4f, 0.4f), 0));
    const Ref<MeshCollider> hull = objectAt("Hull", position)->add<MeshCollider>();
    hull->setConvex(true);
    hull->setMesh(Mesh::create("Cloud", cloud));
    return hull;
}

/// Each has its top 0.5 m above its origin.
std::vector<Ref<Collider>> solids() {
    return {block({0, 0, 0}, Vec3::one()), objectAt("Ball", {10, 0, 0})->add<SphereCollider>(),
            [] {
                const Ref<CapsuleCollider> capsule = objectAt("Log", {20, 0, 0})->add<CapsuleCollider>();
                capsule->setAxis(CapsuleCollider::Axis::X);
                return capsule;
            }(),
            hullAt({30, 0, 0})};
}

TEST_F(QueryTest, EverySolidAnswersEveryQuery) {
    for (const Ref<Collider>& solid : solids()) {
        SCOPED_TRACE(solid->typeName());
        solid->transform()->setLocalScale({2, 2, 2});
        const Vec3 center = solid->transform()->position();
        const Vec3 top = center + Vec3::up();
        const Vec3 above = center + Vec3(0, 5, 0);

        const std::optional<RayHit> hit = Physics::raycast(above, {0, -3, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, solid);
        EXPECT_TRUE(isNear(hit->point, top) && isNear(hit->normal, Vec3::up()));
        EXPECT_NEAR(hit->distance, 4, 1e-4);
        EXPECT_FALSE(Physics::raycast(above, Vec3::down(), 3.99f));
        EXPECT_FALSE(Physics::raycast(center, Vec3::down())) << "starts inside";
        EXPECT_TRUE(solid->raycast({above, Vec3::down()}, 5));

        for (const Probe& probe : {Probe::sphere(above, 0.5f), Probe::capsule(above, above + Vec3::up(), 0.5f),
                                   Probe::box(above, Vec3::one() / 2, Quat::euler(0, 30, 0))}) {
            const std::optional<RayHit> swept = Physics::sweep(probe, Vec3::down(), 10);
            ASSERT_TRUE(swept);
            EXPECT_NEAR(swept->distance, 3.5f, 1e-3);
            EXPECT_NEAR(swept->point.y, 1, 1e-3);
            EXPECT_TRUE(isNear(swept->normal, Vec3::up()));
        }

        EXPECT_TRUE(Physics::overlapsAny(Probe::sphere(above, 4.01f)));
        EXPECT_FALSE(Physics::overlapsAny(Probe::sphere(above, 3.99f)));
        EXPECT_TRUE(isNear(solid->closestPoint(above), top));
        EXPECT_TRUE(isNear(solid->closestPoint(center), center));

        const auto way = Physics::penetration(Probe::box(top, {0.4f, 0.2f, 0.4f}), *solid);
        ASSERT_TRUE(way);
        EXPECT_TRUE(isNear(way->direction * way->depth, {0, 0.2f, 0}));
    }
}

TEST_F(QueryTest, ASweepThatStartsInsideHasNoDistanceAndNoPoint) {
    const Ref<BoxCollider> around = block({5, 0, 0}, Vec3::one());
    const Ref<BoxCollider> ahead = block({5, 0, 4}, Vec3::one());
    const Probe probe = Probe::sphere({5, 0, 0.6f}, 0.25f);
    RayHit hits[4];
    ASSERT_EQ(Physics::sweepAll(probe, Vec3::forward(), hits), 2);
    EXPECT_EQ(hits[0].collider, around);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_TRUE(hits[0].point == Vec3::zero());
    EXPECT_EQ(Physics::sweep(probe, Vec3::forward())->collider, ahead);
}

TEST_F(QueryTest, AMeshIsHitFromTheFrontOnlyAndNamesTheTriangle) {
    const Ref<MeshCollider> mesh = sheet({0, 1, 0}, 4, 4, 1);
    EXPECT_EQ(Physics::raycast({2.2f, 5, 1.2f}, Vec3::down())->triangle, 12);
    EXPECT_TRUE(Physics::raycast({2, 5, 2}, Vec3::down())) << "exactly on a vertex";
    EXPECT_FALSE(Physics::raycast({2.2f, -5, 1.2f}, Vec3::up()));
    EXPECT_FALSE(Physics::sweep(Probe::sphere({2, -5, 2}, 0.5f), Vec3::up()));
    EXPECT_NEAR(Physics::sweep(Probe::sphere({-0.3f, 5, 2}, 0.5f), Vec3::down())->distance, 3.6f, 1e-3);
    EXPECT_TRUE(isNear(mesh->closestPoint({9, 3, 2.5f}), {4, 1, 2.5f}));

    const Ref<CapsuleCollider> walker = objectAt("Walker", {})->add<CapsuleCollider>();
    walker->setEnabled(false);
    const auto way = Physics::penetration(*walker, {{2, 1.9f, 2}}, *mesh, mesh->transform()->pose());
    ASSERT_TRUE(way);
    EXPECT_TRUE(isNear(way->direction * way->depth, {0, 0.1f, 0}));

    mesh->transform()->setLocalScale({-3, 1, 1});
    EXPECT_TRUE(isNear(Physics::raycast({-11, 5, 1}, Vec3::down())->normal, Vec3::up())) << "mirrored";
}

TEST_F(QueryTest, AMeshAnswersAlikeHoweverItsCornersAreStored) {
    // A corner repeated for every face is kept once; a mesh of more vertices than 16 bits can name keeps long indices.
    struct Case {
        const char* name;
        int cells;
        bool faceted;
        Vec3 down;
        int triangle;
    };
    for (const Case& test :
         {Case{"shared", 4, false, {2.2f, 5, 1.2f}, 12}, Case{"repeated", 4, true, {2.2f, 5, 1.2f}, 12},
          Case{"many", 256, false, {2.2f, 5, 1.2f}, (76 * 256 + 140) * 2 + 1}}) {
        restart();
        const Ref<MeshCollider> mesh = sheet({0, 1, 0}, test.cells, test.cells, 4.0f / float(test.cells));
        if (test.faceted) {
            MeshData faceted;
            for (const uint32_t index : mesh->mesh()->data().subMeshes[0]) {
                faceted.triangles().push_back(uint32_t(faceted.positions.size()));
                faceted.positions.push_back(mesh->mesh()->positions()[index]);
            }
            mesh->setMesh(Mesh::create("Faceted", std::move(faceted)));
        }
        const std::optional<RayHit> hit = Physics::raycast(test.down, Vec3::down());
        ASSERT_TRUE(hit) << test.name;
        EXPECT_EQ(hit->triangle, test.triangle) << test.name;
        EXPECT_NEAR(hit->distance, 4, 1e-5f) << test.name;
        EXPECT_NEAR(Physics::sweep(Probe::sphere({-0.3f, 5, 2}, 0.5f), Vec3::down())->distance, 3.6f, 1e-3)
            << test.name;
        EXPECT_TRUE(isNear(mesh->closestPoint({9, 3, 2.5f}), {4, 1, 2.5f})) << test.name;
        EXPECT_FALSE(Physics::raycast({2.2f, -5, 1.2f}, Vec3::up())) << test.name;
    }
}

TEST_F(QueryTest, MasksAndTriggersChooseWhatIsSeen) {
    const Ref<BoxCollider> unseen = block({0, 0, 2}, Vec3::one());
    unseen->object()->setLayer(Physics::kIgnoreRaysLayer);
    const Ref<BoxCollider> trigger = block({0, 0, 4}, Vec3::one());
    trigger->setTrigger(true);
    const Ref<BoxCollider> wall = block({0, 0, 6}, Vec3::one());

    const auto seen = [](LayerMask mask, Triggers triggers) {
        return Physics::raycastBetween({}, {0, 0, 9}, mask, triggers)->collider;
    };
    EXPECT_EQ(seen(Layers::kAll, Triggers::Hit), unseen);
    EXPECT_EQ(seen(Physics::kDefaultMask, Triggers::Hit), trigger);
    EXPECT_EQ(seen(Physics::kDefaultMask, Triggers::Ignore), wall);
    EXPECT_FALSE(Physics::overlapsAny(Probe::sphere({0, 0, 3}, 1), Physics::kDefaultMask, Triggers::Ignore));
    EXPECT_FALSE(Physics::raycast({NAN, 0, 0}, Vec3::forward()) || Physics::raycast({}, {}));
}

TEST_F(QueryTest, OptInLayersAreSeenOnlyByTheQueriesThatAskForThem) {
    constexpr int kLeaves = 20;
    Physics::setOptInLayers(Layers::bit(kLeaves));
    const Ref<BoxCollider> leaves = block({0, 0, 3}, Vec3::one());
    leaves->object()->setLayer(kLeaves);
    const Ref<BoxCollider> wall = block({0, 0, 6}, Vec3::one());
    const Probe ball = Probe::sphere({0, 0, 3}, 0.2f);

    // Whatever the mask, even every layer, a query that does not opt in passes through.
    for (const LayerMask mask : {Layers::kAll, Physics::kDefaultMask}) {
        EXPECT_EQ(Physics::raycastBetween({}, {0, 0, 9}, mask)->collider, wall);
        EXPECT_EQ(Physics::sweep(Probe::sphere({}, 0.2f), Vec3::forward(), 9, mask)->collider, wall);
        EXPECT_FALSE(Physics::overlapsAny(ball, mask));
    }
    EXPECT_EQ(Physics::raycastBetween({}, {0, 0, 9}, Layers::kAll, Triggers::Hit, OptIn::Include)->collider, leaves);
    std::array<RayHit, 4> hits;
    EXPECT_EQ(Physics::sweepAll(Probe::sphere({}, 0.2f), Vec3::forward(), hits, 9, Physics::kDefaultMask,
                                Triggers::Ignore, OptIn::Include),
              2);
    EXPECT_EQ(hits[0].collider, leaves);
    // A sweep through the statics kept round it sees them only when it opts in too.
    Physics::NearbyStatics nearby;
    for (const OptIn optIn : {OptIn::Include, OptIn::Skip, OptIn::Include}) {
        const int count = Physics::sweepAll(Probe::sphere({}, 0.2f), Vec3::forward(), hits, 9, Physics::kDefaultMask,
                                            Triggers::Ignore, {}, nearby, optIn);
        ASSERT_EQ(count, optIn == OptIn::Include ? 2 : 1);
        EXPECT_EQ(hits[0].collider, optIn == OptIn::Include ? leaves : wall);
    }
    EXPECT_TRUE(Physics::overlapsAny(ball, Physics::kDefaultMask, Triggers::Hit, OptIn::Include));
    // Opting in still goes by the mask.
    EXPECT_FALSE(Physics::overlapsAny(ball, ~Layers::bit(kLeaves), Triggers::Hit, OptIn::Include));
}

TEST_F(QueryTest, AFullBufferKeepsTheNearestAndNothingIsAllocated) {
    for (const int z : {9, 3, 15, 6, 12}) block({0, 0, z}, Vec3::one());
    const Ref<MeshCollider> floor = sheet({-10, -0.4f, -10}, 30, 30, 1);
    const Ref<MeshCollider> hull = hullAt({5, 0, 0});
    Physics::sync();

    RayHit hits[2];
    Ref<Collider> found[3];
    const Probe box = Probe::box({0, 0, 9}, {1, 1, 9});
    const auto before = allocationCount();
    const int rayCount = Physics::raycastAll({}, Vec3::forward(), hits);
    const float distances[] = {hits[0].distance, hits[1].distance};
    const int overlapCount = Physics::overlap(box, found);
    Physics::sweepAll(Probe::capsule({0, 3, 0}, {5, 3, 0}, 0.3f), Vec3::down(), hits);
    Physics::raycast({3, 5, 3}, Vec3::down());
    Physics::penetration(box, *floor);
    hull->closestPoint({});
    EXPECT_EQ(allocationCount(), before);

    EXPECT_EQ(rayCount, 2);
    EXPECT_EQ(distances[0], 2.5f);
    EXPECT_EQ(distances[1], 5.5f);
    EXPECT_EQ(overlapCount, 3);
}

TEST_F(QueryTest, AnOverlapAmongTheStaticWorldKeepsItsCollidersAndItsOrder) {
    // Two crates among three static blocks, all of them within the ball.
    crate({0, 0, 0});
    const std::vector<Ref<Collider>> statics = {block({2, 0, 0}, Vec3::one()), block({-2, 0, 0}, Vec3::one()),
                                                block({0, 0, 2}, Vec3::one())};
    crate({0, 0, -2});
    const Probe ball = Probe::sphere({}, 6);

    std::array<Ref<Collider>, 8> all, alone;
    const int count = Physics::overlap(ball, all);
    ASSERT_EQ(count, 5);
    std::vector<Ref<Collider>> staticOnes;
    for (const Ref<Collider>& collider : std::span(all).first(size_t(count)))
        if (!collider->body()) staticOnes.push_back(collider);
    ASSERT_EQ(staticOnes.size(), statics.size());
    const int alones = Physics::overlapStatics(ball, alone);
    ASSERT_EQ(alones, 3);
    for (size_t i = 0; i < staticOnes.size(); ++i) EXPECT_EQ(alone[i], staticOnes[i]) << i;
    // A full buffer holds the first of them, as the whole world's overlap would.
    std::array<Ref<Collider>, 2> two;
    ASSERT_EQ(Physics::overlapStatics(ball, two), 2);
    EXPECT_EQ(two[0], staticOnes[0]);
    EXPECT_EQ(two[1], staticOnes[1]);
    EXPECT_EQ(Physics::overlapStatics(Probe::sphere({0, 0, -2}, 0.2f), two), 0) << "only a crate there";
}

TEST_F(QueryTest, ASweepAmongBodiesLeavesTheStaticWorldOut) {
    // A floor that the ball starts in and a wall stand before the crates, more than the buffer holds.
    block({0, 0, 3}, Vec3::one());
    block({0, -1, 10}, {4, 1.2f, 30});
    const Ref<RigidBody> near = crate({0, 0, 6}), far = crate({0.4f, 0, 12});
    const Probe ball = Probe::sphere({}, 0.5f);

    RayHit one[1];
    ASSERT_EQ(Physics::sweepAll(ball, Vec3::forward(), one, 20), 1);
    EXPECT_FALSE(one[0].body);
    ASSERT_EQ(Physics::sweepAllBodies(ball, Vec3::forward(), one, 20), 1);
    EXPECT_EQ(one[0].body, near);

    std::array<RayHit, 8> all, bodies;
    const int count = Physics::sweepAll(ball, Vec3::forward(), all, 20);
    ASSERT_EQ(Physics::sweepAllBodies(ball, Vec3::forward(), bodies, 20), 2);
    EXPECT_EQ(bodies[1].body, far);
    // The same hits as the whole world's sweep gives for them, to the bit.
    int matched = 0;
    for (int i = 0; i < count; ++i) {
        if (!all[size_t(i)].body) continue;
        const RayHit& own = bodies[size_t(matched++)];
        EXPECT_EQ(own.collider, all[size_t(i)].collider);
        EXPECT_EQ(own.distance, all[size_t(i)].distance);
        EXPECT_TRUE(own.point == all[size_t(i)].point && own.normal == all[size_t(i)].normal);
    }
    EXPECT_EQ(matched, 2);

    // Started inside a body of its own, a sweep can pass over that body's colliders, and over the static world too.
    const Ref<RigidBody> own = crate({0, 0, 0.5f});
    block({0, 0, 1.4f}, {0.5f, 0.5f, 0.5f}, own.get());
    ASSERT_EQ(
        Physics::sweepAll(ball, Vec3::forward(), all, 20, Physics::kDefaultMask, Triggers::Hit, {.body = own.get()}),
        count);
    for (int i = 0; i < count; ++i) EXPECT_NE(all[size_t(i)].body, own);
    ASSERT_EQ(Physics::sweepAll(ball, Vec3::forward(), all, 20, Physics::kDefaultMask, Triggers::Hit,
                                {.staticWorld = true, .body = own.get()}),
              2);
    EXPECT_EQ(all[0].body, near);
    EXPECT_EQ(Physics::sweepAll(ball, Vec3::forward(), all, 20), count + 2) << "its two colliders";
}

TEST_F(QueryTest, ASweepAmongBodiesLeavingItsOwnGivesTheWholeSweepLessItsOwnHits) {
    // A ball that starts inside a body of two colliders, crates ahead: whatever room the buffer has, the hits are
    // those of the sweep among all bodies, the asker's taken out, in the same order, even where its own would have
    // crowded the others out.
    const Ref<RigidBody> own = crate({0, 0, 0.5f});
    block({0, 0, 1.4f}, {0.5f, 0.5f, 0.5f}, own.get());
    const Ref<RigidBody> near = crate({0, 0, 6}), middle = crate({-0.3f, 0, 9}), far = crate({0.4f, 0, 12});
    const Probe ball = Probe::sphere({}, 0.5f);
    for (size_t room = 1; room <= 6; ++room) {
        std::array<RayHit, 6> whole, leaving;
        const int count = Physics::sweepAllBodies(ball, Vec3::forward(), std::span(whole).first(room), 20);
        std::vector<RayHit> expected;
        for (const RayHit& hit : std::span(whole).first(size_t(count)))
            if (hit.body != own) expected.push_back(hit);
        ASSERT_EQ(Physics::sweepAllBodies(ball, Vec3::forward(), std::span(leaving).first(room), 20,
                                          Physics::kDefaultMask, Triggers::Hit, *own),
                  int(expected.size()))
            << room;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(leaving[i].collider, expected[i].collider) << room << " " << i;
            EXPECT_EQ(leaving[i].distance, expected[i].distance) << room << " " << i;
            EXPECT_TRUE(leaving[i].point == expected[i].point && leaving[i].normal == expected[i].normal);
        }
    }
    std::array<RayHit, 6> all;
    ASSERT_EQ(Physics::sweepAllBodies(ball, Vec3::forward(), all, 20, Physics::kDefaultMask, Triggers::Hit, *own), 3);
    EXPECT_EQ(all[0].body, near);
    EXPECT_EQ(all[1].body, middle);
    EXPECT_EQ(all[2].body, far);
}

TEST_F(QueryTest, ASweepPassingJustBesideAnEdgeMissesItAndOneJustInsideTouchesIt) {
    // A sheet whose edge runs along z at x = 4, 0.3 m below the ball's centre: the ball of 0.5 m touches the edge's
    // corner at z = 0 when it passes less than 0.4 m out, and misses it beyond; a box's edge likewise.
    sheet({0, 1, 0}, 4, 4, 1);
    block({-3, 1, 4}, {2, 2, 8});
    struct Case {
        const char* name;
        Vec3 start;
        bool hits;
        float distance;
    };
    const auto touch = [](float out) { return 5 - std::sqrt(0.25f - (out * out + 0.09f)); };
    for (const Case& test :
         {Case{"mesh, inside", {4.39f, 1.3f, -5}, true, touch(0.39f)},
          Case{"mesh, beside", {4.41f, 1.3f, -5}, false, 0}, Case{"mesh, far beside", {6, 1.3f, -5}, false, 0},
          Case{"box, inside", {-4.39f, 2.3f, -5}, true, touch(0.39f)},
          Case{"box, beside", {-4.41f, 2.3f, -5}, false, 0}}) {
        const std::optional<RayHit> hit = Physics::sweep(Probe::sphere(test.start, 0.5f), Vec3::forward(), 20);
        ASSERT_EQ(hit.has_value(), test.hits) << test.name;
        if (hit) {
            EXPECT_NEAR(hit->distance, test.distance, 2e-3) << test.name;
        }
    }
}

TEST_F(QueryTest, AShortSweepThroughTheStaticsNearItFindsWhatTheWholeWorldGives) {
    // A whisker from a moving body's nose, among posts, a wall and a floor it starts in, gathering again as it goes.
    for (int post = 0; post < 12; ++post) block({float(post) * 1.5f, 0, 2.5f}, {0.3f, 2, 0.3f});
    block({9, 0, 4}, {20, 2, 0.5f});
    block({9, -1, 0}, {30, 1.2f, 30});
    const Ref<RigidBody> own = crate({});
    Physics::NearbyStatics nearby(2);
    std::array<RayHit, 6> whole, near;
    for (float x = -2; x < 20; x += 0.37f) {
        own->transform()->setPosition({x, 0, 0});
        const Probe ball = Probe::sphere({x, 0, 0.4f}, 0.5f);
        const Vec3 way = Vec3(0.3f, 0, 1).normalized();
        const int count =
            Physics::sweepAll(ball, way, whole, 4, Physics::kDefaultMask, Triggers::Hit, {.body = own.get()});
        ASSERT_EQ(
            Physics::sweepAll(ball, way, near, 4, Physics::kDefaultMask, Triggers::Hit, {.body = own.get()}, nearby),
            count)
            << x;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(near[size_t(i)].collider, whole[size_t(i)].collider) << x;
            EXPECT_EQ(near[size_t(i)].distance, whole[size_t(i)].distance) << x;
        }
    }
}

TEST_F(QueryTest, ABallTellsWhatLiesWhollyInsideOrClearOfIt) {
    const Ref<BoxCollider> box = block({}, Vec3::one());
    const Ref<MeshCollider> floor = sheet({-2, -1, -2}, 4, 4, 1);
    MeshData line;
    line.positions = {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}};
    line.triangles() = {0, 1, 2};
    const Ref<MeshCollider> flat = objectAt("Line", {})->add<MeshCollider>();
    flat->setMesh(Mesh::create("Line", std::move(line)));

    std::array<Ref<Collider>, 4> found;
    ASSERT_EQ(Physics::overlap(Probe::sphere({}, 50), found), 2) << "a mesh with no side to touch is not met";
    EXPECT_TRUE(std::ranges::count(found, box) == 1 && std::ranges::count(found, floor) == 1);

    // Off the box's corner, inside the ball's own box: by a hair either way, as the distance says, and by a metre,
    // for a small ball and for one wide enough that its box answers.
    const Vec3 corner(0.5f, 0.5f, 0.5f), out = Vec3(1, 1, 1).normalized();
    for (const float radius : {1.5f, 40.0f})
        for (const float gap : {-1.0f, -0.002f, 0.002f, 1.0f}) {
            const Probe ball = Probe::sphere(corner + out * radius, radius - gap);
            const int count = Physics::overlap(ball, found);
            EXPECT_EQ(std::ranges::count(std::span(found).first(size_t(count)), box), gap < 0 ? 1 : 0)
                << radius << " " << gap;
        }
    // A wide ball about the floor's edge meets it by a triangle near its rim, and misses it by a hair.
    for (const float gap : {-0.002f, 0.002f})
        EXPECT_EQ(Physics::overlap(Probe::sphere({-2 - 30 - gap, -1, 0}, 30), found), gap < 0 ? 1 : 0) << gap;
    EXPECT_TRUE(Physics::overlapsAny(Probe::sphere({0, -1, 0}, 0.1f))) << "partly inside a mesh's box";
    EXPECT_FALSE(Physics::overlapsAny(Probe::sphere({0, -1.3f, 5}, 0.1f)));
}

// Deep in or well clear, the distance search is passed over; at a hair either side it decides.
TEST_F(QueryTest, ShapesOverlapJustWhenTheyShareSpace) {
    sheet({-2, 0, -2}, 4, 4, 1);
    const Vec3 centre(20, 0, 0);
    const Ref<BoxCollider> slab = block(centre, {1, 2, 1});
    slab->transform()->setLocalRotation(Quat::euler(0, 30, 0));
    slab->transform()->setLocalScale({2, 1, 0.5f}); // 1 m to its sides, 1 m to its top and 0.25 m to its ends
    const Quat turn = slab->transform()->rotation();
    const Vec3 side = turn * Vec3::right(), end = turn * Vec3::forward();

    const struct {
        const char* what;
        std::function<Probe(float)> at;
    } cases[] = {
        {"a box standing on the sheet",
         [](float gap) {
             return Probe::box({0.3f, 0.25f + gap, 0.2f}, {0.5f, 0.25f, 0.5f});
         }},
        {"a box beside its edge",
         [](float gap) {
             return Probe::box({2.5f + gap, 0, 0.4f}, {0.5f, 0.25f, 0.5f});
         }},
        {"a ball beside its corner",
         [](float gap) { return Probe::sphere(Vec3(2, 0, 2) + Vec3(1, 0, 1).normalized() * (0.5f + gap), 0.5f); }},
        {"a ball off the block's side", [&](float gap) { return Probe::sphere(centre + side * (1.5f + gap), 0.5f); }},
        {"a turned box off the block's end",
         [&](float gap) {
             return Probe::box(centre + end * (0.5f + gap), {0.4f, 0.4f, 0.25f}, turn);
         }},
        {"a capsule along the block's top",
         [&](float gap) {
             const Vec3 middle = centre + Vec3(0, 1.3f + gap, 0);
             return Probe::capsule(middle - side * 0.5f, middle + side * 0.5f, 0.3f);
         }},
    };
    for (const auto& [what, at] : cases)
        for (const float gap : {-0.3f, -0.002f, -0.0005f, 0.0005f, 0.002f, 0.3f})
            EXPECT_EQ(Physics::overlapsAny(at(gap)), gap < 0) << what << ", " << gap << " m apart";
}

TEST_F(QueryTest, MeshesAreCookedOnceOnAnyThreadAndAgainWhenEdited) {
    const Ref<MeshCollider> collider = sheet({}, 2, 2, 1);
    const Asset<Mesh> mesh = collider->mesh();
    std::shared_ptr<const CollisionMesh> cooked;
    Jobs::run([&] { cooked = CollisionMesh::cook(mesh); }).wait();
    EXPECT_EQ(CollisionMesh::cook(mesh), cooked);
    collider->setCooked(cooked);
    EXPECT_EQ(Physics::raycast({1, 5, 1}, Vec3::down())->distance, 5);

    for (Vec3& position : mesh->edit().positions) position.y = 1;
    collider->setMesh(mesh);
    EXPECT_EQ(Physics::raycast({1, 5, 1}, Vec3::down())->distance, 4);

    mesh->edit().triangles()[0] = 999;
    collider->setMesh(mesh);
    EXPECT_FALSE(Physics::raycast({1, 5, 1}, Vec3::down()));
    EXPECT_EQ(takeLog(LogLevel::Warning, "Sheet"), 1);
}

TEST_F(QueryTest, AMeshCookedAloneCollidesWithoutKeepingTheMesh) {
    const Ref<MeshCollider> collider = sheet({}, 2, 2, 1);
    const std::shared_ptr<const CollisionMesh> cooked = CollisionMesh::cookAlone(collider->mesh());
    EXPECT_NE(CollisionMesh::cook(collider->mesh()), cooked);
    collider->setCooked(cooked);
    EXPECT_FALSE(collider->mesh());
    EXPECT_EQ(Physics::raycast({1, 5, 1}, Vec3::down())->distance, 5);
    EXPECT_EQ(CollisionMesh::cookAlone(nullptr), nullptr);
}

TEST_F(QueryTest, ABodySweepsItsOwnColliders) {
    const Ref<RigidBody> body = crate({});
    block({0, 0, 1}, Vec3::one(), body);
    const Ref<BoxCollider> wall = block({0, 0, 6}, Vec3::one());
    const std::optional<RayHit> hit = body->sweep(Vec3::forward(), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);
    EXPECT_NEAR(hit->distance, 4, 1e-3);
}

/// How many hits the rays from a metre above `marks` along `direction` found, each the same to the bit through the
/// leaves of the meshes' trees kept round them as through the whole walk, and from a micrometre beside each.
int landAsTheWalk(const std::vector<Vec3>& marks, Vec3 direction) {
    Physics::NearbyStatics keeping(4, Physics::NearbyStatics::Leaves::Keep);
    int landed = 0;
    for (const Vec3& mark : marks) {
        for (const Vec3 aside : {Vec3(), Vec3(1e-6f, 0, 0), Vec3(0, 0, -1e-6f)}) {
            const Vec3 origin = mark + aside + Vec3(0, 1, 0);
            std::array<RayHit, 4> whole, kept;
            const int count = Physics::raycastAll(origin, direction, whole, 3, Physics::kDefaultMask, Triggers::Ignore);
            EXPECT_EQ(Physics::raycastAll(origin, direction, kept, 3, Physics::kDefaultMask, Triggers::Ignore, keeping),
                      count);
            for (int i = 0; i < count; ++i) {
                SCOPED_TRACE(testing::Message() << "at " << origin.x << " " << origin.z << ", hit " << i);
                EXPECT_EQ(kept[i].triangle, whole[i].triangle);
                EXPECT_TRUE(kept[i].distance == whole[i].distance && kept[i].point == whole[i].point &&
                            kept[i].normal == whole[i].normal);
                ++landed;
            }
        }
    }
    return landed;
}

// A ray down through a shared edge or a corner may hit either triangle, by a hair that the edges' slack decides; one
// among kept leaves passes over only the triangles that it cannot hit, so it must land where the whole walk lands,
// to the bit: on a turned and tilted mesh with a sliver and a needle among its triangles, whose slack spreads wide.
TEST_F(QueryTest, RaysThroughKeptLeavesLandOnTheTriangleThatTheWalkFinds) {
    const std::vector<Vec3> corners = {{0, 0, 0}, {2, 0.1f, 0},       {0, 0.05f, 2}, {2, 0, 2},           {4, 0.2f, 0},
                                       {4, 0, 2}, {1e-4f, 0.025f, 1}, {3, 0.1f, 1},  {3, 0.1f, 1.000001f}};
    MeshData data;
    data.positions = corners;
    // Four facets, then a sliver along the first one's edge and a needle over the last.
    data.triangles() = {0, 2, 1, 1, 2, 3, 1, 3, 4, 4, 3, 5, 0, 6, 2, 7, 8, 5};
    const Ref<MeshCollider> mesh = objectAt("Facets", {-1, 0, -1})->add<MeshCollider>();
    mesh->setMesh(Mesh::create("Facets", std::move(data)));
    mesh->transform()->setRotation(Quat::euler(4, 33, -3));
    Physics::sync();

    std::vector<Vec3> marks;
    const Mat4 toWorld = mesh->transform()->localToWorld();
    for (const Vec3& one : corners)
        for (const Vec3& other : corners)
            for (const float share : {0.f, 0.25f, 0.5f, 1 / 3.f})
                marks.push_back(toWorld.transformPoint(one + (other - one) * share));
    // Just past the needle's and the sliver's short ends, where only the slack lets a ray hit them.
    for (const float past : {1e-4f, 3e-4f, 6e-4f, 1e-3f}) {
        const Vec3 base = (corners[7] + corners[8]) * 0.5f;
        marks.push_back(toWorld.transformPoint(base + (base - corners[5]) * past));
        marks.push_back(toWorld.transformPoint(corners[6] + (corners[6] - (corners[0] + corners[2]) * 0.5f) * past));
    }
    EXPECT_GT(landAsTheWalk(marks, Vec3::down()), 400);
}

// A mesh of many small triangles keeps its leaves in many runs, each passed over whole by a ray that misses the box
// round it: rays down and aslant over a rippled, turned grid, through its vertices, edges and cells, still land on
// the triangle that the walk finds, whichever run holds it.
TEST_F(QueryTest, RaysOverAManyLeavedMeshLandWhereTheWalkLands) {
    constexpr int kCells = 24;
    constexpr float kCell = 0.25f;
    const Ref<MeshCollider> mesh = sheet(
        {-3, 0, -3}, kCells, kCells, kCell,
        [](int column, int row) { return 0.05f * std::sin(float(column)) * std::cos(0.7f * float(row)); }, "Grid");
    mesh->transform()->setRotation(Quat::euler(3, 20, -2));
    Physics::sync();

    std::vector<Vec3> marks;
    const Mat4 toWorld = mesh->transform()->localToWorld();
    for (float row = 0; row <= kCells; row += 0.5f)
        for (float column = 0; column <= kCells; column += 0.5f)
            marks.push_back(toWorld.transformPoint({column * kCell, 0, row * kCell}));
    const int down = landAsTheWalk(marks, Vec3::down());
    EXPECT_GT(down, 6000);
    EXPECT_GT(landAsTheWalk(marks, Vec3(0.4f, -1, 0.3f).normalized()), down / 2);
}

// A ray that holds itself against how high a mesh's leaves rise may only leave out a mesh that the walk would not
// have tested at all: grazing, rising and falling rays over tilted, turned, mirrored and stretched facets, and rays
// clear above them, land on the walk's own triangles.
TEST_F(QueryTest, RaysOverAMeshAnswerWithoutAWalkOnlyWhereTheWalkFindsNothing) {
    const std::vector<Vec3> corners = {{0, 0, 0}, {2, 0.1f, 0}, {0, 0.05f, 2}, {2, 0, 2}, {4, 0.6f, 0}, {4, 0, 2}};
    struct Placing {
        Quat rotation;
        Vec3 scale;
    };
    const Placing placings[] = {{Quat::euler(4, 33, -3), Vec3::one()},
                                {Quat::euler(0, -70, 0), {1, -1, 1}},
                                {Quat::euler(-8, 120, 2), {1.5f, 2, 0.7f}},
                                {Quat::euler(180, 10, 0), Vec3::one()}};
    int hits = 0, misses = 0;
    for (const Placing& placing : placings) {
        restart();
        MeshData data;
        data.positions = corners;
        data.triangles() = {0, 2, 1, 1, 2, 3, 1, 3, 4, 4, 3, 5};
        const Ref<MeshCollider> mesh = objectAt("Facets", {-1, 0.3f, -1})->add<MeshCollider>();
        mesh->setMesh(Mesh::create("Facets", std::move(data)));
        mesh->transform()->setRotation(placing.rotation);
        mesh->transform()->setLocalScale(placing.scale);
        Physics::sync();

        const Mat4 toWorld = mesh->transform()->localToWorld();
        Physics::NearbyStatics above(4, Physics::NearbyStatics::Leaves::Above);
        for (const Vec3& one : corners) {
            for (const Vec3& other : corners) {
                const Vec3 mark = toWorld.transformPoint(one + (other - one) * 0.25f);
                for (const float height : {-0.05f, 0.f, 1e-6f, 1e-4f, 0.01f, 0.3f, 2.f}) {
                    for (const Vec3 heading : {Vec3(1, 0, 0), Vec3(-0.6f, 0, 0.8f), Vec3(0, -0.2f, -1),
                                               Vec3(0.3f, 0.1f, 1), Vec3(0, -1, 0)}) {
                        const Vec3 origin = mark + Vec3(0, height, 0) - heading * 0.5f;
                        SCOPED_TRACE(testing::Message() << "from " << origin.x << " " << origin.y << " " << origin.z);
                        std::array<RayHit, 4> whole, kept;
                        const int count =
                            Physics::raycastAll(origin, heading, whole, 3, Physics::kDefaultMask, Triggers::Ignore);
                        ASSERT_EQ(Physics::raycastAll(origin, heading, kept, 3, Physics::kDefaultMask, Triggers::Ignore,
                                                      above),
                                  count);
                        (count > 0 ? hits : misses) += 1;
                        for (int i = 0; i < count; ++i) {
                            EXPECT_EQ(kept[i].triangle, whole[i].triangle);
                            EXPECT_TRUE(kept[i].distance == whole[i].distance && kept[i].point == whole[i].point &&
                                        kept[i].normal == whole[i].normal);
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(hits, 300);
    EXPECT_GT(misses, 300);
}

// A car's bent look along its lane gathers the bodies round all its segments once: each segment's ray must leave the
// buffer just as a walk past every body would, where two crates' faces are exactly as near, where the buffer fills,
// where a ray leaves the gathered box, and once a crate has moved into the way since they were gathered.
TEST_F(QueryTest, RaysAmongGatheredBodiesFindWhatTheWalkPastEveryBodyFinds) {
    sheet({-10, -0.6f, -10}, 30, 30, 1);
    crate({0, 0, 4});
    // Two crates into each other, whose faces the second segment meets at one distance.
    crate({-0.3f, 0, 8});
    crate({0.3f, 0, 8});
    crate({2, 0.3f, 11}, {1, 2, 1});
    const Ref<RigidBody> aside = crate({12, 0, 12});
    Physics::sync();

    struct Segment {
        Vec3 from, to;
    };
    const Segment segments[] = {
        {{0, 0, 0}, {0, 0, 6}}, {{0, 0, 6}, {0, 0.1f, 10}}, {{0, 0.1f, 10}, {3, 0, 14}}, {{3, 0, 14}, {20, 0, 14}}};
    Physics::NearbyStatics nearby[std::size(segments)];
    Physics::NearbyBodies bodies;
    int hits = 0;
    const auto same = [&](const char* when, size_t room) {
        for (size_t index = 0; index < std::size(segments); ++index) {
            const Segment& segment = segments[index];
            SCOPED_TRACE(testing::Message() << when << ", room " << room << ", segment " << index);
            std::array<RayHit, 16> whole, gathered;
            const Vec3 heading = segment.to - segment.from;
            const int count = Physics::raycastAll(segment.from, heading, std::span(whole).first(room), heading.length(),
                                                  Physics::kDefaultMask, Triggers::Ignore);
            ASSERT_EQ(Physics::raycastAll(segment.from, heading, std::span(gathered).first(room), heading.length(),
                                          Physics::kDefaultMask, Triggers::Ignore, nearby[index], bodies),
                      count);
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(gathered[i].collider, whole[i].collider) << i;
                EXPECT_EQ(gathered[i].body, whole[i].body) << i;
                EXPECT_TRUE(gathered[i].distance == whole[i].distance && gathered[i].point == whole[i].point &&
                            gathered[i].normal == whole[i].normal)
                    << i;
                hits += bool(whole[i].body);
            }
        }
    };
    // The last segment reaches beyond what is gathered.
    bodies.gather({-1, -1, -1}, {4, 1, 15});
    for (const size_t room : {16, 2, 1}) same("gathered", room);
    aside->transform()->setPosition({1, 0, 12.5f});
    Physics::sync();
    same("a crate moved in since", 16);
    EXPECT_GT(hits, 10);
}

// Rays cast through the colliders gathered near them must leave the buffer just as rays through the whole town,
// where two static faces are exactly as near, where the buffer fills, and after the static world changed.
TEST_F(QueryTest, RaysAmongNearbyStaticsFindWhatTheWholeTownGives) {
    for (const int z : {9, 3, 15, 6, 12}) block({0, 0, float(z)}, Vec3::one());
    // Two faces side by side at the same distance along x = 2, and a wall across them all.
    block({1.5f, 0, 4}, Vec3::one());
    block({2.5f, 0, 4}, Vec3::one());
    block({0, 0, 20}, {8, 3, 0.5f});
    sheet({-10, -0.4f, -10}, 30, 30, 1);
    crate({-2, 0, 8});
    const Ref<BoxCollider> trigger = block({0, 0, 10}, {3, 3, 3});
    trigger->setTrigger(true);
    Physics::sync();

    struct Ray {
        Vec3 origin, direction;
        float length;
        size_t buffer;
    };
    const Ray rays[] = {{{0, 0, 0}, Vec3::forward(), 30, 16}, {{0.2f, 0.1f, 0}, Vec3::forward(), 30, 16},
                        {{2, 0, 0}, Vec3::forward(), 30, 16}, {{0, 0, 0}, Vec3::forward(), 30, 2},
                        {{-2, 0, 0}, {0, -0.05f, 1}, 30, 16}, {{0, 3, 8}, Vec3::down(), 5, 16},
                        {{0.5f, 0, 1}, {0.3f, 0, 1}, 12, 16}};
    Physics::NearbyStatics nearby(4), standing(4), keeping(4, Physics::NearbyStatics::Leaves::Keep);
    int leftOut = 0, floorHits = 0;
    const auto same = [&](const char* when) {
        for (size_t index = 0; index < std::size(rays); ++index) {
            const Ray& ray = rays[index];
            SCOPED_TRACE(testing::Message() << when << ", ray " << index);
            std::array<RayHit, 16> whole, near;
            const auto wholeHits = std::span(whole).first(ray.buffer), nearHits = std::span(near).first(ray.buffer);
            const int count = Physics::raycastAll(ray.origin, ray.direction, wholeHits, ray.length,
                                                  Physics::kDefaultMask, Triggers::Ignore);
            ASSERT_EQ(Physics::raycastAll(ray.origin, ray.direction, nearHits, ray.length, Physics::kDefaultMask,
                                          Triggers::Ignore, nearby),
                      count);
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(near[i].collider, whole[i].collider) << i;
                EXPECT_EQ(near[i].distance, whole[i].distance) << i;
                EXPECT_EQ(near[i].body, whole[i].body) << i;
            }
            // With the leaves of the floor's tree kept round them: the same triangles, to the bit.
            std::array<RayHit, 16> leaves;
            ASSERT_EQ(Physics::raycastAll(ray.origin, ray.direction, std::span(leaves).first(ray.buffer), ray.length,
                                          Physics::kDefaultMask, Triggers::Ignore, keeping),
                      count);
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(leaves[i].collider, whole[i].collider) << i;
                EXPECT_EQ(leaves[i].distance, whole[i].distance) << i;
                EXPECT_EQ(leaves[i].triangle, whole[i].triangle) << i;
                floorHits += whole[i].triangle >= 0;
                EXPECT_TRUE(leaves[i].point == whole[i].point && leaves[i].normal == whole[i].normal) << i;
            }
            // Among the static world alone: the whole town's static hits, the crate left out, where no body could
            // have taken one's place in the buffer.
            std::array<RayHit, 16> still;
            const int stillCount =
                Physics::raycastAllStatics(ray.origin, ray.direction, std::span(still).first(ray.buffer), ray.length,
                                           Physics::kDefaultMask, Triggers::Ignore, standing);
            std::vector<RayHit> wholeStill;
            for (const RayHit& found : std::span(whole).first(size_t(count)))
                if (!found.body) wholeStill.push_back(found);
            leftOut += count - int(wholeStill.size());
            if (count == int(ray.buffer) && wholeStill.size() < size_t(count)) continue;
            ASSERT_EQ(stillCount, int(wholeStill.size()));
            for (size_t i = 0; i < wholeStill.size(); ++i) {
                EXPECT_EQ(still[i].collider, wholeStill[i].collider) << i;
                EXPECT_EQ(still[i].distance, wholeStill[i].distance) << i;
                EXPECT_TRUE(still[i].point == wholeStill[i].point && still[i].normal == wholeStill[i].normal) << i;
                EXPECT_FALSE(still[i].body) << i;
            }
        }
    };
    same("at first");
    same("again");
    const Ref<BoxCollider> added = block({0, 0, 1.5f}, {2, 1, 0.2f});
    Physics::sync();
    same("with a block put in their way");
    destroyNow(added->object());
    Physics::sync();
    same("with the block gone");
    EXPECT_GT(leftOut, 0) << "a ray passed the crate by";
    EXPECT_GT(floorHits, 0) << "a ray met the floor's triangles";
}

} // namespace
