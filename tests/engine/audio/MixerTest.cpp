/*
 * Plays simple clips through sources in a scene and measures what comes out. Advancing frames also
 * pulls the mixer, so the recording grows with game time and no sound device is needed. Sines give
 * a level and a pitch to measure, while a clip of constant 1 turns a break in volume into a
 * visible step. The fixture has one listener and one recording; a test usually changes something,
 * lets it settle, and then reads level, pitch or single samples. The last test instead mixes on a
 * thread of its own while sources are being destroyed.
 */
#include "allocations/AllocationCounter.h"
#include "engine/audio/SampleFilter.h"
#include "engine/audio/SoundEffects.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/detail/AudioSystem.h"
#include "support/EngineTest.h"
#include "support/Recording.h"

#include <bit>
#include <thread>

namespace {

/// The worst clip for clicks: any hard start or stop is a full step.
Asset<SoundClip> constantClip(float seconds = 1) {
    return SoundClip::fromSamples("one", std::vector<float>(size_t(seconds * Audio::kSampleRate), 1), 1,
                                  Audio::kSampleRate);
}

struct FunctionFilter : SampleFilter {
    using Function = std::function<void(std::span<float>, double)>;

    explicit FunctionFilter(Function function) : function(std::move(function)) {}
    void process(std::span<float> block, int, double clock) override { function(block, clock); }

    Function function;
};

class MixerTest : public EngineTest {
protected:
    MixerTest() { Audio::install(); }

    // A null clip is allowed: some tests want only the source, to give it a clip later or to play
    // one-shots on it.
    static Ref<SoundSource> loop(Asset<SoundClip> clip) {
        const Ref<SoundSource> source = SceneObject::create("Source")->add<SoundSource>();
        source->setClip(std::move(clip));
        source->setLooping(true);
        source->play();
        return source;
    }
    static Ref<SoundSource> loopAt(Vec3 position, Asset<SoundClip> clip) {
        const Ref<SoundSource> source = loop(std::move(clip));
        source->setSpatialBlend(1);
        source->transform()->setPosition(position);
        return source;
    }
    /// Lets the last change settle, and then listens afresh.
    float listen(double seconds = 0.2) {
        // Two frames are thrown away because changes fade in rather than jump.
        frame(2);
        heard.clear();
        run(seconds);
        return heard.level();
    }

    Recording heard;
    Ref<SoundListener> ears = SceneObject::create("Ears")->add<SoundListener>();
};

TEST_F(MixerTest, APassingSourcePansFadesAndShiftsInPitch) {
    constexpr float kSpeed = 30;
    const Ref<SoundSource> car = loopAt({-90, 0, 5}, sineClip(1000));
    car->setMinDistance(5);
    const auto listenAround = [&](float x) {
        // Drives on until 3 past x and clears the recording up to 3 before it, so the measurement
        // comes from those 6 alone.
        for (; car->transform()->position().x < x + 3; frame()) {
            if (car->transform()->position().x < x - 3) heard.clear();
            car->transform()->translate({kSpeed * kFrame, 0, 0});
        }
    };

    listenAround(-50);
    EXPECT_GT(heard.rms(heard.left), 3 * heard.rms(heard.right));
    // 50 to the side and 5 ahead is about 50.2 away; with full level up to 5, that leaves 5 /
    // 50.2, close to a tenth. Approaching at 30 raises the pitch to 1000 * 343 / 313, about 1096,
    // and leaving lowers it to 1000 * 343 / 373, about 920.
    EXPECT_NEAR(heard.level(), kSineLevel / 10, 0.002);
    EXPECT_NEAR(heard.pitch(), 1000 * 343 / (343 - kSpeed), 3);
    listenAround(0);
    EXPECT_NEAR(heard.rms(heard.left), heard.rms(heard.right), 0.02);
    EXPECT_GT(heard.level(), 0.9f * kSineLevel);
    listenAround(50);
    EXPECT_GT(heard.rms(heard.right), 3 * heard.rms(heard.left));
    EXPECT_NEAR(heard.pitch(), 1000 * 343 / (343 + kSpeed), 3);
}

TEST_F(MixerTest, PanFollowsTheListenerAndSpreadAndATeleportDoesNotChirp) {
    const Ref<SoundSource> source = loopAt({0, 0, 1}, sineClip(1000));
    ears->transform()->setEulerAngles({0, 90, 0});
    listen();
    EXPECT_GT(heard.rms(heard.left), 3 * heard.rms(heard.right));

    // A spread of 180 gives both sides the same although the source is still on the left. The jump
    // of 19 in one step must not be taken for speed, which would bend the pitch.
    source->setSpread(180);
    source->transform()->setPosition({0, 0, 20});
    listen(0.1);
    EXPECT_NEAR(heard.rms(heard.left), heard.rms(heard.right), 1e-4);
    EXPECT_NEAR(heard.pitch(), 1000, 1);
}

TEST_F(MixerTest, TheFirstActiveListenerHearsHoweverTheyComeAndGo) {
    EXPECT_EQ(SoundListener::current(), ears);
    const Ref<SoundListener> other = SceneObject::create("Other ears")->add<SoundListener>();
    EXPECT_EQ(SoundListener::current(), ears) << "the first one";
    // Rank comes from who was there first, not from who was enabled last, so coming back regains
    // the place.
    ears->setEnabled(false);
    EXPECT_EQ(SoundListener::current(), other);
    ears->setEnabled(true);
    EXPECT_EQ(SoundListener::current(), ears) << "back before the other";
    ears->object()->setActive(false);
    EXPECT_EQ(SoundListener::current(), other);
    other->object()->setActive(false);
    EXPECT_EQ(SoundListener::current(), nullptr);
    ears->object()->setActive(true);
    EXPECT_EQ(SoundListener::current(), ears);
    destroyNow(ears->object());
    other->object()->setActive(true);
    EXPECT_EQ(SoundListener::current(), other);
}

TEST_F(MixerTest, RolloffsFadeBetweenTheTwoDistances) {
    const Ref<SoundSource> source = loopAt({}, sineClip(500));
    source->setMinDistance(10);
    source->setMaxDistance(50);
    source->setRolloffCurve(Curve::linear(0, 0.8f, 1, 0.3f));
    // Full level reaches to 10, and the fade ends at 50. Logarithmic gives 10 / 20 = 0.5, and at
    // 400 stays at 10 / 50 = 0.2. Linear gives 1 - (20 - 10) / 40 = 0.75. The custom curve is read
    // at distance over maximum, 20 / 50 = 0.4, and not from the minimum on, giving 0.8 - 0.4 * 0.5
    // = 0.6.
    const struct {
        Rolloff rolloff;
        float metres, gain;
    } cases[] = {
        {Rolloff::Logarithmic, 5, 1}, {Rolloff::Logarithmic, 20, 0.5f}, {Rolloff::Logarithmic, 400, 0.2f},
        {Rolloff::Linear, 20, 0.75f}, {Rolloff::Linear, 60, 0},         {Rolloff::Custom, 20, 0.6f},
    };
    for (const auto& [rolloff, metres, gain] : cases) {
        source->setRolloff(rolloff);
        source->transform()->setPosition({0, 0, metres});
        EXPECT_NEAR(listen() / kSineLevel, gain, 0.01) << int(rolloff) << " at " << metres;
    }
}

TEST_F(MixerTest, NothingClicks) {
    const Ref<SoundSource> source = loop(constantClip(0.25f));
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"start", [] {}},
        {"volume", [&] { source->setVolume(0.1f); }},
        {"volume back", [&] { source->setVolume(1); }},
        {"low-pass", [&] { source->add<LowPassEffect>(); }},
        {"pause", [&] { source->pause(); }},
        {"resume", [&] { source->resume(); }},
        {"global pause", [] { Audio::setPaused(true); }},
        {"global resume", [] { Audio::setPaused(false); }},
        {"seek", [&] { source->setTime(0.1f); }},
        {"end of the clip", [&] { source->setLooping(false); }},
        {"one-shot", [&] { source->playOnce(constantClip()); }},
        {"stop", [&] { source->stop(); }},
        {"play", [&] { source->play(); }},
        {"destroy", [&] { source->setLooping(true), frame(), destroyNow(source->object()); }},
    };
    // One silent sample in front makes the very first start count as a step too.
    heard.left = heard.right = {0};
    // The recording is not cleared between changes, so the moment of each change is measured as
    // well, and the first one to click is the one named. A run outlasts the clip's 0.25 seconds,
    // so the clip does end within it once looping is off.
    for (const auto& [name, change] : changes) {
        change();
        run(0.3);
        ASSERT_LT(heard.largestStep(), 0.01f) << name;
    }
    EXPECT_EQ(listen(), 0);
}

TEST_F(MixerTest, StepsSoundFromVoicesMadeAheadAndLetTheirClipGoOnceOver) {
    const Ref<SoundSource> feet = SceneObject::create("Feet")->add<SoundSource>();
    Asset<SoundClip> step = constantClip(0.05f);
    const std::weak_ptr<const SampleData> samples = step->data();
    // Twice as many steps as voices made ahead, each heard in full from its start.
    uint64_t allocated = 0;
    float first = 0;
    for (int i = 0; i < 2 * VoicePool::kMadeAhead; ++i) {
        const uint64_t before = allocationCount();
        feet->playOnce(step);
        // The first five steps are left out as a warm-up; after that, starting one may not
        // allocate.
        if (i > 4) allocated += allocationCount() - before;
        heard.clear();
        run(0.1);
        if (i == 0) first = std::ranges::max(heard.left);
        ASSERT_GT(first, 0.5f);
        // An equal peak each time shows that a reused voice starts afresh, with no fade or level
        // left over from its last clip.
        ASSERT_NEAR(std::ranges::max(heard.left), first, 0.01f) << i;
    }
    EXPECT_EQ(allocated, 0u);
    EXPECT_EQ(AudioSystem::get().voices().size(), VoicePool::kMadeAhead) << "one at a time, none grown";
    // Silent and released, nothing of the pool keeps the clip's samples.
    step = nullptr;
    frame(3);
    EXPECT_TRUE(samples.expired());
}

TEST_F(MixerTest, ManyLoudVoicesStayUnderFullScaleAndKeepTheirShape) {
    for (int i = 0; i < 40; ++i) loop(sineClip(200));
    listen();
    EXPECT_LT(std::ranges::max(heard.left), 1);
    // Forty equal sines add up far past full scale. A sine's level is its peak over the square
    // root of 2; cutting off the tops would bring the two closer, so this tells turning down from
    // clipping.
    EXPECT_NEAR(heard.rms(heard.left), std::ranges::max(heard.left) / std::sqrt(2.0f), 0.02);
}

TEST_F(MixerTest, AFixedSceneMixesToTheSameSamplesToTheBit) {
    // Silent, then mono and stereo sources panned and filtered, loud enough to be limited; silent again while the
    // limiter lets go; then heard more quietly in a room.
    heard.clear();
    run(0.1);
    std::vector<float> sides(size_t(Audio::kSampleRate));
    // Left and right samples alternate, each side with its own tone, so swapped or merged channels
    // would change the result.
    for (size_t i = 0; i < sides.size(); i += 2) {
        sides[i] = 0.6f * std::sin(0.031f * float(i));
        sides[i + 1] = 0.4f * std::sin(0.017f * float(i));
    }
    const Ref<SoundSource> wide = loop(SoundClip::fromSamples("sides", std::move(sides), 2, 32000));
    wide->setSpatialBlend(0.5f);
    wide->transform()->setPosition({4, 0, 1});
    const Ref<SoundSource> muffled = loopAt({-6, 1, 3}, sineClip(700));
    muffled->setPitch(1.3f);
    muffled->object()->add<LowPassEffect>()->cutoff = 900;
    std::vector<Ref<SoundSource>> loud;
    for (int i = 0; i < 10; ++i)
        loud.push_back(loopAt({0.1f * float(i) - 0.5f, 0, 0.3f}, sineClip(150 + 40 * float(i))));
    run(0.3);
    for (const Ref<SoundSource>& source : loud) source->stop();
    wide->stop();
    muffled->setVolume(0);
    run(0.15);
    SceneObject::create("Room")->add<ReverbZone>();
    Audio::setVolume(0.5f);
    loud[2]->play();
    muffled->setVolume(1);
    muffled->transform()->setPosition({2, 0, -5});
    run(0.3);

    // FNV-1a over every sample's bits.
    std::uint64_t hash = 1469598103934665603u;
    // The hash depends on order, left side first, and on each bit, so it belongs to this exact run
    // of calls and durations. A change to the mix that is too small to hear still changes it.
    for (const std::vector<float>* side : {&heard.left, &heard.right})
        for (float sample : *side) hash = (hash ^ std::bit_cast<std::uint32_t>(sample)) * 1099511628211u;
    EXPECT_EQ(heard.left.size(), 40704u);
    EXPECT_EQ(hash, 13734804448814965951u);
    Audio::setVolume(1);
}

TEST_F(MixerTest, ThePauseHoldsAllButExemptSourcesAndTheirEcho) {
    SceneObject::create("Room")->add<ReverbZone>();
    const Ref<SoundSource> held = loop(sineClip(300, 5));
    run(0.5);
    Audio::setPaused(true);
    // Exactly 0: the half second before filled the room with echo, and that has to hold still as
    // well.
    EXPECT_EQ(listen(), 0);
    const float position = held->time();

    loop(sineClip(900))->setIgnoresPause(true);
    EXPECT_NEAR(listen(), kSineLevel, 0.005);
    EXPECT_NEAR(heard.pitch(), 900, 1);
    EXPECT_EQ(held->time(), position);
    EXPECT_TRUE(held->isPlaying());

    Audio::setPaused(false);
    run(1);
    EXPECT_NEAR(held->time(), position + 1, 0.02);
}

TEST_F(MixerTest, AScheduledStartIsSampleExact) {
    const Ref<SoundSource> source = loop(nullptr);
    source->setClip(SoundClip::fromSamples("tick", {0, 1, 0, 0}, 1, Audio::kSampleRate));
    source->setLooping(false);
    source->playAt(5000.0 / Audio::kSampleRate);
    frame();
    EXPECT_TRUE(source->isPlaying());
    run(0.2);
    // The clip's peak is its second sample, so a start at 5000 puts it at 5001.
    EXPECT_EQ(std::ranges::max_element(heard.left) - heard.left.begin(), 5001);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerTest, OutrankedSourcesGoVirtualAndStayInStep) {
    std::vector<Ref<SoundSource>> sources;
    // One source more than can be heard at once. A higher priority number ranks lower, so source 3
    // is the one left out, while priority 0 keeps source 5 in although it is nearly silent.
    for (int i = 0; i <= Audio::kMaxHeardSources; ++i) sources.push_back(loop(sineClip(100)));
    for (const auto& source : sources) source->setPitch(1.37f);
    sources[3]->setPriority(200);
    sources[5]->setPriority(0);
    sources[5]->setVolume(0.01f);
    run(1.5);
    for (size_t i = 0; i < sources.size(); ++i) EXPECT_EQ(sources[i]->isVirtual(), i == 3) << i;

    sources[0]->stop();
    frame(2);
    EXPECT_FALSE(sources[3]->isVirtual());
    // The position of a virtual source has to advance as if it were heard. The pitch of 1.37 makes
    // that a fractional step, and source 4, heard all along, serves as the measure.
    EXPECT_EQ(sources[3]->frame(), sources[4]->frame());
}

TEST_F(MixerTest, APositionSetBeforePlayingIsUsedOnce) {
    const Ref<SoundSource> source = loop(sineClip(100, 2));
    source->stop();
    source->setTime(1.5f);
    source->play();
    run(0.25);
    EXPECT_NEAR(source->time(), 1.75f, 0.01);
    // The position was spent on the first start; without a new one, play begins at 0.
    source->play();
    EXPECT_EQ(source->frame(), 0);
}

TEST_F(MixerTest, GroupsScaleColourAndPitchTheirSourcesThroughNamedParameters) {
    const auto master = makeAsset<SoundGroup>(), pipe = makeAsset<SoundGroup>();
    // A setting holds a default and the name it can be changed by. Volume is in decibels, while a
    // band's gain is a factor: 2 doubles a 100 Hz tone, which lies well below the shelf's 1000.
    master->volume = {0, "volume"};
    master->pitch = {1, "pitch"};
    pipe->parent = master;
    pipe->bands = {{SoundGroup::Band::Shape::LowShelf, 1000, {2, "bass"}}};
    loop(sineClip(100))->setGroup(pipe);
    EXPECT_NEAR(listen() / kSineLevel, 2, 0.02);

    pipe->setParameter("bass", 1);
    // This name and "pitch" belong to the parent but can be set through the child: -20 dB is a
    // tenth, and a pitch of 2 turns 100 Hz into 200.
    pipe->setParameter("volume", -20);
    pipe->setParameter("pitch", 2);
    EXPECT_NEAR(listen() / kSineLevel, 0.1, 0.002);
    EXPECT_NEAR(heard.pitch(), 200, 1);

    pipe->clearParameter("bass");
    EXPECT_EQ(pipe->parameter("bass"), 2);
    // Names are looked up towards the parent, not down to the children.
    EXPECT_FALSE(master->parameter("bass"));
    master->setParameter("volume", -80);
    EXPECT_EQ(listen(), 0);
}

TEST_F(MixerTest, ALowPassMufflesOnTheSourceOrOnTheListener) {
    const Ref<SoundSource> source = loop(sineClip(3600));
    for (const Ref<SceneObject>& host : {source->object(), ears->object()}) {
        const Ref<LowPassEffect> effect = host->add<LowPassEffect>();
        effect->cutoff = 900;
        // Two octaves at 12 dB each.
        EXPECT_NEAR(listen() / kSineLevel, 1.0 / 16, 0.01);
        effect->setEnabled(false);
        EXPECT_NEAR(listen() / kSineLevel, 1, 0.03);
        // Taken away while enabled, it no longer muffles.
        effect->setEnabled(true);
        destroyNow(effect.get());
        EXPECT_NEAR(listen() / kSineLevel, 1, 0.03);
    }
}

TEST_F(MixerTest, ATunnelEchoesForItsDecayTimeAsAZoneOrAsAnEffect) {
    constexpr ReverbSettings kTunnel{.room = -1000,
                                     .roomHigh = -600,
                                     .roomLow = -500,
                                     .decayTime = 1.9f,
                                     .decayHighRatio = 1,
                                     .reflections = -1100,
                                     .tail = -100};
    Rng rng;
    std::vector<float> noise(4800);
    for (float& sample : noise) sample = rng.range(-0.5f, 0.5f);
    const Ref<SoundSource> source = loop(nullptr);
    const auto tailAndItsFallInASecond = [&] {
        // Lets the last echo die away: at 60 dB in 1.9 seconds it falls by about 95 in 3.
        run(3);
        source->playOnce(SoundClip::fromSamples("clap", noise, 1, Audio::kSampleRate));
        run(0.3);
        const float early = listen();
        // listen() first drops two frames, so taking them off here puts the two measured stretches
        // 0.2 + 0.8 = 1 second apart, and the fall is in decibels a second. For the tunnel that is
        // 60 / 1.9, about 31.6.
        run(0.8 - 2 * kFrame);
        return std::pair(early, 20 * std::log10(early / listen()));
    };
    const auto expectTunnel = [&] {
        const auto [tail, fall] = tailAndItsFallInASecond();
        EXPECT_GT(tail, 0.005f);
        EXPECT_NEAR(fall, 60 / kTunnel.decayTime, 3);
    };

    const Ref<ReverbZone> zone = SceneObject::create("Tunnel")->add<ReverbZone>();
    zone->settings = kTunnel;
    expectTunnel();
    source->setReverbZoneMix(0);
    EXPECT_LT(tailAndItsFallInASecond().first, 1e-5f);
    source->setReverbZoneMix(1);
    ears->transform()->setPosition({20, 0, 0});
    // Outside the zone no echo is heard at all. The effect added next sits on the source, so it
    // echoes with the listener still out here.
    EXPECT_EQ(tailAndItsFallInASecond().first, 0);

    source->add<ReverbEffect>()->settings = kTunnel;
    expectTunnel();
}

TEST_F(MixerTest, FiltersShareOneClockAndSeeTheClipBeforeItsVolume) {
    std::vector<double> clocks[2];
    float lastSample = 0;
    for (auto& seen : clocks) {
        const Ref<SoundSource> source = loop(constantClip(0.1f));
        source->setVolume(0.5f);
        source->setFilter(std::make_shared<FunctionFilter>([&](std::span<float> block, double clock) {
            seen.push_back(clock);
            lastSample = block.back();
            for (float& sample : block) sample *= 0.25f;
        }));
    }
    // Two sources of 1 * 0.25 * 0.5 make 0.25. The filter itself sees 1, so the volume comes after
    // it.
    EXPECT_NEAR(listen(), 0.25f, 1e-4);
    EXPECT_EQ(lastSample, 1);
    EXPECT_EQ(clocks[0], clocks[1]);
    // A filter is given the time its block begins, and Audio's clock already stands at the end of
    // the last block.
    EXPECT_DOUBLE_EQ(clocks[0].back(), Audio::clock() - double(kBlockFrames) / Audio::kSampleRate);
}

TEST_F(MixerTest, ABrokenFilterOrClipSilencesOnlyItself) {
    // The room is there because a NaN let into a reverb's feedback would keep going round. The
    // good source sends nothing to it, so the level is that of one sine if the three broken
    // sources add nothing.
    SceneObject::create("Room")->add<ReverbZone>();
    loop(sineClip(400))->setReverbZoneMix(0);
    loop(constantClip())->setFilter(std::make_shared<FunctionFilter>([](auto block, double) {
        block[0] = math::kNaN;
    }));
    loop(constantClip())->setFilter(std::make_shared<FunctionFilter>([](auto, double) { throw std::logic_error(""); }));
    // The clip promises 100 frames but its loader delivers 3, so loading fails.
    const Ref<SoundSource> failed =
        loop(SoundClip::onDemand("short", 100, 1, 8000, [] { return std::vector<float>(3); }));
    EXPECT_NEAR(listen(), kSineLevel, 0.005);
    EXPECT_EQ(failed->clip()->loadState(), LoadState::Failed);
    EXPECT_FALSE(failed->isPlaying());
    EXPECT_EQ(takeLog(LogLevel::Exception, "short"), 1);
}

TEST_F(MixerTest, ACloneSoundsByItselfAndAnInactiveSourceNotAtAll) {
    const Ref<SoundSource> original = loop(sineClip(400));
    // Set before cloning, so the copy starts by itself, while play() on the inactive original has
    // no effect.
    original->setPlaysOnEnable(true);
    const Ref<SoundSource> copy = clone(original);
    original->object()->setActive(false);
    original->play();
    EXPECT_NEAR(listen(), kSineLevel, 0.005);
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_FALSE(original->isPlaying());
}

TEST_F(MixerTest, WithNoOutputDeviceTheGamePlaysOnSilently) {
    ::setenv("SDL_AUDIODRIVER", "missing", 1);
    // The driver named does not exist, so opening fails. The variable is removed straight after,
    // as it holds for the whole process.
    AudioSystem::get().openDevice();
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(takeLog(LogLevel::Warning, "silent"), 1);
    loop(constantClip());
    EXPECT_GT(listen(), 0.5f) << "the mixer still runs, pulled by the frames";
}

using AudioThreadTest = EngineTest;

/// Worth running under the thread sanitizer after any change to what the two threads share.
TEST_F(AudioThreadTest, SourcesCanBeDestroyedWhileTheirFiltersRun) {
    struct Witness : SampleFilter {
        explicit Witness(std::atomic<int>& calls) : calls(calls) {}
        // The filter has to die on the thread that made it, so the audio thread may not be the one
        // to drop the last reference.
        ~Witness() override { EXPECT_EQ(std::this_thread::get_id(), maker); }
        void process(std::span<float> block, int, double) override {
            ++calls;
            // Yielding in mid-call gives the main thread a chance to destroy the source right now;
            // reading gains afterwards needs the filter's memory to be still there.
            std::this_thread::yield();
            for (float& sample : block) sample *= gains.at(0);
        }

        std::atomic<int>& calls;
        std::vector<float> gains{0.5f};
        std::thread::id maker = std::this_thread::get_id();
    };

    AudioSystem& system = AudioSystem::get();
    system.capture = [](std::span<const float>) {};
    std::atomic<int> calls = 0;
    // Declared after the counter, so it is stopped and joined before the counter goes away.
    std::jthread audioThread([&](std::stop_token stop) {
        for (StereoBlock block; !stop.stop_requested();) system.mixer().mix(block);
    });

    for (int round = 0; round < 100; ++round) {
        const Ref<SoundSource> source = SceneObject::create("Source")->add<SoundSource>();
        source->add<ReverbEffect>();
        source->setClip(constantClip(0.01f));
        source->setLooping(true);
        source->setFilter(std::make_shared<Witness>(calls));
        source->play();
        system.plan();
        // Waits for a fresh call, so the source is destroyed while the audio thread is busy with
        // it.
        for (const int before = calls; calls == before;) std::this_thread::yield();
        destroyNow(source->object());
        frame(1, 1);
        system.plan();
    }
}

} // namespace
