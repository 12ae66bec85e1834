#include "content/bikes/BikeDimensions.h"
#include "content/bikes/BikeModels.h"
#include "content/bikes/BikeTemplates.h"
#include "content/bikes/riding/BikeLods.h"
#include "content/cars/CarDimensions.h"
#include "content/cars/CarStyle.h"
#include "content/cars/CarTemplates.h"
#include "content/policecar/PoliceCars.h"
#include "content/sounds/GrainEngines.h"
#include "content/trailers/FarmTrailer.h"
#include "content/vehicles/Assembly.h"
#include "content/vehicles/Bodywork.h"
#include "engine/core/Jobs.h"
#include "engine/core/Json.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TemplateUse.h"
#include "game/bike/engine/granular/PacoteDeRonco.h"
#include "game/bike/physics/lod/IndiceDeLods.h"
#include "game/bike/physics/lod/LodDaMoto.h"
#include "game/bike/physics/lod/TabelaDeLods.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "support/GameTest.h"

#include <chrono>
#include <thread>

namespace content {
namespace {

using Names = std::vector<std::string>;

/// One case for every vehicle template, by its path: what bikes, the player's cars and the traffic expect.
template <typename Expected>
std::map<std::string, Expected> byTemplate(const Expected& bike, const Expected& car, const Expected& traffic) {
    std::map<std::string, Expected> cases;
    for (const auto& size : allBikes()) cases["Veiculos/" + std::string(size.id)] = bike;
    for (const auto& size : allCars()) cases["Veiculos/" + std::string(size.id)] = car;
    for (const auto& size : allTrafficCars()) cases["Trafego/" + std::string(size.id)] = traffic;
    return cases;
}

class VehicleTemplates : public GameTest {
protected:
    VehicleTemplates() { startInEmptyCity(); }

    static Ref<Transform> spawn(const std::string& folder, std::string_view id) {
        return clone(Resources::loadTemplate(folder + std::string(id)).get())->transform();
    }
};

/// The box around a node's own mesh, in the world.
Bounds meshBounds(const Ref<Transform>& node) {
    const std::vector<Vec3>& points = node->get<Renderer>()->mesh()->positions();
    Bounds bounds{node->transformPoint(points.front()), {}};
    for (const Vec3 point : points) bounds.encapsulate(node->transformPoint(point));
    return bounds;
}

void expectWheelOnGround(const Ref<Transform>& wheel, float ground) {
    SCOPED_TRACE(wheel->name());
    for (int step = 0; step < 5; ++step) {
        EXPECT_NEAR(meshBounds(wheel).min().y, ground, 0.012f);
        wheel->rotate(Quat::euler(77, 0, 0));
    }
}

TEST_F(VehicleTemplates, HaveTheNodesTheGameLooksUpAndKeepToTheirBudgets) {
    const Names bike{"Bike Model",
                     "Body Mesh",
                     "Handle",
                     "tanque",
                     "banco",
                     "frente",
                     "paralama",
                     "parabarro",
                     "placa",
                     "rabeta",
                     "retrovisor",
                     "escapamento",
                     "PeApoioMoto",
                     "PointT",
                     "Farol",
                     "Lanterna",
                     "Seta Frente Esquerda",
                     "Seta Frente Direita",
                     "Seta Tras Esquerda",
                     "Seta Tras Direita"};
    const Names traffic{"wheel_lf_dummy", "wheel_rf_dummy", "wheel_lb_dummy", "wheel_rb_dummy", "headlights",
                        "taillights",     "seta_frente",    "seta_tras",      "luz_de_re"};
    Names car{"door_lf_dummy",     "door_rf_dummy",    "Macaneta",         "f_steer",
              "Alvo Mao Esquerda", "Alvo Mao Direita", "Alvo Pe Esquerdo", "Alvo Pe Direito"};
    car.insert(car.end(), traffic.begin(), traffic.end());
    for (const auto& [path, names] : byTemplate(bike, car, traffic)) {
        SCOPED_TRACE(path);
        const Ref<SceneObject> root = Resources::loadTemplate(path);
        ASSERT_TRUE(root);
        for (const std::string& name : names) EXPECT_TRUE(root->transform()->findDeep(name)) << name;

        const std::vector<LodLevel>& levels = root->getInChildren<LodGroup>(Inactive::Include)->levels();
        // The traffic has a middle level between its full and far ones.
        ASSERT_EQ(levels.size(), path.starts_with("Trafego/") ? 3u : 2u);
        int triangles = 0;
        Names materials;
        for (const Ref<Renderer>& renderer : levels[0].renderers) {
            EXPECT_EQ(renderer->mesh()->data().problem(), "");
            EXPECT_TRUE(renderer->mesh()->bounds().size().isFinite());
            // The workshop's spare fronts and dashes are drawn only in place of what they replace.
            if (renderer->object()->activeInHierarchy()) triangles += renderer->mesh()->triangleCount();
            for (const Asset<Material>& material : renderer->materials()) materials.push_back(material->name());
        }
        EXPECT_LE(triangles, 25'000);
        EXPECT_LE(materials.size(), 40u);
        EXPECT_GT(std::ranges::count(materials, "cor_paint1"), 0);
        EXPECT_LT(levels.back().renderers.at(0)->mesh()->triangleCount(), 2'000);
    }
}

// The player's cars dent their own copies of these meshes, and the bikes' vertices are scanned for where they scrape
// and where a hand or a part goes; nothing reads the traffic's once the chip has them.
TEST_F(VehicleTemplates, OnlyTheTrafficLetsItsVerticesGoOnceDrawn) {
    for (const auto& [path, letsGo] : byTemplate(false, false, true)) {
        SCOPED_TRACE(path);
        const Ref<SceneObject> root = Resources::loadTemplate(path);
        ASSERT_TRUE(root);
        for (const Ref<MeshRenderer>& part : root->getAllInChildren<MeshRenderer>(Inactive::Include)) {
            // The lamps' glows are the traffic's own small quads, not its model.
            if (part->name() == "Brilho" || part->name() == "Lampadas") continue;
            EXPECT_EQ(part->mesh()->releasesVerticesAfterUpload(), letsGo) << part->name();
            EXPECT_EQ(part->mesh()->verticesReleased(), letsGo) << "the traffic waits packed: " << part->name();
        }
    }
}

// Few of them come near in a ride, and the chase car waits in its reserves until a chase: until then they hold a
// fifth of their arrays, as the town does.
TEST_F(VehicleTemplates, TheTrafficAndTheChaseCarWaitPackedForTheirFirstDrawAndDrawAsBefore) {
    Window::setSize(160, 120);
    const Ref<Camera> camera = SceneObject::create("Camera")->add<Camera>();
    camera->transform()->setPose({6, 1, 0}, Quat::euler(0, -90, 0));
    camera->background = Background::Color;
    std::vector<std::string> paths = {content::kChaseCar};
    for (const CarDimensions& size : allTrafficCars()) paths.push_back("Trafego/" + std::string(size.id));
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Ref<SceneObject> root = Resources::loadTemplate(path);
        ASSERT_TRUE(root);
        int packed = 0;
        for (const Ref<MeshRenderer>& part : root->getAllInChildren<MeshRenderer>(Inactive::Include)) {
            if (!part->mesh()->releasesVerticesAfterUpload()) continue;
            EXPECT_TRUE(part->mesh()->verticesReleased()) << part->name();
            EXPECT_GT(part->mesh()->triangleCount(), 0) << part->name();
            ++packed;
        }
        EXPECT_GT(packed, 0);
        const Ref<SceneObject> copy = clone(root.get(), Vec3::zero(), Quat::identity());
        frame();
        const int64_t before = Graphics::stats().triangles;
        const Result<Image> picture = Graphics::captureScreen();
        ASSERT_TRUE(picture);
        EXPECT_GT(Graphics::stats().triangles - before, 1000);
        EXPECT_GT(picture->sample(0.5f, 0.45f).rgb().length(), 0.02f) << "the car's side fills the middle";
        destroyNow(copy.get());
    }
}

int trianglesOf(const LodLevel& level) {
    int triangles = 0;
    for (const Ref<Renderer>& renderer : level.renderers)
        if (renderer->object()->activeInHierarchy()) triangles += renderer->mesh()->triangleCount();
    return triangles;
}

// The middle level is each part modelled again, coarser: under the part's own node, so that wheels turn and doors
// open with it, in the same slots and materials, in the same place, in fewer triangles.
TEST_F(VehicleTemplates, EveryTrafficCarsMiddleLevelKeepsItsPartsInPlaceInFewerTriangles) {
    for (const CarDimensions& size : allTrafficCars()) {
        SCOPED_TRACE(size.id);
        const Ref<SceneObject> made = Resources::loadTemplate("Trafego/" + std::string(size.id));
        ASSERT_TRUE(made);
        const Ref<SceneObject> root = clone(made.get(), Vec3::zero(), Quat::identity());
        const std::vector<LodLevel>& levels = root->getInChildren<LodGroup>()->levels();
        ASSERT_EQ(levels.size(), 3u);
        std::set<std::string> twinned;
        for (const Ref<Renderer>& middle : levels[1].renderers) {
            const Ref<Transform> part = middle->transform()->parent();
            SCOPED_TRACE(part->name());
            EXPECT_EQ(middle->transform()->name(), middleNodeOf(part->name()));
            EXPECT_EQ(middle->transform()->localPosition(), Vec3::zero());
            const Ref<Renderer> full = part->get<Renderer>();
            ASSERT_TRUE(full);
            twinned.insert(part->name());
            EXPECT_EQ(middle->materials(), full->materials());
            EXPECT_LE(middle->mesh()->triangleCount(), full->mesh()->triangleCount());
            const Bounds outline = full->mesh()->bounds(), coarse = middle->mesh()->bounds();
            EXPECT_LT(distance(outline.min(), coarse.min()), 0.04f);
            EXPECT_LT(distance(outline.max(), coarse.max()), 0.04f);
        }
        // Every drawn part has its twin: the wheels, the body and its lamps' lenses among them.
        for (const Ref<Renderer>& full : levels[0].renderers)
            EXPECT_TRUE(twinned.contains(full->name())) << full->name();
        for (const char* wheel : carNode::kWheels) EXPECT_TRUE(twinned.contains(wheel)) << wheel;
        EXPECT_LT(trianglesOf(levels[1]), trianglesOf(levels[0]) * 0.75f);
        EXPECT_LT(trianglesOf(levels[2]), trianglesOf(levels[1]));
        destroyNow(root.get());
    }
}

// Which level a traffic car draws, by the quality's detail bias: "Baixo" leaves the full mesh soonest.
TEST_F(VehicleTemplates, EachQualityChoosesATrafficCarsLevelByDistance) {
    const int before = Quality::index();
    const Ref<Camera> camera = SceneObject::create("Camera")->add<Camera>();
    const std::string path = "Trafego/" + std::string(allTrafficCars()[0].id);
    const Ref<SceneObject> copy = clone(Resources::loadTemplate(path).get(), Vec3::zero(), Quat::identity());
    const std::vector<LodLevel>& levels = copy->getInChildren<LodGroup>()->levels();
    for (const auto& [quality, metres, level] : {std::tuple{0, 8.0f, 0},
                                                 {0, 15.0f, 1},
                                                 {0, 35.0f, 2},
                                                 {1, 15.0f, 0},
                                                 {1, 30.0f, 1},
                                                 {1, 45.0f, 2},
                                                 {2, 25.0f, 0},
                                                 {2, 50.0f, 1},
                                                 {2, 70.0f, 2}}) {
        SCOPED_TRACE(testing::Message() << quality << " at " << metres);
        Quality::select(quality);
        camera->transform()->setPose({metres, 1, 0}, Quat::euler(0, -90, 0));
        for (int shown = 0; shown < 3; ++shown) {
            const bool seen = std::ranges::any_of(levels[size_t(shown)].renderers,
                                                  [](const Ref<Renderer>& part) { return part->isVisible(); });
            EXPECT_EQ(seen, shown == level) << shown;
        }
    }
    Quality::select(before);
}

TEST_F(VehicleTemplates, BikesStandOnTheirWheelsAndSteerAboutTheRakedAxis) {
    for (const BikeDimensions& size : allBikes()) {
        SCOPED_TRACE(size.id);
        const Ref<Transform> bike = spawn("Veiculos/", size.id);
        expectWheelOnGround(bike->findDeep(bikeNode::kFrontWheel), 0);
        expectWheelOnGround(bike->findDeep(bikeNode::kRearWheel), 0);

        const Ref<Transform> stand = bike->findDeep(bikeNode::kStand);
        stand->setLocalEulerAngles({300, 90, 270});
        EXPECT_NEAR(meshBounds(stand).min().y, 0, 0.015f);

        bike->findDeep(bikeNode::kSteering)->setLocalEulerAngles({0, size.steeringLockDegrees, 0});
        const Ref<Transform> bar = bike->findDeep(bikeNode::kHandlebar);
        EXPECT_TRUE(isNear(bar->transformPoint(size.steeringAxisAt(0.2f)), size.steeringAxisAt(0.2f)));
        EXPECT_LT(bar->transformPoint(size.grip).z, size.grip.z);
    }
}

TEST_F(VehicleTemplates, ForkAndSwingArmFollowTheWheels) {
    const BikeDimensions& size = bikeDimensions("XRE");
    const Ref<Transform> bike = spawn("Veiculos/", size.id);
    const Ref<Transform> front = bike->findDeep(bikeNode::kFrontWheel), rear = bike->findDeep(bikeNode::kRearWheel);
    bike->setPose({30, 2, -8}, Quat::euler(-40, 110, 15));
    front->setLocalPosition({});
    rear->setLocalPosition({0, 2 * kBikeSag, 0});
    frame();
    EXPECT_TRUE(isNear(bike->findDeep(bikeNode::kForkLegs)->position(), front->position()));
    const Vec3 armEnd = bike->findDeep(bikeNode::kSwingArm)->transformPoint(size.rear.axle() - size.swingArmPivot);
    EXPECT_TRUE(isNear(armEnd, rear->position(), 0.015f));
}

struct Tyre {
    float radius, rimRadius, width;
    /// How far the tread falls from the outer third of its half-width to the wall.
    float shoulder = 0;
    /// Where its middle lies across the wheel: the inner of twinned tyres sits off the hub's centre.
    float across = 0;
};

/// Where a tyre is looked for, and how strictly.
struct TyreCheck {
    /// The share of the tyre's width that counts: a bike's rounded tyre is narrower at the tread.
    float span = 0.8f;
    /// How near the tread counts as touching.
    float margin = 0.01f;
    /// Whether points across the faces count too, not only corners: a long lip can cut a tyre between its corners.
    bool faces = false;
};

/// Points over a triangle no further apart than `step`, corners included.
std::vector<Vec3> acrossTriangle(Vec3 a, Vec3 b, Vec3 c, float step) {
    const int cuts = std::clamp(int(std::max({(b - a).length(), (c - b).length(), (a - c).length()}) / step), 1, 200);
    std::vector<Vec3> points;
    for (int i = 0; i <= cuts; ++i)
        for (int j = 0; i + j <= cuts; ++j)
            points.push_back(a + (b - a) * (float(i) / cuts) + (c - a) * (float(j) / cuts));
    return points;
}

/// The near part, other than the wheel's own, that goes deepest into the wheel's tyre, between rim and tread, and
/// where in the vehicle.
std::optional<std::string> insideTyre(const Ref<Transform>& vehicle, const Ref<Transform>& wheel, const Tyre& size,
                                      const TyreCheck& check = {}) {
    const LodLevel& near = vehicle->getInChildren<LodGroup>(Inactive::Include)->levels().at(0);
    const Vec3 hub = wheel->position();
    const float reach = Vec2(size.radius, size.width / 2).length() + 0.01f;
    std::optional<std::string> deepest;
    float depth = check.margin;
    const auto test = [&](const std::string& part, Vec3 world) {
        const Vec3 local = wheel->inverseTransformPoint(world);
        const float radial = Vec2(local.y, local.z).length(),
                    across = math::abs(local.x - size.across) / (size.width / 2);
        const float tread = size.radius - size.shoulder * math::clamp((across - 0.7f) / 0.3f, 0.f, 1.f);
        if (across >= check.span || radial <= size.rimRadius + 0.01f || tread - radial <= depth) return;
        depth = tread - radial;
        const Vec3 at = vehicle->inverseTransformPoint(world);
        deepest = fmt::format("{} by {:.3f} m at ({:.2f}, {:.2f}, {:.2f})", part, depth, at.x, at.y, at.z);
    };
    for (const Ref<Renderer>& renderer : near.renderers) {
        const Ref<Transform> part = renderer->transform();
        if (part->isChildOf(wheel.get())) continue;
        const MeshData& mesh = renderer->mesh()->data();
        std::vector<Vec3> world(mesh.positions.size());
        for (size_t i = 0; i < world.size(); ++i) world[i] = part->transformPoint(mesh.positions[i]);
        if (!check.faces) {
            for (const Vec3 point : world) test(part->name(), point);
            continue;
        }
        for (size_t slot = 0; slot < mesh.subMeshes.size(); ++slot) {
            const std::vector<uint32_t>& triangles = mesh.subMeshes[slot];
            // The material tells which piece of a merged part it is.
            const std::string piece = part->name() + " (" + renderer->materials().at(slot)->name() + ")";
            for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
                const Vec3 a = world[triangles[i]], b = world[triangles[i + 1]], c = world[triangles[i + 2]];
                Bounds box{a, {}};
                box.encapsulate(b);
                box.encapsulate(c);
                if ((box.closestPoint(hub) - hub).length() > reach) continue;
                for (const Vec3 point : acrossTriangle(a, b, c, 0.004f)) test(piece, point);
            }
        }
    }
    return deepest;
}

TEST_F(VehicleTemplates, NoPartOfABikeEntersItsTyresAtFullLockOrCompressed) {
    for (const BikeDimensions& size : allBikes()) {
        const Ref<Transform> bike = spawn("Veiculos/", size.id);
        const Ref<Transform> front = bike->findDeep(bikeNode::kFrontWheel), rear = bike->findDeep(bikeNode::kRearWheel);
        for (const float lock : {-size.steeringLockDegrees, 0.f, size.steeringLockDegrees})
            for (const float squat : {0.f, kBikeSag, 2 * kBikeSag}) {
                SCOPED_TRACE(fmt::format("{} at {} degrees, {} m up", size.id, lock, squat));
                bike->findDeep(bikeNode::kSteering)->setLocalEulerAngles({0, lock, 0});
                front->setLocalPosition({0, squat, 0});
                rear->setLocalPosition({0, squat, 0});
                frame();
                for (const auto& [wheel, tyre] : {std::pair{front, size.front}, {rear, size.rear}})
                    EXPECT_EQ(insideTyre(bike, wheel, {tyre.radius, tyre.rimRadius, tyre.width}), std::nullopt);
            }
    }
}

TEST(BikeModels, NothingHidesTheClusterFromTheRider) {
    for (const BikeDimensions& size : allBikes()) {
        SCOPED_TRACE(size.id);
        const MeshBuilder bike = modelBike(size).merged();
        const Vec3 eye = size.seat + Vec3{0, 0.7, 0.15};
        const Pose face{size.cluster.centre, Quat::look(-size.cluster.normal)};
        for (const Vec2 share : {Vec2{0.01, 0}, {-0.48, -0.42}, {0.48, -0.42}, {-0.48, 0.42}, {0.48, 0.42}}) {
            const Vec3 point = face.transformPoint(Vec3(size.cluster.face * share));
            EXPECT_TRUE(isNear(pointOn(bike, eye, (point - eye).normalized()), point));
        }
    }
}

TEST_F(VehicleTemplates, CarsStandOnTheirWheelsAndHangTheirDoorsByTheFrontEdge) {
    for (const CarDimensions& size : allCars()) {
        SCOPED_TRACE(size.id);
        const Ref<Transform> car = spawn("Veiculos/", size.id);
        for (const char* wheel : carNode::kWheels) expectWheelOnGround(car->findDeep(wheel), -size.originHeight);
        for (const auto& [name, side] : {std::pair{carNode::kLeftDoor, -1.f}, {carNode::kRightDoor, 1.f}}) {
            const Ref<Transform> door = car->findDeep(name);
            EXPECT_EQ(door->parent()->name(), std::string(size.id) + "_modelo");
            EXPECT_NEAR(door->position().x, size.halfWidth * side, 0.04f);
            EXPECT_NEAR(meshBounds(door).max().z, door->position().z, 0.02f);
            EXPECT_TRUE(meshBounds(door).contains(door->find("Macaneta")->position()));
        }
        const Ref<Transform> load =
            car->findDeep(carNode::kBoot) ? car->findDeep(carNode::kBoot) : car->findDeep(carNode::kLeftRearDoor);
        EXPECT_LT(meshBounds(load).center.z, size.rearAxleZ);
    }
}

// A car's tyre is square-shouldered, so all of its width counts, and a lip may come within 5 mm of the tread.
constexpr TyreCheck kWholeCarTyre{.span = 1, .margin = 0.005f, .faces = true};

/// How far the suspension lets a wheel rise from where it rests: the colliders' own travel, not the model's word.
float fullBump(const Ref<Transform>& car) {
    float rise = 0;
    for (const Ref<WheelCollider>& wheel : car->getAllInChildren<WheelCollider>(Inactive::Include))
        rise = std::max(rise, wheel->travel() * wheel->suspension().targetPosition);
    return rise;
}

// The whole tyre, tread and both walls, against arch lips, flares, wells, floors and beds: for all four wheels at rest
// and at full bump, where a hard landing or a kerb throws them, and at full lock for the steered pair, where the tread
// swings out under the lip. No frame runs: with no road under them, the wheel colliders would lift the wheels off the
// poses set here.
TEST_F(VehicleTemplates, NoPartOfACarEntersItsTyresAtRestOrAtFullBumpAndLock) {
    std::vector<std::pair<std::string, const CarDimensions*>> vehicles;
    for (const CarDimensions& size : allCars()) vehicles.emplace_back("Veiculos/" + std::string(size.id), &size);
    for (const CarDimensions& size : allTrafficCars()) vehicles.emplace_back("Trafego/" + std::string(size.id), &size);
    for (const char* police : {kChaseCar, kPatrolCar}) vehicles.emplace_back(police, &policeCar());
    for (const auto& [path, size] : vehicles) {
        const Ref<Transform> car = clone(Resources::loadTemplate(path).get())->transform();
        const float bump = fullBump(car);
        EXPECT_NEAR(bump, size->bump, 0.001f) << size->id;
        const Tyre tyre{size->wheelRadius, carStyle(size->id).wheels.rimShare * size->wheelRadius, size->wheelWidth,
                        0.03f};
        for (const char* name : carNode::kWheels) {
            const Ref<Transform> wheel = car->findDeep(name);
            const Vec3 rest = wheel->localPosition();
            const bool steered = name == carNode::kWheels[0] || name == carNode::kWheels[1];
            for (const float lift : {0.f, bump})
                for (const float steer : {-40.f, 0.f, 40.f}) {
                    if (!steered && steer != 0) continue;
                    SCOPED_TRACE(fmt::format("{} {} at {} degrees, {:.2f} m up", size->id, name, steer, lift));
                    wheel->setLocalPosition(rest + Vec3::up() * lift);
                    wheel->setLocalEulerAngles({0, steer, 0});
                    EXPECT_EQ(insideTyre(car, wheel, tyre, kWholeCarTyre), std::nullopt);
                    if (carStyle(size->id).rear == CarRear::CargoBox && !steered) {
                        Tyre twin = tyre;
                        twin.across = -math::sign(wheel->localPosition().x) * (size->wheelWidth + 0.02f);
                        SCOPED_TRACE("inner twin");
                        EXPECT_EQ(insideTyre(car, wheel, twin, kWholeCarTyre), std::nullopt);
                    }
                }
            wheel->setLocalPose(rest, Quat::identity());
        }
    }
}

TEST_F(VehicleTemplates, TheCatalogueListsExactlyTheModelledVehicles) {
    const Json catalogue = *Json::parse(Resources::load<TextFile>("Veiculos/CatalogoDeVeiculos")->text);
    std::map<std::string, std::string> listed, modelled;
    std::vector<std::string> stolen;
    for (const Json& row : catalogue["m_Veiculos"].items()) {
        EXPECT_EQ(row["PrecoEmCentavos"].asInt() == 0, row["Id"].asString() == catalogue["m_Padrao"].asString());
        // A stolen copy rides on its base's model.
        if (KelsaXJ6::RegistroDaXJ6::Eh(row["Id"].asString()))
            stolen.push_back(KelsaXJ6::RegistroDaXJ6::Base(row["Id"].asString()));
        else
            listed[row["Id"].asString()] = row["Tipo"].asString();
    }
    for (const auto& size : allBikes()) modelled[std::string(size.id)] = "MOTO";
    for (const auto& size : allCars()) modelled[std::string(size.id)] = "CARRO";
    EXPECT_EQ(listed, modelled);
    EXPECT_EQ(stolen.size(), 4u);
    for (const std::string& base : stolen) EXPECT_EQ(listed[base], "MOTO") << base;
}

/// Every vertex and triangle of a table's simpler meshes.
std::vector<MeshData> levelsOf(const KelsaLods::TabelaDeLods& table) {
    std::vector<MeshData> levels;
    for (const auto& entry : table.Entradas)
        for (const Asset<Mesh>& level : {entry.L1, entry.L2, entry.Grossa}) levels.push_back(level->data());
    return levels;
}

TEST_F(VehicleTemplates, ABikesSimplerMeshesMadeAheadOnAWorkerAreThoseMadeOnTheSpot) {
    const std::string path = KelsaLods::TabelaDeLods::PastaDosModelos + std::string("XRE");
    const auto made = [&] {
        const std::vector<MeshData> levels = levelsOf(*Resources::load<KelsaLods::TabelaDeLods>(path));
        Resources::unloadUnused();
        return levels;
    };
    // The template's own recipe starts them ahead; the first table takes those, and once they are dropped, as when
    // the template is let go, the next is made here.
    const Ref<SceneObject> bike = Resources::loadTemplate(bikeTemplatePath("XRE"));
    made();
    forgetBikeLodsAhead("XRE");
    const std::vector<MeshData> onTheSpot = made();
    simplifyBikeLodsAhead("XRE", *bike);
    {
        // Made ahead, they wait squeezed until something reads them: most bikes made ahead are never ridden.
        const Asset<KelsaLods::TabelaDeLods> table = Resources::load<KelsaLods::TabelaDeLods>(path);
        ASSERT_FALSE(table->Entradas.empty());
        for (const auto& entry : table->Entradas)
            EXPECT_TRUE(entry.L1->isSqueezed() && entry.L2->isSqueezed() && entry.Grossa->isSqueezed());
    }
    const std::vector<MeshData> ahead = made();

    ASSERT_FALSE(onTheSpot.empty());
    ASSERT_EQ(ahead.size(), onTheSpot.size());
    for (size_t i = 0; i < ahead.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(ahead[i].positions.size(), 0u);
        EXPECT_EQ(ahead[i].positions, onTheSpot[i].positions);
        EXPECT_EQ(ahead[i].normals, onTheSpot[i].normals);
        EXPECT_EQ(ahead[i].uvs, onTheSpot[i].uvs);
        EXPECT_EQ(ahead[i].subMeshes, onTheSpot[i].subMeshes);
    }
}

TEST_F(VehicleTemplates, ABikeThatComesAfterTheLastOfItsModelWentTakesTheLevelsMadeAheadAndMakesNone) {
    const std::string path = KelsaLods::TabelaDeLods::PastaDosModelos + std::string("XRE");
    ASSERT_TRUE(Resources::loadTemplate(bikeTemplatePath("XRE")));
    const auto meshesOf = [&] {
        std::vector<Asset<Mesh>> meshes;
        for (const auto& entry : Resources::load<KelsaLods::TabelaDeLods>(path)->Entradas)
            meshes.insert(meshes.end(), {entry.L1, entry.L2, entry.Grossa});
        // As when the last bike of the model has gone: nothing holds its table.
        Resources::unloadUnused();
        return meshes;
    };
    const std::vector<Asset<Mesh>> first = meshesOf();
    ASSERT_FALSE(Resources::made<KelsaLods::TabelaDeLods>(path));
    const std::vector<Asset<Mesh>> second = meshesOf();

    // The same meshes, still squeezed as the worker left them: the second table modelled and simplified nothing.
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(first[i]);
        EXPECT_EQ(second[i].get(), first[i].get());
        EXPECT_TRUE(second[i]->isSqueezed());
    }
    // Once the template is let go they go with it.
    forgetBikeLodsAhead("XRE");
    EXPECT_NE(meshesOf().front().get(), first.front().get());
}

TEST_F(VehicleTemplates, ABikeThatComesWhileItsLevelsAreMadeWaitsForNoneAndTakesThemOnceMade) {
    const std::string path = KelsaLods::TabelaDeLods::PastaDosModelos + std::string("XRE");
    const Ref<SceneObject> model = Resources::loadTemplate(bikeTemplatePath("XRE"));
    Resources::unloadUnused();
    // Every worker held, so that the levels started now are still being made when the bike starts; a frame that
    // waited for them would wait for the hold to run out.
    std::atomic<bool> released = false;
    std::atomic<int> ranOut = 0;
    std::vector<Task> holds;
    for (int i = 0; i < Jobs::coreCount(); ++i)
        holds.push_back(Jobs::run([&] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!released && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ranOut += !released;
        }));
    simplifyBikeLodsAhead("XRE", *model);
    const Ref<KelsaLods::LodDaMoto> lod = KelsaLods::LodDaMoto::Por(clone(model.get()));
    Loop::frame(kFrame);
    EXPECT_FALSE(Resources::made<KelsaLods::TabelaDeLods>(path));
    EXPECT_EQ(lod->Pecas(), 0);
    released = true;
    for (const Task& hold : holds) hold.wait();
    EXPECT_EQ(ranOut, 0);

    // Its parts find their levels in the first frame after the worker is done.
    frame();
    EXPECT_TRUE(Resources::made<KelsaLods::TabelaDeLods>(path));
    EXPECT_GT(lod->Pecas(), 0);
    EXPECT_TRUE(lod->enabled());
}

TEST_F(VehicleTemplates, EveryBikesCoarsePartsKeepTheirSlotsAndOutlineInFewerTriangles) {
    for (const BikeDimensions& size : allBikes()) {
        const Asset<KelsaLods::TabelaDeLods> table =
            Resources::load<KelsaLods::TabelaDeLods>(KelsaLods::TabelaDeLods::PastaDosModelos + std::string(size.id));
        ASSERT_FALSE(table->Entradas.empty()) << size.id;
        std::set<std::string> modelled;
        const VehicleModel model = modelBike(size);
        for (const VehiclePart& part : model.parts()) modelled.insert(part.name);
        int coarser = 0;
        for (const KelsaLods::TabelaDeLods::Entrada& part : table->Entradas) {
            SCOPED_TRACE(std::string(size.id) + " " + part.Original->name());
            // Every part the recipe models has its coarse twin, in the same materials and the same place; what is
            // added beside the model (the dash's display) keeps its own levels.
            EXPECT_EQ(bool(part.Grossa), modelled.contains(part.Original->name()));
            if (!part.Grossa) continue;
            EXPECT_EQ(part.Grossa->data().subMeshes.size(), part.Original->data().subMeshes.size());
            for (const auto& slot : part.Grossa->data().subMeshes) EXPECT_FALSE(slot.empty());
            EXPECT_LE(part.Grossa->triangleCount(), part.Original->triangleCount());
            coarser += part.Grossa->triangleCount() < part.Original->triangleCount() * 0.8f;
            const Bounds full = part.Original->bounds(), coarse = part.Grossa->bounds();
            EXPECT_LT(distance(full.min(), coarse.min()), 0.015f);
            EXPECT_LT(distance(full.max(), coarse.max()), 0.015f);
        }
        EXPECT_GT(coarser, int(table->Entradas.size()) * 3 / 4) << size.id;
        Resources::unloadUnused();
    }
}

TEST_F(VehicleTemplates, ABikeModelledAheadOnAWorkerIsTheOneModelledOnTheSpot) {
    const auto load = Resources::loadTemplateAsync(bikeTemplatePath("XRE"));
    for (int frames = 0; !load->isDone() && frames < 100; ++frames) frame();
    ASSERT_TRUE(load->result);
    const Ref<Transform> ahead = load->result->transform()->findDeep(bikeNode::kModel);
    const Ref<SceneObject> onTheSpot = buildBikeModel(bikeDimensions("XRE"), nullptr);
    const auto meshes = [](const SceneObject& model) {
        std::vector<const MeshData*> found;
        for (const Ref<MeshRenderer>& part : model.getAllInChildren<MeshRenderer>(Inactive::Include))
            found.push_back(&part->mesh()->data());
        return found;
    };
    ASSERT_TRUE(ahead);
    const std::vector<const MeshData*> fromTheWorker = meshes(*ahead->object()), fromHere = meshes(*onTheSpot);
    ASSERT_EQ(fromTheWorker.size(), fromHere.size());
    ASSERT_FALSE(fromHere.empty());
    for (size_t i = 0; i < fromHere.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fromTheWorker[i]->positions, fromHere[i]->positions);
        EXPECT_EQ(fromTheWorker[i]->uvs, fromHere[i]->uvs);
        EXPECT_EQ(fromTheWorker[i]->subMeshes, fromHere[i]->subMeshes);
    }
}

TEST_F(VehicleTemplates, ACarModelledAheadBeforeItsTemplateIsTheOneModelledOnTheSpot) {
    // A traffic car's template lets its arrays go once the chip has them; the counts and bounds stay.
    using Summary = std::tuple<std::string, int, int, Vec3, Vec3>;
    const auto meshes = [](const SceneObject& root) {
        std::vector<Summary> found;
        for (const Ref<MeshRenderer>& part : root.getAllInChildren<MeshRenderer>(Inactive::Include))
            if (const Asset<Mesh>& mesh = part->mesh())
                found.emplace_back(mesh->name(), mesh->vertexCount(), mesh->triangleCount(), mesh->bounds().center,
                                   mesh->bounds().extents);
        return found;
    };
    // The city's start models its traffic and parked cars and the farm trailer on workers, well before their
    // templates are built.
    for (const std::string& path : {"Trafego/" + std::string(allTrafficCars()[0].id), std::string("Veiculos/journey"),
                                    std::string(kFarmTrailerTemplate)}) {
        const std::string_view id = std::string_view(path).substr(path.find('/') + 1);
        SCOPED_TRACE(path);
        const std::function<void()> ahead = Resources::templateAhead(path);
        ASSERT_TRUE(ahead);
        Jobs::run(ahead).wait();
        const Ref<SceneObject> fromTheWorker = Resources::loadTemplate(path);
        ASSERT_TRUE(fromTheWorker);
        // The template took the model: nothing is left waiting, and nothing more is made ahead for it.
        EXPECT_FALSE(takeCarModelledAhead(id));
        EXPECT_FALSE(Resources::templateAhead(path));
        const std::vector<Summary> modelled = meshes(*fromTheWorker);

        ASSERT_TRUE(Resources::releaseTemplate(path));
        frame();
        const std::vector<Summary> here = meshes(*Resources::loadTemplate(path));
        EXPECT_FALSE(here.empty());
        EXPECT_EQ(modelled, here);
    }
}

TEST_F(VehicleTemplates, AJobsVehicleLetGoLetsGoOfTheCatalogueVehicleItCopiedAndItsEngineSound) {
    for (const auto& [job, base] :
         {std::pair{"VeiculosDeTrabalho/Van", "burrito"}, {"VeiculosDeTrabalho/Caminhao", "yankee"}}) {
        SCOPED_TRACE(job);
        const Ref<SceneObject> lent = Resources::loadTemplate(job);
        const Ref<SceneObject> copied = Resources::loadTemplate(std::string("Veiculos/") + base);
        ASSERT_TRUE(lent && copied);
        const std::weak_ptr<const KelsaBikeIntegration::BancoGranular> bank =
            Resources::load<KelsaBikeIntegration::PacoteDeRonco>(sounds::grainPackPath(base))->Banco();
        ASSERT_FALSE(bank.expired());
        ASSERT_TRUE(Resources::releaseTemplate(job));
        frame(3);
        EXPECT_FALSE(lent);
        EXPECT_FALSE(copied);
        EXPECT_TRUE(bank.expired());
    }
}

TEST_F(VehicleTemplates, AVehicleOnlyLookedAtLetsGoOfWhatWasMadeForItAndIsBuiltAgainOnAWorker) {
    using KelsaVeiculos::CatalogoDeVeiculos;
    const auto show = [](std::string_view id) {
        const CatalogoDeVeiculos::CargaDoModelo load = CatalogoDeVeiculos::CarregarModeloAsync(id);
        for (int frames = 0; !load->isDone() && frames < 100; ++frames) frame();
        if (load->result) CatalogoDeVeiculos::PrepararOSom(*load->result);
        return load->result;
    };
    const auto bodyOf = [](const Ref<SceneObject>& bike) {
        return bike->transform()->findDeep("Body Mesh")->get<Renderer>()->mesh();
    };
    const std::string chosenId = CatalogoDeVeiculos::Carregar()->Escolhido()->Id;
    // The police bikes carry the XRE's engine sound, so the bike only looked at is another.
    ASSERT_NE(chosenId, "Tiger");
    const Ref<SceneObject> looked = show("Tiger"), chosen = show(chosenId), ridden = show("ZJ6");
    ASSERT_TRUE(looked && chosen && ridden);
    // One out in town.
    clone(ridden.get());
    // Made on a worker while the screen showed it; this waits for it.
    const std::weak_ptr<const KelsaBikeIntegration::BancoGranular> bank =
        Resources::load<KelsaBikeIntegration::PacoteDeRonco>(sounds::grainPackPath("Tiger"))->Banco();
    const Asset<Mesh> body = bodyOf(looked);
    ASSERT_FALSE(bank.expired());

    CatalogoDeVeiculos::SoltarModelosVistos({"Tiger", chosenId, "ZJ6"});
    frame(3);
    EXPECT_FALSE(looked);
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(ridden);
    EXPECT_TRUE(bank.expired());
    EXPECT_EQ(body->useCount(), 1);

    // Looked at again, it is the same bike, and its meshes find their simpler levels, listed once.
    const Ref<SceneObject> again = show("Tiger");
    ASSERT_TRUE(again);
    const Asset<Mesh> rebuilt = bodyOf(again);
    EXPECT_NE(rebuilt.get(), body.get());
    EXPECT_EQ(rebuilt->positions(), body->positions());
    const std::optional<KelsaLods::TabelaDeLods::Entrada> levels = KelsaLods::TabelaDeLods::De(rebuilt);
    ASSERT_TRUE(levels);
    EXPECT_TRUE(levels->L1);
    EXPECT_EQ(std::ranges::count(KelsaLods::IndiceDeLods::Carregar()->ModelosDe(rebuilt), "Tiger"), 1);
}

} // namespace
} // namespace content
