/*
 * Checks a camera that takes the screen from the main camera and hands it back. The first test
 * reads the main camera's layer mask as overlapping instances come and go, so the mask shows who
 * holds the screen. The others cover the field of view and the two placement helpers, with box
 * colliders as obstacles and a frame run after each change to the walls before asking again.
 */
#include "game/police/guincho/piloto/CameraDaApreensao.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "support/GameTest.h"

namespace {

using KelsaGuincho::CameraDaApreensao;
using ImpoundCameraTest = GameTest;

Ref<Camera> mainCamera() {
    const Ref<SceneObject> object = SceneObject::create("Main Camera");
    object->setTag(Camera::kMainTag);
    const Ref<Camera> camera = object->add<Camera>();
    // The mask must return as exactly 0b111 once the last instance is gone.
    camera->layerMask = 0b111;
    camera->depth = 1;
    return camera;
}

Ref<SceneObject> wall(Vec3 centre, Vec3 size) {
    const Ref<SceneObject> block = SceneObject::create("Parede");
    block->transform()->setPosition(centre);
    block->add<BoxCollider>()->setSize(size);
    return block;
}

TEST_F(ImpoundCameraTest, TwoCamerasAliveInTurnLeaveTheMainCameraDrawing) {
    const Ref<Camera> main = mainCamera();
    const Ref<CameraDaApreensao> a = CameraDaApreensao::Ligar({0, 2, -8}, {}, 3);
    const Ref<CameraDaApreensao> b = CameraDaApreensao::Ligar({0, 2, 8}, {}, 3);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(CameraDaApreensao::Ativa());
    EXPECT_EQ(main->layerMask, 0u);
    EXPECT_EQ(b->Camera()->layerMask, 0b111u) << "b copies what the main camera drew before a silenced it";
    EXPECT_EQ(b->Camera()->depth, 6);

    a->Desligar();
    frame();
    EXPECT_EQ(main->layerMask, 0u) << "b still has the screen";
    EXPECT_TRUE(CameraDaApreensao::Ativa());
    b->Desligar();
    frame();
    EXPECT_EQ(main->layerMask, 0b111u);
    EXPECT_FALSE(CameraDaApreensao::Ativa());

    // Destroyed with its scene, not switched off.
    const Ref<CameraDaApreensao> c = CameraDaApreensao::Ligar({0, 2, -8}, {}, 3);
    destroy(c->object().get());
    frame();
    EXPECT_EQ(main->layerMask, 0b111u);
    EXPECT_FALSE(CameraDaApreensao::Ativa());
}

TEST_F(ImpoundCameraTest, WithoutAMainCameraThereIsNone) {
    EXPECT_FALSE(CameraDaApreensao::Ligar({}, {0, 0, 5}, 3));
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Apreensao] "), 1);
    EXPECT_FALSE(CameraDaApreensao::Ativa());
}

TEST_F(ImpoundCameraTest, TheFieldOfViewFitsTheRadius) {
    // Half the angle is atan(3 / 10), about 16.7 degrees; doubled and given the 15% margin it
    // comes to 38.4.
    EXPECT_NEAR(CameraDaApreensao::CampoDeVisao(3, 10), 2 * std::atan(0.3f) * math::kRadToDeg * 1.15f, 1e-3f);
    EXPECT_NEAR(CameraDaApreensao::CampoDeVisao(3, 10), 38.4f, 0.05f);
    // Radius 3 at distance 2 would need over 112 degrees, so 58 is the ceiling; radius 0.1 at 100
    // needs a fraction of a degree, so 26 is the floor.
    EXPECT_EQ(CameraDaApreensao::CampoDeVisao(3, 2), 58);
    EXPECT_EQ(CameraDaApreensao::CampoDeVisao(0.1f, 100), 26);
}

TEST_F(ImpoundCameraTest, ABlockedPlaceMovesAsideInTheSetOrder) {
    std::array<Ref<Collider>, 8> perto;
    std::array<RayHit, 8> toques;
    const Vec3 alvo{0, 1, 10};
    // A pillar over the wanted place and the first step to its right.
    const Ref<SceneObject> pilar = wall({0.5f, 1, 0}, {1.6f, 2, 0.6f});
    frame();
    // The pillar spans x from -0.3 to 1.3, which covers 0 and 1 and leaves -1 free.
    EXPECT_TRUE(isNear(CameraDaApreensao::LugarLivre({0, 1, 0}, alvo, perto, toques), {-1, 1, 0}));
    destroyNow(pilar.get());
    // A wall across every offset up to 5 m either way: then it tries 0.8 m higher, over it.
    wall({0, 1, 0}, {12, 0.8f, 0.6f});
    frame();
    // The wall's top is at y 1.4, so 1.2 is inside it and 2.0 clears it.
    EXPECT_TRUE(isNear(CameraDaApreensao::LugarLivre({0, 1.2f, 0}, alvo, perto, toques), {0, 2.0f, 0}));
}

TEST_F(ImpoundCameraTest, AWallBetweenPullsTheLensInButNeverCloserThanAMetreAndAFifth) {
    std::array<RayHit, 8> toques;
    const Ref<SceneObject> perto = wall({0, 1, 1}, {4, 4, 0.2f});
    frame();
    // The wall's near face is at z 0.9, yet the lens stops at 1.2: the minimum distance wins over
    // the wall.
    EXPECT_TRUE(isNear(CameraDaApreensao::SemParede({0, 1, 0}, {0, 1, 6}, toques), {0, 1, 1.2f}, 0.02f));
    destroyNow(perto.get());
    wall({0, 1, 4}, {4, 4, 0.2f});
    frame();
    EXPECT_TRUE(isNear(CameraDaApreensao::SemParede({0, 1, 0}, {0, 1, 3}, toques), {0, 1, 3}));
    // A lens asked for at 0.4 m stays there; the minimum doesn't push it outwards.
    EXPECT_TRUE(isNear(CameraDaApreensao::SemParede({0, 1, 0}, {0, 1, 0.4f}, toques), {0, 1, 0.4f}));
}

} // namespace
