/*
 * Measures how much a bullet hurts the on-foot player by the bone it strikes. The fixture enters
 * the scene, finds him and his zones and adds each blow's damage into one total; shotAt clears
 * that total, fires one round and returns what came of it. The test compares four bones with their
 * factors on a round of 25, then lets him go limp and checks that his bone bodies are freed.
 */
#include "content/kits/KitScenes.h"
#include "content/physics/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/boot/Cenas.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoHealth.h"
#include "game/kits/kqo/core/KqoRagdoller.h"
#include "game/kits/kqo/core/Weapon.h"
#include "game/kits/kqo/fx/DamageableBody.h"
#include "game/kits/kqo/fx/DamageableBodyPart.h"
#include "game/kits/kqo/input/KqoGameManager.h"
#include "support/GameTest.h"

namespace {

using namespace KqoTPS;
using ArmorSystem::DamageableBody;
using ArmorSystem::DamageableBodyPart;

class KitOnFootHitZonesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Startup::run(KelsaBoot::k_CenaDoMenu);
        frame();
        Scenes::loadNow(content::kitScene::kOnFoot);
        frame(30);
        player = KqoGameManager::PlayerController();
        // A fatal failure in SetUp keeps the test body from running, so the test uses player and
        // zones without asking again.
        ASSERT_TRUE(player);
        zones = player->getInChildren<DamageableBody>();
        ASSERT_TRUE(zones);
        // Summed rather than stored: a round that hurt him through two zones would show as too
        // much damage.
        player->CharacterHealth->OnDamaged.add(this, [this](const DamageInfo& blow) { taken += blow.Damage; });
    }

    /// A bullet of 25, as the yard's guns fire it, from a metre in front of the bone's hit box straight at it; the
    /// damage he took.
    float shotAt(HumanBone bone) {
        const Ref<Transform> at = player->anim->bone(bone);
        const Ref<Collider> box = at ? at->get<Collider>() : nullptr;
        // The damages expected below are positive, so -1 marks a bone without a hit box and fails
        // the comparison plainly.
        if (!box) return -1;
        const Vec3 target = box->bounds().center;
        const Vec3 forward = player->Forward();
        const Ref<SceneObject> shot = SceneObject::create("Bala de teste");
        shot->transform()->setPosition(target + forward);
        const Ref<WeaponSystem::KqoBullet> bullet = shot->add<WeaponSystem::KqoBullet>();
        bullet->Damage = 25;
        bullet->Speed = 200;
        bullet->HitLayers = content::GameLayer::kStopsWalkers | Layers::bit(content::GameLayer::kIgnoreRaycast);
        taken = 0;
        bullet->Fire(-forward);
        frame(3);
        // Health is filled up after each shot, as the four together take 20 + 12.5 + 25 + 125 =
        // 182.5 and he might not live through them otherwise.
        player->CharacterHealth->ResetHealth();
        return taken;
    }

    Ref<KqoCharacterController> player;
    Ref<DamageableBody> zones;
    float taken = 0;
};

TEST_F(KitOnFootHitZonesTest, AHeadShotOnTheYardsPlayerHurtsMoreThanALegShotAndTheZonesStayKinematic) {
    // Every bone body is a zone, held still by the animation; his own capsule is none.
    EXPECT_EQ(zones->AllParts.size(), player->CharacterHitBoxes.size());
    for (const Ref<DamageableBodyPart>& part : zones->AllParts) {
        const Ref<RigidBody> body = part->get<RigidBody>();
        ASSERT_TRUE(body);
        EXPECT_TRUE(body->isKinematic()) << part->name();
    }
    EXPECT_FALSE(player->get<DamageableBodyPart>());

    const float leg = shotAt(HumanBone::LeftLowerLeg);
    const float arm = shotAt(HumanBone::RightLowerArm);
    const float chest = shotAt(HumanBone::Chest);
    const float head = shotAt(HumanBone::Head);
    EXPECT_FLOAT_EQ(leg, 25 * 0.8f);
    EXPECT_FLOAT_EQ(arm, 25 * 0.5f);
    EXPECT_FLOAT_EQ(chest, 25);
    EXPECT_FLOAT_EQ(head, 25 * 5);

    // Limp, the zones fall with him; back on his feet they are held again.
    player->Ragdoller->SetActiveRagdoll();
    frame(5);
    for (const Ref<DamageableBodyPart>& part : zones->AllParts) EXPECT_FALSE(part->get<RigidBody>()->isKinematic());
}

} // namespace
