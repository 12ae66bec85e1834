#include "CarTest.h"

#include "game/car/customization/Vekt_Customizer.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/demo/Vekt_DemoContent.h"
#include "game/car/demo/Vekt_DemoScenes.h"
#include "game/car/demo/Vekt_DemoVehicles.h"

namespace {

using DemoRegistryTest = CarTest;

TEST_F(DemoRegistryTest, TheDemoCarsAreTheTestCarAndTownCarsThatNobodySits) {
    const Asset<Vekt_DemoVehicles> registry = Vekt_DemoVehicles::Instance();
    ASSERT_TRUE(registry);
    EXPECT_EQ(registry, Vekt_DemoVehicles::Instance()); // kept
    ASSERT_GE(registry->vehicles.size(), 3u);
    for (const Ref<Vekt_CarController>& car : registry->vehicles) {
        ASSERT_TRUE(car);
        EXPECT_FALSE(car->get<KelsaCarIntegration::VektDriveSource>());
    }
    // The first is the fully fitted test car, soft body and all.
    EXPECT_TRUE(registry->vehicles[0]->getInChildren<Vekt_Damage>(Inactive::Include)->softBodyDeformation);
    EXPECT_TRUE(registry->vehicles[0]->getInChildren<Vekt_Customizer>(Inactive::Include));
}

TEST_F(DemoRegistryTest, TheScenesRegistryPairsItsReferencesWithTheirPaths) {
    const Asset<Vekt_DemoScenes> scenes = Vekt_DemoScenes::Instance();
    ASSERT_TRUE(scenes);
    EXPECT_FALSE(scenes->path_city_AIO.empty());
    EXPECT_TRUE(scenes->HasPath(scenes->path_demo_FeatureLab));
    EXPECT_FALSE(scenes->HasPath(""));

    // The tenth reference is paired with the path declared after its neighbour's.
    Vekt_DemoScenes copy;
    copy.demo_protototype = "P";
    copy.demo_City_AI = "AI";
    copy.demo_CityWithTraffic = "Traffic";
    copy.GetPaths();
    EXPECT_EQ(copy.path_demo_CityWithAI, "AI");
    EXPECT_EQ(copy.path_demo_CityWithTraffic, "Traffic");
    copy.Clean();
    EXPECT_EQ(copy.demo_protototype, "P");
    EXPECT_TRUE(copy.demo_City_AI.empty());
    for (auto [reference, path] : copy.Pairs()) EXPECT_TRUE(path->empty());
}

TEST_F(DemoRegistryTest, TheContentRegistryLoadsEmpty) {
    const Asset<Vekt_DemoContent> content = Vekt_DemoContent::Instance();
    ASSERT_TRUE(content);
    EXPECT_FALSE(content->dontAskDemoContent);
    EXPECT_TRUE(content->content.empty());
    EXPECT_FALSE(content->builtinShadersContent);
}

} // namespace
