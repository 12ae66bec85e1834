/*
 * Covers how the police get into a city and what they do there: the mesh's name, the choice of
 * spawn points, the police object itself, the sight of a patrol and the record for the longest
 * escape. The spawn and sight tests build small worlds out of bare waypoints and boxes. The record
 * tests need a coordinator and a TempoDeFuga on one object and a chasing unit on another; the
 * coordinator ends the chase, and the record outlives the run through the settings.
 */
#include "engine/audio/SoundClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Label.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/MalhaDaPolicia.h"
#include "game/police/PatrulhaDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/TempoDeFuga.h"
#include "game/police/bikes/PatrulhaDeMotos.h"
#include "game/police/boot/ZavivuvAzuvBoot.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"
#include "support/GameTest.h"

namespace {

using namespace ZavivuvAzuv;

class ViaturaTest : public GameTest {
protected:
    // Each waypoint is turned 90 degrees, so its own forward is +X. Lanes here run along +Z, which
    // shows whether a heading came from the next waypoint or from the point itself. The next one
    // is an argument, so a lane is built from its end backwards.
    static Ref<Qzt_Waypoint> Waypoint(Vec3 onde, Ref<Qzt_Waypoint> proximo = nullptr) {
        const Ref<SceneObject> objeto = SceneObject::create("Waypoint");
        objeto->transform()->setPose(onde, Quat::euler(0, 90, 0));
        const auto ponto = objeto->add<Qzt_Waypoint>();
        ponto->nextWaypoint = proximo;
        return ponto;
    }
    static Ref<BoxCollider> Caixa(std::string nome, Vec3 centro, Vec3 tamanho) {
        const Ref<BoxCollider> caixa = SceneObject::create(std::move(nome))->add<BoxCollider>();
        caixa->transform()->setPosition(centro);
        caixa->setSize(tamanho);
        return caixa;
    }
};

TEST_F(ViaturaTest, AScenesMeshNameKeepsLettersAndDigitsOnly) {
    EXPECT_EQ(ZavivuvAzuvNavMesh::NomeDoAsset("Cidade"), "NavMesh_Cidade");
    // The comma and the space each become an underscore, hence two in a row, while the accented
    // letter stays. The mesh is looked up by this name, so an asset saved under another spelling
    // would not match.
    EXPECT_EQ(ZavivuvAzuvNavMesh::NomeDoAsset("São Paulo, 2"), "NavMesh_São_Paulo__2");
}

TEST_F(ViaturaTest, SpawnPointsLieFarApartWithAtMostFourteenAndFaceTheirLane) {
    startInEmptyCity([] {
        // A long row of lanes every 100 m, too many to take: 259 m apart never both count.
        for (int i = 0; i < 60; ++i) {
            // Neighbours 100 or 200 m apart are too close, so every third lane could count. Over
            // 5900 m that would allow 20 points, well past the limit of 14.
            const Vec3 aqui{100.0f * float(i), 0, 0};
            Waypoint(aqui, Waypoint(aqui + Vec3{0, 0, 20}));
        }
        // The next waypoint is only 0.5 m straight above, so the way to it has no flat direction
        // to face.
        Waypoint({0, 0, 900}, Waypoint({0, 0.5f, 900}));
    });
    const std::vector<ZavivuvAzuvBoot::Ponto> pontos = ZavivuvAzuvBoot::EscolherPontos();
    EXPECT_EQ(pontos.size(), 14u);
    for (size_t i = 0; i < pontos.size(); ++i)
        for (size_t j = i + 1; j < pontos.size(); ++j)
            EXPECT_GE(distance(pontos[i].posicao, pontos[j].posicao), ZavivuvAzuvBoot::k_DistanciaEntrePontos);
    const auto sobre = std::find_if(pontos.begin(), pontos.end(), [](const auto& p) { return p.posicao.z == 900; });
    ASSERT_NE(sobre, pontos.end());
    EXPECT_TRUE(isNear(sobre->frente, {1, 0, 0})) << "a next waypoint on top of it leaves its own forward";
    EXPECT_TRUE(isNear(pontos.front().frente, {0, 0, 1}));
}

// The police look from inside their own car: only the rule that a ray misses what it starts in keeps the car from
// hiding him, and keeps a wall from being seen through.
TEST_F(ViaturaTest, APatrolSeesFromInsideItsBodyButNotThroughAWall) {
    startInEmptyCity();
    // The box reaches from z -2.25 to 2.25 and the eye is at z 0, so the look starts inside the
    // car's own collider.
    const Ref<BoxCollider> carro = Caixa("Patrulha", {0, 1, 0}, {2, 2, 4.5f});
    const Ref<BoxCollider> jogador = Caixa("Jogador", {0, 1, 20}, {0.6f, 2, 0.6f});
    frame();
    const Vec3 olho{0, 1.3f, 0}, alvo{0, 1, 20};
    EXPECT_TRUE(PatrulhaDaPolicia::Enxerga(olho, alvo, carro->object().get(), jogador->object().get()));
    Caixa("Muro", {0, 1, 10}, {8, 4, 0.3f});
    frame();
    EXPECT_FALSE(PatrulhaDaPolicia::Enxerga(olho, alvo, carro->object().get(), jogador->object().get()));
    // Only the point looked at moves; the player's box stays at z 20. The wall at z 10 is about 3
    // m short of z 13 and is forgiven, but about 10 m short of z 20 and blocks.
    EXPECT_TRUE(PatrulhaDaPolicia::Enxerga(olho, {0, 1, 13}, carro->object().get(), jogador->object().get()))
        << "a wall within 5 m of him hides nothing";
}

// With the flag off the police object carries its eight components and no bike patrols; with it on, nine. A scene
// without a mesh gets no police, even though the mesh is loaded only at the police's first question.
TEST_F(ViaturaTest, OnlyASceneWithAPoliceMeshGetsThePoliceObjectWithOrWithoutBikePatrols) {
    for (const bool motos : {false, true}) {
        SCOPED_TRACE(motos);
        restartGame();
        *KelsaBoot::ProximaAtualizacao::MotosDaPolicia = motos;
        // First without a mesh, so that no police may appear. The same scene is then loaded again
        // with one, in the same run, so the earlier "not available" must not stick.
        startInEmptyCity([] { Waypoint({0, 0, 0}, Waypoint({0, 0, 20})); });
        EXPECT_FALSE(Find::byName(ZavivuvAzuvBoot::k_Nome));
        EXPECT_FALSE(ZavivuvAzuvNavMesh::Disponivel());
        DarMalhaPlanaDaPolicia();
        Scenes::loadNow("Cidade");
        frame();
        const Ref<SceneObject> policia = Find::byName(ZavivuvAzuvBoot::k_Nome);
        ASSERT_TRUE(policia);
        EXPECT_TRUE(ZavivuvAzuvNavMesh::Disponivel());
        EXPECT_EQ(policia->getAll<Behaviour>().size(), motos ? 9u : 8u);
        EXPECT_EQ(bool(policia->get<PatrulhaDeMotos>()), motos);
        EXPECT_TRUE(policia->transform()->find("Spawn 1"));
    }
}

TEST_F(ViaturaTest, EscapeTimesAreCutNotRoundedAndTheChimeIsTheLowOne) {
    // Rounding would turn 59.99 into a full minute. Minutes run on past 59 with no hours, 3725 =
    // 62 * 60 + 5, and a negative time reads as zero.
    const std::pair<float, std::string_view> casos[] = {
        {75.38f, "01:15.3"}, {3725, "62:05.0"}, {59.99f, "00:59.9"}, {-2, "00:00.0"}};
    for (const auto& [segundos, texto] : casos) EXPECT_EQ(TempoDeFuga::Formatar(segundos), texto);

    // Its first note is C5: about 115 zero crossings in the 0.11 s before the second note.
    const auto toque = TempoDeFuga::ToqueDoRecorde();
    const std::span<const float> amostras = toque->samples();
    ASSERT_EQ(amostras.size(), 39690u);
    int cruzamentos = 0;
    // C5 is about 523 Hz and crosses zero twice in each cycle: 523 * 0.11 * 2 = 115. The 4851
    // samples are those 0.11 s at 44100 per second. A note one octave higher would give about 230.
    for (size_t i = 1; i < 4851; ++i) cruzamentos += (amostras[i - 1] < 0) != (amostras[i] < 0);
    EXPECT_NEAR(cruzamentos, 115, 4);
    EXPECT_EQ(TempoDeFuga::ToqueDoRecorde(), toque) << "made once";
}

TEST_F(ViaturaTest, TheFirstRecordIsSilentABeatenOneIsAnnouncedAndItSurvivesARestart) {
    startInEmptyCity();
    const Ref<SceneObject> policia = SceneObject::create("Policia");
    policia->add<CoordenadorDaPolicia>();
    policia->add<TempoDeFuga>();
    // One chase from start to end: the unit lives for the given time, the coordinator closes the
    // chase, and the unit is destroyed. The half second after it gives TempoDeFuga frames without
    // a chase before the record is read.
    const auto fuga = [&](double segundos) {
        const Ref<SceneObject> unidade = SceneObject::create("Unidade");
        unidade->add<PoliceChaseForKqoVehicleAI>();
        run(segundos);
        CoordenadorDaPolicia::EncerrarPerseguicao("fim", 0);
        destroyNow(unidade.get());
        run(0.5);
    };
    fuga(4.5);
    EXPECT_EQ(TempoDeFuga::Recorde(), 0) << "under 5 s is no record";
    fuga(30);
    EXPECT_NEAR(TempoDeFuga::Recorde(), 30, 0.5f);
    EXPECT_EQ(TempoDeFuga::Avisos(), 0) << "the first record is set in silence";
    fuga(35);
    EXPECT_EQ(TempoDeFuga::Avisos(), 1);
    // Read before the restart and compared exactly, so the saved value must come back without any
    // rounding.
    const float recorde = TempoDeFuga::Recorde();
    restartGame();
    EXPECT_EQ(TempoDeFuga::Recorde(), recorde);
}

// A chase that ends a second after its record banner popped: the banner still gives the time that beat the record.
TEST_F(ViaturaTest, ARecordBannerKeepsTheBeatingTimeWhenTheChaseEndsUnderIt) {
    startInEmptyCity();
    // An old record is written straight into the settings, because a first record is set in
    // silence and would show no banner.
    Settings::setFloat(TempoDeFuga::k_Chave, 30);
    const Ref<SceneObject> policia = SceneObject::create("Policia");
    policia->add<CoordenadorDaPolicia>();
    policia->add<TempoDeFuga>();
    const Ref<SceneObject> unidade = SceneObject::create("Unidade");
    unidade->add<PoliceChaseForKqoVehicleAI>();
    run(31.5);
    // The announcement has already come while the chase still runs, so the end of the chase falls
    // under an open banner.
    ASSERT_EQ(TempoDeFuga::Avisos(), 1);
    CoordenadorDaPolicia::EncerrarPerseguicao("fim", 0);
    destroyNow(unidade.get());
    run(0.5);
    const Ref<Label> tempos = policia->transform()->findDeep("Tempos do recorde")->object()->get<Label>();
    // PASSOU must still show the old 30 s although a new record now stands, and AGORA must not
    // fall back to zero. The tenths are left open because they depend on the frame in which the
    // chase ended.
    EXPECT_TRUE(tempos->text().starts_with("PASSOU 00:30.0   AGORA 00:31.")) << tempos->text();
}

} // namespace
