#include "content/bikes/BikeDimensions.h"
#include "content/cars/CarDimensions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/Shader.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/vehicles/traffic/look/LuzesDoTrafego.h"
#include "game/world/lights/street/PostesDeLuz.h"
#include "game/world/lights/vehicle/LampadaDeVeiculo.h"
#include "game/world/lights/vehicle/LuzesDaMoto.h"
#include "game/world/lights/vehicle/LuzesDoCarro.h"
#include "game/world/weather/PocasDeChuvaMobile.h"
#include "game/world/weather/SistemaClimatico.h"
#include "support/GameTest.h"

using namespace KelsaLuzes;

namespace {

class LightsTest : public GameTest {
protected:
    LightsTest() {
        startInEmptyCity([] { SceneObject::create("Chao")->add<BoxCollider>()->setSize({100, 1, 100}); });
    }

    static Ref<PostesDeLuz> lampAt(float x) {
        const Ref<SceneObject> group = SceneObject::create("Postes");
        const Ref<SceneObject> pole = SceneObject::create("Poste", group);
        pole->transform()->setPosition({x, 0, 0});
        SceneObject::create(PostesDeLuz::NomeDoPontoDeLuz, pole)->transform()->setLocalPosition({0, 7, 2});
        const Ref<PostesDeLuz> lamps = group->add<PostesDeLuz>();
        // By day the cells are built, packed, on the frame after the rays.
        run(0.05);
        return lamps;
    }

    /// A lamp at each x along a street at night, seen from a camera at `eye`.
    static void nightStreet(std::initializer_list<float> xs, Vec3 eye) {
        KelsaClima::SistemaClimatico::FixarHora(22);
        const Ref<SceneObject> group = SceneObject::create("Postes");
        for (const float x : xs) {
            const Ref<SceneObject> pole = SceneObject::create("Poste", group);
            pole->transform()->setPosition({x, 0, 0});
            SceneObject::create(PostesDeLuz::NomeDoPontoDeLuz, pole)->transform()->setLocalPosition({0, 7, 2});
        }
        const Ref<SceneObject> camera = SceneObject::create("Camera");
        camera->setTag(Camera::kMainTag);
        camera->add<Camera>();
        camera->transform()->setPosition(eye);
        group->add<PostesDeLuz>();
        run(0.5);
    }
};

TEST_F(LightsTest, ALampLightsAtDuskAndHasAPoolOnlyOverGround) {
    // Its pool in a cell of pools, and its glows in a cell of glows.
    const auto cells = lampAt(0)->getAllInChildren<MeshRenderer>();
    ASSERT_EQ(cells.size(), 2u);
    // The grid's 81 points; the halo, the lens, a cone of ten sides and the gleam on wet ground.
    EXPECT_EQ(cells[0]->mesh()->vertexCount(), 81);
    EXPECT_EQ(cells[1]->mesh()->vertexCount(), 32);
    // The grid's 8 x 8 quads but the four corners, which lie wholly outside the pool's round edge.
    EXPECT_EQ(cells[0]->mesh()->indexCount(0), 360u);
    EXPECT_TRUE(cells[0]->mesh()->verticesReleased());
    const auto overNothing = lampAt(500)->getAllInChildren<MeshRenderer>();
    ASSERT_EQ(overNothing.size(), 1u);
    EXPECT_EQ(overNothing[0]->mesh()->vertexCount(), 32);
    for (const auto& [hour, lit] : {std::pair(17.8f, false), {18.0f, true}, {7.0f, false}}) {
        KelsaClima::SistemaClimatico::FixarHora(hour);
        run(0.3);
        for (const Ref<MeshRenderer>& cell : cells) EXPECT_EQ(cell->enabled(), lit) << hour;
    }
}

TEST_F(LightsTest, ACoarsePoolIsDrawnAtTheLowestLevelAndFromAfarLiftedOverTheKerbItCrosses) {
    KelsaClima::SistemaClimatico::FixarHora(22);
    const auto cells = lampAt(0)->getAllInChildren<MeshRenderer>();
    ASSERT_EQ(cells.size(), 2u);
    const Ref<MeshRenderer> pools = cells[0], glows = cells[1];
    // Every other point of the grid, with half a quad at each corner, on the fine pool's own vertices.
    EXPECT_EQ(pools->mesh()->indexCount(1), 84u);
    EXPECT_EQ(pools->mesh()->vertexCount(), 81);
    const Asset<Material> pool = pools->material(0);
    const Asset<Material> glow = glows->material(0);
    // The halo, the lens and a cone of five sides, where the fine glow's cone has ten.
    EXPECT_EQ(glows->mesh()->indexCount(1), glows->mesh()->indexCount(0) - 30);
    // Beyond the lowest level's pools, the halo and a cone of three sides.
    EXPECT_EQ(glows->mesh()->indexCount(2), 24u);
    const Ref<SceneObject> eye = SceneObject::create("Camera");
    eye->setTag(Camera::kMainTag);
    eye->add<Camera>();
    // The pools' cell reaches 17 m each way along the street, the glows' 7 m, and each follows its own distance: the
    // fine grid goes beyond 80 m and comes back within 60. Pools beyond 200 m are left out and their lamps' glows
    // stay; at the lowest level beyond 140 m, and there the glows become the far glow beyond 90 m, and all of it comes
    // back as the camera nears.
    enum Drawn { kFine, kCoarse, kFar };
    for (const auto& [level, x, poolsDrawn, glowsDrawn] : {std::tuple{0, 0.0f, kCoarse, kCoarse},
                                                           {1, 0, kFine, kFine},
                                                           {1, 100, kCoarse, kCoarse},
                                                           {1, 90, kCoarse, kCoarse},
                                                           {1, 70, kFine, kCoarse},
                                                           {0, 70, kCoarse, kCoarse},
                                                           {0, 100, kCoarse, kFar},
                                                           {0, 150, kCoarse, kFar},
                                                           {0, 160, kFar, kFar},
                                                           {1, 200, kCoarse, kCoarse},
                                                           {1, 230, kFar, kCoarse},
                                                           {2, 230, kFar, kCoarse},
                                                           {2, 60, kFine, kFine},
                                                           {0, 200, kFar, kFar},
                                                           {1, 200, kCoarse, kCoarse},
                                                           {0, 20, kCoarse, kCoarse},
                                                           {2, 0, kFine, kFine}}) {
        Quality::select(level);
        eye->transform()->setPosition({x, 1.5f, 0});
        run(0.1);
        // A slot a sub-mesh: the fine grid's, the coarse one's, the far glow's; from afar no pools at all.
        const auto expected = [](Drawn drawn, bool ofPools, const Asset<Material>& material) {
            std::vector<Asset<Material>> slots(drawn == kFar && ofPools ? 0 : size_t(drawn) + 1);
            if (!slots.empty()) slots.back() = material;
            return slots;
        };
        EXPECT_EQ(pools->materials(), expected(poolsDrawn, true, pool)) << level << " " << x;
        EXPECT_EQ(glows->materials(), expected(glowsDrawn, false, glow)) << level << " " << x;
    }

    // A drone's camera over the lamp takes the screen while the player's stands far away: the pools follow the picture
    // on the screen, not the player.
    Quality::select(1);
    eye->transform()->setPosition({500, 1.5f, 0});
    const Ref<SceneObject> drone = SceneObject::create("Drone");
    drone->transform()->setPosition({0, 20, 0});
    drone->add<Camera>()->depth = 5;
    run(0.1);
    EXPECT_EQ(pools->materials(), std::vector<Asset<Material>>{pool});
    drone->get<Camera>()->setEnabled(false);
    run(0.1);
    EXPECT_TRUE(pools->materials().empty());

    // A pavement 15 cm up across the far half of the pool: the coarse quads that span its edge lie above it.
    const Ref<SceneObject> pavement = SceneObject::create("Calcada");
    pavement->transform()->setPosition({30, 0.575f, 12});
    pavement->add<BoxCollider>()->setSize({40, 0.15f, 14});
    run(0.05);
    EXPECT_GT(lampAt(30)->getInChildren<MeshRenderer>()->mesh()->vertexCount(), 81);
}

// A glow's gleam on wet ground is drawn apart, by its cell's last slot, only while the ground is wet and the cell lies
// within the 70 m where a gleam shows; dry, no slot draws it.
TEST_F(LightsTest, TheGlowsGleamsAreDrawnOnlyOnWetGroundNearTheEye) {
    KelsaClima::SistemaClimatico::FixarHora(22);
    const Ref<MeshRenderer> glows = lampAt(0)->getAllInChildren<MeshRenderer>().back();
    const Asset<Material> glow = glows->material(0);
    // The halo, the lens and the cone; the gleam's quad alone in the fourth sub-mesh.
    EXPECT_EQ(glows->mesh()->indexCount(3), 6u);
    const Ref<SceneObject> eye = SceneObject::create("Camera");
    eye->setTag(Camera::kMainTag);
    eye->add<Camera>();
    // The rain's puddles set how wet the ground is each frame: here the test does.
    if (const auto puddles = Find::first<KelsaClima::PocasDeChuvaMobile>()) puddles->setEnabled(false);
    for (const auto& [level, wet, x, gleam] : {std::tuple{0, 0.0f, 10.0f, false},
                                               {0, 1, 10, true},
                                               {0, 0.01f, 10, false},
                                               {0, 1, 80, false},
                                               {0, 1, 120, false},
                                               {1, 1, 30, true},
                                               {1, 0, 30, false}}) {
        Quality::select(level);
        Shader::globals().setFloat("_ChaoMolhado", wet);
        eye->transform()->setPosition({x, 1.5f, 0});
        run(0.1);
        const auto& slots = glows->materials();
        EXPECT_EQ(slots.size() == 4 && slots[3] == glow, gleam) << level << " " << wet << " " << x;
    }
}

// A puddle mirrors a lamp beyond it, so those that the puddles take stand ahead of the camera: the four nearest
// within 45 m, while the vehicles still take the lamps behind it as well.
TEST_F(LightsTest, PuddlesMirrorTheLitLampsNearestAheadOfTheCameraAndNoneByDay) {
    nightStreet({-10, 0, 10, 20, 30, 40, 60}, {5, 1.5f, -1});
    const Ref<Transform> camera = Camera::main()->transform();
    const auto looking = [&](Vec3 way) {
        camera->setRotation(Quat::look(way));
        run(0.5);
        return Shader::globals().find("_LampadasNaAgua")->array;
    };
    const std::vector<Vec4> along = looking({1, 0, 0});
    ASSERT_EQ(along.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(along[i].xyz(), Vec3(10.f * float(i + 1), 7, 2)) << i;
        EXPECT_GT(along[i].w, 0.5f) << i;
    }
    EXPECT_TRUE(std::ranges::any_of(Shader::globals().find("_PostesPerto")->array,
                                    [](Vec4 lamp) { return lamp.xyz() == Vec3(0, 7, 2); }));
    EXPECT_GT(Shader::globals().vector("_CorNaAgua").x, 0);

    const std::vector<Vec4> back = looking({-1, 0, 0});
    EXPECT_EQ(back[0].xyz(), Vec3(0, 7, 2));
    EXPECT_EQ(back[1].xyz(), Vec3(-10, 7, 2));
    EXPECT_EQ(back[2].w, 0);

    KelsaClima::SistemaClimatico::FixarHora(12);
    for (const Vec4 lamp : looking({1, 0, 0})) EXPECT_EQ(lamp.w, 0);
}

// A row of lamps every 10 m: the vehicles take the six nearest the camera, each fading as it nears the first one left
// out, so that none comes on at once as the camera moves; by day none.
TEST_F(LightsTest, VehiclesTakeTheLitLampsNearestTheCameraFadingTowardsTheFirstLeftOut) {
    nightStreet({0, 10, 20, 30, 40, 50, 60, 70, 80}, {1, 1.5f, 0});
    const auto lamps = [] { return Shader::globals().find("_PostesPerto")->array; };
    const auto count = [] { return Shader::globals().find("_QuantosPostes")->numbers.x; };
    ASSERT_EQ(lamps().size(), 6u);
    EXPECT_EQ(count(), 6);
    EXPECT_EQ(lamps()[0].xyz(), Vec3(0, 7, 2));
    EXPECT_EQ(lamps()[5].xyz(), Vec3(50, 7, 2));
    // Lamps differ a little in brightness; the near ones are whole, and the sixth, 49 m off, fades towards the
    // seventh at 59 m. A sodium lamp's is negative, as its pool tells the two kinds apart by where it hangs.
    for (size_t i = 0; i < 3; ++i) EXPECT_GT(std::abs(lamps()[i].w), 0.8f) << i;
    EXPECT_GT(std::abs(lamps()[5].w), 0);
    EXPECT_LT(std::abs(lamps()[5].w), 0.7f);
    int sodium = 0;
    for (const Vec4 lamp : lamps()) sodium += lamp.w < 0;
    EXPECT_GT(sodium, 0);
    EXPECT_LT(sodium, 6);
    EXPECT_GT(Shader::globals().vector("_LuzDosPostes").x, 0);

    KelsaClima::SistemaClimatico::FixarHora(12);
    run(0.5);
    EXPECT_EQ(count(), 0);
}

// Beyond the kept lamps a vehicle takes a street's mean light, from where they start to fade: in full as many as are
// kept shine round the camera, less where fewer do, and none by day.
TEST_F(LightsTest, VehiclesBeyondTheKeptLampsTakeTheStreetsMeanLightAsManyLampsAsShineRoundTheCamera) {
    nightStreet({0, 10, 20, 30, 40, 50, 60, 70, 80}, {1, 1.5f, 0});
    const auto beyond = [] { return Shader::globals().vector("_PostesAlem"); };
    // The seventh lamp stands 59.3 m from the camera.
    EXPECT_NEAR(beyond().x, 0.6f * 59.3f, 0.2f);
    EXPECT_NEAR(beyond().x * beyond().y, 1, 1e-4f);
    const float lit = beyond().z;
    EXPECT_GT(lit, 0.35f);
    // The road between their pools takes a share of that light, up to a little over the camera.
    const auto between = [] { return Shader::globals().vector("_EntreAsManchas"); };
    const float fill = between().x;
    EXPECT_GT(fill, 0);
    EXPECT_NEAR(between().w, 4.5f, 0.01f);

    // Two lamps alone round the camera: a dark street beyond them.
    destroyNow(Find::byName("Postes").get());
    destroyNow(Find::byName("Camera").get());
    nightStreet({0, 10}, {1, 1.5f, 0});
    EXPECT_GT(beyond().z, 0);
    EXPECT_LT(beyond().z, lit * 0.4f);
    EXPECT_GT(between().x, 0);
    EXPECT_LT(between().x, fill * 0.4f);

    KelsaClima::SistemaClimatico::FixarHora(12);
    run(0.5);
    EXPECT_EQ(beyond().z, 0);
    EXPECT_EQ(between().x, 0);
}

// Between the pools of lamps 30 m apart the player is still lit by the lamps, dimmer than in a pool, and out of their
// reach not at all.
TEST_F(LightsTest, ThePlayerIsLitBetweenThePoolsDimmerThanInAPool) {
    const Ref<SceneObject> player = SceneObject::create("Jogador");
    player->setTag("Player");
    nightStreet({0, 30, 90}, {0, 2, -4});
    // The night's exposure settles over some seconds, and the light with it.
    run(12);
    const auto lightOnThePlayerAt = [&](float x) {
        player->transform()->setPosition({x, 0.5f, 3});
        run(1.5);
        const Ref<SceneObject> light = Find::byName("Luz dos postes no jogador");
        return light && light->get<Light>()->enabled() ? light->get<Light>()->intensity : 0;
    };
    const float inAPool = lightOnThePlayerAt(0);
    EXPECT_GT(inAPool, 0);
    const float between = lightOnThePlayerAt(15);
    EXPECT_GT(between, inAPool * 0.2f);
    EXPECT_LT(between, inAPool * 0.7f);
    EXPECT_EQ(lightOnThePlayerAt(60), 0);
    EXPECT_NEAR(lightOnThePlayerAt(0), inAPool, inAPool * 0.05f);
}

TEST_F(LightsTest, ByDayThePoolsAreMeasuredOnceTheWayInHasEndedAndByNightAtOnce) {
    const Ref<SceneObject> loadingScreen = SceneObject::create("Carregamento");
    for (const auto& [hour, before] : {std::pair(10.0f, false), {22.0f, true}}) {
        KelsaClima::SistemaClimatico::FixarHora(hour);
        frame();
        KelsaUI::TelaEmTransicao::Ligar(loadingScreen.get());
        const Ref<PostesDeLuz> lamps = lampAt(0);
        run(0.2);
        EXPECT_EQ(lamps->getInChildren<MeshRenderer>() != nullptr, before) << hour;
        KelsaUI::TelaEmTransicao::Desligar(loadingScreen.get());
        run(0.2);
        EXPECT_TRUE(lamps->getInChildren<MeshRenderer>()) << hour;
    }
}

TEST_F(LightsTest, TheCellsWaitPackedFromTheFrameTheyAreBuilt) {
    // All their arrays at once, waiting to be packed a few cells a frame, stood beside the ride's other memory.
    KelsaClima::SistemaClimatico::FixarHora(22);
    const Ref<SceneObject> group = SceneObject::create("Postes");
    for (const float x : {0.0f, 40.0f, 80.0f}) {
        const Ref<SceneObject> pole = SceneObject::create("Poste", group);
        pole->transform()->setPosition({x, 0, 0});
        SceneObject::create(PostesDeLuz::NomeDoPontoDeLuz, pole)->transform()->setLocalPosition({0, 7, 2});
    }
    const Ref<PostesDeLuz> lamps = group->add<PostesDeLuz>();
    std::vector<Ref<MeshRenderer>> cells;
    for (int i = 0; i < 60 && cells.empty(); ++i) {
        frame();
        cells = lamps->getAllInChildren<MeshRenderer>(Inactive::Include);
    }
    ASSERT_GE(cells.size(), 2u);
    for (const Ref<MeshRenderer>& cell : cells) {
        EXPECT_TRUE(cell->mesh()->verticesReleased()) << cell->object()->name();
        EXPECT_GT(cell->mesh()->vertexCount(), 0) << cell->object()->name();
    }
}

TEST_F(LightsTest, ABakeServesOnlyTheLampsItWasMadeFor) {
    std::string summary;
    const auto bake = makeAsset<ChaoAssado>();
    bake->bytes = lampAt(0)->Assar(summary);
    EXPECT_EQ(bake->bytes.size(), 28u + 430);
    Resources::define<ChaoAssado>(PostesDeLuz::ArquivoAssado, [bake] { return bake; });

    EXPECT_EQ(lampAt(0.04f)->Medicao(), "chao ASSADO no editor");
    EXPECT_TRUE(lampAt(0.2f)->Medicao().starts_with("chao: 100%"));
    bake->bytes.pop_back();
    EXPECT_TRUE(lampAt(0)->Medicao().starts_with("chao: 100%"));
    EXPECT_EQ(takeLog(LogLevel::Warning, "assado ilegivel"), 1);
}

TEST_F(LightsTest, EveryBikeGetsItsLampsAtItsEndsAndAnAlarmBlinksFour) {
    for (const content::BikeDimensions& size : content::allBikes()) {
        SCOPED_TRACE(size.id);
        const Ref<SceneObject> bike =
            clone(Resources::loadTemplate("Veiculos/" + std::string(size.id)), Vec3::up(), {});
        bike->getOrAdd<LuzesDaMoto>()->AlertaForcado = true;
        frame(5);
        int blinking = 0;
        for (const Ref<LampadaDeVeiculo>& lamp : bike->getAllInChildren<LampadaDeVeiculo>()) {
            const Vec3 place = bike->transform()->inverseTransformPoint(lamp->transform()->position());
            EXPECT_GT(place.z * lamp->transform()->forward().z, 0.2f) << lamp->name();
            if (lamp->Nivel() < 1) continue;
            EXPECT_EQ(place.x < 0, lamp->name() == "Seta esquerda (flare)");
            ++blinking;
        }
        EXPECT_EQ(blinking, 4);
        destroyNow(bike);
    }
}

TEST_F(LightsTest, ACarLightsItsHeadlightsAndOneSideFromItsMarkers) {
    const auto model = Resources::loadTemplate("Veiculos/" + std::string(content::allCars().front().id));
    const Ref<SceneObject> car = clone(model, Vec3::up(), {});
    if (!car->getOrAdd<Vekt_CarController>()->Lights()) SceneObject::create("Luzes", car)->add<Vekt_Lights>();
    frame(); // A parked car starts with its lights off.
    car->get<Vekt_CarController>()->Lights()->lowBeamHeadlights = true;
    const auto lamps = car->getOrAdd<LuzesDoCarro>();
    lamps->AlternarAlerta();
    lamps->AlternarSeta(true);
    frame(10);
    std::map<std::string, int> lit;
    for (const Ref<LampadaDeVeiculo>& lamp : car->getAllInChildren<LampadaDeVeiculo>()) {
        lit[lamp->name()] += lamp->Nivel() >= 1;
    }
    EXPECT_TRUE(lamps->FeixeAceso());
    EXPECT_GE(lit["Farol (flare)"], 2);
    EXPECT_EQ(lit["Seta esquerda (flare)"], 2);
    EXPECT_EQ(lit["Seta direita (flare)"], 0);
}

struct Signalling : LuzesDoVeiculo {
    Pisca signal = Pisca::Direita;

    bool FarolLigado() const override { return false; }
    bool Freando() const override { return false; }
    bool DoJogador() const override { return true; }
    Pisca EstadoDoPisca() const override { return signal; }
    void DesligarSeta() override { signal = Pisca::Nenhum; }
    void MontarLampadas() override {}
};

TEST_F(LightsTest, ASignalBlinksAndCancelsOnceStraightAfterItsOwnTurn) {
    const auto lamps = SceneObject::create("Veiculo")->add<Signalling>();
    const auto turn = [&](int degrees) {
        for (int i = 0; i < math::abs(degrees); ++i) {
            lamps->transform()->rotate(Quat::euler(0, math::sign(degrees), 0));
            frame();
        }
    };
    run(0.4);
    EXPECT_TRUE(lamps->PiscaAceso());
    run(0.2);
    EXPECT_FALSE(lamps->PiscaAceso());

    turn(-60);
    turn(45);
    frame(5);
    turn(10);
    EXPECT_EQ(lamps->signal, Pisca::Direita);
    frame();
    EXPECT_EQ(lamps->signal, Pisca::Nenhum);
}

} // namespace

namespace {

struct Headlit : LuzesDoVeiculo {
    bool FarolLigado() const override { return true; }
    bool Freando() const override { return false; }
    bool DoJogador() const override { return true; }
    void MontarLampadas() override { m_Feixe = NovoFeixe(transform(), {0, 0.9f, 0.8f}, Quat::identity()); }
};

} // namespace

// The glow faces the camera that draws the screen, though it moved round to the lamp's front after the frame's updates
// had aimed the glow at it from behind; seen from behind again, it hides.
TEST_F(LightsTest, ALampsGlowFacesTheCameraThatDrawsEvenWhenItMovedSinceTheFrame) {
    KelsaClima::SistemaClimatico::FixarHora(22);
    const Ref<SceneObject> eye = SceneObject::create("Camera");
    eye->setTag(Camera::kMainTag);
    eye->add<Camera>();
    const Ref<SceneObject> bike = SceneObject::create("Moto");
    bike->transform()->setPosition({0, 1, 0});
    const Ref<LampadaDeVeiculo> lamp =
        LampadaDeVeiculo::Criar(bike->transform(), "Farol", {}, Quat::identity(), Color::white(), 1.5f, 0);
    lamp->Alvo = 1;
    const Ref<MeshRenderer> glow = lamp->transform()->find("Brilho")->get<MeshRenderer>();
    for (const float z : {-4.0f, 4.0f, -4.0f}) {
        const Vec3 other{0, 1.5f, -z};
        eye->transform()->setPose(other, Quat::look(bike->transform()->position() - other));
        frame(3);
        eye->transform()->setPose({0, 1.5f, z}, Quat::look(bike->transform()->position() - Vec3{0, 1.5f, z}));
        ASSERT_TRUE(Graphics::captureScreen());
        const bool inFront = z > 0;
        EXPECT_EQ(glow->enabled(), inFront) << z;
        if (inFront) {
            EXPECT_GT(dot(glow->transform()->forward(), Vec3{0, 0, -1}), 0.9f);
        }
    }
}

// Smoke and dust take the headlights of the lit traffic cars nearest the camera, from between their lamps and along
// their noses, and none by day.
TEST_F(LightsTest, SmokeTakesTheHeadlightsOfTheTrafficNearestTheCamera) {
    const Ref<SceneObject> eye = SceneObject::create("Camera");
    eye->setTag(Camera::kMainTag);
    eye->add<Camera>();
    eye->transform()->setPosition({0, 2, -6});
    const auto model = Resources::loadTemplate("Trafego/" + std::string(content::allTrafficCars().front().id));
    const Ref<SceneObject> near = clone(model, {0, 0.5f, 0}, {});
    clone(model, {0, 0.5f, 30}, {});
    clone(model, {0, 0.5f, 90}, {});
    const auto beams = [] {
        const PropertyValue* value = Shader::globals().find("_FaroisNaFumaca");
        return value ? value->array : std::vector<Vec4>{};
    };
    for (const float hour : {22.0f, 12.0f}) {
        KelsaClima::SistemaClimatico::FixarHora(hour);
        run(0.5);
        const std::vector<Vec4> shone = beams();
        ASSERT_EQ(shone.size(), 6u) << hour;
        const bool night = hour > 20;
        EXPECT_EQ(KelsaVeiculos::LuzesDoTrafego::Acesas().size(), night ? 3u : 0u) << hour;
        // The two nearest: the first at this car's nose, the one 90 m off left out.
        for (const int lamp : {0, 1}) EXPECT_EQ(shone[size_t(3 * lamp + 1)].xyz().lengthSquared() > 0, night) << hour;
        if (!night) continue;
        const Vec3 front = near->transform()->inverseTransformPoint(shone[0].xyz());
        EXPECT_NEAR(front.x, 0, 0.01f);
        EXPECT_GT(front.z, 1.5f);
        EXPECT_NEAR(near->transform()->inverseTransformPoint(shone[3].xyz()).z, 30 + front.z, 0.5f);
        // The cone's axis points back along the nose, as the lamps' program takes it.
        EXPECT_LT(dot(shone[2].xyz(), near->transform()->forward()), 0);
    }
}

TEST_F(LightsTest, DrawnInOnePassThePlayersHeadlightIsAPatchOverTheRoadRatherThanALamp) {
    KelsaClima::SistemaClimatico::FixarHora(22);
    const Ref<SceneObject> bike = SceneObject::create("Moto");
    bike->transform()->setPosition({0, 0.5f, 0});
    bike->add<Headlit>();
    for (const auto& [level, patch] : {std::pair(0, true), {1, false}, {0, true}, {2, false}}) {
        Quality::select(level);
        run(0.3);
        const Ref<SceneObject> lamp = Find::byName("Farol do jogador (luz suave)");
        const Ref<SceneObject> drawn = Find::byName("Farol do jogador (mancha)");
        ASSERT_TRUE(lamp && drawn);
        EXPECT_EQ(lamp->get<Light>()->enabled(), !patch) << level;
        const Ref<MeshRenderer> renderer = drawn->get<MeshRenderer>();
        ASSERT_EQ(renderer->enabled(), patch) << level;
        if (!patch) continue;
        // The rows reach 25 m ahead over level ground, and none lands behind the lamp.
        float farthest = 0;
        for (const Vec3& point : renderer->mesh()->positions()) {
            EXPECT_GT(point.z, 0.8f) << level;
            farthest = std::max(farthest, point.z);
        }
        EXPECT_GT(farthest, 20) << level;
    }
}

TEST_F(LightsTest, ThePlayersHeadlightPatchIsCastEveryThirdFrameAndCarriedWithTheLampBetween) {
    KelsaClima::SistemaClimatico::FixarHora(22);
    Quality::select(0);
    const Ref<SceneObject> bike = SceneObject::create("Moto");
    bike->transform()->setPosition({0, 0.5f, 0});
    bike->add<Headlit>();
    run(0.3);
    const Ref<SceneObject> drawn = Find::byName("Farol do jogador (mancha)");
    ASSERT_TRUE(drawn);
    const Ref<MeshRenderer> renderer = drawn->get<MeshRenderer>();
    // Over level ground the patch keeps its place before the lamp, whether its rays were cast this frame or not.
    const auto seenFromTheBike = [&] {
        std::vector<Vec3> points;
        for (const Vec3& point : renderer->mesh()->positions())
            points.push_back(renderer->transform()->transformPoint(point) - bike->transform()->position());
        return points;
    };
    const std::vector<Vec3> first = seenFromTheBike();
    ASSERT_FALSE(first.empty());
    int carried = 0;
    for (int i = 0; i < 9; ++i) {
        bike->transform()->setPosition(bike->transform()->position() + Vec3(0.05f, 0, 0.25f));
        frame();
        ASSERT_TRUE(renderer->enabled());
        const std::vector<Vec3> points = seenFromTheBike();
        ASSERT_EQ(points.size(), first.size()) << i;
        for (size_t k = 0; k < points.size(); ++k) EXPECT_LT((points[k] - first[k]).length(), 0.01f) << i << " " << k;
        if (renderer->transform()->position() != Vec3()) ++carried;
    }
    EXPECT_EQ(carried, 6);

    // A lamp that jumps has its patch cast again at once.
    bike->transform()->setPosition({0, 0.5f, 40});
    frame();
    EXPECT_EQ(renderer->transform()->position(), Vec3());

    // A lean or a pitch into the next frame carries the patch along the road, never tilted off it or under it.
    std::vector<float> cast;
    for (const Vec3& point : renderer->mesh()->positions()) cast.push_back(point.y);
    for (const Vec3 turn : {Vec3(0, 0, 8), Vec3(-6, 0, 0)}) {
        bike->transform()->setRotation(Quat::euler(turn));
        frame();
        ASSERT_NE(renderer->transform()->position(), Vec3()) << "carried";
        const std::vector<Vec3>& points = renderer->mesh()->positions();
        ASSERT_EQ(points.size(), cast.size());
        for (size_t k = 0; k < points.size(); ++k)
            EXPECT_NEAR(renderer->transform()->transformPoint(points[k]).y, cast[k], 0.01f) << turn.x << " " << k;
        bike->transform()->setRotation(Quat::identity());
        // The frame that carries it back level, then the one that casts it again.
        frame();
        frame();
        cast.clear();
        for (const Vec3& point : renderer->mesh()->positions()) cast.push_back(point.y);
    }
}
