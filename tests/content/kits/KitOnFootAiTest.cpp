/*
 * Loads the on-foot scene once and checks its guard, zombie and player in two halves. The first
 * reads what the scene has set on them: sight, patrol, escape areas and the sounds that carry to
 * the listeners. The second goes back to the menu and looks at the registries reached through
 * statics, which have to be empty by then, or entries of a scene that is gone would linger into
 * the next.
 */
#include "content/kits/KitScenes.h"
#include "game/boot/Cenas.h"
#include "game/kits/kqo/ai/Escape.h"
#include "game/kits/kqo/ai/Kqo_AI_PatrolCharacter.h"
#include "game/kits/kqo/ai/Kqo_AI_Zombie.h"
#include "game/kits/kqo/ai/Kqo_AiAlert.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/WaypointPath.h"
#include "game/kits/kqo/core/Weapon.h"
#include "game/kits/kqo/input/KqoGameManager.h"
#include "support/GameTest.h"

namespace {

using namespace Kqo::CharacterSystem::AI;

class KitOnFootAiTest : public GameTest {};

TEST_F(KitOnFootAiTest, TheYardsAisSeeHearAndFleeWhatTheSceneSetsAndLeavingLetsThemGo) {
    Startup::run(KelsaBoot::k_CenaDoMenu);
    frame();
    Scenes::loadNow(content::kitScene::kOnFoot);
    frame(30);
    const Ref<Kqo_AI_PatrolCharacter> guard = Find::first<Kqo_AI_PatrolCharacter>();
    const Ref<Kqo_AI_Zombie> zombie = Find::first<Kqo_AI_Zombie>();
    ASSERT_TRUE(guard && zombie);
    // The defaults leave them blind and deaf to steps; the scene does not.
    for (const FieldOfView* view : {&guard->FieldOfView, &zombie->FieldOfView}) {
        // A layer mask of 0 matches no layer, so nothing could be seen or could block the view.
        EXPECT_NE(view->TargetsLayer, 0u);
        EXPECT_NE(view->ObstaclesLayer, 0u);
    }
    EXPECT_EQ(guard->FieldOfView.Distance, 20);
    EXPECT_EQ(zombie->FieldOfView.Distance, 10);
    ASSERT_TRUE(guard->PatrolPath);
    EXPECT_GE(guard->PatrolPath->WaypointPathPositions.size(), 2u);
    EXPECT_TRUE(zombie->PatrolArea);
    EXPECT_EQ(guard->EscapeAreas._rawAreasToEscape.size(), 1u) << "the spill";
    EXPECT_TRUE(guard->getInChildren<KqoTPS::AI::Vfx::Kqo_AiAlert>());
    EXPECT_TRUE(zombie->getInChildren<KqoTPS::AI::Vfx::Kqo_AiAlert>());
    const Ref<KqoTPS::KqoCharacterController> player = KqoTPS::KqoGameManager::PlayerController();
    ASSERT_TRUE(player);
    const Ref<Kqo_AI_CharacterSoundSource> steps = player->get<Kqo_AI_CharacterSoundSource>();
    ASSERT_TRUE(steps);
    // Strictly rising, crouched below walking below running, or creeping up on them would gain him
    // nothing.
    EXPECT_GT(steps->Sound.WalkingCrouchedSoundDistance, 0);
    EXPECT_GT(steps->Sound.WalkingSoundDistance, steps->Sound.WalkingCrouchedSoundDistance);
    EXPECT_GT(steps->Sound.RunningSoundDistance, steps->Sound.WalkingSoundDistance);
    // Weapons he is not holding may be inactive, so those are searched too.
    for (const auto& gun : player->getAllInChildren<KqoTPS::WeaponSystem::Weapon>(Inactive::Include))
        EXPECT_TRUE(gun->get<Kqo_AI_WeaponSoundSource>()) << gun->ItemName;
    EXPECT_TRUE(HearSensor::Manager());
    const Ref<Kqo_AI_SoundSource> drum = Find::first<Kqo_AI_SoundSource>();
    ASSERT_TRUE(drum) << "the loose drum that clatters";
    EXPECT_TRUE(drum->PlayOnCollisionEnter);
    // An empty hand becomes an empty string here, so the comparison fails with a readable message
    // instead of following a null.
    EXPECT_EQ(guard->Character->HoldableItemInUseRightHand ? guard->Character->HoldableItemInUseRightHand->ItemName
                                                           : std::string(),
              "Pistola");

    Scenes::loadNow(KelsaBoot::k_CenaDoMenu);
    frame(3);
    EXPECT_EQ(Escape::RegisteredAreaCount(), 0);
    EXPECT_TRUE((*Escape::_escapeInstances).empty());
    EXPECT_FALSE(HearSensor::Manager());
    EXPECT_FALSE(AI_EscapeUpdateManager::Existing());
}

} // namespace
