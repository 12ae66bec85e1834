// What the ride-hailing job costs a riding frame while it waits: the town's frame with the player stopped on his bike,
// without the job (0), online and searching (1) and with an offer on the phone (2); and, timed alone on each of those
// frames, the controller's own step with the four questions that the bike's input, mounting and tricks ask of it.
// Budget: 0.01 ms and no allocation added to a frame.

#include "City.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/bikes/BikeTemplates.h"
#include "content/scenes/CityScene.h"
#include "engine/core/Jobs.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Files.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/character/JogadorAtivo.h"
#include "game/people/GerenteDoUberMoto.h"
#include "game/police/Habilitacao.h"
#include "game/world/weather/SistemaClimatico.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using KelsaUber::EstadoDaCorrida;
using KelsaUber::GerenteDoUberMoto;

using bench::kFrame;

using bench::frames;

/// The whole town at ten in the morning, the player on a bike of the game where he starts, engine running.
struct City {
    explicit City(bool uber) {
        bench::startGameIn(content::kCitySceneName, [&] { *KelsaBoot::ProximaAtualizacao::UberMoto = uber; });
        KelsaClima::SistemaClimatico::FixarHora(10);
        frames(120);
        const Ref<Transform> raiz = KelsaPersonagem::JogadorAtivo::Raiz();
        if (!raiz) throw std::runtime_error("the city has no player");
        const Vec3 aqui = raiz->position();
        const Quat rumo = raiz->rotation();
        bike = clone(Resources::loadTemplate(content::bikeTemplatePath("XRE")).get(), aqui + rumo.forward() * 3, rumo)
                   ->get<KelsaBikeIntegration::LqmBikeDriveSource>();
        frames(60);
        bench::mountFromLeft(*raiz->get<onfoot::CharacterMotor>(), *bike, rumo);
        if (!bike->Montado()) throw std::runtime_error("the player did not get on the bike");
        bike->IgnicaoAtiva()->Ligar();
        frames(120);
    }
    ~City() { Loop::reset(); }

    Ref<KelsaBikeIntegration::LqmBikeDriveSource> bike;
};

/// 1: searching, between two attempts; 2: an offer on the phone that does not expire.
void goOnline(int how) {
    if (how == 0) return;
    const Ref<GerenteDoUberMoto> g = GerenteDoUberMoto::Instancia();
    if (!g) throw std::runtime_error("the city has no ride-hailing job");
    KelsaAutoEscola::Habilitacao::Aprovar(KelsaAutoEscola::TipoDeAula::Moto, 95);
    g->FicarOnline();
    if (how == 2) {
        for (int i = 0; i < 600 && g->Estado() != EstadoDaCorrida::Oferta; ++i) frames(1);
        if (g->Estado() != EstadoDaCorrida::Oferta) throw std::runtime_error("no offer came");
        g->m_OfertaAte = 1e9f;
    } else {
        g->m_ProximaOferta = 1e9f;
    }
    frames(60);
}

void waitingJob(benchmark::State& state) {
    City city(state.range(0) > 0);
    goOnline(int(state.range(0)));
    bench::wholeFrames(state, "allocations/frame");
}
BENCHMARK(waitingJob)->Arg(0)->Arg(1)->Arg(2)->Iterations(1200)->Unit(benchmark::kMillisecond);

/// The controller's step and the bike's four questions, each frame, timed alone.
void controllerStep(benchmark::State& state) {
    City city(true);
    goOnline(int(state.range(0)));
    const Ref<GerenteDoUberMoto> g = GerenteDoUberMoto::Instancia();
    bool any = false;
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            g->onUpdate();
            any |= GerenteDoUberMoto::TravaAMoto() || GerenteDoUberMoto::GarupaOcupada(city.bike) ||
                   GerenteDoUberMoto::SeguraADescida(city.bike) || GerenteDoUberMoto::BloqueiaMontar(city.bike);
        },
        "allocations/frame");
    if (any) throw std::runtime_error("an empty pillion held the bike");
}
BENCHMARK(controllerStep)->Arg(1)->Arg(2)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
