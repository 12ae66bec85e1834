/*
 * Plays through the on-foot scene: its usable things, the ground, the guns and the hit marker, the
 * footsteps, the item panel and the car that drives itself. Each test loads the scene afresh and
 * finds its pieces by component, tag or name, then drives them directly: rounds are created and
 * fired by hand, and moves are handed to the player's controller. Results are read from such
 * things as the marker's alpha, the footstep events or the car's position. The two tests of the
 * wandering car step frame by frame under a cap, so a car that never arrives fails them instead of
 * hanging them.
 */
#include "content/cars/CarDimensions.h"
#include "content/kits/KitScenes.h"
#include "content/kits/KqoContent.h"
#include "content/policecar/PoliceCars.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TemplateUse.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "game/boot/Cenas.h"
#include "game/kits/kqo/actions/AmmoBox.h"
#include "game/kits/kqo/actions/DriveVehicles.h"
#include "game/kits/kqo/actions/KqoSimpleDoor.h"
#include "game/kits/kqo/actions/KqoVehicleInteractable.h"
#include "game/kits/kqo/actions/VehicleAIRandomDestination.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoFootstep.h"
#include "game/kits/kqo/core/KqoHealth.h"
#include "game/kits/kqo/core/KqoInventory.h"
#include "game/kits/kqo/core/Weapon.h"
#include "game/kits/kqo/fx/DestructibleObject.h"
#include "game/kits/kqo/fx/GravitySphere.h"
#include "game/kits/kqo/fx/HitMarkerEffect.h"
#include "game/kits/kqo/fx/KqoSlowmotion.h"
#include "game/kits/kqo/input/KqoGameManager.h"
#include "game/kits/kqo/ui/UIItemInformation.h"
#include "game/police/cars/KqoVehicle.h"
#include "game/police/cars/VehicleAI.h"
#include "support/GameTest.h"

namespace {

class KitOnFootActionsTest : public GameTest {};

TEST_F(KitOnFootActionsTest, TheYardsUsableThingsAreWiredAndLeavingGivesTheClockAndTheCarBack) {
    Startup::run(KelsaBoot::k_CenaDoMenu);
    frame();
    // Kept from before the slow motion, for the step must come back to this very value once the
    // scene is left.
    const float step = Time::physicsStep();
    Scenes::loadNow(content::kitScene::kOnFoot);
    frame(30);
    const Ref<KqoTPS::KqoCharacterController> player = KqoTPS::KqoGameManager::PlayerController();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->get<KqoTPS::ActionScripts::DriveVehicles>());
    const Ref<KqoTPS::InteractionSystem::KqoSimpleDoor> door = Find::first<KqoTPS::InteractionSystem::KqoSimpleDoor>();
    ASSERT_TRUE(door);
    EXPECT_EQ(door->object()->name(), "Porta do kit");
    EXPECT_EQ(Find::all<KqoTPS::DestructibleSystem::DestructibleObject>().size(), 10u);
    EXPECT_EQ(Find::all<KqoTPS::WeaponSystem::AmmoBox>().size(), 3u);
    EXPECT_TRUE(Find::first<KqoTPS::GravitySwitchSystem::GravitySphere>());
    const Ref<KqoTPS::InteractionSystem::Interactables::KqoVehicleInteractable> car =
        Find::first<KqoTPS::InteractionSystem::Interactables::KqoVehicleInteractable>();
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->Vehicle);

    // Slow motion is still on when the scene goes, so it is the leaving that has to bring the
    // clock back to 1.
    KqoTPS::FX::KqoSlowmotion::DoSlowMotion(0.1f, 5);
    frame();
    EXPECT_LT(Time::scale(), 0.2f);
    const char* const characters[] = {content::kqo::kCharacterPath, content::kqo::kSoldierPath,
                                      content::kqo::kZombiePath, content::kqo::kCameraRigPath};
    std::vector<Ref<SceneObject>> built;
    for (const char* path : characters) built.push_back(Resources::loadTemplate(path));
    Scenes::loadNow(KelsaBoot::k_CenaDoMenu);
    frame(3);
    EXPECT_FLOAT_EQ(Time::scale(), 1);
    EXPECT_FLOAT_EQ(Time::physicsStep(), step);
    // The call is itself a release, and false means that there was nothing left to let go; a car
    // still held would be released here and fail the test.
    EXPECT_FALSE(Resources::releaseTemplate(content::kEmptyChaseCar)) << "already let go";
    for (size_t i = 0; i < built.size(); ++i) {
        EXPECT_FALSE(Resources::templateInUse(characters[i])) << characters[i];
        EXPECT_FALSE(built[i]) << characters[i] << " went with the scene";
    }
}

TEST_F(KitOnFootActionsTest, TheWarehousesBeyondTheWallsStandOnTheYardsGround) {
    Scenes::loadNow(content::kitScene::kOnFoot);
    frame(3);
    const Ref<SceneObject> ground = Find::byName("Chao");
    ASSERT_TRUE(ground && ground->get<BoxCollider>());
    const Bounds floor = ground->get<BoxCollider>()->bounds();
    int warehouses = 0;
    for (const Ref<BoxCollider>& box : Find::all<BoxCollider>()) {
        if (box->object()->name() != "Armazem") continue;
        ++warehouses;
        const Bounds shed = box->bounds();
        // Four of the eight corners, those with bit 1 of their number clear. Only x and z are
        // compared, each against the floor's half size: on a floor centred at 0 with a half width
        // of 60, a corner at 61 fails.
        for (const int corner : {0, 1, 4, 5}) {
            const Vec3 at = shed.corner(corner);
            EXPECT_TRUE(std::abs(at.x - floor.center.x) <= floor.extents.x &&
                        std::abs(at.z - floor.center.z) <= floor.extents.z)
                << "a warehouse's corner at " << at.x << ", " << at.z << " stands over nothing";
        }
    }
    // Without a count, a renamed warehouse would leave the loop with nothing to check and the test
    // would pass.
    EXPECT_GT(warehouses, 0);
}

TEST_F(KitOnFootActionsTest, TheCarToDriveHasNobodyInItsSeats) {
    // The police's crew sits in their car's body mesh: the one he gets into has that body without them.
    const auto body = [](const SceneObject& car) {
        const Ref<Transform> chassis = car.transform()->findDeep("chassis");
        const Ref<MeshRenderer> renderer = chassis ? chassis->object()->get<MeshRenderer>() : nullptr;
        return renderer && renderer->mesh() ? renderer->mesh()->vertexCount() : 0;
    };
    Scenes::loadNow(content::kitScene::kOnFoot);
    frame(30);
    const Ref<KqoTPS::InteractionSystem::Interactables::KqoVehicleInteractable> door =
        Find::first<KqoTPS::InteractionSystem::Interactables::KqoVehicleInteractable>();
    ASSERT_TRUE(door && door->Vehicle);
    const int parked = body(*door->Vehicle->object());
    // The comparison below needs this one: a missing chassis, renderer or mesh counts as 0
    // vertices, which is less than the crewed car's too.
    EXPECT_GT(parked, 0);
    EXPECT_LT(parked, body(*Resources::loadTemplate(content::kChaseCar)));
}

TEST_F(KitOnFootActionsTest, AShotIntoAGuardsBodyFlashesTheHitMarkerAndOneIntoThePlayersDoesNot) {
    Scenes::loadNow(content::kitScene::kOnFoot);
    frame(30);
    const Ref<KqoTPS::KqoCharacterController> player = KqoTPS::KqoGameManager::PlayerController();
    const Ref<KqoTPS::FX::HitMarkerEffect> marker = Find::first<KqoTPS::FX::HitMarkerEffect>();
    ASSERT_TRUE(player && marker && marker->HitImage);
    Ref<KqoTPS::KqoCharacterController> guard;
    // The loop runs on past a match, so with several enemies the last one found is the target.
    for (const Ref<KqoTPS::KqoCharacterController>& one : Find::all<KqoTPS::KqoCharacterController>())
        if (one->object()->tag() == "Enemy") guard = one;
    ASSERT_TRUE(guard);
    const Ref<KqoTPS::WeaponSystem::Weapon> pistol =
        player->Inventory->HoldableItensRightHand.at(0).as<KqoTPS::WeaponSystem::Weapon>();
    ASSERT_TRUE(pistol);
    // A round of the player's pistol from a metre before the chest, where the guns strike the bone bodies.
    const auto flashAfterShotAt = [&](const KqoTPS::KqoCharacterController& target) {
        run(1); // the last flash fades
        const Ref<Collider> chest = target.anim->bone(HumanBone::Chest)->get<Collider>();
        const Vec3 forward = target.Forward();
        const Ref<SceneObject> shot = SceneObject::create("Bala");
        // One unit out from the middle of the chest's box, on the side he faces; Fire then sends
        // it straight back. At 200 a second and 60 frames a second a round covers 3.3 in a frame,
        // so two frames are enough to strike.
        shot->transform()->setPosition(chest->bounds().center + forward);
        const Ref<KqoTPS::WeaponSystem::KqoBullet> bullet = shot->add<KqoTPS::WeaponSystem::KqoBullet>();
        bullet->Damage = 25;
        bullet->Speed = 200;
        bullet->HitLayers = pistol->HitLayers;
        bullet->Fire(-forward);
        frame(2);
        return marker->HitImage->color().a;
    };
    // The guard goes first to show that the marker can flash at all. No Owner is set on these
    // rounds, and his hit must light it even so; the player's own body, struck the same way, must
    // not.
    EXPECT_GT(flashAfterShotAt(*guard), 0.5f);
    EXPECT_LT(guard->CharacterHealth->Health, 100) << "struck";
    EXPECT_LT(flashAfterShotAt(*player), 0.05f);
}

TEST_F(KitOnFootActionsTest, EveryStepOfAWalkSoundsAndRingsOnTheSteelPlates) {
    Scenes::loadNow(content::kitScene::kOnFoot);
    frame(30);
    const Ref<KqoTPS::KqoCharacterController> player = KqoTPS::KqoGameManager::PlayerController();
    ASSERT_TRUE(player);
    const Ref<KqoTPS::FX::KqoFootstep> feet = player->get<KqoTPS::FX::KqoFootstep>();
    ASSERT_TRUE(feet);
    std::vector<std::string> floors;
    // An empty entry means an untagged floor or a hit without a collider.
    const auto step = [&](const RayHit& hit) { floors.push_back(hit.collider ? hit.collider->object()->tag() : ""); };
    feet->OnLeftFootHit.add(player.get(), step);
    feet->OnRightFootHit.add(player.get(), step);
    // From the tar onto the plates, at a walk: about two steps a second.
    player->UseDefaultControllerInput = false;
    player->Teleport({-2.3f, 0, -4.5f}, Vec3::forward());
    run(2.5); // the footsteps switch on at their first camera check
    // Steps heard while he settled after the teleport are dropped, so the counts cover the walk
    // alone.
    floors.clear();
    for (int i = 0; i < 180; ++i) {
        player->_Move(0, 1, false);
        frame();
    }
    // 180 frames at 60 a second are 3 seconds, about six steps at two a second, so five leaves
    // room for one cut off at either end.
    EXPECT_GE(floors.size(), 5u);
    EXPECT_GE(std::count(floors.begin(), floors.end(), ""), 1) << "the tar";
    EXPECT_GE(std::count(floors.begin(), floors.end(), "Metal"), 2);
}

TEST_F(KitOnFootActionsTest, OnlyThePlayersOwnHitsFlashTheMarker) {
    Scenes::loadNow(content::kitScene::kOnFoot);
    frame(30);
    const Ref<KqoTPS::KqoCharacterController> player = KqoTPS::KqoGameManager::PlayerController();
    const Ref<KqoTPS::FX::HitMarkerEffect> marker = Find::first<KqoTPS::FX::HitMarkerEffect>();
    ASSERT_TRUE(player && marker && marker->HitImage);
    std::vector<Ref<KqoTPS::KqoCharacterController>> enemies;
    for (const Ref<KqoTPS::KqoCharacterController>& one : Find::all<KqoTPS::KqoCharacterController>())
        if (one->object()->tag() == "Enemy") enemies.push_back(one);
    ASSERT_EQ(enemies.size(), 2u);
    const KqoTPS::KqoCharacterController& target = *enemies[1];
    // A round into one of them from a metre before his chest, fired by the player or by the other.
    const auto flashAfterShotBy = [&](const Ref<SceneObject>& owner) {
        run(1); // the last flash fades
        const Ref<Collider> chest = target.anim->bone(HumanBone::Chest)->get<Collider>();
        const Ref<SceneObject> shot = SceneObject::create("Bala");
        shot->transform()->setPosition(chest->bounds().center + target.Forward());
        const Ref<KqoTPS::WeaponSystem::KqoBullet> bullet = shot->add<KqoTPS::WeaponSystem::KqoBullet>();
        bullet->Damage = 5;
        bullet->Speed = 200;
        bullet->Owner = owner;
        bullet->Fire(-target.Forward());
        frame(2);
        return marker->HitImage->color().a;
    };
    // Only the owner differs between the two calls, so the flash from the second also shows that
    // the first, aimed alike, did not simply miss.
    EXPECT_LT(flashAfterShotBy(enemies[0]->object()), 0.05f) << "the other's shot is none of his";
    EXPECT_GT(flashAfterShotBy(player->object()), 0.5f);
}

TEST_F(KitOnFootActionsTest, TheItemPanelShowsEachWeaponsOwnPicture) {
    Scenes::loadNow(content::kitScene::kOnFoot);
    frame(30);
    const Ref<KqoTPS::KqoCharacterController> player = KqoTPS::KqoGameManager::PlayerController();
    const Ref<KqoTPS::InventorySystem::UI::UIItemInformation> panel =
        Find::first<KqoTPS::InventorySystem::UI::UIItemInformation>();
    ASSERT_TRUE(player && panel && panel->Icon);
    // Read before any switch, while his hand is empty; the panel has to return to this very sprite
    // at the end.
    const Asset<Sprite> emptyHand = panel->Icon->sprite();
    std::vector<Asset<Texture>> pictures;
    for (const Ref<KqoTPS::InventorySystem::KqoHoldableItem>& item : player->Inventory->HoldableItensRightHand) {
        SCOPED_TRACE(item->ItemName);
        ASSERT_TRUE(item->Icon);
        EXPECT_EQ(std::count(pictures.begin(), pictures.end(), item->Icon), 0) << "each has its own";
        pictures.push_back(item->Icon);
        player->SwitchToItem(item->ItemSwitchID, true);
        frame(2);
        EXPECT_TRUE(panel->Icon->object()->activeInHierarchy());
        EXPECT_EQ(panel->Icon->sprite()->texture(), item->Icon);
    }
    EXPECT_EQ(pictures.size(), 3u);
    player->SwitchToItem(-1, true);
    frame(2);
    EXPECT_EQ(panel->Icon->sprite(), emptyHand);
}

TEST_F(KitOnFootActionsTest, TheWanderingCarDrivesToEachPointItDrawsAndOnToTheNext) {
    Scenes::loadNow(content::kitScene::kOnFoot);
    const Ref<KqoTPS::AI::VehicleAIRandomDestination> wander = Find::first<KqoTPS::AI::VehicleAIRandomDestination>();
    ASSERT_TRUE(wander);
    const Ref<KqoTPS::AI::VehicleAI> driver = wander->get<KqoTPS::AI::VehicleAI>();
    ASSERT_TRUE(driver && driver->enabled());
    // Only coming near draws the next: no timed draw stands in for an arrival.
    wander->RefreshRate = 1000;
    frame();
    const Ref<Transform> car = wander->transform();
    Vec3 goal = wander->RandomDestination();
    int reached = 0;
    float furthest = 0;
    // Ends at the fourth arrival or after 9000 frames, 150 seconds at 60 a second.
    for (int step = 0; step < 60 * 150 && reached < 4; ++step) {
        // Taken before the frame, since the next point is drawn during it: the distance then
        // belongs to where the car stood as it came near. The check below allows half a metre on
        // top.
        const Vec3 at = car->position();
        frame();
        // A NaN could slip through the running maximum unnoticed, so a bad position ends the test
        // here.
        ASSERT_TRUE(car->position().isFinite());
        furthest = std::max({furthest, math::abs(at.x), math::abs(at.z)});
        if (wander->RandomDestination() == goal) continue;
        EXPECT_LT(distance(at, goal), wander->RefreshByDistance + 0.5f) << "drawn again only near the last";
        goal = wander->RandomDestination();
        // The larger of the two offsets is limited, which makes the area a square: (50, -50)
        // passes though it lies about 71 from the centre.
        EXPECT_LE(std::max(math::abs(goal.x), math::abs(goal.z)), 50);
        ++reached;
    }
    EXPECT_GE(reached, 4);
    // Within the yard's walls, upright.
    EXPECT_LT(furthest, 62);
    EXPECT_GT(car->up().y, 0.9f);
}

TEST_F(KitOnFootActionsTest, TheWanderingCarStopsForAWallItMeetsAndBacksAwayFromIt) {
    Scenes::loadNow(content::kitScene::kOnFoot);
    const Ref<KqoTPS::AI::VehicleAIRandomDestination> wander = Find::first<KqoTPS::AI::VehicleAIRandomDestination>();
    ASSERT_TRUE(wander);
    const Ref<KqoTPS::AI::VehicleAI> driver = wander->get<KqoTPS::AI::VehicleAI>();
    const Ref<Transform> car = driver->transform();
    run(4);
    ASSERT_GT(driver->Vehicle->ForwardSpeed(), 3) << "under way";
    // A wall that its mesh never knew of, across its way a few metres ahead.
    const Ref<SceneObject> wall = SceneObject::create("Parede nova");
    // Turned as the car is, the wall stands square across its way; raised by 1 and 2 high, it
    // spans from the car's own height to 2 above.
    wall->transform()->setPose(car->position() + car->forward() * 9 + Vec3{0, 1, 0}, car->rotation());
    wall->add<BoxCollider>()->setSize({12, 2, 0.4f});
    bool stopped = false, backed = false;
    float closest = 1e9f;
    for (int step = 0; step < 60 * 8 && !backed; ++step) {
        frame();
        ASSERT_TRUE(car->position().isFinite());
        // Distance to the wall's middle plane, measured along its normal so that sideways drift
        // does not count. It starts at about 9, and the smallest value is kept.
        closest = std::min(closest, dot(wall->transform()->position() - car->position(), wall->transform()->forward()));
        // Both flags latch: stopping for a single frame is enough, even when the car moves again
        // before the reversing starts.
        stopped |= math::abs(driver->Vehicle->ForwardSpeed()) < 0.3f;
        backed |= driver->IsReversing();
    }
    EXPECT_TRUE(stopped);
    // Half the wall's 0.4 comes off to reach its near face. With a front 2.4 ahead of the car's
    // origin, say, closest has to stay above 2.4 + 0.3 + 0.2 = 2.9.
    EXPECT_GT(closest - 0.2f, content::policeCar().frontZ + 0.3f) << "stopped short of it";
    EXPECT_TRUE(backed);
    // IsReversing may turn true while the car is still at rest; a second later the speed itself
    // has to be negative.
    run(1);
    EXPECT_LT(driver->Vehicle->ForwardSpeed(), 0) << "backing off";
    EXPECT_GT(car->up().y, 0.9f);
}

} // namespace
