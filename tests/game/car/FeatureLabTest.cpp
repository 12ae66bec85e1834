/*
 * Exercises the feature lab on a complete car: capturing a car's values as defaults, writing them
 * back on reset, ticking, and building the catalogue of entries. Most reset tests swap the
 * catalogue for a few entries bound to the fixture's own floats, run a capture, change the floats
 * and then compare what a reset restored and how often the lab raised its rebound event. Captures
 * are deferred, so time must run between asking for one and checking it. The remaining tests cover
 * time scale, photo mode, entry availability, and the catalogue's helpers for surface points and
 * test impacts.
 */
#include "CarTest.h"

#include "content/cars/driving/CarCameras.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/car/Vekt_Events.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/lab/Vekt_FeatureLab.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"

namespace {

using Cat = Vekt_FeatureLabCategory;

/// A float that the fixture's entries read and write, so that each test sees what a capture and a reset did.
struct Knob {
    float value = 0;
    // Makes the setter throw before it stores anything, so a failed reset leaves the value as it
    // was.
    bool failWrite = false;
    bool available = true;
};

class FeatureLabTest : public CarTest {
protected:
    void SetUp() override {
        spawn("Testes/CarroCompleto");
        lab = SceneObject::create("Lab")->add<Vekt_FeatureLab>();
        lab->OnRebound.add(this, [this] { ++rebounds; });
        lab->OnTick.add(this, [this] { ++ticks; });
    }

    /// Two knobs in Engine, one in Wheels, and an action, which never has a default.
    void useKnobs() {
        // Tests pick entries by position, so the order matters: a is 0, b is 1, c is 2 and the
        // action is 3. The callbacks hold references to the fixture's knobs, so a later change to
        // a knob is seen without rebuilding the entries.
        Vekt_FeatureLabEntries entries;
        const auto add = [&](const char* id, Cat cat, Knob& knob) {
            entries.push_back(Vekt_FeatureLabCatalog::S(
                id, cat, id, "", [&knob](const Vekt_FeatureLabContext&) { return knob.value; },
                [&knob](const Vekt_FeatureLabContext&, float v) {
                    if (knob.failWrite) throw std::runtime_error("jammed");
                    knob.value = v;
                },
                "", "0.##", 0, 1, [&knob](const Vekt_FeatureLabContext&) { return knob.available; }, "", ""));
        };
        add("a", Cat::Engine, a);
        add("b", Cat::Engine, b);
        add("c", Cat::Wheels, c);
        entries.push_back(Vekt_FeatureLabCatalog::A(
            "go", Cat::Engine, "Go", "", "Go", [](const Vekt_FeatureLabContext&) {}, nullptr, nullptr, "", ""));
        lab->SetEntries(entries);
    }

    /// Captures what the knobs hold now, as a change of player car does.
    void capture() {
        lab->OnVehicleChanged(car);
        // The capture is not immediate; this gives it time to happen. The count is then cleared so
        // that tests see just the rebounds of their own resets.
        run(0.1);
        rebounds = 0;
    }

    Ref<Vekt_FeatureLab> lab;
    // Three different values, none of them the 0 or 1 that tests write, so a default restored to
    // the wrong knob shows.
    Knob a{0.2f}, b{0.4f}, c{0.6f};
    int rebounds = 0, ticks = 0;
};

TEST_F(FeatureLabTest, TheCarsDefaultsAreCapturedAndPutBackByEntryCategoryAndAll) {
    useKnobs();
    capture();
    EXPECT_TRUE(lab->HasDefaultFor("a"));
    EXPECT_FALSE(lab->HasDefaultFor("go"));

    a.value = b.value = c.value = 1;
    EXPECT_TRUE(lab->ResetEntry(lab->Entries()[0]));
    EXPECT_EQ(a.value, 0.2f);
    EXPECT_EQ(rebounds, 1);
    EXPECT_FALSE(lab->ResetEntry(lab->Entries()[3])); // an action
    EXPECT_FALSE(lab->ResetEntry(nullptr));

    // b is still 1 from before, so the category reset writes a and b and returns 2; the action is
    // not counted. However many entries it writes, it raises one rebound.
    a.value = 1;
    EXPECT_EQ(lab->ResetCategory(Cat::Engine), 2);
    EXPECT_EQ(rebounds, 2);
    EXPECT_EQ(a.value, 0.2f);
    EXPECT_EQ(b.value, 0.4f);
    EXPECT_EQ(c.value, 1);
    // The count is of entries written, not of values changed: a and b already hold their defaults,
    // yet the result is 3.
    EXPECT_EQ(lab->ResetAll(), 3);
    EXPECT_EQ(c.value, 0.6f);
    EXPECT_EQ(rebounds, 3);
}

TEST_F(FeatureLabTest, FailingSettersAreLoggedOneByOneAndRaiseNothing) {
    useKnobs();
    capture();
    a.failWrite = b.failWrite = true;
    EXPECT_EQ(lab->ResetCategory(Cat::Engine), 0);
    EXPECT_EQ(takeLog(LogLevel::Warning, "Vekt_FeatureLab: reset failed for '"), 2);
    EXPECT_EQ(takeLog(LogLevel::Warning, "': jammed"), 0); // claimed above
    EXPECT_EQ(rebounds, 0);
    EXPECT_FALSE(lab->ResetEntry(lab->Entries()[0]));
    EXPECT_EQ(takeLog(LogLevel::Warning, "reset failed for 'a': jammed"), 1);
    EXPECT_EQ(rebounds, 0);
    // The walk goes on past the failures.
    c.value = 1;
    // a and b still throw, so c alone is counted.
    EXPECT_EQ(lab->ResetAll(), 1);
    EXPECT_EQ(c.value, 0.6f);
    takeLog(LogLevel::Warning);
}

TEST_F(FeatureLabTest, AnEntryUnavailableAtCaptureHasNoDefaultEvenOnceItIsAvailable) {
    useKnobs();
    b.available = false;
    capture();
    b.available = true;
    EXPECT_FALSE(lab->HasDefaultFor("b"));
    EXPECT_FALSE(lab->ResetEntry(lab->Entries()[1]));
    // A second capture keeps older values of entries that are unavailable then.
    a.available = false;
    // Set while a is unavailable, so the second capture must skip it and keep 0.2.
    a.value = 0.9f;
    lab->ScheduleCapture();
    run(0.1);
    EXPECT_TRUE(lab->HasDefaultFor("b"));
    a.value = 0;
    // a is still unavailable here: a reset goes by the stored default, not by availability.
    lab->ResetEntry(lab->Entries()[0]);
    EXPECT_EQ(a.value, 0.2f);
}

TEST_F(FeatureLabTest, DroppingThePlayerCarEmptiesTheDefaultsAndResetsNothing) {
    useKnobs();
    capture();
    Vekt::DeRegisterPlayerVehicle();
    run(0.1);
    EXPECT_EQ(rebounds, 1);
    EXPECT_FALSE(lab->HasDefaultFor("a"));
    EXPECT_FALSE(lab->HasVehicle());
    EXPECT_EQ(lab->ResetAll(), 0);
    EXPECT_EQ(rebounds, 1);
}

TEST_F(FeatureLabTest, ASecondLabRemovesItselfAndTheFirstKeepsWorking) {
    const Ref<Vekt_FeatureLab> second = SceneObject::create("Lab 2")->add<Vekt_FeatureLab>();
    // The second lab needs a frame to go, after which the reference to it tests false.
    frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(*Vekt_FeatureLab::Instance, lab);
    useKnobs();
    capture();
    a.value = 1;
    EXPECT_TRUE(lab->ResetEntry(lab->Entries()[0]));
    destroyNow(lab->object());
    EXPECT_FALSE(*Vekt_FeatureLab::Instance);
}

TEST_F(FeatureLabTest, TicksFollowRealTimeAndDisablingEndsSlowMotion) {
    ticks = 0;
    Time::setScale(0.05f);
    // At scale 0.05 this is about 0.05 s of game time, but ten ticks are due at one per 0.1 s of
    // real time.
    run(1.05); // real time, whatever the scale
    EXPECT_NEAR(ticks, 10, 1);

    lab->setEnabled(false);
    EXPECT_EQ(Time::scale(), 1);
    lab->setEnabled(true);
    // The nearest float is one step above 1, so the exact comparison below would catch a disable
    // that wrote 1 regardless. A scale that is not slow motion is left alone.
    Time::setScale(1.0000001f);
    lab->setEnabled(false);
    EXPECT_EQ(Time::scale(), 1.0000001f);
    ticks = 0;
    run(0.5);
    EXPECT_EQ(ticks, 0);
}

TEST_F(FeatureLabTest, NoTickWhilePhotoModeIsOn) {
    content::addCarCameras(nullptr);
    const Ref<Vekt_Camera> rig = Find::first<Vekt_Camera>(Inactive::Include);
    rig->object()->setActive(true);
    rig->SetTarget(car);
    frame(2);
    Vekt::EnterPhotoMode();
    ASSERT_TRUE(Vekt_PhotoMode::IsActive());
    ticks = 0;
    frame(60, kFrame);
    EXPECT_EQ(ticks, 0);
    // A scale of 0 is below 1 too, but while photo mode is on the lab must not restart time.
    lab->setEnabled(false);
    EXPECT_EQ(Time::scale(), 0); // photo mode's own
    lab->setEnabled(true);
    Vekt::ExitPhotoMode();
    ticks = 0;
    run(1);
    EXPECT_NEAR(ticks, 10, 1);
}

TEST_F(FeatureLabTest, TheCatalogueIsBuiltAfreshInItsFixedOrder) {
    const Vekt_FeatureLabEntries first = Vekt_FeatureLabCatalog::Build();
    const Vekt_FeatureLabEntries second = Vekt_FeatureLabCatalog::Build();
    ASSERT_EQ(first.size(), second.size());
    std::set<std::string> ids;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NE(first[i], second[i]);
        EXPECT_EQ(first[i]->id, second[i]->id);
        EXPECT_TRUE(ids.insert(first[i]->id).second) << first[i]->id;
        // Categories never decrease along the list, so the entries of one category stand together.
        if (i > 0) {
            EXPECT_LE(first[i - 1]->category, first[i]->category) << first[i]->id;
        }
    }
    EXPECT_EQ(lab->Entries().size(), first.size());
}

TEST_F(FeatureLabTest, AnAvailabilityTestThatThrowsMakesItsEntryUnavailable) {
    Vekt_FeatureLabContext context;
    const auto entry = Vekt_FeatureLabCatalog::R(
        "r", Cat::Systems, "R", "", [](const Vekt_FeatureLabContext&) { return std::string(); },
        [](const Vekt_FeatureLabContext&) -> bool { throw std::logic_error("gone"); }, "", "");
    EXPECT_FALSE(entry->IsAvailable(&context));
    // With no test of its own an entry is available, provided there is a context and a registered
    // player car; the next checks take away each in turn.
    entry->availability = nullptr;
    EXPECT_TRUE(entry->IsAvailable(&context));
    EXPECT_FALSE(entry->IsAvailable(nullptr));
    Vekt::DeRegisterPlayerVehicle();
    EXPECT_FALSE(entry->IsAvailable(&context));
}

TEST_F(FeatureLabTest, TheSurfacePointLiesOnTheFaceOfTheBodyBoxThatTheDirectionNames) {
    const auto local = [&](Vec3 direction) {
        return car->transform()->inverseTransformPoint(Vekt_FeatureLabCatalog::GetVehicleSurfacePoint(car, direction));
    };
    // A zero direction gives the centre of the box.
    const Vec3 centre = local({});
    // x and z tie here, and z wins: the point is on the front face, not at a corner.
    const Vec3 front = local({1, 0, 1});
    const Vec3 back = local({0, 0, -1});
    const Vec3 top = local({0, 1, 0});
    const Vec3 right = local({1, 0, 0});
    EXPECT_TRUE(isNear(front, {centre.x, centre.y, front.z}));
    EXPECT_GT(front.z - back.z, 3); // a saloon's length
    EXPECT_TRUE(isNear(top, {centre.x, top.y, centre.z}));
    EXPECT_GT(top.y, centre.y + 0.4f);
    EXPECT_TRUE(isNear(right, {right.x, centre.y, centre.z}));
    EXPECT_NEAR(front.z - centre.z, centre.z - back.z, 0.01f);

    // Trails and particles are not the body.
    const Ref<SceneObject> bare = SceneObject::create("Bare");
    // With no body to measure, the point falls back to the car's own position, whatever the
    // direction.
    bare->transform()->setPosition({3, 4, 5});
    const Ref<Vekt_CarController> other = bare->add<Vekt_CarController>();
    SceneObject::create("Trail", bare)->add<TrailRenderer>();
    SceneObject::create("Smoke", bare)->add<ParticleSystem>();
    EXPECT_TRUE(isNear(Vekt_FeatureLabCatalog::GetVehicleSurfacePoint(other, {0, 0, 1}), {3, 4, 5}));
    takeLog(LogLevel::Warning);
    takeLog(LogLevel::Error);
}

TEST_F(FeatureLabTest, ATestImpactDentsThroughTheSolverOnlyWhenTheCarHasOne) {
    const Ref<Vekt_Damage> damage = car->Damage();
    ASSERT_TRUE(damage);
    ASSERT_TRUE(car->DeformationSolver());
    ASSERT_TRUE(damage->repaired);
    Vekt_FeatureLabCatalog::InjectPanelTestImpact(car, {0, 0, 1});
    EXPECT_FALSE(damage->repaired);

    // Set again so that a second dent would show; without a solver the flag must stay true.
    damage->repaired = true;
    destroyNow(car->DeformationSolver());
    car->SetDeformationSolver(nullptr);
    Vekt_FeatureLabCatalog::InjectPanelTestImpact(car, {0, 0, 1});
    EXPECT_TRUE(damage->repaired);
}

} // namespace
