/*
 * Checks one police bike, and then a pair, from its handling up to a chase beside a moving car.
 * The riding tests put a bike in patrol mode, place it at a known speed and renew an override
 * command before each frame, then compare the measured motion with the expected figures. Others
 * check the officer's pose and baton, the stored livery, and what is created when the feature is
 * off or the ground runs out. Bikes are made parked, so a test has to set a mode before it can
 * ride one.
 */
#include "support/GameTest.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
#include "game/police/bikes/PilotoDaMotoPolicial.h"
#include "game/police/cars/MotoristaDaViatura.h"

using namespace ZavivuvAzuv;
using Estado = PilotoDaMotoPolicial::EstadoDoCacetete;

namespace {

/// A flat field with one police bike on it, driven by the override as a patrol drives it.
class PoliceBikeTest : public GameTest {
protected:
    PoliceBikeTest() {
        startInEmptyCity([] {
            const Ref<SceneObject> ground = SceneObject::create("Chao");
            ground->transform()->setPosition({0, -1, 0});
            ground->add<BoxCollider>()->setSize({4000, 2, 4000});
        });
    }

    Ref<MotoDaPolicia> bike(Vec3 at = {}) {
        const Ref<MotoDaPolicia> made = MontagemDaMotoPolicial::Nova(at, Quat::identity(), nullptr, "teste");
        EXPECT_TRUE(made);
        return made;
    }

    /// Rides with this command for so long and returns the forward speed's change a second.
    static float accelerate(MotoDaPolicia& moto, Vec3 command, float seconds) {
        // The command's parts are throttle, steering and brake, in that order. The result is a
        // mean over the whole time, so a short span is needed where the acceleration changes with
        // speed.
        const float before = moto.VelocidadeFrente();
        const int frames = math::roundToInt(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            moto.Sobrepor(command.x, command.y, command.z);
            frame();
        }
        return (moto.VelocidadeFrente() - before) / seconds;
    }
};

TEST_F(PoliceBikeTest, AcceleratesBrakesAndCoastsAsItsSettingsSay) {
    struct Case {
        const char* what;
        float startSpeed;
        Vec3 command;
        float expected;
    };
    // Under throttle 0.2 m/s² of rolling drag is taken off; at 100 km/h the bike is near 106 by the measure.
    const Case cases[] = {{"full throttle from standstill", 0, {1, 0, 0}, 7.8f - 0.2f},
                          {"full throttle at 100 km/h", 100 / 3.6f, {1, 0, 0}, 7.8f * (1 - 0.27f) - 0.2f},
                          {"coasting at 20 m/s", 20, {0, 0, 0}, -1.34f},
                          {"full brake at 20 m/s", 20, {0, 0, 1}, -1.34f - 9.5f}};
    // A fresh bike for each case keeps speed and command from carrying over, and destroying it at
    // the end clears the spot for the next.
    for (const Case& c : cases) {
        const Ref<MotoDaPolicia> moto = bike();
        moto->DefinirModo(MotoDaPolicia::Modo::Patrulha, nullptr);
        frame(20);
        moto->Colocar(moto->transform()->position(), Quat::identity(), c.startSpeed);
        accelerate(*moto, c.command, 0.1f); // the override fades in over a quarter of a second
        // The two unmeasured rides last 0.3 s together, so the 0.25 s fade is over when measuring
        // starts. At full throttle from 100 km/h they add about 1.6 m/s, which is why the expected
        // value is worked out near 106 km/h: 7.8 * 0.73 - 0.2 = 5.49 m/s².
        accelerate(*moto, c.command, 0.2f);
        EXPECT_NEAR(accelerate(*moto, c.command, 0.1f), c.expected, 0.35f) << c.what;
        destroyNow(moto->object().get());
    }
}

TEST_F(PoliceBikeTest, TheReverseLeverBrakesFirstAndBacksUpSlowly) {
    const Ref<MotoDaPolicia> moto = bike();
    moto->DefinirModo(MotoDaPolicia::Modo::Patrulha, nullptr);
    frame(20);
    moto->Colocar(moto->transform()->position(), Quat::identity(), 10);
    // Speed is signed, so after the bike has stopped this minimum holds its fastest backward
    // speed.
    float slowest = 10;
    for (int i = 0; i < 60 * 4; ++i) {
        moto->Sobrepor(-1, 0, 0);
        frame();
        slowest = math::min(slowest, moto->VelocidadeFrente());
        // While he still rolls forward the lever must slow him, so the speed may not climb back to
        // the 10 m/s he started with.
        if (moto->VelocidadeFrente() > 0.5f) {
            EXPECT_LT(moto->VelocidadeFrente(), 10);
        }
    }
    EXPECT_NEAR(moto->VelocidadeFrente(), -1.6f, 0.15f);
    // The limit leaves some room for overshoot before the speed settles near -1.6 m/s.
    EXPECT_GE(slowest, -2.4f);
    EXPECT_TRUE(moto->DeRe());
}

TEST_F(PoliceBikeTest, GripCapsTheTurnAndSteeringShrinksWithSpeed) {
    const Ref<MotoDaPolicia> moto = bike();
    // These are the two ends of the steering curve: full effect at a speed of 1, and 6% of it at
    // 30.
    EXPECT_FLOAT_EQ(moto->FatorPara(1), 1);
    EXPECT_FLOAT_EQ(moto->FatorPara(30), 0.06f);
    moto->DefinirModo(MotoDaPolicia::Modo::Patrulha, nullptr);
    frame(20);
    moto->Colocar(moto->transform()->position(), Quat::identity(), 20);
    for (int i = 0; i < 30; ++i) {
        moto->Sobrepor(0.5f, 1, 0);
        frame();
        // Forward speed times turn rate is the sideways acceleration. It is checked on each frame
        // because the cap must hold while the turn builds up too; the 1% is for rounding.
        EXPECT_LE(math::abs(moto->VelocidadeFrente() * moto->Giro()), moto->AderenciaMaxima * 1.01f);
    }
    EXPECT_GT(moto->Giro(), 0.1f) << "a right-hand command turns right";
    // Lean has the opposite sign to the turn: a right-hand bend gives a positive rate and a
    // negative angle.
    EXPECT_LT(moto->Inclinacao(), -1) << "and leans into the bend";
}

TEST_F(PoliceBikeTest, AnAbandonedBikeIdlesWithTheBrakeOn) {
    const Ref<MotoDaPolicia> moto = bike();
    moto->DefinirModo(MotoDaPolicia::Modo::Perseguicao, nullptr);
    // The chase driver stops commanding it.
    moto->Perseguicao()->setEnabled(false);
    // The chase and its driver are separate components, and both are switched off so that neither
    // replaces the single command given next.
    moto->Perseguicao()->Motorista()->setEnabled(false);
    // This command is given once and not renewed. Three frames later it no longer counts, and the
    // bike holds 0.6 of brake with no throttle or steering.
    moto->Comandar(1, 0.5f, 0);
    frame(3);
    EXPECT_TRUE(isNear(moto->ComandoDoQuadro(), {0, 0, 0.6f}));
    // The override shows in the command at once, without a frame in between and without the fade
    // it has when a driver is at work.
    moto->Sobrepor(1, -1, 0);
    EXPECT_TRUE(isNear(moto->ComandoDoQuadro(), {1, -1, 0})) << "with no driver the override counts in full";
}

TEST_F(PoliceBikeTest, ModesSwitchTheBodyAndTheStand) {
    const Ref<MotoDaPolicia> moto = bike();
    EXPECT_EQ(moto->ModoAtual(), MotoDaPolicia::Modo::Parada);
    EXPECT_TRUE(moto->Corpo()->isKinematic());
    EXPECT_TRUE(moto->descanso->activeSelf());
    EXPECT_FALSE(moto->Ligado());
    moto->DefinirModo(MotoDaPolicia::Modo::Perseguicao, nullptr);
    // No frame runs after the mode is set, so the body, the stand and Ligado must all change
    // within the call.
    EXPECT_FALSE(moto->Corpo()->isKinematic());
    EXPECT_FALSE(moto->descanso->activeSelf());
    EXPECT_TRUE(moto->Ligado());
    EXPECT_EQ(MotoDaPolicia::Todas().size(), 1u);
    destroyNow(moto->object().get());
    // A destroyed bike leaves the list at once, so code that walks Todas() does not meet it again.
    EXPECT_TRUE(MotoDaPolicia::Todas().empty());
}

TEST_F(PoliceBikeTest, TheOfficerSitsTheBikeWithHandsOnTheGripsAndSwingsTheBaton) {
    const Ref<MotoDaPolicia> moto = bike();
    frame(5);
    const Ref<PilotoDaMotoPolicial> rider = moto->Piloto();
    ASSERT_TRUE(rider->Medido());
    const Ref<Animator> body = rider->animador;

    // The leader draws the baton with his right hand; an idle rider out of sight is not posed, an armed one always.
    rider->Alvo = moto->NoQuadroDaMoto({1.3f, 1.2f, 0.3f});
    rider->Sacar();
    // A strike is refused while the baton is still being drawn. The 40 frames that follow, about
    // 0.67 s, are enough for it to be ready.
    EXPECT_FALSE(rider->Golpear());
    frame(40);
    ASSERT_EQ(rider->Cacete(), Estado::Pronto);
    EXPECT_TRUE(rider->cacetete->transform()->isChildOf(body->bone(HumanBone::RightHand).get()));
    // The seat is taken through the leaning part of the bike, so the expected hip position tilts
    // with it. The right hand holds the baton, which leaves the left as the one to compare with
    // its grip.
    const Vec3 seat = moto->inclinacao->transformPoint(moto->banco + rider->AjusteDoQuadril);
    EXPECT_LT(distance(body->bone(HumanBone::Hips)->position(), seat), 0.08f);
    EXPECT_LT(distance(body->bone(HumanBone::LeftHand)->position(), moto->manoplaEsquerda->position()), 0.16f);
    EXPECT_GT(dot(body->bone(HumanBone::Head)->forward(), moto->transform()->forward()), 0.5f) << "faces forward";

    // The strike's window opens at 0.26 s and closes at 0.49 s; it is back to ready at 0.85 s.
    EXPECT_TRUE(rider->Golpear());
    int openFrames = 0;
    float firstOpen = -1, t = 0;
    // The two-second limit ends the loop if the strike never finishes. Time is added after each
    // frame, so t is the strike's age when the window is read.
    while (rider->Cacete() == Estado::Golpe && t < 2) {
        frame();
        t += 1.f / 60;
        if (rider->JanelaDoImpacto()) {
            if (firstOpen < 0) firstOpen = t;
            ++openFrames;
        }
    }
    EXPECT_NEAR(firstOpen, 0.26f, 0.02f);
    // From 0.26 s to 0.49 s is 0.23 s, about 14 frames; the tolerance allows two frames either
    // way.
    EXPECT_NEAR(openFrames / 60.f, 0.23f, 0.035f);
    EXPECT_NEAR(t, 0.85f, 0.03f);
    EXPECT_EQ(rider->Golpes, 1);

    // The wing's officer takes it in his left hand.
    moto->LadoNaDupla = 1;
    // The bike was parked already, yet setting the mode again puts the baton away. The side is
    // changed before that, and the next draw picks the other hand.
    moto->DefinirModo(MotoDaPolicia::Modo::Parada, nullptr);
    EXPECT_EQ(rider->Cacete(), Estado::Guardado);
    rider->Sacar();
    frame(40);
    EXPECT_TRUE(rider->cacetete->transform()->isChildOf(body->bone(HumanBone::LeftHand).get()));
}

TEST_F(PoliceBikeTest, TheLiveryIsChosenFromWhatIsStored) {
    struct Case {
        std::optional<int> flag;
        std::optional<std::string> id;
        const char* expected;
    };
    // A known id wins. With an unknown one the flag decides: 0 gives "rocam-rj" and 1 gives
    // "rocam-sp", which is also the answer when nothing is stored.
    const Case cases[] = {
        {{}, {}, "rocam-sp"}, {1, "rocam-rj", "rocam-rj"}, {1, "rubbish", "rocam-sp"}, {0, "rubbish", "rocam-rj"}};
    for (const Case& c : cases) {
        // Clearing first matters because an empty optional writes nothing, and a value from the
        // previous case would otherwise remain.
        Settings::removeAll();
        if (c.flag) Settings::setInt(MontagemDaMotoPolicial::k_ChaveDaPintura, *c.flag);
        if (c.id) Settings::setString(MontagemDaMotoPolicial::k_ChaveDaPinturaId, *c.id);
        EXPECT_EQ(MontagemDaMotoPolicial::PinturaEscolhida(), c.expected);
    }
}

TEST_F(PoliceBikeTest, ChoosingALiveryRepaintsEveryBikeAndAFailureKeepsTheOldChoice) {
    const Ref<MotoDaPolicia> moto = bike();
    // The livery is read from what is drawn: the name of the first fairing material on the body
    // mesh, or "-" if there is none.
    const auto fairing = [&] {
        const Ref<Transform> body = MontagemDaMotoPolicial::Achar(*moto->transform(), "__mg_", true);
        for (const Asset<Material>& material : body->get<Renderer>()->materials())
            if (material->name().starts_with("LATARIA")) return material->name();
        return std::string("-");
    };
    bool done = false;
    MontagemDaMotoPolicial::EscolherPintura("rocam-rj", [&](bool ok) { done = ok; });
    // The callback has run by the time the call returns, so no frame is needed before looking at
    // the bike.
    EXPECT_TRUE(done);
    EXPECT_EQ(fairing(), "LATARIA RJ");
    EXPECT_EQ(MontagemDaMotoPolicial::PinturaEscolhida(), "rocam-rj");

    // A livery whose texture is missing is refused, and the stored choice stays.
    Resources::define<Texture>(std::string(MontagemDaMotoPolicial::k_Texturas) + "PoliciaSP",
                               [] { return Asset<Texture>(); });
    // Zerar comes before the second choice so that the texture is looked up again and the empty
    // definition above is met, not one loaded earlier.
    MontagemDaMotoPolicial::Zerar();
    bool failed = false;
    MontagemDaMotoPolicial::EscolherPintura("rocam-sp", [&](bool ok) { failed = !ok; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(takeLog(LogLevel::Warning, "sem a textura"), 1);
    EXPECT_EQ(MontagemDaMotoPolicial::PinturaEscolhida(), "rocam-rj");
}

TEST_F(PoliceBikeTest, WithTheFlagOffThereAreNoPoliceBikes) {
    *KelsaBoot::ProximaAtualizacao::MotosDaPolicia = false;
    // With the flag off the calls fail quietly: no bike from Nova and a count of 0 from
    // DuplaNaPerseguicao, so callers must expect both.
    EXPECT_FALSE(MontagemDaMotoPolicial::Disponivel());
    EXPECT_FALSE(MontagemDaMotoPolicial::Nova({}, Quat::identity(), nullptr, "teste"));
    EXPECT_EQ(MontagemDaMotoPolicial::DuplaNaPerseguicao({}, Quat::identity(), nullptr, "teste", 0), 0);
    EXPECT_TRUE(MotoDaPolicia::Todas().empty());
}

TEST_F(PoliceBikeTest, APairChasesTogetherOrOneBikeWhenThePartnerHasNoGround) {
    // The result is the number of bikes made. The leader is listed before his wing, and the wing
    // is the one with LadoNaDupla 1.
    EXPECT_EQ(MontagemDaMotoPolicial::DuplaNaPerseguicao({0, 0, 0}, Quat::identity(), nullptr, "teste", 5), 2);
    ASSERT_EQ(MotoDaPolicia::Todas().size(), 2u);
    const Ref<MotoDaPolicia> leader = MotoDaPolicia::Todas()[0], wing = MotoDaPolicia::Todas()[1];
    EXPECT_EQ(leader->Parceira, wing);
    EXPECT_EQ(wing->LadoNaDupla, 1);
    EXPECT_EQ(leader->ModoAtual(), MotoDaPolicia::Modo::Perseguicao);
    EXPECT_NE(leader->object()->name(), wing->object()->name()) << "the running number goes on";
    // Off the edge of the field there is no ground for the partner.
    EXPECT_EQ(MontagemDaMotoPolicial::DuplaNaPerseguicao({1999, 0, 0}, Quat::identity(), nullptr, "teste", 0), 1);
}

// Beside a car the pair rides clear of its flanks, one on each side, however far his seat sits from its middle, and
// never so close that the car could drive into a bike.
TEST_F(PoliceBikeTest, APairChasingACarRidesBesideItAndClearOfItsFlanks) {
    // The road is a strip 12 m wide and 1000 m long. The car covers 16 * 14 = 224 m, so it stays
    // well inside.
    NavGeometry rua;
    const std::vector<Vec3> cantos{{-6, 0, -100}, {6, 0, -100}, {6, 0, 900}, {-6, 0, 900}};
    rua.addTriangles(cantos, std::vector<uint32_t>{0, 2, 1, 0, 3, 2}, 0);
    const Navigation::Handle malha = Navigation::add(NavMesh::bake(rua, {.cellSize = 0.6f}));

    const Ref<SceneObject> carro = SceneObject::create("Carro");
    carro->transform()->setPosition({0, 0.75f, 0});
    const Ref<RigidBody> corpo = carro->add<RigidBody>();
    corpo->setUsesGravity(false);
    corpo->setMass(1400);
    // With no gravity, no rotation and a fixed height the car can only slide, so a touch from a
    // bike cannot tip or turn it and spoil the measured gap.
    corpo->setFrozen(Freeze::RotationX | Freeze::RotationY | Freeze::RotationZ | Freeze::PositionY);
    const Ref<BoxCollider> caixa = carro->add<BoxCollider>();
    caixa->setSize({1.9f, 1.4f, 4.4f});
    const Ref<SceneObject> jogador = SceneObject::create("Jogador");
    jogador->setTag("Player");
    jogador->transform()->setParent(carro->transform());
    // The target sits 0.4 m left of the car's middle. Riding beside him and not beside the car
    // would bring the left bike too close.
    jogador->transform()->setLocalPosition({-0.4f, 0, 0.1f});

    const Vec3 velocidade{0, 0, 16};
    corpo->setVelocity(velocidade);
    ASSERT_EQ(MontagemDaMotoPolicial::DuplaNaPerseguicao({0, 0, -25}, Quat::identity(), jogador, "teste", 10), 2);
    float menorFolga = 1000;
    for (int i = 0; i < 60 * 14; ++i) {
        // The velocity is set again before each frame, so contact cannot slow the car and the
        // bikes chase a steady 16 m/s.
        corpo->setVelocity(velocidade);
        frame();
        // The bikes start 25 m behind, so four seconds are left for catching up before the gap
        // counts.
        if (i < 60 * 4) continue;
        for (const Ref<MotoDaPolicia>& moto : MotoDaPolicia::Todas()) {
            const Vec3 p = moto->transform()->position() + Vec3::up() * 0.6f;
            // The gap runs from the nearest point of the car's box to the bike's middle line, less
            // half the bike's width.
            menorFolga = math::min(menorFolga, distance(caixa->closestPoint(p), p) - moto->meiaLargura);
        }
    }
    EXPECT_GT(menorFolga, 0.8f) << "a bike rode into the car's flank";
    const Vec3 meio = carro->transform()->position();
    for (const Ref<MotoDaPolicia>& moto : MotoDaPolicia::Todas()) {
        SCOPED_TRACE(moto->LadoNaDupla);
        const Vec3 p = moto->transform()->position();
        // The leader holds the baton in his right hand, so rides on the car's left; the wing on its right.
        const float lado = moto->LadoNaDupla == 0 ? -1 : 1;
        // Multiplying by the side makes the distance positive for both bikes. The terms are half
        // the car's width, half the bike's, and 0.4 m of air between them.
        EXPECT_GT((p.x - meio.x) * lado, 0.95f + moto->meiaLargura + 0.4f);
        EXPECT_LT(math::abs(p.z - meio.z), 6) << "beside the car, not left behind";
    }
    // The mesh was added to the shared navigation by handle and is taken out again by the same
    // handle.
    Navigation::remove(malha);
}

} // namespace
