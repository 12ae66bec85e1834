/*
 * Checks the verdicts and the panel of a stability bench without driving a car. Samples are built
 * by hand, stored in the bench and handed to the evaluator for the chosen test, whose pass flag
 * and texts are then compared word for word. The panel tests draw the bench into a Gui and read
 * back its texts and buttons, with presses taking effect through the same drawing. Wheels are
 * indexed front-left, front-right, rear-left, rear-right throughout.
 */
#include "game/car/demo/Vekt_DemoVehicles.h"
#include "game/car/selftest/Vekt_SelfTestText.h"
#include "game/car/selftest/aids/Vekt_StabilityTest.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace {

using Bench = Vekt_StabilityTest;
using Sample = Bench::TestSample;

class StabilityTestTest : public EngineTest {
protected:
    Ref<Bench> bench = SceneObject::create("Bench")->add<Bench>();

    /// `count` samples with the ESP on, `correct` of them braking `wheel` harder than `other`.
    static std::vector<Sample> Esp(int count, int correct, size_t wheel, size_t other) {
        std::vector<Sample> samples(size_t(count) + 3); // and three with the ESP off, braking the right wheel
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i].espEngaged = i < size_t(count);
            // The trailing samples without ESP brake the right wheel at 400 on purpose: if they
            // were counted, a case with too few correct samples would pass. The wrong samples
            // still brake `wheel` harder than `other`, 20 against 10, so it is the low torque that
            // rules them out.
            samples[i].brakeTorque[wheel] = i < size_t(correct) || i >= size_t(count) ? 400.0f : 20.0f;
            samples[i].brakeTorque[other] = 10;
        }
        return samples;
    }

    /// Engaged throughout; `slips[i]` is wheel `wheel`'s forward slip in sample i, the other wheels' none.
    static std::vector<Sample> Slips(const std::vector<float>& slips, size_t wheel, float motorTorque = 0) {
        std::vector<Sample> samples(slips.size());
        for (size_t i = 0; i < slips.size(); ++i) {
            // Both flags are set so that the same samples can feed the ABS and the TCS judge; a
            // test that wants fewer engaged samples clears them afterwards.
            samples[i].absEngaged = samples[i].tcsEngaged = true;
            samples[i].forwardSlip[wheel] = slips[i];
            samples[i].motorTorque.fill(motorTorque);
        }
        return samples;
    }

    // Replaces the samples of an earlier call, so one bench can judge a whole table of cases in
    // turn.
    Bench::TestResult Judge(Bench::TestType type, std::vector<Sample> samples) {
        bench->samples = std::move(samples);
        switch (type) {
        case Bench::TestType::Oversteer: return bench->EvaluateOversteer();
        case Bench::TestType::Understeer: return bench->EvaluateUndersteer();
        case Bench::TestType::ABS: return bench->EvaluateABS();
        case Bench::TestType::TCS: return bench->EvaluateTCS();
        }
        return {};
    }

    // Draws one frame of the panel and returns its texts in drawing order. The button list that
    // the tests read from `gui` belongs to the latest such frame, so it has to be called again
    // after a change of state.
    std::vector<std::string> Texts(Gui& gui) {
        gui.begin({1280, 720}, {});
        bench->OnGUI(gui);
        gui.end();
        std::vector<std::string> texts;
        for (const GuiCommand& command : gui.commands())
            if (command.kind == GuiCommand::Kind::Text) texts.push_back(command.text);
        return texts;
    }
};

TEST_F(StabilityTestTest, EspJudgesCountOnlyTheOutsideFrontAndTheInsideRear) {
    using T = Bench::TestType;
    struct Case {
        T type;
        std::vector<Sample> samples;
        bool passed;
        std::string summary, detail;
    };
    std::vector<Sample> exactly50 = Esp(5, 5, 1, 0), equal = Esp(5, 5, 1, 0);
    // 50 Nm against 10 on the other wheel is harder but still not counted, so the torque must be
    // above 50. In `equal` both front wheels get the same torque, and a tie does not count as
    // braking the outside one.
    for (Sample& sample : exactly50) sample.brakeTorque[1] = 50;
    for (Sample& sample : equal) sample.brakeTorque[0] = sample.brakeTorque[1];
    // Five engaged samples are the least that get judged, so 4 of 7 reads as never engaged. Two
    // correct out of five pass and one out of five fails. The totals in the texts include the
    // three samples without ESP: 5 engaged make 5/8.
    const Case cases[] = {
        {T::Oversteer, Esp(4, 4, 1, 0), false, "ESP never engaged",
         "ESP engaged in only 4 of 7 samples. Rear slip may not have exceeded threshold."},
        {T::Oversteer, Esp(5, 2, 1, 0), true, "ESP braked front-right (outside), peak 400 Nm",
         "ESP engaged 5/8 samples, correct wheel 2x."},
        {T::Oversteer, Esp(5, 1, 1, 0), false, "ESP braked wrong wheel",
         "ESP engaged 5x but front-right (outside) braked correctly only 1x."},
        {T::Oversteer, exactly50, false, "ESP braked wrong wheel", ""},
        {T::Oversteer, equal, false, "ESP braked wrong wheel", ""},
        {T::Oversteer, Esp(9, 9, 0, 1), false, "ESP braked wrong wheel", ""},
        {T::Understeer, Esp(4, 4, 3, 2), false, "ESP never engaged", "ESP engaged in only 4 of 7 samples."},
        {T::Understeer, Esp(10, 4, 3, 2), true, "ESP braked rear-right (inside), peak 400 Nm",
         "ESP engaged 10/13 samples, correct wheel 4x."},
        {T::Understeer, Esp(8, 8, 2, 3), false, "ESP braked wrong wheel",
         "ESP engaged 8x but inside rear braked correctly only 0x."},
    };
    for (const Case& c : cases) {
        const Bench::TestResult result = Judge(c.type, c.samples);
        EXPECT_EQ(result.testType, c.type);
        EXPECT_EQ(result.passed, c.passed) << result.summary;
        EXPECT_EQ(result.summary, c.summary);
        // An empty detail in the table means that the text is not compared for that case.
        if (!c.detail.empty()) {
            EXPECT_EQ(result.detail, c.detail);
        }
    }
}

TEST_F(StabilityTestTest, AbsFailsOnlyALockOfMoreThanTenStepsOnOneWheel) {
    // The expected seconds are worked out from the engine's physics step, so the texts stay right
    // if that step changes.
    const auto lock = [](int steps) { return Vekt_SelfTestText::Fixed(steps * double(Time::physicsStep()), 2); };
    std::vector<float> ten(10, 0.9f), eleven(11, 0.9f), split(6, 0.9f);
    ten.insert(ten.end(), {0, 0, 0, 0});
    // The single 0.1 ends the first run, so the longest lock is 6 samples. Were the two runs added
    // up to 12, the case would exceed the ten allowed and fail.
    split.push_back(0.1f);
    split.insert(split.end(), 6, -0.9f);
    std::vector<Sample> laterEqual = Slips(ten, 1);
    // FR is locked in samples 0 to 9 and RR in samples 4 to 13, ten each. The report must name FR,
    // so a later run of equal length does not replace the one already found.
    for (size_t i = 4; i < laterEqual.size(); ++i) laterEqual[i].forwardSlip[3] = 0.9f; // RR ties FR's run later

    struct Case {
        std::vector<Sample> samples;
        bool passed;
        std::string summary, detail;
    };
    const Case cases[] = {
        {Slips(ten, 2), true, "ABS modulated brakes, max lock " + lock(10) + "s",
         "ABS engaged 14/14 samples. Longest lock: 10 samples on RL."},
        {Slips(eleven, 0), false, "FL locked for " + lock(11) + "s",
         "ABS engaged 11x but FL sustained lock for 11 consecutive samples."},
        {Slips(split, 3), true, "ABS modulated brakes, max lock " + lock(6) + "s",
         "ABS engaged 13/13 samples. Longest lock: 6 samples on RR."},
        {Slips(std::vector<float>(8, 0.35f), 0), true, "ABS modulated brakes, max lock 0.00s",
         "ABS engaged 8/8 samples. Longest lock: 0 samples on none."},
        {laterEqual, true, "ABS modulated brakes, max lock " + lock(10) + "s",
         "ABS engaged 14/14 samples. Longest lock: 10 samples on FR."},
        {Slips(std::vector<float>(4, 0.9f), 0), false, "ABS never engaged", "ABS engaged in only 4 of 4 samples."},
    };
    for (const Case& c : cases) {
        const Bench::TestResult result = Judge(Bench::TestType::ABS, c.samples);
        EXPECT_EQ(result.passed, c.passed) << result.summary;
        EXPECT_EQ(result.summary, c.summary);
        EXPECT_EQ(result.detail, c.detail);
    }
}

TEST_F(StabilityTestTest, TcsWantsSpinThatItHoldsToAtMostOnePointTwo) {
    std::vector<Sample> unpowered = Slips(std::vector<float>(8, 2.0f), 2, 1.0f); // 1 N·m is not driven
    std::vector<Sample> few = Slips(std::vector<float>(8, 0.8f), 1, 300);
    // Only samples 0 to 3 keep the TCS engaged. The slip of 0.8 is still seen as wheelspin, so the
    // verdict is about the TCS and not about missing spin.
    for (size_t i = 4; i < few.size(); ++i) few[i].tcsEngaged = false;
    struct Case {
        std::vector<Sample> samples;
        bool passed;
        std::string summary, detail;
    };
    // A peak of exactly 1.2 passes and 1.21 fails. The failing case uses -300 N·m, so a wheel
    // counts as driven by the size of its torque, whatever the sign. A slip of 0.35 is too little
    // to count as spin.
    const Case cases[] = {
        {Slips({0.5f, 1.2f, 0.9f, 0.6f, 0.4f}, 3, 300), true, "TCS limited slip, peak 1.20 on RR",
         "TCS engaged 5/5 samples. Peak slip controlled."},
        {Slips({0.5f, 1.21f, 0.9f, 0.6f, 0.4f}, 2, -300), false, "Excessive wheelspin on RL (peak 1.21)",
         "TCS engaged 5x but failed to limit slip below 1.2."},
        {Slips(std::vector<float>(8, 0.35f), 2, 300), false, "No wheelspin detected",
         "Powered wheels never exceeded TCS threshold. Vehicle may be too heavy or underpowered for this test."},
        {unpowered, false, "No wheelspin detected", ""},
        {few, false, "TCS never engaged", "Wheelspin detected but TCS engaged only 4 times."},
    };
    for (const Case& c : cases) {
        const Bench::TestResult result = Judge(Bench::TestType::TCS, c.samples);
        EXPECT_EQ(result.passed, c.passed) << result.summary;
        EXPECT_EQ(result.summary, c.summary);
        if (!c.detail.empty()) {
            EXPECT_EQ(result.detail, c.detail);
        }
    }
}

TEST_F(StabilityTestTest, PanelOffersTestsOnlyWithACarAndStepsTheSelectionRound) {
    Gui gui;
    *Vekt_DemoVehicles::instance = makeAsset<Vekt_DemoVehicles>();
    std::vector<std::string> texts = Texts(gui);
    EXPECT_THAT(texts, testing::Not(testing::Contains("Spawn Vehicle")));
    EXPECT_THAT(texts, testing::Contains("No vehicle"));
    EXPECT_THAT(texts, testing::Contains("No tests run yet. Select a test from the left panel."));
    EXPECT_THAT(gui.buttons(), testing::Not(testing::Contains("Run All Tests")));
    EXPECT_THAT(gui.buttons(), testing::Not(testing::Contains("ABS")));

    const auto list = makeAsset<Vekt_DemoVehicles>();
    list->vehicles.resize(3);
    *Vekt_DemoVehicles::instance = list;
    bench->selectedVehicleIndex = 0;
    // A press is acted on while the panel is drawn, so a frame is drawn before the selection is
    // read.
    const auto press = [&](const char* text) {
        gui.press(text);
        Texts(gui);
        return bench->selectedVehicleIndex;
    };
    EXPECT_EQ(press("<"), 2);
    EXPECT_EQ(press(">"), 0);
    EXPECT_EQ(press("<"), 2);
    bench->testRunning = true;
    // With a test running the selection stays at 2 instead of wrapping to 0. This press also
    // redraws the panel, which the button checks below depend on.
    EXPECT_EQ(press(">"), 2);
    EXPECT_THAT(gui.buttons(), testing::Not(testing::Contains("Spawn Vehicle")));
    EXPECT_THAT(gui.buttons(), testing::Not(testing::Contains("Enable Free Drive")));

    bench->testRunning = false;
    bench->results = {{Bench::TestType::ABS, true, "ABS modulated brakes, max lock 0.10s", "why"}};
    texts = Texts(gui);
    EXPECT_THAT(texts, testing::Contains("---"));
    EXPECT_THAT(texts, testing::Contains("[PASS]"));
    EXPECT_THAT(texts, testing::Contains("ABS: ABS modulated brakes, max lock 0.10s"));
    EXPECT_THAT(texts, testing::Contains("    why"));
    EXPECT_EQ(press("Enable Free Drive"), 2);
    EXPECT_TRUE(bench->freeDriveMode);
    // The button's label may have been drawn before the press switched the mode, so the new one is
    // looked for in a further frame.
    Texts(gui);
    EXPECT_THAT(gui.buttons(), testing::Contains("Disable Free Drive"));
    press("Clear Results");
    EXPECT_TRUE(bench->results.empty());
}

TEST_F(StabilityTestTest, ARunningBenchRefusesAnotherRun) {
    bench->testRunning = true;
    bench->testStatus = "ABS: Full braking...";
    bench->results = {{Bench::TestType::Oversteer, true, "kept", ""}};
    // Either call would replace the status or the stored results if it started, so both staying as
    // they were shows that it was turned away.
    bench->RunTest(Bench::TestType::TCS);
    bench->RunAllTests();
    EXPECT_EQ(bench->testStatus, "ABS: Full braking...");
    EXPECT_EQ(bench->results.size(), 1u);
}

} // namespace
