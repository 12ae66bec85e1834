// What the impound cut-scene costs: whole frames of the town, drawing aside, from the road block's hand-over to the
// station's black, with the player's bike at a road-block place and a police car for the escort. Budget 1.5 ms mean
// and 20 allocations a frame.

#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/scenes/CityScene.h"
#include "engine/core/Jobs.h"
#include "engine/platform/Files.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/Captura.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/guincho/ApreensaoDoVeiculo.h"
#include "game/vehicles/VeiculoDaGaragem.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using KelsaGuincho::ApreensaoDoVeiculo;
using KelsaGuincho::DadosDaRemocao;
using ZavivuvAzuv::Captura;

constexpr double kFrame = 1.0 / 60;
constexpr const char* kViatura = "ZavivuvAzuv/Patrulha Vezudore";

void frames(int count) {
    for (int i = 0; i < count; ++i) {
        Jobs::waitForAll();
        Loop::frame(kFrame);
    }
}

Vec3 ground(Vec3 point) {
    return Captura::ChaoEstatico(point).value_or(point);
}

/// The whole town, the player on foot beside his bike at the first road-block place, and the scene handed over.
struct City {
    City() {
        Files::setDataFolder(*Files::createTemporaryFolder());
        Loop::reset();
        Time::useVirtualClock();
        app::assembleGame();
        Scenes::define("Inicio", SceneRecipe::Build([] {}));
        app::startGame();
        Scenes::loadNow(content::kCitySceneName);
        frames(60);
        const auto& lugar = *KelsaBlitz::LugaresDaBlitz::Todos().front();
        const auto& veiculos = KelsaVeiculos::VeiculoDaGaragem::Todos();
        if (veiculos.empty() || !veiculos.front()->Moto()) throw std::runtime_error("the town gave him no bike");
        const Ref<KelsaVeiculos::VeiculoDaGaragem> moto = veiculos.front();
        moto->Moto()->RecolocarEmPe(ground(lugar.Mundo(lugar.Parada)), lugar.Rumo);
        const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
        jogador->get<onfoot::CharacterMotor>()->place(ground(lugar.Mundo(lugar.Parada.x, lugar.Guia)),
                                                      Quat::euler(0, lugar.Rumo, 0));
        frames(30);

        auto d = std::make_shared<DadosDaRemocao>();
        d->Lugar = &lugar;
        d->Veiculo = moto;
        d->NomeDoVeiculo = ApreensaoDoVeiculo::Nome(moto);
        if (const Ref<SceneObject> modelo = Resources::loadTemplate(kViatura)) {
            d->Viatura = clone(modelo.get(), ground(lugar.Mundo(lugar.Viatura1)), Quat::euler(0, lugar.Rumo, 0));
            frames(10);
        }
        if (!ApreensaoDoVeiculo::Comecar(d)) throw std::runtime_error("the impound did not start");
    }
    ~City() { Loop::reset(); }
};

/// Every frame of one whole scene, up to the black that ends it.
void cutSceneFrame(benchmark::State& state) {
    for (auto _ : state) {
        const City city;
        uint64_t allocations = 0;
        double milliseconds = 0;
        int count = 0;
        while (ApreensaoDoVeiculo::CenaAtual() && count < 60 * 100) {
            const uint64_t before = allocationCount();
            const auto start = std::chrono::steady_clock::now();
            frames(1);
            milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            allocations += allocationCount() - before;
            ++count;
        }
        state.counters["frame_ms"] = milliseconds / std::max(count, 1);
        state.counters["allocations"] = double(allocations) / std::max(count, 1);
        state.counters["seconds"] = count * kFrame;
    }
}
BENCHMARK(cutSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
