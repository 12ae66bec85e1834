// What the wardrobe costs. In the town, the points' own step a frame, timed alone: away from both wardrobes (0), as
// on every riding frame, and standing at the house's, offering the banner (1); share of the outfit's 0.05 ms and no
// allocation of an idle frame. And whole frames with the wardrobe screen open, its showcase turning and dressed
// (drawing off), against the game's frame budget.

#include "City.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "content/scenes/CityScene.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/character/GuardaRoupaDasCasas.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/world/weather/SistemaClimatico.h"

#include <benchmark/benchmark.h>

namespace {

using KelsaPersonagem::GuardaRoupaDasCasas;
using KelsaPersonagem::TelaDoGuardaRoupa;

using bench::frames;

/// The whole town at ten in the morning, the player on foot where he starts, or at the house's wardrobe.
struct City {
    explicit City(bool noArmario) {
        bench::startCityAt(10);
        const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
        if (!jogador) throw std::runtime_error("the city has no player");
        if (noArmario)
            jogador->get<onfoot::CharacterMotor>()->place(GuardaRoupaDasCasas::NaCasaPadrao + Vec3::up() * 0.05f,
                                                          Quat::identity());
        frames(60);
        pontos = Find::first<GuardaRoupaDasCasas>();
        if (!pontos) throw std::runtime_error("the houses have no wardrobe points");
    }
    ~City() { Loop::reset(); }

    Ref<GuardaRoupaDasCasas> pontos;
};

void pointsStep(benchmark::State& state) {
    City city(state.range(0) == 1);
    bench::timeAfterEachFrame(
        state, [&](int64_t) { city.pontos->onUpdate(); }, "allocations/frame");
}
BENCHMARK(pointsStep)->Arg(0)->Arg(1)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void openScreen(benchmark::State& state) {
    City city(true);
    TelaDoGuardaRoupa::Abrir();
    frames(60);
    if (!TelaDoGuardaRoupa::Aberta()) throw std::runtime_error("the wardrobe did not open");
    bench::wholeFrames(state, "allocations/frame");
}
BENCHMARK(openScreen)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
