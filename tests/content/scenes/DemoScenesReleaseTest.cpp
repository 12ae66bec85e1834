/*
 * Loads a demo car's template inside its scene, then returns to the menu and expects the reference
 * to read as empty.
 */
#include "content/cars/demo/DemoContent.h"
#include "game/boot/Cenas.h"
#include "support/GameTest.h"

namespace {

class DemoScenesReleaseTest : public GameTest {};

TEST_F(DemoScenesReleaseTest, LeavingACarDemoSceneLetsItsCarsGo) {
    Startup::run(KelsaBoot::k_CenaDoMenu);
    frame();
    Scenes::loadNow(content::demoScene::kBlank);
    frame();
    const std::string path = "Vekt_Demo/Veiculos/" + std::string(content::kTestCarId);
    const Ref<SceneObject> built = Resources::loadTemplate(path);
    ASSERT_TRUE(built);

    Scenes::loadNow(KelsaBoot::k_CenaDoMenu);
    // Gives the scene change a few frames to let go of what it held.
    frame(3);
    EXPECT_FALSE(built) << "the demo car's template went with its scene";
}

} // namespace
