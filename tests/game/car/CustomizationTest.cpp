/*
 * Upgrades a spawned car through the managers its customizer hands out, then reads the effect back
 * from the engine, materials, wheel colliders, scene objects and the loadout. Persistence goes
 * through Settings under the customizer's saveFileName: a test either lets the managers store
 * their choices or writes the stored text itself, then spawns the car and looks at what came back.
 * A stored record outlives the car, so tests that need a known start call Delete() right after
 * spawning. Warnings are taken out of the log by text and counted, which pins how often a bad
 * record is reported.
 */
#include "CarTest.h"

#include "content/cars/driving/CarDamage.h"
#include "engine/core/Text.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Settings.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/customization/Vekt_Customizer.h"
#include "game/car/customization/Vekt_VehicleUpgrade_Engine.h"
#include "game/car/customization/Vekt_VehicleUpgrade_Speed.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_DecalManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_NeonManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_PaintManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_SirenManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_SpoilerManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_UpgradeManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_WheelManager.h"
#include "game/car/lights/Vekt_PoliceLights.h"
#include "game/car/util/Vekt_GetBounds.h"

namespace {

class CustomizationTest : public CarTest {
protected:
    // Gives spawn() the path without its leading "Veiculos/". The cut is by length, nine
    // characters, and the text is not compared, so a constant that began otherwise would lose its
    // first nine characters all the same.
    static std::string fullyFitted() {
        return std::string(content::kFullyFittedTestCar).substr(std::string("Veiculos/").size());
    }
    Ref<Vekt_Customizer> customizer() const { return car->Customizer(); }
    /// Takes the car away and brings a new one, as a restart would.
    void respawn() {
        // The old car is gone and a frame has passed before its successor spawns, so two
        // customizers with the same save name do not exist side by side.
        destroyNow(car->object());
        frame();
        spawn(fullyFitted());
    }
    // Reads the first material, in child order, whose name starts with cor_paint1; the prefix
    // match tolerates anything appended to the name. A car without such a material gives the clear
    // colour, so a comparison with a bright channel fails rather than crashes.
    Color bodyColour() const {
        for (const Ref<MeshRenderer>& renderer : car->getAllInChildren<MeshRenderer>())
            for (const Asset<Material>& material : renderer->materials())
                if (material && material->name().starts_with("cor_paint1")) return material->baseColor();
        return Color::clear();
    }
    // Reads slot 0 of the spoiler's body renderer. at() throws on an index outside the list, which
    // also catches a negative one once it is cast to size_t.
    Color spoilerColour(int index) const {
        const auto& spoiler = customizer()->SpoilerManager()->spoilers.at(size_t(index));
        return spoiler->bodyRenderer->material(0)->baseColor();
    }
};

TEST_F(CustomizationTest, TheTestCarCarriesEveryManagerAndTheTownsCarsNone) {
    spawn("vizoduvo");
    EXPECT_FALSE(car->Customizer());
    destroyNow(car->object());
    spawn(fullyFitted());
    ASSERT_TRUE(customizer());
    EXPECT_TRUE(customizer()->PaintManager());
    EXPECT_TRUE(customizer()->WheelManager());
    EXPECT_TRUE(customizer()->UpgradeManager());
    EXPECT_TRUE(customizer()->SpoilerManager());
    EXPECT_TRUE(customizer()->SirenManager());
    EXPECT_TRUE(customizer()->CustomizationManager());
    EXPECT_TRUE(customizer()->DecalManager());
    EXPECT_TRUE(customizer()->NeonManager());
    // The static lookup from save name to customizer must lead back to this very instance, which
    // shows that spawning made the claim.
    EXPECT_EQ(Vekt_Customizer::SaveKeyHolder(customizer()->saveFileName), customizer());
}

TEST_F(CustomizationTest, TheChosenLightBarStrobesRedThenBlue) {
    spawn(fullyFitted());
    customizer()->SirenManager()->Upgrade(0);
    const Ref<Vekt_PoliceLights> strobe = customizer()->SirenManager()->sirens[0]->get<Vekt_PoliceLights>();
    ASSERT_TRUE(strobe);
    float red = 0, blue = 0;
    // The peak of both colours is kept over 150 frames, because a strobe can be dark on any single
    // one. The loop proves that both colours light up, whichever comes first.
    for (int i = 0; i < 150; ++i) {
        frame();
        red = std::max(red, strobe->redLights[0]->intensity);
        blue = std::max(blue, strobe->blueLights[0]->intensity);
    }
    EXPECT_GT(red, 0.5f);
    EXPECT_GT(blue, 0.5f);
}

TEST_F(CustomizationTest, EngineLevelsScaleTheTorqueAndStopAtFive) {
    spawn(fullyFitted());
    const auto upgrades = customizer()->UpgradeManager();
    const auto engine = upgrades->Engine();
    // Fixes the stock torque so that the results are round numbers. Five levels add 15 percent in
    // equal steps: level 3 gives 400 + 60 * 3 / 5 = 436, and level 5 gives 460.
    engine->defEngine = 400;
    upgrades->UpgradeEngineWithoutSave(3);
    EXPECT_NEAR(car->Engine()->maximumTorqueAsNM, 436, 1e-3);
    upgrades->UpgradeEngineWithoutSave(4);
    // The first call goes from 4 to 5 and the second finds the top level already reached, so the
    // level and torque stay at 5 and 460.
    upgrades->UpgradeEngine();
    upgrades->UpgradeEngine();
    EXPECT_EQ(upgrades->EngineLevel(), 5);
    EXPECT_NEAR(car->Engine()->maximumTorqueAsNM, 460, 1e-3);
    EXPECT_EQ(customizer()->GetLoadout().engineLevel, 5);

    const float stock = upgrades->Speed()->defMaxSpeed;
    ASSERT_GT(stock, 0);
    // A level above the range is refused, not clamped: the speed level stays 0 instead of becoming
    // 5. The -1 that follows is accepted and means the stock top speed.
    upgrades->UpgradeSpeedWithoutSave(7);
    EXPECT_EQ(upgrades->SpeedLevel(), 0);
    upgrades->UpgradeSpeedWithoutSave(-1);
    EXPECT_EQ(upgrades->SpeedLevel(), -1);
    EXPECT_NEAR(car->Engine()->maximumSpeed, stock, 1e-3);
    // Restore goes back to defEngine, the 400 set above, and not to the torque the car spawned
    // with.
    upgrades->Restore();
    EXPECT_NEAR(car->Engine()->maximumTorqueAsNM, 400, 1e-3);
}

TEST_F(CustomizationTest, ALoadoutSurvivesARestart) {
    spawn(fullyFitted());
    // Clears whatever an earlier test stored, so that the two engine upgrades below end at level 2
    // and the torque read next is the stock one.
    customizer()->Delete();
    const auto upgrades = customizer()->UpgradeManager();
    const float torque = car->Engine()->maximumTorqueAsNM;
    upgrades->UpgradeEngine();
    upgrades->UpgradeEngine();
    customizer()->SpoilerManager()->Upgrade(1);
    customizer()->PaintManager()->Paint({0.1f, 0.4f, 0.9f, 1});
    const auto neon = customizer()->NeonManager();
    neon->Upgrade(neon->neons[1]);
    const auto decals = customizer()->DecalManager();
    decals->Upgrade(2, decals->decals[0]);
    // Save() has not been called here: the managers must have stored their choices themselves.
    ASSERT_TRUE(Settings::has(customizer()->saveFileName));

    respawn();
    frame();
    const Vekt_CustomizationLoadout& loadout = customizer()->GetLoadout();
    EXPECT_EQ(loadout.engineLevel, 2);
    EXPECT_EQ(loadout.spoiler, 1);
    EXPECT_EQ(loadout.neonIndex, 1);
    EXPECT_EQ(loadout.decalIndexLeft, 0);
    // Level 2 of 5 is 0.4 of the full 15 percent gain. A stock torque of 400 would give 400 + 60 *
    // 0.4 = 424.
    EXPECT_NEAR(car->Engine()->maximumTorqueAsNM, torque + (torque * 1.15f - torque) * 0.4f, 1e-2);
    EXPECT_TRUE(customizer()->SpoilerManager()->spoilers[1]->object()->activeSelf());
    EXPECT_FALSE(customizer()->SpoilerManager()->spoilers[0]->object()->activeSelf());
    EXPECT_TRUE(customizer()->NeonManager()->Neon()->object()->activeSelf());
    EXPECT_TRUE(customizer()->DecalManager()->decalLeft->object()->activeSelf());
    EXPECT_NEAR(bodyColour().b, 0.9f, 1e-4);

    // Restoring the suspension stores the car's stock record again, and nothing else of the old loadout.
    customizer()->Delete();
    // Delete() changes the live car at once, with no respawn needed to hide the spoiler.
    EXPECT_FALSE(customizer()->SpoilerManager()->spoilers[1]->object()->activeSelf());
    customizer()->Save();
    Vekt_CustomizationLoadout stored;
    // Parses the text held in Settings instead of asking GetLoadout(), so the check covers what
    // the next spawn will read and not just the state in memory.
    ASSERT_TRUE(json::read(Settings::getString(customizer()->saveFileName), stored));
    EXPECT_EQ(stored.engineLevel, 0);
    EXPECT_EQ(stored.spoiler, -1);
    EXPECT_EQ(stored.neonIndex, -1);
    EXPECT_TRUE(Vekt_CustomizationLoadout::IsUnpainted(stored.paint));
}

TEST_F(CustomizationTest, ADamagedOrOutOfRangeLoadoutGivesTheStockCar) {
    // Spelled out because the record has to be in place before a customizer exists to ask. It must
    // equal the test car's saveFileName, or the car would load nothing and the warnings expected
    // below would not come.
    const std::string key = "Vekt_Loadout_vizoduvo_Completo";
    // Not JSON at all: the defaults, with a warning.
    Settings::setString(key, "{\"engineLevel\": 3, \"spoi");
    spawn(fullyFitted());
    EXPECT_EQ(takeLog(LogLevel::Warning, "is unreadable"), 1);
    EXPECT_EQ(customizer()->GetLoadout().engineLevel, 0);

    // Indices past every list: nothing is shown, and nothing reads beyond a list.
    Settings::setString(key, R"({"spoiler": 9, "siren": 4, "wheel": 40, "neonIndex": 12, "decalIndexFront": 7,
                                  "decalIndexRight": -5, "engineLevel": 9, "brakeLevel": -4})");
    respawn();
    frame();
    EXPECT_EQ(takeLog(LogLevel::Warning, "doesn't have wheelIndex 40"), 1);
    // The level of 9 and the negative -4 and -5 are reported together in one warning. The names
    // follow an order other than that of the stored text, where decalIndexRight comes before both
    // levels.
    EXPECT_EQ(takeLog(LogLevel::Warning, "held damaged engineLevel, brakeLevel, decalIndexRight"), 1);
    for (const auto& spoiler : customizer()->SpoilerManager()->spoilers) EXPECT_FALSE(spoiler->object()->activeSelf());
    EXPECT_FALSE(customizer()->NeonManager()->Neon()->object()->activeSelf());
    EXPECT_FALSE(customizer()->DecalManager()->decalFront->object()->activeSelf());
    EXPECT_FALSE(customizer()->DecalManager()->decalRight->object()->activeSelf());
    // The stored 9 falls back to level 0, not to the highest level, 5.
    EXPECT_EQ(customizer()->UpgradeManager()->EngineLevel(), 0);
    EXPECT_EQ(customizer()->UpgradeManager()->BrakeLevel(), 0);
    EXPECT_TRUE(customizer()->WheelManager()->instantiatedWheels.empty());
}

TEST_F(CustomizationTest, AStoredFieldOfTheWrongKindIsStockAndTheRestIsKept) {
    const std::string key = "Vekt_Loadout_vizoduvo_Completo";
    // As the game writes it, floats and all: nothing is damaged.
    const std::string clean =
        R"({"paint":{"r":1.0,"g":0.5,"b":0.0,"a":1.5},"spoiler":1,"engineLevel":2,"brakeLevel":1,"neonIndex":0,)"
        R"("customizationData":{"initialized":true,"suspensionSpringForceFront":29713.041,"cambersFront":-2.0,)"
        R"("cambersRear":-2.5,"ABS":true,"headlightColor":{"r":1.0,"g":0.9,"b":0.8,"a":1.0}}})";
    std::vector<std::string> dropped;
    // Read succeeds and reports what it could not use through the list, so an empty list is what
    // marks a record as undamaged.
    ASSERT_TRUE(Vekt_CustomizationLoadout::Read(clean, dropped));
    EXPECT_TRUE(dropped.empty()) << engine::text::join(dropped, ", ");

    // Each damaged field reads as stock, alone, and is named; unknown members are let be, as reading ignores them.
    Settings::setString(key, R"({"engineLevel": true, "spoiler": 1, "paint": -1e300, "neonIndex": [["x"]],)"
                             R"("brakeLevel": 2, "later": 4, "customizationData": {"initialized": true,)"
                             R"("cambersFront": "#!garbage", "cambersRear": -2.5, "ABS": 1e300}})");
    spawn(fullyFitted());
    frame();
    // One warning covers the five fields, and nested ones are named by their dotted path. A
    // boolean is not taken as a number for engineLevel, nor a number as a boolean for ABS.
    EXPECT_EQ(takeLog(LogLevel::Warning, "held damaged engineLevel, paint, neonIndex, customizationData.cambersFront, "
                                         "customizationData.ABS; those are stock now"),
              1);
    const Vekt_CustomizationLoadout& loadout = customizer()->GetLoadout();
    EXPECT_EQ(loadout.engineLevel, 0);
    EXPECT_EQ(loadout.spoiler, 1);
    EXPECT_EQ(loadout.brakeLevel, 2);
    EXPECT_EQ(loadout.neonIndex, -1);
    EXPECT_TRUE(Vekt_CustomizationLoadout::IsUnpainted(loadout.paint));
    // Its neighbour cambersFront is damaged, yet this value survives: fields are dropped one by
    // one, not with the object that holds them.
    EXPECT_FLOAT_EQ(loadout.customizationData.cambersRear, -2.5f);
    EXPECT_FALSE(loadout.customizationData.ABS);
    EXPECT_TRUE(customizer()->SpoilerManager()->spoilers[1]->object()->activeSelf());
}

TEST_F(CustomizationTest, PaintingGivesTheSpoilerTheNewColour) {
    spawn(fullyFitted());
    customizer()->Delete();
    customizer()->SpoilerManager()->Upgrade(0);
    // The colours differ strongly in the channel checked for each, for example green 0.8 against
    // 0.1, so a part still wearing the previous paint fails the test.
    const Color red{0.9f, 0.1f, 0.1f, 1}, green{0.1f, 0.8f, 0.2f, 1};
    customizer()->PaintManager()->Paint(red);
    EXPECT_NEAR(bodyColour().r, red.r, 1e-4);
    EXPECT_NEAR(spoilerColour(0).r, red.r, 1e-4);
    customizer()->PaintManager()->Paint(green);
    EXPECT_NEAR(bodyColour().g, green.g, 1e-4);
    EXPECT_NEAR(spoilerColour(0).g, green.g, 1e-4);
    EXPECT_NEAR(customizer()->GetLoadout().paint.g, green.g, 1e-4);
}

TEST_F(CustomizationTest, AWheelSetIsMirroredOnTheRightAndFitsTheColliders) {
    spawn(fullyFitted());
    customizer()->Delete();
    const auto wheels = customizer()->WheelManager();
    wheels->UpdateWheel(0);
    ASSERT_EQ(wheels->instantiatedWheels.size(), car->AllWheelColliders().size());
    int mirrored = 0;
    // A negative x scale is what mirrors a copy. Each comparison adds 0 or 1, so the sum is the
    // number of mirrored wheels.
    for (const Ref<SceneObject>& copy : wheels->instantiatedWheels) mirrored += copy->transform()->localScale().x < 0;
    EXPECT_EQ(mirrored, 2);
    // The fitted copy is the last child of its wheel model, and the collider's radius must follow
    // the largest extent of that copy's bounds.
    for (const auto& wheel : car->AllWheelColliders())
        EXPECT_NEAR(wheel->WheelCollider()->radius(),
                    Vekt_GetBounds::MaxBoundsExtent(*wheel->wheelModel->child(wheel->wheelModel->childCount() - 1)),
                    1e-4);
    EXPECT_EQ(customizer()->GetLoadout().wheel, 0);
    wheels->Restore();
    EXPECT_TRUE(wheels->instantiatedWheels.empty());
    // Inactive parts are included on purpose: a stock part left hidden would otherwise be passed
    // over and the loop would still succeed.
    for (const auto& wheel : car->AllWheelColliders())
        for (const Ref<Transform>& under : wheel->wheelModel->getAllInChildren<Transform>(Inactive::Include))
            EXPECT_TRUE(under->object()->activeSelf());
}

TEST_F(CustomizationTest, ChoosingTheStockWheelsKeepsThemOnTheNextLoad) {
    spawn(fullyFitted());
    customizer()->Delete();
    customizer()->WheelManager()->UpdateWheel(0);
    respawn();
    // Shows that set 0 really came back from storage; without it the empty list at the end would
    // prove nothing.
    ASSERT_FALSE(customizer()->WheelManager()->instantiatedWheels.empty());
    // -1 chooses the stock wheels and must overwrite the stored 0, or the next respawn would fit
    // set 0 again.
    customizer()->WheelManager()->UpdateWheel(-1);
    EXPECT_TRUE(customizer()->WheelManager()->instantiatedWheels.empty());
    EXPECT_EQ(customizer()->GetLoadout().wheel, -1);
    respawn();
    EXPECT_TRUE(customizer()->WheelManager()->instantiatedWheels.empty());
}

TEST_F(CustomizationTest, AnEmptySaveNameGetsAKeyForThisRunOnly) {
    spawn("vizoduvo");
    const Ref<SceneObject> holder = SceneObject::create("Customizacao", car->object());
    const Ref<Vekt_Customizer> added = holder->add<Vekt_Customizer>();
    EXPECT_EQ(added->saveFileName.size(), 32u);
    EXPECT_EQ(takeLog(LogLevel::Warning, "had an empty saveFileName"), 1);
    // A second claimant of a name takes it; the first one releasing it leaves the claim alone.
    const Ref<Vekt_Customizer> other = SceneObject::create("Outro", car->object())->add<Vekt_Customizer>();
    // Drops the warning the second customizer gave for its own empty name.
    takeLog(LogLevel::Warning);
    other->saveFileName = added->saveFileName;
    // Runs again by hand so that the claim is made under the name just assigned.
    other->onCreate();
    added->ReleaseSaveKey();
    EXPECT_EQ(Vekt_Customizer::SaveKeyHolder(added->saveFileName), other);
}

} // namespace
