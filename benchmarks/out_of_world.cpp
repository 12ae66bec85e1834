// What keeping riders in the world adds to a riding frame: the out-of-world guard's look at the player and at every
// other bike (one check every 0.2 s), the front wheel's probe against walls, the fallen rider's and fallen bike's
// guards, the stuck-bike watcher and the tip-over's recording. The budget allows them 0.06 ms of the 1.5 ms riding
// frame together, and no allocation.

#include "City.h"
#include "Frames.h"
#include "GameStart.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/bikes/BikeTemplates.h"
#include "content/jobs/Jobs.h"
#include "content/player/Player.h"
#include "content/scenes/CityScene.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Files.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/falls/CorpoCaidoNoChao.h"
#include "game/bike/falls/FrenteNaParede.h"
#include "game/bike/falls/GuardaDoLimbo.h"
#include "game/bike/falls/MotoCaidaForaDaParede.h"
#include "game/bike/falls/MotoPresa.h"
#include "game/bike/falls/TomboDaMoto.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace KelsaBikeIntegration;

/// The player riding down a long yard beside a wall, with two more bikes parked by it.
struct Yard {
    Ref<LqmBikeDriveSource> bike;

    Yard() {
        Ref<onfoot::CharacterMotor> player;
        bench::startGameIn(content::kCitySceneName, [&] {
            Scenes::define(content::kCitySceneName, SceneRecipe::Build([&player] {
                               bench::addFlatGround(4000, 4000);
                               const Ref<BoxCollider> wall = SceneObject::create("Wall")->add<BoxCollider>();
                               wall->setCenter({2.5f, 1.5f, 800});
                               wall->setSize({0.4f, 3, 1700});
                               content::addActionBanner();
                               player = content::addPlayer(nullptr, {{-3, 0, 0}, {}})->get<onfoot::CharacterMotor>();
                           }));
        });
        for (const float z : {6.f, 12.f})
            clone(Resources::loadTemplate(content::bikeTemplatePath("R1250")), Vec3(1.5f, 0, z), Quat());
        bike = clone(Resources::loadTemplate(content::bikeTemplatePath("Vevir")), Vec3(), Quat())
                   ->get<LqmBikeDriveSource>();
        bench::frames(60);
        bench::mountFromLeft(*player, *bike);
        bike->IgnicaoAtiva()->Ligar();
        bench::frames(60);
        SimulatedInput::key(Key::W, true);
        bench::frames(120);
    }
    ~Yard() { Loop::reset(); }
};

/// One riding frame's work of the six, each switched off in the loop and run here instead, timed alone.
void keepingInTheWorld(benchmark::State& state) {
    Yard yard;
    const Ref<GuardaDoLimbo> guard = GuardaDoLimbo::Instancia();
    const Ref<FrenteNaParede> front = FrenteNaParede::Instancia();
    const Ref<CorpoCaidoNoChao> body = CorpoCaidoNoChao::Instancia();
    const Ref<MotoCaidaForaDaParede> fallen = MotoCaidaForaDaParede::Instancia();
    const Ref<MotoPresa> stuck = MotoPresa::Instancia();
    const Ref<TomboDaMoto> tipOver = yard.bike->get<TomboDaMoto>();
    if (!yard.bike->Montado() || !guard || !front || !body || !fallen || !stuck || !tipOver) {
        state.SkipWithError("the rider is not on a bike, or a guard is missing");
        return;
    }
    for (Behaviour* part :
         std::initializer_list<Behaviour*>{guard.get(), front.get(), body.get(), fallen.get(), stuck.get()})
        part->setEnabled(false);
    uint64_t allocations = 0;
    int64_t count = 0;
    for (auto _ : state) {
        bench::frames(1);
        const uint64_t before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        guard->onPhysicsStep();
        fallen->onPhysicsStep();
        front->onPhysicsStep();
        front->onUpdate();
        stuck->onUpdate();
        tipOver->onLateUpdate();
        body->onLateUpdate();
        const auto end = std::chrono::steady_clock::now();
        allocations += allocationCount() - before;
        ++count;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(count, 1));
    state.counters["rescues"] = GuardaDoLimbo::Salvamentos();
    state.counters["kmh"] = yard.bike->get<RigidBody>()->velocity().length() * 3.6;
}
BENCHMARK(keepingInTheWorld)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
