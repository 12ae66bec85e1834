// What the bikes' trailer costs once it is owned and out, in the town: its own steps and its towed trailer's a frame,
// standing idle by the garage (0), held still with its ramps open and two bikes on it (1), and towed behind the
// monsterb as it coasts round from 45 km/h with the two bikes on (2): 0.03 ms idle, 0.05 ms towing, and no allocation.
// Before it is owned nothing of it exists. Its memory, brought out in the town: 6 MB.

#include "City.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "content/bikes/BikeTemplates.h"
#include "content/trailers/JetTrailer.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Find.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/GerenteDoJet.h"
#include "game/vehicles/jet/ProdutoDoJet.h"
#include "game/vehicles/jet/ReboqueControle.h"

#include <benchmark/benchmark.h>

namespace {

using bench::frames;
using KelsaJet::CarretinhaDoJet;
using KelsaJet::ProdutoDoJet;
using KelsaReboque::CarretinhaAvulsa;

struct ByTheGarage {
    Ref<CarretinhaDoJet> trailer;

    ByTheGarage() {
        bench::startCityAt(10);
        KelsaVeiculos::PosseDeVeiculos::TornarDele(ProdutoDoJet::Veiculo());
        ProdutoDoJet::SetSelecionada(true);
        trailer = KelsaJet::GerenteDoJet::Garantir();
        if (!trailer || !trailer->Montada()) throw std::runtime_error("the trailer did not come out");
        frames(120);
    }
    ~ByTheGarage() { Loop::reset(); }

    /// Two bikes put in its bays, its ramps open.
    void loaded() {
        trailer->AlternarRampa();
        frames(150);
        for (const char* side : {"D", "E"}) {
            const Ref<SceneObject> bike = clone(Resources::loadTemplate(content::bikeTemplatePath("Vevir")),
                                                trailer->Raiz()->position() + Vec3(0, 3, 0), Quat::identity());
            const auto ride = bike->get<KelsaBikeIntegration::LqmBikeDriveSource>();
            ride->setEnabled(true);
            frames(2);
            if (!trailer->PrenderJa(bike->transform(), ride, "Vevir", side)) throw std::runtime_error("no bay");
        }
        frames(120);
        if (trailer->MotosPresas() != 2) throw std::runtime_error("the bikes are not held");
    }

    /// Closed up with its bikes, hitched to the monsterb on a wide flat yard above the town, going round.
    void towing() {
        loaded();
        trailer->AlternarRampa();
        frames(150);
        // In the wood's monsterb, as a player gets in, and on a wide flat yard above the town.
        const Ref<SceneObject> monsterb = Find::byName("monsterb");
        const Ref<Vekt_CarController> car = monsterb ? monsterb->get<Vekt_CarController>() : nullptr;
        if (!car) throw std::runtime_error("the wood has no monsterb");
        bench::driveOntoTheYard(*KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>(), car);
        bench::press(Key::R);
        frames(90);

        const Ref<KelsaReboque::ReboqueControle> buttons = KelsaReboque::ReboqueControle::Instancia();
        const Vec3 ahead = car->transform()->forward().flat().normalized();
        trailer->Raiz()->setRotation(Quat::look(ahead, Vec3::up()));
        trailer->Raiz()->setPosition(trailer->Raiz()->position() + buttons->EngateDoCarro(*car)->position() -
                                     trailer->Reboque()->PontoDoEngate() - ahead * 0.05f);
        trailer->Corpo()->setVelocity({});
        frames(30);
        std::optional<std::string> motivo;
        if (!trailer->Reboque()->Engatar(car, buttons->EngateDoCarro(*car)->position(), motivo))
            throw std::runtime_error("the trailer did not hitch: " + motivo.value_or(""));
        // Up to speed, then coasting round with the wheel turned, through the measurement.
        SimulatedInput::key(Key::A, true);
        SimulatedInput::key(Key::W, true);
        for (int i = 0; i < 900 && car->absoluteSpeed() < 45; ++i) frames(1);
        SimulatedInput::key(Key::W, false);
        if (!trailer->Engatada() || car->absoluteSpeed() < 15 || trailer->MotosPresas() != 2)
            throw std::runtime_error(fmt::format("it is not towing: hitched {}, {:.1f} km/h, {} bikes",
                                                 trailer->Engatada(), car->absoluteSpeed(), trailer->MotosPresas()));
    }
};

void jetTrailerSteps(benchmark::State& state) {
    ByTheGarage garage;
    if (state.range(0) == 1) garage.loaded();
    if (state.range(0) == 2) garage.towing();
    const Ref<CarretinhaDoJet> c = garage.trailer;
    const Ref<CarretinhaAvulsa> towed = c->Reboque();
    bench::timeAfterEachFrame(
        state,
        [&](int64_t) {
            towed->onPhysicsStep();
            c->onPhysicsStep();
            towed->onLateUpdate();
            c->onLateUpdate();
        },
        "allocations/frame");
}
BENCHMARK(jetTrailerSteps)->Arg(0)->Arg(1)->Arg(2)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void jetTrailerMemory(benchmark::State& state) {
    for (auto _ : state) {
        bench::startCityAt(10);
        const double settling = bench::residentMegabytes();
        frames(60);
        const double before = bench::residentMegabytes(), heapBefore = bench::heapMegabytes();
        KelsaVeiculos::PosseDeVeiculos::TornarDele(ProdutoDoJet::Veiculo());
        ProdutoDoJet::SetSelecionada(true);
        if (!KelsaJet::GerenteDoJet::Garantir()) state.SkipWithError("the trailer did not come out");
        frames(60);
        state.counters["mb"] = (bench::residentMegabytes() - before) - (before - settling);
        state.counters["heap_mb"] = bench::heapMegabytes() - heapBefore;
        Loop::reset();
    }
}
BENCHMARK(jetTrailerMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
