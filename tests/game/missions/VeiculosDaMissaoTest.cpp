/*
 * Checks the mission director's handling of its vehicles in a running game: where the pickup may
 * stand, where its hitch is, when the bike's pose is stored and which vehicles are given back. A
 * test that needs a certain stage writes the record before start, because the director takes its
 * state from there. Only then does it ask pronto for the director.
 */
#include "DiretorTest.h"

#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"

namespace {

using VeiculosDaMissaoTest = DiretorTest;

// The size is the full extent around the centre, so a box standing on the ground has its centre at
// half its height.
Ref<SceneObject> Caixa(Vec3 centro, Vec3 tamanho) {
    const Ref<SceneObject> caixa = SceneObject::create("Obstaculo");
    caixa->transform()->setPosition(centro);
    caixa->add<BoxCollider>()->setSize(tamanho);
    return caixa;
}

TEST_F(VeiculosDaMissaoTest, ThePickupTakesItsPointOnFlatGroundElseTurnsRoundBeforeMovingOn) {
    start();
    const Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor);
    const Vec3 perto{200, 0, 200};
    Vec3 pos;
    float yaw = -1;
    ASSERT_TRUE(diretor->LugarParaOCarro(perto, 180, pos, yaw));
    EXPECT_TRUE(isNear(pos, perto, 0.01f));
    EXPECT_FLOAT_EQ(yaw, 180);

    // A wall where the trailer would stand at 180 degrees: the same point, turned round.
    const Ref<SceneObject> parede = Caixa(perto + Vec3(0, 1.5f, 6), {3, 3, 1});
    ASSERT_TRUE(diretor->LugarParaOCarro(perto, 180, pos, yaw));
    EXPECT_TRUE(isNear(pos, perto, 0.01f));
    // Compared as an angle difference, so 0 and 360 are the same heading.
    EXPECT_NEAR(math::deltaAngle(yaw, 0), 0, 0.01f);
    destroyNow(parede);

    // A step of 0.31 m under the pickup's front left wheel at 180 degrees rejects that heading only.
    const Ref<SceneObject> degrau = Caixa(perto + Vec3(1.1f, 0.155f, -2.2f), {0.6f, 0.31f, 0.6f});
    ASSERT_TRUE(diretor->LugarParaOCarro(perto, 180, pos, yaw));
    EXPECT_TRUE(isNear(pos, perto, 0.01f));
    EXPECT_NEAR(math::deltaAngle(yaw, 0), 0, 0.01f);
    destroyNow(degrau);

    // Something movable over all the ground within 24 m: the ground probes pass it, the room test does not.
    Caixa(perto + Vec3(0, 1.25f, 0), {80, 1.5f, 80})->add<RigidBody>()->setKinematic(true);
    EXPECT_FALSE(diretor->LugarParaOCarro(perto, 180, pos, yaw));
    // Even on failure both results are filled in: the point asked for and a yaw of 0, not the 0
    // degrees of a place that was found.
    EXPECT_TRUE(isNear(pos, perto, 0.01f));
    EXPECT_EQ(yaw, 0);
}

TEST_F(VeiculosDaMissaoTest, TheHitchIsFoundByItsPrefixInAnyCaseOrMadeOnceBehindTheCar) {
    start();
    const Ref<SceneObject> carro = SceneObject::create("Carro");
    const Ref<Vekt_CarController> controle = carro->add<Vekt_CarController>();
    // The hitch hangs one level below a child of the car, so looking at direct children alone
    // would miss it.
    const Ref<SceneObject> engate =
        SceneObject::create("F_HITCH_01", SceneObject::create("Traseira", carro.get()).get());
    engate->transform()->setPosition({0.2f, 0.5f, -2.4f});
    EXPECT_TRUE(isNear(MissaoDoMotoca::EngateDoCarro(controle), {0.2f, 0.5f, -2.4f}));

    destroyNow(engate);
    const Vec3 feito = MissaoDoMotoca::EngateDoCarro(controle);
    EXPECT_TRUE(isNear(feito, {0, 0, -2.05f}));
    // The second call must find the hitch the first one made. The count below includes inactive
    // objects, so a hidden duplicate would be noticed too.
    EXPECT_TRUE(isNear(MissaoDoMotoca::EngateDoCarro(controle), feito));
    int feitos = 0;
    for (const Ref<Transform>& t : carro->getAllInChildren<Transform>(Inactive::Include))
        feitos += t->object()->name() == "Engate (automatico)";
    EXPECT_EQ(feitos, 1);
    EXPECT_EQ(MissaoDoMotoca::EngateDoCarro(nullptr), Vec3::zero());
}

TEST_F(VeiculosDaMissaoTest, TheBikesPoseIsStoredOnlyForAMoveOfHalfAMetreOrFiveDegrees) {
    gravar(Etapa::Buscar, Lugar::Chao);
    RegistroDaMissao::GuardarMoto({30, 0, 30}, 90, true);
    start();
    const Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Moto());
    const Ref<MotoDoMotoca> moto = diretor->Moto();
    const Vec3 antes = RegistroDaMissao::Moto().pos;
    moto->Congelar();
    // Both changes stay under their limits, 0.4 m of 0.5 and 4 degrees of 5, and together they
    // still don't count as a move.
    moto->transform()->setPose(antes + Vec3(0.4f, 0, 0), Quat::look(moto->Frente()) * Quat::euler(0, 4, 0));
    diretor->GuardarAMoto();
    EXPECT_TRUE(isNear(RegistroDaMissao::Moto().pos, antes));
    // Only 0.2 m further than the last pose, but 0.6 m from the stored one. The distance is
    // measured from the record, so slow creeping is stored in the end.
    moto->transform()->setPosition(antes + Vec3(0.6f, 0, 0));
    diretor->GuardarAMoto();
    EXPECT_TRUE(isNear(RegistroDaMissao::Moto().pos, antes + Vec3(0.6f, 0, 0), 0.01f));
}

TEST_F(VeiculosDaMissaoTest, APickupBeingDrivenStaysAndATrailerCarryingTheBikeIsNeverGivenBack) {
    gravar(Etapa::Buscar, Lugar::Carretinha);
    start();
    const Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Moto() && diretor->Carro() && diretor->Carretinha());
    EXPECT_EQ(KelsaJet::CarretinhaDoJet::Com(diretor->Moto()->Ponte().get()), diretor->Carretinha());
    EXPECT_EQ(RegistroDaMissao::LugarDaMoto(), Lugar::Carretinha);
    // Puts the player 4 m from the pickup, near enough for it to be kept when the argument is
    // false.
    movePlayer(diretor->Carro()->transform()->position() + Vec3(4, 0, 0));
    frame(2);
    diretor->DevolverOsVeiculos(false);
    EXPECT_TRUE(diretor->Carro()) << "near the player it stays";
    // With true the pickup goes even though the player is near, but the trailer stays because the
    // bike is on it.
    diretor->DevolverOsVeiculos(true);
    EXPECT_FALSE(diretor->Carro());
    EXPECT_TRUE(diretor->Carretinha());
}

} // namespace
