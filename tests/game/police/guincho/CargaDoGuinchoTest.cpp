/*
 * Builds loads from vehicles and checks what CargaDoGuincho measures and how it moves them. Cars
 * are put together from cubes and wheel colliders, so that each expected length can be worked out
 * by hand, while the bike cases clone the Vevir template for its real wheels and controller. A
 * load has its measures once constructed and takes them again in Medir. Congelar then makes the
 * body kinematic, Posar and Rolar move the vehicle, and Soltar ends the freeze, so a test that
 * moves a load keeps to that order.
 */
#include "game/police/guincho/caminhao/CargaDoGuincho.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "support/GameTest.h"

namespace KelsaGuincho {
namespace {

using KelsaVeiculos::VeiculoDaGaragem;

class Carga : public GameTest {
protected:
    Carga() {
        startInEmptyCity([] {
            // The box is 1 m thick and centred at -0.5, so the floor's top lies at y = 0.
            const Ref<BoxCollider> chao = SceneObject::create("Chao")->add<BoxCollider>();
            chao->setCenter({0, -0.5f, 0});
            chao->setSize({200, 1, 200});
        });
    }

    /// A car of our own: a body box from `tras` to `frente` along z, and wheels at those z.
    static Ref<VeiculoDaGaragem> Carro(float tras, float frente, std::initializer_list<float> rodas) {
        const Ref<SceneObject> carro = SceneObject::create("Carro");
        // With the root at 0.6, hubs 0.3 lower and a radius of 0.3, the tyres just touch the
        // floor: 0.6 - 0.3 - 0.3 = 0. The hubs' x is 10 + 0.7, hence the 10.7 expected for the
        // base.
        carro->transform()->setPosition({10, 0.6f, 0});
        const Ref<SceneObject> caixa = SceneObject::create("Caixa", carro.get());
        // Centre and scale together make the cube span exactly `tras` to `frente`: for -2.5 and 2
        // the centre is -0.25 and the length 4.5.
        caixa->transform()->setLocalPosition({0, 0.3f, (tras + frente) / 2});
        caixa->transform()->setLocalScale({1.6f, 1, frente - tras});
        MeshRenderer::addTo(*caixa, primitives::cube(), {});
        for (const float z : rodas) {
            const Ref<SceneObject> roda = SceneObject::create("Roda", carro.get());
            roda->transform()->setLocalPosition({0.7f, -0.3f, z});
            roda->add<WheelCollider>()->setRadius(0.3f);
        }
        carro->add<RigidBody>()->setUsesGravity(false);
        return carro->add<VeiculoDaGaragem>();
    }
};

TEST_F(Carga, MeasuresAxlesAndEndsAndCapsABikesReachButNotACars) {
    // Two axles 2.4 m apart, the body 2.5 m behind the point between them and 2 m ahead.
    CargaDoGuincho carro(Carro(-2.5f, 2, {-1.2f, 1.2f}));
    EXPECT_FALSE(carro.EhMoto);
    // Both spans are counted from the midpoint between the axles, so each is half of the 2.4 m
    // wheelbase.
    EXPECT_NEAR(carro.EntreFrente, 1.2f, 1e-3f);
    EXPECT_NEAR(carro.EntreTras, 1.2f, 1e-3f);
    EXPECT_NEAR(carro.PontaDeTras, 2.5f, 1e-3f);
    EXPECT_NEAR(carro.PontaDaFrente, 2, 1e-3f);
    EXPECT_NEAR(carro.RaioDaFrente, 0.3f, 1e-4f);
    EXPECT_TRUE(isNear(carro.BaseAgora, {10.7f, 0, 0}, 1e-3f)) << "on the ground between the wheels";
    EXPECT_TRUE(isNear(carro.FrenteAgora, Vec3::forward()));

    // Smoke trailing far behind does not lengthen it.
    const Ref<SceneObject> fumaca = SceneObject::create("Fumaca", carro.Raiz.get());
    // The emitter sits 6 m back, so counting it as part of the body would push the rear end far
    // past 2.5.
    fumaca->transform()->setLocalPosition({0, 0, -6});
    fumaca->add<ParticleSystem>();
    carro.Medir();
    EXPECT_NEAR(carro.PontaDeTras, 2.5f, 1e-3f);

    // One wheel only, or all at one z: the axles come from the body box.
    for (const auto& rodas : {std::initializer_list<float>{1.0f}, std::initializer_list<float>{0.4f, 0.4f}}) {
        // Neither wheel set gives a distance between axles. The body reaches 2 m each way, and the
        // axles are taken at 0.6 of that, 1.2 m.
        CargaDoGuincho caixa(Carro(-2, 2, rodas));
        EXPECT_NEAR(caixa.EntreFrente, 2 * 0.6f, 1e-3f);
        EXPECT_NEAR(caixa.EntreTras, 2 * 0.6f, 1e-3f);
    }

    // A very short one.
    CargaDoGuincho curto(Carro(-0.05f, 0.05f, {-0.05f, 0.05f}));
    // The real half wheelbase is 0.05 m; it is raised to the 0.2 minimum, and the ends to 0.35,
    // which is 0.15 past those axles.
    EXPECT_EQ(curto.EntreFrente, 0.2f);
    EXPECT_EQ(curto.EntreTras, 0.2f);
    EXPECT_NEAR(curto.PontaDaFrente, 0.35f, 1e-5f);
    EXPECT_NEAR(curto.PontaDeTras, 0.35f, 1e-5f);

    // A bike whose body reaches 2.5 m behind its base is held to 1.9.
    const Ref<SceneObject> moto = clone(Resources::loadTemplate("Veiculos/Vevir").get(), {-10, 0, 0}, Quat::identity());
    frame();
    CargaDoGuincho comBau(moto->add<VeiculoDaGaragem>());
    ASSERT_TRUE(comBau.EhMoto);
    EXPECT_LT(comBau.PontaDeTras, 1.9f);
    const Ref<SceneObject> bau = SceneObject::create("Bau", moto.get());
    // Placed from the base and heading already measured, so the box lies straight behind the bike
    // whatever the template's own origin is.
    bau->transform()->setPosition(comBau.BaseAgora - comBau.FrenteAgora * 2.5f + Vec3::up() * 0.8f);
    bau->transform()->setLocalScale(Vec3::one() * 0.2f);
    MeshRenderer::addTo(*bau, primitives::cube(), {});
    comBau.Medir();
    EXPECT_EQ(comBau.PontaDeTras, 1.9f);
}

TEST_F(Carga, FreezesOnceAndGivesTheVehicleBackWhereItWasMeasured) {
    const Ref<VeiculoDaGaragem> veiculo = Carro(-2, 2, {-1.2f, 1.2f});
    const Ref<RigidBody> corpo = veiculo->Corpo();
    // Switched on before the load exists; otherwise the last check could not tell a restored
    // setting from one left off.
    corpo->setInterpolated(true);
    CargaDoGuincho carga(veiculo);
    carga.Soltar(true);
    EXPECT_FALSE(carga.Congelado()) << "nothing to let go";
    EXPECT_FALSE(corpo->isKinematic());

    const Vec3 posicao = carga.Raiz->transform()->position();
    const Quat giro = carga.Raiz->transform()->rotation();
    carga.Congelar();
    EXPECT_TRUE(corpo->isKinematic());
    EXPECT_FALSE(corpo->isInterpolated());
    // Saving the state again here would record an already kinematic body, and Soltar would then
    // leave it frozen.
    carga.Congelar();
    // Posing the base where it already is must not move the root, which tests the conversion from
    // base to root in both position and rotation.
    carga.Posar(carga.BaseAgora, carga.RotacaoDaBaseAgora());
    EXPECT_TRUE(isNear(carga.Raiz->transform()->position(), posicao, 1e-4f));
    EXPECT_LT(angle(carga.Raiz->transform()->rotation(), giro), 0.01f);

    // The base alone travels sqrt(1.26² + 3²), about 3.25 m, so the return that follows has a real
    // distance to undo.
    carga.Posar(carga.BaseAgora + Vec3{0, 1.26f, -3}, Quat::euler(-10, 5, 0) * carga.RotacaoDaBaseAgora());
    EXPECT_GT(distance(carga.Raiz->transform()->position(), posicao), 2);
    carga.Soltar(true);
    EXPECT_FALSE(carga.Congelado());
    EXPECT_TRUE(isNear(carga.Raiz->transform()->position(), posicao, 1e-4f));
    // The body's pose is checked as well as the transform's, and it must come back at rest rather
    // than with speed picked up from being posed.
    EXPECT_TRUE(isNear(corpo->position(), posicao, 1e-4f));
    EXPECT_TRUE(isNear(corpo->velocity(), {}));
    // The second freeze remembered nothing new: the body is as it was before the first.
    EXPECT_FALSE(corpo->isKinematic());
    EXPECT_TRUE(corpo->isInterpolated());
}

TEST_F(Carga, RollsABikesWheelsByTheDistance) {
    const Ref<SceneObject> moto = clone(Resources::loadTemplate("Veiculos/Vevir").get(), {0, 0, 0}, Quat::identity());
    frame();
    CargaDoGuincho carga(moto->add<VeiculoDaGaragem>());
    carga.Congelar();
    const auto& lqm = *moto->getInChildren<Brivo_Pro::BrivoBikeController>();
    const Transform& roda = *lqm.bikeReferences.FrontWheel;
    const Quat antes = roda.localRotation();
    // So tiny a distance must leave the rotation exactly equal, not merely close.
    carga.Rolar(0.000001f);
    EXPECT_EQ(roda.localRotation(), antes);
    const float raio = lqm.bikeGeometry.FrontWheelRadius;
    // The turn is distance over radius: half a radius gives 0.5 rad, about 28.6 degrees, whatever
    // the wheel's size.
    carga.Rolar(0.5f * raio);
    EXPECT_NEAR(angle(roda.localRotation(), antes), 0.5f * 57.29578f, 0.2f);
    carga.Rolar(-0.5f * raio);
    EXPECT_LT(angle(roda.localRotation(), antes), 0.2f);
    carga.Soltar(true);
}

} // namespace
} // namespace KelsaGuincho
