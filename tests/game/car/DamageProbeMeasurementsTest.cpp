/*
 * Checks the damage probe's measurements on hand-made vertices, profiles and colliders, without
 * running a crash. The static functions compare rest data with damaged data and return a figure,
 * or a neutral value when the two cannot be compared: 0, -1 or the largest float, depending on the
 * function. The remaining tests put a probe on a scene object and set its fields directly,
 * standing in for the state a run would have built up. From there they call contact tracking, the
 * report, the ground search and RestoreAll one at a time.
 */
#include "engine/core/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/selftest/damage/Vekt_DamageProbe.h"
#include "support/EngineTest.h"

#include <limits>

namespace {

using Probe = Vekt_DamageProbe;

class DamageProbeMeasurementsTest : public EngineTest {};

// Takes the nested lists by value so that each mesh's vertices can be moved into the result
// instead of copied.
Probe::MeshList Meshes(std::vector<std::vector<Vec3>> meshes) {
    Probe::MeshList list;
    for (auto& each : meshes) list.push_back({std::move(each)});
    return list;
}

TEST_F(DamageProbeMeasurementsTest, DentsCompareOnlyTheVerticesBothSidesHold) {
    const Probe::MeshList rest = Meshes({{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}});
    EXPECT_EQ(Probe::DentMean(rest, rest), 0);
    EXPECT_EQ(Probe::DentMax(rest, rest), 0);
    // -1 means that no mesh is dented, which a caller must tell apart from index 0 before using
    // it.
    EXPECT_EQ(Probe::DeepestDentMeshIndex(rest, rest), -1);
    EXPECT_EQ(Probe::DeepestDentMeshIndex({}, {}), -1);

    // The second mesh's third vertex has no damaged twin, and a third damaged mesh no rest one: both are left out.
    const Probe::MeshList dented = Meshes({{{0, 0, 0}, {1, 0, 0.3f}}, {{0, 0, 0.1f}, {0, 1, 0.3f}}, {{9, 9, 9}}});
    // The four shared vertices moved by 0, 0.3, 0.1 and 0.3, so the mean is 0.7 / 4 = 0.175. The
    // divisor counts compared pairs, not the five rest vertices.
    EXPECT_NEAR(Probe::DentMean(rest, dented), (0.3f + 0.1f + 0.3f) / 4, 1e-6f);
    EXPECT_FLOAT_EQ(Probe::DentMax(rest, dented), 0.3f);
    EXPECT_EQ(Probe::DeepestDentMeshIndex(rest, dented), 0) << "a tie goes to the first mesh";

    // The second mesh now moves by 0.5 against 0.3 in the first, so the index follows the deepest
    // single vertex.
    const Probe::MeshList deeper = Meshes({{{0, 0, 0}, {1, 0, 0.3f}}, {{0, 0, 0}, {0, 1, 0.5f}}});
    EXPECT_EQ(Probe::DeepestDentMeshIndex(rest, deeper), 1);
}

TEST_F(DamageProbeMeasurementsTest, ProfilesAndDriftsGiveTheirNeutralValuesOnMissingData) {
    using Profile = Probe::Profile;
    EXPECT_EQ(Probe::ProfileMax(std::nullopt), 0);
    EXPECT_EQ(Probe::ProfileMax(Profile{-2, -1}), 0) << "never below 0";
    EXPECT_EQ(Probe::ProfileMax(Profile{0.1f, 0.4f, 0.2f}), 0.4f);

    // Profiles of different length, empty ones and a missing one give -1. That lies below any
    // tolerance, so a caller has to rule out a negative result before comparing.
    EXPECT_EQ(Probe::ProfileMaxDrift(Profile{1, 2}, Profile{1, 2, 3}), -1);
    EXPECT_EQ(Probe::ProfileMaxDrift(Profile{}, Profile{}), -1);
    EXPECT_EQ(Probe::ProfileMaxDrift(std::nullopt, Profile{1}), -1);
    // The entries differ by 0.5 and by 1, the second one downwards; the larger absolute difference
    // is returned.
    EXPECT_FLOAT_EQ(Probe::ProfileMaxDrift(Profile{1, 2}, Profile{1.5f, 1}), 1);

    const std::vector<Vec3> two{{0, 0, 0}, {1, 0, 0}}, three{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, empty;
    const std::vector<Vec3> moved{{0, 0, 0}, {1, 0, 2}};
    // Vertex lists that do not match give the largest float instead of -1, so a plain "drift below
    // tolerance" check fails without a special case. Two empty lists count as equal and give 0,
    // unlike two empty profiles.
    EXPECT_EQ(Probe::MaxVertexDrift(&two, &three), 3.4028235e38f);
    EXPECT_EQ(Probe::MaxVertexDrift(nullptr, &two), std::numeric_limits<float>::max());
    EXPECT_EQ(Probe::MaxVertexDrift(&empty, &empty), 0);
    EXPECT_FLOAT_EQ(Probe::MaxVertexDrift(&two, &moved), 2);

    EXPECT_EQ(Probe::ProfileDentedCount(Profile{0.01f, 0.02f, 0.03f}, 0.02f), 1) << "strictly greater";
    EXPECT_EQ(Probe::ProfileDentedCount(std::nullopt, 0), 0);
}

TEST_F(DamageProbeMeasurementsTest, FlippedTrianglesAreThoseWhoseFaceTurnedOver) {
    const std::vector<Vec3> rest{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The same triangle moved as a whole by (0.2, 0.1, 0.3): its face still points along +z, so
    // displacement alone is not a flip.
    const std::vector<Vec3> shifted{{0.2f, 0.1f, 0.3f}, {1.2f, 0.1f, 0.3f}, {0.2f, 1.1f, 0.3f}};
    // Exchanging the last two corners reverses the winding, which turns the face from +z to -z.
    const std::vector<Vec3> swapped{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // The last triple names a vertex the mesh lacks and is not counted at all.
    const std::vector<std::vector<uint32_t>> triangles{{0, 1, 2}, {0, 1, 7}};

    // Starts at -1 so that the check on the total can pass only if the call wrote it.
    int total = -1;
    const Probe::MeshSample same{&rest, &shifted, &triangles};
    EXPECT_EQ(Probe::CountFlippedTriangles(std::span(&same, 1), total), 0);
    EXPECT_EQ(total, 1);

    const Probe::MeshSample turned{&rest, &swapped, &triangles};
    const std::vector<Probe::MeshSample> both{same, turned};
    // Both samples add their one valid triangle to the total, and just the swapped one counts as
    // flipped.
    EXPECT_EQ(Probe::CountFlippedTriangles(both, total), 1);
    EXPECT_EQ(total, 2);

    const std::vector<Vec3> shorter{{0, 0, 0}};
    const Probe::MeshSample mismatched{&rest, &shorter, &triangles};
    // With three rest vertices against one damaged, the whole mesh is left out. The total is
    // overwritten with 0 and does not keep the 2 from the call before.
    EXPECT_EQ(Probe::CountFlippedTriangles(std::span(&mismatched, 1), total), 0);
    EXPECT_EQ(total, 0);
}

TEST_F(DamageProbeMeasurementsTest, SeamVerticesOfTwoMeshesMustMoveTogether) {
    // The first vertices lie 0.005 apart at rest and form the one seam pair; 0.1 and 0.5 are too
    // far from anything in the other mesh. Pairing goes by the rest positions, so a seam torn wide
    // open is still measured.
    const std::vector<Vec3> restA{{0, 0, 0}, {0.1f, 0, 0}}, restB{{0.005f, 0, 0}, {0.5f, 0, 0}};
    const std::vector<Vec3> dentA{{0, 0, -0.1f}, {0.1f, 0, 0}}, dentB{{0.005f, 0, -0.1f}, {0.5f, 0, 0}};
    int pairs = -1;
    const std::vector<Probe::MeshSample> together{{&restA, &dentA}, {&restB, &dentB}};
    EXPECT_EQ(Probe::MaxSeamDisplacementMismatch(together, pairs), 0);
    EXPECT_EQ(pairs, 1);

    // One side of the seam moves by -0.1 and the other by +0.2 along z, a mismatch of 0.3.
    const std::vector<Vec3> tornB{{0.005f, 0, 0.2f}, {0.5f, 0, 0}};
    const std::vector<Probe::MeshSample> torn{{&restA, &dentA}, {&restB, &tornB}};
    EXPECT_NEAR(Probe::MaxSeamDisplacementMismatch(torn, pairs), 0.3f, 1e-6f);

    // Displacements are compared in the car's frame: a mesh scaled by 2 there moves twice as far.
    Probe::MeshSample scaled{&restB, &dentB};
    // The scale turns the half-size vertex at 0.0025 into 0.005, so the pair is found again, and
    // its move of -0.05 into -0.1, the same as that of mesh A. Without toCar the two would differ
    // by 0.05.
    scaled.toCar = Mat4::scale({2, 2, 2});
    const std::vector<Vec3> restHalf{{0.0025f, 0, 0}, {0.25f, 0, 0}}, dentHalf{{0.0025f, 0, -0.05f}, {0.25f, 0, 0}};
    scaled.rest = &restHalf;
    scaled.damaged = &dentHalf;
    const std::vector<Probe::MeshSample> inCarFrame{{&restA, &dentA}, scaled};
    EXPECT_NEAR(Probe::MaxSeamDisplacementMismatch(inCarFrame, pairs), 0, 1e-6f);
    EXPECT_EQ(pairs, 1);

    const std::vector<Probe::MeshSample> single{{&restA, &dentA}};
    // With no second mesh to pair with, the result is -1 and not 0, since 0 would read as a seam
    // that held perfectly.
    EXPECT_EQ(Probe::MaxSeamDisplacementMismatch(single, pairs), -1);
    EXPECT_EQ(pairs, 0);
    EXPECT_EQ(Probe::MaxSeamDisplacementMismatch({}, pairs), -1);
}

TEST_F(DamageProbeMeasurementsTest, ACrowdedSeamCellComparesAgainstItsFirstTwentyFourSamples) {
    const std::vector<Vec3> crowd(30, Vec3{0.001f, 0.001f, 0.001f});
    const std::vector<Vec3> one{{0.001f, 0.001f, 0.001f}};
    int pairs = 0;
    // Each mesh serves as its own damaged state, so the mismatch is 0 and the pair count is what
    // matters. The single vertex coincides with all 30 of the crowd, but 24 is the most it is
    // compared with.
    const std::vector<Probe::MeshSample> meshes{{&crowd, &crowd}, {&one, &one}};
    EXPECT_EQ(Probe::MaxSeamDisplacementMismatch(meshes, pairs), 0);
    EXPECT_EQ(pairs, 24);
}

TEST_F(DamageProbeMeasurementsTest, TheLaneMustBeFlatWithinHalfAMetre) {
    const Vec3 car{10, 1.5f, 4};
    struct Case {
        std::optional<float> d, c, b;
        bool accepted;
    };
    // The first two cases sit on either side of the limit, at 0.5 and 0.51. In the third, 0.2 and
    // -0.4 are 0.6 apart although both are close to 0. A missing height rejects the lane outright.
    for (const Case& each : {Case{0, 0.25f, 0.5f, true}, Case{0, 0.25f, 0.51f, false}, Case{0.2f, -0.4f, 0, false},
                             Case{0, std::nullopt, 0, false}, Case{std::nullopt, 0, 0, false}}) {
        const std::optional<Vec3> lane = Probe::LaneFrom(car, Probe::LaneXOffset, 0.5f, each.d, each.c, each.b);
        EXPECT_EQ(lane.has_value(), each.accepted);
        if (lane) {
            // The car's x of 10 plus the lane offset of 15.
            EXPECT_EQ(lane->x, 25);
            EXPECT_EQ(lane->y, 1.5f - 0.5f + *each.d) << "keeps the car's height above the ground";
            EXPECT_EQ(lane->z, 4);
        }
    }
    // The anchor lies 12 m along z, from 4 to 16. With ground at 0.25 its height is 0.25 + 1.75 =
    // 2; without ground it follows the lane's own height instead, as the last case shows with 3 +
    // 1 = 4.
    EXPECT_EQ(Probe::WallAnchorFrom({25, 1, 4}, 0.25f), (Vec3{25, 2, 16}));
    EXPECT_EQ(Probe::WallAnchorFrom({25, 1, 4}, std::nullopt), (Vec3{25, 2, 16})) << "1 m above the lane's end";
    EXPECT_EQ(Probe::WallAnchorFrom({25, 3, 4}, std::nullopt), (Vec3{25, 4, 16}));
}

TEST_F(DamageProbeMeasurementsTest, OnlyTheCarsOwnContactsWithTheWallCount) {
    const Ref<Probe> probe = SceneObject::create("Probe")->add<Probe>();
    probe->car = SceneObject::create("Car")->add<Vekt_CarController>();
    const Ref<Vekt_CarController> other = SceneObject::create("Other")->add<Vekt_CarController>();
    const Ref<SceneObject> kerb = SceneObject::create("Kerb");
    probe->TrackWallImpulse(probe->car, kerb.get(), {0, 0, 15000});
    EXPECT_EQ(probe->crashMaxScaledImpulse, 0) << "no wall yet";

    probe->wall = SceneObject::create("Wall");
    // An impulse this large would score 4, so either call would show at once if it were counted:
    // another car on the wall, or the probe's car on the kerb.
    probe->TrackWallImpulse(other, probe->wall.get(), {0, 0, 30000});
    probe->TrackWallImpulse(probe->car, kerb.get(), {0, 0, 30000});
    EXPECT_EQ(probe->crashMaxScaledImpulse, 0);

    // The length of the vector counts, not one axis: 6000 and 8000 give 10000, and 10000 / 7500 is
    // about 1.33. The next contact scores 0.5 and must not lower it.
    probe->TrackWallImpulse(probe->car, probe->wall.get(), {0, 6000, 8000});
    probe->TrackWallImpulse(probe->car, probe->wall.get(), {0, 0, 3750});
    EXPECT_FLOAT_EQ(probe->crashMaxScaledImpulse, 10000.0f / 7500) << "keeps the largest";

    probe->OnDamaged(other);
    probe->OnDamaged(probe->car);
    probe->OnZone(probe->car, 0, 0.5f);
    probe->OnRepaired(other);
    EXPECT_EQ(probe->damagedEvents, 1);
    EXPECT_EQ(probe->zoneEvents, 1);
    EXPECT_EQ(probe->repairedEvents, 0);
}

TEST_F(DamageProbeMeasurementsTest, TheReportHoldsEveryCheckInOrderAndFailsOnAnyFailure) {
    const Ref<Probe> probe = SceneObject::create("Probe")->add<Probe>();
    probe->Check("crash-connected", true, "scaled impulse 1.20");
    probe->Check("zone-front-drops", false, "front 100 -> 100");
    EXPECT_EQ(takeLog(LogLevel::Info, "Vekt_DamageProbe: PASS crash-connected — scaled impulse 1.20"), 1);
    EXPECT_EQ(takeLog(LogLevel::Info, "Vekt_DamageProbe: FAIL zone-front-drops — front 100 -> 100"), 1);

    const std::string path = probe->WriteReport();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(Files::nameOf(path).rfind("report_", 0), 0u);
    EXPECT_EQ(Files::extensionOf(path), ".json");
    // No temporary sibling may remain once the report has its final name.
    EXPECT_FALSE(Files::exists(path + ".tmp"));
    EXPECT_EQ(takeLog(LogLevel::Info, "Vekt_DamageProbe: DONE allPass=False -> " + path), 1);

    const Result<std::string> text = Files::readText(path);
    ASSERT_TRUE(text);
    // The report is built a second time here and must give the same text, so its content has to
    // depend on the results and not on the moment of the call.
    EXPECT_EQ(*text, Probe::ReportJson(probe->BuildReport()));
    const size_t name = text->find("\"name\""), pass = text->find("\"pass\""), detail = text->find("\"detail\"");
    EXPECT_LT(text->find("\"allPass\": false"), text->find("\"checks\""));
    EXPECT_LT(name, pass);
    EXPECT_LT(pass, detail);

    // Removes the failed check. allPass is worked out afresh from the results on every build, so
    // it turns true.
    probe->results.erase(probe->results.begin() + 1);
    EXPECT_TRUE(probe->BuildReport().allPass);
}

// The size is the full edge length: the ground below, centred at -0.5 and 1 high, has its top at
// 0.
Ref<BoxCollider> Box(std::string name, Vec3 centre, Vec3 size) {
    const Ref<BoxCollider> box = SceneObject::create(std::move(name))->add<BoxCollider>();
    box->transform()->setPosition(centre);
    box->setSize(size);
    return box;
}

TEST_F(DamageProbeMeasurementsTest, TheLaneFindsGroundThroughTheCarAndTheWall) {
    const Ref<Probe> probe = SceneObject::create("Probe")->add<Probe>();
    probe->car = SceneObject::create("Car")->add<Vekt_CarController>();
    probe->car->transform()->setPosition({0, 0.8f, 0});
    // Parented to the car so that the downward search meets the car's own collider first and has
    // to look past it.
    Box("Body", {0, 0.8f, 0}, {2, 1, 4})->transform()->setParent(probe->car->transform());
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    // A step 0.5 m high from 6 m down the +15 m lane: flat enough.
    Box("Step", {15, 0.25f, 12}, {4, 0.5f, 12.1f});
    // On the -15 m side the lane rises 0.6 m by its end.
    Box("Ramp", {-15, 0.3f, 12}, {4, 0.6f, 0.5f});
    // Reaches from -0.25 to 3.75 over the end of the +15 m lane, so the step's top at 0.5 can be
    // found there only by ignoring the wall.
    probe->wall = Box("Wall", {15, 1.75f, 12}, {6, 4, 1})->object();
    frame();

    float y = -1;
    ASSERT_TRUE(probe->GroundYAt({0, 0.8f, 0}, y));
    EXPECT_NEAR(y, 0, 1e-4f) << "not the car's own body";
    ASSERT_TRUE(probe->GroundYAt({15, 0.8f, 12}, y));
    EXPECT_NEAR(y, 0.5f, 1e-4f) << "not the wall";
    // Failure also resets the height to 0, so the 0.5 of the previous query does not linger.
    EXPECT_FALSE(probe->GroundYAt({500, 0, 0}, y));
    EXPECT_EQ(y, 0);

    Vec3 lane;
    ASSERT_TRUE(probe->TryPlaceLane(Probe::LaneXOffset, lane));
    EXPECT_NEAR(lane.y, 0.8f, 1e-4f);
    EXPECT_FALSE(probe->TryPlaceLane(-Probe::LaneXOffset, lane));
    // The step's top at 0.5 plus 1.75. At x 80 the ground, which ends at 50, is missing, and the
    // anchor falls back to 0.8 + 1 = 1.8.
    EXPECT_NEAR(probe->WallAnchor({15, 0.8f, 0}).y, 2.25f, 1e-4f);
    EXPECT_EQ(probe->WallAnchor({80, 0.8f, 0}), (Vec3{80, 1.8f, 12})) << "no ground there";
}

TEST_F(DamageProbeMeasurementsTest, RestoreGivesBackWhatTheRunTookAndNothingElse) {
    const Ref<Probe> probe = SceneObject::create("Probe")->add<Probe>();
    const Ref<SceneObject> body = SceneObject::create("Car");
    probe->car = body->add<Vekt_CarController>();
    const Ref<Vekt_Input> input = body->add<Vekt_Input>();
    probe->repairStation = SceneObject::create("Repair");
    probe->teleporter = SceneObject::create("Teleporter");
    probe->wall = SceneObject::create("Wall");
    probe->SubscribeListeners();

    // The player had no control before the run: it must not get it from the probe.
    probe->originalCanControl = false;
    probe->car->canControl = false;
    // Marks the control as taken by the probe. RestoreAll then writes back the remembered value,
    // here false, instead of simply switching control on.
    probe->canControlDisabled = true;
    input->applyBrakeOnDisable = false;
    input->applyHandBrakeOnDisable = false;
    probe->originalApplyBrakeOnDisable = true;
    probe->originalApplyHandBrakeOnDisable = true;
    probe->inputsFlagsCaptured = true;
    probe->repairStation->setActive(false);
    probe->repairStationDisabledByUs = true;
    // Switched off by someone else: stays off.
    probe->teleporter->setActive(false);

    probe->RestoreAll();
    frame();
    EXPECT_FALSE(probe->car->canControl);
    EXPECT_TRUE(input->applyBrakeOnDisable);
    EXPECT_TRUE(input->applyHandBrakeOnDisable);
    EXPECT_TRUE(probe->repairStation->activeSelf());
    EXPECT_FALSE(probe->teleporter->activeSelf());
    EXPECT_FALSE(probe->wall);
    // Clearing the markers is what keeps a later restore from overwriting values that others have
    // set since.
    EXPECT_FALSE(probe->canControlDisabled || probe->inputsFlagsCaptured || probe->repairStationDisabledByUs);

    Vekt_Events::Event_OnVektDamaged(probe->car);
    EXPECT_EQ(probe->damagedEvents, 0) << "the listeners are gone";

    // A second restore, with everything already given back or gone, changes nothing.
    destroyNow(body.get());
    probe->RestoreAll();
    EXPECT_TRUE(probe->repairStation->activeSelf());
}

} // namespace
