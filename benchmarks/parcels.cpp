// What bringing the parcel van to the job point costs. It runs only when a route starts, never in a frame, and must
// take under 5 ms: in the town, from its slot to the point; and the worst case, every one of its 130 spots tried and
// refused round a point walled in, in the town too.

#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/scenes/CityScene.h"
#include "engine/core/Jobs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "game/jobs/parcels/EncomendasManager.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"

#include <benchmark/benchmark.h>

namespace {

using KelsaEncomendas::EncomendasManager;

void frames(int count) {
    for (int i = 0; i < count; ++i) {
        Jobs::waitForAll();
        Loop::frame(1.0 / 60);
    }
}

/// The whole town, with the job's van out at its slot and a dispatcher that knows the point.
struct City {
    Ref<EncomendasManager> dispatcher;
    Ref<SceneObject> van;

    City() {
        Files::setDataFolder(*Files::createTemporaryFolder());
        Loop::reset();
        Time::useVirtualClock();
        app::assembleGame();
        Scenes::define("Inicio", SceneRecipe::Build([] {}));
        app::startGame();
        Scenes::loadNow(content::kCitySceneName);
        frames(60);
        van = KelsaTrabalhos::VeiculosDeTrabalho::Garantir("Encomendas");
        if (!van) throw std::runtime_error("the town has no parcel van");
        dispatcher = SceneObject::create("Encomendas")->add<EncomendasManager>();
        dispatcher->m_Ponto = Find::byName("PointEncomendas", Inactive::Include)->transform();
        frames(30);
    }
    ~City() { Loop::reset(); }
};

void placeAtThePoint(benchmark::State& state) {
    City city;
    const Ref<Transform> root = city.van->transform()->root();
    const Pose slot = root->pose();
    for (auto _ : state) {
        root->setPose(slot.position, slot.rotation);
        if (!city.dispatcher->ColocarAVan(city.van)) state.SkipWithError("no place for the van");
    }
}

void everySpotRefused(benchmark::State& state) {
    City city;
    const Vec3 point = city.dispatcher->m_Ponto->position();
    // A pen too small for the van round the point.
    for (const float side : {-1.f, 1.f}) {
        const Ref<SceneObject> across = SceneObject::create("Cerca");
        across->transform()->setPosition(point + Vec3{side * 2.5f, 1.5f, 0});
        across->add<BoxCollider>()->setSize({0.3f, 3, 5});
        const Ref<SceneObject> along = SceneObject::create("Cerca");
        along->transform()->setPosition(point + Vec3{0, 1.5f, side * 2.5f});
        along->add<BoxCollider>()->setSize({5, 3, 0.3f});
    }
    const Ref<Transform> root = city.van->transform()->root();
    root->setPosition(point + Vec3{0, 0, 200});
    frames(2);
    const uint64_t before = allocationCount();
    for (auto _ : state) {
        if (city.dispatcher->ColocarAVan(city.van)) state.SkipWithError("the van got out of its pen");
    }
    state.counters["allocations"] = {double(allocationCount() - before), benchmark::Counter::kAvgIterations};
}

BENCHMARK(placeAtThePoint)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(everySpotRefused)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
