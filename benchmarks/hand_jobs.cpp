// What the hand-carry jobs cost, in the town. Riding a bike past the fruit stall and through the woods, the fruit and
// lumberjack jobs' own steps a frame: 0.05 ms and no allocation. The fruit job's check, run at every call rather than
// every 0.1 s so that each call pays for it: riding a bike past the fruit stall (0), driving the journey to a client
// (1) and carrying a crate towards the trunk (2); 0.05 ms and no allocation for the first two, 0.15 ms and at most one
// allocation for the third. Whole frames on foot at the stall, empty-handed (0) and carrying a crate in both hands
// (1), and the same in the woods with a log: what carrying adds, 0.15 ms and at most one allocation. And the heap and
// resident memory that the job's run holds once started, the journey brought and its trunk crates, from before the
// stall's banner asked for it: 4 MB.

#include "City.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "content/bikes/BikeTemplates.h"
#include "content/scenes/CityScene.h"
#include "engine/input/SimulatedInput.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/fruit/CaixaNasMaos.h"
#include "game/jobs/fruit/FrutasManager.h"
#include "game/jobs/lumberjack/ArvoreLenhaAlvo.h"
#include "game/jobs/lumberjack/LenhadorManager.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/world/weather/SistemaClimatico.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using KelsaFrutas::EstadoDaFruta;
using KelsaFrutas::FrutasManager;
using KelsaLenhador::LenhadorManager;

/// The whole town at ten in the morning, the player on foot at the fruit stall, or where he starts.
struct City {
    Ref<FrutasManager> job;
    Ref<onfoot::CharacterMotor> player;

    explicit City(bool atTheStall = true) {
        bench::startCityAt(10);
        job = FrutasManager::Instancia();
        if (!job || !job->Montado() || !job->m_Ponto) throw std::runtime_error("the town has no fruit job");
        player = KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
        if (atTheStall) stand(point());
        frames(30);
    }
    ~City() { Loop::reset(); }

    Vec3 point() const { return job->m_Ponto->transform()->position(); }
    void stand(Vec3 at) { player->place(at, Quat::identity()); }

    void start() {
        stand(point());
        frames(10);
        job->Iniciar();
        frames(30);
        if (job->Estado() != EstadoDaFruta::Carregando) throw std::runtime_error("the fruit job did not start");
    }

    void behindTheTrunk() {
        const Ref<Transform> car = job->m_Carro->transform();
        const Vec3 rear = job->TampaDaMala()->position() - car->forward() * 1.3f;
        player->place({rear.x, car->position().y, rear.z}, Quat::look(car->forward()));
        frames(10);
    }

    void pickACrate() {
        for (const Ref<SceneObject>& crate : job->CaixasNoChao())
            if (crate->activeSelf()) {
                stand(crate->transform()->position() + Vec3(0.6f, 0, 0));
                break;
            }
        frames(10);
        job->PegarDoChao();
        frames(30);
        if (!job->Maos()->Segurando()) throw std::runtime_error("no crate in his hands");
    }

    /// Every crate carried into the trunk and the journey driven off towards its first client.
    void onTheWay() {
        start();
        for (int i = 0; i < job->Total(); ++i) {
            pickACrate();
            behindTheTrunk();
            job->ColocarNaMala();
            frames(2);
        }
        bench::pressFAtTheDriverDoor(*player, *job->m_Carro->transform());
        for (int i = 0; i < 600 && job->Estado() != EstadoDaFruta::IndoParaParada; ++i) frames(1);
        if (job->Estado() != EstadoDaFruta::IndoParaParada) throw std::runtime_error("the journey never set off");
        frames(60);
    }

    /// Where the journey parks: level road beside the stall.
    static Pose besideTheStall() {
        const Ref<SceneObject> slot = Find::byName("Vaga do journey");
        if (!slot) throw std::runtime_error("the stall has no car slot");
        return slot->transform()->pose();
    }

    /// On the open ground beside the lumberjack's trailer, among the trees.
    static Pose inTheWoods() {
        const Ref<LenhadorManager> woods = LenhadorManager::Instancia();
        if (!woods || !woods->Carretinha()) throw std::runtime_error("the town has no lumberjack's trailer");
        const Ref<Transform> trailer = woods->Carretinha()->transform();
        return {trailer->position() + trailer->right() * 4, trailer->rotation()};
    }

    void onABike(Pose where = besideTheStall()) { bench::rideABike(*player, where); }
};

void fruitCheck(benchmark::State& state) {
    City city;
    if (state.range(0) == 0) city.onABike();
    if (state.range(0) == 1) city.onTheWay();
    if (state.range(0) == 2) {
        city.start();
        city.pickACrate();
        city.stand(city.point() + Vec3(0, 0, 4));
        frames(10);
    }
    bench::timeAfterEachFrame(state, [&](int64_t) { city.job->ConferirAgora(); });
}
BENCHMARK(fruitCheck)->Arg(0)->Arg(1)->Arg(2)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// Riding a bike past the fruit stall (0) and through the woods (1): both jobs' own step of every frame, as the game
/// runs it, with its check every 0.1 s and the lumberjack's car search every 0.5 s.
void ridingPast(benchmark::State& state) {
    City city(false);
    const Ref<LenhadorManager> woods = LenhadorManager::Instancia();
    if (!woods || !woods->Montado()) throw std::runtime_error("the town has no lumberjack job");
    city.onABike(state.range(0) == 0 ? City::besideTheStall() : City::inTheWoods());
    // Off the loop, their steps are run here once a frame, timed alone.
    city.job->setEnabled(false);
    woods->setEnabled(false);
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            city.job->onUpdate();
            woods->onUpdate();
        },
        "allocations/frame");
}
BENCHMARK(ridingPast)->Arg(0)->Arg(1)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// Whole frames on foot in the woods with the lumberjack's job running, the axe in hand (0) or a log in both hands
/// (1), and with the job switched off (2), so that not even its offer shows.
void logFrames(benchmark::State& state) {
    City city(false);
    const Ref<LenhadorManager> woods = LenhadorManager::Instancia();
    if (!woods || !woods->Montado()) throw std::runtime_error("the town has no lumberjack job");
    const Pose open = City::inTheWoods();
    city.stand(open.position);
    frames(30);
    if (state.range(0) == 2) {
        woods->setEnabled(false);
        frames(60);
        return bench::wholeFrames(state);
    }
    woods->Iniciar();
    frames(60);
    const Ref<KelsaLenhador::ArvoreLenhaAlvo> tree = woods->Arvores().front();
    for (int i = 0; i < woods->m_GolpesParaDerrubar; ++i) {
        woods->GolpeNaArvore(tree);
        frames(30);
    }
    if (!tree->LenhaNoChao()) throw std::runtime_error("the tree did not fall");
    if (state.range(0) == 1) {
        city.stand(tree->Lenha()->transform()->position() + Vec3(0.6f, 0, 0));
        frames(10);
        woods->PegarLenhaDoChao();
        frames(30);
        if (!woods->Segurando()) throw std::runtime_error("no log in his hands");
    }
    // Away from the logs and the trailer's rear, so that the banner only tells.
    city.stand(open.position);
    frames(60);
    bench::wholeFrames(state);
}
BENCHMARK(logFrames)->Arg(0)->Arg(1)->Arg(2)->Iterations(1200)->Unit(benchmark::kMillisecond);

void carryFrames(benchmark::State& state) {
    City city;
    city.start();
    if (state.range(0) == 1) city.pickACrate();
    // Out of reach of the crates and the trunk, so that the banner only tells, with or without a crate.
    city.stand(city.point() + Vec3(0, 0, 4));
    frames(60);
    bench::wholeFrames(state);
}
BENCHMARK(carryFrames)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMillisecond);

void runMemory(benchmark::State& state) {
    for (auto _ : state) {
        // Before the stall's banner has asked for the journey.
        City city(false);
        frames(90);
        // What the town grows by meanwhile is not the job's.
        const double settling = bench::residentMegabytes();
        frames(30);
        const double before = bench::residentMegabytes(), heapBefore = bench::heapMegabytes();
        city.start();
        city.pickACrate();
        frames(30);
        state.counters["mb"] = (bench::residentMegabytes() - before) - (before - settling);
        state.counters["heap_mb"] = bench::heapMegabytes() - heapBefore;
    }
}
BENCHMARK(runMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
