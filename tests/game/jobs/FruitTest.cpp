/*
 * Pins the fruit job's pay, its stop order and its warning about missing parts to fixed numbers,
 * without driving a delivery. The tests start an empty city, take a FrutasManager, set the crates
 * as loaded or delivered through FrutasTeste and then call the manager's own calculation. The two
 * route tests also put addresses in the city first and read back the stops that MontarARota chose.
 */
#include "JobsTest.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/jobs/delivery/DeliveryDestination.h"
#include "game/jobs/fruit/FrutasManager.h"

namespace KelsaFrutas {

/// Sets what a run would have loaded and delivered.
struct FrutasTeste {
    static void Carregar(FrutasManager& job, int caixas) { job.m_Carregadas = caixas; }
    static void Entregar(FrutasManager& job, std::vector<int> contas, int caixas, float metros) {
        job.m_Quantidades = std::move(contas);
        job.m_CaixasEntregues = caixas;
        job.m_Metros = metros;
    }
};

} // namespace KelsaFrutas

namespace {

using KelsaDelivery::DeliveryDestination;
using KelsaFrutas::FrutasManager;
using KelsaFrutas::FrutasTeste;

class FruitTest : public JobsTest {
protected:
    // The manager is added while its object is inactive and switched on afterwards; the frame lets
    // it settle before a test uses it.
    static Ref<FrutasManager> job() {
        const Ref<SceneObject> system = SceneObject::create("Sistema de Frutas");
        system->setActive(false);
        const Ref<FrutasManager> manager = system->add<FrutasManager>();
        system->setActive(true);
        frame();
        return manager;
    }

    static Ref<DeliveryDestination> address(const char* street, Vec3 at) {
        const Ref<DeliveryDestination> door = put(street, at)->add<DeliveryDestination>();
        door->m_Endereco = street;
        return door;
    }
};

TEST_F(FruitTest, APointWithoutCrateOrCarSaysAllItLacksAndStaysOff) {
    start([] { put("Ponto de Fruta", {0, 0, 0}); });
    // The city's own, made at its entry for the point.
    const Ref<FrutasManager> manager = FrutasManager::Instancia();
    ASSERT_TRUE(manager);
    frame();
    EXPECT_FALSE(manager->Montado());
    EXPECT_EQ(manager->Total(), 0);
    // Everything it lacks in one warning.
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Frutas] o emprego de frutas nao vai funcionar: falta caixas filhas do "
                                         "'Ponto de Fruta', o carro 'journey' com VektDriveSource."),
              1);
}

TEST_F(FruitTest, ThePayCountsCratesExtrasAndKilometresWithinItsFloorAndCeiling) {
    start();
    const Ref<FrutasManager> manager = job();
    struct Case {
        std::vector<int> counts;
        int crates;
        float metres;
        int centavos;
    };
    // The first two rows fit 260 fixed, 62 a crate, 41 for each crate past the first at a stop and
    // 25 a kilometre. For {3, 2, 1} that is 6 crates, 3 extras and 4.2 km, 860 in all or 86000
    // centavos. The third row would come to 4654 and is held at 2600.
    const Case cases[] = {
        {{3, 2, 1}, 6, 4200, 86000}, // 260 + 372 + 123 + 105
        {{2}, 2, 1000, 52000},       // 450, raised to the floor
        {{3, 3, 3, 3, 3, 3, 3, 3}, 24, 90000, 260000},
    };
    for (const Case& c : cases) {
        FrutasTeste::Entregar(*manager, c.counts, c.crates, c.metres);
        EXPECT_EQ(manager->CentavosDaVolta(), c.centavos) << c.crates;
    }
}

TEST_F(FruitTest, ARouteVisitsNearestFirstAndRepeatsStopsWhenAddressesAreFew) {
    start([] { put("Ponto de Fruta", {0, 0, 0}); });
    const Ref<FrutasManager> manager = job();
    // With both limits at one, each crate needs its own stop, so the crate count sets the length
    // of the route.
    manager->m_MinimoPorEntrega = manager->m_MaximoPorEntrega = 1;
    // Created out of order, so that creation order cannot pass for nearest first.
    const Ref<DeliveryDestination> c = address("Rua C", {300, 0, 0});
    const Ref<DeliveryDestination> a = address("Rua A", {100, 0, 0});
    const Ref<DeliveryDestination> b = address("Rua B", {200, 0, 0});

    FrutasTeste::Carregar(*manager, 4);
    ASSERT_TRUE(manager->MontarARota());
    EXPECT_EQ(manager->Paradas(), (std::vector{a, b, c, a}));
    EXPECT_EQ(manager->Quantidades(), (std::vector{1, 1, 1, 1}));
    // Out and back; the repeated stop adds nothing.
    EXPECT_NEAR(manager->Metros(), 600, 0.01f);

    // A disabled address drops out, and five crates go round the two that are left.
    c->setEnabled(false);
    FrutasTeste::Carregar(*manager, 5);
    ASSERT_TRUE(manager->MontarARota());
    EXPECT_EQ(manager->Paradas(), (std::vector{a, b, a, b, a}));

    // With one address the route stops growing at two visits, and the second takes the two crates
    // left over.
    b->setEnabled(false);
    FrutasTeste::Carregar(*manager, 3);
    ASSERT_TRUE(manager->MontarARota());
    EXPECT_EQ(manager->Paradas(), (std::vector{a, a}));
    EXPECT_EQ(manager->Quantidades(), (std::vector{1, 2}));

    // A minimum above the maximum gives the maximum, and nothing below one.
    b->setEnabled(true);
    c->setEnabled(true);
    manager->m_MinimoPorEntrega = 4;
    manager->m_MaximoPorEntrega = 2;
    FrutasTeste::Carregar(*manager, 7);
    ASSERT_TRUE(manager->MontarARota());
    EXPECT_EQ(manager->Quantidades(), (std::vector{2, 2, 2, 1}));
    // Limits of zero count as one, or the crates would never be shared out.
    manager->m_MinimoPorEntrega = manager->m_MaximoPorEntrega = 0;
    FrutasTeste::Carregar(*manager, 2);
    ASSERT_TRUE(manager->MontarARota());
    EXPECT_EQ(manager->Quantidades(), (std::vector{1, 1}));

    // Without crates there is no route to build, and the call says so.
    FrutasTeste::Carregar(*manager, 0);
    EXPECT_FALSE(manager->MontarARota());
}

TEST_F(FruitTest, CloseAddressesAreTakenOnlyWhenTheFarOnesRunOut) {
    start([] { put("Ponto de Fruta", {0, 0, 0}); });
    const Ref<FrutasManager> manager = job();
    manager->m_MinimoPorEntrega = manager->m_MaximoPorEntrega = 1;
    const Ref<DeliveryDestination> near1 = address("Rua 1", {100, 0, 0});
    const Ref<DeliveryDestination> near2 = address("Rua 2", {130, 0, 0});
    const Ref<DeliveryDestination> far = address("Rua 3", {400, 0, 0});
    // The draw is random, so one pass could succeed by luck. Rua 1 and Rua 2 lie 30 m apart and
    // must not come up together while Rua 3 is free.
    for (int i = 0; i < 20; ++i) {
        FrutasTeste::Carregar(*manager, 2);
        ASSERT_TRUE(manager->MontarARota());
        ASSERT_EQ(manager->Paradas().size(), 2u);
        // Whichever comes first in the draw, the two stops lie 50 m apart or more.
        EXPECT_GE(distance(manager->Paradas()[0]->Posicao(), manager->Paradas()[1]->Posicao()), 50);
    }
    // Three crates need all three addresses, so the close pair is accepted, still nearest first.
    FrutasTeste::Carregar(*manager, 3);
    ASSERT_TRUE(manager->MontarARota());
    EXPECT_EQ(manager->Paradas(), (std::vector{near1, near2, far}));
}

} // namespace
