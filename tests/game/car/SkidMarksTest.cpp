/*
 * Adds skid marks by hand or by braking a moving car, then reads the mesh back to see which
 * sections were joined, skipped or dropped. Passing a returned index on as the next call's last
 * index is what joins sections into a strip. Marks are only recorded when added, so the tests let
 * at least one frame pass before they look at the mesh.
 */
#include "CarTest.h"

#include "engine/render/Mesh.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/effects/Vekt_Skidmarks.h"
#include "game/car/effects/Vekt_SkidmarksManager.h"
#include "game/car/settings/Vekt_GroundMaterials.h"
#include "game/car/settings/Vekt_RuntimeSettings.h"

namespace {

class SkidMarksTest : public CarTest {
protected:
    // Multithreading goes off before the component is made, so that a single frame() is enough to
    // have the mesh ready.
    SkidMarksTest() {
        *Vekt_SceneManager::multithreadingSupported = false;
        marks = SceneObject::create("Marks")->add<Vekt_Skidmarks>();
    }

    /// A strip of sections `step` metres apart along x; returns the last index.
    int strip(int count, float step, int last = -1, float x = 0) {
        for (int i = 0; i < count; ++i)
            last = marks->AddSkidMark({x + step * float(i), 0, 3}, Vec3::up(), 1, 0.3f, last);
        return last;
    }

    int triangles() {
        frame();
        return int(marks->MarksMesh()->allTriangles().size()) / 3;
    }

    /// The quads that are not gaps.
    int drawnQuads() {
        frame();
        int drawn = 0;
        const std::vector<Vec3>& corners = marks->MarksMesh()->positions();
        // Four corners make a quad, so one corner in four is looked at. A gap is a quad left at
        // zero, and no drawn corner can be mistaken for it because the strips lie around z 3.
        for (size_t i = 0; i < corners.size(); i += 4) drawn += corners[i] != Vec3{} ? 1 : 0;
        return drawn;
    }

    Ref<Vekt_Skidmarks> marks;
};

TEST_F(SkidMarksTest, SectionsJoinIntoStripsAtLeastAFifthOfAMetreApart) {
    const int first = marks->AddSkidMark({0, 0, 3}, Vec3::up(), 1, 0.3f, -1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(marks->AddSkidMark({1, 0, 3}, Vec3::up(), 1, 0.3f, first), 1) << "0 is not tested for distance";
    EXPECT_EQ(marks->AddSkidMark({1.1f, 0, 3}, Vec3::up(), 1, 0.3f, 1), 1) << "too close";
    EXPECT_EQ(marks->AddSkidMark({1.21f, 0, 3}, Vec3::up(), 1, 0.3f, 1), 2);
    EXPECT_EQ(triangles(), 4);
    const std::vector<Vec3>& corners = marks->MarksMesh()->positions();
    EXPECT_NEAR(corners[0].z - corners[1].z, 0.3f, 1e-4f) << "the width across the track";
    EXPECT_NEAR(corners[0].y, 0.02f, 1e-5f) << "lifted off the ground";

    for (const auto& [pos, normal, intensity] :
         {std::tuple{Vec3{}, Vec3::up(), 1.0f}, {Vec3{4, 0, 3}, Vec3{}, 1.0f}, {Vec3{4, 0, 3}, Vec3::up(), -0.1f}})
        EXPECT_EQ(marks->AddSkidMark(pos, normal, intensity, 0.3f, 2), -1);
}

TEST_F(SkidMarksTest, AJumpOfTenMetresLeavesAGapAndOldSectionsDropOutOfTheRing) {
    const int last = strip(3, 0.5f);
    // The first strip ends at x 1 and this one starts at 13, a join of 12 m. Five sections still
    // make four quads, since the gap keeps its place among the triangles.
    strip(2, 0.5f, last, 13);
    EXPECT_EQ(triangles(), 8) << "four quads, one of them a gap";
    EXPECT_EQ(drawnQuads(), 3);

    marks->Clean();
    EXPECT_EQ(triangles(), 0);
    strip(marks->maxMarks + 1, 0.5f);
    // Index 1024 took index 0's slot, and the segments from indexes 0 and 1 are no longer drawn.
    EXPECT_EQ(triangles(), 2 * (marks->maxMarks - 2));
}

TEST_F(SkidMarksTest, TheManagerRestartsAStripOnAnotherGroundAndACarLeavesMarks) {
    const Ref<Vekt_SkidmarksManager> manager = Vekt_SkidmarksManager::Instance();
    ASSERT_TRUE(manager->MarksOf(0));
    int ground = 0;
    // The strip's ground starts at 0, so a mark on ground 1 is a change and returns -1. The same
    // call repeated returns 0, the first index on that ground, and going back to ground 0 is a
    // change again.
    EXPECT_EQ(manager->AddSkidMark({1, 0, 1}, Vec3::up(), 1, 0.3f, -1, 1, ground), -1);
    EXPECT_EQ(manager->AddSkidMark({1, 0, 1}, Vec3::up(), 1, 0.3f, -1, 1, ground), 0);
    EXPECT_EQ(manager->AddSkidMark({1, 0, 1}, Vec3::up(), 1, 0.3f, -1, 0, ground), -1);

    spawn("sabre");
    ASSERT_TRUE(reach(60));
    drive({.brakeInput = 1, .handbrakeInput = 1});
    run(1.5);
    EXPECT_GT(manager->MarksOf(0)->Count(), 10);
    EXPECT_GT(manager->MarksOf(0)->MarksMesh()->triangleCount(), 10);
}

TEST_F(SkidMarksTest, ACarSlidingWithItsRightWheelsOnTheGrassMarksBothGrounds) {
    const Ref<Vekt_SkidmarksManager> manager = Vekt_SkidmarksManager::Instance();
    const Asset<Vekt_GroundMaterials> grounds = Vekt_RuntimeSettings::VektGroundMaterialsInstance();
    ASSERT_TRUE(manager->MarksOf(0) && manager->MarksOf(1));
    // The road ends under the car's middle, and the verge's grass goes on from there.
    road->setCenter({-5000, -1, 0});
    // Half of 10010 is 5005, which puts the road's edge at -5000 + 5005 = 5. The verge reaches
    // from 5005 - 5000 = 5 onwards, so the two meet without overlap, and both tops are level at y
    // 0.
    road->setSize({10010, 2, 20000});
    const Ref<BoxCollider> verge = SceneObject::create("Verge")->add<BoxCollider>();
    verge->setCenter({5005, -1, 0});
    verge->setSize({10000, 2, 20000});
    verge->setMaterial(grounds->frictions[1].groundMaterial);

    spawn("sabre");
    ASSERT_TRUE(reach(60));
    drive({.brakeInput = 1, .handbrakeInput = 1});
    run(1.5);
    EXPECT_GT(manager->MarksOf(0)->Count(), 10);
    EXPECT_GT(manager->MarksOf(1)->Count(), 10);
}

TEST_F(SkidMarksTest, AWorkerBuildGivesTheSameMesh) {
    const int last = strip(6, 0.5f);
    strip(3, 0.5f, last, 20);
    frame();
    const std::vector<Vec3> onMain = marks->MarksMesh()->positions();
    *Vekt_SceneManager::multithreadingSupported = true;
    marks->AddSkidMark({30, 0, 3}, Vec3::up(), 1, 0.3f, -1);
    marks->Clean();
    strip(6, 0.5f);
    // The 5 stands for the index that the first strip ended on, which holds only if Clean()
    // restarts the numbering at 0 and drops the mark at x 30.
    strip(3, 0.5f, 5, 20);
    frame(3);
    EXPECT_EQ(marks->MarksMesh()->positions(), onMain);
}

} // namespace
