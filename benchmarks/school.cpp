// What the driving school costs: the offer's watch on every riding frame outside a lesson, the bike exam's step, the
// yard map's path and cone tests at their worst, and a whole frame of the city during a bike exam. None of the
// school's own work may allocate.

#include "Frames.h"
#include "GameStart.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/scenes/CityScene.h"
#include "engine/core/Jobs.h"
#include "engine/platform/Files.h"
#include "engine/scene/ByteFile.h"
#include "game/police/AutoEscolaManager.h"
#include "game/police/school/PistaDaAutoEscola.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using KelsaAutoEscola::AutoEscolaManager;
using KelsaAutoEscola::EstadoDaAula;
using KelsaAutoEscola::PistaDaAutoEscola;
using KelsaAutoEscola::TipoDeAula;

using bench::kFrame;

using bench::frames;

/// The whole town, with the school's controller ready; in a bike exam when asked.
struct City {
    Ref<AutoEscolaManager> school;

    explicit City(bool inExam) {
        bench::startGameIn(content::kCitySceneName);
        frames(60);
        school = AutoEscolaManager::Instancia();
        if (!school) throw std::runtime_error("the city has no driving school");
        if (!inExam) return;
        school->AoApertar();
        school->AoEscolher(TipoDeAula::Moto);
        for (int i = 0; i < 600 && school->Estado() != EstadoDaAula::Rodando; ++i) frames(1);
        if (school->Estado() != EstadoDaAula::Rodando) throw std::runtime_error("the bike exam did not start");
        frames(30);
    }
    ~City() { Loop::reset(); }
};

/// One component hook, timed and counted.
template <class Hook> void measure(benchmark::State& state, Hook hook) {
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        hook();
        allocations += allocationCount() - before;
    }
    state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

/// Outside a lesson, far from the school: one distance test a frame. Budget 10 us, no allocation.
void offerOutsideALesson(benchmark::State& state) {
    const City city(false);
    measure(state, [&] { city.school->onUpdate(); });
}
BENCHMARK(offerOutsideALesson)->Unit(benchmark::kMicrosecond);

/// The running bike exam's step, with the student on the school bike at the start. Budget 50 us, no allocation.
void bikeExamStep(benchmark::State& state) {
    const City city(true);
    measure(state, [&] { city.school->onUpdate(); });
    state.counters["map_kb"] = double(Resources::load<ByteFile>(PistaDaAutoEscola::Caminho)->bytes.size()) / 1024;
}
BENCHMARK(bikeExamStep)->Unit(benchmark::kMicrosecond);

/// Both wheels' path tests at their longest, 513 lookups each, and the three cone tests: the most a frame asks.
void worstPathTests(benchmark::State& state) {
    const City city(false);
    const Rect yard = PistaDaAutoEscola::Limites();
    const Vec3 from{yard.x, 0, yard.y};
    const Vec3 to{yard.xMax(), 0, yard.yMax()};
    measure(state, [&] {
        bool plank = false;
        benchmark::DoNotOptimize(PistaDaAutoEscola::NoTrecho(from, to, plank));
        benchmark::DoNotOptimize(PistaDaAutoEscola::NoTrecho(to, from, plank));
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(PistaDaAutoEscola::BateuEmCone(from, to));
    });
}
BENCHMARK(worstPathTests)->Unit(benchmark::kMicrosecond);

/// A whole frame of the city, drawing aside, while a bike exam runs. Budget 1.5 ms mean and 20 allocations a frame.
void cityFrameInABikeExam(benchmark::State& state) {
    const City city(true);
    uint64_t allocations = 0;
    double milliseconds = 0;
    int count = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        frames(1);
        milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        allocations += allocationCount() - before;
        ++count;
    }
    state.counters["frame_ms"] = milliseconds / count;
    state.counters["allocations"] = double(allocations) / count;
    state.SetLabel(city.school->Estado() == EstadoDaAula::Rodando ? "in the exam" : "the exam ended");
}
BENCHMARK(cityFrameInABikeExam)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
