/*
 * Plays the delivery job against a small scene with one restaurant and one customer, and checks
 * its pay, states, notices, arrival rule and phone page. The fixture's opening step places both
 * points, records the job's notices and goes online; a test then takes an offer and walks the
 * player from point to point. The manager follows positions as time runs, so a move comes before a
 * bounded wait for the state it should cause. Some buttons are pressed at the wrong moment, to
 * show that this changes nothing.
 */
#include "JobsTest.h"
#include "content/phone/Phone.h"

#include "game/boot/language/Idioma.h"
#include "game/economy/Carteira.h"
#include "game/economy/TabelaDeGanhos.h"
#include "game/jobs/delivery/BolsaDeEntrega.h"
#include "game/jobs/delivery/EntregaManager.h"
#include "game/jobs/delivery/PerfilDoEntregador.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/dispatch/AppEntregaJa.h"

namespace {

using namespace KelsaDelivery;
using namespace KelsaTrabalhos;
using KelsaEconomia::Carteira;
using enum EstadoDaEntrega;

constexpr Vec3 kRestaurant{100, 0, 0};
constexpr Vec3 kCustomer{100, 0, 1250};

class DeliveryTest : public JobsTest {
protected:
    void openForBusiness(Vec3 restaurant = kRestaurant, Vec3 customer = kCustomer) {
        start([=] {
            const Ref<SceneObject> points = SceneObject::create("PointEntregas");
            put("RetiradaDelivery", restaurant, points);
            put("Entrega1", customer, points);
        });
        m_job = EntregaManager::Instancia();
        Avisos::AoAvisar.add(m_job,
                             [this](const std::string& notice, const std::string&) { m_notices.push_back(notice); });
        m_job->FicarOnline();
    }

    // A false result also spends the whole time given, so a negative check moves the clock on:
    // after 3.9 s without an offer, the next wait starts from there.
    bool reaches(EstadoDaEntrega state, double seconds = 0.15) {
        return runUntil([&] { return m_job->Estado() == state; }, seconds);
    }

    // A failed assertion here leaves this helper alone, not the calling test. Acceptance itself is
    // not checked, which lets the lock test call it while another job keeps the offer from being
    // taken.
    void acceptAnOrder() {
        ASSERT_TRUE(reaches(OfferAvailable, 9.1));
        m_job->Aceitar();
    }

    Ref<EntregaManager> m_job;
    std::vector<std::string> m_notices;
};

TEST_F(DeliveryTest, TheFareStaysBetweenItsFloorAndCeiling) {
    // A negative distance gives the floor of 23000 centavos. A base of 0.125 is 12.5 centavos and
    // gives 12, so the half is not rounded up. Even no distance takes a minute.
    constexpr TarifaDaEntrega kFare = KelsaEconomia::TabelaDeGanhos::Entrega();
    EXPECT_EQ(kFare.Calcular(-5), 23000);
    EXPECT_EQ(kFare.Calcular(20000), 93000);
    EXPECT_EQ(kFare.Calcular(1250, 500, 300), 50000);
    EXPECT_EQ(TarifaDaEntrega{.Base = 0.125f}.Calcular(0), 12);
    EXPECT_EQ(kFare.Minutos(0), 1);
    EXPECT_EQ(TarifaDaEntrega().Minutos(5000), 10);
}

TEST_F(DeliveryTest, AnOrderIsPaidExactlyOnce) {
    openForBusiness();
    EXPECT_TRUE(BolsaDeEntrega::NasCostasDoJogador && Find::byName("Bolsa de Entrega"));
    EXPECT_FALSE(reaches(OfferAvailable, 3.9));
    acceptAnOrder();
    // Neither going online again nor delivering before the pickup may disturb the order: the route
    // still leads to the restaurant.
    m_job->FicarOnline();
    m_job->EntregarPedido();
    EXPECT_TRUE(isNear(Navegador::Alvo(), kRestaurant));

    movePlayer(kRestaurant);
    ASSERT_TRUE(reaches(AtRestaurant));
    std::vector<EstadoDaEntrega> states;
    // Added after the arrival, so the recorded list starts with GoingToCustomer.
    m_job->AoMudarEstado.add([&](EstadoDaEntrega state) { states.push_back(state); });
    m_job->RetirarPedido();
    EXPECT_TRUE(isNear(Navegador::Alvo(), kCustomer));
    movePlayer(kCustomer);
    ASSERT_TRUE(reaches(AtCustomer));
    m_job->EntregarPedido();
    // The second press finds the order already completed; the balance below rises by 26250
    // centavos once and the count by one.
    m_job->EntregarPedido();
    EXPECT_EQ(m_notices.back(), "+ R$ 262,50 recebido.");
    ASSERT_TRUE(reaches(Searching, 3.1));

    EXPECT_EQ(states, (std::vector{GoingToCustomer, AtCustomer, Completed, Searching}));
    EXPECT_EQ(Carteira::Centavos(), Carteira::k_SaldoDeFabrica + 26250);
    EXPECT_EQ(PerfilDoEntregador::Entregas(), 1);
    EXPECT_FALSE(Trabalhos::Ocupado() || Navegador::Apontando());
    m_job->FicarOffline();
    EXPECT_FALSE(BolsaDeEntrega::NasCostasDoJogador || Find::byName("Bolsa de Entrega"));
}

TEST_F(DeliveryTest, TheNewsOfAnOfferOrAJobIsWithdrawnOnceItIsOver) {
    openForBusiness();
    std::vector<std::string> said;
    // The fixture's listener drops the subject; this one keeps it, since a withdrawal names a
    // subject and not a text.
    Avisos::AoAvisar.add(
        m_job, [&](const std::string& notice, const std::string& about) { said.push_back(about + ": " + notice); });
    Avisos::AoRetirar.add(m_job, [&](const std::string& about) { said.push_back("withdrawn " + about); });
    acceptAnOrder();
    movePlayer(kRestaurant);
    ASSERT_TRUE(reaches(AtRestaurant));
    m_job->RetirarPedido();
    movePlayer(kCustomer);
    ASSERT_TRUE(reaches(AtCustomer));
    m_job->EntregarPedido();
    ASSERT_TRUE(reaches(Searching, 3.1));
    acceptAnOrder();
    m_job->FicarOffline();

    // The offer's news is withdrawn before the acceptance is told, and the job's before the pay or
    // the offline notice. Those last two carry an empty subject, so withdrawing EntregaJa does not
    // name them.
    EXPECT_EQ(said, (std::vector<std::string>{
                        "EntregaJa: Nova entrega disponível.",
                        "withdrawn EntregaJa",
                        "EntregaJa: Entrega aceita.",
                        "EntregaJa: Você chegou ao restaurante.",
                        "EntregaJa: Pedido retirado. Siga até o cliente.",
                        "EntregaJa: Você chegou ao cliente.",
                        "withdrawn EntregaJa",
                        ": + R$ 262,50 recebido.",
                        "EntregaJa: Nova entrega disponível.",
                        "withdrawn EntregaJa",
                        "EntregaJa: Entrega aceita.",
                        "withdrawn EntregaJa",
                        ": Você está offline.",
                    }));
}

TEST_F(DeliveryTest, ArrivalCountsOnlyOnFootWithinSixMetresAndHoldsALittleFarther) {
    openForBusiness();
    acceptAnOrder();
    movePlayer(kRestaurant + Vec3(6.2f, 0, 0));
    EXPECT_FALSE(reaches(AtRestaurant));

    using KelsaEletricista::EscadaDriveSource;
    // An active ladder means he is not on foot: at 5 m, inside the six, he does not arrive until
    // it is destroyed.
    EscadaDriveSource::s_Ativa = SceneObject::create("Ladder")->add<EscadaDriveSource>();
    movePlayer(kRestaurant + Vec3(5, 0, 0));
    EXPECT_FALSE(reaches(AtRestaurant));
    destroy(EscadaDriveSource::s_Ativa);
    EXPECT_TRUE(reaches(AtRestaurant));

    // Once reached, the place holds at 8 m and is lost at 8.2, so standing near the six-metre line
    // does not flip the state. The pickup is tried straight after the last move, before the wait
    // for the state to follow, and is refused by where he stands.
    movePlayer(kRestaurant + Vec3(8, 0, 0));
    EXPECT_FALSE(reaches(GoingToRestaurant));
    movePlayer(kRestaurant + Vec3(8.2f, 0, 0));
    m_job->RetirarPedido();
    EXPECT_EQ(m_notices.back(), "Você precisa estar no restaurante, a pé.");
    EXPECT_TRUE(reaches(GoingToRestaurant));
}

TEST_F(DeliveryTest, AnOfferWaitsWhileAnotherJobRunsAndARefusalEarnsARest) {
    openForBusiness();
    Trabalhos::Tomar("Frutas");
    acceptAnOrder();
    EXPECT_EQ(m_notices.back(), "Termine o serviço de Frutas primeiro.");
    ASSERT_EQ(m_job->Estado(), OfferAvailable);

    m_job->Recusar();
    EXPECT_EQ(Trabalhos::Dono(), "Frutas");
    // The rest after a refusal ends between 5.9 and 6.1 s, and the new order takes the next id.
    EXPECT_FALSE(reaches(OfferAvailable, 5.9));
    ASSERT_TRUE(reaches(OfferAvailable, 0.2));
    EXPECT_EQ(m_job->Corrida()->Id, 2);
    Trabalhos::Soltar("Frutas");
    m_job->Aceitar();
    EXPECT_EQ(Trabalhos::Recusa(), "Termine o serviço de EntregaJá primeiro.");
    // One offer refused and one accepted make 1/2; the attempt blocked by the lock counts as
    // neither.
    EXPECT_FLOAT_EQ(PerfilDoEntregador::TaxaDeAceitacao(), 0.5f);
}

TEST_F(DeliveryTest, AFarRestaurantWithOnlyANearCustomerStillOffersUntilTheyVanish) {
    openForBusiness({1500, 0, 0}, {1550, 0, 0});
    acceptAnOrder();
    EXPECT_EQ(m_job->Corrida()->NomeDoRestaurante(), KelsaIdioma::Idioma::Nome("Lanchonete do Ponto"));
    EXPECT_EQ(m_job->Corrida()->EnderecoDoCliente(), KelsaIdioma::Idioma::Nome("Av. Brasil, 24"));

    // An order whose customer vanishes is cancelled without harm to the rating. With no customer
    // left, 400 frames of 0.1 s, or 40 s of searching, log the warning once.
    destroy(Find::byName("Entrega1"));
    ASSERT_TRUE(reaches(Searching));
    EXPECT_EQ(m_notices.back(), "Entrega cancelada.");
    EXPECT_FLOAT_EQ(PerfilDoEntregador::Avaliacao(), 1);
    frame(400, 0.1);
    EXPECT_EQ(takeLog(LogLevel::Warning, "nenhum DeliveryDestination ativo"), 1);
}

// The app's action reads as the instruction it is while it cannot be taken: its words dimmed on the dimmed plate,
// where the shift's live button beside it is as bright as ever, and bright again on green once it can.
TEST_F(DeliveryTest, TheAppsActionLooksTakenOnlyOnceItCanBe) {
    start([] {
        const Ref<SceneObject> points = SceneObject::create("PointEntregas");
        put("RetiradaDelivery", kRestaurant, points);
        put("Entrega1", kCustomer, points);
        content::addPhone(*SceneObject::create("Sistemas"));
    });
    m_job = EntregaManager::Instancia();
    m_job->FicarOnline();
    acceptAnOrder();
    const Ref<KelsaCelular::AppEntregaJa> app = Find::first<KelsaCelular::AppEntregaJa>(Inactive::Include);
    ASSERT_TRUE(app && app->m_TextoDaAcao);
    KelsaCelular::Celular::Instancia()->Abrir();
    KelsaCelular::Celular::Instancia()->AbrirApp(Ref<KelsaCelular::AppDoCelular>(app));
    run(0.3);
    // Weighs the channels as the eye does, green most, so texts of different colours compare on
    // one scale.
    const auto brightness = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    EXPECT_EQ(app->m_TextoDaAcao->text(), "VÁ ATÉ O RESTAURANTE");
    const float dimmed = brightness(app->m_TextoDaAcao->color());
    EXPECT_LT(dimmed, brightness(app->m_TextoDoTurno->color()) - 0.2f);

    movePlayer(kRestaurant);
    ASSERT_TRUE(reaches(AtRestaurant));
    run(0.3);
    EXPECT_EQ(app->m_TextoDaAcao->text(), "RETIRAR PEDIDO");
    EXPECT_GT(brightness(app->m_TextoDaAcao->color()), dimmed + 0.2f);
}

} // namespace
