/*
 * Checks how the player's bikes gather dirt while ridden and lose it through washing or a watched
 * advert. The ground under a bike is judged by name as earth or not, riding raises a level from 0
 * to 1, and that level is kept per bike id so it outlives a restart. A dirt component on the bike
 * shows the level on a steeper scale of its own. The tests set or ride up a level, let frames
 * pass, then compare the level, the recorded value and the component. The last part sweeps the
 * real town with rays to see that its grounds are judged as intended.
 */
#include "JobsTest.h"
#include "support/AnuncioNaHora.h"

#include "content/bikes/BikeTemplates.h"
#include "content/town/TownPlan.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Terrain.h"
#include "engine/platform/Settings.h"
#include "game/ads/Anuncios.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/jobs/car_wash/ChaoDaMoto.h"
#include "game/jobs/car_wash/SujeiraDasMotosDoJogador.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace {

using KelsaLavaRapido::ChaoDaMoto;
using KelsaLavaRapido::SujeiraDasMotosDoJogador;
using KelsaLavaRapido::SujeiraDoVeiculo;
using KelsaVeiculos::VeiculoDaGaragem;

class BikeDirtTest : public JobsTest {
protected:
    // Clones the same template whatever the id, so two bikes in one test look alike and only m_Id
    // keeps their dirt levels apart. The tests let two frames pass before relying on the new bike.
    static Ref<VeiculoDaGaragem> bike(Vec3 at, const std::string& id = "Vevir") {
        const Ref<SceneObject> moto = clone(Resources::loadTemplate("Veiculos/Vevir").get());
        moto->transform()->setPosition(at);
        const Ref<VeiculoDaGaragem> garage = moto->add<VeiculoDaGaragem>();
        garage->m_Id = id;
        return garage;
    }
};

// The pairs fit 1 - (1 - level)^4: a level of 0.02 shows as 1 - 0.98^4 = 0.07763184 and 0.5 as
// 0.9375. Levels outside 0 to 1 are clamped first.
TEST_F(BikeDirtTest, TheShownLevelRisesFastAndComesBack) {
    for (const auto& [bikeLevel, shown] :
         std::vector<std::pair<float, float>>{{0, 0}, {0.02f, 0.07763184f}, {0.5f, 0.9375f}, {1, 1}, {-1, 0}, {2, 1}}) {
        EXPECT_NEAR(SujeiraDasMotosDoJogador::NaMoto(bikeLevel), shown, 1e-6f) << bikeLevel;
        // The way back can only return the clamped level: -1 shows as 0, and 0 reads back as 0.
        EXPECT_NEAR(SujeiraDasMotosDoJogador::DaMoto(shown), std::clamp(bikeLevel, 0.0f, 1.0f), 1e-5f) << shown;
    }
}

// A paving word outweighs a dirt word in the same name, as in "Asphalt_dirt" and "Pavement mud".
// The number 223 counts as earth when a space or underscore follows it, but not as the start of
// 2234. An empty name is not earth.
TEST_F(BikeDirtTest, GroundNamesTellDirtFromPavement) {
    for (const auto& [name, dirt] : std::vector<std::pair<std::string_view, bool>>{{"Asphalt_dirt", false},
                                                                                   {"Rua/grass_01", true},
                                                                                   {"223 (Instance)", true},
                                                                                   {"223_b", true},
                                                                                   {"2234", false},
                                                                                   {"Terrain", true},
                                                                                   {"Terra batida", true},
                                                                                   {"Grama", true},
                                                                                   {"Areia", true},
                                                                                   {"Asfalto", false},
                                                                                   {"Calcada", false},
                                                                                   {"Piso de concreto", false},
                                                                                   {"Pavement mud", false},
                                                                                   {"", false}})
        EXPECT_EQ(ChaoDaMoto::NomeDeTerra(name), dirt) << name;
}

TEST_F(BikeDirtTest, ATerrainReadsAsItsStrongestPaintLayerTheLowerOnATie) {
    Asset<TerrainData> data;
    start([&] {
        const Ref<SceneObject> painted = put("Chao pintado", {100, 0, 100});
        const Ref<BoxCollider> box = painted->add<BoxCollider>();
        // Seen from the object at x 100, the box covers x 90 to 130 while the map covers only 100
        // to 120. The samples at 95 and 125 therefore still have ground under them, with its top
        // at y 0.1.
        box->setCenter({10, 0, 10});
        box->setSize({40, 0.2f, 20});
        data = makeAsset<TerrainData>();
        painted->add<Terrain>()->data = data;
        data->size = {20, 1, 20};
        data->columns = 3;
        data->rows = 1;
        // Taken as one pair per cell, the two layers weigh 1 and 0, then 0.5 each, then 0 and 1.
        // The middle cell is the tie, sampled at x 110, where the lower layer wins.
        data->weights = {1, 0, 0.5f, 0.5f, 0, 1};
        data->layerNames = {"Asfalto/asfalto_liso", "Chao/terra_solta"};
    });
    struct Case {
        float x;
        bool dirt;
        std::string_view name;
    };
    // Cells a third of the 20 m map each; the ground reaches beyond the map, whose edge cells hold there.
    for (const Case& c : {Case{103, false, "Asfalto/asfalto_liso"}, Case{110, false, "Asfalto/asfalto_liso"},
                          Case{117, true, "Chao/terra_solta"}, Case{95, false, "Asfalto/asfalto_liso"},
                          Case{125, true, "Chao/terra_solta"}}) {
        std::string name;
        EXPECT_EQ(ChaoDaMoto::NaTerra({c.x, 0.1f, 105}, name), c.dirt) << c.x;
        EXPECT_EQ(name, c.name) << c.x;
    }
    // A layer without a name reads as the terrain itself, which is earth.
    data->layerNames.pop_back();
    // The weights still describe two layers, so the second one still wins at x 117, but its index
    // now lies past the end of the name list.
    std::string name;
    EXPECT_TRUE(ChaoDaMoto::NaTerra({117, 0.1f, 105}, name));
    EXPECT_EQ(name, "Terrain");
}

TEST_F(BikeDirtTest, RidingAddsDirtByTheGroundAndAWashWritesItDown) {
    start();
    const Ref<VeiculoDaGaragem> moto = bike({5, 0, 5});
    frame(2);
    ASSERT_TRUE(SujeiraDasMotosDoJogador::Instancia());

    // An hour at the reference speed: a sixth of a level on asphalt, all of it on earth.
    SujeiraDasMotosDoJogador::Andar(moto, 3600, false);
    EXPECT_NEAR(SujeiraDasMotosDoJogador::NivelDe(moto), 3600.0f / 21600, 1e-4f);
    // Starting from a sixth, an hour at the earth rate of 1/2700 a second used in the riding test
    // below would reach 1.5, so an exact 1 shows the cap.
    SujeiraDasMotosDoJogador::Andar(moto, 3600, true);
    EXPECT_FLOAT_EQ(SujeiraDasMotosDoJogador::NivelDe(moto), 1);
    EXPECT_NEAR(SujeiraDasMotosDoJogador::NivelGravado("Vevir"), 1, 1e-6f);

    // The percentages 12.5 and 37.5 become 12 and 38, so halves go to the even number. A rest of
    // 0.009 is logged as 0% although plain rounding would give 1%.
    for (const auto& [left, logged] :
         std::vector<std::pair<float, std::string>>{{0.009f, "ficou com 0% de sujeira."},
                                                    {0.125f, "ficou com 12% de sujeira."},
                                                    {0.375f, "ficou com 38% de sujeira."}}) {
        SujeiraDasMotosDoJogador::Lavada(moto, left);
        EXPECT_EQ(takeLog(LogLevel::Info, "[LavaRapido] a moto do jogador Vevir " + logged), 1) << left;
    }
    // A wash replaces the level with what is left and does not subtract from it, so the record
    // holds the last value passed.
    EXPECT_FLOAT_EQ(SujeiraDasMotosDoJogador::NivelGravado("Vevir"), 0.375f);
}

TEST_F(BikeDirtTest, DirtShowsFromTwoHundredthsAndGoesWithACleaning) {
    start();
    const Ref<VeiculoDaGaragem> moto = bike({5, 0, 5});
    frame(2);
    SujeiraDasMotosDoJogador::Definir(moto, 0.019f);
    // Forty frames give a delayed update the chance to add the component wrongly; 0.019 lies just
    // under the threshold.
    frame(40);
    EXPECT_FALSE(moto->get<SujeiraDoVeiculo>());
    EXPECT_FALSE(SujeiraDasMotosDoJogador::PodeLimpar(moto));

    SujeiraDasMotosDoJogador::Definir(moto, 0.02f);
    // No frame passes after the level is set: the component has to be there as soon as Definir
    // returns.
    const Ref<SujeiraDoVeiculo> dirt = moto->get<SujeiraDoVeiculo>();
    ASSERT_TRUE(dirt);
    // The component holds the shown scale, about 0.0776 here, and not the bike's own 0.02.
    EXPECT_NEAR(dirt->NivelRestante(), SujeiraDasMotosDoJogador::NaMoto(0.02f), 1e-4f);
    EXPECT_TRUE(SujeiraDasMotosDoJogador::PodeLimpar(moto));
    // The bike's parts wear it, and the rider and what he wears do not.
    EXPECT_GT(dirt->Camadas().size(), 10u);
    for (const SujeiraDoVeiculo::Camada& c : dirt->Camadas()) EXPECT_NE(c.Peca->name(), "Casca") << c.Peca->name();

    // Less than half a hundredth more changes nothing on the bike.
    SujeiraDasMotosDoJogador::Andar(moto, 10, false);
    // Ten seconds on asphalt add 10/21600, about 0.0005, to the level. Shown, that would be some
    // 0.0017 more, well above the tolerance, so an update of the component would fail here.
    EXPECT_NEAR(dirt->NivelRestante(), SujeiraDasMotosDoJogador::NaMoto(0.02f), 1e-4f);

    SujeiraDasMotosDoJogador::LimparJa(moto);
    frame();
    EXPECT_FALSE(moto->get<SujeiraDoVeiculo>());
    EXPECT_FLOAT_EQ(SujeiraDasMotosDoJogador::NivelDe(moto), 0);
}

TEST_F(BikeDirtTest, TheNearestDirtyBikeWithinThreeMetresIsOfferedForCleaning) {
    start();
    const Ref<VeiculoDaGaragem> far = bike({2.5f, 0, 0}, "Vevir");
    const Ref<VeiculoDaGaragem> near = bike({0, 0, 2}, "R1250");
    frame(2);
    for (const Ref<VeiculoDaGaragem>& v : {far, near}) SujeiraDasMotosDoJogador::Definir(v, 0.5f);
    run(1);
    EXPECT_EQ(SujeiraDasMotosDoJogador::OferecendoLimpar(), near);
    // Both bikes now stand exactly 3 m from the origin, on different axes, and neither is offered:
    // the limit itself is already too far.
    near->transform()->setPosition({0, 0, 3});
    far->transform()->setPosition({-3, 0, 0});
    run(1);
    EXPECT_FALSE(SujeiraDasMotosDoJogador::OferecendoLimpar());
}

TEST_F(BikeDirtTest, AWatchedAdvertCleansTheBikeBesideHimAndAnUnfinishedOneDoesNot) {
    const auto advert = std::make_shared<AnuncioNaHora>();
    start([] { content::addActionBanner(); });
    KelsaAnuncios::Anuncios::SetProvedor(advert);
    const Ref<VeiculoDaGaragem> moto = bike({0, 0, 2});
    frame(2);
    const Ref<SujeiraDasMotosDoJogador> dirt = SujeiraDasMotosDoJogador::Instancia();
    // The unfinished advert comes first, so its round must leave the bike dirty, and the watched
    // one comes last, so the recorded level after the loop is 0.
    for (const bool watched : {false, true}) {
        SujeiraDasMotosDoJogador::Definir(moto, 0.5f);
        run(1);
        // PedirLimpeza names no bike, so the offer has to stand on this one before the request is
        // made.
        ASSERT_EQ(SujeiraDasMotosDoJogador::OferecendoLimpar(), moto);
        advert->Ganha = watched;
        dirt->PedirLimpeza();
        // A second request while the first waits does nothing.
        dirt->PedirLimpezaDe(moto);
        ASSERT_TRUE(runUntil([&] { return !dirt->EsperandoAnuncio(); }, 10));
        EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(),
                  watched ? "Moto limpa!" : "ANÚNCIO NÃO CONCLUÍDO: A MOTO CONTINUA SUJA");
        EXPECT_FLOAT_EQ(SujeiraDasMotosDoJogador::NivelDe(moto), watched ? 0 : 0.5f);
        EXPECT_EQ(bool(moto->get<SujeiraDoVeiculo>()), !watched);
    }
    EXPECT_FLOAT_EQ(SujeiraDasMotosDoJogador::NivelGravado("Vevir"), 0);
}

TEST_F(BikeDirtTest, ABikesDirtOutlastsARestart) {
    start();
    const Ref<VeiculoDaGaragem> moto = bike({5, 0, 5});
    frame(2);
    SujeiraDasMotosDoJogador::Definir(moto, 0.4f);
    run(1);
    restartGame();
    start();
    // This is a new object after the restart, and the id is what ties it to the earlier level.
    const Ref<VeiculoDaGaragem> again = bike({5, 0, 5});
    frame(2);
    EXPECT_FLOAT_EQ(SujeiraDasMotosDoJogador::NivelDe(again), 0.4f);
    run(1);
    EXPECT_TRUE(again->get<SujeiraDoVeiculo>());
}

TEST_F(BikeDirtTest, WithTheCarWashOffNoBikeShowsDirt) {
    *KelsaBoot::ProximaAtualizacao::LavaRapido = false;
    start();
    EXPECT_FALSE(SujeiraDasMotosDoJogador::Instancia());
    *KelsaBoot::ProximaAtualizacao::LavaRapido = true;
    // The manager was not created while the switch was off, so the second half begins from a fresh
    // start with it on.
    restartGame();
    start();
    const Ref<VeiculoDaGaragem> moto = bike({5, 0, 5});
    frame(2);
    SujeiraDasMotosDoJogador::Definir(moto, 0.6f);
    ASSERT_TRUE(moto->get<SujeiraDoVeiculo>());
    *KelsaBoot::ProximaAtualizacao::LavaRapido = false;
    run(1);
    EXPECT_FALSE(moto->get<SujeiraDoVeiculo>());
    // The level waits for the car wash to come back.
    EXPECT_FLOAT_EQ(SujeiraDasMotosDoJogador::NivelGravado("Vevir"), 0.6f);
}

/// Holds a ridden bike at the reference speed along its heading.
class DozeMetros : public Behaviour {
public:
    void onPhysicsStep() {
        const Ref<Brivo_Pro::BrivoBikeController> moto = get<Brivo_Pro::BrivoBikeController>();
        // The bike's references may not be filled in yet, in which case the step is left alone.
        if (!moto || !moto->bikeReferences.BikeRb || !moto->bikeReferences.Rotator) return;
        const Ref<RigidBody> corpo = moto->bikeReferences.BikeRb;
        // The heading is flattened so that a pitched bike is not driven into the ground or off it.
        // The vertical speed is kept below, which leaves gravity and bumps to the physics.
        const Vec3 frente = moto->bikeReferences.Rotator->forward().flat().normalized();
        corpo->setVelocity(frente * 12 + Vec3::up() * corpo->velocity().y);
    }
};

TEST_F(BikeDirtTest, RiddenAtTwelveMetresASecondOnEarthABikeShowsDirtWithinAMinute) {
    start([] {
        // The slab's top lies at y 0.01, just above zero. It runs from z -1000 to 1000, and 56 s
        // at 12 m/s take about 672 m from the start at -900, so the ride ends well inside it.
        const Ref<SceneObject> earth = put("Terra batida", {0, -0.49f, 0});
        earth->add<BoxCollider>()->setSize({60, 1, 2000});
    });
    const Ref<VeiculoDaGaragem> moto = bike({0, 0.3f, -900});
    const auto ride = moto->get<KelsaBikeIntegration::LqmBikeDriveSource>();
    run(1);
    movePlayer(ride->MountPointGround(-1) - ride->LevelFrame()->right() * 0.3f);
    run(0.3);
    SimulatedInput::key(Key::F, true);
    frame(2);
    SimulatedInput::key(Key::F, false);
    ASSERT_TRUE(runUntil([&] { return ride->Montado(); }, 5));
    // Added only once he is mounted, so the timed ride starts with the rider on and at full speed.
    moto->object()->add<DozeMetros>();
    run(30);
    // Half of the 0.02 from which dirt shows, as 54 s would give all of it; none is shown yet.
    EXPECT_NEAR(SujeiraDasMotosDoJogador::NivelDe(moto), 30.0f / 2700, 0.0015f);
    EXPECT_EQ(*SujeiraDasMotosDoJogador::UltimoChao, "Terra batida");
    EXPECT_FALSE(moto->get<SujeiraDoVeiculo>());
    // Together with the first 30 s this makes 56 s, just past the 54 s (0.02 times 2700) at which
    // dirt begins to show.
    run(26);
    EXPECT_TRUE(moto->get<SujeiraDoVeiculo>());
}

class TownGroundTest : public GameTest {};

TEST_F(TownGroundTest, TheTownsEarthGrassAndSandAreDirtAndItsStreetsAreNot) {
    startInCity();
    const std::map<std::string, bool> grounds{{"Asfalto", false}, {"Calcada", false}, {"Piso de concreto", false},
                                              {"Grama", true},    {"Areia", true},    {"Terra batida", true}};
    std::map<std::string, int> found;
    const Vec2 low = content::town::TownPlan::kFenceMin, high = content::town::TownPlan::kFenceMax;
    std::array<RayHit, 8> hits;
    for (int i = 0; i < 80; ++i)
        for (int j = 0; j < 80; ++j) {
            // Each ray falls through the centre of a cell of an 80 by 80 grid between the fence
            // corners, so none lands on the boundary itself.
            const Vec3 above(math::lerp(low.x, high.x, (i + 0.5f) / 80), 300,
                             math::lerp(low.y, high.y, (j + 0.5f) / 80));
            const int n = Physics::raycastAll(above, Vec3::down(), hits, 600, Physics::kDefaultMask, Triggers::Ignore);
            // Takes the nearest hit without a rigid body, comparing distances so as not to depend
            // on the order of the hits. Bodies such as vehicles are passed over to reach the
            // ground beneath.
            const RayHit* top = nullptr;
            for (int k = 0; k < n; ++k)
                if (hits[size_t(k)].collider && !hits[size_t(k)].body &&
                    (!top || hits[size_t(k)].distance < top->distance))
                    top = &hits[size_t(k)];
            if (!top) continue;
            const auto ground = grounds.find(top->collider->name());
            // Points whose topmost collider has some other name are skipped, since the table gives
            // no expected answer for them.
            if (ground == grounds.end()) continue;
            std::string name;
            EXPECT_EQ(ChaoDaMoto::NaTerra(top->point, name), ground->second) << ground->first << " read as " << name;
            ++found[ground->first];
        }
    // Without this count the test would pass even if a ground never turned up in the sweep, as its
    // check would not have run.
    for (const auto& [name, dirt] : grounds) EXPECT_GT(found[name], 0) << name;
}

} // namespace
