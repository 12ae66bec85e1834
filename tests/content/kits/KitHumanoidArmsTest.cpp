// The humanoid kit's arms and trappings as content makes them: the weapons' layout, states and numbers, the rocket,
// the bullet hole, the item database behind every pickup, the emotes, footsteps and HUD, and their leaving.
#include "content/kits/KitScenes.h"
#include "content/kits/PelvraContent.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/TemplateUse.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRect.h"
#include "game/boot/Cenas.h"
#include "game/kits/pelvra/FloorType.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidEmotes.h"
#include "game/kits/pelvra/HumanoidFootsteps.h"
#include "game/kits/pelvra/ThirdPersonControls.h"
#include "game/kits/pelvra/WeaponBase.h"
#include "game/kits/pelvra/hud/GameManager.h"
#include "game/kits/pelvra/items/HumanoidPickup.h"
#include "game/kits/pelvra/items/ItemPickup.h"
#include "game/kits/pelvra/weapons/ProjectileBase.h"
#include "support/GameTest.h"

namespace {

using namespace Pelvra::Player;
using Pelvra::Core::FloorType;
using Pelvra::Core::GameManager;
using Pelvra::Core::ItemPickup;
using Pelvra::Weapon::ProjectileBase;
using Pelvra::Weapon::WeaponBase;

class KitHumanoidArmsTest : public GameTest {};

// Each weapon is cloned from its template and its parts are checked on the clone. The cases differ
// in shooting mode and aiming pose, and the launcher alone must also carry a projectile. The
// preview of the hands and the log are checked at the end.
TEST_F(KitHumanoidArmsTest, EachWeaponCarriesItsGripsModelMuzzleStatesPoseAndSounds) {
    // Lying loose, a weapon is a pickup, which asks the scene's kit manager for its record.
    SceneObject::create("Gerente")->add<GameManager>();
    // The path doubles as the failure message, so a failed check in the loop names its weapon.
    struct Case {
        const char* path;
        WeaponBase::ShootingMode mode;
        Vec3 aimingPosition;
    };
    for (const Case c :
         {Case{content::pelvra::kPistolPath, WeaponBase::ShootingMode::Raycast, WeaponBase::aimingPositionPistol},
          Case{content::pelvra::kRiflePath, WeaponBase::ShootingMode::Raycast, WeaponBase::aimingPositionRifle},
          Case{content::pelvra::kLauncherPath, WeaponBase::ShootingMode::Projectile, WeaponBase::aimingPositionRpg}}) {
        const Ref<SceneObject> made = clone(Resources::loadTemplate(c.path).get());
        const Ref<WeaponBase> weapon = made->get<WeaponBase>();
        // Stops here when the component is missing, since the lines below read through it.
        ASSERT_TRUE(weapon) << c.path;
        EXPECT_TRUE(weapon->leftHand && weapon->rightHand && weapon->barrel && weapon->mesh) << c.path;
        EXPECT_TRUE(weapon->rb && weapon->bc && weapon->audioS) << c.path;
        ASSERT_TRUE(weapon->weaponAnimator) << c.path;
        // Both states are looked up by name on layer 0, so renaming either one in the animator
        // breaks the match.
        EXPECT_TRUE(weapon->weaponAnimator->hasState(0, "Shoot") && weapon->weaponAnimator->hasState(0, "Reload"));
        EXPECT_EQ(weapon->weaponSettings.shootingMode, c.mode);
        // Compared with the constant of the weapon's own kind, so a rifle given the pistol's pose
        // fails even though it has a pose.
        EXPECT_EQ(weapon->positionSettings.currentPositioning.aimingPosition, c.aimingPosition);
        EXPECT_GT(weapon->weaponSettings.damage, 0);
        EXPECT_GT(weapon->weaponSettings.fireRate, 0);
        // A weapon starts with a full clip, whatever its size.
        EXPECT_EQ(weapon->weaponSettings.currentAmmo, weapon->weaponSettings.maxInClipBullets);
        const WeaponBase::AudioSettings& sounds = weapon->audioSettings;
        EXPECT_TRUE(sounds.shotAudio && sounds.noAmmoAudio && sounds.reloadAudio && sounds.aimAudio &&
                    sounds.switchAudio)
            << c.path;
        EXPECT_TRUE(weapon->extras.icon && weapon->extras.centerCross);
        EXPECT_TRUE(weapon->effects.muzzleFlashFX && weapon->effects.muzzleSmokeFX && weapon->effects.bulletTracerFX);
        // The raycast weapons hit without a flying object, so they are not asked for one.
        if (c.mode == WeaponBase::ShootingMode::Projectile) {
            ASSERT_TRUE(weapon->weaponSettings.projectile);
            // The projectile is itself an object with its own component, and its flame and trail
            // are checked there, not on the launcher.
            const Ref<ProjectileBase> rocket = weapon->weaponSettings.projectile->get<ProjectileBase>();
            ASSERT_TRUE(rocket);
            EXPECT_TRUE(rocket->particle && rocket->trail);
        }
    }
    const Ref<WeaponBase> pistol =
        clone(Resources::loadTemplate(content::pelvra::kPistolPath).get())->get<WeaponBase>();
    EXPECT_EQ(pistol->weaponSettings.maxInClipBullets, 10);
    // The author's preview lays a hand on each grip and takes them away again.
    pistol->positionSettings.previewHands = true;
    // The flag is acted on during a frame, so the hands can be looked for only after one has run.
    frame();
    for (std::size_t side = 0; side < 2; ++side) {
        const Ref<SceneObject>& hand = pistol->PreviewedHands()[side];
        ASSERT_TRUE(hand);
        // Index 0 is the left hand and 1 the right, and swapped hands would fail here.
        EXPECT_EQ(hand->transform()->parent(), side == 0 ? pistol->leftHand : pistol->rightHand);
        // Being a child of the grip is not enough: a leftover local offset would leave the hand
        // beside it.
        EXPECT_LT(distance(hand->transform()->position(), hand->transform()->parent()->position()), 1e-4f);
    }
    pistol->positionSettings.previewHands = false;
    frame();
    // One hand left behind is enough to fail.
    EXPECT_FALSE(pistol->PreviewedHands()[0] || pistol->PreviewedHands()[1]);
    EXPECT_TRUE(Resources::loadTemplate("Prefabs/Particles/BulletHole"));
    // Comes last so that a warning from the clones, the preview or the bullet hole counts as well.
    EXPECT_EQ(takeLog(LogLevel::Warning), 0);
}

TEST_F(KitHumanoidArmsTest, TheCharacterEmotesStepsOnEightFloorsAndPicksUpByKey) {
    // The template itself is read, not a clone, so these checks concern how the character is put
    // together and no frame is run.
    const Ref<SceneObject> character = Resources::loadTemplate(content::pelvra::kCharacterPath);
    const Ref<HumanoidEmotes> emotes = character->get<HumanoidEmotes>();
    ASSERT_TRUE(emotes);
    const AnimatorGraph& graph = *character->get<HumanoidCore>()->playerAnimator->graph();
    // The emotes are looked up on layer 1, so there must be two layers before it is indexed.
    ASSERT_GE(graph.layers().size(), 2u);
    for (const HumanoidEmotes::EmoteAnimation& emote : emotes->animationList) {
        const int state = graph.layers()[1].findState(emote.name);
        // A missing state gives a negative index, which must stop the test before it is used on
        // the list of states.
        ASSERT_GE(state, 0) << emote.name;
        ASSERT_FALSE(graph.layers()[1].states[state].clips.empty()) << emote.name;
        // The emote's length is written down apart from its clip, and the two must agree: for a
        // clip of 2 seconds, 2.04 passes and 2.1 fails.
        EXPECT_NEAR(graph.layers()[1].states[state].clips[0].clip->length(), emote.animLength, 0.05f);
    }
    const Ref<HumanoidFootsteps> steps = character->get<HumanoidFootsteps>();
    ASSERT_TRUE(steps && steps->leftFoot && steps->rightFoot);
    const HumanoidFootsteps::AudioClips& clips = steps->audioClips;
    // Walks pointers to the eight fields, so a floor without its sound is caught without copying
    // the assets.
    for (const Asset<SoundClip>* clip :
         {&clips.defaultAudioClip, &clips.dirtAudioClip, &clips.woodAudioClip, &clips.grassAudioClip,
          &clips.stoneAudioClip, &clips.metalAudioClip, &clips.snowAudioClip, &clips.waterAudioClip})
        EXPECT_TRUE(*clip);
    const Ref<ThirdPersonControls> controls = character->get<ThirdPersonControls>();
    // The controls must hold the character's own emotes, not merely some emotes component.
    EXPECT_EQ(controls->humanoidEmotes, emotes);
    ASSERT_TRUE(controls->humanoidPickup);
    // With this off, coming near an item is not enough to take it.
    EXPECT_FALSE(controls->humanoidPickup->automaticPickup);
}

TEST_F(KitHumanoidArmsTest, TheSceneBacksEveryPickupWithARecordAndLeavingLetsTheArmsGo) {
    Startup::run(KelsaBoot::k_CenaDoMenu);
    frame();
    Scenes::loadNow(content::kitScene::kHumanoid);
    // Gives the newly loaded scene time to start before its manager and pickups are read.
    frame(2);
    const Ref<GameManager> manager = GameManager::Instance();
    // An assertion that stops the test, because the checks below read through the manager.
    ASSERT_TRUE(manager && manager->inventoryDatabase);
    EXPECT_TRUE(manager->humanoidCore && manager->humanoidHealth && manager->healthText && manager->weaponInfo &&
                manager->weaponAmmo && manager->weaponIcon && manager->centerCross);
    int weapons = 0, items = 0;
    for (const Ref<ItemPickup>& pickup : Find::all<ItemPickup>()) {
        if (pickup->type == ItemPickup::Type::WeaponItem) {
            // The townsfolk's own pistols are in their hands, not lying about.
            if (pickup->weaponBase && pickup->weaponBase->humanoidCore) continue;
            // A weapon without a weaponBase gets past the test for an owner and is counted, so the
            // next line can fail on it rather than let it slip by.
            ++weapons;
            EXPECT_TRUE(pickup->weaponBase);
        } else {
            ++items;
            EXPECT_TRUE(pickup->inventoryItem) << pickup->name();
            EXPECT_TRUE(pickup->object()->hasTag("Item"));
        }
    }
    // An exact count, so a held pistol that lost its owner would show up as a fourth weapon.
    EXPECT_EQ(weapons, 3);
    EXPECT_GE(items, 3);
    // Floors of five kinds, the pool's water among them.
    std::set<FloorType::Types> kinds;
    // The set drops repeats: ten floors of two kinds count as two.
    for (const Ref<FloorType>& floor : Find::all<FloorType>()) kinds.insert(floor->type);
    EXPECT_GE(kinds.size(), 6u);
    // Taken while the scene still uses it, to be watched through the change; the reference turns
    // false when the template is destroyed.
    const Ref<SceneObject> pistol = Resources::loadTemplate(content::pelvra::kPistolPath);

    Scenes::loadNow(KelsaBoot::k_CenaDoMenu);
    frame(3);
    // Asks by path, which also covers things the test holds no reference to, such as the magazine
    // and the explosion below.
    EXPECT_FALSE(Resources::templateInUse(content::pelvra::kPistolPath));
    EXPECT_FALSE(Resources::templateInUse("Kits/Pelvra/Armas/Carregador/Pistola"));
    EXPECT_FALSE(Resources::templateInUse("Kits/Pelvra/Efeitos/Explosao"));
    EXPECT_FALSE(pistol) << "the pistol's template went with the scene";
    // The manager is reached through a static accessor, so a stale instance would outlive the
    // scene and be met by the next one.
    EXPECT_FALSE(GameManager::IsInitialized());
}

TEST_F(KitHumanoidArmsTest, TheCrosshairAtRestDrawsStrokesThickEnoughToReadOnStone) {
    Scenes::loadNow(content::kitScene::kHumanoid);
    frame(2);
    const Ref<Pelvra::Core::GameManager> manager = Find::first<Pelvra::Core::GameManager>();
    ASSERT_TRUE(manager && manager->centerCross && manager->centerCross->sprite());
    Image& art = manager->centerCross->sprite()->texture()->editImage();
    // The width divides further down, so an empty picture must stop the test here.
    ASSERT_GT(art.width(), 0);
    // Across the right-hand tick, halfway along it: how many texels of white ink, and of ink and dark edge together.
    const int x = art.width() * 100 / 128;
    // The column scales with the art: 100 of 128 becomes 200 in a picture 256 wide. Both counts
    // are in texels.
    int ink = 0, stroke = 0;
    for (int y = 0; y < art.height(); ++y) {
        const Color32 texel = art.at(x, y);
        // Ink is a subset of stroke, so the difference is the dark edge: a black texel with alpha
        // 150 adds to stroke alone, and a white one with alpha 255 to both.
        if (texel.a > 100) ++stroke;
        if (texel.a > 200 && texel.r > 200) ++ink;
    }
    // Drawn at its resting scale of 0.3, as the manager sets it, on the screen.
    const Ref<UiRect> box = manager->centerCross->get<UiRect>();
    ASSERT_TRUE(box);
    // Screen pixels per texel: art 128 wide in a box of 128 gives 0.3, so two pixels of ink take
    // at least 7 texels (2.1).
    const float toScreen = box->screenRect().width / float(art.width()) * 0.3f;
    EXPECT_GE(ink * toScreen, 2.f) << "white pixels across a tick";
    // The difference takes in both sides of the tick, so two pixels in all means about one on each
    // side.
    EXPECT_GE((stroke - ink) * toScreen, 2.f) << "dark edge pixels round it";
}

} // namespace
