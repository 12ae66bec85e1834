#include "game/vehicles/jet/JetSki.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/LogDoJet.h"
#include "game/vehicles/jet/MedidaDoJet.h"
#include "game/world/weather/MarMobile.h"
#include "support/EngineTest.h"

namespace {

using KelsaJet::AguaDoMar;
using KelsaJet::JetSki;
using Fase = JetSki::Fase;

/// A sea 200 m square at height 0 over x and z from -100 to 100, with a flat bed `fundo` deep, and a beach rising
/// out of it along +x from x = 60.
class JetSkiTest : public EngineTest {
protected:
    JetSkiTest() { Physics::install(); }

    /// The bed rises along +x by `rampa` metres a metre.
    Ref<KelsaMar::MarMobile> mar(float ondas = 0.24f, float fundo = 6, float rampa = 0) {
        const Ref<SceneObject> superficie = SceneObject::create("Mar");
        superficie->transform()->setLocalScale({20, 1, 20});
        superficie->add<MeshRenderer>()->setMesh(primitives::plane());
        const Ref<KelsaMar::MarMobile> look = superficie->add<KelsaMar::MarMobile>();
        look->alturaDasOndas = ondas;
        bloco("Leito", {0, -fundo - 1, 0}, {400, 2, 400}, Quat::fromTo(Vec3::right(), Vec3(1, rampa, 0).normalized()));
        AguaDoMar::NoBoot();
        return look;
    }

    static Ref<SceneObject> bloco(const char* nome, Vec3 centro, Vec3 tamanho, Quat giro = Quat::identity()) {
        const Ref<SceneObject> objeto = SceneObject::create(nome);
        objeto->transform()->setPose(centro, giro);
        objeto->add<BoxCollider>()->setSize(tamanho);
        return objeto;
    }

    /// A bare jet, without model nodes, let go into the water at `onde` facing `rumo` degrees.
    static Ref<JetSki> jet(Vec3 onde, float rumo = 0) {
        const Ref<SceneObject> raiz = SceneObject::create("Jet");
        raiz->transform()->setPose(onde, Quat::euler(0, rumo, 0));
        const Ref<JetSki> jet = raiz->add<JetSki>();
        jet->Montar(nullptr, nullptr, nullptr);
        jet->IrParaAAgua({}, {});
        return jet;
    }

    static float rumo(const JetSki& jet) {
        const Vec3 f = jet.transform()->forward();
        return std::atan2(f.x, f.z) * 180 / math::kPi;
    }
};

TEST_F(JetSkiTest, TheSeaAnswersItsRectangleWavesAndDepth) {
    mar();
    ASSERT_TRUE(AguaDoMar::Existe());
    EXPECT_NEAR(AguaDoMar::Nivel(), 0, 1e-4f);
    // The lower edges are in the sea, the upper ones out.
    EXPECT_TRUE(AguaDoMar::NoMar({-100, 30, -100}));
    EXPECT_FALSE(AguaDoMar::NoMar({100, 0, 0}));
    EXPECT_FALSE(AguaDoMar::NoMar({0, 0, 100}));
    EXPECT_EQ(AguaDoMar::Altura({0, 0, 150}, 10), -math::kInfinity);

    run(3);
    // No waves in 0.3 m of water; full ones, never above 1.45 times their height, from 4 m.
    float maior = 0;
    for (float x = -90; x < 90; x += 7) {
        EXPECT_EQ(AguaDoMar::Altura({x, 0, 3}, 0.3f), 0);
        maior = math::max(maior, std::abs(AguaDoMar::Altura({x, 0, 3}, 4)));
    }
    EXPECT_GT(maior, 0.15f);
    EXPECT_LE(maior, 1.45f * 0.24f + 1e-4f);

    EXPECT_NEAR(AguaDoMar::Profundidade({0, 0, 0}), 6, 1e-3f);
    // A moving body is never the bottom, and a rock above the level leaves no water.
    const Ref<SceneObject> barco = bloco("Barco", {10, -1, 0}, {2, 1, 2});
    barco->add<RigidBody>()->setKinematic(true);
    bloco("Pedra", {-10, 0, 0}, {2, 2, 2});
    run(0.1);
    EXPECT_NEAR(AguaDoMar::Profundidade({10, 0, 0}), 6, 1e-3f);
    EXPECT_EQ(AguaDoMar::Profundidade({-10, 0, 0}), 0);
    EXPECT_EQ(AguaDoMar::Profundidade({0, 0, 150}), 0);
}

TEST_F(JetSkiTest, ABottomBeyondTheRayLeavesSixtyMetres) {
    mar(0.24f, 80);
    EXPECT_EQ(AguaDoMar::Profundidade({0, 0, 0}), 60);
}

TEST_F(JetSkiTest, LeftAloneItFloatsAtItsDraughtAndThenRestsBobbing) {
    mar();
    const Ref<JetSki> j = jet({0, 0.3f, 0});
    ASSERT_TRUE(runUntil([&] { return j->Boiando(); }, 12));
    EXPECT_EQ(j->Estado(), Fase::NaAgua);
    EXPECT_TRUE(j->Corpo()->isKinematic());
    EXPECT_GT(j->Molhado, 0.3f);
    // The hull's reference line rides a little under the waves.
    const Vec3 p = j->transform()->position();
    const float abaixo = AguaDoMar::Altura(p, 6) - p.y;
    EXPECT_GT(abaixo, 0.05f);
    EXPECT_LT(abaixo, 0.45f);
    // Riding it wakes it.
    j->Pilotado = true;
    run(0.1);
    EXPECT_FALSE(j->Boiando());
    EXPECT_FALSE(j->Corpo()->isKinematic());
}

TEST_F(JetSkiTest, ABodyThatHitsTheRestingJetWakesIt) {
    mar(0);
    const Ref<JetSki> j = jet({0, 0, 0});
    ASSERT_TRUE(runUntil([&] { return j->Boiando(); }, 12));
    // A crate laid on it gently leaves it resting; one dropped onto it wakes it.
    const Ref<SceneObject> caixote =
        bloco("Caixote", j->transform()->position() + Vec3(0, 1.16f, -0.2f), {0.4f, 0.4f, 0.4f});
    caixote->add<RigidBody>()->setMass(20);
    caixote->get<RigidBody>()->setVelocity({0, -0.1f, 0});
    caixote->get<RigidBody>()->setUsesGravity(false);
    run(1);
    EXPECT_GT(caixote->get<RigidBody>()->velocity().y, -0.05f); // it came to rest on the seat
    EXPECT_TRUE(j->Boiando());
    caixote->get<RigidBody>()->setVelocity({0, -4, 0});
    ASSERT_TRUE(runUntil([&] { return !j->Boiando(); }, 2));
    EXPECT_FALSE(j->Corpo()->isKinematic());
}

TEST_F(JetSkiTest, ThrottleDrivesItAheadAndSteeringRightTurnsTheBowRightAndBanksItRight) {
    mar(0);
    const Ref<JetSki> j = jet({0, 0, -60});
    run(1);
    j->Pilotado = true;
    j->Acelerador = 1;
    run(4);
    EXPECT_GT(j->VelocidadeKmh, 45);
    EXPECT_GT(j->transform()->position().z, -45);
    EXPECT_NEAR(rumo(*j), 0, 5);
    EXPECT_LT(j->VelocidadeKmh, 30 * 3.6f);

    j->Guidao = 1;
    run(0.8);
    EXPECT_GT(j->GuinadaGrausPorSegundo, 20);
    EXPECT_GT(rumo(*j), 10);
    EXPECT_GT(j->RolagemGraus, 3);
    EXPECT_GT(j->transform()->position().x, 0);

    j->Guidao = -1;
    run(1.6);
    EXPECT_LT(j->GuinadaGrausPorSegundo, -20);
    EXPECT_LT(j->RolagemGraus, -3);
}

TEST_F(JetSkiTest, ReverseBacksItUpToAtMostAFewMetresASecond) {
    mar(0);
    const Ref<JetSki> j = jet({0, 0, 0});
    run(1);
    j->Pilotado = true;
    j->Freio = 1;
    run(6);
    const float vz = dot(j->Corpo()->velocity(), j->transform()->forward());
    EXPECT_LT(vz, -1);
    EXPECT_GT(vz, -3.3f);
}

TEST_F(JetSkiTest, OutsideTheSeaItIsPulledBackTowardItsMiddle) {
    mar(0);
    bloco("Cais", {120, -1, 0}, {30, 2, 30});
    const Ref<JetSki> j = jet({115, 0.2f, 0});
    run(0.5);
    EXPECT_LT(j->Corpo()->velocity().x, 0);
}

TEST_F(JetSkiTest, AStrandedJetWithoutMemoryIsTakenOutToDeepWaterFacingTheOpenSea) {
    mar(0, 7, 0.1f);
    // Dry sand half a metre above the sea from x = 30 on: the deepest way out is toward -x.
    bloco("Praia", {65, 0, 0}, {70, 1, 200});
    const Ref<JetSki> j = jet({40, 0.6f, 0}, 90);
    ASSERT_TRUE(runUntil([&] { return j->VoltasAoMar > 0 && !j->Voltando(); }, 8));
    EXPECT_EQ(j->VoltasAoMar, 1);
    const Vec3 p = j->transform()->position();
    EXPECT_TRUE(AguaDoMar::NoMar(p));
    EXPECT_GE(AguaDoMar::Profundidade(p), JetSki::k_FundoParaVoltar);
    EXPECT_LT(p.x, 40);
    // Facing out along -x.
    EXPECT_NEAR(std::abs(rumo(*j)), 90, 1);
    EXPECT_LT(j->transform()->forward().x, -0.9f);
    run(3);
    EXPECT_EQ(j->VoltasAoMar, 1);
    EXPECT_GT(j->transform()->position().y, -1);
}

TEST_F(JetSkiTest, TheMeterAddsUpEachAreasTimeAndBytesApart) {
    using KelsaJet::MedidaDoJet;
    MedidaDoJet::Zerar();
    for (int vez = 0; vez < 2; ++vez) {
        MedidaDoJet::Comecar(MedidaDoJet::Som);
        const auto bloco = std::make_unique<std::array<char, 1000>>();
        MedidaDoJet::Terminar(MedidaDoJet::Som);
        EXPECT_TRUE(bloco);
    }
    MedidaDoJet::Comecar(MedidaDoJet::Spray);
    MedidaDoJet::Terminar(MedidaDoJet::Spray);
    EXPECT_EQ(MedidaDoJet::Bytes(MedidaDoJet::Som), 2000);
    EXPECT_EQ(MedidaDoJet::Bytes(MedidaDoJet::Spray), 0);
    EXPECT_GT(MedidaDoJet::Ms(MedidaDoJet::Som), 0);
    EXPECT_EQ(MedidaDoJet::Ms(MedidaDoJet::Jet), 0);
    // An area out of range is ignored.
    MedidaDoJet::Comecar(MedidaDoJet::Quantos);
    EXPECT_EQ(MedidaDoJet::Bytes(-1), 0);

    // The log writer beside it is one class, which a file may include with the meter.
    KelsaJet::LogDoJet::Linha("[Jet] linha de teste");
    EXPECT_EQ(takeLog(LogLevel::Info, "[Jet] linha de teste"), 1);
}

} // namespace
