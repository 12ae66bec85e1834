/*
 * Runs the dyno in a small physics yard, from finding its machine to printing the result. The dyno
 * is one long-lived object that searches the scene for a machine and its roller, then moves
 * through states: away, ready, settling, armed, running, coasting down, result. The fixtures
 * follow that order, since each step needs the one before: the roller must be found before the
 * wheel can be set on it, and the bike must be settled before a run. While it holds a bike, the
 * dyno borrows its constraints, its throttle and its engine's rpm, so the tests check that each is
 * given back. Finished runs are stored under the bike's name and read back from there.
 */
#include "game/bike/rider/RidingYard.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Label.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/tuning/Dinamometro.h"
#include "game/bike/tuning/TelaDoDinamometro.h"
#include "game/boot/Pausa.h"
#include "game/boot/language/Idioma.h"

namespace {

using KelsaBikeIntegration::DadosDoDinamometro;
using KelsaBikeIntegration::Dinamometro;
using KelsaBikeIntegration::RemapDaMoto;
using Estado = Dinamometro::Estado;

/// The yard with a dyno machine: its roller lies across +z at `k_Rolo`, with its top level with the ground.
class DinamometroTest : public RidingYard {
protected:
    // Half the roller's 0.4332 thickness below the ground, which puts its top at height 0.
    static constexpr Vec3 k_Rolo{0, -0.2166f, 0};

    DinamometroTest() { dino = Dinamometro::Instancia(); }

    /// A machine and its roller under one parent; the roller's z is its axis, along x here.
    Ref<SceneObject> buildMachine(std::string_view nome = "DinamometroMoto") {
        // The shared parent matters: the dyno looks for the roller among the machine's siblings.
        const Ref<SceneObject> oficina = SceneObject::create("Oficina");
        const Ref<SceneObject> maquina = SceneObject::create(std::string(nome), oficina.get());
        maquina->transform()->setPosition({0, 1, 3});
        MeshRenderer::addTo(*maquina, primitives::cube(), {Material::lit("Maquina", Color::grey(0.3f))});
        addRoller(*oficina, k_Rolo);
        return oficina;
    }

    static Ref<SceneObject> addRoller(SceneObject& pai, Vec3 onde) {
        const Ref<SceneObject> rolo = SceneObject::create("Cylinder", &pai);
        // Looking along +x turns the roller's own z, its axis, across the bike's way.
        rolo->transform()->setPose(onde, Quat::look(Vec3::right()));
        // The first two scales are the diameter, so the radius is 0.2166; the third is the length,
        // 1.3.
        rolo->transform()->setLocalScale({0.4332f, 0.4332f, 1.3f});
        MeshRenderer::addTo(*rolo, primitives::cube(), {Material::lit("Rolo", Color::grey(0.7f))});
        return rolo;
    }

    /// Rides on with the engine running and stands the rear wheel over the roller.
    void rideOntoTheRoller() {
        // The roller's top is known only after the search has found the machine, hence the wait
        // before the wheel is moved there.
        getOn();
        ASSERT_TRUE(runUntil([&] { return dino->AcharAMaquina(); }, 6));
        moveRearWheelTo(dino->TopoDoRolo());
    }

    void moveRearWheelTo(Vec3 ponto) {
        // Shifts the whole body by the distance the rear wheel lacks. The height is left alone,
        // and 0.3 s let the dyno notice the new place.
        const Vec3 roda = controller().bikeReferences.RearWheel->position();
        const Ref<RigidBody> corpo = bike->get<RigidBody>();
        corpo->setPosition(corpo->position() + Vec3{ponto.x - roda.x, 0, ponto.z - roda.z});
        run(0.3);
    }

    Ref<Dinamometro> dino;
};

TEST_F(DinamometroTest, FindsTheNearestRollerAmongTheMachinesSiblingsAndPreparesItOnce) {
    ASSERT_TRUE(dino);
    const Ref<SceneObject> oficina = buildMachine();
    // Elsewhere in the scene and nearer the machine, but not beside it.
    const Ref<SceneObject> outro = SceneObject::create("Outro lugar");
    // Half a metre from the machine, while the right roller is about 3.2 m away: a search by
    // distance over the whole scene would choose this one.
    addRoller(*outro, {0, 1, 2.5f});
    ASSERT_TRUE(runUntil([&] { return dino->AcharAMaquina(); }, 6));
    EXPECT_EQ(dino->Rolo()->parent()->object(), oficina);
    EXPECT_NEAR(dino->RaioDoRolo(), 0.2166f, 1e-4f);
    EXPECT_NEAR(dino->ComprimentoDoRolo(), 1.3f, 1e-4f);

    const Ref<Transform> apoio = oficina->transform()->find("Apoio do Rolo (dino)");
    ASSERT_TRUE(apoio);
    const Ref<BoxCollider> caixa = apoio->get<BoxCollider>();
    // The box's centre plus half its height is its upper face.
    EXPECT_NEAR(apoio->position().y + caixa->size().y / 2, dino->TopoDoRolo().y, 1e-4f)
        << "the wheel rests on a flat top level with the roller";
    EXPECT_TRUE(dino->Rolo()->find("Listra do Rolo (dino)"));
    run(6);
    EXPECT_EQ(oficina->getAllInChildren<BoxCollider>().size(), 1u) << "made once";
}

TEST_F(DinamometroTest, SearchesTwelveTimesAtMostAndAgainAfterASceneLoad) {
    ASSERT_TRUE(dino);
    // Time for all twelve tries and a second more; giving up is logged once, not at each try.
    run(12 * Dinamometro::k_EntreProcuras + 1);
    EXPECT_EQ(takeLog(LogLevel::Warning, "depois de 12 tentativas"), 1);
    // A machine that turns up after the last try stays unfound until a scene load starts the count
    // again.
    buildMachine();
    run(Dinamometro::k_EntreProcuras + 1);
    EXPECT_FALSE(dino->AcharAMaquina()) << "given up";

    // Each city entry is a new scene with a machine of its own.
    startInEmptyCity();
    ASSERT_EQ(Dinamometro::Instancia(), dino) << "the dyno lives across scene loads";
    buildMachine();
    EXPECT_TRUE(runUntil([&] { return dino->AcharAMaquina(); }, Dinamometro::k_EntreProcuras + 1));
}

TEST_F(DinamometroTest, SettlesTheBikeHoldsItAndLetsItGoOnLeaving) {
    buildMachine();
    rideOntoTheRoller();
    ASSERT_EQ(dino->EstadoAtual(), Estado::Pronto);
    const Ref<RigidBody> corpo = bike->get<RigidBody>();
    // Kept from before the hold, to compare with after leaving.
    const Freeze antes = corpo->frozen();

    dino->PedirPassada();
    EXPECT_EQ(dino->EstadoAtual(), Estado::Ajustando);
    EXPECT_TRUE(dino->PrendendoAMoto());
    EXPECT_FALSE(controller().canAccelerate);
    EXPECT_EQ(corpo->frozen(), Freeze::All);
    // Settling is still going on after 0.6 s and is over by 0.9 s.
    run(0.6);
    EXPECT_EQ(dino->EstadoAtual(), Estado::Ajustando);
    run(0.3);
    EXPECT_EQ(dino->EstadoAtual(), Estado::Armada);
    EXPECT_TRUE(dino->NoRolo(bike->Controlador()));
    // If a second request saved the constraints again, it would save the fully frozen ones, and
    // leaving would then never free the bike.
    dino->PedirPassada(); // twice holds and releases nothing twice
    run(1);

    dino->Sair();
    EXPECT_EQ(dino->EstadoAtual(), Estado::Longe);
    EXPECT_EQ(corpo->frozen(), antes) << "the constraints it had before the first hold";
    EXPECT_TRUE(controller().canAccelerate);
    run(0.5);
    EXPECT_EQ(dino->EstadoAtual(), Estado::Longe) << "dismissed while it stays on the roller";

    // Two metres back is off the roller, and the pause inside the helper lets the dyno see the
    // wheel gone before it returns.
    moveRearWheelTo(dino->TopoDoRolo() + Vec3::back() * 2);
    moveRearWheelTo(dino->TopoDoRolo());
    EXPECT_EQ(dino->EstadoAtual(), Estado::Pronto) << "riding off and on again opens it";

    // A pause closes the dyno only for as long as it lasts: unlike `Sair`, it needs no riding off
    // and on.
    KelsaControles::Pausa::Pausar();
    frame(2);
    EXPECT_EQ(dino->EstadoAtual(), Estado::Longe);
    KelsaControles::Pausa::Despausar();
    frame(2);
    EXPECT_EQ(dino->EstadoAtual(), Estado::Pronto);
}

TEST_F(DinamometroTest, NeedsTheEngineRunningToSettleTheBike) {
    buildMachine();
    rideOntoTheRoller();
    bike->IgnicaoAtiva()->Desligar(false);
    run(0.5);
    // The request is refused, and the dyno stays ready instead of starting to settle.
    dino->PedirPassada();
    EXPECT_EQ(dino->EstadoAtual(), Estado::Pronto);
}

TEST_F(DinamometroTest, SetsOnlyAWheelWithin90CentimetresOntoTheRoller) {
    buildMachine();
    rideOntoTheRoller();
    // One centimetre to each side of the 0.9 m limit.
    for (const auto& [metros, movida] : {std::pair{0.89f, true}, {0.91f, false}}) {
        SCOPED_TRACE(metros);
        const Vec3 alvo = dino->TopoDoRolo();
        moveRearWheelTo(alvo + Vec3::back() * metros);
        // A single physics step is enough to place the wheel when the last argument is true.
        dino->AjustarNoRolo(false, Time::physicsStep(), true);
        const Vec3 roda = controller().bikeReferences.RearWheel->position();
        // Only the distance on the ground plane counts; the wheel's height above the roller's top
        // is left out.
        EXPECT_EQ(Vec2(roda.x - alvo.x, roda.z - alvo.z).length() < 0.01f, movida);
    }
}

TEST_F(DinamometroTest, TurnsABikeThatComesAtAnAngleSquareAt270DegreesASecond) {
    buildMachine();
    rideOntoTheRoller();
    const Ref<Transform> virado = controller().bikeReferences.Rotator;
    virado->setRotation(Quat::euler(0, 30, 0));
    // 0.1 s at 270° a second turns 27 of the 30 degrees and leaves 3.
    dino->AjustarNoRolo(false, 0.1f, false);
    EXPECT_NEAR(angle(virado->rotation(), Quat::identity()), 3, 0.2f);
    // A whole second would allow far more than the 3° that remain, so this shows that the turn
    // stops at the square position without going past it.
    dino->AjustarNoRolo(false, 1, false);
    EXPECT_NEAR(angle(virado->rotation(), Quat::identity()), 0, 0.2f) << "square to the roller, facing the way it came";
}

TEST_F(DinamometroTest, EveryMountRestoresTheBikesRemapAndPopMode) {
    getOn();
    const std::string id = RemapDaMoto::Nome(bike->Controlador());
    // Taken before the remap is stored, as the base for the speed expected after mounting again.
    const float deFabrica = RemapDaMoto::VelocidadeDeFabrica(bike->Controlador());
    DadosDoDinamometro dados;
    dados.Remapada = true;
    dados.Pipoco = 7;
    RemapDaMoto::Salvar(id, dados);

    // The record was written while he was riding; it is the next mount that has to apply it.
    bike->PedirDescer();
    ASSERT_TRUE(reaches(RideState::OnFoot, 5));
    getOn();
    EXPECT_NEAR(controller().bikeSettings.maxSpeed, deFabrica * (1 + RemapDaMoto::GanhoDeVelocidade), 1e-3f)
        << "even with no machine in the scene";
    const auto corte = bike->get<KelsaBikeIntegration::CorteDeGiro>();
    ASSERT_TRUE(corte);
    // The stored number 7 comes back as this mode.
    EXPECT_EQ(corte->pipoco, KelsaBikeIntegration::CorteDeGiro::ModoDePipoco::Rajadao);
}

TEST_F(DinamometroTest, TheGearStaircaseClimbsEachGearFromItsFootToItsTop) {
    buildMachine();
    getOn();
    const float teto = 10000;
    // Each gear takes a fifth of the run. The first climbs from 14% to 58% of the ceiling, and at
    // 0.2 the second starts again from 27%. 0.5 is the middle of the third gear, 0.8 the foot of
    // the fifth at 66%, and 1 its top.
    for (const auto& [fracao, parte] :
         {std::pair{0.f, 0.14f}, {0.1999f, 0.58f}, {0.2f, 0.27f}, {0.5f, 0.595f}, {0.8f, 0.66f}, {1.f, 1.f}}) {
        SCOPED_TRACE(fracao);
        // The rpm does not fall below idle: the 1400 at the start of the run gives way to the idle
        // speed where that is higher. The margin of 5 allows for 0.1999 being just short of the
        // first gear's top.
        EXPECT_NEAR(dino->GiroDaEscada(fracao, teto), std::max(parte * teto, bike->IgnicaoAtiva()->IdleRpm()), 5);
    }
}

/// Rides on, arms the dyno and runs it with the throttle held for that long; returns with the throttle released.
class PassadaTest : public DinamometroTest {
protected:
    // Ends with the bike held and settled, which is what `ComecarPassada` is called on in these
    // tests. One second covers the settling time.
    void arm() {
        buildMachine();
        rideOntoTheRoller();
        dino->PedirPassada();
        ASSERT_TRUE(runUntil([&] { return dino->EstadoAtual() == Estado::Armada; }, 1));
    }

    // The throttle is down for two frames before the run starts, and two more frames after the
    // release let the dyno see it.
    void runFor(double segundos) {
        hold(Key::W);
        frame(2);
        dino->ComecarPassada();
        run(segundos);
        hold(Key::W, false);
        frame(2);
    }
};

TEST_F(PassadaTest, AFullRunClimbsFiveGearsInTenSecondsAndStoresTheFactoryCurve) {
    arm();
    const Ref<KelsaBikeIntegration::LqmBikeEngineSound> som = bike->IgnicaoAtiva();
    hold(Key::W);
    frame(2);
    dino->ComecarPassada();
    EXPECT_EQ(som->donoDoGiro.get(), dino.get()) << "the engine follows the dyno's rpm";
    // Half of the ten seconds, which falls in the third gear's fifth of the run.
    run(5);
    EXPECT_EQ(dino->MarchaDaPassada(), 3);
    EXPECT_GT(dino->VelocidadeVirtual(), 0);
    // 10.2 s in all: progress stops at 1 although the throttle is still held.
    run(5.2);
    EXPECT_FLOAT_EQ(dino->Andado(), 1);
    EXPECT_EQ(dino->MarchaDaPassada(), 5);
    EXPECT_GT(dino->Rpm(), dino->TetoDoGiro() - 600) << "on the limiter";
    hold(Key::W, false);
    frame(2);
    EXPECT_EQ(dino->EstadoAtual(), Estado::Descendo);

    // Read while the bike still coasts down, so the curve is stored at the end of the run and does
    // not wait for the result.
    const DadosDoDinamometro dados = RemapDaMoto::Carregar(dino->NomeDaMoto());
    ASSERT_EQ(dados.CurvaDeFabrica.size(), 90u);
    EXPECT_TRUE(dados.CurvaRemapada.empty());
    EXPECT_GT(dados.PicoDeFabrica, 1);
    // The stored peak is the highest of the curve's 90 points.
    EXPECT_FLOAT_EQ(*std::ranges::max_element(dados.CurvaDeFabrica), dados.PicoDeFabrica);
    EXPECT_GT(dados.TorqueDeFabrica, 1);
    EXPECT_EQ(dados.Marchas, 5);

    ASSERT_TRUE(runUntil([&] { return dino->EstadoAtual() == Estado::Resultado; }, 17)) << "the coast-down ends";
    EXPECT_FALSE(som->donoDoGiro);
    EXPECT_FALSE(dino->PrendendoAMoto());
}

TEST_F(PassadaTest, TheRemapGainsItsFactorsInThePowerMeasured) {
    arm();
    runFor(10.5);
    ASSERT_TRUE(runUntil([&] { return dino->EstadoAtual() == Estado::Resultado; }, 17));
    // The factory run comes first, since the gain is measured against its peak; the remapped run
    // then fills a curve of its own.
    dino->TrocarRemap(true);
    dino->PedirPassada();
    ASSERT_TRUE(runUntil([&] { return dino->EstadoAtual() == Estado::Armada; }, 1));
    runFor(10.5);
    const DadosDoDinamometro dados = RemapDaMoto::Carregar(dino->NomeDaMoto());
    ASSERT_EQ(dados.CurvaRemapada.size(), 90u);
    // 1.18 × 1.04 = 1.2272, so a factory peak of 20 would become about 24.5.
    EXPECT_NEAR(dados.PicoRemapado / dados.PicoDeFabrica, 1.18f * 1.04f, 0.01f);
}

TEST_F(PassadaTest, ReleasingForThreeSecondsEarlyCancelsAndStoresNothing) {
    arm();
    runFor(4);
    // With the two frames in the helper, the throttle has been free for a little over 2 s, still
    // under the three that cancel. The 1.2 s below take it past them.
    run(2);
    EXPECT_EQ(dino->EstadoAtual(), Estado::Passada) << "it waits for the throttle";
    run(1.2);
    EXPECT_NE(dino->EstadoAtual(), Estado::Passada);
    // Four of the ten seconds make no complete run, so no curve is kept.
    EXPECT_TRUE(RemapDaMoto::Carregar(dino->NomeDaMoto()).CurvaDeFabrica.empty());
}

TEST_F(PassadaTest, GettingOffDuringARunCancelsItAndLeavesTheDyno) {
    arm();
    hold(Key::W);
    frame(2);
    dino->ComecarPassada();
    run(2);
    hold(Key::W, false);
    bike->PedirDescer();
    ASSERT_TRUE(reaches(RideState::OnFoot, 5));
    // Getting off leaves the dyno altogether, without a coast-down or a result, and the engine's
    // rpm is given back too.
    EXPECT_EQ(dino->EstadoAtual(), Estado::Longe);
    EXPECT_FALSE(bike->IgnicaoAtiva()->donoDoGiro);
}

TEST_F(PassadaTest, CuttingTheCoastDownOfACompleteRunShortShowsItsResult) {
    arm();
    runFor(10.5);
    ASSERT_EQ(dino->EstadoAtual(), Estado::Descendo);
    dino->PedirPassada(); // "INICIAR" while it coasts down
    // During the coast-down the request starts no new run; it jumps to the result of the one just
    // completed.
    EXPECT_EQ(dino->EstadoAtual(), Estado::Resultado);
    ASSERT_TRUE(dino->Tela());
    EXPECT_EQ(dino->Tela()->Dica()->text(), "PASSADA CONCLUÍDA.");
    EXPECT_NE(dino->Tela()->Placar()->text().find("DE FÁBRICA"), std::string::npos);
    // Identifies the curve that is drawn. Showing the same data again under another hint must
    // leave it unchanged.
    const std::string chave = dino->Tela()->CurvaDesenhada();
    dino->Tela()->Mostrar("", dino->Dados());
    EXPECT_EQ(dino->Tela()->CurvaDesenhada(), chave) << "the graph stays as it was drawn";
}

TEST(TelaDoDinamometro, TheResultLinePrintsTheGainsOwnSign) {
    using KelsaBikeIntegration::TelaDoDinamometro;
    DadosDoDinamometro dados;
    // Two points are the least that count as a measured curve; with fewer, the line asks for a new
    // measurement, as the end of this test shows.
    dados.CurvaDeFabrica = dados.CurvaRemapada = {1, 2};
    dados.PicoDeFabrica = 20;
    dados.TorqueDeFabrica = 30;
    // 24.54 against 20 is +4.54, or 22.7%, and 34 against 30 is +4. In the second case 18 is 2
    // less, or -10%, and 27 is 3 less.
    for (const auto& [remap, torque, ganho] : {std::tuple{24.54f, 34.f, "GANHO  +4,5 cv (22,7%)   +4 Nm"},
                                               {18.f, 27.f, "GANHO  -2,0 cv (-10,0%)   -3 Nm"}}) {
        dados.PicoRemapado = remap;
        dados.TorqueRemapado = torque;
        EXPECT_NE(TelaDoDinamometro::LinhaDoResultado(dados).find(ganho), std::string::npos)
            << TelaDoDinamometro::LinhaDoResultado(dados);
        // A plus sign fixed in front of the number would print "+-" for a loss.
        EXPECT_EQ(TelaDoDinamometro::TextoDaTabela(&dados).find("+-"), std::string::npos);
    }
    dados.CurvaRemapada = {5}; // one value is no curve
    EXPECT_EQ(TelaDoDinamometro::LinhaDoResultado(dados), "DE FÁBRICA  20,0 cv   FAÇA O REMAP E MEÇA DE NOVO");
    // The language is read when the line is built: the decimal mark changes at once, while the
    // words stay Portuguese.
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Ingles);
    EXPECT_EQ(TelaDoDinamometro::LinhaDoResultado(dados), "DE FÁBRICA  20.0 cv   FAÇA O REMAP E MEÇA DE NOVO")
        << "the Portuguese text, translated as it is shown, with the English point";
    // The language is global, so it is put back for the tests that run after this one.
    KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Portugues);
}

} // namespace
