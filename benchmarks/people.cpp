#include "content/people/People.h"
#include "engine/render/Material.h"

#include <benchmark/benchmark.h>

namespace {

/// Start-up models each of the ten skins, as many at once as there are cores.
void modelOnePerson(benchmark::State& state) {
    const auto& look = content::people::allLooks()[state.range(0)];
    int triangles = 0;
    for (auto _ : state) triangles = content::people::modelPerson(look).mesh->triangleCount();
    state.SetLabel(std::string(look.id));
    state.counters["triangles"] = triangles;
}
BENCHMARK(modelOnePerson)->Arg(0)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace
