/*
 * Checks the camera that films the player from a police car chasing him. EntrarSegurando looks for
 * a suitable chase car, puts its own camera on the screen and empties the main camera's layer
 * mask; Trocar, Sair, getting off the bike or having no car left gives the screen back. The camera
 * is reached through static calls on one shared instance, and each test runs a frame after placing
 * cars before asking to enter.
 */
#include "game/bike/rider/RidingYard.h"

#include "content/policecar/PoliceCars.h"
#include "engine/render/Camera.h"
#include "game/boot/Pausa.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"

namespace ZavivuvAzuv {
namespace {

/// The player on a bike in the yard, with chase cars placed by each test.
class RideAlong : public RidingYard {
protected:
    RideAlong() {
        getOn();
        // Kinematic, so the bike does not roll or fall and the distances to the placed cars hold.
        bike->get<RigidBody>()->setKinematic(true);
    }

    // The heading is in degrees: 0 faces +z, towards the player from behind, and 180 faces away.
    // The body is made kinematic so physics does not move the car from its spot.
    static Ref<PoliceChaseForKqoVehicleAI> viatura(Vec3 onde, float rumo = 0) {
        const Ref<SceneObject> carro =
            clone(Resources::loadTemplate(content::kChaseCar).get(), onde, Quat::euler(0, rumo, 0));
        const Ref<PoliceChaseForKqoVehicleAI> unidade = carro->get<PoliceChaseForKqoVehicleAI>();
        carro->get<RigidBody>()->setKinematic(true);
        return unidade;
    }
};

TEST_F(RideAlong, NeedsAChaseCarNearThatHasHimAhead) {
    ASSERT_TRUE(CameraDaViatura::Instancia());
    EXPECT_FALSE(CameraDaViatura::EntrarSegurando()) << "no car at all";
    // Each car fails a single condition: the first faces him but is 45 m off, the second is only
    // 15 m off but turned away.
    viatura({0, 0.5f, -45});
    viatura({0, 0.5f, -15}, 180);
    frame();
    EXPECT_FALSE(CameraDaViatura::EntrarSegurando()) << "45 m away, or facing away";
    EXPECT_FALSE(CameraDaViatura::Ativa());
    EXPECT_FALSE(CameraDaViatura::Trocar()) << "a short press cycles the bike's own cameras";
    EXPECT_EQ(CameraDaViatura::DaTela(), Camera::main());

    // This spot is accepted in the next test, so only the pause can explain the refusal.
    viatura({1, 0.5f, -14});
    frame();
    KelsaControles::Pausa::Pausar();
    EXPECT_FALSE(CameraDaViatura::EntrarSegurando()) << "paused";
    KelsaControles::Pausa::Despausar();
}

TEST_F(RideAlong, FilmsHimOverTheRoofOfTheCarBehindAndGivesTheScreenBack) {
    const Ref<PoliceChaseForKqoVehicleAI> atras = viatura({1, 0.5f, -14});
    frame();
    const Ref<Camera> principal = Camera::main();
    // Saved before entering, because the mask reads 0 while the police camera is on and the old
    // value must come back.
    const LayerMask camadas = principal->layerMask;
    ASSERT_TRUE(CameraDaViatura::EntrarSegurando());
    EXPECT_TRUE(CameraDaViatura::Ativa());
    const Ref<Camera> camera = CameraDaViatura::CameraNaTela();
    ASSERT_TRUE(camera);
    EXPECT_EQ(CameraDaViatura::DaTela(), camera);
    EXPECT_EQ(CameraDaViatura::Instancia()->Viatura(), atras);
    EXPECT_EQ(principal->layerMask, 0u) << "the main camera is silenced";
    EXPECT_NEAR(camera->fieldOfView, 58, 1e-3f);
    frame(10);
    // Behind the car's rear bumper, above its roof, looking forward and down at him.
    const Vec3 local = atras->transform()->inverseTransformPoint(camera->transform()->position());
    // Measured in the car's own space, where -z is behind it, so the limits do not depend on where
    // the car stands.
    EXPECT_LT(local.z, -4);
    EXPECT_GT(local.y, 1.6f);
    EXPECT_GT(camera->transform()->forward().z, 0.8f);
    EXPECT_LT(camera->transform()->forward().y, 0);

    EXPECT_FALSE(CameraDaViatura::EntrarSegurando()) << "already in use";
    // True means the press was used up by leaving; while the camera is off the same call returns
    // false and leaves the press to the bike.
    EXPECT_TRUE(CameraDaViatura::Trocar());
    EXPECT_FALSE(CameraDaViatura::Ativa());
    EXPECT_FALSE(CameraDaViatura::CameraNaTela());
    EXPECT_EQ(principal->layerMask, camadas);
    EXPECT_EQ(CameraDaViatura::DaTela(), principal);
}

TEST_F(RideAlong, SwitchesCarWhenTheFollowedOneIsRespawnedFarAndLeavesWithNoneLeft) {
    const Ref<PoliceChaseForKqoVehicleAI> a = viatura({1, 0.5f, -14});
    const Ref<PoliceChaseForKqoVehicleAI> b = viatura({-3, 0.5f, -22});
    frame();
    ASSERT_TRUE(CameraDaViatura::EntrarSegurando());
    EXPECT_EQ(CameraDaViatura::Instancia()->Viatura(), a);
    // The car still exists but is now far beyond the 45 m refused earlier, so the follower has to
    // notice the distance, not a lost reference.
    a->transform()->setPosition({0, 0.5f, -200});
    frame();
    EXPECT_EQ(CameraDaViatura::Instancia()->Viatura(), b) << "the jump is seen in the same frame";
    // Only the car 200 m away remains, too far to take over, so the camera must switch itself off.
    destroyNow(b->object().get());
    frame();
    EXPECT_FALSE(CameraDaViatura::Ativa());
}

TEST_F(RideAlong, LeavesWhenHeGetsOffOrPhotoModeOpens) {
    viatura({1, 0.5f, -14});
    frame();
    ASSERT_TRUE(CameraDaViatura::EntrarSegurando());
    CameraDaViatura::Sair("drone", true);
    EXPECT_FALSE(CameraDaViatura::Ativa());
    // Entering again at once, with the same car and no frame between, shows that Sair leaves
    // nothing blocking the next entry.
    ASSERT_TRUE(CameraDaViatura::EntrarSegurando());
    tap(Key::F);
    // Getting off may take several frames, so the test steps on until the camera lets go and fails
    // if the limit runs out.
    ASSERT_TRUE(runUntil([] { return !CameraDaViatura::Ativa(); }, 3));
}

} // namespace
} // namespace ZavivuvAzuv
