/*
 * Checks what happens where shapes touch: sliding over seams, stopping at thin walls, combining
 * materials, and reporting contacts and triggers. Most scenes hang a Witness on a body or
 * collider; it counts the reports and can call back into the test, which gathers the worst value
 * over a run. Loops over roads, walls, filters or hooks call restart() first, because some cases
 * change global physics settings that must not leak into the next one.
 */
#include "PhysicsTest.h"

namespace {

using ContactTest = PhysicsTest;

// Taking the minimum lets the zero friction win whatever the other surface has, so a slider's loss
// of speed can't be blamed on friction.
Asset<PhysicsMaterial> ice() {
    const Asset<PhysicsMaterial> material = PhysicsMaterial::create("Ice", 0);
    material->frictionCombine = Combine::Minimum;
    return material;
}

// The capsule lies along Z, the direction of travel in the sliding tests. It gets no body here;
// callers add one.
Ref<Collider> lyingCapsule(Vec3 position) {
    const Ref<CapsuleCollider> capsule = objectAt("Capsule", position)->add<CapsuleCollider>();
    capsule->setAxis(CapsuleCollider::Axis::Z);
    return capsule;
}

TEST_F(ContactTest, NothingTripsOnTheSeamsOfAKilometreOfRoad) {
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"one mesh",
         [] {
             // The same strip as the next road, in one piece: 520 cells of 2 m make 1040 m from z
             // = -10, with the seams being edges inside the mesh.
             sheet({-30, 0, -10}, 30, 520, 2);
         }},
        {"many meshes",
         [] {
             // Each sheet is 4 * 5 = 20 m long and starts where the last one ends, so 52 of them
             // also make 1040 m. Here the seams lie between separate colliders.
             for (int i = 0; i < 52; ++i) sheet({-30, 0, i * 20 - 10}, 12, 4, 5);
         }},
        {"boxes",
         [] {
             for (int i = 0; i < 105; ++i) block({0, -0.5f, i * 10}, {60, 1, 10});
         }},
    };
    const std::function<Ref<Collider>(Vec3)> sliders[] = {
        lyingCapsule,
        [](Vec3 at) {
            return block(at, {1.8f, 1, 4});
        },
        [](Vec3 at) { return objectAt("Ball", at)->add<SphereCollider>(); }};

    for (const auto& [name, buildRoad] : roads) {
        for (const auto& buildSlider : sliders) {
            restart();
            buildRoad();
            const Ref<Collider> slider = buildSlider({-5, 0.5f, 0});
            SCOPED_TRACE(slider->typeName() + " on " + name);
            slider->setMaterial(ice());
            const Ref<RigidBody> body = slider->add<RigidBody>();
            body->setMass(200);
            // The slow sideways drift takes the slider over lengthwise seams as well. In 1250
            // steps of 0.02 s, or 25 s, it goes 0.4 * 25 = 10 m across and 40 * 25 = 1000 m along.
            body->setVelocity({0.4f, 0, 40});

            float worstKick = 0;
            float worstTilt = 0;
            const Ref<Witness> witness = body->add<Witness>();
            witness->whenTouched = [&](const Contact& contact) {
                for (const ContactPoint& point : contact.points)
                    worstTilt = std::max(worstTilt, distance(point.normal, Vec3::up()));
            };
            for (int i = 0; i < 1250; ++i) {
                step();
                // Gravity pulls down, so an upward speed on a flat road can only come from a
                // contact that pushed wrongly.
                worstKick = std::max(worstKick, body->velocity().y);
            }
            EXPECT_LT(worstKick, 0.02f);
            EXPECT_LT(worstTilt, 1e-4f);
            // At least one report a step on average. A slider that hopped off the road could pass
            // the other limits but would fall short here.
            EXPECT_GE(witness->begins + witness->stays, 1250);
            EXPECT_TRUE(isNear(body->position(), {5, 0.5f, 1000}, 0.05f));
        }
    }
}

TEST_F(ContactTest, ARoadThatRisesAndFallsOnlyPushesUpwards) {
    for (const bool isBox : {false, true}) {
        restart();
        const Ref<MeshCollider> road = sheet({-20, 0, -10}, 20, 350, 2);
        // Vertices count from the sheet's corner at z = -10, so subtracting 10 gives world Z and a
        // height of 0 at the start. The mesh is edited after its collider was made, which
        // therefore has to follow the change.
        for (Vec3& position : road->mesh()->edit().positions) position.y = 1 - std::cos((position.z - 10) / 25);
        const Ref<Collider> slider =
            isBox ? Ref<Collider>(block({0, 0.5f, 0}, {1.8f, 1, 4})) : lyingCapsule({0, 0.5f, 0});
        slider->setMaterial(ice());
        const Ref<RigidBody> body = slider->add<RigidBody>();
        // On a crest the road curves away at 30² / 25² = 1.44 m/s², well below gravity, so the
        // slider should stay in contact.
        body->setVelocity({0, 0, 30});

        float leastUpright = 1;
        body->add<Witness>()->whenTouched = [&](const Contact& contact) {
            for (const ContactPoint& point : contact.points) leastUpright = std::min(leastUpright, point.normal.y);
        };
        simulate(20);
        // The steepest slope is 1/25 = 0.04, whose normal has a Y of about 0.9992. Anything much
        // lower has come from an edge and not from a face.
        EXPECT_GT(leastUpright, 0.998f) << slider->typeName();
        // Level ground would give 30 * 20 = 600 m. Riding 1 m above the start on average costs
        // about 0.33 m/s, which leaves some 593 m.
        EXPECT_NEAR(body->position().z, 592, 4) << slider->typeName();
    }
}

TEST_F(ContactTest, TumblingShapesNeitherGainEnergyNorLeaveARoughBowl) {
    const Ref<MeshCollider> bowl = sheet({-15, 0, -15}, 40, 40, 0.75f);
    // The fixed seed repeats the same bumps, sizes and rotations. An extra draw from it shifts the
    // ones that follow.
    Rng rng(7);
    for (Vec3& position : bowl->mesh()->edit().positions)
        position.y = (position - Vec3(15, 0, 15)).lengthSquared() / 20 + rng.range(0.0f, 0.15f);
    const auto anyOf = [&](float size) {
        return Vec3(rng.range(0.1f, size), rng.range(0.1f, size), rng.range(0.1f, size));
    };
    std::vector<Ref<RigidBody>> bodies;
    for (int i = 0; i < 60; ++i) {
        // The integer divisions lay out 5 columns, 4 rows and 3 layers, 3 m apart. Body 45 gets
        // column 0, row 1 and layer 2, hence (-6, 13, -1). A box is at most 2.6 m from corner to
        // corner, so boxes start clear of each other at any rotation.
        const Vec3 at(i % 5 * 3 - 6, 7 + i / 20 * 3, i / 5 % 4 * 3 - 4);
        bodies.push_back(i % 2 ? crate(at, anyOf(1.5f)) : lyingCapsule(at)->add<RigidBody>());
        bodies.back()->setRotation(Quat::euler(anyOf(360)));
        bodies.back()->setAngularDamping(0.5f);
    }
    float fastest = 0;
    for (int i = 0; i < 750; ++i) {
        step();
        for (const Ref<RigidBody>& body : bodies) fastest = std::max(fastest, body->velocity().length());
    }
    // Falling 13 m from the top layer gives about 16 m/s, so 18 leaves a little room but catches
    // energy made by the collisions.
    EXPECT_LT(fastest, 18);
    for (const Ref<RigidBody>& body : bodies) {
        // The bowl's smooth height is r² / 20 and its bumps only add to that, so a centre below it
        // has sunk through.
        EXPECT_GT(body->position().y, body->position().flat().lengthSquared() / 20);
        EXPECT_LT(body->velocity().length(), 0.1f);
    }
}

TEST_F(ContactTest, AKerbIsNotASeam) {
    sheet({-10, 0, -10}, 10, 10, 2);
    block({0, 0.06f, 4}, {10, 0.12f, 2});
    const Ref<RigidBody> body = crate({0, 0.5f, 0});
    // Without rotation the crate can't tip over the 0.12 m kerb and has to stop dead against it.
    body->setFrozen(Freeze::Rotation);
    body->setVelocity({0, 0, 8});
    simulate(2);
    // The kerb begins at z = 3 and the crate reaches 0.5 m ahead of its centre, so it stops at
    // 2.5. Smoothing over seams must not swallow a real edge such as this.
    EXPECT_TRUE(isNear(body->position(), {0, 0.5f, 2.5f}, 0.03f));
}

TEST_F(ContactTest, AThinWallStopsAnySpeedAndReportsTheWholeBlow) {
    const std::function<Ref<Collider>()> walls[] = {[] {
                                                        return block({0, 0, 10}, {8, 8, 0.02f});
                                                    },
                                                    [] {
                                                        const Ref<MeshCollider> wall = sheet({-4, -4, 10}, 5, 5, 1.7f);
                                                        // The turn stands the sheet up, its Z side pointing
                                                        // upwards and its upper face looking back at the
                                                        // oncoming body.
                                                        wall->transform()->setEulerAngles({-90, 0, 0});
                                                        return wall;
                                                    }};
    // Built before the body sets off, or once it has gathered the static shapes round its way, within their reach.
    for (const bool late : {false, true}) {
        for (const auto& buildWall : walls) {
            for (const float speed : {10.0f, 80.0f}) {
                // However the wall falls between two steps.
                for (const float start : {0.0f, 0.07f, 0.085f, 0.13f, 0.9f}) {
                    restart();
                    SCOPED_TRACE(fmt::format("{} m/s from {}{}", speed, start, late ? ", the wall built late" : ""));
                    // The slow crate starts nearer so that the wall appears close ahead of it. At
                    // worst it is at 7.5 + 0.9 + 0.4 = 8.8 after two steps, its front at 9.3 and
                    // still short of the wall.
                    const float from = start + (late && speed <= 10 ? 7.5f : 0);
                    const Ref<RigidBody> body =
                        speed > 10 ? lyingCapsule({0, 0, from})->add<RigidBody>() : crate({0, 0, from});
                    body->setMass(200);
                    body->setUsesGravity(false);
                    body->setVelocity({0, 0, speed});
                    const Ref<Witness> witness = body->add<Witness>();
                    if (late) step(2);
                    const Ref<Collider> wall = buildWall();
                    const Ref<Witness> struck = wall->add<Witness>();
                    simulate(1.5f);

                    EXPECT_LT(body->position().z, 9.55f);
                    // One begin means that the blow is not split into a touch, a rebound and a
                    // second touch, which would leave the first report with part of the impulse.
                    ASSERT_EQ(witness->begins, 1);
                    // Stopping 200 kg takes 200 * speed, so 2000 at 10 m/s, and the tolerance is 2
                    // % of that. A bounce would show as a larger figure.
                    EXPECT_TRUE(isNear(witness->first.impulse, {0, 0, -200 * speed}, 4 * speed));
                    // The reported velocity is the one from before the blow, measured as the other
                    // side relative to the body, hence the minus sign.
                    EXPECT_TRUE(isNear(witness->first.relativeVelocity, {0, 0, -speed}));
                    EXPECT_TRUE(isNear(witness->firstNormal, Vec3::back()));
                    EXPECT_EQ(witness->first.otherCollider, wall);
                    EXPECT_EQ(struck->first.otherBody, body);
                    // The wall sees the same contact from its own side, so its normal is the
                    // reverse of the body's.
                    EXPECT_TRUE(isNear(struck->firstNormal, Vec3::forward()));
                }
            }
        }
    }
}

TEST_F(ContactTest, ContinuousBodiesMeetHeadOn) {
    Physics::setGravity({});
    const Ref<RigidBody> one = crate({0, 0, -10}, {1, 1, 0.3f});
    // The two close in by 2.4 m a step, eight times their thickness. The gap of 20.4 - 0.3 = 20.1
    // m takes about 8.4 steps, so they meet in the middle of one.
    const Ref<RigidBody> other = crate({0, 0, 10.4f}, {1, 1, 0.3f});
    for (const Ref<RigidBody>& body : {one, other}) {
        body->setContinuous(true);
        body->setVelocity(body->position().normalized() * -60);
    }
    simulate(1);
    EXPECT_LT(one->position().z, other->position().z);
    EXPECT_LT(one->velocity().length(), 1);
}

TEST_F(ContactTest, MaterialsCombineIntoFrictionAndBounce) {
    ground()->setMaterial(PhysicsMaterial::create("Road", 0.8f));
    const Ref<RigidBody> slider = crate({0, 0.1f, 0}, {1, 0.2f, 1});
    slider->get<Collider>()->setMaterial(PhysicsMaterial::create("Wood", 0.2f));
    slider->setVelocity({0, 0, 10});

    const Ref<SphereCollider> ball = objectAt("Ball", {5, 5.5f, 0})->add<SphereCollider>();
    ball->setMaterial(PhysicsMaterial::create("Rubber", 1, 0.5f));
    ball->material()->bounceCombine = Combine::Maximum;
    ball->add<RigidBody>();
    simulate(1.1f);
    // The expected friction is the average of 0.8 and 0.2, so the slab slows by half of gravity
    // for 1.1 s.
    EXPECT_NEAR(slider->velocity().z, 10 - 0.5f * kGravity * 1.1f, 0.1f);
    // The ball falls 5 m to a speed of 9.9 m/s in about 1.01 s. Taking the larger bounce, 0.5,
    // sends it up at about 4.95, and gravity brings that to roughly 4.1 by the end.
    EXPECT_NEAR(ball->body()->velocity().y, 4.2f, 0.5f);
}

TEST_F(ContactTest, ContactsAndTriggersBeginStayAndEnd) {
    ground();
    const Ref<BoxCollider> zone = block({0, 1, 0}, {3, 2, 3});
    zone->setTrigger(true);
    const Ref<Witness> inZone = zone->add<Witness>();
    const Ref<RigidBody> body = objectAt("Body", {0, 3, 0})->add<RigidBody>();
    // The collider sits on a child object while the Witness is on the body's own, so reports have
    // to reach the body from colliders below it.
    block({}, Vec3::one(), body);
    const Ref<Witness> witness = body->add<Witness>();
    simulate(2);
    EXPECT_EQ(witness->begins, 1);
    EXPECT_GT(witness->stays, 10);
    EXPECT_EQ(witness->ends + witness->exits, 0) << "falling asleep ends nothing";
    EXPECT_EQ(witness->enters, 1);
    // The box sinks into the zone after about 0.3 s of the 2 s, which leaves more than 80 steps
    // inside.
    EXPECT_GT(inZone->insides, 50);
    EXPECT_EQ(inZone->enters, 1) << "the static ground sets off no static trigger";

    body->setPosition({50, 10, 0});
    step();
    EXPECT_EQ(witness->ends, 1);
    EXPECT_EQ(inZone->exits, 1);

    // A trigger on a kinematic body that is placed by its transform.
    const Ref<RigidBody> hitch = crate({0, 50, 0});
    hitch->setKinematic(true);
    hitch->get<Collider>()->setTrigger(true);
    // This step registers the hitch high above the zone, so that the next pose is a real entry.
    step();
    hitch->transform()->setPosition({0, 2, 0});
    step();
    EXPECT_EQ(inZone->enters, 2);
}

TEST_F(ContactTest, ATriggerSlidingOverAMeshStaysInsideUntilItLeavesIt) {
    sheet({0, 0, 0}, 10, 2, 1);
    const Ref<RigidBody> probe = crate({0.5f, 0, 1}, {0.4f, 0.2f, 0.4f});
    probe->setKinematic(true);
    probe->get<Collider>()->setTrigger(true);
    const Ref<Witness> witness = probe->add<Witness>();
    // It leaves the triangles that it overlapped one after another, always standing in others.
    for (float x = 0.5f; x < 9.5f; x += 0.15f) {
        probe->transform()->setPosition({x, 0, 1});
        step();
    }
    EXPECT_EQ(witness->enters, 1);
    EXPECT_EQ(witness->exits, 0) << "it stood in the sheet all the way";
    // Lifted a hundredth of a millimetre clear, within the rounding of the tree's boxes: the leaf that it last
    // overlapped still meets its box.
    probe->transform()->setPosition({9.4f, 0.10001f, 1});
    step();
    // The clearance is 0.10001 - 0.1 = 0.00001 m, so the exit depends on testing the triangles
    // themselves and not just their boxes.
    EXPECT_EQ(witness->exits, 1);
    probe->transform()->setPosition({9.4f, 0.09f, 1});
    step();
    EXPECT_EQ(witness->enters, 2);
}

TEST_F(ContactTest, EachFilterLetsABodyFallThrough) {
    constexpr int kFloorLayer = 7;
    using Filter = std::function<void(Collider & floor, Collider & faller)>;
    const Filter filters[] = {
        [](Collider&, Collider&) { Physics::setLayersCollide(0, kFloorLayer, false); },
        [](Collider& floor, Collider&) { floor.setExcludedLayers(Layers::bit(0)); },
        [](Collider&, Collider& faller) { faller.body()->setExcludedLayers(Layers::bit(kFloorLayer)); },
        [](Collider&, Collider& faller) { faller.body()->setCollides(false); },
        [](Collider& floor, Collider& faller) { Physics::setIgnored(&floor, &faller); },
        [](Collider& floor, Collider&) { floor.setTrigger(true); },
        [](Collider&, Collider& faller) {
            // The filter callback is paired with this flag on the collider, and dropping the
            // contact has to take away the floor just as the other filters do.
            faller.setFiltersContacts(true);
            Physics::contactFilter.add([](PendingContact& contact) { contact.dropped = true; });
        },
    };
    for (const Filter& filter : filters) {
        restart();
        const Ref<BoxCollider> floor = block({0, -0.5f, 0}, {9, 1, 9});
        floor->object()->setLayer(kFloorLayer);
        const Ref<RigidBody> body = crate({0, 0.5f, 0});
        simulate(1);
        ASSERT_TRUE(body->isAsleep());
        // The body is asleep on the floor when the filter is applied, so the change itself must
        // wake it.
        filter(*floor, *body->get<Collider>());
        simulate(1);
        // Falling for 1 s from 0.5 ends near -4.5. The limit of -4 leaves room for about two late
        // steps, so a body that wakes slowly fails.
        EXPECT_LT(body->position().y, -4) << "filter " << &filter - filters;
    }
}

TEST_F(ContactTest, AHookMayDestroyAnything) {
    const std::function<void(const Contact&)> deeds[] = {
        [](const Contact& contact) { destroyNow(contact.ownCollider->object()); },
        [](const Contact& contact) { destroyNow(contact.ownCollider); },
        [](const Contact& contact) { destroyNow(contact.ownCollider->body()); },
        [](const Contact& contact) { destroyNow(contact.otherObject); },
        [](const Contact& contact) { contact.ownCollider->object()->setActive(false); },
    };
    for (const auto& deed : deeds) {
        restart();
        // The two floors meet under the middle of the crate, so it touches both, and a deed done
        // for one contact may come while others are still to be reported.
        for (const float x : {-1.0f, 1.0f}) block({x, -0.5f, 0}, {2, 1, 2})->add<Witness>();
        const Ref<RigidBody> body = crate({0, 0.6f, 0});
        crate({0, 1.7f, 0})->add<Witness>();
        int calls = 0;
        body->add<Witness>()->whenTouched = [&](const Contact& contact) {
            // Counting comes first because the deed may destroy the Witness that holds this
            // lambda. Nothing captured is used after the deed.
            ++calls;
            deed(contact);
            // The query runs in the middle of the reports, when the scene has just lost something,
            // and must cope with that.
            Physics::raycast({0, 9, 0}, Vec3::down());
        };
        simulate(1);
        EXPECT_GE(calls, 1);
    }
}

} // namespace
