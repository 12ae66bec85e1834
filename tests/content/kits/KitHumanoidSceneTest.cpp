/*
 * Checks the humanoid kit from three sides: the character's template on its own, with the parts,
 * bone bodies and animator names that the tests expect of it; the kit's scene, entered from the
 * menu and left again; and the camera when he stands with his back to a wall. The first test reads
 * the template without entering a scene, while the other two load it and let two frames pass
 * before they look for its components. Leaving is judged by handles taken while the scene stood,
 * which must turn empty once it has gone.
 */
#include "content/kits/KitScenes.h"
#include "content/kits/PelvraContent.h"
#include "engine/animation/Animator.h"
#include "engine/input/Mouse.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/TemplateUse.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Cenas.h"
#include "game/kits/pelvra/AnimatorIds.h"
#include "game/kits/pelvra/CameraCore.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidRagdoll.h"
#include "game/kits/pelvra/ThirdPersonControls.h"
#include "game/kits/pelvra/TransformPathMaker.h"
#include "support/GameTest.h"

namespace {

using namespace Pelvra::Player;

class KitHumanoidSceneTest : public GameTest {};

TEST_F(KitHumanoidSceneTest, TheRigCarriesWhatTheKitAssumes) {
    const Ref<SceneObject> character = Resources::loadTemplate(content::pelvra::kCharacterPath);
    ASSERT_TRUE(character);
    const Ref<HumanoidCore> core = character->get<HumanoidCore>();
    ASSERT_TRUE(core && core->playerAnimator && core->transformToRotate && core->aimHelper && core->aimHelperSpine);
    EXPECT_TRUE(core->humanoidRagdoll && core->ikControl && core->hipsParent && core->audioSource);
    ASSERT_GE(core->boneRb.size(), 10u);
    // The order of the list matters: its first body has to be the hips', whatever order the rest
    // come in.
    EXPECT_EQ(core->boneRb[0]->transform(), core->playerAnimator->bone(HumanBone::Hips));
    for (const Ref<RigidBody>& bone : core->boneRb) {
        EXPECT_TRUE(bone->isKinematic());
        EXPECT_TRUE(bone->get<BoxCollider>() || bone->get<SphereCollider>()) << bone->name();
    }
    EXPECT_TRUE(core->transformToRotate->get<TransformPathMaker>());
    EXPECT_TRUE(core->advancedSettings.swimAudio && core->advancedSettings.splashAudio);

    // The animator contract, by name.
    const AnimatorGraph& graph = *core->playerAnimator->graph();
    // Parameters are found by their text, so one renamed in the graph alone would still build.
    // Zero is a valid index, hence at least 0.
    for (const char* parameter : {"Move", "Climb", "AxisX", "AxisY", "Grounded", "Speed", "HoldingWeapon", "State",
                                  "Jump Forward", "Jump Standing", "CanAttack", "CanAttackCombo",
                                  "CanAttackComboFinish", "Swimming", "LeftFootCurve", "RightFootCurve"})
        EXPECT_GE(graph.findParameter(parameter), 0) << parameter;
    for (const char* state : {"Grounded", "Get Up Front", "Get Up Back"})
        EXPECT_GE(graph.layers()[0].findState(state), 0) << state;
    EXPECT_GE(graph.layers().size(), 2u);
    // An event may sit on the state itself or inside a clip that the state blends, so the names of
    // both go into one set. Only the first layer is searched: an event moved to another layer
    // would count as missing.
    std::set<std::string> events;
    for (const AnimatorState& state : graph.layers()[0].states) {
        for (const AnimationEvent& event : state.events) events.insert(event.name);
        for (const BlendPoint& point : state.clips)
            for (const AnimationEvent& event : point.clip->events()) events.insert(event.name);
    }
    for (const char* event :
         {anim::kPlayPathMaker, anim::kResetPathMaker, anim::kNextClimbState, anim::kJump, anim::kResetAttackState})
        EXPECT_TRUE(events.contains(event)) << event;
}

TEST_F(KitHumanoidSceneTest, TheSceneHasItsLedgeItsDeepWaterAndItsDropAndLeavingLetsThemGo) {
    Startup::run(KelsaBoot::k_CenaDoMenu);
    frame();
    EXPECT_EQ(content::kitScenePath("KitHumanoid"), content::kitScene::kHumanoid);
    Scenes::loadNow(content::kitScene::kHumanoid);
    frame(2);
    EXPECT_FALSE(KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active()));
    // Taken while the scene is in, these two only watch the templates: the checks after leaving
    // count on a Ref turning empty when its object is destroyed.
    const Ref<SceneObject> built = Resources::loadTemplate(content::pelvra::kCharacterPath);
    const Ref<SceneObject> rig = Resources::loadTemplate(content::pelvra::kCameraRigPath);
    const Ref<HumanoidCore> core = Find::first<HumanoidCore>();
    ASSERT_TRUE(core);
    ASSERT_TRUE(Pelvra::Camera::CameraCore::Instance());
    EXPECT_TRUE(Camera::main());
    EXPECT_TRUE(Mouse::locked());

    // A "Climbable" ledge 1 to 1.8 m over the plaza, water more than 1.25 m deep, and a top high enough that a fall
    // from it passes 15 m/s.
    bool ledge = false;
    float highest = 0;
    for (const Ref<BoxCollider>& box : Find::all<BoxCollider>()) {
        if (!box->object()->hasTag("Climbable")) continue;
        // Top is the centre plus half the scaled height, which holds for an upright box of unit
        // size: centred at 0.75 and 1.5 high it ends at 1.5, inside the ledge's range.
        const float top = box->transform()->position().y + box->transform()->localScale().y / 2;
        ledge = ledge || (top > 1 && top < 1.8f);
        highest = std::max(highest, top);
    }
    EXPECT_TRUE(ledge);
    // A fall from rest over h metres ends at sqrt(2 * 9.81 * h), so passing 15 m/s takes a top
    // above about 11.5 m.
    EXPECT_GT(std::sqrt(2 * 9.81f * highest), 15);
    const Ref<SceneObject> water = Find::byName("Agua");
    ASSERT_TRUE(water);
    EXPECT_EQ(water->layer(), Layers::find("Water"));
    // Measured down from the water object's own origin. Only layer 0 answers and triggers are
    // ignored, so the water, on its own layer, is not taken for the floor.
    const std::optional<RayHit> floor =
        Physics::raycast(water->transform()->position(), Vec3::down(), 10, Layers::bit(0), Triggers::Ignore);
    ASSERT_TRUE(floor);
    // Deep enough to swim in, and for his feet, 1.5 m under the surface as he floats, to clear the floor.
    EXPECT_GT(floor->distance, 1.5f);

    Scenes::loadNow(KelsaBoot::k_CenaDoMenu);
    frame(3);
    EXPECT_FALSE(Resources::templateInUse(content::pelvra::kCharacterPath));
    EXPECT_FALSE(built) << "the character's template went with the scene";
    EXPECT_FALSE(rig) << "and so did the camera rig's";
    EXPECT_FALSE(Mouse::locked());
}

TEST_F(KitHumanoidSceneTest, BackedAgainstAWallTheCameraSeesPastHisBodyRatherThanIntoIt) {
    Scenes::loadNow(content::kitScene::kHumanoid);
    frame(2);
    const Ref<ThirdPersonControls> controls = Find::first<ThirdPersonControls>();
    ASSERT_TRUE(controls && controls->humanoidCore && Camera::main());
    const Ref<HumanoidCore> core = controls->humanoidCore;
    ASSERT_TRUE(core->rb && core->transformToRotate);
    // A flat's wall just behind him pulls the camera in over his head.
    core->rb->setPosition({0, 0, -40.5f});
    core->transformToRotate->setPose({0, 0, -40.5f}, Quat::identity());
    run(1);
    const Ref<Camera> camera = Camera::main();
    const Vec3 eye = camera->transform()->position(), ahead = camera->transform()->forward();
    // Whatever of his own body lies before the camera is nearer than its near plane, so none of it is drawn.
    int seen = 0;
    // The offsets spread the rays over a plane one unit ahead: 0.8 sideways is about 39 degrees
    // off the axis, 0.5 up or down about 27.
    for (float x = -0.8f; x <= 0.8f; x += 0.2f) {
        for (float y = -0.5f; y <= 0.5f; y += 0.125f) {
            const Vec3 way = (ahead + camera->transform()->right() * x + camera->transform()->up() * y).normalized();
            std::array<RayHit, 8> hits;
            const int count = Physics::raycastAll(eye, way, hits, 2, Layers::kAll, Triggers::Ignore, OptIn::Include);
            for (int i = 0; i < count; ++i) {
                if (hits[i].collider->object()->getInParent<HumanoidCore>() != core) continue;
                // Depth is taken along the view axis, as the near plane is flat: a hit 0.3 along a
                // ray 0.8 to the side lies only 0.23 deep.
                if (dot(hits[i].point - eye, ahead) > camera->nearPlane) ++seen;
            }
        }
    }
    EXPECT_EQ(seen, 0);
}

} // namespace
