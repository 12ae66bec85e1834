// What a patrolling pair of police bikes adds to a frame of the ride: two bodies, their probes, the patrol's queries
// and infraction checks, the riders' poses while seen, and the manager's passes. The budget for all the
// patrols is 0.15 ms and one allocation a frame; the bikes' share must stay well inside it.

#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/player/Player.h"
#include "content/scenes/CityScene.h"
#include "engine/core/Jobs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
#include "game/police/bikes/PatrulhaDaMotoPolicial.h"
#include "game/police/bikes/PatrulhaDeMotos.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ZavivuvAzuv;

using bench::kFrame;
constexpr float kSide = 80;

using bench::frames;

/// A flat square of road whose lane runs round its edge, a camera looking over it, and the player standing by.
struct Square {
    std::vector<Ref<Qzt_Waypoint>> lane;

    explicit Square(int pairs) {
        bench::startGameIn(content::kCitySceneName, [&] {
            Scenes::define(content::kCitySceneName, SceneRecipe::Build([this] {
                               bench::addFlatGround(4000, 4000, "Road");
                               content::addPlayer(nullptr, {{0, 0, -20}, {}});
                               const Ref<SceneObject> eye = SceneObject::create("Camera");
                               eye->setTag("MainCamera");
                               eye->add<Camera>();
                               eye->transform()->setPose({0, 30, -120}, Quat::euler(12, 0, 0));
                               addLane();
                           }));
        });
        for (int i = 0; i < pairs; ++i) {
            Ref<MotoDaPolicia> leader, wing;
            const Vec3 at = lane[size_t(i * 4)]->KnownPosition();
            MontagemDaMotoPolicial::NovaDupla("bench", leader, wing, nullptr, {at, Quat::identity()},
                                              {at - Vec3(0, 0, 7), Quat::identity()});
            for (const Ref<MotoDaPolicia>& moto : {leader, wing}) {
                moto->DefinirModo(MotoDaPolicia::Modo::Patrulha, nullptr);
                moto->Colocar(moto->transform()->position(), Quat::identity(), 8);
            }
            leader->Patrulha()->Comecar(lane[size_t(i * 4 + 1)]);
        }
        frames(240);
    }

    /// Sixteen points round the square, each leading to the next.
    void addLane() {
        for (int i = 0; i < 16; ++i) {
            const int side = i / 4, step = i % 4;
            const float along = -kSide / 2 + kSide * step / 4;
            const Vec3 corners[] = {
                {kSide / 2, 0, along}, {-along, 0, kSide / 2}, {-kSide / 2, 0, -along}, {along, 0, -kSide / 2}};
            const Ref<SceneObject> point = SceneObject::create("Ponto " + std::to_string(i));
            point->transform()->setPosition(corners[side]);
            lane.push_back(point->add<Qzt_Waypoint>());
        }
        for (size_t i = 0; i < lane.size(); ++i) {
            lane[i]->nextWaypoint = lane[(i + 1) % lane.size()];
            lane[i]->previousWaypoint = lane[(i + lane.size() - 1) % lane.size()];
        }
    }
};

/// A frame of the square with so many patrolling pairs.
void patrollingPairs(benchmark::State& state) {
    const Square square(int(state.range(0)));
    bench::wholeFrames(state, "allocations/frame");
    state.counters["bikes"] = double(MotoDaPolicia::Todas().size());
    float fastest = 0;
    for (const Ref<MotoDaPolicia>& moto : MotoDaPolicia::Todas()) fastest = std::max(fastest, moto->VelocidadeKmh());
    state.counters["kmh"] = fastest;
    Loop::reset();
}
BENCHMARK(patrollingPairs)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMicrosecond);

} // namespace
