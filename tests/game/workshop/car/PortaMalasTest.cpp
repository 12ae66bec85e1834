/*
 * Checks how a car's trunk is recognised, swung and shaken. A made-up lid on a car with an unknown
 * name tests what is worked out from geometry, while the game's own cars test what is known by
 * name. The trunk comes from PortaMalas::De once a car is spawned, and then moves either at once,
 * through NaHora or AbrirAte, or over time, through Abrir and passing frames. The last test mounts
 * a stereo on the trunk and compares the lid as drawn with the lid's physics body.
 */
#include "game/workshop/car/PortaMalas.h"
#include "engine/audio/SoundListener.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/car/CarTest.h"
#include "game/workshop/car/ConfiguracaoDoCarro.h"
#include "game/workshop/stereo/MontagemDoSom.h"
#include "game/workshop/stereo/SomAutomotivo.h"
#include "support/Recording.h"

namespace {

using KelsaVadarez::PortaMalas;
using Tipo = PortaMalas::Tipo;

class PortaMalasTest : public CarTest {
protected:
    /// The car's own lid is set aside, and a box that far from a new hinge at the back takes its place.
    std::shared_ptr<PortaMalas> withLid(Vec3 fromHinge) {
        spawn("sabre");
        // The factory lid has to lose its name first, or two objects called boot_dummy would hang
        // under the car and the search could settle on the wrong one.
        car->transform()->findDeep("boot_dummy")->object()->setName("tampa de fabrica");
        const Ref<SceneObject> lid = SceneObject::create("boot_dummy", car->object().get());
        lid->transform()->setLocalPosition({0, 0.3f, -2.2f});
        const Ref<SceneObject> panel = SceneObject::create("painel", lid.get());
        panel->transform()->setLocalPosition(fromHinge);
        // The cube is stretched into a flat panel 1.2 wide, 0.05 high and 0.5 long. Its offset
        // from the hinge is what the cases vary.
        panel->transform()->setLocalScale({1.2f, 0.05f, 0.5f});
        MeshRenderer::addTo(*panel, primitives::cube(), {});
        car->object()->setName("carro de teste"); // not a known car: its space is estimated
        return PortaMalas::De(car.get());
    }
};

TEST_F(PortaMalasTest, TheHingeFollowsWhereTheLidHangs) {
    struct Case {
        Vec3 fromHinge;
        Tipo kind;
        float angle;
        Vec3 axis; // in the car's frame, before its sign
    };
    const Case cases[] = {
        {{0, -0.3f, -0.05f}, Tipo::TampaDeCima, 80, Vec3::right()},
        {{0, 0.3f, -0.05f}, Tipo::TampaDeCacamba, 90, Vec3::right()},
        {{0.5f, 0.02f, 0.05f}, Tipo::TampaDeCacamba, 95, Vec3::up()},
    };
    // The panel's place relative to the hinge decides the kind: below it, a lid that lifts by 80
    // degrees; above it, a tailgate that drops by 90; half a metre to the side, a gate that turns
    // by 95 about the upright axis.
    for (const Case& each : cases) {
        const std::shared_ptr<PortaMalas> trunk = withLid(each.fromHinge);
        ASSERT_TRUE(trunk->Existe());
        EXPECT_EQ(trunk->Qual(), each.kind);
        // The axis may point either way along its line, so the sign is dropped. An absolute dot
        // product of 1 means the two are parallel.
        EXPECT_NEAR(math::abs(dot(trunk->EixoDaFolha(0), each.axis)), 1, 1e-4f);
        // Opened, the lid's middle has gone back, never into the cabin.
        const Ref<Transform> pivot = trunk->PivoDaFolha(0);
        // Measured in the car's frame, where a smaller z is further back, so the way the car
        // stands in the world does not matter.
        const float before = car->transform()->inverseTransformPoint(pivot->child(0)->position()).z;
        // NaHora opens the leaf without any frame passing, so the second reading shows the fully
        // open pose.
        trunk->NaHora(true);
        const float after = car->transform()->inverseTransformPoint(pivot->child(0)->position()).z;
        EXPECT_LT(after, before + 1e-3f) << int(each.kind);
        EXPECT_NEAR(angle(pivot->localRotation(), trunk->RotacaoFechadaDaFolha(0)), each.angle, 0.01f);
        // The estimate is never too small to hold anything.
        const Bounds& space = trunk->Espaco();
        // Extents are half sizes, hence the doubling. The estimated space is at least 0.3 deep,
        // 0.25 high and 0.6 wide, however thin the panel is.
        EXPECT_GE(space.extents.z * 2, 0.3f - 1e-4f);
        EXPECT_GE(space.extents.y * 2, 0.25f - 1e-4f);
        EXPECT_GE(space.extents.x * 2, 0.6f - 1e-4f);
        EXPECT_GE(trunk->TetoAberto(), space.max().y - 1e-4f);
        // The car goes before the next case, because withLid spawns a fresh one each time.
        destroyNow(car->object().get());
    }
}

TEST_F(PortaMalasTest, OurCarsHaveTheirTrunksByName) {
    struct Case {
        const char* id;
        Tipo kind;
        int leaves;
        Bounds known; // empty when the space is estimated
    };
    const Case cases[] = {
        {"vizoduvo", Tipo::TampaDeCima, 1, Bounds::fromMinMax({-0.575f, -0.2f, -1.68f}, {0.575f, 0.29f, -1.29f})},
        {"journey", Tipo::TampaDeCima, 1, Bounds::fromMinMax({-0.8f, -0.21f, -2.83f}, {0.8f, 1.6f, -1.19f})},
        {"sabre", Tipo::TampaDeCima, 1, Bounds::fromMinMax({-0.6f, -0.29f, -2.17f}, {0.6f, 0.24f, -1.55f})},
        {"burrito", Tipo::Portas, 2, Bounds::fromMinMax({-0.93f, -0.2f, -2.23f}, {0.93f, 1.78f, -0.76f})},
        {"SW4NQ", Tipo::TampaDeCacamba, 1, Bounds::fromMinMax({-0.7f, 0.09f, -2.53f}, {0.7f, 0.9f, -1.08f})},
    };
    for (const Case& each : cases) {
        spawn(each.id);
        const std::shared_ptr<PortaMalas> trunk = PortaMalas::De(car.get());
        EXPECT_EQ(trunk->Qual(), each.kind) << each.id;
        EXPECT_EQ(trunk->QuantasFolhas(), each.leaves) << each.id;
        // Bounds are compared as centre and half size. For vizoduvo the corners give a centre of
        // (0, 0.045, -1.485) and extents of (0.575, 0.245, 0.195).
        EXPECT_TRUE(isNear(trunk->Espaco().center, each.known.center)) << each.id;
        EXPECT_TRUE(isNear(trunk->Espaco().extents, each.known.extents)) << each.id;
        EXPECT_EQ(PortaMalas::De(car.get()), trunk) << "made once a car";
        destroyNow(car->object().get());
    }
    EXPECT_EQ(PortaMalas::Texto(Bounds::fromMinMax({-0.8f, -0.21f, -2.83f}, {0.8f, 1.6f, -1.19f})),
              "x -0.80..0.80, y -0.21..1.60, z -2.83..-1.19");
}

TEST_F(PortaMalasTest, TheLidSwingsInSixTenthsOfASecondAndTurnsBackHalfway) {
    spawn("sabre");
    const std::shared_ptr<PortaMalas> trunk = PortaMalas::De(car.get());
    trunk->Abrir(true);
    // Aberta tells where the lid is heading, not where it is: it is true right after Abrir, before
    // any frame has moved the leaf.
    EXPECT_TRUE(trunk->Aberta());
    EXPECT_TRUE(trunk->Mexendo());
    run(0.3);
    // 0.3 s of a 0.6 s swing is half the way. The tolerance of 0.05 allows for 0.03 s of frame
    // rounding.
    EXPECT_NEAR(trunk->Progresso(), 0.5f, 0.05f);
    trunk->Abrir(false);
    const float halfway = trunk->Progresso();
    run(0.1);
    EXPECT_LT(trunk->Progresso(), halfway) << "it closes from where it was";
    trunk->Abrir(true);
    // 0.7 s is longer than a whole swing, so the lid reaches its end from wherever it had turned
    // back.
    run(0.7);
    EXPECT_FLOAT_EQ(trunk->Progresso(), 1);
    EXPECT_FALSE(trunk->Mexendo());
    EXPECT_NEAR(angle(trunk->PivoDaFolha(0)->localRotation(), trunk->RotacaoFechadaDaFolha(0)), 80, 0.01f);

    // The hand-open service swings every trunk once a frame; another caller in the same frame moves nothing.
    trunk->Abrir(false);
    PortaMalas::AtualizarTodas(0.06f);
    // The frames run above have already swung the trunks in this frame. Had the call counted, 0.06
    // / 0.6 would have taken 0.1 off and left 0.9.
    EXPECT_FLOAT_EQ(trunk->Progresso(), 1);
    frame();
    PortaMalas::AtualizarTodas(0.06f);
    EXPECT_NEAR(trunk->Progresso(), 1 - kFrame / 0.6, 1e-4f);

    // AbrirAte sets the progress directly, and from one half upwards the trunk counts as open.
    // Values past the end are held to 1, as the 3 below shows.
    trunk->AbrirAte(0.5f);
    EXPECT_TRUE(trunk->Aberta());
    trunk->AbrirAte(0.49f);
    EXPECT_FALSE(trunk->Aberta());
    EXPECT_FLOAT_EQ(trunk->Progresso(), 0.49f);
    trunk->AbrirAte(3);
    EXPECT_FLOAT_EQ(trunk->Progresso(), 1);
}

TEST_F(PortaMalasTest, AShakingLidWithABodyOfItsOwnIsOnlyDrawnShaking) {
    // The saloon's lid is a panel with a body of its own, which the body tilt draws through its constraint.
    spawn("sabre", false);
    Recording ouvido;
    SceneObject::create("Ouvidos")->add<SoundListener>();
    const std::shared_ptr<PortaMalas> trunk = PortaMalas::De(car.get());
    ASSERT_TRUE(trunk->PresoDaFolha(0));
    const Ref<KelsaVadarez::MontagemDoSom> montagem = KelsaVadarez::MontagemDoSom::Criar(car->object());
    KelsaVadarez::ConfigDoSom som;
    som.Caixa = 1;
    ASSERT_EQ(montagem->Montar(&som, trunk.get()), KelsaVadarez::MontagemDoSom::Encaixe::Fechado);
    montagem->Som()->m_Musicas.clear(); // the test beat
    // The car must already be asleep before the music starts, or the check at the end could not
    // tell whether the shaking had kept it awake.
    ASSERT_TRUE(runUntil([&] { return car->Rigid()->isAsleep(); }, 20)) << "the parked car falls asleep";

    const Ref<Transform> lid = trunk->PivoDaFolha(0);
    const Ref<RigidBody> body = lid->get<RigidBody>();
    ASSERT_TRUE(body);
    // Two poses are kept for the same lid: the transform, which is what gets drawn, and the rigid
    // body, which is what collides.
    const Quat drawnClosed = lid->localRotation(), feltClosed = body->rotation();
    montagem->Som()->Ligar();
    float drawn = 0, felt = 0;
    // The largest angle over 180 frames is kept, because a shaking lid passes close to its closed
    // pose and a single frame could miss the movement.
    for (int i = 0; i < 180; ++i) {
        frame();
        drawn = std::max(drawn, angle(lid->localRotation(), drawnClosed));
        felt = std::max(felt, angle(body->rotation(), feltClosed));
    }
    // Without a track playing, a body that stays still would prove nothing.
    ASSERT_TRUE(montagem->Som()->FaixaAtual());
    EXPECT_GT(drawn, 0.05f) << "the lid shakes where it is drawn";
    EXPECT_LT(felt, 0.001f) << "its body never feels the shake, so it never knocks the panels beside it";
    EXPECT_TRUE(car->Rigid()->isAsleep()) << "and the parked car sleeps on";

    // Stopped, the lid is drawn closed again, within what the constraint leaves unseen.
    montagem->Som()->Desligar();
    run(0.5);
    EXPECT_LT(angle(lid->localRotation(), drawnClosed), 0.02f);
}

} // namespace
