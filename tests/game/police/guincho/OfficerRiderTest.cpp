/*
 * Drives an officer on and off a motorcycle and in and out of a car, then walks the player under
 * escort. The fixture builds the yard and its actors; a rider test creates a PilotoDoGuincho and
 * steps frames while its state goes from Livre through Montando to Montado and back. The player's
 * object supplies the clips, so passing it or null chooses between the clip route and a timed one
 * on the bike, while the car refuses to go without them. Seated poses are judged by comparing the
 * officer's bones with the bike's doll or the car's hand target.
 */
#include "game/police/blitz/policial/AndarComOPolicial.h"
#include "game/police/blitz/policial/MoldesDaBlitz.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/guincho/piloto/PilotoDoGuincho.h"

#include "content/bikes/BikeTemplates.h"
#include "content/player/Player.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "support/GameTest.h"

namespace {

using Estado = KelsaGuincho::PilotoDoGuincho::Estado;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBlitz::MoldesDaBlitz;
using KelsaBlitz::PolicialDaBlitz;
using KelsaCarIntegration::VektDriveSource;
using KelsaGuincho::AndarComOPolicial;
using KelsaGuincho::PilotoDoGuincho;

/// A flat yard with the player, a parked bike at the origin facing +z, a car beside it and an officer.
class OfficerRiderTest : public GameTest {
protected:
    OfficerRiderTest() {
        startInEmptyCity([this] {
            const Ref<SceneObject> chao = SceneObject::create("Chao");
            // The box is 2 m high and centred at y -1, so its top is at y 0, the height the
            // landing checks expect.
            chao->transform()->setPosition({0, -1, 0});
            chao->add<BoxCollider>()->setSize({400, 2, 400});
            player = content::addPlayer(nullptr, {{-20, 0, -20}})->get<onfoot::CharacterMotor>();
        });
        bike = clone(Resources::loadTemplate(content::bikeTemplatePath("Vevir")), Vec3(), Quat())
                   ->get<LqmBikeDriveSource>();
        // Inactive children are searched too, so the drive source is found even if its object is
        // switched off.
        car = clone(Resources::loadTemplate("Veiculos/vizoduvo"), Vec3(8, 0, 0), Quat())
                  ->getInChildren<VektDriveSource>(Inactive::Include);
        moldes = std::make_unique<MoldesDaBlitz>(SceneObject::create("Dono"));
        moldes->GarantirClipes();
        policial = moldes->NovoPolicial({-2, 0, -2}, Quat::identity(), nullptr)->add<PolicialDaBlitz>();
        // Iniciar receives a bare pointer, so the fixture holds moldes for the whole test.
        policial->Iniciar(moldes.get(), PolicialDaBlitz::Papel::Vigia, {-2, 0, -2}, 0);
        run(1);
    }
    // The body runs before the members are released, so moldes is still there to be told to clean
    // up.
    ~OfficerRiderTest() override { moldes->Destruir(); }

    // Criar reports a refusal by a null result and a text in motivo, so both are checked here.
    // Without clips the rider is still created, but logs a warning that the tests take from the
    // log.
    Ref<PilotoDoGuincho> rider(bool withClips = true) {
        std::string motivo;
        const Ref<PilotoDoGuincho> piloto =
            PilotoDoGuincho::Criar(policial, bike, withClips ? player->object() : nullptr, motivo);
        EXPECT_TRUE(piloto) << motivo;
        EXPECT_EQ(motivo, "");
        return piloto;
    }

    Vec3 hips() const { return policial->Animador()->bone(HumanBone::Hips)->position(); }
    // The bike's own procedural rider is the reference pose: the officer counts as seated when his
    // bones are within 3 cm of these.
    Vec3 dollBone(HumanBone bone) const { return bike->PilotoProcedural()->bone(bone)->position(); }
    Vec3 officerBone(HumanBone bone) const { return policial->Animador()->bone(bone)->position(); }

    // Gives up after the given time and returns false, so an ASSERT around it ends the test
    // instead of letting later checks run in the wrong state.
    bool reaches(const Ref<PilotoDoGuincho>& piloto, Estado estado, double seconds) {
        return runUntil([&] { return piloto->Atual() == estado; }, seconds);
    }

    Ref<onfoot::CharacterMotor> player;
    Ref<LqmBikeDriveSource> bike;
    Ref<VektDriveSource> car;
    std::unique_ptr<MoldesDaBlitz> moldes;
    Ref<PolicialDaBlitz> policial;
};

TEST_F(OfficerRiderTest, WithThePlayersClipsHeMountsFromTheLeftSitsOnTheDollAndGetsOff) {
    const Ref<PilotoDoGuincho> piloto = rider();
    Vec3 lugar;
    EXPECT_FALSE(piloto->LugarDeMontar(1, lugar)) << "the clips serve the left side only";
    ASSERT_TRUE(piloto->LugarDeMontar(-1, lugar));
    // The bike stands at the origin facing +z, so its left side is negative x.
    EXPECT_LT(lugar.x, -0.15f);
    EXPECT_GT(piloto->QuadrilFimDaMontada().x, 0.2f);
    // The clip has to start from the place and heading the rider gives. The place is dropped to
    // the ground, and atan2 of x over z makes a yaw of the direction: (1, 0) gives 90 degrees.
    policial->PorEm(lugar.withY(0), math::atan2Deg(piloto->FrenteDeMontar().x, piloto->FrenteDeMontar().z));
    piloto->Desmontar({}, 0);
    EXPECT_EQ(piloto->Atual(), Estado::Livre) << "nothing to get off";

    piloto->Montar(-1);
    EXPECT_TRUE(piloto->ComClipe());
    EXPECT_TRUE(policial->Montado());
    ASSERT_TRUE(reaches(piloto, Estado::Montado, 3));
    // Asking again while seated must not restart the mount.
    piloto->Montar(-1);
    EXPECT_EQ(piloto->Atual(), Estado::Montado);
    run(0.5);
    EXPECT_TRUE(isNear(hips(), dollBone(HumanBone::Hips), 0.03f));
    EXPECT_TRUE(isNear(officerBone(HumanBone::LeftHand), dollBone(HumanBone::LeftHand), 0.03f));
    EXPECT_TRUE(isNear(officerBone(HumanBone::RightHand), dollBone(HumanBone::RightHand), 0.03f));
    EXPECT_EQ(piloto->Pulos(), 0);

    // Yaw 270 faces -x, so he steps off to the left with his back to the bike.
    piloto->Desmontar({-1.2f, 0, 0}, 270);
    ASSERT_TRUE(reaches(piloto, Estado::Livre, 3));
    EXPECT_FALSE(policial->Montado());
    EXPECT_LT(hips().x, -0.15f) << "off on the left";
    EXPECT_NEAR(policial->transform()->position().y, 0, 0.05f);
    EXPECT_EQ(piloto->Pulos(), 0) << "no jump in a frame";
    piloto->Encerrar();
}

TEST_F(OfficerRiderTest, WithoutThePlayersClipsEachWayTakesOneAndAHalfSeconds) {
    const Ref<PilotoDoGuincho> piloto = rider(false);
    EXPECT_EQ(takeLog(LogLevel::Warning, "AS_Mount_Left/AS_Dismount_Left"), 1);
    Vec3 lugar;
    EXPECT_FALSE(piloto->LugarDeMontar(-1, lugar));
    // No place is offered without clips, so the test picks one: 0.8 m to the right, with yaw 270
    // turning him towards the bike.
    policial->PorEm({0.8f, 0, -0.3f}, 270);
    piloto->Montar(1);
    EXPECT_FALSE(piloto->ComClipe());
    // The mount takes 1.5 s, so 1.45 falls just short of the end and a further 0.1 goes just past
    // it.
    run(1.45);
    EXPECT_EQ(piloto->Atual(), Estado::Montando);
    run(0.1);
    EXPECT_EQ(piloto->Atual(), Estado::Montado);
    EXPECT_TRUE(isNear(hips(), dollBone(HumanBone::Hips), 0.03f));

    piloto->Desmontar({0.9f, 0, 0}, 90);
    // Half of 1.5 s should read as progress 0.5; the 0.8 s that follow bring the total to 1.55,
    // past the end.
    run(0.75);
    EXPECT_NEAR(piloto->Progresso(), 0.5f, 0.03f);
    run(0.8);
    EXPECT_EQ(piloto->Atual(), Estado::Livre);
    EXPECT_TRUE(isNear(policial->transform()->position(), {0.9f, 0, 0}, 0.02f));
    piloto->Encerrar();
}

TEST_F(OfficerRiderTest, LosingTheOfficerWhileSeatedReleasesOnceAndSwitchesOffWhenStraightened) {
    const Ref<PilotoDoGuincho> piloto = rider(false);
    // Clears the warning about the missing clips, so that the later counts see only what losing
    // the officer causes.
    takeLog(LogLevel::Warning);
    piloto->Montar(-1);
    ASSERT_TRUE(reaches(piloto, Estado::Montado, 2));
    destroy(policial->object().get());
    run(0.1);
    EXPECT_EQ(takeLog(LogLevel::Warning, "sumiram com ele montado"), 1);
    EXPECT_EQ(piloto->Atual(), Estado::Livre);
    EXPECT_FALSE(piloto->Ativo());
    // The rider is already Livre and no longer Ativo, but the component keeps running for a moment
    // and disables itself within the next half second.
    EXPECT_TRUE(piloto->enabled());
    run(0.5);
    EXPECT_FALSE(piloto->enabled());
    EXPECT_EQ(takeLog(LogLevel::Warning), 0);
    piloto->Encerrar();
}

TEST_F(OfficerRiderTest, HeGetsIntoTheCarSitsAtTheWheelAndGetsOutWithTheDoorShut) {
    std::string motivo;
    car->m_VolanteAEsquerda = false;
    EXPECT_FALSE(PilotoDoGuincho::CriarNoCarro(policial, car, player->object(), motivo));
    EXPECT_EQ(motivo, "volante a direita (o clipe de entrar e da porta esquerda)");
    // Put back before the next call, so that only the missing clips can cause the second refusal.
    car->m_VolanteAEsquerda = true;
    EXPECT_FALSE(PilotoDoGuincho::CriarNoCarro(policial, car, nullptr, motivo));
    EXPECT_EQ(motivo, "sem os clipes do jogador (EnterSkyCar/ExitSkyCar)");

    const Ref<PilotoDoGuincho> piloto = PilotoDoGuincho::CriarNoCarro(policial, car, player->object(), motivo);
    ASSERT_TRUE(piloto) << motivo;
    EXPECT_TRUE(piloto->NoCarro());
    Vec3 lugar;
    EXPECT_FALSE(piloto->LugarDeMontar(1, lugar));
    ASSERT_TRUE(piloto->LugarDeMontar(-1, lugar));
    // The expected offsets are for a body of scale 1, so they are multiplied by the officer's own
    // scale: at 1 he stands 1.2368 m to the left of the seat and 0.8881 m behind it.
    const float escala = policial->Animador()->humanScale() * policial->transform()->worldScale().y;
    const Vec3 banco = car->DriverLocation()->position();
    EXPECT_NEAR(lugar.z - banco.z, -0.8881f * escala, 0.01f);
    EXPECT_NEAR(lugar.x - banco.x, -1.2368f * escala, 0.01f);
    EXPECT_LE(std::abs(piloto->AjusteDoBanco()), 0.15f);

    // Yaw 90 faces +x, towards the car from its left side.
    policial->PorEm(lugar.withY(0), 90);
    piloto->Montar(-1);
    ASSERT_EQ(piloto->Atual(), Estado::Montando);
    ASSERT_TRUE(reaches(piloto, Estado::Montado, 6));
    run(0.5);
    // The seat adjustment is added to the expected height, since he sits that much above or below
    // the driver's anchor.
    EXPECT_TRUE(isNear(policial->transform()->position(), banco + Vec3::up() * piloto->AjusteDoBanco(), 0.01f));
    EXPECT_TRUE(isNear(officerBone(HumanBone::LeftHand), car->AlvoDaMaoEsquerda()->position(), 0.03f));
    EXPECT_LT(piloto->ErroNoBanco(), 0.3f);

    piloto->Desmontar(lugar.withY(0), 270);
    ASSERT_TRUE(reaches(piloto, Estado::Livre, 6));
    EXPECT_FALSE(policial->Montado());
    EXPECT_LT(policial->transform()->position().x, banco.x - 0.5f) << "out on the left";
    EXPECT_NEAR(policial->transform()->position().y, 0, 0.05f);
    // The component is checked one frame after the state turns Livre.
    frame();
    EXPECT_FALSE(piloto->enabled());
    piloto->Encerrar();
}

// A weak machine draws some twelve frames a second: the clips' swing out of the seat is no jump there, while a real
// one still is at sixty.
TEST_F(OfficerRiderTest, OnAndOffAtTwelveFramesASecondIsNoJumpWhereAStepOfThirtyCentimetresIs) {
    const double slow = 1.0 / 12;
    const auto frames = [](const Ref<PilotoDoGuincho>& piloto, Estado estado, double dt) {
        // The limit is 8 s of game time whatever the step, about 96 frames at a twelfth of a
        // second, so a rider that gets stuck fails the test instead of hanging it.
        for (int i = 0; i < int(8 / dt) && piloto->Atual() != estado; ++i) frame(1, dt);
        return piloto->Atual() == estado;
    };
    const Ref<PilotoDoGuincho> naMoto = rider();
    Vec3 lugar;
    ASSERT_TRUE(naMoto->LugarDeMontar(-1, lugar));
    policial->PorEm(lugar.withY(0), math::atan2Deg(naMoto->FrenteDeMontar().x, naMoto->FrenteDeMontar().z));
    naMoto->Montar(-1);
    ASSERT_TRUE(frames(naMoto, Estado::Montado, slow));
    naMoto->Desmontar({-1.2f, 0, 0}, 270);
    ASSERT_TRUE(frames(naMoto, Estado::Livre, slow));
    EXPECT_EQ(naMoto->Pulos(), 0) << "off the bike";
    // The first rider is closed and a frame passes before the same officer is given to a second
    // one.
    naMoto->Encerrar();
    frame();

    std::string motivo;
    const Ref<PilotoDoGuincho> piloto = PilotoDoGuincho::CriarNoCarro(policial, car, player->object(), motivo);
    ASSERT_TRUE(piloto) << motivo;
    ASSERT_TRUE(piloto->LugarDeMontar(-1, lugar));
    policial->PorEm(lugar.withY(0), 90);
    piloto->Montar(-1);
    ASSERT_TRUE(frames(piloto, Estado::Montado, slow));
    piloto->Desmontar(lugar.withY(0), 270);
    ASSERT_TRUE(frames(piloto, Estado::Livre, slow));
    EXPECT_EQ(piloto->Pulos(), 0) << "out of the car";
    EXPECT_EQ(takeLog(LogLevel::Warning, "PULOU"), 0);

    policial->PorEm(lugar.withY(0), 90);
    piloto->Montar(-1);
    ASSERT_TRUE(reaches(piloto, Estado::Montado, 8));
    piloto->Desmontar(lugar.withY(0), 270);
    frame(3);
    // The officer is pushed from outside between two frames at the normal rate, so the next frame
    // sees a 30 cm step the clip didn't make. It must be counted once, and getting out must still
    // finish.
    policial->transform()->setPosition(policial->transform()->position() + Vec3(0.3f, 0, 0));
    frame();
    EXPECT_EQ(piloto->Pulos(), 1);
    EXPECT_EQ(takeLog(LogLevel::Warning, "PULOU 30 cm num quadro (Desmontando"), 1);
    ASSERT_TRUE(reaches(piloto, Estado::Livre, 6));
    piloto->Encerrar();
}

TEST_F(OfficerRiderTest, TheEscortWalkTurnsFirstThenWalksAndGivesThePlayerBack) {
    const Ref<Animator> anim = KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(player->object().get());
    EXPECT_FALSE(AndarComOPolicial::Ligar(player, anim, policial->ClipeParado(), nullptr));
    EXPECT_EQ(takeLog(LogLevel::Warning, "(sem os clipes do policial)"), 1);

    // Switched on first, so that both the takeover, which turns it off, and the return, which
    // restores it, can be seen.
    player->rootMotionMoves = true;
    std::unique_ptr<AndarComOPolicial> escolta =
        AndarComOPolicial::Ligar(player, anim, policial->ClipeParado(), policial->ClipeAndando());
    ASSERT_TRUE(escolta);
    EXPECT_FALSE(player->rootMotionMoves);
    player->place({-20, 0, -20}, Quat::identity());
    // The target is 6 m straight behind the player, who faces +z, so he needs a half turn before
    // walking and another to end on the identity heading.
    escolta->IrPara({-20, 0, -26}, Quat::identity(), 0);
    escolta->Passo(0);
    EXPECT_TRUE(isNear(player->transform()->position(), {-20, 0, -20}, 1e-3f)) << "a paused frame";
    for (int i = 0; i < 20; ++i) {
        escolta->Passo(float(kFrame));
        frame();
    }
    EXPECT_LT(distance(player->transform()->position().flat(), Vec3(-20, 0, -20)), 0.01f) << "turning on the spot";
    // The frame limit keeps the loop finite if he never arrives; the check after it then fails.
    for (int i = 0; i < 360 && escolta->Indo(); ++i) {
        escolta->Passo(float(kFrame));
        frame();
    }
    EXPECT_FALSE(escolta->Indo());
    EXPECT_LT(distance(player->transform()->position().flat(), Vec3(-20, 0, -26)), 0.12f);
    EXPECT_GT(player->transform()->forward().z, 0.999f) << "the heading asked for at the end";
    escolta->Desligar();
    EXPECT_TRUE(player->rootMotionMoves);
}

} // namespace
