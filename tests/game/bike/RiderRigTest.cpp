/*
 * Rides real bikes on the flat track and measures the rider's body and the bike's level of detail.
 * The posture cases compare animated bones with the targets and with the figures RiderPosture
 * works out from a bike's dimensions; the jolt and spring cases read the rig's offsets frame by
 * frame. The detail cases place a camera at set distances, let some frames pass and then look at
 * which meshes are drawn. Since both the spring and the detail level depend on what came before,
 * the order of steps within a case matters.
 */
#include "TestTrack.h"

#include "content/bikes/riding/RiderPosture.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "game/bike/physics/lod/LodDaMoto.h"

namespace {

using namespace Brivo_Pro;

class RiderRigTest : public TestTrack {
protected:
    /// In the space of the bike's model.
    Vec3 joint(HumanBone bone) const {
        // Taking the bone into the model's space removes the bike's own travel and turning, so a
        // joint can be compared with fixed posture figures even at speed or in a wheelie.
        return bike->bikeReferences.BikeModel->inverseTransformPoint(rider->get<Animator>()->bone(bone)->position());
    }

    // Bones and targets are both read in world space, after animation, and may lie up to 3 cm
    // apart; the text tells which phase of the ride failed.
    void expectHandsOnGrips(const char* when) const {
        const Animator& body = *rider->get<Animator>();
        EXPECT_LT(distance(body.bone(HumanBone::LeftHand)->position(), rider->leftHandTarget->position()), 0.03f)
            << when;
        EXPECT_LT(distance(body.bone(HumanBone::RightHand)->position(), rider->rightHandTarget->position()), 0.03f)
            << when;
    }
};

TEST_F(RiderRigTest, OnEveryBikeHeSitsHoldsTheGripsAndReachesPegsAndGround) {
    for (const content::BikeDimensions& size : content::allBikes()) {
        SCOPED_TRACE(size.id);
        const content::RiderPosture posture(size);
        const auto expectRiding = [&](const char* when) {
            expectHandsOnGrips(when);
            EXPECT_TRUE(isNear(joint(HumanBone::RightFoot), posture.ankleOnPeg.position, 0.01f)) << when;
            // The hip joint sits above the seat surface, anywhere from 5 to 13 cm, which leaves
            // room for the body to shift between phases.
            EXPECT_NEAR(joint(HumanBone::Hips).y - size.seat.y, 0.09f, 0.04f) << when;
        };

        spawn(size.id);
        expectHandsOnGrips("stopped");
        EXPECT_NEAR(joint(HumanBone::LeftToes).y, 0.045f, 0.03f);

        launch(8);
        ride(1.5);
        EXPECT_FALSE(rider->FaseRapida());
        expectRiding("slow");
        launch(25);
        hold(Key::D);
        ride(1.5);
        EXPECT_TRUE(rider->FaseRapida());
        expectRiding("leaning");
        hold(Key::D, false);
        // The spawned bike has no fender to write a wheelie ceiling, so the limit is set here by
        // hand.
        bike->externalWheelieLimit = 60;
        hold(Key::LeftShift);
        ride(3);
        expectRiding("in a wheelie");
    }
}

TEST_F(RiderRigTest, TheJoltPeaksAtItsStrengthAndLeavesNothingBehind) {
    spawn();
    ride(2);
    // The rest pose is taken after two more seconds of settling, because both peaks and the final
    // return are measured from it.
    const Vec3 rest = rider->hipTarget_rig->localPosition();
    const Quat spine = rider->spineTipTarget_rig->localRotation();
    rider->Tranco(5);
    float setBack = 0, thrown = 0;
    // The jolt is over within the ride, so its peak has to be caught by sampling frame by frame;
    // the last check then needs the hips back at rest.
    ride(2, [&] {
        setBack = math::max(setBack, distance(rest, rider->hipTarget_rig->localPosition()));
        thrown = math::max(thrown, angle(spine, rider->spineTipTarget_rig->localRotation()));
    });
    EXPECT_NEAR(setBack, 0.03f, 0.001f);
    EXPECT_NEAR(thrown, 8, 0.2f);
    EXPECT_TRUE(isNear(rider->hipTarget_rig->localPosition(), rest));
}

TEST_F(RiderRigTest, TheBodySpringLeansIntoSteadyBrakingButNotASteadyCorner) {
    spawn();
    // With the spring still switched off, a shake must leave no displacement at all.
    rider->MolejoSacudir({0, 0, 0.04f});
    frame(5);
    EXPECT_EQ(rider->MolejoDeslocamento(), Vec3::zero());

    rider->molejoLigado = true;
    launch(30);
    hold(Key::S);
    ride(1.3);
    // The lean is 0.04 m per g of braking: 0.04 * 15 / 9.81 is about 0.061 m. Starting from 30
    // leaves speed in hand, since 1.3 s at 15 m/s² takes off some 19.5.
    EXPECT_NEAR(rider->MolejoDeslocamento().z, 0.04f * 15 / 9.81f, 0.005f);
    hold(Key::S, false);
    hold(Key::W);
    hold(Key::D);
    ride(20);
    EXPECT_NEAR(rider->MolejoDeslocamento().x, 0, 0.005f);
}

// A bike that comes into the world, such as one waiting to be stolen, leaves every later draw of the game as it was.
TEST_F(RiderRigTest, ABikesDetailDrawsNothingFromTheSharedStream) {
    spawn("XRE");
    // This is a copy of the generator's state. If anything drew from the shared stream during the
    // ride, the two next numbers would be out of step.
    Rng antes = Random::generator();
    KelsaLods::LodDaMoto::Por(bike->object());
    ride(0.2);
    EXPECT_EQ(antes.next(), Random::generator().next());
}

TEST_F(RiderRigTest, DetailDropsWithDistanceAndComesBackWithHysteresis) {
    using namespace KelsaLods;
    spawn("XRE");
    const Ref<Camera> camera = SceneObject::create("Camera")->add<Camera>();
    *LodDaMoto::CameraDaProva = camera;
    const Ref<LodDaMoto> lod = LodDaMoto::Por(bike->object());
    const Renderer& body = *bike->bikeReferences.BodyMesh->get<Renderer>();
    const int fullTriangles = body.mesh()->triangleCount();
    ride(4.5);
    // The text names the tables in use and their number of users; once the bike is destroyed it
    // has to read "nenhuma".
    EXPECT_EQ(TabelaDeLods::Seguras(), "XRE x1");

    // The order shows the hysteresis: 13 m gives level 0 on the way out but still 1 on the way
    // back from 17, and 33 m keeps level 2 after 45 until 20 drops it to 1.
    for (const auto& [metres, level] : {std::pair{13, 0}, {17, 1}, {13, 1}, {45, 2}, {33, 2}, {20, 1}, {5, 0}}) {
        camera->transform()->setPosition({metres, 1, 0});
        ride(0.3);
        EXPECT_EQ(lod->Nivel(), level) << metres;
        EXPECT_EQ(body.mesh()->triangleCount() < fullTriangles * 0.7f, level > 0) << metres;
    }

    // At "Médio" the next simpler level casts the full one's shadow; "Alto" casts the full one.
    for (const auto& [quality, casts] : {std::pair{1, true}, {2, false}}) {
        // The camera still stands at 5 m from the loop above, so the full body is drawn and only
        // the shadow's mesh is in question.
        Quality::select(quality);
        ride(0.3);
        const Mesh* casting = body.castingMesh();
        EXPECT_EQ(casting != nullptr, casts) << quality;
        if (casting) {
            EXPECT_LT(casting->triangleCount(), fullTriangles * 0.7f);
        }
    }

    // From as far as the riding camera "Baixo" alone draws the coarse parts, every one of them; nearer, or at the
    // other levels, the full ones.
    const Ref<Renderer> sides = bike->object()->transform()->findDeep("laterais")->get<Renderer>();
    const Asset<Mesh> fullSides = sides->mesh();
    const Ref<Transform> wheel = bike->bikeReferences.RearWheel;
    // Each row starts from the state the last one left: 3 m is reached from 1.5 and stays at level
    // 0, and going on to 4 has to bring the coarse parts back.
    for (const auto& [quality, metres, level] : {std::tuple{0, 4.0f, -1},
                                                 {0, 1.5f, 0},
                                                 {0, 3.0f, 0},
                                                 {0, 4.0f, -1},
                                                 {1, 4.0f, 0},
                                                 {2, 4.0f, 0},
                                                 {0, 17.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << quality << " at " << metres);
        Quality::select(quality);
        camera->transform()->setPosition({metres, 1, 0});
        ride(0.3);
        EXPECT_EQ(lod->Nivel(), level);
        // Level -1 counts as simplified too, hence the test against 0 and not for a positive
        // level.
        EXPECT_EQ(body.mesh()->triangleCount() < fullTriangles * 0.7f, level != 0);
        EXPECT_EQ(sides->mesh() == fullSides, level == 0);
        for (const TabelaDeLods::Entrada& part :
             Resources::load<TabelaDeLods>(TabelaDeLods::PastaDosModelos + std::string("XRE"))->Entradas) {
            // The null check keeps an empty coarse slot from matching a renderer without a mesh.
            // An entry with no coarse mesh therefore fails the rows that expect -1.
            const bool coarse =
                part.Grossa && std::ranges::any_of(bike->getAllInChildren<Renderer>(), [&](const Ref<Renderer>& drawn) {
                    return drawn->mesh() == part.Grossa;
                });
            EXPECT_EQ(coarse, level == -1) << part.Original->name();
        }
    }
    // The coarse wheel still turns with the bike's pace.
    Quality::select(0);
    camera->transform()->setPosition({4, 1, 0});
    ride(0.3);
    const Quat before = wheel->localRotation();
    hold(Key::W);
    ride(1.5);
    hold(Key::W, false);
    EXPECT_TRUE(wheel->get<Renderer>()->mesh()->name().ends_with("_grossa"));
    EXPECT_GT(angle(before, wheel->localRotation()), 10.f);
    destroyNow(bike->object().get());
    EXPECT_EQ(TabelaDeLods::Seguras(), "nenhuma");
}

} // namespace
