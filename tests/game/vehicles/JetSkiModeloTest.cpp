/*
 * Checks what surrounds the jet ski's physics, with no rider: wiring a model's nodes, steering the
 * handlebar, and the grip, engine sound, spray and screen values. One fixture installs physics and
 * builds a jet from named nodes; the other installs the UI for the speedometer and the curtain.
 * Grip and sound are plain functions of their arguments, while bar, spray and curtain change over
 * time, so those tests set state and step frames before they read.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Ui.h"
#include "game/vehicles/jet/JetSki.h"
#include "game/vehicles/jet/SomDoJet.h"
#include "game/vehicles/jet/SprayDoJet.h"
#include "game/vehicles/jet/TelaDoJet.h"
#include "support/EngineTest.h"

namespace {

using KelsaJet::JetSki;
using KelsaJet::SomDoJet;
using KelsaJet::SprayDoJet;
using KelsaJet::TelaDoJet;

class JetSkiModeloTest : public EngineTest {
protected:
    JetSkiModeloTest() { Physics::install(); }

    // Makes a node at a position local to `pai` and without rotation, so left and right differ
    // only in the sign of x.
    static Ref<Transform> no(const char* nome, const SceneEntity* pai, Vec3 onde) {
        const Ref<SceneObject> objeto = SceneObject::create(nome, pai);
        objeto->transform()->setLocalPose(onde, Quat::identity());
        return objeto->transform();
    }

    /// A jet model on a bare frame, bow along +z; `trocado` names the handlebar halves and grips the other way
    /// about, and `eixoParaBaixo` puts the handlebar's axis node under its pivot.
    static Ref<JetSki> criar(bool trocado, bool eixoParaBaixo) {
        const Ref<SceneObject> quadro = SceneObject::create("Quadro");
        const Ref<Transform> modelo = no("JetSki", quadro.get(), {0, 0.5f, 0});
        no("Jet_Proa", modelo.get(), {0, 0.2f, 1.5f});
        no("Jet_Popa", modelo.get(), {0, 0.2f, -1.6f});
        no("Jet_Assento", modelo.get(), {0, 0.9f, -0.4f});
        const Ref<Transform> pivo = no("Jet_Guidao", modelo.get(), {0, 1, 0.5f});
        // Seen from the pivot, the axis points up to y = 1.3 or down to 0.7. Turning about a
        // downward axis would reverse the steering, so the jet has to allow for both.
        no("Jet_EixoDoGuidao", modelo.get(), {0, eixoParaBaixo ? 0.7f : 1.3f, 0.6f});
        // At -1 the nodes named D are placed at negative x and those named E at positive x,
        // mirroring all the pairs at once.
        const float lado = trocado ? -1.0f : 1.0f;
        no("Jet_Guidao_D", pivo.get(), {0.3f * lado, 0, 0});
        no("Jet_Guidao_E", pivo.get(), {-0.3f * lado, 0, 0});
        no("Jet_Manopla_D_Ponta", pivo.get(), {0.36f * lado, 0, 0});
        no("Jet_Manopla_E_Ponta", pivo.get(), {-0.36f * lado, 0, 0});
        no("Jet_Pe_D", modelo.get(), {0.3f * lado, 0.3f, -0.5f});
        no("Jet_Pe_E", modelo.get(), {-0.3f * lado, 0.3f, -0.5f});
        return JetSki::Criar(modelo, nullptr);
    }
};

TEST_F(JetSkiModeloTest, MirroredNodesAreSwappedAndSteeringRightBringsTheRightGripBack) {
    for (const bool trocado : {false, true}) {
        for (const bool eixoParaBaixo : {false, true}) {
            SCOPED_TRACE(testing::Message() << "swapped " << trocado << ", axis down " << eixoParaBaixo);
            const Ref<JetSki> jet = criar(trocado, eixoParaBaixo);
            ASSERT_TRUE(jet);
            EXPECT_EQ(jet->object()->name(), "Jet Ski");
            EXPECT_EQ(jet->transform()->parent()->name(), "Quadro");
            const Transform& raiz = *jet->transform();
            // After Criar the E references are on the left, negative x, and the D ones on the
            // right, whatever the nodes were called.
            EXPECT_LT(raiz.inverseTransformPoint(jet->GuidaoE->position()).x, 0);
            EXPECT_LT(raiz.inverseTransformPoint(jet->ManoplaEPonta->position()).x, 0);
            EXPECT_GT(raiz.inverseTransformPoint(jet->ManoplaDPonta->position()).x, 0);
            EXPECT_LT(raiz.inverseTransformPoint(jet->PeE->position()).x, 0);

            // Measured in the jet's own frame, so movement of the jet itself would not count as
            // movement of the bar.
            const float antes = raiz.inverseTransformPoint(jet->ManoplaDPonta->position()).z;
            jet->Pilotado = true;
            jet->Guidao = 1;
            frame();
            // On its trailer the bar follows the steering at 5 a second.
            EXPECT_NEAR(jet->GuidaoSuave(), 5 * kFrame, 1e-4);
            // At 5 a second the bar needs 0.2 s to go from 0 to 1, so after this it must rest at
            // exactly 1.
            run(0.5);
            EXPECT_EQ(jet->GuidaoSuave(), 1);
            // Steering right swings the right grip toward the rider, by more than 0.1 m at full
            // lock, for all four combinations of names and axis.
            EXPECT_LT(raiz.inverseTransformPoint(jet->ManoplaDPonta->position()).z, antes - 0.1f);
            // Destroys the frame above the jet, and with it the whole model, before the next
            // combination is built.
            destroyNow(jet->transform()->parent()->object());
        }
    }
}

TEST_F(JetSkiModeloTest, GripRadiusGrowsFromTheTip) {
    // The radius grows evenly from 0.0197 at the tip to 0.0385 at 0.158 m. Halfway, at 0.079, it
    // is the mean, 0.0291, and farther in it stays at 0.0385.
    EXPECT_FLOAT_EQ(JetSki::RaioDaManopla(0), 0.0197f);
    EXPECT_NEAR(JetSki::RaioDaManopla(0.079f), 0.0291f, 1e-5f);
    EXPECT_FLOAT_EQ(JetSki::RaioDaManopla(0.158f), 0.0385f);
    EXPECT_FLOAT_EQ(JetSki::RaioDaManopla(0.3f), 0.0385f);
}

TEST_F(JetSkiModeloTest, EngineLayersCrossFadeAndRiseOutOfTheWater) {
    // At idle only the idle loop sounds, at its peak.
    EXPECT_FLOAT_EQ(SomDoJet::VolumeDoMotor(0, 0.1f, 1), 0.55f);
    EXPECT_EQ(SomDoJet::VolumeDoMotor(2, 0.1f, 1), 0);
    // Between two centres both are heard, each at 0.533 of its peak.
    EXPECT_NEAR(SomDoJet::VolumeDoMotor(0, 0.24f, 1), 0.293f, 1e-3f);
    // 0.533 of the 0.55 peak is 0.293. The two shares add up to more than 1, so the sound does not
    // sag in the middle of the change.
    EXPECT_NEAR(SomDoJet::VolumeDoMotor(1, 0.24f, 1), 0.293f, 1e-3f);
    EXPECT_NEAR(SomDoJet::TomDoMotor(0, 0.24f, true), 1.0f, 1e-4f);
    EXPECT_NEAR(SomDoJet::TomDoMotor(1, 0.24f, true), 0.86f, 1e-4f);
    // Each of the four layers plays 6 % higher when the last argument is false.
    for (int camada = 0; camada < 4; ++camada)
        EXPECT_NEAR(SomDoJet::TomDoMotor(camada, 0.5f, false), 1.06f * SomDoJet::TomDoMotor(camada, 0.5f, true), 1e-5f);
    // The effects level scales it.
    EXPECT_FLOAT_EQ(SomDoJet::VolumeDoMotor(3, 0.95f, 0.5f), 0.275f);
}

TEST_F(JetSkiModeloTest, SprayFollowsSpeedSkidAndSplash) {
    takeLog(LogLevel::Warning);
    const Ref<JetSki> jet = criar(false, false);
    ASSERT_TRUE(jet);
    jet->IrParaAAgua({}, {});
    // Its own step would steer these: here the test does.
    jet->setEnabled(false);
    const Ref<SprayDoJet> spray = jet->object()->getInChildren<SprayDoJet>();
    ASSERT_TRUE(spray);
    EXPECT_EQ(spray->Rastro()->maxParticles, 300);
    EXPECT_EQ(spray->Rabo()->maxParticles, 420);

    // Full throttle, nozzle in: 40 a second at rest, 320 from 20 m/s.
    jet->Molhado = 1;
    jet->BicoNaAgua = true;
    jet->Acelerador = 1;
    // The rate rises evenly with speed: 72 km/h is 20 m/s and reaches 320, and 100 km/h gives no
    // more.
    for (const auto& [kmh, taxa] : {std::pair{0.0f, 40.0f}, {72.0f, 320.0f}, {100.0f, 320.0f}}) {
        jet->VelocidadeKmh = kmh;
        frame();
        EXPECT_NEAR(spray->Rabo()->rate, taxa, 1e-3f) << kmh;
    }

    // A skid at 3 m/s sideways gives the full side jet, turning or not.
    jet->VelocidadeKmh = 0;
    // With forward speed and turn rate at 0, the sideways velocity set below is the only thing
    // that can feed the side jet.
    jet->GuinadaGrausPorSegundo = 0;
    jet->Corpo()->setVelocity(jet->transform()->right() * 3);
    frame();
    EXPECT_NEAR(spray->Lado()->rate, 260, 1e-3f);

    // Emptied first, so the counts below are those of the two splashes alone.
    spray->Respingo()->clear();
    spray->Baque(0.5f);
    EXPECT_EQ(spray->Respingo()->particleCount(), 95);
    // No frame passes between the splashes, so the first one's 95 particles are still alive and
    // the second adds its 160 to them.
    spray->Baque(1);
    EXPECT_EQ(spray->Respingo()->particleCount(), 95 + 160);
    takeLog(LogLevel::Warning);
}

class TelaDoJetTest : public EngineTest {
protected:
    TelaDoJetTest() { installUi(); }
};

TEST_F(TelaDoJetTest, SpeedIsRoundedHalvesToEvenAndHidingFirstCreatesNothing) {
    // A negative speed hides the speedometer, and with no screen made yet it must not make one
    // just to hide it.
    TelaDoJet::Velocidade(-1);
    EXPECT_FALSE(TelaDoJet::Instancia());

    // 12.5 goes down and 13.5 goes up, each to the even neighbour; rounding halves always up or
    // always down would fail one of them.
    for (const auto& [kmh, texto] : {std::pair{12.5f, "12"}, {13.5f, "14"}, {0.2f, "0"}, {400.0f, "400"}}) {
        TelaDoJet::Velocidade(kmh);
        EXPECT_EQ(TelaDoJet::Instancia()->TextoDaVelocidade(), texto);
    }
    EXPECT_TRUE(TelaDoJet::Instancia()->VelocimetroVisivel());
    TelaDoJet::Velocidade(-1);
    EXPECT_FALSE(TelaDoJet::Instancia()->VelocimetroVisivel());
    // Made once, so a steady speed allocates nothing.
    EXPECT_EQ(&TelaDoJet::Numero(57), &TelaDoJet::Numero(57));
}

TEST_F(TelaDoJetTest, CurtainFadesFromWhereItIs) {
    // No time at all: there in the same call.
    const Ref<TelaDoJet> tela = TelaDoJet::Garantir();
    tela->startRoutine(tela->Cortina(1, 0));
    EXPECT_EQ(TelaDoJet::Escuridao(), 1);
    tela->startRoutine(tela->Cortina(0, 0));
    EXPECT_EQ(TelaDoJet::Escuridao(), 0);

    // Cut short half-way, the way back starts from the half.
    tela->stopAllRoutines();
    tela->startRoutine(tela->Cortina(1, 1));
    run(0.5);
    // Stopping the routine leaves the darkness where it was, about 0.5 after half of a 1 s fade.
    tela->stopAllRoutines();
    const float meio = TelaDoJet::Escuridao();
    EXPECT_NEAR(meio, 0.5f, 0.05f);
    tela->startRoutine(tela->Cortina(0, 1));
    frame();
    EXPECT_LT(TelaDoJet::Escuridao(), meio);
    // One frame may lower the darkness only slightly; a fade that restarted from 1 or jumped to 0
    // would fall outside these bounds.
    EXPECT_GT(TelaDoJet::Escuridao(), meio - 0.05f);
    run(1.1);
    EXPECT_EQ(TelaDoJet::Escuridao(), 0);
}

} // namespace
