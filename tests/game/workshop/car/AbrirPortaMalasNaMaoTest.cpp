/*
 * Checks opening a parked car's trunk on foot: which car is offered to the player, and what
 * pressing the button does. The fixture lays flat ground, adds the player and parks cars; each
 * check moves the player behind a trunk, runs the game for a while and asks for the car in reach.
 * The answer is refreshed as the game runs, so it must not be read straight after a move, a pause
 * or a change to the car.
 */
#include "game/workshop/car/AbrirPortaMalasNaMao.h"
#include "content/player/Player.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/boot/Pausa.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/services/VeiculoDeTrabalho.h"
#include "game/workshop/car/PortaMalas.h"
#include "support/GameTest.h"

namespace {

using KelsaVadarez::AbrirPortaMalasNaMao;
using KelsaVadarez::PortaMalas;

/// Flat ground, the player on foot, and parked saloons facing +z.
class AbrirPortaMalasNaMaoTest : public GameTest {
protected:
    AbrirPortaMalasNaMaoTest() {
        startInEmptyCity([] {
            const Ref<SceneObject> ground = SceneObject::create("Ground");
            // The ground is 1 m thick, so its centre at -0.5 puts the surface at y = 0.
            ground->transform()->setPosition({0, -0.5f, 0});
            ground->add<BoxCollider>()->setSize({400, 1, 400});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose({0, 0, -30}, Quat::identity()));
        });
        frame(2);
    }

    static Ref<Vekt_CarController> park(Vec3 where) {
        const auto original = Resources::loadTemplate("Veiculos/sabre")->get<Vekt_CarController>();
        // Cars are placed by their wheels: the template's first hub ends up 0.6 above the given
        // spot. A hub at 0.4 in the template would lift the car by 0.2.
        const float hub = original->getInChildren<WheelCollider>(Inactive::Include)->transform()->position().y;
        return Vekt::SpawnVkt(original, where + Vec3{0, 0.6f - hub, 0}, {}, false, false, false);
    }
    /// So far behind the car's trunk space, and so far to its side.
    static void standBehind(const Vekt_CarController& car, float behind, float side = 0) {
        const std::shared_ptr<PortaMalas> trunk = PortaMalas::De(&car);
        // The cars face +z, so the rear end of the trunk space is its centre less its half length.
        const float back = trunk->Espaco().center.z - trunk->Espaco().extents.z;
        const Vec3 spot = car.transform()->transformPoint({side, 0, back - behind});
        KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place({spot.x, 0, spot.z}, {});
        run(0.5);
    }
};

TEST_F(AbrirPortaMalasNaMaoTest, OnlyATrunkJustBehindThePlayerIsInReachAndTheNearestWins) {
    // At 1.95 m apart the halfway line is at 0.975. Standing at 0.9 leaves 1.05 to the other car;
    // 1.06 leaves 0.89, so the choice flips.
    const Ref<Vekt_CarController> near = park({0, 0, 0}), other = park({1.95f, 0, 0});
    ASSERT_TRUE(AbrirPortaMalasNaMao::Instancia());
    standBehind(*near, 0.4f, 0.9f);
    EXPECT_EQ(AbrirPortaMalasNaMao::CarroAoAlcance(), near) << "behind both, the hinge that is closer";
    standBehind(*near, 0.4f, 1.06f);
    EXPECT_EQ(AbrirPortaMalasNaMao::CarroAoAlcance(), other);
    // The second car has to go, or it would be the one offered when the player steps 1.6 m aside.
    destroyNow(other->object().get());
    standBehind(*near, 0.9f);
    EXPECT_EQ(AbrirPortaMalasNaMao::CarroAoAlcance(), near);
    standBehind(*near, 0.9f, 1.6f);
    EXPECT_FALSE(AbrirPortaMalasNaMao::CarroAoAlcance()) << "beside the car, past its trunk's width and 0.6 m";

    standBehind(*near, 0.9f);
    AbrirPortaMalasNaMao::Instancia()->Apertar();
    run(0.7);
    EXPECT_TRUE(PortaMalas::De(near.get())->Aberta());
    EXPECT_FLOAT_EQ(PortaMalas::De(near.get())->Progresso(), 1);
    EXPECT_EQ(takeLog(LogLevel::Info, "[PortaMalas] abrindo o porta-malas do sabre pelo botao do HUD."), 1);

    KelsaControles::Pausa::Pausar();
    run(0.5);
    EXPECT_FALSE(AbrirPortaMalasNaMao::CarroAoAlcance()) << "never while paused";
    KelsaControles::Pausa::Despausar();
    run(0.5);
    // The trunk is open by now and the car is still offered, so the pause alone had hidden it.
    EXPECT_EQ(AbrirPortaMalasNaMao::CarroAoAlcance(), near);

    near->object()->add<KelsaTrabalhos::VeiculoDeTrabalho>();
    run(0.5);
    EXPECT_NE(AbrirPortaMalasNaMao::CarroAoAlcance(), near) << "a work vehicle never offers it";
}

} // namespace
