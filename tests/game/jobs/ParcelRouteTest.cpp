#include "JobsTest.h"

#include "content/cars/driving/CarAssets.h"
#include "engine/input/SimulatedInput.h"
#include "engine/platform/Settings.h"
#include "game/economy/Carteira.h"
#include "game/jobs/delivery/DeliveryDestination.h"
#include "game/jobs/fruit/CaixaNasMaos.h"
#include "game/jobs/parcels/EncomendasManager.h"
#include "game/jobs/parcels/GalpaoDeEncomendas.h"
#include "game/jobs/parcels/VanDeEncomendas.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/Expediente.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/PecaNoCorpo.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VeiculoDeTrabalho.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/world/weather/SistemaClimatico.h"

namespace {

using namespace KelsaEncomendas;
using namespace KelsaTrabalhos;
using KelsaClima::SistemaClimatico;
using KelsaDelivery::DeliveryDestination;
using KelsaEconomia::Carteira;
using enum EstadoDaEncomenda;

constexpr Vec3 kPoint{30, 0, 0};
constexpr Vec3 kStopA{200, 0, 0};
constexpr Vec3 kStopB{200, 0, 150};
/// The van's root above the ground.
constexpr float kVanHeight = 0.72f;

/// The town's job point with its warehouse and van slot, by day, and the addresses given.
class ParcelRouteTest : public JobsTest {
protected:
    void openTheWarehouse(const std::vector<Vec3>& stops = {kStopA, kStopB}, bool withPoint = true) {
        // The jobs find the point as they come, so it comes first.
        startInEmptyCity([&] {
            const Ref<SceneObject> ground = put("Ground", {0, -0.5f, 0});
            ground->add<BoxCollider>()->setSize({4000, 1, 4000});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose());
            content::addCarServices(nullptr);
            if (withPoint) put("PointEncomendas", kPoint, SceneObject::create("Lugares").get());
            for (size_t i = 0; i < stops.size(); ++i) {
                const std::string street = "Rua " + std::to_string(i + 1) + ", 10";
                put(street, stops[i])->add<DeliveryDestination>()->Configurar(street, 5);
            }
            content::addJobs(*SceneObject::create("--- SISTEMAS ---"));
        });
        frame(2);
        takeLog(LogLevel::Warning);
        SistemaClimatico::FixarClima(KelsaClima::TipoDeClima::Limpo);
        atHour(12);
        m_job = EncomendasManager::Instancia();
        Avisos::AoAvisar.add(m_job,
                             [this](const std::string& notice, const std::string&) { m_notices.push_back(notice); });
    }

    static void atHour(float hour) {
        SistemaClimatico::FixarHora(hour);
        frame();
    }

    bool reaches(EstadoDaEncomenda state, double seconds = 0.25) {
        return runUntil([&] { return m_job->Estado() == state; }, seconds);
    }

    int heard(std::string_view notice) const { return int(std::ranges::count(m_notices, notice)); }

    static int counted(const char* what) { return Settings::getInt(std::string("KelsaEncomendas.perfil.") + what); }

    VanDeEncomendas& van() const { return *m_job->Rota()->Van; }

    /// In by the driver's door, the one furthest to the left.
    void getIn() {
        pressAtDriversDoor(*van().Raiz());
        ASSERT_TRUE(runUntil([&] { return van().SendoDirigida(); }, 6));
        run(1.6);
    }

    void getOut() {
        pressF();
        ASSERT_TRUE(runUntil([&] { return !van().SendoDirigida() && KelsaDelivery::EstadoDoJogador().APe(); }, 6));
        run(0.5);
    }

    /// Stands the van, with him in it, still at that spot.
    void bringTheVanTo(Vec3 spot) {
        van().Raiz()->setPosition(spot + Vec3(0, kVanHeight, 0));
        run(1.5);
    }

    /// From the van stopped at its stop to the parcel handed over at the door.
    void deliverHere() {
        ASSERT_TRUE(reaches(AtStop, 0.5)) << EncomendaEstado::Nome(m_job->Estado());
        getOut();
        movePlayer(van().PontoDasPortas());
        ASSERT_TRUE(reaches(AtRearDoors));
        press("ABRIR E PEGAR O PACOTE");
        frame();
        EXPECT_TRUE(m_job->Ocupado());
        EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Abrindo a porta...");
        EXPECT_TRUE(van().PortasAbertas());
        ASSERT_TRUE(reaches(HoldingParcel, 1.2));
        EXPECT_FALSE(van().PortasAbertas());
        // Both hands carry it, so the body prop stays away.
        EXPECT_TRUE(m_job->m_Maos->Segurando());
        EXPECT_FALSE(m_job->m_Pacote->Vestida());
        EXPECT_EQ(m_notices.back(), "Pacote na mão. Leve até o cliente.");

        m_job->EntregarPacote();
        EXPECT_EQ(m_notices.back(), "Chegue na porta do cliente.");
        const std::string client = m_job->Rota()->ClienteAtual();
        movePlayer(m_job->Rota()->Atual()->Posicao() + Vec3(1, 0, 0));
        run(2.6);
        EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Cliente: " + client);
        press("ENTREGAR PACOTE");
        EXPECT_FALSE(m_job->m_Maos->Segurando());
        EXPECT_TRUE(m_notices.back().starts_with("Entregue para " + client)) << m_notices.back();
        // "Rafael S." ends the sentence with its own full stop.
        EXPECT_EQ(m_notices.back().find(".."), std::string::npos) << m_notices.back();
    }

    Ref<EncomendasManager> m_job;
    std::vector<std::string> m_notices;
};

TEST_F(ParcelRouteTest, TheJobPointOffersTheStartOnFootByDayAndOneTapTakesARoute) {
    openTheWarehouse();
    movePlayer(kPoint + Vec3(0, 0, -40));
    run(0.3);
    EXPECT_FALSE(shown("INICIAR TRABALHO"));
    movePlayer(kPoint + Vec3(0, 0, 3));
    run(0.3);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(),
              "Entregador de encomendas (Galpão Central): leve as encomendas da van pela cidade.");
    EXPECT_TRUE(shown("INICIAR TRABALHO"));
    // The warehouse's name reads in each language's own order, not word for word.
    using KelsaIdioma::Idioma, KelsaIdioma::Lingua;
    for (const auto& [lingua, read] :
         {std::pair{Lingua::Espanhol,
                    "Repartidor de paquetes (Almacén Central): lleva los paquetes de la furgoneta por "
                    "la ciudad."},
          std::pair{Lingua::Ingles, "Parcel courier (Central Warehouse): take the parcels in the van around town."}}) {
        Idioma::Mudar(lingua);
        run(0.3);
        EXPECT_TRUE(shown(read)) << read;
    }
    Idioma::Mudar(Lingua::Portugues);

    // Refusals change nothing: another job's lock, the night, and too far from the point.
    Trabalhos::Tomar("EntregaJa");
    m_job->IniciarNoPonto();
    EXPECT_EQ(m_notices.back(), "Termine o serviço de EntregaJá primeiro.");
    Trabalhos::Soltar("EntregaJa");
    atHour(21);
    m_job->IniciarNoPonto();
    EXPECT_EQ(m_notices.back(), Expediente::Mensagem());
    atHour(12);
    movePlayer(kPoint + Vec3(0, 0, 8.5f));
    run(0.3);
    m_job->IniciarNoPonto();
    EXPECT_EQ(m_notices.back(), "Vá até o ponto de encomendas.");
    EXPECT_EQ(m_job->Estado(), Offline);
    EXPECT_FALSE(VeiculosDeTrabalho::Vivo("Encomendas"));

    // From offline to the way to the warehouse in one tap, with one offer and one acceptance, once the refusal has
    // been read.
    movePlayer(kPoint + Vec3(0, 0, 3));
    run(2.6);
    press("INICIAR TRABALHO");
    ASSERT_EQ(m_job->Estado(), GoingToWarehouse);
    EXPECT_EQ(heard("Rota aceita. Vá até o galpão."), 1);
    EXPECT_EQ(counted("ofertas"), 1);
    EXPECT_EQ(counted("aceitas"), 1);
    EXPECT_EQ(Trabalhos::Dono(), "Encomendas");
    EXPECT_EQ(Navegador::Nome(), "Waypoint - Galpão");
    const RotaDeEncomendas& route = *m_job->Rota();
    ASSERT_EQ(route.Total(), 2);
    EXPECT_TRUE(isNear(route.Galpao->Posicao(), kPoint));
    EXPECT_LT(distance(van().Posicao(), kPoint), 32.f);
    // The loop point, A, B, point, whichever way round: 620 reais on the floor, and 72 a stop.
    const float loop = distance(kPoint, kStopA) + distance(kStopA, kStopB) + distance(kStopB, kPoint);
    EXPECT_NEAR(route.Metros, loop, 0.01f);
    EXPECT_EQ(route.Centavos(), 62000 + 2 * 7200);
    EXPECT_EQ(route.Minutos, 1);

    // Going offline pays nothing and lets everything go.
    m_job->FicarOffline();
    EXPECT_EQ(m_notices.back(), "Você está offline.");
    EXPECT_FALSE(Trabalhos::Ocupado() || Navegador::Apontando());
    EXPECT_EQ(m_job->Rota(), nullptr);
    EXPECT_EQ(counted("canceladas"), 1);
    EXPECT_TRUE(VeiculosDeTrabalho::Vivo("Encomendas")->SaidaPedida);
    EXPECT_EQ(Carteira::Centavos(), Carteira::k_SaldoDeFabrica);

    // A route whose van goes is given up at the next check.
    run(0.3);
    press("INICIAR TRABALHO");
    ASSERT_EQ(m_job->Estado(), GoingToWarehouse);
    destroyNow(van().Raiz()->root()->object());
    ASSERT_TRUE(reaches(Searching));
    EXPECT_EQ(heard("Essa rota não está mais disponível."), 1);
    EXPECT_EQ(m_notices.back(), "Rota cancelada.");
}

TEST_F(ParcelRouteTest, WhenTheVanDoesNotFitTheStartTriesAgainEveryThreeSecondsWhileHeWaits) {
    openTheWarehouse();
    takeLog(LogLevel::Warning);
    for (const float side : {-1.f, 1.f}) {
        put("Muro", kPoint + Vec3(side * 3, 2, 0))->add<BoxCollider>()->setSize({0.3f, 4, 6});
        put("Muro", kPoint + Vec3(0, 2, side * 3))->add<BoxCollider>()->setSize({6, 4, 0.3f});
    }
    movePlayer(kPoint + Vec3(0, 0, 1));
    run(0.3);
    constexpr std::string_view kNoRoom = "A van não coube perto do ponto (tem algo no caminho). Tentando de novo...";
    m_job->IniciarNoPonto();
    EXPECT_EQ(heard(kNoRoom), 1);
    EXPECT_TRUE(m_job->VanPendente());
    EXPECT_EQ(m_job->Estado(), Offline);
    frame();
    // The van it brought for this start goes again.
    EXPECT_FALSE(VeiculosDeTrabalho::Vivo("Encomendas"));
    // A tap while a retry waits only holds the banner; each retry that fails says so again.
    m_job->IniciarNoPonto();
    EXPECT_EQ(heard(kNoRoom), 1);
    run(3.2);
    EXPECT_EQ(heard(kNoRoom), 2);
    EXPECT_GE(takeLog(LogLevel::Warning, "a van nao achou lugar livre"), 2);

    // Stepping away drops the retry without a word.
    movePlayer(kPoint + Vec3(0, 0, -40));
    run(3.5);
    EXPECT_FALSE(m_job->VanPendente());
    EXPECT_EQ(heard(kNoRoom), 2);

    // A van that was already out is never destroyed by a failed placement.
    const Ref<SceneObject> out = VeiculosDeTrabalho::Garantir("Encomendas");
    run(0.5);
    movePlayer(kPoint + Vec3(0, 0, 1));
    run(0.3);
    m_job->IniciarNoPonto();
    EXPECT_EQ(heard(kNoRoom), 3);
    frame();
    EXPECT_TRUE(out);
    takeLog(LogLevel::Warning);
}

TEST_F(ParcelRouteTest, ARouteIsDrivenStopByStopAndPaidOnceWhenTheVanIsBackInTheYard) {
    openTheWarehouse();
    movePlayer(kPoint + Vec3(0, 0, 3));
    run(0.3);
    press("INICIAR TRABALHO");
    ASSERT_TRUE(reaches(AtWarehouse));
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Você está no galpão. Carregue os pacotes na van.");

    // Leaving the yard before loading sends him back; after loading it does not.
    movePlayer(kPoint + Vec3(0, 0, -28));
    ASSERT_TRUE(reaches(GoingToWarehouse));
    m_job->CarregarNoGalpao();
    movePlayer(kPoint + Vec3(0, 0, 3));
    ASSERT_TRUE(reaches(AtWarehouse));
    press("CARREGAR A VAN");
    EXPECT_TRUE(van().Carregada());
    EXPECT_EQ(m_notices.back(), "Van carregada. Entre nela.");
    movePlayer(kPoint + Vec3(0, 0, -40));
    run(0.5);
    EXPECT_EQ(m_job->Estado(), AtWarehouse);

    getIn();
    ASSERT_TRUE(reaches(GoingToStop));
    EXPECT_EQ(heard("Rota iniciada. 2 paradas."), 1);
    EXPECT_EQ(Navegador::Nome(), "Waypoint - Parada");
    EXPECT_TRUE(AvisoDeAcao::MensagemAtual().starts_with("Parada 1 de 2: Rua ")) << AvisoDeAcao::MensagemAtual();

    // 17 m from a stop of 5 m is not there yet; the van's own 16 m is.
    const Vec3 first = m_job->Rota()->Atual()->Posicao();
    bringTheVanTo(first + Vec3(17.2f, 0, 0));
    EXPECT_EQ(m_job->Estado(), GoingToStop);
    bringTheVanTo(first + Vec3(12, 0, 0));
    deliverHere();
    ASSERT_EQ(m_job->Estado(), GoingToStop);
    EXPECT_TRUE(van().Carregada());

    getIn();
    bringTheVanTo(m_job->Rota()->Atual()->Posicao() + Vec3(8, 0, 0));
    deliverHere();
    ASSERT_EQ(m_job->Estado(), ReturningVan);
    EXPECT_TRUE(m_notices.back().ends_with(". 2 de 2.")) << m_notices.back();
    EXPECT_FALSE(van().Carregada());
    EXPECT_EQ(Navegador::Nome(), "Waypoint - Galpão");
    run(0.2);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Todas entregues. Devolva a van no galpão para receber.");
    EXPECT_EQ(Carteira::Centavos(), Carteira::k_SaldoDeFabrica);

    const int pay = m_job->Rota()->Centavos();
    getIn();
    bringTheVanTo(kPoint + Vec3(8, 0, 8));
    ASSERT_TRUE(m_job->Estado() == Completed || reaches(Completed));
    EXPECT_EQ(Carteira::Centavos(), Carteira::k_SaldoDeFabrica + pay);
    EXPECT_EQ(heard("Rota concluída. + " + Carteira::Formatar(pay) + " recebido."), 1);
    EXPECT_EQ(EncomendasManager::Ficha().Servicos(), 1);
    EXPECT_FALSE(Navegador::Apontando());
    ASSERT_TRUE(reaches(Searching, 3.2));
    EXPECT_FALSE(Trabalhos::Ocupado());
    EXPECT_EQ(Carteira::Centavos(), Carteira::k_SaldoDeFabrica + pay);
}

TEST_F(ParcelRouteTest, ARouteTakesStopsFarApartAndNeedsTwoOfThem) {
    struct Case {
        const char* what;
        std::vector<Vec3> stops;
        int wanted;
        int most; ///< 0: no route.
    };
    const std::vector<Case> kCases = {
        {"eleven within 60 m",
         {{100, 0, 0},
          {110, 0, 0},
          {120, 0, 0},
          {130, 0, 0},
          {140, 0, 0},
          {150, 0, 0},
          {100, 0, 10},
          {110, 0, 10},
          {120, 0, 10},
          {130, 0, 10},
          {140, 0, 10}},
         10,
         0},
        {"five far apart", {{100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {400, 0, 0}, {500, 0, 0}}, 10, 5},
        {"one wanted", {{100, 0, 0}, {200, 0, 0}, {300, 0, 0}}, 1, 0},
    };
    for (const Case& c : kCases) {
        openTheWarehouse(c.stops);
        m_job->m_Paradas = c.wanted;
        // A route needs the van, which the job point brings.
        ASSERT_TRUE(VeiculosDeTrabalho::Garantir("Encomendas"));
        m_job->FicarOnline();
        EXPECT_EQ(m_notices.back(), "Você está online para rotas.");
        // Online from the phone, nothing comes by itself; an offer is drawn only when asked for.
        run(16);
        EXPECT_EQ(m_job->Estado(), Searching) << c.what;
        m_job->TentarOferecer();
        if (c.most == 0) {
            EXPECT_EQ(m_job->Estado(), Searching) << c.what;
            EXPECT_EQ(takeLog(LogLevel::Warning, "[Encomendas] nenhuma rota"), 1) << c.what;
        } else {
            ASSERT_EQ(m_job->Estado(), OfferAvailable) << c.what;
            const RotaDeEncomendas& route = *m_job->Rota();
            EXPECT_GE(route.Total(), 2) << c.what;
            EXPECT_LE(route.Total(), c.most) << c.what;
            for (int i = 0; i < route.Total(); ++i)
                for (int j = i + 1; j < route.Total(); ++j)
                    EXPECT_GE(distance(route.Paradas[i]->Posicao(), route.Paradas[j]->Posicao()), 60.f) << c.what;
            EXPECT_EQ(m_notices.back(), "Nova rota disponível: " + std::to_string(route.Total()) + " paradas.");
            m_job->Recusar();
            EXPECT_EQ(m_notices.back(), "Rota recusada.");
            EXPECT_EQ(m_job->Estado(), Searching);
        }
        takeLog(LogLevel::Warning);
        restartGame();
    }
}

TEST_F(ParcelRouteTest, ATownWithoutTheJobPointGetsOneBesideTheWarehouse) {
    openTheWarehouse({kStopA, kStopB}, false);
    takeLog(LogLevel::Warning);
    run(1);
    EXPECT_FALSE(m_job->m_Ponto);
    const Ref<Transform> yard = put("Galpao", {-50, 0, 20})->transform();
    yard->setRotation(Quat::angleAxis(90, Vec3::up()));
    yard->object()->add<GalpaoDeEncomendas>();
    run(4.5);
    ASSERT_TRUE(m_job->m_Ponto);
    EXPECT_TRUE(m_job->PontoProvisorio());
    EXPECT_TRUE(isNear(m_job->m_Ponto->position(), {-44, 0, 20}));
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Encomendas] a cena nao tem o objeto 'PointEncomendas'"), 1);
}

} // namespace
