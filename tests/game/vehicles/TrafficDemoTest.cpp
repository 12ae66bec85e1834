/*
 * Starts the app, jumps straight to the traffic demo scene and plays it as a user would, through
 * its slider and buttons. The single test first follows the chase camera behind a driving car,
 * then moves the controls and reads the spawner's limit back. The steps build on each other: a car
 * must be awake before the camera has a target, and the slider must reach its maximum before the
 * load test button can be found.
 */
#include "app/Assemble.h"
#include "content/traffic/Traffic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/vehicles/traffic/Qzt_SceneManager.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"
#include "game/vehicles/traffic/demo/Qzt_DemoCamera.h"
#include "support/GameTest.h"

namespace {

class TrafficDemoTest : public GameTest {
protected:
    TrafficDemoTest() {
        Scenes::define("Inicio", SceneRecipe::Build([] {}));
        app::startGame();
        Scenes::loadNow(content::kTrafficDemoSceneName);
        frame();
    }

    // Returns the scene manager's own list by reference, so each call sees the present number of
    // cars.
    static std::vector<Ref<Qzt_CarController>>& awake() { return Qzt_SceneManager::Instance()->allVehicles; }
    // The name must belong to an existing object with a Button, since neither lookup is checked.
    // The frame afterwards lets the click take effect.
    static void press(std::string_view name) {
        Find::byName(name)->get<Button>()->click();
        frame();
    }
};

TEST_F(TrafficDemoTest, TheCameraRidesBehindACarRoundTheRingAndTheControlsTuneTheSpawner) {
    ASSERT_TRUE(runUntil([] { return !awake().empty(); }, 30));
    EXPECT_EQ(takeLog(LogLevel::Warning), 0) << "the city's systems stay out of the demo";
    run(1);
    const Ref<Qzt_DemoCamera> camera = Find::first<Qzt_DemoCamera>();
    const Ref<Transform> watched = camera->targetVehicle;
    ASSERT_TRUE(watched);
    // A negative dot product puts the eye behind the car: facing +z with the eye 6 m back gives
    // -6. The target is read anew at each call.
    const auto behindAndLooking = [&] {
        const Vec3 eye = camera->transform()->position();
        const Vec3 target = camera->targetVehicle->position();
        return dot(eye - target, camera->targetVehicle->forward()) < 0 &&
               angle(camera->transform()->forward(), target - eye) < 1;
    };
    EXPECT_TRUE(behindAndLooking());
    const Vec3 start = watched->position();
    run(15);
    EXPECT_GT(distance(watched->position(), start), 30) << "the watched car drives round the ring";
    EXPECT_TRUE(behindAndLooking());
    EXPECT_EQ(Find::byName("Contador")->getInChildren<Label>()->text(), fmt::format("Vehicles: {}", awake().size()));

    const Ref<Qzt_TrafficSpawner> spawner = Find::first<Qzt_TrafficSpawner>();
    const Ref<Slider> cars = Find::byName("CARROS (controle)")->get<Slider>();
    EXPECT_FALSE(Find::byName("TESTE DE CARGA"));
    cars->setValue(cars->maximum());
    EXPECT_EQ(spawner->maximumActiveVehicles, 50);
    press("TESTE DE CARGA");
    EXPECT_EQ(spawner->maximumActiveVehicles, 200);
    press("TESTE DE CARGA");
    EXPECT_EQ(spawner->maximumActiveVehicles, 20);

    run(5);
    // Changing cars needs a second one awake, or the target could not differ from the first.
    ASSERT_GT(awake().size(), 1u);
    press("TROCAR DE CARRO");
    EXPECT_NE(camera->targetVehicle, watched);
}

} // namespace
