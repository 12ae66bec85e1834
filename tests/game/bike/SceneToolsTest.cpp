// The bike package's tools that only a scene of their own places: the bike switcher, its reset buttons, the held
// on-screen button and the collider editor's holder.
#include "TestTrack.h"

#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvent.h"
#include "game/bike/physics/UiButton_Lqm_Pro.h"
#include "game/bike/physics/extras/BikeSwitcher.h"
#include "game/bike/physics/extras/ColliderAdjustmentTool.h"
#include "game/bike/physics/extras/ResetBike.h"

namespace {

using namespace Brivo_Pro;

// Adds nothing to the track; it gives these cases a suite name of their own.
class SceneToolsTest : public TestTrack {};

TEST_F(SceneToolsTest, TheSwitcherKeepsOneBikeAwakeAndResetPutsItBackAtItsStart) {
    spawn();
    const Ref<BrivoBikeController> first = bike;
    // The copy stands 4 m to the side so that the two bikes do not overlap, and both are awake
    // until the switcher takes over.
    const Ref<BrivoBikeController> second =
        clone(first->object().get(), {4, 0, 0}, Quat::identity())->get<BrivoBikeController>();
    const Ref<SceneObject> place = SceneObject::create("Troca");
    // The object stays inactive while its bikes and button are filled in, so the switcher wakes
    // with both in place and can put the second bike to sleep and listen to the button.
    place->setActive(false);
    const Ref<BikeSwitcher> switcher = place->add<BikeSwitcher>();
    switcher->bikes = {first, second};
    switcher->nextBikeButton = SceneObject::create("Proxima")->add<Button>();
    place->setActive(true);
    EXPECT_TRUE(first->object()->activeSelf());
    EXPECT_FALSE(second->object()->activeSelf());

    // Raising the event takes the same path as a tap, through the handler that the switcher
    // attached itself.
    switcher->nextBikeButton->clicked.raise();
    EXPECT_EQ(switcher->GetCurrentBike(), second);
    EXPECT_FALSE(first->object()->activeSelf());
    EXPECT_TRUE(second->object()->activeSelf());
    switcher->SwitchToNextBike();
    EXPECT_EQ(switcher->GetCurrentBike(), first) << "it wraps round";
    // From the first of two bikes, going back wraps to the last, which is the second again.
    switcher->SwitchToPreviousBike();
    EXPECT_EQ(switcher->GetCurrentBike(), second);
    switcher->EnableBike(9);
    EXPECT_FALSE(first->object()->activeSelf()) << "an index out of range is ignored";

    const Ref<ResetBike> reset = SceneObject::create("Reiniciar")->add<ResetBike>();
    reset->bikeSwitcher = switcher;
    // The second bike is the current one and so the one to be reset; it gets some speed so that
    // both velocity and position have something to lose.
    second->bikeReferences.BikeRb->setVelocity({0, 0, 9});
    frame(10);
    ASSERT_GT(second->transform()->localPosition().length(), 0.5f);
    reset->ResetCurrentBike();
    EXPECT_EQ(second->bikeReferences.BikeRb->velocity(), Vec3::zero());
    // The reset goes to a local position of zero, not to the (4, 0, 0) where the copy was made.
    EXPECT_EQ(second->transform()->localPosition(), Vec3::zero());

    // With no bikes at all, switching and resetting do nothing.
    const Ref<BikeSwitcher> empty = SceneObject::create("Vazio")->add<BikeSwitcher>();
    empty->SwitchToNextBike();
    reset->bikeSwitcher = empty;
    reset->ResetCurrentBike();
    reset->UnRagdollBike();
    EXPECT_FALSE(empty->GetCurrentBike());
}

TEST_F(SceneToolsTest, AHeldButtonTellsItsPressAndRelease) {
    const Ref<UiButton_Lqm_Pro> button = SceneObject::create("Segurar")->add<UiButton_Lqm_Pro>();
    // The counters show that one press and one release raise their events once each, while
    // isPressed follows the finger in between.
    int downs = 0, ups = 0;
    button->onButtonDown.add(button, [&] { ++downs; });
    button->onButtonUp.add(button, [&] { ++ups; });
    PointerEvent finger;
    button->onPress(finger);
    EXPECT_TRUE(button->isPressed);
    button->onRelease(finger);
    EXPECT_FALSE(button->isPressed);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // The collider editor only holds what it edits.
    const Ref<ColliderAdjustmentTool> editor = SceneObject::create("Editor")->add<ColliderAdjustmentTool>();
    EXPECT_FALSE(editor->editMode);
    EXPECT_TRUE(editor->childColliders.empty());
}

} // namespace
