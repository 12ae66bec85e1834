// What the road-block officer costs a frame in the officers' yard: the yard with no officer, then with him gesturing,
// walking, seated on the bike as its rider and seated at the car's wheel. His own steps allocate nothing; the frame
// may gain one allocation, as a road block may.

#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "engine/core/Jobs.h"
#include "engine/platform/Files.h"
#include "game/boot/Cenas.h"
#include "game/police/guincho/piloto/EnsaioDosPoliciais.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using KelsaGuincho::EnsaioDosPoliciais;
using Passo = EnsaioDosPoliciais::Passo;

using bench::kFrame;

using bench::frames;

struct Yard {
    Yard() {
        bench::startGameIn(KelsaBoot::k_CenaDoEnsaioDosPoliciais);
        frames(2);
    }
    ~Yard() { Loop::reset(); }

    static Ref<EnsaioDosPoliciais> rehearsal() { return Find::first<EnsaioDosPoliciais>(); }
};

/// 0: no officer; 1: standing and gesturing; 2: walking to the bike; 3: seated on it; 4: seated at the car's wheel.
void officerFrames(benchmark::State& state) {
    const Yard yard;
    const Passo wanted[] = {Passo::Inicio, Passo::Gestos, Passo::IndoAMoto, Passo::NaMoto, Passo::NoCarro};
    const Passo step = wanted[state.range(0)];
    if (step == Passo::Inicio) {
        destroyNow(Yard::rehearsal()->object().get());
        frames(60);
    } else {
        for (int i = 0; i < 3600 && Yard::rehearsal()->Atual() != step; ++i) frames(1);
        if (Yard::rehearsal()->Atual() != step) throw std::runtime_error("the rehearsal never got there");
        frames(5);
    }
    // The HUD and the menu's watchers allocate on timers of their own: each case measures the same second of them.
    while (std::fmod(Time::unscaledNow(), 1.0f) > float(kFrame) / 2) frames(1);
    bench::wholeFrames(state, "allocations/frame");
}
BENCHMARK(officerFrames)->DenseRange(0, 4)->Iterations(60)->Unit(benchmark::kMillisecond);

} // namespace
