/*
 * Checks where the workshop's point lands on the map, what it does to the HUD, and when it opens,
 * refuses or closes. The tests run in an empty city with hand-made ground, in the real town with
 * vehicles parked at the point, or in a yard with one spawned car. All of them go through the
 * single Vadarez instance. Opening on a car takes its control away and closing gives it back, so
 * several tests read that flag before and after. A refusal leaves the workshop shut and shows a
 * notice to the player.
 */
#include "game/workshop/Vadarez.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Find.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/car/CarTest.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/TelaDeConclusao.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/ReboqueControle.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/car/ConfiguracaoDoCarro.h"
#include "game/workshop/screen/PainelDaVadarez.h"
#include "support/GameTest.h"

namespace {

using KelsaVadarez::Vadarez;

class VadarezTest : public GameTest {
protected:
    // The box is 0.2 thick around its centre, so its top lies 0.1 above centro: 4.9 gives ground
    // at 5.0. With solta it gets a body, kinematic so that it stays in place.
    static void caixa(std::string nome, Vec3 centro, bool solta) {
        const Ref<SceneObject> objeto = SceneObject::create(std::move(nome));
        objeto->transform()->setPosition(centro);
        objeto->add<BoxCollider>()->setSize({40, 0.2f, 40});
        if (solta) objeto->add<RigidBody>()->setKinematic(true);
    }
};

TEST_F(VadarezTest, WithoutAMarkerThePointDropsToTheStaticGroundNearestToItsHeight) {
    startInEmptyCity([] {
        caixa("Chao baixo", {352, 0.9f, 578}, false);
        caixa("Laje", {352, 4.9f, 578}, false); // top at 5.0, 1 m above the default
        caixa("Carro", {352, 3.9f, 578}, true); // a body is never ground
        caixa("Telhado", {352, 7.4f, 578}, false);
    });
    frame(2);
    Vec3 ponto;
    // The default height is 4. The tops lie at 1.0, 5.0 and 7.5, which are 3, 1 and 3.5 away, so
    // the slab wins. The car's top, at exactly 4.0, would be nearest if bodies counted. Only the
    // height changes; x and z keep their default.
    ASSERT_TRUE(Vadarez::PontoNoMapa(ponto));
    EXPECT_TRUE(isNear(ponto, {352, 5, 578.3f}, 1e-3f));
    takeLog(LogLevel::Info, "a cobertura do posto");
}

TEST_F(VadarezTest, AnObjectNamedForTheWorkshopGivesThePointAndNoGroundLeavesTheDefault) {
    startInEmptyCity();
    frame(2);
    Vec3 ponto;
    ASSERT_TRUE(Vadarez::PontoNoMapa(ponto));
    EXPECT_TRUE(isNear(ponto, {352, 4, 578.3f}, 1e-3f));

    SceneObject::create("Ponto da Vadarez")->transform()->setPosition({10, 2, 30});
    // The marker was made after the scene had loaded, so the load handler is called by hand to
    // make the service look again.
    Vadarez::AoCarregarCena({}, LoadMode::Replace);
    frame();
    ASSERT_TRUE(Vadarez::PontoNoMapa(ponto));
    // A marker's position is taken as it stands, height included.
    EXPECT_TRUE(isNear(ponto, {10, 2, 30}));
    EXPECT_EQ(takeLog(LogLevel::Info, "ponto da oficina: 'Ponto da Vadarez' em (10.0, 2.0, 30.0)."), 1);
}

TEST_F(VadarezTest, HidingTheHudLeavesWhatItsOwnerHidAndTakesBackWhatItAdded) {
    startInEmptyCity();
    frame();
    // Four cases: a HUD with no group, one its owner has already made transparent, one with a
    // visible group of its own, and a canvas that is not among those hidden. The lower-case name
    // is matched as well.
    const Ref<Canvas> carro = ui::overlay("HUD do Carro");
    const Ref<Canvas> controles = ui::overlay("Canvas Controles");
    const Ref<UiGroup> apagado = controles->object()->add<UiGroup>();
    apagado->setOpacity(0);
    const Ref<Canvas> manobras = ui::overlay("canvas das manobras");
    const Ref<UiGroup> proprio = manobras->object()->add<UiGroup>();
    const Ref<Canvas> outro = ui::overlay("Canvas Pause");

    const Ref<Vadarez> vadarez = Vadarez::Instancia();
    ASSERT_TRUE(vadarez);
    vadarez->EsconderOHud(true);
    // Where there was no group, one is added to hide the canvas and block its touches.
    ASSERT_TRUE(carro->get<UiGroup>());
    EXPECT_EQ(carro->get<UiGroup>()->opacity(), 0);
    EXPECT_FALSE(carro->get<UiGroup>()->touchable());
    EXPECT_EQ(proprio->opacity(), 0);
    EXPECT_FALSE(proprio->interactable());
    EXPECT_FALSE(outro->get<UiGroup>());

    vadarez->EsconderOHud(false);
    frame();
    // The added group is gone again, the one its owner hid stays at 0, and the visible one gets
    // back its opacity and its input. Setting every group to 1 would show controls that their
    // owner had hidden.
    EXPECT_FALSE(carro->get<UiGroup>());
    EXPECT_EQ(apagado->opacity(), 0);
    EXPECT_EQ(proprio->opacity(), 1);
    EXPECT_TRUE(proprio->interactable() && proprio->touchable());
}

} // namespace

namespace {

/// The real town, with vehicles parked at the workshop's point as the garage parks them.
class VadarezNaCidade : public GameTest {
protected:
    static Ref<SceneObject> estacionar(std::string_view id, Vec3 onde) {
        const Ref<KelsaVeiculos::GaragemDoJogador> garagem = KelsaVeiculos::GaragemDoJogador::Instancia();
        // The id must be one that the catalogue knows, because its entry is used straight away.
        const KelsaVeiculos::GaragemDoJogador::Veiculo* v = garagem->Catalogo()->Achar(id);
        // The garage's height for this vehicle is added, so onde is the point on the ground and
        // not the vehicle's origin.
        const Pose lugar{onde + Vec3::up() * garagem->AlturaSobreOChao(*v), Quat::identity()};
        return KelsaVeiculos::GaragemDoJogador::Nascer(*v, KelsaVeiculos::CatalogoDeVeiculos::CarregarModelo(id),
                                                       lugar);
    }
    /// In the city, the workshop's point with a car parked beside it; none without the workshop.
    Ref<SceneObject> carroAoLadoDoPonto() {
        startInCity();
        run(1);
        const Ref<Vadarez> vadarez = Vadarez::Instancia();
        return vadarez ? estacionar("vizoduvo", vadarez->Ponto() + Vec3(-2.5f, 0, 0)) : nullptr;
    }
    // Taps the centre of the element's screen rectangle. The finger stays down for one frame so
    // that the press is seen before the release, and two more frames let the tap take effect.
    static void tocar(const Ref<SceneObject>& alvo) {
        const Vec2 onde = alvo->get<UiRect>()->screenRect().center();
        SimulatedInput::fingerDown(1, onde);
        frame();
        SimulatedInput::fingerUp(1, onde);
        frame(2);
    }
};

// A celebration steps aside for the workshop opened over it, and shows the rest of its time once it closes.
TEST_F(VadarezNaCidade, ACelebrationGivesWayToTheWorkshopOpenedOverIt) {
    const Ref<SceneObject> carro = carroAoLadoDoPonto();
    ASSERT_TRUE(carro);
    const Ref<Vadarez> vadarez = Vadarez::Instancia();
    run(1.5);
    const auto titulo = [] {
        // The title is looked for among all labels and must be visible, since a hidden celebration
        // may still keep its text.
        return std::ranges::any_of(Find::all<Label>(), [](const Ref<Label>& texto) {
            return texto->isVisible() && texto->shownText() == "MISSÃO CONCLUÍDA";
        });
    };
    KelsaTrabalhos::TelaDeConclusao::MostrarComSom("MISSÃO CONCLUÍDA", "A MOTO DO VOZOZU ROVO", "", nullptr,
                                                   std::nullopt);
    // The title must be showing before the workshop opens; otherwise its absence afterwards would
    // prove nothing.
    run(1.2);
    ASSERT_TRUE(titulo());
    ASSERT_TRUE(vadarez->Abrir(carro->get<Vekt_CarController>().get()));
    run(0.2);
    EXPECT_FALSE(titulo());
    vadarez->Fechar();
    run(0.3);
    EXPECT_TRUE(titulo());
}

TEST_F(VadarezNaCidade, TheRoundButtonOpensOnTheVehicleNearerThePlayerAndClosingGivesTheCarItsControlBack) {
    startInCity();
    run(1);
    const Ref<Vadarez> vadarez = Vadarez::Instancia();
    ASSERT_TRUE(vadarez);
    const Vec3 ponto = vadarez->Ponto();
    const Ref<SceneObject> carro = estacionar("vizoduvo", ponto + Vec3(-2.5f, 0, 0));
    const Ref<SceneObject> moto = estacionar("XRE", ponto + Vec3(3, 0, 0));
    run(1.5);
    const Ref<Vekt_CarController> controle = carro->get<Vekt_CarController>();
    ASSERT_TRUE(controle);
    // Kept as found, because closing must restore the earlier value and not simply switch control
    // on.
    const bool controleAntes = controle->canControl;

    onfoot::CharacterMotor& jogador = Find::first<KelsaBikeIntegration::BikeDrive>()->Locomocao();
    // The bike stands at +3 and the car at -2.5. From 4.5 the player is 1.5 from the bike and 7
    // from the car along x; from -4.5 he is 7.5 from the bike and 2 from the car. Both choices are
    // made without moving either vehicle.
    for (const auto& [x, espera] : {std::pair{4.5f, "bike"}, std::pair{-4.5f, "car"}}) {
        SCOPED_TRACE(espera);
        jogador.place(ponto + Vec3(x, 0.3f, 2), Quat::identity());
        run(0.5);
        // Every state of the service hides the round button each frame; held still, it shows.
        vadarez->setEnabled(false);
        vadarez->Painel()->MostrarBotao(true);
        frame();
        tocar(vadarez->Painel()->BotaoVadarez());
        // The service must be running again before the checks. The tap has already reached the
        // panel's button while it was held.
        vadarez->setEnabled(true);
        ASSERT_TRUE(Vadarez::Aberta());
        EXPECT_EQ(vadarez->Moto() != nullptr, std::string_view(espera) == "bike");
        // When the bike was chosen there is no workshop car, so the control of the parked car is
        // not checked.
        if (vadarez->Carro()) {
            EXPECT_FALSE(controle->canControl);
        }
        vadarez->Fechar();
        EXPECT_FALSE(Vadarez::Aberta());
        EXPECT_EQ(controle->canControl, controleAntes);
        run(0.5);
    }
    (void)moto;
}

TEST_F(VadarezNaCidade, ACarWhoseWheelsAreNotReadyAsksToWaitAndStaysShut) {
    const Ref<SceneObject> carro = carroAoLadoDoPonto();
    ASSERT_TRUE(carro);
    const Ref<Vadarez> vadarez = Vadarez::Instancia();
    run(0.5);
    const Ref<Vekt_CarController> controle = carro->get<Vekt_CarController>();
    ASSERT_TRUE(controle);
    // Wheels the workshop cannot hold yet: nothing to fit its modular wheels to.
    for (const Ref<Vekt_WheelCollider>& roda : carro->getAllInChildren<Vekt_WheelCollider>(Inactive::Include))
        roda->setEnabled(false);
    // Read after the wheels are disabled, so that the comparison covers the refused opening alone.
    const bool controleAntes = controle->canControl;
    EXPECT_FALSE(vadarez->Abrir(controle.get()));
    EXPECT_FALSE(Vadarez::Aberta());
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "Um instante: o carro ainda esta sendo preparado.");
    EXPECT_EQ(controle->canControl, controleAntes);
}

TEST_F(VadarezNaCidade, ACarTowingATrailerIsSentAwayUntilTheTrailerIsLeftBehind) {
    startInCity();
    run(1);
    const Ref<Vadarez> vadarez = Vadarez::Instancia();
    ASSERT_TRUE(vadarez);
    const Ref<SceneObject> carro = estacionar("monsterb", vadarez->Ponto() + Vec3(-2.5f, 0, 0));
    run(1.5);
    const Ref<Vekt_CarController> controle = carro->get<Vekt_CarController>();
    ASSERT_TRUE(controle);
    // The trailer is placed 7 m behind the car and turned the same way.
    const Ref<SceneObject> modelo =
        clone(Resources::loadTemplate("Carretinhas/farmtr1"),
              carro->transform()->position() - carro->transform()->forward() * 7, carro->transform()->rotation());
    run(1.2);
    const Ref<KelsaReboque::CarretinhaAvulsa> carretinha = modelo->get<KelsaReboque::CarretinhaAvulsa>();
    std::optional<std::string> motivo;
    // The coupling is given the position of the car's own hitch, so distance is no obstacle.
    ASSERT_TRUE(carretinha->Engatar(
        controle, KelsaReboque::ReboqueControle::Instancia()->EngateDoCarro(*controle)->position(), motivo));

    EXPECT_FALSE(vadarez->Abrir(controle.get()));
    EXPECT_FALSE(Vadarez::Aberta());
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "Solte a carretinha antes de entrar na oficina.");
    takeLog(LogLevel::Info, "engate criado no meio do para-choque traseiro.");

    // The same car is accepted once the trailer is released, which shows that the trailer was the
    // reason for the refusal.
    carretinha->Soltar();
    KelsaTrabalhos::AvisoDeAcao::Limpar();
    EXPECT_TRUE(vadarez->Abrir(controle.get()));
    EXPECT_TRUE(Vadarez::Aberta());
}

} // namespace

namespace {

using KelsaVadarez::ConfiguracaoDoCarro;
using KelsaVadarez::TuningDoCarro;

// Gives the tests one spawned car at a time, without the town.
class VadarezNoPatio : public CarTest {};

TEST_F(VadarezNoPatio, ACarThatComesWithASavedLookIsDressedByTheServiceAlone) {
    spawn("journey");
    EXPECT_FALSE(car->get<TuningDoCarro>()) << "a stock car is left as it is";
    destroyNow(car->object().get());

    // Saved under the car's id before the car is spawned, because the look is read when the car
    // appears. The test adds no tuning component itself; finding one shows that the service did.
    ConfiguracaoDoCarro salva;
    salva.Altura = -0.05f;
    salva.Salvar("sabre");
    spawn("sabre");
    const Ref<TuningDoCarro> tuning = car->get<TuningDoCarro>();
    ASSERT_TRUE(tuning);
    // The tuning is not ready at once, so up to 2 s are allowed before its values are read.
    EXPECT_TRUE(runUntil([&] { return tuning->Pronto(); }, 2));
    EXPECT_FLOAT_EQ(tuning->Config.Altura, -0.05f);
    takeLog(LogLevel::Info, "configuracao da oficina reaplicada");
}

} // namespace

namespace {

TEST_F(VadarezNoPatio, ADriverOnThePointIsAskedToGetOffOnlyAt8KmhOrLess) {
    spawn("sabre");
    // The marker is put where the car already stands, which brings the point to the car without
    // driving it there.
    SceneObject::create("Ponto da Vadarez")->transform()->setPosition(car->transform()->position());
    Vadarez::AoCarregarCena({}, LoadMode::Replace);
    const Ref<RigidBody> corpo = car->get<RigidBody>();
    ASSERT_TRUE(corpo);
    run(2.5); // the car package's manager is looked for every 2 s until it is found
    ASSERT_TRUE(KelsaVeiculos::Frota::GerenteVkt());
    // 8 km/h is still asked and 9 is not, so the limit itself is included. Ending at 0 shows that
    // the request comes back after it was withdrawn.
    for (const auto& [kmh, pede] : {std::pair{8.f, true}, std::pair{9.f, false}, std::pair{0.f, true}}) {
        SCOPED_TRACE(kmh);
        // Held at that speed for a third of a second, which keeps it within the point's 6 m.
        for (int i = 0; i < 20; ++i) {
            // The speed is set again each frame so that friction and brakes do not lower it. At 8
            // km/h, 2.22 m/s, the car covers about 0.74 m in the 20 frames, and at 9 km/h about
            // 0.83 m.
            corpo->setVelocity(car->transform()->forward() * (kmh / 3.6f));
            frame();
        }
        EXPECT_EQ(KelsaTrabalhos::AcaoNoLugar::EDaTela(Vadarez::Instancia().get()), pede);
    }
    // Asked to open while he sits at the wheel, it stays shut.
    Vadarez::Instancia()->PedirAbrir();
    EXPECT_FALSE(Vadarez::Aberta());
}

} // namespace
