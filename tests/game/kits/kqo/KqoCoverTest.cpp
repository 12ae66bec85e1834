// The on-foot package's cover: the trigger's wall line, the player's cover controller and its prompt.
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "game/kits/kqo/actions/KqoCoverController.h"
#include "game/kits/kqo/actions/KqoCoverTrigger.h"
#include "game/kits/kqo/actions/KqoInteractable.h"
#include "game/kits/kqo/actions/KqoInteractionSystem.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoInventory.h"
#include "game/kits/kqo/input/KqoPlayerCharacterInputAsset.h"
#include "game/kits/kqo/ui/UIInteractMessages.h"
#include "support/GameTest.h"

namespace {

using namespace KqoTPS;
using ActionScripts::KqoCoverController;
using ActionScripts::KqoCoverTrigger;

/// A trigger whose wall line runs through `at`, `width` long across `yaw`, on a box of `boxWidth` scaled to it.
Ref<KqoCoverTrigger> coverAt(Vec3 at, float yaw, float width, float height = 1.1f, float boxWidth = 1) {
    const Ref<SceneObject> one = SceneObject::create("Cobertura");
    // Out of the searches for things to use, as the yard lays them.
    one->setLayer(2);
    one->transform()->setPose(at, Quat::euler(0, yaw, 0));
    one->transform()->setLocalScale({boxWidth > 0 ? width / boxWidth : 0.f, height, 1});
    const Ref<BoxCollider> box = one->add<BoxCollider>();
    box->setSize({boxWidth, 1, 1});
    box->setCenter({0, 0, -0.5f});
    box->setTrigger(true);
    return one->add<KqoCoverTrigger>();
}

class KqoCoverTriggerTest : public GameTest {};

TEST_F(KqoCoverTriggerTest, TheWallLineEndsWhereTheBoxDoesAndTheClosestPointKeepsWithinIt) {
    const Ref<KqoCoverTrigger> wall = coverAt({0, 0.5f, 0}, 0, 4);
    const Ref<KqoCoverTrigger> turned = coverAt({10, 0.5f, 0}, 90, 3, 1.1f, 2);
    const Ref<KqoCoverTrigger> point = coverAt({0, 0.5f, 5}, 0, 0);
    struct Case {
        const char* what;
        Ref<KqoCoverTrigger> trigger;
        Vec3 from, expected;
    };
    const Case cases[] = {
        {"in front of the middle", wall, {1, 0, -1}, {1, 0.5f, 0}},
        {"at the left end", wall, {-2, 0.5f, -0.5f}, {-2, 0.5f, 0}},
        {"beyond the left end", wall, {-5, 0, -1}, {-2, 0.5f, 0}},
        {"beyond the right end, above and behind", wall, {9, 3, 2}, {2, 0.5f, 0}},
        // Turned a quarter, its right runs towards -z; a box 2 wide scaled to 3 m.
        {"turned, beyond its right end", turned, {10, 0, -7}, {10, 0.5f, -1.5f}},
        {"turned, before its middle", turned, {9, 0, 0.4f}, {10, 0.5f, 0.4f}},
        {"without width, anywhere", point, {3, 0, 2}, {0, 0.5f, 5}},
    };
    for (const Case& c : cases)
        EXPECT_LT((c.trigger->GetCoverWallClosestPoint(c.from) - c.expected).length(), 1e-4f) << c.what;
    EXPECT_FLOAT_EQ(turned->Width(), 3);
    EXPECT_FLOAT_EQ(point->Width(), 0);
    EXPECT_TRUE(point->GetCoverWallClosestPoint({1, 2, 3}).isFinite());
    EXPECT_TRUE(wall->Contains({1, 0.2f, -0.5f}));
    EXPECT_FALSE(wall->Contains({1, 0.2f, 0.5f})) << "behind the wall";
    EXPECT_FALSE(wall->Contains({2.5f, 0.2f, -0.5f})) << "past its end";
}

/// A player on open ground with the keys live, a low wall ahead of him with its cover trigger on his side, a door's
/// handle beside it, and the prompt.
class KqoCoverTest : public GameTest {
protected:
    KqoCoverTest() {
        inputs->SetActiveInputs(true);
        block("Chao", {0, -1, 0}, {40, 2, 40});
        block("Barreira", {0, 0.55f, 0.3f}, {4, 1.1f, 0.6f});
        trigger = coverAt({0, 0.55f, 0}, 0, 4);
        handle = block("Macaneta", {2.6f, 0.9f, -0.6f}, {0.3f, 0.3f, 0.3f})->add<KqoGeneralInteractable>();
        handle->InteractMessage = "Abrir";

        body = SceneObject::create("Jogador");
        body->setTag("Player");
        body->setLayer(31);
        body->transform()->setPosition({0, 0, -4});
        const Ref<RigidBody> rb = body->add<RigidBody>();
        rb->setMass(70);
        rb->setFrozen(Freeze::RotationX | Freeze::RotationY | Freeze::RotationZ);
        const Ref<CapsuleCollider> capsule = body->add<CapsuleCollider>();
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        capsule->setCenter({0, 0.9f, 0});
        body->add<InventorySystem::KqoInventory>();
        character = body->add<KqoCharacterController>();
        character->Inputs = inputs;
        search = body->add<InteractionSystem::KqoInteractionSystem>();
        search->Inputs = inputs;
        search->FindInteractables.AutoCheckInterval = 0.05f;
        cover = body->add<KqoCoverController>();

        SceneObject::create("Camera")->add<engine::Camera>()->transform()->setPosition({0, 2, -8});
        const Ref<Canvas> canvas = ui::overlay("Aviso");
        const Ref<UiRect> tag = ui::node(canvas.get(), "Etiqueta", Placement::centered({}, {300, 50}));
        prompt = canvas->object()->add<UI::UIInteractMessages>();
        prompt->PickUpMessageObject = tag->object();
        prompt->WarningText = ui::label(tag.get(), "Texto", Placement::fill(), "", 20);
        run(0.3);
    }

    static Ref<SceneObject> block(const char* name, Vec3 at, Vec3 size) {
        const Ref<SceneObject> one = SceneObject::create(name);
        one->transform()->setPosition(at);
        one->add<BoxCollider>()->setSize(size);
        return one;
    }

    void tap(Key key) {
        SimulatedInput::key(key, true);
        frame();
        SimulatedInput::key(key, false);
        frame();
    }

    void hold(Key key, double seconds) {
        SimulatedInput::key(key, true);
        run(seconds);
        SimulatedInput::key(key, false);
        frame();
    }

    Vec3 at() const { return body->transform()->position(); }

    using KqoGeneralInteractable = InteractionSystem::Interactables::KqoGeneralInteractable;
    Asset<KqoInputSystem::KqoPlayerCharacterInputAsset> inputs =
        makeAsset<KqoInputSystem::KqoPlayerCharacterInputAsset>();
    Ref<KqoCoverTrigger> trigger;
    Ref<KqoGeneralInteractable> handle;
    Ref<SceneObject> body;
    Ref<KqoCharacterController> character;
    Ref<InteractionSystem::KqoInteractionSystem> search;
    Ref<KqoCoverController> cover;
    Ref<UI::UIInteractMessages> prompt;
};

TEST_F(KqoCoverTest, ThePromptShowsInsideTheTriggerUntilHeCoversAndWinsOverADoorBesideIt) {
    EXPECT_EQ(prompt->PlayerCover, cover) << "found before the first frame";
    EXPECT_EQ(prompt->ShownText(), "");

    // Within reach of both the wall and the handle: the cover is offered, and the key takes it, not the door.
    character->Teleport({1.9f, 0, -0.7f}, Vec3::forward());
    run(0.3);
    ASSERT_EQ(cover->CurrentCoverTrigger(), trigger);
    ASSERT_EQ(search->NearestInteractable(), handle);
    EXPECT_EQ(prompt->ShownText(), "TO COVER");
    int used = 0;
    search->OnInteract.add(this, [&](Ref<InteractionSystem::Interactables::KqoInteractable>) { ++used; });
    tap(Key::F);
    EXPECT_TRUE(cover->IsCovering());
    EXPECT_EQ(used, 0);
    EXPECT_NE(prompt->ShownText(), "TO COVER");

    // Out of cover and out of the trigger, the door is offered again.
    tap(Key::F);
    EXPECT_FALSE(cover->IsCovering());
    EXPECT_EQ(prompt->ShownText(), "TO COVER");
    character->Teleport({2.6f, 0, -1.6f}, Vec3::forward());
    run(0.3);
    EXPECT_FALSE(cover->CurrentCoverTrigger());
    EXPECT_EQ(prompt->ShownText(), "Abrir");
    tap(Key::F);
    EXPECT_EQ(used, 1);

    // Taking cover by itself, the prompt never shows.
    cover->AutoMode = true;
    character->Teleport({0, 0, -0.8f}, Vec3::forward());
    run(0.3);
    EXPECT_TRUE(cover->IsCovering());
    EXPECT_EQ(prompt->ShownText(), "");
}

TEST_F(KqoCoverTest, InCoverHeCrouchesAgainstTheWallSlidesWithinItsEndsAndStepsAwayToLeave) {
    character->Teleport({0, 0, -0.9f}, Vec3::forward());
    run(0.3);
    tap(Key::F);
    run(1);
    ASSERT_TRUE(cover->IsCovering());
    EXPECT_TRUE(character->IsCrouched) << "the wall is 1.1 m";
    EXPECT_NEAR(at().z, -(0.3f + cover->WallGap), 0.05f);
    EXPECT_GT(dot(character->Forward(), Vec3::forward()), 0.9f) << "he faces the wall";

    // Sliding right, he stops with his shoulder at the wall's end and stays against it.
    hold(Key::D, 3);
    EXPECT_NEAR(at().x, 2 - character->Radius, 0.05f);
    EXPECT_NEAR(at().z, -(0.3f + cover->WallGap), 0.05f);
    hold(Key::A, 6);
    EXPECT_NEAR(at().x, -2 + character->Radius, 0.05f);
    EXPECT_TRUE(cover->IsCovering());

    // Stepping back off the wall lets him go and stands him up.
    hold(Key::S, 0.8);
    EXPECT_FALSE(cover->IsCovering());
    EXPECT_FALSE(character->IsCrouched);
    EXPECT_LT(at().z, -1) << "he walks away";
}

} // namespace
