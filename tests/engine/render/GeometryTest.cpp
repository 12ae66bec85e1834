/*
 * Checks the geometry behind a picture largely by asking one question in two ways and demanding
 * the same answer: a point projected and brought back, a bound and the pixels drawn there, a
 * renderer used for a while and one just made. The tests work on the camera and picture of the
 * RenderTest fixture, placing objects, changing transforms or camera settings, and calling shoot()
 * before they read pixels. Many positions rely on the fixture's camera starting at (0, 0, -10) and
 * looking along +z. The skinned mesh tests depend on the order of their questions, because a
 * renderer keeps bounds from one question to the next.
 */
#include "RenderTest.h"

#include "engine/render/Frustum.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

using GeometryTest = RenderTest;

TEST_F(GeometryTest, PrimitivesFaceOutwardsAlsoWhenAppendedMirrored) {
    using namespace primitives;
    for (const Asset<Mesh>& mesh : {cube(), sphere(), cylinder(), capsule(), quad(), plane()}) {
        MeshData data = mesh->data();
        // A scale of -2 along x mirrors the mesh, which reverses the winding of its triangles.
        // Unless append turns the corners round again, the appended half would face inwards and
        // fail the check below.
        data.append(mesh->data(), Mat4::scale({-2, 1, 1}));
        const std::vector<uint32_t>& indices = data.triangles();
        for (size_t i = 0; i < indices.size(); i += 3) {
            const Vec3 corner = data.positions[indices[i]];
            // The cross product of two edges points to the side the winding faces and is as long
            // as twice the triangle's area. Its dot product with the corner's normal is therefore
            // negative for a triangle turned inwards, and about zero for one without area, which
            // the small tolerance lets pass.
            const Vec3 area = cross(data.positions[indices[i + 1]] - corner, data.positions[indices[i + 2]] - corner);
            ASSERT_GE(dot(area, data.normals[indices[i]]), -1e-7f) << mesh->name();
        }
    }
    EXPECT_TRUE(isNear(cylinder()->bounds().size(), {1, 2, 1}));
}

TEST_F(GeometryTest, ScreenAndWorldAgreeWithNothingDrawn) {
    camera->transform()->setPose({3, 2, 1}, Quat::euler(20, 70, 5));
    // Only the right half of the picture is used, so a conversion that forgets the viewport's
    // offset lands too far left. The point lies 1 to the right, 2 up and 8 ahead in the camera's
    // own space, hence right of and above the middle of that half.
    camera->viewport = {0.5f, 0, 0.5f, 1};
    const Vec3 point = camera->transform()->transformPoint({1, 2, 8});
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        const Vec3 pixel = camera->worldToScreen(point);
        EXPECT_GT(pixel.x, 120);
        EXPECT_GT(pixel.y, 60);
        // The way back needs the whole pixel, because its z carries the depth that x and y alone
        // can't give.
        EXPECT_TRUE(isNear(camera->screenToWorld(pixel), point));
        const Ray ray = camera->screenRay(pixel.xy());
        // The distance is measured from the ray's own origin, not from the camera, so the check
        // holds for both projections wherever each starts its rays.
        EXPECT_TRUE(isNear(ray.at(distance(ray.origin, point)), point));
    }

    const Ref<MeshRenderer> cube = placeCube(Color::red(), point);
    EXPECT_TRUE(cube->isVisible());
    camera->transform()->rotate(Quat::euler(0, 180, 0));
    EXPECT_FALSE(cube->isVisible());
}

TEST_F(GeometryTest, WhetherSomethingIsSeenFollowsEachChangeOfTheCamera) {
    // Off to the right of the view's axis, so that a narrower view leaves it out.
    const Ref<MeshRenderer> cube = placeCube(Color::red(), {2.5f, 0, 0});
    // Both are copies taken before any change. The pose has to be saved as well because restoring
    // the settings doesn't move the transform back.
    const CameraSettings settings = camera->settings();
    const Pose pose = camera->transform()->pose();
    // Each change must hide the cube by itself. The cube is 10 ahead of the camera, so a far plane
    // at 5 ends before it and a near plane at 11 begins behind it, while moving the camera to z =
    // 20 leaves it at the camera's back.
    const std::pair<const char*, std::function<void(Camera&)>> changes[] = {
        {"turned", [](Camera& c) { c.transform()->rotate(Quat::euler(0, 180, 0)); }},
        {"moved past it",
         [](Camera& c) {
             c.transform()->setPosition({0, 0, 20});
         }},
        {"narrower", [](Camera& c) { c.fieldOfView = 10; }},
        {"nearer far plane", [](Camera& c) { c.farPlane = 5; }},
        {"farther near plane", [](Camera& c) { c.nearPlane = 11; }},
        {"other layers", [](Camera& c) { c.layerMask = Layers::bit(5); }},
        {"a narrow aspect", [](Camera& c) { c.fixedAspect = 0.3f; }},
        {"a shifted lens",
         [](Camera& c) {
             c.lensShift = {2, 0};
         }},
        {"orthographic",
         [](Camera& c) {
             c.orthographic = true;
             c.orthographicSize = 1;
         }},
    };
    for (const auto& [what, change] : changes) {
        // Asked at the start of each round, this also proves that undoing the previous change was
        // noticed. An answer kept from the hidden state would fail here, naming the change about
        // to be made rather than the one before.
        ASSERT_TRUE(cube->isVisible()) << what;
        change(*camera);
        EXPECT_FALSE(cube->isVisible()) << what;
        camera->settings() = settings;
        camera->transform()->setPose(pose.position, pose.rotation);
    }
    // The loop checks a restored camera only when the next round starts, so the last change needs
    // this check of its own.
    EXPECT_TRUE(cube->isVisible());
}

TEST_F(GeometryTest, AShiftedLensDrawsWhatItLooksAtOffTheMiddleAndPicksItThere) {
    const Ref<MeshRenderer> cube = placeCube(Color::red(), {0, 0, 0}, Vec3::one() * 0.6f);
    camera->lensShift = {0, 0.6f};
    // The axis point is drawn a fifth of the height above the middle, and nothing is drawn in the middle.
    const Vec3 place = camera->worldToViewport({0, 0, 0});
    // The shift counts in halves of the picture: 0.5 + 0.6 / 2 = 0.8 of the height, while x stays
    // at 0.5.
    EXPECT_NEAR(place.x, 0.5f, 1e-5f);
    EXPECT_NEAR(place.y, 0.8f, 1e-5f);
    shoot();
    EXPECT_TRUE(looksLike(picture.sample(0.5f, 0.8f), Color::red()));
    EXPECT_TRUE(looksLike(picture.sample(0.5f, 0.5f), Color::black()));
    // The way back has to undo the shift: the ray through 0.8 runs straight ahead, and at depth
    // 10, the camera's distance from the origin, the same place gives the origin again.
    const Ray ray = camera->viewportRay({0.5f, 0.8f});
    EXPECT_TRUE(isNear(ray.direction.normalized(), Vec3::forward(), 1e-4f));
    EXPECT_TRUE(isNear(camera->viewportToWorld({0.5f, 0.8f, 10}), Vec3(0, 0, 0), 1e-4f));
    EXPECT_TRUE(cube->isVisible());
    // Far enough below the axis to leave the unshifted view, yet inside the shifted one.
    cube->transform()->setPosition({0, -6.5f, 0});
    // With the axis at 0.8 of the height, the view reaches 0.8 of a picture below it instead of
    // 0.5. Culling must use the shifted view, or things would vanish while still in the picture.
    EXPECT_TRUE(cube->isVisible());

    // The sky follows the shift: each height of the picture shows the sky of its own direction.
    cube->object()->setActive(false);
    camera->background = Background::Sky;
    camera->lensShift = {};
    shoot();
    // A copy, because the next shoot() replaces the picture it is compared with.
    const Image plain = picture;
    // Guards the comparison below: if the sky had one colour at all heights, it would pass
    // whatever the shift did.
    ASSERT_FALSE(looksLike(plain.sample(0.5f, 0.95f), plain.sample(0.5f, 0.4f), 0.03f)) << "a sky without a gradient";
    camera->lensShift = {0, 0.6f};
    shoot();
    // The shift moves the sky up by 0.6 / 2 = 0.3 of the height, so 0.4 shows what was at 0.1, and
    // 0.95 what was at 0.65.
    for (const float v : {0.4f, 0.7f, 0.95f})
        EXPECT_TRUE(looksLike(picture.sample(0.5f, v), plain.sample(0.5f, v - 0.3f), 0.02f)) << v;
}

TEST_F(GeometryTest, BakingBoundsAndThePictureAgreeOnASkinnedPose) {
    // The mesh is edited below, so it has to be a copy: the other tests use the same cube.
    const Asset<Mesh> mesh = primitives::cube()->copy();
    MeshData& data = mesh->edit();
    // The first braces hold bone indices, the second their weights: each vertex follows bones 0
    // and 1 by half.
    data.boneWeights.assign(data.positions.size(), {{0, 1}, {0.5f, 0.5f}});
    data.bindPoses = {Mat4::identity(), Mat4::translate({0, -1, 0})};
    data.blendShapes = {{"Lift", std::vector(data.positions.size(), Vec3(0, 4, 0))}};
    const Ref<SkinnedMeshRenderer> body = SceneObject::create("Body")->add<SkinnedMeshRenderer>();
    const Ref<Transform> bone = SceneObject::create("Bone", body)->transform();
    body->setMesh(mesh);
    body->setMaterial(Material::unlit("Red", Color::red()));
    body->setBones({body->transform(), bone});
    body->transform()->setPosition({-1, 0, 0});
    bone->setLocalPosition({8, 1, 0});
    body->setBlendShapeWeight(mesh->blendShapeIndex("Lift"), 50);

    // Traced for the cube's middle: the blend shape at 50 of 100 lifts it by half of 4, to (0, 2,
    // 0). Bone 0, the body, carries it to (-1, 2, 0). Bone 1 stands at (7, 1, 0) in the world and
    // its bind pose takes 1 off y, which gives (7, 2, 0). Half of each is (3, 2, 0).
    const Vec3 expected(3, 2, 0);
    Mesh baked;
    body->bake(baked);
    // The baked mesh is in the body's own space and needs its transform to compare with a world
    // position, whereas bounds() is in world space already.
    EXPECT_TRUE(isNear(body->transform()->transformPoint(baked.bounds().center), expected));
    EXPECT_TRUE(body->bounds().contains(expected));
    shoot();
    EXPECT_TRUE(looksLike(seenAt(expected), Color::red()));
}

// The pose's bounds are kept between questions, so each kind of move must still be seen: a bone's own, its
// parent's, the model's, a bone gone, new bones and an edited mesh.
TEST_F(GeometryTest, ASkinnedMeshsBoundsFollowEveryMoveOfItsBones) {
    const Asset<Mesh> mesh = primitives::cube()->copy();
    MeshData& data = mesh->edit();
    data.boneWeights.assign(data.positions.size(), {{0, 1}, {0.5f, 0.5f}});
    data.bindPoses = {Mat4::identity(), Mat4::identity()};
    const Ref<SkinnedMeshRenderer> body = SceneObject::create("Body")->add<SkinnedMeshRenderer>();
    const Ref<Transform> arm = SceneObject::create("Arm", body)->transform();
    Ref<Transform> hand = SceneObject::create("Hand", arm)->transform();
    body->setMesh(mesh);
    body->setBones({body->transform(), hand});
    // A renderer made afresh for each look, where the body is, has nothing kept.
    const auto fresh = [&] {
        const Ref<SkinnedMeshRenderer> other = SceneObject::create("Other", body)->add<SkinnedMeshRenderer>();
        other->setMesh(mesh);
        other->setBones(body->bones());
        const Bounds bounds = other->bounds();
        destroyNow(other->object());
        return bounds;
    };
    const auto same = [&](const char* after) {
        // Asking the body each time also renews what it keeps, so the next move is tested against
        // bounds that have just become outdated. The centres and extents must match exactly, not
        // nearly.
        const Bounds kept = body->bounds(), expected = fresh();
        EXPECT_EQ(kept.center, expected.center) << after;
        EXPECT_EQ(kept.extents, expected.extents) << after;
    };
    same("at first");
    hand->setLocalPosition({2, 0, 0});
    same("the hand moved");
    // The hand's local position stays as it was, yet the turn swings it from 2 along x to 2 along
    // z. Watching the bones' own values alone would miss this.
    arm->setLocalRotation(Quat::euler(0, 90, 0));
    same("the arm turned");
    body->transform()->setPosition({0, 3, 0});
    same("the body moved");
    // The bone list still has the slot of the destroyed hand, so both renderers must cope with a
    // missing bone and in the same way.
    destroyNow(hand->object());
    same("the hand gone");
    hand = SceneObject::create("New hand", body)->transform();
    hand->setLocalPosition({0, 0, 5});
    body->setBones({body->transform(), hand});
    same("new bones");
    // No transform changes here: the vertices alone spread to twice the size, so the kept bounds
    // must also depend on the mesh's edits.
    for (Vec3& position : mesh->edit().positions) position *= 2;
    same("the mesh edited");
}

// Out of view, while no bone moves against what they all hang from, a box sure to hold the pose comes from the bounds
// last worked out, carried along by the whole model's move: it holds the bounds a fresh look finds and tells what is
// out of view as that look does; any other move, or a pose seen, gives none.
TEST_F(GeometryTest, ASkinnedMeshOutOfViewMovedAsAWholeIsHeldToItsLastBoundsCarriedAlong) {
    const Asset<Mesh> mesh = primitives::cube()->copy();
    MeshData& data = mesh->edit();
    data.boneWeights.assign(data.positions.size(), {{0, 1}, {0.5f, 0.5f}});
    data.bindPoses = {Mat4::identity(), Mat4::identity()};
    // The common parent of the body and its bones. Moving it moves the whole model without moving
    // any bone against another, the one kind of move the kept bounds may be carried through.
    const Ref<SceneObject> rider = SceneObject::create("Rider");
    const Ref<SkinnedMeshRenderer> body = SceneObject::create("Body", rider)->add<SkinnedMeshRenderer>();
    const Ref<Transform> hips = SceneObject::create("Hips", rider)->transform();
    const Ref<Transform> hand = SceneObject::create("Hand", hips)->transform();
    body->setMesh(mesh);
    body->setMaterial(Material::unlit("Red", Color::red()));
    body->setBones({hips, hand});
    hand->setLocalPosition({1.5f, 0.5f, 0});
    const auto fresh = [&](auto&& ask) {
        const Ref<SkinnedMeshRenderer> other = SceneObject::create("Other", rider)->add<SkinnedMeshRenderer>();
        other->setMesh(mesh);
        other->setBones(body->bones());
        const auto answer = ask(*other);
        destroyNow(other->object());
        return answer;
    };
    const auto carried = [&](const Pose& place, bool seen) {
        rider->transform()->setPose(place.position, place.rotation);
        // This has to come before isVisible(), which works out the pose and would replace or drop
        // the kept bounds being tested. The exact bounds come from another renderer for the same
        // reason.
        const std::optional<Bounds> held = body->heldWithin();
        ASSERT_TRUE(held) << place.position.x << " " << place.position.z;
        const Bounds exact = fresh([](const SkinnedMeshRenderer& r) { return r.bounds(); });
        // Holding both opposite corners means holding the whole box. The carried box may be
        // larger, since turning a box and boxing it again can only keep or widen it.
        EXPECT_TRUE(held->contains(exact.min()) && held->contains(exact.max())) << place.position.x;
        EXPECT_EQ(body->isVisible(), seen) << place.position.x << " " << place.position.z;
        EXPECT_EQ(fresh([](const SkinnedMeshRenderer& r) { return r.isVisible(); }), seen) << place.position.x;
    };
    rider->transform()->setPosition({0, 0, -30}); // behind the camera
    EXPECT_FALSE(body->heldWithin()) << "nothing worked out yet";
    // The first look works out the bounds and, finding them out of view, leaves them to be carried
    // to the places below.
    EXPECT_FALSE(body->isVisible());
    for (const Pose& place : {Pose{{0, 0, -30}, Quat::identity()}, Pose{{-40, 0, 5}, Quat::euler(0, 200, 30)},
                              Pose{{2, 5, -60}, Quat::euler(10, 70, 0)}, Pose{{60, -3, 0}, Quat::euler(0, 45, 0)}})
        carried(place, false);
    // Bounds are still held on arrival, since the last place was out of view. It is the look
    // inside this call, finding the model seen, that drops them.
    carried({{3, 1, 20}, Quat::euler(10, 70, 0)}, true);
    EXPECT_FALSE(body->heldWithin()) << "seen, nothing is kept";

    rider->transform()->setPose({0, 0, -30}, Quat::identity());
    EXPECT_FALSE(body->isVisible());
    hand->setLocalPosition({1.5f, 0.6f, 0});
    EXPECT_FALSE(body->heldWithin()) << "a bone moved";
    EXPECT_FALSE(body->isVisible());
    // Being found out of view again has brought new bounds, so the next check fails only through
    // the change of parent.
    ASSERT_TRUE(body->heldWithin());
    hand->setParent(rider->transform());
    EXPECT_FALSE(body->heldWithin()) << "a bone hangs elsewhere";
    EXPECT_FALSE(body->isVisible());
    ASSERT_TRUE(body->heldWithin());
    // The same two bones in swapped slots: a check that only asked whether the set of bones had
    // changed would miss it.
    body->setBones({hand, hips});
    EXPECT_FALSE(body->heldWithin()) << "other bones";
}

// A model well in view is found seen by its broadest bone's box alone, so everywhere the answer must be the one that a
// box of its whole pose gives: across the picture's edges where only a hand reaches in, the draw distance and the
// distance where it is too small to draw.
TEST_F(GeometryTest, ASkinnedMeshIsSeenWhereABoxOfItsWholePoseIs) {
    const Asset<Mesh> mesh = Mesh::create("Rider");
    MeshData& data = mesh->edit();
    data.append(primitives::cube()->data(), Mat4::scale({1, 2, 1}));
    // Vertices before this index belong to the torso and hang wholly on slot 0, the hips; those
    // after it belong to the small hand on slot 1.
    const size_t torso = data.positions.size();
    data.append(primitives::cube()->data(), Mat4::scale(Vec3::one() * 0.3f));
    for (size_t i = 0; i < data.positions.size(); ++i)
        data.boneWeights.push_back({{uint8_t(i < torso ? 0 : 1), 0}, {1, 0}});
    data.bindPoses = {Mat4::identity(), Mat4::identity()};
    const Asset<Material> red = Material::unlit("Red", Color::red());
    const Ref<SceneObject> rider = SceneObject::create("Rider");
    const Ref<SkinnedMeshRenderer> body = SceneObject::create("Body", rider)->add<SkinnedMeshRenderer>();
    const Ref<Transform> hips = SceneObject::create("Hips", rider)->transform();
    const Ref<Transform> hand = SceneObject::create("Hand", hips)->transform();
    hips->setLocalPosition({0.6f, 0.9f, 0.3f});
    body->setMesh(mesh);
    body->setMaterial(red);
    body->setBones({hips, hand});
    // A plain box where the pose's bounds are, with the same material and limits.
    const Ref<MeshRenderer> whole = place(primitives::cube(), red, {});
    // The farthest sweep ends at z = 300 + 79 * 3.7 = 592.3, so the far plane stays out of it and
    // size alone decides there.
    camera->farPlane = 1000;

    struct Sweep {
        const char* what;
        Vec3 from, step;
        int steps;
        float drawDistance;
    };
    for (const Sweep& sweep : {Sweep{"across the picture", {-30, 0, 10}, {0.37f, 0.05f, 0}, 160, math::kInfinity},
                               Sweep{"up through the picture", {2, -25, 15}, {0.02f, 0.31f, 0}, 160, math::kInfinity},
                               Sweep{"past the draw distance", {1, 0, 5}, {0, 0, 0.53f}, 120, 40},
                               Sweep{"too small to draw", {0, 0, 300}, {0, 0, 3.7f}, 80, math::kInfinity}}) {
        body->setDrawDistance(sweep.drawDistance);
        whole->setDrawDistance(sweep.drawDistance);
        int seen = 0;
        for (int i = 0; i < sweep.steps; ++i) {
            // The model turns 17 degrees a step while hips and hand swing, so the edges are met in
            // many different poses.
            rider->transform()->setPose(sweep.from + sweep.step * float(i), Quat::euler(0, 17.f * i, 0));
            hips->setLocalRotation(Quat::euler(0, 0, 40 * std::sin(0.2f * i)));
            hand->setLocalPosition({1.4f, 0.8f * std::sin(0.3f * i), 0.5f});
            const Bounds pose = body->bounds();
            // The unit cube, moved to the centre and scaled to the size of the pose's bounds,
            // fills exactly that box.
            whole->transform()->setPosition(pose.center);
            whole->transform()->setLocalScale(pose.size());
            ASSERT_EQ(body->isVisible(), whole->isVisible()) << sweep.what << ", step " << i;
            seen += body->isVisible();
        }
        // Agreement proves little if a sweep never crosses its limit, so each must have more than
        // 5 steps seen and more than 5 unseen.
        EXPECT_GT(seen, 5) << sweep.what;
        EXPECT_LT(seen, sweep.steps - 5) << sweep.what;
    }
    // A box of no number says nothing: it is left to the whole pose.
    const Frustum lens(Mat4::perspective(60, 1, 0.3f, 100));
    EXPECT_TRUE(lens.reachesInto(Bounds({0, 0, 10}, Vec3::one()), 0.01f));
    // The box differs from the one above only in its NaN centre, and comparisons with NaN are
    // false, so a test written as "not outside" would wrongly accept it.
    EXPECT_FALSE(lens.reachesInto(Bounds({0, std::nanf(""), 10}, Vec3::one()), 0.01f));
}

TEST_F(GeometryTest, ASkinnedMeshIsDrawnByTheBoneSlotsItFills) {
    // Each vertex hangs on the moved bone through one slot, the others weighing nothing: the program reads no fewer
    // slots than the last that weighs.
    struct Case {
        BoneWeights weights;
        int slots;
    };
    // The unused slots before the weighing one name bone 0 with no weight, so reading too few
    // slots would lose the moved bone's pull. The count follows the last slot that weighs, not how
    // many weigh: the third case has one weight and still needs 3.
    const Case cases[] = {
        {{{1}, {1}}, 1},
        {{{0, 1}, {0.25f, 0.75f}}, 2},
        {{{0, 0, 1}, {0, 0, 1}}, 3},
        {{{0, 0, 0, 1}, {0, 0, 0, 1}}, 4},
    };
    for (const Case& c : cases) {
        const Asset<Mesh> mesh = primitives::cube()->copy();
        MeshData& data = mesh->edit();
        data.boneWeights.assign(data.positions.size(), c.weights);
        data.bindPoses = {Mat4::identity(), Mat4::identity()};
        EXPECT_EQ(mesh->bonesPerVertex(), c.slots);
        const Ref<SkinnedMeshRenderer> body = SceneObject::create("Body")->add<SkinnedMeshRenderer>();
        const Ref<Transform> bone = SceneObject::create("Bone", body)->transform();
        body->setMesh(mesh);
        body->setMaterial(Material::unlit("Red", Color::red()));
        body->setBones({body->transform(), bone});
        bone->setLocalPosition({2, 0, 0});
        shoot();
        // Bone 0 stays at the middle: a quarter of the second case's weight leaves it half a metre short.
        const Vec3 expected = c.slots == 2 ? Vec3(1.5f, 0, 0) : Vec3(2, 0, 0);
        EXPECT_TRUE(looksLike(seenAt(expected), Color::red())) << c.slots;
        EXPECT_FALSE(looksLike(seenAt({0, 0, 0}), Color::red())) << c.slots;
        // Hidden, or this cube would still be in the next case's picture.
        body->object()->setActive(false);
    }
    EXPECT_EQ(primitives::cube()->bonesPerVertex(), 0);
}

TEST_F(GeometryTest, ALineFacesTheCameraAndATrailLeavesGapsAndFades) {
    const Ref<LineRenderer> line = SceneObject::create("Line")->add<LineRenderer>();
    line->positions = {{-4, 3, 0}, {4, 3, 0}};
    line->setMaterial(Material::unlit("One-sided", Color::green()));

    const Ref<TrailRenderer> trail = SceneObject::create("Trail")->add<TrailRenderer>();
    trail->lifetime = 1;
    for (int x = -4; x <= 4; ++x) {
        // Set before the move and the frame, so it holds for the point at this x. Emission is off
        // at -1, 0 and 1, which leaves a gap between the stretches ending at -2 and starting at 2;
        // 0.5 is sampled inside it.
        trail->emitting = std::abs(x) > 1;
        trail->transform()->setPosition({x, 0, 0});
        frame();
    }
    shoot();
    EXPECT_TRUE(looksLike(seenAt({0, 3, 0}), Color::green()));
    EXPECT_GT(seenAt({-3, 0, 0}).g, 0.8f);
    EXPECT_LT(seenAt({0.5f, 0, 0}).g, 0.05f);
    EXPECT_GT(seenAt({3, 0, 0}).g, 0.8f);
    // Emission stops first, so no new points replace the old while 1.1 seconds outlast the
    // lifetime of 1.
    trail->emitting = false;
    run(1.1);
    EXPECT_EQ(trail->pointCount(), 0);
}

TEST_F(GeometryTest, TheEnvironmentBelongsToItsScene) {
    Scenes::define("Foggy", [] { Environment::current().fog.enabled = true; });
    // This scene says nothing of fog, so finding it off shows that loading starts from a new
    // environment instead of inheriting the last one.
    Scenes::define("Clear", [] {});
    Scenes::loadNow("Foggy");
    EXPECT_TRUE(Environment::current().fog.enabled);
    Scenes::loadNow("Clear");
    EXPECT_FALSE(Environment::current().fog.enabled);
}

} // namespace
