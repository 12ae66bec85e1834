// The stability program bench's live graphs: redrawn from a ring of 600 samples into arrays made once, at most every
// 0.05 s of game time.
#include "Frames.h"
#include "GameStart.h"
#include "allocations/AllocationCounter.h"
#include "content/cars/demo/DemoContent.h"
#include "engine/core/CpuMeter.h"
#include "engine/scene/Find.h"
#include "game/car/selftest/esp/Vekt_ESPDetailedTest.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using Bench = Vekt_ESPDetailedTest;

/// The bench in its own scene, its test car spawned and its ring full of a moving car's samples.
Ref<Bench> benchWithFullRing() {
    bench::startGameIn(content::demoScene::kEspTest);
    bench::frames(2);
    const Ref<Bench> esp = Find::first<Bench>();
    for (int i = 0; i < esp->GraphCapacity(); ++i) {
        Bench::Sample s;
        s.yawActualDegS = 60 * std::sin(float(i) * 0.05f);
        s.sideslipDeg = 8 * std::cos(float(i) * 0.03f);
        s.espEngaged = i % 7 < 3;
        s.maxBrakeNm = float(i % 40) * 50;
        esp->PushGraphSample(s);
    }
    return esp;
}

/// One redraw of the four graphs after a new sample, warmed first: no allocation, no byte.
void redrawGraphs(benchmark::State& state) {
    const Ref<Bench> esp = benchWithFullRing();
    esp->vehicle = nullptr; // only the pushes below move the ring
    for (int i = 0; i < 8; ++i) esp->UpdateGraphTextures();
    const uint64_t before = allocationCount();
    uint64_t bytes = 0;
    int step = 0;
    for (auto _ : state) {
        Bench::Sample s;
        s.yawActualDegS = float(step++ % 90);
        const uint64_t bytesBefore = CpuMeter::allocatedBytes();
        esp->PushGraphSample(s);
        esp->UpdateGraphTextures();
        bytes += CpuMeter::allocatedBytes() - bytesBefore;
    }
    state.counters["allocations"] = double(allocationCount() - before) / double(state.iterations());
    state.counters["bytes"] = double(bytes);
    Loop::reset();
}

/// Ten seconds of the scene at 60 frames a second with a scenario running: how often the graphs are redrawn.
void redrawsPerSecond(benchmark::State& state) {
    const Ref<Bench> esp = benchWithFullRing();
    esp->RunTest(Bench::DetailedTestType::Hysteresis);
    double perSecond = 0;
    for (auto _ : state) {
        const int first = esp->graphImage(0)->version();
        constexpr int kFrames = 600;
        bench::frames(kFrames);
        perSecond = double(esp->graphImage(0)->version() - first) / (kFrames * bench::kFrame);
    }
    state.counters["redraws_per_second"] = perSecond;
    esp->StopCurrentTest();
    Loop::reset();
}

BENCHMARK(redrawGraphs)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(redrawsPerSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
