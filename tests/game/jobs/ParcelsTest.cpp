/*
 * Checks the parcel job's parts one at a time: the van with its doors and cargo, the warehouse,
 * the parcel's mesh and materials, the choice of a parking spot, the state table and the route's
 * bookkeeping. Spot choice is tested from the bottom up, as it runs: MedirAVan gives the van's
 * shape, Cabe and Avaliar judge one place with it, and ColocarAVan tries places until one passes.
 * Most scenes are built from plain boxes whose sizes give the expected numbers. EncomendasManager
 * is reached through one shared instance, so tests set its job point or clear it before they rely
 * on it.
 */
#include "JobsTest.h"

#include "engine/core/Text.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/economy/Carteira.h"
#include "game/jobs/delivery/DeliveryDestination.h"
#include "game/jobs/map/VarreduraDoMapa.h"
#include "game/jobs/parcels/EncomendasManager.h"
#include "game/jobs/parcels/GalpaoDeEncomendas.h"
#include "game/jobs/parcels/VanDeEncomendas.h"
#include "game/jobs/services/VagaDeVeiculoDeTrabalho.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace {

using namespace KelsaEncomendas;

/// A van with no car under it, and leaves of the given names, each hinged on its outer edge.
Ref<VanDeEncomendas> bareVan(std::initializer_list<std::pair<const char*, float>> leaves, float doorTime = 0.55f) {
    const Ref<SceneObject> root = SceneObject::create("Van de teste");
    // The root stays inactive while it is being built, so that the van first becomes active with
    // its leaves and its door time already in place.
    root->setActive(false);
    for (const auto& [name, x] : leaves)
        SceneObject::create(name, root.get())->transform()->setLocalPosition({x, 1, -2});
    const Ref<VanDeEncomendas> van = root->add<VanDeEncomendas>();
    van->m_TempoDaPorta = doorTime;
    root->setActive(true);
    return van;
}

// Tests that need the job point and the warehouse made from it use the helper here; those that
// build their own van or warehouse call plain start, and one runs in the real city.
class ParcelsTest : public JobsTest {
protected:
    /// The city's warehouse, whose point the scene gives before the jobs come.
    static void startWithWarehouse() {
        startInEmptyCity([] {
            // The slab is 1 m thick and centred at -0.5, so its top is y = 0, the height the other
            // numbers count from.
            const Ref<SceneObject> ground = SceneObject::create("Ground");
            ground->transform()->setPosition({0, -0.5f, 0});
            ground->add<BoxCollider>()->setSize({4000, 1, 4000});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose());
            SceneObject::create("PointEncomendas", SceneObject::create("Lugares").get())
                ->transform()
                ->setPosition({30, 0, 0});
            content::addJobs(*SceneObject::create("--- SISTEMAS ---"));
        });
        frame(2);
    }
};

// Gives the unsigned angle in degrees from no rotation. It equals the swing only for a leaf that
// is unrotated when shut, and it reads 95 for either sense, so the direction needs a check of its
// own.
float turned(const Ref<Transform>& leaf) {
    return angle(Quat::identity(), leaf->localRotation());
}

TEST_F(ParcelsTest, TheJobsVanOpensItsRearDoorsShowsItsCargoAndStandsHimBehindIt) {
    startWithWarehouse();
    // The scene gave a bare point and no warehouse component; the jobs must have made exactly one
    // warehouse, standing at that point.
    ASSERT_EQ(GalpaoDeEncomendas::Todos().size(), 1u);
    EXPECT_TRUE(isNear(GalpaoDeEncomendas::Todos()[0]->Posicao(), {30, 0, 0}));
    const Ref<SceneObject> vehicle = KelsaTrabalhos::VeiculosDeTrabalho::Garantir("Encomendas");
    ASSERT_TRUE(vehicle);
    const Ref<VanDeEncomendas> van = vehicle->getInChildren<VanDeEncomendas>();
    ASSERT_TRUE(van);
    ASSERT_TRUE(van->Fonte());
    EXPECT_EQ(van->Raiz(), van->Fonte()->transform());
    ASSERT_TRUE(van->Esquerda() && van->Direita());
    EXPECT_EQ(van->Esquerda()->name(), "door_lr_dummy");
    EXPECT_FALSE(van->SendoDirigida());

    // Hidden until he loads it, and both kinds found by their names.
    EXPECT_FALSE(van->Carregada());
    ASSERT_EQ(van->Carga().size(), 2u);
    for (const Ref<SceneObject>& volume : van->Carga()) EXPECT_FALSE(volume->activeSelf());
    van->SetCarregada(true);
    for (const Ref<SceneObject>& volume : van->Carga()) EXPECT_TRUE(volume->activeSelf());
    van->MostrarAdesivo(true);
    int decals = 0;
    for (const Ref<Transform>& part : vehicle->getAllInChildren<Transform>())
        decals += text::containsIgnoreCase(part->name(), "correio");
    EXPECT_EQ(decals, 2);

    // Both leaves swing 95 degrees, outwards and back, in opposite senses.
    EXPECT_FLOAT_EQ(van->Portas(true), 0.55f);
    EXPECT_EQ(van->Portas(true), 0);
    // A little longer than the 0.55 s swing, so that both leaves have come to rest.
    run(0.6);
    EXPECT_NEAR(turned(van->Esquerda()), 95, 0.5f);
    EXPECT_NEAR(turned(van->Direita()), 95, 0.5f);
    // Shut, each leaf's inner direction lies across the van. After 95 degrees it points almost
    // straight back, with -sin 95 = -0.996 along the van's forward; a leaf turned inwards would
    // give a positive value.
    EXPECT_LT(dot(van->Esquerda()->transformDirection(Vec3::right()), van->Raiz()->forward()), -0.9f);
    EXPECT_LT(dot(van->Direita()->transformDirection(Vec3::left()), van->Raiz()->forward()), -0.9f);
    EXPECT_GT(van->Portas(false), 0);
    run(0.2);
    // Only 0.2 s of the closing swing has passed, so the leaves are still part open; this call
    // must finish the turn at once.
    van->FecharNaHora();
    EXPECT_NEAR(turned(van->Esquerda()), 0, 0.01f);
    EXPECT_FALSE(van->PortasAbertas());

    // Behind the doors, in the middle.
    const Vec3 spot = van->Raiz()->inverseTransformPoint(van->PontoDasPortas());
    EXPECT_NEAR(spot.x, 0, 0.05f);
    EXPECT_LT(spot.z, -2.5f);

    // The parcel takes the van's cardboard.
    const Asset<Material> cardboard = EncomendasManager::MaterialDoPacote(van);
    ASSERT_TRUE(cardboard->baseMap());
    EXPECT_EQ(cardboard->baseMap()->name(), "caixa1");
}

TEST_F(ParcelsTest, LeavesAreFoundByNameInAnyCaseTheFirstNameWinsAndTheTurnHasAFloor) {
    start();
    // DOOR_LR comes first among the children, yet door_lr_dummy is taken: the order of the
    // accepted names decides, not the order of the children.
    const Ref<VanDeEncomendas> van = bareVan({{"DOOR_LR", -0.9f}, {"door_lr_dummy", -0.8f}, {"Porta_TD", 0.9f}}, 0);
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao tem VektDriveSource"), 1);
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao tem volumes de carga"), 1);
    EXPECT_EQ(van->Esquerda()->name(), "door_lr_dummy");
    EXPECT_EQ(van->Direita()->name(), "Porta_TD");
    // Without a car it counts as stopped, and never as driven.
    EXPECT_TRUE(van->Parada());
    EXPECT_FALSE(van->SendoDirigida());
    // The door time of 0 given above is raised to 0.05 s, so the swing still has a length above
    // zero.
    EXPECT_FLOAT_EQ(van->Portas(true), 0.05f);
    run(0.1);
    // The left leaf turns towards the back, the right one too, in the other sense.
    EXPECT_NEAR(van->Esquerda()->localRotation().eulerAngles().y, 95, 0.5f);
    // Euler angles are read from 0 to 360, so a turn of -95 shows as 360 - 95 = 265.
    EXPECT_NEAR(van->Direita()->localRotation().eulerAngles().y, 265, 0.5f);

    // Without leaves the sound still plays and the spot is two metres behind.
    const Ref<VanDeEncomendas> plain = bareVan({});
    takeLog(LogLevel::Warning);
    EXPECT_GT(plain->Portas(true), 0);
    EXPECT_TRUE(isNear(plain->PontoDasPortas(), {0, 0, -2}));
}

TEST_F(ParcelsTest, TheHingeIsTheLeafsAxisNearestTheVansVerticalPointingUp) {
    start();
    const Ref<SceneObject> root = SceneObject::create("Van");
    root->setActive(false);
    const Ref<Transform> leaf = SceneObject::create("door_lr", root.get())->transform();
    leaf->setLocalPosition({-0.9f, 1, -2});
    // Its own forward points down.
    leaf->setLocalRotation(Quat::angleAxis(90, Vec3::right()));
    const Ref<VanDeEncomendas> van = root->add<VanDeEncomendas>();
    root->setActive(true);
    takeLog(LogLevel::Warning);
    // Kept before the doors move, because the swing is added to the leaf's closed rotation and
    // does not replace it.
    const Quat closed = leaf->localRotation();
    van->Portas(true);
    run(0.7);
    // The leaf's local z axis points down, so the axis nearest the vertical and pointing up is -z.
    // The turn must be 95 degrees about it; taking the leaf's own y as the hinge would swing the
    // door over instead of round.
    EXPECT_TRUE(
        isNear(leaf->localRotation() * Vec3::right(), closed * Quat::angleAxis(95, {0, 0, -1}) * Vec3::right(), 0.01f));
}

TEST_F(ParcelsTest, TheWarehouseHandsOutAnActiveVanAndKnowsWhenItIsBack) {
    start();
    const Ref<GalpaoDeEncomendas> warehouse = put("Galpao", {100, 0, 0})->add<GalpaoDeEncomendas>();
    // The radius has a floor: 2 is read back as 4, and the distances below count on 4.
    warehouse->m_Raio = 2;
    EXPECT_EQ(warehouse->Raio(), 4);
    EXPECT_EQ(warehouse->Nome(), "Galpão Central");

    const Ref<VanDeEncomendas> own = bareVan({}), other = bareVan({});
    takeLog(LogLevel::Warning);
    warehouse->m_Van = own;
    EXPECT_EQ(warehouse->Van(), own);
    // An assigned van that is inactive is passed over, and another active one is handed out in its
    // place.
    own->object()->setActive(false);
    EXPECT_EQ(warehouse->Van(), other);

    // Height is left out of the distance. The van is 3.5 m away on the ground, within 4, though 5
    // m up it is about 6.1 m away in a straight line.
    other->transform()->setPosition({103.5f, 5, 0});
    EXPECT_TRUE(warehouse->Guardada(other));
    other->transform()->setPosition({104.5f, 0, 0});
    EXPECT_FALSE(warehouse->Guardada(other));
    EXPECT_FALSE(warehouse->Guardada(nullptr));
    // A null yard falls back to the warehouse's own transform, so Patio still has a place to give.
    warehouse->UsarPatio(nullptr);
    EXPECT_EQ(warehouse->Patio(), warehouse->transform());
}

TEST_F(ParcelsTest, TheParcelIsABoxWoundOutwardsWithTheLidOnItsOwnRectangle) {
    start();
    const Asset<Mesh> box = EncomendasManager::MalhaDoPacote({0.4f, 0.26f, 0.32f});
    const MeshData& data = box->data();
    const std::vector<uint32_t>& triangles = box->triangles(0);
    // Four corners for each of six faces, not eight shared ones, because each face needs its own
    // normals and texture coordinates; two triangles a face make 6 * 2 * 3 = 36 indices.
    ASSERT_EQ(data.positions.size(), 24u);
    ASSERT_EQ(triangles.size(), 36u);
    for (size_t i = 0; i < 36; i += 3) {
        const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // The cross product follows the order of the corners. Its agreement with the stored normal
        // shows that the winding and the normal face the same way.
        const Vec3 facing = cross(data.positions[b] - data.positions[a], data.positions[c] - data.positions[a]);
        EXPECT_GT(dot(facing, data.normals[a]), 0) << "triangle " << i / 3;
        // The distance along the normal must be half the box's size on that axis: 0.26 / 2 = 0.13
        // for top and bottom, 0.2 and 0.16 for the sides. Being positive, it also shows that the
        // normal points outwards.
        EXPECT_NEAR(dot(data.positions[a], data.normals[a]),
                    data.normals[a].y != 0   ? 0.13f
                    : data.normals[a].x != 0 ? 0.2f
                                             : 0.16f,
                    1e-5f);
    }
    // The lid's corners are its rectangle's.
    EXPECT_TRUE(isNear(Vec3(data.uvs[0], 0), {0.4f, 0.043f, 0}));
    // Corners 0 and 2 are opposite, so these two pairs fix the whole rectangle. Corner 4 follows
    // the lid's four and starts on another part of the texture.
    EXPECT_TRUE(isNear(Vec3(data.uvs[2], 0), {0.976f, 0.484f, 0}));
    EXPECT_TRUE(isNear(Vec3(data.uvs[4], 0), {0.02f, 0.03f, 0}));

    // Plain brown without a van, and one template however often it is asked for.
    const Asset<Material> brown = EncomendasManager::MaterialDoPacote(nullptr);
    EXPECT_EQ(brown->name(), "Pacote (papelao)");
    EXPECT_TRUE(isNear(Vec3(brown->baseColor().r, brown->baseColor().g, brown->baseColor().b), {0.72f, 0.55f, 0.36f}));
    const Ref<EncomendasManager> dispatcher = EncomendasManager::Instancia();
    const Ref<SceneObject> mould = dispatcher->MoldeDoPacote(nullptr);
    EXPECT_EQ(mould->name(), "Pacote (molde)");
    EXPECT_FALSE(mould->activeSelf());
    // The second call gives back the same object, so a caller that changed the template would
    // change it for the next one as well.
    EXPECT_EQ(dispatcher->MoldeDoPacote(nullptr), mould);
    EXPECT_EQ(mould->get<MeshRenderer>()->shadowMode(), ShadowMode::On);
}

} // namespace

namespace {

using Forma = EncomendasManager::FormaDaVan;

// Serves the free helpers below, which are not members of the fixture.
Ref<SceneObject> put(const std::string& name, Vec3 position) {
    const Ref<SceneObject> object = SceneObject::create(name);
    object->transform()->setPosition(position);
    return object;
}

// The centre is the object's position and the size is the full extent: a wall 4 m high with its
// centre at y = 2 stands on the ground.
Ref<BoxCollider> block(const std::string& name, Vec3 center, Vec3 size) {
    const Ref<BoxCollider> box = put(name, center)->add<BoxCollider>();
    box->setSize(size);
    return box;
}

/// A box van, 2 m wide, 2 m tall and 5 m long, whose root stands 0.7 m above its lowest point.
Ref<Transform> boxVan(Vec3 at, float heading = 0) {
    const Ref<SceneObject> van = put("Van", at);
    van->transform()->setRotation(Quat::angleAxis(heading, Vec3::up()));
    const Ref<BoxCollider> body = van->add<BoxCollider>();
    // The body's bottom is at 0.3 - 2 / 2 = -0.7 from the root, so a van placed at y = 0.7 just
    // touches ground at 0.
    body->setCenter({0, 0.3f, 0});
    body->setSize({2, 2, 5});
    return van->transform();
}

// Sets the job point directly, without the search by name, on the shared dispatcher; the returned
// reference is that same instance.
Ref<EncomendasManager> dispatcherAt(Vec3 point) {
    const Ref<EncomendasManager> dispatcher = EncomendasManager::Instancia();
    dispatcher->m_Ponto = put("PointEncomendas", point)->transform();
    return dispatcher;
}

} // namespace

TEST_F(ParcelsTest, TheVanIsMeasuredByItsCollidersOrGivenTheDefaultShape) {
    start();
    // The heading of 30 degrees must leave no trace: centre and half sizes are in the van's own
    // axes, where a box around the turned body in world axes would come out larger.
    const Forma measured = EncomendasManager::MedirAVan(boxVan({50, 0.7f, 50}, 30));
    EXPECT_TRUE(isNear(measured.Centro, {0, 0.3f, 0}));
    EXPECT_TRUE(isNear(measured.Meias, {1, 1, 2.5f}));
    EXPECT_NEAR(measured.AlturaDaRaiz, 0.7f, 1e-4f);

    // A wheel hanging at full travel reaches below the body: its tyre's bottom and its ends along the road count.
    const Ref<Transform> wheeled = boxVan({60, 0.7f, 60});
    const Ref<SceneObject> hub = put("Roda", {}, wheeled->object().get());
    hub->transform()->setLocalPosition({0.9f, -0.2f, 2.2f});
    const Ref<WheelCollider> wheel = hub->add<WheelCollider>();
    wheel->setRadius(0.4f);
    wheel->setTravel(0.3f);
    const Forma onWheels = EncomendasManager::MedirAVan(wheeled);
    // The tyre's lowest point is -0.2 - 0.3 - 0.4 = -0.9, and the body's top is 1.3, which gives a
    // centre of 0.2 and a half height of 1.1. Its front is 2.2 + 0.4 = 2.6 against a back of -2.5,
    // hence 0.05 and 2.55.
    EXPECT_TRUE(isNear(onWheels.Centro, {0, 0.2f, 0.05f}));
    EXPECT_TRUE(isNear(onWheels.Meias, {1, 1.1f, 2.55f}));
    EXPECT_NEAR(onWheels.AlturaDaRaiz, 0.9f, 1e-4f);

    const Forma bare = EncomendasManager::MedirAVan(put("Sem colisor", {})->transform());
    // With no collider to measure, fixed half sizes and a root height of 1 are used instead of an
    // empty shape.
    EXPECT_TRUE(isNear(bare.Meias, {1.1f, 1.15f, 2.7f}));
    EXPECT_EQ(bare.AlturaDaRaiz, 1);
}

TEST_F(ParcelsTest, ASpotFitsOnlyOnLevelFreeGroundAwayFromThePlayer) {
    start();
    const Ref<Transform> van = boxVan({-200, 0.7f, -200});
    const Forma shape = EncomendasManager::MedirAVan(van);
    const Vec3 spot{100, 0, 100};
    // Turns the answer into one string, so that a wrong result shows either the base height or the
    // reason for the refusal.
    const auto fits = [&](const Ref<Transform>& player = nullptr) {
        float base = 0;
        std::string reason;
        const bool ok = EncomendasManager::Cabe(spot, Quat::identity(), shape, van, player, base, reason);
        return ok ? fmt::format("ok {:.1f}", base) : reason;
    };
    EXPECT_EQ(fits(), "ok 0.0");

    // A post inside the footprint's box, which stands 0.3 m clear of the ground.
    const Ref<BoxCollider> post = block("Poste", {101.1f, 1, 100}, {0.2f, 2, 0.2f});
    EXPECT_EQ(fits(), "ocupado (Poste)");
    destroyNow(post->object());
    // A kerb under it all is low detail over the ground, not a level of its own.
    block("Meio-fio", {100, 0.1f, 100}, {3, 0.2f, 6});
    // The kerb is 3 by 6 m, wider and longer than the van, and its top at 0.2 m is below the 0.3 m
    // of clearance. The base still comes out as the ground under it.
    EXPECT_EQ(fits(), "ok 0.0");
    destroyNow(Find::byName("Meio-fio"));

    // The player a metre beside the footprint blocks it, two metres beside it does not.
    const Ref<Transform> player = put("Jogador", {102, 0, 100})->transform();
    EXPECT_EQ(fits(player), "jogador");
    // The van's side is at x = 101, so the first position was 1 m from it and this one is 2.1 m.
    player->setPosition({103.1f, 0, 100});
    EXPECT_EQ(fits(player), "ok 0.0");

    // Beyond the town's ground: a corner whose only ground is 0.4 m up raises the base; 0.6 m is too much.
    const Vec3 edge{2100, 0, 2100};
    block("Calcada", edge + Vec3{-5, -0.5f, 0}, {10, 1, 20});
    // The two slabs meet at the edge: this one's top is -0.1 + 0.5 = 0.4, the other's is 0.
    const Ref<BoxCollider> step = block("Degrau", edge + Vec3{5, -0.1f, 0}, {10, 1, 20});
    const auto fitsAtEdge = [&] {
        float base = 0;
        std::string reason;
        // Half a metre west of the seam, the van spans from 1.5 m on the low slab to 0.5 m on the
        // high one, so its corners find both levels.
        const bool ok =
            EncomendasManager::Cabe(edge + Vec3{-0.5f, 0, 0}, Quat::identity(), shape, van, nullptr, base, reason);
        return ok ? fmt::format("ok {:.1f}", base) : reason;
    };
    EXPECT_EQ(fitsAtEdge(), "ok 0.4");
    // Raised by 0.2, the step's top is now at 0.6 above the other slab.
    step->transform()->setPosition(edge + Vec3{5, 0.1f, 0});
    EXPECT_EQ(fitsAtEdge(), "chao desnivelado");
}

TEST_F(ParcelsTest, ASpotIsJudgedForItsGroundItsPassageAndItsWayOut) {
    start();
    const Ref<Transform> van = boxVan({-200, 0.7f, -200});
    const Forma shape = EncomendasManager::MedirAVan(van);
    const Vec3 point{100, 0, 100};
    // The string holds the root's height and the free length ahead. The outputs are read only
    // after a success; on a refusal the reason is returned and turned is left as it was.
    const auto judge = [&](Vec3 spot, float heading, bool hasHeading, Quat* turned = nullptr) {
        Vec3 at;
        Quat rotation;
        float free = 0;
        std::string reason;
        if (!EncomendasManager::Avaliar(spot, heading, hasHeading, shape, van, nullptr, point, at, rotation, free,
                                        reason))
            return reason;
        if (turned) *turned = rotation;
        return fmt::format("ok {:.2f} {:.0f}", at.y, free);
    };
    const Vec3 spot{100, 0, 115};
    // Open ground: the requested heading wins the ties, and the lowest point lands 5 cm up.
    Quat rotation;
    // The root lands at ground 0 plus its own 0.7 plus the 0.05 of clearance. With nothing in the
    // way the free length comes out as 40, which is where the measure stops.
    EXPECT_EQ(judge(spot, 90, true, &rotation), "ok 0.75 40");
    EXPECT_NEAR(rotation.eulerAngles().y, 90, 0.1f);

    // A wall 5.9 m ahead turns the van side on to it, where the way is longest.
    const Ref<BoxCollider> wall = block("Muro", {100, 2, 115 + 2.5f + 0.3f + 0.2f + 5.9f + 0.5f}, {40, 4, 1});
    // The wall's near face is 8.9 m from the spot. The van's half length of 2.5 and the gaps of
    // 0.3 and 0.2 come off first, which leaves 5.9.
    EXPECT_NEAR(EncomendasManager::Saida(spot, 0, Quat::identity(), shape, van), 5.9f, 0.05f);
    // Heading 0 is asked for but has 5.9 m free, while side on there are 40, so the longer way out
    // beats the request.
    EXPECT_EQ(judge(spot, 0, true, &rotation), "ok 0.75 40");
    EXPECT_NEAR(rotation.eulerAngles().y, 90, 0.1f);
    destroyNow(wall->object());

    // Something over the spot, ground too far down, and a wall between it and the point.
    const Ref<BoxCollider> roof = block("Telhado", {100, 4, 115}, {3, 0.2f, 3});
    EXPECT_EQ(judge(spot, 0, false), "coberto");
    destroyNow(roof->object());
    // Shows that the spot is good again without the roof, so the next refusal can come only from
    // the wall added after it.
    EXPECT_EQ(judge({100, 0, 115}, 0, false).substr(0, 2), "ok");
    // The wall crosses the line at z = 108, between the point at 100 and the spot at 115. It does
    // not touch the van's place, so what is refused is the way there.
    block("Parede", {100, 1.5f, 108}, {10, 3, 0.3f});
    EXPECT_EQ(judge(spot, 0, false), "sem passagem do ponto");
    // A cellar floor 3 m below the point.
    block("Chao", {300, -3.5f, 300}, {20, 1, 20});
    // The town's ground has to go, or it would be found at height 0 before the cellar floor, whose
    // top is at -3.
    destroyNow(Find::byName("Ground"));
    EXPECT_EQ(judge({300, 0, 300}, 0, false), "sem chao");
}

TEST_F(ParcelsTest, TheVanStaysWhereItStandsNearThePointOrGoesToTheFirstFreeRingSpot) {
    start();
    takeLog(LogLevel::Warning);
    const Ref<EncomendasManager> dispatcher = dispatcherAt({100, 0, 100});

    // Parked within the reach of the point: seated again where it was, facing the same way.
    const Ref<Transform> van = boxVan({100, 3, 110}, 90);
    EXPECT_TRUE(dispatcher->ColocarAVan(van->object()));
    // The van was 3 m up. Its height is worked out again from the ground, while its place and
    // heading are kept.
    EXPECT_TRUE(isNear(van->position(), {100, 0.75f, 110}));
    EXPECT_NEAR(van->rotation().eulerAngles().y, 90, 0.1f);
    EXPECT_EQ(takeLog(LogLevel::Info, "(onde estava, a 10 m do ponto, 40 m livres na frente"), 1);

    // Far away: the first ring, straight ahead of the point, since there is no slot.
    van->setPosition({-300, 0.7f, -300});
    EXPECT_TRUE(dispatcher->ColocarAVan(van->object()));
    // With no slot to give a side, the ring is tried first along +z: 100 + 7 = 107.
    EXPECT_TRUE(isNear(van->position(), {100, 0.75f, 107}));
    EXPECT_EQ(takeLog(LogLevel::Info, "(anel 7 m, a 7 m do ponto"), 1);

    // A slot 50 m east is too far to be tried, yet the rings start on its side.
    const Ref<SceneObject> slot = put("Vaga", {150, 0, 100});
    slot->add<KelsaTrabalhos::VagaDeVeiculoDeTrabalho>()->Emprego = "Encomendas";
    // The van goes far away again first; left at 7 m from the point it would be seated where it
    // stands, and the rings would not be tried.
    van->setPosition({-300, 0.7f, -300});
    EXPECT_TRUE(dispatcher->ColocarAVan(van->object()));
    EXPECT_TRUE(isNear(van->position(), {107, 0.75f, 100}));
    EXPECT_EQ(takeLog(LogLevel::Info, "(anel 7 m, a 7 m do ponto, 40 m livres na frente; estava em (-300.0, 0.7, "
                                      "-300.0))"),
              1);
    destroyNow(slot);

    // Walled in: every spot is refused, and the van is left where it was.
    for (const float side : {-1.f, 1.f}) {
        block("Muro", {100 + side * 3, 2, 100}, {0.3f, 4, 6});
        block("Muro", {100, 2, 100 + side * 3}, {6, 4, 0.3f});
    }
    van->setPosition({-300, 0.7f, -300});
    EXPECT_FALSE(dispatcher->ColocarAVan(van->object()));
    // A failed search must not move the van, even though many places were tried for it.
    EXPECT_TRUE(isNear(van->position(), {-300, 0.7f, -300}));
    EXPECT_EQ(takeLog(LogLevel::Warning, "a van nao achou lugar livre, de fora e alcancavel ate 31 m do ponto"), 1);
}

TEST_F(ParcelsTest, InTownTheVanComesFromItsSlotToFreeGroundBesideTheJobPoint) {
    startInCity();
    takeLog(LogLevel::Warning);
    ASSERT_EQ(GalpaoDeEncomendas::Todos().size(), 1u);
    // Inactive objects are included, so the point is found whether or not the city has it switched
    // on.
    const Ref<SceneObject> point = Find::byName("PointEncomendas", Inactive::Include);
    ASSERT_TRUE(point);
    const Ref<SceneObject> vehicle = KelsaTrabalhos::VeiculosDeTrabalho::Garantir("Encomendas");
    ASSERT_TRUE(vehicle);
    const Ref<EncomendasManager> dispatcher = EncomendasManager::Instancia();
    dispatcher->m_Ponto = point->transform();
    ASSERT_TRUE(dispatcher->ColocarAVan(vehicle));
    const Ref<Transform> root = vehicle->transform()->root();
    // The search reaches 31 m from the point, and 32 leaves a little room for the van to settle.
    EXPECT_LT(distance(root->position(), point->transform()->position()), 32.f);
    EXPECT_EQ(takeLog(LogLevel::Info, "[Encomendas] van em "), 1);
    // It stands on its wheels, and stays there.
    run(2);
    EXPECT_LT(distance(root->position(), point->transform()->position()), 32.f);
    // A value above 0.98 allows a tilt of about 11 degrees, enough for a slope but not for a van
    // on its side.
    EXPECT_GT(dot(root->up(), Vec3::up()), 0.98f);
}

TEST(ParcelStates, StepsGoForwardOrBackWhereHeMustTryAgainAndAnyStateCanGiveUp) {
    using enum EstadoDaEncomenda;
    // The table is complete: a pair that is not listed must be refused, a step from a state to
    // itself included. A new state or step has to be added here too.
    const std::vector<std::pair<EstadoDaEncomenda, std::vector<EstadoDaEncomenda>>> allowed = {
        {Offline, {Searching}},
        {Searching, {OfferAvailable, Offline}},
        {OfferAvailable, {Searching, GoingToWarehouse, Offline}},
        {GoingToWarehouse, {AtWarehouse, Searching, Offline}},
        {AtWarehouse, {GoingToStop, GoingToWarehouse, Searching, Offline}},
        {GoingToStop, {AtStop, Searching, Offline}},
        {AtStop, {GoingToStop, AtRearDoors, Searching, Offline}},
        {AtRearDoors, {HoldingParcel, AtStop, Searching, Offline}},
        {HoldingParcel, {GoingToStop, AtStop, ReturningVan, Searching, Offline}},
        {ReturningVan, {Completed, Searching, Offline}},
        {Completed, {Searching, Offline}},
    };
    for (const auto& [from, to] : allowed)
        for (int i = 0; i <= int(Completed); ++i) {
            const auto state = EstadoDaEncomenda(i);
            EXPECT_EQ(EncomendaEstado::Pode(from, state), std::ranges::count(to, state) == 1)
                << int(from) << " -> " << i;
        }
    for (int i = 0; i <= int(Completed); ++i) {
        const auto state = EstadoDaEncomenda(i);
        // In the table's order 3 is GoingToWarehouse and 9 is ReturningVan, so a state inserted
        // among them would shift these bounds.
        EXPECT_EQ(EncomendaEstado::EmRota(state), i >= 3 && i <= 9) << i;
        EXPECT_EQ(EncomendaEstado::PrecisaDaVan(state),
                  state == GoingToStop || state == AtStop || state == ReturningVan);
        EXPECT_EQ(EncomendaEstado::ComPacote(state), state == HoldingParcel);
        EXPECT_FALSE(EncomendaEstado::Instrucao(state).empty());
    }
    EXPECT_EQ(EncomendaEstado::Instrucao(AtRearDoors), "Abra a porta e pegue o pacote");
    // A number past the last state gives an empty text, unlike the real states checked above.
    EXPECT_EQ(EncomendaEstado::Instrucao(EstadoDaEncomenda(11)), "");
}

TEST_F(ParcelsTest, ARouteMovesOnToTheNextStopNotDeliveredAndEndsWhenAllAre) {
    start();
    RotaDeEncomendas route;
    // An empty route is not a finished one: with no stops there is nothing left to deliver, yet it
    // must not count as done.
    EXPECT_FALSE(route.Acabou());
    EXPECT_FALSE(route.Valida());
    EXPECT_EQ(route.ClienteAtual(), "Cliente");
    EXPECT_EQ(route.EnderecoAtual(), "-");
    for (const char* street : {"Rua A, 1", "Rua B, 2", "Rua C, 3"}) {
        const auto stop = SceneObject::create(street)->add<KelsaDelivery::DeliveryDestination>();
        stop->m_Endereco = street;
        // Stops, delivered flags and clients are three lists read by the same index, so they must
        // grow together.
        route.Paradas.push_back(stop);
        route.Entregues.push_back(false);
        // The fifth letter of the street tells them apart. The client of Rua B is left empty on
        // purpose, to show the general word Cliente in its place.
        route.Clientes.push_back(street[4] == 'B' ? "" : "Dona Cida");
    }
    route.Galpao = put("Galpao", {})->add<GalpaoDeEncomendas>();
    route.Van = bareVan({});
    takeLog(LogLevel::Warning);
    route.m_Centavos = 134000;
    route.Metros = 6500;
    EXPECT_TRUE(route.Valida());
    EXPECT_EQ(route.Pagamento(), KelsaEconomia::Carteira::Formatar(134000));
    EXPECT_FLOAT_EQ(route.TotalKm(), 6.5f);
    EXPECT_EQ(route.EnderecoAtual(), "Rua A, 1");

    // The second is handed over out of turn: the route goes back to the third, then round to the first.
    route.Indice = 1;
    EXPECT_EQ(route.ClienteAtual(), "Cliente");
    // Marcar marks the current stop, moves the index to the next one not delivered and returns
    // whether there is one.
    EXPECT_TRUE(route.Marcar());
    EXPECT_EQ(route.Indice, 2);
    EXPECT_EQ(route.Progresso(), "1 de 3");
    EXPECT_TRUE(route.Marcar());
    // From the last stop the search wraps round to 0, which was skipped when the index was set by
    // hand.
    EXPECT_EQ(route.Indice, 0);
    EXPECT_EQ(route.ClienteAtual(), "Dona Cida");
    EXPECT_FALSE(route.Marcar());
    // With nothing left the index is -1, and a further call returns false without changing the
    // outcome.
    EXPECT_EQ(route.Indice, -1);
    EXPECT_TRUE(route.Acabou());
    EXPECT_EQ(route.Faltam(), 0);
    EXPECT_FALSE(route.Marcar());
    // A finished route is still valid although it has no current stop; it breaks once the index
    // stands on a stop that has been destroyed.
    EXPECT_TRUE(route.Valida());
    destroyNow(route.Paradas[0]->object());
    route.Indice = 0;
    EXPECT_FALSE(route.Valida());
}

TEST_F(ParcelsTest, TheJobPointIsFoundByItsNameTrimmedInAnyCaseAndDeepOnlyWhenAsked) {
    start();
    const Ref<EncomendasManager> dispatcher = EncomendasManager::Instancia();
    // Two empty names do not match, or an unnamed object could be taken for the job point.
    EXPECT_FALSE(EncomendasManager::MesmoNome("", ""));
    // A name made of blanks counts as none, and the built-in one is used.
    dispatcher->m_NomeDoPonto = "  ";
    EXPECT_EQ(dispatcher->NomeDoPonto(), "PointEncomendas");

    const Ref<SceneObject> group = SceneObject::create("Grupo");
    const Ref<SceneObject> deep =
        SceneObject::create("PointEncomendas", SceneObject::create("Lugar", group.get()).get());
    // The point is two levels under a root, out of reach of the shallow search, which leaves
    // m_Ponto null.
    dispatcher->AcharOPonto(false);
    EXPECT_FALSE(dispatcher->m_Ponto);
    // The town's search is shared, and taken afresh.
    KelsaMapa::VarreduraDoMapa::Esquecer();
    dispatcher->AcharOPonto(true);
    EXPECT_EQ(dispatcher->m_Ponto, deep->transform());

    // A root wins, and a known point is kept.
    const Ref<SceneObject> root = SceneObject::create(" pointENCOMENDAS ");
    // A point already known is kept even though a root now matches; the root is taken only after
    // m_Ponto is cleared.
    dispatcher->AcharOPonto(false);
    EXPECT_EQ(dispatcher->m_Ponto, deep->transform());
    dispatcher->m_Ponto = nullptr;
    dispatcher->AcharOPonto(false);
    EXPECT_EQ(dispatcher->m_Ponto, root->transform());
}
