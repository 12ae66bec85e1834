/*
 * Runs the audio self-test component with no car, with a plain car and with a fully fitted one,
 * and checks its verdicts and that it undoes its changes. Some tests call its static maths
 * directly; others start the whole run or one section, step frames until the routine ends, and
 * read the results list or the JSON report. The probe changes shared state, such as the time
 * scale, the physics step, the frame cap and the car's settings. Tests therefore record those
 * values first and compare them once the probe has finished, been disabled or been destroyed.
 */
#include "CarTest.h"

#include "engine/audio/SoundClip.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/selftest/audio/Vekt_AudioProbe.h"

#include <gmock/gmock.h>
#include <limits>

namespace {

// Keeps the order and any repeats, so comparing the list also shows a check that ran twice, out of
// turn or not at all.
std::vector<std::string> namesOf(const std::vector<Vekt_AudioProbe::CheckResult>& results) {
    std::vector<std::string> names;
    for (const Vekt_AudioProbe::CheckResult& each : results) names.push_back(each.name);
    return names;
}

} // namespace

// The == operator would call the two zeros equal and a NaN unequal to itself. Comparing two
// versions of the same maths needs the opposite on both counts, because a NaN can be the right
// answer, as the next test shows.
TEST(AudioProbeReferenceTest, BitEqualityTellsSignedZerosApartAndTakesEveryNaNAsOne) {
    const float quiet = std::numeric_limits<float>::quiet_NaN();
    // All exponent bits are set and the fraction is not zero, so this is a NaN too, but with other
    // bits than the usual quiet one.
    const float payload = std::bit_cast<float>(0x7fc00abc);
    const struct {
        float a, b;
        bool equal;
    } cases[] = {{1.5f, 1.5f, true},
                 {0.0f, -0.0f, false},
                 {quiet, payload, true},
                 {quiet, 0, false},
                 {1, std::nextafter(1.0f, 2.0f), false}};
    for (const auto& each : cases)
        EXPECT_EQ(Vekt_AudioProbe::BitEquals(each.a, each.b), each.equal) << each.a << " vs " << each.b;
}

TEST(AudioProbeReferenceTest, ABandOfNoWidthIsNotANumberUnlessItIsTheHighestInBothMaths) {
    // Lowest and highest RPM are both 1500, so the band has no width to divide by.
    const Vekt_Audio::EngineSound flat = Vekt_AudioProbe::MakeLayer(1500, 1500, 0.5f, 1.1f, 0.8f);
    for (const bool highest : {false, true}) {
        const float live = Vekt_Audio::EvaluateLayerGain(&flat, 1500, highest);
        // Compared with BitEquals because EXPECT_EQ fails when both sides are NaN, which is the
        // expected gain in the first round.
        EXPECT_TRUE(Vekt_AudioProbe::BitEquals(live, Vekt_AudioProbe::LegacyReferenceGain(&flat, 1500, highest)));
        EXPECT_EQ(std::isnan(live), !highest) << live;
    }
    // The pitch stays a number where the gain does not: it falls back to the layer's 0.5.
    EXPECT_EQ(Vekt_AudioProbe::LegacyReferencePitch(&flat, 1500), 0.5f);
    EXPECT_EQ(Vekt_AudioProbe::LegacyReferenceHighest(nullptr), nullptr);
    // A list with no layer in use must answer like no list at all.
    const std::vector<Vekt_Audio::EngineSound> empties(3, Vekt_Audio::EngineSound{.inUse = false});
    EXPECT_EQ(Vekt_AudioProbe::LegacyReferenceHighest(&empties), nullptr);
}

class AudioProbeTest : public CarTest {
protected:
    // RunAll only starts the routine, so frames are stepped until it reports its end. A run that
    // exceeds the limit is returned as it stands, and a caller that needs a finished one asks
    // IsRunning.
    Ref<Vekt_AudioProbe> runProbe() {
        const Ref<Vekt_AudioProbe> probe = SceneObject::create("Probe")->add<Vekt_AudioProbe>();
        probe->RunAll();
        runUntil([&] { return !probe->IsRunning(); }, 300);
        return probe;
    }

    // A report that is missing or cannot be parsed comes back as an empty object, so the caller's
    // own expectations fail on it instead of the test crashing.
    static Json reportOf(const Vekt_AudioProbe& probe) {
        const Result<std::string> text = Files::readText(probe.LastReportPath());
        EXPECT_TRUE(text) << probe.LastReportPath();
        return text ? Json::parse(*text).valueOr(Json::object()) : Json::object();
    }
};

TEST_F(AudioProbeTest, WithNoCarTheTwoGatesPassAndTheFailedSetupEndsTheReport) {
    const Ref<Vekt_AudioProbe> probe = runProbe();
    ASSERT_FALSE(probe->IsRunning());
    // Both gates come before the search for a car and need none, so they still report. The setup
    // failure is the last entry, as no later check can run without a car.
    EXPECT_EQ(namesOf(probe->results),
              (std::vector<std::string>{"audio-legacy-bitwise", "audio-default-ladder", "setup"}));
    EXPECT_TRUE(probe->results[0].pass) << probe->results[0].detail;
    EXPECT_THAT(probe->results[0].detail,
                testing::StartsWith("2 layer sets (synthetic-4layer-tie, sparse-with-nulls), 2166 rpm samples"));
    EXPECT_TRUE(probe->results[1].pass) << probe->results[1].detail;
    EXPECT_FALSE(probe->results[2].pass);
    EXPECT_EQ(probe->results[2].detail,
              "No player vehicle with both Vekt_Audio and Vekt_Input in scene. car=False audio=False inputs=False");
    // Inactive objects are included, since a scratch object that was merely switched off would
    // otherwise go unnoticed.
    EXPECT_TRUE(Find::all<Vekt_Audio>(Inactive::Include).empty()) << "the scratch ladder outlived its gate";

    const Json report = reportOf(*probe);
    EXPECT_FALSE(report["allPass"].asBool());
    ASSERT_EQ(report["checks"].size(), 3u);
    EXPECT_EQ(report["checks"][2]["name"].asString(), "setup");
}

TEST_F(AudioProbeTest, TheCarsOwnLayersMatchTheFrozenMathsAndEveryChangeIsGivenBack) {
    spawn("sabre");
    const Ref<Vekt_AudioProbe> probe = SceneObject::create("Probe")->add<Vekt_AudioProbe>();
    // Called directly, without RunAll: the gate has its single result ready on return. With a car
    // in the scene the car's own layers join the synthetic sets, which the detail text must name.
    probe->RunLegacyBitwiseGate();
    ASSERT_EQ(probe->results.size(), 1u);
    EXPECT_TRUE(probe->results[0].pass) << probe->results[0].detail;
    EXPECT_THAT(probe->results[0].detail, testing::HasSubstr("vehicle-serialized"));

    // Changed as a section would change them: the saved value first, then the flag.
    const Ref<Vekt_Audio> audio = car->Audio();
    const Vekt_Audio::EngineBlendMode mode = audio->engineBlendMode;
    const float firstRef = audio->engineSounds[0].referenceRPM;
    const float scale = Time::scale(), step = Time::physicsStep();
    const int cap = Time::frameCap();
    // From here the test fills in the probe's own record by hand, so that the restoring can be
    // checked without running the section that would make each change.
    probe->blendAudioUnderTest = audio;
    probe->savedBlendMode = mode;
    // One saved value for one changed layer; the other layers keep their references throughout.
    probe->savedReferenceRPMs = std::vector<float>{firstRef};
    probe->blendConfigMutated = true;
    audio->engineBlendMode = Vekt_Audio::EngineBlendMode::Legacy;
    audio->engineSounds[0].referenceRPM = 1;
    probe->savedTimeScale = scale;
    probe->savedFixedDeltaTime = step;
    probe->timeScaleMutated = true;
    Time::setScale(0.25f);
    Time::setPhysicsStep(0.01f);
    probe->savedTargetFrameRate = cap;
    probe->frameRateMutated = true;
    Time::setFrameCap(25);
    // The object of a change may be gone by the end: that change is forgotten.
    probe->turboEngineUnderTest = nullptr;
    // With no engine left to write to, the flag must still drop, as the last expectation checks.
    probe->turboChargedMutated = true;

    // Disabling is the only trigger here. RestoreAll is not called, so the component has to undo
    // its changes by itself when it is switched off.
    probe->setEnabled(false);
    EXPECT_EQ(audio->engineBlendMode, mode);
    EXPECT_EQ(audio->engineSounds[0].referenceRPM, firstRef);
    // Asked as well as the field, so that what the audio actually uses follows the restored mode.
    EXPECT_EQ(audio->UsesEqualPower(), mode == Vekt_Audio::EngineBlendMode::EqualPower);
    EXPECT_EQ(Time::scale(), scale);
    EXPECT_EQ(Time::physicsStep(), step);
    EXPECT_EQ(Time::frameCap(), cap);
    EXPECT_FALSE(probe->blendConfigMutated || probe->timeScaleMutated || probe->frameRateMutated ||
                 probe->turboChargedMutated);
}

TEST(AudioProbeBlendTest, TheSeedLadderSeedsEveryLayerAndThePitchCheckFailsWhenEverySampleIsClamped) {
    std::vector<Vekt_Audio::EngineSound> layers(6, Vekt_AudioProbe::MakeLayer(600, 8000, 0.5f, 1.5f, 1));
    layers[1].inUse = false;
    Vekt_AudioProbe::SeedReferenceLadder(layers);
    std::vector<float> refs;
    for (const Vekt_Audio::EngineSound& layer : layers) refs.push_back(layer.referenceRPM);
    // The five layers in use get rising references, and the unused one in slot 1 ends with 0.
    EXPECT_EQ(refs, (std::vector<float>{727, 0, 2005, 4025, 6036, 8036}));

    // The ratio times the reference must fall within the band: 2000 times 0.2 is 400, below 600,
    // so it is outside. A band of 0 to 0 sets no bounds, which leaves the limit on the ratio
    // itself, where 0.05 passes and 3.01 does not. A reference of 0 has nothing to be proportional
    // to and is never inside.
    const struct {
        float minRPM, maxRPM, ref, ratio;
        bool inside;
    } windows[] = {{600, 8000, 2000, 1, true},
                   {600, 8000, 2000, 0.2f, false},
                   {0, 0, 1000, 0.05f, true},
                   {0, 0, 1000, 3.01f, false},
                   {600, 8000, 0, 1, false}};
    for (const auto& each : windows) {
        Vekt_Audio::EngineSound layer = Vekt_AudioProbe::MakeLayer(each.minRPM, each.maxRPM, 0.5f, 1.5f, 1);
        layer.referenceRPM = each.ref;
        EXPECT_EQ(Vekt_AudioProbe::IsWithinProportionalWindow(&layer, each.ratio), each.inside)
            << each.minRPM << ".." << each.maxRPM << " ref " << each.ref << " ratio " << each.ratio;
    }

    // No car is spawned: these three checks build their own layers. Each adds one result, so index
    // 2 below belongs to the last of them.
    const Ref<Vekt_AudioProbe> probe = SceneObject::create("Probe")->add<Vekt_AudioProbe>();
    probe->RunBlendPowerFlat();
    probe->RunLoadCrossfadeNoDip();
    probe->RunBlendNoGap();
    for (const Vekt_AudioProbe::CheckResult& each : probe->results) EXPECT_TRUE(each.pass) << each.detail;
    EXPECT_THAT(probe->results[2].detail, testing::HasSubstr("engine window 750..7000"));

    // Its band lies wholly above three times its reference: a window with nothing tested in it.
    Vekt_Audio::EngineSound high = Vekt_AudioProbe::MakeLayer(4000, 6000, 0.5f, 1.5f, 1);
    high.referenceRPM = 1000;
    // Three times 1000 is 3000, still under the band's 4000, so every sample is left out. A check
    // that measured nothing has to fail, or a badly tuned ladder would pass unseen.
    probe->RunPitchTracksRPM({high});
    EXPECT_FALSE(probe->results.back().pass);
    EXPECT_THAT(probe->results.back().detail, testing::StartsWith("0 unclamped samples across 1 layer window(s)"));
    EXPECT_THAT(probe->results.back().detail, testing::EndsWith("so nothing was actually tested."));
}

TEST_F(AudioProbeTest, TheBlendSectionGivesTheCarsLadderBackAndCountsItsVoices) {
    spawn("sabre");
    const Ref<Vekt_Audio> audio = car->Audio();
    const Vekt_Audio::EngineBlendMode mode = audio->engineBlendMode;
    std::vector<float> refs;
    for (const Vekt_Audio::EngineSound& layer : audio->engineSounds) refs.push_back(layer.referenceRPM);

    const Ref<Vekt_AudioProbe> probe = SceneObject::create("Probe")->add<Vekt_AudioProbe>();
    // The search for the car belongs to the full run, so a section started alone is given its car
    // by hand.
    probe->car = car;
    bool ended = false;
    // The probe and the flag come in as parameters, not captures: a coroutine copies its
    // parameters into its own frame, while the captures would die with this temporary lambda
    // before the routine resumes.
    probe->startRoutine([](Vekt_AudioProbe* probe, bool* ended) -> Routine {
        Routine section = probe->RunEqualPowerBlend();
        co_await section;
        *ended = true;
    }(probe.get(), &ended));
    ASSERT_TRUE(runUntil([&] { return ended; }, 5));

    for (const Vekt_AudioProbe::CheckResult& each : probe->results)
        EXPECT_TRUE(each.pass) << each.name << ": " << each.detail;
    EXPECT_EQ(probe->results.back().name, "audio-voice-count");
    EXPECT_EQ(audio->engineBlendMode, mode);
    // Every layer is compared, because the section seeds references across the whole ladder and
    // not just in one slot.
    for (size_t i = 0; i < refs.size(); ++i) EXPECT_EQ(audio->engineSounds[i].referenceRPM, refs[i]) << i;
    EXPECT_TRUE(probe->inputsOverriddenByUs) << "the throttle is held until the run's end";
    // Stands in for the end of the run, which is what normally lets go of the inputs.
    probe->RestoreAll();
    EXPECT_FALSE(probe->inputsOverriddenByUs);
}

TEST(AudioProbeToneTest, TheToneHasItsLengthRampsAtBothEndsAndIsASineAtAQuarterOfFullScale) {
    // Frames are seconds times 44100: 0.06 gives 2646 and 0.5 gives 22050. A length of 0.001 would
    // give only 44, so it is raised to the minimum of 64.
    const struct {
        float seconds;
        int frames;
    } lengths[] = {{0.06f, 2646}, {0.5f, 22050}, {0.001f, 64}};
    for (const auto& each : lengths) {
        const Asset<SoundClip> tone = Vekt_AudioProbe::MakeProbeTone("Tone", each.seconds);
        EXPECT_EQ(tone->frames(), each.frames) << each.seconds;
        EXPECT_EQ(tone->channels(), 1);
        EXPECT_EQ(tone->sampleRate(), 44100);
        EXPECT_FALSE(tone->isStreamed());
    }
    const Asset<SoundClip> tone = Vekt_AudioProbe::MakeProbeTone("Vekt_ProbeLimiterShort", 0.06f);
    EXPECT_EQ(tone->name(), "Vekt_ProbeLimiterShort");
    const std::span<const float> samples = tone->samples();
    ASSERT_EQ(samples.size(), 2646u);
    // Zero at both ends lets the tone start and stop without a jump in level, which would be heard
    // as a click.
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    // Within the ramp the sine is scaled down; past it, at full height, it is the plain formula bit for bit.
    EXPECT_FLOAT_EQ(samples[100], std::sin(100 * 1382.3008f / 44100) * 0.25f * (100 / 176.4f));
    // The ramp is 176.4 samples long, 4 ms at this rate. Sample 1000 is farther than that from
    // both ends and is compared exactly; sample 100 is scaled by 100 / 176.4, about 0.57, and may
    // differ by rounding.
    EXPECT_EQ(samples[1000], std::sin(1000 * 1382.3008f / 44100) * 0.25f);
    EXPECT_LE(*std::ranges::max_element(samples), 0.25f);
}

/// The demo scenes' fully fitted test car, the player's, settled and idling.
class AudioProbeOnTestCarTest : public AudioProbeTest {
protected:
    AudioProbeOnTestCarTest() {
        const Ref<SceneObject> original = Resources::loadTemplate("Vekt_Demo/Veiculos/Testes/CarroCompleto");
        const Ref<Vekt_CarController> model = original->get<Vekt_CarController>();
        // The wheel's hub height in the template sets the spawn height so that the hub starts at
        // 0.6: a hub at 0.4 gives a spawn at 0.2. Inactive children are searched too, so the wheel
        // is found even if the template is switched off.
        const float hubHeight = model->getInChildren<WheelCollider>(Inactive::Include)->transform()->position().y;
        car = Vekt::SpawnVkt(model, {5, 0.6f - hubHeight, 5}, {}, true, true, true);
        run(1.5);
    }

    // A skipped check counts as failed here although its own result says pass. An empty list
    // therefore means that everything was really measured on this car.
    static std::vector<std::string> failedOf(const Vekt_AudioProbe& probe) {
        std::vector<std::string> failed;
        for (const Vekt_AudioProbe::CheckResult& each : probe.results)
            if (!each.pass || each.name.ends_with("-skipped")) failed.push_back(each.name + ": " + each.detail);
        return failed;
    }
};

TEST_F(AudioProbeOnTestCarTest, EveryCheckPassesAndTheCarTheClocksAndTheFrameCapAreGivenBack) {
    const Ref<Vekt_Audio> audio = car->Audio();
    const Ref<Vekt_Engine> engine = car->Engine();
    const Ref<Vekt_Gearbox> gearbox = car->Gearbox();
    const bool turbo = engine->turboCharged, autoReverse = car->Inputs()->autoReverse;
    const Vekt_Audio::EngineLoadSource loadSource = audio->engineLoadSource;
    const float loadBlend = audio->engineLoadBlend;
    const std::vector<Asset<SoundClip>> limiterClips = audio->limiterSound.audioClips;
    // Two empty lists would compare equal below and prove nothing about the clips being put back.
    ASSERT_FALSE(limiterClips.empty()) << "the test car's limiter crackles, and gets its own clips back";
    const float scale = Time::scale(), step = Time::physicsStep();
    const int cap = Time::frameCap();
    // As on a real display, where the pinned frame rate must not wait for it.
    Window::setVerticalSync(true);

    const Ref<Vekt_AudioProbe> probe = runProbe();
    ASSERT_FALSE(probe->IsRunning());
    EXPECT_THAT(failedOf(*probe), testing::IsEmpty());
    // The full list in order: it also fails when a check is dropped, renamed or moved, which the
    // list of failures alone would not show.
    EXPECT_EQ(namesOf(probe->results),
              (std::vector<std::string>{"audio-legacy-bitwise", "audio-default-ladder", "audio-slowmo-no-silence",
                                        "audio-blend-power-flat", "audio-load-crossfade-no-dip", "audio-blend-no-gap",
                                        "audio-blend-gate-rejects-invalid-refs", "audio-blend-gate-accepts-valid-refs",
                                        "audio-pitch-tracks-rpm", "audio-layer-unison", "audio-voice-count",
                                        "audio-load-torque-limiter-idle", "audio-load-torque-limiter",
                                        "audio-load-torque-limiter-overrun", "audio-blowoff-not-dropped",
                                        "audio-shift-reverse-audible", "audio-limiter-rate-capped"}));
    EXPECT_TRUE(reportOf(*probe)["allPass"].asBool());

    EXPECT_EQ(engine->turboCharged, turbo);
    EXPECT_TRUE(engine->engineBraking);
    EXPECT_FALSE(gearbox->forceToNGear);
    EXPECT_EQ(car->Inputs()->autoReverse, autoReverse);
    EXPECT_FALSE(car->Inputs()->overridePlayerInputs);
    EXPECT_EQ(audio->engineLoadSource, loadSource);
    EXPECT_EQ(audio->engineLoadBlend, loadBlend);
    EXPECT_EQ(audio->limiterSound.audioClips, limiterClips);
    EXPECT_EQ(Time::scale(), scale);
    EXPECT_EQ(Time::physicsStep(), step);
    EXPECT_EQ(Time::frameCap(), cap);
    EXPECT_TRUE(Window::verticalSync());
    // The setting belongs to the window and not to the scene, so it is put back for the tests that
    // follow.
    Window::setVerticalSync(false);
}

TEST_F(AudioProbeOnTestCarTest, WithoutARevLimiterItsChecksStandDownAndWithoutGearClicksTheShiftCheckFails) {
    // Both parts are taken away before the run. A car without a limiter is a valid car, so those
    // checks step aside with a pass; gear changes that make no sound are a failure.
    car->Engine()->engineRevLimiter = false;
    car->Audio()->gearboxSound.audioClips.clear();
    const Ref<Vekt_AudioProbe> probe = runProbe();
    // A name that is not in the list yields a placeholder called missing, so the same lookup can
    // also prove that a check never ran.
    const auto result = [&](const std::string& name) {
        const auto found = std::ranges::find(probe->results, name, &Vekt_AudioProbe::CheckResult::name);
        return found == probe->results.end() ? Vekt_AudioProbe::CheckResult{"missing"} : *found;
    };
    EXPECT_TRUE(result("audio-load-torque-limiter-skipped").pass);
    EXPECT_TRUE(result("audio-limiter-skipped").pass);
    EXPECT_EQ(result("audio-load-torque-limiter").name, "missing");
    EXPECT_EQ(result("audio-limiter-rate-capped").name, "missing");
    // The coast still runs, with the limiter's control left unmeasured.
    EXPECT_THAT(result("audio-load-torque-limiter-overrun").detail, testing::HasSubstr("measured=False"));
    const Vekt_AudioProbe::CheckResult shift = result("audio-shift-reverse-audible");
    EXPECT_FALSE(shift.pass);
    EXPECT_THAT(shift.detail, testing::HasSubstr("gearClips=0"));
    // With no clip to play, changing from first to reverse starts no one-shot, so the count grows
    // by 0.
    EXPECT_THAT(shift.detail, testing::StartsWith("1st -> R: pooled one-shots +0"));
}

TEST_F(AudioProbeOnTestCarTest, ARunAbandonedWithTimeFrozenOrTheFrameRatePinnedGivesEverythingBackAndReportsNoPass) {
    const Ref<Vekt_Engine> engine = car->Engine();
    const bool turbo = engine->turboCharged, autoReverse = car->Inputs()->autoReverse;
    const float scale = Time::scale(), step = Time::physicsStep();
    const int cap = Time::frameCap();
    // Each moment is recognised by the probe's own state, not by elapsed time, so the run is cut
    // off at the intended point however long the earlier sections take.
    const struct {
        const char* when;
        std::function<bool(const Vekt_AudioProbe&)> reached;
    } moments[] = {
        {"time frozen", [](const Vekt_AudioProbe& probe) { return probe.timeScaleMutated && Time::scale() == 0; }},
        {"frame rate pinned", [](const Vekt_AudioProbe& probe) { return probe.frameRateMutated; }},
    };
    for (const auto& moment : moments) {
        // A new probe for each moment, on the same car: whatever the first round failed to give
        // back would still be there in the second.
        const Ref<Vekt_AudioProbe> probe = SceneObject::create("Probe")->add<Vekt_AudioProbe>();
        probe->RunAll();
        ASSERT_TRUE(runUntil([&] { return moment.reached(*probe); }, 300)) << moment.when;
        // Read now because the probe is gone afterwards. Being empty shows that no report had been
        // written yet, so the one read below was written as the probe went.
        const std::string before = probe->LastReportPath();
        // The routine is abandoned with its object, as when the scene goes.
        probe->startRoutine([](Vekt_AudioProbe* probe) -> Routine {
            destroy(probe->object());
            co_return;
        }(probe.get()));
        // The object goes after the request, not at once, so frames are stepped before the
        // reference is expected to be empty.
        frame(2);
        ASSERT_FALSE(probe) << moment.when;
        EXPECT_EQ(Time::scale(), scale) << moment.when;
        EXPECT_EQ(Time::physicsStep(), step) << moment.when;
        EXPECT_EQ(Time::frameCap(), cap) << moment.when;
        EXPECT_EQ(engine->turboCharged, turbo) << moment.when;
        EXPECT_EQ(car->Inputs()->autoReverse, autoReverse) << moment.when;
        EXPECT_FALSE(car->Inputs()->overridePlayerInputs) << moment.when;
        EXPECT_TRUE(before.empty()) << moment.when;

        // The report is whole, and says that the run did not end.
        const std::vector<std::string> reports = Files::list(Files::dataPath("Vekt_AudioProbe"));
        ASSERT_FALSE(reports.empty()) << moment.when;
        // The greatest name is taken as the newest report, which relies on file names that sort by
        // time.
        const Result<std::string> text = Files::readText(*std::ranges::max_element(reports));
        const Json report = text ? Json::parse(*text).valueOr(Json::object()) : Json::object();
        EXPECT_FALSE(report["allPass"].asBool()) << moment.when;
        const Json& checks = report["checks"];
        // The checks finished before the break must be in the report too, with the abandoned entry
        // after them.
        ASSERT_GT(checks.size(), 2u) << moment.when;
        EXPECT_EQ(checks[checks.size() - 1]["name"].asString(), "audio-run-abandoned") << moment.when;
        EXPECT_FALSE(checks[checks.size() - 1]["pass"].asBool()) << moment.when;
    }
}
