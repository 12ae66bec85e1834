/*
 * Runs the bike-theft mission in a bare city, from planning a bike through lock, mounting and
 * getaway to the dismantling bench. start() builds the scene and fetches the mission, parar()
 * hands it a parked bike, and the tests then set a phase directly and let frames pass to see where
 * the mission takes it. What was stolen, dismantled or earned lives in RegistroDaXJ6 and
 * DinheiroSujo, outside the mission object, so several tests prepare it before start() or compare
 * it with an earlier reading. Notices to the player are collected in avisos, and their exact
 * wording and count form part of what is checked.
 */
#include "game/crime/MissaoDaXJ6.h"

#include "content/bikes/BikeTemplates.h"
#include "content/jobs/Jobs.h"
#include "content/player/Player.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MercadoDoMotoca.h"
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/crime/PainelDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/SonsDaXJ6.h"
#include "game/crime/mecanico/AnimacaoDeMecanicoXJ6.h"
#include "game/jobs/services/Avisos.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaXJ6;
using KelsaVeiculos::VeiculoDaGaragem;

// The bench lies 40 m from where the player starts, so its rules stay out of the other tests until
// one of them moves him there.
constexpr Vec3 kBancada{40, 0, 0};

/// A flat empty city with the player at the origin and the mission, its scene set-up made of bare parts.
class MissaoDaXJ6Test : public GameTest {
protected:
    // The mission needs five chase cars to run, and the parameter exists so that one test can
    // supply too few. Everything the mission refers to is attached inside the callback, ahead of
    // the frames in which it checks its set-up.
    void start(int viaturas = 5) {
        startInEmptyCity([this, viaturas] {
            const Ref<SceneObject> chao = SceneObject::create("Chao");
            // The box is 1 m thick and centred at -0.5, which puts its top face at height 0, where
            // the player and the bikes stand.
            chao->transform()->setPosition({0, -0.5f, 0});
            chao->add<BoxCollider>()->setSize({2000, 1, 2000});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose());
            content::addJobs(*SceneObject::create("--- SISTEMAS ---"));
            const Ref<SceneObject> objeto = SceneObject::create("Missao da XJ6");
            // This local hides the fixture's member of the same name, which is filled in only
            // after the frames below have run.
            const Ref<MissaoDaXJ6> missao = objeto->add<MissaoDaXJ6>();
            // Only the phrase is kept and the second text is ignored. The list is not emptied by
            // start(), so a test that starts twice has to clear it itself.
            KelsaTrabalhos::Avisos::AoAvisar.add(
                objeto, [this](const std::string& frase, const std::string&) { avisos.push_back(frase); });
            missao->Locais = std::make_shared<LugaresDaXJ6>();
            missao->Locais->Desmanche = kBancada;
            missao->Locais->Vagas = {{{20, 0, 20}, 0, "Rua"}};
            missao->m_UI = objeto->add<PainelDaXJ6>();
            missao->m_Sons = objeto->add<SonsDaXJ6>();
            missao->m_Pose = SceneObject::create("Pose", objeto.get())->add<AnimacaoDeMecanicoXJ6>();
            missao->m_Vendedor = SceneObject::create("Vendedor");
            missao->m_Vendedor->transform()->setPosition({-60, 0, 0});
            missao->m_Mercado = objeto->add<MercadoDoMotoca>();
            missao->m_PontoMecanico = SceneObject::create("Ponto", objeto.get())->add<onfoot::ApproachPoint>();
            for (int i = 0; i < viaturas; ++i) {
                const Ref<SceneObject> carro = SceneObject::create("Viatura");
                // The car is switched off before it gets its chase component, so the component
                // begins life on an inactive object.
                carro->setActive(false);
                missao->m_Viaturas.push_back(carro->add<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>());
            }
        });
        frame(3);
        missao = MissaoDaXJ6::Instancia();
    }

    /// A real bike, standing at `onde`, marked as the mission marks the bikes it parks.
    static Ref<SceneObject> moto(std::string_view id, Vec3 onde) {
        // The stolen id only selects the base model's template. The full id goes into m_Id, and
        // that is what tells a stolen bike from one of his own: the same model carrying its base
        // id is refused at the bench.
        const Ref<SceneObject> moto =
            clone(Resources::loadTemplate(content::bikeTemplatePath(RegistroDaXJ6::Base(id))), onde, Quat());
        moto->add<VeiculoDaGaragem>()->m_Id = std::string(id);
        moto->add<MotoDaMissaoXJ6>();
        return moto;
    }

    // Puts the mission in the state of having planned and parked this bike, with its drive source
    // and lock at hand. It leaves the phase and m_ModeloAtual alone, so a test that completes a
    // theft must set the model as well.
    void parar(const Ref<SceneObject>& bike) {
        missao->m_Moto = bike;
        missao->m_Ponte = bike->getInChildren<KelsaBikeIntegration::LqmBikeDriveSource>();
        missao->m_Trava = bike->get<MotoDaMissaoXJ6>();
        missao->m_Planejada = true;
    }

    static void porJogador(Vec3 onde) {
        KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(onde, Quat::identity());
    }

    Ref<MissaoDaXJ6> missao;
    std::vector<std::string> avisos;
};

TEST_F(MissaoDaXJ6Test, WithoutItsFiveChaseCarsTheMissionSaysSoAndStaysOff) {
    // One car short, the mission logs a single error and disables itself, yet it can still be
    // reached through Instancia().
    start(4);
    EXPECT_EQ(takeLog(LogLevel::Error, "[XJ6] Configure a missao na cena antes de iniciar."), 1);
    ASSERT_TRUE(missao);
    EXPECT_FALSE(missao->enabled());
}

TEST_F(MissaoDaXJ6Test, EnteringTheCityTakesAwayStolenBikesAndAHalfBatchButKeepsAFinishedOne) {
    // The register is filled before start() because the clean-up happens on entering the city. One
    // bike is merely stolen and the other has 5 of its 8 parts cut, so both must be gone, and only
    // the half batch earns a notice.
    RegistroDaXJ6::Furtar("Roubada_Tiger");
    RegistroDaXJ6::Furtar("Roubada_XRE");
    RegistroDaXJ6::ComecarDesmanche("Roubada_XRE");
    RegistroDaXJ6::GuardarPecas(5);
    start();
    EXPECT_TRUE(missao->enabled());
    EXPECT_FALSE(RegistroDaXJ6::Tem("Roubada_Tiger")) << "a getaway lasts until the next entry";
    EXPECT_FALSE(RegistroDaXJ6::Desmontando());
    EXPECT_EQ(std::count(avisos.begin(), avisos.end(), "A moto que estava no desmanche sumiu. Roube outra."), 1);
    EXPECT_EQ(takeLog(LogLevel::Info, "desmanche pela metade de Roubada_XRE (5/8 pecas)"), 1);

    // A finished batch waits on the bench across entries.
    RegistroDaXJ6::Furtar("Roubada_R1250");
    RegistroDaXJ6::ComecarDesmanche("Roubada_R1250");
    // All 8 parts make the batch finished, the one state that survives another entry, and it does
    // so without a notice.
    RegistroDaXJ6::GuardarPecas(8);
    avisos.clear();
    start();
    EXPECT_TRUE(RegistroDaXJ6::Desmontando());
    EXPECT_EQ(RegistroDaXJ6::Pecas(), 8);
    EXPECT_TRUE(avisos.empty());
}

// A game killed while the T works the lock has spent nothing: the T is still held, and a new bike is planned.
TEST_F(MissaoDaXJ6Test, AGameKilledBeforeTheLockOpensKeepsTheTAndPlansANewBike) {
    ASSERT_TRUE(RegistroDaXJ6::GanharMicha());
    start();
    parar(moto("Roubada_XRE", {3, 0, 0}));
    // The phase is forced to the moment the T is at work. The restart then drops the mission but
    // not the register, so the new mission begins at Procurar with one T still held.
    missao->Estado = MissaoDaXJ6::Fase::Micha;
    restartGame();
    start();
    EXPECT_EQ(RegistroDaXJ6::Michas(), 1);
    EXPECT_EQ(missao->Estado, MissaoDaXJ6::Fase::Procurar);
    EXPECT_TRUE(missao->m_Planejada);
    EXPECT_TRUE(RegistroDaXJ6::Eh(missao->m_ModeloAtual));
}

TEST_F(MissaoDaXJ6Test, AFailedLockPickKeepsTheBikeAndAnyOtherFailureTakesItAndWaits) {
    start();
    const Ref<SceneObject> bike = moto("Roubada_XRE", {3, 0, 0});
    parar(bike);
    missao->Estado = MissaoDaXJ6::Fase::Micha;
    // The lock is opened on purpose beforehand, so that the check below shows Falhar() closing it
    // again and not a lock that had been shut all along.
    missao->m_Trava->Liberada = true;
    missao->Falhar("O T SAIU DO MIOLO. TENTE DE NOVO.", true);
    EXPECT_EQ(missao->Estado, MissaoDaXJ6::Fase::Procurar);
    EXPECT_EQ(missao->m_Moto, bike);
    EXPECT_FALSE(missao->m_Trava->Liberada);
    EXPECT_TRUE(missao->m_Planejada) << "the same bike can be tried again at once";
    EXPECT_EQ(takeLog(LogLevel::Info, "continua trancada no mesmo ponto"), 1);

    // With false as its second argument Falhar() gives the bike up: the plan is cleared and the
    // next bike is due 25 s from now. The mission's reference is empty at once, while the object
    // itself is looked for a frame later.
    missao->Estado = MissaoDaXJ6::Fase::Montar;
    const float agora = Time::now();
    missao->Falhar("VOCÊ ABANDONOU A MOTO", false);
    EXPECT_FALSE(missao->m_Moto);
    EXPECT_FALSE(missao->m_Planejada);
    EXPECT_NEAR(missao->m_NascerAte, agora + 25, 0.01f);
    frame();
    EXPECT_FALSE(bike) << "a bike nobody rides goes at once";
}

TEST_F(MissaoDaXJ6Test, ABikeRiddenOffIsAbandonedOnlyBeyondSeventyFiveMetres) {
    start();
    const Ref<SceneObject> bike = moto("Roubada_XRE", {0, 0, 0});
    parar(bike);
    missao->Estado = MissaoDaXJ6::Fase::Montar;
    // Marking the police call as already made keeps the timed call for an opened bike that nobody
    // mounts out of this test.
    missao->m_PoliciaVeio = true;
    // The bike stands at the origin, so the player's x is his distance from it. 74.95 m keeps the
    // phase and 75.1 m ends it.
    porJogador({74.95f, 0, 0});
    frame();
    EXPECT_EQ(missao->Estado, MissaoDaXJ6::Fase::Montar);
    porJogador({75.1f, 0, 0});
    frame();
    EXPECT_EQ(missao->Estado, MissaoDaXJ6::Fase::Procurar);
    EXPECT_EQ(std::count(avisos.begin(), avisos.end(), "VOCÊ ABANDONOU A MOTO"), 1);
}

// Once the lock gives way he is seated on the bike by himself; a phase that has moved on stops the attempts.
TEST_F(MissaoDaXJ6Test, ABrokenLockSeatsHimOnTheBikeWhileThePhaseIsStillToGetOn) {
    start();
    parar(moto("Roubada_XRE", {2, 0, 0}));
    const Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte = missao->m_Ponte;
    missao->m_Trava->Liberada = true;
    missao->m_PoliciaVeio = true;
    missao->Estado = MissaoDaXJ6::Fase::Montar;
    missao->startRoutine(missao->MontarSozinho());
    // Five frames let the routine begin and wait. The phase then changes before its first attempt,
    // and the 3 s that follow leave ample time for a wrongly surviving attempt to show.
    frame(5);
    missao->Estado = MissaoDaXJ6::Fase::Fugir;
    run(3);
    EXPECT_FALSE(ponte->Montado()) << "the phase moved on before the first try, 0.35 s in";

    missao->Estado = MissaoDaXJ6::Fase::Montar;
    missao->startRoutine(missao->MontarSozinho());
    run(8);
    EXPECT_TRUE(ponte->Montado());
}

// Seated on the opened bike he gets the engine started for him; the police are called once it runs, and the getaway
// counts only in a frame with no star left.
TEST_F(MissaoDaXJ6Test, TheStartedBikeCallsThePoliceAndTheGetawayEndsOnlyWhenNoStarIsLeft) {
    start();
    // Already chased, so the call is refused; he must still lose that pursuit.
    const Ref<SceneObject> policia = SceneObject::create("Policia");
    policia->add<ZavivuvAzuv::CoordenadorDaPolicia>();
    const Ref<ZavivuvAzuv::NivelDeProcura> procura = policia->add<ZavivuvAzuv::NivelDeProcura>();
    SceneObject::create("Unidade")->add<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>();
    frame();
    // A pursuit with two stars is already running before the theft. The mission's own call is
    // refused for that reason, but the phase must still move on to Fugir and wait for this pursuit
    // to end.
    ZavivuvAzuv::CoordenadorDaPolicia::ForcarInicio({});
    procura->Definir(2, "teste");

    const Ref<SceneObject> bike = moto("Roubada_XRE", {2, 0, 0});
    parar(bike);
    missao->m_ModeloAtual = "Roubada_XRE";
    missao->m_Trava->Liberada = true;
    missao->Estado = MissaoDaXJ6::Fase::Montar;
    // The delay before the police are called counts from this time, so it has to be set whenever a
    // test opens the lock by hand.
    missao->m_LiberadaEm = Time::now();
    missao->startRoutine(missao->MontarSozinho());
    ASSERT_TRUE(runUntil([&] { return missao->m_Ponte->Montado(); }, 8));
    ASSERT_TRUE(bike->getInChildren<KelsaBikeIntegration::LqmBikeEngineSound>(Inactive::Include));
    EXPECT_FALSE(missao->m_PediuPartida) << "the key waits 0.4 s after mounting";
    ASSERT_TRUE(runUntil([&] { return missao->m_PoliciaVeio; }, 5.2));
    EXPECT_TRUE(missao->m_PediuPartida);
    EXPECT_EQ(takeLog(LogLevel::Info, "[XJ6] T: ignição estourada -> polícia NÃO chamada (indisponível)."), 1);
    frame(10);
    EXPECT_EQ(missao->Estado, MissaoDaXJ6::Fase::Fugir);
    EXPECT_FALSE(RegistroDaXJ6::Tem("Roubada_XRE"));

    ZavivuvAzuv::CoordenadorDaPolicia::EncerrarPerseguicao("teste", 0);
    // The stars are set again after the pursuit has been ended, so the next frame sees no pursuit
    // but two stars. That separates the two conditions, and the getaway must not count yet.
    procura->Definir(2, "teste");
    frame();
    EXPECT_EQ(missao->Estado, MissaoDaXJ6::Fase::Fugir) << "the pursuit is over but stars are left";

    // Nothing in the test clears the stars from here on. They run out by themselves within the
    // second, and that is what completes the theft.
    ASSERT_TRUE(runUntil([&] { return missao->Estado == MissaoDaXJ6::Fase::Procurar; }, 1));
    EXPECT_EQ(ZavivuvAzuv::NivelDeProcura::Estrelas(), 0);
    EXPECT_TRUE(RegistroDaXJ6::Tem("Roubada_XRE"));
    EXPECT_TRUE(RegistroDaXJ6::Furtada("Roubada_XRE"));
    EXPECT_FALSE(RegistroDaXJ6::QuebradaFria());
    // The mission lets go of the bike on success as it does on failure, but here the object stays
    // in the world and its id is in the register.
    EXPECT_FALSE(missao->m_Moto);
    EXPECT_TRUE(bike) << "the bike stays with him, now one of his";
    EXPECT_NEAR(missao->m_NascerAte - Time::now(), 45, 0.02f);
    EXPECT_EQ(std::count(avisos.begin(), avisos.end(),
                         "MISSÃO CONCLUÍDA! LEVE A MOTO PARA O DESMANCHE. A QUEBRADA ESFRIA: PRÓXIMO ROUBO EM 3 MIN."),
              1);
}

TEST_F(MissaoDaXJ6Test, AnOpenedBikeLeftStandingCallsThePoliceEightSecondsOn) {
    start();
    parar(moto("Roubada_XRE", {2, 0, 0}));
    missao->m_Trava->Liberada = true;
    missao->Estado = MissaoDaXJ6::Fase::Montar;
    missao->m_LiberadaEm = Time::now();
    // The two runs stand on either side of the 8 s mark, at 7.8 s and 8.2 s. No mounting routine
    // was started, so the bike stays empty throughout.
    run(7.8);
    EXPECT_FALSE(missao->m_PoliciaVeio);
    run(0.4);
    EXPECT_TRUE(missao->m_PoliciaVeio) << "set even though no police could come";
    EXPECT_EQ(takeLog(LogLevel::Info, "[XJ6] T: ignição estourada, não montou -> polícia NÃO chamada (indisponível)."),
              1);
    EXPECT_EQ(missao->Estado, MissaoDaXJ6::Fase::Montar) << "he still has to get on";
}

// The cash machine's money is his only once the chase is over; caught before that, it is lost with a notice.
TEST_F(MissaoDaXJ6Test, RobberyMoneyIsKeptOnlyAfterTheEscapeAndAnArrestLosesIt) {
    start();
    const Ref<SceneObject> policia = SceneObject::create("Policia");
    policia->add<ZavivuvAzuv::CoordenadorDaPolicia>();
    const Ref<ZavivuvAzuv::NivelDeProcura> procura = policia->add<ZavivuvAzuv::NivelDeProcura>();
    SceneObject::create("Unidade")->add<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>();
    frame();
    ZavivuvAzuv::CoordenadorDaPolicia::ForcarInicio({});
    procura->Definir(5, "teste");
    const int antes = DinheiroSujo::Centavos();
    int total = 0;
    // Amounts are in centavos: two boxes at 17000 each make 34000, shown to the player as R$
    // 340,00. While the chase lasts the sum stays pending and the balance does not change.
    ASSERT_TRUE(DinheiroSujo::GuardarLote({"caixa.1", "caixa.2"}, 17000, total));
    frame(10);
    EXPECT_EQ(DinheiroSujo::Pendente(), 34000) << "still chased";
    EXPECT_EQ(DinheiroSujo::Centavos(), antes);

    ZavivuvAzuv::CoordenadorDaPolicia::EncerrarPerseguicao("teste", 0);
    procura->Definir(0, "teste");
    frame(2);
    EXPECT_EQ(DinheiroSujo::Pendente(), 0);
    EXPECT_EQ(DinheiroSujo::Centavos(), antes + 34000);
    EXPECT_EQ(std::count(avisos.begin(), avisos.end(), "FUGA CONCLUÍDA! +R$ 340,00 EM DINHEIRO SUJO."), 1);

    ASSERT_TRUE(DinheiroSujo::GuardarLote({"caixa.3"}, 17000, total));
    // The arrest comes before any frame passes. With the chase already over, the next frame could
    // credit the pending 17000 as it did the first batch, and there would be nothing left to
    // seize.
    missao->AoPrender();
    frame(2);
    EXPECT_EQ(DinheiroSujo::Pendente(), 0);
    EXPECT_EQ(DinheiroSujo::Centavos(), antes + 34000);
    EXPECT_EQ(std::count(avisos.begin(), avisos.end(), "A polícia apreendeu o dinheiro do roubo: R$ 170,00."), 1);
}

// A vehicle of his own at the bench is refused once while it stands there: a bike and anything else in their words.
TEST_F(MissaoDaXJ6Test, AVehicleOfHisOwnAtTheBenchIsRefusedOncePerStay) {
    start();
    porJogador(kBancada + Vec3{5.5f, 0, 0});
    frame();
    // Passing the base id makes this a bike of his own. It stands 1 m from the bench and the car 2
    // m, so the bike is the nearer of the two and the notice uses its wording.
    const Ref<SceneObject> sua = moto(RegistroDaXJ6::Base("Roubada_XRE"), kBancada + Vec3{0, 0, 1});
    const Ref<SceneObject> carro = SceneObject::create("Carro");
    carro->transform()->setPosition(kBancada + Vec3{0, 0, -2});
    carro->add<VeiculoDaGaragem>()->m_Id = "Carro";
    const auto vezes = [this](std::string_view texto) { return std::count(avisos.begin(), avisos.end(), texto); };

    missao->AtualizarContexto();
    missao->AtualizarContexto();
    EXPECT_FALSE(missao->TemAcaoNaTarja());
    EXPECT_EQ(vezes("NÃO É POSSÍVEL DESMANCHAR UMA MOTO SUA. SÓ MOTO ROUBADA."), 1) << "once while it stays";
    EXPECT_EQ(vezes("NÃO É POSSÍVEL DESMANCHAR UM VEÍCULO SEU."), 0) << "the nearest one is named";

    // Removing the bike leaves the car at the bench, so the stay goes on and the car gets no
    // notice of its own.
    destroyNow(sua.get());
    missao->AtualizarContexto();
    EXPECT_EQ(vezes("NÃO É POSSÍVEL DESMANCHAR UMA MOTO SUA. SÓ MOTO ROUBADA."), 1);
    EXPECT_EQ(vezes("NÃO É POSSÍVEL DESMANCHAR UM VEÍCULO SEU."), 0) << "the warning is still owed to the stay";
    destroyNow(carro.get());
    // This call has to see the bench empty. Without it the next car would count as part of the
    // same stay and no notice would follow.
    missao->AtualizarContexto();
    const Ref<SceneObject> outro = SceneObject::create("Carro");
    outro->transform()->setPosition(kBancada);
    outro->add<VeiculoDaGaragem>()->m_Id = "Carro";
    missao->AtualizarContexto();
    EXPECT_EQ(vezes("NÃO É POSSÍVEL DESMANCHAR UM VEÍCULO SEU."), 1) << "a clear bench starts a new stay";
}

// The impound of a stolen bike, released after the arrest: the seized bike goes, and so does another model that was
// waiting to be stolen meanwhile, which would otherwise stand locked with no way to start it.
TEST_F(MissaoDaXJ6Test, TheReleaseAfterAnImpoundTakesTheSeizedBikeAndTheOneThatWaited) {
    start();
    const Ref<SceneObject> roubada = moto("Roubada_Tiger", {10, 0, 10});
    const Ref<SceneObject> esperando = moto("Roubada_XRE", {-10, 0, 10});
    parar(esperando);
    // The seized bike is not the one the mission holds. The id stored here is what links it to the
    // loss, and AoSoltar() has to remove both that bike and the waiting one.
    missao->m_IdPerdido = "Roubada_Tiger";
    missao->m_PerdaPendente = true;
    const float agora = Time::now();
    missao->AoSoltar();
    frame();
    EXPECT_FALSE(roubada);
    EXPECT_FALSE(esperando);
    EXPECT_FALSE(missao->m_Moto);
    EXPECT_FALSE(missao->m_Planejada);
    EXPECT_FALSE(missao->m_PerdaPendente);
    EXPECT_NEAR(missao->m_NascerAte, agora + 25, 0.01f) << "a new bike comes 25 s later";
}

TEST_F(MissaoDaXJ6Test, TheStartIsOfferedStrictlyWithinReachOnFoot) {
    start();
    // The player is at the origin, so the bike is at exactly the limit and the comparison must be
    // strict. Moving him to x = 0.1 leaves 3.1 m, and the label appears.
    parar(moto("Roubada_XRE", {3.2f, 0, 0}));
    missao->AtualizarContexto();
    EXPECT_FALSE(missao->TemAcaoNaTarja()) << "exactly 3.2 m is too far";
    porJogador({0.1f, 0, 0});
    frame();
    missao->AtualizarContexto();
    EXPECT_EQ(missao->m_Rotulo, "INICIAR");
}

TEST_F(MissaoDaXJ6Test, UnchangedHudLinesAreNotBuiltAgain) {
    start();
    const std::string_view primeira = missao->DetalheDoCorte(3, 42);
    EXPECT_EQ(primeira, "42%  •  PEÇAS 3 / 8");
    // Comparing the data pointers, not the text, shows that the second call returned the very same
    // buffer. The view points into text kept by the mission, so it is compared before a call with
    // other values can replace that text.
    EXPECT_EQ(missao->DetalheDoCorte(3, 42).data(), primeira.data());
    // Percentages are held within 0 to 100: 140 reads as 100% here, and -4 reads as 0% below.
    EXPECT_EQ(missao->DetalheDoCorte(3, 140), "100%  •  PEÇAS 3 / 8");
    EXPECT_EQ(MissaoDaXJ6::PorCento(-4), "0%");
    EXPECT_EQ(missao->FraseDoRoubo(34000), "R$ 340,00 do roubo. Escape para ficar com o dinheiro.");
}

TEST_F(MissaoDaXJ6Test, TheTorchLoopsOnceOnAndStopsOnlyWhenItRuns) {
    start();
    const Ref<SonsDaXJ6> sons = missao->m_Sons;
    sons->m_Vadarez = SceneObject::create("Som do desmanche")->add<SoundSource>();
    sons->m_Solda = Resources::load<SoundClip>("XJ6/Sons/Solda");
    sons->m_Metal = Resources::load<SoundClip>("XJ6/Sons/Metal");
    ASSERT_TRUE(sons->m_Solda && sons->m_Metal);
    sons->Solda(kBancada, false);
    EXPECT_FALSE(sons->m_Vadarez->isPlaying()) << "off while nothing runs does nothing";
    sons->Solda(kBancada, true);
    frame();
    // The playing position is noted after a frame so that a restart would show as a step back
    // towards zero. The second call moves the source 1 m along x and must leave the sound running.
    const float tocando = sons->m_Vadarez->time();
    sons->Solda(kBancada + Vec3(1, 0, 0), true);
    EXPECT_GE(sons->m_Vadarez->time(), tocando) << "a second switch-on does not start it again";
    EXPECT_TRUE(sons->m_Vadarez->looping());
    EXPECT_TRUE(isNear(sons->m_Vadarez->transform()->position(), kBancada + Vec3(1, 0, 0)));
    sons->Solda(kBancada, false);
    EXPECT_FALSE(sons->m_Vadarez->isPlaying());
    EXPECT_FALSE(sons->m_Vadarez->looping());
}

TEST_F(MissaoDaXJ6Test, ThePlacesAgreeWithTheTownsBenchAndSeller) {
    // Unlike the other tests this one loads the real places asset, so it guards the data: the
    // bench, the seller, the prices and the list of bikes that can be stolen.
    const Asset<LugaresDaXJ6> lugares = Resources::load<LugaresDaXJ6>(LugaresDaXJ6::Caminho);
    ASSERT_TRUE(lugares);
    EXPECT_TRUE(isNear(lugares->Desmanche, {551.46f, 23.03f, 569.55f}, 0.01f));
    EXPECT_NEAR(lugares->RumoDoDesmanche, 90, 0.01f);
    EXPECT_TRUE(isNear(lugares->Vendedor, {545.17f, 20, 1117.17f}, 0.01f));
    EXPECT_GT(lugares->Vagas.size(), 50u) << "fallback spots all over town";
    EXPECT_EQ(lugares->PrecoMicha(), 80000);
    EXPECT_EQ(lugares->PrecoBomba(), 40000);
    EXPECT_EQ(RegistroDaXJ6::PrecoDaXJ6(lugares->PrecoXJ6()), 2400000) << "0 is the catalogue's price";
    // Each id in the list needs three things that live apart: a place in the register, a value
    // above zero and a template of its own in the dismantling folder. The id is added to each
    // message so that a failure names the bike.
    for (const std::string& id : lugares->MotosRoubaveis) {
        EXPECT_TRUE(RegistroDaXJ6::Eh(id)) << id;
        EXPECT_GT(RegistroDaXJ6::ValorDaMoto(id), 0) << id << " is in the catalogue";
        EXPECT_TRUE(Resources::loadTemplate(std::string(MissaoDaXJ6::PastaDoDesmanche) + id)) << id << " has its pile";
    }
}

} // namespace
