// What the impound cut-scene costs: whole frames of the town, drawing aside, from the road block's hand-over to the
// station's black, with the player's bike at a standing road block whose officers ride it up and escort him to its
// police car. Budget 1.5 ms mean and 20 allocations a frame.

#include "Frames.h"
#include "GameStart.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/scenes/CityScene.h"
#include "engine/core/Jobs.h"
#include "engine/platform/Files.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/Captura.h"
#include "game/police/blitz/Blitz.h"
#include "game/police/blitz/GerenteDaBlitz.h"
#include "game/police/blitz/LugarDaBlitz.h"
#include "game/police/guincho/ApreensaoDoVeiculo.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/world/weather/SistemaClimatico.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using KelsaGuincho::ApreensaoDoVeiculo;
using KelsaGuincho::DadosDaRemocao;
using ZavivuvAzuv::Captura;

using bench::kFrame;

using bench::frames;

Vec3 ground(Vec3 point) {
    return Captura::ChaoEstatico(point).value_or(point);
}

/// The whole town at seven, a road block standing on the Av. Beira-Mar, the player on foot beside his bike at its
/// stop, and the scene handed over as the block hands it.
struct City {
    City() {
        bench::startGameIn(content::kCitySceneName, [&] { *KelsaBoot::ProximaAtualizacao::Blitz = true; });
        KelsaClima::SistemaClimatico::FixarHora(7);
        const auto& lugar = *KelsaBlitz::LugaresDaBlitz::Todos().front();
        const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
        const auto stand = [&](float along, float lateral) {
            jogador->get<onfoot::CharacterMotor>()->place(ground(lugar.Mundo(along, lateral)),
                                                          Quat::euler(0, lugar.Rumo, 0));
        };
        // Built out of his sight, as a player coming along the lane sees it.
        stand(-200, lugar.Parada.y);
        Ref<KelsaBlitz::Blitz> blitz;
        for (int i = 0; i < 900 && !(blitz && blitz->Montada()); ++i) {
            frames(1);
            const Ref<KelsaBlitz::GerenteDaBlitz> gerente = KelsaBlitz::GerenteDaBlitz::Instancia();
            blitz = gerente ? gerente->Agendas().front().Montada : nullptr;
        }
        if (!(blitz && blitz->Montada())) throw std::runtime_error("the road block was not built");

        const auto& veiculos = KelsaVeiculos::VeiculoDaGaragem::Todos();
        if (veiculos.empty() || !veiculos.front()->Moto()) throw std::runtime_error("the town gave him no bike");
        const Ref<KelsaVeiculos::VeiculoDaGaragem> moto = veiculos.front();
        moto->Moto()->RecolocarEmPe(ground(lugar.Mundo(lugar.Parada)), lugar.Rumo);
        stand(lugar.Parada.x, lugar.Guia);
        frames(30);

        auto d = std::make_shared<DadosDaRemocao>();
        d->Lugar = &lugar;
        d->Blitz = blitz->object();
        d->Policial = blitz->PolicialDaAbordagem();
        d->Guarda = blitz->Guarda();
        d->Piloto = blitz->PolicialDoRadio();
        d->Viatura = blitz->Viatura(0);
        d->Veiculo = moto;
        d->NomeDoVeiculo = ApreensaoDoVeiculo::Nome(moto);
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
