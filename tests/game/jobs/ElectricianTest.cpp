/*
 * Plays the electrician's job in a bare town of company, car and poles, from the alert to the pay,
 * and checks what it rests on: the state table, pole addresses and anchors, the car's ladder
 * point, and the draw and price of a shift. Helpers build objects inactive where parts must be set
 * before they wake. A test then moves the player or the car, lets a moment run so the manager sees
 * it, and presses the button for that state. The climb is skipped by raising its events on the
 * manager. Money is compared before and after, since the pay comes once, when the car is back at
 * the company.
 */
#include "JobsTest.h"

#include "game/car/Vekt_CarController.h"
#include "game/economy/Carteira.h"
#include "game/jobs/electrician/EletricistaManager.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/jobs/electrician/EscadaNasMaos.h"
#include "game/jobs/electrician/PainelDeEnergia.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/traffic/control/ZonaSemTrafego.h"

namespace KelsaEletricista {

/// Stands in for the climb, which the ladder's own tests play: its three events as the anchor raises them.
struct EletricistaTeste {
    // Raises the start and the top in one go, so the job goes from a placed ladder to AtTop with
    // no time passing.
    static void Subiu(EletricistaManager& job) {
        job.AoComecarASubida();
        job.AoChegarNoTopo();
    }
    // Nothing here plays the way down, so the state is written straight into the field, past the
    // transition table, before the end of the descent is raised.
    static void Desceu(EletricistaManager& job) {
        job.m_Estado = EstadoDoEletricista::Descending;
        job.AoTerminarASubida(true);
    }
};

} // namespace KelsaEletricista

namespace {

using namespace KelsaEletricista;
using enum EstadoDoEletricista;
using KelsaTrabalhos::AvisoDeAcao;

class ElectricianTest : public JobsTest {
protected:
    struct Town {
        Ref<EmpresaDeEnergia> company;
        Ref<CarroDoEletricista> car;
        std::vector<Ref<PosteDeEnergia>> poles;
    };

    /// A pole with its leaning ladder, built asleep so that it wakes whole.
    static Ref<PosteDeEnergia> pole(const std::string& name, Vec3 at, bool withLadder = true) {
        const Ref<SceneObject> holder = SceneObject::create("Postes de " + name);
        holder->setActive(false);
        const Ref<SceneObject> pole = put(name, at, holder.get());
        // The name matters: a pole looks for a child called Escada. Positions are in the world
        // even under a parent, so the ladder stands 1.5 m to the pole's -x side.
        if (withLadder) put("Escada", at + Vec3{-1.5f, 0, 0}, pole.get())->setActive(false);
        const Ref<PosteDeEnergia> poste = pole->add<PosteDeEnergia>();
        holder->setActive(true);
        return poste;
    }

    /// The company at the origin, its car beside it, and poles along x.
    static Town town(std::initializer_list<float> poles, bool withLadders = true) {
        Town made;
        made.company = put("Companhia", {})->add<EmpresaDeEnergia>();
        const Ref<SceneObject> car = put("Carro", {4, 0, 0});
        // The roof ladder is in place before the car's component is added to the active car, so
        // the component finds it when it wakes.
        put("Escada", {4, 1.6f, -1}, car.get());
        made.car = car->add<CarroDoEletricista>();
        // The numbers in the names decide the addresses: pole n gets house number 12 + 8n, so the
        // first is 20 and the second 28.
        int n = 1;
        for (const float x : poles)
            made.poles.push_back(pole("Poste (" + std::to_string(n++) + ")", {x, 0, 0}, withLadders));
        return made;
    }

    /// The job as the town has it, with the ladder carried in the hands.
    static Ref<EletricistaManager> job() {
        // A manager that already exists is used as it is. Otherwise the loose ladder is assigned
        // while the object sleeps, so that the hands have it when they wake, and one frame lets
        // the manager begin.
        if (const Ref<EletricistaManager> found = EletricistaManager::Instancia()) return found;
        const Ref<SceneObject> object = SceneObject::create("Eletricista");
        object->setActive(false);
        object->add<EscadaNasMaos>()->m_Escada = SceneObject::create("Escada (solta)", object.get());
        const Ref<EletricistaManager> manager = object->add<EletricistaManager>();
        object->setActive(true);
        frame();
        return manager;
    }

    static void tick(double seconds = 0.25) { run(seconds); }

    /// An alert taken at the company and the shift started there: true once it heads for the first pole.
    static bool shiftFromTheCompany(EletricistaManager& manager) {
        // Standing near the company lets the accepted shift go on to AtCompany in one tick, where
        // Iniciar works. Equal waits fix the drawn wait at 1 s. Going offline first is needed
        // because the job begins in Searching without alerts, and going online is what asks for
        // them.
        movePlayer({2, 0, 2});
        manager.m_EsperaMinimaDoAlerta = manager.m_EsperaMaximaDoAlerta = 1;
        manager.FicarOffline();
        manager.FicarOnline();
        if (!runUntil([&] { return manager.Estado() == OfferAvailable; }, 5)) return false;
        manager.Aceitar();
        tick();
        manager.Iniciar();
        return manager.Estado() == GoingToPole;
    }
};

TEST_F(ElectricianTest, TheTransitionTableAllowsOnlyItsSteps) {
    struct Case {
        EstadoDoEletricista from, to;
        bool allowed;
    };
    // Shortcuts are refused, such as a ladder placed without being carried or a climb that turns
    // to descent without the top; a step to the same state is refused too. Ways back are allowed:
    // LadderPlaced to GoingToPole is the ladder left behind, and Completed goes to Searching after
    // the pay.
    const Case cases[] = {
        {Searching, Searching, false},       {AtTop, Offline, true},
        {Completed, Offline, true},          {ReturningCar, Searching, true},
        {GoingToCompany, Searching, true},   {OfferAvailable, Searching, true},
        {Completed, Searching, true},        {Offline, OfferAvailable, false},
        {Searching, GoingToCompany, false},  {OfferAvailable, GoingToCompany, true},
        {AtCompany, GoingToCompany, true},   {AtPole, AtLadderRack, true},
        {AtLadderRack, LadderPlaced, false}, {LadderPlaced, GoingToPole, true},
        {Descending, ReturningLadder, true}, {ReturningLadder, ReturningCar, true},
        {ReturningCar, Completed, true},     {Completed, GoingToPole, false},
        {Offline, Searching, true},          {Climbing, Descending, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EletricistaEstado::Pode(c.from, c.to), c.allowed)
            << EletricistaEstado::Nome(c.from) << " -> " << EletricistaEstado::Nome(c.to);
    EXPECT_EQ(EletricistaEstado::Instrucao(EstadoDoEletricista(16)), "");
    EXPECT_EQ(EletricistaEstado::Instrucao(AtTop), "Resolva o painel de energia");
}

TEST_F(ElectricianTest, PolesNumberTheirAddressesFromTheirNamesAndEachGetsItsOwnAnchor) {
    start();
    struct Case {
        const char* name;
        const char* address;
    };
    // The count of numbered poles runs on through the table: the unnamed one takes it.
    const Case cases[] = {
        {"Poste (0)", "Rua da Torre, 12"},   {"Poste (3)", "Rua Santa Luzia, 36"},
        {"Poste (12)", "Rua do Morro, 108"}, {"Poste sem numero", "Rua Santa Luzia, 36"},
        {"Poste ( )", "Av. Central, 44"},
    };
    float x = 0;
    // Pole 3 gets 12 + 3 x 8 = 36 and pole 12 gets 108. Three poles come before the unnamed one,
    // so it counts as 3 and gets 36 as well; the blank brackets hold no number, and that pole
    // takes 4, hence 44.
    for (const Case& c : cases) EXPECT_EQ(pole(c.name, {x += 10, 0, 0})->Endereco(), c.address) << c.name;

    // One set in the scene keeps its address and counts nothing.
    const Ref<SceneObject> holder = SceneObject::create("Postes");
    holder->setActive(false);
    const Ref<SceneObject> own = put("Poste (7)", {80, 0, 0}, holder.get());
    put("Escada", {78, 0, 0}, own.get());
    const Ref<PosteDeEnergia> kept = own->add<PosteDeEnergia>();
    // The address is set before the pole wakes. Because the pole keeps it and is not counted, the
    // next one without a number takes 5 and gets 12 + 40 = 52, not 60.
    kept->m_Endereco = "Rua do Porto, 3";
    holder->setActive(true);
    EXPECT_EQ(kept->Endereco(), "Rua do Porto, 3");
    EXPECT_EQ(pole("Poste outro", {90, 0, 0})->Endereco(), "Travessa São Jorge, 52");

    // A copy shares its original's anchor until it makes its own.
    const Ref<PosteDeEnergia> original = pole("Poste (20)", {100, 0, 0});
    ASSERT_TRUE(original->Ancora());
    const Ref<SceneObject> copyHolder = SceneObject::create("Copia");
    copyHolder->setActive(false);
    const Ref<SceneObject> copy = clone(original->object().get(), copyHolder.get());
    copy->setName("Poste (21)");
    // Set while the copy sleeps, so it wakes holding the other pole's anchor and must notice that
    // and make its own; otherwise both poles would share one ladder foot.
    copy->get<PosteDeEnergia>()->m_Ancora = original->Ancora();
    copyHolder->setActive(true);
    EXPECT_TRUE(copy->get<PosteDeEnergia>()->Ancora());
    EXPECT_NE(copy->get<PosteDeEnergia>()->Ancora(), original->Ancora());
    EXPECT_EQ(original->Ancora()->object()->name(), "Poste (20) - Escada (âncora)");
    // Its foot is where the climber starts, and the pole counts it as its ladder point.
    EXPECT_TRUE(isNear(original->PontoDaEscada(), original->Ancora()->PontoDePartida()));

    // Without a ladder child the pole logs a warning, makes no anchor and uses its own foot as the
    // ladder point.
    const Ref<PosteDeEnergia> bare = pole("Poste (30)", {120, 0, 0}, false);
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao tem um filho 'Escada'"), 1);
    EXPECT_FALSE(bare->Ancora());
    EXPECT_TRUE(isNear(bare->PontoDaEscada(), {120, 0, 0}));
}

TEST_F(ElectricianTest, ACarWithoutCollidersTakesItsLadderAtTheLeftRear) {
    start();
    const Ref<SceneObject> car = put("Carro", {10, 0, 0});
    // The ladder at z 2.5 falls outside the box, so the point takes the default z of -0.92. At
    // local z -1.5 it falls inside and gives its own z. Both times x is 1.75 m to the left and y
    // is the ground, not the roof's 1.6.
    const Ref<SceneObject> ladder = put("Escada", {10, 1.6f, 2.5f}, car.get());
    const Ref<CarroDoEletricista> carro = car->add<CarroDoEletricista>();
    // The roof ladder lies ahead of the default box, so it is no guide.
    EXPECT_TRUE(isNear(carro->PontoDaEscada(), {10 - 1.75f, 0, -0.92f}));
    // Within the box, it sets where the ladder is taken.
    ladder->transform()->setLocalPosition({0, 1.6f, -1.5f});
    EXPECT_TRUE(isNear(carro->PontoDaEscada(), {10 - 1.75f, 0, -1.5f}));
    EXPECT_EQ(carro->EscadaNoTeto(), ladder);
    EXPECT_TRUE(carro->Parado());
    EXPECT_FALSE(carro->SendoDirigido());
}

TEST_F(ElectricianTest, TheCompanysPickupTakesItsLadderBesideItsLeftRearAndStopsBelowItsLimit) {
    start();
    // Placed 1 m up and given 30 frames to settle on the ground, since the ladder point is then
    // checked against height 0.
    const Ref<SceneObject> pickup =
        clone(Resources::loadTemplate("VeiculosDeTrabalho/Eletricista").get(), Vec3{0, 1, 20}, Quat::identity());
    frame(30);
    const Ref<CarroDoEletricista> car = pickup->get<CarroDoEletricista>();
    ASSERT_TRUE(car);
    ASSERT_TRUE(car->ComEscada());
    ASSERT_TRUE(car->Fonte() && car->Fonte()->Carro());
    // Beside the left side, level with the ladder's feet on the rack, on the ground.
    const Vec3 local = pickup->transform()->inverseTransformPoint(car->PontoDaEscada());
    const Vec3 feet = pickup->transform()->inverseTransformPoint(car->EscadaNoTeto()->transform()->position());
    EXPECT_LT(local.x, -0.9f - 0.8f + 0.05f);
    EXPECT_NEAR(local.z, feet.z, 0.01f);
    EXPECT_NEAR(car->PontoDaEscada().y, 0, 0.05f);

    Vekt_CarController& controller = *car->Fonte()->Carro();
    struct Case {
        float limit, kmh;
        bool stopped;
    };
    // The limit is inclusive and takes speed without its sign, so -4 km/h at limit 4 is stopped. A
    // limit of 0.2 still lets 0.5 pass but not 0.6, so a very low limit is not applied as it
    // stands. The speed is set with no frame between, so physics cannot change it before the
    // check.
    for (const Case c : {Case{4, 4, true}, {4, -4, true}, {4, 4.1f, false}, {0.2f, 0.5f, true}, {0.2f, 0.6f, false}}) {
        car->m_VelocidadeParada = c.limit;
        controller.speed = c.kmh;
        EXPECT_EQ(car->Parado(), c.stopped) << c.limit << " " << c.kmh;
    }
}

TEST_F(ElectricianTest, AShiftPaysEachCallByItsDistanceWithinTheTariff) {
    start();
    // Without ladders a pole's own foot is where the distances are measured from.
    const Town t = town({2000, 2200}, false);
    const Ref<EletricistaManager> manager = job();
    movePlayer({0, 0, 0});
    manager->m_DistanciaMinimaDoPoste = 0;
    // Drawn again up to fifty times until the pole at 2000 m comes first, since the amounts below
    // hold for that order; the first pass has no shift to look at, hence the test for one.
    std::optional<TurnoDeEnergia> shift;
    // The draw picks either order; the pay follows the route.
    for (int tries = 0; tries < 50 && (!shift || shift->Chamados[0].Poste != t.poles[0]); ++tries)
        shift = manager->Montar();
    ASSERT_TRUE(shift);
    ASSERT_EQ(shift->Total(), 2) << "two poles make two calls";
    ASSERT_EQ(shift->Chamados[0].Poste, t.poles[0]);
    EXPECT_EQ(shift->Chamados[0].Centavos(), 33600); // (310 + 2 x 13) x 100
    // Paid from the pole before it, not from the company: (310 + 0.2 x 13) x 100.
    EXPECT_EQ(shift->Chamados[1].Centavos(), 31260); // 200 m on
    EXPECT_EQ(shift->Empresa, t.company);
    EXPECT_EQ(shift->Carro, t.car);
    // 2000 m out, 200 m on and 2200 m back to the company.
    EXPECT_NEAR(shift->Metros, 4400, 1);
    EXPECT_EQ(shift->Minutos, 9 + 8); // 4.4 km at 28 km/h, and 4 minutes a call
    EXPECT_EQ(shift->Progresso(), "0 de 2");
    EXPECT_EQ(shift->Enderecos(), "1. Av. Brasil, 20\n2. Rua do Morro, 28");

    struct Discount {
        int centavos, errors, paid;
    };
    // Each error takes 15 percent, down to half at the least: two errors leave 33600 x 0.7 =
    // 23520, while five would leave a quarter and are held at 15500.
    for (const Discount d :
         {Discount{33600, 2, 23520}, {31000, 0, 31000}, {31000, 1, 26350}, {31000, 3, 17050}, {31000, 5, 15500}}) {
        ChamadoDeEnergia call;
        call.SetCentavos(d.centavos);
        call.Erros = d.errors;
        EXPECT_EQ(call.CentavosComDesconto(), d.paid) << d.errors;
    }

    // The ceiling holds from 40 km on; the ids run on.
    const Ref<PosteDeEnergia> distant = pole("Poste longe", {60000, 0, 0}, false);
    manager->m_ChamadosPorTurno = 1;
    // With 50 km as the least distance, the poles near 2 km drop out and the one at 60 km is left.
    // It is paid as 40 km: (310 + 40 x 13) x 100 = 83000.
    manager->m_DistanciaMinimaDoPoste = 50000;
    const std::optional<TurnoDeEnergia> far = manager->Montar();
    ASSERT_TRUE(far);
    EXPECT_EQ(far->Chamados[0].Poste, distant);
    EXPECT_EQ(far->Chamados[0].Centavos(), 83000);
    EXPECT_GT(far->Chamados[0].Id, shift->Chamados[1].Id);
    EXPECT_GT(far->Id, shift->Id);

    // Works on a copy, so the drawn shift keeps its index. Marcar tells whether a call is left:
    // true after the first of two, false after the second.
    TurnoDeEnergia marked = *shift;
    EXPECT_TRUE(marked.Marcar());
    EXPECT_FALSE(marked.Marcar());
    EXPECT_EQ(marked.Indice, 2);
    EXPECT_EQ(marked.Feitos(), 2);
    // The address list leaves out a pole that is gone but keeps the other's number, and one lost
    // pole makes the shift invalid.
    destroyNow(t.poles[0]->object());
    EXPECT_EQ(marked.Enderecos(), "2. Rua do Morro, 28");
    EXPECT_FALSE(marked.Valido());
}

TEST_F(ElectricianTest, ThePolesOfAShiftLieApartOrTheFarthestIsTaken) {
    start();
    const Town apart = town({100, 400});
    const Ref<EletricistaManager> manager = job();
    movePlayer({0, 0, 0});
    const auto xs = [&] {
        const std::optional<TurnoDeEnergia> shift = manager->Montar();
        std::vector<float> x;
        for (const ChamadoDeEnergia& call : shift->Chamados) x.push_back(call.Poste->transform()->position().x);
        return x;
    };
    // Only the far one lies 150 m from where he stands, and the near one 150 m from it.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(xs(), (std::vector{400.0f, 100.0f}));

    for (const Ref<PosteDeEnergia>& pole : apart.poles) destroyNow(pole->object());
    int n = 10;
    for (const float x : {200.f, 210.f, 220.f, 235.f}) pole("Poste (" + std::to_string(n++) + ")", {x, 0, 0});
    for (int i = 0; i < 20; ++i) {
        const std::vector<float> x = xs();
        ASSERT_EQ(x.size(), 3u);
        // None lies 150 m from another: after the first, each is the farthest from the one before.
        std::vector<float> left{200, 210, 220, 235};
        // Poles already taken leave the list, as a shift does not visit one twice. With 200 first,
        // 235 follows as the farthest, then 210, which is farther from 235 than 220 is.
        std::erase(left, x[0]);
        for (size_t k = 1; k < 3; ++k) {
            const float farthest =
                *std::ranges::max_element(left, {}, [&](float other) { return std::abs(other - x[k - 1]); });
            EXPECT_EQ(x[k], farthest);
            std::erase(left, x[k]);
        }
    }
}

TEST_F(ElectricianTest, APhoneAlertStaysOfferedUntilItIsAnsweredAndThenTheAppsButtonsWork) {
    start();
    town({300, 600, 900});
    const Ref<EletricistaManager> manager = job();
    ASSERT_EQ(manager->Estado(), Searching);
    manager->m_EsperaMinimaDoAlerta = manager->m_EsperaMaximaDoAlerta = 2;
    // Until he asks for them, no alert comes: the job point alone offers the job.
    tick(5);
    EXPECT_EQ(manager->Estado(), Searching);
    manager->FicarOffline();
    manager->FicarOnline();
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Você está online. Aguardando alertas de queda de energia.");
    // Away from the company, so that acceptance leads to GoingToCompany and the way there can be
    // seen.
    movePlayer({50, 0, 50});
    int offers = 0;
    manager->AoOferecer.add(manager, [&offers](const TurnoDeEnergia&) { ++offers; });
    ASSERT_TRUE(runUntil([&] { return manager->Estado() == OfferAvailable; }, 5));
    EXPECT_EQ(offers, 1);
    // Buttons of other states do nothing to an offer.
    manager->Cancelar();
    manager->Iniciar();
    EXPECT_EQ(manager->Estado(), OfferAvailable);
    ASSERT_TRUE(manager->Turno());
    EXPECT_EQ(manager->Turno()->Total(), 3);
    // The offer waits for the player, and takes no lock meanwhile.
    tick(10);
    EXPECT_EQ(manager->Estado(), OfferAvailable);
    EXPECT_FALSE(KelsaTrabalhos::Trabalhos::Ocupado());

    manager->Recusar();
    EXPECT_EQ(manager->Estado(), Searching);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Alerta recusado.");
    EXPECT_FALSE(manager->Turno());
    // A refusal rests longer than the usual wait.
    tick(5);
    EXPECT_EQ(manager->Estado(), Searching);
    ASSERT_TRUE(runUntil([&] { return manager->Estado() == OfferAvailable; }, 30));

    manager->Aceitar();
    EXPECT_EQ(manager->Estado(), GoingToCompany);
    EXPECT_EQ(KelsaTrabalhos::Trabalhos::Dono(), "Eletricista");
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Alerta aceito. Vá até a Companhia de Energia buscar o carro.");
    manager->Iniciar();
    EXPECT_EQ(manager->Estado(), GoingToCompany) << "only at the company";
    movePlayer({2, 0, 2});
    tick();
    EXPECT_EQ(manager->Estado(), AtCompany);
    manager->Iniciar();
    EXPECT_EQ(manager->Estado(), GoingToPole);
    manager->Cancelar();
    EXPECT_EQ(manager->Estado(), Searching);
    EXPECT_FALSE(KelsaTrabalhos::Trabalhos::Ocupado());
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Turno cancelado.");

    // Unanswered, it is withdrawn after a while.
    manager->m_DuracaoDoAlerta = 6;
    ASSERT_TRUE(runUntil([&] { return manager->Estado() == OfferAvailable; }, 10));
    // The earlier offer had to stand for 10 s under the usual duration; with 6 s set, a wait of 8
    // is enough to see this one withdrawn.
    ASSERT_TRUE(runUntil([&] { return manager->Estado() == Searching; }, 8));
}

TEST_F(ElectricianTest, AtThePointBesideTheCompanyOnePressStartsTheShift) {
    start([] { put("EletricistaPoint", {3, 0, 3}); });
    town({300, 600});
    const Ref<EletricistaManager> manager = job();
    movePlayer({3, 0, 3});
    tick();
    // No alert and no acceptance come first: from Searching, the press takes the lock and goes
    // straight to GoingToPole.
    press("INICIAR TRABALHO");
    EXPECT_EQ(manager->Estado(), GoingToPole);
    EXPECT_EQ(KelsaTrabalhos::Trabalhos::Dono(), "Eletricista");
}

TEST_F(ElectricianTest, AnAlertOrAShiftThatLosesItsPoleOrCarEndsWithItsReasonLeftToRead) {
    start();
    const Town t = town({300, 600});
    const Ref<EletricistaManager> manager = job();
    movePlayer({2, 0, 2});
    manager->m_EsperaMinimaDoAlerta = manager->m_EsperaMaximaDoAlerta = 1;
    manager->FicarOffline();
    manager->FicarOnline();
    const int before = KelsaEconomia::Carteira::Centavos();

    ASSERT_TRUE(runUntil([&] { return manager->Estado() == OfferAvailable; }, 5));
    // Two poles make two calls, so the pole put to sleep is surely in the offered shift. Aceitar
    // finds the shift no longer valid, and the job goes back to Searching with the lock free.
    t.poles[1]->object()->setActive(false);
    manager->Aceitar();
    EXPECT_EQ(manager->Estado(), Searching);
    EXPECT_FALSE(KelsaTrabalhos::Trabalhos::Ocupado());
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Esse alerta não está mais disponível.");
    t.poles[1]->object()->setActive(true);

    ASSERT_TRUE(runUntil([&] { return manager->Estado() == OfferAvailable; }, 5));
    manager->Aceitar();
    tick();
    manager->Iniciar();
    ASSERT_EQ(manager->Estado(), GoingToPole);
    // The loss is noticed as time runs, with no button pressed. The reason is held on screen so
    // that the return to Searching does not wipe it, and nothing is paid.
    destroyNow(t.car->object());
    tick();
    EXPECT_EQ(manager->Estado(), Searching);
    EXPECT_FALSE(KelsaTrabalhos::Trabalhos::Ocupado());
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Esse turno não está mais disponível.");
    EXPECT_TRUE(AvisoDeAcao::Segurando());
    EXPECT_EQ(KelsaEconomia::Carteira::Centavos(), before);
}

TEST_F(ElectricianTest, TheWayToAPoleEndsInTheStreetBesideIt) {
    // The poles stand on the pavement, their ladders' feet 3.5 m off the lane: a line that ended there led the car up
    // the kerb. It ends in the street beside the pole, within the car's reach; with no street near, at the pole.
    start([] { lane({-50, 0, -3.5f}, {1000, 0, -3.5f}); });
    const Town t = town({300, 600, 900});
    const Ref<EletricistaManager> manager = job();
    // As the call is given; once he is on foot the waypoint follows the car instead.
    ASSERT_TRUE(shiftFromTheCompany(*manager));
    const Ref<PosteDeEnergia> current = manager->PosteAtual();
    ASSERT_TRUE(current);
    const Vec3 foot = current->PosicaoNoChao();
    EXPECT_NEAR(KelsaTrabalhos::Navegador::Alvo().z, -3.5f, 0.01f);
    EXPECT_NEAR(KelsaTrabalhos::Navegador::Alvo().x, foot.x, 0.01f);
    // At z 60 the pole is 63.5 m from the lane, too far to count as near, so the stop is its own
    // foot.
    const Ref<PosteDeEnergia> far = pole("Poste (9)", {300, 0, 60});
    EXPECT_EQ(EletricistaManager::ParadaNoPoste(*far), far->PosicaoNoChao());
}

TEST_F(ElectricianTest, ThePolesWorkRunsFromTheRoofToTheTopAndBackAndPaysOnlyAtTheCompany) {
    start();
    const Town t = town({300, 600, 900});
    const Ref<EletricistaManager> manager = job();
    manager->m_Logar = true;
    ASSERT_TRUE(shiftFromTheCompany(*manager));
    const int before = KelsaEconomia::Carteira::Centavos();
    const Ref<PainelDeEnergia> panel = PainelDeEnergia::Instancia();
    ASSERT_TRUE(panel);
    const Ref<SceneObject> roof = t.car->EscadaNoTeto();

    int expected = 0;
    // The first pole is worked twice: the ladder is forgotten once, and then the call is done in
    // full.
    bool forgotten = false;
    for (int call = 0; call < 3; ++call) {
        const Ref<PosteDeEnergia> pole = manager->PosteAtual();
        ASSERT_TRUE(pole);
        const Vec3 foot = pole->PontoDaEscada();
        // Parked by the pole.
        t.car->transform()->setPosition(foot + Vec3{4, 0, 6});
        tick();
        ASSERT_EQ(manager->Estado(), AtPole);
        // The street around the pole is kept clear of traffic while he works there.
        const auto zone = Find::first<KelsaVeiculos::ZonaSemTrafego>();
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->Raio(), 40);
        EXPECT_TRUE(isNear(zone->transform()->position(), pole->PosicaoNoChao(), 0.01f));
        movePlayer(t.car->PontoDaEscada());
        tick();
        ASSERT_EQ(manager->Estado(), AtLadderRack);
        manager->PegarEscada();
        tick(0.8);
        ASSERT_EQ(manager->Estado(), CarryingLadder);
        EXPECT_FALSE(roof->activeSelf());
        movePlayer(foot);
        tick();
        ASSERT_EQ(manager->Estado(), LadderPlaced);
        EXPECT_TRUE(pole->Escada()->activeSelf());

        if (!std::exchange(forgotten, true)) {
            // Near enough, the car may move; beyond 2.025 times the radius the ladder goes back on the roof.
            t.car->transform()->setPosition(foot + Vec3{0, 0, 28});
            tick();
            EXPECT_EQ(manager->Estado(), LadderPlaced);
            t.car->transform()->setPosition(foot + Vec3{0, 0, 28.6f});
            tick();
            EXPECT_EQ(manager->Estado(), GoingToPole);
            EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Você esqueceu a escada! Ela foi guardada no carro.");
            EXPECT_TRUE(roof->activeSelf());
            EXPECT_FALSE(pole->Escada()->activeSelf());
            // Undoes the loop's step so the same call starts over, since the shift still waits at
            // this pole.
            --call;
            continue;
        }

        EletricistaTeste::Subiu(*manager);
        ASSERT_EQ(manager->Estado(), AtTop);
        ASSERT_TRUE(panel->Aberto());
        EXPECT_EQ(panel->m_Titulo->text(), "Poste - " + manager->ChamadoAtual()->Endereco);
        EXPECT_EQ(panel->m_Status->text(), "") << "a new pole's panel starts with no news";
        // None on the first pole, one on the second, three on the third.
        const int errors = call == 1 ? 1 : call == 2 ? 3 : 0;
        // Each round joins the wires that are still loose by matching colour, then picks the fuse
        // next to the right one, wrapping at the end, so the fuse is what makes the test fail. A
        // wire or wrong fuse already in place is left alone, so the loop works whether or not a
        // failed test keeps them.
        for (int e = 0; e < errors; ++e) {
            for (int i = 0; i < PainelDeEnergia::Fios; ++i) {
                if (panel->TerminalDoFio(i) >= 0) continue;
                panel->m_Fios[size_t(i)]->click();
                for (int j = 0; j < PainelDeEnergia::Terminais; ++j)
                    if (panel->CorDoTerminal(j) == i) panel->m_Terminais[size_t(j)]->click();
            }
            const int wrong = (panel->FusivelCerto() + 1) % PainelDeEnergia::Fusiveis;
            if (panel->FusivelEscolhido() != wrong) panel->m_Fusiveis[size_t(wrong)]->click();
            panel->m_BotaoTestar->click();
        }
        for (int i = 0; i < PainelDeEnergia::Fios; ++i) {
            if (panel->TerminalDoFio(i) >= 0) continue;
            panel->m_Fios[size_t(i)]->click();
            for (int j = 0; j < PainelDeEnergia::Terminais; ++j)
                if (panel->CorDoTerminal(j) == i) panel->m_Terminais[size_t(j)]->click();
        }
        panel->m_Fusiveis[size_t(panel->FusivelCerto())]->click();
        panel->m_BotaoTestar->click();
        // Worked out from a copy of the call with the errors made here, before the panel is
        // closed, so the panel's own count is checked against it.
        const int pay = [&] {
            ChamadoDeEnergia c = *manager->ChamadoAtual();
            c.Erros = errors;
            return c.CentavosComDesconto();
        }();
        panel->m_BotaoConcluir->click();
        EXPECT_TRUE(manager->PainelResolvido());
        EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Energia religada. " + KelsaEconomia::Carteira::Formatar(pay) +
                                                    " a receber" +
                                                    (errors == 0   ? "."
                                                     : errors == 1 ? " (1 erro no painel)."
                                                                   : " (3 erros no painel)."));
        expected += pay;
        EletricistaTeste::Desceu(*manager);
        ASSERT_EQ(manager->Estado(), ReturningLadder);
        frame();
        EXPECT_FALSE(Find::first<KelsaVeiculos::ZonaSemTrafego>()) << "the street is given back once he is down";
        movePlayer(t.car->PontoDaEscada());
        tick(3);
        manager->GuardarEscada();
        tick(0.8);
        EXPECT_TRUE(roof->activeSelf());
        // The third pole sends the car home instead of to a next pole; the ladder must be back on
        // the roof first.
        ASSERT_EQ(manager->Estado(), call < 2 ? GoingToPole : ReturningCar);
        EXPECT_EQ(manager->Turno()->Feitos(), call + 1);
    }
    // No pay away from the company, however long.
    tick(2);
    EXPECT_EQ(KelsaEconomia::Carteira::Centavos(), before);
    // Just the car is moved, and the shift completes and pays by where the car stands; the player
    // was left at the last pole.
    t.car->transform()->setPosition({3, 0, 3});
    tick();
    EXPECT_EQ(manager->Estado(), Completed);
    EXPECT_EQ(KelsaEconomia::Carteira::Centavos(), before + expected);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Turno concluído. 3 de 3 postes religados: " +
                                                KelsaEconomia::Carteira::Formatar(expected) + " no total.");
    EXPECT_EQ(KelsaTrabalhos::Trabalhos::Dono(), "Eletricista") << "held until the job searches again";
    manager->Cancelar();
    EXPECT_EQ(manager->Estado(), Completed) << "a paid shift cannot be cancelled";
    // Completed lasts about 3 s; the balance is read again after it to show that the pay does not
    // come twice.
    tick(3.2);
    EXPECT_EQ(manager->Estado(), Searching);
    EXPECT_FALSE(KelsaTrabalhos::Trabalhos::Ocupado());
    EXPECT_EQ(KelsaEconomia::Carteira::Centavos(), before + expected);
    EXPECT_EQ(EletricistaManager::Ficha().Avaliacao(), 5.0f) << "no cancellation counted";
}

} // namespace
