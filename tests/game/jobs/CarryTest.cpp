/*
 * Checks how a carried crate is measured, held and let go, and how the arms reach for it. Medir
 * turns a mesh into half sizes; Pegar uses such sizes to put a copy before the player's body and
 * gives the hands their targets; Largar takes all of that back. The character's hand hook, weights
 * and targets are shared with other code, so the tests look both at what is set and at what is
 * restored or left alone. The arm solvers are tested by themselves on bare bones.
 */
#include "JobsTest.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/JumpAbility.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "game/jobs/fruit/CaixaNasMaos.h"

namespace {

using KelsaFrutas::CaixaNasMaos;
using KelsaFrutas::PosturaComCarga;
using KelsaPersonagem::JogadorAtivo;

/// A box of the given size on a child mesh, with a collider, lying wherever the test puts it.
Ref<SceneObject> crate(Vec3 size, Quat rotation = Quat::identity(), Vec3 scale = Vec3::one()) {
    const Ref<SceneObject> root = SceneObject::create("Caixa de teste");
    root->transform()->setPose({5, 0, 5}, rotation);
    root->transform()->setLocalScale(scale);
    // The size sits on the child and the extra scale and rotation on the root, so a measurement is
    // right only if it combines both transforms.
    const Ref<SceneObject> mesh = SceneObject::create("Malha", root.get());
    mesh->transform()->setLocalScale(size);
    MeshRenderer::addTo(*mesh, primitives::cube(), {});
    mesh->add<BoxCollider>();
    return root;
}

Ref<CaixaNasMaos> hands() {
    return SceneObject::create("Frutas")->add<CaixaNasMaos>();
}

Ref<onfoot::CharacterIk> playerIk() {
    return JogadorAtivo::Objeto()->getInChildren<onfoot::CharacterIk>(Inactive::Include);
}

using CarryTest = JobsTest;

TEST(CarryMeasures, TheHeightIsTheMostUprightAxisOrForALogTheThinnestAndScaleCounts) {
    // There is no fixture here to start a clean world, so the test resets the loop itself before
    // creating objects.
    engine::Loop::reset();
    struct Case {
        const char* what;
        Vec3 size;
        Quat rotation;
        Vec3 scale;
        bool lying;
        Vec3 halves; // width, height, depth
        Vec3 heightAxis;
    };
    // Values are halves: 0.6 scaled twice gives 1.2, so 0.6. The log shows both rules. Lying, its
    // thinnest side (0.2) becomes the height and its longest the width. Not lying, the upright
    // side is the height, and the wider of the other two is the width.
    const Case cases[] = {
        {"a plain crate", {0.6f, 0.3f, 0.4f}, Quat::identity(), Vec3::one(), false, {0.3f, 0.15f, 0.2f}, Vec3::up()},
        {"scaled twice along x",
         {0.6f, 0.3f, 0.4f},
         Quat::identity(),
         {2, 1, 1},
         false,
         {0.6f, 0.15f, 0.2f},
         Vec3::up()},
        {"a log stood upright, as lying",
         {0.2f, 1.0f, 0.3f},
         Quat::identity(),
         Vec3::one(),
         true,
         {0.5f, 0.1f, 0.15f},
         Vec3::right()},
        {"the same log, not lying",
         {0.2f, 1.0f, 0.3f},
         Quat::identity(),
         Vec3::one(),
         false,
         {0.15f, 0.5f, 0.1f},
         Vec3::up()},
    };
    for (const Case& c : cases) {
        const KelsaFrutas::MeiasMedidas m = CaixaNasMaos::Medir(*crate(c.size, c.rotation, c.scale), c.lying);
        EXPECT_TRUE(isNear(Vec3{m.Largura, m.Altura, m.Profundidade}, c.halves, 0.001f)) << c.what;
        EXPECT_TRUE(isNear(m.EixoDaAltura, c.heightAxis)) << c.what;
    }
    // Without a mesh there is nothing to measure, and fixed halves of 0.3, 0.2 and 0.2 are used so
    // that the object can still be carried.
    const KelsaFrutas::MeiasMedidas bare = CaixaNasMaos::Medir(*SceneObject::create("Sem malha"), false);
    EXPECT_TRUE(isNear(Vec3{bare.Largura, bare.Altura, bare.Profundidade}, {0.3f, 0.2f, 0.2f}));
}

TEST_F(CarryTest, TheCopyStandsUprightBelowTheElbowWithThePalmsUnderItAndGoesWithNoTrace) {
    start();
    const Ref<Transform> root = JogadorAtivo::Raiz();
    // The player is turned so that a mix-up between world and local directions shows. With no
    // rotation both would give the same numbers.
    root->setRotation(Quat::angleAxis(30, Vec3::up()));
    const Ref<onfoot::CharacterIk> ik = playerIk();
    ASSERT_TRUE(ik);
    // Odd starting values, different from those set while carrying, so the end of the test can
    // tell a true restore from a reset to defaults.
    ik->leftHandWeight = 0.2f;
    ik->handAdjustSpeed = 0;
    const Ref<CaixaNasMaos> maos = hands();
    // Upside down and turned: the copy still comes square to him, its height along his up.
    const Ref<SceneObject> molde =
        crate({0.5f, 0.3f, 0.4f}, Quat::angleAxis(180, Vec3::forward()) * Quat::angleAxis(70, Vec3::up()));
    EXPECT_FALSE(maos->Pegar(nullptr, false));
    ASSERT_TRUE(maos->Pegar(molde, false));
    const Ref<SceneObject> copia = maos->Caixa();
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->name(), "Caixa de Fruta (nas mãos)");
    EXPECT_EQ(copia->transform()->parent(), root);
    EXPECT_TRUE(copia->getAllInChildren<Collider>(Inactive::Include).empty());
    // The copy loses its colliders, which would otherwise push against the player who holds it.
    // The original keeps its own, so the stripping was done on the copy alone.
    EXPECT_EQ(molde->getAllInChildren<Collider>(Inactive::Include).size(), 1u);

    const float elbow =
        JogadorAtivo::AlturaDoCotovelo(root, JogadorAtivo::AnimadorHumanoide(root.get()), maos->m_CotoveloPadrao);
    const Vec3 centre = root->inverseTransformPoint(CaixaNasMaos::CentroDoVolume(*copia));
    // The underside lies 0.02 below the elbow, so the centre is half the height, 0.15, above that.
    // The near face stays 0.22 in front of the body, and half the depth, 0.2, is added to it.
    EXPECT_TRUE(isNear(centre, {0, elbow - 0.02f + 0.15f, 0.22f + 0.2f}, 0.002f))
        << centre.x << " " << centre.y << " " << centre.z;
    const Ref<Transform> mesh = copia->transform()->child(0);
    // The absolute value accepts either sign, since the original lies upside down. What matters is
    // that the axes line up with his, not which face is on top.
    EXPECT_GT(std::abs(dot(mesh->up(), root->up())), 0.999f);
    EXPECT_GT(std::abs(dot(mesh->forward(), root->forward())), 0.999f);

    const Ref<SceneObject> left = Find::byName("Mão na Caixa E"), right = Find::byName("Mão na Caixa D");
    ASSERT_TRUE(left && right);
    // The palms sit 0.03 under the crate's bottom and 0.17 to each side, which is 0.08 inside its
    // half width of 0.25.
    EXPECT_TRUE(isNear(left->transform()->localPosition(), {-0.17f, centre.y - 0.15f - 0.03f, centre.z}, 0.002f));
    EXPECT_TRUE(isNear(right->transform()->localPosition(), {0.17f, centre.y - 0.15f - 0.03f, centre.z}, 0.002f));
    EXPECT_EQ(ik->target(onfoot::IkSlot::LeftHand), left->transform());
    EXPECT_TRUE(static_cast<const onfoot::CharacterIk::RotationHook&>(ik->rotationHook));
    EXPECT_FLOAT_EQ(ik->leftHandWeight, 1);
    EXPECT_FLOAT_EQ(ik->handAdjustSpeed, 10);
    EXPECT_TRUE(ik->object()->get<PosturaComCarga>());

    // A second grab keeps the first.
    EXPECT_TRUE(maos->Pegar(crate({1, 1, 1}), false));
    EXPECT_EQ(maos->Caixa(), copia);
    frame(5);

    int dropped = 0;
    maos->AoLargarSozinha.add(maos.get(), [&] { ++dropped; });
    maos->Largar();
    // The copy, the hand targets and the posture component are checked after a frame, which gives
    // objects marked for removal the time to go.
    frame();
    EXPECT_FALSE(maos->Segurando());
    EXPECT_FALSE(copia);
    EXPECT_FALSE(Find::byName("Mão na Caixa E"));
    EXPECT_FALSE(ik->object()->get<PosturaComCarga>());
    EXPECT_FALSE(ik->target(onfoot::IkSlot::LeftHand));
    EXPECT_FALSE(static_cast<const onfoot::CharacterIk::RotationHook&>(ik->rotationHook));
    EXPECT_FLOAT_EQ(ik->leftHandWeight, 0.2f);
    EXPECT_FLOAT_EQ(ik->handAdjustSpeed, 0);
    // The event is for drops the player did not ask for. A plain Largar stays silent, and the
    // second one below, with empty hands, must pass without harm.
    EXPECT_EQ(dropped, 0);
    maos->Largar();
}

TEST_F(CarryTest, ANarrowCrateKeepsTheHandsATenthApartAndOnlyDrivingDropsIt) {
    start();
    const Ref<CaixaNasMaos> maos = hands();
    ASSERT_TRUE(maos->Pegar(crate({0.2f, 0.3f, 0.3f}), false));
    // Half of this crate's width is just 0.1, and each palm still stays 0.1 from the middle, so
    // the hands do not close in on each other under a narrow load.
    EXPECT_NEAR(Find::byName("Mão na Caixa D")->transform()->localPosition().x, 0.1f, 0.001f);

    int dropped = 0;
    maos->AoLargarSozinha.add(maos.get(), [&] { ++dropped; });
    const Ref<SceneObject> player = JogadorAtivo::Objeto();
    // The event is raised by hand, so no vehicle is needed. It has to name the drive ability and
    // say that it became active: a jump, or driving that ends, leaves the crate in his hands.
    auto& changed = player->get<onfoot::CharacterMotor>()->abilityActiveChanged;
    changed.raise(player->get<onfoot::JumpAbility>(), true);
    EXPECT_TRUE(maos->Segurando());
    changed.raise(player->get<onfoot::DriveAbility>(), false);
    EXPECT_TRUE(maos->Segurando());
    changed.raise(player->get<onfoot::DriveAbility>(), true);
    EXPECT_FALSE(maos->Segurando());
    EXPECT_EQ(dropped, 1);
    changed.raise(player->get<onfoot::DriveAbility>(), true);
    // The second raise finds nothing held, so the event is not sent again.
    EXPECT_EQ(dropped, 1);
}

TEST_F(CarryTest, AnotherOwnerOfTheHandHookKeepsItAndItsTargets) {
    start();
    const Ref<onfoot::CharacterIk> ik = playerIk();
    // Set before the grab, so the hook already belongs to someone else when Pegar comes to it.
    ik->rotationHook = [](Limb, Quat rotation) { return rotation; };
    const Ref<CaixaNasMaos> maos = hands();
    ASSERT_TRUE(maos->Pegar(crate({0.5f, 0.3f, 0.4f}), false));
    frame();
    const Ref<SceneObject> theirs = SceneObject::create("Alvo alheio");
    // The target is replaced while the crate is held. Largar may clear only what is still its own,
    // or it would wipe the other owner's hand target.
    ik->setTarget(onfoot::IkSlot::LeftHand, theirs->transform(), 0);
    maos->Largar();
    EXPECT_TRUE(static_cast<const onfoot::CharacterIk::RotationHook&>(ik->rotationHook));
    EXPECT_EQ(ik->target(onfoot::IkSlot::LeftHand), theirs->transform());
}

TEST(CarryArms, BothSolversBringTheTipOntoAReachableTarget) {
    engine::Loop::reset();
    // Builds a new arm for each solve, because the solvers turn the bones in place. The two bones
    // measure about 0.30 and 0.28, so targets up to roughly 0.58 from the shoulder can be reached.
    const auto arm = [] {
        const Ref<Transform> shoulder = SceneObject::create("Braco")->transform();
        const Ref<Transform> elbow = SceneObject::create("Antebraco", shoulder.get())->transform();
        elbow->setLocalPosition({0, -0.3f, 0.02f});
        const Ref<Transform> hand = SceneObject::create("Mao", elbow.get())->transform();
        hand->setLocalPosition({0, -0.28f, 0.03f});
        return std::array{shoulder, elbow, hand};
    };
    for (const Vec3 target : {Vec3{0.2f, -0.3f, 0.3f}, Vec3{-0.1f, -0.1f, 0.4f}, Vec3{0, -0.5f, 0.1f}}) {
        const auto plain = arm();
        PosturaComCarga::DoisOssos(*plain[0], *plain[1], *plain[2], target);
        EXPECT_TRUE(isNear(plain[2]->position(), target, 0.002f)) << target.y;
        const auto poled = arm();
        PosturaComCarga::DoisOssosComPolo(*poled[0], *poled[1], *poled[2], target, {0.3f, -0.6f, -0.5f});
        EXPECT_TRUE(isNear(poled[2]->position(), target, 0.002f)) << target.y;
        // The elbow bends towards the pole's side.
        EXPECT_GT(dot(poled[1]->position() - target * 0.5f, Vec3{0.3f, -0.6f, -0.5f} - target * 0.5f), 0) << target.y;
    }
    // Out of reach, the arm points straight at the target.
    const auto far = arm();
    // The target is 2 away, more than three times the arm's length, so only the direction can be
    // checked. The solver must still give a valid pose there.
    PosturaComCarga::DoisOssos(*far[0], *far[1], *far[2], {0, 0, 2});
    EXPECT_GT(dot(far[2]->position().normalized(), Vec3::forward()), 0.999f);
}

} // namespace
