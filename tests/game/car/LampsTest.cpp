/*
 * Hangs lamps on a spawned car, works the light switches or the pedals, and reads the brightness
 * that reaches the engine's lights. Lamps are added after the car has spawned, so the tests also
 * depend on the car finding late ones. Brightness moves towards its target over time, which is why
 * time runs between a switch and its check.
 */
#include "CarTest.h"

#include "engine/render/Light.h"
#include "game/car/Vekt_Events.h"
#include "game/car/lights/Vekt_Light.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/lights/Vekt_PoliceLights.h"

namespace {

using Type = Vekt_Light::LightType;

class CarLampsTest : public CarTest {
protected:
    CarLampsTest() {
        spawn("sabre");
        lights = car->Lights();
    }

    Ref<Vekt_Light> lamp(Type type) {
        const Ref<SceneObject> object = SceneObject::create("Lamp", car.get());
        // Starts dark, so any brightness seen later is the lamp's doing. Fully lit it reaches the
        // 2 set below.
        object->add<Light>()->intensity = 0;
        const Ref<Vekt_Light> made = object->add<Vekt_Light>();
        made->lightType = type;
        made->intensity = 2;
        return made;
    }

    // Only for a lamp that has found its light.
    static float shining(const Ref<Vekt_Light>& lamp) { return lamp->LightSource()->intensity; }

    Ref<Vekt_Lights> lights;
};

TEST_F(CarLampsTest, IndicatorsBlinkHalfASecondAndHazardsLightBothSides) {
    const Ref<Vekt_Light> left = lamp(Type::IndicatorLeftLight), right = lamp(Type::IndicatorRightLight);
    lights->indicatorsAll = true;
    // The samples at 0.25, 0.75 and 1.25 seconds fall in the middle of a lit, a dark and a lit
    // half second, clear of the changeovers.
    run(0.25);
    EXPECT_NEAR(shining(left), 2, 0.01f);
    EXPECT_NEAR(shining(right), 2, 0.01f);
    run(0.5);
    EXPECT_LT(shining(left), 0.01f);
    run(0.5);
    EXPECT_NEAR(shining(left), 2, 0.01f);

    lights->indicatorsAll = false;
    frame();
    // The timer must return to zero, or the next indicator would start partway through a blink.
    EXPECT_EQ(lights->indicatorTimer, 0);
    lights->indicatorsRight = true;
    run(0.2);
    EXPECT_NEAR(shining(right), 2, 0.01f) << "a fresh indicator starts lit";
    EXPECT_LT(shining(left), 0.01f);
}

TEST_F(CarLampsTest, BrakeLampsDoubleAsTailLampsAndHighBeamsCanWaitForLowOnes) {
    const Ref<Vekt_Light> brake = lamp(Type::Brakelight), high = lamp(Type::Headlight_HighBeam);
    lights->highBeamWithLowBeamOnly = true;
    lights->highBeamHeadlights = true;
    run(0.5);
    EXPECT_LT(shining(high), 0.01f);
    lights->lowBeamHeadlights = true;
    ASSERT_TRUE(reach(30));
    EXPECT_NEAR(shining(high), 2, 0.01f);
    EXPECT_FALSE(lights->brakeLights);
    // With no tail lamp on the car, the brake lamp glows faintly in its stead.
    EXPECT_NEAR(shining(brake), 0.3f, 0.01f) << "no tail lamp of its own";
    drive({.brakeInput = 1});
    run(0.3);
    EXPECT_TRUE(lights->brakeLights);
    EXPECT_NEAR(shining(brake), 2, 0.01f);

    // Once a real tail lamp exists the brake lamp gives up that duty and goes dark when the pedal
    // is released.
    lamp(Type::Taillight);
    drive({.throttleInput = 1});
    run(0.5);
    EXPECT_LT(shining(brake), 0.01f);
}

TEST_F(CarLampsTest, ALampBreaksOnceItsStrengthIsSpentAndRepairMendsIt) {
    const Ref<Vekt_Light> head = lamp(Type::Headlight_LowBeam);
    lights->lowBeamHeadlights = true;
    run(0.5);
    int broken = 0;
    Vekt_Events::OnVektLightBroken.add(this, [&](Ref<Vekt_CarController>, Ref<Vekt_Light>) { ++broken; });
    // The numbers fit a loss of 20 per unit: 3.2 leaves 36 of 100 and the lamp holds, 0.05 more
    // leaves 35 and it breaks.
    head->OnCollision(3.2f);
    EXPECT_FALSE(head->broken);
    head->OnCollision(0.05f);
    EXPECT_TRUE(head->broken);
    EXPECT_FLOAT_EQ(head->strength, 35);
    // A hit on a broken lamp must not raise the event again.
    head->OnCollision(5);
    EXPECT_EQ(broken, 1);
    run(0.5);
    EXPECT_LT(shining(head), 0.01f);

    head->OnRepair();
    EXPECT_FLOAT_EQ(head->strength, 100);
    run(0.5);
    EXPECT_NEAR(shining(head), 2, 0.01f);
}

// A glass that breaks with its lamp holds no light of its own; one that comes later, even in the place of a
// component taken out in the same frame, is found.
TEST_F(CarLampsTest, AGlassWithoutALightFindsOneThatComesLater) {
    const Ref<SceneObject> glass = SceneObject::create("Glass", car.get());
    const Ref<Vekt_Light> lamp = glass->add<Vekt_Light>();
    lamp->lightType = Type::Headlight_LowBeam;
    lamp->intensity = 2;
    const Ref<Light> other = glass->add<Light>();
    lights->lowBeamHeadlights = true;
    run(0.2);
    destroyNow(other.get());
    run(0.2);
    EXPECT_FALSE(lamp->LightSource());

    const Ref<Vekt_Light> spare = glass->add<Vekt_Light>();
    run(0.2);
    EXPECT_FALSE(lamp->LightSource());
    // One component goes and another comes within the same frame, so the glass has as many as
    // before and a look at the count alone would miss the new light.
    destroyNow(spare.get());
    glass->add<Light>()->intensity = 0;
    run(0.5);
    ASSERT_TRUE(lamp->LightSource());
    EXPECT_NEAR(shining(lamp), 2, 0.01f);
}

TEST_F(CarLampsTest, ReverseLampsFollowTheGearAndPoliceLightsFadeOut) {
    const Ref<Vekt_Light> reverse = lamp(Type::Reverselight);
    // Held from standstill, the brake pedal drives the car backwards.
    drive({.brakeInput = 1});
    run(2);
    ASSERT_TRUE(car->reversingNow);
    EXPECT_NEAR(shining(reverse), 2, 0.01f);

    const Ref<Vekt_PoliceLights> police = SceneObject::create("Police", car.get())->add<Vekt_PoliceLights>();
    police->redLights = {SceneObject::create("Red", car.get())->add<Light>()};
    police->blueLights = {SceneObject::create("Blue", car.get())->add<Light>()};
    police->SetSiren(Vekt_PoliceLights::SirenMode::On);
    float brightest = 0;
    for (int i = 0; i < 120; ++i) {
        frame();
        // The lights flash, so the peak is kept over many frames; a single sample could fall in a
        // dark moment.
        brightest = math::max(brightest, police->blueLights[0]->intensity);
    }
    EXPECT_GT(brightest, 0.5f);
    police->SetSiren(Vekt_PoliceLights::SirenMode::Off);
    // Set to full by hand so that the fade starts from a known level, wherever the flashing had
    // stopped.
    police->redLights[0]->intensity = police->blueLights[0]->intensity = 1;
    frame();
    EXPECT_GT(police->blueLights[0]->intensity, 0.1f) << "fades, not cut";
}

} // namespace
