// What getting into and driving a car costs: the door choice, the approach, the on-foot watch, and the per-frame work
// of the entry and of the engine sound, which must not allocate.

#include "Frames.h"
#include "GameStart.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/cars/CarDimensions.h"
#include "content/cars/driving/CarAssets.h"
#include "content/jobs/Jobs.h"
#include "content/player/Player.h"
#include "content/scenes/CityScene.h"
#include "engine/core/Jobs.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "game/car/Vekt_CarController.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/car_bridge/VektEngineSound.h"
#include "game/vehicles/car_bridge/sound/RoncoGranularDoCarro.h"

#include <benchmark/benchmark.h>

namespace {

using KelsaCarIntegration::VektDriveSource;

using bench::kFrame;

using bench::frames;

/// The player on an empty road with so many parked cars, the first at the origin facing along z.
struct Road {
    Ref<onfoot::CharacterMotor> player;
    std::vector<Ref<VektDriveSource>> cars;
    const content::CarDimensions& size = content::carDimensions("vizoduvo");

    explicit Road(int count) {
        bench::startGameIn(content::kCitySceneName, [&] {
            Scenes::define(content::kCitySceneName, SceneRecipe::Build([this] {
                               bench::addFlatGround(4000, 4000, "Road");
                               content::addCarServices(nullptr);
                               content::addActionBanner();
                               player = content::addPlayer(nullptr, {{10, 0, 0}, {}})->get<onfoot::CharacterMotor>();
                           }));
        });
        const Ref<SceneObject> model = Resources::loadTemplate("Veiculos/vizoduvo");
        for (int i = 0; i < count; ++i)
            cars.push_back(clone(model, Vec3(0, size.originHeight, i * 12.0f), {})->get<VektDriveSource>());
        frames(60);
    }
    ~Road() { Loop::reset(); }

    /// Beside the first car's driver door.
    void besideTheDoor(float along = 0) const {
        player->place({-(size.halfWidth + 0.9f), 0, size.doorRearZ + 0.3f + along}, {});
        frames(20);
    }
    void tapF() const {
        SimulatedInput::key(Key::F, true);
        frames(2);
        SimulatedInput::key(Key::F, false);
        frames(1);
    }
};

/// The drive ability asks for the door several times a frame; within 0.1 s and 0.2 m only the first probes.
void entryChoice(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    Road road(1);
    road.besideTheDoor();
    VektDriveSource& car = *road.cars[0];
    std::string reason;
    float along = 0;
    for (auto _ : state) {
        if (!cached) {
            along = along > 0 ? 0 : 0.3f; // Past the cache's 0.2 m.
            road.player->transform()->setPosition(road.player->position().withZ(road.size.doorRearZ + 0.3f + along));
        }
        for (int ask = 0; ask < 3; ++ask)
            benchmark::DoNotOptimize(car.PontoDeEntradaPara(road.player->object(), reason));
    }
    state.SetLabel(cached ? "same place, within 0.1 s" : "a new place each time");
}
BENCHMARK(entryChoice)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// While he walks to the door the car's colliders are gathered again one frame in ten: a collider added every frame
/// shows up in batches.
void approach(benchmark::State& state) {
    Road road(1);
    road.besideTheDoor(-4);
    VektDriveSource& car = *road.cars[0];
    int recollections = 0, approachFrames = 0;
    for (auto _ : state) {
        car.PrepararAproximacao(road.player->object());
        for (int i = 0; i < 100; ++i) {
            const size_t before = car.Colliders().size();
            const Ref<BoxCollider> added = SceneObject::create("Extra", car.object().get())->add<BoxCollider>();
            added->setSize(Vec3::one() * 0.1f);
            frames(1);
            recollections += car.Colliders().size() != before;
            ++approachFrames;
        }
        state.PauseTiming();
        car.AproximacaoAbandonada();
        std::vector<Ref<SceneObject>> extras;
        for (Transform* child : car.transform()->children())
            if (child->name() == "Extra") extras.push_back(child->object());
        for (const Ref<SceneObject>& extra : extras) destroyNow(extra);
        state.ResumeTiming();
    }
    state.counters["recollected_per_10_frames"] = 10.0 * recollections / approachFrames;
}
BENCHMARK(approach)->Unit(benchmark::kMillisecond)->Iterations(5);

/// However many cars are parked near him, he is straightened on foot at most four times a second.
void onFootWatch(benchmark::State& state) {
    Road road(int(state.range(0)));
    road.besideTheDoor(-6);
    int straightened = 0, watched = 0;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) {
            road.player->transform()->setRotation(Quat::angleAxis(10, Vec3::right()));
            frames(1);
            straightened += angle(road.player->rotation().up(), Vec3::up()) < 1;
            ++watched;
        }
    }
    state.counters["straightened_per_s"] = straightened * 60.0 / watched;
}
BENCHMARK(onFootWatch)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The servo, the turn, the planted feet and the hands, as the drive ability and the late update call them mid-entry.
void entryServo(benchmark::State& state) {
    Road road(1);
    road.besideTheDoor();
    road.tapF();
    VektDriveSource& car = *road.cars[0];
    // Into the lift, with both feet still on the road.
    const Ref<onfoot::DriveAbility> drive = road.player->get<onfoot::DriveAbility>();
    const auto lifting = [&] {
        return drive->isActive() && drive->state() == onfoot::DriveState::Entering && car.ProgressoDaEntrada() >= 0.35f;
    };
    for (int i = 0; i < 300 && !lifting(); ++i) frames(1);
    if (!lifting()) state.SkipWithError("he never got into the car");
    const Vec3 root = road.player->position();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        benchmark::DoNotOptimize(car.ServoDaEntrada(root, Vec3::forward() * 0.01f));
        benchmark::DoNotOptimize(car.GiroDaEntrada());
        car.onLateUpdate();
        allocations += allocationCount() - before;
    }
    state.counters["allocations"] = double(allocations);
}
BENCHMARK(entryServo)->Unit(benchmark::kMicrosecond);

/// Both engine-sound feeds of a car being driven with its engine running: the granular voice's and the clip engine's.
void soundFeed(benchmark::State& state) {
    Road road(1);
    road.besideTheDoor();
    road.tapF();
    VektDriveSource& car = *road.cars[0];
    for (int i = 0; i < 600 && !car.Dirigindo(); ++i) frames(1);
    if (!car.Dirigindo()) state.SkipWithError("he never got into the car");
    frames(120);
    car.Ligar();
    SimulatedInput::key(Key::W, true);
    frames(120);
    KelsaCarIntegration::RoncoGranularDoCarro& sound = *car.get<KelsaCarIntegration::RoncoGranularDoCarro>();
    KelsaCarIntegration::VektEngineSound& clips = *car.get<KelsaCarIntegration::VektEngineSound>();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        sound.onUpdate();
        sound.onLateUpdate();
        clips.onUpdate();
        allocations += allocationCount() - before;
    }
    SimulatedInput::key(Key::W, false);
    state.counters["allocations"] = double(allocations);
    state.SetLabel(sound.Pronto() ? "granular voice" : "no voice");
}
BENCHMARK(soundFeed)->Unit(benchmark::kMicrosecond);

} // namespace
