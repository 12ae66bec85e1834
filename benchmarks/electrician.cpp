// What the electrician's job costs, in the town. Riding a bike past the power company, the job's own step of every
// frame, as the game runs it: 0.05 ms and no allocation. Its check and banner run at every call rather than every
// 0.1 s, so that each call pays for them: riding past the company (0), 0.05 ms and no allocation; on foot with a shift
// running, the car left at the company (1), and carrying the ladder to the pole (2), 0.15 ms and at most one
// allocation. Whole frames on foot near a pole with the shift running, empty-handed (0), carrying the ladder (1) and
// with the power panel open (2): what carrying and the panel add, 0.15 ms and at most one allocation. And the heap and
// resident memory that a shift holds once taken, its car brought to the company: 4 MB.

#include "City.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "content/bikes/BikeTemplates.h"
#include "content/scenes/CityScene.h"
#include "engine/input/SimulatedInput.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/electrician/EletricistaManager.h"
#include "game/jobs/electrician/EscadaNasMaos.h"
#include "game/jobs/electrician/PainelDeEnergia.h"
#include "game/world/weather/SistemaClimatico.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using KelsaEletricista::EletricistaManager;
using KelsaEletricista::EstadoDoEletricista;

/// The whole town at ten in the morning, with no alert due while it is measured.
struct Town {
    Ref<EletricistaManager> job;
    Ref<onfoot::CharacterMotor> player;

    Town() {
        bench::startCityAt(10);
        job = EletricistaManager::Instancia();
        if (!job || !job->Ponto()) throw std::runtime_error("the town has no electrician's job");
        job->m_EsperaMinimaDoAlerta = job->m_EsperaMaximaDoAlerta = 1e6f;
        job->FicarOffline();
        job->FicarOnline();
        player = KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
        frames(30);
    }
    ~Town() { Loop::reset(); }

    void stand(Vec3 at) {
        player->place(at, Quat::identity());
        frames(10);
    }

    void expect(EstadoDoEletricista estado, const char* what) {
        for (int i = 0; i < 300 && job->Estado() != estado; ++i) frames(1);
        if (job->Estado() != estado) throw std::runtime_error(what);
    }

    /// Taken at the job point beside the company, which starts it at once.
    void takeAShift() {
        stand(job->Ponto()->position());
        job->PegarNoPonto();
        expect(EstadoDoEletricista::GoingToPole, "the shift did not start");
        frames(30);
    }

    /// The car parked in the street by the first pole, and the ladder taken off its roof.
    void ladderInHand() {
        takeAShift();
        const Ref<KelsaEletricista::PosteDeEnergia> pole = job->PosteAtual();
        const Ref<Transform> car = job->Turno()->Carro->transform();
        const Vec3 foot = pole->PontoDaEscada();
        const Vec3 street = pole->transform()->forward().flat().normalized();
        car->setPose(foot + street * 3 + Vec3(0, 0.4f, 0), Quat::look(pole->transform()->right()));
        expect(EstadoDoEletricista::AtPole, "the car did not count as parked at the pole");
        stand(job->Turno()->Carro->PontoDaEscada());
        expect(EstadoDoEletricista::AtLadderRack, "he did not reach the car's ladder");
        job->PegarEscada();
        expect(EstadoDoEletricista::CarryingLadder, "he did not take the ladder");
        // Short of the pole's foot, so that he goes on carrying it.
        stand(foot + street * 1.5f - pole->transform()->right() * 4);
        frames(30);
    }

    void onABike() {
        const Vec3 by = job->Ponto()->position() + job->Ponto()->forward() * -8;
        const auto ride = clone(Resources::loadTemplate(content::bikeTemplatePath("Vevir")), by + Vec3(0, 0.3f, 0),
                                job->Ponto()->rotation())
                              ->get<KelsaBikeIntegration::LqmBikeDriveSource>();
        frames(60);
        player->place(ride->MountPointGround(-1) + ride->LevelFrame()->right() * -0.3f, {});
        frames(20);
        for (int press = 0; press < 3 && !ride->Montado(); ++press) {
            SimulatedInput::key(Key::F, true);
            frames(2);
            SimulatedInput::key(Key::F, false);
            for (int i = 0; i < 200 && !ride->Montado(); ++i) frames(1);
        }
        if (!ride->Montado()) throw std::runtime_error("he did not get on the bike");
        frames(120);
    }
};

void electricianCheck(benchmark::State& state) {
    Town town;
    if (state.range(0) == 0) town.onABike();
    if (state.range(0) == 1) town.takeAShift();
    if (state.range(0) == 2) town.ladderInHand();
    bench::timeAfterEachFrame(state, [&](int64_t) { town.job->ConferirAgora(); });
}
BENCHMARK(electricianCheck)->Arg(0)->Arg(1)->Arg(2)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// Riding a bike past the power company: the job's own step of every frame, its check every 0.1 s.
void ridingPast(benchmark::State& state) {
    Town town;
    town.onABike();
    // Off the loop, its step runs here once a frame, timed alone.
    town.job->setEnabled(false);
    bench::timeAfterEachFrame(
        state, [&](int64_t) { town.job->onUpdate(); }, "allocations/frame");
}
BENCHMARK(ridingPast)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void workFrames(benchmark::State& state) {
    Town town;
    town.ladderInHand();
    if (state.range(0) == 0) {
        town.job->m_EscadaNasMaos->Mostrar(false);
        frames(30);
    }
    if (state.range(0) == 2) {
        town.job->m_EscadaNasMaos->Mostrar(false);
        KelsaEletricista::PainelDeEnergia::Instancia()->Abrir("Poste", nullptr, nullptr);
        frames(30);
    }
    bench::wholeFrames(state);
}
BENCHMARK(workFrames)->Arg(0)->Arg(1)->Arg(2)->Iterations(1200)->Unit(benchmark::kMillisecond);

void shiftMemory(benchmark::State& state) {
    for (auto _ : state) {
        Town town;
        town.stand(town.job->Ponto()->position());
        frames(90);
        // What the town grows by meanwhile is not the job's.
        const double settling = bench::residentMegabytes();
        frames(30);
        const double before = bench::residentMegabytes(), heapBefore = bench::heapMegabytes();
        town.takeAShift();
        frames(30);
        state.counters["mb"] = (bench::residentMegabytes() - before) - (before - settling);
        state.counters["heap_mb"] = bench::heapMegabytes() - heapBefore;
    }
}
BENCHMARK(shiftMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
