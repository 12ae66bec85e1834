// What the car-wash job itself costs a frame, in the town: standing at the bay with its prompt up, and washing the
// player's own dirty bike parked in it. Its pass (the step, the rules, the screen's values) allocates nothing.

#include "City.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "content/scenes/CityScene.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/SujeiraDasMotosDoJogador.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/world/weather/SistemaClimatico.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using namespace KelsaLavaRapido;

// Keeps the town running with the player at the bay from construction until the destructor resets
// the loop, so a benchmark has to hold it for as long as it uses job.
struct AtTheBay {
    Ref<GerenteDoLavaRapido> job;

    // Without washing, the setup ends once the player stands at the bay. With it, a bike is cloned
    // into the bay, given its garage identity, dirtied to 0.6 and handed to the job, with frames
    // run between these steps.
    explicit AtTheBay(bool washing) {
        bench::startCityAt(10);
        job = GerenteDoLavaRapido::Instancia();
        if (!job) throw std::runtime_error("the town has no car wash");
        const Ref<onfoot::CharacterMotor> player =
            KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
        player->place(job->Centro() + job->Aberto() * 3.2f, Quat::identity());
        frames(30);
        if (!washing) return;
        const Ref<SceneObject> moto =
            clone(Resources::loadTemplate("Veiculos/Vevir"), job->Centro() + Vec3(0, 0.3f, 0), Quat::identity());
        const Ref<KelsaVeiculos::VeiculoDaGaragem> garage = moto->add<KelsaVeiculos::VeiculoDaGaragem>();
        garage->m_Id = "Vevir";
        frames(30);
        SujeiraDasMotosDoJogador::Definir(garage, 0.6f);
        frames(30);
        std::string motivo;
        if (!job->IniciarMinha(garage, motivo)) throw std::runtime_error("no wash: " + motivo);
        // Waits at most 300 frames and leaves early once the dirt reports Pronta.
        for (int i = 0; i < 300 && !job->Sujeira()->Pronta; ++i) frames(1);
        frames(60);
    }
    ~AtTheBay() { Loop::reset(); }
};

void jobPass(benchmark::State& state) {
    AtTheBay bay(state.range(0) == 1);
    // With the component disabled the loop no longer updates it, so the job advances only through
    // the timed callback, once a frame.
    bay.job->setEnabled(false);
    frames(2);
    bench::timeAfterEachFrame(
        state, [&](int64_t) { bay.job->onUpdate(); }, "allocations/frame");
    // The step reached after the last pass, as a number, tells which state the timings belong to.
    state.counters["step"] = double(int(bay.job->Atual()));
}
BENCHMARK(jobPass)->Arg(0)->Arg(1)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
