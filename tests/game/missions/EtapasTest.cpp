/*
 * Takes the mission director through its stages, from the first call to the paid delivery. A test
 * writes the record, starts the city and waits with pronto() until the director has placed what
 * the stage needs; it then moves the player or lets time run, and reads the result in the record,
 * the objective text and the log. The record is static and shared by the tests and the director,
 * so what the director must place has to be stored before start() or Refazer().
 */
#include "DiretorTest.h"

#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/economy/Carteira.h"
#include "game/hud/NotificacaoNoMinimapa.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/missions/motoca/ConsertoNaBancada.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"

namespace {

using KelsaHud::NotificacaoNoMinimapa;
using KelsaTrabalhos::Trabalhos;

using EtapasTest = DiretorTest;

TEST_F(EtapasTest, TheMotocaCallsOnceARunAfterTwentyFiveSecondsAndNeverDuringAJob) {
    start();
    pronto();
    ASSERT_TRUE(Trabalhos::Tomar("Entregas"));
    // 27 s is past the twenty-five second mark, so a count of 0 here comes from the held job and
    // not from a clock that has yet to run out.
    run(27);
    EXPECT_EQ(*NotificacaoNoMinimapa::Mostradas, 0) << "not while a job runs";
    Trabalhos::Soltar("Entregas");
    // The time spent in the job counts: a wait begun again at the release would need 25 s more and
    // could not end within these 3 s.
    EXPECT_TRUE(runUntil([] { return *NotificacaoNoMinimapa::Mostradas == 1; }, 3));
    EXPECT_TRUE(RegistroDaMissao::AvisouNoApp());
    EXPECT_EQ(takeLog(LogLevel::Info, "o Motoca chamou no minimapa"), 1);

    // A new city scene in the same run does not call again.
    MissaoDoMotoca::Refazer();
    // Long enough for a full second wait of 25 s, so the count staying at 1 shows that the call is
    // remembered beyond the director that made it.
    run(30);
    EXPECT_EQ(*NotificacaoNoMinimapa::Mostradas, 1);
    EXPECT_FALSE(MissaoDoMotoca::Instancia()->ObjetivoAtual());
}

TEST_F(EtapasTest, OnceCompletedTheMotocaNeverCalls) {
    // The mission is not marked as started, so the completion count alone has to hold the call
    // back.
    RegistroDaMissao::SetVezesConcluida(1);
    start();
    pronto();
    run(28);
    EXPECT_EQ(*NotificacaoNoMinimapa::Mostradas, 0);
}

TEST_F(EtapasTest, AStartedMissionSendsHimToTheMotocaAndAnUnfinishedWashKeepsWhatDirtIsLeft) {
    RegistroDaMissao::SetIniciada(true);
    RegistroDaMissao::Gravar();
    start();
    const Ref<MissaoDoMotoca> diretor = pronto();
    frame(2);
    EXPECT_EQ(diretor->ObjetivoAtual(), "Vá falar com o Vozozu Rovo");

    RegistroDaMissao::SetEtapaAtual(Etapa::Lavar);
    // What is left of an unfinished wash has a floor: 0.01 is stored as 0.05, while 0.3 lies above
    // it and is kept as given. Without the floor the bike could count as unwashed yet show nothing
    // to wash, since a level of 0.01 puts no dirt on it.
    diretor->AoTerminarALavagem(false, 0.01f);
    EXPECT_FLOAT_EQ(RegistroDaMissao::Sujeira(), 0.05f);
    diretor->AoTerminarALavagem(false, 0.3f);
    EXPECT_FLOAT_EQ(RegistroDaMissao::Sujeira(), 0.3f);
    EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::Lavar);
    // Only the finished flag moves the stage on; both unfinished calls above left it at Lavar.
    diretor->AoTerminarALavagem(true, 0);
    EXPECT_EQ(RegistroDaMissao::Sujeira(), 0);
    EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::Entregar);
}

TEST_F(EtapasTest, TheCleanBikeLeftStandingByTheMotocaIsDeliveredPaidAndCounted) {
    const Vec3 vendedor = MissaoDoMotoca::Vendedor();
    gravar(Etapa::Entregar, Lugar::Rua);
    RegistroDaMissao::GuardarMoto({vendedor.x + 5, 0, vendedor.z}, 0, true);
    start();
    const Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Moto());
    // Read once the director is ready and before the player comes near, so the difference below is
    // the reward alone: 300000 centavos, which is 3000 in whole units.
    const int antes = KelsaEconomia::Carteira::Centavos();
    // About 4.2 m from the seller and 3.6 m from the bike, on foot: the delivery needs the bike
    // left there, not ridden in at that moment.
    movePlayer({vendedor.x + 3, 0, vendedor.z + 3});
    frame(2);
    EXPECT_EQ(diretor->ObjetivoAtual(), "Leve a moto limpa até o Vozozu Rovo");
    ASSERT_TRUE(runUntil([] { return RegistroDaMissao::EtapaAtual() == Etapa::Concluida; }, 60));
    EXPECT_TRUE(RegistroDaMissao::Pago());
    EXPECT_EQ(KelsaEconomia::Carteira::Centavos(), antes + 300000);
    EXPECT_EQ(RegistroDaMissao::VezesConcluida(), 1);
    EXPECT_FALSE(Trabalhos::Barrado("Entregas")) << "the jobs are given back";
}

TEST_F(EtapasTest, TheBikeOnTheTrailerBroughtToTheChopShopIsUnloadedOntoTheBench) {
    const Vec3 bancada = MissaoDoMotoca::Bancada();
    gravar(Etapa::Buscar, Lugar::Carretinha);
    RegistroDaMissao::SetViuAMoto(true);
    RegistroDaMissao::SetLevantou(true);
    RegistroDaMissao::GuardarCarro(bancada + Vec3(-4, 0, -14), 0);
    // gravar() saved before these last values were set, so the record is saved again with them.
    RegistroDaMissao::Gravar();
    start([bancada] {
        const Ref<SceneObject> patio = SceneObject::create("Patio do desmanche");
        // The box is 2 m high and centred 1 m below the bench, so its top face lies level with the
        // bench and the vehicles have ground under them there.
        patio->transform()->setPosition(bancada + Vec3(0, -1, 0));
        patio->add<BoxCollider>()->setSize({120, 2, 120});
    });
    const Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Moto() && diretor->Carretinha());
    // Makes sure that the bike began on the trailer; otherwise the bench position below could come
    // from the first placement and not from an unloading.
    ASSERT_EQ(RegistroDaMissao::LugarDaMoto(), Lugar::Carretinha);
    // No button is pressed from here on: with the trailer already near the bench, the player's
    // presence is enough to start the unloading.
    movePlayer(bancada + Vec3(3, 0.1f, -6));
    ASSERT_TRUE(runUntil([] { return RegistroDaMissao::EtapaAtual() == Etapa::Consertar; }, 40));
    EXPECT_EQ(RegistroDaMissao::LugarDaMoto(), Lugar::Bancada);
    EXPECT_TRUE(isNear(diretor->Moto()->transform()->position().flat(), bancada.flat(), 1.0f));
    EXPECT_FALSE(KelsaJet::CarretinhaDoJet::Presa(diretor->Moto()->Ponte().get()));
}

TEST_F(EtapasTest, BesideTheBikeAStoppedTrailerNearByOffersToLoadItAndTheLoadingFastensIt) {
    gravar(Etapa::Buscar, Lugar::Chao);
    RegistroDaMissao::SetViuAMoto(true);
    RegistroDaMissao::SetLevantou(true);
    // Pickup and bike are 14 m apart along z, and the half turn makes the trailer behind the
    // pickup reach toward the bike.
    RegistroDaMissao::GuardarCarro({0, 0, 20}, 180);
    RegistroDaMissao::GuardarMoto({4, 0, 34}, 180, false);
    RegistroDaMissao::Gravar();
    start();
    const Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Moto() && diretor->Carretinha());
    // About 1.4 m to the side of the bike's centre, and lowered by 0.85 m because the centre is
    // above the ground the player stands on.
    movePlayer(diretor->Moto()->Centro() + Vec3(1.2f, -0.85f, 0.8f));
    run(2);
    EXPECT_EQ(diretor->ObjetivoAtual(), "Ponha a moto do Motoca na carretinha");
    ASSERT_TRUE(runUntil([] { return shown("PÔR NA CARRETINHA") != nullptr; }, 3));
    press("PÔR NA CARRETINHA");
    ASSERT_TRUE(runUntil([] { return RegistroDaMissao::LugarDaMoto() == Lugar::Carretinha; }, 40));
    EXPECT_EQ(KelsaJet::CarretinhaDoJet::Com(diretor->Moto()->Ponte().get()), diretor->Carretinha());
    // 0 stands for the mission's own trailer; NascerTest stores 1 for the player's.
    EXPECT_EQ(RegistroDaMissao::Carretinha(), 0);
    EXPECT_TRUE(runUntil([&] { return diretor->ObjetivoAtual() == "Leve a moto até o desmanche"; }, 20))
        << diretor->ObjetivoAtual().value_or("(none)");
}

TEST_F(EtapasTest, TheChopShopStreetIsItsBoxWithRoomAboveElseARoundSpotAndNeverBlocks) {
    const auto rua = [](Vec3 onde) {
        const Ref<SceneObject> marca = SceneObject::create("RuaDoDesmanche");
        marca->transform()->setPosition(onde);
        return marca;
    };
    // The marker is made inside the start callback so that it exists by the time the director
    // looks for it.
    start([&] { rua({300, 1, 300})->add<BoxCollider>()->setSize({20, 2, 40}); });
    Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor->RuaDoDesmanche());
    EXPECT_TRUE(diretor->RuaDoDesmanche()->get<BoxCollider>()->isTrigger()) << "the marker never blocks";
    EXPECT_EQ(takeLog(LogLevel::Info, "RuaDoDesmanche em (300.0, 1.0, 300.0)"), 1);
    // Its box grows by 1 m each side and 4 m up and down.
    struct Caso {
        Vec3 p;
        bool dentro;
    };
    // The half sizes are 10, 1 and 20 around (300, 1, 300). With the margins the box ends at x
    // 311, z 321 and y 6, so 310.8, 320.8 and 5.8 are inside while 311.2 and 6.2 are outside.
    for (const Caso& c : {Caso{{310.8f, 1, 300}, true}, Caso{{311.2f, 1, 300}, false}, Caso{{300, 1, 320.8f}, true},
                          Caso{{300, 5.8f, 300}, true}, Caso{{300, 6.2f, 300}, false}})
        EXPECT_EQ(diretor->NaRua(c.p), c.dentro) << c.p.x << " " << c.p.y << " " << c.p.z;

    // Without a shape or a picture it is a spot as wide as the larger half of its scale, at least 10 m.
    destroyNow(diretor->RuaDoDesmanche());
    const Ref<SceneObject> ponto = rua({-300, 0, -300});
    ponto->transform()->setLocalScale({30, 1, 50});
    diretor = MissaoDoMotoca::Refazer();
    // Refazer() returns before the new director is ready, so the wait is needed a second time.
    diretor = pronto();
    ASSERT_EQ(diretor->RuaDoDesmanche(), ponto);
    takeLog(LogLevel::Info, "RuaDoDesmanche em");
    // Half of the larger scale, 50, gives a radius of 25 m: z -276 is 24 m from the centre and
    // inside, z -274 is 26 m away and outside. The height limit is 5 m, which 4.9 meets and 5.1
    // does not.
    for (const Caso& c : {Caso{{-300, 0, -276}, true}, Caso{{-300, 0, -274}, false}, Caso{{-300, 4.9f, -290}, true},
                          Caso{{-300, 5.1f, -290}, false}})
        EXPECT_EQ(diretor->NaRua(c.p), c.dentro) << c.p.x << " " << c.p.y << " " << c.p.z;
}

TEST_F(EtapasTest, HandRepairsStopAtTheirLimitOrWithOneStepLeftAndTheFinalSceneStarts) {
    struct Caso {
        int aMao, postas;
        bool cena;
    };
    bool primeiro = true;
    // The limit by hand is two, and the total of six steps leaves one at five. So {1, 1} goes on,
    // {2, 2} stops at the limit, {0, 4} still has two steps to do and {0, 5} has one, which
    // belongs to the scene.
    for (const Caso& c : {Caso{1, 1, false}, Caso{2, 2, true}, Caso{0, 4, false}, Caso{0, 5, true}}) {
        // Each case starts from an empty record, or the counts of the case before would carry
        // over.
        RegistroDaMissao::Esquecer();
        RegistroDaMissao::SetViuAMoto(true);
        RegistroDaMissao::SetMaquinaLigada(true);
        RegistroDaMissao::DefinirFaltando({"frente", "paralama", "bico", "parabarro"});
        RegistroDaMissao::SetPecasPostas(c.postas);
        RegistroDaMissao::SetConsertosAMao(c.aMao);
        // Comes last because it also saves what was set above.
        gravar(Etapa::Consertar, Lugar::Bancada);
        if (primeiro)
            start();
        else
            MissaoDoMotoca::Refazer();
        primeiro = false;
        const Ref<MissaoDoMotoca> diretor = pronto();
        ASSERT_TRUE(diretor && diretor->Conserto());
        ASSERT_EQ(diretor->Conserto()->Total(), 6) << "four parts, the tyres and the finish";
        frame(3);
        EXPECT_EQ(diretor->NaCena(), c.cena) << c.aMao << " by hand, " << c.postas << " put back";
        if (!c.cena) {
            EXPECT_EQ(diretor->ObjetivoAtual(), "Conserte a moto: segure CONSERTAR nos pontos que piscam");
        }
    }
}

} // namespace
