/*
 * Builds small yards out of box colliders, asks MaquinaDoMacarico::Criar for a machine beside a
 * bench and checks where it lands, how its hose behaves and which log lines appear. Criar reads
 * the colliders already in the scene, so the floor and walls have to exist before it is called.
 * Later tests change the torch in hand and step frames, swap the model template, or use the real
 * city. One test handles ModeloDoMacarico alone, without a yard.
 */
#include "engine/physics/BoxCollider.h"
#include "game/crime/desmanche/MaquinaDoMacarico.h"
#include "game/crime/desmanche/ModeloDoMacarico.h"
#include "game/jobs/car_wash/ferramentas/MangueiraDaLavadora.h"
#include "support/GameTest.h"

using namespace KelsaXJ6;

namespace {

class TorchMachineTest : public GameTest {
protected:
    // The box is centred on the given point and takes its full size, so a floor 1 m thick has to
    // sit at y = -0.5 for its top to be at 0.
    static void Bloco(Vec3 centro, Vec3 tamanho) {
        const Ref<SceneObject> o = SceneObject::create("Bloco");
        o->transform()->setPosition(centro);
        o->add<BoxCollider>()->setSize(tamanho);
    }
    /// A floor under the bench at the origin, which faces +z, and a wall on each side at those distances.
    static void Patio(float direita, float esquerda) {
        Bloco({0, -0.5f, 0}, {30, 1, 30});
        // Half the wall's thickness is added so that the distance is measured to its inner face:
        // for 3.8 the centre is at 4.3 and the face at 3.8.
        Bloco({direita + 0.5f, 1.5f, 0}, {1, 3, 12});
        Bloco({-esquerda - 0.5f, 1.5f, 0}, {1, 3, 12});
    }
};

TEST_F(TorchMachineTest, AWallTooNearOnTheRightSendsTheMachineToTheLeftWall) {
    Patio(3.8f, 5);
    const Ref<MaquinaDoMacarico> m = MaquinaDoMacarico::Criar({}, 0);
    ASSERT_TRUE(m);
    // The left wall's face is at x = -5, so the machine stands 0.3 m off it and 0.9 m along the
    // wall.
    EXPECT_TRUE(isNear(m->transform()->position(), {-4.7f, 0, 0.9f}));
    EXPECT_TRUE(isNear(m->transform()->forward(), Vec3::right())); // facing away from its wall
    // The logged distance is measured in a straight line, not along x: the root of 4.7² + 0.9² is
    // 4.785, printed as 4.8.
    EXPECT_EQ(takeLog(LogLevel::Info, "[XJ6] maquina do macarico na parede esquerda da bancada: 4.8 m dela (0.9 m a"),
              1);
    ASSERT_TRUE(m->NoGancho());
    ASSERT_TRUE(m->Gancho());
    EXPECT_TRUE(isNear(m->NoGancho()->transform()->position(), m->Gancho()->position()));
    EXPECT_TRUE(isNear(m->NoGancho()->transform()->forward(), Vec3::down(), 1e-3f));
    EXPECT_FLOAT_EQ(m->Mangueira()->Maximo, MaquinaDoMacarico::k_Mangueira);
    EXPECT_EQ(m->Mangueira()->Saida, m->Saida());
}

TEST_F(TorchMachineTest, NoWallWithinReachOrAnUnevenFloorLeavesNoMachine) {
    // The top is at 0 and the right edge at x = -6.5 + 10 = 3.5. The lower slab added further down
    // starts at that same x, so the ground steps down without a gap.
    Bloco({-6.5f, -0.5f, 0}, {20, 1, 30});
    EXPECT_FALSE(MaquinaDoMacarico::Criar({}, 0));
    EXPECT_EQ(takeLog(LogLevel::Warning, "[XJ6] sem lugar para a maquina do macarico"), 1);
    // A wall at 5 m on the right, its foot 0.3 m below the bench.
    Bloco({9.5f, -0.8f, 0}, {12, 1, 30});
    Bloco({5.5f, 1.5f, 0}, {1, 3, 12});
    EXPECT_FALSE(MaquinaDoMacarico::Criar({}, 0));
    // This shorter text would match the first warning too, so a count of 1 relies on the earlier
    // takeLog having consumed it.
    EXPECT_EQ(takeLog(LogLevel::Warning, "[XJ6] sem lugar"), 1);
}

TEST_F(TorchMachineTest, TheHoseIsPushedOutOfTheMachineThroughItsNearerSide) {
    Patio(5, 5);
    const Ref<MaquinaDoMacarico> m = MaquinaDoMacarico::Criar({}, 0);
    ASSERT_TRUE(m);
    const Transform& t = *m->transform();
    const Vec3 centro = t.transformPoint(MaquinaDoMacarico::k_CentroDoVolume);
    // 0.23 m to the front face is less than 0.37 m to the side.
    EXPECT_TRUE(isNear(t.inverseTransformPoint(m->EmpurrarDaMaquina(centro)), {0, 0.65f, 0.222f}));
    // Off centre the side wins: x = 0.382 is 0.082 m away, while the front at z = 0.222 is 0.242 m
    // away. Height is left as it was.
    const Vec3 aoLado = t.transformPoint({0.3f, 0.5f, -0.02f});
    EXPECT_TRUE(isNear(t.inverseTransformPoint(m->EmpurrarDaMaquina(aoLado)), {0.382f, 0.5f, -0.02f}));
    const Vec3 acima = t.transformPoint({0, 1.4f, 0});
    // A point outside the volume has to come back unchanged, hence the exact comparison.
    EXPECT_EQ(m->EmpurrarDaMaquina(acima), acima);
}

TEST_F(TorchMachineTest, TheHoseFollowsTheTorchInHandAndRestsThreeSecondsAfterItIsPutBack) {
    Patio(5, 5);
    const Ref<MaquinaDoMacarico> m = MaquinaDoMacarico::Criar({}, 0);
    ASSERT_TRUE(m);
    const Ref<ModeloDoMacarico> naMao = ModeloDoMacarico::Criar(nullptr);
    naMao->transform()->setPosition({1, 1, 1});
    m->NaMao = naMao;
    frame();
    EXPECT_FALSE(m->NoGancho()->object()->activeSelf());
    EXPECT_EQ(m->Mangueira()->Ponta, naMao->PontaDaMangueira());
    EXPECT_TRUE(m->Mangueira()->enabled());
    // Putting the torch back only deactivates its object. NaMao still refers to it, so the machine
    // has to go by the active state and not by a null reference.
    naMao->object()->setActive(false);
    frame();
    EXPECT_TRUE(m->NoGancho()->object()->activeSelf());
    EXPECT_EQ(m->Mangueira()->Ponta, m->NoGancho()->PontaDaMangueira());
    // 2.9 s stays short of the three-second rest and the next 0.2 s passes it, which pins the
    // delay from both sides.
    run(2.9);
    EXPECT_TRUE(m->Mangueira()->enabled());
    run(0.2);
    EXPECT_FALSE(m->Mangueira()->enabled());
}

TEST_F(TorchMachineTest, AModelAuthoredFacingAnotherWayIsTurnedAboutTheVerticalOnly) {
    Patio(5, 5);
    // The first direction is exactly opposite to forward, where a shortest-arc rotation has no
    // single axis and may turn the model upside down. The third rises by 0.1, so the heading must
    // come from its flat part or the model would tilt.
    for (const Vec3 frente : {Vec3(0, 0, -0.3f), Vec3(0.3f, 0, 0), Vec3(-0.2f, 0.1f, -0.2f)}) {
        Resources::defineTemplate(std::string(MaquinaDoMacarico::k_Modelo), [frente] {
            const Ref<SceneObject> raiz = SceneObject::create("Maquina de outro eixo");
            const auto ponto = [&](const char* nome, Vec3 onde) {
                SceneObject::create(nome, raiz.get())->transform()->setLocalPosition(onde);
            };
            // The base is off the root's origin, so the model must be shifted as well as turned
            // for Base to land on the machine's own origin.
            ponto("Base", {0.1f, 0, 0.05f});
            ponto("Frente", Vec3(0.1f, 0, 0.05f) + frente);
            ponto("Gancho", {0.1f, 0.99f, 0.05f});
            return raiz;
        });
        const Ref<MaquinaDoMacarico> m = MaquinaDoMacarico::Criar({}, 0);
        ASSERT_TRUE(m);
        const Transform& t = *m->transform();
        const Ref<Transform> modelo = t.find("Modelo");
        ASSERT_TRUE(modelo);
        EXPECT_TRUE(
            isNear(t.inverseTransformPoint(MaquinaDoMacarico::Achar(modelo.get(), "Base")->position()), {}, 1e-4f));
        const Vec3 f = t.inverseTransformPoint(MaquinaDoMacarico::Achar(modelo.get(), "Frente")->position());
        EXPECT_TRUE(isNear(f.flat().normalized(), Vec3::forward(), 1e-4f)) << frente.x << " " << frente.z;
        // Still standing: the hook high above its base, not under the floor.
        EXPECT_TRUE(isNear(t.inverseTransformPoint(m->Gancho()->position()), {0, 0.99f, 0}, 1e-4f))
            << frente.x << " " << frente.z;
        // Removed at once, so the next pass places its machine in a yard without this one.
        destroyNow(m->object().get());
    }
}

TEST_F(TorchMachineTest, TheTorchIsAlignedByItsPointsAndAimsItsNozzle) {
    const Ref<ModeloDoMacarico> t = ModeloDoMacarico::Criar(nullptr);
    EXPECT_TRUE(isNear(t->BicoLocal(), {0, -0.095f, 0.386f}));
    EXPECT_TRUE(isNear(t->PontaDaMangueira()->localPosition(), {0, 0, -0.19f}));
    ASSERT_TRUE(t->RenderDaChama());
    EXPECT_FALSE(t->ChamaAcesa());
    t->Chama(true);
    EXPECT_TRUE(t->ChamaAcesa());
    // The nozzle sits below the torch's axis, by about 14 degrees (0.095 down over 0.386 forward).
    // Turning only the forward axis to the target would miss by that angle, so the check uses the
    // line from origin to nozzle.
    const Vec3 alvo = Vec3(1, -1, 2).normalized();
    t->transform()->setRotation(t->GiroParaMirar(alvo, Vec3::up()));
    EXPECT_TRUE(isNear((t->Bico() - t->transform()->position()).normalized(), alvo));
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Macarico]"), 0);
}

TEST_F(TorchMachineTest, TheTownsBenchHasAWallForTheMachine) {
    startInCity();
    const Ref<SceneObject> bancada = Find::byName("BancadaDoDesmanche");
    const Vec3 ponto = bancada ? bancada->transform()->position() : Vec3(551.46f, 23.03f, 569.55f);
    const Ref<MaquinaDoMacarico> m = MaquinaDoMacarico::Criar(ponto, 90);
    ASSERT_TRUE(m);
    const Vec3 d = m->transform()->position() - ponto;
    // Height is left out, since the limits concern the distance along the ground.
    EXPECT_GT(std::hypot(d.x, d.z), 3.5f);
    EXPECT_LT(std::hypot(d.x, d.z), 7);
    // The mission's own machine, made as it starts in the city, and this one.
    EXPECT_EQ(takeLog(LogLevel::Info, "[XJ6] maquina do macarico na parede"), 2);
}

} // namespace
