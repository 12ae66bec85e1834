#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/crime/LugaresDaXJ6.h"
#include "game/crime/MissaoDaXJ6.h"
#include "support/GameTest.h"

namespace {

using KelsaXJ6::MissaoDaXJ6;

using VistaDaMotoTest = GameTest;

Ref<SceneObject> Caixa(const char* nome, Vec3 onde, Vec3 tamanho) {
    const Ref<SceneObject> caixa = SceneObject::create(nome);
    caixa->transform()->setPosition(onde);
    caixa->add<BoxCollider>()->setSize(tamanho);
    return caixa;
}

// The bike waiting to be stolen moves to a nearer spot only when the camera cannot see it: a wall hides it, a car
// passing between does not, nor does its own body; off the picture or too far it is unseen.
TEST_F(VistaDaMotoTest, OnlyWhatStandsForGoodHidesTheBikeFromTheCamera) {
    startInEmptyCity();
    const Ref<SceneObject> olho = SceneObject::create("Camera");
    olho->setTag(Camera::kMainTag);
    olho->add<Camera>();
    olho->transform()->setPose({0, 1.5f, 0}, Quat::identity());
    const Ref<MissaoDaXJ6> missao = SceneObject::create("Missao da XJ6")->add<MissaoDaXJ6>();
    takeLog(LogLevel::Error);
    const Ref<SceneObject> moto = Caixa("Roubada_XRE", {0, 0, 40}, {0.8f, 1.2f, 2});
    frame();
    EXPECT_TRUE(missao->VisivelNaCamera(moto));

    const Ref<SceneObject> carro = Caixa("Carro", {0, 1, 20}, {4, 3, 1});
    carro->add<RigidBody>();
    frame();
    EXPECT_TRUE(missao->VisivelNaCamera(moto)) << "vehicles come and go";

    const Ref<SceneObject> muro = Caixa("Muro", {0, 1, 30}, {6, 4, 0.3f});
    frame();
    EXPECT_FALSE(missao->VisivelNaCamera(moto));
    destroyNow(muro.get());

    moto->transform()->setPosition({0, 0, -40});
    frame();
    EXPECT_FALSE(missao->VisivelNaCamera(moto)) << "behind the camera";
    moto->transform()->setPosition({0, 0, 170});
    frame();
    EXPECT_FALSE(missao->VisivelNaCamera(moto)) << "beyond 160 m";
    EXPECT_FALSE(missao->VisivelNaCamera(nullptr));
}

// A kept bike comes back at the nearest spot nobody sees, and no bike stands where a vehicle is: a parked car, his
// own or a job's. A new one may stand in view; a wall is no vehicle. None stands at his side, seen or not.
TEST_F(VistaDaMotoTest, TheBikeComesBackOnlyOutOfSightAndNeverWhereAVehicleStands) {
    startInEmptyCity();
    const Ref<SceneObject> olho = SceneObject::create("Camera");
    olho->setTag(Camera::kMainTag);
    olho->add<Camera>();
    olho->transform()->setPose({0, 1.5f, 0}, Quat::identity());
    const Ref<MissaoDaXJ6> missao = SceneObject::create("Missao da XJ6")->add<MissaoDaXJ6>();
    takeLog(LogLevel::Error);
    missao->Locais = std::make_shared<KelsaXJ6::LugaresDaXJ6>();
    // Ahead in view, behind, further off behind, and at his side behind and ahead.
    missao->Locais->Vagas = {{{0, 0, 50}}, {{0, 0, -60}}, {{80, 0, -80}}, {{2, 0, -8}}, {{-3, 0, 26}}};
    missao->m_Pontos.reset();
    frame();
    EXPECT_EQ(missao->VagaBoa({}, false), 0);
    EXPECT_EQ(missao->VagaBoa({}, true), 1) << "never moved in view";

    Caixa("Muro", {1.5f, 1, 50}, {0.3f, 2, 4});
    const Ref<SceneObject> carro = Caixa("Carro", {1.8f, 0.8f, -60}, {1.8f, 1.5f, 4.2f});
    carro->add<RigidBody>();
    frame();
    EXPECT_EQ(missao->VagaBoa({}, false), 0);
    EXPECT_EQ(missao->VagaBoa({}, true), 2);
    carro->transform()->setPosition({0.5f, 0.8f, 50});
    frame();
    EXPECT_EQ(missao->VagaBoa({}, false), 1);
    EXPECT_EQ(missao->VagaBoa({200, 0, 200}, false), -1) << "none within 160 m";
    missao->Locais->Vagas = {{{2, 0, -8}}, {{-3, 0, 26}}};
    missao->m_Pontos.reset();
    EXPECT_EQ(missao->VagaBoa({}, false), -1) << "only spots at his side";
}

} // namespace
