/*
 * Loads the car's template and its scene and checks them from the wiring up to the driving. The
 * first test reads the template's parts and compares them with the layout they were built from.
 * The others load the scene and run frames until the car has lapped or skidded, then judge what
 * happened on the way. The scene test ends by going back to the menu, to see that the template is
 * let go.
 */
#include "content/kits/DravoCar.h"
#include "content/kits/KitScenes.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Cenas.h"
#include "game/kits/dravo/AiCarContrtoller.h"
#include "game/kits/dravo/ReverseWhenStuck.h"
#include "game/kits/dravo/Sensors.h"
#include "game/kits/dravo/SkidMarksAi.h"
#include "game/kits/dravo/WaypointCircuit.h"
#include "support/GameTest.h"

namespace {

using namespace Dravo;

class KitCarSceneTest : public GameTest {};

TEST_F(KitCarSceneTest, TheCarCarriesWhatItsControllerDrivesItBy) {
    const Ref<SceneObject> car = Resources::loadTemplate(content::kDravoCar);
    ASSERT_TRUE(car);
    const Ref<AiCarContrtoller> controller = car->get<AiCarContrtoller>();
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->groundCheck && controller->fricAt && controller->CenterOfMass);
    EXPECT_TRUE(controller->TargetTransform);
    // Controller and tracker must share one transform; with two, the car would steer for a point
    // other than the tracker's.
    EXPECT_EQ(controller->TargetTransform, car->get<WaypointProgressTracker>()->target);
    EXPECT_GT(car->get<RigidBody>()->mass(), 0);
    for (const Curve* curve : {&controller->frictionCurve, &controller->accelerationCurve, &controller->ReverseCurve,
                               &controller->turnCurve, &controller->driftCurve, &controller->engineCurve})
        EXPECT_GE(curve->size(), 2);
    EXPECT_EQ(controller->TireMeshes.size(), 4u);
    EXPECT_EQ(controller->TurnTires.size(), 2u);
    ASSERT_EQ(controller->engineSounds.size(), 2u);
    EXPECT_TRUE(controller->engineSounds[0]->clip() && controller->engineSounds[1]->clip());
    EXPECT_GE(controller->sensorScript->sensorArray.size(), 2u);
    // Inactive children count too, since a skid mark may be switched off while its tyre grips.
    EXPECT_EQ(car->getAllInChildren<SkidMarksAi>(Inactive::Include).size(), 4u);

    // Four sphere wheels on sprung joints to the body, where the layout put them.
    const Ref<ReferencesAI> references = car->get<ReferencesAI>();
    const Ref<VehicleEditorAI> layout = car->get<VehicleEditorAI>();
    for (const Ref<Transform>& wheel :
         {references->wheelFL, references->wheelFR, references->wheelRL, references->wheelRR}) {
        ASSERT_TRUE(wheel);
        EXPECT_FLOAT_EQ(wheel->get<SphereCollider>()->radius(), layout->wheelRadious);
        const Ref<Joint> joint = wheel->get<Joint>();
        EXPECT_EQ(joint->connectedBody(), car->get<RigidBody>());
        EXPECT_FLOAT_EQ(joint->settings()[JointAxis::Y].drive.spring, layout->SuspentionForce);
    }
    // A negative wheelYPosition lengthens the ray: radius 0.4, DeltaRayLength 0.1 and position
    // -0.2 give 0.7.
    EXPECT_FLOAT_EQ(controller->maxRayLength, layout->wheelRadious + layout->DeltaRayLength - layout->wheelYPosition);
}

TEST_F(KitCarSceneTest, TheSceneIsNoCityItsCarLapsAndLeavingLetsTheCarGo) {
    Startup::run(KelsaBoot::k_CenaDoMenu);
    frame();
    EXPECT_EQ(content::kitScenePath("KitCar"), content::kitScene::kCar);
    // An unknown name gives an empty path, not an error.
    EXPECT_EQ(content::kitScenePath("Nada"), "");
    Scenes::loadNow(content::kitScene::kCar);
    frame();
    EXPECT_FALSE(KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active()));
    // Held through the scene change to watch the template: the reference does not keep it alive,
    // and reads as false once it is gone.
    const Ref<SceneObject> built = Resources::loadTemplate(content::kDravoCar);
    const Ref<WaypointProgressTracker> tracker = Find::first<WaypointProgressTracker>();
    ASSERT_TRUE(tracker && tracker->circuit);
    const Ref<ReverseWhenStuck> reverse = tracker->get<ReverseWhenStuck>();
    // The scene sets what the kit's defaults leave at never.
    EXPECT_GT(reverse->minVelocityToReverse, 0);
    EXPECT_GT(reverse->reverseTime, 0);

    // Reversing is a passing state, so it is latched at each poll; read after the lap it would
    // most likely be false again.
    bool reversed = false;
    ASSERT_TRUE(runUntil(
        [&] {
            reversed = reversed || reverse->TakingReverse;
            // The last entry of distances serves as the length of the lap, so passing it means the
            // car has gone round once.
            return tracker->progressDistance > tracker->circuit->distances.back();
        },
        60));
    EXPECT_TRUE(reversed) << "the bay at the far hairpin caught it";

    Scenes::loadNow(KelsaBoot::k_CenaDoMenu);
    // The template is checked a few frames after the load, which leaves time for the release.
    frame(3);
    EXPECT_FALSE(built) << "the car's template went with the scene";
}

TEST_F(KitCarSceneTest, ItsTyreSmokeRisesOffTheRoadRatherThanCuttingIntoIt) {
    Scenes::loadNow(content::kitScene::kCar);
    frame();
    const Ref<AiCarContrtoller> car = Find::first<AiCarContrtoller>();
    ASSERT_TRUE(car);
    const auto smokes = car->getAllInChildren<ParticleSystem>();
    ASSERT_EQ(smokes.size(), 4u);
    const auto puffs = [&] {
        int count = 0;
        for (const Ref<ParticleSystem>& smoke : smokes) count += smoke->particleCount();
        return count;
    };
    // Waits for a real skid first, because the sampling below would otherwise look at empty
    // systems.
    ASSERT_TRUE(runUntil([&] { return puffs() > 20; }, 40)) << "it skids through the hairpins";
    // A puff seen whose lower half lies under the road shows the road's straight edge across it, and one that meets
    // the road thins out over the ground found under the tyre that threw it.
    int seen = 0, cut = 0, settled = 0;
    // A puff is counted again on each frame it lives through, so the totals are sightings, not
    // puffs.
    for (int i = 0; i < 60; ++i) {
        frame();
        for (const Ref<ParticleSystem>& smoke : smokes)
            for (const Particle& puff : smoke->particles()) {
                const float life = puff.age / puff.lifetime;
                // Puffs fainter than a fifth are skipped, as an edge across them would hardly
                // show.
                if (smoke->colorOverLife && smoke->colorOverLife->evaluate(life).a < 0.2f) continue;
                const float size = smoke->sizeOverLife ? puff.size * smoke->sizeOverLife->evaluate(life) : puff.size;
                ++seen;
                // Taking the road as height 0, a puff of size 1 reaches 0.5 below its centre. With
                // the centre under 0.25, more than half of its lower half is below the road.
                if (puff.position.y < size * 0.25f) ++cut;
                if (smoke->softGround > 0 && math::abs(puff.ground) < 0.05f) ++settled;
            }
    }
    ASSERT_GT(seen, 100);
    // Integer division: 105 sightings give a limit of 10, so at most 9 may be cut.
    EXPECT_LT(cut, seen / 10);
    // No exception is allowed here, for one ray that hits the wheel or the body would record a
    // ground height above the road.
    EXPECT_EQ(settled, seen) << "the road under the tyre, not the car's own wheel or body";
}

} // namespace
