/*
 * Checks the car's engine, gearbox, crash, wind and turbo sounds, from pure blending arithmetic up
 * to what plays while driving. The first test calls static functions with plain numbers and needs
 * no car. The fixture tests spawn one, feed it inputs or made-up contacts, step time with run() or
 * runUntil(), and read volumes and counters off the audio component. The last fixture looks
 * sources up by clip name instead.
 */
#include "CarTest.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/RigidBody.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/audio/Vekt_AudioSource.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/vehicles/car_bridge/VektEngineSound.h"
#include "game/vehicles/car_bridge/sound/RoncoGranularDoCarro.h"

namespace {

using Layer = Vekt_Audio::EngineSound;

TEST(CarEngineLayersTest, TheLadderBlendsByEqualPowerAndHoldsItsPairNearEachRung) {
    EXPECT_EQ(Vekt_Audio::HighestLayerIndex({}), -1);
    EXPECT_EQ(Vekt_Audio::HighestLayerIndex(std::vector<Layer>(3, Layer{.inUse = false})), -1) << "empty slots";
    // Slots 1 and 2 share the top maxRPM of 6500, and the first of them is expected, so a tie goes
    // to the lower index.
    std::vector<Layer> tied(3, Layer{.maxRPM = 6500});
    tied[0].maxRPM = 3000;
    EXPECT_EQ(Vekt_Audio::HighestLayerIndex(tied), 1);

    // PickPair reads and updates its last argument, so these calls depend on their order. Four
    // references make pairs 0 to 2, and the starting 7 has to be brought into that range first.
    // Around the rung at 2000 the 2 % margin is 40 rpm: 2030 keeps pair 0, 2050 moves to 1, 1980
    // keeps 1 and 1950 falls back to 0.
    const std::vector<float> refs{1008, 2000, 4000, 8731};
    int held = 7;
    EXPECT_EQ(Vekt_Audio::PickPair(2000, refs, held), 1) << "from the clamped index";
    int none = 3;
    EXPECT_EQ(Vekt_Audio::PickPair(5000, {1000}, none), 0);
    EXPECT_EQ(none, 0);
    held = 0;
    EXPECT_EQ(Vekt_Audio::PickPair(2030, refs, held), 0) << "within 2 % above the next rung";
    EXPECT_EQ(Vekt_Audio::PickPair(2050, refs, held), 1);
    EXPECT_EQ(Vekt_Audio::PickPair(1980, refs, held), 1) << "within 2 % below";
    EXPECT_EQ(Vekt_Audio::PickPair(1950, refs, held), 0);

    // The squares of the two weights must add up to 1, which keeps the power steady across the
    // crossfade. 500 and 2600 lie outside the pair and must hold the end weights, not extrapolate.
    for (const float rpm : {500.0f, 1008.0f, 1500.0f, 2000.0f, 2600.0f}) {
        float lo = 0, hi = 0;
        Vekt_Audio::PairWeights(rpm, 1008, 2000, lo, hi);
        EXPECT_NEAR(lo * lo + hi * hi, 1, 1e-5f) << rpm;
        if (rpm <= 1008) {
            EXPECT_NEAR(lo, 1, 1e-5f);
        }
        if (rpm >= 2000) {
            EXPECT_NEAR(hi, 1, 1e-5f);
        }
    }
    // Loads of -1 and 2 are out of range and must still give a power sum of 1. At 0.5 both weights
    // are about 0.707, since 0.707 squared is one half.
    for (const float load : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f}) {
        float on = 0, off = 0;
        Vekt_Audio::LoadWeights(load, on, off);
        EXPECT_NEAR(on * on + off * off, 1, 1e-5f);
        if (load == 0.5f) {
            EXPECT_NEAR(on, std::sqrt(0.5f), 1e-6f);
        }
    }
    const Layer low{.minRPM = 1008, .maxRPM = 4000, .referenceRPM = 2000};
    const Layer mid{.minRPM = 2000, .maxRPM = 8731, .referenceRPM = 4000};
    // Pitch times reference is the engine speed a layer sounds like, so neighbouring layers must
    // agree on it or the blend would sound like two engines. At 3000 rpm, pitches of 1.5 and 0.75
    // both give 3000.
    EXPECT_NEAR(Vekt_Audio::EvaluateProportionalPitch(&low, 3000) * 2000,
                Vekt_Audio::EvaluateProportionalPitch(&mid, 3000) * 4000, 1e-3f);
    EXPECT_EQ(Vekt_Audio::EvaluateLayerGain(nullptr, 3000, false), 0);
    EXPECT_NEAR(Vekt_Audio::EvaluateLayerGain(&low, 2504, false), 1, 1e-3f) << "the middle of the band";
    EXPECT_NEAR(Vekt_Audio::EvaluateLayerGain(&low, 5000, true), 1, 1e-6f) << "the highest holds past its band";
}

class CarAudioTest : public CarTest {
protected:
    CarAudioTest() {
        spawn("sabre");
        audio = car->Audio();
        // The game's engine voices take the gear clicks for their own.
        destroyNow(car->getInChildren<KelsaCarIntegration::RoncoGranularDoCarro>(Inactive::Include));
        destroyNow(car->getInChildren<KelsaCarIntegration::VektEngineSound>(Inactive::Include));
        audio->gearboxSound.audioClips = car->VektSettings()->gearClips;
    }

    /// Against a wall, at the car's nose.
    Contact hit(float deltaV) {
        corners.assign(1, ContactPoint{.point = car->transform()->position() + Vec3{0, 0.5f, 2}});
        // An impulse is mass times change of speed, so scaling by the mass makes deltaV mean the
        // same knock for a car of any weight.
        return {.impulse = {0, 0, deltaV * car->Rigid()->mass()}, .points = corners};
    }

    std::vector<ContactPoint> corners;
    Ref<Vekt_Audio> audio;
};

TEST_F(CarAudioTest, TheDefaultLadderIsEngagedAndFallsBackWithoutReferences) {
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->UsesEqualPower());
    EXPECT_EQ(audio->SortedReferences(), (std::vector<float>{1008, 2000, 4000, 8731}));
    EXPECT_EQ(Vekt_Audio::HighestLayerIndex(audio->engineSounds), 2);
    for (Layer& layer : audio->engineSounds) layer.referenceRPM = 0;
    audio->ReloadBlendMode();
    EXPECT_FALSE(audio->UsesEqualPower());
}

TEST_F(CarAudioTest, AStoppedEngineSilencesItsLayersAndARunningOneSoundsTwoOfThem) {
    const auto sounding = [this] {
        int playing = 0;
        for (const Layer& layer : audio->engineSounds)
            for (const Ref<SoundSource>& source : {layer.audioSourceOn, layer.audioSourceOff})
                playing += source && source->isPlaying() && source->volume() > 0 ? 1 : 0;
        return playing;
    };
    run(0.5);
    const int running = sounding();
    EXPECT_GE(running, 1);
    EXPECT_LE(running, 4) << "one pair of layers, on and off the throttle";
    car->KillEngine();
    car->Engine()->engineRPM = 0;
    run(1);
    EXPECT_EQ(sounding(), 0);
}

TEST_F(CarAudioTest, EachGearChangeClicksOnceAndAShiftsNeutralIsSilent) {
    run(0.5);
    ASSERT_FALSE(audio->gearboxSound.audioClips.empty());
    // Clicks are counted from here, so that those played while spawning and settling do not
    // matter. Gears count from 0, so currentGear 1 is second. The shift up passes through neutral,
    // and a click for that would make the total 4 instead of 3.
    const int before = audio->PooledOneShotCount;
    drive({.brakeInput = 1});
    ASSERT_TRUE(runUntil([this] { return car->reversingNow; }, 3));
    run(0.3);
    EXPECT_EQ(audio->PooledOneShotCount, before + 1) << "into reverse";
    drive({.throttleInput = 1});
    ASSERT_TRUE(runUntil([this] { return !car->reversingNow && car->speed > 5; }, 5));
    run(0.2);
    EXPECT_EQ(audio->PooledOneShotCount, before + 2) << "back into first";
    ASSERT_TRUE(runUntil([this] { return car->currentGear == 1 && !car->shiftingNow; }, 10));
    run(0.2);
    EXPECT_EQ(audio->PooledOneShotCount, before + 3) << "up to second, and not for the neutral between";

    audio->gearboxSound.audioClips.clear();
    ASSERT_TRUE(runUntil([this] { return car->currentGear == 2; }, 10));
    run(0.2);
    EXPECT_EQ(audio->PooledOneShotCount, before + 3) << "a cleared list is silence";
}

TEST_F(CarAudioTest, FiveCrashesSoundAtOnceAndTheOldestFadesForASixth) {
    audio->OnCollision(hit(0.5f));
    EXPECT_EQ(audio->CrashSoundsAlive(), 0) << "too soft to hear";
    audio->OnCollision(hit(14.3f));
    // The component's audioSource is the latest crash, so the first one is taken now, before
    // further hits replace it. The sixth hit must leave the total at five, and this reference
    // reads false once its source is gone.
    const Ref<SoundSource> oldest = audio->crashSound.audioSource;
    for (int i = 0; i < 4; ++i) audio->OnCollision(hit(14.3f));
    EXPECT_EQ(audio->CrashSoundsAlive(), 5);
    audio->OnCollision(hit(14.3f));
    EXPECT_EQ(audio->CrashSoundsAlive(), 5);
    EXPECT_FLOAT_EQ(audio->crashSound.audioSource->volume(), 1);
    run(0.1);
    EXPECT_FALSE(oldest) << "faded out and gone";
}

TEST_F(CarAudioTest, TheReverseWhineAndTheWindFollowTheSpeed) {
    drive({.brakeInput = 1});
    ASSERT_TRUE(runUntil([this] { return car->speed < -20; }, 8));
    run(0.2);
    const Ref<SoundSource> whine = audio->reverseSound.audioSource;
    ASSERT_TRUE(whine);
    // The whine grows with reverse speed up to 40 km/h: at -20 it is half of maxVolume. The wind
    // is scaled over 200 km/h, so at 100 it is at half too.
    EXPECT_NEAR(whine->volume(), audio->reverseSound.maxVolume * math::min(-car->speed / 40, 1), 0.05f);
    drive({.throttleInput = 1});
    ASSERT_TRUE(runUntil([this] { return car->speed > 100; }, 30));
    run(0.2);
    EXPECT_EQ(whine->volume(), 0);
    EXPECT_NEAR(audio->windSound.audioSource->volume(), audio->windSound.maxVolume * car->speed / 200, 0.01f);
}

} // namespace

namespace {

class CarSoundsTest : public CarTest {
protected:
    /// The source of one of the car's sound records, by its clip's name.
    Ref<SoundSource> source(std::string_view clip) const {
        // Inactive sources are searched too, and one without a clip is passed over before its name
        // is read. No match gives null.
        for (const Ref<SoundSource>& found : car->getAllInChildren<SoundSource>(Inactive::Include))
            if (found->clip() && found->clip()->name() == clip) return found;
        return nullptr;
    }
};

TEST_F(CarSoundsTest, TheStarterTheTurboAndTheNitrousAreHeard) {
    spawn("SW4NQ", false);
    car->Engine()->StartEngine();
    frame();
    ASSERT_TRUE(source("partida"));
    EXPECT_TRUE(source("partida")->isPlaying()) << "the starter, while the engine cranks";

    ASSERT_TRUE(reach(60));
    const Ref<SoundSource> turbo = source("turbo");
    ASSERT_TRUE(turbo);
    EXPECT_GT(turbo->volume(), 0) << "the whistle rises with the boost";
    EXPECT_GE(turbo->pitch(), 0.9f);
    EXPECT_TRUE(source("alivio_do_turbo")) << "a blow-off is ready for the next lift";

    destroyNow(car->object());
    spawn("sabre");
    drive({.throttleInput = 1, .nosInput = 1});
    run(0.5);
    ASSERT_TRUE(source("nitro"));
    EXPECT_GT(source("nitro")->volume(), 0);
}

} // namespace
