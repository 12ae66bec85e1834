// The on-foot package's pieces that none of the kit's scenes places, each made as a scene would place it.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/input/ActionSet.h"
#include "engine/input/InputAction.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/kits/kqo/core/ForceRootMotion.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/ui/UIElementToWorldPosition.h"
#include "game/police/cars/CustomGenericVehicle.h"
#include "support/GameTest.h"

namespace {

using namespace KqoTPS;

// Builds each component in an otherwise empty scene and judges it by what it does to its
// neighbours: a flag on the character's brain, a mark's place and its child's active state, or the
// spin of a rigid body. The fixture holds no state, so a test makes all the objects it needs.
// Fields are written first and frames stepped after, because the effects arrive with the updates.
// Each test also checks the opposite condition, so that an effect left on for good fails too.
class KqoUnplacedTest : public GameTest {};

TEST_F(KqoUnplacedTest, AStatesBehaviourTurnsRootMotionOnWhileItsStatePlaysAndOffAsItIsLeft) {
    const Ref<SceneObject> body = SceneObject::create("Corpo");
    const Ref<CharacterBrain::KqoCharacterBrain> brain = body->add<CharacterBrain::KqoCharacterBrain>();
    const Ref<Animator> animator = body->add<Animator>();
    animator->setGraph(
        makeAsset<AnimatorGraph>("estados", std::vector<AnimatorParameter>{},
                                 std::vector<AnimatorLayer>{{"Base", {{.name = "Parado"}, {.name = "Rolando"}}}}));
    const Ref<KqoStateBehaviours> behaviours = body->add<KqoStateBehaviours>();
    behaviours->Entries.push_back({.Layer = 0, .State = "Rolando"});
    behaviours->Entries.push_back({.Layer = 3, .State = "Parado"}); // a layer it has not: never entered
    // Starting from false means that the true read further down can only come from the behaviour's
    // entry for "Rolando".
    brain->RootMotion = false;

    frame(2);
    EXPECT_FALSE(brain->RootMotion) << "its state does not play yet";
    animator->play("Rolando");
    frame(2);
    EXPECT_TRUE(brain->RootMotion);
    animator->play("Parado");
    frame(2);
    EXPECT_FALSE(brain->RootMotion);
    EXPECT_FALSE(brain->RootMotionRotation);

    // Beside no animator it says so and runs nothing.
    SceneObject::create("Sem animador")->add<KqoStateBehaviours>();
    EXPECT_EQ(takeLog(LogLevel::Warning, "have no animator"), 1);
    frame();
}

TEST_F(KqoUnplacedTest, AScreenElementFollowsItsPointAndHidesBehindTheCamera) {
    const Ref<Camera> camera = SceneObject::create("Olho")->add<Camera>();
    const Ref<Canvas> canvas = ui::overlay("Marcas");
    const Ref<UiRect> mark = ui::node(canvas.get(), "Marca");
    // The follower sits on the mark, but what it switches off is this child, so the test reads the
    // child's active state and not the mark's.
    const Ref<SceneObject> tag = ui::node(mark.get(), "Etiqueta")->object();
    const Ref<UI::UIElementToWorldPosition> follow = mark->object()->add<UI::UIElementToWorldPosition>();
    follow->cam = camera;

    follow->WorldPosition = {0, 0, 10};
    frame();
    // Taken before the offset is written: the point and the camera stay the same for the next
    // frame, so the difference in x is the offset's alone.
    const Vec2 ahead = mark->position();
    follow->Offset = {3, 0, 0};
    frame();
    EXPECT_GT(mark->position().x, ahead.x + 10) << "the offset moves it right on the screen";
    EXPECT_TRUE(tag->activeSelf());
    follow->WorldPosition = {0, 0, -10};
    frame();
    EXPECT_FALSE(tag->activeSelf()) << "a point behind the camera hides it rather than mirroring it";
}

TEST_F(KqoUnplacedTest, TheMotorcyclesPartsTurnItInTheAirAndFindTheirBike) {
    using namespace VehicleSystem;
    const Ref<SceneObject> moto = SceneObject::create("Moto");
    const Ref<RigidBody> body = moto->add<RigidBody>();
    body->setUsesGravity(false);
    const Ref<MotorcycleController> bike = moto->add<MotorcycleController>();
    const Ref<SceneObject> crank = SceneObject::create("Pedivela", moto.get());
    const Ref<BikePedal> pedal = crank->add<BikePedal>();
    EXPECT_EQ(pedal->Bike, bike);
    EXPECT_EQ(pedal->FootUpOrientator, moto->transform());
    frame(3);
    EXPECT_EQ(crank->transform()->localRotation(), Quat::identity()) << "no back wheel turns no crank";

    // Its keys turn it about its side axis while it is running in the air (with no wheels it never touches ground),
    // and never while it is off.
    ActionSet actions;
    InputAction& pitch = actions.addValue("Ar", "Vertical").bindAxis("<Keyboard>/s", "<Keyboard>/w");
    const Ref<KqoVehicleAirRotation> air = moto->add<KqoVehicleAirRotation>();
    // Both components share the motorcycle's object, so this switches the whole bike off while the
    // action and the vehicle are filled in. Switching it on again then runs the enabling step with
    // the action already set, which is what enables the action.
    air->object()->setActive(false);
    air->VerticalAction = &pitch;
    air->Vehicle = bike;
    air->object()->setActive(true);
    EXPECT_TRUE(pitch.enabled()) << "switching it on listens to its keys";
    bike->RigidBody = body;
    bike->IsOn = false;
    // The key stays down through both halves, so the engine's state is all that differs between no
    // spin and spin.
    SimulatedInput::key(Key::W, true);
    frame(5);
    EXPECT_LT(body->angularVelocity().length(), 1e-4f);
    bike->IsOn = true;
    frame(5);
    const Vec3 spin = body->angularVelocity();
    SimulatedInput::key(Key::W, false);
    EXPECT_GT(math::abs(spin.x), 0.05f);
    // Sideways spin may reach a twentieth of the pitch at most: with 0.1 about x, y and z together
    // must stay under 0.005.
    EXPECT_LT(math::abs(spin.y) + math::abs(spin.z), math::abs(spin.x) * 0.05f);
    air->setEnabled(false);
    EXPECT_FALSE(pitch.enabled());
}

} // namespace
