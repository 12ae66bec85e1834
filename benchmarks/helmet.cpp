// What the player's helmet adds to a frame: worn and idle on a riding frame (the key, its buttons, the shadow rule),
// and the frames of putting it on with a cap on his head and twelve stickers on the helmet, the cap's gesture first and
// then the helmet's, both arms and fingers on the recorded gesture. Both are timed in place, around the service's own
// passes of the frame. The budget allows it 0.05 ms of the 1.5 ms riding frame worn and idle, 0.3 ms a put-on frame,
// and no allocation in either.

#include "RidingYard.h"
#include "allocations/AllocationCounter.h"
#include "content/touch/HelmetButtons.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/outfit/AcessoriosDoBase.h"
#include "game/character/outfit/AdesivosDoCapacete.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace KelsaPersonagem;
using bench::frames;

/// The helmet's two passes of a frame, and what they allocate.
struct Passos {
    std::chrono::steady_clock::time_point start;
    uint64_t allocationsBefore = 0;
    double seconds = 0;
    uint64_t allocations = 0;

    void begin() {
        allocationsBefore = allocationCount();
        start = std::chrono::steady_clock::now();
    }
    void end() {
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += allocationCount() - allocationsBefore;
    }
};
Passos g_passos;

class AntesDoCapacete : public Behaviour {
public:
    static constexpr int kOrder = Capacete::kOrder - 1;
    void onUpdate() { g_passos.begin(); }
    void onLateUpdate() { g_passos.begin(); }
};

class DepoisDoCapacete : public Behaviour {
public:
    static constexpr int kOrder = Capacete::kOrder + 1;
    void onUpdate() { g_passos.end(); }
    void onLateUpdate() { g_passos.end(); }
};

/// The city's helmet buttons, which the helmet finds and dresses once, within its first second, as in town.
void addButtons() {
    content::addHelmetButtons(nullptr);
    frames(90);
}

/// The base character, the one who wears accessories.
bool wearBase() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<onfoot::ModelManager> manager = jogador ? jogador->get<onfoot::ModelManager>() : nullptr;
    const Ref<Transform> base = manager ? manager->transform()->find("base") : nullptr;
    if (!base) return false;
    manager->setActiveModel(base->object());
    frames(30);
    return true;
}

void mark() {
    const Ref<SceneObject> marks = SceneObject::create("Marcas do capacete");
    marks->add<AntesDoCapacete>();
    marks->add<DepoisDoCapacete>();
}

/// Each iteration one frame; the time is the helmet's share of it.
template <class Before> void measure(benchmark::State& state, Before&& before, const char* what) {
    uint64_t allocations = 0;
    int64_t count = 0, counted = 0;
    for (auto _ : state) {
        const bool timed = before();
        g_passos = {};
        frames(1);
        if (timed) {
            allocations += g_passos.allocations;
            ++counted;
        }
        ++count;
        state.SetIterationTime(timed ? g_passos.seconds : 0);
    }
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(counted, 1));
    state.counters[what] = double(counted) / double(std::max<int64_t>(count, 1));
}

/// Worn, seated and idle, on a bike ridden off.
void wornAndIdleRiding(benchmark::State& state) {
    bench::RidingYard yard;
    if (!Capacete::Instancia() || !Capacete::NaCabeca() || !yard.bike->Montado()) {
        state.SkipWithError("the rider has no helmet on his head on a bike");
        return;
    }
    addButtons();
    mark();
    SimulatedInput::key(Key::W, true);
    frames(30);
    measure(
        state, [] { return Capacete::NaCabeca() && !Capacete::Ocupado(); }, "frames worn and idle");
    SimulatedInput::key(Key::W, false);
}
BENCHMARK(wornAndIdleRiding)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

/// Taken off at once and asked for again whenever it is on: the cap comes off first, then the helmet goes on. Only the
/// frames of the helmet's own gesture count; the cap's are reported apart.
void putOnWithCapAndStickers(benchmark::State& state) {
    bench::RidingYard yard;
    const ModeloDeCapacete* modelo = CatalogoDeCapacetes::Escolhido();
    if (!modelo) {
        state.SkipWithError("there is no helmet catalogue");
        return;
    }
    KelsaVadarez::ListaDeAdesivos adesivos;
    for (int i = 0; i < AdesivosDoCapacete::k_Maximo; ++i) {
        auto adesivo = std::make_shared<KelsaVadarez::AdesivoDaMoto>();
        adesivo->Imagem = "cat:TexturasDaMoto/numero77";
        adesivo->Vista = i % 5;
        adesivo->Centro = {0.04f * float(i % 3 - 1), 0.03f * float(i / 5)};
        adesivo->Tamanho = 0.06f;
        AdesivosDoCapacete::Ajeitar(*adesivo);
        adesivos.push_back(adesivo);
    }
    AdesivosDoCapacete::Gravar(DonoDoCapacete::Piloto, modelo->Id, adesivos);
    CatalogoDeCapacetes::AoMudar.raise();
    yard.bike->PedirDescer();
    frames(240);
    if (!wearBase()) {
        state.SkipWithError("the player has no base character");
        return;
    }
    AcessoriosDoBase::Escolher("bone_vermelho", "", false);
    addButtons();
    Capacete::DefinirNaHora(false);
    frames(10);
    if (!Capacete::BoneNaCabecaDoJogador()) {
        state.SkipWithError("the player has no cap on his head");
        return;
    }
    mark();
    double capSeconds = 0;
    int64_t capFrames = 0, putOnFrames = 0, count = 0;
    uint64_t capAllocations = 0, allocations = 0;
    for (auto _ : state) {
        // Frames run until one of the helmet's own gesture has: that one is the iteration's.
        for (int guard = 0; guard < 600; ++guard) {
            if (!Capacete::Ocupado()) {
                if (Capacete::Posto())
                    Capacete::DefinirNaHora(false);
                else
                    Capacete::Alternar();
            }
            const Capacete::Acao acao = Capacete::AcaoAtual();
            g_passos = {};
            frames(1);
            ++count;
            if (acao == Capacete::Acao::BoneTirar) {
                capSeconds += g_passos.seconds;
                capAllocations += g_passos.allocations;
                ++capFrames;
            }
            if (acao == Capacete::Acao::Por) break;
        }
        allocations += g_passos.allocations;
        ++putOnFrames;
        state.SetIterationTime(g_passos.seconds);
    }
    state.counters["allocations"] = double(allocations) / double(std::max<int64_t>(putOnFrames, 1));
    state.counters["frames a put-on frame"] = double(count) / double(std::max<int64_t>(putOnFrames, 1));
    state.counters["cap frame us"] = capSeconds * 1e6 / double(std::max<int64_t>(capFrames, 1));
    state.counters["cap allocations"] = double(capAllocations) / double(std::max<int64_t>(capFrames, 1));
}
BENCHMARK(putOnWithCapAndStickers)->UseManualTime()->Iterations(900)->Unit(benchmark::kMicrosecond);

} // namespace
