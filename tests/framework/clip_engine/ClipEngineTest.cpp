/*
 * Checks an engine sound made of looped clips that are pitched and mixed by rpm and load. The
 * fixture gives the layers sine tones, so the pitch heard tells the rpm that is being played.
 * Tests set the engine's fields, let frames pass and then read either the recorded output or the
 * volumes of the layers. The rest covers rebuilding, pausing at a distance and the crackle of the
 * exhaust.
 */
#include "engine/audio/SoundListener.h"
#include "framework/clip_engine/ExhaustCrackle.h"
#include "framework/clip_engine/FnxEngineSound.h"
#include "support/EngineTest.h"
#include "support/Recording.h"

namespace {

using namespace clip_engine;

/// An engine whose every loop is a tone of a tenth of the rpm it was recorded at.
class ClipEngineTest : public EngineTest {
protected:
    // Where each loop was recorded, as a share of the highest rpm. With 10000 rpm, 0.3 stands for
    // 3000 rpm and gets a tone of 300 Hz.
    static constexpr std::array<float, kSteadyStepCount> kRatios{0.1f, 0.15f, 0.2f, 0.3f, 0.4f, 0.55f, 0.7f, 0.9f};

    ClipEngineTest() {
        Audio::install();
        // Layers past the steady steps have no ratio of their own and use the last one, which
        // keeps the index inside the array.
        for (int i = 0; i < kLayerCount; ++i)
            motor->clip(Layer(i)) = sineClip(1000 * kRatios[std::min(int(stepOf(Layer(i))), kSteadyStepCount - 1)]);
        motor->tune(kRatios);
        motor->maxRPMLimit = 10000;
        motor->engineCurrentRPM = 4000;
        frame();
    }

    float volumeOf(Layer layer) const { return motor->source(layer)->volume(); }

    Recording heard;
    Ref<FnxEngineSound> motor = SceneObject::create("Engine")->add<FnxEngineSound>();
};

TEST_F(ClipEngineTest, FollowsTheRpmInPitchWithNoHoleInItsLoudness) {
    motor->loadSource = LoadSource::Fed;
    motor->engineLoad = 0.3f;
    // Starts below the lowest loop at 1000 rpm and ends above the limit of 10000, so the edges are
    // covered as well as the crossings.
    for (float rpm = 800; rpm <= 10400; rpm += 600) {
        motor->engineCurrentRPM = rpm;
        frame(2);
        // Drops what was recorded while the mix was still changing, so that the pitch is measured
        // on the new rpm alone.
        heard.clear();
        run(0.2);
        EXPECT_NEAR(heard.pitch(), rpm / 10, rpm / 500) << rpm;
        float power = 0;
        for (int i = 0; i < kSteadyLayerCount; ++i) power += math::square(volumeOf(Layer(i)));
        // The squares of the volumes add up to 1, which keeps the loudness level where two loops
        // cross and where on and off load mix.
        EXPECT_NEAR(power, 1, 0.05) << rpm;
    }
}

TEST_F(ClipEngineTest, TheLoadComesFromThePedalUnlessItIsFed) {
    motor->gasPedalPressing = true;
    motor->masterVolume = 0.5f;
    run(0.3);
    // Half the master volume comes out as a quarter at the source.
    EXPECT_FLOAT_EQ(volumeOf(Layer::MidOn), 0.25f);
    EXPECT_EQ(volumeOf(Layer::MidOff), 0);

    // A gear change takes the load away although the pedal is still down.
    motor->isShifting = true;
    run(0.3);
    EXPECT_EQ(volumeOf(Layer::MidOn), 0);

    motor->loadSource = LoadSource::Fed;
    // Pedal and gear change are left as they were and must no longer count: a load of 0.5 gives
    // both sides the same volume.
    motor->engineLoad = 0.5f;
    frame(2);
    EXPECT_FLOAT_EQ(volumeOf(Layer::MidOn), volumeOf(Layer::MidOff));
}

TEST_F(ClipEngineTest, TheLimiterLayerPushesTheOthersDown) {
    // The layer has no source until it is asked for.
    EXPECT_FALSE(motor->source(Layer::Limiter));
    motor->useLimiter = true;
    motor->engineCurrentRPM = 10000;
    frame();
    EXPECT_EQ(volumeOf(Layer::Limiter), 1);
    // At 10000 rpm the last steady step plays alone, and with the pedal up its off side carries it
    // at full volume, so what is left is the ducking itself.
    EXPECT_FLOAT_EQ(volumeOf(Layer::VeryHighOff), motor->limiterDucking);
}

TEST_F(ClipEngineTest, RebuildsOnlyForAReasonAndLeavesNothingBehind) {
    const std::function<void()> reasons[] = {
        [&] { motor->clip(Layer::LowOn) = sineClip(50); },
        [&] { motor->audioMixer = makeAsset<SoundGroup>(); },
        [&] { motor->rebuild(); },
        [&] { motor->setEnabled(false), motor->setEnabled(true); },
    };
    for (const auto& reason : reasons) {
        const Ref<SoundSource> before = motor->source(Layer::Idle);
        // Without a reason the source must live through several frames. A reference to a destroyed
        // source turns false, which is how the rebuild is seen.
        frame(3);
        EXPECT_TRUE(before);
        reason();
        frame();
        EXPECT_FALSE(before);
        EXPECT_TRUE(motor->source(Layer::Idle)->isPlaying());
        // The count shows that the old sources were removed and not just joined by new ones.
        EXPECT_EQ(motor->transform()->childCount(), kSteadyLayerCount);
    }
    const Ref<FnxEngineSound> copy = clone(motor);
    motor->setEnabled(false);
    frame();
    EXPECT_EQ(motor->transform()->childCount(), 0);
    // The copy has one set of layers of its own, and switching the first engine off does not touch
    // it.
    EXPECT_EQ(copy->transform()->childCount(), kSteadyLayerCount);
}

TEST_F(ClipEngineTest, PausesFarFromTheListenerUnlessToldNotTo) {
    SceneObject::create("Ears")->add<SoundListener>()->transform()->setPosition({300, 0, 0});
    frame();
    EXPECT_FALSE(motor->source(Layer::Idle)->isPlaying());
    motor->pauseWhenFar = false;
    frame();
    EXPECT_TRUE(motor->source(Layer::Idle)->isPlaying());
}

TEST_F(ClipEngineTest, CracklesWhenTheThrottleShutsAtHighRevs) {
    // The crackle is not handed the engine; it is placed under it and has to find it there.
    const Ref<ExhaustCrackle> crackle = SceneObject::create("Crackle", motor)->add<ExhaustCrackle>();
    crackle->clips = {sineClip(80, 0.1f)};
    const auto liftsAndPops = [&](float rpm) {
        motor->engineCurrentRPM = rpm;
        motor->gasPedalPressing = true;
        // The pedal must be held for a while first, so that there is a load to fall. This also
        // outlasts the 0.1 second clip of an earlier pop.
        run(0.3);
        motor->gasPedalPressing = false;
        // Waits up to a second, since the pop need not start in the very frame the throttle shuts.
        return runUntil([&] { return crackle->get<SoundSource>()->isPlaying(); }, 1);
    };
    EXPECT_FALSE(liftsAndPops(3000));
    EXPECT_TRUE(liftsAndPops(8000));
    crackle->setEnabled(false);
    EXPECT_FALSE(liftsAndPops(8000));
}

} // namespace
