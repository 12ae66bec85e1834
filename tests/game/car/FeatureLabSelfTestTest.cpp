/*
 * Checks the lab's self-test against the fully fitted test car: the outcomes it gives, the report
 * it writes and the state it leaves behind. Tests work in one of two ways. Some start a whole run
 * and step frames until it stops, and then read the last report and its path; others push a
 * hand-made entry through ExerciseEntry and get its result at once. The fixture puts the lab and
 * the self-test on one object beside the car, so a test can destroy or switch off either part to
 * see how a run copes.
 */
#include "CarTest.h"

#include "content/cars/driving/CarCameras.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/lab/Vekt_FeatureLab.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"
#include "game/car/lab/Vekt_FeatureLabSelfTest.h"

namespace {

using Cat = Vekt_FeatureLabCategory;
using Ctx = Vekt_FeatureLabContext;
using SelfTest = Vekt_FeatureLabSelfTest;

/// The test car followed by the town's cameras, a lab and the self-test beside it.
class FeatureLabSelfTestTest : public CarTest {
protected:
    // The rig is looked up with inactive objects included and then switched on, so it is found
    // whether or not it starts active. It gets the car as its target before the lab exists, and
    // two frames pass before a test touches either.
    void SetUp() override {
        spawn("Testes/CarroCompleto");
        content::addCarCameras(nullptr);
        const Ref<Vekt_Camera> rig = Find::first<Vekt_Camera>(Inactive::Include);
        rig->object()->setActive(true);
        rig->SetTarget(car);
        const Ref<SceneObject> holder = SceneObject::create("Lab");
        lab = holder->add<Vekt_FeatureLab>();
        selfTest = holder->add<SelfTest>();
        frame(2);
    }

    /// Runs it to its end; false when it never ends.
    bool runToEnd(double seconds = 60) {
        // RunAll only starts the run; the frames stepped by runUntil carry it forward. The report
        // is therefore read after IsRunning has gone false.
        selfTest->RunAll();
        return runUntil([&] { return !selfTest->IsRunning(); }, seconds);
    }

    // Write, read-back and put-back all happen inside this one call, with no frame between them,
    // so a stub's setter has to show its effect at once.
    SelfTest::EntryResult exercise(const std::shared_ptr<Vekt_FeatureLabEntry>& entry) {
        SelfTest::EntryResult result;
        selfTest->ExerciseEntry(ctx, entry, result);
        return result;
    }

    // Stays as constructed: no test puts the car into it, yet the lab's entries read through it
    // reach the car.
    Ctx ctx;
    Ref<Vekt_FeatureLab> lab;
    Ref<SelfTest> selfTest;
};

TEST_F(FeatureLabSelfTestTest, TheTestCarPassesEveryEntryAndTheReportIsWritten) {
    // Layers of different loudness, so that a lost ratio shows.
    std::vector<float> layers;
    // The count of layers done so far serves as the index, giving 0.9, 0.7, 0.5 and so on. The
    // stored values are kept for an exact comparison after the run.
    for (Vekt_Audio::EngineSound& layer : car->Audio()->engineSounds) {
        layer.maxVolume = 0.9f - 0.2f * float(layers.size());
        layers.push_back(layer.maxVolume);
    }
    // With a single layer there is no ratio to lose, and the volume check at the end would prove
    // nothing.
    ASSERT_GT(layers.size(), 1u);
    run(3); // the camera's fit to the car ends
    // Snapshot by id of what can be compared before and after the run. Entries that may lag are
    // left out, since their value can still be moving, and so are those for which CaptureValue
    // gives nothing.
    const auto values = [&] {
        std::map<std::string, Vekt_FeatureLabValue> found;
        for (const auto& each : lab->Entries())
            if (each->IsAvailable(&ctx) && !std::ranges::count(selfTest->latencyExemptIds, each->id))
                if (const auto value = each->CaptureValue(ctx)) found.emplace(each->id, *value);
        return found;
    };
    const auto before = values();

    ASSERT_TRUE(runToEnd());
    const SelfTest::Report& report = *selfTest->LastReport();
    EXPECT_EQ(report.vehicle, car->object()->name());
    EXPECT_EQ(report.total, int(lab->Entries().size()));
    EXPECT_EQ(report.total, 147);
    // The five outcomes share out the total: an entry counted twice or not at all breaks this sum.
    EXPECT_EQ(report.passed + report.mismatched + report.skipped + report.unavailable + report.errors, report.total);
    EXPECT_EQ(report.mismatched, 0);
    EXPECT_EQ(report.errors, 0);
    int actions = 0;
    for (const auto& each : report.results) {
        // The detail is optional, but the message is evaluated only when the check fails, that is
        // for a mismatch or an error.
        EXPECT_TRUE(each.outcome != "mismatch" && each.outcome != "error") << each.id << ": " << *each.detail;
        // Actions are not invoked by default: each available one is skipped.
        if (each.kind != "Vekt_FeatureLabAction") continue;
        ++actions;
        EXPECT_TRUE(each.outcome == "skipped" || each.outcome == "unavailable") << each.id;
    }
    EXPECT_EQ(actions, 25);

    // The car is left as it was found, automatic gearing too, which putting the final drive back switches off.
    EXPECT_TRUE(car->Engine()->autoCalculateDifferentialRatio);
    const auto after = values();
    // The contains test comes first because at() throws for an id that has dropped out of the
    // second snapshot.
    for (const auto& [id, value] : before) EXPECT_TRUE(after.contains(id) && after.at(id) == value) << id;
    // Every layer keeps its own volume, not the first one's.
    for (size_t i = 0; i < layers.size(); ++i) EXPECT_EQ(car->Audio()->engineSounds[i].maxVolume, layers[i]) << i;

    const std::string& path = selfTest->LastReportPath();
    EXPECT_EQ(Files::folderOf(path), Files::dataPath("Vekt_FeatureLab"));
    EXPECT_EQ(Files::nameOf(path), SelfTest::ReportFileName(report));
    const auto json = Json::parse(*Files::readText(path));
    ASSERT_TRUE(json);
    std::vector<std::string> keys;
    for (const auto& member : json->members()) keys.push_back(member.name);
    // Vectors compare in order, so a member that is moved, renamed or added fails here as well as
    // a lost one.
    EXPECT_EQ(keys, (std::vector<std::string>{"vehicle", "timestamp", "total", "passed", "mismatched", "skipped",
                                              "unavailable", "errors", "results"}));
    EXPECT_EQ((*json)["results"].items().size(), 147u);
    EXPECT_EQ((*json)["results"][0]["id"].asString(), report.results[0].id);
    // The expected text stops just before the pass count, which is left free to vary.
    EXPECT_EQ(takeLog(LogLevel::Info, "Vekt_FeatureLabSelfTest: " + report.vehicle + " — total 147, pass "), 1);
    takeLog(LogLevel::Warning);
}

TEST_F(FeatureLabSelfTestTest, EachKindIsWrittenItsTestValueReadBackAndPutBack) {
    float knob = 0;
    float echo = -1; // what the car reads back; -1 is the value written
    // Range 0 to 1. The getter gives the knob while echo is negative and echo otherwise; the
    // setter passed here is replaced before the slider is exercised.
    auto slider = Vekt_FeatureLabCatalog::S(
        "s", Cat::Engine, "S", "", [&](const Ctx&) { return echo < 0 ? knob : echo; },
        [&](const Ctx&, float v) { knob = v; }, "", "0.##", 0, 1, nullptr, "", "");
    struct SliderCase {
        float standing, readBack;
        const char* outcome;
        float written;
    };
    // The end of the range farther from the standing value is written: 0.3 gives 1, 0.8 gives 0,
    // and the tie at 0.5 goes to 1. After writing 1, reading 0.93 passes and 0.9 does not, so the
    // tolerance lies between 0.07 and 0.1 of this range.
    const SliderCase sliders[] = {
        {0.3f, -1, "pass", 1},    {0.8f, -1, "pass", 0},       {0.5f, -1, "pass", 1},
        {0.2f, 0.93f, "pass", 1}, {0.2f, 0.9f, "mismatch", 1},
    };
    for (const SliderCase& c : sliders) {
        knob = c.standing;
        echo = -1;
        float written = -1;
        // Captures this round's locals by reference, so it must be replaced before the slider is
        // used again, as the next round and the code after the loop do.
        slider->set = [&](const Ctx&, float v) {
            // Keeps the first write, the test value; the second one puts the standing value back.
            // No value in the range is negative, so -1 can mean "none yet".
            if (written < 0) written = v;
            knob = v;
            // Clearing echo on the put-back lets the getter follow the knob again. For 0.2 and
            // 0.9: writing 1 makes it read 0.9, writing 0.2 makes it read 0.2.
            if (c.readBack >= 0) echo = v == c.standing ? -1 : c.readBack;
        };
        const auto result = exercise(slider);
        EXPECT_EQ(result.outcome, c.outcome) << c.standing << " " << c.readBack;
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(knob, c.standing); // put back
    }
    knob = 0.2f;
    echo = -1;
    slider->set = [&](const Ctx&, float v) {
        knob = v;
        echo = v == 1 ? 0.9f : -1;
    };
    EXPECT_EQ(exercise(slider).detail, "wrote 1 read 0.9");

    int choice = 1;
    const auto choices = Vekt_FeatureLabCatalog::E(
        "e", Cat::Engine, "E", "", {"A", "B"}, [&](const Ctx&) { return choice; },
        [&](const Ctx&, int32_t v) { choice = v; }, nullptr, "", "");
    int lastWritten = -1;
    // With two labels and index 1 standing, the other index is 0; the put-back then writes 1,
    // which must not replace the recorded value.
    choices->set = [&](const Ctx&, int32_t v) {
        if (lastWritten < 0) lastWritten = v;
        choice = v;
    };
    EXPECT_EQ(exercise(choices).outcome, "pass");
    EXPECT_EQ(lastWritten, 0);
    EXPECT_EQ(choice, 1);

    // A setter that the car ignores: a mismatch, unless the entry may lag.
    for (const char* id : {"t", "engine-running"}) {
        // The getter is stuck at true, so the opposite, false, is written and true comes back. The
        // exempt id passes but still carries the same detail.
        const auto stuck = Vekt_FeatureLabCatalog::T(
            id, Cat::Systems, "T", "", [](const Ctx&) { return true; }, [](const Ctx&, bool) {}, nullptr, "", "");
        const auto result = exercise(stuck);
        EXPECT_EQ(result.outcome, std::string(id) == "t" ? "mismatch" : "pass") << id;
        EXPECT_EQ(result.detail, "wrote False read True") << id;
    }

    int statusCalls = 0, invoked = 0;
    const auto action = Vekt_FeatureLabCatalog::A(
        "a", Cat::Systems, "A", "", "Go", [&](const Ctx&) { ++invoked; },
        [&](const Ctx&) {
            ++statusCalls;
            return std::string("Ready");
        },
        nullptr, "", "");
    auto result = exercise(action);
    EXPECT_EQ(result.outcome, "skipped");
    EXPECT_EQ(result.detail, "action not invoked (invokeActions=false)");
    // The status is read even though the action is not invoked.
    EXPECT_EQ(statusCalls, 1);
    EXPECT_EQ(invoked, 0);
    selfTest->invokeActions = true;
    EXPECT_EQ(exercise(action).outcome, "pass");
    EXPECT_EQ(invoked, 1);

    // A readout has nothing to write; reading it without an exception is enough, even when the
    // text is empty.
    const auto readout = Vekt_FeatureLabCatalog::R(
        "r", Cat::Systems, "R", "", [](const Ctx&) { return std::string(); }, nullptr, "", "");
    EXPECT_EQ(exercise(readout).outcome, "pass");

    // Errors: their type and message; and an entry that is not there.
    const auto broken = Vekt_FeatureLabCatalog::T(
        "b", Cat::Systems, "B", "", [](const Ctx&) -> bool { throw std::runtime_error("jammed"); }, nullptr, nullptr,
        "", "");
    // The getter throws before the empty setter matters. The type is reported without its
    // namespace.
    result = exercise(broken);
    EXPECT_EQ(result.outcome, "error");
    EXPECT_EQ(result.detail, "runtime_error: jammed");
    result = exercise(nullptr);
    EXPECT_EQ(result.outcome, "error");
    EXPECT_EQ(result.detail, "unknown entry kind");
}

TEST_F(FeatureLabSelfTestTest, TheEngineVolumeKeepsTheLayersRatios) {
    std::vector<Vekt_Audio::EngineSound>& layers = car->Audio()->engineSounds;
    ASSERT_GE(layers.size(), 3u);
    const float before[] = {0.6f, 0.3f, 1};
    // Writing 0 is the hard case: it leaves no ratio in the layers themselves, yet putting 0.6
    // back must also bring back 0.3 and 1.
    for (const float standing : {0.6f, 0.4f}) { // written 0, then written 1
        for (int i = 0; i < 3; ++i) layers[i].maxVolume = before[i];
        layers[0].maxVolume = standing;
        // The iterator is dereferenced directly, so this id has to stay in the lab's list.
        const auto result = exercise(
            std::ranges::find_if(lab->Entries(), [](const auto& e) { return e->id == "audio-engine-volume"; })[0]);
        EXPECT_EQ(result.outcome, "pass");
        EXPECT_EQ(layers[0].maxVolume, standing);
        EXPECT_EQ(layers[1].maxVolume, 0.3f);
        EXPECT_EQ(layers[2].maxVolume, 1);
    }
}

TEST_F(FeatureLabSelfTestTest, TheCarsNameCannotLeadTheReportOutOfItsFolder) {
    struct Case {
        const char *vehicle, *file;
    };
    // Replacement is one underscore per character. In the second case the six characters "../../"
    // give six, which follow the prefix's own underscore to make seven; letters outside ASCII and
    // the hyphen stay.
    const Case cases[] = {
        {"Demo Car", "selftest_Demo_Car_T.json"},
        {"../../etc/x", "selftest_______etc_x_T.json"},
        {"Fusca São-Paulo_2", "selftest_Fusca_São-Paulo_2_T.json"},
        {"a\\b:c*d", "selftest_a_b_c_d_T.json"},
    };
    for (const Case& c : cases) {
        SelfTest::Report report;
        report.vehicle = c.vehicle;
        report.timestamp = "T";
        const std::string name = SelfTest::ReportFileName(report);
        EXPECT_EQ(name, c.file);
        EXPECT_TRUE(Files::isPlainName(name)) << name;
    }
}

TEST_F(FeatureLabSelfTestTest, WithoutACarTheReportIsEmptyAndNamedNoVehicle) {
    Vekt::DeRegisterPlayerVehicle();
    frame();
    selfTest->RunAll();
    // With no car the run waits before giving up: it is still going after 14 seconds and must end
    // within 2 more. Had the second RunAll restarted the wait, that limit would be missed.
    run(14);
    EXPECT_TRUE(selfTest->IsRunning());
    selfTest->RunAll(); // refused: one run at a time
    ASSERT_TRUE(runUntil([&] { return !selfTest->IsRunning(); }, 2));
    const SelfTest::Report& report = *selfTest->LastReport();
    EXPECT_EQ(report.vehicle, "NO VEHICLE");
    EXPECT_EQ(report.total + report.passed + report.errors + report.unavailable, 0);
    EXPECT_TRUE(report.results.empty());
    EXPECT_TRUE(Files::nameOf(selfTest->LastReportPath()).starts_with("selftest_NO_VEHICLE_"));
    EXPECT_EQ(takeLog(LogLevel::Info, "Vekt_FeatureLabSelfTest: NO VEHICLE — total 0,"), 1);
    takeLog(LogLevel::Warning);
}

TEST_F(FeatureLabSelfTestTest, AReportThatCannotBeWrittenIsLoggedAndTheNextRunStarts) {
    // A file where the folder should be.
    ASSERT_TRUE(Files::writeText(Files::dataPath("Vekt_FeatureLab"), "in the way"));
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(selfTest->LastReportPath().empty());
    EXPECT_EQ(takeLog(LogLevel::Error, "could not write the report " + Files::dataPath("Vekt_FeatureLab") + "/"), 1);
    // No summary line may appear for a run whose report was not written.
    EXPECT_EQ(takeLog(LogLevel::Info, "Vekt_FeatureLabSelfTest: "), 0);

    ASSERT_TRUE(Files::remove(Files::dataPath("Vekt_FeatureLab")));
    // Nothing here creates the folder, so the run has to make it.
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(Files::exists(selfTest->LastReportPath()));
    takeLog(LogLevel::Info);
    takeLog(LogLevel::Warning);
}

TEST_F(FeatureLabSelfTestTest, ARunStoppedByItsObjectGoingInactiveLetsTheNextOneStart) {
    selfTest->RunAll();
    frame(3);
    ASSERT_TRUE(selfTest->IsRunning());
    selfTest->object()->setActive(false);
    // Checked with no frame in between: the run must count as stopped as soon as its object goes
    // inactive.
    EXPECT_FALSE(selfTest->IsRunning());
    selfTest->object()->setActive(true);
    frame(2);
    ASSERT_TRUE(runToEnd());
    // A full total shows that the new run began at the first entry and did not resume the stopped
    // one.
    EXPECT_EQ(selfTest->LastReport()->total, 147);
    takeLog(LogLevel::Info);
    takeLog(LogLevel::Warning);
}

TEST_F(FeatureLabSelfTestTest, WithActionsInvokedTheRunEndsThoughPhotoModeStopsTime) {
    // "Enter Photo Mode" freezes the game before a wait between entries; "Exit Photo Mode" comes after it.
    selfTest->invokeActions = true;
    // A wait counted in scaled time would never pass while time stands still, and this would run
    // into its limit.
    ASSERT_TRUE(runToEnd());
    const SelfTest::Report& report = *selfTest->LastReport();
    EXPECT_EQ(report.total, 147);
    EXPECT_EQ(report.skipped, 0);
    EXPECT_EQ(report.mismatched + report.errors, 0);
    EXPECT_FALSE(Vekt_PhotoMode::IsActive());
    EXPECT_EQ(Time::scale(), 1);
    takeLog(LogLevel::Info);
    takeLog(LogLevel::Warning);
}

TEST_F(FeatureLabSelfTestTest, WithoutALabTheRunMakesOneAndKeepsIt) {
    destroyNow(lab);
    frame();
    ASSERT_TRUE(runToEnd());
    // The run has ended, yet the lab it made for itself is still in the scene.
    const Ref<SceneObject> made = Find::byName("Vekt_FeatureLab (SelfTest)");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->get<Vekt_FeatureLab>());
    EXPECT_EQ(selfTest->LastReport()->total, 147);
    takeLog(LogLevel::Info);
    takeLog(LogLevel::Warning);
}

} // namespace
