// What the impound's tow truck costs: a frame in which it drives along the road, moves its platform, looks for
// traffic in its way, runs its engine and carries a bike, against the same frame with it hidden; and the memory the
// hidden truck holds in the city. Budgets: no allocation a frame, and at most 2 MB while it waits hidden.

#include "Frames.h"
#include "GameStart.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/flatbed/Flatbed.h"
#include "content/player/Player.h"
#include "content/scenes/CityScene.h"
#include "engine/core/Jobs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/police/guincho/caminhao/CargaDoGuincho.h"
#include "game/police/guincho/caminhao/GuinchoDaCena.h"
#include "game/vehicles/VeiculoDaGaragem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <unistd.h>

namespace {

using KelsaGuincho::CargaDoGuincho;
using KelsaGuincho::GuinchoDaCena;

using bench::kFrame;

using bench::frames;

using bench::residentMegabytes;

/// A flat road with a camera over it and the player standing by, and a bike parked in the middle.
struct Road {
    Ref<SceneObject> bike;

    Road() {
        bench::startGameIn(content::kCitySceneName, [&] {
            Scenes::define(content::kCitySceneName, SceneRecipe::Build([] {
                               bench::addFlatGround(2000, 2000, "Road");
                               content::addPlayer(nullptr, {{6, 0, -20}, {}});
                               const Ref<SceneObject> eye = SceneObject::create("Camera");
                               eye->setTag("MainCamera");
                               eye->add<Camera>();
                               eye->transform()->setPose({12, 6, -30}, Quat::euler(10, -20, 0));
                           }));
        });
        bike = clone(Resources::loadTemplate("Veiculos/Vevir").get(), {0, 0, -6}, Quat::identity());
        frames(60);
    }
    ~Road() { Loop::reset(); }
};

/// A frame of the road: 1 with the truck reversing, tilting and sliding its platform and carrying the bike, 0 with
/// it hidden.
void towTruckFrames(benchmark::State& state) {
    const Road road;
    const Ref<GuinchoDaCena> g = GuinchoDaCena::Preparar(content::addFlatbed(nullptr, {{-30, 0, 0}, {}}));
    const auto carga = std::make_shared<CargaDoGuincho>(road.bike->add<KelsaVeiculos::VeiculoDaGaragem>());
    const bool working = state.range(0) == 1;
    float f = 0, lat = 0, psi = 0;
    if (working) {
        carga->Congelar();
        g->Mostrar();
        g->Pousar({0, 0, 20}, Vec3::forward(), 0);
        g->Carregar(carga, f, lat, psi);
        // The beep sounds throughout, as it does while the truck reverses.
        g->Re(true);
    }
    float t = 0;
    // Back and forth along 10 m, the platform going down and up, as in the scene's phases.
    const auto step = [&] {
        if (!working) return;
        t += float(kFrame);
        const float a = 15 + 5 * std::sin(t * 0.7f);
        g->Pousar({0.3f * std::sin(t), 0, a}, Vec3::forward(), 0);
        const float fase = 0.5f + 0.5f * std::sin(t * 0.4f);
        g->PorPlataforma(16 * fase, 4 * fase);
        g->Obstaculo(6, std::cos(t * 0.7f) < 0, road.bike);
        g->Motor(fase, true);
        g->MoverCarga(f * (1 - fase), lat, psi, 1 - fase);
    };
    // Once round the whole cycle first, so that buffers have grown to what it needs.
    for (int i = 0; i < 1200; ++i) {
        step();
        frames(1);
    }
    uint64_t allocations = 0;
    int64_t count = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount();
        step();
        frames(1);
        allocations += allocationCount() - before;
        ++count;
    }
    state.counters["allocations/frame"] = double(allocations) / double(std::max<int64_t>(count, 1));
    if (working) g->Devolver();
}
BENCHMARK(towTruckFrames)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMillisecond);

/// What its meshes hold, array by array, while nothing draws them: the arrays stay until the first upload.
double meshMegabytes(const SceneObject& truck) {
    size_t bytes = 0;
    for (const Ref<MeshRenderer>& drawn : truck.getAllInChildren<MeshRenderer>(Inactive::Include)) {
        const MeshData& data = drawn->mesh()->data();
        bytes += data.positions.size() * sizeof(Vec3) + data.normals.size() * sizeof(Vec3) +
                 data.tangents.size() * sizeof(Vec4) + data.colors.size() * sizeof(Color) +
                 data.uvs.size() * sizeof(Vec2) + data.wideUvs.size() * sizeof(Vec4);
        for (const auto& extra : data.extraUvs) bytes += extra.size() * sizeof(Vec4);
        for (const auto& triangles : data.subMeshes) bytes += triangles.size() * sizeof(uint32_t);
    }
    return double(bytes) / (1024.0 * 1024.0);
}

/// The memory the truck holds once modelled and prepared, hidden as the city keeps it: its meshes, and the growth of
/// the whole process, which also counts the allocator's slack.
void hiddenTowTruck(benchmark::State& state) {
    for (auto _ : state) {
        const Road road;
        const double before = residentMegabytes();
        const Ref<SceneObject> truck = content::addFlatbed(nullptr, {{-30, 0, 0}, {}});
        truck->setActive(false);
        if (!GuinchoDaCena::Preparar(truck)) throw std::runtime_error("the truck was not prepared");
        frames(30);
        state.counters["resident_mb"] = residentMegabytes() - before;
        state.counters["mesh_mb"] = meshMegabytes(*truck);
        int vertices = 0;
        for (const Ref<MeshRenderer>& drawn : truck->getAllInChildren<MeshRenderer>(Inactive::Include))
            vertices += drawn->mesh()->vertexCount();
        state.counters["vertices"] = vertices;
    }
}
BENCHMARK(hiddenTowTruck)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
