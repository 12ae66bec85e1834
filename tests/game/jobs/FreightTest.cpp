/*
 * Plays the freight job through its manager in a small simulated world: a depot, a truck and two
 * addresses a chosen distance apart. openTheDepot builds that world, fixes weather and hour and
 * fills m_job, so it comes before the helpers that read the job. A test then goes online, waits
 * for an offer, accepts it and places the truck from spot to spot, watching the state, the
 * notices, the navigator and the wallet. The table of steps and the fit of the furniture in the
 * cargo box are checked without playing a move.
 */
#include "JobsTest.h"

#include "content/cars/CarDimensions.h"
#include "content/cars/driving/CarAssets.h"
#include "content/jobs/Freight.h"
#include "engine/input/SimulatedInput.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/Carteira.h"
#include "game/jobs/delivery/DeliveryDestination.h"
#include "game/jobs/freight/CarretoCaminhao.h"
#include "game/jobs/freight/CarretoManager.h"
#include "game/jobs/freight/CarretoTransportadora.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/world/weather/SistemaClimatico.h"

namespace {

using namespace KelsaCarreto;
using namespace KelsaTrabalhos;
using KelsaClima::SistemaClimatico;
using KelsaDelivery::DeliveryDestination;
using KelsaEconomia::Carteira;
using enum EstadoDoCarreto;

constexpr Vec3 kDepot{0, 0, 0};
constexpr Vec3 kTruck{6, 0, 0};
constexpr Vec3 kOrigin{300, 0, 0};
// Matches the second address when openTheDepot keeps its default of 1000 m: kOrigin's z of 0 plus
// 1000. A test that drives here needs that distance.
constexpr Vec3 kDestination{300, 0, 1000};

/// A depot with its truck, and two addresses that far apart.
class FreightTest : public JobsTest {
protected:
    /// Without `ownTruck`, the only truck is the depot's real one, which comes with the first offer.
    void openTheDepot(float metresApart = 1000, bool withFurniture = true, bool ownTruck = true) {
        start([=] {
            content::addCarServices(nullptr);
            const Ref<SceneObject> world = SceneObject::create("--- MUNDO ---");
            put("Transportadora", kDepot, put("Lugares", {}, world));
            content::addFreight(*SceneObject::create("Sistemas do frete"), *world);
            if (ownTruck) {
                const Ref<SceneObject> truck = put("Caminhao", kTruck);
                // The furniture hangs on the truck before the component is added, and starts
                // hidden, which the truck reports as not loaded.
                if (withFurniture) put("MOVEIS", {0, 1, -2}, truck)->setActive(false);
                truck->add<CarretoCaminhao>();
            }
            address("Rua A, 1", kOrigin);
            address("Rua B, 2", kOrigin + Vec3(0, 0, metresApart));
        });
        SistemaClimatico::FixarClima(KelsaClima::TipoDeClima::Limpo);
        atHour(12);
        m_job = CarretoManager::Instancia();
        // Listening starts after the world is built, so notices sent during start() are not kept.
        // Opening the depot again does not empty the list.
        Avisos::AoAvisar.add(m_job,
                             [this](const std::string& notice, const std::string&) { m_notices.push_back(notice); });
    }

    static void address(const std::string& street, Vec3 at) {
        put(street, at)->add<DeliveryDestination>()->Configurar(street, 6);
    }

    static void atHour(float hour) {
        SistemaClimatico::FixarHora(hour);
        frame();
    }

    // Gives false when the time runs out first. The default suits changes that follow within
    // moments; waits for an offer pass 14.1 seconds.
    bool reaches(EstadoDoCarreto state, double seconds = 0.15) {
        return runUntil([&] { return m_job->Estado() == state; }, seconds);
    }

    Ref<CarretoCaminhao> truck() const { return CarretoCaminhao::Todos().front(); }

    /// Gets him into the job's truck by its driver's door.
    void getIntoTheTruck() {
        // Needs a current move, since the truck is taken from Frete(). The spot is in the truck's
        // own space, and lowering it by originHeight puts the player on the ground instead of
        // level with the truck's origin.
        const Transform& truck = *m_job->Frete()->Caminhao->transform();
        const float height = content::carDimensions("yankee").originHeight;
        movePlayer(truck.transformPoint({-2.02f, -height, 0.52f}));
        run(0.3);
        SimulatedInput::key(Key::F, true);
        frame(2);
        SimulatedInput::key(Key::F, false);
        // A failed ASSERT leaves this helper but not the test that called it, which carries on
        // with its next line.
        ASSERT_TRUE(runUntil([&] { return m_job->Frete()->Caminhao->SendoDirigido(); }, 6));
        run(1.6);
    }

    /// Stands the job's truck, with him in it, still at that spot.
    void bringTheTruckTo(Vec3 spot) {
        // The truck is remembered while a move exists, so that it can still be placed after the
        // move has been dropped.
        if (m_job->Frete()) m_truck = m_job->Frete()->Caminhao;
        m_truck->transform()->setPosition(spot + Vec3(0, content::carDimensions("yankee").originHeight, 0));
        run(1.5);
    }

    Ref<CarretoManager> m_job;
    Ref<CarretoCaminhao> m_truck;
    std::vector<std::string> m_notices;
};

TEST_F(FreightTest, TheStepsOfAMoveGoOnlyForwardOrBackFromAStop) {
    struct Case {
        EstadoDoCarreto from, to;
        bool allowed;
    };
    // Refused steps stand beside the allowed ones. An arrival can be undone by driving off, as
    // from AtPickup to GoingToPickup, but Loaded does not return to AtPickup.
    constexpr Case kCases[] = {
        {OfferAvailable, GoingToTruck, true}, {GoingToTruck, GoingToPickup, true},
        {GoingToTruck, AtPickup, false},      {AtPickup, Loaded, true},
        {AtPickup, GoingToPickup, true},      {Loaded, AtPickup, false},
        {AtDropoff, ReturningTruck, true},    {AtDropoff, GoingToDropoff, true},
        {GoingToDropoff, Loaded, false},      {ReturningTruck, Completed, true},
        {ReturningTruck, Searching, true},    {Completed, GoingToTruck, false},
        {Offline, GoingToTruck, false},       {Completed, Offline, true},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CarretoEstado::Pode(c.from, c.to), c.allowed)
            << CarretoEstado::Nome(c.from) << " -> " << CarretoEstado::Nome(c.to);
    EXPECT_EQ(CarretoEstado::Etapa(AtPickup), 1);
    EXPECT_EQ(CarretoEstado::Etapa(ReturningTruck), 4);
    EXPECT_EQ(CarretoEstado::Etapa(Searching), -1);
    EXPECT_TRUE(CarretoEstado::ComCarga(AtDropoff) && !CarretoEstado::ComCarga(ReturningTruck));
    EXPECT_TRUE(CarretoEstado::EmServico(ReturningTruck) && !CarretoEstado::EmServico(Completed));
}

TEST_F(FreightTest, AnOfferPaysTheFareAndEachRoomPastTheFirstEvenOnTheCeiling) {
    struct Case {
        float metres;
        int rooms;
        int centavos;
    };
    // 415 + 46 a km, from 720 to 2600 reais, then 165 a room.
    constexpr Case kCases[] = {
        {1000, 1, 72000}, {1000, 4, 72000 + 49500}, {10000, 2, 87500 + 16500}, {60000, 1, 260000}, {60000, 4, 309500}};
    // The fare is held between floor and ceiling first, and rooms are added afterwards. 1 km gives
    // 461, raised to 720; 10 km gives 875, plus 165 for the second room; 60 km gives 3175, cut to
    // 2600, and three more rooms make 3095. The distance is set when the world is built, so each
    // case opens its own depot.
    for (const Case& c : kCases) {
        openTheDepot(c.metres);
        // With both limits equal the room count is not left to chance, so the price can be
        // foretold.
        m_job->m_ComodosMinimos = m_job->m_ComodosMaximos = c.rooms;
        m_job->FicarOnline();
        ASSERT_TRUE(reaches(OfferAvailable, 14.1)) << c.metres;
        const CorridaDeCarreto& offer = *m_job->Frete();
        EXPECT_EQ(offer.Centavos(), c.centavos) << c.metres << " m, " << c.rooms << " rooms";
        EXPECT_EQ(offer.Comodos, c.rooms);
        EXPECT_NE(offer.Origem, offer.Destino);
        EXPECT_EQ(offer.Caminhao, truck());
        EXPECT_EQ(offer.NomeDaTransportadora(), "Transportadora Kelsa");
        m_job->FicarOffline();
        restartGame();
    }
}

TEST_F(FreightTest, TheDepotOpensByDayAndASearchEndsAtClosingWhileAnAcceptedMoveGoesOn) {
    openTheDepot();
    atHour(19);
    m_job->FicarOnline();
    EXPECT_EQ(m_job->Estado(), Offline);
    ASSERT_FALSE(m_notices.empty());
    EXPECT_TRUE(m_notices.back().starts_with("A transportadora está fechada. ")) << m_notices.back();
    EXPECT_TRUE(AvisoDeAcao::Segurando());

    atHour(8);
    m_job->FicarOnline();
    EXPECT_EQ(m_notices.back(), "Você está online para fretes.");
    atHour(19.2f);
    EXPECT_EQ(m_job->Estado(), Offline);
    // Closing sends its own notice and then the ordinary offline one, so the reason is no longer
    // last and has to be searched for.
    EXPECT_TRUE(std::ranges::any_of(m_notices,
                                    [](const std::string& n) { return n.starts_with("A transportadora fechou. "); }));
    EXPECT_EQ(m_notices.back(), "Você está offline.");

    // 18.5 is still within opening hours. The offer is accepted before the clock jumps to 22:
    // closing ends a search, not a move under way.
    atHour(18.5f);
    m_job->FicarOnline();
    ASSERT_TRUE(reaches(OfferAvailable, 14.1));
    m_job->Aceitar();
    EXPECT_EQ(m_job->Estado(), GoingToTruck);
    EXPECT_EQ(Trabalhos::Dono(), "Carreto");
    EXPECT_EQ(Navegador::Nome(), "Waypoint - Caminhão");
    atHour(22);
    run(1);
    EXPECT_EQ(m_job->Estado(), GoingToTruck);

    // Going offline lets everything go, and pays nothing.
    m_job->FicarOffline();
    EXPECT_FALSE(Trabalhos::Ocupado() || Navegador::Apontando());
    EXPECT_EQ(m_job->Frete(), nullptr);
}

TEST_F(FreightTest, AMoveIsPaidOnceWhenTheTruckIsBackAndACancelledOnePaysNothing) {
    // Without ownTruck the furniture flag has no effect, because the block that reads it is
    // skipped.
    openTheDepot(1000, true, false);
    movePlayer({0, 0, 20});
    // Both passes share one world and one wallet. The cancelled pass goes first, so the second
    // must begin with the factory balance and end with exactly one payment and one service on
    // record.
    for (const bool cancelAfterUnloading : {true, false}) {
        m_job->FicarOnline();
        ASSERT_TRUE(reaches(OfferAvailable, 14.1));
        m_job->Aceitar();
        ASSERT_EQ(m_job->Estado(), GoingToTruck);
        const int pay = m_job->Frete()->Centavos();
        EXPECT_EQ(Navegador::Nome(), "Waypoint - Caminhão");
        if (!m_job->Frete()->Caminhao->SendoDirigido()) {
            // The slot stands it on the ground, which this thin floor would not hold.
            bringTheTruckTo(kDepot);
            getIntoTheTruck();
        }
        ASSERT_TRUE(reaches(GoingToPickup));
        m_job->Carregar();
        EXPECT_EQ(m_job->Estado(), GoingToPickup);

        // The offer may run in either direction, so the test reads which address is the origin and
        // drives accordingly.
        const bool fromA = distance(m_job->Frete()->Origem->Posicao(), kOrigin) < 1;
        bringTheTruckTo(fromA ? kOrigin : kDestination);
        ASSERT_TRUE(reaches(AtPickup));
        m_job->Carregar();
        EXPECT_EQ(m_job->Estado(), GoingToDropoff);
        EXPECT_TRUE(m_job->Frete()->Caminhao->Carregado());
        bringTheTruckTo(fromA ? kDestination : kOrigin);
        ASSERT_TRUE(reaches(AtDropoff));
        m_job->Descarregar();
        EXPECT_EQ(m_job->Estado(), ReturningTruck);
        EXPECT_FALSE(m_job->Frete()->Caminhao->Carregado());
        // The pay is now due but not yet credited: the wallet changes when the truck is back at
        // the depot.
        EXPECT_EQ(m_job->CentavosParaConcluir(), pay);
        EXPECT_EQ(Carteira::Centavos(), Carteira::k_SaldoDeFabrica);

        if (cancelAfterUnloading) {
            m_job->Cancelar();
            EXPECT_EQ(m_notices.back(), "Frete cancelado.");
            EXPECT_FALSE(Trabalhos::Ocupado() || Navegador::Apontando());
            EXPECT_EQ(Carteira::Centavos(), Carteira::k_SaldoDeFabrica);
            // The truck returns to the depot after the cancel too. If that return were paid, the
            // balance check in the next pass would show it.
            bringTheTruckTo({0, 0, 0});
            m_job->FicarOffline();
            continue;
        }
        bringTheTruckTo({0, 0, 0});
        // Completed gives way to Searching by itself, so either state is accepted here.
        ASSERT_TRUE(reaches(Completed) || m_job->Estado() == Searching);
        EXPECT_EQ(Carteira::Centavos(), Carteira::k_SaldoDeFabrica + pay);
        EXPECT_EQ(CarretoManager::Ficha().Servicos(), 1);
        ASSERT_TRUE(reaches(Searching, 3.1));
        EXPECT_EQ(Carteira::Centavos(), Carteira::k_SaldoDeFabrica + pay);
        EXPECT_FALSE(Trabalhos::Ocupado());
    }
}

TEST_F(FreightTest, WithoutATruckNoOfferComesAndOneWarningSaysWhatIsMissing) {
    openTheDepot();
    // Nor a slot to bring one to.
    destroyNow(Find::byName("Vaga do caminhao"));
    destroyNow(truck()->object());
    m_job->FicarOnline();
    // Twenty seconds is longer than the 14.1 in which other tests get their offer, so a missing
    // offer means something.
    EXPECT_FALSE(reaches(OfferAvailable, 20));
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Carreto] nenhum frete"), 1);
}

TEST_F(FreightTest, TheFurnitureIsFoundByNameAndATruckWithoutItWarnsOnce) {
    openTheDepot();
    EXPECT_TRUE(truck()->TemCarga());
    EXPECT_FALSE(truck()->Carregado());
    truck()->Carregado(true);
    EXPECT_TRUE(truck()->Carregado() && truck()->Carga()->name() == "MOVEIS");
    m_job->FicarOnline();
    m_job->FicarOffline();
    restartGame();

    // With no furniture to show, Carregado(true) leaves the truck unloaded. The second request
    // must not add a second warning.
    openTheDepot(1000, false);
    truck()->Carregado(true);
    truck()->Carregado(true);
    EXPECT_FALSE(truck()->Carregado());
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao tem objeto de carga"), 1);
}

// The truck's origin stands above the ground that its box is measured from: the move once rode on the roof.
TEST_F(FreightTest, TheDepotsTruckCarriesTheMoveInsideItsCargoBox) {
    start();
    const Ref<SceneObject> truck =
        Resources::loadTemplate(std::string(VeiculosDeTrabalho::PastaNoResources) + "Caminhao");
    const Ref<CarretoCaminhao> job = truck->get<CarretoCaminhao>();
    ASSERT_TRUE(job && job->TemCarga());
    const Transform& load = *job->Carga()->transform();
    const Bounds furniture = job->Carga()->get<MeshRenderer>()->mesh()->bounds();
    const Bounds box = content::carDimensions("yankee").cargoBox();
    // Two opposite corners are enough for an axis-aligned box. The load's local position is all
    // that is added to them, which fits a load hung straight on the truck without turn or scale.
    for (const Vec3 corner : {furniture.min(), furniture.max()})
        EXPECT_TRUE(box.contains(load.localPosition() + corner))
            << fmt::format("{} {} {}", corner.x, corner.y, corner.z);
}

} // namespace
