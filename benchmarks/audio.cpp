/*
 * Times whole frames of the assembled audio engine on the virtual clock, with looping voices
 * scattered around a moving listener inside a reverb zone. A capture callback receives the mixed
 * sound.
 */
#include "engine/audio/Audio.h"
#include "allocations/AllocationCounter.h"
#include "content/sounds/Sounds.h"
#include "engine/Prelude.h"
#include "engine/audio/SoundEffects.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFrame = 1.0 / 60;

/// Whole frames, so it counts the planning as well as the mixing.
void mixPositionalVoicesInAReverb(benchmark::State& state) {
    Loop::reset();
    Time::useVirtualClock();
    Audio::install();
    content::sounds::install();
    Audio::setCapture([](std::span<const float> stereo) { benchmark::DoNotOptimize(stereo[0]); });
    const Ref<Transform> ears = SceneObject::create("Ears")->add<SoundListener>()->transform();
    SceneObject::create("Tunnel")->add<ReverbZone>();
    for (int i = 0; i < state.range(0); ++i) {
        const Ref<SoundSource> source = SceneObject::create("Voice")->add<SoundSource>();
        source->setClip(Resources::load<SoundClip>("Sons/Pneus/derrapagem"));
        source->setLooping(true);
        source->setSpatialBlend(1);
        source->setPitch(Random::range(0.7f, 1.4f));
        // The voices lie 20 from the origin and the listener sways between -1 and 1, so each stays
        // 19 to 21 away.
        source->transform()->setPosition(Random::onSphere() * 20);
        source->play();
    }
    // Unmeasured frames, so that starting the voices is not counted.
    for (int i = 0; i < 10; ++i) Loop::frame(kFrame);

    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        ears->setPosition({std::sin(Time::now()), 0, 0});
        Loop::frame(kFrame);
        allocations += allocationCount() - before;
    }
    // Simulated seconds over measured seconds: 600 frames are 10 seconds of sound, and mixing them
    // in 2 gives 5.
    state.counters["times_real_time"] = {double(state.iterations()) * kFrame, benchmark::Counter::kIsRate};
    state.counters["allocations"] = double(allocations);
    Loop::reset();
}

BENCHMARK(mixPositionalVoicesInAReverb)->Arg(32)->Arg(Audio::kMaxHeardSources);

} // namespace
