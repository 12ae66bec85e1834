/*
 * Checks two parts of GerenteDoJet on small scenes of box colliders: Livre, which judges whether a
 * spot is fit for the trailer, and Rebocavel, which makes a model towable. The first test runs a
 * table of scenes through one loop and empties the world between rows. The second gives a bare
 * model its named nodes and wheel meshes, then reads the spring back from a finished wheel.
 */
#include "game/vehicles/jet/GerenteDoJet.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/world/weather/MarMobile.h"
#include "support/EngineTest.h"

namespace {

using KelsaJet::GerenteDoJet;
using KelsaReboque::CarretinhaAvulsa;

class GerenteDoJetTest : public EngineTest {
protected:
    GerenteDoJetTest() { Physics::install(); }

    // The size is the full extent, so the top face lies half the height above the centre: centre y
    // -0.5 with height 1 puts the surface at 0.
    static Ref<SceneObject> bloco(const char* nome, Vec3 centro, Vec3 tamanho, Quat giro = Quat::identity()) {
        const Ref<SceneObject> objeto = SceneObject::create(nome);
        objeto->transform()->setPose(centro, giro);
        objeto->add<BoxCollider>()->setSize(tamanho);
        return objeto;
    }
};

TEST_F(GerenteDoJetTest, APlaceIsFreeOnlyWhenFlatDryAndClearAboveAndBehind) {
    struct Caso {
        const char* nome;
        std::function<void()> montar;
        bool livre;
        bool degrau = false; ///< The ground behind z = -4.5 is 0.3 m lower.
    };
    const Caso casos[] = {
        {"flat", [] {}, true},
        // One rear corner 0.3 m up.
        {"slope",
         [] {
             bloco("Degrau", {1.4f, 0.15f, -3.2f}, {0.6f, 0.3f, 0.6f});
         },
         false},
        // The unloading area 0.3 m down a kerb behind the trailer.
        {"kerb behind", [] {}, false, true},
        {"roof",
         [] {
             bloco("Telhado", {0, 5, 0}, {4, 0.2f, 4});
         },
         false},
        {"crate behind",
         [] {
             bloco("Caixote", {0, 0.5f, -5.2f}, {0.8f, 0.8f, 0.8f});
         },
         false},
        {"car in place",
         [] {
             bloco("Carro", {1.2f, 0.7f, 2}, {1.6f, 1.2f, 3.5f});
         },
         false},
        {"under water",
         [] {
             const Ref<SceneObject> mar = SceneObject::create("Mar");
             mar->transform()->setPosition({0, 0.2f, 0});
             mar->add<MeshRenderer>()->setMesh(primitives::plane());
             mar->add<KelsaMar::MarMobile>();
         },
         false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // This floor's top is at -0.3. The main floor, with its top at 0, covers it; with degrau
        // that floor reaches 27.5 m either way from z = 23, so it ends at -4.5 and the lower one
        // shows behind it.
        bloco("Chao", {0, -0.8f, 0}, {100, 1, 100});
        if (caso.degrau)
            bloco("Chao", {0, -0.5f, 23}, {100, 1, 55});
        else
            bloco("Chao", {0, -0.5f, 0}, {100, 1, 100});
        caso.montar();
        KelsaJet::AguaDoMar::NoBoot();
        frame();
        // Starts at 1 so that the check near 0 fails unless Livre wrote the ground's height.
        float chao = 1;
        EXPECT_EQ(GerenteDoJet::Livre({0, 0, 0}, Vec3::forward(), chao), caso.livre);
        if (caso.livre) {
            EXPECT_NEAR(chao, 0, 1e-3f);
        }
        // The fixture's constructor runs once per test, not per row, so physics is installed again
        // before the next row adds colliders.
        Loop::reset();
        Physics::install();
    }
}

TEST_F(GerenteDoJetTest, TheTowedTrailerIsSprungForTheLoadedMassSoTwoBikesKeepItsTravel) {
    bloco("Chao", {0, -0.5f, 0}, {100, 1, 100});
    const Ref<SceneObject> modelo = SceneObject::create("CarretinhaJet");
    SceneObject::create("hookup", modelo.get())->transform()->setLocalPosition({0, 0.55f, 2.6f});
    // Paired by index with k_Dummies: front +x, front -x, rear -x, rear +x.
    const Vec3 lugares[] = {{0.8f, 0.33f, 0.4f}, {-0.8f, 0.33f, 0.4f}, {-0.8f, 0.33f, -0.4f}, {0.8f, 0.33f, -0.4f}};
    for (size_t i = 0; i < 4; ++i) {
        const Ref<SceneObject> dummy = SceneObject::create(std::string(CarretinhaAvulsa::k_Dummies[i]), modelo.get());
        dummy->transform()->setLocalPosition(lugares[i]);
        const Ref<SceneObject> pneu = SceneObject::create("Pneu", dummy.get());
        pneu->transform()->setLocalScale({0.6f, 0.1f, 0.6f});
        pneu->transform()->setLocalRotation(Quat::euler(0, 0, 90));
        MeshRenderer::addTo(*pneu, primitives::cylinder(), {Material::lit("Teste", Color::white())});
    }
    const Ref<CarretinhaAvulsa> avulsa = GerenteDoJet::Rebocavel(modelo);
    ASSERT_TRUE(avulsa);
    // One wheel stands for the four, each taken to bear a quarter of the loaded weight. That
    // weight over the spring rate is the sag, so a travel of 0.2 m, for example, calls for 0.1 m.
    const float mola = avulsa->Rodas().front().Colisor->suspension().spring;
    // The static sag of the trailer with two bikes is half its travel.
    const float sag = GerenteDoJet::k_MassaCarregada * 9.81f / 4 / mola;
    EXPECT_NEAR(sag, avulsa->m_Curso / 2, 1e-3f);
}

} // namespace
