/*
 * Exercises the dirt layer a vehicle carries in the car wash: vehicles are built from plain boxes,
 * or cloned from the catalogue, then soiled, washed and measured. Sujar or SujarNoNivel mounts a
 * SujeiraDoVeiculo, which lays a grid of cells over the parts, gives the parts render layers and
 * feeds them from a texture of the cells. Its measuring of the interior runs on over later frames,
 * so tests that need the cabin or the wash steps wait for Pronta first. A wash then goes from
 * ComecarLavagem through foam, a wait of 15 s, water and blower. Each test calls start() before it
 * touches the scene.
 */
#include "JobsTest.h"

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/VolumeTexture.h"
#include "game/jobs/car_wash/CronometroDoLavaRapido.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

namespace {

using KelsaLavaRapido::SujeiraDoVeiculo;

// The three tools in the order a wash uses them; the tests below show that water does little
// without foam before it, and the blower nothing while foam remains.
constexpr auto kEspuma = KelsaLavaRapido::Ferramenta::Espuma, kAgua = KelsaLavaRapido::Ferramenta::Agua,
               kSoprador = KelsaLavaRapido::Ferramenta::Soprador;

// Holds only static helpers and no state, so each test builds its own vehicle and nothing carries
// over between them through the fixture.
class VehicleDirtTest : public JobsTest {
protected:
    /// A box part of that size, its centre at `at` in the vehicle's space.
    static Ref<MeshRenderer> part(const Ref<SceneObject>& vehicle, const std::string& name, Vec3 size, Vec3 at,
                                  Asset<Material> material = nullptr) {
        const Ref<SceneObject> piece = SceneObject::create(name, vehicle.get());
        piece->transform()->setLocalPosition(at);
        // The cube mesh has sides of 1, so the scale is the part's size in metres, and the
        // expected grid sizes further down follow straight from it.
        piece->transform()->setLocalScale(size);
        // Without a material given, each part gets its own lit white one named after it, so
        // changing one part's look does not touch another's.
        return MeshRenderer::addTo(*piece, primitives::cube(),
                                   {material ? material : Material::lit(name, Color::white())});
    }

    /// A closed shell with an empty cabin and a seat inside, on a wider skirt at the ground, so that air surrounds it
    /// within the grid: a car seen as the dirt sees it.
    static Ref<SceneObject> car() {
        const Ref<SceneObject> vehicle = SceneObject::create("Carro de teste");
        // The skirt is 2.6 by 5.3 m against a body of 1.8 by 4.5 m, which leaves 0.4 m of open
        // cells on each side. Without that border the walls would stand at the grid's edge, with
        // little outside air to tell from the air in the cabin.
        part(vehicle, "Saia", {2.6f, 0.04f, 5.3f}, {0, 0.02f, 0});
        constexpr float w = 1.8f, h = 1.5f, l = 4.5f, t = 0.08f;
        // The body stands 0.1 m off the ground, so its centre is at y = 0.1 + 0.75 = 0.85. Panels
        // are set inward by half their thickness, which keeps the outer faces exactly on the
        // body's size: the nose ends at z = 2.25, a figure the jet tests rely on.
        const Vec3 centre(0, 0.1f + h / 2, 0);
        part(vehicle, "Piso", {w, t, l}, centre + Vec3(0, -h / 2 + t / 2, 0));
        part(vehicle, "Teto", {w, t, l}, centre + Vec3(0, h / 2 - t / 2, 0));
        part(vehicle, "Lado esquerdo", {t, h, l}, centre + Vec3(-w / 2 + t / 2, 0, 0));
        part(vehicle, "Lado direito", {t, h, l}, centre + Vec3(w / 2 - t / 2, 0, 0));
        part(vehicle, "Frente", {w, h, t}, centre + Vec3(0, 0, l / 2 - t / 2));
        part(vehicle, "Traseira", {w, h, t}, centre + Vec3(0, 0, -l / 2 + t / 2));
        // The seat fills x 0.05 to 0.55 and y 0.5 to 0.8, touching no panel, so it can only be
        // reached by way of the cabin.
        part(vehicle, "Banco", {0.5f, 0.3f, 0.5f}, centre + Vec3(0.3f, -0.2f, 0));
        return vehicle;
    }

    // Runs frames until the measuring is done and gives false if the limit of 5 passes first, so
    // callers must assert the result before they read interior cells.
    static bool ready(const Ref<SujeiraDoVeiculo>& dirt) {
        return runUntil([&] { return dirt->Pronta; }, 5);
    }

    // Scans all cells, starting from 1, the full amount of dirt. Interior cells hold 0 once a
    // cabin is found, so a check on the least dirt outside has to pass false for interiorToo.
    static float smallest(const SujeiraDoVeiculo& dirt, bool interiorToo = true) {
        float least = 1;
        for (int i = 0; i < dirt.NX() * dirt.NY() * dirt.NZ(); ++i)
            if (interiorToo || !dirt.Interior(i)) least = std::min(least, dirt.S(i));
        return least;
    }
};

// Four parts differ only by name from ones that would take dirt, and the fifth brings a shader of
// its own, so both ways of being left out are covered. With no part remaining, Sujar returns null,
// leaves no component on the vehicle and warns once.
TEST_F(VehicleDirtTest, AVehicleOfShadowsLightsAndStickersGetsNoDirt) {
    start();
    const Ref<SceneObject> vehicle = SceneObject::create("So efeitos");
    part(vehicle, "Sombra do chassi", {2, 0.02f, 4}, {});
    part(vehicle, "Brilho do farol", {0.3f, 0.3f, 0.3f}, {0, 1, 2});
    part(vehicle, "Rastro de pneu", {0.2f, 0.01f, 1}, {});
    part(vehicle, "Sujeira (lava-rapido)", {1, 1, 1}, {});
    part(vehicle, "Lampada", {0.3f, 0.3f, 0.3f}, {}, Material::create(Shader::require("Brilhos")));
    // The last part is a full 1 m cube, so it is not for being thin or small that nothing here is
    // accepted.
    EXPECT_FALSE(SujeiraDoVeiculo::Sujar(vehicle, 1));
    EXPECT_FALSE(vehicle->get<SujeiraDoVeiculo>());
    EXPECT_EQ(takeLog(LogLevel::Warning, "So efeitos: nenhuma peca para sujar."), 1);
}

TEST_F(VehicleDirtTest, ACatalogueCarsBodyAndWheelsGetDirtButNotItsWheelBlurOrLampLenses) {
    start();
    const Ref<SceneObject> car = clone(KelsaVeiculos::CatalogoDeVeiculos::CarregarModelo("vizoduvo").get());
    frame(2);
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(car, 1);
    ASSERT_TRUE(dirt);
    std::set<std::string> dirty;
    for (const SujeiraDoVeiculo::Camada& c : dirt->Camadas()) {
        dirty.insert(c.Peca->name());
        // Mats runs parallel to the slots of the part's own renderer: slot s of the layer covers
        // slot s of the source. That is what lets one slot, such as a lamp lens, be exempt while
        // the rest of the same part gets dirty.
        for (size_t s = 0; s < c.Mats.size(); ++s) {
            const Asset<Material> source = c.Fonte->material(int(s));
            // The blur disc is drawn square by the dirt, so it must have no layer at all.
            EXPECT_FALSE(source && source->shader() && source->shader()->name() == "WheelBlur") << c.Peca->name();
            if (source && source->name() == "lente_farol") {
                // A lens keeps its slot in the layer but carries a flag that keeps dirt off it;
                // removing the slot instead would shift the ones after it.
                EXPECT_GT(c.Mats[s]->floatValue(PropertyId("_SemSujeira")), 0.5f) << c.Peca->name();
            }
        }
    }
    // These names are a minimum, not the full list: body, bumper, door and two wheels at opposite
    // corners must be there, and more parts may be.
    for (const char* part : {"chassis", "bump_front_dummy", "door_lf_dummy", "wheel_lf_dummy", "wheel_rb_dummy"})
        EXPECT_TRUE(dirty.contains(part)) << part;
}

TEST_F(VehicleDirtTest, TheGridCoversThePartsInCellsOfTwentySixthsOfTheirLength) {
    start();
    const Ref<SceneObject> vehicle = SceneObject::create("Caixa");
    part(vehicle, "Carroceria", {1.8f, 1.5f, 4.5f}, {0, 0.85f, 0});
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(vehicle, 1);
    ASSERT_TRUE(dirt);
    // The box gains 0.06 m on each side, so its length is 4.5 + 0.12 = 4.62 m and a cell is 4.62 /
    // 26 = 0.178 m. The other sides round up: 1.92 / 0.178 = 10.8 gives 11 and 1.62 / 0.178 = 9.1
    // gives 10.
    EXPECT_EQ(dirt->Grade(), "11x10x26 de 18 cm");
    EXPECT_NEAR(dirt->Cel(), 4.62f / 26, 1e-5f);
    // Rounding up makes the grid larger than the padded box, and the surplus is split evenly, so
    // the centre stays that of the box.
    EXPECT_TRUE(isNear(dirt->TamanhoLocal(), Vec3(11, 10, 26) * (4.62f / 26)));
    EXPECT_TRUE(isNear(dirt->Centro(), {0, 0.85f, 0}));
    // One layer on the part, with the part's own mesh, and the texture of the cells.
    ASSERT_EQ(dirt->Camadas().size(), 1u);
    EXPECT_EQ(dirt->Camadas()[0].Render->mesh(), primitives::cube());
    EXPECT_EQ(dirt->Textura()->depth(), 26);
    EXPECT_EQ(takeLog(LogLevel::Info, "Caixa sujo: 1 pecas, grade 11x10x26 de 18 cm"), 1);
}

TEST_F(VehicleDirtTest, BigVehiclesGetCoarserCellsUntilTheGridFitsItsCap) {
    start();
    struct Case {
        Vec3 size;
        std::string grade;
        float cell;
    };
    // A flat 12.8 m box fits on the fifth try; a 30 m one never does, and keeps the eighth try's counts on cells
    // grown once more.
    for (const Case& c : {Case{{12.8f, 3, 12.8f}, "37x9x37 de 35 cm", 0.2f * std::pow(1.15f, 4.0f)},
                          Case{{30, 10, 30}, "57x20x57 de 61 cm", 0.2f * std::pow(1.15f, 8.0f)}}) {
        const Ref<SceneObject> vehicle = SceneObject::create("Grande");
        part(vehicle, "Carroceria", c.size, {0, c.size.y / 2, 0});
        const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(vehicle, 1);
        ASSERT_TRUE(dirt);
        EXPECT_EQ(dirt->Grade(), c.grade);
        EXPECT_NEAR(dirt->Cel(), c.cell, 1e-4f);
        // The texture must hold one texel a cell, also when the cap has changed the counts,
        // because cells and texels share the same index.
        EXPECT_EQ(int(dirt->Textura()->texels().size()), dirt->NX() * dirt->NY() * dirt->NZ());
        // Gone at once, so that the second case does not share the scene with the first vehicle.
        destroyNow(vehicle);
    }
}

TEST_F(VehicleDirtTest, TheCellsReachTheTextureAtMostFifteenTimesASecond) {
    start();
    const Ref<SceneObject> vehicle = SceneObject::create("Moto de teste");
    part(vehicle, "Tanque", {0.4f, 0.3f, 0.6f}, {0, 0.9f, 0});
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::SujarNoNivel(vehicle, 0.5f);
    ASSERT_TRUE(dirt);
    frame(2);
    const uint32_t before = dirt->Textura()->version();
    // A change every frame for two seconds, as a jet held on the vehicle makes.
    for (int i = 0; i < 120; ++i) {
        // The level climbs by 0.004 a frame from 0.5 to 0.976. It stays below 1, so there is still
        // dirt to add up to the last frame.
        dirt->SubirAte(0.5f + float(i) * 0.004f);
        frame();
    }
    const uint32_t uploads = dirt->Textura()->version() - before;
    // Two seconds at fifteen a second allow 30 uploads. The lower bound matters as much: it shows
    // that changes go on being sent while the dirt keeps changing, rather than only once it rests.
    EXPECT_LE(uploads, 30u);
    EXPECT_GE(uploads, 26u);
    // The last change goes out, and then, with nothing changing, nothing is sent.
    frame(5);
    const uint32_t still = dirt->Textura()->version();
    frame(30);
    EXPECT_EQ(dirt->Textura()->version(), still);
}

TEST_F(VehicleDirtTest, LevelsSetAndRaiseTheDirtButNeverLowerIt) {
    start();
    const Ref<SceneObject> vehicle = SceneObject::create("Moto de teste");
    part(vehicle, "Tanque", {0.4f, 0.3f, 0.6f}, {0, 0.9f, 0});
    part(vehicle, "Roda", {0.12f, 0.6f, 0.6f}, {0, 0.3f, 0.6f});

    // A fresh mount never holds less than a quarter of dirt a cell, even with none asked for.
    Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(vehicle, 0);
    ASSERT_TRUE(dirt);
    // No cabin has been measured yet, so false here merely guards the check against cells that may
    // turn out to be interior.
    EXPECT_GE(smallest(*dirt, false), 0.25f);

    // Unlike Sujar, SujarNoNivel sets the exact level asked for, so it can go under the quarter a
    // fresh mount keeps. At 0 the layers are switched off and cost no drawing.
    dirt = SujeiraDoVeiculo::SujarNoNivel(vehicle, 0);
    EXPECT_FLOAT_EQ(dirt->NivelRestante(), 0);
    frame(2);
    EXPECT_TRUE(dirt->Apagada());
    for (const SujeiraDoVeiculo::Camada& c : dirt->Camadas()) EXPECT_FALSE(c.Render->enabled());

    dirt->SubirAte(0.5f);
    EXPECT_NEAR(dirt->NivelRestante(), 0.5f, 1e-4f);
    frame(8);
    EXPECT_FALSE(dirt->Apagada());
    EXPECT_TRUE(dirt->Camadas()[0].Render->enabled());
    // A lower target changes nothing: SubirAte only lifts cells that lie under it. Only washing,
    // or setting a level anew, takes dirt away.
    dirt->SubirAte(0.3f);
    EXPECT_NEAR(dirt->NivelRestante(), 0.5f, 1e-4f);
    // Within 0.004 of its target a cell is left as it is.
    dirt->SubirAte(0.5f + 0.003f);
    EXPECT_NEAR(dirt->NivelRestante(), 0.5f, 1e-4f);
    dirt->SubirAte(0.8f);
    EXPECT_NEAR(dirt->NivelRestante(), 0.8f, 1e-4f);

    // Each cell's byte is its dirt, cut toward zero.
    frame(8);
    const int i = dirt->Indice(1, 1, 1);
    // A cell at 0.5 gives 127.5 and is stored as 127; rounding would give 128. The frames run
    // before this let the throttled upload happen, without which the texels would still be those
    // of an earlier level.
    EXPECT_EQ(dirt->Textura()->texels()[size_t(i)].r, uint8_t(int(dirt->S(i) * 255)));
}

TEST_F(VehicleDirtTest, RemountingKeepsEveryCellAndTheSamePattern) {
    start();
    const Ref<SceneObject> vehicle = SceneObject::create("Moto de teste");
    part(vehicle, "Tanque", {0.4f, 0.3f, 0.6f}, {0, 0.9f, 0});
    part(vehicle, "Roda", {0.12f, 0.6f, 0.6f}, {0, 0.3f, 0.6f});
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(vehicle, 0.7f);
    const int n = dirt->NX() * dirt->NY() * dirt->NZ();
    std::vector<float> before;
    for (int i = 0; i < n; ++i) before.push_back(dirt->S(i));

    ASSERT_TRUE(dirt->Remontar());
    // Compared exactly and not within a tolerance: with an unchanged grid the values are carried
    // over as they are, not worked out again.
    for (int i = 0; i < n; ++i) ASSERT_EQ(dirt->S(i), before[size_t(i)]) << i;

    // Another mount of the same vehicle draws the same pattern.
    ASSERT_EQ(SujeiraDoVeiculo::Sujar(vehicle, 0.7f), dirt);
    for (int i = 0; i < n; ++i) ASSERT_EQ(dirt->S(i), before[size_t(i)]) << i;

    // A part that grows the grid: the dirt left is spread over the new pattern.
    part(vehicle, "Bau", {0.6f, 0.5f, 0.5f}, {0, 1.1f, -0.9f});
    // Read before Remontar, which lays a new grid. The box stretches the vehicle from 1.2 m to
    // 2.05 m, so old cells no longer match new ones one to one, and only the overall level can be
    // kept.
    const float left = dirt->NivelRestante();
    ASSERT_TRUE(dirt->Remontar());
    EXPECT_NE(dirt->NX() * dirt->NY() * dirt->NZ(), n);
    EXPECT_NEAR(dirt->NivelRestante(), left, 1e-4f);
}

TEST_F(VehicleDirtTest, AClosedCabinIsCleanInsideAndItsSeatShowsNoDirt) {
    start();
    const Ref<SceneObject> vehicle = car();
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(vehicle, 1);
    ASSERT_TRUE(dirt);
    ASSERT_TRUE(ready(dirt));
    EXPECT_GT(dirt->Ocupadas(), 0);
    EXPECT_GT(dirt->Contadas(), 0);
    EXPECT_EQ(dirt->PecasDeDentro, 1);
    // Found by name and not by position, so the order in which the car's parts are made may change
    // freely.
    const auto seat = std::ranges::find_if(dirt->Camadas(), [](const auto& c) { return c.Peca->name() == "Banco"; });
    ASSERT_NE(seat, dirt->Camadas().end());
    EXPECT_TRUE(seat->DeDentro);
    EXPECT_FALSE(seat->Render->enabled());
    // The middle of the cabin is interior and holds no dirt; the outside keeps its quarter at least.
    const int middle = dirt->IndiceDe(dirt->MinimoLocal() + dirt->TamanhoLocal() / 2 + Vec3(-0.4f, 0.2f, 0));
    ASSERT_GE(middle, 0);
    EXPECT_TRUE(dirt->Interior(middle));
    EXPECT_EQ(dirt->S(middle), 0);
    // The base is zero too, not just the present dirt, so an interior cell has nothing to go back
    // to.
    EXPECT_EQ(dirt->Base(middle), 0);
    EXPECT_GE(smallest(*dirt, false), 0.25f);
    EXPECT_EQ(takeLog(LogLevel::Info, "Carro de teste: interior limpo ("), 1);
}

TEST_F(VehicleDirtTest, AnOpenFrameHasNoInterior) {
    start();
    const Ref<SceneObject> vehicle = SceneObject::create("Carretinha");
    part(vehicle, "Plataforma", {1.2f, 0.06f, 2.4f}, {0, 0.5f, 0});
    part(vehicle, "Lanca", {0.08f, 0.08f, 1.2f}, {0, 0.5f, 1.8f});
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(vehicle, 1);
    ASSERT_TRUE(runUntil([&] { return !dirt->Medindo(); }, 5));
    for (int i = 0; i < dirt->NX() * dirt->NY() * dirt->NZ(); ++i) ASSERT_FALSE(dirt->Interior(i)) << i;
    // Interior cells are included on purpose here: with none found, the quarter must hold for the
    // whole grid.
    EXPECT_GE(smallest(*dirt), 0.25f);
    EXPECT_EQ(dirt->PecasDeDentro, 0);
}

TEST_F(VehicleDirtTest, AJetThatMissesReachesItsFullLengthAndTurnsBack) {
    start();
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(car(), 1);
    ASSERT_TRUE(ready(dirt));
    Vec3 point, normal;
    // Aimed away from the car, then at it from too far off.
    EXPECT_FALSE(dirt->Aplicar(kAgua, {0, 1, 6}, {0, 0, 1}, 7, 0.1f, point, normal));
    // From z = 6 with a reach of 7 the jet ends at z = 13. On a miss the point is the end of the
    // reach and the normal the reversed direction, so a caller can place its spray without a
    // special case.
    EXPECT_TRUE(isNear(point, {0, 1, 13}));
    EXPECT_TRUE(isNear(normal, {0, 0, -1}));
    // From z = 12 a reach of 3 ends at z = 9, far short of the nose at 2.25, so aiming right is
    // not enough.
    EXPECT_FALSE(dirt->Aplicar(kAgua, {0, 1, 12}, {0, 0, -1}, 3, 0.1f, point, normal));
    // Aimed at its nose, it lands in the cells next to it, facing the jet.
    EXPECT_TRUE(dirt->Aplicar(kAgua, {0, 1, 5}, {0, 0, -1}, 7, 0.1f, point, normal));
    EXPECT_GT(point.z, 2.25f);
    // A hit is found in the grid and not on the mesh, so it is only accurate to about two cells in
    // front of the panel.
    EXPECT_LT(point.z, 2.25f + 2 * dirt->Cel());
    EXPECT_GT(normal.z, 0.5f);
    Vec3 aimed;
    // RaioBate must agree with Aplicar on the same ray, or an aim shown to the player would differ
    // from where the tool works.
    EXPECT_TRUE(dirt->RaioBate({0, 1, 5}, {0, 0, -1}, 7, aimed));
    EXPECT_TRUE(isNear(aimed, point));
}

TEST_F(VehicleDirtTest, WaterWithoutFoamTakesAThirdAndFoamThatActedTakesItAll) {
    start();
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(car(), 1);
    ASSERT_TRUE(ready(dirt));
    dirt->ComecarLavagem();
    // ComecarLavagem sets the measuring going again, so the second wait is needed before S0 and
    // the counted cells can be read.
    ASSERT_TRUE(ready(dirt));
    // Cells are indexed in the vehicle's space while jets are given in world space, hence the
    // conversion of the nose point.
    const int nose = dirt->IndiceDe(dirt->Raiz()->inverseTransformPoint({0, 0.9f, 2.25f}));
    ASSERT_GE(nose, 0);
    ASSERT_TRUE(dirt->Ocupada(nose));
    const float start = dirt->S0(nose);

    // Rinsing long on paint that was never foamed leaves 65 % of its dirt.
    Vec3 point, normal;
    // This is 200 * 0.05 = 10 s of water on one spot. Unfoamed dirt stops at 65 % of S0, the
    // amount at the start of the wash, and not at 65 % of what each pass finds, or it would sink
    // towards zero.
    for (int i = 0; i < 200; ++i) dirt->Aplicar(kAgua, {0, 0.9f, 4}, {0, 0, -1}, 7, 0.05f, point, normal);
    EXPECT_NEAR(dirt->S(nose), start * 0.65f, 1e-4f);
    EXPECT_FLOAT_EQ(dirt->M(nose), 1);

    // Foam, 15 s of acting, then water: nothing is left. The blower only dries once the foam is gone.
    for (int i = 0; i < 20; ++i) dirt->Aplicar(kEspuma, {0, 0.9f, 4}, {0, 0, -1}, 4.5f, 0.05f, point, normal);
    EXPECT_GE(dirt->E(nose), 0.5f);
    const float wet = dirt->M(nose);
    // Foam still covers the cell, so even a short blast must leave its wetness exactly as it was.
    dirt->Aplicar(kSoprador, {0, 0.9f, 3}, {0, 0, -1}, 3.2f, 0.01f, point, normal);
    EXPECT_FLOAT_EQ(dirt->M(nose), wet);
    // Foam needs 15 s to act; the extra half second keeps the test off the very edge of that time.
    // Rinsing sooner would not take all the dirt.
    run(15.5);
    for (int i = 0; i < 200; ++i) dirt->Aplicar(kAgua, {0, 0.9f, 4}, {0, 0, -1}, 7, 0.05f, point, normal);
    EXPECT_LT(dirt->S(nose), 1e-4f);
    for (int i = 0; i < 200; ++i) dirt->Aplicar(kSoprador, {0, 0.9f, 3}, {0, 0, -1}, 3.2f, 0.05f, point, normal);
    EXPECT_LE(dirt->M(nose), 0.12f);
}

TEST_F(VehicleDirtTest, EachStepCompletesItselfAndTheQualityFollowsTheDrying) {
    start();
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(car(), 1);
    ASSERT_TRUE(ready(dirt));
    dirt->ComecarLavagem();
    ASSERT_TRUE(ready(dirt));
    EXPECT_FLOAT_EQ(dirt->Espumado, 0);

    dirt->ForcarTudo(kEspuma);
    EXPECT_FLOAT_EQ(dirt->Espumado, 1);
    EXPECT_FLOAT_EQ(dirt->ComEspuma, 1);
    EXPECT_GE(dirt->UltimaEspuma, 0);
    // Even when a step is forced on all cells at once, the foam is given its time to act before
    // the water.
    run(15.5);
    dirt->ForcarTudo(kAgua);
    EXPECT_FLOAT_EQ(dirt->Limpo, 1);
    float dirtLeft = 0, foam = 0, wet = 0, leastFoam = 0;
    dirt->Restos(dirtLeft, foam, wet, leastFoam);
    EXPECT_FLOAT_EQ(dirtLeft, 0);
    // Water also wets what it cleans, so a finished rinse leaves drying as the only step to do.
    EXPECT_FLOAT_EQ(wet, 1);
    // Right after the water every cell is wet: seven tenths of the cleanliness.
    EXPECT_NEAR(dirt->Qualidade, 0.7f, 1e-4f);
    dirt->ForcarTudo(kSoprador);
    EXPECT_FLOAT_EQ(dirt->Seco, 1);
    // With cleanliness at 1, the quality goes from 0.7 while wet to 1 when dry, so the blower is
    // worth the last three tenths.
    EXPECT_NEAR(dirt->Qualidade, 1, 1e-4f);
    float clean = 0, dry = 0;
    dirt->NoVeiculoTodo(clean, dry);
    EXPECT_FLOAT_EQ(clean, 1);
    EXPECT_FLOAT_EQ(dry, 1);
}

TEST_F(VehicleDirtTest, WhatIsMissingIsSampledEveryKthCell) {
    start();
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(car(), 1);
    ASSERT_TRUE(ready(dirt));
    std::vector<Vec3> points, normals;
    // A limit far above the number of cells gives a step of 1, so this call returns all that lack
    // foam, which before any foam are all the counted cells.
    dirt->Faltando(kEspuma, points, normals, 1'000'000);
    const int missing = int(points.size());
    ASSERT_EQ(missing, dirt->Contadas());
    for (const auto& [most, expected] : std::vector<std::pair<int, int>>{
             {0, 1}, {1, 1}, {10, (missing + missing / 10 - 1) / (missing / 10)}, {missing + 5, missing}}) {
        dirt->Faltando(kEspuma, points, normals, most);
        EXPECT_EQ(int(points.size()), expected) << most;
        EXPECT_EQ(points.size(), normals.size());
    }
    EXPECT_EQ(dirt->SujeiraDaPeca(dirt->Camadas()[0].Peca.get()) > 0, true);
    // -1 means no such part, which a caller must keep apart from 0, a part with no dirt left.
    EXPECT_EQ(dirt->SujeiraDaPeca(nullptr), -1);
}

TEST_F(VehicleDirtTest, LayersFollowTheirPartsRenderersMeshesAndSlots) {
    start();
    const Ref<SceneObject> vehicle = SceneObject::create("Moto de teste");
    const Ref<MeshRenderer> tank = part(vehicle, "Tanque", {0.4f, 0.3f, 0.6f}, {0, 0.9f, 0});
    part(vehicle, "Roda", {0.12f, 0.6f, 0.6f}, {0, 0.3f, 0.6f});
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(vehicle, 1);
    // A reference into the component's own list, so it sees each update below, but it would not
    // outlive anything that rebuilds the layers.
    const SujeiraDoVeiculo::Camada& layer = dirt->Camadas()[0];
    const Asset<Material> firstMaterial = layer.Mats[0];

    // Switched off and hidden with its part.
    tank->setEnabled(false);
    // Being disabled and being forced off are two separate switches, and the layer must copy both;
    // otherwise dirt would hang in the air where its part is hidden.
    tank->setForcedOff(true);
    dirt->SeguirAsPecas(false);
    EXPECT_FALSE(layer.Render->enabled());
    EXPECT_TRUE(layer.Render->isForcedOff());
    tank->setEnabled(true);
    tank->setForcedOff(false);
    dirt->SeguirAsPecas(false);
    EXPECT_TRUE(layer.Render->enabled());

    // A mesh of two sub-meshes with one material: the second slot counts as a part taken off.
    MeshData two = primitives::cube()->data();
    two.subMeshes.push_back(two.subMeshes.front());
    tank->setMesh(Mesh::create("Tanque duplo", std::move(two)));
    // SeguirAsPecas is called by hand, with no frames run, so each check sees the effect of
    // exactly one pass. A new mesh makes it build the layer's materials anew, one a sub-mesh.
    dirt->SeguirAsPecas(false);
    ASSERT_EQ(layer.Mats.size(), 2u);
    EXPECT_NE(layer.Mats[0], firstMaterial);
    EXPECT_EQ(layer.Render->mesh(), tank->mesh());
    EXPECT_FALSE(layer.SemPeca[0]);
    EXPECT_TRUE(layer.SemPeca[1]);
    EXPECT_FLOAT_EQ(layer.Mats[1]->floatValue("_SemPeca"), 1);

    // A damaged fender's look: all that the two share at first, then only the damage itself.
    const Asset<Material> damaged = Material::create(Shader::require("Kelsa/Moto/Para-barro com Dano"));
    damaged->setFloat("_Dano", 0.4f);
    damaged->setFloat("_ForcaDaDobra", 0.7f);
    tank->setMaterials({damaged, damaged});
    dirt->SeguirAsPecas(false);
    EXPECT_TRUE(layer.ComDano[0]);
    EXPECT_FLOAT_EQ(layer.Mats[0]->floatValue("_ComDano"), 1);
    EXPECT_FLOAT_EQ(layer.Mats[0]->floatValue("_Dano"), 0.4f);
    EXPECT_FLOAT_EQ(layer.Mats[0]->floatValue("_ForcaDaDobra"), 0.7f);
    EXPECT_EQ(layer.Mats[0]->queue(), 2510);
    damaged->setFloat("_Dano", 0.8f);
    damaged->setFloat("_ForcaDaDobra", 0.2f);
    dirt->SeguirAsPecas(false);
    EXPECT_FLOAT_EQ(layer.Mats[0]->floatValue("_Dano"), 0.8f);
    // The source now says 0.2, yet the layer keeps 0.7 from the first pass: once a slot is marked
    // as damaged, only _Dano is followed.
    EXPECT_FLOAT_EQ(layer.Mats[0]->floatValue("_ForcaDaDobra"), 0.7f);
}

TEST_F(VehicleDirtTest, APartSwungAwayKeepsTheDirtOfItsFixedPose) {
    start();
    const Ref<SceneObject> vehicle = SceneObject::create("Moto de teste");
    const Ref<MeshRenderer> stand = part(vehicle, "Cavalete", {0.05f, 0.3f, 0.05f}, {0.3f, 0.2f, 0});
    part(vehicle, "Tanque", {0.4f, 0.3f, 0.6f}, {0, 0.9f, 0});
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(vehicle, 1);
    // A copy taken before the stand moves, because the check is that ComecarLavagem does not
    // rewrite the box held in the layer.
    const Mat4 fixed = dirt->Camadas()[0].CaixaDaPeca;
    stand->transform()->setLocalPosition({0.3f, 0.2f, 0.5f});
    dirt->ComecarLavagem();
    // The stand is 0.5 m from where it was soiled. Measuring it there would read cells that belong
    // to other places, so the wash keeps the old pose and counts the part as held.
    EXPECT_EQ(dirt->PecasMantidas, 1);
    EXPECT_EQ(dirt->Camadas()[0].CaixaDaPeca, fixed);
    EXPECT_EQ(takeLog(LogLevel::Info, "1 peca(s) fora do lugar ficaram com a sujeira da pose de antes (Cavalete)."), 1);
}

} // namespace

namespace {

TEST_F(VehicleDirtTest, OutsideViewsFindTheHiddenSeatAndTheCabin) {
    start();
    *SujeiraDoVeiculo::GuardarAsVistas = true;
    // The setting must be on before the mount, since the views are taken from then on and their
    // bytes are dropped at the end unless it says to keep them.
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(car(), 1);
    ASSERT_TRUE(runUntil([&] { return dirt->VistasProntas && dirt->Pronta; }, 5));
    EXPECT_NE(dirt->FormatoDasVistas(), "-");
    ASSERT_TRUE(dirt->VistasGuardadas());
    EXPECT_EQ(dirt->PecasEscondidas, "Banco");
    EXPECT_EQ(dirt->QuantasEscondidas, 1);
    // Checked on all layers, so an outer panel wrongly marked as hidden fails as surely as a seat
    // that is missed.
    for (const SujeiraDoVeiculo::Camada& c : dirt->Camadas()) EXPECT_EQ(c.Escondida, c.Peca->name() == "Banco");
    EXPECT_GT(dirt->VistasDasContadas(), 0.9f);
    Vec3 cabin;
    int cells = 0;
    ASSERT_TRUE(dirt->CentroDaCabine(cabin, cells));
    // The cabin encloses about 9.5 cubic metres, near 1200 cells of 0.2 m, so 100 is a loose floor
    // that only rules out a stray pocket.
    EXPECT_GT(cells, 100);
    EXPECT_TRUE(isNear(cabin, {0, 0.85f, 0}, 0.3f));
    EXPECT_EQ(takeLog(LogLevel::Info, "Carro de teste: vistas de fora prontas ("), 1);

    // Without keeping them, the bytes go once the hidden parts are marked.
    *SujeiraDoVeiculo::GuardarAsVistas = false;
    // Fixar takes the views anew under the changed setting. Afterwards the questions that need
    // their bytes answer -1 or false instead of using old data.
    dirt->Fixar();
    ASSERT_TRUE(runUntil([&] { return dirt->VistasProntas && dirt->Pronta; }, 5));
    EXPECT_FALSE(dirt->VistasGuardadas());
    EXPECT_EQ(dirt->VistasDasContadas(), -1);
    EXPECT_FALSE(dirt->CentroDaCabine(cabin, cells));
}

} // namespace

namespace {

// The outside views are depth maps of a few hundred pixels a side. Read without care they lose the dirt in jagged
// stripes on what they see at a slant, as the inside of a wheel arch. What a viewer outside sees keeps its dirt there
// nearly as if nothing were hidden.
TEST_F(VehicleDirtTest, AWheelArchSeenFromOutsideKeepsItsDirt) {
    start();
    Window::setSize(640, 480);
    const Ref<SceneObject> car = clone(KelsaVeiculos::CatalogoDeVeiculos::CarregarModelo("journey").get());
    frame(2);
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(car, 1);
    ASSERT_TRUE(dirt);
    ASSERT_TRUE(runUntil([&] { return dirt->VistasProntas && dirt->Pronta; }, 5));
    const Ref<SceneObject> wheel = Find::byName("wheel_lf_dummy");
    ASSERT_TRUE(wheel);
    const Vec3 arch = wheel->transform()->position();
    // The sign of the wheel's x in the car's space tells which side it is on, so the camera is
    // moved outward and not through the car, whichever way the model faces.
    const float side = car->transform()->inverseTransformPoint(arch).x < 0 ? -1.0f : 1.0f;
    const Ref<Camera> camera = SceneObject::create("Camera")->add<Camera>();
    const Vec3 eye = arch + car->transform()->right() * (side * 1.7f) + Vec3::up() * 0.05f;
    camera->transform()->setPose(eye, Quat::look(arch + Vec3::up() * 0.2f - eye));
    camera->fieldOfView = 40;
    camera->depth = 10'000;
    // Lit from behind the viewer, so that dirt and the dark arch beneath it tell apart.
    const Ref<Light> sun = SceneObject::create("Sol")->add<Light>();
    sun->type = LightType::Directional;
    sun->intensity = 1.6f;
    sun->transform()->setRotation(Quat::look(arch - eye + Vec3::down()));

    // Sets _SoFora on the materials of all layers and takes a picture. Nothing else changes
    // between the two shots, so a difference in a pixel comes from dirt the outside views hold
    // back. A failed capture is reported and gives a 1x1 image, so the code after it can still
    // run.
    const auto shoot = [&](bool outsideOnly) {
        for (const SujeiraDoVeiculo::Camada& c : dirt->Camadas())
            for (const Asset<Material>& m : c.Mats)
                if (m) m->setFloat(PropertyId("_SoFora"), outsideOnly ? 1.0f : 0.0f);
        const Result<Image> picture = Graphics::captureScreen();
        EXPECT_TRUE(picture);
        return picture ? *picture : Image(1, 1);
    };
    const Image everything = shoot(false), outside = shoot(true);
    ASSERT_EQ(everything.pixels().size(), outside.pixels().size());
    int lost = 0;
    for (size_t i = 0; i < outside.pixels().size(); ++i) {
        const Color32 a = everything.pixels()[i], b = outside.pixels()[i];
        // A pixel counts as lost when its most changed channel differs by more than 30 of 255,
        // which lets slight shading differences pass.
        lost += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 30;
    }
    // On a 640x480 picture, 307200 pixels, 0.5 % comes to 1536.
    EXPECT_LT(double(lost) / double(outside.pixels().size()), 0.005) << lost << " pixels lose their dirt";
}

TEST_F(VehicleDirtTest, OnlyTheFinestLevelOfDetailGetsLayersWhichComeAndGoWithIt) {
    start();
    const Ref<SceneObject> vehicle = SceneObject::create("Moto de teste");
    const Ref<MeshRenderer> near = part(vehicle, "Tanque", {0.4f, 0.3f, 0.6f}, {0, 0.9f, 0});
    // Same size and place as the near tank, so nothing but its level in the group can keep it from
    // getting a layer.
    const Ref<MeshRenderer> far = part(vehicle, "Tanque de longe", {0.4f, 0.3f, 0.6f}, {0, 0.9f, 0});
    const Ref<LodGroup> group = vehicle->add<LodGroup>();
    group->setLevels({{0.3f, {near}}, {0.05f, {far}}});
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(vehicle, 1);
    ASSERT_EQ(dirt->Camadas().size(), 1u);
    EXPECT_EQ(dirt->Camadas()[0].Fonte, near);
    ASSERT_EQ(group->levels()[0].renderers.size(), 2u);
    // The layer joins the level of its part, so the group shows and hides the two together. Left
    // out of it, dirt would go on being drawn over the coarser model.
    EXPECT_EQ(group->levels()[0].renderers[1], Ref<Renderer>(dirt->Camadas()[0].Render));
    destroyNow(dirt);
    // Destroying the component must take its layer out of the group again, or the level would keep
    // a renderer that is gone.
    EXPECT_EQ(group->levels()[0].renderers.size(), 1u);
    EXPECT_EQ(group->levels()[1].renderers.size(), 1u);
}

TEST_F(VehicleDirtTest, TheStopwatchTimesTheDirtOnlyWhileSwitchedOn) {
    using KelsaLavaRapido::CronometroDoLavaRapido;
    start();
    const Ref<SujeiraDoVeiculo> dirt = SujeiraDoVeiculo::Sujar(car(), 1);
    ASSERT_TRUE(ready(dirt));
    dirt->ComecarLavagem();
    // Cleared after the mount and the start of the wash, so the zero checked below speaks only for
    // the ten frames run while switched off.
    CronometroDoLavaRapido::Zerar();
    frame(10);
    EXPECT_EQ(*CronometroDoLavaRapido::Ticks, 0);
    *CronometroDoLavaRapido::Ligado = true;
    frame(10);
    *CronometroDoLavaRapido::Ligado = false;
    // The time gathered stays readable after switching off; only Zerar clears it.
    EXPECT_GT(CronometroDoLavaRapido::Ms(), 0);
    CronometroDoLavaRapido::Zerar();
    EXPECT_EQ(CronometroDoLavaRapido::Ms(), 0);
}

} // namespace
