// What the rider's hands, levers, pedals, shock, left foot and ignition key add to a riding frame: the lever signals
// and the hands' pose (levers turning, the wrist rolled by the throttle, every finger written and the index and middle
// laid on the blades), the pedal and gear lever, the shock's aim, the foot's tip and a key turn always in progress, on
// the player's bike riding off. Measuring the rider's fingers, once per model, is timed on its own. The budget allows
// them 0.05 ms of the 1.5 ms riding frame together, and no allocation.

#include "RidingYard.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/bikes/BikeTemplates.h"
#include "content/jobs/Jobs.h"
#include "content/player/Player.h"
#include "content/scenes/CityScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/Jobs.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/hands/AmortecedoresDaMoto.h"
#include "game/bike/hands/ChaveDaMoto.h"
#include "game/bike/hands/DedosDoPiloto.h"
#include "game/bike/hands/EmbreagemEFreioDoPiloto.h"
#include "game/bike/hands/ManetesDaMoto.h"
#include "game/bike/hands/PedaisDaMoto.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace KelsaBikeIntegration;

using bench::kFrame;

using bench::frames;

/// The local poses of the rider and the bike as the bridge leaves them each frame, just before the hands: the timed
/// pass starts from them, as the frame's own does, and not from its own output (the wrist roll would add up).
class PoseDaPonte : public Behaviour {
public:
    static constexpr int kOrder = LqmBikeDriveSource::kOrder + 1;

    std::vector<Transform*> partes;
    std::vector<Pose> poses;

    void Juntar(Transform& t) {
        partes.push_back(&t);
        for (int i = 0; i < t.childCount(); ++i) Juntar(*t.child(i));
        poses.resize(partes.size());
    }
    void onLateUpdate() {
        for (size_t i = 0; i < partes.size(); ++i) poses[i] = {partes[i]->localPosition(), partes[i]->localRotation()};
    }
    void Devolver() const {
        for (size_t i = 0; i < partes.size(); ++i) partes[i]->setLocalPose(poses[i].position, poses[i].rotation);
    }
};

using Yard = bench::RidingYard;

/// One riding frame's work of the five, timed alone, with the key gesture restarted whenever it ends.
void handsPedalsShockFootAndKey(benchmark::State& state) {
    Yard yard;
    const Ref<ManetesDaMoto> hands = yard.bike->get<ManetesDaMoto>();
    const Ref<PedaisDaMoto> pedals = yard.bike->get<PedaisDaMoto>();
    const Ref<AmortecedoresDaMoto> shock = yard.bike->get<AmortecedoresDaMoto>();
    const Ref<EmbreagemEFreioDoPiloto> foot = EmbreagemEFreioDoPiloto::Instancia();
    if (!yard.bike->Montado() || !hands || !pedals || !shock || !foot) {
        state.SkipWithError("the rider is not on a bike with its hands, pedals, shock and foot");
        return;
    }
    {
        const double heap = bench::heapMegabytes();
        ManetesDaMoto::DedosDoPiloto rig;
        const auto start = std::chrono::steady_clock::now();
        rig.Preparar(yard.bike->AnimadorDoPiloto());
        state.counters["finger rig ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // What the five hold: a rider's finger rig with his skin, shared by his bikes, and each bike's components.
        constexpr size_t componentes = sizeof(ManetesDaMoto) + sizeof(PedaisDaMoto) + sizeof(AmortecedoresDaMoto) +
                                       sizeof(EmbreagemEFreioDoPiloto) + sizeof(ChaveDaMoto);
        state.counters["memory mb"] = bench::heapMegabytes() - heap + double(componentes) / (1024.0 * 1024.0);
    }
    const Ref<PoseDaPonte> ponte = yard.bike->add<PoseDaPonte>();
    ponte->Juntar(*yard.bike->transform());
    ponte->Juntar(*yard.bike->AnimadorDoPiloto()->transform());
    const Callback<> nothing = [] {};
    uint64_t allocations = 0;
    int64_t count = 0, turning = 0, posed = 0;
    double handsTime = 0, feetTime = 0, keyTime = 0;
    SimulatedInput::key(Key::W, true);
    for (auto _ : state) {
        if (!ChaveDaMoto::Girando()) ChaveDaMoto::Girar(yard.bike, nothing);
        // A brake pull that moves every frame, and again for the timed pass, so that the lever always turns.
        *ManetesDaMoto::FreioForcado = count % 2 ? 0.4f : 0.6f;
        frames(1);
        *ManetesDaMoto::FreioForcado = 0.5f;
        ponte->Devolver();
        const Ref<ChaveDaMoto> key = Find::all<ChaveDaMoto>().front();
        const uint64_t before = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        hands->onLateUpdate();
        const auto afterHands = std::chrono::steady_clock::now();
        pedals->onLateUpdate();
        shock->onLateUpdate();
        foot->onLateUpdate();
        const auto afterFoot = std::chrono::steady_clock::now();
        key->onLateUpdate();
        const auto end = std::chrono::steady_clock::now();
        handsTime += std::chrono::duration<double, std::micro>(afterHands - start).count();
        feetTime += std::chrono::duration<double, std::micro>(afterFoot - afterHands).count();
        keyTime += std::chrono::duration<double, std::micro>(end - afterFoot).count();
        allocations += allocationCount() - before;
        turning += ChaveDaMoto::Girando() ? 1 : 0;
        posed += hands->TemGrausNaLamina(1, 1) && hands->GestoDoAcelerador() > 0.001f ? 1 : 0;
        ++count;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    // Where the time goes, in microseconds: the hands' pass; pedals, shock and foot; the key.
    state.counters["hands us"] = handsTime / double(std::max<int64_t>(count, 1));
    state.counters["pedals shock foot us"] = feetTime / double(std::max<int64_t>(count, 1));
    state.counters["key us"] = keyTime / double(std::max<int64_t>(count, 1));
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(count, 1));
    state.counters["key turning"] = double(turning) / double(std::max<int64_t>(count, 1));
    state.counters["fingers on the blade and wrist rolled"] = double(posed) / double(std::max<int64_t>(count, 1));
    SimulatedInput::key(Key::W, false);
    *ManetesDaMoto::FreioForcado = std::numeric_limits<float>::quiet_NaN();
}
BENCHMARK(handsPedalsShockFootAndKey)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

/// The frame's own hands' pass timed in place: one mark just before it, one just after (same order, a class name
/// that sorts after it), since a second pass in the same frame would skip the palm fit, which runs once a frame.
struct PassoDasMaos {
    std::chrono::steady_clock::time_point start;
    uint64_t allocationsBefore = 0;
    double seconds = 0;
    uint64_t allocations = 0;
};
PassoDasMaos g_passo;

class AntesDasMaos : public Behaviour {
public:
    static constexpr int kOrder = ManetesDaMoto::kOrder - 1;
    void onLateUpdate() {
        g_passo.allocationsBefore = allocationCount();
        g_passo.start = std::chrono::steady_clock::now();
    }
};

class MarcaDepoisDasMaos : public Behaviour {
public:
    static constexpr int kOrder = ManetesDaMoto::kOrder;
    void onLateUpdate() {
        g_passo.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_passo.start).count();
        g_passo.allocations = allocationCount() - g_passo.allocationsBefore;
    }
};

/// The hands' pass on the contact test bike with the palm fit on, riding off with a brake pull that moves every frame:
/// its time, and the most evaluations it spent in a pass, which its budget holds to 64.
void contactTestBike(benchmark::State& state) {
    Yard yard(content::kContactTestBike);
    *ManetesDaMoto::EncaixeDaPalmaLigado = true;
    frames(30);
    const Ref<ManetesDaMoto> hands = yard.bike->get<ManetesDaMoto>();
    if (!yard.bike->Montado() || !hands || !hands->MaoPorContato(0) || !hands->MaoPorContato(1)) {
        state.SkipWithError("the rider's hands are not on the contact test bike's grips");
        return;
    }
    yard.bike->add<AntesDasMaos>();
    yard.bike->add<MarcaDepoisDasMaos>();
    uint64_t allocations = 0;
    int64_t count = 0, contact = 0;
    int most = 0;
    SimulatedInput::key(Key::W, true);
    for (auto _ : state) {
        *ManetesDaMoto::FreioForcado = count % 2 ? 0.4f : 0.6f;
        frames(1);
        allocations += g_passo.allocations;
        most = std::max(most, hands->Avaliacoes());
        contact += hands->MaoPorContato(0) && hands->MaoPorContato(1) ? 1 : 0;
        ++count;
        state.SetIterationTime(g_passo.seconds);
    }
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(count, 1));
    state.counters["most evaluations"] = most;
    state.counters["both hands in contact"] = double(contact) / double(std::max<int64_t>(count, 1));
    SimulatedInput::key(Key::W, false);
    *ManetesDaMoto::FreioForcado = std::numeric_limits<float>::quiet_NaN();
}
BENCHMARK(contactTestBike)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
