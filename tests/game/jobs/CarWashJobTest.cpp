/*
 * Runs car wash jobs frame by frame and checks what they pay, why they refuse or stop, and what
 * they leave behind. Some tests build a bare bay with job() and put a dirty bike in it; the town
 * tests load the city and have a customer drive in. A customer's wash goes from Chegando to
 * Lavando, on to Pagando and Saindo, and back to Livre, while the player's own bike and a special
 * wash begin at Lavando. The tests push a wash along by forcing whole tool passes, tapping buttons
 * or calling Entregar. They then read the stage, the banner text, the wallet and the job lock.
 */
#include "JobsTest.h"
#include "support/AnuncioNaHora.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "framework/onfoot/ApproachPoint.h"
#include "game/ads/Anuncios.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/Pausa.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/economy/Carteira.h"
#include "game/jobs/car_wash/BootDoLavaRapido.h"
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/SujeiraDasMotosDoJogador.h"
#include "game/jobs/car_wash/VeiculoDoCliente.h"
#include "game/jobs/car_wash/cliente/ClienteDoLavaRapido.h"
#include "game/jobs/car_wash/cliente/GestoDoCliente.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/jobs/car_wash/ferramentas/FerramentasDoLavador.h"
#include "game/jobs/car_wash/ferramentas/MaquinaDaLavadora.h"
#include "game/jobs/car_wash/ferramentas/PainelDoLavaRapido.h"
#include "game/jobs/gps/RedeDeRuas.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/AppTrabalhos.h"
#include "game/police/guincho/piloto/CameraDaApreensao.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"

namespace {

using KelsaLavaRapido::BootDoLavaRapido;
using KelsaLavaRapido::ClienteDoLavaRapido;
using KelsaLavaRapido::Ferramenta;
using KelsaLavaRapido::GerenteDoLavaRapido;
using KelsaLavaRapido::SujeiraDasMotosDoJogador;
using KelsaLavaRapido::SujeiraDoVeiculo;
using KelsaTrabalhos::AvisoDeAcao;
using KelsaVeiculos::VeiculoDaGaragem;
using Etapa = GerenteDoLavaRapido::Etapa;

/// A bay in the open at (0, 0, 20), with the player beside it.
class CarWashJobTest : public JobsTest {
protected:
    // The area object is placed while the scene starts and Criar runs after that, so the bay has
    // an object to be found by. The result can be null, so callers assert it before use.
    static Ref<GerenteDoLavaRapido> job() {
        start([] {
            SceneObject::create(std::string(GerenteDoLavaRapido::NomeDaArea))->transform()->setPosition({0, 0, 20});
        });
        BootDoLavaRapido::Criar();
        frame(2);
        return GerenteDoLavaRapido::Instancia();
    }

    // Puts a garage bike at the given place with a dirt level from 0 (clean) towards 1. The id is
    // set before the first frame runs, and the dirt goes on two frames later, followed by two more
    // frames so that a test reads a settled level.
    static Ref<VeiculoDaGaragem> bike(Vec3 at, float dirt) {
        const Ref<SceneObject> moto = clone(Resources::loadTemplate("Veiculos/Vevir").get());
        moto->transform()->setPosition(at);
        const Ref<VeiculoDaGaragem> garage = moto->add<VeiculoDaGaragem>();
        garage->m_Id = "Vevir";
        frame(2);
        SujeiraDasMotosDoJogador::Definir(garage, dirt);
        frame(2);
        return garage;
    }
};

// Money is in centavos, the same unit as the wallet. Full pay for a bike is 55000, reached well
// below perfect quality: 0.92 earns as much as 1. Below that it falls faster than quality does,
// since 0.5 brings 23100, which is less than half.
TEST_F(CarWashJobTest, PayFollowsQualityAndTime) {
    const Ref<GerenteDoLavaRapido> gerente = job();
    ASSERT_TRUE(gerente);
    struct Caso {
        float q, t;
        int valor, caixinha;
    };
    // No customer counts as a bike.
    for (const Caso& c : std::vector<Caso>{{0.95f, 0, 55000, 14000},
                                           {0.92f, 150, 55000, 5500},
                                           {0.5f, 20, 23100, 0},
                                           {0.12f, 20, 3900, 0},
                                           {0.1199f, 20, 0, 0},
                                           {1, 999, 55000, 0}}) {
        // The pair 0.12 and 0.1199 pins the edge where pay drops to nothing: 3900 on one side, 0
        // on the other. The tip shrinks with time, from 14000 at once to 5500 after 150 s, and is
        // gone by 999 s even for a perfect wash.
        gerente->CalcularPagamento(c.q, c.t);
        EXPECT_EQ(gerente->Valor(), c.valor) << c.q << " " << c.t;
        EXPECT_EQ(gerente->Caixinha(), c.caixinha) << c.q << " " << c.t;
        EXPECT_EQ(gerente->SemPagar(), c.q < 0.12f);
    }
}

TEST_F(CarWashJobTest, BayProbesAndHeadings) {
    const Ref<GerenteDoLavaRapido> gerente = job();
    ASSERT_TRUE(gerente);
    // A direction with no horizontal part has no heading, and 0 is the agreed answer. Headings run
    // from 0 at +z and stay positive, so -x gives 270 and not -90.
    EXPECT_FLOAT_EQ(GerenteDoLavaRapido::Rumo({0, 5, 0}), 0);
    EXPECT_FLOAT_EQ(GerenteDoLavaRapido::Rumo({-1, 0, 0}), 270);
    EXPECT_FLOAT_EQ(gerente->DistanciaDaArea({0, 0, 20}), 0);
    // The distance is taken from the edge of the bay's box, not its centre. The box reaches 3 m to
    // each side, so x = 7 is 4 m away.
    EXPECT_NEAR(gerente->DistanciaDaArea({7, 0, 20}), 4, 1e-5f);
    // Past a corner both overshoots count: 6 - 3 = 3 sideways and 28.5 - 25.5 = 3 lengthwise,
    // giving the root of 18. The 3 m of height adds nothing.
    EXPECT_NEAR(gerente->DistanciaDaArea({6, 3, 28.5f}), std::sqrt(18.0f), 1e-5f);
    // Without roads the bay keeps +z, and a parked vehicle faces into it.
    EXPECT_EQ(gerente->Eixo(), Vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(gerente->RumoDaVaga(), 180);
    // The entrance lies on the axis, 4 m beyond the box's half length of 5.5, so at z = 29.5 here.
    EXPECT_NEAR(gerente->Entrada().z, 20 + 5.5f + 4, 1e-4f);
    // A vehicle leaves either through the lot, along six points, or in reverse, along two. A
    // changed count means the route itself has changed.
    ASSERT_EQ(gerente->SaidaDoLote().size(), 6u);
    ASSERT_EQ(gerente->SaidaDeRe().size(), 2u);
    EXPECT_FALSE(gerente->VagaOcupada());
    const Ref<SceneObject> carro = put("Carro", {0, 1, 20});
    carro->add<BoxCollider>()->setSize({1.6f, 1.2f, 4});
    // No frame runs between adding the body and the next question, so the bay has to look at the
    // physics world as it is now and not at an answer kept from earlier.
    carro->add<RigidBody>();
    EXPECT_TRUE(gerente->VagaOcupada());
}

TEST_F(CarWashJobTest, OwnBikeWashEndsCleanAndPaysNothing) {
    const Ref<GerenteDoLavaRapido> gerente = job();
    ASSERT_TRUE(gerente);
    // Read before the wash begins, because the test has to show that the player's own bike changes
    // the balance by nothing.
    const int antes = KelsaEconomia::Carteira::Centavos();
    const Ref<VeiculoDaGaragem> moto = bike({0, 0.3f, 20}, 0.6f);
    // At x = 3.5 the player is half a metre outside the box: near enough to be offered the wash,
    // yet not standing in the bay himself.
    movePlayer({3.5f, 0, 20});
    frame(10);
    EXPECT_EQ(gerente->MotoNaVaga(), moto);
    ASSERT_TRUE(shown("LAVAR MINHA MOTO"));
    press("LAVAR MINHA MOTO");
    frame();
    ASSERT_EQ(gerente->Atual(), Etapa::Lavando);
    EXPECT_EQ(gerente->Propria(), moto);
    const Ref<SujeiraDoVeiculo> sujeira = gerente->Sujeira();
    ASSERT_TRUE(sujeira);
    // The dirt needs some time before it can be worked on. Forcing a tool before Pronta is set
    // would act on dirt that is not yet there.
    ASSERT_TRUE(runUntil([&] { return sujeira->Pronta; }, 5));
    // ForcarTudo treats the whole vehicle with one tool at once, in place of aiming at every spot.
    // The order foam, water, blower matters, because each banner checked below belongs to the step
    // before it being done.
    sujeira->ForcarTudo(Ferramenta::Espuma);
    frame(2);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Espere a espuma agir 15 segundos.");
    // Half a second more than the 15 the foam asks for, so the check does not fall on the very
    // frame where the wait ends.
    run(15.5);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Agora a ÁGUA: tire toda a espuma e a sujeira.");
    sujeira->ForcarTudo(Ferramenta::Agua);
    frame(2);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Agora SEQUE com o soprador.");
    sujeira->ForcarTudo(Ferramenta::Soprador);
    frame(3);
    // The last pass ends the job by itself: there is no customer to wait for, so it goes straight
    // from Lavando to Livre without a payment stage.
    EXPECT_EQ(gerente->Atual(), Etapa::Livre);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Sua moto está limpa!");
    EXPECT_EQ(KelsaEconomia::Carteira::Centavos(), antes);
    EXPECT_LT(SujeiraDasMotosDoJogador::NivelDe(moto), 0.02f);
    EXPECT_TRUE(KelsaTrabalhos::Trabalhos::Livre(GerenteDoLavaRapido::Dono));
}

TEST_F(CarWashJobTest, SpecialWashCallsBackOnceWithWhatIsLeft) {
    const Ref<GerenteDoLavaRapido> gerente = job();
    ASSERT_TRUE(gerente);
    const Ref<VeiculoDaGaragem> moto = bike({0, 0.3f, 20}, 0);
    // Filled by a refused start with the text meant for the player. The same string is passed to
    // each call, so a check on it is only good right after a refusal.
    std::string motivo;
    // Refused with the reason on screen: no bike, then a clean bike.
    EXPECT_FALSE(gerente->IniciarEspecial(put("Caixa", {0, 0, 20}), nullptr, motivo));
    EXPECT_EQ(motivo, "Estacione a moto na vaga do lava-rápido.");
    EXPECT_FALSE(gerente->IniciarEspecial(moto->object(), nullptr, motivo));
    EXPECT_EQ(motivo, "A moto já está limpa.");
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "A moto já está limpa.");
    EXPECT_EQ(gerente->Atual(), Etapa::Livre);

    // The bike was made clean for the refusal above, so it has to be dirtied before a special wash
    // will take it.
    SujeiraDoVeiculo::SujarNoNivel(moto->object(), 0.8f);
    frame(3);
    // Keeps one entry for each callback, so its size shows that a wash reported exactly once. The
    // lambda holds it by reference, which is fine here because the job is destroyed before the
    // vector goes.
    std::vector<std::pair<bool, float>> chamadas;
    const auto anotar = [&](bool completa, float restante) { chamadas.emplace_back(completa, restante); };
    ASSERT_TRUE(gerente->IniciarEspecial(moto->object(), anotar, motivo)) << motivo;
    EXPECT_EQ(gerente->Especial(), moto->object());
    EXPECT_EQ(gerente->Atual(), Etapa::Lavando);
    // A second start is refused while the first runs.
    EXPECT_FALSE(gerente->IniciarEspecial(moto->object(), nullptr, motivo));
    // The running wash keeps its own callback: the refused call passed a null one, and the finish
    // below still reaches anotar.
    EXPECT_EQ(motivo, "Você já está trabalhando no lava-rápido.");
    // The mission ends its own wash as complete, dirt or not.
    gerente->Entregar("lavagem completa");
    // Nothing was washed, yet the report says complete with 0 left. The bike does stay dirty,
    // which is why the next start is accepted and not refused as clean.
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_TRUE(chamadas[0].first);
    EXPECT_EQ(chamadas[0].second, 0);
    EXPECT_FALSE(gerente->Especial());
    EXPECT_TRUE(KelsaTrabalhos::Trabalhos::Livre(GerenteDoLavaRapido::Dono));

    // ENTREGAR on the screen stops it short, with what is left.
    ASSERT_TRUE(gerente->IniciarEspecial(moto->object(), anotar, motivo)) << motivo;
    // Same method as before, with another reason text, and this time the report is incomplete. The
    // text decides how the end is told, so a caller cannot change it freely.
    gerente->Entregar("botao ENTREGAR");
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_FALSE(chamadas[1].first);
    // The amount left is a share between 0 and 1. Asking for more than 0.1 shows that real dirt
    // was measured and not a zero passed on.
    EXPECT_GT(chamadas[1].second, 0.1f);
    EXPECT_LE(chamadas[1].second, 1);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Lavagem parada: a moto ainda está suja.");

    // A callback that throws is logged and leaves the job free to start again.
    ASSERT_TRUE(gerente->IniciarEspecial(
        moto->object(), [](bool, float) { throw std::runtime_error("a missao caiu"); }, motivo));
    // Cancelling calls the callback too, so the exception is thrown inside the job's own clean-up.
    // Taking exactly one error from the log shows that it was caught there, and Livre shows that
    // the clean-up still finished.
    gerente->Cancelar("A lavagem parou.", false);
    EXPECT_EQ(takeLog(LogLevel::Error, "a missao caiu"), 1);
    EXPECT_EQ(gerente->Atual(), Etapa::Livre);

    // Ended with the job, it is incomplete and says how much dirt stays.
    ASSERT_TRUE(gerente->IniciarEspecial(moto->object(), anotar, motivo)) << motivo;
    // Destroying the job is the last way a wash can end. Whoever waits on the callback would wait
    // for good if this path did not report as well.
    destroyNow(gerente->object().get());
    ASSERT_EQ(chamadas.size(), 3u);
    EXPECT_FALSE(chamadas[2].first);
    EXPECT_GT(chamadas[2].second, 0.1f);
}

TEST_F(CarWashJobTest, StartsAreRefusedWithTheirReason) {
    const Ref<GerenteDoLavaRapido> gerente = job();
    ASSERT_TRUE(gerente);
    movePlayer({3.5f, 0, 20});
    frame(3);
    std::string motivo;
    *GerenteDoLavaRapido::ProcuradoNaProva = true;
    // The wanted flag is forced through the test's switch, with no police in the scene. It is
    // cleared again before the next case, so that the second refusal can only come from the lock.
    EXPECT_FALSE(gerente->Iniciar(motivo));
    EXPECT_EQ(motivo, "A polícia está atrás de você. Despiste antes de trabalhar.");
    *GerenteDoLavaRapido::ProcuradoNaProva = false;
    // One lock is shared by all jobs and holds the name of its owner. That name is put into the
    // refusal text, so taking it as "Entregas" is what makes the message below say Entregas.
    ASSERT_TRUE(KelsaTrabalhos::Trabalhos::Tomar("Entregas"));
    EXPECT_FALSE(gerente->Iniciar(motivo));
    EXPECT_EQ(motivo, "Termine o serviço de Entregas primeiro.");
    KelsaTrabalhos::Trabalhos::Soltar("Entregas");
    EXPECT_EQ(gerente->Atual(), Etapa::Livre);
}

TEST_F(CarWashJobTest, TheRulesEndAWash) {
    const Ref<GerenteDoLavaRapido> gerente = job();
    ASSERT_TRUE(gerente);
    movePlayer({3.5f, 0, 20});
    frame(3);
    std::string motivo;
    // Wanted, a customer goes; the own bike's wash does not care.
    ASSERT_TRUE(gerente->Iniciar(motivo)) << motivo;
    *GerenteDoLavaRapido::ProcuradoNaProva = true;
    // The rule is checked while the game runs and not only at the start, so becoming wanted in the
    // middle of a job ends it within two frames.
    frame(2);
    EXPECT_EQ(gerente->Atual(), Etapa::Livre);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "A polícia está atrás de você: o cliente foi embora sem pagar.");
    run(4);
    const Ref<VeiculoDaGaragem> moto = bike({0, 0.3f, 20}, 0.6f);
    // Still wanted at this point, on purpose: the same flag that just sent a customer away must
    // neither refuse nor stop this wash.
    ASSERT_TRUE(gerente->IniciarMinha(moto, motivo)) << motivo;
    frame(3);
    EXPECT_EQ(gerente->Atual(), Etapa::Lavando);
    *GerenteDoLavaRapido::ProcuradoNaProva = false;

    // Away for up to 12 s is forgiven, and the clock starts again on return.
    movePlayer({0, 0, 20 + 5.5f + 56});
    // The player stands 56 m past the box's edge. Two absences of 11 s make 22 s in all, but
    // neither reaches 12, so the wash goes on. The extra 1.5 s brings the second one to 12.5 and
    // ends it.
    run(11);
    movePlayer({3.5f, 0, 20});
    // These few frames back at the bay are what resets the clock. Without them the two absences
    // would count as one.
    frame(3);
    movePlayer({0, 0, 20 + 5.5f + 56});
    run(11);
    EXPECT_EQ(gerente->Atual(), Etapa::Lavando);
    run(1.5);
    EXPECT_EQ(gerente->Atual(), Etapa::Livre);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Você saiu do lava-rápido: a lavagem parou.");
    // A wash that is broken off must not alter the level kept for the bike, so it still reads the
    // 0.6 it was given.
    EXPECT_NEAR(SujeiraDasMotosDoJogador::NivelDe(moto), 0.6f, 0.01f) << "the bike keeps its dirt";
}

TEST_F(CarWashJobTest, ACustomerWithoutAVehicleCancelsAndFreesTheBay) {
    const Ref<GerenteDoLavaRapido> gerente = job();
    ASSERT_TRUE(gerente);
    movePlayer({3.5f, 0, 20});
    frame(3);
    std::string motivo;
    // Chooses the next customer's vehicle in place of a random pick. It serves one start only:
    // Iniciar moves it into ModeloPedido and empties it, so a later customer is not forced too.
    gerente->ForcarVeiculo = "Patinete";
    ASSERT_TRUE(gerente->Iniciar(motivo)) << motivo;
    EXPECT_EQ(gerente->ModeloPedido(), "Patinete");
    EXPECT_TRUE(gerente->ForcarVeiculo.empty());
    EXPECT_EQ(gerente->Atual(), Etapa::Chegando);
    const int id = gerente->Id();
    // The setting holds the number for the next job, so it is already one ahead once this job has
    // taken its own.
    EXPECT_EQ(Settings::getInt(GerenteDoLavaRapido::k_ChaveDoId, 1), id + 1);
    // Waits in steps of ten frames, 400 at most, so a job stuck in Chegando fails the next check
    // and does not hang the run.
    for (int i = 0; i < 40 && gerente->Atual() != Etapa::Livre; ++i) frame(10);
    EXPECT_EQ(gerente->Atual(), Etapa::Livre);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "O cliente não veio. Tente de novo.");
    EXPECT_TRUE(KelsaTrabalhos::Trabalhos::Livre(GerenteDoLavaRapido::Dono));
}

TEST_F(CarWashJobTest, ACustomersVehicleIsToldByAnyOfItsPartsEvenHidden) {
    using KelsaLavaRapido::VeiculoDoCliente;
    start();
    const Ref<SceneObject> carro = put("Carro do cliente", {0, 0, 10});
    // The door is a child and carries no mark of its own; VeiculoDoCliente goes on the root alone.
    // Being recognised therefore depends on a search up through the parents, one that does not
    // skip inactive objects.
    const Ref<SceneObject> porta = put("Porta", {0, 0, 10}, carro.get());
    carro->add<VeiculoDoCliente>();
    // Parked out of sight, the vehicle may be switched off; a part of it still belongs to the customer.
    carro->setActive(false);
    std::string motivo;
    EXPECT_TRUE(VeiculoDoCliente::Bloqueia(porta, motivo));
    EXPECT_EQ(motivo, VeiculoDoCliente::Motivo);
    // A known text goes in first, to show that an answer of false, for a stranger's object or for
    // null, leaves the caller's reason as it was.
    motivo = "antes";
    EXPECT_FALSE(VeiculoDoCliente::Bloqueia(put("Outro", {0, 0, 5}), motivo));
    EXPECT_FALSE(VeiculoDoCliente::Bloqueia(nullptr, motivo));
    EXPECT_EQ(motivo, "antes");
}

} // namespace

namespace {

// These tests run in the city itself, so the bay, its machine, the roads and the lanes are the
// town's own and nothing is laid out by hand.
class CarWashTownTest : public GameTest {};

TEST_F(CarWashTownTest, TheTownsBaySurveysWhole) {
    startInCity();
    frame(3);
    const Ref<GerenteDoLavaRapido> gerente = GerenteDoLavaRapido::Instancia();
    ASSERT_TRUE(gerente) << "the town has no car wash";
    const Ref<SceneObject> area = BootDoLavaRapido::AcharArea();
    ASSERT_TRUE(area);
    // The box is compared with a fixed size along the world axes, and that comparison holds as
    // long as the area object is not turned.
    EXPECT_EQ(area->transform()->rotation(), Quat::identity());
    EXPECT_EQ(gerente->Caixa().extents, GerenteDoLavaRapido::k_MeiaCaixa);
    // The bay asked only where the street lies: the road graph's landmarks are all left for the GPS to measure, one a
    // frame, once the loading screen has gone.
    KelsaMapa::RedeDeRuas::Aquecer();
    // Counts the landmarks still to be measured. All eight have to be left, since one measured by
    // the bay would have cost time during loading. The limit of 20 stops the loop if the call
    // never returns false.
    int medidos = 0;
    while (KelsaMapa::RedeDeRuas::MedirUmMarcoSeFaltar()) ASSERT_LT(++medidos, 20);
    EXPECT_EQ(medidos, 8);
    Vec3 rua;
    ASSERT_TRUE(KelsaMapa::RedeDeRuas::Atual());
    EXPECT_TRUE(KelsaMapa::RedeDeRuas::Atual()->PontoMaisProximo(gerente->Centro(), 80, rua)) << "no road within 80 m";

    // Lanes: one near the entrance with steps a car can drive, lane points upstream and far away.
    const Vec3 entrada = gerente->Entrada();
    // Begins far above any real distance, so the first lane point always replaces it. One pass
    // over the points then gathers all the numbers that the checks below need.
    float perto = 1e9f, maiorDegrau = 0;
    int longe = 0, antes = 0;
    for (const Ref<Qzt_Waypoint>& w : KelsaMapa::RedeDeRuas::WaypointsLigados()) {
        const Vec3 p = w->KnownPosition();
        // Only the horizontal distance counts here. Height is kept apart in maiorDegrau, and just
        // for the nearest point, because that is where a vehicle crosses between the lane and the
        // yard.
        const float d = GerenteDoLavaRapido::Plano(p - entrada);
        if (d < perto) {
            perto = d;
            maiorDegrau = std::abs(p.y - entrada.y);
        }
        // Distances from the entrance, in two separate bands: 30 to 60 m and 150 to 260 m. Points
        // between or beyond them add to neither count.
        if (d >= 30 && d <= 60) ++antes;
        if (d >= 150 && d <= 260) ++longe;
    }
    EXPECT_LE(perto, 20) << "no lane within 20 m of the entrance";
    EXPECT_LE(maiorDegrau, 0.3f + 0.2f) << "the lane by the entrance lies off the yard's level";
    EXPECT_GT(antes, 0) << "no lane 30-60 m upstream";
    EXPECT_GT(longe, 0) << "no lane points 150-260 m away";

    // The exit through the yard needs room behind the bay and on the open side.
    const Vec3 cima{0, 1, 0};
    // The probe starts 1 m above the bay's centre. Livre has to give back at least the length it
    // was asked for, which means nothing stands in those 9.8 m.
    EXPECT_GE(gerente->Livre(gerente->Centro() + cima, -gerente->Eixo(), 9.8f), 9.8f) << "yard behind the bay";
    EXPECT_GE(gerente->Livre(gerente->Centro() + cima, gerente->Aberto(), 8.2f), 8.2f) << "yard on the open side";
    // The exit points must follow the yard's ground. One that lies more than half a metre off the
    // bay's floor would send the vehicle into the air or into the ground.
    for (const Vec3 p : gerente->SaidaDoLote()) EXPECT_NEAR(p.y, gerente->ChaoDaVaga(), 0.5f) << p.x << " " << p.z;
}

TEST_F(CarWashTownTest, WithTheFlagOffTheCityHasNoCarWashAndNoBikeDirt) {
    *KelsaBoot::ProximaAtualizacao::LavaRapido = false;
    // The flag is already off when the city starts. All three kinds of object have to be missing:
    // the job, the keeper of the bikes' dirt, and dirt on any vehicle.
    startInCity();
    frame(3);
    EXPECT_FALSE(GerenteDoLavaRapido::Instancia());
    EXPECT_FALSE(SujeiraDasMotosDoJogador::Instancia());
    EXPECT_FALSE(Find::first<SujeiraDoVeiculo>());
}

} // namespace

namespace {

/// A bike customer's wash begun by the machine, washing, its customer at his waiting spot.
class CarWashGivenUpTest : public CarWashTownTest {
protected:
    // Takes a customer's wash to the point where the player could begin. It uses EXPECT because
    // ASSERT cannot leave a function that returns a value. When the job or its machine is missing
    // it returns null, so callers have to assert the result.
    static Ref<GerenteDoLavaRapido> washing() {
        startInCity();
        frame(3);
        const Ref<GerenteDoLavaRapido> gerente = GerenteDoLavaRapido::Instancia();
        EXPECT_TRUE(gerente && gerente->Maquina());
        if (!gerente || !gerente->Maquina()) return nullptr;
        const Transform& maquina = *gerente->Maquina()->transform();
        KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(
            maquina.position() + maquina.forward() * 1.1f, Quat::look(maquina.forward()));
        frame(3);
        gerente->ForcarVeiculo = "Vevir";
        std::string motivo;
        EXPECT_TRUE(gerente->Iniciar(motivo)) << motivo;
        EXPECT_TRUE(runUntil([&] { return gerente->Atual() == Etapa::Lavando; }, 80)) << AvisoDeAcao::MensagemAtual();
        // The stage turns to Lavando before the customer has reached his place, so his own phase
        // needs a second wait. Tests that look at where he stands depend on it.
        EXPECT_TRUE(runUntil([&] { return gerente->Cliente()->Atual == ClienteDoLavaRapido::Fase::Esperando; }, 30));
        EXPECT_TRUE(gerente->Ferramentas()->NaMao());
        return gerente;
    }

    /// A finger on the visible text, as a player's.
    static void tapOn(std::string_view text) {
        // ASSERT leaves this helper only, so the test that called it carries on after a missing
        // label.
        const Ref<Label> label = shown(text);
        ASSERT_TRUE(label) << text;
        const Vec2 at = label->uiRect()->screenRect().center();
        SimulatedInput::fingerDown(1, at);
        // The press needs a frame of its own. With finger down and up in the same frame the button
        // might see no tap at all.
        frame();
        SimulatedInput::fingerUp(1, at);
        frame(2);
    }

    // Compares the whole text as it is drawn and skips labels that are not visible, so a button on
    // a closed screen counts as absent. Returns null when nothing matches.
    static Ref<Label> shown(std::string_view text) {
        for (const Ref<Label>& label : Find::all<Label>())
            if (label->isVisible() && label->shownText() == text) return label;
        return nullptr;
    }

    /// Given up, the wash has gone as at its end: the lock free, the tools back on the machine, the screen empty,
    /// the customer on his way out, and nothing paid.
    static void expectGivenUp(const GerenteDoLavaRapido& gerente, const Ref<ClienteDoLavaRapido>& cliente,
                              int centavos) {
        EXPECT_EQ(gerente.Atual(), Etapa::Livre);
        EXPECT_FALSE(KelsaTrabalhos::Trabalhos::Ocupado());
        EXPECT_FALSE(gerente.Ferramentas()->NaMao());
        EXPECT_FALSE(gerente.Ferramentas()->Alvo());
        EXPECT_FALSE(gerente.Painel()->LavagemNaTela());
        EXPECT_FALSE(gerente.Painel()->PagamentoAberto());
        EXPECT_FALSE(gerente.Cliente());
        // The caller must have fetched the customer before ending the wash, because by now
        // Cliente() is empty. The next check shows that the same person was handed over to
        // ClienteIndo and not replaced.
        ASSERT_TRUE(cliente);
        EXPECT_EQ(gerente.ClienteIndo(), cliente);
        // This relies on the order of the phases in the enum: going back to the vehicle and
        // whatever comes later count as leaving. Moving a phase changes what passes.
        EXPECT_GE(cliente->Atual, ClienteDoLavaRapido::Fase::VoltandoAoVeiculo) << "he leaves";
        EXPECT_EQ(KelsaEconomia::Carteira::Centavos(), centavos) << "nothing paid";
        EXPECT_EQ(gerente.UltimoPago, 0);
    }
};

/// The horizontal distance from p to the segment from a to b.
float AoLadoDaLinha(Vec3 p, Vec3 a, Vec3 b) {
    const Vec2 q{p.x - a.x, p.z - a.z}, ab{b.x - a.x, b.z - a.z};
    // The clamp keeps the nearest point within the segment, and the tiny floor avoids dividing by
    // zero when a and b coincide. For p = (3, 0, 14) and a segment from the origin to (0, 0, 10),
    // t is 140 / 100, cut to 1, and the rest (3, 4) gives a distance of 5.
    const float t = math::clamp01(dot(q, ab) / std::max(dot(ab, ab), 1e-6f));
    return (q - ab * t).length();
}

// Round the vehicle, wherever he stands to wash it, his camera sees it with no customer standing in the way.
TEST_F(CarWashGivenUpTest, TheCustomerWaitsOffTheLineFromTheCameraToTheVehicle) {
    const Ref<GerenteDoLavaRapido> gerente = washing();
    ASSERT_TRUE(gerente);
    const Ref<ClienteDoLavaRapido> cliente = gerente->Cliente();
    ASSERT_TRUE(cliente && cliente->Corpo() && cliente->Veiculo);
    const Transform& veiculo = *cliente->Veiculo->transform();
    // Collects the angles at which he is in the way, so one run names all the bad spots and does
    // not stop at the first.
    std::string noCaminho;
    for (int graus = 0; graus < 360; graus += 15) {
        const Vec3 olhar = Quat::angleAxis(float(graus), Vec3::up()) * Vec3::forward();
        // The player is set 2.2 m from the vehicle's middle, looking at it, at 24 places 15
        // degrees apart. At 0 degrees he looks along +z and so stands on the -z side.
        const Vec3 onde = veiculo.position() - olhar * 2.2f;
        KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(onde, Quat::look(olhar));
        // The camera follows the player over some frames, so its position is read only after it
        // has had time to catch up.
        frame(5);
        const Vec3 camera = Camera::main()->transform()->position();
        const Vec3 corpo = cliente->Corpo()->position();
        // Three lines are tried, to the middle and to 0.9 m before and behind it, since a bike is
        // long and one end could be hidden alone. The body has to keep 0.6 m from each line. The
        // break stops an angle being listed twice.
        for (const float ao : {-0.9f, 0.0f, 0.9f})
            if (AoLadoDaLinha(corpo, camera, veiculo.position() + veiculo.forward() * ao) < 0.6f) {
                noCaminho += fmt::format(" {}", graus);
                break;
            }
    }
    EXPECT_EQ(noCaminho, "") << "the customer at " << cliente->Corpo()->position().x << " "
                             << cliente->Corpo()->position().z;
}

TEST_F(CarWashGivenUpTest, ByThePauseItEndsAsAtItsEndAndTheSchoolOffersItsLesson) {
    const Ref<GerenteDoLavaRapido> gerente = washing();
    ASSERT_TRUE(gerente);
    const Ref<ClienteDoLavaRapido> cliente = gerente->Cliente();
    // Read after the wash has begun and before it is given up, so any payment made on the way out
    // would show as a difference.
    const int centavos = KelsaEconomia::Carteira::Centavos();
    KelsaControles::Pausa::Pausar();
    run(0.5);
    tapOn("ENCERRAR SERVIÇO");
    EXPECT_FALSE(KelsaControles::Pausa::Pausado()) << "back in the game, where the wash says it ended";
    expectGivenUp(*gerente, cliente, centavos);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Você encerrou a lavagem.");
    KelsaControles::Pausa::Pausar();
    run(0.5);
    // The pause screen has to look at the job lock when it opens. A button left from the first
    // pause would offer to end a job that is already over.
    EXPECT_FALSE(shown("ENCERRAR SERVIÇO")) << "no job runs";
    KelsaControles::Pausa::Despausar();
    run(0.5);

    const Ref<SceneObject> escola = Find::byName("Iniciar Aula");
    ASSERT_TRUE(escola);
    KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(escola->transform()->position(),
                                                                                  Quat::identity());
    // The lesson button is the proof from outside that the lock is free: another activity can be
    // offered again right after the wash was given up.
    EXPECT_TRUE(runUntil([] { return bool(shown("INICIAR AULA")); }, 5)) << AvisoDeAcao::MensagemAtual();
}

TEST_F(CarWashGivenUpTest, ByThePhoneItEndsAsAtItsEnd) {
    const Ref<GerenteDoLavaRapido> gerente = washing();
    ASSERT_TRUE(gerente);
    const Ref<ClienteDoLavaRapido> cliente = gerente->Cliente();
    const int centavos = KelsaEconomia::Carteira::Centavos();
    const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
    // The search takes in inactive objects, because an app may be switched off while the phone is
    // closed.
    const Ref<KelsaCelular::AppTrabalhos> loja = Find::first<KelsaCelular::AppTrabalhos>(Inactive::Include);
    ASSERT_TRUE(celular && loja);
    celular->Abrir();
    celular->AbrirApp(loja);
    run(1);
    EXPECT_TRUE(shown("Em serviço: Lava-Rápido"));
    tapOn("ENCERRAR SERVIÇO");
    expectGivenUp(*gerente, cliente, centavos);
    EXPECT_FALSE(shown("ENCERRAR SERVIÇO"));
    // The same screen has to change while it is open: the running job's entry gives way to the
    // text for a player with no job, without closing the phone.
    EXPECT_TRUE(shown("Baixe um aplicativo e comece a ganhar."));
}

/// An advert that is not there until it is told to be, then pays.
struct AnuncioQueDemora : AnuncioNaHora {
    // The test keeps a pointer to the advert and sets this later, so it decides how long the wait
    // lasts.
    bool Chegou = false;
    bool Pronto() override { return Chegou; }
};

TEST_F(CarWashTownTest, ACustomerIsWashedPaidDoubleOnceAndLeavesTheBayFree) {
    startInCity();
    frame(3);
    const Ref<GerenteDoLavaRapido> gerente = GerenteDoLavaRapido::Instancia();
    ASSERT_TRUE(gerente && gerente->Maquina());
    const Transform& maquina = *gerente->Maquina()->transform();
    KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(
        maquina.position() + maquina.forward() * 1.1f, Quat::identity());
    frame(3);
    gerente->ForcarVeiculo = "Vevir";
    std::string motivo;
    ASSERT_TRUE(gerente->Iniciar(motivo)) << motivo;
    // Waits for the stage to leave Chegando and not for Lavando itself, so a customer who fails
    // ends the wait early and the next line prints the banner with the reason.
    ASSERT_TRUE(runUntil([&] { return gerente->Atual() != Etapa::Chegando; }, 80));
    ASSERT_EQ(gerente->Atual(), Etapa::Lavando) << AvisoDeAcao::MensagemAtual();
    const Ref<SujeiraDoVeiculo> sujeira = gerente->Sujeira();
    ASSERT_TRUE(sujeira);
    ASSERT_TRUE(runUntil([&] { return sujeira->Pronta; }, 5));
    sujeira->ForcarTudo(Ferramenta::Espuma);
    run(15.5);
    sujeira->ForcarTudo(Ferramenta::Agua);
    // Water and blower follow each other with no frame between. Only the foam needs time to act,
    // so a job that first looks after both must still accept the wash as finished.
    sujeira->ForcarTudo(Ferramenta::Soprador);
    ASSERT_TRUE(runUntil([&] { return gerente->Atual() == Etapa::Pagando; }, 30)) << int(gerente->Atual());
    EXPECT_EQ(gerente->Valor(), 55000);
    EXPECT_GT(gerente->Caixinha(), 0);

    // The side shot shows the note held out above the card, which sits where the hands meet; the camera still looks
    // at the pair's middle.
    run(2);
    const Ref<KelsaGuincho::CameraDaApreensao> cena = Find::first<KelsaGuincho::CameraDaApreensao>();
    const Ref<ClienteDoLavaRapido> cliente = gerente->Cliente();
    ASSERT_TRUE(cena && cena->Camera() && cliente && cliente->Gesto);
    const Ref<SceneObject> nota = cliente->Gesto->Nota();
    ASSERT_TRUE(nota && nota->activeInHierarchy());
    const std::optional<float> topo = gerente->Painel()->TopoDoCartao();
    ASSERT_TRUE(topo);
    EXPECT_TRUE(gerente->Painel()->PagamentoAberto());
    // Viewport coordinates grow upwards from 0 to 1, the same scale as the card's top edge. The
    // note must lie above that edge and below 0.97, so that it is not cut off by the top of the
    // screen.
    const Vec3 naTela = cena->Camera()->worldToViewport(nota->transform()->position());
    EXPECT_GT(naTela.y, *topo) << "under the card";
    EXPECT_LT(naTela.y, 0.97f);
    EXPECT_NEAR(naTela.x, 0.5f, 0.3f);
    const Transform& lente = *cena->Camera()->transform();
    // The dot product of two unit vectors above 0.99 means the camera points within about 8
    // degrees of its target.
    EXPECT_GT(dot(lente.forward(), (cena->Alvo - lente.position()).normalized()), 0.99f);

    const auto anuncio = std::make_shared<AnuncioQueDemora>();
    KelsaAnuncios::Anuncios::SetProvedor(anuncio);
    const int antes = KelsaEconomia::Carteira::Centavos();
    gerente->ReceberEmDobro();
    frame(2);
    // A second tap while the advert loads is not a second wait that fails and hands the card back.
    gerente->ReceberEmDobro();
    frame(2);
    EXPECT_TRUE(gerente->EsperandoDobro());
    EXPECT_EQ(gerente->Atual(), Etapa::Pagando);
    anuncio->Chegou = true;
    ASSERT_TRUE(runUntil([&] { return gerente->Atual() == Etapa::Saindo; }, 5));
    // The tip is doubled along with the price. With 55000 and a tip of 5500, for example, the
    // wallet would gain 121000.
    const int dobro = 2 * (gerente->Valor() + gerente->Caixinha());
    EXPECT_EQ(gerente->UltimoPago, dobro);
    EXPECT_EQ(KelsaEconomia::Carteira::Centavos(), antes + dobro);
    // The stage is already Saindo, so a late call to take the plain payment has to do nothing;
    // otherwise the wash would be paid a third time.
    gerente->Receber(false);
    EXPECT_EQ(KelsaEconomia::Carteira::Centavos(), antes + dobro) << "paid once";

    ASSERT_TRUE(runUntil([&] { return gerente->Atual() == Etapa::Livre; }, 40));
    EXPECT_TRUE(KelsaTrabalhos::Trabalhos::Livre(GerenteDoLavaRapido::Dono));
    // A leaving customer that fails near the bay no longer holds it for good.
    const Ref<ClienteDoLavaRapido> indo = gerente->ClienteIndo();
    ASSERT_TRUE(indo);
    // Forces the failure where the customer stands, still close enough to the bay to make a new
    // start wait for him.
    indo->Mudar(ClienteDoLavaRapido::Fase::Falhou);
    gerente->Iniciar(motivo);
    EXPECT_NE(motivo, "Espere o cliente anterior sair.");
    frame(2);
    // A Ref turns false once its object is destroyed, so this shows that the failed customer was
    // really removed and not just ignored.
    EXPECT_FALSE(indo);
    EXPECT_TRUE(gerente->Iniciar(motivo)) << motivo;
}

} // namespace

namespace {

TEST_F(CarWashTownTest, ACarHandedOverDirtyPaysNothingAndBacksOutWithoutSkidding) {
    startInCity();
    frame(3);
    const Ref<GerenteDoLavaRapido> gerente = GerenteDoLavaRapido::Instancia();
    ASSERT_TRUE(gerente && gerente->Maquina());
    std::string carro;
    // Takes the first car whose id is also its own model, passing over entries that borrow another
    // one's model. The test so depends on the catalogue having a car, not on a certain name.
    for (const auto& v : KelsaVeiculos::CatalogoDeVeiculos::Carregar()->Veiculos())
        if (v.Tipo == "CARRO" && KelsaVeiculos::CatalogoDeVeiculos::ModeloDe(v.Id) == v.Id) {
            carro = v.Id;
            break;
        }
    ASSERT_FALSE(carro.empty());
    const Transform& maquina = *gerente->Maquina()->transform();
    KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(
        maquina.position() + maquina.forward() * 1.1f, Quat::identity());
    frame(3);
    gerente->ForcarVeiculo = carro;
    std::string motivo;
    ASSERT_TRUE(gerente->Iniciar(motivo)) << motivo;
    EXPECT_TRUE(gerente->CarroPedido());
    ASSERT_TRUE(runUntil([&] { return gerente->Atual() != Etapa::Chegando; }, 120));
    ASSERT_EQ(gerente->Atual(), Etapa::Lavando) << AvisoDeAcao::MensagemAtual();
    // A car pays by its own column.
    struct Caso {
        float q, t;
        int valor, caixinha;
    };
    // A car's tip needs both a quality of at least 0.9 and at most 210 s. The rows stand on each
    // side of both limits: 0.9 at 210 s gets 8000, 210.01 s gets none, and 0.899 gets none even
    // after 5 s.
    for (const Caso& c : std::vector<Caso>{{1, 100, 80000, 14500},
                                           {0.9f, 210, 70100, 8000},
                                           {0.9f, 210.01f, 70100, 0},
                                           {0.899f, 5, 70000, 0},
                                           {0.5f, 20, 33600, 0},
                                           {0.12f, 20, 5700, 0},
                                           {0.1199f, 20, 0, 0}}) {
        gerente->CalcularPagamento(c.q, c.t);
        EXPECT_EQ(gerente->Valor(), c.valor) << c.q << " " << c.t;
        EXPECT_EQ(gerente->Caixinha(), c.caixinha) << c.q << " " << c.t;
    }
    // Walking up to the car's door to wash it, the job's hint keeps the banner.
    const Ref<onfoot::ApproachPoint> porta =
        gerente->Cliente()->Veiculo->getInChildren<onfoot::ApproachPoint>(Inactive::Include);
    // The door has its own prompt for getting in. Standing right on it for ten frames gives that
    // prompt its chance to push the job's hint off the banner.
    ASSERT_TRUE(porta);
    KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(porta->transform()->position(),
                                                                                  Quat::identity());
    frame(10);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Jogue a ESPUMA no veículo todo.");
    gerente->Entregar("botao ENTREGAR");
    EXPECT_EQ(gerente->Atual(), Etapa::ClienteVindo);
    // Handed over dirty, the car does not pay, and its driver holds out no note, coming up or beside the card.
    const Ref<KelsaLavaRapido::GestoDoCliente> gesto = gerente->Cliente()->Gesto;
    ASSERT_TRUE(gesto && gesto->Nota());
    // The highest arm weight and any sight of the note are gathered over time, because a gesture
    // shown for a few frames would be missed by one look at the end.
    float maiorPeso = 0;
    bool notaVista = false;
    const auto olhar = [&] {
        maiorPeso = std::max(maiorPeso, gesto->Peso());
        notaVista = notaVista || gesto->Nota()->activeSelf();
    };
    // The sample is taken inside the condition, so it happens each time the wait checks, all the
    // way from the customer's approach to the payment stage.
    ASSERT_TRUE(runUntil(
        [&] {
            olhar();
            return gerente->Atual() == Etapa::Pagando;
        },
        30));
    // The condition never holds, on purpose: the wait runs its full 1.5 s just to go on sampling
    // beside the card, and its result is not used.
    runUntil(
        [&] {
            olhar();
            return false;
        },
        1.5);
    EXPECT_FALSE(notaVista);
    EXPECT_EQ(maiorPeso, 0) << "the arm stays down";
    EXPECT_TRUE(gerente->SemPagar());
    // The measurements are static and would keep figures from an earlier reverse, so they are
    // cleared before payment sends the car off.
    ClienteDoLavaRapido::ZerarAMedidaDaRe();
    gerente->Receber(false);
    EXPECT_EQ(gerente->UltimoPago, 0);
    ASSERT_TRUE(runUntil([&] { return gerente->Atual() == Etapa::Livre; }, 40));
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "O cliente não gostou da lavagem e foi embora sem pagar.");
    const Ref<ClienteDoLavaRapido> indo = gerente->ClienteIndo();
    ASSERT_TRUE(indo);
    EXPECT_TRUE(indo->EhCarro);
    // The job is already Livre while the car is still driving, so the reverse needs this extra
    // time to be measured.
    run(6);
    // Without frames counted and some speed reached, a car that never moved would also show no
    // skidding and pass the check below.
    EXPECT_GT(*ClienteDoLavaRapido::ReQuadros, 0) << "the reverse is measured";
    EXPECT_GT(*ClienteDoLavaRapido::ReMaiorVelocidade, 0.3f);
    EXPECT_EQ(*ClienteDoLavaRapido::ReDerrapando, 0) << *ClienteDoLavaRapido::ReOndeDerrapou;
}

} // namespace
